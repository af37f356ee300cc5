/*
 * Paints one text cell and keeps such cells in a list. A cell holds a copy of its text and a text
 * colour; DrawElm fills the rectangle, draws two edges and writes the text over them.
 */
#include "CarenderColumnElement.h"

#include "ZSjisText.h"
#include "core/GdiScopes.h"

CarenderColumnElement::CarenderColumnElement() = default;

CarenderColumnElement::~CarenderColumnElement() = default;

void CarenderColumnElement::initialize()
{
    // The cell starts with empty text, dark grey letters and no extent.
    ZListXElement::initialize();
    str[0] = '\0';
    defFColor = 0x202020;
    left = top = width = height = 0;
}

void CarenderColumnElement::SetStr(const char* text)
{
    sjis::Copy(str, sizeof str, text ? text : "");
}

void CarenderColumnElement::DrawElm(HDC hdc, RECT* rect, HPEN pen, HBRUSH brush, HFONT font, int,
                                    unsigned format1, unsigned format2)
{
    if (!hdc || !rect) return;
    RECT r = *rect;
    FillRect(hdc, &r, brush);
    {
        // The bottom and right edges; the neighbours draw the others.
        gdi::SelectScope lines(hdc, pen);
        // The path ends one pixel above the rectangle because a thin GDI line leaves out its end
        // point; ending at r.top would miss the top pixel.
        const POINT edges[3] = {
            {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}};
        Polyline(hdc, edges, 3);
    }
    gdi::SavedDC saved(hdc);
    gdi::SelectScope selected(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, defFColor);
    // The caller's two flag words are merged, and neither can switch off the single line or the
    // ellipsis added here.
    DrawTextA(hdc, str, -1, &r, format1 | format2 | DT_END_ELLIPSIS | DT_SINGLELINE);
}

CarenderColumnList::CarenderColumnList() = default;

CarenderColumnList::~CarenderColumnList() = default;

CarenderColumnElement* CarenderColumnList::CreateElm()
{
    auto* cell = new CarenderColumnElement;
    Append(cell);
    return cell;
}

CarenderColumnElement* CarenderColumnList::GetColumn(int n) const
{
    return static_cast<CarenderColumnElement*>(GetIndexElement(n));
}
