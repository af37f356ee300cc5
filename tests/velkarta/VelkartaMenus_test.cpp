// Velkarta.exe over the sample profile (velkarta_seed.exe, as make run leaves it), its
// menus chosen with the pointer as a user chooses them: each item reaches its work in the
// running program.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "Gallery.h"
#include "Pixels.h"
#include "ProgramMenus.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }

// The answer of "PRAGMA integrity_check" on the database file ("" when it does not open).
std::string Integrity(const std::string& path)
{
    std::string answer;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

// The names in a folder, "." and ".." left out.
int Entries(const std::string& folder)
{
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do n += lstrcmpA(found.cFileName, ".") != 0 && lstrcmpA(found.cFileName, "..") != 0;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
}

class VelkartaMenus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        RemoveTree(Root());
        {
            ProgramRun seed("velkarta_seed.exe");
            ASSERT_EQ(seed.WaitExit(120000), 0u);
        }
        run = std::make_unique<ProgramRun>("Velkarta.exe");
        main = WaitForWindow("Velkarta", "Velkarta", run->Pid());
        ASSERT_NE(main, nullptr);
        panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return (plot = FindVisibleChild(main, "GraphPlotAreaPanel")) != nullptr; }, 20000));
        ASSERT_TRUE(PumpUntil([&] { return OffBackground(CaptureChild(plot)) > 5000; }, 15000));
    }
    void TearDown() override
    {
        if (main) {
            PostMessageA(main, WM_CLOSE, 0, 0);
            EXPECT_EQ(run->WaitExit(), 0u);
        }
        RemoveTree(Root());
    }
    bool Choose(int command, int row) { return ChooseMenuRow(panel, run->Pid(), command, row); }
    // Waits until the plot shows what `same` asks of it compared with `before`.
    bool PlotBecomes(const Pixels& before, bool same)
    {
        return PumpUntil([&] { return (CaptureChild(plot).rgb == before.rgb) == same; }, 10000);
    }

    std::unique_ptr<ProgramRun> run;
    HWND main = nullptr, panel = nullptr, plot = nullptr;
};

}  // namespace

TEST_F(VelkartaMenus, TheWindowMenuDetachesTheWeeklyChartAndClosesItsWindow)
{
    ASSERT_TRUE(Choose(178, 1));  // "週足ウィンドウ"
    HWND weekly = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (weekly = VisibleWindowOf(run->Pid(), "GraphDialog")) != nullptr; }, 10000));
    HWND weeklyPlot = FindVisibleChild(weekly, "GraphPlotAreaPanel");
    ASSERT_NE(weeklyPlot, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return OffBackground(CaptureChild(weeklyPlot)) > 3000; }, 10000))
        << "the weekly candles in their own window";
    EXPECT_TRUE(IsWindowVisible(plot)) << "the daily chart stays in the main window";
    // Placed at its switcher button it runs past the screen's right edge: the picture has it
    // dragged to the screen's left.
    SetWindowPos(weekly, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpUntil([] { return false; }, 300);
    SaveGallery("Velkarta_detached_weekly", weekly);

    ASSERT_TRUE(Choose(178, 1));  // now "週足ウィンドウを閉じる"
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(weekly); }, 10000));
}

TEST_F(VelkartaMenus, TheNavigationMenuGoesToTheLastCodeAndBackToTheFirst)
{
    const Pixels first = CaptureChild(plot);
    ASSERT_TRUE(Choose(7401, 3));  // "最後へ": 0104
    EXPECT_TRUE(PlotBecomes(first, false));
    ASSERT_TRUE(Choose(7401, 0));  // "最初へ": 0101 again
    EXPECT_TRUE(PlotBecomes(first, true));
}

TEST_F(VelkartaMenus, TheSettingsAndHelpMenusOpenTheirPagesInTheSettingsDialog)
{
    struct Case {
        int command, row;
        const char* page;
    } const cases[] = {
        {171, 7, "ThemaColorP"},  // 設定 → "カラーテーマ"
        {168, 2, "VersionP"},     // ヘルプ → "ソフトウエア情報"
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(c.command, c.row)) << c.page;
        HWND page = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (page = VisibleWindowOf(run->Pid(), c.page)) != nullptr; }, 10000))
            << c.page;
        if (!page) continue;
        HWND dialog = GetAncestor(page, GA_ROOT);
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, 10000)) << c.page;
    }
}

TEST_F(VelkartaMenus, ClosingWhileABackupRunsWaitsForItAndLeavesThePricesWhole)
{
    PostMessageA(panel, WM_COMMAND, 165, 0);  // the store-link page's backup button
    PostMessageA(main, WM_CLOSE, 0, 0);
    main = nullptr;
    ASSERT_EQ(run->WaitExit(30000), 0u);
    bool ended = false;
    for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc")) ended = ended || r.naiyo == "****** velkarta_end ******";
    EXPECT_TRUE(ended);
    EXPECT_GT(Entries(Root() + "\\data\\buckup"), 0) << "the backup was made before the exit";
    EXPECT_EQ(Integrity(Root() + "\\data\\kabukadb\\kabuka.db"), "ok");
}
