// The development profile's sample data (velkarta_seed.exe, run by make run and make
// screenshot): a fresh profile gets the four sample codes with their bars, code list,
// split, market days, analysis lines and note; a second run, or a profile that already
// holds a code list, is left exactly as it was; Velkarta.exe then opens on the first
// sample code's candles.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "Gallery.h"
#include "Pixels.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }
std::string KabukaDb() { return Root() + "\\data\\kabukadb\\kabuka.db"; }

DWORD Seed()
{
    ProgramRun run("velkarta_seed.exe");
    EXPECT_TRUE(run.Started());
    return run.WaitExit(120000);
}

// "%04d-%02d-%02d" of today moved by `days` days.
std::string Day(int days)
{
    __time64_t now = _time64(nullptr) + static_cast<__time64_t>(days) * 86400;
    tm t{};
    _localtime64_s(&t, &now);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

// The file's last write time, in the file system's ticks.
std::string WriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return "none";
    return std::to_string((static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime);
}

// Everything the seed writes, as one text: the prices' digest, each file's bytes and
// when each file (the database too) was last written.
std::string Snapshot()
{
    std::string all = DbValue(KabukaDb(), "SELECT count(*) || ',' || total(close) || ',' || max(date) FROM kabukadb");
    all.append("|").append(WriteTime(KabukaDb()));
    for (const char* file : {"\\others\\code_info.csv", "\\others\\bunkatsudata.csv", "\\others\\bunseki.csv",
                             "\\marketday\\marketday_jpn.csv", "\\見本データ.txt"})
        all.append("|").append(Sha256Hex(ReadWholeFile(Root() + file))).append(",").append(WriteTime(Root() + file));
    return all;
}

// The pieces of `text` between the separators (empty pieces kept; none after a last one).
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pieces.push_back(text.substr(from, at - from));
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

class VelkartaSeed : public testing::Test {
protected:
    void SetUp() override { RemoveTree(Root()); }
    void TearDown() override { RemoveTree(Root()); }
};

}  // namespace

TEST_F(VelkartaSeed, AFreshProfileGetsTheSampleDataOnceAndASecondRunChangesNothing)
{
    ASSERT_EQ(Seed(), 0u);
    EXPECT_EQ(DbValue(KabukaDb(), "SELECT group_concat(code) FROM (SELECT DISTINCT code FROM kabukadb ORDER BY code)"),
              "0101,0102,0103,0104");
    EXPECT_EQ(DbValue(KabukaDb(), "SELECT min(date) FROM kabukadb"), "2010-01-04");
    const std::string last = DbValue(KabukaDb(), "SELECT max(date) FROM kabukadb");
    EXPECT_LT(last, Day(0)) << "bars end before today";
    EXPECT_GE(last, Day(-3)) << "bars reach the last weekday before today";
    EXPECT_EQ(DbValue(KabukaDb(), "SELECT count(*) FROM kabukadb WHERE NOT (low <= open AND open <= high AND "
                                "low <= close AND close <= high AND volume > 0)"),
              "0");
    const std::string codes = Utf8ToSjis(ReadWholeFile(Root() + "\\others\\code_info.csv"));
    EXPECT_EQ(codes.rfind("0101,見本銘柄A（架空データ）,見本,見本\r\n", 0), 0u)
        << "the list starts with the first code, as the server's file does: " << codes;
    EXPECT_NE(codes.find("0104,見本銘柄D（架空データ）"), std::string::npos) << codes;
    EXPECT_NE(ReadWholeFile(Root() + "\\others\\bunkatsudata.csv").find(",0102,2"), std::string::npos);
    EXPECT_NE(Utf8ToSjis(ReadWholeFile(Root() + "\\others\\bunseki.csv")).find("転換線"), std::string::npos);
    const std::string days = ReadWholeFile(Root() + "\\marketday\\marketday_jpn.csv");
    EXPECT_NE(days.find(Day(80).substr(0, 7)), std::string::npos) << "market days run three months ahead";
    EXPECT_TRUE(FileExists(Root() + "\\見本データ.txt"));

    const std::string first = Snapshot();
    ASSERT_EQ(Seed(), 0u);
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(VelkartaSeed, AProfileWithItsOwnCodeListGetsNoSampleData)
{
    CreateDirectoryA(Root().c_str(), nullptr);
    CreateDirectoryA((Root() + "\\others").c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(Root() + "\\others\\code_info.csv", "7203,x,y,z\r\n"));
    ASSERT_EQ(Seed(), 0u);
    EXPECT_EQ(DbValue(KabukaDb(), "SELECT count(*) FROM kabukadb"), "0");
    EXPECT_EQ(ReadWholeFile(Root() + "\\others\\code_info.csv"), "7203,x,y,z\r\n");
    EXPECT_FALSE(FileExists(Root() + "\\見本データ.txt"));
}

TEST_F(VelkartaSeed, TheProgramOpensOnTheFirstSampleCodesCandles)
{
    ASSERT_EQ(Seed(), 0u);
    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    ASSERT_NE(main, nullptr);
    HWND plot = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (plot = FindVisibleChild(main, "GraphPlotAreaPanel")) != nullptr; }, 20000));
    // Candles over most of the plot's width: thousands of pixels off its background.
    EXPECT_TRUE(PumpUntil([&] { return OffBackground(CaptureChild(plot)) > 5000; }, 15000));
    SaveGallery("Velkarta_light", main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}

// Each analysis line carries its own dark-theme colour, so the dark theme draws it in
// that colour on its dark plot (not black on black).
TEST_F(VelkartaSeed, TheDarkThemeDrawsEveryAnalysisLineInItsDarkColour)
{
    ASSERT_EQ(Seed(), 0u);
    ChooseDarkTheme();
    // Name and dark colour of each line, from the file the program reads.
    std::vector<std::pair<std::string, COLORREF>> lines;
    for (const std::string& row : Split(Utf8ToSjis(ReadWholeFile(Root() + "\\others\\bunseki.csv")), "\r\n")) {
        const std::vector<std::string> cells = Split(row + "\t", "\t");
        ASSERT_EQ(cells.size(), 10u) << row;
        int r = -1, g = -1, b = -1;
        ASSERT_EQ(sscanf(cells[9].c_str(), "%d,%d,%d", &r, &g, &b), 3) << row;
        lines.emplace_back(cells[0], RGB(r, g, b));
    }
    ASSERT_EQ(lines.size(), 5u);
    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    ASSERT_NE(main, nullptr);
    HWND plot = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (plot = FindVisibleChild(main, "GraphPlotAreaPanel")) != nullptr; }, 20000));
    for (const auto& [name, colour] : lines) {
        const uint32_t rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int count = 0;
        EXPECT_TRUE(PumpUntil([&] {
            const Pixels p = CaptureChild(plot);
            count = static_cast<int>(std::count(p.rgb.begin(), p.rgb.end(), rgb));
            return count > 50;
        }, 15000)) << name << ": " << count << " pixels of its dark colour";
    }
    SaveGallery("Velkarta_sample_data_dark", main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}
