// The browser container and its head bar against the runtime's stand-in loader: where
// the bar, its buttons and the browser panel sit with and without the bar, what each
// button makes the browser do, which commands stop at the container, and the bar's
// colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "AdContainerPanel.h"
#include "AdHeadPanel.h"
#include "AdPanel.h"
#include "BrowserCalls.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "WebView2Standin.h"

namespace {

constexpr COLORREF kMenuCr = RGB(200, 220, 240);
constexpr int kHome = 218, kBack = 446, kForward = 448, kReload = 539;

// A window's rectangle in its parent's client coordinates, as "left,top,right,bottom".
std::string InParent(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

HWND HeadOf(HWND container)
{
    char name[32];
    for (HWND child = GetWindow(container, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetClassNameA(child, name, sizeof name);
        if (std::string(name) == "AdHeadPanel") return child;
    }
    return nullptr;
}

class ContainerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZWv2Standin_Reset();
        apli.app().SetMenuCr(kMenuCr);
        container.reset(new Shown<AdContainerPanel>(Text(""), 0, 0, 400, 300, &apli.app()));
        (*container)->GetAdPanel()->SetCurrentPage("https://example.com/home");
        container->Show(host, 1);
        head = HeadOf(container->hwnd());
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(WaitForBrowser()) << CallLog();
        ASSERT_TRUE(PumpUntil([] { return StandinSource() == L"https://example.com/home"; }));
    }
    HWND Button(int id) const { return GetDlgItem(head, id); }
    AdPanel* Browser() const { return (*container)->GetAdPanel(); }

    LoggedApli apli;
    TestHost host{500, 400};
    std::unique_ptr<Shown<AdContainerPanel>> container;
    HWND head = nullptr;
};

TEST_F(ContainerTest, HeadBarAboveTheBrowserAndButtonsInARow)
{
    EXPECT_EQ(InParent(head), "0,0,400,35");
    EXPECT_EQ(InParent(Browser()->GetHWND()), "0,35,400,300");
    struct Place {
        int id, left;
    };
    for (Place p : {Place{kHome, 7}, Place{kBack, 34}, Place{kForward, 61}, Place{kReload, 90}}) {
        ASSERT_NE(Button(p.id), nullptr) << p.id;
        EXPECT_EQ(InParent(Button(p.id)), std::to_string(p.left) + ",6," + std::to_string(p.left + 25) + ",31")
            << p.id;
    }
    SaveGallery("AdHeadPanel", head);
    SaveGallery("AdContainerPanel", container->hwnd());
}

TEST_F(ContainerTest, WithoutTheHeadFlagTheBrowserFillsTheContainer)
{
    (*container)->SetViewHeadBl(0);
    MoveWindow(container->hwnd(), 0, 0, 300, 200, TRUE);
    PumpMessages();
    EXPECT_EQ(InParent(Browser()->GetHWND()), "0,0,300,200");
    EXPECT_EQ(InParent(head), "0,0,0,0");
    for (int id : {kHome, kBack, kForward, kReload}) {
        POINT centre{12, 12};
        MapWindowPoints(Button(id), container->hwnd(), &centre, 1);
        EXPECT_EQ(ChildWindowFromPoint(container->hwnd(), centre), Browser()->GetHWND()) << id;
    }
}

TEST_F(ContainerTest, ButtonsDriveTheBrowser)
{
    ASSERT_EQ(ZWv2Standin_FireNavigation(L"https://example.com/next"), 1);
    PumpMessages();

    int mark = ZWv2Standin_CallCount();
    input::Click(Button(kBack), 12, 12);
    ASSERT_TRUE(PumpUntil([&] { return Browser()->GetCurrentUrlString() == "https://example.com/home"; }))
        << CallLog();
    input::Click(Button(kForward), 12, 12);
    ASSERT_TRUE(PumpUntil([&] { return Browser()->GetCurrentUrlString() == "https://example.com/next"; }))
        << CallLog();
    input::Click(Button(kReload), 12, 12);
    input::Click(Button(kHome), 12, 12);
    std::vector<std::wstring> asked;
    for (auto& c : Commands(mark))
        if (c.find(L"NavigationStarting") == std::wstring::npos) asked.push_back(c);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"GoBack(https://example.com/home)",
                                                L"GoForward(https://example.com/next)",
                                                L"Reload(https://example.com/next)",
                                                L"Navigate(https://example.com/home)"}))
        << CallLog();
}

TEST_F(ContainerTest, OtherCommandsStopAtTheContainer)
{
    host.clear();
    int mark = ZWv2Standin_CallCount();
    SendMessageA(container->hwnd(), WM_COMMAND, MAKEWPARAM(219, 0), 0);
    SendMessageA(head, WM_COMMAND, MAKEWPARAM(1, 0), 0);
    EXPECT_TRUE(host.received(WM_COMMAND).empty());
    EXPECT_TRUE(Commands(mark).empty()) << CallLog();
}

TEST_F(ContainerTest, HeadBarColours)
{
    EXPECT_TRUE(AreaColour(head, RECT{130, 2, 390, 33}, kMenuCr));
    EXPECT_TRUE(AreaColour(head, RECT{117, 6, 118, 31}, RGB(0xE0, 0xE0, 0xE0)));
    // A button's ground in its states: normal on the bar's colour, light grey under the
    // pointer; its icon sits in the middle 16 x 16.
    HWND home = Button(kHome);
    EXPECT_TRUE(AreaColour(home, RECT{0, 0, 25, 4}, kMenuCr));
    input::HoverWhile(home, 12, 12, [&] { EXPECT_TRUE(AreaColour(home, RECT{0, 0, 25, 4}, RGB(0xEE, 0xEE, 0xEE))); });
}

}  // namespace
