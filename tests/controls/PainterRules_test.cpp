// The painters' window-free decisions: which state each painter draws when several flags
// hold (one table per painter family), where its marks and arrows go, how far fitting
// shrinks a font, where the edit box puts its text, and the two hit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZPainter.h"
#include "controls/PainterRules.h"

using paint::State;
namespace p = painter;

namespace {
// The flags of one row of a table, in the painter's parameter order.
struct Row {
    std::vector<bool> flags;
    // The single state expected to be drawn, however many flags are set.
    State wins;
};

// Writes the flags as digits for a failure message, first parameter leftmost: enabled and over
// without selected reads "101".
std::string Flags(const std::vector<bool>& f)
{
    std::string s;
    for (bool b : f) s += b ? '1' : '0';
    return s;
}

// POINT is a plain Windows struct without a comparison of its own; the geometry tests use this one
// inside EXPECT_TRUE.
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// Each table sets several flags at once to show which one wins. With all three set, the button
// gives Selected and the rounded text button gives Over; with the first flag off, both give
// Disabled whatever else is set.
TEST(PainterStates, ThreeFlagPaintersPutNotEnabledFirstUnlessTheyListOtherwise)
{
    // (enabled, selected, over) for the buttons; (selection, enabled, over) for the canvas
    // label, whose selection outranks not enabled; (enabled, selected, over) for the
    // rounded text button, where the pointer outranks the selection.
    const std::vector<Row> button = {
        {{true, false, false}, State::Default},   {{false, true, true}, State::Disabled},
        {{true, true, true}, State::Selected},    {{true, false, true}, State::Over},
    };
    // The button and the label button's text rank their flags alike, so one table serves both.
    for (const Row& r : button) {
        EXPECT_EQ(p::Button(r.flags[0], r.flags[1], r.flags[2]), r.wins) << Flags(r.flags);
        EXPECT_EQ(p::LabelButtonText(r.flags[0], r.flags[1], r.flags[2]), r.wins) << Flags(r.flags);
    }
    // Here the first flag is the selection and the second is enabled: {true, false, true} is a
    // selected label that is not enabled, and it still draws as Selection. Without the selection,
    // {false, false, true} falls to Disabled.
    const std::vector<Row> label2 = {
        {{false, true, false}, State::Default},  {{true, false, true}, State::Selection},
        {{false, false, true}, State::Disabled}, {{false, true, true}, State::Over},
    };
    for (const Row& r : label2)
        EXPECT_EQ(p::LabelX2(r.flags[0], r.flags[1], r.flags[2]), r.wins) << Flags(r.flags);
    // The last two rows differ in the pointer alone: over a selected button it gives Over, and
    // once it leaves, Selected shows again.
    const std::vector<Row> round = {
        {{true, false, false}, State::Default},  {{false, true, true}, State::Disabled},
        {{true, true, true}, State::Over},       {{true, true, false}, State::Selected},
    };
    for (const Row& r : round)
        EXPECT_EQ(p::RoundLabelButton(r.flags[0], r.flags[1], r.flags[2]), r.wins)
            << Flags(r.flags);
}

TEST(PainterStates, TwoFlagPaintersHaveNoHiddenState)
{
    // (enabled, over) for the window label; (selected, over) for the swatch and the arrow,
    // which know no disabled state.
    EXPECT_EQ(p::LabelX(true, false), State::Default);
    // The first flag is enabled, so this is a disabled label under the pointer: Disabled wins.
    EXPECT_EQ(p::LabelX(false, true), State::Disabled);
    EXPECT_EQ(p::LabelX(true, true), State::Over);
    // Both painters take the same two flags, so the loop can call them through one function
    // pointer. The first flag means selected here, which is why two false flags give Default and
    // not Disabled.
    for (auto f : {p::ColorChoser, p::UpDown}) {
        EXPECT_EQ(f(false, false), State::Default);
        EXPECT_EQ(f(true, true), State::Selected);
        EXPECT_EQ(f(false, true), State::Over);
    }
}

// From the second row on, each row drops the flag that won before it, which spells out the whole
// order: Disabled, Focus, Selected, Over. A change that swaps two neighbours fails at least one
// row.
TEST(PainterStates, TheRoundButtonPutsFocusBeforeTheSelection)
{
    // (enabled, focus, selected, over)
    const std::vector<Row> rows = {
        {{true, false, false, false}, State::Default}, {{false, true, true, true}, State::Disabled},
        {{true, true, true, true}, State::Focus},      {{true, false, true, true}, State::Selected},
        {{true, false, false, true}, State::Over},
    };
    for (const Row& r : rows)
        EXPECT_EQ(p::MaruButton(r.flags[0], r.flags[1], r.flags[2], r.flags[3]), r.wins)
            << Flags(r.flags);
}

// The order is Disabled, then down (drawn as Selected), Selection, Focus, Over. The first half of
// a Split is the frame. The halves part in one row: with the selection set and the box not down,
// the frame takes Selection and the other half stays Default, even though focus and over are set
// as well.
TEST(PainterStates, ComboAndDateBoxesGiveTheSelectionToTheFrameOnly)
{
    struct {
        bool enabled, down, selection, focus, over;
        p::Split wins;
    } rows[] = {
        {true, false, false, false, false, {State::Default, State::Default}},
        {false, true, true, true, true, {State::Disabled, State::Disabled}},
        {true, true, true, true, true, {State::Selected, State::Selected}},
        {true, false, true, true, true, {State::Selection, State::Default}},
        {true, false, false, true, true, {State::Focus, State::Focus}},
        {true, false, false, false, true, {State::Over, State::Over}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(p::ComboBox(r.enabled, r.down, r.selection, r.focus, r.over), r.wins)
            << r.enabled << r.down << r.selection << r.focus << r.over;
        // The date box's first flag is its selected flag, read the same way.
        EXPECT_EQ(p::CarenderBox(r.enabled, r.down, r.selection, r.focus, r.over), r.wins);
    }
}

// The frame follows Disabled, Selection, Focus, Over, while the text is Default in every enabled
// row. Compare the combo box, where focus and the pointer change both halves.
TEST(PainterStates, EditBoxesColourTheirTextOnlyByBeingEnabled)
{
    struct {
        bool enabled, selection, focus, over;
        p::Split wins;
    } rows[] = {
        {true, false, false, false, {State::Default, State::Default}},
        {false, true, true, true, {State::Disabled, State::Disabled}},
        {true, true, true, true, {State::Selection, State::Default}},
        {true, false, true, true, {State::Focus, State::Default}},
        {true, false, false, true, {State::Over, State::Default}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p::EditBox(r.enabled, r.selection, r.focus, r.over), r.wins)
            << r.enabled << r.selection << r.focus << r.over;
}

// While the box is enabled both halves agree and focus outranks the pointer. Once it is disabled
// the fill is Focus regardless of the focus flag: the third row has all flags false and still
// expects it.
TEST(PainterStates, TheSearchBoxFillsADisabledFrameInItsFocusColour)
{
    struct {
        bool enabled, focus, over;
        p::Split wins;  // frame and field background; rounded fill
    } rows[] = {
        {true, false, false, {State::Default, State::Default}},
        {false, true, true, {State::Disabled, State::Focus}},
        {false, false, false, {State::Disabled, State::Focus}},
        {true, true, true, {State::Focus, State::Focus}},
        {true, false, true, {State::Over, State::Over}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p::SearchBox(r.enabled, r.focus, r.over), r.wins)
            << r.enabled << r.focus << r.over;
}

// The second half of each Split is the mark. It is Selected in every enabled row, at rest too, so
// the flags for down, focus and over move the frame alone.
TEST(PainterStates, CheckBoxesMarkInTheSelectColourUnlessDisabled)
{
    struct {
        bool enabled, down, focus, over;
        p::Split canvas;
        p::Split window;  // the window check box and radio button know no focus state
    } rows[] = {
        {true, false, false, false, {State::Default, State::Selected}, {State::Default, State::Selected}},
        {false, true, true, true, {State::Disabled, State::Disabled}, {State::Disabled, State::Disabled}},
        {true, true, true, true, {State::ButtonDown, State::Selected}, {State::ButtonDown, State::Selected}},
        {true, false, true, true, {State::Focus, State::Selected}, {State::Over, State::Selected}},
        {true, false, false, true, {State::Over, State::Selected}, {State::Over, State::Selected}},
    };
    // The same flags go to both painters, except that CheckMark takes no focus. The fourth row
    // shows the effect: with focus and over set, the canvas box gives Focus and the window one
    // gives Over.
    for (const auto& r : rows) {
        EXPECT_EQ(p::CheckBoxX(r.enabled, r.down, r.focus, r.over), r.canvas)
            << r.enabled << r.down << r.focus << r.over;
        EXPECT_EQ(p::CheckMark(r.enabled, r.down, r.over), r.window)
            << r.enabled << r.down << r.over;
    }
}

TEST(PainterGeometry, TickArrowsAndTailStandWhereTheFaceNeedsThem)
{
    // The outline starts 3 right of and 5 below the given corner and ends on its first point. The
    // way back repeats the three upper points 3 pixels lower, as (16, 28) and (16, 31), which
    // gives the tick its thickness.
    const auto tick = p::TickPolygon(POINT{10, 20});
    const POINT expected[] = {{13, 25}, {16, 28}, {22, 22}, {22, 25}, {16, 31}, {13, 28}, {13, 25}};
    for (size_t i = 0; i < tick.size(); ++i) EXPECT_TRUE(tick[i] == expected[i]) << i;

    // Middle of 10..31 is 20 (integer division).
    const p::Triangle arrow = p::ComboArrow(100, 10, 31);
    // The tip points down: it lies 7 left of the right edge 100 and 1 below the middle 20. The
    // base runs from 90 to 96, 2 above the middle.
    EXPECT_TRUE(arrow[0] == (POINT{93, 21}));
    EXPECT_TRUE(arrow[1] == (POINT{90, 18}));
    EXPECT_TRUE(arrow[2] == (POINT{96, 18}));

    // The tip touches the rectangle's bottom at 50 and the base lies 10 higher, at 40. The flag
    // moves the tail to the other side: 16 from the left becomes 100 - 16 = 84.
    const RECT bubble{0, 0, 100, 50};
    EXPECT_TRUE(p::KaiwaTail(bubble, false)[0] == (POINT{16, 50}));
    EXPECT_TRUE(p::KaiwaTail(bubble, false)[2] == (POINT{22, 40}));
    EXPECT_TRUE(p::KaiwaTail(bubble, true)[0] == (POINT{84, 50}));
    EXPECT_TRUE(p::KaiwaTail(bubble, true)[1] == (POINT{90, 40}));

    p::Triangle t;
    // The result tells whether the direction has an arrow, and `t` receives it. Both arrows take
    // up 8 to 16 across and 5 to 9 down from the given origin: with an origin of 13 the upward tip
    // is at 18 and its base at 22, while the downward one has base and tip the other way round.
    ASSERT_TRUE(p::UpDownArrow(ZUPDOWN_UP, POINT{0, 13}, &t));
    EXPECT_TRUE(t[0] == (POINT{12, 18}) && t[1] == (POINT{8, 22}) && t[2] == (POINT{16, 22}));
    ASSERT_TRUE(p::UpDownArrow(ZUPDOWN_DOWN, POINT{0, 0}, &t));
    EXPECT_TRUE(t[0] == (POINT{12, 9}) && t[1] == (POINT{8, 5}) && t[2] == (POINT{16, 5}));
    EXPECT_FALSE(p::UpDownArrow(32780, POINT{0, 0}, &t)) << "the default direction has no arrow";
}

// From a width of 3 the line moves one pixel left or up, whichever side it is: the left side goes
// from 10 to 9, the right from 50 to 49, the bottom from 40 to 39. The top rows pin the limit, as
// width 2 stays at 20 and width 3 goes to 19. Each line also begins one pixel before the
// rectangle's corner, at 9 or 19.
TEST(PainterGeometry, ThickBorderPensMoveOutOnePixel)
{
    const RECT r{10, 20, 50, 40};
    struct {
        p::Side side;
        int width;
        POINT from, to;
    } rows[] = {
        {p::Side::Left, 1, {10, 19}, {10, 40}},  {p::Side::Left, 3, {9, 19}, {9, 40}},
        {p::Side::Top, 2, {9, 20}, {50, 20}},    {p::Side::Top, 3, {9, 19}, {50, 19}},
        {p::Side::Right, 1, {50, 19}, {50, 40}}, {p::Side::Right, 3, {49, 19}, {49, 40}},
        {p::Side::Bottom, 1, {9, 40}, {50, 40}}, {p::Side::Bottom, 4, {9, 39}, {50, 39}},
    };
    for (const auto& row : rows) {
        const p::Segment s = p::BorderLine(row.side, r, row.width);
        EXPECT_TRUE(s.from == row.from && s.to == row.to)
            << static_cast<int>(row.side) << " width " << row.width << ": " << s.from.x << ","
            << s.from.y << " " << s.to.x << "," << s.to.y;
    }
}

TEST(PainterGeometry, CaptionMarksScaleWithTheButton)
{
    // Writes a line as "x,y-x,y" so that a mismatch shows both ends in the failure message. The
    // direction counts: the same line drawn backwards gives another text.
    auto line = [](const p::Mark& m, int i) {
        const p::Segment& s = m.lines[i];
        return std::to_string(s.from.x) + "," + std::to_string(s.from.y) + "-" +
               std::to_string(s.to.x) + "," + std::to_string(s.to.y);
    };
    const p::Mark close = p::WindowItemMark(ZWINDOWITEM_CLOSE, 30, 30);
    ASSERT_EQ(close.count, 2);
    EXPECT_EQ(line(close, 0), "7,10-15,21");
    EXPECT_EQ(line(close, 1), "14,10-6,21");

    const p::Mark minimum = p::WindowItemMark(ZWINDOWITEM_MINIMUM, 30, 30);
    ASSERT_EQ(minimum.count, 1);
    EXPECT_EQ(line(minimum, 0), "10,22-20,22");

    // The square spans the middle third each way: 45 / 3 = 15 to 30 across and 30 / 3 = 10 to 20
    // down. A width unlike the height shows that the two are scaled separately.
    const p::Mark maximum = p::WindowItemMark(ZWINDOWITEM_MAXIMUM, 45, 30);
    ASSERT_EQ(maximum.count, 4);
    EXPECT_EQ(line(maximum, 0), "15,10-30,10");
    EXPECT_EQ(line(maximum, 2), "30,20-15,20");

    const p::Mark restore = p::WindowItemMark(ZWINDOWITEM_RESTORE, 40, 30);
    ASSERT_EQ(restore.count, 8) << "the small square and the maximise square";
    EXPECT_EQ(line(restore, 0), "10,18-20,18");
    EXPECT_EQ(line(restore, 1), "20,18-20,24");
    EXPECT_EQ(line(restore, 4), "13,10-26,10");

    // An unknown kind gives a mark without lines, so a caller looping up to `count` draws nothing.
    EXPECT_EQ(p::WindowItemMark(12345, 30, 30).count, 0);
}

// FitSize asks its callback about one size after another, counting down, and returns the first one
// accepted. With a start of 12 and a limit of 10 it asks about 12, 11 and 10.
TEST(PainterText, FittingStopsAtSixAndLeavesSmallFontsAlone)
{
    int tries = 0;
    // Refuses every size and counts the questions, so that `tries` shows how much measuring a fit
    // costs.
    auto never = [&](int) {
        ++tries;
        return false;
    };
    EXPECT_EQ(p::FitSize(9, never), 6) << "never 5";
    EXPECT_EQ(tries, 3) << "9, 8 and 7 tried; 6 is drawn untried";
    tries = 0;
    EXPECT_EQ(p::FitSize(6, never), 6);
    EXPECT_EQ(p::FitSize(4, never), 4) << "a font of 6 or less is never shrunk";
    // Still 0 after both calls above: at a start of 6 or less the callback is not asked at all.
    EXPECT_EQ(tries, 0);
    EXPECT_EQ(p::FitSize(12, [](int size) { return size <= 10; }), 10);
    EXPECT_EQ(p::FitSize(12, [](int) { return true; }), 12);
    tries = 0;
    EXPECT_EQ(p::FitSize(1000000, never), 6);
    EXPECT_EQ(tries, 1000000 - 6) << "the loop is bounded by the start size";
}

// Two conditions must hold before smoothing is turned off: the quality asked for is the default
// one, and the height is 1 to 9 pixels in either sign. 7 points at 96 dpi are 7 * 96 / 72 = 9
// pixels, and a height of -10 is already left alone. A quality named outright passes through at
// any size, as the last three rows show.
TEST(PainterText, TheSmallestTextsAreDrawnUnsmoothedUnlessTheFontableNamesAQuality)
{
    const struct {
        DWORD asked;
        int height;
        DWORD made;
    } cases[] = {
        {DEFAULT_QUALITY, -9, NONANTIALIASED_QUALITY},  // 7 points on a 96-dpi screen
        {DEFAULT_QUALITY, -8, NONANTIALIASED_QUALITY},  // 6 points, where fitting stops
        {DEFAULT_QUALITY, 9, NONANTIALIASED_QUALITY},   // a cell height
        {DEFAULT_QUALITY, -10, DEFAULT_QUALITY},
        {DEFAULT_QUALITY, -13, DEFAULT_QUALITY},
        {DEFAULT_QUALITY, 0, DEFAULT_QUALITY},  // the font mapper's default height
        {ANTIALIASED_QUALITY, -9, ANTIALIASED_QUALITY},
        {CLEARTYPE_QUALITY, -7, CLEARTYPE_QUALITY},
        {NONANTIALIASED_QUALITY, -20, NONANTIALIASED_QUALITY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p::FontQuality(c.asked, c.height), c.made) << c.asked << " at " << c.height;
}

// Overflowing text gets room on the side away from its alignment: left-aligned text has its right
// edge moved to 9999, right-aligned text its left edge to 0, and centred text keeps the box.
// Without overflow a block can be centred by its measured height: the middle of 10 to 40 is 25, so
// a height of 11 starts at 25 - 5 = 20 and ends at 31. The last row shows that overflow rules the
// centring out.
TEST(PainterText, EditTextOverflowsAwayFromItsAlignment)
{
    const RECT box{20, 10, 120, 40};
    struct {
        bool overflow;
        unsigned hAlign, format, vAlign;
        int measured;
        RECT want;
    } rows[] = {
        {true, 0, 0x8020, 4, 0, {20, 10, 9999, 40}},
        {true, 2, 0x8022, 4, 0, {0, 10, 120, 40}},
        {true, 1, 0x8021, 4, 0, box},
        {false, 0, 0x2010, 4, 10, {20, 20, 120, 30}},
        {false, 1, 0x2011, 4, 11, {20, 20, 120, 31}},
        {false, 2, 0x2012, 0, 10, box},
        {false, 0, 0x8024, 4, 10, box},
        {true, 0, 0x2010, 4, 10, {20, 10, 9999, 40}},
    };
    for (const auto& r : rows) {
        const RECT got = p::EditTextRect(box, r.overflow, r.hAlign, r.format, r.vAlign, r.measured);
        EXPECT_TRUE(got.left == r.want.left && got.top == r.want.top &&
                    got.right == r.want.right && got.bottom == r.want.bottom)
            << r.overflow << " " << r.hAlign << " " << std::hex << r.format << std::dec << ": "
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        // The expected value comes from the row itself: no overflow, a format whose highest hex
        // digit is 2, and a vertical alignment of 4. Two rows meet all three, and they are the
        // ones whose rectangle is centred above.
        EXPECT_EQ(p::EditCentresBlock(r.overflow, r.format, r.vAlign),
                  !r.overflow && (r.format & 0xF000) == 0x2000 && r.vAlign == 4);
    }
}

// The segment runs from (0, 0) to (10, 0), and touching includes a distance equal to the radius: 4
// at a radius of 4 counts, 4.1 does not. Past an end the distance to that end decides. The centre
// (-3, 3) is within 4 on each axis, but its distance is the root of 18, about 4.24, so it misses.
TEST(PainterHitTests, ACircleTouchesASegmentWithinItsRadius)
{
    struct {
        float cx, cy, r;
        bool touches;
    } rows[] = {
        {5, 4, 4, true},    {5, 4.1f, 4, false}, {14, 0, 4, true}, {15, 0, 4, false},
        {-4, 0, 4, true},   {-3, 3, 4, false},   {0, 0, 0, true},  {10, -4, 4, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p::SegmentTouchesCircle(0, 0, 10, 0, r.cx, r.cy, r.r), r.touches)
            << r.cx << "," << r.cy << " r " << r.r;
    // With both ends at (3, 3) there is no length to divide by, and the distance to that point
    // decides: 2 touches at a radius of 2, 3 does not.
    EXPECT_TRUE(p::SegmentTouchesCircle(3, 3, 3, 3, 5, 3, 2)) << "a point-sized segment";
    EXPECT_FALSE(p::SegmentTouchesCircle(3, 3, 3, 3, 6, 3, 2));
}

// A point must lie on the line and also between the ends: (11, 11) is in line with (0, 0) and (10,
// 10) but beyond them. The order of the ends makes no difference, and upright, level and falling
// segments are covered. In the last rows 100000 * 200000 is 20,000,000,000, well past the int
// limit of 2,147,483,647, and a point one pixel off must still be told apart.
TEST(PainterHitTests, APointLiesOnASegmentOnlyExactly)
{
    struct {
        int px, py, x1, y1, x2, y2;
        bool on;
    } rows[] = {
        {5, 5, 0, 0, 10, 10, true},     {5, 5, 10, 10, 0, 0, true},   {5, 6, 0, 0, 10, 10, false},
        {11, 11, 0, 0, 10, 10, false},  {3, 7, 3, 0, 3, 9, true},     {3, 10, 3, 0, 3, 9, false},
        {4, 7, 3, 0, 3, 9, false},      {6, 5, 0, 5, 10, 5, true},    {2, 9, 0, 10, 4, 8, true},
        // Far apart ends: the products pass the range of int but not the test.
        {100000, 100000, 0, 0, 200000, 200000, true},
        {100000, 100001, 0, 0, 200000, 200000, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p::PointOnSegment(r.px, r.py, r.x1, r.y1, r.x2, r.y2), r.on)
            << r.px << "," << r.py << " on " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
}
