// The settings dialog of the chart program: a page shown centred over the dimmed main
// window, closing it on the theme page switching the program's theme, and closing it on
// the analysis line page writing bunsekitb back when the table changed, and every control of
// every page found by its canvas under the pointer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DimmedGallery.h"
#include "Gallery.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ShadowPanel.h"
#include "ZCanpusPanelXArea.h"
#include "../support/Input.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelElementList.h"
#include "shell/ChartHome.h"
#include "shell/MainPanel.h"
#include "shell/SetteiDialog.h"
#include "shell/ThemaColorP.h"
#include "VersionP.h"
#include "model/BunsekiList.h"
#include "view/BunsekiP2.h"

namespace {
char g_empty[] = "";

// Builds the window tree the tests share: the host, then the program object made on the host's
// handle, then the main panel shown inside the host. Members are destroyed in reverse order, so
// the panel goes first and the host last; keep this order of declaration.
struct DialogInHost {
    TestHost host{1000, 700};
    std::unique_ptr<ChartApliElement> apli;
    std::unique_ptr<Shown<MainPanel>> panel;
    DialogInHost()
    {
        SetWindowPos(host.hwnd(), nullptr, 100, 100, 1000, 700, SWP_NOZORDER);
        apli = MakeApli(host.hwnd());
        panel = std::make_unique<Shown<MainPanel>>(g_empty, 0, 0, 0, 0, apli.get());
        panel->Show(host, 1);
        (*panel)->UpdateThemaColor();
        // The panel gets its working size of 980 by 640 here, and the pump lets the messages of
        // that resize run out before a test opens the dialog over it.
        MoveWindow(panel->hwnd(), 0, 0, 980, 640, TRUE);
        PumpMessages();
    }
    SetteiDialog* dialog() { return (*panel)->GetSetteiDialog(); }
};
}  // namespace

TEST(SetteiDialog, VersionPageStandsCentredOnTheMainWindow)
{
    DialogInHost t;
    t.panel->get()->ShowSettingsPage(MainPanel::PAGE_VERSION);
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(t.dialog()->GetHWND()));
    RECT r;
    GetWindowRect(t.dialog()->GetHWND(), &r);
    // The host's outer rectangle runs from (100, 100) to (1100, 800), with its centre at (600,
    // 450). The dialog's centre comes to 310 + 300 = 610 and 300 + 175 = 475, so these numbers
    // hold only for the placement made in DialogInHost.
    EXPECT_EQ(r.left, 310);
    EXPECT_EQ(r.top, 300);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 350);
    EXPECT_EQ(t.dialog()->ShownPage(), MainPanel::PAGE_VERSION);
    EXPECT_TRUE(IsWindowVisible(t.apli->GetShadowPanel()->GetHWND()));
    PumpUntil([] { return false; }, 500);  // the shadow fades in to its dimming
    SaveDimmedGallery("SetteiDialog_Version", t.host.hwnd(), t.apli->GetShadowPanel()->GetHWND(),
                      {t.dialog()->GetHWND()});
    // Sent, not posted: the dialog's window procedure has dealt with the close before the call
    // returns, and the pump then takes whatever it left in the queue.
    SendMessageA(t.dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
}

TEST(SetteiDialog, ClosingOnTheThemePageAsksTheMainWindowForTheChosenTheme)
{
    DialogInHost t;
    t.panel->get()->ShowSettingsPage(MainPanel::PAGE_THEMA);
    PumpMessages();
    ThemaColorP* page = t.dialog()->GetThemaPage();
    EXPECT_TRUE(page->GetLightOption()->isSelect()) << "the current theme is chosen";
    // Both options are set by hand, so exactly one is selected whether or not the setter clears
    // its partner. ChosenThema then answers 1 for the dark one.
    page->GetDarkOption()->isSelect(1);
    page->GetLightOption()->isSelect(0);
    EXPECT_EQ(t.panel->get()->ChosenThema(), 1);
    // The pixels are read from the window below, so the page must be painted again with the new
    // choice first.
    InvalidateRect(page->GetHWND(), nullptr, TRUE);
    PumpMessages();
    // The choices' circles stand out from the page as enabled controls do.
    for (ZPanelRadioButtonElement* option : {page->GetLightOption(), page->GetDarkOption()}) {
        HWND area = page->GetCanpusPanelArea()->GetHWND();
        // Element positions are in the page's own coordinates; taking off the draw offset turns
        // them into client coordinates of the canvas, which ClientPixel reads.
        const int x = option->GetLeft() - page->GetDrawLeft(), y = option->GetTop() - page->GetDrawTop();
        const auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        // The darkest pixel of the circle's left half: its ring (the dot stays in the middle).
        COLORREF ring = ClientPixel(area, x + 1, y + 1);
        // The search starts from the pixel at the option's corner, which lies outside the circle
        // and so gives the page's colour to compare with.
        const COLORREF ground = ring;
        // Looks at 4 columns by 17 rows, x + 2 to x + 5 and y + 3 to y + 19, and keeps the pixel
        // with the lowest sum of red, green and blue.
        for (int cy = y + 3; cy < y + 20; ++cy)
            for (int cx = x + 2; cx < x + 6; ++cx)
                if (const COLORREF c = ClientPixel(area, cx, cy); sum(c) < sum(ring)) ring = c;
        // The sums run from 0 to 765, and 3 * 0x40 is 192: an average difference of 64 in each
        // channel. A ring of 0x808080 (384) on white (765) differs by 381 and passes.
        EXPECT_GE(std::abs(sum(ground) - sum(ring)), 3 * 0x40) << std::hex << ring << " on " << ground;
    }
    PumpUntil([] { return false; }, 500);
    SaveDimmedGallery("SetteiDialog_Thema", t.host.hwnd(), t.apli->GetShadowPanel()->GetHWND(),
                      {t.dialog()->GetHWND()});
    // Drops the commands heard so far, so that the one found below can only come from closing the
    // dialog.
    t.host.clear();
    SendMessageA(t.dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    bool asked = false;
    // The low word of wParam carries the command number, and lParam must equal the panel's own
    // parameter for the theme page; a 302 with another lParam does not count.
    for (const HostMessage& m : t.host.received(WM_COMMAND))
        asked = asked || (LOWORD(m.wParam) == 302 && m.lParam == t.panel->get()->ThemaPageParam());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
}

TEST(SetteiDialog, TheAnalysisLinePageWritesBunsekitbBackOnlyWhenItChanged)
{
    DialogInHost t;
    TempDir dir("vkbunseki");
    const std::string path = dir.File("bunseki.db");
    // Two lines with different names, so that deleting one later leaves a known survivor.
    MakeBunsekiDb(path, {{"転換線", "1", "1,2,3", "1", "1", "", "1", "9", "", "4,5,6"},
                         {"独自線", "1", "7,8,9", "2", "2", "", "2", "12", "", "7,8,9"}});
    t.apli->SetBunsekiDbPath(path.c_str());
    auto close = [&] {
        SendMessageA(t.dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
    };

    SendMessageA(t.panel->hwnd(), WM_COMMAND, 127, 0);  // 分析グラフの編集
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(t.dialog()->GetHWND()));
    auto* page = dynamic_cast<BunsekiP2*>(t.dialog()->PageOf(MainPanel::PAGE_BUNSEKI));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(t.dialog()->ShownPage(), MainPanel::PAGE_BUNSEKI);
    ASSERT_EQ(page->Table()->Rows().size(), 2u);
    // Taken while the page is open and its table loaded, so opening the page is not part of what
    // is compared; only the close lies between the two hashes.
    const std::string before = Sha256Hex(ReadWholeFile(path));
    close();
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
    EXPECT_EQ(Sha256Hex(ReadWholeFile(path)), before);  // nothing changed: nothing written

    SendMessageA(t.panel->hwnd(), WM_COMMAND, 127, 0);
    PumpMessages();
    // The page found at the first opening is used again here, so this relies on the dialog keeping
    // its page object when it closes. The deletion touches the table, and the file is read only
    // after the close has had its chance to write.
    ASSERT_TRUE(page->Table()->Delete("独自線"));
    close();
    const std::vector<BunsekiRow> rows = LoadBunsekiRows(path.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][kGraphmei], "転換線");
    EXPECT_EQ(t.apli->GetBunsekiList()->GetCount(), 1);  // the lines read again
}

namespace {

// The controls of a page a user points at: buttons, boxes, options and lists, shown, enabled
// and inside the page's visible canvas.
std::vector<ZPanelControlElement*> PointedControls(ZCanpusPanelX* page)
{
    std::vector<ZPanelControlElement*> found;
    RECT client{};
    GetClientRect(page->GetCanpusPanelArea()->GetHWND(), &client);
    for (ZPanelControlElement* e = page->GetPanelElmList()->GetFirstPanelElm(); e;
         e = static_cast<ZPanelControlElement*>(e->GetNextElement())) {
        // The element list also holds kinds a pointer does not light up, so the kind is tested by
        // cast; a null from all four casts leaves the element out.
        const bool control = dynamic_cast<ZPanelButtonElement*>(e) || dynamic_cast<ZPanelCheckBoxElement*>(e) ||
                             dynamic_cast<ZPanelRadioButtonElement*>(e) || dynamic_cast<ZPanelComboBoxElement*>(e);
        // The element's middle in client coordinates. With left 120, draw offset 20 and width 60
        // it is 120 - 20 + 30 = 130.
        const int x = e->GetLeft() - page->GetDrawLeft() + e->GetWidth() / 2;
        const int y = e->GetTop() - page->GetDrawTop() + e->GetHeight() / 2;
        // The middle must fall inside the client area, because a control scrolled out of sight has
        // no spot the pointer could rest on.
        if (control && e->isEnable() && e->GetWidth() > 4 && e->GetHeight() > 4 && x > 0 && y > 0 &&
            x < client.right && y < client.bottom)
            found.push_back(e);
    }
    return found;
}

}  // namespace

TEST(SetteiDialog, EveryControlOfEveryPageLightsUpUnderThePointer)
{
    DialogInHost t;
    int pages = 0, controls = 0;
    for (int which = 0; which < MainPanel::PAGE_COUNT; ++which) {
        const auto page = static_cast<MainPanel::SettingsPage>(which);
        t.panel->get()->ShowSettingsPage(page);
        PumpMessages();
        auto* canvas = dynamic_cast<ZCanpusPanelX*>(t.dialog()->PageOf(page));
        // A page that is no canvas, or did not come up, is passed over without a close; the next
        // ShowSettingsPage goes on from the dialog as it stands.
        if (!canvas || !IsWindowVisible(canvas->GetHWND())) continue;
        HWND area = canvas->GetCanpusPanelArea()->GetHWND();
        ++pages;
        // The picture is saved before the pointer visits any control, so none is lit in it by this
        // loop.
        SaveGallery((std::string("SetteiDialog_pointed_") + canvas->GetMyClassName()).c_str(), t.dialog()->GetHWND());
        for (ZPanelControlElement* e : PointedControls(canvas)) {
            ++controls;
            SCOPED_TRACE(std::string(canvas->GetMyClassName() ? canvas->GetMyClassName() : "") + " " +
                         (e->PeekCaption() ? e->PeekCaption() : ""));
            const int x = e->GetLeft() - canvas->GetDrawLeft() + e->GetWidth() / 2;
            const int y = e->GetTop() - canvas->GetDrawTop() + e->GetHeight() / 2;
            // Starts false, so a probe that never runs fails the check as well.
            bool lit = false;
            // Posted around a probe: over a spot the canvas finds nothing under, its hover loop
            // would wait for the pointer to leave.
            input::HoverWhile(area, x, y, [&] { lit = e->isMouseOver() != 0; });
            EXPECT_TRUE(lit) << "at " << x << "," << y;
        }
        SendMessageA(t.dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
    }
    // Without these lower bounds the test would pass with every page skipped or every list empty,
    // since the checks sit inside the loops.
    EXPECT_GE(pages, 10);
    EXPECT_GE(controls, 16);
    std::printf("%d pages, %d controls pointed at\n", pages, controls);
}
