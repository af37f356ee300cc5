// The main panel's print route in a test window over the fixture profile: 印刷 shows the
// chart print dialog over the main window with the current code's daily page, its print
// button asks the system's print dialog through the main panel, and minimising it or its
// close button hides it again.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "../print/PrintDialogParts.h"
#include "ChartFixture.h"
#include "Divider.h"
#include "Gallery.h"
#include "ModalRecorder.h"
#include "ShadowPanel.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZDrawIconItem.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZTitleBar.h"
#include "app/MainPanel.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "print/DataPrintDialog.h"
#include "view/ChartHome.h"
#include "view/GraphPanel.h"
#include "view/HomePanel.h"

using printtest::ClickOn;

namespace {
// Both tests build the same shown main panel, start the print command through it and read the
// outcome from the dialog's window, captions and owner. PrintRoute sets up the chart settings
// before the panel exists, then sizes the panel, loads the chart and pumps messages, so each test
// begins from a settled window. The first test follows visibility, placement and content through
// two showings; the second answers the system's print dialog from a handler, so nothing reaches a
// printer.
char g_empty[] = "";

struct PrintRoute {
    ChartFixture f;
    TestHost host{1000, 700};
    // Declared last because its initializer calls Apli(), which already uses f and host, and
    // members are built in declaration order. Destruction runs backwards, so the panel goes before
    // the host window and the fixture.
    Shown<MainPanel> shown{g_empty, 0, 0, 0, 0, Apli()};

    ChartApliElement* Apli()
    {
        f.apli->SetApliHWND(host.hwnd());
        f.apli->SetApliTitle("Velkarta");
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        return f.apli.get();
    }
    PrintRoute()
    {
        shown.Show(host, 1);
        shown->UpdateThemaColor();
        MoveWindow(shown.hwnd(), 0, 0, 1000, 700, TRUE);
        shown->GetHomePanel()->LoadKeisen();
        PumpMessages();
    }
    DataPrintDialog* Dialog() { return shown->GetPrintDialog(); }
};

}  // namespace

TEST(MainPanelPrint, PrintShowsTheDialogOverTheMainWindowWithTheCodesDailyPage)
{
    PrintRoute t;
    DataPrintDialog* d = t.Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(IsWindowVisible(d->GetHWND())) << "hidden until 印刷";
    t.shown->RunFileCommand(1);
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(d->GetHWND()));
    // Owned by the shade that dims the main window, which the main window owns: a window
    // manager keeps the dialog over its shade.
    HWND shade = t.f.apli->GetShadowPanel()->GetHWND();
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(IsWindowVisible(shade));
    EXPECT_EQ(GetWindow(d->GetHWND(), GW_OWNER), shade);
    EXPECT_EQ(GetWindow(shade, GW_OWNER), t.host.hwnd());
    RECT main{}, shown{};
    GetWindowRect(t.host.hwnd(), &main);
    GetWindowRect(d->GetHWND(), &shown);
    // The dialog takes the main window's outer size, shifted 30 pixels right and down: a main
    // window at (100, 50) puts it at (130, 80).
    EXPECT_EQ(shown.left, main.left + 30);
    EXPECT_EQ(shown.top, main.top + 30);
    EXPECT_EQ(shown.right - shown.left, main.right - main.left);
    EXPECT_EQ(shown.bottom - shown.top, main.bottom - main.top);
    RECT pane{};
    GetClientRect(d->GetDataForm()->GetHWND(), &pane);
    // A client rectangle starts at 0, so right is the pane's width: a view 800 wide needs a pane
    // of 820.
    EXPECT_EQ(pane.right, d->GetDataForm()->GetViewWidth() + 20) << "the form keeps its width and a margin on the right";
    EXPECT_STREQ(d->GetDataForm()->GetMeigaraText()->PeekCaption(), "テスト銘柄");
    EXPECT_STREQ(d->GetDataForm()->GetGraphCombo()->PeekCaption(), "日足");
    auto* home = dynamic_cast<HomePanel*>(t.shown->GetHomePanel());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(d->GetDataPanel()->GetDataPaper()->GetGraphData(), home->GetGraph(0)->GetGraphStyle());
    EXPECT_GE(std::stoi(d->GetDataHeader()->GetLastPageLb()->PeekCaption()), 1);
    // Paints any invalid area at once, so the saved picture does not depend on a paint message
    // still waiting.
    UpdateWindow(d->GetHWND());
    SaveGallery("MainPanelPrintDialog", d->GetHWND());

    SendMessageA(d->GetHWND(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(d->GetHWND())) << "minimising closes";
    // Being hidden is not enough: the window must not be left iconic either.
    EXPECT_FALSE(IsIconic(d->GetHWND()));

    t.shown->RunFileCommand(1);
    PumpMessages();
    ASSERT_TRUE(IsWindowVisible(d->GetHWND())) << "shown again";
    ZApplicationTitleBar* title = d->GetTitleBar();
    ASSERT_NE(title, nullptr);
    HWND close = title->GetCloseButton()->GetHWND();
    RECT r{};
    GetClientRect(close, &r);
    input::Click(close, r.right / 2, r.bottom / 2);
    PumpUntil([&] { return !IsWindowVisible(d->GetHWND()); }, 3000);
    EXPECT_FALSE(IsWindowVisible(d->GetHWND())) << "the close button closes";
    EXPECT_EQ(GetWindow(d->GetHWND(), GW_OWNER), t.host.hwnd())
        << "hidden, it is the main window's again: the shade, next raised, owns nothing";
}

TEST(MainPanelPrint, ThePrintButtonAsksThePrinterForEveryPageUnderTheJobName)
{
    PrintRoute t;
    DataPrintDialog* d = t.Dialog();
    t.shown->RunFileCommand(1);
    PumpMessages();
    const int pages = std::stoi(d->GetDataHeader()->GetLastPageLb()->PeekCaption());
    std::vector<std::string> titles;
    WORD from = 0, to = 0;
    ModalRecorder::Handler([&](ZModalCall* c) -> INT_PTR {
        if (c->kind != ZMODAL_PRINTDLG) return IDOK;
        auto* pd = static_cast<PRINTDLGA*>(c->data);
        from = pd->nFromPage;
        to = pd->nToPage;
        // The title is taken while the print request is under way, and the vector's length counts
        // the requests.
        titles.push_back(d->GetPrintTitle());
        return FALSE;  // cancelled: nothing printed
    });
    ClickOn(d->GetDataHeader(), d->GetDataHeader()->GetPrintIconBt());
    // The handler holds references to this test's locals and must not outlive them.
    ModalRecorder::Handler(nullptr);
    // Has to stop the test here, since titles[0] is undefined on an empty vector.
    ASSERT_EQ(titles.size(), 1u) << "the header's button reaches the system's print dialog";
    // The job name is the two captions checked in the first test joined without a space: テスト銘柄 and
    // 日足.
    EXPECT_EQ(titles[0], "テスト銘柄日足");
    EXPECT_EQ(from, 1);
    // With three pages the range offered is 1 to 3.
    EXPECT_EQ(to, pages);
    EXPECT_TRUE(IsWindowVisible(d->GetHWND())) << "the dialog stays after a cancelled print";
}
