// Mixins that controls combine with:
//
// - `Popupable` gives a control an explanation pop-up (ZSetsumeiPopup): after the pointer
//   has rested on the control for the hover delay it unfolds above and to the right of
//   it from its centre line outwards (timer 32892, then every 10 ms), and folds back
//   when the pointer leaves or the control loses the focus (timer 32893 after 200 ms).
//   The host forwards its creation, size, timer and focus-loss messages to the pop*
//   handlers, calls StartPopup when the pointer enters (from its hover loop) and
//   HidePopup when it leaves. Timers run on the host's window.
// - `ZControlListable` owns a list of references to child controls.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControlList.h"
#include "ZfcExport.h"

class ZSetsumeiPopup;

constexpr UINT_PTR ZPOPUP_UNFOLD_TIMER = 32892;
constexpr UINT_PTR ZPOPUP_FOLD_TIMER = 32893;

class ZFC_API Popupable {
public:
    Popupable();
    // Destroys the explanation pop-up's window and deletes it.
    virtual ~Popupable();

    virtual LRESULT popOnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT popOnSize(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT popOnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT popOnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam);

    // The pointer entered the host: the pop-up unfolds after the hover delay.
    void StartPopup(HWND hwnd);
    // The pointer left: the pop-up folds (when it was shown) and the pending unfold stops.
    void HidePopup(HWND hwnd);
    // Folds at once.
    void StopPopup(HWND hwnd);
    // Where the pop-up stands relative to the host window (screen coordinates).
    int GetPopupLeft(HWND hwnd) const;
    int GetPopupTop(HWND hwnd) const;

    int IsVisiblePopup() const { return visible; }
    void SetHoverDelay(int ms) { hoverDelay = ms; }
    void SetPopWidth(int w) { popWidth = w; }
    void SetPopHeight(int h) { popHeight = h; }
    void SetPopTopIndent(int v) { topIndent = v; }
    void SetPopLeftIndent(int v) { leftIndent = v; }
    void SetPopIndent(int indent);
    void SetPopFColor(COLORREF colour);
    // The explanation text.
    void SetPopupStr(const char* text);
    ZSetsumeiPopup* GetSetsumeiPopup() const { return setsumeiPopup.get(); }

    Popupable(const Popupable&) = delete;
    Popupable& operator=(const Popupable&) = delete;

private:
    void MoveFolded(HWND hwnd, int left);
    void Unfold(HWND hwnd);
    void Fold(HWND hwnd);

    std::unique_ptr<ZSetsumeiPopup> setsumeiPopup;
    int visible = 0;
    int hoverDelay = 2000;
    int popLeft = 0;
    int popTop = 0;
    int popWidth = 100;
    int popHeight = 100;
    int animatedWidth = 0;
    int topIndent = 0;
    int leftIndent = 0;
};

class ZFC_API ZControlListable {
public:
    ZControlListable();
    // The list goes with the mixin; the controls it names stay.
    virtual ~ZControlListable();
    ZControlList* GetControlList() const { return controlList.get(); }

    ZControlListable(const ZControlListable&) = delete;
    ZControlListable& operator=(const ZControlListable&) = delete;

private:
    std::unique_ptr<ZControlList> controlList;
};
