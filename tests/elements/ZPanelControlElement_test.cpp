// The element base: its defaults, captions and their update test, the display value, the
// background box and the text drawn at the borrowed offsets on a memory-DC canvas, the
// focus notices to the canvas panel, the reset, and the tooltip record.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "Pixels.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "core/Draw.h"

namespace {
// A kind that draws its background box and its caption, as most kinds do.
class BoxElement : public ZPanelControlElement {
public:
    void Draw(HDC dc) override
    {
        // The base Draw goes first: the two helpers take no DC, so they depend on the one handed
        // over here. The box comes before the text, which it would otherwise cover.
        ZPanelControlElement::Draw(dc);
        DrawElementBack();
        DrawElementStr(PeekCaption());
    }
};

// Positions the element and lends it the canvas's offsets by pointer. A later ScrollTo therefore
// moves the drawing without another call, and the canvas has to live as long as the element is
// drawn.
void Place(ZPanelControlElement& e, TestCanvas& c, int l, int t, int w, int h)
{
    e.Move(l, t, w, h, 0);
    e.SetDrawLeft(c.LeftOffset());
    e.SetDrawTop(c.TopOffset());
}

// A child window of a TestHost to host elements: their notices go to its parent.
struct Host {
    TestHost host{300, 200};
    HWND area = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, host.hwnd(),
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ~Host() { DestroyWindow(area); }
};
}  // namespace

TEST(ZPanelControlElement, StartsWithTheFrameworksColoursAndFlags)
{
    ZPanelControlElement e;
    // One row for each colour set and one column for each state. The values are COLORREF, blue in
    // the high byte, so the last background colour 0xFFFFFA is a very light tint with red at 250.
    struct {
        Colorable* set;
        COLORREF def, over, select, down, disabled, focus, selection;
    } sets[] = {
        {e.GetBackGroundC(), 0xFFFFFF, 0xF4F4F4, 0xEEEEEE, 0xE0E0E0, 0xEEEEEE, 0xE0E0E0, 0xFFFFFA},
        {e.GetPenC(), 0xFFFFFF, 0xF4F4F4, 0xEEEEEE, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xFFF8F0},
        {e.GetFuchiC(), 0xE0E0E0, 0xB2B2B2, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xFFFFFA},
    };
    for (const auto& s : sets) {
        EXPECT_EQ(s.set->GetDefCr(), s.def);
        EXPECT_EQ(s.set->GetOverCr(), s.over);
        EXPECT_EQ(s.set->GetSelectCr(), s.select);
        EXPECT_EQ(s.set->GetOnLbtDownCr(), s.down);
        EXPECT_EQ(s.set->GetDisableCr(), s.disabled);
        EXPECT_EQ(s.set->GetFocusCr(), s.focus);
        EXPECT_EQ(s.set->GetSelectionCr(), s.selection);
    }
    const Colorable* text = e.GetFontable()->GetFontC();
    EXPECT_EQ(text->GetDisableCr(), 0xB2B2B2u);
    EXPECT_EQ(text->GetSelectionCr(), text->GetDefCr());
    EXPECT_EQ(e.isEnable(), 1);
    // The five flags are added so that one check covers them: the sum is 0 when none of them is
    // set.
    EXPECT_EQ(e.isFocus() + e.isSelect() + e.isSelection() + e.isHidden() + e.isMouseOver(), 0);
    EXPECT_EQ(e.GetInitLabelCr(), 0xD3D3D3u);
    EXPECT_STREQ(e.PeekCaption(), "");
    EXPECT_EQ(e.GetDrawLeft(), 0);  // no offsets yet
}

TEST(ZPanelControlElement, UpdateComparesTheCaptionWithTheInitialOne)
{
    ZPanelControlElement e;
    // Setting the initial caption also loads the caption itself, so the element starts out
    // unchanged.
    e.SetInitCaption("abc");
    EXPECT_EQ(e.IsUpdate(), 0);
    e.SetCaption("abd");
    EXPECT_EQ(e.IsUpdate(), 1);
    // IsUpdate compares the two texts and keeps no flag of edits, so going back to the initial
    // text counts as no change.
    e.SetCaption("abc");
    EXPECT_EQ(e.IsUpdate(), 0);
    // The copies handed out are the element's own, each fresh.
    char* first = e.GetCaption();
    first[0] = 'X';
    EXPECT_STREQ(e.GetCaption(), "abc");
    EXPECT_STREQ(e.GetInitCaption(), "abc");
    EXPECT_STREQ(e.GetKoumokuValue(), "abc");
    // The setting's value is the caption under another name: writing it replaces the caption, and
    // reading it above gave the caption.
    e.SetKoumokuValue("q");
    EXPECT_STREQ(e.PeekCaption(), "q");
    // The selection loads the same way.
    e.SetInitSelect(1);
    EXPECT_EQ(e.isSelect(), 1);
    EXPECT_EQ(e.GetInitSelect(), 1);
    // Keeps the current caption as the previous one. InitControl then empties the caption and
    // drops the kept copy, which reads as null and not as an empty text.
    e.PreparePrevCaption();
    EXPECT_STREQ(e.GetPrevCaption(), "q");
    e.InitControl();
    EXPECT_STREQ(e.PeekCaption(), "");
    EXPECT_EQ(e.GetPrevCaption(), nullptr);
    e.SetCaption("z");
    e.SelectedClear();
    EXPECT_STREQ(e.PeekCaption(), "");
}

// The caption is printed with the format when it is wholly a number, then the zeros after the
// decimal point are cut and commas added if wanted. "1234.500" with "%.2f" becomes 1234.50, then
// 1234.5, then 1,234.5; "2.000" loses its point as well and becomes 2.
TEST(ZPanelControlElement, DisplayValuePrintsNumbersWithTheFormatAndCommas)
{
    ZPanelControlElement e;
    struct {
        const char* caption;
        const char* format;
        int kanma;
        const char* shown;
    } cases[] = {
        {"1234.500", "%.2f", 0, "1234.5"},
        {"1234.500", "%.2f", 1, "1,234.5"},
        {"12a", "%.2f", 1, "12a"},           // not wholly a number: unchanged
        {"1234567", "", 1, "1,234,567"},
        {"", "%.2f", 0, ""},
        {"2.000", "%.3f", 0, "2"},
        {"5", "%.1f%%", 0, ""},              // a format that prints more than a number
        {"2.5", "%s", 0, "2.5"},             // a format that would read a text: not used
        {"2.5", "%f %f", 0, "2.5"},          // two conversions: not used
    };
    // The format ends up in a printf-style call with one number, so it may hold a single number
    // conversion and no more. "%s" would take the number for a pointer and "%f %f" would read a
    // second argument that is not there; both leave the caption as it is.
    for (const auto& c : cases) {
        e.SetCaption(c.caption);
        e.SetValueFormat(c.format);
        e.SetKanmaBl(c.kanma);
        EXPECT_STREQ(e.GetElementStrValue(), c.shown) << c.caption << " " << c.format;
    }
}

TEST(ZPanelControlElement, FixedTextFieldsAreCutBetweenWholeCharacters)
{
    ZPanelControlElement e;
    // The last character is a two-byte one whose second byte, 0x5C, is also the backslash. With
    // 126 bytes before it, only its first byte would fit in 127, so the cut drops it whole and 126
    // remain.
    std::string name(126, 'n');
    name += "\x83\x5C";  // 128 bytes: the last character does not fit in 127
    e.SetKoumokuName(name.c_str());
    EXPECT_EQ(std::string(e.GetKoumokuName()), std::string(126, 'n'));
    e.SetMyClassName(name.c_str());
    EXPECT_EQ(std::strlen(e.GetMyClassName()), 126u);
    // The format field is shorter than the names: 63 of the 100 bytes are kept.
    std::string format(100, '%');
    e.SetValueFormat(format.c_str());
    EXPECT_EQ(std::strlen(e.GetValueFormat()), 63u);
}

// Each row sets the four flags and names the colours that win. Selection and focus each win over
// hover, and disabled wins over the rest. Only the colours needed to tell the states apart are
// set; the others are the defaults.
TEST(ZPanelControlElement, BackgroundBoxTakesTheStateColoursAtTheOffsets)
{
    // The odd ground colour RGB(1, 2, 3) is none of the element's colours, so a pixel that was not
    // painted can be recognised.
    TestCanvas c(120, 60, RGB(1, 2, 3));
    BoxElement e;
    Place(e, c, 21, 11, 40, 20);  // client (20, 10) - (60, 30) at rest
    e.GetBackGroundC()->SetOverCr(RGB(0, 200, 0));
    e.GetPenC()->SetOverCr(RGB(0, 100, 0));
    e.GetBackGroundC()->SetSelectionCr(RGB(0, 0, 200));
    struct {
        int enabled, selection, focus, over;
        COLORREF fill, frame;
    } cases[] = {
        {1, 0, 0, 0, 0xFFFFFF, 0xFFFFFF},
        {1, 0, 0, 1, RGB(0, 200, 0), RGB(0, 100, 0)},
        {1, 1, 0, 1, RGB(0, 0, 200), 0xFFF8F0},
        {1, 0, 1, 1, 0xE0E0E0, 0xE0E0E0},
        {0, 1, 1, 1, 0xEEEEEE, 0xE0E0E0},  // disabled, whatever else holds
    };
    for (const auto& k : cases) {
        c.Clear();
        e.isEnable(k.enabled);
        e.isSelection(k.selection);
        e.isFocus(k.focus);
        e.isMouseOver(k.over);
        // The caption is empty so that no text lies on the fill, which is checked as one solid
        // colour.
        e.SetCaption("");
        e.Draw(c.dc());
        // The fill is checked one pixel inside the box on each side, as the outermost pixels
        // belong to the frame, whose top row is checked next.
        EXPECT_TRUE(AreaColour(c.dc(), RECT{21, 11, 59, 29}, k.fill)) << k.enabled << k.over;
        EXPECT_TRUE(AreaColour(c.dc(), RECT{20, 10, 60, 11}, k.frame)) << k.enabled << k.over;
        EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 120, 10}, RGB(1, 2, 3)));
    }
    // Scrolled by 10 and 5 the same box lands 10 left and 5 up.
    c.Clear();
    e.isEnable(1);
    e.isSelection(0);
    e.isFocus(0);
    e.isMouseOver(0);
    // The offsets grow from 1 to 11 and 6, so the box now starts at (21 - 11, 11 - 6) = (10, 5)
    // and its inside at (11, 6).
    c.ScrollTo(11, 6);
    e.Draw(c.dc());
    EXPECT_TRUE(AreaColour(c.dc(), RECT{11, 6, 49, 24}, 0xFFFFFF));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{50, 0, 120, 60}, RGB(1, 2, 3)));
    c.Save("ZPanelControlElement_box");
}

TEST(ZPanelControlElement, TextThatNeverFitsIsDrawnAtSixPoints)
{
    const char* text = "WWWWWWWWWWWWWWWWWWWW";
    // The same text drawn by the element with the fit flag and drawn plainly at 6 points
    // gives the same picture.
    TestCanvas fitted(200, 40), reference(200, 40);
    BoxElement e;
    // Twenty wide letters cannot fit in 30 pixels at any size allowed, so the fitting has to stop
    // at its lower limit of 6 points.
    Place(e, fitted, 1, 1, 30, 30);
    e.SetCaptionSizeFitBl(1);
    e.SetCaption(text);
    e.Draw(fitted.dc());
    BoxElement plain;
    Place(plain, reference, 1, 1, 30, 30);
    plain.GetFontable()->SetFontSize(6);
    plain.SetCaption(text);
    plain.Draw(reference.dc());
    // The whole canvases are compared, so the position of the text has to agree as well as its
    // size.
    Pixels a = Capture(fitted.dc(), fitted.bounds()), b = Capture(reference.dc(), reference.bounds());
    EXPECT_EQ(a.rgb, b.rgb);
    // A text that fits keeps its size: it differs from the 6-point picture.
    TestCanvas roomy(200, 40);
    BoxElement wide;
    // At 190 pixels wide a single letter fits at the normal size. Without this half, a flag that
    // forced 6 points on each text would pass.
    Place(wide, roomy, 1, 1, 190, 30);
    wide.SetCaptionSizeFitBl(1);
    wide.SetCaption("W");
    wide.Draw(roomy.dc());
    TestCanvas small(200, 40);
    BoxElement six;
    Place(six, small, 1, 1, 190, 30);
    six.GetFontable()->SetFontSize(6);
    six.SetCaption("W");
    six.Draw(small.dc());
    EXPECT_NE(Capture(roomy.dc(), roomy.bounds()).rgb, Capture(small.dc(), small.bounds()).rgb);
}

TEST(ZPanelControlElement, DisabledTextTakesTheDisabledColour)
{
    TestCanvas c(100, 40);
    BoxElement e;
    Place(e, c, 1, 1, 100, 40);
    // The disabled background and frame are made white, so that red or black pixels can come from
    // the text alone.
    e.GetBackGroundC()->SetDisableCr(0xFFFFFF);
    e.GetPenC()->SetDisableCr(0xFFFFFF);
    e.GetFontable()->SetFontSize(20);
    e.GetFontable()->GetFontC()->SetDisableCr(RGB(255, 0, 0));
    e.isEnable(0);
    // Solid squares at 20 points give many pixels of the pure text colour, where thin strokes
    // might give mostly blended edge pixels.
    e.SetCaption("■■");
    e.Draw(c.dc());
    Pixels p = Capture(c.dc(), c.bounds());
    int red = 0, black = 0;
    for (uint32_t px : p.rgb) {
        // Captured pixels hold red in the high byte, so red is 0xFF0000 here, while RGB(255, 0, 0)
        // as a COLORREF is 0x0000FF.
        if (px == 0xFF0000) ++red;
        if (px == 0x000000) ++black;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(black, 0);
}

TEST(ZPanelControlElement, FocusNoticesGoToTheHostsParent)
{
    Host h;
    ZPanelControlElement e;
    // Show creates no window for the element: it stores the given handle and the id, as the next
    // two checks read back.
    e.Show(h.area, 7);
    EXPECT_EQ(e.GetHWND(), h.area);
    EXPECT_EQ(e.GetId(), 7u);
    e.OnSetFocus(h.area, 0, 0);
    EXPECT_EQ(e.isFocus(), 1);
    e.OnKillFocus(h.area, 0, 0);
    EXPECT_EQ(e.isFocus(), 0);
    auto got = h.host.received(WM_COMMAND);
    ASSERT_EQ(got.size(), 2u);
    // Gaining and losing the focus send the same command with the same element, so a receiver has
    // to ask the element which of the two happened.
    for (const auto& m : got) {
        EXPECT_EQ(LOWORD(m.wParam), ZELEMENT_FOCUS_MOVED);
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(&e));
    }
}

// Nearly each property is first moved away from its default, so that a field the reset forgets, or
// one it clears by mistake, is noticed.
TEST(ZPanelControlElement, ResetClearsStateButKeepsWhoItIs)
{
    Host h;
    ZPanelControlElement e;
    e.Show(h.area, 3);
    e.SetMyClassName("Kind");
    e.SetInitCaption("start");
    e.Move(1, 2, 3, 4, 0);
    e.isSelect(1);
    e.isEnable(0);
    e.isHidden(1);
    e.SetKoumokuName("key");
    e.SetValueFormat("%.1f");
    e.SetKanmaBl(1);
    e.SetSisyagonyu_intBl(1);
    e.SetRowNum(5);
    e.GetBackGroundC()->SetDefCr(RGB(9, 9, 9));
    ZPanelControlElement other;
    // The parent list holds a reference to an element on the stack. The reset has to drop the
    // entry without deleting the element.
    e.GetParentList()->AddZPanelControlWrapElement(&other);
    e.initialize();
    EXPECT_EQ(e.GetWidth(), 0);
    EXPECT_EQ(e.isSelect(), 0);
    EXPECT_EQ(e.isEnable(), 1);
    EXPECT_EQ(e.isHidden(), 0);
    EXPECT_STREQ(e.GetKoumokuName(), "");
    EXPECT_STREQ(e.GetValueFormat(), "");
    EXPECT_EQ(e.GetKanmaBl(), 0);
    EXPECT_EQ(e.GetRowNum(), 0);
    EXPECT_EQ(e.GetParentList()->GetCount(), 0);
    EXPECT_STREQ(e.PeekCaption(), "");
    // Kept: the initial caption, the kind, the styles, the rounding flags, the id, the host.
    EXPECT_STREQ(e.GetInitCaption(), "start");
    EXPECT_STREQ(e.GetMyClassName(), "Kind");
    EXPECT_EQ(e.GetBackGroundC()->GetDefCr(), RGB(9, 9, 9));
    EXPECT_EQ(e.GetSisyagonyu_intBl(), 1);
    EXPECT_EQ(e.GetId(), 3u);
    EXPECT_EQ(e.GetHWND(), h.area);
}

TEST(ZPanelControlElement, TooltipRecordCoversTheHostThenTheElement)
{
    Host h;
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, 1, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, h.area, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(tip, nullptr);
    ZPanelControlElement e;
    e.Show(h.area, 1);
    e.Move(30, 40, 50, 20, 0);
    e.SetCaption("tip");
    // The first record covers the host window's client area, 200 wide, and not yet the element;
    // RenewToolInfoRect narrows it to the element's own rectangle.
    e.CreateToolInfoRect(tip);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(e.GetToolInfo()->rect.right, 200);
    e.RenewToolInfoRect(tip);
    TOOLINFOA got{};
    // The tooltip control needs the structure's size before it fills it in, and it finds the tool
    // by the pair of window handle and uId.
    got.cbSize = sizeof got;
    got.hwnd = h.area;
    got.uId = e.GetToolInfo()->uId;
    ASSERT_TRUE(SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&got)));
    // The element was lent no offsets, so the rectangle is its plain position: left 30 and bottom
    // 40 + 20 = 60.
    EXPECT_EQ(got.rect.left, 30);
    EXPECT_EQ(got.rect.bottom, 60);
    DestroyWindow(tip);
}
