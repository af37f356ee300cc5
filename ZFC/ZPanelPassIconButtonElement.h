// The eye button beside a canvas password field: while it is held down the linked field
// shows its value in plain text; any release masks it again, and a release on the button
// reports a click. It has a tooltip with its caption.
//
// Notices (a release strictly inside while enabled): WM_COMMAND (id, the element) to the
// parent of the host window and to the listener control.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZPanelPassEditElement;

class ZFC_API ZPanelPassIconButtonElement : public ZPanelControlElement,
                                              public IconEnableSelectWriter {
public:
    // The library's eye icons (251; 252 hovered and pressed) at (2, 2) in 16 x 16.
    ZPanelPassIconButtonElement();
    // Destroys the tooltip window while it still exists.
    ~ZPanelPassIconButtonElement() override;

    // Binds the element and makes its tooltip over the host window's client area.
    void Show(HWND host, int id) override;
    // The icon button's face for the state; drawn even while hidden.
    void Draw(HDC dc) override;
    // When enabled: pressed, and the linked field shows its value.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Masks the linked field again wherever the release falls; inside while enabled, the
    // click notices.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    using ZPanelControlElement::isMouseOver;
    // The pointer leaving while the button is held masks the field too.
    void isMouseOver(int value) override;

    // Moves the tooltip's tool to the element's canvas rectangle; owners call it after
    // placing the element.
    using ZPanelControlElement::RenewToolInfoRect;
    void RenewToolInfoRect() { RenewToolInfoRect(GetHTool()); }
    // The field it reveals (not owned).
    void SetZPanelPassEditElement(ZPanelPassEditElement* field) { passField = field; }
    ZPanelPassEditElement* GetZPanelPassEditElement() const { return passField; }

private:
    // Sets the field's view flag and redraws it into the DC of its last paint.
    void Reveal(HWND host, int view);

    ZPanelPassEditElement* passField = nullptr;
};
