// The colour choosers: a swatch's colour text, caption and tooltip; the chooser and the
// system colour dialog (answered through the modal hook); the explanation of the chooser
// with explanation; the icon swatch; the palette's layout, hover and click notices, its
// more-colours chooser; the shared pop-up re-targeted by a second opener; and the ends
// of the palette's hover loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZColorPopup.h"
#include "ZLabelX.h"
#include "ZSetsumeiPopup.h"
#include "ZSharedIcons.h"

namespace {
// The control constructors take a plain char*, so this drops the const of a literal. The result
// must be treated as read-only.
char* Text(const char* s) { return const_cast<char*>(s); }

// The three colours are well apart, so a pixel check can tell the swatch, its normal frame and its
// hover frame from one another.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kFrame = RGB(0, 0, 160);
constexpr COLORREF kOverFrame = RGB(0, 160, 0);

// Asks the swatch's tooltip control for its text. A tool is identified by window and id together,
// so both must match what the swatch registered, or the zeroed buffer comes back empty.
std::string TooltipText(ZColorItem& item)
{
    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = item.GetHWND();
    info.uId = 0;
    info.lpszText = text;
    // The buffer size goes in wParam, which keeps the control from writing past the 80 bytes.
    SendMessageA(item.GetHTool(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

RECT PlaceIn(HWND child, HWND parent)
{
    RECT r{};
    GetWindowRect(child, &r);
    // A null source window means screen coordinates. The rectangle is passed as two points, so
    // both corners are moved into the parent's client coordinates in one call.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Answers the colour dialog with `colour` (or a cancel) and keeps what it was asked.
struct ColourDialog {
    // A copy of the dialog's structure as the control filled it in. It stays readable after the
    // call has returned.
    CHOOSECOLORA asked{};
    int calls = 0;
    void Answer(COLORREF colour, bool ok = true)
    {
        // The handler captures this object, so the object must stay in place while the handler is
        // installed; the destructor removes it. Calling Answer again replaces the answer but keeps
        // the call count.
        ModalRecorder::Handler([this, colour, ok](ZModalCall* call) -> INT_PTR {
            // Any other modal call is answered with IDOK and leaves the count and the copy alone.
            if (call->kind != ZMODAL_CHOOSECOLOR) return IDOK;
            auto* dialog = static_cast<CHOOSECOLORA*>(call->data);
            // The copy is taken before the answer is written, so asked.rgbResult is the colour
            // that the dialog would have started from.
            asked = *dialog;
            ++calls;
            // FALSE is how the colour dialog reports a cancel, and the structure is left as it
            // was.
            if (!ok) return FALSE;
            dialog->rgbResult = colour;
            return TRUE;
        });
    }
    ~ColourDialog() { ModalRecorder::Clear(); }
};

// The whole wParam is compared, id and notification code together, so the bare id ZCOLOR_SWATCH
// and the same id with ZSWATCH_PICKED are told apart.
std::vector<Heard> Commands(const CommandListener& l, WPARAM wParam)
{
    std::vector<Heard> out;
    for (const Heard& h : l.heard)
        if (h.wParam == wParam) out.push_back(h);
    return out;
}

class ColourTest : public testing::Test {
protected:
    // The host is declared first and so destroyed last, after the listener and after the controls
    // that a test creates on it.
    TestHost host{420, 320};
    Shown<CommandListener> listener;
    void SetUp() override { listener.Show(host, 11); }
    // Counts the commands that arrived at the host window itself, as opposed to those told to the
    // listener.
    size_t HostHeard(WPARAM wParam) const
    {
        size_t n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (m.wParam == wParam) ++n;
        return n;
    }
};
}  // namespace

TEST_F(ColourTest, ASwatchShowsItsColourTextAsCaptionAndTooltip)
{
    Shown<ZColorItem> item(Text(""), 10, 10, 40, 24);
    // The caption is already there before the control has a window; the tooltip needs one and is
    // checked after Show.
    EXPECT_EQ(CaptionOf(*item), "0,0,0");
    item.Show(host, 3);
    ASSERT_NE(item->GetHTool(), nullptr);
    // A component keeps its low byte: 300 - 256 = 44. With fewer than three numbers the last one
    // is blue and the missing ones are 0, so "10,20" is red 10 and blue 20. The huge values give
    // what the 32-bit limits give: 0x7FFFFFFF ends in 255 and 0x80000000 in 0.
    struct {
        const char* text;
        int red, green, blue;
        const char* caption;
    } cases[] = {
        {"255,128,0", 255, 128, 0, "255,128,0"},
        {"300,0,0", 44, 0, 0, "44,0,0"},
        {"10,20", 10, 0, 20, "10,0,20"},
        {"12", 0, 0, 12, "0,0,12"},
        {"99999999999,0,-99999999999", 255, 0, 0, "255,0,0"},
    };
    for (const auto& c : cases) {
        item->SetRGBs(c.text);
        EXPECT_EQ(item->GetRmyColor(), c.red) << c.text;
        EXPECT_EQ(item->GetGmyColor(), c.green) << c.text;
        EXPECT_EQ(item->GetBmyColor(), c.blue) << c.text;
        EXPECT_EQ(CaptionOf(*item), c.caption);
        EXPECT_STREQ(item->GetRGBs(), c.caption);
        EXPECT_EQ(TooltipText(*item), c.caption);
    }
    EXPECT_EQ(SendMessageA(item->GetHTool(), TTM_GETTOOLCOUNT, 0, 0), 1)
        << "each colour renews the one tool";
    // 300 keeps 44, 256 keeps 0, and -1, with all its bits set, keeps 255.
    item->SetMyCR(300, 256, -1);
    EXPECT_EQ(item->GetMyCR(), RGB(44, 0, 255)) << "each component's low byte";
}

TEST_F(ColourTest, TheInitialColourTellsLaterChanges)
{
    Shown<ZColorItem> item(Text(""), 10, 10, 40, 24);
    // The spaces are on purpose: the caption is rebuilt as "1,2,3", so comparing it with the text
    // as given would report a change at once.
    item->SetInitRGBs("1, 2, 3");
    EXPECT_EQ(item->IsUpdate(), 0) << "the loaded colour's own text is the initial caption";
    item->SetRGBs("1,2,4");
    EXPECT_EQ(item->IsUpdate(), 1);
    // Going back to the first colour clears the update state, so it is a comparison with the
    // initial value and not a flag that stays set.
    item->SetMyCR(RGB(1, 2, 3));
    EXPECT_EQ(item->IsUpdate(), 0);
}

TEST_F(ColourTest, ASwatchPaintsItsColourInsideTheStateFrame)
{
    Shown<ZColorItem> item(Text(""), 10, 10, 40, 24);
    item->GetPenC()->SetDefCr(kFrame);
    item->GetPenC()->SetOverCr(kOverFrame);
    item->SetMyCR(kRed);
    HWND h = item.Show(host, 3).GetHWND();
    // The inner rectangle keeps two pixels away from each side of the 40 by 24 swatch, while the
    // next check looks only at its top row, where the frame is.
    EXPECT_TRUE(AreaColour(h, RECT{2, 2, 38, 22}, kRed));
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 40, 1}, kFrame));
    // The frame is checked from inside the callback, because the hover look lasts only as long as
    // the pointer stays.
    input::HoverWhile(h, 5, 5, [&] { EXPECT_TRUE(AreaColour(h, RECT{0, 0, 40, 1}, kOverFrame)); });
    input::Click(h, 5, 5);
    ASSERT_EQ(HostHeard(3), 1u);
    EXPECT_EQ(item->isSelect(), 1) << "a click toggles the selection";
    EXPECT_TRUE(SaveGallery("ZColorItem", h));
}

TEST_F(ColourTest, TheChooserTakesTheDialogsColourAndNotifies)
{
    Shown<ZColorItemChooser> chooser(Text(""), 10, 10, 24, 24);
    chooser->SetListener(listener.get());
    HWND h = chooser.Show(host, 4).GetHWND();
    ColourDialog dialog;
    // The answer has to be in place before the click, since the dialog is modal and the click does
    // not return until it is answered.
    dialog.Answer(RGB(10, 20, 30));
    input::Click(h, 5, 5);
    ASSERT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.asked.hwndOwner, h);
    EXPECT_EQ(dialog.asked.Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(dialog.asked.rgbResult, 0u) << "starts from black";
    EXPECT_NE(dialog.asked.lpCustColors, nullptr);
    EXPECT_EQ(chooser->GetMyCR(), RGB(10, 20, 30));
    EXPECT_EQ(CaptionOf(*chooser), "10,20,30");
    // One choice is told twice, to the parent window and to the listener. Both get the control's
    // id, and the listener also finds the control's window in lParam.
    EXPECT_EQ(HostHeard(4), 1u);
    ASSERT_EQ(Commands(*listener, 4).size(), 1u);
    EXPECT_EQ(Commands(*listener, 4)[0].lParam, reinterpret_cast<LPARAM>(h));
}

TEST_F(ColourTest, ACancelledOrDraggedAwayChoiceChangesNothing)
{
    Shown<ZColorItemChooser> chooser(Text(""), 10, 10, 24, 24);
    chooser->SetListener(listener.get());
    chooser->SetMyCR(kRed);
    HWND h = chooser.Show(host, 4).GetHWND();
    ColourDialog dialog;
    dialog.Answer(RGB(10, 20, 30), false);
    input::Click(h, 5, 5);
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(chooser->GetMyCR(), kRed);
    EXPECT_EQ(HostHeard(4), 0u);
    EXPECT_TRUE(listener->heard.empty());
    // Pressed, dragged off and released: no dialog, as with every button.
    dialog.Answer(RGB(10, 20, 30));
    // The chooser is 24 pixels wide, so x = 60 is well outside. The answer was set to accept
    // again, so a dialog opened by mistake would show in the colour as well as in the count.
    input::Drag(h, POINT{5, 5}, POINT{60, 5});
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(chooser->GetMyCR(), kRed);
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ColourTest, TheChoosersExplanationUnfoldsWhileHovered)
{
    Shown<ZColorItemChooserPopup> chooser(Text(""), 10, 10, 24, 24);
    chooser->SetPopupStr("その他の色を選びます");
    // A short delay lets the explanation open within the time that the test hovers.
    chooser->SetHoverDelay(10);
    HWND h = chooser.Show(host, 5).GetHWND();
    ASSERT_NE(chooser->GetSetsumeiPopup()->GetHWND(), nullptr);
    // While the pointer is over it the chooser holds the mouse capture, which lets it see the
    // pointer leave. Afterwards the capture must be free again.
    input::HoverWhile(h, 5, 5, [&] {
        EXPECT_EQ(chooser->isMouseOver(), 1);
        EXPECT_EQ(chooser->IsVisiblePopup(), 1);
        EXPECT_EQ(GetCapture(), h);
    });
    EXPECT_EQ(chooser->isMouseOver(), 0);
    EXPECT_EQ(chooser->IsVisiblePopup(), 0) << "folds when the pointer leaves";
    EXPECT_NE(GetCapture(), h);

    bool heldCapture = false;
    // The posted move starts the hover loop. The function given to RunSoon then notes who holds
    // the capture, which proves that the loop was running, and posts the quit from inside it.
    PostMessageA(h, WM_MOUSEMOVE, 0, At(5, 5));
    RunSoon([&] {
        heldCapture = GetCapture() == h;
        PostQuitMessage(4);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-40, -40)); });
    EXPECT_TRUE(heldCapture);
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    // A nested loop that takes WM_QUIT off the queue has to pass it on, or the program never ends.
    // The exit code 4 shows that the same quit came through.
    EXPECT_EQ(end.exitCode, 4);
}

TEST_F(ColourTest, TheIconSwatchShowsItsColourAsABarAndToggles)
{
    Shown<ZColorItemICon> swatch(Text(""), 10, 10, 24, 24);
    swatch->SetDefIcon(GetFolderIcon());
    swatch->SetMyCR(kRed);
    swatch->SetListener(listener.get());
    HWND h = swatch.Show(host, 6).GetHWND();
    // The bar covers the rows from 19 to 21 of the 24 pixel high swatch, below the icon.
    EXPECT_TRUE(AreaColour(h, RECT{2, 19, 22, 22}, kRed)) << "the bar at the bottom";
    input::Click(h, 5, 5);
    EXPECT_EQ(swatch->isSelect(), 1);
    input::Click(h, 5, 5);
    EXPECT_EQ(swatch->isSelect(), 0);
    // The selection goes on and off again, and each of the two clicks is told to both the host and
    // the listener.
    EXPECT_EQ(HostHeard(6), 2u);
    EXPECT_EQ(Commands(*listener, 6).size(), 2u);
    EXPECT_TRUE(SaveGallery("ZColorItemICon", h));
}

namespace {
// The shared pop-up's palette, 170 x 140, as a child of the test window at (10, 10).
class PaletteTest : public ColourTest {
protected:
    Shown<ZColorPanel> panel{Text(""), 10, 10, 170, 140};
    HWND area = nullptr;
    void SetUp() override
    {
        // The base class has to run first, since it shows the listener that is handed to the
        // palette below. The area's handle is read last because it exists only once the panel has
        // been shown.
        ColourTest::SetUp();
        panel.Show(host, 20);
        panel->SetColorChoListener(listener.get());
        area = panel->GetCanpusPanelArea()->GetHWND();
    }
    // Where the swatch at (row, column) lands in the area's client coordinates.
    static POINT Centre(int row, int column)
    {
        // Swatches are 15 pixels wide and start every 16 from a margin of 5. They are drawn one
        // pixel up and left, and 7 more reaches the middle: row 6, column 1 gives (27, 107).
        return POINT{5 + 16 * column - 1 + 7, 5 + 16 * row - 1 + 7};
    }
};
}  // namespace

TEST_F(PaletteTest, ItsPartsAndColoursSitWhereTheyBelong)
{
    ZPanelColorChoseElement* last = panel->GetColorCho(6, 9);
    ASSERT_NE(last, nullptr);
    // Column 9 starts at 5 + 16 * 9 = 149 and row 6 at 5 + 16 * 6 = 101; adding 15 gives the right
    // and bottom edges.
    EXPECT_EQ(last->GetLeft(), 149);
    EXPECT_EQ(last->GetTop(), 101);
    EXPECT_EQ(last->GetRight(), 164);
    EXPECT_EQ(last->GetBottom(), 116);
    // A COLORREF keeps red in its lowest byte, so this value is red 0x70, green 0x30 and blue
    // 0xA0.
    EXPECT_EQ(last->GetMyCR(), 0xA03070u);
    EXPECT_STREQ(panel->GetColorCho(6, 1)->GetRGBs(), "255,0,0");
    // Rows run from 0 to 6, and a place outside the palette gives null. Looking up by pointer
    // works the same way for an element that the palette does not own.
    EXPECT_EQ(panel->GetColorCho(7, 0), nullptr);
    EXPECT_EQ(panel->GetColorCho(last), last);
    ZPanelColorChoseElement stranger;
    EXPECT_EQ(panel->GetColorCho(&stranger), nullptr);

    RECT chooser = PlaceIn(panel->GetSonotaCho()->GetHWND(), panel.hwnd());
    EXPECT_EQ(chooser.left, 2);
    EXPECT_EQ(chooser.top, 117);
    EXPECT_EQ(chooser.right - chooser.left, 20);
    RECT label = PlaceIn(panel->GetSonotaLb()->GetHWND(), panel.hwnd());
    EXPECT_EQ(label.left, 22);
    EXPECT_EQ(label.top, 115);
    EXPECT_EQ(CaptionOf(*panel->GetSonotaLb()), "その他の色");
    RECT box = PlaceIn(area, panel.hwnd());
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom - box.top, 115);

    // Swatches show 1 px up and left of their canvas place; inside their frame, their colour.
    EXPECT_TRUE(AreaColour(area, RECT{21, 101, 34, 114}, kRed));
    // Row 6, column 1 has its place at (21, 101) and is drawn from (20, 100), so this strip, one
    // pixel high, is its top frame.
    EXPECT_TRUE(AreaColour(area, RECT{20, 100, 35, 101}, 0xE9E9E9)) << "the normal frame";
}

TEST_F(PaletteTest, HoveringTellsTheListenerAndAClickPicksTheSwatch)
{
    ZPanelColorChoseElement* red = panel->GetColorCho(6, 1);
    POINT at = Centre(6, 1);
    input::HoverWhile(area, at.x, at.y, [&] {
        EXPECT_EQ(panel->GetCanpusPanelArea()->GetMouseOnElm(), red);
        EXPECT_EQ(red->isMouseOver(), 1);
        EXPECT_TRUE(AreaColour(area, RECT{20, 100, 35, 101}, 0x008CFF)) << "orange frame";
        // Press and release are posted while the pointer hovers, so they are handled during the
        // hover. Pumping after it delivers whatever is left.
        PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, At(at.x, at.y));
        PostMessageA(area, WM_LBUTTONUP, 0, At(at.x, at.y));
    });
    PumpMessages();
    std::vector<Heard> hovers = Commands(*listener, ZCOLOR_SWATCH);
    // Hovering may be told more than once, so the test asks for at least one notice, while exactly
    // one pick is required.
    ASSERT_FALSE(hovers.empty());
    EXPECT_EQ(hovers[0].lParam, reinterpret_cast<LPARAM>(red));
    std::vector<Heard> picks = Commands(*listener, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED));
    ASSERT_EQ(picks.size(), 1u);
    // For palette notices lParam is a pointer to the swatch element, not a window handle, because
    // the swatches are drawn on the area and have no windows of their own.
    EXPECT_EQ(reinterpret_cast<ZPanelColorChoseElement*>(picks[0].lParam)->GetMyCR(), kRed);
    EXPECT_EQ(HostHeard(ZCOLOR_SWATCH), 1u) << "the click also rises through the panel";
    EXPECT_EQ(red->isSelect(), 0);
    EXPECT_EQ(red->isMouseOver(), 0) << "the pointer left";
    EXPECT_EQ(panel->GetCanpusPanelArea()->GetMouseOnElm(), nullptr);
    EXPECT_NE(GetCapture(), area);
}

TEST_F(PaletteTest, APressShowsTheSwatchPressedAndADragAwayPicksNothing)
{
    ZPanelColorChoseElement* black = panel->GetColorCho(0, 1);
    POINT at = Centre(0, 1);
    // Only the press is posted, without a release, so the pressed look can be checked while the
    // button counts as held.
    PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, At(at.x, at.y));
    PumpMessages();
    EXPECT_EQ(black->isSelect(), 1);
    EXPECT_TRUE(AreaColour(area, RECT{20, 4, 35, 5}, 0xEEEEEE)) << "the pressed frame";
    // Moved off the palette with the button held, released there.
    input::Drag(area, POINT{at.x, at.y}, POINT{at.x, 200}, 3);
    EXPECT_EQ(black->isSelect(), 0);
    EXPECT_TRUE(Commands(*listener, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED)).empty());
    EXPECT_EQ(HostHeard(ZCOLOR_SWATCH), 0u);
    // The drag has ended the first press, so this click begins with no swatch under the pointer
    // noted and must find it from its own position.
    input::Click(area, at.x, at.y);
    EXPECT_EQ(Commands(*listener, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED)).size(), 1u)
        << "a click where no hover came first still picks the swatch under it";
}

TEST_F(PaletteTest, TheMoreColoursChooserReportsToTheListenerAndThePanel)
{
    ColourDialog dialog;
    dialog.Answer(RGB(1, 2, 3));
    // Unlike the swatches the chooser has its own window, so it is clicked in its own coordinates
    // and its notice carries that window's handle.
    HWND chooser = panel->GetSonotaCho()->GetHWND();
    input::Click(chooser, 10, 10);
    ASSERT_EQ(dialog.calls, 1);
    EXPECT_EQ(panel->GetSonotaCho()->GetMyCR(), RGB(1, 2, 3));
    ASSERT_EQ(Commands(*listener, ZCOLOR_MORE).size(), 1u);
    EXPECT_EQ(Commands(*listener, ZCOLOR_MORE)[0].lParam, reinterpret_cast<LPARAM>(chooser));
    EXPECT_EQ(HostHeard(ZCOLOR_MORE), 1u);
}

TEST_F(PaletteTest, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    POINT at = Centre(2, 2);
    bool heldCapture = false;
    PostMessageA(area, WM_MOUSEMOVE, 0, At(at.x, at.y));
    RunSoon([&] {
        // Holding the capture here shows that the quit is posted inside the area's hover loop and
        // not before it or after it.
        heldCapture = GetCapture() == area;
        PostQuitMessage(6);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(area, WM_MOUSEMOVE, 0, At(-40, -40)); });
    EXPECT_TRUE(heldCapture);
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 6);
    EXPECT_NE(GetCapture(), area);
}

TEST_F(PaletteTest, TheHoverLoopEndsWithItsWindow)
{
    POINT at = Centre(2, 2);
    bool ran = false;
    input::HoverWhile(area, at.x, at.y, [&] {
        // The capture is checked before the window is destroyed. The loop then has to notice that
        // its window is gone and return, or HoverWhile would never come back.
        ran = GetCapture() == area;
        DestroyWindow(area);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(area));
}

TEST_F(ColourTest, TheSharedPopUpReportsToItsLastOpener)
{
    // The pop-up is created with no size. It gets one from Move when it is opened, and the palette
    // has to grow with it to the full 170 by 140.
    Shown<ZColorPopup> pop(Text(""), 0, 0, 0, 0);
    pop.Show(host, 1);
    ZColorPanel* palette = pop->GetColorPanel();
    // The first opener.
    pop->SetListener(listener.get());
    // The pop-up and its palette each hold a listener of their own, so an opener has to set both.
    // The second opener below does the same.
    palette->SetColorChoListener(listener.get());
    pop->Move(120, 120, 170, 140, TRUE);
    PumpMessages();
    RECT panelBox = PlaceIn(palette->GetHWND(), pop.hwnd());
    EXPECT_EQ(panelBox.right - panelBox.left, 170);
    EXPECT_EQ(panelBox.bottom - panelBox.top, 140);
    EXPECT_TRUE(SaveGallery("ZColorPopup", pop.hwnd()));
    // A second opener re-targets it: the swatches and the more-colours chooser.
    Shown<CommandListener> second;
    second.Show(host, 12);
    // Sent by hand to stand for the pop-up losing the focus between its two openers.
    SendMessageA(pop.hwnd(), WM_KILLFOCUS, 0, 0);
    pop->SetListener(second.get());
    palette->SetColorChoListener(second.get());
    HWND area = palette->GetCanpusPanelArea()->GetHWND();
    // The point (30, 30) lies in the swatch at row 1, column 1, which is drawn from 20 to 35 both
    // ways.
    input::Click(area, 30, 30);
    ColourDialog dialog;
    dialog.Answer(RGB(7, 8, 9));
    input::Click(palette->GetSonotaCho()->GetHWND(), 10, 10);
    EXPECT_EQ(Of(listener->heard, WM_COMMAND).size(), 0u) << "the first opener hears nothing";
    EXPECT_EQ(Commands(*second, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED)).size(), 1u);
    EXPECT_EQ(Commands(*second, ZCOLOR_MORE).size(), 1u);
    EXPECT_EQ(HostHeard(ZCOLOR_SWATCH), 0u) << "the pop-up keeps the palette's notices";
}
