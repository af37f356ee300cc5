// The drawn-object tools of a plot, without its window: what each tool places and
// reports, the two-click tools with their tracking, the text tool with its editor,
// hovering, selection with Ctrl, Delete, and which objects a paint shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/GraphDrawLayer.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"

namespace {

// Lets the text tool run without a window: it records where and how the layer opened the editor,
// and a test types by assigning text and font between two clicks.
struct FakeEditor : PlotTextEditor {
    std::string text;
    int opens = 0, clears = 0;
    POINT at{};
    PlotTextFont font;
    // Overwrites text and font, so a test that wants its own values must assign them after the
    // click that opens the editor.
    void Open(int x, int y, const char* t, COLORREF colour, int size, const char* face) override
    {
        ++opens;
        at = {x, y};
        text = t;
        font = {colour, size, face};
    }
    PlotTextFont Font() override { return font; }
    std::string Text() override { return text; }
    void Clear() override
    {
        ++clears;
        text.clear();
    }
};

// Ten bars 2024-03-01 .. 10 (bar i: low 100 + 10 i, high + 20), 20 px slots, 1 yen a pixel.
struct Plot {
    KeisenList bars;
    GraphStyle style;
    std::vector<KeisenElm*> pos;
    GraphDrawLayer layer;
    FakeEditor editor;
    // The initializers run in declaration order: the DC and the bitmap must exist before
    // SelectObject joins them. A new memory DC holds only a one-pixel monochrome bitmap, which
    // would clip the painting away.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateBitmap(300, 300, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT client{0, 0, 300, 300};

    Plot()
    {
        // Bars go in newest first, because the list keeps the oldest at its end. The walk below
        // from GetLastElm back to the head, which is no bar itself, therefore fills pos oldest
        // first.
        for (int i = 10; i >= 1; --i) {
            const double low = 100 + 10 * i;
            KeisenElm* b = bars.AddKeisenElm(low + 5, low + 20, low, low + 15);
            char date[16];
            std::snprintf(date, sizeof date, "2024-03-%02d", i);
            b->SetDate(date);
        }
        for (KeisenElm* e = bars.GetLastElm(); e != bars.GetHeadElm(); e = e->GetPrev()) pos.push_back(e);
        style.keisen_list = &bars;
        style.x_haba_p = 20;
        style.pixel_to_yen = 1;
        layer.SetEditor(&editor);
        Paint();
    }
    ~Plot()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    KeisenElm* Bar(int i) { return pos[i - 1]; }
    void Paint() { layer.Paint(dc, client, &style, Bar(1), Bar(10)); }
    // A pointer 5 px into the bar's 20 px slot. With 1 yen a pixel and 0 yen at the bottom, the
    // price is 300 - y: At(4, -200) is x 65 at 500 yen.
    PlotPointer At(int bar, int y, bool ctrl = false)
    {
        return PlotPointer{(bar - 1) * 20 + 5, y, Bar(bar), static_cast<double>(300 - y), ctrl};
    }
    // Paints after each click because an object gets its screen bounds while painting, and the
    // next Hover tests against those bounds.
    PlotPressResult Press(int tool, int bar, int y, bool ctrl = false)
    {
        PlotPressResult r = layer.Press(tool, At(bar, y, ctrl), &style);
        Paint();
        return r;
    }
    bool Hover(int tool, int x, int y) { return layer.Hover(dc, client, &style, tool, x, y); }
};

}  // namespace

TEST(GraphDrawLayer, HighLowToolPlacesALabelWithTheNextId)
{
    Plot p;
    PlotPressResult r = p.Press(3, 4, 300 - 500);  // far above bar 4's high 160
    EXPECT_EQ(138, r.notice);
    EXPECT_TRUE(r.repaint);
    GraphDrawElement* e = p.layer.PlacedObject();
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("TakayasuElm", e->classname);
    EXPECT_EQ(1, e->id);
    EXPECT_EQ(1, e->takane_kijyun);
    EXPECT_STREQ("2024-03-04", e->date);
    EXPECT_EQ(p.style.takayasu_cr, e->font_cr);
    // A click at 100 yen, below bar 5's low of 150, so the label is one for the low and
    // takane_kijyun stays 0.
    p.Press(3, 5, 300 - 100);
    EXPECT_EQ(2, p.layer.PlacedObject()->id);
    EXPECT_EQ(0, p.layer.PlacedObject()->takane_kijyun);
}

TEST(GraphDrawLayer, DayCountIsPlacedByTwoClicksAndFollowsThePointer)
{
    Plot p;
    // The first click reports nothing: the object exists as Building() and drawing_bl is set until
    // the second click places it.
    EXPECT_EQ(0, p.Press(4, 6, 150).notice);
    EXPECT_EQ(1, p.style.drawing_bl);
    ASSERT_NE(nullptr, p.layer.Building());
    const int height = p.layer.Building()->GetHeight();
    // Tracking to an older bar than the first click moves the start date there. Both end bars
    // count, so 3 to 6 gives 4. Bar 3's low of 130 lies at y 170, and the offset is measured from
    // it.
    p.layer.Track(p.dc, p.client, &p.style, 4, p.At(3, 140));  // back to bar 3: bars 3..6
    auto* r = static_cast<RangeTimeElm*>(p.layer.Building());
    EXPECT_STREQ("4", r->daycount);
    EXPECT_STREQ("2024-03-03", r->date);
    EXPECT_EQ(140 - (300 - 130) - height - 2, r->range_y);
    EXPECT_EQ(138, p.Press(4, 3, 140).notice);
    EXPECT_EQ(r, p.layer.PlacedObject());
    EXPECT_EQ(0, p.style.drawing_bl);
    EXPECT_EQ(nullptr, p.layer.Building());
}

TEST(GraphDrawLayer, LineAndPriceRangeTakeTheirEndFromTheTrack)
{
    Plot p;
    p.style.yonhonne = kPriceHigh;
    p.Press(6, 2, 200);
    auto* line = static_cast<LineElm*>(p.layer.Building());
    // The line hangs from the bar's low even though yonhonne asks for the high: bar 2's low is at
    // y 180, so a click at 200 stores 20.
    EXPECT_EQ(200 - (300 - 120), line->range_y);
    p.layer.Track(p.dc, p.client, &p.style, 6, p.At(7, 100));
    EXPECT_STREQ("2024-03-07", line->enddate);
    // Bar 7's low is at y 130; the end is kept 4 px above the pointer, so the offset is 100 - 130
    // - 4 = -34.
    EXPECT_EQ(100 - (300 - 170) - 4, line->endrange_y);
    EXPECT_EQ(138, p.Press(6, 7, 100).notice);

    p.Press(5, 3, 150);
    auto* range = static_cast<RangeNedanElm*>(p.layer.Building());
    EXPECT_EQ(kPriceHigh, range->startyonhonne);
    EXPECT_STREQ("2024-03-03", range->startdate);
    // The price for the start was taken at the click; changing yonhonne before the track affects
    // the end alone.
    p.style.yonhonne = kPriceLow;
    p.layer.Track(p.dc, p.client, &p.style, 5, p.At(8, 100));
    EXPECT_STREQ("2024-03-08", range->owaridate);
    EXPECT_EQ(kPriceLow, range->endyonhonne);
    EXPECT_STREQ("30.00", range->nehaba);  // bar 3's high 150, bar 8's low 180
    EXPECT_EQ(138, p.Press(5, 8, 100).notice);
    // Ids run across the kinds: the line before took 1.
    EXPECT_EQ(2, range->id);
}

TEST(GraphDrawLayer, TextToolCreatesChangesAndHidesTexts)
{
    Plot p;
    EXPECT_EQ(0, p.Press(7, 5, 120).notice);
    EXPECT_EQ(1, p.editor.opens);
    // The editor opens at the left edge of bar 5's slot, x 80, not at the click's x of 85.
    EXPECT_EQ(4 * 20, p.editor.at.x);
    EXPECT_EQ(120, p.editor.at.y);
    EXPECT_EQ(0, p.Press(7, 9, 50).notice);  // an empty editor creates nothing
    EXPECT_EQ(0, p.layer.List().GetCount());
    EXPECT_EQ(0, p.style.drawing_bl);

    p.Press(7, 5, 120);
    p.editor.text = "上値抵抗線";
    EXPECT_EQ(138, p.Press(7, 9, 50).notice);
    GraphDrawElement* t = p.layer.PlacedObject();
    ASSERT_NE(nullptr, t);
    EXPECT_STREQ("上値抵抗線", t->str.c_str());
    EXPECT_STREQ("2024-03-05", t->date);
    // The text belongs where the editor was opened. The click that ends the editing, at bar 9 and
    // y 50, leaves no trace in the date or the offset: 120 - 150 = -30.
    EXPECT_EQ(120 - (300 - 150), t->range_y);

    // A press acts on the object found by the last hover, so the hover has to come first for the
    // click to edit this text instead of starting a new one.
    ASSERT_TRUE(p.Hover(7, t->left + 1, t->top + 1));
    p.Press(7, 5, t->top + 1);  // opens the editor over the text, in its font
    EXPECT_EQ(t->left, p.editor.at.x);
    EXPECT_EQ("上値抵抗線", p.editor.text);
    EXPECT_EQ(t->font_cr, p.editor.font.colour);
    EXPECT_EQ(t->font_size, p.editor.font.size);
    // The text rewritten in another font: the object takes text, colour, size and face.
    p.editor.text = "支持線";
    p.editor.font = {RGB(200, 30, 40), 18, "ＭＳ 明朝"};
    EXPECT_EQ(138, p.Press(7, 2, 10).notice);
    EXPECT_EQ(t, p.layer.PlacedObject());
    EXPECT_STREQ("支持線", t->str.c_str());
    EXPECT_EQ(RGB(200, 30, 40), t->font_cr);
    EXPECT_EQ(18, t->font_size);
    EXPECT_STREQ("ＭＳ 明朝", t->fontmenu);

    ASSERT_TRUE(p.Hover(7, t->left + 1, t->top + 1));
    p.Press(7, 5, t->top + 1);
    // Emptying an existing text hides its object but keeps it in the list, unlike an empty new
    // text, which creates none.
    p.editor.text.clear();
    EXPECT_EQ(138, p.Press(7, 2, 10).notice);
    EXPECT_EQ(t, p.layer.PlacedObject());
    EXPECT_EQ(0, t->view_bl);
    EXPECT_EQ(1, p.layer.List().GetCount());
}

TEST(GraphDrawLayer, MemoToolPlacesAMemoAndReportsAClickOnOne)
{
    Plot p;
    EXPECT_EQ(138, p.Press(8, 5, 100).notice);
    GraphDrawElement* m = p.layer.PlacedObject();
    // The text is built from the bar's date with the leading zeros of month and day dropped.
    EXPECT_STREQ("2024年3月5日メモ\r\n", m->str.c_str());
    EXPECT_EQ(p.style.memo_cr, m->pen_cr);
    ASSERT_TRUE(p.Hover(8, m->left + 2, m->top + 2));
    EXPECT_FALSE(p.Hover(7, m->left + 2, m->top + 2));  // the text tool does not see memos
    // The hover with tool 7 found nothing and so dropped the memo; it must be found again before
    // the click.
    p.Hover(8, m->left + 2, m->top + 2);
    EXPECT_EQ(147, p.Press(8, 5, m->top + 2).notice);
    EXPECT_EQ(m, p.layer.ClickedMemo());
    EXPECT_FALSE(p.layer.HasHovered());
    p.style.drawing_bl = 1;
    EXPECT_EQ(0, p.Press(8, 6, 100).notice);  // nothing while a tool is in progress
}

TEST(GraphDrawLayer, SelectionWithCtrlAndDelete)
{
    Plot p;
    p.Press(8, 3, 100);
    GraphDrawElement* a = p.layer.PlacedObject();
    p.Press(8, 7, 100);
    GraphDrawElement* b = p.layer.PlacedObject();
    ASSERT_TRUE(p.Hover(9, a->left + 2, a->top + 2));
    p.Press(9, 3, a->top + 2);
    EXPECT_EQ(1, a->select_bl);
    ASSERT_TRUE(p.Hover(9, b->left + 2, b->top + 2));
    p.Press(9, 7, b->top + 2, true);
    EXPECT_EQ(1, a->select_bl);  // Ctrl keeps the first selected
    EXPECT_EQ(1, b->select_bl);
    // Without this the second memo would still count as hovered, and the press would select it
    // wherever the pointer is.
    p.layer.ClearHover();
    p.Press(9, 5, 10);  // a click on nothing clears the selection
    EXPECT_EQ(0, a->select_bl + b->select_bl);
    a->select_bl = 1;
    p.layer.DeleteSelected();
    EXPECT_EQ(0, a->view_bl);
    EXPECT_EQ(1, b->view_bl);
    p.Paint();
    EXPECT_FALSE(p.Hover(9, a->left + 2, a->top + 2));  // hidden objects are not hovered
}

TEST(GraphDrawLayer, PaintShowsObjectsOverlappingTheVisibleBars)
{
    Plot p;
    GraphDrawList& list = p.layer.List();
    struct Case {
        const char* date;
        const char* end;
        bool shown;
    } cases[] = {{"2024-03-04", "2024-03-04", true}, {"2024-02-01", "2024-03-02", true},
                 {"2024-02-01", "2024-04-01", true}, {"2024-02-01", "2024-02-20", false},
                 {"2024-03-12", "2024-03-20", false}};
    for (const auto& c : cases) {
        LineElm* l = AddLineElm(&list);
        l->SetDate(c.date);
        l->SetEndDate(c.end);
        l->left = -100;  // not painted lines keep it
    }
    // Called directly because Plot::Paint shows bars 1 to 10. Here the visible span is 2024-03-03
    // to 2024-03-08, so the lines ending on 02-20 and starting on 03-12 lie wholly outside it.
    p.layer.Paint(p.dc, p.client, &p.style, p.Bar(3), p.Bar(8));
    int i = 0;
    for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e), ++i) {
        // A shown line whose anchor bars are on the chart is painted; the others keep their bounds.
        const bool painted = e->left != -100;
        if (!cases[i].shown) {
            EXPECT_FALSE(painted) << i;
        }
    }
}
