// The price-data workers under the main panel's rule: one at a time whatever their kind,
// the second request dropped, a restore without a chosen backup refused, and the exit's
// stop waiting for a running worker.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>

#include "ModalRecorder.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestWindows.h"
#include "app/MainPanel.h"

namespace {
char g_empty[] = "";

std::atomic<int> g_started{0};
std::atomic<int> g_stoppedByFlag{0};

// A worker that runs until the panel asks it to stop.
DWORD WINAPI LongWorker(LPVOID panel)
{
    ++g_started;
    auto* p = static_cast<MainPanel*>(panel);
    while (!p->StopRequested()) Sleep(5);
    ++g_stoppedByFlag;
    return 0;
}

struct Routines {
    MainPanel::WorkerRoutine saved[MainPanel::WORKER_COUNT];
    Routines()
    {
        for (int i = 0; i < MainPanel::WORKER_COUNT; ++i) {
            saved[i] = MainPanel::WorkerRoutines[i];
            MainPanel::WorkerRoutines[i] = LongWorker;
        }
        g_started = 0;
        g_stoppedByFlag = 0;
    }
    ~Routines()
    {
        for (int i = 0; i < MainPanel::WORKER_COUNT; ++i) MainPanel::WorkerRoutines[i] = saved[i];
    }
};

// A shown main panel whose workers are all LongWorker.
class MainPanelWorkers : public ::testing::Test {
protected:
    MainPanelWorkers()
    {
        // The download starts only with a KABU+ account.
        apli->SetKabuPlusId("user");
        apli->SetKabuPlusPw("secret");
        panel.Show(host, 1);
    }

    Routines fakes;
    TestHost host{600, 400};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, apli.get()};
};
}  // namespace

TEST_F(MainPanelWorkers, OnlyOneWorkerRunsAndTheExitStopsIt)
{
    SendMessageA(panel.hwnd(), WM_COMMAND, 165, 0);  // backup
    ASSERT_TRUE(PumpUntil([] { return g_started == 1; }));
    for (int command : {150, 156, 165}) SendMessageA(panel.hwnd(), WM_COMMAND, command, 0);
    Sleep(50);
    EXPECT_EQ(g_started.load(), 1) << "import, download and a second backup wait for the backup";
    EXPECT_TRUE(panel->AnyWorkerRunning());
    panel->StopWorkers();
    EXPECT_EQ(g_stoppedByFlag.load(), 1);
    EXPECT_FALSE(panel->AnyWorkerRunning());
    SendMessageA(panel.hwnd(), WM_COMMAND, 156, 0);
    ASSERT_TRUE(PumpUntil([] { return g_started == 2; })) << "after it ended another may start";
    panel->StopWorkers();
}

namespace {

std::atomic<int> g_release{0};

// A worker whose copy goes on whatever the stop flag says, until its copy is cancelled.
DWORD WINAPI CopyingWorker(LPVOID panel)
{
    auto* p = static_cast<MainPanel*>(panel);
    while (*p->CopyCancel() == 0 && !g_release) Sleep(5);
    return 0;
}

// A worker that answers nothing.
DWORD WINAPI StuckWorker(LPVOID)
{
    while (!g_release) Sleep(5);
    return 0;
}

}  // namespace

TEST_F(MainPanelWorkers, TheExitWaitsABoundedTimeThenCancelsTheCopyAndGivesUpOnAWorkerThatNeverEnds)
{
    const DWORD finish = MainPanel::WorkerFinishMs, cancel = MainPanel::WorkerCancelMs;
    MainPanel::WorkerFinishMs = 300;
    MainPanel::WorkerCancelMs = 300;
    g_release = 0;
    MainPanel::WorkerRoutines[MainPanel::WORKER_BACKUP] = CopyingWorker;
    ASSERT_TRUE(panel->StartWorker(MainPanel::WORKER_BACKUP));
    ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(panel->StopWorkers()) << "the cancelled copy ends";
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_FALSE(panel->AnyWorkerRunning());

    MainPanel::WorkerRoutines[MainPanel::WORKER_BACKUP] = StuckWorker;
    ASSERT_TRUE(panel->StartWorker(MainPanel::WORKER_BACKUP));
    start = GetTickCount64();
    EXPECT_FALSE(panel->StopWorkers()) << "the exit does not wait for ever";
    EXPECT_LT(GetTickCount64() - start, 5000u);
    g_release = 1;
    EXPECT_TRUE(PumpUntil([&] { return !panel->AnyWorkerRunning(); }, 5000));
    MainPanel::WorkerFinishMs = finish;
    MainPanel::WorkerCancelMs = cancel;
}

TEST_F(MainPanelWorkers, RestoreWithoutAChosenBackupSaysSoAndStartsNothing)
{
    SendMessageA(panel.hwnd(), WM_COMMAND, 153, 0);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "復元日時が選択されていません。");
    EXPECT_FALSE(panel->AnyWorkerRunning());
}
