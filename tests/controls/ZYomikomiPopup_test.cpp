// The loading pop-ups as real windows: the newer pop-up's picture, parts, layout,
// commands, alpha and fades; the older framed pop-up; the dotted pop-up and its thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "Png.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZYomikomiPopup.h"

namespace {
// Builds the loading pop-ups, shows them over a host window and checks them through what Windows
// reports: child rectangles, layered attributes, pixels and forwarded commands. Tests of the newer
// pop-up share a fixture that keeps a GDI+ session open for the animated picture; they send its
// commands, timer and frame messages directly, so each step can be checked without waiting for a
// worker thread. The older framed pop-up and the dotted one are tested without that session, and
// only the last test starts a thread, which must end before its pop-up is destroyed.
char* Text(const char* s) { return const_cast<char*>(s); }

// A control that only records the commands it receives, as a pop-up's listener.
class Listener : public ZControl {
public:
    Listener() : ZControl(Text(""), 0, 0, 10, 10) {}
    // The window lacks WS_VISIBLE, so it never shows; it exists to give the control a handle and a
    // parent.
    void Show(HWND parent, int id) override
    {
        SetHWND(CreateZControlWindow("ztestlistener", "", WS_CHILD, 0, 0, 10, 10, parent, id,
                                     nullptr, nullptr, 0));
    }
    // Does not call the base class, so recording is the only effect a command has here.
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        seen.emplace_back(wParam, lParam);
        return 0;
    }
    std::vector<std::pair<WPARAM, LPARAM>> seen;
};

// Returns the child's place in the parent's client coordinates; nullptr stands for the screen, and
// the RECT is mapped as two points.
RECT ChildRect(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Sends n timer messages by hand and notes the window's alpha after each one. SendMessageA returns
// only when the message is handled, so no real timer or pumping is needed.
std::vector<int> Ticks(HWND hwnd, UINT_PTR timer, int n)
{
    std::vector<int> applied;
    for (int i = 0; i < n; ++i) {
        SendMessageA(hwnd, WM_TIMER, timer, 0);
        applied.push_back(LayeredOf(hwnd).alpha);
    }
    return applied;
}

class LoadingPopup : public testing::Test {
protected:
    // The shared picture goes with the GDI+ session that decoded it, as a program's does.
    void TearDown() override { ZReleaseWaitImage(); }
    // Declared before the host so that it is destroyed after it; TearDown runs before either goes,
    // while GDI+ can still free the picture.
    GdiPlusSession gdiplus;
    TestHost host{500, 400};
};

// The pop-up's face as Draw paints it on a canvas of the given size.
Pixels Drawn(ZYomikomiPopupX2& popup, int width, int height)
{
    TestCanvas canvas(width, height);
    RECT area = canvas.bounds();
    popup.Draw(canvas.dc(), &area);
    return Capture(canvas.dc(), area);
}
}  // namespace

TEST_F(LoadingPopup, StartsWithItsDefaultsAndThePictureBesideTheProgram)
{
    ZYomikomiPopupX2 popup(Text(""), 0, 0, 0, 0);
    EXPECT_EQ(popup.GetAlpha(), 1);
    EXPECT_EQ(popup.GetMaxAlpha(), 30);
    EXPECT_EQ(popup.GetTime(), 30);
    EXPECT_EQ(popup.GetYomikomiWidth(), 32);
    EXPECT_EQ(popup.GetYomikomiHeight(), 32);
    EXPECT_EQ(popup.GetCrKey(), 0x202020u);
    EXPECT_EQ(popup.Isthread(), 0);
    EXPECT_EQ(CaptionOf(*popup.GetCancelBt()), "キャンセル");
    EXPECT_EQ(CaptionOf(*popup.GetMinimumBt()), "最小化");
    EXPECT_EQ(popup.GetProgressBar()->GetWidth(), 120);
    EXPECT_EQ(popup.GetProgressBar()->GetHeight(), 10);
    ASSERT_NE(popup.GetWaitIMG(), nullptr) << "wait.gif in the program's folder";
    EXPECT_GT(popup.GetWaitFrameCount(), 1) << "an animated picture";
}

TEST_F(LoadingPopup, ReadsWaitGifFromTheProgramsFolderWhateverTheCurrentFolder)
{
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, before);
    TempDir elsewhere("yomikomi");
    // The folder changes only while the constructor runs. It is put back before the temporary
    // folder goes, as Windows will not remove a folder that is a process's current one. TearDown
    // releases the shared picture between the fixture's tests, so an earlier one does not stand in
    // here.
    ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.Path().c_str()));
    ZYomikomiPopupX2 popup(Text(""), 0, 0, 0, 0);
    SetCurrentDirectoryA(before);
    EXPECT_NE(popup.GetWaitIMG(), nullptr) << "the current folder has no wait.gif";
    EXPECT_GT(popup.GetWaitFrameCount(), 1);
}

TEST_F(LoadingPopup, ColoursItsPartsFromTheKeyAndLabelColours)
{
    ZYomikomiPopupX2 popup(Text(""), 0, 0, 0, 0);
    ZLabelButtonX* cancel = popup.GetCancelBt();
    EXPECT_EQ(cancel->GetBackGroundC()->GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(cancel->GetBackGroundC()->GetOverCr(), 0xC6C6C6u);
    // A COLORREF keeps red in its low byte, so 0x0000FF is pure red.
    EXPECT_EQ(cancel->GetFontable()->GetFontC()->GetOverCr(), 0x0000FFu);
    EXPECT_EQ(popup.GetCommentLb()->GetFontable()->GetFontSize(), 12);

    // The two colours work as a pair. The key colour fills the pop-up, the comment and the bar's
    // background, and writes the cancel caption; the label colour fills the button and the bar's
    // progress, and writes the comment. The two values differ in every channel, so a swap would
    // show.
    popup.SetCrKey(RGB(1, 2, 3));
    popup.SetLabelCrKey(RGB(9, 8, 7));
    EXPECT_EQ(popup.GetBackGroundC()->GetDefCr(), RGB(1, 2, 3));
    EXPECT_EQ(cancel->GetPenC()->GetSelectCr(), RGB(1, 2, 3));
    EXPECT_EQ(cancel->GetBackGroundC()->GetFocusCr(), RGB(1, 2, 3));
    EXPECT_EQ(cancel->GetFontable()->GetFontC()->GetDefCr(), RGB(1, 2, 3));
    EXPECT_EQ(popup.GetCommentLb()->GetBackGroundC()->GetDefCr(), RGB(1, 2, 3));
    EXPECT_EQ(popup.GetProgressBar()->GetBackGroundC()->GetDefCr(), RGB(1, 2, 3));
    EXPECT_EQ(cancel->GetBackGroundC()->GetDefCr(), RGB(9, 8, 7));
    EXPECT_EQ(popup.GetCommentLb()->GetFontable()->GetFontC()->GetDefCr(), RGB(9, 8, 7));
    EXPECT_EQ(popup.GetProgressBar()->GetProgCr(), RGB(9, 8, 7));
    // Reads the colour out of the GDI brush itself, which shows that the brush was made anew for
    // the new key.
    LOGBRUSH lb{};
    GetObjectA(popup.GetDefBrush(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
}

TEST_F(LoadingPopup, LaysOutItsPartsAndShowsOnlyTheButtonsAskedFor)
{
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 400, 300);
    popup.Show(host, 5);
    HWND h = popup.hwnd();
    EXPECT_TRUE(IsLayered(h));
    // The pop-up is an owned window, not a child of the host, so its own position is in screen
    // coordinates.
    EXPECT_EQ(GetWindow(h, GW_OWNER), host.hwnd());
    LayeredAttributes a = LayeredOf(h);
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(a.key, 0x202020u);
    ASSERT_EQ(GetDlgItem(h, ZYOMIKOMI_CANCEL), popup->GetCancelBt()->GetHWND());
    ASSERT_EQ(GetDlgItem(h, ZYOMIKOMI_MINIMUM), popup->GetMinimumBt()->GetHWND());
    ASSERT_EQ(GetDlgItem(h, 1), popup->GetProgressBar()->GetHWND());

    const RECT none{0, 0, 0, 0};
    // Parts are centred on x = 200 in a width of 400: cancel is 120 wide, so 140 to 260, and
    // minimise is 100 wide, so 150 to 250. A lone button takes the row at 170; with both, minimise
    // moves down 50 to 220. A button not asked for keeps its window but shrinks to an empty
    // rectangle.
    struct {
        int cancel, minimise;
        RECT cancelRc, minimiseRc;
    } cases[] = {
        {0, 0, none, none},
        {1, 0, {140, 170, 260, 200}, none},
        {0, 1, none, {150, 170, 250, 200}},
        {1, 1, {140, 170, 260, 200}, {150, 220, 250, 250}},
    };
    // The flags change on a window already shown, so setting one must lay the parts out again
    // without a resize.
    for (const auto& c : cases) {
        popup->IsCancelBl(c.cancel);
        popup->IsMinimumBl(c.minimise);
        EXPECT_TRUE(Same(ChildRect(popup->GetCancelBt()->GetHWND(), h), c.cancelRc))
            << c.cancel << c.minimise << " " << Str(ChildRect(popup->GetCancelBt()->GetHWND(), h));
        EXPECT_TRUE(Same(ChildRect(popup->GetMinimumBt()->GetHWND(), h), c.minimiseRc))
            << c.cancel << c.minimise;
        EXPECT_TRUE(
            Same(ChildRect(popup->GetProgressBar()->GetHWND(), h), RECT{140, 90, 260, 100}));
        EXPECT_TRUE(Same(ChildRect(popup->GetCommentLb()->GetHWND(), h), RECT{0, 110, 400, 135}));
    }
}

TEST_F(LoadingPopup, PassesCancelAndMinimiseToItsListener)
{
    Listener listener;
    listener.Show(host.hwnd(), 70);
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 400, 300);
    // The pop-up is given the listener's address; the listener is declared first and so outlives
    // it.
    popup->SetListenerCtrl(&listener);
    // Set before the clicks because a button not asked for has an empty rectangle and could not be
    // hit.
    popup->IsCancelBl(1);
    popup->IsMinimumBl(1);
    popup.Show(host, 5);

    input::Click(popup->GetCancelBt()->GetHWND(), 60, 15);
    input::Click(popup->GetMinimumBt()->GetHWND(), 50, 15);
    input::Click(popup->GetCancelBt()->GetHWND(), 0, 15);  // on the edge: no click
    ASSERT_EQ(listener.seen.size(), 2u);
    EXPECT_EQ(listener.seen[0].first, static_cast<WPARAM>(ZYOMIKOMI_CANCEL));
    EXPECT_EQ(listener.seen[0].second, reinterpret_cast<LPARAM>(popup->GetCancelBt()->GetHWND()));
    EXPECT_EQ(listener.seen[1].first, static_cast<WPARAM>(ZYOMIKOMI_MINIMUM));
    EXPECT_EQ(listener.seen[1].second, reinterpret_cast<LPARAM>(popup->GetMinimumBt()->GetHWND()));

    SendMessageA(popup.hwnd(), WM_COMMAND, 999, 0);
    EXPECT_EQ(listener.seen.size(), 2u) << "other commands go nowhere";
    popup->SetListenerCtrl(nullptr);
    input::Click(popup->GetCancelBt()->GetHWND(), 60, 15);  // no listener: nothing breaks
    DestroyWindow(listener.GetHWND());
}

TEST_F(LoadingPopup, TakesItsAlphaFromCommand610AndFadesOnItsTimers)
{
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 200, 200);
    popup.Show(host, 5);
    HWND h = popup.hwnd();
    SendMessageA(h, WM_COMMAND, ZYOMIKOMI_ALPHA, 0x1FF);
    EXPECT_EQ(LayeredOf(h).alpha, 0xFF) << "the low byte";
    SendMessageA(h, WM_COMMAND, ZYOMIKOMI_ALPHA, 17);
    EXPECT_EQ(LayeredOf(h).alpha, 17);
    EXPECT_EQ(popup->GetAlpha(), 1) << "the command does not move the fades' alpha";

    // The fade doubles the alpha from 1 and stops at the maximum: 2, 4, 8, 16, then 32 cut to 30.
    // The 17 set by command is not its starting point.
    EXPECT_EQ(Ticks(h, ZYOMIKOMI_FADE_IN, 5), (std::vector<int>{2, 4, 8, 16, 30}));
    EXPECT_EQ(popup->GetAlpha(), 30);
    // Going out, the steps match a quarter rounded down: 30 / 4 = 7, 7 / 4 = 1, 1 / 4 = 0. The
    // stored alpha ends at 1 although the window is at 0, because doubling 0 would never fade in
    // again.
    EXPECT_EQ(Ticks(h, ZYOMIKOMI_FADE_OUT, 3), (std::vector<int>{7, 1, 0}));
    EXPECT_EQ(popup->GetAlpha(), 1);

    SetTimer(h, ZYOMIKOMI_FADE_IN, 10, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return popup->GetAlpha() == 30; }, 3000));
    // KillTimer returns FALSE when there is no such timer left, so the failure is the proof wanted
    // here.
    EXPECT_FALSE(KillTimer(h, ZYOMIKOMI_FADE_IN)) << "the pop-up killed it at the maximum";
}

TEST_F(LoadingPopup, SettingTheFlagLaysItOverItsTarget)
{
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 0, 0);
    popup.Show(host, 5);
    RECT target{120, 80, 520, 380};
    // The pop-up keeps this pointer, not a copy: the new values given to target below take effect
    // without another call. The RECT must therefore live as long as it is set.
    popup->SetAwrc(&target);
    popup->Isthread(1);
    RECT r;
    GetWindowRect(popup.hwnd(), &r);
    EXPECT_TRUE(Same(r, target)) << Str(r);

    popup->Isthread(0);
    target = RECT{10, 10, 110, 60};
    GetWindowRect(popup.hwnd(), &r);
    EXPECT_EQ(r.left, 120) << "clearing the flag leaves it where it is";

    // With this flag the pop-up takes only the size of its target and sits at 0, 0: the target 10,
    // 10, 110, 60 gives 100 by 50.
    popup->IsPrintDlgBl(1);
    popup->Isthread(1);
    GetWindowRect(popup.hwnd(), &r);
    EXPECT_TRUE(Same(r, (RECT{0, 0, 100, 50}))) << Str(r);
    popup->Isthread(0);

    popup->SetAwrc(nullptr);
    popup->Isthread(1);
    GetWindowRect(popup.hwnd(), &r);
    EXPECT_TRUE(Same(r, (RECT{0, 0, 100, 50}))) << "no target: stays";
    popup->Isthread(0);
}

TEST_F(LoadingPopup, CommentTextIsBoundedAndCutOnACharacter)
{
    ZYomikomiPopupX2 popup(Text(""), 0, 0, 0, 0);
    // 4094 single bytes fit, but the last character needs more than one byte and passes the limit.
    // It must be dropped whole, as its first byte alone would be a broken character.
    std::string text(4094, 'x');
    text += "読";
    popup.GetCommentLb()->SetCaption(const_cast<char*>(text.c_str()));
    EXPECT_EQ(std::string(popup.GetCommentLb()->GetCaption()), std::string(4094, 'x'));
}

TEST_F(LoadingPopup, PlaysTheFramesOfItsPictureOnTheUIThread)
{
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 300, 220);
    popup->IsCancelBl(1);
    popup.Show(host, 5);
    ASSERT_GT(popup->GetWaitFrameCount(), 3);
    PostMessageA(popup.hwnd(), ZYOMIKOMI_FRAME, 3, 0);
    PumpMessages();
    EXPECT_EQ(popup->GetWaitFrame(), 3);
    // The number is taken modulo the frame count, so count + 1 gives 1; with 12 frames, 13 would
    // show frame 1.
    PostMessageA(popup.hwnd(), ZYOMIKOMI_FRAME, popup->GetWaitFrameCount() + 1, 0);
    PumpMessages();
    EXPECT_EQ(popup->GetWaitFrame(), 1) << "frames count round";

    // The open state, fully opaque for the picture.
    popup->Isthread(1);
    popup->GetCommentLb()->SetCaption(Text("データを読み込んでいます"));
    popup->GetProgressBar()->SetPosition(40);
    // SetPosition only stores the value; command 608 makes the bar draw it into its back buffer.
    SendMessageA(popup->GetProgressBar()->GetHWND(), WM_COMMAND, 608, 0);
    SendMessageA(popup.hwnd(), WM_COMMAND, ZYOMIKOMI_ALPHA, 255);
    InvalidateRect(popup.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(SaveGallery("ZYomikomiPopupX2", popup.hwnd()));
    popup->Isthread(0);
}

TEST_F(LoadingPopup, EveryPopupDrawsItsOwnFrameOfTheOneDecodedPicture)
{
    Shown<ZYomikomiPopupX2> first(Text(""), 0, 0, 120, 120), second(Text(""), 0, 0, 120, 120);
    first.Show(host, 5);
    second.Show(host, 6);
    ASSERT_NE(first->GetWaitIMG(), nullptr);
    EXPECT_EQ(first->GetWaitIMG(), second->GetWaitIMG()) << "one picture for the process";
    ASSERT_GT(first->GetWaitFrameCount(), 4);
    first->Isthread(1);
    second->Isthread(1);
    SendMessageA(first.hwnd(), ZYOMIKOMI_FRAME, 1, 0);
    SendMessageA(second.hwnd(), ZYOMIKOMI_FRAME, 4, 0);
    // A GDI+ image has one active frame at a time, and both pop-ups use the same image. Drawing
    // the second leaves frame 4 active, so drawing the first again proves that each selects its
    // own frame before it paints.
    const Pixels firstFace = Drawn(*first, 120, 120);
    const Pixels secondFace = Drawn(*second, 120, 120);
    EXPECT_NE(firstFace.rgb, secondFace.rgb) << "frames 1 and 4 differ";
    EXPECT_EQ(Drawn(*first, 120, 120).rgb, firstFace.rgb) << "the first still shows its frame 1";
    first->Isthread(0);
    second->Isthread(0);
}

TEST(ZYomikomiPopup, IsAFramedPopupInTheMiddleOfTheDesktopWithItsBar)
{
    TestHost host;
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    // The position and size given here are ignored: the pop-up is 150 by 80 and centred. On a
    // desktop 1920 wide, its left would be (1920 - 150) / 2 = 885.
    Shown<ZYomikomiPopup> popup(Text("読込中"), 0, 0, 10, 10);
    EXPECT_EQ(popup->GetWidth(), 150);
    EXPECT_EQ(popup->GetHeight(), 80);
    EXPECT_EQ(popup->GetLeft(), desk.left + (desk.right - desk.left - 150) / 2);
    EXPECT_EQ(popup->GetTop(), desk.top + (desk.bottom - desk.top - 80) / 2);
    popup.Show(host, 40);
    HWND bar = popup->GetProgressBar()->GetHWND();
    ASSERT_EQ(GetDlgItem(popup.hwnd(), 41), bar) << "the bar's id is the pop-up's + 1";
    EXPECT_TRUE(Same(ChildRect(bar, popup.hwnd()), RECT{15, 50, 135, 60}));

    // The frame looks raised: light along the left and top edges, dark along the right and bottom.
    EXPECT_EQ(ClientPixel(popup.hwnd(), 0, 40), RGB(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 2, 40), RGB(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 75, 1), RGB(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 149, 40), RGB(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 148, 40), RGB(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 75, 79), RGB(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(ClientPixel(popup.hwnd(), 140, 10), RGB(0xEE, 0xEE, 0xEE)) << "grey 3 inside";
}

TEST(ZYomikomiPopupX, LaysItsDotsInARingAndSetsTheirAlphas)
{
    TestHost host;
    Shown<ZYomikomiPopupX> popup(Text(""), 100, 50, 150, 150);
    popup.Show(host, 1);
    LayeredAttributes a = LayeredOf(popup.hwnd());
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(a.key, 0u) << "black is see-through";

    // Dots 0 to 7 run clockwise from the top left, 46 square and 50 apart; dot 4 is at 100 + 2 *
    // 50, 50 + 2 * 50. Entry 8 is the backdrop, which covers the whole 150 by 150.
    RECT want[9] = {
        {100, 50, 146, 96},   {150, 50, 196, 96},   {200, 50, 246, 96},
        {200, 100, 246, 146}, {200, 150, 246, 196}, {150, 150, 196, 196},
        {100, 150, 146, 196}, {100, 100, 146, 146}, {100, 50, 250, 200},
    };
    for (int i = 0; i < 9; ++i) {
        HWND dot = popup->GetYomikomiElm(i)->GetHWND();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(GetWindow(dot, GW_OWNER), popup.hwnd());
        RECT r;
        GetWindowRect(dot, &r);
        EXPECT_TRUE(Same(r, want[i])) << "dot " << i << ": " << Str(r);
        EXPECT_EQ(LayeredOf(dot).alpha, 0) << "hidden until shown";
    }
    EXPECT_EQ(popup->GetYomikomiElm(9), nullptr);

    // Given an area, the pop-up centres itself in it: (400 - 150) / 2 = 125 and (300 - 150) / 2 =
    // 75.
    popup->ShowElement(RECT{0, 0, 400, 300});
    RECT r;
    GetWindowRect(popup.hwnd(), &r);
    EXPECT_TRUE(Same(r, (RECT{125, 75, 275, 225}))) << Str(r);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(LayeredOf(popup->GetYomikomiElm(i)->GetHWND()).alpha, 100);
    EXPECT_EQ(LayeredOf(popup->GetYomikomiElm(8)->GetHWND()).alpha, 50) << "the backdrop";
    GetWindowRect(popup->GetYomikomiElm(0)->GetHWND(), &r);
    EXPECT_EQ(r.left, 125) << "the dots moved with it";

    popup->HideElement();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(LayeredOf(popup->GetYomikomiElm(i)->GetHWND()).alpha, 0);
    // Without an area the backdrop gets 100 like the dots, not the 50 it has above.
    popup->ShowElement();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(LayeredOf(popup->GetYomikomiElm(i)->GetHWND()).alpha, 100);
    popup->HideElementZero();
    GetClientRect(popup.hwnd(), &r);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(r.bottom, 1);
}

TEST(ZYomikomiPopupX, ItsThreadLightsTheRingAndStopsOnItsFlag)
{
    TestHost host;
    Shown<ZYomikomiPopupX> popup(Text(""), 100, 50, 150, 150);
    popup.Show(host, 1);
    // Raised before the thread starts, since the thread runs only while the flag is set.
    popup->Isthread(1);
    HANDLE thread =
        CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(DrawZYomikomiThread),
                     popup.get(), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    auto lit = [&] {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += popup->GetYomikomiElm(i)->GetBackGroundC()->GetDefCr() == 0x8A8A8Au;
        return n;
    };
    // Both conditions must hold at the same moment: a light stuck on dot 0 with the others black
    // would time out.
    EXPECT_TRUE(PumpUntil(
        [&] { return lit() == 1 && popup->GetYomikomiElm(3)->GetBackGroundC()->GetDefCr() != 0u; },
        3000))
        << "one dot lit at a time, and it goes round";
    EXPECT_EQ(GetPixel(popup->GetYomikomiElm(8)->GetMemHDC(), 5, 5), 0u) << "the backdrop stays";

    popup->Isthread(0);
    // Polls with a zero wait and keeps pumping, because a thread that sends a message to a window
    // of this one would hang if this one blocked. The thread holds the pop-up's pointer, so it
    // must end before the pop-up goes out of scope.
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 2000))
        << "the thread ends when the flag is cleared";
    CloseHandle(thread);

    // The dots are windows of their own: the picture puts their back buffers where the
    // windows are, the backdrop first.
    TestCanvas canvas(150, 150, RGB(0, 0, 0));
    RECT origin;
    GetWindowRect(popup.hwnd(), &origin);
    for (int i : {8, 0, 1, 2, 3, 4, 5, 6, 7}) {
        ZYomikomiElm* dot = popup->GetYomikomiElm(i);
        RECT r;
        GetWindowRect(dot->GetHWND(), &r);
        // Screen positions become canvas positions by taking off the pop-up's corner: dot 2 at
        // 200, 50 lands at 100, 0.
        BitBlt(canvas.dc(), r.left - origin.left, r.top - origin.top, r.right - r.left,
               r.bottom - r.top, dot->GetMemHDC(), 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(canvas.Save("ZYomikomiPopupX"));
}
