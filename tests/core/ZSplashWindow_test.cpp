// The splash windows as real pop-ups: picture, label, progress bar and version drawn on
// screen, the progress thread following the live-window count and its stop flag, and the
// splash outliving its thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "Gallery.h"
#include "TestWindows.h"
#include "ZSplashWindow.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kPicture = RGB(10, 60, 120);
constexpr COLORREF kProgress = RGB(200, 0, 0);

// A 500 x 300 picture of one colour.
HBITMAP Picture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 500, 300);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 500, 300};
    HBRUSH brush = CreateSolidBrush(kPicture);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return bmp;
}

// Pixels in `r` of the window that are not the picture's colour.
int Marked(HWND hwnd, RECT r)
{
    HDC dc = GetDC(hwnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(dc, x, y) != kPicture) ++n;
    ReleaseDC(hwnd, dc);
    return n;
}

COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

struct Thread {
    HANDLE h = nullptr;
    explicit Thread(ZSplashWindow2* s)
    {
        s->IsThFlag(1);
        h = CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(CreateSplashHandleThread),
                         s, 0, nullptr);
    }
    ~Thread() { CloseHandle(h); }
    bool Ended(DWORD ms) const { return WaitForSingleObject(h, ms) == WAIT_OBJECT_0; }
};

// A framework window that only counts.
class Counted : public ZBitMapControl {
public:
    Counted() : ZBitMapControl(Text(""), 0, 0, 5, 5) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(CreateZControlWindow("ztestcounted", "", WS_CHILD, 0, 0, 5, 5, parent, id,
                                     nullptr, nullptr, 0));
    }
};

class SplashTest : public testing::Test {
protected:
    void SetUp() override { picture = Picture(); }
    void TearDown() override
    {
        DeleteObject(picture);
        SetAllHWNDCount(0);
    }
    std::unique_ptr<ZSplashWindow2> Splash()
    {
        auto s = std::make_unique<ZSplashWindow2>(Text(""), 1, 2, 3, 4);
        s->SetSprBitMap(picture);
        s->SetBitMap(picture);
        s->SetProgCR(kProgress);
        s->Show(host.hwnd(), 1);
        PumpMessages();
        return s;
    }
    TestHost host;
    HBITMAP picture = nullptr;
};

}  // namespace

TEST_F(SplashTest, PlainSplashShowsItsPictureCentredAndPlacesItsLabel)
{
    ZSplashWindow s(Text("読み込み中"), 1, 2, 3, 4);
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    EXPECT_EQ(s.GetLeft(), desk.left + (desk.right - desk.left - 500) / 2);
    EXPECT_EQ(s.GetTop(), desk.top + (desk.bottom - desk.top - 300) / 2);
    EXPECT_EQ(s.GetWidth(), 500);
    EXPECT_EQ(s.GetHeight(), 300);
    EXPECT_EQ(s.GetLabelRc()->left, 0);

    s.SetBitMap(picture);
    s.Show(host.hwnd(), 5);
    ASSERT_NE(s.GetHWND(), nullptr);
    EXPECT_EQ(GetWindow(s.GetHWND(), GW_OWNER), host.hwnd());
    EXPECT_EQ(ClientPixel(s.GetHWND(), 100, 100), kPicture);
    RECT label = *s.GetLabelRc();
    EXPECT_EQ(label.left, 10);
    EXPECT_EQ(label.top, 250);
    EXPECT_EQ(label.right, 480);
    EXPECT_EQ(label.bottom, 270);
    // The label is cleared with the background in the back buffer and reaches the
    // screen with the next paint.
    EXPECT_EQ(GetPixel(s.GetMemHDC(), 12, 252), RGB(0xF4, 0xF4, 0xF4));
    EXPECT_EQ(ClientPixel(s.GetHWND(), 12, 252), RGB(0xF4, 0xF4, 0xF4));
    EXPECT_EQ(ClientPixel(s.GetHWND(), 5, 5), kPicture);
    EXPECT_TRUE(SaveGallery("ZSplashWindow", s.GetHWND()));
    DestroyWindow(s.GetHWND());
}

TEST_F(SplashTest, SecondSplashDrawsProgressCaptionAndVersion)
{
    auto s = Splash();
    s->SetPosition(50);
    s->Draw();
    HWND w = s->GetHWND();
    EXPECT_EQ(WindowPixel(w, 25, 235), kProgress);
    EXPECT_EQ(WindowPixel(w, 240, 235), kProgress);
    EXPECT_EQ(WindowPixel(w, 260, 235), kPicture);
    EXPECT_EQ(WindowPixel(w, 400, 235), kPicture);

    RECT labelArea{10, 250, 480, 270};
    RECT versionArea{400, 10, 480, 30};
    EXPECT_EQ(Marked(w, labelArea), 0) << "empty caption: no label";
    EXPECT_EQ(Marked(w, versionArea), 0);
    s->SetCaption(Text("データの取得"));
    s->SetVersion("Ver 1.0.0");
    s->Draw();
    EXPECT_GT(Marked(w, labelArea), 0);
    EXPECT_GT(Marked(w, versionArea), 0);
    EXPECT_EQ(Marked(w, RECT{100, 100, 140, 140}), 0);
    EXPECT_TRUE(SaveGallery("ZSplashWindow2", w));

    s->SetPosition(250);
    EXPECT_EQ(s->GetPosition(), 100);
    s->SetPosition(-5);
    EXPECT_EQ(s->GetPosition(), -5);
    std::string longVersion(100, 'v');
    s->SetVersion(longVersion.c_str());
    EXPECT_EQ(std::string(s->GetVersion()), longVersion.substr(0, 67));
    // A cut that would fall between the two bytes of ソ (83 5C) keeps the text before it.
    std::string head(66, 'v');
    s->SetVersion((head + "ソ").c_str());
    EXPECT_EQ(std::string(s->GetVersion()), head);
    DestroyWindow(w);
}

TEST_F(SplashTest, ThreadShowsCountAgainstTotalAndEndsAtTheTotal)
{
    auto s = Splash();
    int saved = GetHandleCount();
    ZSetHandleCount(305);
    SetAllHWNDCount(611);
    Thread th(s.get());
    EXPECT_TRUE(PumpUntil([&] { return s->GetPosition() == 49; }, 2000));
    // The thread sets the position, then draws: wait for the drawing too.
    EXPECT_TRUE(PumpUntil([&] { return WindowPixel(s->GetHWND(), 22, 235) == kProgress; }, 2000));
    EXPECT_FALSE(th.Ended(0));
    ZSetHandleCount(700);
    EXPECT_TRUE(th.Ended(2000));
    EXPECT_EQ(s->GetPosition(), 100);
    EXPECT_EQ(s->IsThFlag(), 0);
    ZSetHandleCount(saved);
    DestroyWindow(s->GetHWND());
}

TEST_F(SplashTest, ThreadFollowsRealWindowsAsTheyAreCreated)
{
    auto s = Splash();
    int base = GetHandleCount();
    SetAllHWNDCount(base + 4);
    Thread th(s.get());
    std::vector<std::unique_ptr<Counted>> windows;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(th.Ended(0));
        windows.push_back(std::make_unique<Counted>());
        windows.back()->Show(host.hwnd(), i + 1);
        int expected = static_cast<int>((base + i + 1) / static_cast<float>(base + 4) * 100.0f);
        EXPECT_TRUE(PumpUntil([&] { return s->GetPosition() == expected; }, 2000)) << i;
    }
    EXPECT_TRUE(th.Ended(2000));
    EXPECT_EQ(WindowPixel(s->GetHWND(), 470, 235), kProgress) << "the bar is full";
    for (auto& w : windows) DestroyWindow(w->GetHWND());
    DestroyWindow(s->GetHWND());
}

TEST_F(SplashTest, DotsGrowWhileTheCountStandsStillAndTheFlagStopsTheThread)
{
    auto s = Splash();
    s->SetCaption(Text("データの取得"));
    SetAllHWNDCount(GetHandleCount() + 1000);
    Thread th(s.get());
    EXPECT_TRUE(PumpUntil([&] { return s->GetCanmaCnt() == 1; }, 3000));
    s->SetCaption(Text("データの取得"));
    EXPECT_EQ(s->GetCanmaCnt(), 0) << "a new caption starts without dots";
    EXPECT_EQ(s->GetSleepTotalTime() < 1000, true);
    EXPECT_FALSE(th.Ended(0));
    s->IsThFlag(0);
    EXPECT_TRUE(th.Ended(500)) << "stopped by its flag, no TerminateThread needed";
    DestroyWindow(s->GetHWND());
}

TEST_F(SplashTest, ThreadStartedInThePartsStartUpOrderMovesTheBar)
{
    // The chart program's order: total announced, thread started, no flag set by hand.
    auto s = Splash();
    int base = GetHandleCount();
    SetAllHWNDCount(base * 2);
    HANDLE h = CreateThread(nullptr, 0,
                            reinterpret_cast<LPTHREAD_START_ROUTINE>(CreateSplashHandleThread),
                            s.get(), 0, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return s->GetPosition() == 50; }, 2000));
    EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still following";
    EXPECT_EQ(s->IsThFlag(), 1) << "the running thread shows in the flag";
    s->IsThFlag(0);
    EXPECT_EQ(WaitForSingleObject(h, 2000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(h);
    DestroyWindow(s->GetHWND());
}

namespace {
// A splash whose drawing holds the paint lock for a while, as a slow paint would.
class SlowSplash : public ZSplashWindow2 {
public:
    SlowSplash() : ZSplashWindow2(Text(""), 0, 0, 0, 0) {}
    void Draw() override
    {
        std::lock_guard<std::recursive_mutex> lock(paintLock);
        if (GetCurrentThreadId() != uiThread) {
            entered.store(true);
            Sleep(300);
        }
        ZSplashWindow2::Draw();
        if (GetCurrentThreadId() != uiThread) done.store(true);
    }
    DWORD uiThread = GetCurrentThreadId();
    // Outlive the splash, so a test reads them after deleting it.
    static inline std::atomic<bool> entered{false};
    static inline std::atomic<bool> done{false};
};
}  // namespace

TEST_F(SplashTest, DestroyingTheWindowWaitsForTheThreadsPaint)
{
    SlowSplash::entered = false;
    SlowSplash::done = false;
    SlowSplash s;
    s.SetSprBitMap(picture);
    s.SetBitMap(picture);
    s.Show(host.hwnd(), 1);
    PumpMessages();
    int base = GetHandleCount();
    SetAllHWNDCount(base * 2);  // 50 %: the thread draws the new position at once
    HANDLE h = CreateThread(nullptr, 0,
                            reinterpret_cast<LPTHREAD_START_ROUTINE>(CreateSplashHandleThread),
                            &s, 0, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return s.entered.load(); }, 2000));
    // The back buffer goes under the paint lock: the paint in progress finishes first.
    DestroyWindow(s.GetHWND());
    EXPECT_TRUE(s.done.load());
    EXPECT_EQ(s.GetMemHDC(), nullptr);
    s.IsThFlag(0);
    EXPECT_EQ(WaitForSingleObject(h, 2000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(h);
}

TEST_F(SplashTest, DeletingTheSplashWaitsForItsThread)
{
    SlowSplash::entered = false;
    SlowSplash::done = false;
    auto s = std::make_unique<SlowSplash>();
    s->SetSprBitMap(picture);
    s->Show(host.hwnd(), 1);
    PumpMessages();
    SetAllHWNDCount(GetHandleCount() * 2);
    HANDLE h = CreateThread(nullptr, 0,
                            reinterpret_cast<LPTHREAD_START_ROUTINE>(CreateSplashHandleThread),
                            s.get(), 0, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return SlowSplash::done.load(); }, 2000));
    DestroyWindow(s->GetHWND());
    SlowSplash::entered = false;
    SlowSplash::done = false;
    // The next pass (the dots, a second on) runs after the window is gone. The owner
    // deletes the splash while the thread is inside that pass, its flag still set: the
    // destructor stops the thread and returns once the thread has let go of the splash.
    ASSERT_TRUE(PumpUntil([&] { return SlowSplash::entered.load(); }, 3000));
    s.reset();
    EXPECT_TRUE(SlowSplash::done.load()) << "the pass in progress finished first";
    EXPECT_EQ(WaitForSingleObject(h, 2000), static_cast<DWORD>(WAIT_OBJECT_0)) << "then the thread ended";
    CloseHandle(h);
}
