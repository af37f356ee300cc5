// The base of the owner-drawn controls that change their look with the pointer and the
// mouse button (check boxes, combo boxes, icon and caption buttons, swatches, tabs,
// scroll buttons and about fifty more). It keeps the rules they share in one place:
//
// - press: capture, keyboard focus, the pressed flag, a repaint;
// - release: a click only when released strictly inside the control's size; a click
//   toggles the selection and sends WM_COMMAND (id, window) to the parent and then to
//   the listener control;
// - hover: tracked with the mouse captured in a nested loop until the pointer leaves
//   (edges count as inside) or the button goes down;
// - background: erased in the colour of the first state that holds (not enabled,
//   pressed, selected, hovered, else the default) of the background colour set;
// - the initial selection, against which a control tells whether the user changed it.
//
// Subclasses give it a window in their Show and draw their face in Draw.
#pragma once

#include <windows.h>

#include <memory>

#include "Statable.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZStateControl : public ZControl, public Statable {
public:
    ZStateControl(char* caption, int left, int top, int width, int height);

    // A second control that hears the same click notice as the parent (not owned).
    void SetListener(ZControl* listener) { this->listener = listener; }
    ZControl* GetListener() const { return listener; }

    // Stores the value the control was loaded with and selects it (which repaints).
    virtual void SetInitSelect(int value);
    virtual int GetInitSelect() { return initSelect; }

    // Both repaint with erasing when the window exists.
    using Statable::isOnLbtDown;
    using Statable::isSelect;
    void isOnLbtDown(int value) override;
    void isSelect(int value) override;

    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The background colour of the current state.
    COLORREF StateBackColour();
    // WM_COMMAND (id, window) to the parent, then to the listener while this control
    // still lives. False when a handler deleted this control.
    bool SendClick(HWND hwnd);
    // Ends with the object: the nested hover loop watches it (see core/MouseLoop.h).
    std::shared_ptr<int> life;

private:
    ZControl* listener = nullptr;
    int initSelect = 0;
};
