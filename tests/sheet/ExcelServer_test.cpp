// The editor's import and export through COM's own path: "Excel.Application" registered in
// the test prefix for our stand-in server (build/standins/ExcelStandin.exe), started by
// CoCreateInstance as a local server in a process of its own, every call crossing the
// process boundary. The server writes its journal and workbooks where its registered
// command line says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExcelRegistry.h"
#include "SheetHost.h"
#include "ZExcel.h"

using namespace sheettest;

namespace {

using xlstandin::ReadLines;

size_t Find(const std::vector<std::string>& lines, const std::string& part, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return SIZE_MAX;
}

// Waits up to `ms` for the journal to hold `part`.
bool WaitFor(const std::string& journal, const std::string& part, DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        if (Find(ReadLines(journal), part) != SIZE_MAX) return true;
        Sleep(100);
    } while (GetTickCount() - start < ms);
    return false;
}

}  // namespace

TEST(ExcelServer, AnImportAndAnExportThroughTheLocalServer)
{
    TempDir dir{"xlserver"};
    const std::string journal = dir.File("journal.txt");
    ASSERT_TRUE(xlstandin::RegisterServer("..\\standins\\ExcelStandin.exe", journal, dir.Path()));
    const std::string book = dir.File("grid.xlsx");
    {
        std::ofstream f(book, std::ios::binary);
        f << "Sheet1\tA1\tValue2\t見出し\nSheet1\tA2:B2\tMergeCells\tTrue\nSheet1\tA2:B2\tBorders(9).LineStyle\t1\n"
             "Sheet1\tB3\tFormula\t=A1\n";
    }
    {
        // A first start in a fresh prefix can be slow: warm the server once.
        ZExcel warm;
        ASSERT_NE(warm.GetApplication(), nullptr) << "the local server started";
    }
    ASSERT_TRUE(WaitFor(journal, "server\tend", 30000)) << "the server ends after the last release";
    std::ofstream(journal, std::ios::trunc).close();

    SheetHost h;
    ZTableCanpusPanelX* e = h.Editor();
    e->ImportExcel(3, 2, Text(book.c_str()), Text("Sheet1"));
    EXPECT_EQ(ModalRecorder::Calls().size(), 0u);
    ASSERT_EQ(e->GetUpdCnt(), 1);
    EXPECT_EQ(h.Stored(1, 1), "見出し");
    EXPECT_EQ(h.Stored(3, 2), "=A1");
    EXPECT_EQ(sheetstore::Merges(h.Memory(), 1, sheetstore::Range{}).size(), 1u);
    ASSERT_TRUE(WaitFor(journal, "server\tend", 30000)) << "Excel ends after the import";
    std::vector<std::string> j = ReadLines(journal);
    const size_t security = Find(j, "\tAutomationSecurity\tput\tI4:3");
    std::string openCall = "\tOpen\tget\tBSTR:";
    openCall += book;
    openCall += "|I4:0|BOOL:0";
    const size_t open = Find(j, openCall);
    EXPECT_NE(security, SIZE_MAX);
    EXPECT_NE(open, SIZE_MAX) << "UpdateLinks 0";
    EXPECT_LT(security, open) << "macros off before the workbook opens";
    EXPECT_NE(Find(j, "\tClose\tcall\tBOOL:0"), SIZE_MAX) << "closed without saving";
    EXPECT_NE(Find(j, "Application\tQuit\tcall"), SIZE_MAX);

    std::ofstream(journal, std::ios::trunc).close();
    e->ExportExcel();
    EXPECT_EQ(ModalRecorder::Calls().size(), 0u);
    ASSERT_TRUE(WaitFor(journal, "\tMergeCells\tput", 5000));
    Sleep(500);
    EXPECT_EQ(Find(ReadLines(journal), "server\tend"), SIZE_MAX) << "the exported workbook keeps Excel running";
    std::vector<std::string> written = ReadLines(dir.File("Book1.txt"));
    EXPECT_NE(Find(written, "Sheet1\tA1\tFormula\t見出し"), SIZE_MAX);
    EXPECT_NE(Find(written, "Sheet1\tA2:B2\tMergeCells\tTrue"), SIZE_MAX);
    // The user would close the workbook; our stand-in has no window for that, so the test
    // ends its process.
    const DWORD pid = xlstandin::ServerProcess(journal);
    ASSERT_NE(pid, 0u);
    xlstandin::EndServer(pid);
}
