// The drawing primitives paint exactly their pixels and leave the DC as they found it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "Pixels.h"
#include "TestCanvas.h"
#include "core/Draw.h"

namespace {
// Runs each drawing primitive on a small off-screen canvas and reads the pixels and the DC back.
// One test compares snapshots of the DC's objects, modes and position taken before and after each
// draw. The others probe pixels at and just beyond the edges of lines and shapes, and scan
// captured text for ink outside its box. The three colours here differ from one another, so a
// probe can tell outline, interior and untouched ground apart.
constexpr COLORREF kGround = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 40);
constexpr COLORREF kFill = RGB(20, 160, 60);

// What a primitive must not change in the DC it is given.
struct DCState {
    // Handles are compared by identity, so an equal-looking pen left selected in place of the
    // original still counts as a change.
    HGDIOBJ pen, brush, font;
    int bkMode;
    COLORREF textColour;
    POINT position;
    bool operator==(const DCState& o) const
    {
        return pen == o.pen && brush == o.brush && font == o.font && bkMode == o.bkMode &&
               textColour == o.textColour && position.x == o.position.x &&
               position.y == o.position.y;
    }
};

DCState StateOf(HDC dc)
{
    DCState s{GetCurrentObject(dc, OBJ_PEN),
              GetCurrentObject(dc, OBJ_BRUSH),
              GetCurrentObject(dc, OBJ_FONT),
              GetBkMode(dc),
              GetTextColor(dc),
              {}};
    // The position comes back through a pointer, so it is filled in after the other members; until
    // then it is zero.
    GetCurrentPositionEx(dc, &s.position);
    return s;
}

HFONT TestFont()
{
    // A negative height asks for the character height, here 14 pixels, without internal leading.
    // The caller owns the font and must delete it.
    return CreateFontA(-14, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
}
}  // namespace

TEST(Draw, EachPrimitiveLeavesTheDCAsItFoundIt)
{
    HFONT font = TestFont();
    HRGN region = CreateRectRgn(2, 2, 8, 8);
    // Each entry wraps one primitive behind the same signature, so a new primitive gets both
    // checks below by adding a row. The region and font are captured by reference and have to live
    // until the loop has ended.
    struct {
        const char* what;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"fill",
         [](HDC dc) {
             gdi::Fill(dc, RECT{1, 1, 9, 9}, kInk);
         }},
        {"region", [&](HDC dc) { gdi::FillRegion(dc, region, kInk); }},
        {"frame",
         [](HDC dc) {
             gdi::Frame(dc, RECT{1, 1, 9, 9}, kInk);
         }},
        {"line",
         [](HDC dc) {
             gdi::Line(dc, POINT{1, 1}, POINT{20, 5}, kInk, 2);
         }},
        {"box",
         [](HDC dc) {
             gdi::Box(dc, RECT{1, 1, 9, 9}, kInk, kFill);
         }},
        {"round box",
         [](HDC dc) {
             gdi::RoundBox(dc, RECT{1, 1, 19, 19}, 5, 5, kInk, kFill);
         }},
        {"oval",
         [](HDC dc) {
             gdi::Oval(dc, RECT{1, 1, 19, 19}, kInk, kFill);
         }},
        {"shape",
         [](HDC dc) {
             const POINT p[] = {{2, 2}, {18, 2}, {10, 15}};
             gdi::Shape(dc, p, 3, kInk, kFill);
         }},
        {"text",
         [&](HDC dc) {
             gdi::Text(dc, "Ab", RECT{0, 0, 40, 20}, DT_SINGLELINE, font, kInk, OPAQUE);
         }},
        {"text in the DC's font",
         [](HDC dc) {
             gdi::Text(dc, "Ab", RECT{0, 0, 40, 20}, 0, nullptr, kInk);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas for each case keeps one primitive's ink from satisfying the drawn-something
        // check of the next.
        TestCanvas canvas(40, 20, kGround);
        HDC dc = canvas.dc();
        // Position (7,3) and this text colour differ from a new DC's (0,0) and black, so a
        // primitive that reset the DC to defaults instead of restoring it would fail.
        MoveToEx(dc, 7, 3, nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        DCState before = StateOf(dc);
        c.draw(dc);
        EXPECT_TRUE(StateOf(dc) == before);
        // Without this check, a primitive that did nothing at all would pass the state comparison.
        EXPECT_FALSE(AreaColour(dc, canvas.bounds(), kGround)) << "something was drawn";
    }
    DeleteObject(region);
    DeleteObject(font);
}

TEST(Draw, ShapesCoverExactlyTheirPixels)
{
    TestCanvas canvas(60, 40, kGround);
    HDC dc = canvas.dc();
    gdi::Fill(dc, RECT{2, 2, 12, 8}, kInk);
    EXPECT_TRUE(AreaColour(dc, RECT{2, 2, 12, 8}, kInk));
    // One-pixel strips just past the rectangle: x runs from 2 to 11 and y from 2 to 7, so column
    // 12 and row 8 must stay ground.
    EXPECT_TRUE(AreaColour(dc, RECT{12, 2, 13, 8}, kGround)) << "right edge exclusive";
    EXPECT_TRUE(AreaColour(dc, RECT{2, 8, 12, 9}, kGround)) << "bottom edge exclusive";

    gdi::Frame(dc, RECT{20, 2, 30, 10}, kInk);
    EXPECT_TRUE(AreaColour(dc, RECT{20, 2, 30, 3}, kInk)) << "top row";
    EXPECT_TRUE(AreaColour(dc, RECT{20, 9, 30, 10}, kInk)) << "bottom row";
    EXPECT_TRUE(AreaColour(dc, RECT{20, 2, 21, 10}, kInk)) << "left column";
    EXPECT_TRUE(AreaColour(dc, RECT{29, 2, 30, 10}, kInk)) << "right column";
    // The interior is the frame's rectangle shrunk by one pixel on each side, which also proves
    // the frame is one pixel thick.
    EXPECT_TRUE(AreaColour(dc, RECT{21, 3, 29, 9}, kGround)) << "inside left alone";

    gdi::Box(dc, RECT{34, 2, 44, 10}, kInk, kFill);
    EXPECT_TRUE(AreaColour(dc, RECT{34, 2, 44, 3}, kInk));
    EXPECT_TRUE(AreaColour(dc, RECT{43, 2, 44, 10}, kInk));
    EXPECT_TRUE(AreaColour(dc, RECT{35, 3, 43, 9}, kFill));
    EXPECT_TRUE(AreaColour(dc, RECT{44, 2, 45, 10}, kGround));

    const POINT triangle[] = {{2, 20}, {20, 20}, {11, 38}};
    gdi::Shape(dc, triangle, 3, kInk, kFill);
    EXPECT_EQ(canvas.At(2, 20), kInk) << "outlined";
    // At y = 25 the slanted sides lie near x = 4.5 and 17.5, so x = 11 is well inside the outline.
    EXPECT_EQ(canvas.At(11, 25), kFill) << "filled";
    gdi::Oval(dc, RECT{30, 16, 50, 36}, kInk, kFill);
    // The bounds run from 30 to 50 and from 16 to 36, so the centre is (40,26) and the topmost
    // point of the outline is (40,16).
    EXPECT_EQ(canvas.At(40, 16), kInk);
    EXPECT_EQ(canvas.At(40, 26), kFill);
    EXPECT_EQ(canvas.At(30, 16), kGround) << "the bounds' corner lies outside the oval";
    gdi::RoundBox(dc, RECT{52, 16, 60, 36}, 4, 4, kInk, kFill);
    // The middle of the top edge, away from the rounded corners.
    EXPECT_EQ(canvas.At(56, 16), kInk);
    EXPECT_EQ(canvas.At(56, 26), kFill);

    HRGN region = CreateRectRgn(48, 2, 52, 6);
    gdi::FillRegion(dc, region, kFill);
    DeleteObject(region);
    EXPECT_TRUE(AreaColour(dc, RECT{48, 2, 52, 6}, kFill));
    EXPECT_TRUE(AreaColour(dc, RECT{52, 2, 53, 6}, kGround));
}

TEST(Draw, LinesLeaveOutTheirEndPointAndTakeTheirWidth)
{
    TestCanvas canvas(40, 20, kGround);
    HDC dc = canvas.dc();
    gdi::Line(dc, POINT{2, 3}, POINT{30, 3}, kInk);
    // Columns 2 to 29 are inked, the start point included; column 30 is the end point.
    EXPECT_TRUE(AreaColour(dc, RECT{2, 3, 30, 4}, kInk));
    EXPECT_EQ(canvas.At(30, 3), kGround) << "end point left out, as LineTo does";
    EXPECT_EQ(canvas.At(1, 3), kGround);
    EXPECT_TRUE(AreaColour(dc, RECT{2, 2, 30, 3}, kGround)) << "one pixel wide";

    gdi::Line(dc, POINT{5, 12}, POINT{5, 18}, kFill, 2);
    // A width of 2 around x = 5 covers columns 4 and 5. Only rows 13 to 16 are probed, so the
    // exact shape of the line's two ends is left open.
    EXPECT_TRUE(AreaColour(dc, RECT{4, 13, 6, 17}, kFill)) << "two pixels wide";
    EXPECT_TRUE(AreaColour(dc, RECT{7, 12, 9, 18}, kGround));
}

TEST(Draw, TextInkStaysInItsRectangleInItsColour)
{
    TestCanvas canvas(120, 40, kGround);
    HDC dc = canvas.dc();
    HFONT font = TestFont();
    RECT box{10, 5, 110, 35};
    gdi::Text(dc, "Wide", box, DT_SINGLELINE | DT_CENTER | DT_VCENTER, font, kInk);
    Pixels px = Capture(dc, canvas.bounds());
    int inked = 0, darkestRed = 255;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            COLORREF c = px.At(x, y);
            // Anything that is not exactly the ground counts as ink, including the blended pixels
            // of smoothed glyph edges.
            if (c == kGround) continue;
            ++inked;
            EXPECT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                << x << "," << y;
            if (GetRValue(c) < darkestRed) darkestRed = GetRValue(c);
            // Blending the ink into white lowers red by at most 55 but green by up to 225. Halfway
            // gives about (227,142,147), so red stays at or above green.
            EXPECT_GE(GetRValue(c), GetGValue(c)) << "the ink is red: " << x << "," << y;
        }
    EXPECT_GT(inked, 30);
    // The box is 100 pixels wide, so a centred word of up to 60 pixels leaves columns 10 to 29
    // empty, while left-aligned text would ink them.
    EXPECT_TRUE(AreaColour(dc, RECT{10, 5, 30, 35}, kGround))
        << "centred: the left part stays empty";

    canvas.Clear();
    // OPAQUE text fills behind its glyphs with the DC's background colour, so that is set to a
    // colour the ink cannot be confused with.
    SetBkColor(dc, kFill);
    gdi::Text(dc, "Wide", box, DT_SINGLELINE, font, kInk, OPAQUE);
    Pixels opaque = Capture(dc, canvas.bounds());
    int background = 0;
    // The captured pixels hold red in the high byte, while a COLORREF holds it in the low one.
    // kFill is therefore repacked, to 0x14A03C, before comparing.
    for (uint32_t p : opaque.rgb)
        background += p == ((GetRValue(kFill) << 16) | (GetGValue(kFill) << 8) | GetBValue(kFill));
    EXPECT_GT(background, 20) << "an opaque background behind the text";
    // Without the centring flags the word starts at the left, so the fill has to end before column
    // 80 rather than cover the whole box.
    EXPECT_TRUE(AreaColour(dc, RECT{80, 5, 110, 35}, kGround)) << "only behind the text";
    DeleteObject(font);
}
