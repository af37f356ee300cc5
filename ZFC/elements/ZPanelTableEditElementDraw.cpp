// Painting of the table cell: the state's ground and frame, the value in its number,
// currency and date forms or its coloured runs, the four borders and the drop-down arrow.
#include <cstring>
#include <string>
#include <utility>

#include "Colorable.h"
#include "ZFontInfoListX.h"
#include "ZPanelTableEditElement.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "elements/ElementRules.h"
#include "elements/TableCellBorders.h"
#include "elements/TableCellText.h"

namespace {
// The greys of a disabled cell.
constexpr COLORREF kDisabledFill = 0xEEEEEE;
constexpr COLORREF kDisabledFrame = 0xE0E0E0;
// Negative numbers in the thousands or currency form.
constexpr COLORREF kNegative = 0x0000FF;

struct Look {
    COLORREF fill, frame, text;
};

// First state that holds: disabled, focused, selected, under the pointer, at rest. At
// rest the frame takes the ground's colour, so only the borders show.
Look StateLook(ZPanelControlElement& e)
{
    Colorable* bg = e.GetBackGroundC();
    Colorable* pen = e.GetPenC();
    const COLORREF text = e.GetFontable()->GetFontC()->GetDefCr();
    if (!e.isEnable()) return {kDisabledFill, kDisabledFrame, e.GetFontable()->GetFontC()->GetDisableCr()};
    if (e.isFocus()) return {bg->GetFocusCr(), pen->GetFocusCr(), text};
    if (e.isSelection()) return {bg->GetSelectionCr(), pen->GetSelectionCr(), text};
    if (e.isMouseOver()) return {bg->GetOverCr(), pen->GetOverCr(), text};
    return {bg->GetDefCr(), bg->GetDefCr(), text};
}

// A border's pen: geometric with flat ends, dashed with the side's array for a user style.
gdi::Pen BorderPen(int style, int width, COLORREF colour, int dashCount, const DWORD* dashes)
{
    LOGBRUSH brush{BS_SOLID, colour, 0};
    const DWORD kind = static_cast<DWORD>(style) | PS_GEOMETRIC | PS_ENDCAP_FLAT;
    const bool dashed = style != 0 && dashCount > 0;
    return gdi::Pen(ExtCreatePen(kind, static_cast<DWORD>(width < 1 ? 1 : width), &brush,
                                 dashed ? static_cast<DWORD>(dashCount) : 0,
                                 dashed ? dashes : nullptr));
}

void Stroke(HDC dc, const tablecell::Segment& s, gdi::Pen pen)
{
    if (!s.drawn) return;
    gdi::SelectNew<HPEN> chosen(dc, std::move(pen));
    POINT old{};
    MoveToEx(dc, s.from.x, s.from.y, &old);
    LineTo(dc, s.to.x, s.to.y);
    MoveToEx(dc, old.x, old.y, nullptr);
}
}  // namespace

COLORREF ZPanelTableEditElement::PaintGround(HDC dc)
{
    const Look look = StateLook(*this);
    const RECT r = CellRect();
    if (look.frame == look.fill) {
        // At rest the frame is the ground: one opaque fill, no pen or brush made.
        const COLORREF was = SetBkColor(dc, look.fill);
        ExtTextOutA(dc, r.left, r.top, ETO_OPAQUE, &r, "", 0, nullptr);
        SetBkColor(dc, was);
    } else {
        gdi::Box(dc, r, look.frame, look.fill);
    }
    return look.text;
}

void ZPanelTableEditElement::PaintText(HDC dc, COLORREF colour)
{
    const std::string caption = PeekCaption();
    std::string source;
    if (caption.size() > 1 && caption[0] == '=') {
        source = tablecell::SourceFromFormula(FormulaValue(caption), GetKanmaIchi());
    } else {
        source = tablecell::SourceFromCaption(caption, GetKanmaIchi());
    }
    const tablecell::Display shown =
        tablecell::DisplayText(source, tablecell::DisplayForm{GetKanmaBl(), GetYenBl(), GetHidukeKeisiki()});
    if (shown.red) colour = kNegative;

    ZFontInfoListX* runs = GetFontInfoLi();
    const bool plain = !runs || runs->GetCount() == 0;
    if (plain && shown.text.empty()) return;  // nothing to write
    const RECT cell = CellRect();
    const Fontable* f = GetFontable();
    RECT box{cell.left + f->GetLeftIndent(), cell.top, cell.right - f->GetLeftIndent(), cell.bottom};
    // A grid paints many cells in few fonts: the library keeps them.
    HFONT font = f->SharedFontFor(dc);
    gdi::SelectScope selected(dc, font);
    // The format may come from a document made elsewhere: only a placement reaches DrawText.
    const UINT textFormat = elementrules::CellTextFormat(f->GetFormat());
    if (plain) {
        gdi::Text(dc, shown.text.c_str(), box, textFormat, font, colour, f->GetMojiBKMode());
        return;
    }
    // Coloured runs: each run's own text in its colour, one after the other.
    int x = box.left;
    if (f->GetHIchi() == 1 || f->GetHIchi() == 2) {
        RECT measured = box;
        DrawTextA(dc, shown.text.c_str(), -1, &measured, textFormat | DT_CALCRECT);
        const int w = measured.right - measured.left;
        x = f->GetHIchi() == 2 ? box.right - w : box.left + (box.right - box.left) / 2 - w / 2;
    }
    const UINT format = static_cast<UINT>(elementrules::CellVertical(static_cast<int>(f->GetVIchi()))) |
                        DT_END_ELLIPSIS | DT_SINGLELINE;
    for (ZListXElement* l = runs->GetFirstElement(); l; l = l->GetNextElement()) {
        auto* run = static_cast<ZFontInfoListXElement*>(l);
        if (x >= cell.left && box.right <= cell.right)
            gdi::Text(dc, run->GetModiStr(), RECT{x, box.top, box.right, box.bottom}, format, font,
                      run->GetCr(), f->GetMojiBKMode());
        SIZE size{};
        GetTextExtentPoint32A(dc, run->GetModiStr(), static_cast<int>(std::strlen(run->GetModiStr())), &size);
        x += size.cx;
    }
}

void ZPanelTableEditElement::PaintBorders(HDC dc)
{
    tablecell::BorderInput in;
    in.draw = CellRect();
    in.left = {left.line, left.width};
    in.top = {top.line, top.width};
    in.right = {right.line, right.width};
    in.bottom = {bottom.line, bottom.width};
    int leftEdge = 0, topEdge = 0;
    if (leftElm) {
        leftEdge = leftElm->GetLeft() + leftElm->GetWidth() - GetDrawLeft();
        in.leftNeighbourRight = &leftEdge;
    }
    if (topElm) {
        topEdge = topElm->GetTop() + topElm->GetHeight() - GetDrawTop();
        in.topNeighbourBottom = &topEdge;
    }
    const tablecell::BorderLines lines = tablecell::PlaceBorders(in);
    auto pen = [](const Side& s) { return BorderPen(s.style, s.width, s.colour, s.dashCount, s.dashes); };
    if (left.line) Stroke(dc, lines.left, pen(left));
    if (top.line) Stroke(dc, lines.top, pen(top));
    if (right.line) Stroke(dc, lines.right, pen(right));
    if (bottom.line) Stroke(dc, lines.bottom, pen(bottom));
}

void ZPanelTableEditElement::PaintArrow(HDC dc)
{
    if (!isMouseOver() || !comboAdd) return;
    const RECT r = CellRect();
    const int m = r.top + (r.bottom - r.top) / 2;
    const POINT tip[3] = {{r.right - 7, m + 1}, {r.right - 10, m - 2}, {r.right - 4, m - 2}};
    gdi::Shape(dc, tip, 3, polpenC->GetDefCr(), polbuckC->GetDefCr());
}

void ZPanelTableEditElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // A cell hidden in a merge lies, shrunk to nothing, inside its key cell: even its
    // ruled lines would leave stubs there.
    if (!dc || isConnectHideElm()) return;
    const COLORREF text = PaintGround(dc);
    PaintText(dc, text);
    PaintBorders(dc);
    PaintArrow(dc);
}
