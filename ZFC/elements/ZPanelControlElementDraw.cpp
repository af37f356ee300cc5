// The drawing helpers of the element base: the background box and the text in the
// element's rectangle, both into the DC of the element's last Draw.
#include "ZPanelControlElement.h"

#include <cstring>

#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "elements/ElementRules.h"

namespace {
// The font of `f` at `points` for `dc`.
HFONT FontAt(const Fontable& f, HDC dc, int points)
{
    Fontable sized = f;
    sized.SetFontSize(points);
    return sized.CreateFontFor(dc);
}
}  // namespace

void ZPanelControlElement::DrawElementBack()
{
    if (!memHDC) return;
    elementrules::BackColours c = elementrules::ChooseBack(
        penC, backGroundC, isEnable() != 0, selection != 0, focus != 0, isMouseOver() != 0);
    int x = left - GetDrawLeft();
    int y = top - GetDrawTop();
    gdi::Box(memHDC, RECT{x, y, x + width, y + height}, c.pen, c.brush);
}

void ZPanelControlElement::DrawElementStr(const char* text)
{
    HDC dc = memHDC;
    if (!dc || !text) return;
    const Colorable* colours = fontable.GetFontC();
    COLORREF colour = isEnable() ? colours->GetDefCr() : colours->GetDisableCr();
    int indent = fontable.GetLeftIndent();
    int x = left - GetDrawLeft();
    int y = top - GetDrawTop();
    RECT r{x + indent, y, x + width - indent, y + height};
    UINT format = fontable.GetFormat();
    int points = fontable.GetFontSize();

    if (overRangeBl) {
        // The text may run over the elements beside it, towards the side it is placed on.
        RECT client{};
        if (hostWindow) GetClientRect(hostWindow, &client);
        if (fontable.GetHIchi() == 0) r.right = client.right - GetDrawLeft();
        else if (fontable.GetHIchi() == 2) r.left = 0;
    } else if (captionSizeFitBl) {
        RECT measured = r;
        points = elementrules::FitPointSize(points, [&](int size) {
            gdi::SelectNew<HFONT> font(dc, gdi::Font(FontAt(fontable, dc, size)));
            DrawTextA(dc, text, -1, &measured, DT_CALCRECT);
            return measured.right >= r.right;
        });
    }
    gdi::Font font(FontAt(fontable, dc, points));
    gdi::Text(dc, text, r, format, font.get(), colour, fontable.GetMojiBKMode());
}
