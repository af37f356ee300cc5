// The label sizing of the text utilities, which measures a label element's text.
#include "ZTextUtil.h"

#include "ZPanelControlElement.h"
#include "core/GdiScopes.h"

void PrepareZLabelHeight(HDC dc, ZPanelControlElement* label, const char* text)
{
    if (!dc || !label) return;
    Fontable* f = label->GetFontable();
    int points = f->GetFontSize();
    RECT r{label->GetLeft(), label->GetTop(), label->GetRight(), label->GetBottom()};
    {
        gdi::SelectNew<HFONT> font(
            dc, gdi::Font(CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 500,
                                      0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      DEFAULT_QUALITY, DEFAULT_PITCH, f->GetFontMenu())));
        DrawTextA(dc, text ? text : "", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    }
    int measuredWidth = r.right - r.left;
    int measuredHeight = r.bottom - r.top;
    // A label of no width holds no line; it gets no extra height instead of a fault.
    int extra = label->GetWidth() > 0 ? measuredWidth / label->GetWidth() : 0;
    extra = extra > 0 ? extra * points : 0;
    int height = measuredHeight + extra + 5;
    label->SetHeight(height < 25 ? 25 : height);
}
