// The semi-transparent pop-up base: layered at alpha 220, and a close request from the
// system menu goes to its listener with the pop-up object, leaving it open. The notice
// pop-up built on it: its buttons' places and notices, its bounded comment, its picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "NoticeContrast.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "TestCanvas.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZSharedIcons.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZToumeiPopup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

TEST(ZToumeiPopup, IsLayeredAtAlpha220)
{
    TestHost host;
    Shown<ZToumeiPopup> pop(Text(""), 100, 100, 200, 100);
    pop.Show(host, 1);
    // Both start at 0, so if the call fails, as it does for a window that is not layered, the
    // checks below fail too.
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(pop.hwnd(), nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 220);
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    // The pixel checks further down use this same grey as the pop-up's ground, so a change here
    // changes them as well.
    EXPECT_EQ(pop->GetBackGroundC()->GetDefCr(), static_cast<COLORREF>(0x696969));
    // Over its owner, blended as a compositor shows it (Xvfb does not).
    EXPECT_TRUE(SaveGallery("ZToumeiPopup", std::vector<HWND>{host.hwnd(), pop.hwnd()}));
}

TEST(ZToumeiPopup, ACloseRequestGoesToTheListenerAndThePopupStays)
{
    TestHost host;
    Shown<ListenerControl> panel;
    panel.Show(host, 2);
    Shown<ZToumeiPopup> pop(Text(""), 100, 100, 200, 100);
    pop.Show(host, 1);
    HWND h = pop.hwnd();
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(h)) << "without a listener nothing happens";
    pop->SetListenerCtrl(panel.get());
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE | 2, 0);  // the low four bits are the system's
    PumpMessages();
    ASSERT_EQ(panel->heard.size(), 1u);
    EXPECT_EQ(panel->heard[0].msg, static_cast<UINT>(WM_SYSCOMMAND));
    // Masked like any WM_SYSCOMMAND, because the low four bits may come along with the command.
    EXPECT_EQ(panel->heard[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    // The object and not its window handle, so a listener serving several pop-ups can tell which
    // one asked.
    EXPECT_EQ(panel->heard[0].lParam, reinterpret_cast<LPARAM>(pop.get()));
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsWindowVisible(h));
}

namespace {
// Records the commands a listener hears besides what ListenerControl records.
class NoticeListener : public ListenerControl {
public:
    // Goes into the same vector as the system commands, so a size check on it covers both kinds,
    // and their order is kept.
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l, nullptr});
        return 0;
    }
};

RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Members are destroyed in reverse order: the pop-up goes before the listener it may point to, and
// the host goes last.
class ApliPopupTest : public testing::Test {
protected:
    TestHost host;
    Shown<NoticeListener> listener;
    Shown<ZApliPopup> pop{Text(""), 100, 100, 360, 200};
    // Shows the listener but does not connect it; a test that wants notices calls SetListenerCtrl
    // itself. The tests call this before they touch a window handle.
    HWND Show()
    {
        listener.Show(host, 2);
        pop.Show(host, 1);
        return pop.hwnd();
    }
};
}  // namespace

TEST_F(ApliPopupTest, PlacesItsCloseButtonTopRightAndItsOpenButtonBottomLeft)
{
    HWND h = Show();
    const RECT close = PlaceIn(pop->GetCloseButton()->GetHWND(), h);
    // The button is 40 wide and keeps 2 pixels from the right edge.
    EXPECT_EQ(close.left, 360 - 42);
    EXPECT_EQ(close.top, 0);
    EXPECT_EQ(close.right - close.left, 40);
    EXPECT_EQ(close.bottom - close.top, 30);
    const RECT open = PlaceIn(pop->GetOpenLb()->GetHWND(), h);
    EXPECT_EQ(open.left, 10);
    // The button is 35 high, so starting 40 above the bottom leaves 5 pixels below it.
    EXPECT_EQ(open.top, 200 - 40);
    EXPECT_EQ(open.right - open.left, 70);
    EXPECT_EQ(open.bottom - open.top, 35);
    EXPECT_EQ(GetDlgCtrlID(pop->GetOpenLb()->GetHWND()), ZAPLIPOPUP_OPEN);
    EXPECT_EQ(GetDlgCtrlID(pop->GetCloseButton()->GetHWND()), ZAPLIPOPUP_CLOSE);

    // Both buttons are placed from the pop-up's size, so they must move with it: close to 300 - 42
    // = 258, open to 150 - 40 = 110.
    pop->Move(100, 100, 300, 150, TRUE);
    PumpMessages();
    EXPECT_EQ(PlaceIn(pop->GetCloseButton()->GetHWND(), h).left, 300 - 42) << "follows the size";
    EXPECT_EQ(PlaceIn(pop->GetOpenLb()->GetHWND(), h).top, 150 - 40);

    pop->OpenLbHidden(true);
    EXPECT_FALSE(IsWindowVisible(pop->GetOpenLb()->GetHWND()));
    pop->OpenLbHidden(false);
    EXPECT_TRUE(IsWindowVisible(pop->GetOpenLb()->GetHWND()));
}

TEST_F(ApliPopupTest, ItsButtonsReachTheListenerOnlyWhenThereIsOne)
{
    Show();
    HWND open = pop->GetOpenLb()->GetHWND();
    HWND close = pop->GetCloseButton()->GetHWND();
    input::Click(open, 30, 15);
    input::Click(close, 20, 15);
    EXPECT_TRUE(listener->heard.empty()) << "no listener: nothing goes anywhere";

    pop->SetListenerCtrl(listener.get());
    input::Click(open, 30, 15);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(listener->heard[0].wParam), ZAPLIPOPUP_OPEN);
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(pop.get()));

    listener->heard.clear();
    // Pressed from inside the hover, so that the check below on the highlight has one to see
    // ended.
    input::HoverWhile(close, 20, 15, [&] { PostMessageA(close, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 15)); });
    PostMessageA(close, WM_LBUTTONUP, 0, At(20, 15));
    PumpMessages();
    ASSERT_EQ(listener->heard.size(), 1u);
    // The close button reports as the system menu does, with SC_CLOSE, so a listener handles both
    // in one place; the open button sends a plain WM_COMMAND.
    EXPECT_EQ(listener->heard[0].msg, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(pop.get()));
    EXPECT_EQ(pop->GetCloseButton()->isMouseOver(), 0) << "the close button's highlight ends";
    EXPECT_TRUE(IsWindow(pop.hwnd())) << "closing is the listener's business";
}

// "開く" and the close mark read on their own ground, at 4.5:1 at least, in each state
// a user can meet.
TEST_F(ApliPopupTest, ItsOpenLabelAndCloseMarkReadInEveryState)
{
    Show();
    // 4.5 to 1 is the contrast WCAG asks for text of normal size. The state is printed so that a
    // failure names which one is too faint.
    for (const NoticeContrast& c : NoticeContrasts(pop.get())) EXPECT_GE(c.contrast, 4.5) << c.state;
}

TEST(ZApliPopup, KeepsAtMost2045BytesOfItsCommentCutOnACharacter)
{
    ZApliPopup pop(Text(""), 0, 0, 100, 100);
    pop.SetComment(std::string(3000, 'a').c_str());
    EXPECT_EQ(std::string(pop.GetComment()).size(), 2045u);
    // 2044 single bytes and then a two-byte character that does not fit whole.
    const std::string sjis = std::string(2044, 'b') + "表";
    // 2044 + 2 = 2046 bytes is one over the limit of 2045, so the whole character goes and 2044
    // bytes stay; keeping its first byte alone would leave half a character.
    pop.SetComment(sjis.c_str());
    EXPECT_EQ(std::string(pop.GetComment()), std::string(2044, 'b'));
    // Null is accepted and empties the comment.
    pop.SetComment(nullptr);
    EXPECT_STREQ(pop.GetComment(), "");
    pop.SetComment("更新があります");
    EXPECT_STREQ(pop.GetComment(), "更新があります");
}

TEST_F(ApliPopupTest, PaintsItsIconAndTheCommentBelowIt)
{
    Show();
    // Counts the pixels that differ from the ground in the pop-up's back buffer. Starting at
    // column 50 keeps the icon, which ends at 26, out of the count.
    auto inkRows = [&](int top, int bottom) {
        Pixels px = Capture(pop->GetMemHDC(), RECT{50, top, 300, bottom});
        int n = 0;
        for (uint32_t p : px.rgb) n += p != 0x696969;
        return n;
    };
    // White stands out from the grey ground, so any text drawn is sure to be counted.
    pop->GetFontable()->GetFontC()->SetDefCr(RGB(255, 255, 255));
    pop->SetComment("お知らせ");
    EXPECT_GT(inkRows(0, 25), 0) << "without an icon the comment starts at the top";

    pop->SetDefIcon(GetFileIcon());
    pop->SetDefIconLeft(10);
    pop->SetDefIconTop(6);
    pop->SetDefIconWidth(16);
    pop->SetDefIconHeight(16);
    pop->SetComment("");
    // The rows end at 140, above the open button's place at 160, and must be back to plain ground
    // once the text is gone.
    EXPECT_EQ(inkRows(30, 140), 0) << "a new comment replaces the old one";
    pop->SetComment("新しいバージョンがあります。");
    EXPECT_GT(inkRows(30, 60), 0) << "the comment 30 pixels lower";
    EXPECT_FALSE(AreaColour(pop->GetMemHDC(), RECT{10, 6, 26, 22}, 0x696969)) << "the icon";
    // The picture: the back buffer with the two buttons painted over it where they stand
    // (layered windows and their children are not composited on the test display).
    TestCanvas picture(360, 200);
    BitBlt(picture.dc(), 0, 0, 360, 200, pop->GetMemHDC(), 0, 0, SRCCOPY);
    for (ZControl* child : {static_cast<ZControl*>(pop->GetCloseButton()),
                            static_cast<ZControl*>(pop->GetOpenLb())}) {
        const RECT at = PlaceIn(child->GetHWND(), pop.hwnd());
        RECT face{0, 0, at.right - at.left, at.bottom - at.top};
        POINT old;
        // Moves the origin to the button's place, so that the button, which draws from its own 0,
        // 0, lands where it stands in the pop-up.
        SetViewportOrgEx(picture.dc(), at.left, at.top, &old);
        // The background comes first, as in a normal paint, because Draw then goes on top of it.
        SendMessageA(child->GetHWND(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.dc()), 0);
        child->Draw(picture.dc(), &face);
        // Put back for each button, or the second one's offset would be recorded as the state to
        // return to.
        SetViewportOrgEx(picture.dc(), old.x, old.y, nullptr);
    }
    EXPECT_TRUE(picture.Save("ZApliPopup"));
}

TEST_F(ApliPopupTest, AWrappedCommentKeepsClearOfTheCloseButton)
{
    Show();
    pop->Move(100, 100, 300, 200, TRUE);  // as wide as the programs show it
    PumpMessages();
    pop->GetFontable()->GetFontC()->SetDefCr(RGB(255, 255, 255));
    // Without an icon the comment begins at the top, beside the close button.
    pop->SetComment("Velkartaの更新プログラムがみつかりました。");
    const RECT close = PlaceIn(pop->GetCloseButton()->GetHWND(), pop.hwnd());
    EXPECT_TRUE(AreaColour(pop->GetMemHDC(), close, 0x696969)) << "no character under the close button";
    // A band from 80 to 4 pixels left of the button. It must hold ink, otherwise a comment that
    // wrapped far too early, or was not drawn, would pass the check above.
    const RECT besideClose{close.left - 80, 0, close.left - 4, close.bottom};
    EXPECT_FALSE(AreaColour(pop->GetMemHDC(), besideClose, 0x696969)) << "the first line runs up to it";
}
