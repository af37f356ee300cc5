// The browser panel where the runtime gives no browser: the loader finds no runtime, or
// the environment or the controller is refused, or the panel's window goes before the
// runtime answers. The panel writes why once to the log, says in one line inside its edge
// that the browser cannot be shown here, tells its parent, and every operation does
// nothing. A program of its own: no browser of another test may exist in the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AdContainerPanel.h"
#include "AdPanel.h"
#include "BrowserCalls.h"
#include "Gallery.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "WebView2Standin.h"

namespace {

const HRESULT kNoRuntime = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

// Every operation of the panel, as a program would call them.
void UseEverything(AdPanel& panel)
{
    panel.goHome();
    panel.goBack();
    panel.goFoward();
    panel.reload();
    panel.NavigateTo("https://example.com/other");
    panel.SetDarkTheme(true);
    panel.InstallThemeHooksOnce();
    panel.ApplyPreferredColorScheme(false);
    MoveWindow(panel.GetHWND(), 0, 0, 250, 150, TRUE);
    SendMessageA(panel.GetHWND(), WM_COMMAND, 5, 0);
    Settle();
}

TEST(AdPanelWithoutRuntime, EachRefusalLeavesAPanelThatSaysSoAndOneLogLine)
{
    struct Case {
        const char* name;
        HRESULT loader, environment, controller;
        const wchar_t* lastCall;  // the runtime hears nothing after it
        const char* code;
        const char* picture;
    };
    const Case cases[] = {
        {"no runtime", kNoRuntime, S_OK, S_OK, L"CreateCoreWebView2EnvironmentWithOptions", "0x80070002", "AdPanel_no_runtime"},
        {"no environment", S_OK, E_ACCESSDENIED, S_OK, L"CreateCoreWebView2EnvironmentWithOptions", "0x80070005", "AdPanel_no_environment"},
        {"no controller", S_OK, S_OK, E_OUTOFMEMORY, L"CreateCoreWebView2Controller", "0x8007000E", "AdPanel_no_controller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZWv2Standin_Reset();
        ZWv2Standin_SetCreation(c.loader, c.environment, c.controller);
        LoggedApli apli;
        TestHost host(400, 300);
        {
            Shown<AdPanel> panel(Text(""), 0, 0, 200, 120, &apli.app());
            panel->SetCurrentPage("https://example.com/");
            EXPECT_FALSE(panel->HasNoBrowser()) << "not known before the runtime is asked";
            panel.Show(host, 1);
            Settle();
            EXPECT_TRUE(panel->HasNoBrowser());
            // The parent hears it once, from the panel's window.
            const auto told = host.received(WM_COMMAND);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].wParam, static_cast<WPARAM>(ADPANEL_NO_BROWSER));
            EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(panel.hwnd()));
            UseEverything(*panel);

            auto calls = Calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().rfind(c.lastCall, 0), 0u) << CallLog();
            EXPECT_EQ(ZWv2Standin_HasWebView(), 0);
            EXPECT_FALSE(panel->GetCurrentUrlString().size());
            char url[32] = "unchanged";
            EXPECT_FALSE(panel->GetCurrentUrl(url, sizeof url));
            // The edge all round, the white ground inside it, and the line in the middle.
            const COLORREF edge = panel->GetNoBrowserEdgeC()->GetDefCr();
            EXPECT_NE(edge, apli.app().GetWhiteCr());
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{0, 0, 250, 1}, edge));
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{0, 149, 250, 150}, edge));
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{0, 0, 1, 150}, edge));
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{249, 0, 250, 150}, edge));
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{1, 1, 249, 55}, apli.app().GetWhiteCr()));
            EXPECT_TRUE(AreaColour(panel.hwnd(), RECT{1, 95, 249, 149}, apli.app().GetWhiteCr()));
            const Pixels shown = CaptureChild(panel.hwnd());
            const RECT line{10, 60, 240, 90};
            EXPECT_GT(InkContrast(shown, line, 0), 4.5) << "the line reads on the ground";
            EXPECT_GT(OffBackground(shown), 150) << "a line of text, not a dot";
            SaveGallery(c.picture, panel.hwnd());
        }
        auto rows = apli.Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NE(rows[0].find(c.code), std::string::npos) << rows[0];
        EXPECT_EQ(rows[0].rfind(SjisToUtf8("ブラウザを表示できません"), 0), 0u) << rows[0];
    }
}

// The container passes the panel's word on to its own parent, which may give the room to
// something else.
TEST(AdPanelWithoutRuntime, TheContainerTellsItsParent)
{
    ZWv2Standin_Reset();
    ZWv2Standin_SetCreation(kNoRuntime, S_OK, S_OK);
    LoggedApli apli;
    TestHost host(400, 300);
    Shown<AdContainerPanel> container(Text(""), 0, 0, 300, 200, &apli.app());
    container.Show(host, 1);
    Settle();
    const auto told = host.received(WM_COMMAND);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].wParam, static_cast<WPARAM>(ADPANEL_NO_BROWSER));
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(container->GetAdPanel()->GetHWND()));
}

// The runtime answers after the panel's window is gone: nothing of the panel is
// touched and no browser is made for a window that no longer exists.
TEST(AdPanelWithoutRuntime, AWindowGoneBeforeTheRuntimeAnswersIsLeftAlone)
{
    ZWv2Standin_Reset();
    LoggedApli apli;
    TestHost host(400, 300);
    AdPanel panel(Text(""), 0, 0, 200, 120, &apli.app());
    panel.SetCurrentPage("https://example.com/");
    panel.Show(host.hwnd(), 1);
    DestroyWindow(panel.GetHWND());
    Settle();
    EXPECT_EQ(CountCalls(L"CreateCoreWebView2EnvironmentWithOptions"), 1) << CallLog();
    EXPECT_EQ(CountCalls(L"CreateCoreWebView2Controller"), 0) << CallLog();
    EXPECT_EQ(ZWv2Standin_HasWebView(), 0);
    EXPECT_TRUE(apli.Rows().empty());
}

}  // namespace
