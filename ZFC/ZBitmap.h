// A framed child control that shows a bitmap stretched into it with a 20-pixel margin
// all round, under its caption. While it has the focus the user clears the picture with
// Delete or pastes one with Ctrl+V; each sends WM_COMMAND (id, window) to the parent.
//
// A pasted picture is the control's own copy: the handle the clipboard hands out dies
// with the clipboard's next change. The copy lives until the next paste or the control's
// end; a picture given with SetBitMap stays its owner's.
#pragma once

#include <windows.h>

#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZBitmap : public ZStateControl {
public:
    // No picture, on a 0xFDFDFD background.
    ZBitmap(char* caption, int left, int top, int width, int height);
    // Deletes the pasted copy, if any.
    ~ZBitmap() override;

    // Shows `bitmap` (not owned; null: none). Nothing is repainted.
    void SetBitMap(HBITMAP bitmap) { this->bitmap = bitmap; }
    HBITMAP GetBitmap() const { return bitmap; }

    // A child window of class "ZBitmap".
    void Show(HWND parent, int id) override;
    // The frame in the state's colour, the caption in bold, the picture inside the margin.
    void Draw(HDC hdc, RECT* rect) override;

    // Press and release only show the control pressed; they send nothing.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Delete and Ctrl+V while enabled; Tab, Up and Down rise to the parent as elsewhere.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZBitmap(const ZBitmap&) = delete;
    ZBitmap& operator=(const ZBitmap&) = delete;

private:
    void Notify(HWND hwnd);

    HBITMAP bitmap = nullptr;  // shown: the owner's, or `pasted`
    HBITMAP pasted = nullptr;  // owned: the copy of the last paste
};
