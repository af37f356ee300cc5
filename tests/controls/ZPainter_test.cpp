// The control painters on a memory DC: each leaves the DC as it found it, shows the
// colours of the state that wins at a few points per state, puts its text, marks and
// borders where it promises, and fits text down to 6 points, never 5.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pixels.h"
#include "TestCanvas.h"
#include "ZPainter.h"
#include "core/PaintState.h"

using paint::State;

namespace {
// The colour the canvases start with. A pixel that still has it counts as not painted, so no
// colour set that must be seen may use it.
constexpr COLORREF kGround = RGB(255, 255, 255);
constexpr COLORREF kPlaceholder = RGB(0, 0, 255);

// Colour sets whose states can be told apart: a set's hue says its role, the blue channel
// its state.
int StateCode(State s) { return 10 + 20 * static_cast<int>(s); }
// The role must be 0 to 5, as it indexes both tables. Red and green come from the role and blue
// from the state, so Fill with a state of value 3 is RGB(0, 200, 70).
COLORREF Of(int role, State s)
{
    const int r[] = {200, 0, 120, 60, 230, 90};
    const int g[] = {0, 200, 120, 220, 120, 40};
    return RGB(r[role], g[role], StateCode(s));
}
// Gives each state its own colour, so that one pixel tells both which set a painter used and which
// state it chose.
Colorable Set(int role)
{
    Colorable c;
    c.SetDefCr(Of(role, State::Default));
    c.SetOverCr(Of(role, State::Over));
    c.SetSelectCr(Of(role, State::Selected));
    c.SetOnLbtDownCr(Of(role, State::ButtonDown));
    c.SetDisableCr(Of(role, State::Disabled));
    c.SetFocusCr(Of(role, State::Focus));
    c.SetSelectionCr(Of(role, State::Selection));
    return c;
}
// The order is the index into the tables in Of; a new role needs an entry in both of them.
enum Role { Border, Fill, ArrowBorder, ArrowFill, Mark, Extra };

Fontable Font(int size = 10)
{
    Fontable f;
    f.SetFontMenu("Arial");
    f.SetfdwCharSet(DEFAULT_CHARSET);
    f.SetFontSize(size);
    f.SetFormat(0x8024);  // one line, end ellipsis, left, vertically centred
    Colorable ink;
    // Goes through pointers to the setters to give six states the same near black ink. Only the
    // disabled state differs, so text in the other states looks alike whichever of them wins.
    for (auto set : {&Colorable::SetDefCr, &Colorable::SetOverCr, &Colorable::SetSelectCr,
                     &Colorable::SetOnLbtDownCr, &Colorable::SetFocusCr, &Colorable::SetSelectionCr})
        (ink.*set)(RGB(1, 1, 1));
    ink.SetDisableCr(RGB(150, 150, 150));
    f.SetFontC(ink);
    return f;
}

// Holds handles, not the contents of the objects. A painter that leaves its own pen selected fails
// the comparison even if that pen looks just like the old one.
struct DCState {
    HGDIOBJ pen, brush, font;
    int bkMode;
    COLORREF text;
    bool operator==(const DCState&) const = default;
};
DCState StateOf(HDC dc)
{
    return DCState{GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH),
                   GetCurrentObject(dc, OBJ_FONT), GetBkMode(dc), GetTextColor(dc)};
}

// Pixels that are neither the ground nor any of `others`.
int Ink(const TestCanvas& canvas, const RECT& area, std::vector<COLORREF> others = {})
{
    Pixels px = Capture(canvas.dc(), area);
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            // Colours are compared exactly, so a pixel on the edge of a letter that is only partly
            // inked counts as ink too.
            const COLORREF c = px.At(x, y);
            bool plain = c == kGround;
            for (COLORREF o : others) plain = plain || c == o;
            n += !plain;
        }
    return n;
}

// Compares the pixel data alone, so it is meant for canvases of equal size, as all the callers
// here pass.
bool SamePicture(const TestCanvas& a, const TestCanvas& b)
{
    return Capture(a.dc(), a.bounds()).rgb == Capture(b.dc(), b.bounds()).rgb;
}

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF colour)
{
    // The bitmap is made to match the screen, since one made to match a fresh memory DC would be
    // monochrome and lose the colour.
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    {
        TestCanvas paint(1, 1);
        HGDIOBJ old = SelectObject(paint.dc(), image);
        RECT all{0, 0, 16, 16};
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(paint.dc(), &all, b);
        DeleteObject(b);
        // The bitmap has to leave the DC before it goes into an icon and is deleted; GDI does not
        // delete a bitmap that is still selected.
        SelectObject(paint.dc(), old);
    }
    // One WORD per row of 16 pixels. A mask bit of 0 lets the colour image show, so zeros
    // throughout make the whole icon opaque.
    const WORD opaque[16] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, opaque);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are deleted here. The icon itself
    // belongs to the caller, who must call DestroyIcon.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}
}  // namespace

// The framework builds a new fixture for each test, so changes to a set or to the font do not
// reach the next test.
class PainterTest : public testing::Test {
protected:
    Colorable border = Set(Border), fill = Set(Fill), arrowBorder = Set(ArrowBorder),
              arrowFill = Set(ArrowFill), mark = Set(Mark), extra = Set(Extra);
    Fontable font = Font();
};

// Calls each painter once on a DC with known settings and compares pen, brush, font, background
// mode and text colour before and after. A painter added to the library needs a row here to be
// covered.
TEST_F(PainterTest, EveryPainterLeavesTheDCAsItFoundIt)
{
    BrushPen pen;
    pen.SetPaintBl(1);
    pen.SetPenWidth(3);
    int selected = 1;
    HICON icon = SolidIcon(RGB(0, 128, 0));
    RECT textRect{0, 20, 60, 40};
    RECT box{2, 2, 16, 16}, circle{2, 3, 17, 18}, dot{6, 7, 13, 14};
    // The painters take very different arguments, so each is wrapped in a lambda with one common
    // signature. The lambdas hold references to the locals above and must not outlive this
    // function.
    struct {
        const char* name;
        std::function<void(HDC, RECT*)> draw;
    } cases[] = {
        {"DrawCheckBox", [&](HDC dc, RECT* r) { DrawCheckBox(dc, r, 1, 2, 3, 1); }},
        {"DrawZRect", [&](HDC dc, RECT* r) { DrawZRect(dc, r, &border, &fill); }},
        {"DrawZRoundRect", [&](HDC dc, RECT* r) { DrawZRoundRect(dc, r, &border, &fill, 5, 5); }},
        {"DrawZLabelX2",
         [&](HDC dc, RECT* r) {
             DrawZLabelX2(dc, r, &border, &fill, &font, "Text", 0, 1, 1, 1, 1, 72, &pen, &pen,
                          &pen, &pen);
         }},
        {"DrawZLabelX", [&](HDC dc, RECT* r) { DrawZLabelX(dc, r, &border, &fill, &font, "Text", 1, 1); }},
        {"DrawZLabelButtonX",
         [&](HDC dc, RECT* r) { DrawZLabelButtonX(dc, r, &border, &fill, &font, "Text", 1, 1, &selected); }},
        {"DrawZLabelKaiwaButtonX",
         [&](HDC dc, RECT* r) {
             DrawZLabelKaiwaButtonX(dc, r, nullptr, &fill, &font, "Text", 0, 1, 1, 1);
         }},
        {"DrawZComboBoxX",
         [&](HDC dc, RECT* r) {
             DrawZComboBoxX(dc, r, &border, &fill, &arrowBorder, &arrowFill, &font, "", 0, 0, 1,
                            0, 0, 1, "Pick", kPlaceholder);
         }},
        {"DrawZCarenderBox",
         [&](HDC dc, RECT* r) {
             DrawZCarenderBox(dc, r, &border, &fill, &arrowBorder, &arrowFill, &font,
                              "2024-01-02", 1, 0, 1, 0, 0, nullptr, 0);
         }},
        {"DrawZEditBoxSen",
         [&](HDC dc, RECT* r) {
             DrawZEditBoxSen(dc, r, &border, &fill, nullptr, &font, "Edit", 0, 0, 1, 1, 0, 1, 1,
                             0, nullptr, 0);
         }},
        {"DrawZPassEditBoxSen",
         [&](HDC dc, RECT* r) {
             DrawZPassEditBoxSen(dc, r, &border, &fill, nullptr, &font, "pw", 0, 0, 1, 0, 0);
         }},
        {"DrawZCheckBoxX",
         [&](HDC dc, RECT* r) {
             DrawZCheckBoxX(dc, r, 2, 2, &border, &fill, &arrowBorder, &arrowFill, &mark, &font,
                            "Check", 1, 0, 1, 0, 0);
         }},
        {"DrawZCheckBoxXStr",
         [&](HDC dc, RECT* r) {
             DrawZCheckBoxXStr(dc, r, &box, &arrowBorder, &arrowFill, &mark, &font, "Check", 1, 0,
                               0, 1);
         }},
        {"DrawZRadioButtonX",
         [&](HDC dc, RECT* r) {
             DrawZRadioButtonX(dc, r, &circle, &dot, &border, &fill, &arrowBorder, &arrowFill,
                               &mark, &font, "Radio", 1, 0, 0, 1);
         }},
        {"DrawZButtonX",
         [&](HDC dc, RECT* r) {
             DrawZButtonX(dc, r, nullptr, &extra, &border, &arrowBorder, &arrowFill, &font, "OK",
                          0, 1, 1);
         }},
        {"DrawZButtonX2",
         [&](HDC dc, RECT* r) { DrawZButtonX2(dc, r, &border, &fill, &font, "OK", 1, 0, 1); }},
        {"DrawZMaruButtonX",
         [&](HDC dc, RECT* r) {
             DrawZMaruButtonX(dc, r, &extra, &arrowBorder, &arrowFill, &font, "OK", 0, 0, 1, 1);
         }},
        {"DrawZRoundLabelButtonX",
         [&](HDC dc, RECT* r) {
             DrawZRoundLabelButtonX(dc, r, &border, &fill, &font, "OK", 1, 0, 1, 6);
         }},
        {"DrawZColorChoser",
         [&](HDC dc, RECT* r) { DrawZColorChoser(dc, r, &border, nullptr, RGB(9, 9, 9), 1, 0); }},
        {"DrawZIconButtonX",
         [&](HDC dc, RECT* r) {
             DrawZIconButtonX(dc, r, &border, &fill, icon, icon, icon, icon, 0, 0, 1, 2, 2, 16, 16);
         }},
        {"DrawZIconButtonX2",
         [&](HDC dc, RECT* r) {
             DrawZIconButtonX2(dc, r, &fill, icon, icon, icon, icon, 0, 0, 1, 2, 2, 16, 16, 6);
         }},
        {"DrawZIconButtonXStr",
         [&](HDC dc, RECT* r) {
             DrawZIconButtonXStr(dc, r, icon, icon, icon, icon, 0, 0, 1, 2, 2, 16, 16, &font,
                                 "Icon", &textRect);
         }},
        {"DrawZIconString",
         [&](HDC dc, RECT* r) {
             DrawZIconString(dc, r, nullptr, icon, 16, 16, RGB(9, 9, 9), "Row", 1, 0);
         }},
        {"DrawZWindowItemMark",
         [&](HDC dc, RECT* r) { DrawZWindowItemMark(dc, r, ZWINDOWITEM_RESTORE, RGB(9, 9, 9)); }},
        {"DrawZUpDownArrow",
         [&](HDC dc, RECT* r) {
             DrawZUpDownArrow(dc, r, &border, &fill, &arrowBorder, &arrowFill, ZUPDOWN_UP, 0, 1);
         }},
        {"GetRectAreaText", [&](HDC dc, RECT* r) { GetRectAreaText(dc, r, &font, "Text", 20); }},
        {"GetThyouseiFontSize", [&](HDC dc, RECT*) { GetThyouseiFontSize(dc, "Some text", 60); }},
    };
    for (const auto& c : cases) {
        // A new canvas for each case keeps a painter that fails from handing a changed DC to the
        // next one.
        TestCanvas canvas(120, 60, kGround);
        HDC dc = canvas.dc();
        SetBkMode(dc, OPAQUE);
        // An unusual text colour: a painter that sets a fixed default such as black, instead of
        // putting back what it found, is caught.
        SetTextColor(dc, RGB(1, 2, 3));
        const DCState before = StateOf(dc);
        // Made anew for each case because the painters take a pointer to a RECT that they may
        // change.
        RECT r{0, 0, 120, 60};
        c.draw(dc, &r);
        EXPECT_TRUE(StateOf(dc) == before) << c.name;
    }
    DestroyIcon(icon);
}

// One row per state: the flags that call for it and the state whose colours must show.
struct StateRow {
    // Rows list these flags in this order, each 0 or 1: {0, 1, 1, 0, 1, 0} means pointer over,
    // enabled and focused.
    int selection, over, enabled, down, focus, selected;
    State frame;
    const char* what;
};

// Most rows set several flags at once, so that each shows one state beating another. The three
// painters are kept in separate tables because their orders of precedence differ.
TEST_F(PainterTest, BoxesShowTheColoursOfTheStateThatWins)
{
    // The combo box's order: not enabled, button down (as selected), selection, focus, over.
    const StateRow combo[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 0, 1, 0, State::Focus, "focus over over"},
        {1, 1, 1, 0, 1, 0, State::Selection, "selection over focus"},
        {1, 1, 1, 1, 1, 0, State::Selected, "button down over selection"},
        {1, 1, 0, 1, 1, 0, State::Disabled, "not enabled over all"},
    };
    for (const StateRow& row : combo) {
        TestCanvas canvas(120, 30, kGround);
        RECT r{0, 0, 120, 30};
        // The painter takes the flags in another order than the row does: down, over, enabled,
        // focus, selection. The empty text and the null placeholder keep ink away from the probed
        // points.
        DrawZComboBoxX(canvas.dc(), &r, &border, &fill, &arrowBorder, &arrowFill, &font, "", row.down,
                       row.over, row.enabled, row.focus, row.selection, 0, nullptr, 0);
        EXPECT_EQ(canvas.At(60, 0), Of(Border, row.frame)) << row.what;
        // Low on the left, inside the border and far from the arrow, so only the fill can be seen
        // here.
        EXPECT_EQ(canvas.At(5, 25), Of(Fill, row.frame)) << row.what;
        // The arrow hangs below the middle of the right edge: (113, 16), (110, 13), (116, 13).
        const State arrow = row.frame == State::Selection ? State::Default : row.frame;
        // The arrow shows its default colours when the selection wins. The point is one row below
        // the arrow's flat top at 13, and either the outline or the inside is accepted there.
        const COLORREF inArrow = canvas.At(113, 14);
        EXPECT_TRUE(inArrow == Of(ArrowFill, arrow) || inArrow == Of(ArrowBorder, arrow))
            << row.what;
        EXPECT_EQ(r.right, 120) << "no indent set: the rectangle stays";
    }

    // The edit box: not enabled, selection, focus, over.
    const StateRow edit[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 0, 1, 0, State::Focus, "focus"},
        {1, 1, 1, 0, 1, 0, State::Selection, "selection"},
        {1, 1, 0, 0, 1, 0, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : edit) {
        TestCanvas canvas(120, 30, kGround);
        RECT r{0, 0, 120, 30};
        DrawZEditBoxSen(canvas.dc(), &r, &border, &fill, nullptr, &font, "", 0, row.over,
                        row.enabled, row.focus, row.selection, 0, 0, 0, nullptr, 0);
        EXPECT_EQ(canvas.At(0, 15), Of(Border, row.frame)) << row.what;
        // The middle of the box is a fair probe for the fill only because the text is empty.
        EXPECT_EQ(canvas.At(60, 15), Of(Fill, row.frame)) << row.what;
    }

    // The canvas label puts the selection before not enabled.
    const StateRow label[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 0, 0, 0, 0, State::Disabled, "not enabled"},
        {1, 1, 0, 0, 0, 0, State::Selection, "selection"},
    };
    for (const StateRow& row : label) {
        TestCanvas canvas(60, 20, kGround);
        RECT r{0, 0, 60, 20};
        // The last row has enabled 0 and selection 1 and expects Selection, the reverse of the
        // edit box, where Disabled wins over the same pair.
        DrawZLabelX2(canvas.dc(), &r, &border, &fill, &font, "", row.selection, row.over,
                     row.enabled, 0, 0, 72, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(canvas.At(30, 0), Of(Border, row.frame)) << row.what;
        EXPECT_EQ(canvas.At(30, 10), Of(Fill, row.frame)) << row.what;
    }
}

TEST_F(PainterTest, ButtonsShowTheColoursOfTheStateThatWins)
{
    // (selected, over, enabled) with the buttons' order: not enabled, selected, over.
    const StateRow rows[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 0, 0, 1, State::Selected, "selected over over"},
        {0, 1, 0, 0, 0, 1, State::Disabled, "not enabled over all"},
    };
    for (const StateRow& row : rows) {
        TestCanvas canvas(80, 30, kGround);
        RECT r{0, 0, 80, 30};
        DrawZButtonX2(canvas.dc(), &r, &border, &fill, &font, "", row.selected, row.over,
                      row.enabled);
        EXPECT_EQ(canvas.At(40, 0), Of(Border, row.frame)) << "flat " << row.what;
        EXPECT_EQ(canvas.At(40, 15), Of(Fill, row.frame)) << "flat " << row.what;

        // The canvas is shared by the four painters of a row, so it is cleared in between.
        // Otherwise a painter that drew nothing could pass on the pixels of the one before.
        canvas.Clear();
        // All four icons are null, which must be accepted; the frame and the fill are still drawn
        // in the state's colours.
        DrawZIconButtonX(canvas.dc(), &r, &border, &fill, nullptr, nullptr, nullptr, nullptr,
                         row.selected, row.over, row.enabled, 2, 2, 16, 16);
        EXPECT_EQ(canvas.At(0, 0), Of(Border, row.frame)) << "framed icon " << row.what;
        EXPECT_EQ(canvas.At(40, 15), Of(Fill, row.frame)) << "framed icon " << row.what;

        canvas.Clear();
        DrawZIconButtonX2(canvas.dc(), &r, &fill, nullptr, nullptr, nullptr, nullptr, row.selected,
                          row.over, row.enabled, 2, 2, 16, 16, 6);
        // This painter is given no border set, so the fill reaches the top edge. The point is
        // mid-width because the rounded corners leave the ends of that row unpainted.
        EXPECT_EQ(canvas.At(40, 0), Of(Fill, row.frame)) << "rounded icon " << row.what;
        EXPECT_EQ(canvas.At(0, 0), kGround) << "its corners stay";

        canvas.Clear();
        DrawZColorChoser(canvas.dc(), &r, &border, nullptr, RGB(9, 8, 7), row.selected, row.over,
                         row.enabled);
        // The painter receives the enabled flag, yet the last row, with enabled 0 and selected 1,
        // must still show the Selected border. The inside is the given colour in every state.
        const State swatch = row.selected ? State::Selected : row.over ? State::Over : State::Default;
        EXPECT_EQ(canvas.At(40, 0), Of(Border, swatch)) << "swatch knows no disabled " << row.what;
        EXPECT_EQ(canvas.At(40, 15), RGB(9, 8, 7));
    }

    // The rounded text button: the pointer outranks the selection.
    const StateRow round[] = {
        {0, 1, 1, 0, 0, 1, State::Over, "over outranks selected"},
        {0, 0, 1, 0, 0, 1, State::Selected, "selected"},
        {0, 1, 0, 0, 0, 1, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : round) {
        TestCanvas canvas(80, 30, kGround);
        RECT r{0, 0, 80, 30};
        // In the first row both over and selected are set. The flat button above shows Selected
        // for the same flags, so the two painters cannot share one rule.
        DrawZRoundLabelButtonX(canvas.dc(), &r, &border, &fill, &font, "", row.selected, row.over,
                               row.enabled, 6);
        EXPECT_EQ(canvas.At(40, 0), Of(Border, row.frame)) << row.what;
        EXPECT_EQ(canvas.At(40, 15), Of(Fill, row.frame)) << row.what;
    }

    // The round button: focus outranks the selection; its gradient runs from the top set's
    // colour to the bottom set's, and the corners take the corner set's default.
    const StateRow maru[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 1, State::Selected, "selected"},
        {0, 1, 1, 0, 1, 1, State::Focus, "focus over selected"},
        {0, 1, 0, 0, 1, 1, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : maru) {
        TestCanvas canvas(60, 60, kGround);
        RECT r{0, 0, 60, 60};
        DrawZMaruButtonX(canvas.dc(), &r, &extra, &arrowBorder, &arrowFill, &font, "", row.focus,
                         row.selected, row.over, row.enabled);
        // The corners lie outside the circle and take the default colour of their set, even while
        // the button itself is focused or disabled.
        EXPECT_EQ(canvas.At(0, 0), Of(Extra, State::Default)) << "corner " << row.what;
        EXPECT_EQ(canvas.At(59, 59), Of(Extra, State::Default)) << "corner " << row.what;
        // Rows 2 and 57 each lie two rows inside the edge of the 60 pixel button, where the
        // gradient has already left its end colour a little; hence the allowance of 8.
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{28, 2, 32, 3}, Of(ArrowBorder, row.frame), 8))
            << "gradient top " << row.what;
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{28, 57, 32, 58}, Of(ArrowFill, row.frame), 8))
            << "gradient bottom " << row.what;
    }
}

TEST_F(PainterTest, TheGradientButtonHasRoundCornersAndAFrameRing)
{
    const StateRow rows[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 0, 0, 1, State::Selected, "selected"},
        {0, 1, 0, 0, 0, 1, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : rows) {
        TestCanvas canvas(80, 40, kGround);
        RECT r{0, 0, 80, 40};
        DrawZButtonX(canvas.dc(), &r, nullptr, &extra, &border, &arrowBorder, &arrowFill, &font,
                     "", row.selected, row.over, row.enabled);
        EXPECT_EQ(canvas.At(0, 0), Of(Extra, State::Default)) << "corner " << row.what;
        // Probed halfway along the sides, since the round corners cut the ring short at the ends
        // of row 0 and column 0.
        EXPECT_EQ(canvas.At(0, 20), Of(Border, row.frame)) << "left ring " << row.what;
        EXPECT_EQ(canvas.At(40, 0), Of(Border, row.frame)) << "top ring " << row.what;
        // Row 1 is the first one under the ring, and columns 30 to 49 keep clear of the corners.
        // The gradient has barely begun there.
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{30, 1, 50, 2}, Of(ArrowBorder, row.frame), 8))
            << "gradient top " << row.what;
    }
}

TEST_F(PainterTest, CheckBoxesTickOnlyWhenCheckedInTheirStateColours)
{
    // The canvas check box: box and caption by not enabled, button down, focus, over.
    const StateRow rows[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 0, 1, 0, State::Focus, "focus"},
        {0, 1, 1, 1, 1, 0, State::ButtonDown, "button down"},
        {0, 1, 0, 1, 1, 0, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : rows)
        for (int checked : {0, 1}) {
            // Each state is drawn both unticked and ticked, so that the unticked picture proves
            // the tick's pixel shows the box's fill when there is no tick.
            TestCanvas canvas(100, 24, kGround);
            RECT r{0, 0, 100, 24};
            // The 3 and 4 place the box within the rectangle; the probes below are counted from
            // that corner.
            DrawZCheckBoxX(canvas.dc(), &r, 3, 4, &border, &fill, &arrowBorder, &arrowFill, &mark,
                           &font, "", checked, row.over, row.enabled, row.down, row.focus);
            EXPECT_EQ(canvas.At(50, 0), Of(Border, State::Default)) << "the ground never changes";
            EXPECT_EQ(canvas.At(50, 12), Of(Fill, State::Default));
            // Column 3 is the left edge of the box, and (4, 5) is one pixel in from both edges,
            // just inside the frame.
            EXPECT_EQ(canvas.At(3, 12), Of(ArrowBorder, row.frame)) << "box frame " << row.what;
            EXPECT_EQ(canvas.At(4, 5), Of(ArrowFill, row.frame)) << "box fill " << row.what;
            // The tick knows just two states: Selected whenever the control is enabled, whatever
            // pointer, focus or button say, and Disabled otherwise.
            const State tick = row.enabled ? State::Selected : State::Disabled;
            EXPECT_EQ(canvas.At(3 + 6, 4 + 9),
                      checked ? Of(Mark, tick) : Of(ArrowFill, row.frame))
                << "tick " << checked << " " << row.what;
        }

    TestCanvas empty(20, 20, kGround);
    // Left equals right, so the width is 0 although the height is 15. The call asks for a tick and
    // a caption, so a painter that did not stop early would leave marks.
    RECT none{5, 5, 5, 20};
    DrawZCheckBoxX(empty.dc(), &none, 0, 0, &border, &fill, &arrowBorder, &arrowFill, &mark, &font,
                   "x", 1, 0, 1, 0, 0);
    EXPECT_TRUE(AreaColour(empty.dc(), empty.bounds(), kGround)) << "an empty rectangle draws nothing";
}

TEST_F(PainterTest, RadioButtonsDotOnlyWhenSelected)
{
    // The circle is 15 pixels across and the dot 7, both centred on (9, 10), which is the point
    // probed for the dot.
    const RECT circle{2, 3, 17, 18}, dot{6, 7, 13, 14};
    const StateRow rows[] = {
        {0, 0, 1, 0, 0, 0, State::Default, "default"},
        {0, 1, 1, 0, 0, 0, State::Over, "over"},
        {0, 1, 1, 1, 0, 0, State::ButtonDown, "button down"},
        {0, 1, 0, 1, 0, 0, State::Disabled, "not enabled"},
    };
    for (const StateRow& row : rows)
        for (int selected : {0, 1}) {
            TestCanvas canvas(100, 22, kGround);
            RECT r{0, 0, 100, 22};
            // Border and fill sets are null here, which means no surrounding box; the ground at
            // (60, 0) must then stay untouched.
            DrawZRadioButtonX(canvas.dc(), &r, &circle, &dot, nullptr, nullptr, &arrowBorder,
                              &arrowFill, &mark, &font, "", selected, row.down, row.over,
                              row.enabled);
            EXPECT_EQ(canvas.At(9, 3), Of(ArrowBorder, row.frame)) << "circle " << row.what;
            // Column 5 lies between the circle's line and the dot, which starts at 6, so this
            // pixel shows the inside whether or not the button is selected.
            EXPECT_EQ(canvas.At(5, 10), Of(ArrowFill, row.frame)) << "inside " << row.what;
            // As with the check box tick, the dot uses Selected when enabled and Disabled when
            // not, while circle and inside follow the row's state.
            const State ink = row.enabled ? State::Selected : State::Disabled;
            EXPECT_EQ(canvas.At(9, 10), selected ? Of(Mark, ink) : Of(ArrowFill, row.frame))
                << "dot " << selected << " " << row.what;
            EXPECT_EQ(canvas.At(60, 0), kGround) << "no box without border and fill sets";
        }
}

TEST_F(PainterTest, TheComboShowsItsPlaceholderOnlyForAnEmptyText)
{
    struct {
        const char* text;
        const char* placeholder;
        bool inkInPlaceholderColour;
        bool textInk;
    } rows[] = {
        {"", "", false, false},
        {"", nullptr, false, false},
        {"", "Choose", true, false},
        {"Tokyo", "Choose", false, true},
        {"Tokyo", nullptr, false, true},
    };
    for (const auto& row : rows) {
        TestCanvas canvas(160, 30, kGround);
        RECT r{0, 0, 160, 30};
        DrawZComboBoxX(canvas.dc(), &r, &border, &fill, &arrowBorder, &arrowFill, &font, row.text,
                       0, 0, 1, 0, 0, 0, row.placeholder, kPlaceholder);
        // Leaves out the border by one pixel and stops at 140, short of the arrow near the right
        // edge, so that text is the only thing found on the fill.
        Pixels px = Capture(canvas.dc(), RECT{1, 1, 140, 29});
        int placeholderInk = 0, other = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                // Ink counts as the placeholder's if its blue is over 100 and more than twice its
                // red: (0, 0, 255) passes, while the text's (1, 1, 1) fails and goes to the other
                // count.
                const COLORREF c = px.At(x, y);
                if (c == Of(Fill, State::Default)) continue;
                (GetBValue(c) > 2 * GetRValue(c) && GetBValue(c) > 100 ? placeholderInk : other)++;
            }
        EXPECT_EQ(placeholderInk > 0, row.inkInPlaceholderColour) << row.text << "|" << (row.placeholder ? row.placeholder : "(null)");
        EXPECT_EQ(other > 0, row.textInk) << row.text;
    }
}

// Fitting is judged by comparing whole pictures, so the test needs no knowledge of how wide any
// letter is on the machine it runs on.
TEST_F(PainterTest, FittingDrawsATooLongCaptionAtSixPointsNeverFive)
{
    // A caption of size 9 fitted into a box too narrow for any size looks exactly like the
    // same caption drawn at 6 without fitting, and not like it at 5.
    auto draw = [&](int size, int fit) {
        auto canvas = std::make_unique<TestCanvas>(200, 30, kGround);
        Fontable f = Font(size);
        f.SetFormat(DT_SINGLELINE | DT_VCENTER);  // no ellipsis: the ink shows the size
        // At 12 pixels wide, no size can hold the fourteen letters. The fitting therefore runs
        // down to its lower limit, which is what the test is after.
        RECT r{0, 0, 12, 30};
        DrawZLabelX2(canvas->dc(), &r, &border, &fill, &f, "Wwwwwwwwwwwwww", 0, 0, 1, fit, 0, 72,
                     nullptr, nullptr, nullptr, nullptr);
        return canvas;
    };
    auto fitted = draw(9, 1);
    EXPECT_TRUE(SamePicture(*fitted, *draw(6, 0)));
    EXPECT_FALSE(SamePicture(*fitted, *draw(5, 0)));
    // Shows that the fit flag changed something: the same caption at 9 without fitting must look
    // different.
    EXPECT_FALSE(SamePicture(*fitted, *draw(9, 0)));
}

TEST_F(PainterTest, LabelBorderPensSitOnOrBesideTheFillByTheirWidth)
{
    auto pen = [](int width, COLORREF c) {
        BrushPen p;
        p.SetPaintBl(1);
        p.SetPenWidth(width);
        p.SetPenCr(c);
        return p;
    };
    // One colour per side, so that a pen drawn on the wrong side is noticed.
    const COLORREF l = RGB(250, 0, 0), t = RGB(0, 250, 0), rt = RGB(0, 0, 250), b = RGB(250, 250, 0);
    Colorable white;
    white.SetDefCr(kGround);
    // The two widths are placed by different rules, so each has its own expectations. The fill
    // covers columns 10 to 49 and rows 10 to 29, as the right and bottom edges are exclusive.
    for (int width : {1, 3}) {
        TestCanvas canvas(60, 40, kGround);
        RECT r{10, 10, 50, 30};
        BrushPen pl = pen(width, l), pt = pen(width, t), pr = pen(width, rt), pb = pen(width, b);
        DrawZLabelX2(canvas.dc(), &r, &white, &white, &font, "", 0, 0, 1, 0, 0, 72, &pl, &pt, &pr, &pb);
        if (width == 1) {
            // A pen of width 1 on the left or top lies on the fill itself, whereas on the right or
            // bottom it lies just outside, at 50 and 30.
            EXPECT_EQ(canvas.At(10, 20), l) << "first column of the fill";
            EXPECT_EQ(canvas.At(30, 10), t) << "first row of the fill";
            EXPECT_EQ(canvas.At(50, 20), rt) << "one pixel right of the fill";
            EXPECT_EQ(canvas.At(30, 30), b) << "one pixel below the fill";
            EXPECT_EQ(canvas.At(9, 20), kGround);
        } else {
            // A pen of width 3 has its middle one pixel before the rectangle's edge: 10 - 1 = 9
            // covers 8 to 10 on the left, and 50 - 1 = 49 covers 48 to 50 on the right.
            for (int x : {8, 9, 10}) EXPECT_EQ(canvas.At(x, 20), l) << x << ": centred on 9";
            EXPECT_EQ(canvas.At(11, 20), kGround);
            for (int y : {8, 9, 10}) EXPECT_EQ(canvas.At(30, y), t) << y;
            for (int x : {48, 49, 50}) EXPECT_EQ(canvas.At(x, 20), rt) << x << ": centred on 49";
            for (int y : {28, 29, 30}) EXPECT_EQ(canvas.At(30, y), b) << y;
        }
    }
    // Width and colour are still set, so only the paint flag can stop the line. With white border
    // and fill on a white ground, any other colour would come from the pen.
    BrushPen off = pen(3, l);
    off.SetPaintBl(0);
    TestCanvas canvas(60, 40, kGround);
    RECT r{10, 10, 50, 30};
    DrawZLabelX2(canvas.dc(), &r, &white, &white, &font, "", 0, 0, 1, 0, 0, 72, &off, nullptr,
                 nullptr, nullptr);
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), kGround)) << "a pen not to be painted";
}

// The box takes only columns 150 to 249 of a 400 pixel canvas, which leaves room on both sides for
// text that runs out of it.
TEST_F(PainterTest, OverflowingEditTextRunsAwayFromItsAlignment)
{
    const char* longText = "A text far longer than its little box";
    struct {
        unsigned format;
        int overflow;
        bool inkRight, inkLeft;
    } rows[] = {
        {DT_SINGLELINE | DT_LEFT, 1, true, false},
        {DT_SINGLELINE | DT_RIGHT, 1, false, true},
        {DT_SINGLELINE | DT_LEFT, 0, false, false},
        {DT_SINGLELINE | DT_RIGHT, 0, false, false},
    };
    for (const auto& row : rows) {
        TestCanvas canvas(400, 20, kGround);
        Fontable f = font;
        f.SetFormat(row.format);
        // The alignment is set twice, in the format and here, where 2 stands for right and 0 for
        // left. The two must agree.
        f.SetHIchi(row.format & DT_RIGHT ? 2 : 0);
        RECT r{150, 0, 250, 20};
        DrawZEditBoxSen(canvas.dc(), &r, &border, &fill, nullptr, &f, longText, 0, 0, 1, 0, 0, 0,
                        0, row.overflow, nullptr, 0);
        // Starts 10 pixels beyond the box, so the border cannot be taken for text. With the
        // overflow flag 0, both sides must stay empty.
        EXPECT_EQ(Ink(canvas, RECT{260, 0, 400, 20}) > 0, row.inkRight) << row.format << row.overflow;
        EXPECT_EQ(Ink(canvas, RECT{0, 0, 140, 20}) > 0, row.inkLeft) << row.format << row.overflow;
    }
}

TEST_F(PainterTest, ThePasswordBoxShowsOneStarPerByteUpTo255)
{
    Fontable f = Font(6);
    f.SetFormat(DT_SINGLELINE | DT_LEFT);
    auto draw = [&](const std::string& text) {
        // The width must hold 255 stars at size 6, about 9 pixels for each. On a narrower canvas
        // the counts near the limit would all look the same.
        auto canvas = std::make_unique<TestCanvas>(2400, 20, kGround);
        RECT r{0, 0, 2400, 20};
        DrawZPassEditBoxSen(canvas->dc(), &r, &border, &fill, nullptr, &f, text.c_str(), 0, 0, 1,
                            0, 0);
        return canvas;
    };
    EXPECT_TRUE(SamePicture(*draw("abc"), *draw("***")));
    // Relies on the literal being two bytes long, as in Shift JIS. Compiled as UTF-8 it would have
    // three bytes and give three stars.
    EXPECT_TRUE(SamePicture(*draw("表"), *draw("xy"))) << "a byte, not a character, per star";
    EXPECT_FALSE(SamePicture(*draw("abc"), *draw("ab")));
    // The capture skips the border, so with no text only the fill may be found.
    EXPECT_EQ(Ink(*draw(""), RECT{1, 1, 2399, 19}, {Of(Fill, State::Default)}), 0);
    EXPECT_TRUE(SamePicture(*draw(std::string(300, 'a')), *draw(std::string(255, 'a'))));
    // Backs up the line before: as the 255th star can be seen, 300 bytes looking like 255 comes
    // from the limit and not from the edge of the canvas.
    EXPECT_FALSE(SamePicture(*draw(std::string(255, 'a')), *draw(std::string(254, 'a'))));

    TestCanvas off(60, 20, kGround);
    RECT r{0, 0, 60, 20};
    // Over, focus and selection are all set, yet the greys for not enabled must win. They come
    // from the painter and not from the colour sets passed in.
    DrawZPassEditBoxSen(off.dc(), &r, &border, &fill, nullptr, &f, "", 0, 1, 0, 1, 1);
    EXPECT_EQ(off.At(30, 0), RGB(0xE0, 0xE0, 0xE0)) << "fixed greys when not enabled";
    EXPECT_EQ(off.At(30, 10), RGB(0xEE, 0xEE, 0xEE));
}

TEST_F(PainterTest, CaptionMarksAndArrowsStandWhereTheirGeometrySays)
{
    const COLORREF ink = RGB(0x8A, 0x8A, 0x8A);
    TestCanvas canvas(140, 30, kGround);
    // Three cells of 30 pixels with gaps of 10. The third is drawn with a kind that has no mark
    // and must stay empty.
    RECT close{0, 0, 30, 30}, minimum{40, 0, 70, 30}, none{80, 0, 110, 30};
    DrawZWindowItemMark(canvas.dc(), &close, ZWINDOWITEM_CLOSE, ink);
    DrawZWindowItemMark(canvas.dc(), &minimum, ZWINDOWITEM_MINIMUM, ink);
    DrawZWindowItemMark(canvas.dc(), &none, 1, ink);
    EXPECT_EQ(canvas.At(7, 10), ink);
    EXPECT_EQ(canvas.At(14, 10), ink);
    EXPECT_EQ(canvas.At(40 + 10, 22), ink);
    EXPECT_EQ(canvas.At(40 + 19, 22), ink);
    EXPECT_EQ(canvas.At(40 + 20, 22), kGround) << "the end point is left out";
    EXPECT_TRUE(AreaColour(canvas.dc(), none, kGround));

    for (int selected : {0, 1}) {
        TestCanvas arrows(25, 26, kGround);
        // The two arrows share a canvas of 26 rows, the up arrow in rows 0 to 12 and the down
        // arrow in 13 to 25.
        RECT up{0, 0, 25, 13}, down{0, 13, 25, 26}, plain{0, 0, 25, 13};
        DrawZUpDownArrow(arrows.dc(), &up, &border, &fill, &arrowBorder, &arrowFill, ZUPDOWN_UP,
                         selected, 1);
        // Drawn with both flags 0 after the up arrow was drawn with its own, so the down arrow
        // must show default colours whatever state its neighbour has.
        DrawZUpDownArrow(arrows.dc(), &down, &border, &fill, &arrowBorder, &arrowFill, ZUPDOWN_DOWN,
                         0, 0);
        // The up arrow always has the pointer over it, so the second pass shows that selected
        // outranks over.
        const State s = selected ? State::Selected : State::Over;
        EXPECT_EQ(arrows.At(2, 2), Of(Fill, s));
        EXPECT_EQ(arrows.At(12, 8), Of(ArrowFill, s)) << "the up arrow's broad end is low";
        EXPECT_EQ(arrows.At(12, 13 + 6), Of(ArrowFill, State::Default));
        EXPECT_EQ(arrows.At(12, 13 + 2), Of(Fill, State::Default));

        TestCanvas blank(25, 13, kGround);
        DrawZUpDownArrow(blank.dc(), &plain, &border, &fill, &arrowBorder, &arrowFill, 32780, 0, 0);
        // Inset by one pixel to leave the border out; the inside must be plain fill.
        EXPECT_TRUE(AreaColour(blank.dc(), RECT{1, 1, 24, 12}, Of(Fill, State::Default)))
            << "no arrow for another direction";
    }
}

TEST_F(PainterTest, IconButtonsDrawTheStatesIconOrNone)
{
    HICON def = SolidIcon(RGB(10, 200, 10)), over = SolidIcon(RGB(200, 10, 10)),
          sel = SolidIcon(RGB(10, 10, 200)), dis = SolidIcon(RGB(90, 90, 90));
    struct {
        int selected, over, enabled;
        // Varies by row so that the last one can leave it out. The state is still Over then, and a
        // missing icon must not be replaced by that of another state.
        HICON overIcon;
        COLORREF seen;
        const char* what;
    } rows[] = {
        {0, 0, 1, over, RGB(10, 200, 10), "default"},
        {0, 1, 1, over, RGB(200, 10, 10), "over"},
        {1, 1, 1, over, RGB(10, 10, 200), "selected"},
        {1, 1, 0, over, RGB(90, 90, 90), "not enabled"},
        {0, 1, 1, nullptr, kGround, "no over icon: no icon, not the default one"},
    };
    for (const auto& row : rows) {
        TestCanvas canvas(60, 40, kGround);
        RECT r{0, 0, 60, 40};
        // The icons go in the order disabled, selected, over, default. Both flags for selected and
        // over are set in the third row, where the selected icon must win.
        DrawZIconButtonXStr(canvas.dc(), &r, dis, sel, row.overIcon, def, row.selected, row.over,
                            row.enabled, 5, 4, 16, 16, nullptr, nullptr, nullptr);
        // The 16 x 16 icon placed at (5, 4) covers columns 5 to 20 and rows 4 to 19. Each icon has
        // one colour, so the whole area can be compared with a single value.
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{5, 4, 21, 20}, row.seen)) << row.what;
        EXPECT_EQ(canvas.At(4, 4), kGround);
    }
    // The caption under the icon moves right by the left indent, on every paint alike.
    Fontable f = font;
    f.SetFormat(DT_SINGLELINE | DT_LEFT | DT_TOP);
    const RECT text{0, 22, 60, 40};
    // Tests strips one pixel wide from left to right in the caption's rows and returns the first
    // one with ink, or -1 if the caption left none.
    auto firstInkColumn = [&](int indent) {
        f.SetLeftIndent(indent);
        TestCanvas canvas(60, 40, kGround);
        RECT r{0, 0, 60, 40};
        for (int i = 0; i < 2; ++i)
            DrawZIconButtonXStr(canvas.dc(), &r, dis, sel, over, def, 0, 0, 1, 5, 4, 16, 16, &f,
                                "Il", &text);
        for (int x = 0; x < 60; ++x)
            if (Ink(canvas, RECT{x, 22, x + 1, 40}) > 0) return x;
        return -1;
    };
    const int plain = firstInkColumn(0);
    // Stops the test if the caption was not drawn at all; the difference measured below would
    // otherwise mean nothing.
    ASSERT_GE(plain, 0);
    EXPECT_EQ(firstInkColumn(4), plain + 4);
    // The icons were made by SolidIcon and belong to this test, so they are destroyed once the
    // last paint is done.
    for (HICON i : {def, over, sel, dis}) DestroyIcon(i);
}

TEST_F(PainterTest, TheRoundLabelButtonIsBoldOnlyWhileEnabledAndSelected)
{
    Fontable f = Font(14);
    f.SetFormat(DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // All four states used here are white, the ground's colour, so frame and fill vanish and only
    // the caption's pixels are counted.
    Colorable ground;
    ground.SetDefCr(kGround);
    ground.SetOverCr(kGround);
    ground.SetSelectCr(kGround);
    ground.SetDisableCr(kGround);
    // The weight of the letters is measured by their number of inked pixels: the same caption in
    // bold covers more of them.
    auto ink = [&](int selected, int over, int enabled) {
        TestCanvas canvas(120, 30, kGround);
        RECT r{0, 0, 120, 30};
        DrawZRoundLabelButtonX(canvas.dc(), &r, &ground, &ground, &f, "Minimise", selected, over,
                               enabled, 6);
        return Ink(canvas, RECT{0, 0, 120, 30});
    };
    const int thin = ink(0, 0, 1);
    EXPECT_GT(thin, 0);
    EXPECT_GT(ink(1, 0, 1), thin);
    // The pointer outranks the selection for this button's colours but must not affect its weight,
    // which follows the selected flag.
    EXPECT_EQ(ink(1, 1, 1), ink(1, 0, 1)) << "the pointer keeps the bold weight";
    // The grey ink of the disabled state still differs from the ground and is counted in full, so
    // a smaller number means thinner letters and not paler ones.
    EXPECT_LT(ink(1, 0, 0), ink(1, 0, 1)) << "not bold while disabled";
}

TEST_F(PainterTest, TheHitTestsAnswerOneOrZero)
{
    // The segment runs from (0, 0) to (10, 0), followed by the circle's centre and radius. A
    // distance equal to the radius counts as a hit: 4 above the segment is 1.
    EXPECT_EQ(CollisionLC(0, 0, 10, 0, 5, 4, 4), 1);
    EXPECT_EQ(CollisionLC(0, 0, 10, 0, 14, 0, 4), 1);
    // The distance is taken to the end of the segment, not to its endless line: 15 - 10 = 5 is
    // more than the radius 4, while 14 gives exactly 4 and hits.
    EXPECT_EQ(CollisionLC(0, 0, 10, 0, 15, 0, 4), 0);
    // The point comes first, then the two ends. (5, 5) lies on the diagonal, and moving it down by
    // one pixel is enough to miss.
    EXPECT_EQ(isPointOnSegment(5, 5, 10, 10, 0, 0), 1);
    EXPECT_EQ(isPointOnSegment(5, 6, 10, 10, 0, 0), 0);
}

// Draws a sheet of controls to be looked at; the only thing asserted is that the picture is saved.
TEST_F(PainterTest, GalleryOfFaces)
{
    TestCanvas canvas(460, 200, RGB(250, 250, 250));
    HDC dc = canvas.dc();
    Fontable f = Font(9);
    // The usual format plus the bit for centring: 0x8024 + 1.
    f.SetFormat(0x8025);
    // Each set gets a colour only for the state that the calls below bring out. The tick needs
    // just the selected one, since it is drawn for a control that is checked and enabled.
    Colorable frame, ground, top, bottom, tick, wall;
    frame.SetDefCr(0xB2B2B2);
    ground.SetDefCr(0xF4F4F4);
    top.SetDefCr(0xFAFAFA);
    bottom.SetDefCr(0xE0E0E0);
    tick.SetSelectCr(0x8A8A8A);
    wall.SetDefCr(RGB(250, 250, 250));
    int x = 10;
    // Hands out the rectangles of the first row from left to right and moves x on by the width and
    // a gap of 10: the first of width 80 spans 10 to 90 and the next starts at 100.
    auto next = [&](int w) {
        RECT r{x, 10, x + w, 40};
        x += w + 10;
        return r;
    };
    RECT r = next(80);
    DrawZButtonX(dc, &r, nullptr, &wall, &frame, &top, &bottom, &f, "ZButtonX", 0, 0, 1);
    r = next(80);
    DrawZButtonX2(dc, &r, &frame, &ground, &f, "ZButtonX2", 0, 0, 1);
    r = next(30);
    DrawZMaruButtonX(dc, &r, &wall, &top, &bottom, &f, "", 0, 0, 0, 1);
    r = next(80);
    DrawZRoundLabelButtonX(dc, &r, &frame, &ground, &f, "Label", 1, 0, 1, 6);
    r = next(100);
    // The text is empty, so the face shows the placeholder in its own colour.
    DrawZComboBoxX(dc, &r, &frame, &ground, &frame, &frame, &f, "", 0, 0, 1, 0, 0, 0, "選択",
                   0xB2B2B2);
    x = 10;
    r = RECT{10, 60, 110, 84};
    DrawZCheckBoxX(dc, &r, 2, 4, &wall, &wall, &frame, &ground, &tick, &f, "チェック", 1, 0, 1, 0, 0);
    RECT circle{2, 3, 17, 18}, dot{6, 7, 13, 14};
    r = RECT{120, 60, 220, 84};
    // The circle and the dot are given relative to the control's rectangle, so the values used at
    // the origin in the radio test also serve here at (120, 60).
    DrawZRadioButtonX(dc, &r, &circle, &dot, nullptr, nullptr, &frame, &ground, &tick, &f, "ラジオ", 1,
                      0, 0, 1);
    r = RECT{230, 60, 330, 84};
    DrawZEditBoxSen(dc, &r, &frame, &ground, nullptr, &f, "Edit", 0, 0, 1, 0, 0, 0, 0, 0, nullptr, 0);
    r = RECT{340, 60, 440, 84};
    DrawZLabelKaiwaButtonX(dc, &r, nullptr, &ground, &f, "Bubble", 0, 1, 0, 1);
    const int items[] = {ZWINDOWITEM_MINIMUM, ZWINDOWITEM_MAXIMUM, ZWINDOWITEM_RESTORE,
                         ZWINDOWITEM_CLOSE};
    for (int i = 0; i < 4; ++i) {
        // Cells 40 wide at steps of 50: the second one spans 60 to 100.
        RECT b{10 + 50 * i, 100, 50 + 50 * i, 130};
        DrawZWindowItemMark(dc, &b, items[i], 0x8A8A8A);
    }
    EXPECT_TRUE(canvas.Save("ZPainter"));
}
