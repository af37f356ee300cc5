// The window base: binding on creation, one handler per message, key forwarding to the
// parent, window counters, geometry, captions, regions and tooltips, with real windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "Caption.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZControl.h"

namespace {

// Casts for the ZControl calls that take char*. The result still points to a literal, so nothing
// may write through it.
char* Text(const char* s) { return const_cast<char*>(s); }

// A control that overrides nothing: every message takes the base behaviour.
class Plain : public ZControl {
public:
    // Later checks count on this rectangle: a failed Move must leave left at 10 and width at 100,
    // and the painting test expects a client area of 100 by 50.
    Plain(int w = 100, int h = 50) : ZControl(Text("plain"), 10, 10, w, h) {}
    void Show(HWND parent, int id) override
    {
        SetId(id);
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
        SetHWND(CreateZControlWindow("ztestplain", GetCaption(), WS_CHILD | WS_VISIBLE, GetLeft(),
                                     GetTop(), GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                     CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    }
    // TipText and TipWindow open up inherited members that the tooltip tests need to read.
    const char* TipText() const { return ToolTipText; }
    HWND TipWindow() const { return ToolTipHWND; }
};

// A reply that DefWindowProcA would hardly give. Seeing it come back from SendMessageA shows that
// the override answered and that its result was passed on unchanged.
constexpr LRESULT kMarker = 0x5A5A;

// Records which handler each message reached.
class Recorder : public ZControl {
public:
    // Handler names in the order of arrival. Creation fills it too, so the tests clear it before
    // they count the calls of one message.
    std::vector<std::string> calls;
    HWND createdWith = nullptr;
    bool boundAtCreate = false;

    Recorder() : ZControl(Text("rec"), 0, 0, 120, 60) {}
    void Show(HWND parent, int id) override
    {
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
        // The last argument, 11, is the sum of the class styles that Plain spells out: 1 + 2 + 8.
        SetHWND(CreateZControlWindow("ztestrecorder", "rec", WS_CHILD | WS_VISIBLE, 0, 0, 120, 60,
                                     parent, id, inst, nullptr, 11));
    }
    LRESULT OnCreate(HWND h, WPARAM, LPARAM) override
    {
        calls.push_back("OnCreate");
        createdWith = h;
        // At this moment CreateZControlWindow has not returned and SetHWND has not run, so the
        // window's user data is what links it to the object.
        boundAtCreate = GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this);
        return 0;
    }
    // Goes on to the base instead of returning the marker: a handler that left the update region
    // invalid would be sent WM_PAINT again and again by the message loop.
    LRESULT OnPaint(HWND h, WPARAM w, LPARAM l) override
    {
        calls.push_back("OnPaint");
        return ZControl::OnPaint(h, w, l);
    }
    LRESULT OnDestroy(HWND h, WPARAM w, LPARAM l) override
    {
        calls.push_back("OnDestroy");
        return ZControl::OnDestroy(h, w, l);
    }
// Stringizes the handler name, so the recorded text is spelled exactly like the override and can
// be compared with the routes table.
#define RECORD(name)                                             \
    LRESULT name(HWND, WPARAM, LPARAM) override                  \
    {                                                            \
        calls.push_back(#name);                                  \
        return kMarker;                                          \
    }
// The colour handlers return a brush handle, so the marker is cast to one and comes back to the
// sender as the same LRESULT. It is never used for drawing.
#define RECORD_BRUSH(name)                                       \
    HBRUSH name(HWND, WPARAM, LPARAM) override                   \
    {                                                            \
        calls.push_back(#name);                                  \
        return reinterpret_cast<HBRUSH>(kMarker);                \
    }
    // These 39 overrides match the 39 rows of the routes table. A handler added here needs a row
    // there, or it goes untested.
    RECORD(OnEraseBkgnd) RECORD(OnSize) RECORD(OnCommand) RECORD(OnMouseMove)
    RECORD(OnMouseLeave) RECORD(OnLButtonDown) RECORD(OnLButtonUp) RECORD(OnRButtonDown)
    RECORD(OnRButtonUp) RECORD(OnTimer) RECORD(OnKeyDown) RECORD(OnChar) RECORD(OnMouseWheel)
    RECORD_BRUSH(OnCTLColorStatic) RECORD_BRUSH(OnCTLColorBtn) RECORD_BRUSH(OnCTLColorEdit)
    RECORD(OnMove) RECORD(OnLbuttonDclick) RECORD(OnSetFocus) RECORD(OnKillFocus)
    RECORD(OnRadioBtClicked) RECORD(OnIMEChar) RECORD(OnIMEKeyDown) RECORD(OnIMENotify)
    RECORD(OnIMEStartComposition) RECORD(OnIMEComposition) RECORD(OnBmSetCheck)
    RECORD(OnNotify) RECORD(OnContextMenu) RECORD(OnSysCommand) RECORD(OnQueriDragIcon)
    RECORD(OnWindowPosChanging) RECORD(OnActivate) RECORD(OnPrintClient) RECORD(OnDropFiles)
    RECORD(OnClose) RECORD(OnNcLButtonDown) RECORD(OnNcHitTest) RECORD(OnShowWindow)
#undef RECORD
#undef RECORD_BRUSH
};

// Paints its left half red through the virtual Draw.
class HalfRed : public Plain {
public:
    // The rectangle of the last Draw call, kept so that a test can check it against the client
    // size.
    RECT drawnRect{};
    // Fills from the left edge to half of rc->right, 0 to 50 for a width of 100, and leaves the
    // rest as the background painting made it. FillRect does not take over the brush, so it is
    // deleted here.
    void Draw(HDC hdc, RECT* rc) override
    {
        drawnRect = *rc;
        RECT left = *rc;
        left.right = rc->right / 2;
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &left, red);
        DeleteObject(red);
    }
};

// Gives each test a fresh host window, which serves as parent and records the messages that rise
// to it.
class ZControlTest : public testing::Test {
protected:
    TestHost host;
};

}  // namespace

TEST_F(ZControlTest, ObjectIsBoundBeforeCreateAndReachedByLaterMessages)
{
    Recorder r;
    r.Show(host.hwnd(), 7);
    ASSERT_NE(r.GetHWND(), nullptr);
    ASSERT_FALSE(r.calls.empty());
    // WM_NCCREATE arrives before WM_CREATE but has no override here, so OnCreate must be the first
    // entry.
    EXPECT_EQ(r.calls.front(), "OnCreate");
    EXPECT_TRUE(r.boundAtCreate);
    EXPECT_EQ(r.createdWith, r.GetHWND());
    EXPECT_EQ(GetDlgCtrlID(r.GetHWND()), 7);
    EXPECT_STREQ(r.GetMyClassName(), "ztestrecorder");
    EXPECT_EQ(r.GetHInst(), GetModuleHandleA(nullptr));

    // Drops what creation recorded, so that the exact comparison below sees the one command.
    r.calls.clear();
    EXPECT_EQ(SendMessageA(r.GetHWND(), WM_COMMAND, 1, 0), kMarker);
    EXPECT_EQ(r.calls, std::vector<std::string>{"OnCommand"});

    DestroyWindow(r.GetHWND());
    EXPECT_EQ(r.calls.back(), "OnDestroy");
    EXPECT_EQ(GetWindowLongPtrA(r.GetHWND(), GWLP_USERDATA), 0);
}

TEST_F(ZControlTest, EachHandledMessageReachesItsOwnHandler)
{
    struct Route {
        UINT msg;
        const char* handler;
    };
    // The overrides do not call DefWindowProcA, so WM_CLOSE leaves the window alive for the rows
    // after it, and no message sets off a second one that would spoil the count of one call.
    const Route routes[] = {
        {WM_ERASEBKGND, "OnEraseBkgnd"}, {WM_SIZE, "OnSize"}, {WM_COMMAND, "OnCommand"},
        {WM_MOUSEMOVE, "OnMouseMove"}, {WM_MOUSELEAVE, "OnMouseLeave"},
        {WM_LBUTTONDOWN, "OnLButtonDown"}, {WM_LBUTTONUP, "OnLButtonUp"},
        {WM_RBUTTONDOWN, "OnRButtonDown"}, {WM_RBUTTONUP, "OnRButtonUp"}, {WM_TIMER, "OnTimer"},
        {WM_KEYDOWN, "OnKeyDown"}, {WM_CHAR, "OnChar"}, {WM_MOUSEWHEEL, "OnMouseWheel"},
        {WM_CTLCOLORSTATIC, "OnCTLColorStatic"}, {WM_CTLCOLORBTN, "OnCTLColorBtn"},
        {WM_CTLCOLOREDIT, "OnCTLColorEdit"}, {WM_MOVE, "OnMove"},
        {WM_LBUTTONDBLCLK, "OnLbuttonDclick"}, {WM_SETFOCUS, "OnSetFocus"},
        {WM_KILLFOCUS, "OnKillFocus"}, {WM_NULL, "OnRadioBtClicked"}, {WM_IME_CHAR, "OnIMEChar"},
        {WM_IME_KEYDOWN, "OnIMEKeyDown"}, {WM_IME_NOTIFY, "OnIMENotify"},
        {WM_IME_STARTCOMPOSITION, "OnIMEStartComposition"},
        {WM_IME_COMPOSITION, "OnIMEComposition"}, {BM_SETCHECK, "OnBmSetCheck"},
        {WM_NOTIFY, "OnNotify"}, {WM_CONTEXTMENU, "OnContextMenu"},
        {WM_SYSCOMMAND, "OnSysCommand"}, {WM_QUERYDRAGICON, "OnQueriDragIcon"},
        {WM_WINDOWPOSCHANGING, "OnWindowPosChanging"}, {WM_ACTIVATE, "OnActivate"},
        {WM_PRINTCLIENT, "OnPrintClient"}, {WM_DROPFILES, "OnDropFiles"}, {WM_CLOSE, "OnClose"},
        {WM_NCLBUTTONDOWN, "OnNcLButtonDown"}, {WM_NCHITTEST, "OnNcHitTest"},
        {WM_SHOWWINDOW, "OnShowWindow"},
    };
    Recorder r;
    r.Show(host.hwnd(), 1);
    // Delivers what creation left in the queue before the counting starts.
    PumpMessages();
    for (const Route& route : routes) {
        r.calls.clear();
        LRESULT result = SendMessageA(r.GetHWND(), route.msg, 0, 0);
        EXPECT_EQ(result, kMarker) << route.handler;
        // An ASSERT, because reading calls[0] of an empty vector would be undefined behaviour.
        ASSERT_EQ(r.calls.size(), 1u) << route.handler;
        EXPECT_EQ(r.calls[0], route.handler);
    }
    // The remaining three of the 42 are seen at creation, painting and destruction.
    r.calls.clear();
    // FALSE asks for no erasing, so OnEraseBkgnd is not recorded beside OnPaint. UpdateWindow then
    // sends WM_PAINT directly, without waiting for the message loop.
    InvalidateRect(r.GetHWND(), nullptr, FALSE);
    UpdateWindow(r.GetHWND());
    EXPECT_EQ(r.calls, std::vector<std::string>{"OnPaint"});
    DestroyWindow(r.GetHWND());
}

TEST_F(ZControlTest, UnhandledMessagesAndBaseHandlersUseDefWindowProc)
{
    Plain p;
    p.Show(host.hwnd(), 2);
    HWND w = p.GetHWND();
    // Not in the table: WM_SETTEXT / WM_GETTEXT work as DefWindowProcA does them.
    SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("株価"));
    char buf[32] = {};
    GetWindowTextA(w, buf, sizeof buf);
    EXPECT_STREQ(buf, "株価");
    // Base handlers in the table default to DefWindowProcA with their own message.
    RECT rc;
    // WM_NCHITTEST carries screen coordinates, hence the window rectangle. The child has no border
    // or title, so a point 5 pixels in from its corner is already client area.
    GetWindowRect(w, &rc);
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(rc.left + 5, rc.top + 5)), HTCLIENT);
    EXPECT_EQ(SendMessageA(w, WM_NULL, 0, 0), 0);
    EXPECT_EQ(SendMessageA(w, WM_CLOSE, 0, 0), 0);  // DefWindowProcA destroys the window
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(ZControlTest, MessagesWithoutABoundObjectReturnZero)
{
    // A window whose user data names no object.
    HWND stat = CreateWindowExA(0, "STATIC", "abc", WS_CHILD, 0, 0, 10, 10, host.hwnd(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(stat, nullptr);
    // The window's text is "abc", so a default answer would be 3; 0 shows that the dispatcher
    // stopped at the missing object.
    EXPECT_EQ(ZControl::DispatchZControlWndProc(stat, WM_GETTEXTLENGTH, 0, 0), 0);
    DestroyWindow(stat);

    // A framework class created without going through the creation helpers never binds,
    // so its WM_NCCREATE answers 0 and creation fails.
    Plain p;
    p.Show(host.hwnd(), 3);  // registers "ztestplain"
    HWND stray = CreateWindowExA(0, "ztestplain", "", WS_CHILD, 0, 0, 10, 10, host.hwnd(),
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(stray, nullptr);
    DestroyWindow(p.GetHWND());
}

TEST_F(ZControlTest, NavigationKeysRiseToTheParentAndEveryKeyIsSwallowed)
{
    Plain p;
    p.Show(host.hwnd(), 4);
    // The same value goes with every key press, so the checks can tell whether the parent got it
    // unchanged or replaced.
    const LPARAM original = 0x001C0001;
    for (WPARAM key : {WPARAM(VK_TAB), WPARAM(VK_UP), WPARAM(VK_DOWN)}) {
        host.clear();
        EXPECT_EQ(SendMessageA(p.GetHWND(), WM_KEYDOWN, key, original), 0);
        auto got = host.received(WM_KEYDOWN);
        ASSERT_EQ(got.size(), 1u) << key;
        EXPECT_EQ(got[0].wParam, key);
        // For Tab, Up and Down the parent gets the control's address in place of the key data,
        // which tells it where to walk on from. The cast matters: the receiver must read the value
        // back as a ZControl*, the very type that was sent.
        EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(static_cast<ZControl*>(&p)));
    }
    // F3 and F4 rise as well, but with their lParam untouched, so a parent must not read it as a
    // pointer for these keys.
    for (WPARAM key : {WPARAM(VK_F3), WPARAM(VK_F4)}) {
        host.clear();
        EXPECT_EQ(SendMessageA(p.GetHWND(), WM_KEYDOWN, key, original), 0);
        auto got = host.received(WM_KEYDOWN);
        ASSERT_EQ(got.size(), 1u) << key;
        EXPECT_EQ(got[0].wParam, key);
        EXPECT_EQ(got[0].lParam, original);
    }
    for (WPARAM key : {WPARAM('A'), WPARAM(VK_LEFT), WPARAM(VK_RETURN), WPARAM(VK_F10)}) {
        host.clear();
        EXPECT_EQ(SendMessageA(p.GetHWND(), WM_KEYDOWN, key, original), 0);
        // Asks for messages of any kind, so these keys must not reach the host in another form
        // either.
        EXPECT_TRUE(host.received().empty()) << key;
    }
    DestroyWindow(p.GetHWND());
}

TEST_F(ZControlTest, LiveWindowCounterFollowsCreationAndDestruction)
{
    // The count is global and may already include other windows, so the checks work with
    // differences from this value.
    int before = GetHandleCount();
    Plain a, b;
    a.Show(host.hwnd(), 5);
    b.Show(host.hwnd(), 6);
    EXPECT_EQ(GetHandleCount(), before + 2);
    // A stray second WM_CREATE does not count the window twice.
    SendMessageA(a.GetHWND(), WM_CREATE, 0, 0);
    EXPECT_EQ(GetHandleCount(), before + 2);
    DestroyWindow(a.GetHWND());
    EXPECT_EQ(GetHandleCount(), before + 1);
    DestroyWindow(b.GetHWND());
    EXPECT_EQ(GetHandleCount(), before);

    SetAllHWNDCount(42);
    EXPECT_EQ(GetAllHandleCount(), 42);
    ZSetHandleCount(before + 10);
    EXPECT_EQ(GetHandleCount(), before + 10);
    // Puts the true count back, because it outlives this test and the following ones share it.
    ZSetHandleCount(before);
}

TEST_F(ZControlTest, MoveWithoutAWindowTellsTheUserAndChangesNothing)
{
    Plain p;
    // Sets the number that the message box must show. Move has to read the last error before
    // another system call can replace it, and the expected text below ends in this 5.
    SetLastError(5);
    p.Move(1, 2, 3, 4, TRUE);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, ZMODAL_MESSAGEBOX);
    EXPECT_EQ(calls[0].caption, "Moveメソッドエラー");
    EXPECT_EQ(calls[0].text, "エラークラス::エラー番号:5");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK));
    // Still the constructor's values: Move(1, 2, 3, 4) was turned down before it stored anything.
    EXPECT_EQ(p.GetLeft(), 10);
    EXPECT_EQ(p.GetWidth(), 100);
}

TEST_F(ZControlTest, MoveWithAWindowStoresAndMoves)
{
    Plain p;
    p.Show(host.hwnd(), 8);
    p.Move(30, 40, 70, 20, TRUE);
    EXPECT_EQ(p.GetLeft(), 30);
    // Right and bottom follow from position and size: 40 + 20 = 60 and 30 + 70 = 100.
    EXPECT_EQ(p.GetBottom(), 60);
    EXPECT_EQ(p.GetRight(), 100);
    RECT rc;
    GetWindowRect(p.GetHWND(), &rc);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into the
    // host's client area gives the coordinates that Move was called with.
    MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 30);
    EXPECT_EQ(rc.top, 40);
    EXPECT_EQ(rc.right - rc.left, 70);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    DestroyWindow(p.GetHWND());
}

TEST(ZControlCaption, CopiesInitialCaptionAndUpdateFlag)
{
    Plain p;
    char* first = p.GetCaption();
    char* second = p.GetCaption();
    EXPECT_NE(first, second);
    EXPECT_STREQ(second, "plain");
    EXPECT_EQ(p.IsUpdate(), 1);  // no initial caption: counts as changed

    p.SetInitCaption(Text("始値"));
    EXPECT_EQ(p.IsUpdate(), 0);
    p.SetCaption(Text("終値"));
    EXPECT_EQ(p.IsUpdate(), 1);
    // The flag compares the present text with the initial one and does not remember that a change
    // took place, so putting 始値 back clears it.
    p.SetCaption(Text("始値"));
    EXPECT_EQ(p.IsUpdate(), 0);

    // This overload writes into the caller's buffer, which must have room for the caption and its
    // terminator.
    char out[16] = {};
    p.GetCaption(out);
    EXPECT_STREQ(out, "始値");
    // The width counts bytes, not characters: 4 * 7 + 10 = 38, where counting two characters would
    // give 24.
    EXPECT_EQ(p.GetCaptionWidth(), 4 * 7 + 10);  // two double-byte characters
}

TEST_F(ZControlTest, CaptionAndEnableReachTheWindow)
{
    Plain p;
    p.Show(host.hwnd(), 9);
    p.SetCaption(Text("高値"));
    EXPECT_EQ(WindowText(p.GetHWND()), "高値");
    // With an argument isEnable sets the state; without one it reads it.
    p.isEnable(0);
    EXPECT_EQ(p.isEnable(), 0);
    DestroyWindow(p.GetHWND());
}

TEST_F(ZControlTest, BackgroundAndDrawPaintTheClientArea)
{
    HalfRed c;
    // Set before Show, so that the first painting already uses this colour.
    c.GetBackGroundC()->SetDefCr(RGB(0, 255, 0));
    c.Show(host.hwnd(), 10);
    // x = 10 lies in the red part, 0 to 50, and x = 90 outside it. Red at 10 also shows that the
    // background is painted before Draw, not over it.
    EXPECT_EQ(ClientPixel(c.GetHWND(), 10, 25), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(c.GetHWND(), 90, 25), RGB(0, 255, 0));
    EXPECT_EQ(c.drawnRect.right, 100);
    EXPECT_EQ(c.drawnRect.bottom, 50);
    DestroyWindow(c.GetHWND());
}

TEST_F(ZControlTest, RoundedRegionsRoundTheRightCorners)
{
    // A flag is true where the corner pixel still belongs to the window region, so true means a
    // square corner and false a rounded one. The member pointer lets one loop run all three
    // methods.
    struct Case {
        const char* name;
        void (ZControl::*apply)(int);
        int radius;
        bool topLeft, bottomLeft, topRight, bottomRight;
    };
    const Case cases[] = {
        {"all", &ZControl::UpdateRoundRegion, 10, false, false, false, false},
        {"left negative radius is square", &ZControl::UpdateLeftRoundRegion, -5, true, true, true, true},
        {"left", &ZControl::UpdateLeftRoundRegion, 10, false, false, true, true},
        {"left radius cut to half height", &ZControl::UpdateLeftRoundRegion, 1000, false, false, true, true},
        {"right", &ZControl::UpdateRightRoundRegion, 10, true, true, false, false},
    };
    for (const Case& c : cases) {
        Plain p(100, 50);
        p.Show(host.hwnd(), 11);
        (p.*c.apply)(c.radius);
        // GetWindowRgn copies into a region that must already exist, and this copy is the test's
        // to delete. It returns ERROR for a window without a region, so even the negative radius
        // must have set one.
        HRGN rgn = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(p.GetHWND(), rgn), ERROR) << c.name;
        // In a window of 100 by 50 the last pixels are 99 and 49, so the four points are the exact
        // corners.
        EXPECT_EQ(PtInRegion(rgn, 0, 0) != 0, c.topLeft) << c.name;
        EXPECT_EQ(PtInRegion(rgn, 0, 49) != 0, c.bottomLeft) << c.name;
        EXPECT_EQ(PtInRegion(rgn, 99, 0) != 0, c.topRight) << c.name;
        EXPECT_EQ(PtInRegion(rgn, 99, 49) != 0, c.bottomRight) << c.name;
        EXPECT_TRUE(PtInRegion(rgn, 50, 25)) << c.name;
        DeleteObject(rgn);
        DestroyWindow(p.GetHWND());
    }
    // A radius cut to half the height (25) leaves the middle of the left edge inside.
    Plain p(100, 50);
    p.Show(host.hwnd(), 12);
    p.UpdateLeftRoundRegion(1000);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(p.GetHWND(), rgn);
    EXPECT_TRUE(PtInRegion(rgn, 1, 25));
    // With radius 25 the corner's centre is (25, 25), and (3, 3) is about 31 away from it, so it
    // is cut off. At y = 25 the curve touches the left edge, which keeps (1, 25) inside.
    EXPECT_FALSE(PtInRegion(rgn, 3, 3));
    DeleteObject(rgn);
    DestroyWindow(p.GetHWND());
}

TEST_F(ZControlTest, ToolTipKeepsAtMost255BytesAndNullClearsIt)
{
    Plain p;
    // Without a window the text is stored, but no tooltip window is made yet.
    p.SetToolTipText("without a window");
    EXPECT_STREQ(p.TipText(), "without a window");
    EXPECT_EQ(p.TipWindow(), nullptr);

    p.Show(host.hwnd(), 13);
    std::string longText(300, 'x');
    p.SetToolTipText(longText.c_str());
    // 300 bytes go in and 255 are kept.
    EXPECT_EQ(std::strlen(p.TipText()), 255u);
    ASSERT_NE(p.TipWindow(), nullptr);
    EXPECT_EQ(SendMessageA(p.TipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_TRUE(GetWindowLongA(p.TipWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    p.SetToolTipText(nullptr);
    EXPECT_STREQ(p.TipText(), "");
    HWND tip = p.TipWindow();
    DestroyWindow(p.GetHWND());
    DestroyWindow(tip);
}

TEST_F(ZControlTest, CutTextsKeepWholeCharacters)
{
    // Each text is one byte too long for its field, so a cut by bytes would end on the
    // lead byte of 表 or ソ (95 5C, 83 5C); a half-width ｱ is one byte and fits exactly.
    Plain p;
    p.Show(host.hwnd(), 14);
    struct Case {
        const char* field;
        size_t bytes;  // the field's room without the terminator
        // Sets the field and returns what was kept of it. The lambdas capture nothing, so they
        // convert to plain function pointers.
        std::string (*set)(Plain&, const char*);
    } fields[] = {
        {"tooltip", 255,
         [](Plain& c, const char* t) {
             c.SetToolTipText(t);
             return std::string(c.TipText());
         }},
        {"class name", 63,
         [](Plain& c, const char* t) {
             c.SetMyClassName(t);
             return std::string(c.GetMyClassName());
         }},
    };
    for (const Case& f : fields) {
        // One byte short of the room: 254 or 62 letters. A two-byte character would make 256 or
        // 64, one too many, so it is dropped whole; the one-byte ｱ makes 255 or 63 and stays.
        std::string head(f.bytes - 1, 'x');
        EXPECT_EQ(f.set(p, (head + "表").c_str()), head) << f.field;
        EXPECT_EQ(f.set(p, (head + "ソ").c_str()), head) << f.field;
        EXPECT_EQ(f.set(p, (head + "ｱ").c_str()), head + "ｱ") << f.field;
    }
    HWND tip = p.TipWindow();
    DestroyWindow(p.GetHWND());
    DestroyWindow(tip);
}

TEST_F(ZControlTest, CreationFailureIsReportedOnlyByTheExVariant)
{
    Plain p;
    // A child window without a parent cannot be created.
    HWND plain = p.CreateZControlWindow("ztestplain", "", WS_CHILD, 0, 0, 10, 10, nullptr, 0,
                                        GetModuleHandleA(nullptr), nullptr, 11);
    EXPECT_EQ(plain, nullptr);
    EXPECT_TRUE(ModalRecorder::Calls().empty());

    // The same impossible window as above, so the two helpers differ only in the message box.
    HWND ex = p.CreateZControlWindowEx(0, "ztestplain", "", WS_CHILD, 0, 0, 10, 10, nullptr, 0,
                                       GetModuleHandleA(nullptr), nullptr, 11);
    EXPECT_EQ(ex, nullptr);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "CreateWindowEx:error");
    EXPECT_FALSE(calls[0].text.empty());
    // The text is the error number in plain decimal digits. An empty text would pass this check
    // too, hence the separate one before it.
    EXPECT_EQ(calls[0].text.find_first_not_of("0123456789"), std::string::npos);
}

// A pop-up made visible at an empty size waits there to be used (a list, a loading
// pop-up): it shows without taking the activation, which a window manager on an X display
// would take to list it in its task list for the session. One made at a size is shown
// as asked, activated.
TEST_F(ZControlTest, APopupParkedAtAnEmptySizeShowsWithoutTakingTheActivation)
{
    SetForegroundWindow(host.hwnd());
    SetActiveWindow(host.hwnd());
    // The host has to be the active window first, otherwise the later check could not show that
    // the parked pop-up left the activation alone.
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.hwnd(); }));
    const HINSTANCE inst = GetModuleHandleA(nullptr);
    Plain parked, sized;
    HWND waits = parked.CreateZControlWindowEx(0, "ztestplain", "", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, host.hwnd(),
                                               0, inst, nullptr, 11);
    ASSERT_NE(waits, nullptr);
    // Lets a queued activation take effect, so that the check below would notice it.
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(waits)) << "shown, as asked";
    EXPECT_EQ(GetActiveWindow(), host.hwnd()) << "the window that made it stays the active one";
    // The counterpart goes through the variant without Ex and has a real size, 60 by 30, so here
    // the activation must move to the new window.
    HWND shown = sized.CreateZControlWindow("ztestplain", "", WS_POPUP | WS_VISIBLE, 40, 40, 60, 30, host.hwnd(), 0,
                                            inst, nullptr, 11);
    ASSERT_NE(shown, nullptr);
    PumpMessages();
    EXPECT_EQ(GetActiveWindow(), shown);
    DestroyWindow(shown);
    DestroyWindow(waits);
}
