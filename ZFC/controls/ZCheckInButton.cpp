/*
 * Draws a glossy bar with a small checkbox inside and makes the whole bar act as that checkbox's
 * label. A mouse release on the bar is forwarded to the child as BM_CLICK, the child's value is
 * copied into the bar's select state, and the parent then gets WM_COMMAND. The size handler
 * prepares the regions that Draw uses to blank the area around the rounded outline.
 */
#include "ZCheckInButton.h"

#include "ZGradient.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kBoxLeft = 10, kBoxTop = 6, kBoxSize = 13;
constexpr unsigned char kGloss = 128;

char* NoCaption()
{
    static char empty[] = "";
    return empty;
}

void DeleteRegion(HRGN& r)
{
    if (r) DeleteObject(r);
    r = nullptr;
}
}  // namespace

ZCheckInButton::ZCheckInButton(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height),
      checkBox(std::make_unique<ZCheckbox>(NoCaption(), kBoxLeft, kBoxTop, kBoxSize, kBoxSize))
{
}

ZCheckInButton::~ZCheckInButton()
{
    // The child's window is dealt with while its object still exists; the unique_ptr frees the
    // object after this body.
    DestroyOwnedWindow(checkBox.get());
    DeleteRegion(outerRegion);
    DeleteRegion(roundRegion);
}

void ZCheckInButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcheckinbutton", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCheckInButton::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = ZStateControl::OnCreate(hwnd, wParam, lParam);
    checkBox->Show(hwnd, static_cast<int>(GetId()) + 1);
    return r;
}

LRESULT ZCheckInButton::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    DeleteRegion(outerRegion);
    DeleteRegion(roundRegion);
    roundRegion = CreateRoundRectRgn(0, 2, rc.right, rc.bottom - 2, 7, 7);
    outerRegion = CreateRectRgn(0, 0, rc.right, rc.bottom);
    // The rounded shape lies inside the client rectangle, so XOR leaves what surrounds it: the
    // corners and the 2-pixel strips at top and bottom. CombineRgn needs an existing destination
    // region, which is why the rectangle is created first.
    CombineRgn(outerRegion, outerRegion, roundRegion, RGN_XOR);
    if (checkBox->GetHWND()) MoveWindow(checkBox->GetHWND(), kBoxLeft, kBoxTop, kBoxSize, kBoxSize, TRUE);
    return 0;
}

// The release counts wherever it falls: the whole bar is the box's label.
LRESULT ZCheckInButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    isOnLbtDown(0);
    SendMessageA(checkBox->GetHWND(), BM_CLICK, 0, 0);
    // SendMessageA returns after the child has handled the click, so this reads the new value.
    isSelect(checkBox->GetValue());
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

void ZCheckInButton::Draw(HDC hdc, RECT* rect)
{
    GlossyTwoColorsGradient(hdc, rect, 0xFFFFFF, 0xD9D9D9, kGloss);
    if (isMouseOver()) GlossyTwoColorsGradient(hdc, rect, 0xFFFFFF, 0xFACE87, kGloss);
    if (isSelect()) GlossyTwoColorsGradient(hdc, rect, 0xFFFFFF, 0xFFBF00, kGloss);
    if (outerRegion) gdi::FillRegion(hdc, outerRegion, GetBackGroundC()->GetDefCr());
    {
        gdi::SelectScope pen(hdc, GetDefPen());
        gdi::SelectScope brush(hdc, GetStockObject(NULL_BRUSH));
        RoundRect(hdc, rect->left, rect->top + 2, rect->right, rect->bottom - 2, 10, 10);
    }
    // The caption starts at 10 + 13 + 5 = 28, five pixels right of the checkbox.
    RECT text{kBoxLeft + kBoxSize + 5, rect->top, rect->right, rect->bottom};
    gdi::Text(hdc, GetCaption(), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, GetMenuFont(),
              GetFontable()->GetFontC()->GetDefCr());
}
