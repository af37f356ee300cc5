#include "ZLabelButtonX.h"

#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/PaintState.h"

void HoverTrackingMixin::HandleMouseMoveTrackLeave(HWND hwnd, WPARAM, LPARAM)
{
    if (trackingLeave) return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    trackingLeave = true;
}

void HoverTrackingMixin::HandleMouseLeaveTrack(HWND) { trackingLeave = false; }

ZLabelButtonX::ZLabelButtonX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZLabelButtonX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZLabelButtonX", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZLabelButtonX::Draw(HDC hdc, RECT* rect)
{
    const bool enabled = isEnable() != 0;
    const bool selected = isSelect() != 0;
    const paint::State state = paint::FirstState({{paint::State::Disabled, !enabled},
                                                  {paint::State::Over, isMouseOver() != 0},
                                                  {paint::State::Selected, selected}});
    const COLORREF border = paint::ColourOf(*GetPenC(), state);
    const COLORREF fill = paint::ColourOf(*GetBackGroundC(), state);
    {
        gdi::SelectNew<HPEN> pen(hdc, gdi::SolidPen(border));
        gdi::SelectNew<HBRUSH> brush(hdc, gdi::SolidBrush(fill));
        RoundRect(hdc, 0, 0, rect->right, rect->bottom, 2 * cornerRadius, 2 * cornerRadius);
    }
    const char* caption = GetCaption();
    if (!caption || !caption[0]) return;
    Fontable f = *GetFontable();
    f.SetFontWeight(enabled && selected ? FW_BOLD : FW_NORMAL);
    gdi::Font font(f.CreateFontFor(hdc));
    gdi::Text(hdc, caption, *rect, f.GetFormat(), font.get(), paint::ColourOf(*f.GetFontC(), state),
              f.GetMojiBKMode());
}

LRESULT ZLabelButtonX::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!isMouseOver()) {
        isMouseOver(1);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    HandleMouseMoveTrackLeave(hwnd, wParam, lParam);
    return 0;
}

LRESULT ZLabelButtonX::OnMouseLeave(HWND hwnd, WPARAM, LPARAM)
{
    isMouseOver(0);
    InvalidateRect(hwnd, nullptr, FALSE);
    HandleMouseLeaveTrack(hwnd);
    return 0;
}

LRESULT ZLabelButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    return 0;
}

LRESULT ZLabelButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    ReleaseCapture();
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    RECT client;
    GetClientRect(hwnd, &client);
    if (x > 0 && x < client.right && y > 0 && y < client.bottom && isEnable()) {
        Statable::isSelect(selectSwitch ? !isSelect() : 0);
        SendMessageA(GetParent(hwnd), WM_COMMAND, GetId(), reinterpret_cast<LPARAM>(hwnd));
    }
    // The parent may have destroyed this button while it handled the click.
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void ZLabelButtonX::isSelect(int v)
{
    Statable::isSelect(v);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
