// The canvas panel's two scroll bars and the area's divider shadow, as the panel and the
// area use them.
#include "canvas/CanvasBars.h"

#include "Divider.h"
#include "ZScrollControl2.h"
#include "core/ControlWindow.h"

namespace canvasbars {

namespace {
// The control constructors take a char*, so the literals lose their const here; writing through
// the pointer would be undefined.
char* Caption(const char* text) { return const_cast<char*>(text); }
}  // namespace

ZScrollControl2* NewVertical() { return new ZVerticalScroll2(Caption("verticalscroll"), 0, 0, 0, 0); }
ZScrollControl2* NewHorizontal() { return new ZHorizonScroll2(Caption("horizonscroll"), 0, 0, 0, 0); }

void Delete(ZScrollControl2* bar)
{
    if (!bar) return;
    DestroyOwnedWindow(bar);
    delete bar;
}

HWND WindowOf(const ZScrollControl2* bar) { return bar ? bar->GetHWND() : nullptr; }

// A bar laid out to zero width or height counts as not shown, even while its window exists.
bool Shown(const ZScrollControl2* bar)
{
    RECT r;
    if (!bar || !bar->GetHWND() || !GetClientRect(bar->GetHWND(), &r)) return false;
    return r.right > 0 && r.bottom > 0;
}

int Thickness(const ZScrollControl2* bar) { return bar ? bar->GetBtSize() : 17; }

void Show(ZScrollControl2* bar, HWND parent, int id)
{
    // A second call leaves the existing window alone.
    if (bar && !bar->GetHWND()) bar->Show(parent, id);
}

void Place(ZScrollControl2* bar, const canvas::Placement& at)
{
    if (bar && bar->GetHWND()) bar->Move(at.x, at.y, at.cx, at.cy, 1);
}

void Reset(ZScrollControl2* bar)
{
    if (!bar) return;
    bar->SetSriderPosition(1);
    if (HWND h = bar->GetHWND()) {
        RECT r;
        GetClientRect(h, &r);
        // OnSize is called directly with the current client size, because an unchanged size brings
        // no WM_SIZE of its own; the width goes in the low word, the height in the high one.
        bar->OnSize(h, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    }
}

void Step(ZScrollControl2* bar, int command, int amount)
{
    // The amount travels in lParam, and SendMessageA returns after the bar has handled it.
    if (HWND h = WindowOf(bar)) SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(command), amount);
}

// The arrow reports itself to its bar, as it does on each repeat while held.
void ArrowTick(ZScrollControl2* bar, bool large)
{
    HWND h = WindowOf(bar);
    if (!h) return;
    // Here lParam carries the arrow itself instead of an amount, with the arrow's GetPoint() as
    // the command.
    ZScrollArrowPiece* arrow = large ? bar->GetLargeBt() : bar->GetSmallBt();
    if (arrow)
        SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(arrow->GetPoint()),
                     reinterpret_cast<LPARAM>(arrow));
}

int Position(const ZScrollControl2* bar) { return bar ? bar->GetSriderPosition() : 1; }

void SetMaximum(ZScrollControl2* bar, int maximum)
{
    if (!bar) return;
    // The new maximum comes first, as the thumb is placed from it.
    bar->SetMaxRimit(maximum);
    bar->SriderPositionUpdate();
}

ShadowDivider* NewShadow() { return new ShadowDivider(Caption(""), 0, 0, 0, 0); }

void DeleteShadow(ShadowDivider* shadow)
{
    if (!shadow) return;
    DestroyOwnedWindow(shadow);
    delete shadow;
}

void ShowShadow(ShadowDivider* shadow, HWND owner)
{
    if (shadow && !shadow->GetHWND()) shadow->Show(owner, 1);
}

HWND ShadowWindow(const ShadowDivider* shadow) { return shadow ? shadow->GetHWND() : nullptr; }

void PlaceShadow(ShadowDivider* shadow, const canvas::Placement& at)
{
    if (!shadow || !shadow->GetHWND()) return;
    // An empty placement hides the shadow: 3 by 200 shows it, 0 by 200 hides it. SWP_NOACTIVATE
    // leaves the activation where it is during the drag.
    SetWindowPos(shadow->GetHWND(), HWND_TOP, at.x, at.y, at.cx, at.cy,
                 SWP_NOACTIVATE | (at.cx > 0 && at.cy > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace canvasbars
