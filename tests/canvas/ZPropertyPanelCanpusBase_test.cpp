// The canvas bases of option pages on real windows: the heading's elements and their
// settings, the heading's layout at several widths, the back and save buttons' notices,
// and what InitPanel does each time a page is about to be shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "ElementCanvas.h"
#include "Gallery.h"
#include "Pixels.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPropertyPanelCanpusBase.h"
#include "ZSharedIcons.h"
#include "core/ControlWindow.h"

using namespace elmtest;

namespace {

// A page that counts its EnableControlCheck calls and records the commands it hears.
template <class Base>
class Page : public Base {
public:
    Page(int w, int h) : Base(Text("page"), 0, 0, w, h, nullptr) {}
    // InitPanel reaches this override through the base class. It only counts and does not call the
    // base version.
    void EnableControlCheck() override { ++checks; }
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        // The command is recorded before the base handles it, so the record is complete whatever
        // the base does with the notice. Passing it on keeps the page's real routing in place,
        // which the back and save test relies on.
        heard.push_back(HostMessage{WM_COMMAND, wParam, lParam});
        return Base::OnCommand(hwnd, wParam, lParam);
    }
    int checks = 0;
    std::vector<HostMessage> heard;
};

using CanvasPage = Page<ZPropertyPanelCanpusBase>;
using SavingPage = Page<ZPropertYPanelHozonCanpusBase>;

// A control that records the commands it hears.
class Hearer : public ZControl {
public:
    Hearer() : ZControl(Text("hearer"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        // The control gets a window class of its own and keeps the handle, so it can stand as a
        // separate listener beside the page.
        SetHWND(ShowControlWindow(this, "ztest_property_hearer", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        // The command stops here: it is recorded and not passed to the base or the parent.
        heard.push_back({WM_COMMAND, w, l});
        return 0;
    }
    std::vector<HostMessage> heard;
};

RECT Of(const ZPanelControlElement* e)
{
    // Elements store a position and a size, while RECT wants edges, so right and bottom are one
    // past the last pixel.
    return RECT{e->GetLeft(), e->GetTop(), e->GetLeft() + e->GetWidth(), e->GetTop() + e->GetHeight()};
}

// Returning an AssertionResult instead of a bool lets a failed layout check print both the actual
// and the wanted position and size.
testing::AssertionResult At(const ZPanelControlElement* e, RECT want)
{
    RECT r = Of(e);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << r.left << ", " << r.top << ") "
                                       << r.right - r.left << " x " << r.bottom - r.top << ", not ("
                                       << want.left << ", " << want.top << ") "
                                       << want.right - want.left << " x " << want.bottom - want.top;
}

RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

std::vector<HostMessage> WithId(const std::vector<HostMessage>& all, int id)
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : all)
        if (LOWORD(m.wParam) == id) out.push_back(m);
    return out;
}

}  // namespace

TEST(ZPropertyPanelCanpusBase, AFreshPageHasAnEmptyHeadingAndABackButtonReadingModoru)
{
    // The page is never shown in this test, so everything checked here has to be set up by the
    // constructor, without a window.
    CanvasPage page(400, 300);
    EXPECT_STREQ(page.GetDaimeiLb()->GetCaption(), "");
    EXPECT_STREQ(page.GetSetsumeiLb()->GetCaption(), "");
    ZPanelIconButtonElement* back = page.GetModuruBt();
    EXPECT_STREQ(back->GetCaption(), "戻る");
    EXPECT_EQ(back->GetDefIcon(), GetTsugiheIcon());
    // The selected state shares the plain icon, so only hovering changes the picture. The hover
    // test further down depends on that difference.
    EXPECT_EQ(back->GetSelectIcon(), GetTsugiheIcon());
    EXPECT_EQ(back->GetOverIcon(), GetTsugiheOnIcon());
    EXPECT_EQ(back->GetWidth(), 25);
    EXPECT_EQ(back->GetDefIconLeft(), 2);
    EXPECT_EQ(back->GetDefIconWidth(), 24);
    EXPECT_EQ(page.GetIConLb()->GetDefIconWidth(), 32);
    EXPECT_EQ(page.GetIConLb()->GetDefIcon(), nullptr);
    // The unsigned suffix matches COLORREF, which avoids comparing signed with unsigned. The cast
    // on the format flags below does the same.
    EXPECT_EQ(page.GetBackGroundC()->GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(page.GetDaimeiLb()->GetFontable()->GetFontSize(), 16);
    EXPECT_EQ(page.GetDaimeiLb()->GetFontable()->GetFontWeight(), 600);
    // DT_WORDBREAK wraps the description at the label's width, and DT_EDITCONTROL leaves out a
    // last line that would be only partly visible.
    EXPECT_EQ(page.GetSetsumeiLb()->GetFontable()->GetFormat(),
              static_cast<unsigned>(DT_WORDBREAK | DT_EDITCONTROL));
    EXPECT_EQ(page.GetListener(), nullptr);
    // Both buttons and only they take the pointer.
    EXPECT_EQ(page.GetCanpusPanelArea()->GetMouseCheckList()->GetCount(), 2);
}

TEST(ZPropertyPanelCanpusBase, TheHeadingFollowsThePagesWidthAndTheIconStaysAtZeroSize)
{
    TestHost host(700, 400);
    // The starting width of 380 is none of the widths in the table, so each MoveWindow, the first
    // included, is a real size change that triggers the layout.
    Shown<SavingPage> page(380, 300);
    page.Show(host, 5);
    char cls[64] = {};
    GetClassNameA(page.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZPropertYPanelHozonCanpusBase");
    // The elements do not share one window: the back button holds the canvas area's handle, while
    // the icon and the save button hold the page's.
    EXPECT_EQ(page->GetModuruBt()->GetHWND(), page->GetCanpusPanelArea()->GetHWND());
    EXPECT_EQ(page->GetIConLb()->GetHWND(), page.hwnd()) << "the heading icon is the page's";
    EXPECT_EQ(page->GetHozonBt()->GetHWND(), page.hwnd());

    // The expected values follow from the page width w: the title is w - 80 wide, the description
    // w - 20, and the save button starts at w - 70. For 600 that gives 520, 580 and 530. Tops and
    // heights do not depend on the width.
    const struct {
        int width;
        RECT title, description, save;
    } cases[] = {
        {400, Box(20, 45, 320, 32), Box(10, 87, 380, 40), Box(330, 0, 25, 25)},
        {600, Box(20, 45, 520, 32), Box(10, 87, 580, 40), Box(530, 0, 25, 25)},
        {250, Box(20, 45, 170, 32), Box(10, 87, 230, 40), Box(180, 0, 25, 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The icon is given a real size before each resize, so the check for zero size proves that
        // the layout resets it and not that it was never set.
        page->GetIConLb()->Move(5, 5, 32, 32, 0);  // a page moved it before
        MoveWindow(page.hwnd(), 0, 0, c.width, 300, TRUE);
        PumpMessages();
        EXPECT_TRUE(At(page->GetModuruBt(), Box(10, 10, 25, 25)));
        EXPECT_TRUE(At(page->GetDaimeiLb(), c.title));
        EXPECT_TRUE(At(page->GetSetsumeiLb(), c.description));
        EXPECT_TRUE(At(page->GetHozonBt(), c.save));
        EXPECT_TRUE(At(page->GetIConLb(), Box(20, 0, 0, 0)));
    }
    // 87 + 40 = 127, whatever the width. Controls that a page places itself have to start below
    // this.
    EXPECT_EQ(page->GetSetsumeiLb()->GetBottom(), 127) << "where the heading ends";
}

TEST(ZPropertyPanelCanpusBase, BackReachesThePageOnlyAndSaveReachesThePagesParent)
{
    TestHost host(500, 320);
    Shown<SavingPage> page(400, 300);
    page.Show(host, 5);
    HWND area = page->GetCanpusPanelArea()->GetHWND();

    // The click goes to the area's window, because the canvas draws the buttons and finds them by
    // position. They have no windows of their own to click.
    ClickOn(area, page->GetModuruBt());
    ParkPointerAfterQueue();
    std::vector<HostMessage> back = WithId(page->heard, ZPROPERTY_BACK);
    // The exact count catches a notice sent twice, and the assertion stops the test before back[0]
    // is read from an empty vector.
    ASSERT_EQ(back.size(), 1u);
    // The sender is identified by its element pointer in lParam, since it has no window handle of
    // its own.
    EXPECT_EQ(back[0].lParam, reinterpret_cast<LPARAM>(page->GetModuruBt()));
    EXPECT_TRUE(WithId(host.received(WM_COMMAND), ZPROPERTY_BACK).empty())
        << "the page's canvas handler keeps the back notice";

    ClickOn(area, page->GetHozonBt());
    ParkPointerAfterQueue();
    // Save takes the opposite route to back: the notice has to travel past the page to the host,
    // so the host's record is the one examined.
    std::vector<HostMessage> save = WithId(host.received(WM_COMMAND), ZPROPERTY_SAVE);
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].lParam, reinterpret_cast<LPARAM>(page->GetHozonBt()));
}

TEST(ZPropertyPanelCanpusBase, InitPanelTellsTheListenerClearsAHoverAndChecksTheControls)
{
    TestHost host(500, 320);
    Shown<Hearer> listener;
    listener.Show(host, 9);
    Shown<CanvasPage> page(400, 300);
    page.Show(host, 5);
    page->GetDaimeiLb()->SetCaption("表示");
    page->GetSetsumeiLb()->SetCaption("画面の表示を設定します。");
    ZPanelIconButtonElement* back = page->GetModuruBt();
    HWND area = page->GetCanpusPanelArea()->GetHWND();

    // Without a listener nobody hears of it, but the controls are checked.
    page->InitPanel();
    EXPECT_EQ(page->checks, 1);
    EXPECT_TRUE(listener->heard.empty());
    const RECT button = Of(back);
    Redraw(*page);
    // This is the reference picture, taken without a hover, that the later captures are compared
    // with.
    const Pixels plain = CaptureWindow(area);

    // Left with the pointer over "戻る" when the page was last hidden.
    back->isMouseOver(1);
    // Setting the flag alone is not relied on to repaint, so the page is redrawn before the
    // capture.
    Redraw(*page);
    const Pixels hovered = CaptureWindow(area);
    EXPECT_NE(plain.rgb, hovered.rgb) << "the over icon differs from the plain one";

    page->SetListener(listener.get());
    page->InitPanel();
    // The call with an argument sets the hover flag and the one without reads it.
    EXPECT_EQ(back->isMouseOver(), 0);
    // There is no Redraw here on purpose: pumping only delivers paints already requested, so the
    // old picture returns only if InitPanel asked for the button to be repainted.
    PumpMessages();
    const Pixels again = CaptureWindow(area);
    // Just the button's rectangle is compared, as the hover affects nothing else the test cares
    // about. The assertion stops at the first differing pixel instead of reporting hundreds.
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            ASSERT_EQ(again.At(x, y), plain.At(x, y)) << "at (" << x << ", " << y << ")";
    // Exactly one notice, although InitPanel ran twice: the first run came before the listener was
    // set. The control check does not depend on a listener, so its count is 2.
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZPROPERTY_INITIALISED));
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(page.get()));
    EXPECT_EQ(page->checks, 2);
}

TEST(ZPropertyPanelCanpusBase, APageWithItsHeadingInTheGallery)
{
    TestHost host(520, 320);
    Shown<SavingPage> page(500, 300);
    page->GetDaimeiLb()->SetCaption("表示");
    page->GetSetsumeiLb()->SetCaption(
        "画面の表示に関する設定です。変更した設定は保存ボタンで保存されます。");
    // Top 140 leaves 13 pixels below the heading, which ends at 127.
    auto* label = page->CreateZPanelLabelElement(Text("フォントサイズ"), 20, 140, 120, 25);
    auto* check = page->CreateZPanelCheckBoxElement(Text(""), 20, 175, 200, 25);
    check->SetCheckBoxTitle("ツールバーを表示する");
    page.Show(host, 5);
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    // The elements are shown after the page because they need the area's window handle, which is
    // read once the page has been shown.
    label->Show(area, 1);
    check->Show(area, 2);
    page->InitPanel();
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZPropertyPanelCanpusBase", page.hwnd()));
}
