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

class ZCloseWindowItem;
class ZLabelButtonX;

// The notice pop-up's "開く" button; its command goes to the listener unchanged.
constexpr int ZAPLIPOPUP_OPEN = 595;
// The notice pop-up's close button.
constexpr int ZAPLIPOPUP_CLOSE = 32898;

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

class ZFC_API ZApliPopup : public ZToumeiPopup, public IconWriter {
public:
    static constexpr size_t kCommentSize = 2046;  // bytes, the terminator included

    ZApliPopup(char* caption, int left, int top, int width, int height);
    // Destroys the two buttons' windows and deletes them.
    ~ZApliPopup() override;

    // The notice text: at most 2045 bytes, cut on a character boundary. Repaints a shown
    // pop-up.
    virtual void SetComment(const char* text);
    const char* GetComment() const { return comment; }
    // Hides (true) or shows (false) the "開く" button.
    void OpenLbHidden(bool hidden);
    ZCloseWindowItem* GetCloseButton() const { return closeButton.get(); }
    ZLabelButtonX* GetOpenLb() const { return openLabel.get(); }

    // Paints the back buffer: the icon and the program's title when an icon is set, then
    // the word-wrapped comment below them.
    void Draw() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The close button at the top right (40 x 30), "開く" at the bottom left (70 x 35).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // "開く" passes its WM_COMMAND to the listener with lParam = this pop-up; the close
    // button asks the listener with WM_SYSCOMMAND SC_CLOSE (lParam = this pop-up). Nothing
    // goes anywhere while there is no listener.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceButtons(HWND hwnd);

    char comment[kCommentSize] = {};
    std::unique_ptr<ZCloseWindowItem> closeButton;
    std::unique_ptr<ZLabelButtonX> openLabel;
};
