// The worker routines of the loading pop-ups: what they post and draw while their flag
// is set, that they sleep between frames with or without a picture, that each one ends
// when its flag is cleared, and the dialog shown behind the older pop-up.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DialogCreater.h"
#include "Gallery.h"
#include "Pixels.h"
#include "ProgramRun.h"
#include "Png.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZDialogControl.h"
#include "ZSplashWindow.h"
#include "ZYomikomiPopup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// A loading pop-up that records the alphas command 610 brings it, in order.
class RecordingPopup : public ZYomikomiPopupX2 {
public:
    RecordingPopup() : ZYomikomiPopupX2(Text(""), 0, 0, 200, 160) {}
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ZYOMIKOMI_ALPHA) alphas.push_back(static_cast<int>(lParam));
        return ZYomikomiPopupX2::OnCommand(hwnd, wParam, lParam);
    }
    std::vector<int> alphas;
};

template <class Routine, class Object>
HANDLE Start(Routine routine, Object* object)
{
    return CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine), object, 0,
                        nullptr);
}

bool EndsWithin(HANDLE thread, DWORD ms)
{
    return PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, ms);
}

// Milliseconds of processor time the thread has used.
double CpuMs(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user)) return -1;
    auto ms = [](FILETIME t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

constexpr const char* kNoPictureChild = "ZSUITE_TEST_WITHOUT_WAIT_GIF";

// Copies this program and the libraries beside it (not wait.gif) into a fresh folder and
// runs the one test named there; returns its exit code (0: passed).
DWORD RunInCopyWithoutWaitGif(const std::string& test)
{
    TempDir dir("nowaitgif");
    const std::string dlls = ProductFolder();
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dlls + "\\*.dll").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return 101;
    do {
        CopyFileA((dlls + "\\" + found.cFileName).c_str(), dir.File(found.cFileName).c_str(),
                  FALSE);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    const std::string exe = dir.File(ThisTestProgram());
    if (!CopyFileA((TestProgramFolder() + "\\" + ThisTestProgram()).c_str(), exe.c_str(), FALSE)) return 102;
    if (FileExists(dir.File("wait.gif"))) return 103;

    SetEnvironmentVariableA(kNoPictureChild, "1");
    std::string command = "\"" + exe + "\" --gtest_filter=" + test;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &si, &pi);
    SetEnvironmentVariableA(kNoPictureChild, nullptr);
    if (!started) return 104;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 105;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}
}  // namespace

TEST(DrawZYomikomiThread2, FadesInPlaysTheFramesFadesOutAndEnds)
{
    GdiPlusSession gdiplus;
    TestHost host;
    Shown<RecordingPopup> popup;
    popup.Show(host, 1);
    ASSERT_GT(popup->GetWaitFrameCount(), 1);
    popup->Isthread(1);
    HANDLE thread = Start(DrawZYomikomiThread2, popup.get());
    ASSERT_NE(thread, nullptr);

    EXPECT_TRUE(PumpUntil([&] { return popup->alphas.size() >= 5; }, 3000));
    EXPECT_EQ(popup->alphas, (std::vector<int>{2, 4, 8, 16, 30}));
    std::vector<int> frames;
    PumpUntil(
        [&] {
            if (frames.empty() || frames.back() != popup->GetWaitFrame())
                frames.push_back(popup->GetWaitFrame());
            return frames.size() >= 4;
        },
        3000);
    EXPECT_GE(frames.size(), 4u) << "the picture's frames follow one another";

    popup->Isthread(0);
    EXPECT_TRUE(EndsWithin(thread, 2000)) << "the thread ends when the flag is cleared";
    PumpMessages();
    EXPECT_EQ(popup->alphas, (std::vector<int>{2, 4, 8, 16, 30, 7, 1, 0}));
    CloseHandle(thread);
}

// Runs in a copy of this program and its libraries in a folder without wait.gif (the
// current folder, which has one, stays that of the test run): the pop-up has no picture,
// and its thread still sleeps through each pass.
TEST(DrawZYomikomiThread2, SleepsBetweenPassesAlsoWithoutAPicture)
{
    if (!std::getenv(kNoPictureChild)) {
        EXPECT_EQ(
            RunInCopyWithoutWaitGif("DrawZYomikomiThread2.SleepsBetweenPassesAlsoWithoutAPicture"),
            0u)
            << "the copy's own assertions (output above) failed";
        return;
    }
    TestHost host;
    Shown<RecordingPopup> popup;
    popup.Show(host, 1);
    ASSERT_EQ(popup->GetWaitIMG(), nullptr) << "no wait.gif beside the program";
    EXPECT_EQ(popup->GetWaitFrameCount(), 0);
    popup->Isthread(1);
    HANDLE thread = Start(DrawZYomikomiThread2, popup.get());
    PumpFor(600);
    const double used = CpuMs(thread);
    popup->Isthread(0);
    EXPECT_TRUE(EndsWithin(thread, 2000));
    PumpMessages();  // the last alpha was posted just before the thread ended
    EXPECT_GE(used, 0.0) << "thread times readable";
    EXPECT_LT(used, 150.0) << "a thread that never sleeps would use most of the 600 ms";
    EXPECT_EQ(popup->alphas.back(), 0) << "faded out all the same";
    CloseHandle(thread);
}

TEST(DrawZYomikomiThread3, AlsoRedrawsTheBarEveryPass)
{
    TestHost host;
    Shown<ZYomikomiPopupX2> popup(Text(""), 0, 0, 300, 200);
    popup->SetLabelCrKey(RGB(0, 200, 0));
    popup.Show(host, 1);
    ZProgressBarX* bar = popup->GetProgressBar();
    bar->SetPosition(50);
    EXPECT_NE(GetPixel(bar->GetMemHDC(), 10, 5), RGB(0, 200, 0)) << "not drawn yet";

    popup->Isthread(1);
    HANDLE thread = Start(DrawZYomikomiThread3, popup.get());
    EXPECT_TRUE(
        PumpUntil([&] { return GetPixel(bar->GetMemHDC(), 10, 5) == RGB(0, 200, 0); }, 3000))
        << "command 608 reached the bar";
    popup->Isthread(0);
    EXPECT_TRUE(EndsWithin(thread, 2000));
    CloseHandle(thread);

    // Thread 2 leaves the bar alone.
    bar->SetPosition(90);
    popup->Isthread(1);
    thread = Start(DrawZYomikomiThread2, popup.get());
    PumpFor(300);
    popup->Isthread(0);
    EXPECT_TRUE(EndsWithin(thread, 2000));
    CloseHandle(thread);
    EXPECT_NE(GetPixel(bar->GetMemHDC(), 80, 5), RGB(0, 200, 0));
}

TEST(ZProgressBarThread, MovesTheBarAndWritesTheDotsUntilItsFlagIsCleared)
{
    TestHost host;
    Shown<ZYomikomiPopup> popup(Text("WAIT"), 0, 0, 0, 0);
    popup.Show(host, 10);
    ZProgressBar* bar = popup->GetProgressBar();
    bar->IsThFlag(1);
    HANDLE thread = Start(ZProgressBarThread, popup.get());
    EXPECT_TRUE(PumpUntil([&] { return bar->GetPosition() >= 30; }, 5000));

    // The caption and its dot in the text area, drawn from the thread.
    HDC dc = GetDC(popup.hwnd());
    Pixels px = Capture(dc, RECT{20, 20, 110, 40});
    ReleaseDC(popup.hwnd(), dc);
    int ink = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            ink += px.At(x, y) != RGB(0xEE, 0xEE, 0xEE);
    EXPECT_GT(ink, 10);

    bar->IsThFlag(0);
    EXPECT_TRUE(EndsWithin(thread, 1000));
    const int stopped = bar->GetPosition();
    PumpFor(100);
    EXPECT_EQ(bar->GetPosition(), stopped);
    EXPECT_TRUE(SaveGallery("ZYomikomiPopup", popup.hwnd()));
    CloseHandle(thread);

    // Started after the stop was asked (a dialog built before the thread ran): it must not
    // raise the flag again and run on.
    thread = Start(ZProgressBarThread, popup.get());
    EXPECT_TRUE(EndsWithin(thread, 1000));
    EXPECT_EQ(bar->IsThFlag(), 0);
    CloseHandle(thread);
}

namespace {
// Builds a plain framework dialog, as the data-set creators build theirs.
class TestCreater : public DialogCreater {
public:
    void CreateZDialog() override
    {
        DialogCreater::CreateZDialog();
        ++built;
        SetDialogControl(new ZDialogControl(Text("dialog"), 0, 0, 0, 0, nullptr));
    }
    int built = 0;
};
}  // namespace

TEST(ShowDialogAndYomikomiPopup, PlacesTheBuiltDialogOverItsBaseAndStopsThePopup)
{
    TestHost base(320, 240);
    MoveWindow(base.hwnd(), 60, 40, 320, 240, TRUE);
    RECT br;
    GetWindowRect(base.hwnd(), &br);
    Shown<ZYomikomiPopup> popup(Text("WAIT"), 0, 0, 0, 0);
    TestCreater creater;
    HICON icon = LoadIconA(nullptr, IDI_INFORMATION);
    HCURSOR before = GetCursor();

    EXPECT_EQ(ShowDialogAndYomikomiPopup(popup.get(), &creater, base.hwnd(), icon), 1);
    EXPECT_EQ(creater.built, 1);
    ZDialogControl* dialog = creater.GetDialogControl();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetHWND(), nullptr);
    RECT dr;
    GetWindowRect(dialog->GetHWND(), &dr);
    EXPECT_EQ(dr.left, br.left + 10);
    EXPECT_EQ(dr.top, br.top + 10);
    EXPECT_EQ(dr.right - dr.left, br.right - br.left);
    EXPECT_EQ(dr.bottom - dr.top, br.bottom - br.top);
    EXPECT_EQ(dialog->GetIcon(), icon);
    EXPECT_EQ(dialog->GetBaseWnd(), base.hwnd());

    ASSERT_NE(popup.hwnd(), nullptr) << "shown for the while";
    EXPECT_FALSE(IsWindowVisible(popup.hwnd())) << "hidden again";
    ZProgressBar* bar = popup->GetProgressBar();
    EXPECT_EQ(bar->IsThFlag(), 0);
    const int stopped = bar->GetPosition();
    PumpFor(100);
    EXPECT_EQ(bar->GetPosition(), stopped) << "the thread is gone";
    EXPECT_EQ(GetCursor(), before);

    // A creator that builds nothing only shows and hides the pop-up.
    DialogCreater none;
    EXPECT_EQ(ShowDialogAndYomikomiPopup(popup.get(), &none, base.hwnd(), icon), 1);
    EXPECT_EQ(none.GetDialogControl(), nullptr);
    EXPECT_FALSE(IsWindowVisible(popup.hwnd()));
}
