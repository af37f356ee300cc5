// The output dialog's frame and the side-menu pop-up as real windows: where the tab
// control and the three output buttons go, which action a button's click reaches, the
// print action's message, and the pop-up's one framed rectangle painted without erasing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZButton.h"
#include "ZSakuhyoDialog.h"
#include "ZSideMenuPopup.h"
#include "ZTabControl.h"

namespace {
// Casts away const for parameters declared as char*; the text is still a literal, so nothing may
// write through the pointer.
char* Text(const char* s) { return const_cast<char*>(s); }

// Turns a position and a size into a RECT, whose right and bottom edges are exclusive: Box(10, 35,
// 480, 310) ends at right 490 and bottom 345.
RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Compares the control's outer window rectangle, in the client coordinates of `parent`, with
// `want`; on a mismatch the failure text gives the actual position and size.
testing::AssertionResult Placed(ZControl* c, HWND parent, RECT want)
{
    RECT r;
    GetWindowRect(c->GetHWND(), &r);
    // GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so a count of
    // 2 converts both corners.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << r.left << ", " << r.top << ") "
                                       << r.right - r.left << " x " << r.bottom - r.top;
}

std::string WindowTextOf(HWND h)
{
    // Zero-filled, so a failed read gives an empty string; a text longer than 63 bytes comes back
    // cut.
    char text[64] = {};
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// A dialog that notes which action ran; the print action stays the frame's.
class Recording : public ZSakuhyoDialog {
public:
    Recording() : ZSakuhyoDialog(Text("帳票出力"), 80, 60, 500, 400, nullptr) {}
    LRESULT OnDisplayBt(HWND hwnd, WPARAM w, LPARAM l) override
    {
        // Noted before the base handler runs, so the entry is already there while the base action
        // works; the other two overrides keep the same order.
        ran.push_back("display");
        return ZSakuhyoDialog::OnDisplayBt(hwnd, w, l);
    }
    LRESULT OnPreviewBt(HWND hwnd, WPARAM w, LPARAM l) override
    {
        ran.push_back("preview");
        return ZSakuhyoDialog::OnPreviewBt(hwnd, w, l);
    }
    LRESULT OnJikkouBt(HWND hwnd, WPARAM w, LPARAM l) override
    {
        ran.push_back("print");
        return ZSakuhyoDialog::OnJikkouBt(hwnd, w, l);
    }
    std::vector<std::string> ran;
};

// Makes the client area of a framed window `w` x `h`.
void SetClientSize(HWND hwnd, int w, int h)
{
    // The frame's thickness is outer size minus client size, and adding it to the wanted client
    // size gives the new outer size. With an outer width of 516 around a client width of 500,
    // asking for 700 sets 516 + 700 - 500 = 716. A client rectangle starts at 0, so its right and
    // bottom are its width and height.
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + w - client.right,
                 outer.bottom - outer.top + h - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
}
}  // namespace

TEST(ZSakuhyoDialog, LaysOutTheTabControlAndTheThreeOutputButtons)
{
    Shown<Recording> dialog;
    dialog.Show(nullptr, 100);
    char cls[64] = {};
    GetClassNameA(dialog.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zsakuhyooperatedialog");
    // WS_OVERLAPPEDWINDOW is several bits, so the masked value is compared with the whole
    // constant; a plain truth test would pass with just one of them set.
    EXPECT_EQ(GetWindowLongPtrA(dialog.hwnd(), GWL_STYLE) & WS_OVERLAPPEDWINDOW,
              static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
    // The expected places follow the client size w x h: the tab control is w - 20 by h - 90, the
    // print button starts at w - 110, the other two lie 110 and 220 further left, and all three
    // have their top at h - 50. For 700 x 300 that gives a 680 x 210 tab control and buttons at
    // 590, 480 and 370, top 250. The second case is wider but lower, so both directions are tested
    // apart.
    const struct {
        int w, h;
        RECT tab, display, preview, print;
    } cases[] = {
        {500, 400, Box(10, 35, 480, 310), Box(170, 350, 100, 22), Box(280, 350, 100, 22),
         Box(390, 350, 100, 22)},
        {700, 300, Box(10, 35, 680, 210), Box(370, 250, 100, 22), Box(480, 250, 100, 22),
         Box(590, 250, 100, 22)},
    };
    for (const auto& c : cases) {
        // Names the client width in a failure, which tells the two cases apart.
        SCOPED_TRACE(c.w);
        SetClientSize(dialog.hwnd(), c.w, c.h);
        EXPECT_TRUE(Placed(dialog->GetTabControl(), dialog.hwnd(), c.tab));
        EXPECT_TRUE(Placed(dialog->GetDisplayButton(), dialog.hwnd(), c.display));
        EXPECT_TRUE(Placed(dialog->GetPreviewButton(), dialog.hwnd(), c.preview));
        EXPECT_TRUE(Placed(dialog->GetPrintButton(), dialog.hwnd(), c.print));
    }
    EXPECT_EQ(WindowTextOf(dialog->GetDisplayButton()->GetHWND()), "画面出力");
    EXPECT_EQ(WindowTextOf(dialog->GetPreviewButton()->GetHWND()), "プレビュー");
    EXPECT_EQ(WindowTextOf(dialog->GetPrintButton()->GetHWND()), "印刷");
    EXPECT_EQ(GetDlgCtrlID(dialog->GetPrintButton()->GetHWND()), ZSAKUHYO_PRINT);
    EXPECT_EQ(dialog->GetTabList()->GetHeaderCount(), 0);
    EXPECT_EQ(dialog->SaveFile(), 1);
    EXPECT_EQ(dialog->ReadFile(), 1);
    EXPECT_EQ(dialog->SetData(), 1);
    EXPECT_EQ(dialog->ClearData(), 1);
    // The loop leaves the window at 700 x 300, so the size is set back before the picture is
    // saved.
    SetClientSize(dialog.hwnd(), 500, 400);
    SaveGallery("ZSakuhyoDialog", dialog.hwnd());
}

// Pixels of a window much darker than a button face: the strokes of its caption.
static int DarkPixels(HWND hwnd)
{
    int n = 0;
    // Adds 1 for each pixel whose three channels sum to less than 288, an average below 0x60. A
    // grey of 0x40 sums to 192 and counts; one of 0xE0 sums to 672 and does not. The sum makes the
    // order of the channels irrelevant.
    for (uint32_t p : CaptureChild(hwnd).rgb) n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60;
    return n;
}

TEST(ZSakuhyoDialog, ShowsItsButtonCaptionsAndOnlyTheTabsItsListHolds)
{
    Shown<Recording> dialog;
    dialog.Show(nullptr, 100);
    SetClientSize(dialog.hwnd(), 500, 400);
    // The casts give the braced list one element type, which the range-for needs to deduce it.
    for (ZControl* b : {static_cast<ZControl*>(dialog->GetDisplayButton()),
                        static_cast<ZControl*>(dialog->GetPreviewButton()),
                        static_cast<ZControl*>(dialog->GetPrintButton())}) {
        SCOPED_TRACE(WindowTextOf(b->GetHWND()));
        EXPECT_GT(DarkPixels(b->GetHWND()), 20) << "the caption is drawn on the button";
    }
    // The strip shows the dialog's tab list, empty until a derived dialog fills it.
    EXPECT_EQ(dialog->GetTabControl()->GetList(), dialog->GetTabList());
    EXPECT_EQ(FindWindowExA(dialog->GetTabControl()->GetHWND(), nullptr, "ztab", nullptr), nullptr);
}

TEST(ZSakuhyoDialog, EachButtonReachesItsActionAndPrintShowsTheTestMessage)
{
    Shown<Recording> dialog;
    dialog.Show(nullptr, 100);
    // Empties the recorder first, so the count below covers only the messages of these three
    // clicks.
    ModalRecorder::Clear();
    // The point (50, 11) is the middle of a 100 x 22 button.
    input::Click(dialog->GetDisplayButton()->GetHWND(), 50, 11);
    input::Click(dialog->GetPreviewButton()->GetHWND(), 50, 11);
    input::Click(dialog->GetPrintButton()->GetHWND(), 50, 11);
    EXPECT_EQ(dialog->ran, (std::vector<std::string>{"display", "preview", "print"}));
    std::vector<RecordedModal> shown = ModalRecorder::Calls();
    // Stops the test here unless exactly one message was recorded, as shown[0] would otherwise be
    // read from an empty vector. Display and preview must therefore show none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "OnJikkouBt");
    EXPECT_EQ(shown[0].caption, "test");
    EXPECT_EQ(shown[0].owner, dialog.hwnd());

    // Other commands get the default processing.
    EXPECT_EQ(SendMessageA(dialog.hwnd(), WM_COMMAND, 1, 0), 0);
    EXPECT_EQ(dialog->ran.size(), 3u);
}

TEST(ZSideMenuPopup, PaintsOneFramedRectangleWithoutErasing)
{
    // Declared before the pop-up, so it is destroyed after it and outlives the window it owns.
    TestHost owner(200, 200);
    Shown<ZSideMenuPopup> popup(Text("menu"), 100, 100, 160, 240);
    // Frame and background get two distinct colours before the window is shown, so the pixel
    // checks below can tell one from the other.
    popup->GetPenC()->SetDefCr(RGB(40, 90, 160));
    popup->GetBackGroundC()->SetDefCr(RGB(235, 240, 250));
    popup.Show(owner.hwnd(), 12);
    char cls[64] = {};
    GetClassNameA(popup.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZSideMenuPopup");
    EXPECT_TRUE(GetWindowLongPtrA(popup.hwnd(), GWL_STYLE) & WS_POPUP);
    // A WS_POPUP window has an owner rather than a parent, hence GW_OWNER.
    EXPECT_EQ(GetWindow(popup.hwnd(), GW_OWNER), owner.hwnd());
    EXPECT_EQ(popup->GetId(), 12u);
    EXPECT_EQ(popup->GetAccordWidth(), 1);
    popup->SetAccordWidth(180);
    EXPECT_EQ(popup->GetAccordWidth(), 180);

    // A nonzero answer tells Windows that the background needs no further erasing, so the paint
    // has to cover the whole client area itself.
    EXPECT_EQ(SendMessageA(popup.hwnd(), WM_ERASEBKGND, 0, 0), 1);
    // The four edges, each one pixel thick, and the interior together cover all 160 x 240 pixels.
    // Right and bottom are exclusive, so the last row is 239 to 240; the corners belong to two
    // edges and are checked twice.
    const struct {
        RECT area;
        COLORREF colour;
    } parts[] = {
        {RECT{0, 0, 160, 1}, RGB(40, 90, 160)},   {RECT{0, 239, 160, 240}, RGB(40, 90, 160)},
        {RECT{0, 0, 1, 240}, RGB(40, 90, 160)},   {RECT{159, 0, 160, 240}, RGB(40, 90, 160)},
        {RECT{1, 1, 159, 239}, RGB(235, 240, 250)},
    };
    for (const auto& p : parts) EXPECT_TRUE(AreaColour(popup.hwnd(), p.area, p.colour));
    SaveGallery("ZSideMenuPopup", popup.hwnd());
}
