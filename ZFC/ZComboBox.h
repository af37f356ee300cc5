// Native "COMBOBOX" windows as framework controls, and a labelled drop-down list.
// ZEditCombo (an edit field with its list always shown), ZComboBox (list only) and
// ZComboSimpleBox (an edit field with a drop-down list) create the native combo box with
// the framework's geometry and font and leave it unsubclassed: it reports to its parent
// as usual. ZComboControl draws its caption at the left and holds a ZComboBox to the
// right of it; it keeps its items, and when the user chooses one it tells its listener
// with WM_COMMAND (the wParam that reached it, the control's window).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ZControl.h"
#include "ZfcExport.h"

class ZStringList;

// The framework's "a choice was made" code in the high word of a WM_COMMAND wParam.
constexpr WORD ZCOMBO_CHOICE_MADE = 0x111;

class ZFC_API ZEditCombo : public ZControl {
public:
    using ZControl::ZControl;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZComboBox : public ZControl {
public:
    using ZControl::ZControl;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZComboSimpleBox : public ZControl {
public:
    using ZControl::ZControl;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZComboControl : public ZControl {
public:
    ZComboControl(char* caption, int left, int top, int width, int height);
    ~ZComboControl() override;

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    // Keeps x and y; the height becomes 21 and the width reaches 5 pixels past the list.
    void Move(int x, int y, int w, int h, int repaint) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void AddString(const char* text);
    ZComboBox* GetComboBox() const { return combo.get(); }
    // The whole text of the last chosen item; empty before the first choice.
    char* GetSelectStr() { return selected.data(); }
    void SetListener(ZControl* l) { listener = l; }
    ZControl* GetListener() const { return listener; }

private:
    bool IsChoice(WPARAM wParam) const;
    void TakeChoice();
    // The caption's font, its width in it, and where the list starts after it.
    static HFONT CaptionFont();
    int CaptionTextWidth();
    int ListLeft();

    std::unique_ptr<ZComboBox> combo;    // the list, a child of this control's window
    std::unique_ptr<ZStringList> items;  // the items, in the order they were added
    std::string selected;
    ZControl* listener = nullptr;  // not owned
};
