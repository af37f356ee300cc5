// The record-maintenance mode selector: three radio buttons "登録", "修正" and "削除" on a
// rounded panel coloured after the chosen mode. A change of mode is passed on to the
// parent as the radio button's BM_SETCHECK notice.
#pragma once

#include <windows.h>

#include <memory>

#include "ZButton.h"
#include "ZControl.h"
#include "ZControlList.h"
#include "ZTourokuMode.h"
#include "ZfcExport.h"


class ZFC_API ZTourokuRadioButton : public ZControl {
public:
    ZTourokuRadioButton(char* caption, int left, int top, int width, int height);
    ~ZTourokuRadioButton() override;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZRadioButtonGroup* GetAddButton() const { return addButton.get(); }
    ZRadioButton* GetUpdButton() const { return updButton.get(); }
    ZRadioButton* GetDelButton() const { return delButton.get(); }
    ZControlList* GetControlList() const { return controlList.get(); }
    HPEN GetRectPen() const { return rectPen; }
    HBRUSH GetRectBrush() const { return rectBrush; }
    int GetSelectBt() const { return selectBt; }

private:
    struct ModeLook {
        HPEN pen;      // owned
        HBRUSH brush;  // owned
    };
    // The mode whose button is `button`'s window and is checked; 0 for none.
    int CheckedModeOf(HWND button);
    void SelectMode(int mode);

    std::unique_ptr<ZRadioButtonGroup> addButton;
    std::unique_ptr<ZRadioButton> updButton;
    std::unique_ptr<ZRadioButton> delButton;
    std::unique_ptr<ZControlList> controlList;  // the three buttons, not owned by the list
    ModeLook looks[3];
    HPEN rectPen;
    HBRUSH rectBrush;
    int selectBt = ZTOUROKU_ADD;
};
