// The dialog frame and the drive chooser as real windows: where the chrome and the
// controller go, what reaches the listener (and that nothing closes the frame but its
// listener), the shadow with its spinner, the dialog colours, and the folder chosen
// through the modal hook.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "ModalRecorder.h"
#include "ShadowPanel.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZButtonX.h"
#include "ZDialogControlX.h"
#include "ZDrawIconItem.h"
#include "ZLabelX.h"
#include "ZSharedIcons.h"
#include "ZSizeBar.h"
#include "ZSpinner.h"
#include "ZTitleBar.h"
#include "ZYomikomiPopup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// Takes a size where RECT holds right and bottom: Rect(398, 0, 2, 300) ends at 400 and 300.
RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Converts the child's screen rectangle to client coordinates of the parent, treating the RECT as
// two points, and compares all four edges. The result object lets a failure print both rectangles.
testing::AssertionResult Placed(HWND child, HWND parent, RECT want)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at (" << r.left << ", " << r.top << ") " << r.right - r.left << " x "
           << r.bottom - r.top << ", not (" << want.left << ", " << want.top << ") "
           << want.right - want.left << " x " << want.bottom - want.top;
}

// A top-level window that records every message a dialog's listener may get.
class Listener {
public:
    Listener()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "zdialoglistener";
        // A second listener in the same process finds the name already registered. The failed call
        // is ignored, as the class is there to be used.
        RegisterClassA(&wc);
        hwnd_ = CreateWindowA("zdialoglistener", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
        // Set only after creation, so messages sent during CreateWindowA find no object and get
        // the default handling. From here on the window holds this address, and the listener must
        // stay where it is.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Listener() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }
    // Returns copies in order of arrival, so a result stays valid when clear() empties the record.
    std::vector<HostMessage> Of(UINT msg) const
    {
        std::vector<HostMessage> out;
        for (const HostMessage& m : got_)
            if (m.msg == msg) out.push_back(m);
        return out;
    }
    void clear() { got_.clear(); }

private:
    // Recorded messages are answered with 0 and go no further. For a close command this matters:
    // DefWindowProcA would turn SC_CLOSE into WM_CLOSE and destroy the listener's own window.
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && (msg == WM_COMMAND || msg == WM_SYSCOMMAND || msg == WM_MOUSEMOVE ||
                     msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)) {
            self->got_.push_back({msg, wParam, lParam});
            return 0;
        }
        return DefWindowProcA(h, msg, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
    std::vector<HostMessage> got_;
};

// A content panel that notes the moves it hears.
class Content : public ZControl {
public:
    // Starts with no size, so the rectangle found later can only come from the frame's layout.
    Content() : ZControl(Text(""), 0, 0, 0, 0) {}
    // A controller makes its own window as a child of the frame and has to record both id and
    // handle, since the frame and the tests reach it through GetHWND.
    void Show(HWND parent, int id) override
    {
        SetId(id);
        SetHWND(CreateZControlWindow("ztestcontent", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                                     id, GetModuleHandleA(nullptr), nullptr, 0));
    }
    LRESULT OnMove(HWND, WPARAM, LPARAM) override
    {
        ++moves;
        return 0;
    }
    int moves = 0;
};

// Looks at the window's own style bit. IsWindowVisible would also answer no when just a parent is
// hidden.
bool Visible(HWND h) { return (GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) != 0; }
}  // namespace

TEST(ZDialogControlX, LaysOutItsChromeAndControllerInTheClientArea)
{
    // The application element and the content are declared before the dialog, which keeps pointers
    // to them and therefore has to be destroyed first.
    ZApliElement apli;
    Content content;
    Shown<ZDialogControlX> dialog(Text("ダイアログ"), 150, 120, 400, 300, &apli);
    // The controller is handed over before Show, so that the frame can create and place it along
    // with its own parts.
    dialog->SetControler(&content);
    dialog.Show(nullptr, 3);
    char cls[64] = {};
    GetClassNameA(dialog.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zdialogcontrolx");
    EXPECT_TRUE(GetWindowLongPtrA(dialog.hwnd(), GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetClassLongPtrA(dialog.hwnd(), GCL_STYLE), 11u);

    HWND d = dialog.hwnd();
    // The sum for a 400 x 300 frame: the side bars take 2 each and the full height, leaving 400 -
    // 4 = 396 for the rest. The title bar starts under the 2 of the top bar and is 30 high, so the
    // content begins at 32 and has 300 - 32 - 2 = 266.
    const struct {
        ZControl* part;
        RECT want;
    } parts[] = {
        {dialog->GetLeftBar(), Rect(0, 0, 2, 300)},
        {dialog->GetRightBar(), Rect(398, 0, 2, 300)},
        {dialog->GetTopBar(), Rect(2, 0, 396, 2)},
        {dialog->GetBottomBar(), Rect(2, 298, 396, 2)},
        {dialog->GetTitleBar(), Rect(2, 2, 396, 30)},
        {&content, Rect(2, 32, 396, 266)},
    };
    for (const auto& p : parts) {
        EXPECT_TRUE(Placed(p.part->GetHWND(), d, p.want));
        EXPECT_EQ(GetParent(p.part->GetHWND()), d);
        EXPECT_EQ(GetDlgCtrlID(p.part->GetHWND()), 1);
    }
    EXPECT_EQ(GetAncestor(dialog->GetYomikomiPopup()->GetHWND(), GA_PARENT), d)
        << "the loading pop-up lives inside the frame";
    HWND shadow = dialog->GetShadowPanel()->GetHWND();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(Visible(shadow));
    // The shadow is compared in screen coordinates, because it is placed over the frame and not
    // laid out inside it as the bars are.
    RECT onScreen = dialog->GetWindowRc();
    EXPECT_EQ(onScreen.left, 150);
    EXPECT_EQ(onScreen.top, 120);
    RECT shadowRc;
    GetWindowRect(shadow, &shadowRc);
    EXPECT_TRUE(EqualRect(&shadowRc, &onScreen)) << "the shadow lies over the frame";

    InitDialogControl(&apli, dialog.get(), GetHomeIcon());
    InvalidateRect(d, nullptr, TRUE);
    // RDW_UPDATENOW paints the frame and its children before the call returns, so the picture is
    // taken of the dressed frame.
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    SaveGallery("ZDialogControlX", d);

    // Moving the frame: the shadow follows and the controller hears of it.
    const int before = content.moves;
    MoveWindow(d, 200, 160, 400, 300, TRUE);
    PumpMessages();
    GetWindowRect(shadow, &shadowRc);
    EXPECT_EQ(shadowRc.left, 200);
    EXPECT_EQ(shadowRc.top, 160);
    // Only an increase is asked for, as one move of the frame may reach the controller more than
    // once.
    EXPECT_GT(content.moves, before);
}

TEST(ZDialogControlX, PassesCommandsMouseAndCloseToItsListenerAndClosesNothingItself)
{
    ZApliElement apli;
    Listener listener;
    Shown<ZDialogControlX> dialog(Text("frame"), 100, 100, 400, 300, &apli);
    dialog.Show(nullptr, 0);
    HWND d = dialog.hwnd();

    // Without a listener, the close item is dropped and the frame stays.
    input::Click(dialog->GetTitleBar()->GetCloseButton()->GetHWND(), 20, 14);
    EXPECT_TRUE(IsWindow(d));
    EXPECT_TRUE(IsWindowVisible(d));

    dialog->SetListener(listener.hwnd());
    input::Click(dialog->GetTitleBar()->GetCloseButton()->GetHWND(), 20, 14);
    std::vector<HostMessage> close = listener.Of(WM_SYSCOMMAND);
    ASSERT_EQ(close.size(), 1u);
    // The low four bits of a WM_SYSCOMMAND wParam belong to the system and have to be masked off
    // before comparing.
    EXPECT_EQ(close[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    // Here lParam carries the dialog object, where Windows itself would pass mouse coordinates, so
    // the listener can tell which dialog asks to be closed.
    EXPECT_EQ(close[0].lParam, reinterpret_cast<LPARAM>(dialog.get())) << "lParam the dialog";
    EXPECT_TRUE(IsWindow(d)) << "closing is the listener's decision";
    EXPECT_EQ(GetFocus(), d) << "the frame took the focus";

    // The id 77 and code 5 belong to no control; both words and the lParam must come through
    // unchanged.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(77, 5), 1234);
    input::Click(d, 200, 150);
    std::vector<HostMessage> commands = listener.Of(WM_COMMAND);
    // Exactly one: the click on the frame below the title bar adds mouse messages but no command.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(77, 5));
    EXPECT_EQ(commands[0].lParam, 1234);
    ASSERT_EQ(listener.Of(WM_LBUTTONDOWN).size(), 1u);
    ASSERT_EQ(listener.Of(WM_LBUTTONUP).size(), 1u);
    // The position is still in the frame's client coordinates, not converted to the listener's.
    EXPECT_EQ(listener.Of(WM_LBUTTONUP)[0].lParam, MAKELPARAM(200, 150));
    SendMessageA(d, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    ASSERT_FALSE(listener.Of(WM_MOUSEMOVE).empty());
    // Looks at the latest move only, since the number of moves recorded before it does not matter.
    EXPECT_EQ(listener.Of(WM_MOUSEMOVE).back().lParam, MAKELPARAM(10, 20));
}

TEST(ZDialogControlX, TheShadowGreysTheFrameWithItsSpinnerAndGoesAgain)
{
    ZApliElement apli;
    Shown<ZDialogControlX> dialog(Text("frame"), 100, 100, 300, 200, &apli);
    dialog.Show(nullptr, 0);
    ShadowPanel* panel = dialog->GetShadowPanel();
    HWND shadow = panel->GetHWND();

    dialog->ViewShadowPanelWithSpinner(1);
    EXPECT_TRUE(IsWindowVisible(shadow));
    EXPECT_FALSE(IsWindowEnabled(shadow)) << "clicks on the shadow do nothing";
    // Alpha runs from 0 to 255, so at 50 the frame stays clearly visible under the shadow.
    EXPECT_EQ(panel->GetMaxAlpha(), 50);
    const int angle = panel->GetSpinner()->GetAngle();
    // The angle changes only while messages are pumped. The result of the wait is not used,
    // because the next check decides and prints the value.
    PumpUntil([&] { return panel->GetSpinner()->GetAngle() != angle; }, 2000);
    EXPECT_NE(panel->GetSpinner()->GetAngle(), angle) << "the spinner turns";
    PumpUntil([&] { return panel->GetAlpha() >= 50; }, 2000);
    // Read from the layered window itself, so the fade is proved on the screen side and not just
    // in the panel's own count.
    EXPECT_EQ(LayeredOf(shadow).alpha, 50) << "faded in to its maximum";

    // Asked again while shown, the spinner is started again (here after something else
    // stopped it).
    SendMessageA(panel->GetSpinner()->GetHWND(), ZSPINNER_STOP, 0, 0);
    PumpMessages();
    const int held = panel->GetSpinner()->GetAngle();
    Sleep(80);
    PumpMessages();
    // An assertion that ends the test, because the restart below is judged against this angle and
    // would prove nothing if the spinner were still turning.
    ASSERT_EQ(panel->GetSpinner()->GetAngle(), held);
    // The panel is already shown at this point, so this call must act on the spinner even though
    // the visibility does not change.
    dialog->ViewShadowPanelWithSpinner(1);
    EXPECT_TRUE(IsWindowVisible(shadow));
    PumpUntil([&] { return panel->GetSpinner()->GetAngle() != held; }, 2000);
    EXPECT_NE(panel->GetSpinner()->GetAngle(), held) << "turning again";

    dialog->ViewShadowPanelWithSpinner(0);
    EXPECT_FALSE(IsWindowVisible(shadow)) << "hidden at once";
    PumpMessages();
    // Gives messages still on their way time to arrive and be handled before the angle is noted;
    // otherwise a late step could look like a spinner that never stopped.
    Sleep(60);
    PumpMessages();
    const int stopped = panel->GetSpinner()->GetAngle();
    Sleep(80);
    PumpMessages();
    EXPECT_EQ(panel->GetSpinner()->GetAngle(), stopped) << "the spinner stopped";
}

TEST(ZDialogControlX, InitDialogControlDressesTheFrameInTheDialogColours)
{
    ZApliElement apli;
    // Any window will do as the main window: the test only compares its handle with the one the
    // dialog receives.
    HWND main =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    apli.SetApliHWND(main);
    // Each role gets a different value, so a colour that lands in the wrong place shows up.
    // COLORREF stores blue, green, red from the top byte down, which makes 0x0000E0 a red.
    apli.SetDlgCr(0x102030);
    apli.SetDlgFontCr(0x112233);
    apli.SetDlgOverCr(0x203040);
    apli.SetDlgCloseOverCr(0x0000E0);
    apli.SetDlgItemCr(0x304050);
    apli.SetDlgItemOverCr(0x405060);
    apli.SetSizeBarCr(0x506070);
    apli.ExtCr5 = 0x607080;
    // Never shown: the colours, icon and caption are set on the objects and need no window.
    ZDialogControlX dialog(Text("設定"), 0, 0, 300, 200, &apli);
    // A caption that differs from the dialog's own, to prove that the title bar takes over the
    // dialog's text.
    dialog.GetTitleBar()->SetCaption(Text("old"));
    HICON icon = GetHomeIcon();
    InitDialogControl(&apli, &dialog, icon);

    EXPECT_EQ(dialog.GetCnIcon(), icon);
    EXPECT_EQ(dialog.GetCnIconsm(), icon);
    ZApplicationTitleBar* bar = dialog.GetTitleBar();
    EXPECT_STREQ(bar->GetCaption(), "設定");
    EXPECT_EQ(bar->GetBackGroundC()->GetDefCr(), 0x102030u);
    EXPECT_EQ(bar->GetFontable()->GetFontC()->GetDefCr(), 0x112233u);
    EXPECT_EQ(bar->GetDefIcon(), icon);
    EXPECT_EQ(bar->GetDefIconLeft(), 2);
    // The close button differs from the other three only in its background under the mouse; the
    // other colours are common to all four.
    const struct {
        ZControl* item;
        COLORREF over;
    } items[] = {{bar->GetMinimumButton(), 0x203040},
                 {bar->GetMaximumButton(), 0x203040},
                 {bar->GetRestoreButton(), 0x203040},
                 {bar->GetCloseButton(), 0x0000E0}};
    for (const auto& i : items) {
        EXPECT_EQ(i.item->GetBackGroundC()->GetDefCr(), 0x102030u);
        EXPECT_EQ(i.item->GetBackGroundC()->GetOverCr(), i.over);
        EXPECT_EQ(i.item->GetPenC()->GetDefCr(), 0x304050u);
        EXPECT_EQ(i.item->GetPenC()->GetOverCr(), 0x405060u);
    }
    for (ZSizeBar* side :
         {dialog.GetLeftBar(), dialog.GetRightBar(), dialog.GetTopBar(), dialog.GetBottomBar()}) {
        EXPECT_EQ(side->GetBackGroundC()->GetDefCr(), 0x506070u);
        EXPECT_EQ(side->isFuchiLine(), 1);
        EXPECT_EQ(side->GetFuchiC()->GetDefCr(), 0x607080u);
    }
    // The base window comes from the application element, as the constructor was given no handle.
    EXPECT_EQ(dialog.GetBaseHWND(), main);
    DestroyWindow(main);
}

TEST(DataDriveDialog, AChosenFolderShowsInThePathAndReachesTheListenerACancelNothing)
{
    ZApliElement apli;
    Listener listener;
    TempDir dir("drive");
    // Static, because the handlers below are lambdas without captures and can reach only variables
    // of static duration. The folder is assigned on each run for the same reason.
    static std::string chosen;
    static std::string title;
    chosen = dir.Path();
    Shown<DataDriveDialog> dialog(Text("データドライブ"), 120, 120, 560, 260, &apli);
    dialog->SetListener(listener.hwnd());
    dialog.Show(nullptr, 0);
    char cls[64] = {};
    GetClassNameA(dialog.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "datadrivedialog");
    DataDrivePanel* panel = dialog->GetDataDrivePanel();
    // This dialog brings its own controller, so no SetControler call is needed before Show.
    EXPECT_EQ(dialog->GetControler(), panel);
    // The same layout as the plain frame: 560 - 4 = 556 wide and 260 - 32 - 2 = 226 high.
    EXPECT_TRUE(Placed(panel->GetHWND(), dialog.hwnd(), Rect(2, 32, 556, 226)));
    EXPECT_TRUE(
        Placed(panel->GetDataDrivePathLb()->GetHWND(), panel->GetHWND(), Rect(10, 87, 400, 25)));
    HWND button = panel->GetSansyoButton()->GetHWND();
    // The button follows the label after a gap of 4: 10 + 400 + 4 = 414.
    EXPECT_TRUE(Placed(button, panel->GetHWND(), Rect(414, 87, 60, 25)));
    EXPECT_EQ(GetDlgCtrlID(button), ZDATADRIVE_BROWSE);

    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        // Modal calls of another kind are answered with OK, so only the folder choice is steered
        // by the test.
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        // Copied into a string during the call, because the structure belongs to the caller and
        // need not exist afterwards.
        title = static_cast<BROWSEINFOA*>(call->data)->lpszTitle;
        // Zero stands for a null item list, the way SHBrowseForFolder reports a cancelled choice.
        return 0;  // cancelled
    });
    input::Click(button, 30, 12);
    EXPECT_EQ(title, "データの作成先を選択してください。");
    EXPECT_STREQ(panel->GetDataDrivePathLb()->GetCaption(), "");
    EXPECT_TRUE(listener.Of(WM_COMMAND).empty()) << "a cancelled choice tells nobody";

    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        // Stands in for the chosen item: a newly allocated item list for the temporary folder. It
        // is handed over to the caller as SHBrowseForFolder would do, and the test does not free
        // it.
        return reinterpret_cast<INT_PTR>(ILCreateFromPathA(chosen.c_str()));
    });
    input::Click(button, 30, 12);
    // Removed as soon as the choice is made, so that later modal calls do not meet this handler.
    ModalRecorder::Handler(nullptr);
    EXPECT_EQ(std::string(panel->GetDataDrivePathLb()->GetCaption()), dir.Path());
    std::vector<HostMessage> got = listener.Of(WM_COMMAND);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(LOWORD(got[0].wParam), ZDATADRIVE_BROWSE);
    // The sender given is the panel and not the button, although the id in the low word is the
    // button's.
    EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(panel->GetHWND()));
    InitDialogControl(&apli, dialog.get(), GetHomeIcon());
    RedrawWindow(dialog.hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    SaveGallery("DataDriveDialog", dialog.hwnd());
}
