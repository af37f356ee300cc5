/*
 * Gives a control an explanation pop-up beside its top right corner that unfolds after a delay and
 * folds away again, driven by two timers on the control's window. StartPopup fixes the place and
 * arms the first timer; popOnTimer passes ticks to Unfold or Fold, which ask popup::UnfoldStep or
 * popup::FoldStep for the next width and re-arm until done. Unfold, Fold and MoveFolded do nothing
 * while the pop-up has no window, so popOnCreate has to come first. ZControlListable, at the end,
 * separately owns a control list.
 */
#include "Popupable.h"

#include "ZSetsumeiPopup.h"
#include "controls/PopupSteps.h"
#include "core/ControlWindow.h"

namespace {
RECT ScreenRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}
}  // namespace

Popupable::Popupable()
    : setsumeiPopup(std::make_unique<ZSetsumeiPopup>(const_cast<char*>("ポップアップ"), 0, 0, 0, 0))
{
}

// The body runs before the members are destroyed, so the pop-up object still exists while its
// window is taken down.
Popupable::~Popupable() { DestroyOwnedWindow(setsumeiPopup.get()); }

LRESULT Popupable::popOnCreate(HWND hwnd, WPARAM, LPARAM)
{
    setsumeiPopup->Show(hwnd, 1);
    return 0;
}

int Popupable::GetPopupLeft(HWND hwnd) const { return ScreenRectOf(hwnd).right + 5; }

int Popupable::GetPopupTop(HWND hwnd) const { return ScreenRectOf(hwnd).top - popHeight - 5; }

void Popupable::MoveFolded(HWND hwnd, int left)
{
    if (setsumeiPopup->GetHWND()) setsumeiPopup->Move(left, GetPopupTop(hwnd), 0, popHeight, TRUE);
}

LRESULT Popupable::popOnSize(HWND hwnd, WPARAM, LPARAM)
{
    // Waits with zero width on the centre line of the unfolded place, leaving the indent aside:
    // the 5-pixel gap plus half the pop-up's width.
    MoveFolded(hwnd, ScreenRectOf(hwnd).right + popWidth / 2 + 5);
    return 0;
}

void Popupable::StartPopup(HWND hwnd)
{
    visible = 1;
    // The screen position is taken once here; later unfolding ticks reuse it even if the control
    // moves meanwhile.
    popLeft = GetPopupLeft(hwnd) + leftIndent;
    popTop = GetPopupTop(hwnd) + topIndent;
    SetTimer(hwnd, ZPOPUP_UNFOLD_TIMER, hoverDelay, nullptr);
}

void Popupable::HidePopup(HWND hwnd)
{
    // The flag lets a second call pass without restarting the 200 ms wait before folding.
    if (visible) {
        SetTimer(hwnd, ZPOPUP_FOLD_TIMER, 200, nullptr);
        visible = 0;
    }
    // Stopped in either case, so a pop-up still waiting out its hover delay does not open after
    // the hide.
    KillTimer(hwnd, ZPOPUP_UNFOLD_TIMER);
}

LRESULT Popupable::popOnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    HidePopup(hwnd);
    return 0;
}

// Closes in one move, without the folding steps.
void Popupable::StopPopup(HWND hwnd)
{
    animatedWidth = 0;
    MoveFolded(hwnd, ScreenRectOf(hwnd).right + popWidth / 2 + 5);
    visible = 0;
    KillTimer(hwnd, ZPOPUP_FOLD_TIMER);
}

void Popupable::Unfold(HWND hwnd)
{
    if (!setsumeiPopup->GetHWND()) return;
    RECT now = ScreenRectOf(setsumeiPopup->GetHWND());
    popup::Fold step = popup::UnfoldStep(now.right - now.left, animatedWidth, popWidth, popLeft);
    animatedWidth = step.animated;
    setsumeiPopup->Move(step.left, popTop, step.width, popHeight, TRUE);
    if (step.done) KillTimer(hwnd, ZPOPUP_UNFOLD_TIMER);
    else SetTimer(hwnd, ZPOPUP_UNFOLD_TIMER, 10, nullptr);
}

void Popupable::Fold(HWND hwnd)
{
    if (!setsumeiPopup->GetHWND()) return;
    RECT now = ScreenRectOf(setsumeiPopup->GetHWND());
    popup::Fold step =
        popup::FoldStep(now.left, now.right - now.left, GetPopupLeft(hwnd) + popWidth / 2);
    if (step.done) {
        // Folding may have begun from a half-unfolded pop-up; without the reset the next unfolding
        // would start from that old width.
        animatedWidth = 0;
        MoveFolded(hwnd, step.left);
        KillTimer(hwnd, ZPOPUP_FOLD_TIMER);
        return;
    }
    setsumeiPopup->Move(step.left, popTop, step.width, popHeight, TRUE);
    SetTimer(hwnd, ZPOPUP_FOLD_TIMER, 10, nullptr);
}

LRESULT Popupable::popOnTimer(HWND hwnd, WPARAM id, LPARAM)
{
    if (id == ZPOPUP_UNFOLD_TIMER) Unfold(hwnd);
    if (id == ZPOPUP_FOLD_TIMER) Fold(hwnd);
    return 0;
}

void Popupable::SetPopIndent(int indent) { setsumeiPopup->GetFontable()->SetLeftIndent(indent); }

void Popupable::SetPopFColor(COLORREF colour)
{
    setsumeiPopup->GetFontable()->GetFontC()->SetDefCr(colour);
}

void Popupable::SetPopupStr(const char* text)
{
    // Null text becomes an empty caption.
    setsumeiPopup->SetCaption(const_cast<char*>(text ? text : ""));
}

ZControlListable::ZControlListable() : controlList(std::make_unique<ZControlList>()) {}

// Defaulted here because deleting through the unique_ptr needs the complete ZControlList type.
ZControlListable::~ZControlListable() = default;
