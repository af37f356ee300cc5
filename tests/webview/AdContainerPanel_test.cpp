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
#include "ZCanpusPanelXArea.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLineElement.h"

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

// Where an element of the bar shows on its canvas area's window, as "left,top,right,bottom".
std::string OnArea(ZPanelControlElement* e)
{
    const int l = e->GetLeft() - e->GetDrawLeft(), t = e->GetTop() - e->GetDrawTop();
    return std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(l + e->GetWidth()) +
           "," + std::to_string(t + e->GetHeight());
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
        bar = (*container)->GetAdHeadPanel();
        head = bar->GetHWND();
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(WaitForBrowser()) << CallLog();
        ASSERT_TRUE(PumpUntil([] { return StandinSource() == L"https://example.com/home"; }));
    }
    ZPanelIconButtonElement* Button(int id) const
    {
        switch (id) {
        case kHome: return bar->GetHomeButton();
        case kBack: return bar->GetBackButton();
        case kForward: return bar->GetForwardButton();
        default: return bar->GetReloadButton();
        }
    }
    HWND Area() const { return bar->GetCanpusPanelArea()->GetHWND(); }
    // The user points at the button and clicks it.
    void Press(int id) const
    {
        ZPanelIconButtonElement* b = Button(id);
        const int x = b->GetLeft() - b->GetDrawLeft() + 12, y = b->GetTop() - b->GetDrawTop() + 12;
        input::MovePointer(Area(), x, y);
        input::Hover(Area(), x, y);
        input::Click(Area(), x, y);
        PumpMessages();
    }
    AdPanel* Browser() const { return (*container)->GetAdPanel(); }

    LoggedApli apli;
    TestHost host{500, 400};
    std::unique_ptr<Shown<AdContainerPanel>> container;
    AdHeadPanel* bar = nullptr;
    HWND head = nullptr;
};

TEST_F(ContainerTest, HeadBarAboveTheBrowserAndButtonsInARow)
{
    EXPECT_EQ(InParent(head), "0,0,400,35");
    EXPECT_EQ(InParent(Browser()->GetHWND()), "0,35,400,300");
    EXPECT_EQ(InParent(Area()), "0,0,400,35") << "the canvas fills the bar";
    struct Place {
        int id, left;
    };
    for (Place p : {Place{kHome, 7}, Place{kBack, 34}, Place{kForward, 61}, Place{kReload, 90}}) {
        ZPanelIconButtonElement* b = Button(p.id);
        EXPECT_EQ(b->GetId(), UINT_PTR(p.id));
        EXPECT_EQ(b->GetLeft(), p.left) << p.id;
        EXPECT_EQ(b->GetTop(), 6) << p.id;
        EXPECT_EQ(b->GetWidth(), 25) << p.id;
        EXPECT_EQ(b->GetHeight(), 25) << p.id;
    }
    // The separator right after reload; the bottom line on the bar's bottom edge, which
    // the canvas's rest offset of one pixel shows as its last row.
    EXPECT_EQ(OnArea(bar->GetSeparator()), "116,5,117,30");
    EXPECT_EQ(bar->GetSeparator()->GetVertical(), 1);
    EXPECT_EQ(OnArea(bar->GetBottomLine()), "-1,34,399,35");
    EXPECT_EQ(bar->GetBottomLine()->GetVertical(), 0);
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
    EXPECT_EQ(ChildWindowFromPoint(container->hwnd(), POINT{19, 18}), Browser()->GetHWND())
        << "where the home button was";
}

TEST_F(ContainerTest, ButtonsDriveTheBrowser)
{
    ASSERT_EQ(ZWv2Standin_FireNavigation(L"https://example.com/next"), 1);
    PumpMessages();

    int mark = ZWv2Standin_CallCount();
    Press(kBack);
    ASSERT_TRUE(PumpUntil([&] { return Browser()->GetCurrentUrlString() == "https://example.com/home"; }))
        << CallLog();
    Press(kForward);
    ASSERT_TRUE(PumpUntil([&] { return Browser()->GetCurrentUrlString() == "https://example.com/next"; }))
        << CallLog();
    Press(kReload);
    Press(kHome);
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
    EXPECT_TRUE(AreaColour(Area(), RECT{130, 2, 390, 33}, kMenuCr));
    EXPECT_TRUE(AreaColour(Area(), RECT{116, 5, 117, 29}, RGB(0xE0, 0xE0, 0xE0))) << "the separator";
    EXPECT_TRUE(AreaColour(Area(), RECT{0, 34, 399, 35}, RGB(0xE0, 0xE0, 0xE0))) << "the bottom line";
    // A button's ground in its states: normal on the bar's colour, light grey under the
    // pointer; its icon sits in the middle 16 x 16.
    const RECT homeTop{6, 5, 31, 8};
    EXPECT_TRUE(AreaColour(Area(), homeTop, kMenuCr));
    input::HoverWhile(Area(), 18, 17, [&] { EXPECT_TRUE(AreaColour(Area(), homeTop, RGB(0xEE, 0xEE, 0xEE))); });
    EXPECT_EQ(Button(kHome)->GetBackGroundC()->GetSelectCr(), COLORREF(0xD3D3D3));
    EXPECT_EQ(Button(kBack)->GetBackGroundC()->GetDisableCr(), kMenuCr);
    EXPECT_NE(Button(kReload)->GetBackGroundC()->GetDisableCr(), kMenuCr)
        << "reload keeps the framework's disabled colour";
}

}  // namespace
