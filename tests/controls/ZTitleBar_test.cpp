// Title bars as real windows: the caption and icon they paint, the drag that moves their
// window (the grabbed point stays under the pointer), the exit rectangles' drop notice,
// and the top panel that hands its commands to a listener.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZSharedIcons.h"
#include "ZTabControlX.h"
#include "ZTitleBar.h"

namespace {
// The bars are given their captions as char*, so a literal needs its const cast away; writing
// through the result would be undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

// Packs a point the way mouse messages carry it. The step through short and WORD keeps a negative
// coordinate's 16 bits and stops it spilling into the other half: At(-1, 10) has low word 0xFFFF
// and high word 10, which a signed read turns back into -1.
LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

constexpr COLORREF kWhite = 0xFFFFFF;
// As a COLORREF the red sits in the lowest byte, so this is 0x0000DC and can be compared directly
// with what Pixels::At returns.
constexpr COLORREF kRed = RGB(220, 0, 0);

// A square icon of one colour (the caller destroys it).
HICON SolidIcon(COLORREF colour, int size)
{
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen's DC, not the memory DC: a new memory DC holds a monochrome
    // bitmap, and a bitmap compatible with it would lose the colour.
    HBITMAP colourBits = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colourBits);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{0, 0, size, size};
    FillRect(dc, &r, brush);
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, size, size, BLACKNESS);  // black mask: every pixel opaque
    // Takes the mask out of the DC again, since CreateIconIndirect needs bitmaps that are not
    // selected anywhere; colourBits was already released when the mask took its place.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, colourBits};
    HICON icon = CreateIconIndirect(&info);
    // The icon holds copies of both bitmaps, so these two are deleted here and the icon is the one
    // object left for the caller to free.
    DeleteObject(colourBits);
    DeleteObject(mask);
    return icon;
}

// The first column from `from` on whose pixels are not all `background`, or -1.
int FirstInkColumn(const Pixels& px, int from, COLORREF background)
{
    // Columns are the outer loop, so the first hit is the leftmost ink in whatever row it stands.
    // A start at or beyond the width gives -1 as well.
    for (int x = from; x < px.width; ++x)
        for (int y = 0; y < px.height; ++y)
            if (px.At(x, y) != background) return x;
    return -1;
}

Pixels ClientPixels(HWND hwnd)
{
    // RDW_UPDATENOW has the window painted before the call returns, so the pixels read below show
    // the control's present state and not an earlier picture.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = GetDC(hwnd);
    Pixels px = Capture(dc, rc);
    ReleaseDC(hwnd, dc);
    return px;
}

RECT WindowRectOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// The pointer at a screen point: the move (or press, release) a window under the capture
// gets, in its client coordinates as they are at that moment.
LPARAM ClientAt(HWND hwnd, POINT screen)
{
    // Converted at each call because the drag moves the window: the same screen point has other
    // client coordinates once the window has gone elsewhere.
    ScreenToClient(hwnd, &screen);
    return At(screen.x, screen.y);
}
void MouseAt(HWND hwnd, UINT msg, WPARAM keys, POINT screen)
{
    // Posted and then pumped until handled, so the next call converts its point against the
    // window's new place.
    PostMessageA(hwnd, msg, keys, ClientAt(hwnd, screen));
    PumpMessages();
}

int Notices(const TestHost& host, int id)
{
    int n = 0;
    // Only the low word, the id, is compared; the notification code in the high word may be
    // anything.
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += LOWORD(m.wParam) == id;
    return n;
}
}  // namespace

TEST(ZTitleBar, PaintsTheCaptionInGreyAfterTheIndentAndTheIconBeforeIt)
{
    TestHost host(300, 100);
    Shown<ZTitleBar> bar(Text("MMMM"), 0, 0, 300, 30);
    // Checked before Show, so these are the values the constructor sets.
    EXPECT_EQ(bar->GetFontable()->GetFontC()->GetDefCr(), 0x777777u);
    EXPECT_EQ(bar->GetFontable()->GetFontSize(), 10);
    EXPECT_EQ(bar->GetFontable()->GetFormat(),
              static_cast<unsigned>(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER));
    EXPECT_EQ(bar->GetDefIcon(), nullptr);
    bar.Show(host, 3);
    char cls[64] = {};
    GetClassNameA(bar.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ztitlebar");
    EXPECT_EQ(GetDlgCtrlID(bar.hwnd()), 3);

    Pixels plain = ClientPixels(bar.hwnd());
    int ink = FirstInkColumn(plain, 0, kWhite);
    // The indent is 5 pixels; the range up to 8 leaves room for the blank space a font puts before
    // the first stem.
    EXPECT_GE(ink, 5) << "the caption starts at the left indent";
    EXPECT_LE(ink, 8);
    // Smoothed glyph edges blend towards white, so one pixel of the exact grey within twenty
    // columns of the first ink is enough.
    bool grey = false;
    for (int y = 0; y < plain.height && !grey; ++y)
        for (int x = ink; x < ink + 20 && !grey; ++x)
            grey = plain.At(x, y) == 0x777777;
    EXPECT_TRUE(grey) << "the caption's colour is the font's default grey";

    HICON icon = SolidIcon(kRed, 24);
    bar->SetDefIcon(icon);
    Pixels withIcon = ClientPixels(bar.hwnd());
    // A 24-pixel icon at 2 covers 2 to 25, so (25, 25) is its last pixel and column 26 the first
    // one free of it.
    EXPECT_EQ(withIcon.At(2, 2), kRed) << "the icon at (2, 2), 24 x 24";
    EXPECT_EQ(withIcon.At(25, 25), kRed);
    EXPECT_EQ(withIcon.At(26, 14), kWhite);
    // The search begins right of the icon, otherwise its red would count as ink. The icon's end at
    // 26 plus the indent of 5 gives the 31 expected below.
    int textInk = FirstInkColumn(withIcon, 26, kWhite);
    EXPECT_GE(textInk, 31) << "the caption moves right of the icon, after the indent";
    EXPECT_LE(textInk, 34);
    SaveGallery("ZTitleBar", bar.hwnd());
    // The bar lets go of the icon before it is destroyed, so no later paint can draw with a dead
    // handle.
    bar->SetDefIcon(nullptr);
    DestroyIcon(icon);
}

// The press notes how far the pointer is from the bar's corner, and each move puts the window at
// the pointer less that distance. The bar fills the host's top from 0, 0, so the same offsets hold
// for the host's own corner.
TEST(ZMoveTitleBar, DraggingMovesTheWindowSoTheGrabbedPointStaysUnderThePointer)
{
    TestHost host(300, 200);
    Shown<ZMoveTitleBar> bar(Text("drag me"), 0, 0, 300, 25);
    bar.Show(host, 1);
    const RECT start = WindowRectOf(host.hwnd());
    POINT grab{start.left + 40, start.top + 12};

    MouseAt(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, grab);
    EXPECT_EQ(bar->GetClickptLeftIndent(), 40);
    EXPECT_EQ(bar->GetClickptTopIndent(), 12);
    EXPECT_EQ(GetCapture(), bar.hwnd());
    // A move to the very point of the press must leave the window alone; a wrongly noted offset
    // would show here as a jump.
    MouseAt(bar.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, grab);
    EXPECT_EQ(WindowRectOf(host.hwnd()).left, start.left) << "a press that does not move";
    EXPECT_EQ(WindowRectOf(host.hwnd()).top, start.top);

    // The points go right, further right and then back left past the start, so a drag that added
    // up steps wrongly or worked in one direction only would fail.
    const POINT path[] = {
        {grab.x + 30, grab.y + 5}, {grab.x + 90, grab.y + 40}, {grab.x - 15, grab.y + 60}};
    for (POINT p : path) {
        // The client point depends on the step before. The first move arrives as (70, 17); the
        // window has then gone 30 right and 5 down, so the second, 60 and 35 further on, arrives
        // as (100, 47).
        MouseAt(bar.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, p);
        RECT now = WindowRectOf(host.hwnd());
        EXPECT_EQ(now.left, p.x - 40) << "the grabbed point follows the pointer";
        EXPECT_EQ(now.top, p.y - 12);
        EXPECT_EQ(now.right - now.left, 300) << "the size stays";
        EXPECT_EQ(now.bottom - now.top, 200);
    }
    MouseAt(bar.hwnd(), WM_LBUTTONUP, 0, path[2]);
    EXPECT_EQ(WindowRectOf(host.hwnd()).left, path[2].x - 40);
    EXPECT_EQ(host.received(WM_COMMAND).size(), 0u) << "no exit rectangle: no notice";
}

// With no button down, a move decides by position alone whether the bar keeps the capture. The
// limits are inclusive: on this 300 x 25 bar the point (300, 25) still counts as over, while 301
// across or 26 down does not.
TEST(ZMoveTitleBar, WithoutTheButtonTheCaptureStaysOnlyWhileThePointerIsOver)
{
    TestHost host(300, 200);
    Shown<ZMoveTitleBar> bar(Text(""), 0, 0, 300, 25);
    bar.Show(host, 1);
    struct {
        int x, y;
        bool held;
    } cases[] = {
        {10, 10, true},   {0, 0, true},    {300, 25, true},
        {301, 10, false}, {10, 26, false}, {-1, 10, false},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, because a case outside the bar ends without the capture.
        SetCapture(bar.hwnd());
        // Sent, not posted, so the capture can be checked as soon as the call returns; wParam 0
        // says that no button is held.
        SendMessageA(bar.hwnd(), WM_MOUSEMOVE, 0, At(c.x, c.y));
        EXPECT_EQ(GetCapture() == bar.hwnd(), c.held) << c.x << "," << c.y;
    }
    ReleaseCapture();
}

// A bar has two exit rectangles. The second is written directly by the test, the first is read
// from the exit window when the button goes down. The release point is tested against both in
// screen coordinates.
TEST(ZMoveTitleBar, ReleasingStrictlyInsideAnExitRectangleTellsTheParentOnce)
{
    TestHost host(300, 200);
    TestHost exitWindow(120, 80);  // at 20, 20 on the screen, under the host
    Shown<ZMoveTitleBar> bar(Text(""), 0, 0, 300, 25);
    bar.Show(host, 1);
    *bar->GetExitRc2() = RECT{600, 400, 700, 450};
    bar->SetExitHWND(exitWindow.hwnd());
    const RECT exit1 = WindowRectOf(exitWindow.hwnd());

    // Both edges are excluded: the second rectangle needs 600 < x < 700 and 400 < y < 450, so x =
    // 600 fails. PtInRect would have counted that left edge as inside.
    struct {
        POINT release;
        int notices;
    } cases[] = {
        {{650, 420}, 1},                       // inside the second
        {{600, 420}, 0},                       // on its left edge
        {{650, 450}, 0},                       // on its bottom edge
        {{exit1.left + 5, exit1.top + 5}, 1},  // inside the exit window's rectangle
        {{exit1.right, exit1.top + 5}, 0},     // on its right edge
        {{900, 900}, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count below is of this release alone.
        host.clear();
        RECT hostRc = WindowRectOf(host.hwnd());
        MouseAt(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, POINT{hostRc.left + 5, hostRc.top + 5});
        // Checked between press and release, since the press is what refreshes the rectangle.
        EXPECT_TRUE(EqualRect(bar->GetExitRc1(), &exit1)) << "taken from the window at the press";
        MouseAt(bar.hwnd(), WM_LBUTTONUP, 0, c.release);
        EXPECT_EQ(Notices(host, ZTITLEBAR_EXIT_DROP), c.notices)
            << c.release.x << "," << c.release.y;
        for (const HostMessage& m : host.received(WM_COMMAND))
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(bar.hwnd()));
        // Puts the host back at its first place, so that nothing a drag did to its position
        // carries into the next case.
        SetWindowPos(host.hwnd(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// No x satisfies left < x < right when the two are equal, so a bar whose exit rectangles were
// never set sends no notice, even for a release at the screen's corner 0, 0.
TEST(ZMoveTitleBar, EmptyExitRectanglesNeverMatch)
{
    TestHost host(300, 200);
    Shown<ZMoveTitleBar> bar(Text(""), 0, 0, 300, 25);
    bar.Show(host, 1);
    for (POINT p : {POINT{0, 0}, POINT{30, 30}}) {
        // The press is in client coordinates and the release in screen coordinates; only the
        // release point matters to the exit check.
        SendMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        MouseAt(bar.hwnd(), WM_LBUTTONUP, 0, p);
    }
    EXPECT_EQ(Notices(host, ZTITLEBAR_EXIT_DROP), 0);
}

namespace {
// A window object that notes the commands it is sent.
class Recorder : public ZControl {
public:
    Recorder() : ZControl(Text("recorder"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(CreateZControlWindow("ztestrecorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                     parent, id, GetModuleHandleA(nullptr), nullptr, 0));
    }
    // The window handle is dropped and the two parameters are kept as they came, so a test can
    // tell whether the panel altered them.
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back({WM_COMMAND, wParam, lParam});
        return 0;
    }
    std::vector<HostMessage> heard;
};

std::string ProgramFolder()
{
    // A null module means the running program itself, so the result does not depend on the current
    // folder.
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    // Cuts before the last backslash, so callers add their own: C:\bin\tests.exe gives C:\bin.
    return path.substr(0, path.find_last_of('\\'));
}
}  // namespace

TEST(ZTopPanel, HandsEveryCommandToItsListenerAndSwallowsThemWithoutOne)
{
    TestHost host;
    Shown<Recorder> listener;
    listener.Show(host, 9);
    Shown<ZTopPanel> panel(Text(""), 30, 30, 200, 40);
    panel.Show(host, 7);
    // A pop-up window has an owner and no parent, so the host is looked for with GW_OWNER.
    EXPECT_EQ(GetWindow(panel.hwnd(), GW_OWNER), host.hwnd());
    EXPECT_TRUE(GetWindowLongPtrA(panel.hwnd(), GWL_STYLE) & WS_POPUP);
    // For a pop-up the system has no child id, unlike the bars above, which are child windows and
    // report theirs here.
    EXPECT_EQ(GetDlgCtrlID(panel.hwnd()), 0) << "the id is only stored";
    EXPECT_EQ(panel->GetId(), 7u);

    // Id 12 in the low word and code 3 in the high word, with an lParam that is no window of this
    // test: all of it has to pass through unread.
    SendMessageA(panel.hwnd(), WM_COMMAND, MAKEWPARAM(12, 3), 0x55);
    EXPECT_TRUE(listener->heard.empty()) << "no listener yet: swallowed";
    EXPECT_TRUE(host.received(WM_COMMAND).empty()) << "nothing to the owner either";

    panel->SetListener(listener.get());
    SendMessageA(panel.hwnd(), WM_COMMAND, MAKEWPARAM(12, 3), 0x55);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, MAKEWPARAM(12, 3)) << "unchanged";
    EXPECT_EQ(listener->heard[0].lParam, 0x55);
}

// A relative picture path is joined to the program's folder, a full path is taken as it is, and
// one that does not fit is refused with the old path kept.
TEST(ZTopPanel, FindsItsPictureInTheProgramsFolderWhateverTheCurrentFolder)
{
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The current folder is changed only while the panel is constructed, which is when the default
    // path is built, and put back before the first check can fail.
    SetCurrentDirectoryA(temp);
    ZTopPanel panel(Text(""), 0, 0, 10, 10);
    SetCurrentDirectoryA(saved);
    const std::string folder = ProgramFolder();
    // Comparing with a std::string compares the text. Where both sides are char pointers
    // EXPECT_STREQ is needed, since EXPECT_EQ would compare addresses.
    EXPECT_EQ(panel.GetFilePath(), folder + "\\aplitop.gif");

    panel.SetFilePath("pictures\\top.gif");
    EXPECT_EQ(panel.GetFilePath(), folder + "\\pictures\\top.gif") << "relative to the program";
    panel.SetFilePath("C:\\elsewhere\\top.gif");
    EXPECT_STREQ(panel.GetFilePath(), "C:\\elsewhere\\top.gif");
    // Three characters and MAX_PATH more make 263, beyond the 260 that MAX_PATH allows with its
    // terminating null.
    std::string tooLong = "C:\\" + std::string(MAX_PATH, 'a');
    panel.SetFilePath(tooLong.c_str());
    EXPECT_STREQ(panel.GetFilePath(), "C:\\elsewhere\\top.gif") << "too long: nothing changes";
}

namespace {
// A borderless top-level window that notes the system commands it is asked for and
// carries them out no further (a test must not close or minimise its own windows).
class Frame : public ZControl {
public:
    Frame(int x, int y, int w, int h) : ZControl(Text("frame"), x, y, w, h) {}
    // Parent and id are ignored: the frame is top-level, and without border or caption its window
    // rectangle equals its client area, so the tests can add up positions without frame widths.
    void Show(HWND, int) override
    {
        SetHWND(CreateZControlWindow("ztestframe", "frame", WS_POPUP | WS_VISIBLE, GetLeft(),
                                     GetTop(), GetWidth(), GetHeight(), nullptr, 0,
                                     GetModuleHandleA(nullptr), nullptr, 0));
    }
    LRESULT OnSysCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        asked.push_back({WM_SYSCOMMAND, wParam, lParam});
        return 0;
    }
    std::vector<HostMessage> asked;
};

// Reads the control's own style bit. IsWindowVisible would also answer no when a parent is hidden,
// which says nothing about the item itself.
bool Visible(ZControl* c) { return (GetWindowLongPtrA(c->GetHWND(), GWL_STYLE) & WS_VISIBLE) != 0; }

RECT Work()
{
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// Sets the work area for one test and puts the old one back, whatever the test's end.
class WorkArea {
public:
    // Member initialisers run before this body, so saved_ already holds the old work area when the
    // new one is set.
    explicit WorkArea(RECT r) { SystemParametersInfoA(SPI_SETWORKAREA, 0, &r, 0); }
    ~WorkArea() { SystemParametersInfoA(SPI_SETWORKAREA, 0, &saved_, 0); }
    // A copy would put the old area back when it died, while the first object's test was still
    // running.
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

private:
    RECT saved_ = Work();
};

// The middle of a 40 x 28 window item.
void ClickItem(ZControl* item) { input::Click(item->GetHWND(), 20, 14); }
}  // namespace

TEST(ZApplicationTitleBar, PlacesItsItemsAtTheRightEndWithRestoreHidden)
{
    Shown<Frame> frame(100, 100, 200, 150);
    frame.Show(nullptr, 0);
    Shown<ZApplicationTitleBar> bar(Text("App"), 0, 0, 200, 32);
    bar.Show(frame.hwnd(), 1);
    char cls[64] = {};
    GetClassNameA(bar.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zapplicationtitlebar");

    // The items are counted from the right end: a 2-pixel margin and 40 for each, so 200 - 42 =
    // 158, 200 - 82 = 118 and 200 - 122 = 78. Restore shares 118 with maximise, which is why just
    // one of the two may be visible.
    struct {
        ZControl* item;
        int id, x;
        bool visible;
    } items[] = {
        {bar->GetMinimumButton(), ZWINDOWITEM_MINIMUM, 78, true},
        {bar->GetMaximumButton(), ZWINDOWITEM_MAXIMUM, 118, true},
        {bar->GetRestoreButton(), ZWINDOWITEM_RESTORE, 118, false},
        {bar->GetCloseButton(), ZWINDOWITEM_CLOSE, 158, true},
    };
    for (const auto& i : items) {
        EXPECT_EQ(GetDlgCtrlID(i.item->GetHWND()), i.id);
        RECT r;
        GetWindowRect(i.item->GetHWND(), &r);
        // The count of 2 maps both corners of the rectangle, from the screen to the bar's client
        // area.
        MapWindowPoints(nullptr, bar.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, i.x) << i.id;
        EXPECT_EQ(r.top, 2) << i.id;
        EXPECT_EQ(r.right - r.left, 40) << i.id;
        EXPECT_EQ(r.bottom - r.top, 28) << i.id;
        EXPECT_EQ(Visible(i.item), i.visible) << i.id;
    }
    EXPECT_EQ(bar->GetButtonList()->GetCount(), 4);
    // The list counts from 1, so index 3 is the third item added; restore comes last although it
    // stands in the middle.
    EXPECT_EQ(bar->GetButtonList()->GetIndexElement(3)->GetControl(), bar->GetCloseButton())
        << "minimise, maximise, close, restore";
    bar->SetDefIcon(GetHomeIcon());
    bar->SetCaption(Text("Velkarta 株価チャート"));
    SaveGallery("ZApplicationTitleBar", bar.hwnd());
    const RECT noted = bar->GetRestoreRc();
    EXPECT_EQ(noted.left, 100) << "the window's rectangle at creation";
    EXPECT_EQ(noted.right, 300);
}

TEST(ZApplicationTitleBar, MinimiseAndCloseAskTheWindowWhichDecides)
{
    Shown<Frame> frame(100, 100, 400, 150);
    frame.Show(nullptr, 0);
    Shown<ZApplicationTitleBar> bar(Text(""), 0, 0, 400, 32);
    bar.Show(frame.hwnd(), 1);

    // The hover is switched on by hand so that the check after the click has something to see
    // cleared.
    bar->GetMinimumButton()->isMouseOver(1);
    ClickItem(bar->GetMinimumButton());
    ClickItem(bar->GetCloseButton());
    // An ASSERT, because the lines below index into the vector and would read past its end if a
    // request were lost.
    ASSERT_EQ(frame->asked.size(), 2u);
    EXPECT_EQ(frame->asked[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_EQ(frame->asked[1].wParam, static_cast<WPARAM>(SC_CLOSE));
    // The system itself puts the pointer's position in this lParam; here it carries the bar
    // object.
    for (const HostMessage& m : frame->asked)
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(bar.get())) << "lParam is the bar object";
    EXPECT_EQ(bar->GetMinimumButton()->isMouseOver(), 0) << "the clicked item loses its hover";
    EXPECT_FALSE(Visible(bar->GetRestoreButton())) << "minimise never shows restore";
    EXPECT_TRUE(IsWindow(frame.hwnd())) << "the bar closes nothing itself";
}

TEST(ZApplicationTitleBar, MaximiseCoversTheWorkAreaAndRestoreGoesBack)
{
    const RECT saved = Work();
    // A work area that does not start at 0, 0 (a task bar on the left and at the top).
    WorkArea shifted(RECT{40, 30, saved.right - 10, saved.bottom - 20});
    const RECT work = Work();
    ASSERT_EQ(work.left, 40) << "the system took the shifted work area";
    ASSERT_EQ(work.top, 30);

    // Declared after the shifted work area, so the frame and the bar are destroyed before the old
    // area comes back.
    Shown<Frame> frame(120, 110, 400, 150);
    frame.Show(nullptr, 0);
    Shown<ZApplicationTitleBar> bar(Text(""), 0, 0, 400, 32);
    bar.Show(frame.hwnd(), 1);
    // The frame's place and size as a rectangle: 120 + 400 = 520 and 110 + 150 = 260.
    const RECT start{120, 110, 520, 260};

    ClickItem(bar->GetMaximumButton());
    RECT now;
    GetWindowRect(frame.hwnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &work))
        << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    // The two items stand on the same spot, so each click has to show one and hide the other.
    EXPECT_TRUE(Visible(bar->GetRestoreButton()));
    EXPECT_FALSE(Visible(bar->GetMaximumButton()));

    // Minimising the maximised window keeps the rectangle that restore goes back to.
    ClickItem(bar->GetMinimumButton());
    // If the minimise click had noted the rectangle, that would have been the work area, and
    // restore would have left the window maximised.
    ClickItem(bar->GetRestoreButton());
    GetWindowRect(frame.hwnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &start))
        << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    EXPECT_FALSE(Visible(bar->GetRestoreButton()));
    EXPECT_TRUE(Visible(bar->GetMaximumButton()));

    // Moved, then maximised and restored: back where it was just before.
    MoveWindow(frame.hwnd(), 200, 150, 300, 200, TRUE);
    ClickItem(bar->GetMaximumButton());
    ClickItem(bar->GetRestoreButton());
    GetWindowRect(frame.hwnd(), &now);
    // The new place, 200 + 300 = 500 and 150 + 200 = 350. A rectangle noted once at creation would
    // bring back 120, 110 instead, so it must be noted at each maximise.
    RECT moved{200, 150, 500, 350};
    EXPECT_TRUE(EqualRect(&now, &moved));
}

TEST(ZApplicationTitleBar, GivesUpTheCaptureAtTheFirstMoveWithoutTheButton)
{
    Shown<Frame> frame(100, 100, 400, 150);
    frame.Show(nullptr, 0);
    Shown<ZApplicationTitleBar> bar(Text(""), 0, 0, 400, 32);
    bar.Show(frame.hwnd(), 1);
    SetCapture(bar.hwnd());
    // The point is well inside the bar, where the plain moving bar would have kept the capture.
    SendMessageA(bar.hwnd(), WM_MOUSEMOVE, 0, At(50, 10));
    EXPECT_NE(GetCapture(), bar.hwnd()) << "even over the bar";

    // The drag is the moving bar's.
    SendMessageA(bar.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(50, 10));
    // The bar was grabbed at (50, 10), so a pointer at (300, 200) puts the frame at 300 - 50 = 250
    // and 200 - 10 = 190.
    MouseAt(bar.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, POINT{300, 200});
    RECT now;
    GetWindowRect(frame.hwnd(), &now);
    EXPECT_EQ(now.left, 250);
    EXPECT_EQ(now.top, 190);
    MouseAt(bar.hwnd(), WM_LBUTTONUP, 0, POINT{300, 200});
}

TEST(ZApplicationTitleBar, ADoubleClickOnTheBarNeitherMaximisesNorMoves)
{
    Shown<Frame> frame(100, 100, 400, 150);
    frame.Show(nullptr, 0);
    Shown<ZApplicationTitleBar> bar(Text(""), 0, 0, 400, 32);
    bar.Show(frame.hwnd(), 1);
    // The point is left of the items, which begin at 400 - 122 = 278. A double click contains
    // presses too, so a drag starts here and must end without moving the frame.
    input::DoubleClick(bar.hwnd(), 50, 10);
    RECT now;
    GetWindowRect(frame.hwnd(), &now);
    const RECT start{100, 100, 500, 250};
    EXPECT_TRUE(EqualRect(&now, &start));
    EXPECT_TRUE(Visible(bar->GetMaximumButton()));
    EXPECT_FALSE(Visible(bar->GetRestoreButton()));
    EXPECT_TRUE(frame->asked.empty());
}

namespace {
// The first and last columns in [from, to) with a pixel other than `background` above
// the bottom row, or {-1, -1}.
std::pair<int, int> InkSpan(const Pixels& px, int from, int to, COLORREF background)
{
    std::pair<int, int> span{-1, -1};
    // The bottom row is left out because the bar with tabs draws its grey line there, which would
    // make every column count as inked.
    for (int x = from; x < to && x < px.width; ++x)
        for (int y = 0; y + 1 < px.height; ++y)
            if (px.At(x, y) != background) {
                if (span.first < 0) span.first = x;
                span.second = x;
                // Leaves the rows only: one inked pixel settles the column, and the search goes on
                // with the next to find the last.
                break;
            }
    return span;
}

RECT InBar(HWND bar, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

TEST(ZTabHaveApplicationTitleBar, PlacesItsTabStripAsWideAsItsTabsReach)
{
    Shown<Frame> frame(100, 100, 600, 150);
    frame.Show(nullptr, 0);
    Shown<ZTabHaveApplicationTitleBar> bar(Text("App"), 0, 0, 600, 36);
    EXPECT_EQ(bar->GetTabControl()->GetList()->GetCount(), 0) << "the strip starts empty";
    for (const char* caption : {"チャート", "銘柄", "隠し"}) {
        ZTabX* tab = bar->GetTabControl()->GetList()->CreateTab(Text(caption));
        // The count already includes the tab just made, hence the - 1: the three tabs start at 0,
        // 70 and 140.
        tab->SetLeft(70 * (bar->GetTabControl()->GetList()->GetCount() - 1));
        tab->SetWidth(70);
    }
    // With the third tab hidden the strip reaches to the end of the second, 70 + 70 = 140.
    bar->GetTabControl()->GetList()->GetIndexTab(3)->isHidden(1);
    bar.Show(frame.hwnd(), 1);
    char cls[64] = {};
    GetClassNameA(bar.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZTabHaveApplicationTitleBar");

    HWND strip = bar->GetTabControl()->GetHWND();
    ASSERT_TRUE(IsWindow(strip));
    EXPECT_EQ(GetParent(strip), bar.hwnd());
    EXPECT_EQ(GetDlgCtrlID(strip), 1);
    RECT r = InBar(bar.hwnd(), strip);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.bottom - r.top, 25);
    EXPECT_EQ(r.right - r.left, 140) << "to the right edge of the last tab shown";
    EXPECT_EQ(InBar(bar.hwnd(), bar->GetCloseButton()->GetHWND()).left, 558)
        << "the window items stay where the application bar puts them";

    bar->SetTabConLeft(120);
    bar->GetTabControl()->GetList()->GetIndexTab(3)->isHidden(0);
    // Sent by hand with the bar's unchanged size, to have the strip laid out again from the new
    // left edge and the tab now shown.
    SendMessageA(bar.hwnd(), WM_SIZE, 0, MAKELPARAM(600, 36));
    r = InBar(bar.hwnd(), strip);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.right - r.left, 210) << "the shown third tab widens the strip";
}

TEST(ZTabHaveApplicationTitleBar, WritesTheFileNameRightAlignedBeforeTheItemsOverAGreyLine)
{
    Shown<Frame> frame(100, 100, 600, 150);
    frame.Show(nullptr, 0);
    Shown<ZTabHaveApplicationTitleBar> bar(Text("App"), 0, 0, 600, 36);
    bar->GetTabControl()->GetList()->CreateTab(Text("チャート"))->SetWidth(70);
    bar.Show(frame.hwnd(), 1);
    // The strip starts at 200 and its one tab is 70 wide. The items take 122 pixels at the right
    // and the text stops 10 before them, at 468.
    const int stripRight = 270, textRight = 600 - 122 - 10;

    Pixels px = ClientPixels(bar.hwnd());
    // Sampled from an empty spot between strip and items, so the test need not know the bar's
    // background colour.
    const COLORREF ground = px.At(300, 5);
    EXPECT_EQ(px.At(300, 35), 0xE0E0E0u) << "the bottom line";
    EXPECT_EQ(px.At(5, 35), 0xE0E0E0u);
    EXPECT_EQ(InkSpan(px, stripRight, textRight + 10, ground).first, -1) << "no file name yet";

    bar->SetFileName("C:\\データ\\株価表.vkc");
    px = ClientPixels(bar.hwnd());
    auto [first, last] = InkSpan(px, stripRight, textRight + 10, ground);
    ASSERT_NE(first, -1) << "the file name is written";
    // Together with the next check this puts the last inked column between 461 and 467; the slack
    // is for blank space at the end of the last glyph.
    EXPECT_LT(last, textRight) << "it ends 10 pixels before the minimise item";
    EXPECT_GT(last, textRight - 8) << "right-aligned";
    EXPECT_GT(first, stripRight);
    SaveGallery("ZTabHaveApplicationTitleBar", bar.hwnd());

    // A name too long for the buffer is cut on a character boundary, not overrun.
    std::string longName;
    while (longName.size() < 300)
        longName += "表";
    bar->SetFileName(longName.c_str());
    // A cut at 255 bytes would have left half a character at the end, so the length kept is the
    // even 254.
    EXPECT_EQ(std::strlen(bar->GetFileName()), 254u) << "127 two-byte characters";
}

// A caption too long for the bar ends, with its ellipsis, before the window items: nothing
// of it is drawn where the minimise item stands (W - 122), nor in the 4 pixels before it.
TEST(ZApplicationTitleBar, ALongCaptionEndsBeforeTheWindowItems)
{
    Shown<Frame> frame(100, 100, 300, 150);
    frame.Show(nullptr, 0);
    for (bool tabs : {false, true}) {
        SCOPED_TRACE(tabs ? "with tabs" : "plain");
        std::unique_ptr<ZApplicationTitleBar> bar =
            tabs ? std::make_unique<ZTabHaveApplicationTitleBar>(Text(""), 0, 0, 300, 32)
                 : std::make_unique<ZApplicationTitleBar>(Text(""), 0, 0, 300, 32);
        bar->SetCaption(Text("Velkarta 株価チャート 東京証券取引所 プライム市場 日足"));
        RECT whole{0, 0, 300, 32};
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bits = CreateCompatibleBitmap(screen, 300, 32);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bits);
        // A new bitmap's contents are undefined; on a white ground each pixel of another colour
        // can be counted as ink.
        FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The bar has no window here, so no item is painted over the caption and text running
        // under the items cannot be hidden by them.
        bar->Draw(dc, &whole);
        const Pixels drawn = Capture(dc, RECT{0, 0, 300, 31});  // above the tab bar's line
        // A bitmap cannot be deleted while it is selected in a DC, so the old one goes back in
        // first.
        SelectObject(dc, old);
        DeleteObject(bits);
        DeleteDC(dc);
        int inked = 0, beyond = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) {
                if (drawn.At(x, y) == RGB(255, 255, 255)) continue;
                ++inked;
                // The limit is 300 - 122 - 4 = 174, and ink in that column or further right counts
                // as too far.
                if (x >= 300 - 122 - 4) ++beyond;
            }
        // Without this check a bar that drew no caption would pass the next one.
        EXPECT_GT(inked, 100) << "the caption is drawn";
        EXPECT_EQ(beyond, 0) << "pixels of the caption under or just before the items";
    }
}
