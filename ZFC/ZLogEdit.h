// A read-only multi-line view of a running log: text is only appended, the view keeps
// the newest 65,536 bytes (never half a double-byte character) and always shows the
// newest line. It is a native "EDIT" window subclassed only to see its destruction.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZLogEdit : public ZControl {
public:
    ZLogEdit(char* caption, int left, int top, int width, int height);
    // Deletes the font; the window is destroyed with its parent.
    ~ZLogEdit() override;

    // Creates the view at (0, 0) with no size; the owner places it with Move.
    void Show(HWND parent, int id) override;
    // Appends `text` (the caller's own line breaks) and scrolls to the bottom; when the
    // view would pass its limit the oldest text goes first.
    void AppendText(const char* text);
    void ClearText();
    void UpdateFont();
    int GetLimit() const { return limit; }

    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowBottom(HWND hwnd);

    const int limit = 0x10000;
    WNDPROC prevProc = nullptr;
    HFONT font = nullptr;  // owned; replaced by UpdateFont
};
