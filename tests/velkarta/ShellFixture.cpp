#include "ShellFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestWindows.h"

namespace {
char g_empty[] = "";
}

std::unique_ptr<ChartApliElement> MakeApli(HWND host, int thema)
{
    auto apli = std::make_unique<ChartApliElement>(GetModuleHandleA(nullptr));
    apli->SetApliTitle("Velkarta");
    apli->SetDlgCr(apli->ExtCr2);
    apli->SetApliHWND(host);
    apli->ColorThema = thema;
    FillChartPalette(*apli, thema);
    return apli;
}

CommandRecorder::CommandRecorder() : ZPanelX(g_empty, 0, 0, 0, 0) {}

LRESULT CommandRecorder::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    commands.push_back({WM_COMMAND, wParam, lParam});
    return 0;
}

void MakeBunsekiDb(const std::string& path, const std::vector<BunsekiRow>& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bunsekitb (graphmei TEXT PRIMARY KEY,hyouji_bl TEXT,cr TEXT,width TEXT,sensyu TEXT,"
                 "siki TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_TRUE(WriteBunsekiRows(path.c_str(), rows));
}
