// The browser panel against the runtime's stand-in loader: what creation asks of the
// runtime, which addresses load, the echo of page messages, the address the panel
// reports, history, theme and bounds, and a panel whose window is gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdPanel.h"
#include "BrowserCalls.h"
#include "Gallery.h"
#include "Shown.h"
#include "TestWindows.h"
#include "WebView2Standin.h"

namespace {

constexpr const char* kStart = "https://example.com/start";

// A panel whose browser is ready, showing its start page.
class PanelTest : public testing::Test {
protected:
    // An ASSERT that fails here keeps the test body from running, so the tests can count on a
    // browser that has finished its creation steps and shows the start page.
    void SetUp() override
    {
        // The log is emptied before the panel is shown, so index 0 is the first call of this
        // panel's creation. CreationAsksTheRuntimeInItsOrder compares from that index.
        ZWv2Standin_Reset();
        // Set before Show, because the first Navigate is one of the creation steps and takes this
        // address.
        panel->SetCurrentPage(kStart);
        panel.Show(host, 1);
        ASSERT_TRUE(WaitForBrowser()) << CallLog();
        ASSERT_TRUE(PumpUntil([] { return StandinSource() == L"https://example.com/start"; }))
            << CallLog();
    }
    // The page goes to `uri` and the panel hears of it.
    int Go(const wchar_t* uri)
    {
        // The result is 1 when the navigation went through and 0 when it was cancelled. Messages
        // are pumped before returning so that a test can read the panel's address straight after.
        int went = ZWv2Standin_FireNavigation(uri);
        PumpMessages();
        return went;
    }

    // Declaration order matters: the panel is given a pointer to the application object and is
    // shown in the host, so both come before it, and C++ destroys the panel first.
    LoggedApli apli;
    TestHost host{400, 300};
    Shown<AdPanel> panel{Text(""), 0, 0, 320, 240, &apli.app()};
};

TEST_F(PanelTest, CreationAsksTheRuntimeInItsOrder)
{
    // These are openings of calls, not whole calls: the theme script, for example, is given only
    // up to the creation of its style element. Getters are left out because Commands drops them.
    const std::vector<std::wstring> expected = {
        L"CreateCoreWebView2EnvironmentWithOptions(null," + UserDataFolder() + L",null)",
        L"CreateCoreWebView2Controller",
        L"add_SourceChanged",
        L"put_IsScriptEnabled(1)",
        L"put_AreDefaultScriptDialogsEnabled(1)",
        L"put_IsWebMessageEnabled(1)",
        L"AddScriptToExecuteOnDocumentCreated(" + std::wstring(L"(function(){try{var s=document.createElement('style');"),
        L"put_Bounds(0,0,320,240)",
        L"Navigate(https://example.com/start)",
        L"add_NavigationStarting",
        L"AddScriptToExecuteOnDocumentCreated(Object.freeze(Object);)",
        L"ExecuteScript(window.document.URL;)",
        L"add_WebMessageReceived",
    };
    auto commands = Commands();
    // An assertion that ends the test, because the loop below indexes commands up to
    // expected.size(). More calls may follow the listed ones.
    ASSERT_GE(commands.size(), expected.size()) << CallLog();
    // Each recorded call is cut to the length of its expected opening, so the rest of a long
    // script does not take part in the comparison.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(commands[i].substr(0, expected[i].size()), expected[i]) << "call " << i << "\n" << CallLog();
    EXPECT_EQ(panel->GetCurrentUrlString(), kStart);
    // The stand-in runtime draws no page: the panel stays empty.
    SaveGallery("AdPanel_empty_standin_draws_no_page", panel.hwnd());
}

TEST_F(PanelTest, OnlyHttpsAddressesLoad)
{
    struct Case {
        const wchar_t* uri;
        bool loads;
    };
    // The scheme has to be https as a whole and in any case. "httpsx:" and "https-evil:" begin
    // with the same five letters, so a check of those letters alone would let them through; a bare
    // "https" has no scheme separator at all.
    const Case cases[] = {
        {L"https://a.example/", true},
        {L"HTTPS://b.example/", true},
        {L"hTtPs://c.example/path?q=1", true},
        {L"http://d.example/", false},
        {L"HTTP://e.example/", false},
        {L"httpsx://f.example/", false},
        {L"https-evil:payload", false},
        {L"javascript:alert(1)", false},
        {L"file:///C:/windows/win.ini", false},
        {L"about:blank", false},
        {L"https", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        // The address is remembered before each attempt, since a refused one must leave it at the
        // last page that loaded.
        std::string before = panel->GetCurrentUrlString();
        EXPECT_EQ(Go(c.uri), c.loads ? 1 : 0) << c.uri;
        if (!c.loads) {
            EXPECT_EQ(panel->GetCurrentUrlString(), before);
        }
    }
    // The third case was the last to load and the nine after it were refused. The scheme keeps the
    // mixed case it was given, so the panel reports the address without normalising it.
    EXPECT_EQ(panel->GetCurrentUrlString(), "hTtPs://c.example/path?q=1");
}

TEST_F(PanelTest, AnHttpStartPageIsCancelled)
{
    Shown<AdPanel> second(Text(""), 0, 0, 200, 100, &apli.app());
    second->SetCurrentPage("http://example.com/");
    // Reset after the fixture's own panel is up and before the second is shown, so that
    // WaitForBrowser and the counts below see the second panel's calls alone.
    ZWv2Standin_Reset();
    second.Show(host, 2);
    ASSERT_TRUE(WaitForBrowser()) << CallLog();
    ASSERT_TRUE(PumpUntil([] { return CountCalls(L"NavigationStarting(") > 0; })) << CallLog();
    EXPECT_EQ(CountCalls(L"NavigationStarting(http://example.com/) cancelled"), 1) << CallLog();
    // The cancelled navigation leaves the new web view on its blank page.
    EXPECT_EQ(StandinSource(), L"about:blank");
}

TEST_F(PanelTest, StringMessagesAreEchoedAndJsonIsNot)
{
    // The mark is the log's present length; Commands(mark) then returns what was recorded after
    // this point.
    int mark = ZWv2Standin_CallCount();
    // The last argument is 1 for a string message and 0 for JSON. All three calls are expected to
    // return 1; the difference shows only in the echoes, two for three messages.
    EXPECT_EQ(ZWv2Standin_FireWebMessage(L"ping", 1), 1);
    EXPECT_EQ(ZWv2Standin_FireWebMessage(L"日本語のメッセージ", 1), 1);
    EXPECT_EQ(ZWv2Standin_FireWebMessage(L"{\"a\":1}", 0), 1);
    EXPECT_EQ(Commands(mark), (std::vector<std::wstring>{L"PostWebMessageAsString(ping)",
                                                         L"PostWebMessageAsString(日本語のメッセージ)"}));
}

TEST_F(PanelTest, NavigateToSkipsTheAddressShownInAnyCase)
{
    // Three requests give one Navigate: the first differs from the start page in letter case
    // alone, and the null address is ignored.
    int mark = ZWv2Standin_CallCount();
    panel->NavigateTo("HTTPS://EXAMPLE.COM/START");
    panel->NavigateTo("https://example.com/other");
    panel->NavigateTo(nullptr);
    EXPECT_EQ(Commands(mark), std::vector<std::wstring>{L"Navigate(https://example.com/other)"});
    ASSERT_TRUE(PumpUntil([&] { return panel->GetCurrentUrlString() == "https://example.com/other"; }));
}

TEST_F(PanelTest, CurrentUrlIsCutToTheBufferOnACharacter)
{
    ASSERT_EQ(Go(L"https://x.jp/あいう"), 1);
    // 13 ASCII bytes and three characters of two bytes each, 19 bytes in all, so the exact buffer
    // below is given 20 with the terminator.
    const std::string whole = "https://x.jp/あいう";  // Shift-JIS, as the panel reports it
    ASSERT_EQ(panel->GetCurrentUrlString(), whole);

    char exact[64];
    EXPECT_TRUE(panel->GetCurrentUrl(exact, whole.size() + 1));
    EXPECT_EQ(std::string(exact), whole);

    // One byte short of the last character's trail byte: the character goes whole.
    char cut[64];
    // Filled with a visible letter, so that a terminator left unwritten would show as extra text
    // in the comparison.
    memset(cut, 'x', sizeof cut);
    // A size of 19 leaves 18 bytes for text, which would end on the lead byte of the last
    // character. The result is therefore 17 bytes, and false tells the caller that it was cut.
    EXPECT_FALSE(panel->GetCurrentUrl(cut, whole.size()));
    EXPECT_EQ(std::string(cut), whole.substr(0, whole.size() - 2));

    EXPECT_FALSE(panel->GetCurrentUrl(nullptr, 10));
    EXPECT_FALSE(panel->GetCurrentUrl(cut, 0));
}

TEST_F(PanelTest, BackAndForwardGoOnlyWhereTheHistoryAllows)
{
    int mark = ZWv2Standin_CallCount();
    panel->goFoward();  // nothing ahead of the start page
    EXPECT_EQ(CountCalls(L"GoForward", mark), 0) << CallLog();

    ASSERT_EQ(Go(L"https://example.com/second"), 1);
    panel->goBack();
    ASSERT_TRUE(PumpUntil([&] { return panel->GetCurrentUrlString() == kStart; })) << CallLog();
    panel->goBack();  // the start page is the first entry
    // A call that must not come gives nothing to wait for, so the queue is given some time before
    // counting. The single GoBack is the one made from the second page.
    Settle();
    EXPECT_EQ(CountCalls(L"GoBack", mark), 1) << CallLog();

    panel->goFoward();
    ASSERT_TRUE(PumpUntil([&] { return panel->GetCurrentUrlString() == "https://example.com/second"; }))
        << CallLog();
    EXPECT_EQ(CountCalls(L"GoForward", mark), 1) << CallLog();
}

TEST_F(PanelTest, HomeAndReloadReachTheBrowser)
{
    ASSERT_EQ(Go(L"https://example.com/elsewhere"), 1);
    int mark = ZWv2Standin_CallCount();
    panel->reload();
    panel->goHome();
    // Reload acts on the page now shown, while home leads to the page given to SetCurrentPage and
    // not to the one visited before.
    EXPECT_EQ(Commands(mark), (std::vector<std::wstring>{L"Reload(https://example.com/elsewhere)",
                                                         L"Navigate(https://example.com/start)"}));
    ASSERT_TRUE(PumpUntil([&] { return panel->GetCurrentUrlString() == kStart; })) << CallLog();
}

TEST_F(PanelTest, DarkThemeSetsTheSchemeThenRunsTheThemeScript)
{
    for (bool dark : {true, false}) {
        int mark = ZWv2Standin_CallCount();
        panel->SetDarkTheme(dark);
        auto commands = Commands(mark);
        // Exactly two commands in a fixed order: the browser's own colour scheme first, then the
        // script for the page.
        ASSERT_EQ(commands.size(), 2u) << CallLog();
        EXPECT_EQ(commands[0], dark ? L"put_PreferredColorScheme(2)" : L"put_PreferredColorScheme(1)");
        const std::wstring& script = commands[1];
        EXPECT_EQ(script.rfind(L"ExecuteScript((function(dark){", 0), 0u);
        EXPECT_NE(script.find(L"JSON.stringify({nightShift:!!dark,autoToggleAt:0})"), std::wstring::npos);
        EXPECT_NE(script.find(L"localStorage.setItem('theme',v)"), std::wstring::npos);
        EXPECT_NE(script.find(L"sessionStorage.setItem('theme',v)"), std::wstring::npos);
        EXPECT_NE(script.find(L"getElementById('theme-switch')"), std::wstring::npos);
        // The flag is the argument at the script's very end, so this tells the dark run from the
        // light one; the function before it is the same text.
        EXPECT_NE(script.find(dark ? L"})(true);)" : L"})(false);)"), std::wstring::npos);
        EXPECT_EQ(ZWv2Standin_ColorScheme(), dark ? 2 : 1);
    }
}

// A runtime without ICoreWebView2_13, or without a profile, still gets the page's theme.
TEST_F(PanelTest, WithoutAProfileOnlyThePagesThemeChanges)
{
    struct Case {
        const char* name;
        int offer13, offerProfile;
    };
    for (Case c : {Case{"no ICoreWebView2_13", 0, 1}, Case{"no profile", 1, 0}}) {
        SCOPED_TRACE(c.name);
        Shown<AdPanel> other(Text(""), 0, 0, 200, 100, &apli.app());
        other->SetCurrentPage("https://example.com/other");
        ZWv2Standin_Reset();
        // The support is limited before Show, so the panel meets the reduced runtime from its
        // creation on.
        ZWv2Standin_SetProfileSupport(c.offer13, c.offerProfile);
        other.Show(host, 2);
        ASSERT_TRUE(WaitForBrowser()) << CallLog();
        int mark = ZWv2Standin_CallCount();
        other->SetDarkTheme(true);
        auto commands = Commands(mark);
        ASSERT_EQ(commands.size(), 1u) << CallLog();
        EXPECT_EQ(commands[0].rfind(L"ExecuteScript((function(dark){", 0), 0u);
        // offer13 doubles as the expected count: without the interface the profile cannot be asked
        // for (0), and with it the profile is asked for once (1) even though none is given. The
        // getter never appears in commands, hence the single entry there.
        EXPECT_EQ(CountCalls(L"get_Profile", mark), c.offer13) << CallLog();
    }
}

TEST_F(PanelTest, ThemeHooksAreRegisteredOncePerPanel)
{
    // The opening "(function(){" picks out the theme hook; the other script registered at creation
    // starts with Object.freeze. Creation has already registered the hook, so both later calls
    // must add nothing.
    EXPECT_EQ(CountCalls(L"AddScriptToExecuteOnDocumentCreated((function(){"), 1);
    panel->InstallThemeHooksOnce();
    panel->InstallThemeHooksOnce();
    EXPECT_EQ(CountCalls(L"AddScriptToExecuteOnDocumentCreated((function(){"), 1);
}

TEST_F(PanelTest, BrowserFollowsThePanelsSize)
{
    // The panel starts at 320 by 240, so the new size differs in both directions, while the
    // browser's origin has to stay at the panel's corner.
    MoveWindow(panel.hwnd(), 0, 0, 300, 200, TRUE);
    PumpMessages();
    RECT bounds{};
    ASSERT_EQ(ZWv2Standin_Bounds(&bounds), 1);
    EXPECT_EQ(bounds.right - bounds.left, 300);
    EXPECT_EQ(bounds.bottom - bounds.top, 200);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
}

TEST_F(PanelTest, CommandsGoToTheParent)
{
    // Messages from showing the panel are dropped, so the one command sent next is the only one
    // counted.
    host.clear();
    SendMessageA(panel.hwnd(), WM_COMMAND, MAKEWPARAM(1234, 0), 77);
    auto got = host.received(WM_COMMAND);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(LOWORD(got[0].wParam), 1234);
    EXPECT_EQ(got[0].lParam, 77);
}

// The newest panel takes the process's browser over; the previous one is released.
TEST_F(PanelTest, ASecondPanelTakesTheBrowserOver)
{
    Shown<AdPanel> second(Text(""), 0, 0, 200, 100, &apli.app());
    second->SetCurrentPage("https://example.com/second");
    ZWv2Standin_Reset();
    second.Show(host, 2);
    ASSERT_TRUE(WaitForBrowser()) << CallLog();
    // Two panels exist here but one controller is alive. The hook is counted once since the reset,
    // so the new browser got its own registration.
    EXPECT_EQ(ZWv2Standin_LiveControllers(), 1);
    EXPECT_EQ(CountCalls(L"AddScriptToExecuteOnDocumentCreated((function(){"), 1) << CallLog();
    ASSERT_TRUE(PumpUntil([&] { return second->GetCurrentUrlString() == "https://example.com/second"; }));
    // Both panels now drive the one browser.
    int mark = ZWv2Standin_CallCount();
    // The reload is asked of the first panel, yet it names the second panel's page.
    panel->reload();
    EXPECT_EQ(CountCalls(L"Reload(https://example.com/second)", mark), 1) << CallLog();
}

// A panel whose window is gone no longer hears the browser, which still keeps to https.
TEST_F(PanelTest, APanelWithoutItsWindowHearsNothing)
{
    ASSERT_EQ(panel->GetCurrentUrlString(), kStart);
    DestroyWindow(panel.hwnd());
    PumpMessages();
    EXPECT_EQ(Go(L"https://example.com/later"), 1);
    // The two results show that the https rule still decides, while the panel's address below
    // stays at the start page although the browser has moved on.
    EXPECT_EQ(Go(L"http://example.com/plain"), 0);
    EXPECT_EQ(panel->GetCurrentUrlString(), kStart);
}

}  // namespace
