/*
 * Drives the real program from a test through its windows. Start clears the data folder, has the
 * seed program fill it, launches Velkarta and returns once the plot has been painted; Close ends
 * the program and clears the folder again. In between, the helpers choose menu rows and find
 * windows by class within one process. Waiting is done by polling with a time limit, so a window
 * that fails to appear ends in a failed result and not in a hang.
 */
#include "ProgramMenus.h"

#include <gtest/gtest.h>

#include "Pixels.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {
// The shared rounded menu's rows: 32 high with 4 between; the row under the pointer is
// its y over that pitch.
constexpr int kRowPitch = 36;
}  // namespace

// Rows count from 0: row 2 is hit at y = 2 * 36 + 18 = 90. False means that the menu did not open,
// or did not close after the click.
bool ChooseMenuRow(HWND mainPanel, DWORD pid, int command, int row)
{
    // Posted, not sent: a sent message would hold the test until the handler returned.
    PostMessageA(mainPanel, WM_COMMAND, command, 0);
    HWND menu = WaitForWindow("ZMenuRoundRectPopup", nullptr, pid, 10000);
    if (!menu) return false;
    // The pointer itself goes to the row first, as a user's hand would take it there.
    const POINT at{60, row * kRowPitch + kRowPitch / 2};
    RECT r{};
    GetWindowRect(menu, &r);
    SetCursorPos(r.left + at.x, r.top + at.y);
    // The condition is never true, so this simply pumps messages for 100 ms.
    PumpUntil([] { return false; }, 100);
    PostMessageA(menu, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    PostMessageA(menu, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return PumpUntil([&] { return !IsWindowVisible(menu); }, 10000);
}

HWND VisibleWindowOf(DWORD pid, const char* cls, HWND except)
{
    // A lambda used as a Windows callback cannot capture, so the search state travels through the
    // LPARAM.
    struct Search {
        DWORD pid;
        const char* cls;
        HWND except, found;
    } s{pid, cls, except, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner != s->pid || h == s->except || !IsWindowVisible(h)) return TRUE;
            char name[64] = {};
            GetClassNameA(h, name, sizeof name);
            // The window itself or a visible child may match; a child of the excepted window is
            // not searched.
            s->found = lstrcmpA(name, s->cls) == 0 ? h : FindVisibleChild(h, s->cls);
            return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND RestingNotice(DWORD pid, DWORD ms)
{
    HWND notice = nullptr;
    const bool shown = PumpUntil([&] {
        RECT r{};
        return (notice = VisibleWindowOf(pid, "ZToumeiPopup")) != nullptr && GetWindowRect(notice, &r) &&
               r.right - r.left >= 300 && r.bottom - r.top >= 200;
    }, ms);
    // After a timeout notice may still hold a window that is too small, so shown decides.
    return shown ? notice : nullptr;
}

SampleVelkarta::SampleVelkarta() = default;
SampleVelkarta::~SampleVelkarta() = default;

void SampleVelkarta::Start(const std::string& arguments, const std::function<void()>& beforeStart)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    RemoveTree(ProgramDataFolder("Velkarta"));
    {
        ProgramRun seed("velkarta_seed.exe");
        ASSERT_EQ(seed.WaitExit(120000), 0u);
    }
    // Runs after the seeding, so that its changes to the data are not overwritten.
    if (beforeStart) beforeStart();
    run = std::make_unique<ProgramRun>("Velkarta.exe", arguments);
    main = WaitForWindow("Velkarta", "Velkarta", run->Pid());
    ASSERT_NE(main, nullptr);
    panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return (plot = FindVisibleChild(main, "GraphPlotAreaPanel")) != nullptr; }, 20000));
    // The plot can be visible before it is painted, hence the wait for drawn pixels.
    ASSERT_TRUE(PumpUntil([&] { return OffBackground(CaptureChild(plot)) > 5000; }, 15000));
}

void SampleVelkarta::Close()
{
    // A test that ended the program has awaited it already.
    if (main && run && run->Process()) {
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(run->WaitExit(), 0u);
    }
    // Comes after the exit, since Windows can refuse to delete files that are still open.
    RemoveTree(ProgramDataFolder("Velkarta"));
}
