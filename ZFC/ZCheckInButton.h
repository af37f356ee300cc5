// A toggle button with a check box inside: a click anywhere on it ticks or unticks the
// box, takes the box's value as its selection and tells the parent WM_COMMAND (id,
// window). It is drawn as a glossy rounded bar with the caption beside the box.
#pragma once

#include <windows.h>

#include <memory>

#include "ZButton.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZCheckInButton : public ZStateControl {
public:
    ZCheckInButton(char* caption, int left, int top, int width, int height);
    ~ZCheckInButton() override;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZCheckbox* GetCheckBox() const { return checkBox.get(); }
    int GetValue() { return checkBox->GetValue(); }
    void InvertValue() { checkBox->InvertValue(); }

private:
    std::unique_ptr<ZCheckbox> checkBox;
    HRGN outerRegion = nullptr;  // owned: the corners outside the rounded bar
    HRGN roundRegion = nullptr;  // owned: the rounded bar
};
