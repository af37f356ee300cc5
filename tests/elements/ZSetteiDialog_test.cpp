// The settings dialog and the plain property dialog as real windows: where the chrome and
// the host go, two pages switched, shown one at a time and scrolled, the commands and the
// close request that reach the listener, and the shadow with its spinner.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "DimmedGallery.h"
#include "ElementCanvas.h"
#include "Gallery.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "ShadowPanel.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPropertyPanelCanpusBase.h"
#include "ZScrollablePanelX.h"
#include "ZSetteiDialog.h"
#include "ZSizeBar.h"
#include "ZSpinner.h"
#include "ZTitleBar.h"
#include "ZYomikomiPopup.h"
#include "core/ControlWindow.h"

using namespace elmtest;

namespace {

RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Takes plain window handles, so it serves pages and dialog parts alike, and compares in the
// parent's client coordinates. The failure message gives both the box found and the box wanted.
testing::AssertionResult Placed(HWND child, HWND parent, RECT want)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << r.left << ", " << r.top << ") "
                                       << r.right - r.left << " x " << r.bottom - r.top << ", not ("
                                       << want.left << ", " << want.top << ") "
                                       << want.right - want.left << " x " << want.bottom - want.top;
}

// Reads the window's own style bit. IsWindowVisible also needs every ancestor to be visible, so
// this one can tell a hidden page from a page inside a hidden dialog.
bool Visible(HWND h) { return (GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

// The outer width, used to tell whether the scroll bar takes up room: 17 when it is needed, 0 when
// it is not.
int WidthOf(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r.right - r.left;
}

// A top-level window that records the commands and system commands a listener gets.
class Listener {
public:
    Listener()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "zsetteilistener";
        // Registering the same name again in one process fails, and the result is ignored because
        // CreateWindowA then finds the class already there.
        RegisterClassA(&wc);
        hwnd_ = CreateWindowA("zsetteilistener", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
        // Set after creation, so messages sent during CreateWindowA find a null pointer in Proc
        // and go to DefWindowProcA.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Listener() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }
    // Returns copies of the matching messages in order of arrival. A negative id matches any;
    // otherwise the low word of wParam must equal it, so a command is found whatever its high word
    // holds.
    std::vector<HostMessage> Of(UINT msg, int id = -1) const
    {
        std::vector<HostMessage> out;
        for (const HostMessage& m : got_)
            if (m.msg == msg && (id < 0 || LOWORD(m.wParam) == id)) out.push_back(m);
        return out;
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        // Recorded messages stop here. DefWindowProcA would answer SC_CLOSE by sending WM_CLOSE,
        // which destroys the window, and the test could record nothing more.
        if (self && (msg == WM_COMMAND || msg == WM_SYSCOMMAND)) {
            self->got_.push_back({msg, wParam, lParam});
            return 0;
        }
        return DefWindowProcA(h, msg, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
    std::vector<HostMessage> got_;
};

// An option page that offers "back": its back notice goes on to its parent.
class OptionPage : public ZPropertYPanelHozonCanpusBase {
public:
    OptionPage(const char* title, int viewWidth, int viewHeight)
        : ZPropertYPanelHozonCanpusBase(Text("page"), 0, 0, viewWidth, viewHeight, nullptr)
    {
        // The view size is the size of the page's content. The dialog's accord width and its need
        // for a scroll bar are checked against these two numbers.
        SetViewWidth(viewWidth);
        SetViewHeight(viewHeight);
        GetDaimeiLb()->SetCaption(title);
        GetSetsumeiLb()->SetCaption("この画面の設定を変更します。変更は保存ボタンで保存されます。");
        const char* titles[] = {"起動時に開く", "自動で保存する", "ツールバーを表示する", "終了時に確認する"};
        // Rows start at y = 140, 175, 210 and 245, so the last ends at 270. On a page 200 high the
        // third and fourth rows start below the view. The boxes get no window here; OnCreate shows
        // them later.
        for (int i = 0; i < 4; ++i) {
            auto* box = CreateZPanelCheckBoxElement(Text(""), 20, 140 + 35 * i, 220, 25);
            box->SetCheckBoxTitle(titles[i]);
            boxes.push_back(box);
        }
    }
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        // The base goes first because the boxes are shown inside the canvas area's window, whose
        // handle is needed in the loop below.
        ZPropertYPanelHozonCanpusBase::OnCreate(hwnd, wParam, lParam);
        int id = 10;
        // The boxes get the ids 10 to 13, in the order in which the constructor made them.
        for (ZPanelControlElement* e : boxes) e->Show(GetCanpusPanelArea()->GetHWND(), id++);
        return 0;
    }
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        // Back is sent on to the parent here, so the base's handler does not see it. Other
        // commands, save among them, take the base's route.
        if (LOWORD(wParam) == ZPROPERTY_BACK) return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
        return ZPropertYPanelHozonCanpusBase::OnCommand(hwnd, wParam, lParam);
    }
    std::vector<ZPanelCheckBoxElement*> boxes;
};

// A settings dialog of 600 x 400 at (120, 100) with two pages: a long one and a short one.
struct TwoPages {
    // Pages and listener are set before Show, so the dialog already has both pages when its window
    // is made. One page goes in through the control list and the other through AddControl, so both
    // ways are exercised.
    TwoPages()
    {
        dialog->GetPropCtrlList()->AddControl(general);
        dialog->AddControl(printing);
        dialog->SetListener(listener.hwnd());
        dialog.Show(nullptr, 7);
    }
    HWND d() const { return dialog.hwnd(); }
    // Declared before the dialog, so it is destroyed after the dialog that holds its window
    // handle.
    Listener listener;
    Shown<ZSetteiDialog> dialog{Text("設定"), 120, 100, 600, 400, nullptr};
    OptionPage* general = new OptionPage("全般", 500, 700);  // the dialog's from here on
    OptionPage* printing = new OptionPage("印刷", 300, 200);
};

// Makes a page current and brings the dialog up the way a caller would: choose the page,
// initialise it, then view. The messages left in the queue are handled before a test looks at the
// windows.
void Open(ZSetteiDialog& dialog, ZPropertyPanelCanpusBase* page)
{
    dialog.SetPropertyPanel(page);
    page->InitPanel();
    dialog.ViewDialog();
    PumpMessages();
}

}  // namespace

TEST(ZSetteiDialog, LaysOutItsChromeAndHostAndKeepsOnlyTheCloseItem)
{
    TwoPages t;
    char cls[64] = {};
    GetClassNameA(t.d(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZSetteiDialog");
    EXPECT_TRUE(GetWindowLongPtrA(t.d(), GWL_STYLE) & WS_POPUP);
    ZSetteiDialog& d = *t.dialog;
    // The side bars take the full height and the other parts lie between them: 600 - 2 * 3 = 594
    // wide. The host starts below the title bar at 3 + 30 = 33 and is 367 high, so it reaches the
    // dialog's lower edge at 400 and shares the bottom bar's strip from 397.
    const struct {
        ZControl* part;
        RECT want;
    } parts[] = {
        {d.GetLeftBar(), Box(0, 0, 3, 400)},      {d.GetRightBar(), Box(597, 0, 3, 400)},
        {d.GetTopBar(), Box(3, 0, 594, 3)},       {d.GetBottomBar(), Box(3, 397, 594, 3)},
        {d.GetTitleBar(), Box(3, 3, 594, 30)},    {d.GetScrollablePn(), Box(3, 33, 594, 367)},
    };
    for (const auto& p : parts) {
        EXPECT_TRUE(Placed(p.part->GetHWND(), t.d(), p.want));
        // All six parts share the id 1, so a command's id cannot tell them apart.
        EXPECT_EQ(GetDlgCtrlID(p.part->GetHWND()), 1);
    }
    ZApplicationTitleBar* bar = d.GetTitleBar();
    EXPECT_FALSE(Visible(bar->GetMinimumButton()->GetHWND()));
    EXPECT_FALSE(Visible(bar->GetMaximumButton()->GetHWND()));
    EXPECT_FALSE(Visible(bar->GetRestoreButton()->GetHWND()));
    EXPECT_TRUE(Visible(bar->GetCloseButton()->GetHWND()));
    // Every page is shown in the host's container.
    HWND container = d.GetScrollablePn()->GetScrollablecontaner()->GetHWND();
    EXPECT_EQ(GetParent(t.general->GetHWND()), container);
    EXPECT_EQ(GetParent(t.printing->GetHWND()), container);
    EXPECT_EQ(d.GetScrollablePn()->GetBackGroundC()->GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(d.GetPenC()->GetDefCr(), 0xD3D3D3u);
    // The loading pop-up waits out of sight; the shadow lies hidden over the dialog.
    RECT popup;
    // "Out of sight" here means a window without area, not one with its visible bit cleared.
    GetClientRect(d.GetYomikomiPopup()->GetHWND(), &popup);
    EXPECT_TRUE(IsRectEmpty(&popup));
    HWND shadow = d.GetShadowPanel()->GetHWND();
    EXPECT_FALSE(Visible(shadow));
    RECT shadowRc, windowRc = d.GetWindowRc();
    GetWindowRect(shadow, &shadowRc);
    EXPECT_EQ(windowRc.left, 120);
    EXPECT_EQ(windowRc.top, 100);
    EXPECT_TRUE(EqualRect(&shadowRc, &windowRc));
    // The size stays the same, so it is the move alone that has to carry the shadow along.
    MoveWindow(t.d(), 160, 130, 600, 400, TRUE);
    PumpMessages();
    GetWindowRect(shadow, &shadowRc);
    EXPECT_EQ(shadowRc.left, 160) << "the shadow follows the dialog";
    EXPECT_EQ(shadowRc.top, 130);
}

TEST(ZSetteiDialog, ShowsOnePageAtATimeScrollsALongOneAndSwitchesPages)
{
    TwoPages t;
    ZSetteiDialog& d = *t.dialog;
    ZScrollablePanelX* host = d.GetScrollablePn();

    Open(d, t.general);
    EXPECT_EQ(d.GetPropertyPanel(), t.general);
    // The accord width is the page's view width plus 10: 500 gives 510, and 300 gives 310 further
    // down.
    EXPECT_EQ(d.GetAccordWidth(), 510);
    EXPECT_TRUE(IsWindowVisible(t.general->GetHWND()));
    EXPECT_FALSE(Visible(t.printing->GetHWND()));
    EXPECT_EQ(WidthOf(host->GetVertScroll()->GetHWND()), 17) << "700 high in a 367 host";
    SaveGallery("ZSetteiDialog_General", t.d());

    // A wheel notch down scrolls the page up.
    RECT before, after;
    // Screen coordinates grow downwards, so a page that has scrolled up has a smaller top.
    GetWindowRect(t.general->GetHWND(), &before);
    input::Wheel(host->GetHWND(), 100, 100, -WHEEL_DELTA);
    input::Wheel(host->GetHWND(), 100, 100, -WHEEL_DELTA);
    GetWindowRect(t.general->GetHWND(), &after);
    EXPECT_LT(after.top, before.top);
    // The bar's position counts from 1, not 0: a page moved up by 40 pixels would give 41.
    EXPECT_EQ(host->GetVertScroll()->GetSriderPosition(), 1 + (before.top - after.top))
        << "the bar's position tells how far";

    // The first page is still scrolled at this point, so the placement check below also shows that
    // its offset is not carried over to the next page.
    Open(d, t.printing);
    EXPECT_EQ(d.GetAccordWidth(), 310);
    EXPECT_FALSE(Visible(t.general->GetHWND()));
    EXPECT_TRUE(IsWindowVisible(t.printing->GetHWND()));
    EXPECT_EQ(WidthOf(host->GetVertScroll()->GetHWND()), 0) << "200 high fits";
    EXPECT_TRUE(Placed(t.printing->GetHWND(), host->GetScrollablecontaner()->GetHWND(),
                       Box(0, 0, 300, 200)))
        << "shown from its top-left corner";
    SaveGallery("ZSetteiDialog_Printing", t.d());
}

TEST(ZSetteiDialog, PassesThePagesCommandsAndTheCloseRequestToItsListener)
{
    TwoPages t;
    ZSetteiDialog& d = *t.dialog;
    Open(d, t.general);
    HWND area = t.general->GetCanpusPanelArea()->GetHWND();

    // The clicks go to the canvas area's window, and the commands they cause carry the button
    // element's address in lParam, not a window handle.
    ClickOn(area, t.general->GetModuruBt());
    ClickOn(area, t.general->GetHozonBt());
    ParkPointerAfterQueue();
    std::vector<HostMessage> back = t.listener.Of(WM_COMMAND, ZPROPERTY_BACK);
    ASSERT_EQ(back.size(), 1u);
    // The whole wParam is compared, so the high word has to be zero as well.
    EXPECT_EQ(back[0].wParam, static_cast<WPARAM>(ZPROPERTY_BACK));
    EXPECT_EQ(back[0].lParam, reinterpret_cast<LPARAM>(t.general->GetModuruBt()));
    std::vector<HostMessage> save = t.listener.Of(WM_COMMAND, ZPROPERTY_SAVE);
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].lParam, reinterpret_cast<LPARAM>(t.general->GetHozonBt()));
    // An id that belongs to no page, with a high word of 5: wParam is 5 * 65536 + 77 = 327757. It
    // shows that the dialog passes both words and the lParam on unchanged.
    SendMessageA(t.d(), WM_COMMAND, MAKEWPARAM(77, 5), 1234);
    ASSERT_EQ(t.listener.Of(WM_COMMAND, 77).size(), 1u);
    EXPECT_EQ(t.listener.Of(WM_COMMAND, 77)[0].wParam, MAKEWPARAM(77, 5));
    EXPECT_EQ(t.listener.Of(WM_COMMAND, 77)[0].lParam, 1234);

    HWND close = d.GetTitleBar()->GetCloseButton()->GetHWND();
    input::Click(close, 20, 14);
    std::vector<HostMessage> asked = t.listener.Of(WM_SYSCOMMAND);
    ASSERT_EQ(asked.size(), 1u);
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before comparing.
    EXPECT_EQ(asked[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    // The lParam is the dialog object, which lets a listener tell which dialog asks to be closed.
    EXPECT_EQ(asked[0].lParam, reinterpret_cast<LPARAM>(&d));
    EXPECT_EQ(GetFocus(), t.d()) << "the dialog holds the focus";
    EXPECT_TRUE(IsWindowVisible(t.d())) << "closing is the listener's decision";

    // Without a listener the close request and the commands are dropped.
    d.SetListener(nullptr);
    input::Click(close, 20, 14);
    SendMessageA(t.d(), WM_COMMAND, 78, 0);
    EXPECT_TRUE(IsWindowVisible(t.d()));
    // Still the one request from before; the second click added none.
    EXPECT_EQ(t.listener.Of(WM_SYSCOMMAND).size(), 1u);
    EXPECT_TRUE(t.listener.Of(WM_COMMAND, 78).empty());

    d.HideDialog();
    EXPECT_FALSE(IsWindowVisible(t.d()));
}

TEST(ZSetteiDialog, ViewDialogBeforeAnyPageWasChosenShowsTheEmptyHost)
{
    TwoPages t;
    // Hidden first, so that the visibility checked below comes from ViewDialog. The pages are in
    // the list, but none has been made current.
    t.dialog->HideDialog();
    t.dialog->ViewDialog();
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(t.d()));
    EXPECT_EQ(t.dialog->GetPropertyPanel(), nullptr);
}

TEST(ZSetteiDialog, TheShadowDimsTheDialogWithItsSpinnerAndLiftsAtOnce)
{
    TwoPages t;
    ZSetteiDialog& d = *t.dialog;
    Open(d, t.general);
    ShadowPanel* panel = d.GetShadowPanel();
    HWND shadow = panel->GetHWND();
    ZSpinner* spinner = panel->GetSpinner();

    // Lifting before any dimming hides the hidden panel again and stops the spinner.
    d.ViewShadowPanelWithSpinner(0);
    EXPECT_FALSE(Visible(shadow));

    d.ViewShadowPanelWithSpinner(1);
    EXPECT_TRUE(IsWindowVisible(shadow));
    EXPECT_FALSE(IsWindowEnabled(shadow)) << "the panel swallows clicks on the dialog";
    EXPECT_EQ(panel->GetMaxAlpha(), 50);
    // Taken before pumping; a change from this value shows that the spinner's timer runs.
    const int angle = spinner->GetAngle();
    EXPECT_TRUE(PumpUntil([&] { return spinner->GetAngle() != angle; }, 2000)) << "the spinner turns";
    // LayeredOf reads the alpha the window really has, while GetMaxAlpha above is the panel's own
    // setting; the fade has to bring the first up to the second.
    EXPECT_TRUE(PumpUntil([&] { return LayeredOf(shadow).alpha == 50; }, 3000));
    SaveDimmedGallery("ZSetteiDialog_Busy", t.d(), shadow, {spinner->GetHWND()});

    // Dimming again goes on from where the alpha stands.
    d.ViewShadowPanelWithSpinner(1);
    PumpMessages();
    // The pause lets timers come due and the next pump runs them. The alpha must still be 50 then,
    // neither started over nor risen past its maximum.
    Sleep(120);
    PumpMessages();
    EXPECT_EQ(LayeredOf(shadow).alpha, 50);

    d.ViewShadowPanelWithSpinner(0);
    EXPECT_FALSE(Visible(shadow)) << "hidden at once";
    EXPECT_EQ(LayeredOf(shadow).alpha, 0);
    // The window's alpha drops to 0 while the panel's own counter goes back to 1, the value from
    // which the next fade starts. The maximum of 50 is kept.
    EXPECT_EQ(panel->GetAlpha(), 1);
    EXPECT_EQ(panel->GetMaxAlpha(), 50);
    // Ticks already in the queue are handled before the angle is read, so a late one cannot pass
    // for a spinner that is still turning.
    PumpMessages();
    const int stopped = spinner->GetAngle();
    Sleep(80);
    PumpMessages();
    EXPECT_EQ(spinner->GetAngle(), stopped) << "the spinner stopped";

    // Dimmed again, the fade starts from 1.
    // One message at a time: a slow paint between two pumps lets several fade ticks come due
    // at once, and the whole fade would pass within one pump.
    d.ViewShadowPanelWithSpinner(1);
    int first = 0;
    // Runs until the first visible alpha or for two seconds. The unsigned subtraction stays right
    // even if the tick count wraps round.
    for (const DWORD start = GetTickCount();
         (first = LayeredOf(shadow).alpha) == 0 && GetTickCount() - start < 2000;) {
        MSG m;
        // PeekMessageA does not block, so the time limit is checked even when the queue is empty;
        // the short sleep keeps that case from spinning.
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        else Sleep(1);
    }
    // Fails if the loop ran out of time, because first is then still 0.
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 50) << "fading in, not at once";
    d.ViewShadowPanelWithSpinner(0);
}

TEST(ZSetteiDialog, AFadeUnderWayStopsWhenTheShadowIsLifted)
{
    TwoPages t;
    ZSetteiDialog& d = *t.dialog;
    ShadowPanel* panel = d.GetShadowPanel();
    // Nothing is pumped between the two calls, so the shadow is lifted before the test has
    // dispatched a single fade tick.
    d.ViewShadowPanelWithSpinner(1);
    d.ViewShadowPanelWithSpinner(0);
    // Long enough for a timer left running to come due. The pump would then dispatch its tick, and
    // the alpha would move on from 1.
    Sleep(300);
    PumpMessages();
    EXPECT_EQ(panel->GetAlpha(), 1) << "no fade step ran on the hidden panel";
    EXPECT_EQ(LayeredOf(panel->GetHWND()).alpha, 0);
}

// The plain dialog has no bars or title bar, just a grey line one pixel wide round the host: 420 -
// 2 = 418 wide and 320 - 2 = 318 high, starting at (1, 1).
TEST(ZPropertyDialog, FramesItsHostInGreyAndPassesCommandsOn)
{
    Listener listener;
    Shown<ZPropertyDialog> dialog(Text("印刷の設定"), 150, 120, 420, 320, nullptr);
    auto* page = new OptionPage("印刷", 380, 300);
    auto* other = new OptionPage("用紙", 380, 300);
    // Added before Show, as in TwoPages, so both pages have windows once the dialog is up.
    dialog->GetPropCtrlList()->AddControl(page);
    dialog->GetPropCtrlList()->AddControl(other);
    dialog->SetListener(listener.hwnd());
    dialog.Show(nullptr, 3);
    char cls[64] = {};
    GetClassNameA(dialog.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZPropertyDialog");
    EXPECT_TRUE(Placed(dialog->GetScrollablePn()->GetHWND(), dialog.hwnd(), Box(1, 1, 418, 318)));
    EXPECT_FALSE(Visible(dialog->GetShadowPanel()->GetHWND()));
    RECT w = dialog->GetWindowRc();
    EXPECT_EQ(w.left, 150);

    // No ViewDialog follows here: choosing and initialising the page is enough for the accord
    // width of 380 + 10 = 390.
    dialog->SetPropertyPanel(page);
    page->InitPanel();
    PumpMessages();
    EXPECT_EQ(dialog->GetAccordWidth(), 390);
    EXPECT_TRUE(Visible(other->GetHWND())) << "the plain dialog hides no page";
    // Both pages are made with the same place and size, so the other one could cover the chosen
    // page in the picture.
    ShowWindow(other->GetHWND(), SW_HIDE);
    // Paints the dialog and its children before the call returns, so the pixels read below are
    // current.
    RedrawWindow(dialog.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    // The strips for the top, bottom, left and right lines, each one pixel thick. Right and bottom
    // are exclusive, so {0, 319, 420, 320} is the last row and {419, 0, 420, 320} the last column.
    const RECT edges[] = {{0, 0, 420, 1}, {0, 319, 420, 320}, {0, 0, 1, 320}, {419, 0, 420, 320}};
    for (const RECT& e : edges) EXPECT_TRUE(AreaColour(dialog.hwnd(), e, 0xD3D3D3));

    ClickOn(page->GetCanpusPanelArea()->GetHWND(), page->GetModuruBt());
    ParkPointerAfterQueue();
    // Exactly one notice: the command must not arrive twice on its way from the page through the
    // dialog to the listener.
    ASSERT_EQ(listener.Of(WM_COMMAND, ZPROPERTY_BACK).size(), 1u);
    EXPECT_EQ(listener.Of(WM_COMMAND, ZPROPERTY_BACK)[0].lParam,
              reinterpret_cast<LPARAM>(page->GetModuruBt()));
    SaveGallery("ZPropertyDialog", dialog.hwnd());
}
