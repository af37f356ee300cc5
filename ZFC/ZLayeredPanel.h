// A double-buffered pop-up of one flat colour at a uniform transparency, which hands
// its commands and wheel input to its owner (floating button bars derive from it).
#pragma once

#include <windows.h>

#include "ZBitMapControl.h"
#include "ZfcExport.h"

class ZFC_API ZLayeredPanel : public ZBitMapControl {
public:
    ZLayeredPanel(char* caption, int left, int top, int width, int height);

    // A layered tool pop-up of class "ZLayeredPanel" owned by `owner`, at the stored
    // colour and alpha.
    void Show(HWND owner, int id) override;
    using ZBitMapControl::Draw;
    // Fills the back buffer with the background colour.
    void Draw() override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Stores both, makes the colour the background, and applies them at once when the
    // window exists (no repaint).
    void SetCrKey(COLORREF colour, int alpha);
    // Stores the alpha only.
    void SetAlphaValue(int a) { alpha = a; }
    COLORREF GetCrKey() const { return crKey; }
    int GetAlpha() const { return alpha; }

private:
    COLORREF crKey = 0;
    int alpha = 50;
};
