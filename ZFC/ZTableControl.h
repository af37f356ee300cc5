// The framework's older, window-based table and the pieces of a column-definition editor
// built on it.
//
// `ZTableControl` divides its area into four panes (`ZTablePanel` kinds): a fixed header
// and a scrolling header above, a fixed data pane and a scrolling data pane below, with
// a vertical and a horizontal scroll bar. The panes only hold and place a content
// control that the owner supplies (and sizes); the frame moves the scrolling panes'
// contents with the bars: the fixed data pane's content only up and down, the scrolling
// header's only sideways, the scrolling data pane's both ways.
//
// The column-definition pieces: a two-part header (`ZTableBasicColumnHeader` on the fixed
// side, `ZTableBasicMovableColumnHeader` on the scrolling side) and a pair of row controls
// per column (`ZTableBasicFixRow`: number, column name, display name; and
// `ZTableBasicMovableRow`: shown or not, automatic or manual width with its pixel value,
// priority, fixed up to this column, alignment). Their Draw() paints straight onto the
// window; the owner calls it, and each piece calls it again after its window was painted. Nothing in the framework combines them with the
// frame; the owner places them into the panes.
//
// `ShadowHeader` is a translucent black layered pop-up (alpha 100 of 255); the grid's
// row header shows it over a row being dragged.
//
// Every class here except ShadowHeader passes WM_KEYDOWN on to its parent unchanged.
#pragma once

#include <windows.h>

#include <memory>

#include "ZContaner.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZHorizonScroll;
class ZTableInCheckbox;
class ZTableInEdit;
class ZTableInRadioButton;
class ZTableInRadioButtonGroup;
class ZVerticalScroll;

// Commands of the movable column-definition row's check boxes and width radios.
constexpr int ZTABLEBASIC_VIEW_CHECK = 32852;   // "表示する"
constexpr int ZTABLEBASIC_FIX_CHECK = 32853;    // "この列まで固定で表示"
constexpr int ZTABLEBASIC_AUTO_WIDTH = 32854;   // "自動"
constexpr int ZTABLEBASIC_MANUAL_WIDTH = 32855; // "手動"
// The bars' commands, which the frame acts on.
constexpr int ZTABLE_VSCROLL = 32783;
constexpr int ZTABLE_HSCROLL = 32784;

// A pane: holds one content control (not owned) and moves it to its own stored
// position and size when the pane is sized.
class ZFC_API ZTablePanel : public ZControl {
public:
    ZTablePanel(char* caption, int left, int top, int width, int height);
    ~ZTablePanel() override;
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetContaner(ZControl* content) { contaner = content; }
    ZControl* GetContaner() const { return contaner; }

protected:
    void ShowPane(const char* className, HWND parent, int id);

private:
    ZControl* contaner = nullptr;
};

class ZFC_API ZTableHeader : public ZTablePanel {
public:
    using ZTablePanel::ZTablePanel;
    void Show(HWND parent, int id) override;
};
class ZFC_API ZTableFixHeader : public ZTableHeader {
public:
    using ZTableHeader::ZTableHeader;
    void Show(HWND parent, int id) override;
};
class ZFC_API ZTableMovableHeader : public ZTableHeader {
public:
    using ZTableHeader::ZTableHeader;
    void Show(HWND parent, int id) override;
};
class ZFC_API ZTableData : public ZTablePanel {
public:
    using ZTablePanel::ZTablePanel;
    void Show(HWND parent, int id) override;
};
class ZFC_API ZTableFixData : public ZTableData {
public:
    using ZTableData::ZTableData;
    void Show(HWND parent, int id) override;
};
class ZFC_API ZTableMovableData : public ZTableData {
public:
    using ZTableData::ZTableData;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZTableControl : public ZControl {
public:
    ZTableControl(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the scrolling data pane, the fixed data pane, the scrolling
    // header, the fixed header, then the vertical and the horizontal bar. The panes'
    // contents belong to the owner.
    ~ZTableControl() override;

    void Show(HWND parent, int id) override;
    // The bars (32783, 32784) and the four panes (own id + 1 to + 4).
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 32783 and 32784 move the panes' contents; other commands go to the default
    // procedure.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One bar step up or down per notice.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTableFixHeader* GetFixHeader() const { return fixHeader.get(); }
    ZTableMovableHeader* GetMovableHeader() const { return movableHeader.get(); }
    ZTableFixData* GetFixData() const { return fixData.get(); }
    ZTableMovableData* GetMovableData() const { return movableData.get(); }
    int GetFixWidth() const { return fixWidth; }
    void SetFixWidth(int w) { fixWidth = w; }
    int GetFixHeight() const { return fixHeight; }
    void SetFixHeight(int h) { fixHeight = h; }
    ZVerticalScroll* GetVScroll() const { return vScroll.get(); }
    ZHorizonScroll* GetHScroll() const { return hScroll.get(); }

private:
    // Moves the content of `pane` to (x, y) as stored and lets the pane place it.
    static void MoveContent(ZTablePanel* pane, int x, int y, bool horizontal);

    std::unique_ptr<ZTableFixHeader> fixHeader;
    std::unique_ptr<ZTableMovableHeader> movableHeader;
    std::unique_ptr<ZTableFixData> fixData;
    std::unique_ptr<ZTableMovableData> movableData;
    int fixWidth = 100;
    int fixHeight = 38;
    std::unique_ptr<ZVerticalScroll> vScroll;
    std::unique_ptr<ZHorizonScroll> hScroll;
};

// The column-definition headers: fixed sizes 280 x 38 and 650 x 38 whatever Move is given.
class ZFC_API ZTableBasicColumnHeader : public ZContaner {
public:
    ZTableBasicColumnHeader(char* caption, int left, int top, int width, int height);
    ~ZTableBasicColumnHeader() override;
    void Show(HWND parent, int id) override;
    // Keeps the header's own size; shows "ZControl::Move__hWndがNULLです。" before its
    // window exists.
    void Move(int x, int y, int w, int h, int repaint) override;
    // Draw() again after the system painted the window, so the labels survive a repaint.
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void Draw();
    using ZContaner::Draw;
};

class ZFC_API ZTableBasicMovableColumnHeader : public ZContaner {
public:
    ZTableBasicMovableColumnHeader(char* caption, int left, int top, int width, int height);
    ~ZTableBasicMovableColumnHeader() override;
    void Show(HWND parent, int id) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void Draw();
    using ZContaner::Draw;
};

// The fixed part of a column-definition row (280 x 19): number, column name (both read
// only) and display name.
class ZFC_API ZTableBasicFixRow : public ZControl {
public:
    ZTableBasicFixRow(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the three edits.
    ~ZTableBasicFixRow() override;
    void Show(HWND parent, int id) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void Draw();
    using ZControl::Draw;

    ZTableInEdit* GetNumEdit() const { return numEdit.get(); }
    ZTableInEdit* GetRetsuEdit() const { return retsuEdit.get(); }
    ZTableInEdit* GetRetsuViewEdit() const { return retsuViewEdit.get(); }

private:
    std::unique_ptr<ZTableInEdit> numEdit;
    std::unique_ptr<ZTableInEdit> retsuEdit;
    std::unique_ptr<ZTableInEdit> retsuViewEdit;
    int editCount = 3;
};

// The scrolling part of a column-definition row (650 x 19).
class ZFC_API ZTableBasicMovableRow : public ZControl {
public:
    ZTableBasicMovableRow(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the alignment radios, the check boxes, the width radios and
    // the two edits.
    ~ZTableBasicMovableRow() override;
    void Show(HWND parent, int id) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The clicks of its own check boxes and width radios.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void Draw();
    using ZControl::Draw;
    // Enables the width rule, priority, fixed column and alignment (the pixel width
    // only under "手動"); OFF disables them all.
    virtual void OnViewCheckBTON();
    virtual void OnViewCheckBTOFF();

    ZTableInEdit* GetPixelEdit() const { return pixelEdit.get(); }
    ZTableInEdit* GetRetsuNumEdit() const { return retsuNumEdit.get(); }
    ZTableInCheckbox* GetViewCheckbt() const { return viewCheck.get(); }
    ZTableInCheckbox* GetfixCheckbt() const { return fixCheck.get(); }
    ZTableInRadioButtonGroup* GetAutoRario() const { return autoRadio.get(); }
    ZTableInRadioButton* GetMineRario() const { return mineRadio.get(); }
    // The width radio last clicked into its checked state; none at first.
    ZTableInRadioButton* GetSelectRario() const { return selectRadio; }
    ZTableInRadioButtonGroup* GetLeftRario() const { return leftRadio.get(); }
    ZTableInRadioButton* GetCenterRario() const { return centerRadio.get(); }
    ZTableInRadioButton* GetRightRario() const { return rightRadio.get(); }

private:
    std::unique_ptr<ZTableInEdit> pixelEdit;
    std::unique_ptr<ZTableInEdit> retsuNumEdit;
    std::unique_ptr<ZTableInCheckbox> viewCheck;
    std::unique_ptr<ZTableInCheckbox> fixCheck;
    std::unique_ptr<ZTableInRadioButtonGroup> autoRadio;
    std::unique_ptr<ZTableInRadioButton> mineRadio;
    ZTableInRadioButton* selectRadio = nullptr;  // one of the two width radios, not owned
    std::unique_ptr<ZTableInRadioButtonGroup> leftRadio;
    std::unique_ptr<ZTableInRadioButton> centerRadio;
    std::unique_ptr<ZTableInRadioButton> rightRadio;
    int editCount = 2;
    bool creating = false;  // the initial checks are being set
};

class ZFC_API ShadowHeader : public ZControl {
public:
    ShadowHeader(char* caption, int left, int top, int width, int height);
    // Deletes its brush.
    ~ShadowHeader() override;
    // A layered pop-up owned by `owner`, visible, at 100 of 255 opacity; the id is kept.
    void Show(HWND owner, int id) override;
    COLORREF GetColor() const { return colour; }

private:
    COLORREF colour = 0;
    HBRUSH brush;  // owned: solid black, the window's background
};
