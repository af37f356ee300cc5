// The common record of drawn objects, their lists and factories, hit tests, moves and
// re-anchoring. The painting of each kind is GraphDrawPaint.cpp.
#include "GraphDraw.h"

#include <algorithm>

#include <cmath>
#include <cstring>

#include "GraphStyle.h"
#include "KeisenElm.h"
#include "ZDateText.h"
#include "ZPainter.h"
#include "ZSjisText.h"

namespace {

// Cuts the fraction off, so a high of 0.9 counts as 0, just like a missing price.
int TruncatedHigh(const KeisenElm* bar) { return static_cast<int>(BarPrice(bar, kPriceHigh)); }
int TruncatedLow(const KeisenElm* bar) { return static_cast<int>(BarPrice(bar, kPriceLow)); }

// The bar whose high the base re-anchoring measures from: the dropped-on bar when it has
// a non-zero high, else the newest bar with an open price; null when the chart has none.
KeisenElm* ReferenceBar(KeisenElm* bar, GraphStyle* style)
{
    if (TruncatedHigh(bar) != 0) return bar;
    KeisenList* list = style ? style->keisen_list : nullptr;
    if (!list) return nullptr;
    for (KeisenElm* e = list->GetFirstElm(); e; e = e->GetNext())
        if (e->GetOpen()) return e;
    return nullptr;
}

int SlotX(const char* date, GraphStyle* style)
{
    // Reads the style without a check, so callers must have ruled out null.
    return GetDateXPos(date, style->x_haba_p, style->first_bar, style->keisen_list);
}

// Creates an object of the kind and appends it to the list. The name goes in after initialize,
// which would empty it again.
template <class Kind>
Kind* Make(GraphDrawList* list, const char* name)
{
    auto* e = new Kind();
    e->initialize();
    sjis::Copy(e->classname, sizeof e->classname, name);
    return static_cast<Kind*>(list->Add(e));
}

}  // namespace

// Turns a price into a y coordinate, where pixel_to_yen is the price span of one pixel. With
// bottom 400, bottom_yen 1000 and 2 per pixel, a price of 1500 lies at 400 - 500 / 2 = 150.
int GraphPriceY(int bottom, double price, int bottom_yen, double pixel_to_yen)
{
    if (pixel_to_yen <= 0) return bottom;
    const double y = bottom - (price - bottom_yen) / pixel_to_yen;
    // A double outside the int range must not be cast, hence the clamp; a result that is not
    // finite falls back to the bottom.
    return std::isfinite(y) ? static_cast<int>(std::clamp(y, -1.0e9, 1.0e9)) : bottom;
}

double BarPrice(const KeisenElm* bar, int kind)
{
    if (!bar) return 0;
    const KeisenPrice* p = nullptr;
    switch (kind) {
    case kPriceOpen: p = &bar->GetOpen(); break;
    case kPriceClose: p = &bar->GetClose(); break;
    case kPriceLow: p = &bar->GetLow(); break;
    case kPriceHigh: p = &bar->GetHigh(); break;
    default: return 0;
    }
    // A missing price reads as 0, so callers cannot tell it from a real 0.
    return p->value_or(0);
}

KeisenElm* FindAnchorBar(KeisenElm* from, const char* date, bool bothWays)
{
    if (!from || !date || !*date) return nullptr;
    // GetNext leads to older bars and GetPrev to newer ones. With from at 2024-03-28, the date
    // 2024-03-21 is sought through GetNext; without bothWays the walk only goes towards newer
    // bars.
    const bool older = bothWays && ConvertCarenderToInt(date, '-') <= from->GetDateNum();
    for (KeisenElm* e = from; e; e = older ? e->GetNext() : e->GetPrev())
        if (_stricmp(e->GetDate(), date) == 0) return e;
    return nullptr;
}

// In a constructor this call reaches only the base version, even for a derived kind. Make
// therefore calls initialize again on the finished object.
GraphDrawElement::GraphDrawElement() { initialize(); }

void GraphDrawElement::initialize()
{
    ZListXElement::initialize();
    id = 0;
    classname[0] = date[0] = enddate[0] = '\0';
    str.clear();
    date_num = enddate_num = 0;
    hichi = vichi = takane_kijyun = 0;
    range_x = range_y = init_range_y = 0;
    left = top = width = height = 0;
    font_cr = pen_cr = 0;
    font_size = 9;
    fontweight = 400;
    sjis::Copy(fontmenu, sizeof fontmenu, "メイリオ");
    penStyle = penWidth = 1;
    prev_pixel_to_yen = pixel_to_yen = init_pixel_to_yen = 0;
    // These serve as the base of later scaling, so they start at 1 and not 0.
    init_y_ichimemori = init_x_haba_p = 1;
    view_bl = 1;
    select_bl = move_bl = hit_bl = 0;
}

void GraphDrawElement::SetDate(const char* text)
{
    sjis::Copy(date, sizeof date, text ? text : "");
    // The number is derived from the text already cut to size, which keeps the two in step.
    date_num = ConvertCarenderToInt(date, '-');
}

void GraphDrawElement::SetEndDate(const char* text)
{
    sjis::Copy(enddate, sizeof enddate, text ? text : "");
    enddate_num = ConvertCarenderToInt(enddate, '-');
}

void GraphDrawElement::SetDateAndEnd(const char* text)
{
    // The qualified call uses this version even for a kind that has its own SetDate.
    GraphDrawElement::SetDate(text);
    SetEndDate(text);
}

void GraphDrawElement::SetStr(const char* text)
{
    const char* t = text ? text : "";
    // One byte of kDrawTextSize is left for the terminator.
    str.assign(t, sjis::FitLen(t, std::strlen(t), kDrawTextSize - 1));
}

int GraphDrawElement::HitTest(int x, int y)
{
    // The far edges count as hits: a box with left 100 and width 80 is still hit at x 180.
    hit_bl = x >= left && x <= left + width && y >= top && y <= top + height;
    return hit_bl;
}

// Shifts the offsets, not left and top. Each call adds the step from the old point, so a caller
// must pass the previous position and not the start of the drag, or steps would count twice.
void GraphDrawElement::Move(int x, int y, int oldX, int oldY)
{
    range_x += x - oldX;
    range_y += y - oldY;
    move_bl = 1;
}

// Ties a dropped object to a bar again by turning its current left and top into offsets from that
// bar. The date comes from the dropped-on bar, but the price from the reference bar, whose date is
// kept as the end date. Without a reference bar nothing changes, not even the flags.
void GraphDrawElement::Reanchor(KeisenElm* bar, GraphStyle* style, int price, int plotHeight, POINT)
{
    KeisenElm* ref = bar && style ? ReferenceBar(bar, style) : nullptr;
    if (!ref) return;
    SetDate(bar->GetDate());
    // Uses the date set just above, so the order matters.
    range_x = left - SlotX(date, style);
    int refPrice = TruncatedHigh(ref);
    // A price above the reference high measures from the high, any other from the low. With high
    // 1500 and low 1400, a price of 1520 takes 1500 and 1450 takes 1400.
    takane_kijyun = price > refPrice;
    if (!takane_kijyun) refPrice = TruncatedLow(ref);
    pixel_to_yen = style->pixel_to_yen;
    select_bl = move_bl = 0;
    // If the reference price lies at y 150 and the object's top at 120, the offset is -30.
    range_y = top - GraphPriceY(plotHeight, refPrice, style->bottom_yen, pixel_to_yen);
    SetEndDate(ref->GetDate());
}

void GraphDrawElement::Paint(const GraphPaintContext&) {}

int GraphDrawElement::ScaledOffset(int offset, const GraphPaintContext& pc) const
{
    // Scales an offset by the change of graduation since the base was taken: offset 20 with base 5
    // and a scale of 10 gives 40. A base of 0 or less counts as 1 to avoid dividing by it.
    const float base = init_y_ichimemori > 0 ? static_cast<float>(init_y_ichimemori) : 1.0f;
    const double scaled = offset * (static_cast<double>(pc.y_scale) / base);
    return static_cast<int>(std::clamp(scaled, -1.0e9, 1.0e9));
}

// Shared by the ruler and the price-range bar: anchored to the bar's low under the point.
static void ReanchorToLow(GraphDrawElement* e, KeisenElm* bar, GraphStyle* style, int plotHeight,
                          POINT point)
{
    e->SetDate(bar->GetDate());
    e->range_x = 0;
    // The low's y plus this offset plus the height gives point.y again: point 260, low at 200 and
    // height 19 make 41.
    e->range_y = point.y - GraphPriceY(plotHeight, TruncatedLow(bar), style->bottom_yen,
                                       style->pixel_to_yen) -
                 e->GetHeight();
    e->pixel_to_yen = style->pixel_to_yen;
    e->select_bl = e->move_bl = 0;
}

void RangeTimeElm::initialize()
{
    GraphDrawElement::initialize();
    daycount[0] = '\0';
    anchor_bar = nullptr;
}

void RangeTimeElm::Reanchor(KeisenElm* bar, GraphStyle* style, int, int plotHeight, POINT point)
{
    if (bar && style) ReanchorToLow(this, bar, style, plotHeight, point);
}

void RangeNedanElm::initialize()
{
    GraphDrawElement::initialize();
    nehaba[0] = startdate[0] = owaridate[0] = '\0';
    endyonhonne = startyonhonne = endpixel = 0;
    yoko_ichi = 3;
}

void RangeNedanElm::Reanchor(KeisenElm* bar, GraphStyle* style, int, int plotHeight, POINT point)
{
    if (bar && style) ReanchorToLow(this, bar, style, plotHeight, point);
}

void LineElm::initialize()
{
    GraphDrawElement::initialize();
    endrange_y = line_x1 = line_y1 = line_x2 = line_y2 = 0;
}

// Tests the segment between the two ends, since a box would also be hit in the empty corners
// beside a slanting line.
int LineElm::HitTest(int x, int y)
{
    hit_bl = CollisionLC(static_cast<float>(line_x1), static_cast<float>(line_y1),
                         static_cast<float>(line_x2), static_cast<float>(line_y2),
                         static_cast<float>(x), static_cast<float>(y), 4.0f) != 0;
    return hit_bl;
}

void LineElm::Move(int x, int y, int oldX, int oldY)
{
    GraphDrawElement::Move(x, y, oldX, oldY);
    // The second end has its own vertical offset and must take the same shift, or the line would
    // tilt while it is moved.
    endrange_y += y - oldY;
}

// A line keeps its dates and offsets when dropped; only the flags are cleared.
void LineElm::Reanchor(KeisenElm*, GraphStyle*, int, int, POINT) { select_bl = move_bl = 0; }

GraphDrawElement* GraphDrawList::First() const
{
    return static_cast<GraphDrawElement*>(GetFirstElement());
}

GraphDrawElement* GraphDrawList::Next(GraphDrawElement* e)
{
    // The element must not be null, and the cast holds only while the list contains nothing but
    // drawn objects.
    return static_cast<GraphDrawElement*>(e->GetNextElement());
}

void GraphDrawList::SetSelectAll(int flag)
{
    // Hidden objects get the flag too.
    for (GraphDrawElement* e = First(); e; e = Next(e)) e->select_bl = flag;
}

void GraphDrawList::HideSelected()
{
    // The objects stay in the list and keep their selection flag; only their visibility changes.
    for (GraphDrawElement* e = First(); e; e = Next(e))
        if (e->select_bl) e->view_bl = 0;
}

TakayasuElm* AddTakayasuElm(GraphDrawList* list)
{
    auto* e = Make<TakayasuElm>(list, "TakayasuElm");
    // Set after Make, whose initialize sets sizes and colours to 0.
    e->width = 80;
    e->height = 18;
    e->font_cr = 0x383838;
    return e;
}

RangeTimeElm* AddRangeTimeElm(GraphDrawList* list)
{
    auto* e = Make<RangeTimeElm>(list, "RangeTimeElm");
    e->width = 80;
    e->height = 19;
    e->font_cr = 0x8A8A8A;
    e->pen_cr = 0xB2B2B2;
    return e;
}

RangeNedanElm* AddRangeNedanElm(GraphDrawList* list)
{
    auto* e = Make<RangeNedanElm>(list, "RangeNedanElm");
    e->width = e->height = 19;
    e->font_cr = 0x8A8A8A;
    e->pen_cr = 0xB2B2B2;
    return e;
}

LineElm* AddLineElm(GraphDrawList* list)
{
    auto* e = Make<LineElm>(list, "LineElm");
    e->width = e->height = 19;
    e->font_cr = 0x8A8A8A;
    e->pen_cr = 0xB2B2B2;
    return e;
}

TextElm* AddTextElm(GraphDrawList* list)
{
    auto* e = Make<TextElm>(list, "TextElm");
    // Width and height stay 0 here, unlike in the factories above.
    e->font_cr = 0x383838;
    return e;
}

MemoElm* AddMemoElm(GraphDrawList* list)
{
    auto* e = Make<MemoElm>(list, "MemoElm");
    e->font_cr = 0x383838;
    return e;
}

namespace {

using GraphDrawFactory = GraphDrawElement* (*)(GraphDrawList*);
// The position in this table is the kind number that GraphDrawKindName takes. Each name must equal
// the one its factory passes to Make, so that an object's classname finds its factory again. The
// lambdas are needed because a function returning a derived pointer does not convert to
// GraphDrawFactory.
const struct {
    const char* name;
    GraphDrawFactory make;
} kGraphDrawKinds[kGraphDrawKindCount] = {
    {"TakayasuElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddTakayasuElm(l); }},
    {"RangeTimeElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddRangeTimeElm(l); }},
    {"RangeNedanElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddRangeNedanElm(l); }},
    {"LineElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddLineElm(l); }},
    {"TextElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddTextElm(l); }},
    {"MemoElm", [](GraphDrawList* l) -> GraphDrawElement* { return AddMemoElm(l); }},
};

GraphDrawFactory FactoryOf(const char* classname)
{
    if (!classname) return nullptr;
    // The comparison is exact, including case.
    for (const auto& k : kGraphDrawKinds)
        if (std::strcmp(k.name, classname) == 0) return k.make;
    return nullptr;
}

}  // namespace

const char* GraphDrawKindName(int kind)
{
    return kind >= 0 && kind < kGraphDrawKindCount ? kGraphDrawKinds[kind].name : nullptr;
}

GraphDrawElement* AddGraphDrawElm(GraphDrawList* list, const char* classname)
{
    const GraphDrawFactory make = FactoryOf(classname);
    // An unknown or null name adds nothing to the list and gives null.
    return make ? make(list) : nullptr;
}

void GraphDrawWrapElement::initialize()
{
    ZListXElement::initialize();
    elm = nullptr;
}

// Initialising last from head requires head to be declared first in the class.
GraphDrawWrapList::GraphDrawWrapList() : head(new GraphDrawWrapElement()), last(head) {}

GraphDrawWrapList::~GraphDrawWrapList()
{
    Release();
    delete head;
}

void GraphDrawWrapList::initialize()
{
    // Deletes no nodes, so a list in use needs Release first.
    head->initialize();
    last = head;
    count = 0;
}

void GraphDrawWrapList::Release()
{
    ZListXElement* e = head->GetNextElement();
    while (e) {
        // The successor must be read before the node is deleted.
        ZListXElement* next = e->GetNextElement();
        delete e;
        e = next;
    }
    head->SetNextElement(nullptr);
    last = head;
    count = 0;
}

void GraphDrawWrapList::DeleteElm(GraphDrawWrapElement* node)
{
    // The head is refused because the list cannot work without it. Any other node must belong to
    // this list, since last and count are adjusted here.
    if (!node || node == head) return;
    ZListXElement* prev = node->GetPrevElement();
    ZListXElement* next = node->GetNextElement();
    if (prev) prev->SetNextElement(next);
    if (next) next->SetPrevElement(prev);
    // When the only node goes, prev is the head, which leaves the list in its empty state.
    if (node == last) last = static_cast<GraphDrawWrapElement*>(prev);
    delete node;
    --count;
}

GraphDrawWrapElement* GraphDrawWrapList::AddElm(GraphDrawElement* e)
{
    auto* node = new GraphDrawWrapElement();
    node->elm = e;
    last->SetNextElement(node);
    // The first node points back to the head, which DeleteElm relies on.
    node->SetPrevElement(last);
    last = node;
    ++count;
    return node;
}
