// Drawn chart objects without windows: factories, hit tests, moves, re-anchoring, the
// end dates SetDate sets, the lists (selection, hiding, reference lists), and each
// kind's painting on a memory DC over a small bar list: where it lands, what bounds it
// records, its pen patterns, and that it keeps no GDI object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/Gallery.h"
#include "model/GraphDraw.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"
#include "model/ScaleRules.h"

namespace {

// Ten market days 2024-03-01 .. 2024-03-10 (bar 1 oldest). Bar i: low 100 + 10 i,
// high low + 20, open low + 5, close high - 5; the newest bar has no prices.
struct Chart {
    KeisenList bars;
    GraphStyle style;
    std::vector<KeisenElm*> byPosition;  // [0] = oldest

    // The newest bar is left without prices unless asked for, so that tests can reach the rule for
    // objects anchored on such a bar.
    explicit Chart(bool pricedNewest = false)
    {
        for (int i = 10; i >= 1; --i) {
            const bool priced = i < 10 || pricedNewest;
            const double low = 100 + 10 * i;
            KeisenElm* b = priced ? bars.AddKeisenElm(low + 5, low + 20, low, low + 15)
                                  : bars.AddKeisenElm({}, {}, {}, {});
            char date[16];
            std::snprintf(date, sizeof date, "2024-03-%02d", i);
            b->SetDate(date);
        }
        // The list runs from newest to oldest, so walking back from its last element gives the
        // oldest first. The head ends the walk and is no bar.
        for (KeisenElm* e = bars.GetLastElm(); e != bars.GetHeadElm(); e = e->GetPrev())
            byPosition.push_back(e);
        style.keisen_list = &bars;
        style.first_bar = 1;
        style.x_haba_p = 20;
        // One yen a pixel from 0 yen at the bottom makes every expected position plain arithmetic:
        // in a plot 300 high, a price p lies at y 300 - p.
        style.pixel_to_yen = 1.0;
        style.bottom_yen = 0;
        style.y_ichimemori = 5;
        style.select_cr = RGB(255, 0, 0);
    }
    KeisenElm* Bar(int position) { return byPosition[position - 1]; }
};

// A white 320 x 320 memory surface.
struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp;
    HGDIOBJ old;
    explicit Surface(int w = 320, int h = 320)
    {
        // The bitmap is made from the screen's DC. A fresh memory DC holds a monochrome bitmap, so
        // one compatible with it would have two colours and the pixel checks could not tell red
        // from blue.
        HDC screen = GetDC(nullptr);
        bmp = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bmp);
        RECT r{0, 0, w, h};
        // A new bitmap's contents are not defined, and several tests count on white wherever
        // nothing was painted.
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Surface()
    {
        // The bitmap must leave the DC first, since GDI does not delete a bitmap that is still
        // selected into one.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

// Copies the scales out of the chart's style, so a later change to the style's width or yen scale
// does not reach a context already made; a test changes the style first or the context itself. The
// style pointer refers to c, which must outlive the result.
GraphPaintContext Context(Chart& c, HDC dc, int plotRight = 300, int plotBottom = 300)
{
    GraphPaintContext pc;
    pc.dc = dc;
    pc.plot = {0, 0, plotRight, plotBottom};
    pc.style = &c.style;
    pc.x_haba_p = c.style.x_haba_p;
    pc.first_bar = c.style.first_bar;
    pc.pixel_to_yen = c.style.pixel_to_yen;
    pc.bottom_yen = c.style.bottom_yen;
    pc.y_scale = c.style.y_ichimemori;
    pc.first_visible = c.Bar(1);
    return pc;
}

// The ruler's text colour, anti-aliased or not.
bool Bluish(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 60; }

// Counts the GDI handles of the whole process, so only a difference between two calls means
// anything.
int GdiObjects() { return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)); }

}  // namespace

TEST(GraphDraw, FactoriesSetEachKindsDefaultsAndAppend)
{
    struct Case {
        const char* name;
        int width, height;
        COLORREF font, pen;
    } cases[] = {
        {"TakayasuElm", 80, 18, 0x383838, 0},       {"RangeTimeElm", 80, 19, 0x8A8A8A, 0xB2B2B2},
        {"RangeNedanElm", 19, 19, 0x8A8A8A, 0xB2B2B2}, {"LineElm", 19, 19, 0x8A8A8A, 0xB2B2B2},
        {"TextElm", 0, 0, 0x383838, 0},             {"MemoElm", 0, 0, 0x383838, 0},
    };
    GraphDrawList list;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphDrawElement* e = AddGraphDrawElm(&list, c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(++n, list.GetCount());
        EXPECT_EQ(e, list.GetLastElement());
        EXPECT_STREQ(c.name, e->classname);
        EXPECT_EQ(c.width, e->width);
        EXPECT_EQ(c.height, e->height);
        EXPECT_EQ(c.font, e->font_cr);
        EXPECT_EQ(c.pen, e->pen_cr);
        EXPECT_EQ(9, e->font_size);
        EXPECT_EQ(400, e->fontweight);
        EXPECT_STREQ("メイリオ", e->fontmenu);
        EXPECT_EQ(1, e->view_bl);
        EXPECT_EQ(1, e->init_y_ichimemori);
    }
    // GetIndexElement counts from 1, so index 3 below is the third kind added, the RangeNedanElm.
    EXPECT_EQ(list.GetFirstElement(), list.GetIndexElement(1));
    EXPECT_EQ(3, static_cast<RangeNedanElm*>(list.GetIndexElement(3))->yoko_ichi);
    // An unknown kind gives a null pointer and appends nothing, so the count stays at 6.
    EXPECT_EQ(nullptr, AddGraphDrawElm(&list, "CircleElm"));
    EXPECT_EQ(6, list.GetCount());

    GraphDrawList empty;
    GraphDrawElement* only = AddTextElm(&empty);
    EXPECT_EQ(only, empty.GetFirstElement());
    EXPECT_EQ(only, empty.GetLastElement());
    EXPECT_EQ(1, empty.GetCount());
}

TEST(GraphDraw, HitTestIncludesTheEdgesAndALineWithinFourPixels)
{
    GraphDrawList list;
    GraphDrawElement* box = AddTextElm(&list);
    // Bounds are set by hand because nothing is painted here. The far edges belong to the box: x
    // runs from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60, so (40, 60) hits and (41, 60)
    // misses.
    box->left = 10, box->top = 20, box->width = 30, box->height = 40;
    struct Case {
        int x, y, hit;
    } boxCases[] = {{10, 20, 1}, {40, 60, 1}, {41, 60, 0}, {40, 61, 0}, {9, 30, 0}, {25, 19, 0}};
    for (const auto& c : boxCases) {
        EXPECT_EQ(c.hit, box->HitTest(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.hit, box->hit_bl);
    }
    LineElm* line = AddLineElm(&list);
    // The distance is taken to the segment, not to the endless line through it: with the end at x
    // 200, a click at 204 still hits and one at 205 does not.
    line->line_x1 = 0, line->line_y1 = 100, line->line_x2 = 200, line->line_y2 = 100;
    Case lineCases[] = {{100, 104, 1}, {100, 105, 0}, {100, 96, 1}, {100, 95, 0}, {204, 100, 1}, {205, 100, 0}};
    for (const auto& c : lineCases) EXPECT_EQ(c.hit, line->HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST(GraphDraw, SetDateSetsTheEndDateOfTheOnePointKindsOnly)
{
    GraphDrawList list;
    struct Case {
        const char* kind;
        bool setsEnd;
    } cases[] = {{"TakayasuElm", true}, {"RangeTimeElm", false}, {"RangeNedanElm", true},
                 {"LineElm", false},    {"TextElm", true},       {"MemoElm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphDrawElement* e = AddGraphDrawElm(&list, c.kind);
        // The end date goes in first, so that a kind whose SetDate also sets the end visibly
        // overwrites it, while a ruler or line keeps January.
        e->SetEndDate("2024-01-31");
        e->SetDate("2024-03-05");
        EXPECT_STREQ("2024-03-05", e->date);
        // The numeric form is year * 10000 + month * 100 + day, which makes dates comparable as
        // plain integers.
        EXPECT_EQ(20240305, e->date_num);
        EXPECT_STREQ(c.setsEnd ? "2024-03-05" : "2024-01-31", e->enddate);
        EXPECT_EQ(c.setsEnd ? 20240305 : 20240131, e->enddate_num);
    }
}

TEST(GraphDraw, MoveShiftsOffsetsAndALineEndToo)
{
    GraphDrawList list;
    GraphDrawElement* text = AddTextElm(&list);
    LineElm* line = AddLineElm(&list);
    for (GraphDrawElement* e : {text, static_cast<GraphDrawElement*>(line)}) {
        e->range_x = 5, e->range_y = 7;
        // The first pair is the new pointer position and the second the old one. The shift is 30 -
        // 10 = 20 and 20 - 25 = -5, so range_x goes from 5 to 25 and range_y from 7 to 2.
        e->Move(30, 20, 10, 25);
        EXPECT_EQ(25, e->range_x);
        EXPECT_EQ(2, e->range_y);
        EXPECT_EQ(1, e->move_bl);
    }
    // The line's end started at 0 and takes the same vertical shift, so the line keeps its slope
    // when it is dragged.
    EXPECT_EQ(-5, line->endrange_y);
}

TEST(GraphDraw, SelectionHidesObjectsWithoutRemovingThem)
{
    GraphDrawList list;
    GraphDrawElement* a = AddTextElm(&list);
    GraphDrawElement* b = AddMemoElm(&list);
    GraphDrawElement* c = AddLineElm(&list);
    // With nothing selected the call must change nothing.
    list.HideSelected();
    for (auto* e : {a, b, c}) EXPECT_EQ(1, e->view_bl);
    list.SetSelectAll(1);
    c->select_bl = 0;
    list.HideSelected();
    EXPECT_EQ(0, a->view_bl);
    EXPECT_EQ(0, b->view_bl);
    EXPECT_EQ(1, c->view_bl);
    // Hiding only clears view_bl; the objects stay in the list, and clearing the selection below
    // still reaches the hidden ones.
    EXPECT_EQ(3, list.GetCount());
    list.SetSelectAll(0);
    for (auto* e : {a, b, c}) EXPECT_EQ(0, e->select_bl);
}

TEST(GraphDraw, ReferenceListsNeverDeleteTheirObjects)
{
    GraphDrawList list;
    GraphDrawElement* a = AddTextElm(&list);
    GraphDrawElement* b = AddMemoElm(&list);
    {
        // The inner scope ends the reference list before the objects are used again, so its
        // destructor is tested along with DeleteElm and Release.
        GraphDrawWrapList refs;
        refs.AddElm(a);
        GraphDrawWrapElement* last = refs.AddElm(b);
        EXPECT_EQ(2, refs.GetCount());
        refs.DeleteElm(last);
        EXPECT_EQ(1, refs.GetCount());
        EXPECT_EQ(a, refs.GetLast()->elm);
        refs.Release();
        // After Release and initialize the list is empty and usable again: head and last are the
        // same element. The two references added next are left for the destructor to drop.
        refs.initialize();
        EXPECT_EQ(refs.GetHead(), refs.GetLast());
        EXPECT_EQ(0, refs.GetCount());
        refs.AddElm(a);
        refs.AddElm(b);
    }
    a->SetStr("still here");  // both objects outlive the reference list
    EXPECT_STREQ("still here", a->str.c_str());
    EXPECT_EQ(2, list.GetCount());
}

TEST(GraphDraw, TextsAreCutToTheBufferOnACharacterBoundary)
{
    GraphDrawList list;
    GraphDrawElement* e = AddTextElm(&list);
    // A text holds at most 4095 bytes and the character takes two. After 4094 letters only one
    // byte is left, so the whole character goes; after 4093 it fits exactly and the size is 4095.
    std::string text(4094, 'a');
    text += "あ";  // its lead byte is byte 4095: the character does not fit
    e->SetStr(text.c_str());
    EXPECT_EQ(4094u, e->str.size());
    e->SetStr((std::string(4093, 'a') + "あ").c_str());
    EXPECT_EQ(4095u, e->str.size());
}

TEST(GraphDraw, ReanchorOfALabelOnABarWithoutPricesMeasuresFromTheNewestPricedBar)
{
    Chart c;
    GraphDrawList list;
    GraphDrawElement* e = AddTakayasuElm(&list);
    e->left = 100, e->top = 50, e->select_bl = e->move_bl = 1;
    c.style.pixel_to_yen = 2.0;
    c.style.bottom_yen = 100;
    // bar 10 has no prices: the reference is bar 9 (low 190, high 210).
    e->Reanchor(c.Bar(10), &c.style, 150, 300, POINT{100, 150});
    // The object stays on bar 10, where it was dropped, and only the price reference moves to bar
    // 9, which enddate records.
    EXPECT_STREQ("2024-03-10", e->date);
    EXPECT_STREQ("2024-03-09", e->enddate);
    EXPECT_EQ(0, e->takane_kijyun);
    // Offsets come from the object's own left and top, not from the pointer. Bar 10's slot starts
    // at 180, so range_x is -80. Bar 9's low lies (190 - 100) / 2 = 45 px above the bottom, at y
    // 255, so range_y is 50 - 255 = -205.
    EXPECT_EQ(100 - 9 * 20, e->range_x);
    EXPECT_EQ(50 - (300 - (190 - 100) / 2), e->range_y);
    EXPECT_EQ(0, e->select_bl);
    EXPECT_EQ(0, e->move_bl);
    EXPECT_DOUBLE_EQ(2.0, e->pixel_to_yen);

    // A price above the bar's high switches the reference to the high: 150 lies at y 300 - 25 =
    // 275, which gives 50 - 275 = -225.
    e->Reanchor(c.Bar(3), &c.style, 500, 300, POINT{100, 10});  // above bar 3's high 150
    EXPECT_EQ(1, e->takane_kijyun);
    EXPECT_EQ(50 - (300 - (150 - 100) / 2), e->range_y);
}

TEST(GraphDraw, ReanchorOnAChartWithoutAPricedBarLeavesTheObjectUnchanged)
{
    KeisenList bars;
    for (const char* d : {"2024-03-02", "2024-03-01"}) bars.AddKeisenElm({}, {}, {}, {})->SetDate(d);
    GraphStyle style;
    style.keisen_list = &bars;
    style.pixel_to_yen = 1;
    GraphDrawList list;
    GraphDrawElement* e = AddTextElm(&list);
    e->SetDate("2024-02-01");
    e->range_x = 7, e->range_y = 9, e->select_bl = 1;
    // Without any priced bar there is nothing to measure from, so not even the selection is
    // cleared. A null bar, as when the drop misses the bars, has the same effect.
    e->Reanchor(bars.GetFirstElm(), &style, 100, 300, POINT{5, 5});
    e->Reanchor(nullptr, &style, 100, 300, POINT{5, 5});
    EXPECT_STREQ("2024-02-01", e->date);
    EXPECT_EQ(7, e->range_x);
    EXPECT_EQ(9, e->range_y);
    EXPECT_EQ(1, e->select_bl);
}

TEST(GraphDraw, ReanchorOfRulersAndLines)
{
    Chart c;
    GraphDrawList list;
    RangeTimeElm* ruler = AddRangeTimeElm(&list);
    ruler->range_x = 40;
    ruler->Reanchor(c.Bar(4), &c.style, 0, 300, POINT{90, 120});
    EXPECT_STREQ("2024-03-04", ruler->date);
    EXPECT_EQ(0, ruler->range_x);
    // A ruler takes its height offset from the pointer and snaps to the slot horizontally: 120 -
    // 160 - 19 = -59.
    EXPECT_EQ(120 - (300 - 140) - 19, ruler->range_y);  // bar 4's low is 140, height 19
    LineElm* line = AddLineElm(&list);
    line->SetDate("2024-03-02");
    line->range_y = 3, line->select_bl = line->move_bl = 1;
    // A line cannot be re-anchored: its date and offset stay, and the call only ends the selection
    // and the move.
    line->Reanchor(c.Bar(6), &c.style, 0, 300, POINT{1, 1});
    EXPECT_STREQ("2024-03-02", line->date);
    EXPECT_EQ(3, line->range_y);
    EXPECT_EQ(0, line->select_bl + line->move_bl);
}

TEST(GraphDrawPaint, HighAndLowLabelsSitAboveTheHighAndBelowTheLow)
{
    Chart c;
    Surface s;
    GraphDrawList list;
    TakayasuElm* high = AddTakayasuElm(&list);
    high->SetDate("2024-03-03");
    high->takane_kijyun = 1;
    high->range_x = 50, high->range_y = 50;  // offsets never move a label
    TakayasuElm* low = AddTakayasuElm(&list);
    low->SetDate("2024-03-03");
    const GraphPaintContext pc = Context(c, s.dc);
    high->Paint(pc);
    low->Paint(pc);
    EXPECT_GT(high->height, 10);
    // The high label ends 2 px above y 150, and the low label starts 2 px below y 170. Both ignore
    // range_x and range_y.
    EXPECT_EQ(300 - 150 - high->height - 2, high->top);  // bar 3: high 150, low 130
    EXPECT_EQ(300 - 130 + 2, low->top);
    // The label is centred on x 40, the left edge of bar 3's slot.
    EXPECT_EQ(2 * 20 - high->width / 2, high->left);
}

TEST(GraphDrawPaint, RulerLengthAndWhereItsNumberGoes)
{
    Chart c;
    GraphDrawList list;
    RangeTimeElm* r = AddRangeTimeElm(&list);
    r->SetDate("2024-03-02");
    std::strcpy(r->daycount, "1");
    r->font_cr = RGB(0, 0, 255);
    {
        Surface s;
        r->Paint(Context(c, s.dc));
        // A count of n spans n - 1 slots, because the first bar is counted too: 1 gives width 0,
        // and 3 gives 2 * 20 = 40 and ends on bar 4. Painting also fills in the end date.
        EXPECT_EQ(0, r->width);  // both ticks at the anchor's centre
        EXPECT_EQ(20 + 10, r->left);
        EXPECT_STREQ("2024-03-02", r->enddate);
    }
    std::strcpy(r->daycount, "3");
    {
        Surface s;
        r->Paint(Context(c, s.dc));
        EXPECT_EQ(40, r->width);
        EXPECT_STREQ("2024-03-04", r->enddate);
        EXPECT_EQ(r->anchor_bar, c.Bar(2));
    }
    // Ruler from bar 2's centre (30) to bar 4's (70), centre 50: a plot right of 80 puts the
    // centre exactly 30 px left of the edge (centred text); 79 moves it one pixel right.
    auto rightmostBlue = [&](int plotRight) {
        // A fresh surface for every call, or the number drawn for the other plot width would still
        // be there and be found.
        Surface s;
        r->Paint(Context(c, s.dc, plotRight));
        int right = -1;
        // Columns are scanned from left to right, so the last match is the rightmost. Only the
        // ruler's own rows are read, using the bounds that Paint has just recorded.
        for (int x = 0; x < 320; ++x)
            for (int y = r->top; y < r->top + r->height; ++y)
                if (Bluish(s.At(x, y))) right = x;
        return right;
    };
    const int centred = rightmostBlue(80);
    const int rightAligned = rightmostBlue(79);
    EXPECT_GT(centred, 50);  // the number's middle is the ruler's middle
    EXPECT_LE(centred, 50 + 6);
    // With the plot ending at 79, the text has to end at 59; the 3 px allowed below that cover the
    // blank margin of the last glyph.
    EXPECT_LE(rightAligned, 79 - 20);  // ends 20 px before the plot's edge
    EXPECT_GE(rightAligned, 79 - 20 - 3);
}

TEST(GraphDrawPaint, PriceRangeBarAtOneBarShowsZero)
{
    Chart c;
    Surface s;
    GraphDrawList list;
    RangeNedanElm* e = AddRangeNedanElm(&list);
    e->SetDate("2024-03-05");
    std::strcpy(e->startdate, "2024-03-05");
    std::strcpy(e->owaridate, "2024-03-05");
    e->startyonhonne = e->endyonhonne = kPriceClose;
    e->yoko_ichi = 2;
    e->Paint(Context(c, s.dc));
    // Start and end are the same bar and the same price, which must give a zero range and not a
    // missing one.
    EXPECT_STREQ("0.00", e->nehaba);
    EXPECT_EQ(4 * 20, e->left);  // the slot's edge
    EXPECT_EQ(0, e->height);

    std::strcpy(e->owaridate, "2024-03-07");
    e->endyonhonne = kPriceHigh;  // 190 against bar 5's close 165
    struct Case {
        // Bars 5 and 7 have their slots at 80 and 120. Value 1 stands 8 px left of the end slot
        // (112), 3 stands 8 px left of the start slot (72), and 2 lies halfway between the slots
        // (100).
        int yoko, left;
    } cases[] = {{1, 6 * 20 - 8}, {2, 4 * 20 + 20}, {3, 4 * 20 - 8}};
    for (const auto& k : cases) {
        e->yoko_ichi = k.yoko;
        e->Paint(Context(c, s.dc));
        EXPECT_EQ(k.left, e->left) << k.yoko;
        EXPECT_STREQ("25.00", e->nehaba);
        // The bar's top is the higher price: bar 7's high of 190 lies at y 110, and bar 5's close
        // of 165 is 25 px below it.
        EXPECT_EQ(300 - 190, e->top);
        EXPECT_EQ(25, e->height);
    }
}

TEST(GraphDrawPaint, LineEndsBeforeOrAfterTheEndSlot)
{
    Chart c;
    Surface s;
    GraphDrawList list;
    LineElm* e = AddLineElm(&list);
    e->SetDate("2024-03-03");
    e->SetEndDate("2024-03-06");
    e->Paint(Context(c, s.dc));
    EXPECT_EQ(2 * 20, e->line_x1);
    // A line to a later bar stops 3 px before the end slot, 100 - 3 = 97. Drawn backwards, it ends
    // at the centre of the slot instead: 20 + 10 = 30 for bar 2.
    EXPECT_EQ(5 * 20 - 3, e->line_x2);
    EXPECT_EQ(300 - 130, e->line_y1);
    EXPECT_EQ(300 - 160, e->line_y2);
    EXPECT_EQ(e->line_x1, e->left);
    EXPECT_EQ(e->line_x2 - e->line_x1, e->width);
    // In screen coordinates the smaller y is the top, here the end of the rising line.
    EXPECT_EQ(e->line_y2, e->top);
    e->SetDate("2024-03-07");
    e->SetEndDate("2024-03-02");
    e->Paint(Context(c, s.dc));
    EXPECT_EQ(1 * 20 + 10, e->line_x2);
    // A y-scale twice the placing one doubles the stored offsets.
    e->init_y_ichimemori = 5;
    e->range_y = 4;
    e->endrange_y = -3;
    GraphPaintContext pc = Context(c, s.dc);
    pc.y_scale = 10;
    e->Paint(pc);
    // The factor is 10 / 5 = 2, so the offset 4 becomes 8 at the start and -3 becomes -6 at the
    // end. The prices themselves are not scaled by it.
    EXPECT_EQ(300 - 170 + 8, e->line_y1);
    EXPECT_EQ(300 - 120 - 6, e->line_y2);
}

TEST(GraphDrawPaint, AnObjectWhoseAnchorIsOffTheChartKeepsItsBounds)
{
    Chart c;
    Surface s;
    GraphDrawList list;
    for (const char* kind : {"TakayasuElm", "RangeTimeElm", "RangeNedanElm", "LineElm", "TextElm", "MemoElm"}) {
        SCOPED_TRACE(kind);
        GraphDrawElement* e = AddGraphDrawElm(&list, kind);
        // No bar has this date, so there is no anchor. The bounds set by hand must survive, and
        // the surface must stay white after all six kinds.
        e->SetDate("2023-12-01");
        e->SetEndDate("2023-12-01");
        e->left = 11, e->top = 12, e->width = 13, e->height = 14;
        e->Paint(Context(c, s.dc));
        EXPECT_EQ(11, e->left);
        EXPECT_EQ(12, e->top);
        EXPECT_EQ(13, e->width);
        EXPECT_EQ(14, e->height);
    }
    for (int x = 0; x < 320; x += 3)
        for (int y = 0; y < 320; y += 3) ASSERT_EQ(RGB(255, 255, 255), s.At(x, y));
}

TEST(GraphDrawPaint, DottedAndDashedPensFollowTheirPatterns)
{
    Chart c;
    GraphDrawList list;
    LineElm* e = AddLineElm(&list);
    e->SetDate("2024-03-01");
    e->SetEndDate("2024-03-10");  // bar 1's low is 110 (y 189), bar 10 has none (y 299)
    // The placing scale equals the chart's, so the offsets apply unscaled: 189 + 50 and 299 - 60
    // both give 239. A level line lets its pattern be read from a single pixel row.
    e->range_y = 50, e->endrange_y = -60, e->init_y_ichimemori = 5;  // both ends at y 239
    e->pen_cr = RGB(0, 0, 0);
    struct Case {
        int style;
        std::string runs;  // the first 24 pixels of the line, '#' drawn
    } cases[] = {
        {1, "########################"},
        {2, "##..##..##..##..##..##.."},
        {3, "######...###...###...###"},
    };
    for (const auto& k : cases) {
        // Each style needs its own surface, since the gaps of a pattern would otherwise show the
        // solid line drawn before.
        Surface s;
        e->SetPenStyle(k.style);
        e->Paint(Context(c, s.dc, 300, 299));
        ASSERT_EQ(239, e->line_y1);
        ASSERT_EQ(239, e->line_y2);
        std::string runs;
        for (int x = 0; x < 24; ++x) runs += s.At(x, 239) == RGB(0, 0, 0) ? '#' : '.';
        EXPECT_EQ(k.runs, runs) << k.style;
    }
}

TEST(GraphDrawPaint, PaintingKeepsNoGdiObject)
{
    Chart c;
    Surface s;
    GraphDrawList list;
    for (const char* kind : {"TakayasuElm", "RangeTimeElm", "RangeNedanElm", "LineElm", "TextElm", "MemoElm"}) {
        GraphDrawElement* e = AddGraphDrawElm(&list, kind);
        e->SetDate("2024-03-03");
        // The end date must follow SetDate, which would overwrite it in the one-point kinds.
        e->SetEndDate("2024-03-06");
        e->SetStr("テキスト");
        e->SetPenStyle(2);
        // Selection and a dotted pen are set so that the frame and the pattern code run as well
        // and their GDI objects are counted too.
        e->select_bl = 1;
        if (auto* r = dynamic_cast<RangeTimeElm*>(e)) std::strcpy(r->daycount, "3");
        if (auto* r = dynamic_cast<RangeNedanElm*>(e)) {
            std::strcpy(r->startdate, "2024-03-03");
            std::strcpy(r->owaridate, "2024-03-06");
        }
    }
    const GraphPaintContext pc = Context(c, s.dc);
    HGDIOBJ pen = GetCurrentObject(s.dc, OBJ_PEN);
    HGDIOBJ font = GetCurrentObject(s.dc, OBJ_FONT);
    // One round of painting before the count, so that anything created once on first use is not
    // taken for a leak.
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) e->Paint(pc);
    const int before = GdiObjects();
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) {
        SCOPED_TRACE(e->classname);
        // A single handle left behind per paint would show up as a difference of 1000.
        for (int i = 0; i < 1000; ++i) e->Paint(pc);
        EXPECT_EQ(before, GdiObjects());
    }
    // The DC has to be handed back as it came. A pen or font left selected would outlive its
    // owner's attempt to delete it, and OPAQUE is the background mode a new DC starts with.
    EXPECT_EQ(pen, GetCurrentObject(s.dc, OBJ_PEN));
    EXPECT_EQ(font, GetCurrentObject(s.dc, OBJ_FONT));
    EXPECT_EQ(OPAQUE, GetBkMode(s.dc));
}

// The objects' texts lie over candles and lines: each stands on a patch of the chart's
// ground, so between its glyphs no candle shows at full strength. The surface is striped
// black where the candles would be.
TEST(GraphDrawPaint, TextsStandOnThePlotsGroundOverCandles)
{
    GraphDrawList list;
    TakayasuElm* label = AddTakayasuElm(&list);
    label->SetDate("2024-03-03");
    RangeTimeElm* ruler = AddRangeTimeElm(&list);
    ruler->SetDate("2024-03-02");
    std::strcpy(ruler->daycount, "4");
    RangeNedanElm* range = AddRangeNedanElm(&list);
    range->SetDate("2024-03-08");
    std::strcpy(range->startdate, "2024-03-08");
    std::strcpy(range->owaridate, "2024-03-09");
    range->startyonhonne = kPriceLow;
    range->endyonhonne = kPriceHigh;
    range->yoko_ichi = 3;
    TextElm* text = AddTextElm(&list);
    text->SetDate("2024-03-05");
    text->SetStr("上値抵抗線");
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) {
        SCOPED_TRACE(e->classname);
        // Chart and surface are new for every object, so the search for ink below cannot pick up
        // the text of the one before.
        Chart c;
        Surface s;
        for (int x = 0; x < 320; x += 4) {
            const RECT stripe{x, 0, x + 2, 320};
            FillRect(s.dc, &stripe, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        // Blue text against a red pen and black stripes lets Bluish find the glyphs alone.
        e->font_cr = RGB(0, 0, 255);
        e->pen_cr = RGB(255, 0, 0);
        e->Paint(Context(c, s.dc));
        // Starts inside out, so the first blue pixel sets all four sides. If no text is drawn, the
        // width is -1 - 320 = -321 and the check below fails.
        RECT ink{320, 320, -1, -1};
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x)
                if (Bluish(s.At(x, y))) ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                                                   std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
        EXPECT_GT(ink.right - ink.left, 4) << e->classname << ": the text is drawn";
        int dark = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) {
                const COLORREF p = s.At(x, y);
                // Near black in all three channels can only be a stripe here: blue glyphs keep a
                // high blue value even where their edges blend into a light ground.
                dark += GetRValue(p) < 0x40 && GetGValue(p) < 0x40 && GetBValue(p) < 0x40;
            }
        EXPECT_EQ(0, dark) << e->classname << ": stripes showing through the text";
    }
}

TEST(GraphDrawPaint, SixKindsOnAChart)
{
    // The newest bar needs prices here because the candle loop dereferences the high and low of
    // all ten bars.
    Chart c(true);
    // Ten slots of 28 px take 280 of the 300 px, and prices 110 to 220 at 1.2 yen a pixel from 90
    // yen fill about y 92 to 183, so the whole chart fits the picture.
    c.style.x_haba_p = 28;
    c.style.pixel_to_yen = 1.2;
    c.style.bottom_yen = 90;
    Surface s(300, 200);
    const GraphPaintContext pc = Context(c, s.dc, 300, 200);
    // Candles for orientation.
    for (int i = 1; i <= 10; ++i) {
        KeisenElm* b = c.Bar(i);
        const int x = (i - 1) * 28 + 14;
        MoveToEx(s.dc, x, GraphPriceY(200, *b->GetHigh(), 90, 1.2), nullptr);
        LineTo(s.dc, x, GraphPriceY(200, *b->GetLow(), 90, 1.2));
    }
    GraphDrawList list;
    TakayasuElm* label = AddTakayasuElm(&list);
    label->SetDate("2024-03-03");
    RangeTimeElm* ruler = AddRangeTimeElm(&list);
    ruler->SetDate("2024-03-04");
    std::strcpy(ruler->daycount, "4");
    ruler->range_y = -20;
    RangeNedanElm* range = AddRangeNedanElm(&list);
    range->SetDate("2024-03-08");
    std::strcpy(range->startdate, "2024-03-08");
    std::strcpy(range->owaridate, "2024-03-10");
    range->startyonhonne = kPriceLow;
    range->endyonhonne = kPriceHigh;
    range->yoko_ichi = 1;
    LineElm* line = AddLineElm(&list);
    line->SetDate("2024-03-01");
    line->SetEndDate("2024-03-07");
    line->range_y = 10, line->endrange_y = 10;
    line->pen_cr = RGB(0, 120, 215);
    line->SetPenStyle(3);
    TextElm* text = AddTextElm(&list);
    text->SetDate("2024-03-05");
    text->takane_kijyun = 1;
    text->range_y = -60;
    text->SetStr("上値抵抗線\r\n注意");
    text->select_bl = 1;
    MemoElm* memo = AddMemoElm(&list);
    memo->SetDate("2024-03-09");
    memo->range_y = -40;
    memo->pen_cr = RGB(138, 138, 138);
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) {
        // The factories set the placing scale to 1. Left so, the chart's scale of 5 would turn the
        // text's offset of -60 into -300 and push it off the 200 px surface.
        e->init_y_ichimemori = c.style.y_ichimemori;
        e->Paint(pc);
    }
    RECT all{0, 0, 300, 200};
    EXPECT_TRUE(SaveGallery("GraphDrawKinds", s.dc, all));
    EXPECT_GT(text->width, 0);
    // The selected text's frame starts at its recorded left and top, in the red Chart gives to
    // select_cr.
    EXPECT_EQ(RGB(255, 0, 0), s.At(text->left, text->top));  // the selection frame
}

// A day count and offsets read from a file of any origin never wrap the ruler's pixels.
TEST(GraphDrawPaint, ARulerOfAHugeDayCountStaysWithinThePixelsAChartCanHave)
{
    Chart c;
    GraphDrawList list;
    RangeTimeElm* r = AddRangeTimeElm(&list);
    r->SetDate("2024-03-02");
    // At 20 px a day this count would need 40,000,000,000 px, more than a 32-bit int holds, so the
    // count has to be limited to kDayCountMax before it is multiplied.
    std::strcpy(r->daycount, "2000000000");
    // The offset is scaled as well: 1048576 * 5 is about 5.2 million px, which still fits an int
    // and must remain positive.
    r->range_y = 1 << 20;
    Surface s;
    r->Paint(Context(c, s.dc));
    EXPECT_GE(r->width, 0);
    EXPECT_LE(r->width, 20 * kDayCountMax);
    EXPECT_GT(r->top, 0) << "below the plot, not wrapped above it";
}
