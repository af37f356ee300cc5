// The semi-transparent pop-ups of notices: `ZToumeiPopup` (a layered pop-up at alpha 220
// on a 0x696969 ground) passes a close request of the system menu (Alt+F4) to its
// listener instead of closing; `ZApliPopup` is the application's notice pop-up built on
// it, with the program's icon and title, a word-wrapped comment, a close button and an
// "開く" (open) button, both reported to the listener.
#pragma once

#include <windows.h>

#include <memory>

#include "IconWriter.h"
#include "ZBitMapControl.h"
#include "ZfcExport.h"

class ZFC_API ZToumeiPopup : public ZBitMapControl {
public:
    ZToumeiPopup(char* caption, int left, int top, int width, int height);

    // Hears WM_SYSCOMMAND SC_CLOSE with lParam = this object (not owned).
    void SetListenerCtrl(ZControl* control) { listenerCtrl = control; }
    ZControl* GetListenerCtrl() const { return listenerCtrl; }
    // Kept for subclasses and callers; the pop-up itself does not use them.
    void SetAccordWidth(int v) { accordWidth = v; }
    int GetAccordWidth() const { return accordWidth; }
    void SetLastWidth(int v) { lastWidth = v; }
    int GetLastWidth() const { return lastWidth; }
    void SetLastHeight(int v) { lastHeight = v; }
    int GetLastHeight() const { return lastHeight; }

    // A layered WS_POPUP window of class "ZToumeiPopup" owned by `owner`, alpha 220.
    void Show(HWND owner, int id) override;
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowLayered(const char* className, HWND owner, int id);

private:
    ZControl* listenerCtrl = nullptr;
    int accordWidth = 1;
    int lastWidth = 0;
    int lastHeight = 0;
};
