// Option pages that act on the sheets of a spreadsheet as a whole. Four work on the sheet
// tab strip (ZTabBottomCanpusPanel.h), their listener: MoveCopyTabPP moves a sheet in the
// tab order or adds a copy tab, NamePP renames the tab under the pointer, SearchPP finds
// a sheet by a part of its name and scrolls the strip to it, TabColorPP colours the
// selected tabs. After a change they store the tab order in the strip's tab database in
// one transaction. PagePP shows the page setup of a spreadsheet editor, its listener,
// and lets the user edit it; the host applies it on 493 (ZTableCanpusPanelX::PageSettei).
//
// Each page passes 302 (back) and, after its work, its execute command to its parent
// window, wParam and lParam as received: MoveCopyTabPP 507, NamePP 506 (not when the
// name is taken), SearchPP 526 (not for an empty search text), TabColorPP 508, PagePP
// 493. A host fills the name edits and the insert combo before showing a page.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "ZPropertyPanelCanpusBase.h"
#include "ZfcExport.h"

class ZApliElement;
class ZColorPopup;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelColorChoseElement;
class ZPanelComboBoxElement;
class ZPanelControlElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelRadioButtonElement;
class ZPanelSelectButtonElement;
class ZTabBottomCanpusPanel;
class ZTableCanpusPanelX;

constexpr int ZSHEETPAGE_NAME = 506;
constexpr int ZSHEETPAGE_MOVECOPY = 507;
constexpr int ZSHEETPAGE_TABCOLOR = 508;
constexpr int ZSHEETPAGE_SEARCH = 526;
constexpr int ZSHEETPAGE_PAGESETUP = 493;

// The common frame of the five pages: title, execute button, headings.
class ZFC_API ZSheetPageBase : public ZPropertyPanelCanpusBase {
public:
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    ZPanelLabelElement* GetHeading(int n) const { return n >= 0 && n < headingCount ? headings[n] : nullptr; }

protected:
    ZSheetPageBase(char* caption, int left, int top, int width, int height, ZApliElement* apli, const char* title,
                   int executeId, std::initializer_list<const char*> headingTexts);
    // Lays out the description, the execute button and the first heading; the client's
    // right edge.
    int LayoutTop(HWND hwnd);
    void PlaceHeading(int n, int top);
    void ShowOnArea(std::initializer_list<ZPanelControlElement*> elements);
    ZApliElement* apli;

private:
    ZPanelButtonElement* jikkouBt;
    int executeId;
    static constexpr int kMaxHeadings = 4;
    ZPanelLabelElement* headings[kMaxHeadings] = {};
    int headingCount = 0;
};

class ZFC_API MoveCopyTabPP : public ZSheetPageBase {
public:
    MoveCopyTabPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelRadioButtonElement* GetMoveRb() const { return moveRb; }
    ZPanelRadioButtonElement* GetCopyRb() const { return copyRb; }
    ZPanelEditElement* GetNameEd() const { return nameEd; }
    ZPanelComboBoxElement* GetSounyuCm() const { return sounyuCm; }
    void SetListenerCtrl(ZTabBottomCanpusPanel* strip) { listenerCtrl = strip; }
    ZTabBottomCanpusPanel* GetListenerCtrl() const { return listenerCtrl; }

private:
    void Execute();
    ZPanelRadioButtonElement* moveRb;
    ZPanelRadioButtonElement* copyRb;
    ZPanelEditElement* nameEd;
    ZPanelComboBoxElement* sounyuCm;
    ZTabBottomCanpusPanel* listenerCtrl = nullptr;
};

// NamePP and SearchPP: one heading and one edit.
class ZFC_API ZSheetEditPageBase : public ZSheetPageBase {
public:
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetListenerCtrl(ZTabBottomCanpusPanel* strip) { listenerCtrl = strip; }
    ZTabBottomCanpusPanel* GetListenerCtrl() const { return listenerCtrl; }

protected:
    ZSheetEditPageBase(char* caption, int left, int top, int width, int height, ZApliElement* apli, const char* title,
                       int executeId, const char* heading);
    ZPanelEditElement* edit;
    ZTabBottomCanpusPanel* listenerCtrl = nullptr;
};

class ZFC_API NamePP : public ZSheetEditPageBase {
public:
    NamePP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPanelEditElement* GetNameEd() const { return edit; }

private:
    bool Execute();
};

class ZFC_API SearchPP : public ZSheetEditPageBase {
public:
    SearchPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPanelEditElement* GetSearchEd() const { return edit; }
    ZPanelControlElement* GetFindTabElm() const { return found; }

private:
    bool Execute();
    ZPanelControlElement* found = nullptr;
};

class ZFC_API TabColorPP : public ZSheetPageBase {
public:
    TabColorPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~TabColorPP() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelColorChoseElement* GetIroCho() const { return iroCho; }
    ZPanelSelectButtonElement* GetSelectBt() const { return selectBt; }
    ZColorPopup* GetColorPopup() const { return colourPopup.get(); }
    void SetListenerCtrl(ZTabBottomCanpusPanel* strip) { listenerCtrl = strip; }
    ZTabBottomCanpusPanel* GetListenerCtrl() const { return listenerCtrl; }

private:
    std::unique_ptr<ZColorPopup> colourPopup;
    ZPanelSelectButtonElement* selectBt;
    ZPanelColorChoseElement* iroCho;
    ZTabBottomCanpusPanel* listenerCtrl = nullptr;
};

class ZFC_API PagePP : public ZSheetPageBase {
public:
    PagePP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The editor's page setup into the elements.
    void InitPanel() override;

    ZPanelCheckBoxElement* GetHyoujiCh() const { return hyoujiCh; }
    ZPanelComboBoxElement* GetMukiCb() const { return mukiCb; }
    ZPanelComboBoxElement* GetSizeYousiCb() const { return sizeCb; }
    ZPanelComboBoxElement* GetYohakuCb() const { return yohakuCb; }
    ZPanelEditElement* GetUeEd() const { return edits[0]; }
    ZPanelEditElement* GetSitaEd() const { return edits[1]; }
    ZPanelEditElement* GetHidariEd() const { return edits[2]; }
    ZPanelEditElement* GetMigiEd() const { return edits[3]; }
    // The margin an edit shows in millimetres ("19.1"), in the tenths of a millimetre the
    // editor stores (191); -1 for a text that is no such length.
    static int MarginTenths(const char* millimetres);
    // Tenths of a millimetre as the edits show them: "19.1", "25" for 250.
    static std::string MarginText(int tenths);
    void SetListenerCtrl(ZTableCanpusPanelX* editor) { listenerCtrl = editor; }
    ZTableCanpusPanelX* GetListenerCtrl() const { return listenerCtrl; }

private:
    void MarginChosen();
    ZPanelCheckBoxElement* hyoujiCh;
    ZPanelComboBoxElement* mukiCb;
    ZPanelComboBoxElement* sizeCb;
    ZPanelComboBoxElement* yohakuCb;
    ZPanelLabelElement* unitLb;
    ZPanelLabelElement* labels[4];  // 上, 下, 左, 右
    ZPanelEditElement* edits[4];    // top, bottom, left, right
    ZTableCanpusPanelX* listenerCtrl = nullptr;
};
