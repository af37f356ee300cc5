/*
 * Shows the text of a password field for as long as its button is held down. Pressing sets the
 * select flag and reveals the field; releasing, or the pointer leaving, clears the flag and masks
 * it again. Reveal carries out both directions, and it needs passField to be set. A release over
 * the button also counts as a click and is sent out as WM_COMMAND.
 */
#include "ZPanelPassIconButtonElement.h"

#include <commctrl.h>

#include "ZControl.h"
#include "ZPainter.h"
#include "ZPanelEditElement.h"
#include "core/ZLibraryState.h"

namespace {
RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int x = e.GetLeft() - e.GetDrawLeft();
    const int y = e.GetTop() - e.GetDrawTop();
    return RECT{x, y, x + e.GetWidth(), y + e.GetHeight()};
}

bool PointerStrictlyInside(HWND host, const ZPanelControlElement& e)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    const RECT r = ScrolledRect(e);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

ZPanelPassIconButtonElement::ZPanelPassIconButtonElement()
{
    SetDefIcon(ZfcState().icons[ZFC_ICON_EYE_LIGHT]);
    SetOverIcon(ZfcState().icons[ZFC_ICON_EYE_DARK]);
    SetSelectIcon(ZfcState().icons[ZFC_ICON_EYE_DARK]);
    SetDefIconLeft(2);
    SetDefIconTop(2);
    SetDefIconWidth(16);
    SetDefIconHeight(16);
}

// A tooltip window is destroyed along with the window that owns it, so it may already be gone when
// the element is; hence the IsWindow test.
ZPanelPassIconButtonElement::~ZPanelPassIconButtonElement()
{
    if (HWND tool = GetHTool(); tool && IsWindow(tool)) DestroyWindow(tool);
}

void ZPanelPassIconButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelPassIconButtonElement");
    if (GetHTool() && IsWindow(GetHTool())) return;  // shown before: one tooltip is enough
    // The tooltip is created under the module instance of the host window, or under none when
    // there is no host.
    HINSTANCE instance =
        host ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(host, GWLP_HINSTANCE)) : nullptr;
    HWND tool = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host, nullptr,
                                instance, nullptr);
    SetHTool(tool);
    CreateToolInfoRect(tool);
}

void ZPanelPassIconButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZIconButtonX(dc, &r, GetPenC(), GetBackGroundC(), GetEnableIcon(), GetSelectIcon(),
                     GetOverIcon(), GetDefIcon(), isSelect(), isMouseOver(), isEnable(),
                     GetDefIconLeft(), GetDefIconTop(), GetDefIconWidth(), GetDefIconHeight());
}

// The new view is set first, then the field is painted at once into the context it holds, and the
// host is invalidated without erasing so that the result reaches the screen. Without a linked
// field nothing happens, not even the repaint.
void ZPanelPassIconButtonElement::Reveal(HWND host, int view)
{
    if (!passField) return;
    passField->SetViewPass(view);
    if (HDC dc = passField->GetMemHDC()) passField->Draw(dc);
    if (host) InvalidateRect(host, nullptr, FALSE);
}

LRESULT ZPanelPassIconButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    // The flag marks the button as held; the release and the pointer's leaving both look at it.
    isSelect(1);
    Reveal(host, 1);
    return 0;
}

// A password is never left on show: the release masks it wherever it falls.
LRESULT ZPanelPassIconButtonElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    // Read before the flag is cleared. The field's own view is checked as well, so it is masked
    // even if the flag was already gone.
    const bool held = isSelect() != 0;
    isSelect(0);
    if (held || (passField && passField->GetViewPass())) Reveal(host, 0);
    if (isEnable() && PointerStrictlyInside(host, *this)) {
        const LPARAM self = reinterpret_cast<LPARAM>(this);
        const WPARAM id = static_cast<WORD>(GetId() & 0xFFFF);
        ZControl* listener = GetListener();
        // Fetched before the first message goes out, so the second one does not need the listener
        // object after a handler has run.
        HWND heard = listener ? listener->GetHWND() : nullptr;
        if (host) SendMessageA(GetParent(host), WM_COMMAND, id, self);
        if (heard) SendMessageA(heard, WM_COMMAND, id, self);
    }
    if (host) InvalidateRect(host, nullptr, FALSE);
    return 0;
}

void ZPanelPassIconButtonElement::isMouseOver(int value)
{
    ZPanelControlElement::isMouseOver(value);
    // Sliding off while pressed ends the reveal at once, without waiting for the release, which
    // may go to another window.
    if (!value && isSelect()) {
        isSelect(0);
        Reveal(GetHWND(), 0);
    }
}
