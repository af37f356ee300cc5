/*
 * Keeps the objects drawn on one chart in step across painting, hovering and clicking. Paint walks
 * the owning list, paints what meets the visible dates and refills the reference lists; Hover
 * searches those lists by the bounds that painting recorded and sets hovered; Press then acts on
 * hovered or, with nothing hovered, starts or finishes a placement. Rulers, price ranges, lines
 * and texts span two presses, joined by style->drawing_bl with building, editing and anchor, and
 * Track reshapes the unfinished object in between. A Paint has to come first, since it supplies
 * the lists and the first visible bar.
 */
#include "GraphDrawLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GraphStyle.h"
#include "KeisenElm.h"
#include "ZGdiScopes.h"
#include "ZSjisText.h"

namespace {

// True when the object's dates meet the visible ones, all as yyyymmdd numbers. The third test
// catches an object that begins before the view and ends after it: 20240101 to 20240131 on a view
// of 20240110 to 20240120 has neither end inside, yet shows.
bool Shows(const GraphDrawElement* e, int first, int last)
{
    const int s = e->date_num, t = e->enddate_num;
    return (first <= s && s <= last) || (first <= t && t <= last) || (s <= first && t >= last);
}

void Frame(HDC dc, COLORREF colour, int left, int top, int width, int height)
{
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(colour));
    // The fifth point repeats the first because Polyline does not close a figure by itself.
    const POINT frame[] = {{left, top}, {left + width, top}, {left + width, top + height},
                           {left, top + height}, {left, top}};
    Polyline(dc, frame, 5);
}

// The memo's text beside its icon, in the memo's own font and colour.
void MemoTip(HDC dc, COLORREF hover, const GraphDrawElement& memo)
{
    const int x = memo.left + memo.width;
    const int y = memo.top + 6;
    {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(hover));
        MoveToEx(dc, x + 2, y, nullptr);
        LineTo(dc, x + 6, y);
    }
    gdi::SavedDC saved(dc);
    gdi::SelectNew<HFONT> font(
        dc, gdi::Font(CreateFontA(-MulDiv(memo.font_size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                  memo.fontweight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, memo.fontmenu)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, memo.font_cr);
    RECT box{0, 0, 0, 0};
    // DT_CALCRECT draws nothing; it sizes the box at the origin, and the shift then puts it 8
    // pixels right of the icon, past the short connector that runs from x + 2 to x + 6.
    DrawTextA(dc, memo.str.c_str(), -1, &box, DT_CALCRECT | DT_EDITCONTROL);
    OffsetRect(&box, x + 8, y);
    DrawTextA(dc, memo.str.c_str(), -1, &box, DT_EDITCONTROL | DT_WORDBREAK);
}

// The font settings of a tool: face, and size written as a number.
void SetToolFont(GraphDrawElement* e, const char* face, const char* size)
{
    sjis::Copy(e->fontmenu, sizeof e->fontmenu, face);
    // atoi gives 0 for text that does not begin with a number, and the object then keeps the size
    // it was created with.
    const int points = std::atoi(size);
    if (points > 0) e->font_size = points;
}

void SetToolPen(GraphDrawElement* e, const char* styleName)
{
    const int n = SenStyleOf(styleName);
    if (n) e->SetPenStyle(n);
}

}  // namespace

// Must run before the new object is appended, because an appended object still has id 0 and
// becomes the last one. With a last id of 5 and idsInDocument 3 it gives 6; called after the
// append it would give 4, an id that may be taken.
int GraphDrawLayer::NextId() const
{
    auto* last = static_cast<GraphDrawElement*>(list.GetLastElement());
    return std::max(list.GetCount() > 0 ? last->id : 0, list.idsInDocument) + 1;
}

// Leaves style->drawing_bl alone. If the flag is still set at the next text press, PressText finds
// neither editing nor anchor, places nothing, and just empties the editor and resets the flag.
void GraphDrawLayer::CancelText()
{
    editing = nullptr;
    anchor = nullptr;
}

void GraphDrawLayer::Forget()
{
    // building goes without a change to style->drawing_bl. PressTool tests both before it finishes
    // an object, so a flag that is still set starts a new placement.
    hovered = building = placed = clickedMemo = editing = nullptr;
    anchor = nullptr;
    firstVisible = nullptr;
    for (GraphDrawWrapList* refs : {&shown, &memos, &texts}) {
        refs->Release();
        refs->initialize();
    }
}

GraphPaintContext GraphDrawLayer::Context(HDC dc, const RECT& client, GraphStyle* style) const
{
    GraphPaintContext pc;
    pc.dc = dc;
    pc.plot = client;
    pc.style = style;
    pc.x_haba_p = style->x_haba_p;
    pc.first_bar = style->first_bar;
    pc.pixel_to_yen = style->pixel_to_yen;
    pc.bottom_yen = style->bottom_yen;
    pc.y_scale = style->y_ichimemori;
    pc.first_visible = firstVisible;
    return pc;
}

// Offsets stored at a click are measured from this y. The kinds' Paint truncates the low in the
// same way, so an object comes back at the height where it was clicked. With plot bottom 400,
// bottom_yen 1000, pixel_to_yen 2 and a low of 1234.8, the result is 400 - 234 / 2 = 283.
int GraphDrawLayer::LowY(const KeisenElm* bar, const GraphStyle* style) const
{
    return GraphPriceY(plot.bottom, static_cast<int>(BarPrice(bar, kPriceLow)), style->bottom_yen,
                       style->pixel_to_yen);
}

void GraphDrawLayer::Paint(HDC dc, const RECT& client, GraphStyle* style, KeisenElm* first, KeisenElm* last)
{
    plot = client;
    firstVisible = first;
    // The references are dropped even when there are no bars to paint, so Hover cannot find
    // objects from an earlier view.
    for (GraphDrawWrapList* refs : {&shown, &memos, &texts}) {
        refs->Release();
        refs->initialize();
    }
    if (!first || !last || !style) return;
    const int from = first->GetDateNum(), to = last->GetDateNum();
    const GraphPaintContext pc = Context(dc, client, style);
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) {
        if (!e->view_bl || !Shows(e, from, to)) continue;
        shown.AddElm(e);
        // MemoElm derives from TextElm, so the memo test has to come first; otherwise memos would
        // land among the texts and the memo tool would never hover one.
        if (dynamic_cast<MemoElm*>(e)) memos.AddElm(e);
        else if (dynamic_cast<TextElm*>(e)) texts.AddElm(e);
        e->Paint(pc);
    }
}

bool GraphDrawLayer::Hover(HDC dc, const RECT& client, GraphStyle* style, int tool, int x, int y)
{
    hovered = nullptr;
    // The text and memo tools see their own kind alone; the other tools can hover whatever is
    // shown. The first hit in list order wins.
    GraphDrawWrapList& refs = tool == 7 ? texts : tool == 8 ? memos : shown;
    for (auto* node = static_cast<GraphDrawWrapElement*>(refs.GetHead()->GetNextElement()); node;
         node = static_cast<GraphDrawWrapElement*>(node->GetNextElement())) {
        GraphDrawElement* e = node->elm;
        // view_bl is tested again because DeleteSelected can hide an object after the last Paint
        // filled the lists.
        if (!e || !e->view_bl || !e->HitTest(x, y)) continue;
        e->Paint(Context(dc, client, style));
        if (tool == 8) MemoTip(dc, style->hover_cr, *e);
        else Frame(dc, style->hover_cr, e->left, e->top, e->width, e->height);
        hovered = e;
        break;
    }
    return hovered != nullptr;
}

PlotPressResult GraphDrawLayer::Press(int tool, const PlotPointer& at, GraphStyle* style)
{
    // Cleared before the early return, so PlacedObject and ClickedMemo speak for the latest press
    // alone.
    placed = clickedMemo = nullptr;
    if (!at.bar || !style) return {};
    if (hovered) return PressHovered(tool, at, style);
    // Without ctrl, a press on empty ground drops the selection before the tool acts.
    if (!at.ctrl) list.SetSelectAll(0);
    return PressTool(tool, at, style);
}

PlotPressResult GraphDrawLayer::PressHovered(int tool, const PlotPointer& at, GraphStyle* style)
{
    GraphDrawElement* e = hovered;
    const bool memo = dynamic_cast<MemoElm*>(e) != nullptr;
    const bool text = !memo && dynamic_cast<TextElm*>(e) != nullptr;
    if (tool == 8 && memo) {
        clickedMemo = e;
        hovered = nullptr;
        return {kLayerMemoClicked, false};
    }
    if (tool == 7 && text) {
        // With the flag set and hovered cleared below, the next text press can reach the commit
        // half of PressText, where editing says which object takes the text.
        style->drawing_bl = 1;
        editOffset = e->range_y;
        if (editor) editor->Open(e->left, e->top, e->str.c_str(), e->font_cr, e->font_size, e->fontmenu);
        anchor = at.bar;
        editing = e;
        hovered = nullptr;
        return {};
    }
    if (tool == 7 || tool == 8) return {};
    // A click on a selected object deselects that one and leaves the others. A click on an
    // unselected one clears the rest first unless ctrl is held, and only then sets its own flag.
    if (e->select_bl) {
        e->select_bl = 0;
    } else {
        if (!at.ctrl) list.SetSelectAll(0);
        e->select_bl = 1;
    }
    return {0, true};
}

PlotPressResult GraphDrawLayer::Place(GraphDrawElement* e)
{
    placed = e;
    return {kLayerObjectPlaced, true};
}

PlotPressResult GraphDrawLayer::PressTool(int tool, const PlotPointer& at, GraphStyle* style)
{
    KeisenElm* bar = at.bar;
    const int id = NextId();
    switch (tool) {
    case 3: {
        TakayasuElm* e = AddTakayasuElm(&list);
        e->font_cr = style->takayasu_cr;
        SetToolFont(e, style->takayasu_font, style->takayasu_fontsize);
        e->SetDate(bar->GetDate());
        // Both prices are cut to whole numbers: with a high of 1250.5, a click at 1250.9 still
        // gives a low label, and one at 1251 gives a high label.
        e->takane_kijyun = static_cast<int>(at.price) > static_cast<int>(BarPrice(bar, kPriceHigh));
        e->id = id;
        return Place(e);
    }
    case 4:
    case 5:
    case 6: {
        // The second press completes the object whatever its bar is; the end point is the one the
        // last Track stored. The object has been in the list since the first press, so ordinary
        // paints show it meanwhile.
        if (style->drawing_bl && building) {
            GraphDrawElement* done = building;
            style->drawing_bl = 0;
            building = nullptr;
            anchor = nullptr;
            return Place(done);
        }
        GraphDrawElement* e = nullptr;
        if (tool == 4) {
            RangeTimeElm* r = AddRangeTimeElm(&list);
            r->font_cr = style->rangetimefont_cr;
            r->pen_cr = style->rangetimesen_cr;
            SetToolFont(r, style->rangetime_font, style->rangetime_fontsize);
            SetToolPen(r, style->rangetime_sensyu);
            std::snprintf(r->daycount, sizeof r->daycount, "1");
            e = r;
        } else if (tool == 5) {
            RangeNedanElm* r = AddRangeNedanElm(&list);
            r->font_cr = style->rangenedanfont_cr;
            r->pen_cr = style->rangenedansen_cr;
            SetToolFont(r, style->rangenedan_font, style->rangenedan_fontsize);
            SetToolPen(r, style->rangenedan_sensyu);
            r->yoko_ichi = style->rangenedan_yoko;
            // Both ends start with the price kind chosen now. Track later changes the end's kind
            // alone, so a range can run from one bar's low to another's high.
            r->endyonhonne = r->startyonhonne = style->yonhonne;
            sjis::Copy(r->startdate, sizeof r->startdate, bar->GetDate());
            sjis::Copy(r->owaridate, sizeof r->owaridate, bar->GetDate());
            r->init_x_haba_p = style->x_haba_p;
            e = r;
        } else {
            LineElm* l = AddLineElm(&list);
            l->font_cr = style->linefont_cr;
            l->pen_cr = style->linesen_cr;
            SetToolPen(l, style->line_sensyu);
            l->range_y = at.y - LowY(bar, style);
            e = l;
        }
        e->SetDate(bar->GetDate());
        // The ruler's and the line's SetDate leave the end date alone, and Shows reads it, so it
        // is set here for the three kinds.
        e->SetEndDate(bar->GetDate());
        // Records the scale at which the offsets are measured. An offset of 30 stored at scale 2
        // is painted as 60 at scale 4.
        e->init_y_ichimemori = style->y_ichimemori;
        e->init_pixel_to_yen = style->pixel_to_yen;
        e->id = id;
        style->drawing_bl = 1;
        anchor = bar;
        building = e;
        return {0, true};
    }
    case 7: return PressText(at, style);
    case 8: {
        // No memo is placed while a text or a two-click object is unfinished.
        if (style->drawing_bl) return {};
        MemoElm* e = AddMemoElm(&list);
        e->SetDate(bar->GetDate());
        char text[64];
        std::snprintf(text, sizeof text, "%d年%d月%d日メモ\r\n", bar->GetYear(), bar->GetMonth(), bar->GetDay());
        e->SetStr(text);
        e->pen_cr = e->font_cr = style->memo_cr;
        SetToolFont(e, style->memo_font, style->memo_fontsize);
        e->id = id;
        e->range_y = at.y - LowY(bar, style);
        return Place(e);
    }
    default: return {};
    }
}

// A changed text takes the editor's text and the font it was written in.
void GraphDrawLayer::Rewrite(GraphDrawElement* e, const std::string& text)
{
    e->SetStr(text.c_str());
    if (!editor) return;
    const PlotTextFont font = editor->Font();
    e->font_cr = font.colour;
    // An empty face or a size of 0 keeps the object's own; the colour is taken as it is.
    if (!font.face.empty()) sjis::Copy(e->fontmenu, sizeof e->fontmenu, font.face.c_str());
    if (font.size > 0) e->font_size = font.size;
}

// The first press opens the editor and remembers the bar and the height; the second takes the text
// and places it there, so where the second press falls does not matter.
PlotPressResult GraphDrawLayer::PressText(const PlotPointer& at, GraphStyle* style)
{
    if (!style->drawing_bl) {
        style->drawing_bl = 1;
        editOffset = at.y - LowY(at.bar, style);
        const int x = GetDateXPos(at.bar->GetDate(), style->x_haba_p, style->first_bar, style->keisen_list);
        if (editor)
            editor->Open(x + plot.left, at.y, "", style->text_cr, std::atoi(style->text_fontsize), style->text_font);
        anchor = at.bar;
        return {};
    }
    const std::string text = editor ? editor->Text() : std::string();
    GraphDrawElement* changed = nullptr;
    if (editing) {
        if (!text.empty()) Rewrite(editing, text);
        else editing->view_bl = 0;
        changed = editing;
        editing = nullptr;
    } else if (!text.empty() && anchor) {
        const int id = NextId();
        TextElm* e = AddTextElm(&list);
        e->font_cr = style->text_cr;
        SetToolFont(e, style->text_font, style->text_fontsize);
        e->SetDate(anchor->GetDate());
        e->range_y = editOffset;
        e->SetStr(text.c_str());
        e->id = id;
        changed = e;
    }
    anchor = nullptr;
    if (editor) editor->Clear();
    style->drawing_bl = 0;
    if (changed) return Place(changed);
    return {0, true};
}

void GraphDrawLayer::Track(HDC dc, const RECT& client, GraphStyle* style, int tool, const PlotPointer& at)
{
    // Set before any LowY below, which measures from plot.bottom.
    plot = client;
    if (!building || !anchor || !at.bar || !style || !style->drawing_bl) return;
    if (tool == 4) {
        auto* r = static_cast<RangeTimeElm*>(building);
        // The ruler's date is kept at the older bar, since its painting counts from there to the
        // right; dragging left of the anchor therefore moves the date.
        const bool anchorFirst = anchor->GetDateNum() <= at.bar->GetDateNum();
        KeisenElm* earlier = anchorFirst ? anchor : at.bar;
        KeisenElm* later = anchorFirst ? at.bar : anchor;
        r->SetDate(earlier->GetDate());
        std::snprintf(r->daycount, sizeof r->daycount, "%d", GetKeisenElmIndex(earlier, later));
        // Puts the ruler's lower edge 2 pixels above the pointer, using the height of its last
        // Paint: at y 200 with height 12, the top is 186 and the bottom 198.
        r->range_y = at.y - LowY(earlier, style) - r->GetHeight() - 2;
    } else if (tool == 5) {
        auto* r = static_cast<RangeNedanElm*>(building);
        // Shows reads the end date, while painting finds the bar by owaridate, so both must move
        // together.
        r->SetEndDate(at.bar->GetDate());
        sjis::Copy(r->owaridate, sizeof r->owaridate, at.bar->GetDate());
        r->endyonhonne = style->yonhonne;
    } else if (tool == 6) {
        auto* l = static_cast<LineElm*>(building);
        l->SetEndDate(at.bar->GetDate());
        // The line's end is kept 4 pixels above the pointer, as an offset from the low of the bar
        // now under it.
        l->endrange_y = at.y - LowY(at.bar, style) - 4;
    } else {
        return;
    }
    building->Paint(Context(dc, client, style));
}
