// The spreadsheet editor in a host with its tool bar, on small sheet documents: the pool
// and scrolling, typing and the history, formulas over the whole sheet, saving that keeps
// the edits when it fails, whole lines at the header under the pointer, the clipboard, and
// the paint of a scroll step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CraftedDb.h"
#include "Gallery.h"
#include "TestFiles.h"
#include "Input.h"
#include "Pixels.h"
#include "Png.h"
#include "ProcessMemory.h"
#include "SheetHost.h"
#include "ZFontInfoListX.h"
#include "ZIntListX.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZScrollControl2.h"
#include "ZSharedObjects.h"
#include "canvas/CanvasRefs.h"

using namespace sheettest;

namespace {
// n rows of "INSERT INTO tabledatatable" for cells (row, column, caption, formula flag).
std::string Cells(const std::vector<std::tuple<int, int, std::string>>& cells)
{
    std::string sql = "BEGIN;";
    for (const auto& [row, column, caption] : cells) {
        const bool formula = caption.size() > 1 && caption[0] == '=';
        sql += "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,font,fontsize) VALUES ('" +
               std::to_string(row) + "-" + std::to_string(column) + "'," + std::to_string(row) + "," +
               std::to_string(column) + ",'" + caption + "','" + (formula ? "1" : "0") + "','ＭＳ Ｐゴシック',10);";
    }
    return sql + "COMMIT;";
}

std::string HeaderCaptions(ZPanelControlWrapList* headers, int count)
{
    std::string out;
    int n = 0;
    for (ZPanelControlElement* h : canvas::Refs(headers)) {
        if (n++ == count) break;
        out += std::string(n > 1 ? " " : "") + h->PeekCaption();
    }
    return out;
}

std::string ClipboardText(UINT format)
{
    std::string out = "<none>";
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE h = GetClipboardData(format)) {
        out = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

int SaveNotices(const SheetHost& h)
{
    const std::vector<int> heard = h.Heard();
    return static_cast<int>(std::count(heard.begin(), heard.end(), ZTOOL_SAVE));
}

void PutText(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(g), text.c_str(), text.size() + 1);
    GlobalUnlock(g);
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();
}
}  // namespace

TEST(ZTableCanpusPanelX, APoolOfHeadersIsRelabelledWhenItScrolls)
{
    SheetHost h(Cells({{1000, 1, "far"}, {1, 27, "aa"}}));
    ZTableCanpusPanelX* e = h.Editor();
    EXPECT_EQ(e->GetRowHeaderWrapList()->GetCount(), 78);
    EXPECT_EQ(e->GetColumnHeaderWrapList()->GetCount(), 256);
    EXPECT_EQ(HeaderCaptions(e->GetRowHeaderWrapList(), 3), "A B C");
    EXPECT_STREQ(h.Area()->GetFixCornerElm()->PeekCaption(), "");
    ZPanelTableEditElement* firstCell = h.Cell(1, 1);

    h.Command(ZCANPUS_VSCROLL_ID, 1000);
    EXPECT_EQ(HeaderCaptions(e->GetColumnHeaderWrapList(), 2), "1000 1001");
    EXPECT_EQ(h.Cell(1000, 1), firstCell) << "the same pool cell shows row 1000 now";
    EXPECT_STREQ(firstCell->PeekCaption(), "far");

    h.Command(ZCANPUS_HSCROLL_ID, 27);
    auto* aa = static_cast<ZPanelRowHeaderLabelElement*>(
        static_cast<ZPanelControlWrapElement*>(e->GetRowHeaderWrapList()->GetFirstElement())->GetZPanelControlElement());
    EXPECT_STREQ(aa->PeekCaption(), "AA");
    EXPECT_EQ(aa->GetHeadNum(), 27);
    h.Command(ZCANPUS_VSCROLL_ID, 1);
    EXPECT_STREQ(h.Cell(1, 27)->PeekCaption(), "aa") << "headers and cells name the same sheet cells";
    EXPECT_EQ(h.Cell(1, 1), nullptr) << "column A is not in view";
}

TEST(ZTableCanpusPanelX, TypingIsCommittedAsOneStepThatUndoRedoAndSaveFollow)
{
    SheetHost h;
    ZTableCanpusPanelX* e = h.Editor();
    ZPanelTableEditElement* b2 = h.Cell(2, 2);
    POINT p = h.Centre(b2);
    input::MovePointer(h.AreaWindow(), p.x, p.y);
    input::Hover(h.AreaWindow(), p.x, p.y);
    input::DoubleClick(h.AreaWindow(), p.x, p.y);
    HWND rich = h.Area()->GeZRichEdit()->GetEdit()->GetHWND();
    ASSERT_EQ(GetFocus(), rich);
    input::Char(rich, "abc");
    h.Press(h.Cell(4, 4));
    EXPECT_EQ(e->GetUpdCnt(), 1);
    EXPECT_EQ(h.Stored(2, 2), "abc");

    e->ModoruHistory();
    EXPECT_EQ(h.Stored(2, 2), "<none>");
    EXPECT_STREQ(h.Cell(2, 2)->PeekCaption(), "");
    e->SusumuHistory();
    EXPECT_STREQ(h.Cell(2, 2)->PeekCaption(), "abc");

    SendMessageA(h.Tools()->GetHWND(), WM_COMMAND, ZTOOL_SAVE, 0);
    EXPECT_EQ(Query(h.base, "SELECT rowcolumn, caption FROM tabledatatable;"), "2-2|abc");
    EXPECT_EQ(e->GetUpdCnt(), 0) << "a save ends the history";
    EXPECT_EQ(SaveNotices(h), 1);
}

TEST(ZTableCanpusPanelX, FormulasComputeFromTheSheetNotThePool)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int r = 1; r <= 300; ++r) cells.push_back({r, 1, "1"});
    cells.push_back({301, 1, "=SUM(A1:A300)"});
    cells.push_back({1, 3, "1"});
    for (int r = 2; r <= 10000; ++r) cells.push_back({r, 3, "=C" + std::to_string(r - 1) + "+1"});
    cells.push_back({1, 5, "=F1"});
    cells.push_back({1, 6, "=E1"});
    cells.push_back({2, 5, "=E1+1"});
    SheetHost h(Cells(cells));
    EXPECT_EQ(h.Shows(1, 5), "error") << "a cycle";
    EXPECT_EQ(h.Shows(2, 5), "error") << "what reads a cycle";

    h.Command(ZCANPUS_VSCROLL_ID, 290);
    EXPECT_EQ(std::atof(h.Shows(301, 1).c_str()), 300) << "the rows of the sum above the view count";

    h.Command(ZCANPUS_VSCROLL_ID, 9990);
    EXPECT_EQ(std::atof(h.Shows(10000, 3).c_str()), 10000) << "a chain of 10,000 links computes";
}

namespace {
// A text typed into a cell as a user types it: a double click opens the cell's editor,
// the keys, and Enter ends it.
void TypeInto(SheetHost& h, ZPanelTableEditElement* cell, const std::string& text)
{
    const POINT p = h.Centre(cell);
    input::MovePointer(h.AreaWindow(), p.x, p.y);
    input::Hover(h.AreaWindow(), p.x, p.y);
    input::DoubleClick(h.AreaWindow(), p.x, p.y);
    HWND rich = h.Area()->GeZRichEdit()->GetEdit()->GetHWND();
    ASSERT_EQ(GetFocus(), rich);
    input::Char(rich, text);
    input::Key(rich, VK_RETURN);
}

// The view scrolled down by clicks on the vertical bar's lower arrow until `row` is the
// first row in view.
void ScrollDownTo(SheetHost& h, int row)
{
    ZScrollControl2* bar = h.Editor()->GetVerticalScroll();
    ZScrollArrowPiece* down = bar->GetLargeBt();
    const int x = down->GetLeft() + down->GetWidth() / 2, y = down->GetTop() + down->GetHeight() / 2;
    for (int k = 0; k < row && std::atoi(h.Editor()->GetFirstRowHeader()->PeekCaption()) < row; ++k) {
        input::MovePointer(bar->GetHWND(), x, y);
        input::Click(bar->GetHWND(), x, y);
    }
}
}  // namespace

// The pool's headers carry rows below the window too, but only the lines in view are
// loaded: a formula reads the cells out of view from the sheet, whether the pool has a
// header for their row or not, typed or stored, one cell, a range or a chain down the
// sheet, before and after a scroll.
TEST(ZTableCanpusPanelX, FormulasReadTheCellsBelowTheWindowAsTheSheetHoldsThem)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int r = 2; r <= 40; ++r) cells.push_back({r, 1, std::to_string(r)});
    // A chain down the sheet, each link below the view: B1 = 7 + 3.
    for (const auto& [row, caption] : std::vector<std::pair<int, std::string>>{
             {1, "=B30+1"}, {30, "=B60+1"}, {60, "=B90+1"}, {90, "7"}})
        cells.push_back({row, 2, caption});
    // Read after a scroll to row 30: C31 = (20 + 1) x 2.
    cells.push_back({31, 3, "=C70*2"});
    cells.push_back({70, 3, "=C100+1"});
    cells.push_back({100, 3, "20"});
    SheetHost h(Cells(cells));
    ZTableCanpusPanelX* e = h.Editor();
    ASSERT_NE(e->CellOf(40, 1), nullptr) << "a header of the pool carries row 40";
    ASSERT_EQ(e->ShownCellOf(40, 1), nullptr) << "but row 40 lies below the window";

    TypeInto(h, h.Cell(1, 1), "=A40");
    TypeInto(h, h.Cell(1, 4), "=SUM(A2:A40)");
    ASSERT_EQ(h.Stored(1, 1), "=A40");
    ASSERT_EQ(h.Stored(1, 4), "=SUM(A2:A40)");
    EXPECT_EQ(std::atof(h.Shows(1, 1).c_str()), 40) << "one cell below the window";
    EXPECT_EQ(std::atof(h.Shows(1, 4).c_str()), 819) << "a range reaching below the window";
    EXPECT_EQ(std::atof(h.Shows(1, 2).c_str()), 10) << "a chain down the sheet";
    h.Press(h.Cell(5, 6));  // the editor goes
    SaveGallery("ZTableCanpusPanelX-formulas-below", h.AreaWindow());

    ScrollDownTo(h, 30);
    ASSERT_STREQ(e->GetFirstRowHeader()->PeekCaption(), "30");
    ASSERT_NE(e->CellOf(70, 3), nullptr);
    ASSERT_EQ(e->ShownCellOf(70, 3), nullptr);
    EXPECT_EQ(std::atof(h.Shows(31, 3).c_str()), 42) << "after a scroll, the pool relabelled";
    EXPECT_EQ(std::atof(h.Shows(30, 2).c_str()), 9);
}

// Every function over ranges of empty and stored cells, in view and beyond it, with
// formula cells, text, a formatted cell without text, the formula's own cell and a cell
// that fails, as the formula cells in column A show them; then a number typed into an
// empty place of a range counts.
TEST(ZTableCanpusPanelX, RangeFunctionsOverEmptyAndStoredCellsGiveTheirValues)
{
    const std::vector<std::tuple<int, int, std::string>> data = {
        {1, 2, "1"},   {3, 2, "2"},      {2, 3, "-4"},          {4, 3, "0.5"},  {1, 6, "-3"},   {3, 6, "-1"},
        {1, 7, "abc"}, {2, 7, "5"},      {1, 8, "=B1+B3"},      {2, 8, "=SUM(B1:C4)"}, {1, 9, ""}, {2, 9, "4"},
        {7, 5, "=1/0"}, {300, 10, "7"}, {2, 26, "8"},
    };
    struct Case {
        const char* formula;
        const char* shows;
    } cases[] = {
        {"=SUM(B1:C4)", "-0.5"},     {"=AVERAGE(B1:C4)", "-0.125"}, {"=COUNT(B1:C4)", "4"},
        {"=MAX(B1:C4)", "2"},        {"=MIN(B1:C4)", "-4"},         {"=SUM(D1:E5)", "0"},
        {"=AVERAGE(D1:E5)", "error"}, {"=COUNT(D1:E5)", "0"},       {"=MAX(D1:E5)", "0"},
        {"=MIN(F1:F4)", "-3"},       {"=MAX(F1:F4)", "-1"},         {"=SUM(G1:G3)", "error"},
        {"=COUNT(G1:G3)", "1"},      {"=MAX(G1:G3)", "error"},      {"=SUM(H1:H3)", "2.5"},
        {"=AVERAGE(I1:I3)", "4"},    {"=SUM(E6:E7)", "error"},      {"=SUM(J1:Z300)", "15"},
        {"=SUM(C4:B1,J1:Z300,1)", "15.5"}, {"=COUNT(A1:ZZ65536)", "error"}, {"=AVERAGE(B1:B3)", "1.5"},
    };
    std::vector<std::tuple<int, int, std::string>> cells = data;
    int row = 0;
    for (const Case& c : cases) cells.push_back({++row, 1, c.formula});
    SheetHost h(Cells(cells));
    row = 0;
    for (const Case& c : cases) {
        const std::string shown = h.Shows(++row, 1);
        if (std::string(c.shows) == "error") {
            EXPECT_EQ(shown, "error") << c.formula;
        } else {
            EXPECT_TRUE(shown != "error" && std::atof(shown.c_str()) == std::atof(c.shows))
                << c.formula << " shows " << shown;
        }
    }
    TypeInto(h, h.Cell(2, 2), "100");
    ASSERT_EQ(h.Stored(2, 2), "100");
    EXPECT_EQ(std::atof(h.Shows(1, 1).c_str()), 99.5) << "a number typed into an empty place of the range";
    EXPECT_EQ(std::atof(h.Shows(3, 1).c_str()), 5);
}

// A formula over 4.6 million places of a sheet that holds three cells there, typed as a
// user types it: its cell shows the value, and the process grows by no more than a
// sheet of a few cells costs, whatever the function.
TEST(ZTableCanpusPanelX, AFormulaOverMostOfTheSheetCostsWhatTheSheetHolds)
{
    SheetHost h(Cells({{1, 2, "1"}, {100, 3, "3.5"}, {6553, 702, "2"}}));
    const SIZE_T before = ProcessMemory().PagefileUsage;
    struct Case {
        const char* formula;
        double shows;
    } cases[] = {
        {"=SUM(B1:ZZ6553)", 6.5}, {"=COUNT(B1:ZZ6553)", 3}, {"=AVERAGE(B1:ZZ6553)", 6.5 / 3},
        {"=MAX(B1:ZZ6553)", 3.5}, {"=MIN(ZZ6553:B1)", 1},
    };
    int row = 0;
    for (const Case& c : cases) {
        TypeInto(h, h.Cell(++row, 1), c.formula);
        ASSERT_EQ(h.Stored(row, 1), c.formula);
        EXPECT_NEAR(std::atof(h.Shows(row, 1).c_str()), c.shows, 1e-6) << c.formula;
        const SIZE_T now = ProcessMemory().PagefileUsage;
        const SIZE_T grown = now - std::min(before, now);
        EXPECT_LT(grown, SIZE_T(48) << 20) << c.formula << ": the process grew by " << (grown >> 20) << " MB";
    }
    h.Press(h.Cell(8, 4));
    SaveGallery("ZTableCanpusPanelX-formula-over-the-sheet", h.AreaWindow());
}

// Formulas whose cost grows with two inputs at once, in sheets opened as a user opens
// them: one formula of 5,000 ranges over 10,000 numbers, and 32,000 cells that each sum
// most of the sheet under one SUM over them in A1. Each sheet opens and paints within a
// bound of time and memory, A1 shows its right value or "error", and a cell that sums the
// sheet on its own shows its value. A formula of 20,000 separate ranges, one number each,
// stays within the budget and shows its value.
TEST(ZTableCanpusPanelX, FormulasWhoseCostGrowsWithRangesTimesCellsEndWithinTheirBudget)
{
    std::vector<std::tuple<int, int, std::string>> ranges;
    for (int r = 1; r <= 1000; ++r)
        for (int c = 2; c <= 11; ++c) ranges.push_back({r, c, "1"});
    std::string sum = "=SUM(B1:K1000";
    for (int i = 1; i < 5000; ++i) sum += ",B1:K1000";
    ranges.push_back({1, 1, sum + ")"});
    std::vector<std::tuple<int, int, std::string>> sums = {{1, 3, "1"}, {65536, 702, "2"}, {1, 1, "=SUM(B1:B32000)"}};
    for (int r = 1; r <= 32000; ++r) sums.push_back({r, 2, "=SUM(C1:ZZ65536)"});
    std::vector<std::tuple<int, int, std::string>> separate;
    std::string each = "=SUM(B1:B1";
    for (int r = 1; r <= 20000; ++r) {
        separate.push_back({r, 2, "1"});
        if (r > 1) each += ",B" + std::to_string(r) + ":B" + std::to_string(r);
    }
    separate.push_back({1, 1, each + ")"});
    struct Shape {
        const char* what;
        const std::vector<std::tuple<int, int, std::string>>& cells;
        double a1;
        bool mayFail;
        const char* b2;
    } shapes[] = {
        {"5,000 ranges over 10,000 cells", ranges, 5e7, true, "1"},
        {"one SUM over 32,000 sums of the sheet", sums, 96000, true, "3"},
        {"20,000 separate ranges", separate, 20000, false, "1"},
    };
    { SheetHost first(Cells({{1, 1, "=SUM(B1:C2)"}})); }  // the first host of a process takes 200 MB
    for (const Shape& shape : shapes) {
        const std::string sql = Cells(shape.cells);
        const SIZE_T peak = ProcessMemory().PeakWorkingSetSize;
        const DWORD start = GetTickCount();
        SheetHost h(sql);
        const std::string a1 = h.Shows(1, 1);
        const DWORD took = GetTickCount() - start;
        const SIZE_T grown = ProcessMemory().PeakWorkingSetSize - peak;
        EXPECT_LT(took, 15000u) << shape.what;
        EXPECT_LT(grown, SIZE_T(128) << 20)
            << shape.what << ": the process's peak grew by " << (grown >> 20) << " MB";
        EXPECT_TRUE((shape.mayFail && a1 == "error") || std::atof(a1.c_str()) == shape.a1)
            << shape.what << ": A1 shows " << a1;
        EXPECT_EQ(std::atof(h.Shows(2, 2).c_str()), std::atof(shape.b2)) << shape.what;
        if (&shape == &shapes[1]) SaveGallery("ZTableCanpusPanelX-sums-of-the-sheet-under-a-sum", h.AreaWindow());
    }
}

namespace {
// What a cell shows in the area's picture, as the last draw left it.
Pixels Picture(SheetHost& h, ZPanelTableEditElement* cell)
{
    const int x = cell->GetLeft() - cell->GetDrawLeft(), y = cell->GetTop() - cell->GetDrawTop();
    return Capture(h.Area()->GetMemHDC(), RECT{x, y, x + cell->GetWidth(), y + cell->GetHeight()});
}

// The cells show alike, or the message names the first and where they differ.
testing::AssertionResult ShowAlike(SheetHost& h, int row, int column, int asRow, int asColumn)
{
    ZPanelTableEditElement* cell = h.Editor()->ShownCellOf(row, column);
    ZPanelTableEditElement* as = h.Editor()->ShownCellOf(asRow, asColumn);
    if (!cell || !as) return testing::AssertionFailure() << "not in view";
    testing::AssertionResult same = SamePixels(Picture(h, cell), Picture(h, as));
    if (same) return same;
    return testing::AssertionFailure() << row << "-" << column << " does not show as " << asRow << "-" << asColumn
                                       << " (" << as->PeekCaption() << "): " << same.message();
}

// 10,000 ones in AA1:AJ1000, out of view, and a SUM of `n` ranges over them: a range costs
// its cells twice and more, so 60 ranges pass the budget of one evaluation and 15 cost
// about a third of it.
void AddOnes(std::vector<std::tuple<int, int, std::string>>* cells)
{
    for (int r = 1; r <= 1000; ++r)
        for (int c = 27; c <= 36; ++c) cells->push_back({r, c, "1"});
}
std::string SumOfRanges(int n)
{
    std::string sum = "=SUM(AA1:AJ1000";
    for (int i = 1; i < n; ++i) sum += ",AA1:AJ1000";
    return sum + ")";
}

// The rows the editor's statements return while it lives: what the editor reads of its
// sheet.
struct RowsRead {
    explicit RowsRead(sqlite3* db) : db(db)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_ROW, [](unsigned, void* n, void*, void*) {
            ++*static_cast<long*>(n);
            return 0;
        }, &rows);
    }
    ~RowsRead() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    sqlite3* db;
    long rows = 0;
};
}  // namespace

// A view of 375 formula cells that each pass the budget of one evaluation, with cheap
// formulas in the row below them. The sheet opens and the view redraws at a click within
// a bound that one budget per draw meets with room (each draw costing 375 budgets took a
// minute and more); the cheap cells show their values from the first draw on, whatever the
// draw's budget went to, and a cell the budget did not reach shows error, never a number
// cut short. An edit is shown at once, the other values with it.
TEST(ZTableCanpusPanelX, TheFormulaCellsInViewShareOneBudgetPerDrawAndKeepTheirValuesUntilAnEdit)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    AddOnes(&cells);
    const std::string over = SumOfRanges(60);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 15; ++c) cells.push_back({r, c, over});
    // The row below: two cheap formulas and what they and an over-budget cell show.
    for (const auto& [column, caption] : std::vector<std::pair<int, std::string>>{
             {1, "=SUM(AA1:AJ1)"}, {2, "=F26+5"}, {3, "10.00000000"}, {4, "error"}, {5, "5.00000000"},
             {7, "25.00000000"}})
        cells.push_back({26, column, caption});
    const std::string sql = Cells(cells);
    const DWORD start = GetTickCount();
    SheetHost h(sql, nullptr, nullptr, SIZE{1000, 560});
    const DWORD opened = GetTickCount() - start;
    ASSERT_NE(h.Editor()->ShownCellOf(26, 7), nullptr) << "the row below the 375 is in view";
    ASSERT_NE(h.Editor()->ShownCellOf(25, 15), nullptr);
    EXPECT_LT(opened, 30000u) << "the sheet opened and painted in " << opened << " ms";
    auto showsRight = [&](const char* when, int b26As) {
        EXPECT_TRUE(ShowAlike(h, 26, 1, 26, 3)) << when;
        EXPECT_TRUE(ShowAlike(h, 26, 2, 26, b26As)) << when;
        for (const auto& [row, column] : std::vector<std::pair<int, int>>{{1, 1}, {13, 8}, {25, 15}})
            EXPECT_TRUE(ShowAlike(h, row, column, 26, 4)) << when;
    };
    showsRight("opened", 5);

    DWORD t0 = GetTickCount();
    h.Press(h.Cell(27, 16));  // the focus moves: every formula cell in view is drawn again
    const DWORD redrawn = GetTickCount() - t0;
    EXPECT_LT(redrawn, 10000u) << "a click redrew the formula cells in " << redrawn << " ms";
    showsRight("after a click", 5);
    SaveGallery("ZTableCanpusPanelX-formulas-over-the-budget", h.AreaWindow());

    t0 = GetTickCount();
    TypeInto(h, h.Cell(26, 6), "20");
    const DWORD edited = GetTickCount() - t0;
    ASSERT_EQ(h.Stored(26, 6), "20");
    EXPECT_LT(edited, 20000u) << "an edit and its redraw took " << edited << " ms";
    showsRight("after an edit", 7);
}

// A cell that its share of a draw's budget does not finish shows error, never a value cut
// short, and its value once a later draw, which the editor makes by itself, gives it
// enough; the cells over the budget beside it stay error. The value stays at the draws
// after, which do not compute it again.
TEST(ZTableCanpusPanelX, ACellADrawDidNotFinishShowsErrorUntilALaterDrawGivesItsValue)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    AddOnes(&cells);
    for (int c = 1; c <= 3; ++c) cells.push_back({1, c, SumOfRanges(60)});
    cells.push_back({1, 4, SumOfRanges(15)});
    cells.push_back({2, 1, "150000.00000000"});
    cells.push_back({2, 2, "error"});
    SheetHost h(Cells(cells));
    std::vector<std::string> seen;
    const bool settled = PumpUntil([&] {
        const bool value = ShowAlike(h, 1, 4, 2, 1);
        seen.push_back(value ? "value" : ShowAlike(h, 1, 4, 2, 2) ? "error" : "something else");
        return value;
    }, 60000);
    EXPECT_TRUE(settled) << "D1 never showed its value";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "something else"), 0) << "D1 showed another text";
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(ShowAlike(h, 1, c, 2, 2));
    h.Press(h.Cell(10, 10));  // the focus moves: the formula cells are drawn again
    EXPECT_TRUE(ShowAlike(h, 1, 4, 2, 1)) << "after a click";
    EXPECT_EQ(std::atof(h.Shows(1, 4).c_str()), 150000);
}

// A SUM and a COUNT over 60,000 places of numbers, and empty places among them typed
// into: the values follow each edit, and the editor reads of the document what the edit
// wrote and the lines in view, not the range again.
TEST(ZTableCanpusPanelX, AnEditInsideAFormulasLargeAreaDoesNotReadTheAreaAgain)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int r = 1; r <= 6000; ++r)
        for (int c = 2; c <= 11; ++c)
            if (!(r == 3 && c == 3) && !(r == 4 && c == 4)) cells.push_back({r, c, "1"});
    cells.push_back({1, 1, "=SUM(B1:K6000)"});
    cells.push_back({2, 1, "=COUNT(K6000:B1)"});
    SheetHost h(Cells(cells));
    auto value = [&](int row) {
        const std::string v = h.Shows(row, 1);
        return v == "error" ? v : std::to_string(std::lround(std::atof(v.c_str())));
    };
    EXPECT_EQ(value(1), "59998");
    EXPECT_EQ(value(2), "59998");
    const struct {
        int row, column;
        const char* text;
        const char* sum;
        const char* count;
    } edits[] = {{3, 3, "5", "60003", "59999"}, {4, 4, "abc", "error", "59999"}};
    for (const auto& e : edits) {
        RowsRead read(h.Memory());
        TypeInto(h, h.Cell(e.row, e.column), e.text);
        ASSERT_EQ(h.Stored(e.row, e.column), e.text);
        EXPECT_EQ(value(1), e.sum) << e.text;
        EXPECT_EQ(value(2), e.count) << e.text;
        EXPECT_LT(read.rows, 6000) << "the edit to " << e.text << " read " << read.rows << " rows";
    }
}

namespace {
// A tool bar button pressed as a user presses it (below).
void PressTool(SheetHost& h, int id);

// "1" in every cell of columns column1..column2, rows 1..rows, in one statement.
std::string Ones(int column1, int column2, int rows)
{
    return "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " + std::to_string(rows) +
           "), c(j) AS (SELECT " + std::to_string(column1) + " UNION ALL SELECT j + 1 FROM c WHERE j < " +
           std::to_string(column2) +
           ") INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) SELECT i || '-' || j, i, j, '1', "
           "'0' FROM r, c;";
}
}  // namespace

// A formula whose range holds more cells than its evaluation has steps left when the range
// is read: the read ends there, so the formula computed again reads a part of what the
// range holds, not all 200,000 cells, after an edit, after an undo, and after an edit that
// follows an undo, which drops what was kept. Each is measured with the later draws it
// asks for, once those the one before asked for are made: an undo's later draw, made
// while the next edit is typed, reads what the undo needs.
TEST(ZTableCanpusPanelX, AReadOfARangeEndsWhereTheEvaluationsBudgetEnds)
{
    // A500 walks the 10,000 cells of AA1:AJ1000 90 times before it reads AL1:AU20000.
    std::string walks = "=SUM(AA1:AJ1000";
    for (int i = 1; i < 90; ++i) walks += ",AA1:AJ1000";
    walks += ",AL1:AU20000)";
    SheetHost h(Ones(27, 36, 1000) + Ones(38, 47, 20000) + Cells({{500, 1, walks}, {1, 1, "=A500"}}));
    EXPECT_EQ(h.Shows(1, 1), "error");
    auto drawn = [&] { return PumpUntil([&] { return !h.Editor()->FormulasDue(); }, 60000); };
    const struct {
        const char* what;
        std::function<void()> run;
    } actions[] = {
        {"the edit", [&] { TypeInto(h, h.Cell(3, 3), "1"); }},
        {"the undo", [&] { PressTool(h, ZTOOL_UNDO); }},
        {"the edit after an undo", [&] { TypeInto(h, h.Cell(3, 4), "1"); }},
    };
    for (const auto& a : actions) {
        ASSERT_TRUE(drawn()) << "before " << a.what;
        RowsRead read(h.Memory());
        a.run();
        ASSERT_TRUE(drawn()) << a.what;
        EXPECT_EQ(h.Shows(1, 1), "error") << a.what;
        EXPECT_LT(read.rows, 150000) << a.what << " had " << read.rows << " rows read";
    }
    EXPECT_EQ(h.Stored(3, 4), "1");
    EXPECT_EQ(h.Stored(3, 3), "<none>") << "undone";
}

TEST(ZTableCanpusPanelX, ARefusedOrFailedSaveKeepsTheEditsAndTheirSteps)
{
    SheetHost h(Cells({{1, 1, "doc"}}));
    ZTableCanpusPanelX* e = h.Editor();
    h.Cell(1, 1)->SetCaption("edited");
    h.Command(ZELEMENT_FOCUS_MOVED, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(h.Cell(1, 1))));
    ASSERT_EQ(e->GetUpdCnt(), 1);
    const std::string copy = h.dir.File("~doc.ztsd");

    // Another user took the working copy over.
    ASSERT_TRUE(Exec(copy, "UPDATE usertable SET owner = 'someone';"));
    SendMessageA(h.Tools()->GetHWND(), WM_COMMAND, ZTOOL_SAVE, 0);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u) << "one message";
    EXPECT_EQ(e->GetUpdCnt(), 1) << "the history stays";
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "edited") << "nothing was reloaded";
    EXPECT_EQ(Query(h.base, "SELECT caption FROM tabledatatable;"), "doc");
    EXPECT_EQ(SaveNotices(h), 0) << "no 523 for a save that did not happen";

    // The copy is ours again, but its cell table cannot take the state: nothing is lost.
    ASSERT_TRUE(Exec(copy, "UPDATE usertable SET owner = '" + std::string(h.app.GetCpUserName()) +
                               "'; DROP TABLE tabledatatable; CREATE TABLE tabledatatable (rowcolumn TEXT);"));
    ModalRecorder::Clear();
    SendMessageA(h.Tools()->GetHWND(), WM_COMMAND, ZTOOL_SAVE, 0);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(e->GetUpdCnt(), 1);
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "edited");
    EXPECT_EQ(Query(h.base, "SELECT caption FROM tabledatatable;"), "doc");
    EXPECT_EQ(SaveNotices(h), 0);
}

TEST(ZTableCanpusPanelX, WholeLinesAtTheHeaderUnderThePointer)
{
    SheetHost h(Cells({{1, 2, "b"}, {1, 3, "c"}, {1, 4, "=B1+C1"}}));
    ZTableCanpusPanelX* e = h.Editor();
    auto column = [&](int n) {
        return static_cast<ZPanelControlElement*>(
            static_cast<ZPanelControlWrapElement*>(e->GetRowHeaderWrapList()->GetIndexElement(n))->GetZPanelControlElement());
    };
    auto row = [&](int n) {
        return static_cast<ZPanelControlElement*>(
            static_cast<ZPanelControlWrapElement*>(e->GetColumnHeaderWrapList()->GetIndexElement(n))->GetZPanelControlElement());
    };
    h.PointAt(column(3));
    h.Command(ZSHEET_INSERT_LINES);
    EXPECT_EQ(e->GetUpdCnt(), 1);
    EXPECT_STREQ(h.Cell(1, 4)->PeekCaption(), "c");
    EXPECT_STREQ(h.Cell(1, 5)->PeekCaption(), "=B1+D1");
    EXPECT_STREQ(h.Cell(1, 3)->PeekCaption(), "");

    h.PointAt(h.Cell(5, 5));
    h.Command(ZSHEET_INSERT_LINES);
    EXPECT_EQ(e->GetUpdCnt(), 1) << "a cell under the pointer is no header: nothing";

    h.PointAt(column(2));
    h.Command(ZSHEET_DELETE_LINES);
    EXPECT_STREQ(h.Cell(1, 4)->PeekCaption(), "=colmunerror1+C1");

    // Row 1 remembered, pasted at row 301 while the view starts at row 300.
    h.PointAt(row(1));
    h.Command(ZSHEET_TAKE_LINES);  // nothing selected: the list is empty
    EXPECT_EQ(e->GetCopyRowList()->GetCount(), 0);
    h.Area()->GetResizeRowFixList()->AddZPanelControlWrapElement(row(1));
    h.Command(ZSHEET_TAKE_LINES);
    h.Area()->GetResizeRowFixList()->Release();
    h.Area()->GetResizeRowFixList()->initialize();
    h.Command(ZCANPUS_VSCROLL_ID, 300);
    h.PointAt(row(2));
    h.Command(ZSHEET_PASTE_LINES);
    EXPECT_EQ(h.Stored(301, 3), "c") << "the copy lands in the inserted line at the header's own row";
    EXPECT_EQ(h.Stored(301, 4), "=colmunerror1+C301");

    // Past the end: refused, one message, no step.
    const int step = e->GetUpdCnt();
    h.Command(ZCANPUS_HSCROLL_ID, 1);
    sheetstore::CellRecord farCell;
    farCell.data.row = 1;
    farCell.data.column = 702;
    farCell.data.caption = "z";
    ASSERT_TRUE(sheetstore::WriteCells(h.Memory(), step, {farCell}, nullptr));
    h.PointAt(column(1));
    ModalRecorder::Clear();
    h.Command(ZSHEET_INSERT_LINES);
    EXPECT_EQ(e->GetUpdCnt(), step);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);
}

// Ctrl+C typed in the area places both forms under the editor's window: Windows keeps no
// data of a clipboard emptied without an owner (Wine does), so the owner shows whether
// the copy would stay.
TEST(ZTableCanpusPanelX, CtrlCPlacesBothFormsUnderTheEditorsWindow)
{
    SheetHost h(Cells({{2, 2, "a"}, {2, 3, "b"}}));
    h.Select({h.Cell(2, 2), h.Cell(2, 3)});
    ASSERT_TRUE(OpenClipboard(h.host.hwnd()));
    EmptyClipboard();
    CloseClipboard();
    SetFocus(h.AreaWindow());
    input::Key(h.AreaWindow(), 'C', input::Ctrl);
    PumpMessages();
    EXPECT_EQ(GetClipboardOwner(), h.Editor()->GetHWND());
    EXPECT_EQ(ClipboardText(CF_TEXT), "a\tb\r\n");
    EXPECT_EQ(ClipboardText(GetTableEditClipboardFormat()),
              std::to_string(h.Cell(2, 2)->GetId()) + "\t" + std::to_string(h.Cell(2, 3)->GetId()) + "\r\n");
}

TEST(ZTableCanpusPanelX, CopyCutAndPasteByIdsAndText)
{
    SheetHost h(Cells({{2, 2, "a"}, {2, 3, "b"}, {3, 2, "c"}, {3, 3, "=B2"}}));
    ZTableCanpusPanelX* e = h.Editor();
    h.Select({h.Cell(2, 2), h.Cell(2, 3), h.Cell(3, 2), h.Cell(3, 3)});
    h.Command(ZTABLE_COPY);
    EXPECT_EQ(ClipboardText(CF_TEXT), "a\tb\r\nc\t=B2\r\n");
    EXPECT_EQ(ClipboardText(GetTableEditClipboardFormat()),
              std::to_string(h.Cell(2, 2)->GetId()) + "\t" + std::to_string(h.Cell(2, 3)->GetId()) + "\r\n" +
                  std::to_string(h.Cell(3, 2)->GetId()) + "\t" + std::to_string(h.Cell(3, 3)->GetId()) + "\r\n");

    // Pasted from E5 whatever the view shows now: the cells the ids showed when copied.
    h.Command(ZCANPUS_VSCROLL_ID, 3);
    h.Select({h.Cell(5, 5)});
    h.Command(ZTABLE_PASTE);
    EXPECT_EQ(h.Stored(5, 5), "a");
    EXPECT_EQ(h.Stored(6, 6), "=E5") << "a pasted formula keeps pointing at its neighbour";
    EXPECT_EQ(h.Stored(6, 7), "<none>");
    const int afterPaste = e->GetUpdCnt();

    // A cut empties its cells in the paste's step; undo brings both back.
    h.Command(ZCANPUS_VSCROLL_ID, 1);
    h.Select({h.Cell(2, 2)});
    h.Command(ZTABLE_CUT);
    h.Select({h.Cell(9, 2)});
    h.Command(ZTABLE_PASTE);
    EXPECT_EQ(h.Stored(9, 2), "a");
    EXPECT_EQ(h.Stored(2, 2), "");
    EXPECT_EQ(h.Area()->IsCutMode(), 0);
    e->ModoruHistory();
    EXPECT_EQ(e->GetUpdCnt(), afterPaste);
    EXPECT_EQ(h.Stored(2, 2), "a");

    // A copy ends cut mode: pasting it empties nothing.
    h.Select({h.Cell(2, 3)});
    h.Command(ZTABLE_CUT);
    h.Select({h.Cell(2, 2)});
    h.Command(ZTABLE_COPY);
    EXPECT_EQ(h.Area()->IsCutMode(), 0);

    // Text: a last line without a line end is pasted too, and a text in a formula cell
    // is no formula.
    PutText("x");
    h.Select({h.Cell(3, 3)});
    h.Command(ZTABLE_PASTE);
    EXPECT_EQ(h.Stored(3, 3), "x");
    sheetstore::CellRecord r;
    ASSERT_TRUE(sheetstore::CellAt(h.Memory(), e->GetUpdCnt(), 3, 3, &r));
    EXPECT_EQ(r.data.formula, 0);
    EXPECT_TRUE(r.refs.empty());
    PutText("p\t\tq\r\n");
    h.Select({h.Cell(7, 1)});
    h.Command(ZTABLE_PASTE);
    EXPECT_EQ(h.Stored(7, 1) + "," + h.Stored(7, 2) + "," + h.Stored(7, 3), "p,,q");
}

namespace {
// The area's picture after a scroll step, then the same place painted whole: they agree
// pixel for pixel, or the message names the first pixel that differs.
testing::AssertionResult SameAsAFreshPaint(SheetHost& h, const std::string& where)
{
    ZCanpusPanelXArea* area = h.Area();
    const RECT all{0, 0, area->ClientWidth(), area->ClientHeight()};
    const Pixels scrolled = Capture(area->GetMemHDC(), all);
    area->Draw();
    const Pixels fresh = Capture(area->GetMemHDC(), all);
    if (fresh.width == 0) return testing::AssertionFailure() << where << ": nothing painted";
    const testing::AssertionResult same = SamePixels(scrolled, fresh);
    if (same) return same;
    return testing::AssertionFailure() << where << ": " << same.message();
}
}  // namespace

namespace {
// Every cell in view that is no part of a merge stands within its row's and column's
// headers, or the message names the first that does not.
testing::AssertionResult CellsAtTheirHeaders(SheetHost& h, const std::string& where)
{
    for (ZPanelControlElement* e : canvas::Refs(h.Editor()->GetVisibleCellList())) {
        auto* cell = static_cast<ZPanelTableEditElement*>(e);
        if (cell->isConnectViewElm() || cell->isConnectHideElm()) continue;
        const ZPanelControlElement* row = cell->GetRowLb();
        const ZPanelControlElement* column = cell->GetColumnLb();
        const RECT at{cell->GetLeft(), cell->GetTop(), cell->GetWidth(), cell->GetHeight()};
        const RECT want{column->GetLeft() + 1, row->GetTop() + 1, column->GetWidth() - 2, row->GetHeight() - 2};
        if (!EqualRect(&at, &want))
            return testing::AssertionFailure()
                   << where << ": " << ZTableCanpusPanelX::RowOf(cell) << "-" << ZTableCanpusPanelX::ColumnOf(cell)
                   << " stands at " << at.left << "," << at.top << " " << at.right << "x" << at.bottom << ", its headers say "
                   << want.left << "," << want.top << " " << want.right << "x" << want.bottom;
    }
    return testing::AssertionSuccess();
}
}  // namespace

TEST(ZTableCanpusPanelX, AScrollStepPaintsWhatAFreshPaintOfThePlaceWould)
{
    // Values everywhere; wide ruled lines, grounds and coloured characters; merges that
    // leave the view at its top and left; rows and columns of other sizes; a picture
    // anchored in the first rows; page frames; a focused and some selected cells.
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int r = 1; r <= 70; ++r)
        for (int c = 1; c <= 24; ++c) cells.emplace_back(r, c, std::to_string(r * 100 + c));
    TempDir pictures("scrollpaint");
    const std::string png = pictures.File("p.png");
    std::vector<uint32_t> dots(30 * 50, 0x3080C0);
    ASSERT_TRUE(SavePng(WideOf(png), dots.data(), 30, 50));
    SheetHost h(Cells(cells) +
                "UPDATE tabledatatable SET left_sen='1',top_sen='1',right_sen='1',bottom_sen='1',left_penWidth=3,"
                "top_penWidth=3,right_penWidth=3,bottom_penWidth=2,bottom_pencr='200,0,0' WHERE row IN (3,4,12) OR "
                "column IN (2,5);"
                "UPDATE tabledatatable SET haikeicolor='255,255,200' WHERE (row + column) % 3 = 0;"
                "INSERT INTO tableconnecttable (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column) VALUES "
                "('2-2',2,2,'4-3',4,3),('9-1',9,1,'10-2',10,2),('3-6',3,6,'5-6',5,6);"
                "INSERT INTO tablefontcolortable (rowcolumnf_ind_id,row,column,f_ind,fontcolor,mojistr) VALUES "
                "('6-2-1',6,2,1,'255,0,0','6'),('6-2-2',6,2,2,'0,128,0','0');"
                "INSERT INTO tablerowheighttable (row,height) VALUES (5,40),(8,12);"
                "INSERT INTO tablecolwidthtable (column,width) VALUES (3,110),(4,30);"
                "INSERT INTO tablegazoutable (gazouid,row,column,path,range_left,range_top) VALUES (1,2,4,'" +
                png + "',5,5);"
                "INSERT INTO koumokutable VALUES ('drawpaperbl','1',NULL),('pagsize','B5',NULL),('pagemuki','縦',NULL);");
    h.Editor()->PreparePaper();
    h.Editor()->RefleshdUpdCnt();
    ASSERT_TRUE(h.Cell(2, 2)->isConnectViewElm());
    ASSERT_GT(h.Editor()->GetGazouPanelElmList()->GetCount(), 0);
    h.Press(h.Cell(7, 3));
    h.Select({h.Cell(8, 2), h.Cell(9, 4)});
    h.Area()->Draw();

    for (int row : {2, 3, 4, 6, 9, 8, 5, 3, 1}) {
        h.Command(ZCANPUS_VSCROLL_ID, row);
        EXPECT_TRUE(SameAsAFreshPaint(h, "rows from " + std::to_string(row)));
        EXPECT_TRUE(CellsAtTheirHeaders(h, "rows from " + std::to_string(row)));
    }
    for (int column : {2, 3, 5, 4, 1}) {
        h.Command(ZCANPUS_HSCROLL_ID, column);
        EXPECT_TRUE(SameAsAFreshPaint(h, "columns from " + std::to_string(column)));
        EXPECT_TRUE(CellsAtTheirHeaders(h, "columns from " + std::to_string(column)));
    }
    h.Command(ZCANPUS_VSCROLL_ID, 4);
    EXPECT_TRUE(SameAsAFreshPaint(h, "rows from 4 after the columns"));
    h.Select({h.Cell(6, 3)});
    h.Command(ZCANPUS_VSCROLL_ID, 4);
    EXPECT_TRUE(SameAsAFreshPaint(h, "rows from 4 again, the selection gone"));
}

namespace {
// The cells of the pool that show in the area.
std::vector<ZPanelTableEditElement*> CellsInView(SheetHost& h)
{
    std::vector<ZPanelTableEditElement*> out;
    for (ZPanelControlElement* e : canvas::Refs(h.Editor()->GetVisibleCellList()))
        if (e->GetTop() < h.Area()->ClientHeight() && e->GetLeft() < h.Area()->ClientWidth())
            out.push_back(static_cast<ZPanelTableEditElement*>(e));
    return out;
}

// Every cell in view shows the caption and the coloured characters the store holds for
// its place at the current step, or the message names the first that does not.
testing::AssertionResult ShowsTheStore(SheetHost& h, const std::string& where)
{
    int checked = 0;
    for (ZPanelTableEditElement* cell : CellsInView(h)) {
        const int row = ZTableCanpusPanelX::RowOf(cell), column = ZTableCanpusPanelX::ColumnOf(cell);
        sheetstore::CellRecord r;
        sheetstore::CellAt(h.Memory(), h.Editor()->GetUpdCnt(), row, column, &r);
        const int chars = cell->GetFontInfoLi()->GetCount();
        if (r.data.caption != cell->PeekCaption() || static_cast<int>(r.chars.size()) != chars)
            return testing::AssertionFailure() << where << ": " << row << "-" << column << " shows '"
                                               << cell->PeekCaption() << "' with " << chars
                                               << " coloured characters, the store holds '" << r.data.caption
                                               << "' with " << r.chars.size();
        ++checked;
    }
    if (checked == 0) return testing::AssertionFailure() << where << ": no cell in view";
    return testing::AssertionSuccess();
}

// The last row and column in view.
std::pair<int, int> LastInView(SheetHost& h)
{
    std::pair<int, int> last{0, 0};
    for (ZPanelTableEditElement* cell : CellsInView(h)) {
        last.first = std::max(last.first, ZTableCanpusPanelX::RowOf(cell));
        last.second = std::max(last.second, ZTableCanpusPanelX::ColumnOf(cell));
    }
    return last;
}

sheetstore::CellRecord Written(int row, int column, const std::string& caption, int chars = 0)
{
    sheetstore::CellRecord r;
    r.data.row = row;
    r.data.column = column;
    r.data.caption = caption;
    r.data.font = "ＭＳ Ｐゴシック";
    for (int i = 0; i < chars; ++i) r.chars.push_back(sheetstore::FontChar{RGB(200, 0, 0), caption.substr(i, 1)});
    return r;
}
}  // namespace

TEST(ZTableCanpusPanelX, AScrollStepShowsWhatWasWrittenSinceTheViewWasRead)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    for (int r = 1; r <= 90; ++r)
        for (int c = 1; c <= 40; ++c) cells.emplace_back(r, c, std::to_string(r * 100 + c));
    SheetHost h(Cells(cells));
    ZTableCanpusPanelX* e = h.Editor();
    sqlite3* db = h.Memory();
    std::string error;
    h.Command(ZCANPUS_VSCROLL_ID, 2);
    ASSERT_TRUE(ShowsTheStore(h, "rows from 2"));
    auto [row, column] = LastInView(h);
    ASSERT_GT(row, 3);

    // Written at a step of its own: a cell that comes into view and one that stays.
    e->AddUpdCnt();
    ASSERT_TRUE(sheetstore::WriteCells(db, e->GetUpdCnt(), {Written(row + 1, 2, "below", 3), Written(3, 3, "kept")},
                                       &error));
    h.Command(ZCANPUS_VSCROLL_ID, 3);
    EXPECT_EQ(std::string(h.Cell(row + 1, 2)->PeekCaption()), "below");
    EXPECT_TRUE(ShowsTheStore(h, "rows from 3"));

    // Written within the step the view was read at.
    ASSERT_TRUE(sheetstore::WriteCells(db, e->GetUpdCnt(), {Written(row + 2, 4, "same step", 2)}, &error));
    h.Command(ZCANPUS_VSCROLL_ID, 4);
    EXPECT_EQ(std::string(h.Cell(row + 2, 4)->PeekCaption()), "same step");
    EXPECT_TRUE(ShowsTheStore(h, "rows from 4"));

    // Steps back up, to the left and right, over an undo.
    e->ModoruHistory();
    for (int r : {5, 4, 3, 2, 1, 2}) {
        h.Command(ZCANPUS_VSCROLL_ID, r);
        EXPECT_TRUE(ShowsTheStore(h, "after the undo, rows from " + std::to_string(r)));
    }
    // A new action after the undo takes the undone step's number again.
    e->AddUpdCnt();
    ASSERT_TRUE(sheetstore::WriteCells(db, e->GetUpdCnt(), {Written(3, column + 1, "right", 1)}, &error));
    for (int c : {2, 3, 2, 1}) {
        h.Command(ZCANPUS_HSCROLL_ID, c);
        EXPECT_TRUE(ShowsTheStore(h, "columns from " + std::to_string(c)));
    }
    EXPECT_EQ(h.Stored(3, column + 1), "right");
}

namespace {
// The names of the files in a folder and below it, relative to it, sorted.
std::vector<std::string> FilesIn(const std::string& dir, const std::string& under = "")
{
    std::vector<std::string> out;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const std::string name = f.cFileName;
        if (name == "." || name == "..") continue;
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            for (const std::string& inner : FilesIn(dir + "\\" + name, under + name + "\\")) out.push_back(inner);
        } else {
            out.push_back(under + name);
        }
    } while (FindNextFileA(h, &f));
    FindClose(h);
    std::sort(out.begin(), out.end());
    return out;
}

bool Answers(HWND w)
{
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &r) != 0;
}

// A tool bar button pressed as a user presses it (below).
void PressTool(SheetHost& h, int id);

long long SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA d{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return -1;
    return (static_cast<long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

bool Told(const std::vector<RecordedModal>& boxes, const std::string& part)
{
    for (const RecordedModal& m : boxes)
        if (m.text.find(part) != std::string::npos) return true;
    return false;
}

// On a sheet that opened empty and read-only, `text` typed over A1 (the file's A1, which
// the user never saw) and the save pressed as a user presses it: refused and told.
void TypeOverA1AndSaveInVain(SheetHost& h, const char* text)
{
    h.Type(h.Cell(1, 1), text, h.Cell(4, 4));
    ASSERT_EQ(h.Stored(1, 1), text);
    ModalRecorder::Clear();
    PressTool(h, ZTOOL_SAVE);
    EXPECT_EQ(SaveNotices(h), 0);
    EXPECT_TRUE(Told(ModalRecorder::Calls(), "読み取り専用で開いており、保存できません"));
}

// The history rows written at a step, of every cell table.
int RowsAtStep(sqlite3* db, int step)
{
    const std::string sql = "SELECT (SELECT count(*) FROM history_tabledatatable WHERE updnum = " + std::to_string(step) +
                            ") + (SELECT count(*) FROM history_tablefontcolortable WHERE updnum = " + std::to_string(step) +
                            ");";
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}
}  // namespace

TEST(ZTableCanpusPanelX, AHostileDocumentOpensAsFarAsItCanAndSaysWhatItLeftOut)
{
    const std::string longFormula = "=" + std::string(6000, 'Q') + "1";
    const std::string junk = "MZ this is no sheet document" + std::string(8192, '#');
    const struct {
        const char* what;
        std::string sql;
        const char* bytes;
        const char* told;  // part of the box shown at the opening; null: none
        std::string a1;    // what the sheet holds at A1 afterwards
    } cases[] = {
        {"an endless view for the cells",
         "DROP TABLE tabledatatable; CREATE VIEW tabledatatable AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
         "SELECT n + 1 FROM r) SELECT n || '-1' AS rowcolumn, n AS row, 1 AS column, 'x' AS caption, '0' AS "
         "suusikibl FROM r;",
         nullptr, "tabledatatable は表ではない", "<none>"},
        {"no database at all", "", junk.c_str(), "読み込めないため", "<none>"},
        {"a formula of 6,000 letters and a cell that refers to it", Cells({{1, 1, longFormula}, {1, 2, "=A1"}}),
         nullptr, nullptr, longFormula},
        {"a picture on a share",
         Cells({{1, 1, "p"}}) + "INSERT INTO tablegazoutable (gazouid,row,column,path,range_left,range_top) VALUES "
                                "(1,1,1,'\\\\evil\\share\\x.png',0,0);",
         nullptr, nullptr, "p"},
    };
    for (const auto& c : cases) {
        const DWORD start = GetTickCount();
        SheetHost h(c.sql, c.bytes);
        EXPECT_LT(GetTickCount() - start, 30000u) << c.what;
        EXPECT_TRUE(Answers(h.Editor()->GetHWND())) << c.what;
        if (c.told) {
            EXPECT_TRUE(Told(h.opening, c.told)) << c.what;
        } else {
            EXPECT_TRUE(h.opening.empty()) << c.what << ": " << (h.opening.empty() ? "" : h.opening[0].text);
        }
        EXPECT_EQ(h.Stored(1, 1), c.a1) << c.what;
        // Focus moves over the cells, as clicks bring them; the sheet goes on working.
        h.Press(h.Cell(1, 1));
        h.Press(h.Cell(1, 2));
        h.Type(h.Cell(3, 3), "7", h.Cell(4, 4));
        EXPECT_TRUE(Answers(h.Editor()->GetHWND())) << c.what;
        EXPECT_EQ(h.Stored(3, 3), "7") << c.what;
        EXPECT_EQ(h.Stored(1, 1), c.a1) << c.what;
        // Nothing beside the document and its working copy is written, and no picture
        // is taken from anywhere but a local drive.
        for (const std::string& f : FilesIn(h.dir.Path()))
            EXPECT_TRUE(f == "doc.ztsd" || f == "~doc.ztsd") << c.what << ": " << f;
        EXPECT_EQ(h.Editor()->GetGazouPanelElmList()->GetCount(), 0) << c.what;
        if (c.told && std::string(c.what) == "an endless view for the cells")
            SaveGallery("ZTableCanpusPanelX_opened_from_a_hostile_file", h.host.hwnd());
    }
}

TEST(ZTableCanpusPanelX, ASheetThatCameWithAJournalOpensAsLastSavedAndTheFileItNamesStays)
{
    TempDir elsewhere("elsewhere");
    const std::string note = elsewhere.File("note.txt");
    NetworkShare share(elsewhere.Path());
    ASSERT_FALSE(share.Path().empty());
    // The save a kill cut short: A1 and A2 replaced by 2,000 long cells.
    const std::string cutSave =
        "DELETE FROM tabledatatable; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) SELECT i || '-2', i, 2, "
        "printf('%.200c', 'z'), '0' FROM n;";
    const struct {
        const char* what;
        std::string name;  // the super-journal name the journal ends with
    } cases[] = {
        {"naming a file in another folder", SjisToUtf8(note)},
        {"naming a file on a share", SjisToUtf8(share.Path() + "\\note.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(note, "memo to keep"));
        NameRecorder asked;
        SheetHost h(Cells({{1, 1, "saved"}, {2, 1, "too"}}), nullptr, [&](const std::string& base) {
            const std::string saved = base + ".saved";
            ASSERT_TRUE(WriteWholeFile(saved, ReadWholeFile(base)));
            ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, cutSave, base));
            ASSERT_TRUE(AppendSuperJournalName(base + "-journal", c.name));
            DeleteFileA(saved.c_str());
        });
        EXPECT_FALSE(asked.Asked("note.txt"));
        EXPECT_FALSE(asked.Asked("\\\\localhost"));
        EXPECT_EQ("memo to keep", ReadWholeFile(note));
        EXPECT_TRUE(h.opening.empty()) << (h.opening.empty() ? "" : h.opening[0].text);
        EXPECT_EQ(h.Stored(1, 1), "saved");
        EXPECT_EQ(h.Stored(2, 1), "too");
        EXPECT_EQ(h.Stored(1, 2), "<none>") << "nothing of the save that was cut short";
        EXPECT_FALSE(FileExists(h.base + "-journal"));
    }
}

TEST(ZTableCanpusPanelX, ASheetWhoseJournalCannotBeSettledIsToldAndOpensEmpty)
{
    const std::string cutSave = "UPDATE tabledatatable SET caption = printf('%.3000c', 'z');";
    std::string torn, journal;
    HANDLE held = INVALID_HANDLE_VALUE;
    {
        SheetHost h(Cells({{1, 1, "saved"}, {2, 1, "too"}}), nullptr, [&](const std::string& base) {
            const std::string saved = base + ".saved";
            ASSERT_TRUE(WriteWholeFile(saved, ReadWholeFile(base)));
            ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved, cutSave, base));
            DeleteFileA(saved.c_str());
            torn = Sha256Hex(ReadWholeFile(base));
            journal = Sha256Hex(ReadWholeFile(base + "-journal"));
            // Another program holds the sheet open: it cannot be replaced.
            held = CreateFileA(base.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        });
        EXPECT_TRUE(Told(h.opening, "保存途中の記録を片付けられません"));
        EXPECT_TRUE(Told(h.opening, "読み取り専用で開きます"));
        EXPECT_EQ(h.Stored(1, 1), "<none>") << "nothing of the torn file is read";
        SaveGallery("ZTableCanpusPanelX_opened_beside_an_unsettled_journal", h.host.hwnd());
        TypeOverA1AndSaveInVain(h, "typed");
        ModalRecorder::Clear();
        CloseHandle(held);
        EXPECT_EQ(Sha256Hex(ReadWholeFile(h.base)), torn);
        EXPECT_EQ(Sha256Hex(ReadWholeFile(h.base + "-journal")), journal) << "the leftover stays for a later try";
    }
}

// A sheet of a few kilobytes can grow into gigabytes as it is opened: a journal of 512
// bytes beside it whose header states 524,288 pages of 4,096 bytes (SQLite's rollback
// makes the file that long), or a caption default of 1,040,000 bytes that 300 short
// records of its cell table each read. Each is refused and told, the sheet opens empty
// and goes on working, and the document, its working copy, the temporary folder and the
// memory stay small.
TEST(ZTableCanpusPanelX, ASheetThatWouldGrowPastItsFilesBoundIsToldAndOpensEmpty)
{
    const std::string cellsWithDefault =
        "DROP TABLE tabledatatable; CREATE TABLE tabledatatable(rowcolumn TEXT, row INTEGER, column INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO tabledatatable SELECT i || '-1', i, 1 FROM n;"
        "ALTER TABLE tabledatatable ADD COLUMN caption TEXT DEFAULT '" + std::string(1040000, 'x') + "';";
    const struct {
        const char* what;
        std::string sql;
        bool journal;      // a journal stating 2 GB lies beside the sheet
        const char* told;  // part of the box shown at the opening
    } cases[] = {
        {"a journal stating 2 GB", Cells({{1, 1, "saved"}}), true, "保存途中の記録が大きすぎます"},
        {"a default read by every cell", cellsWithDefault, false, "大きくなりすぎる"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp("sheettemp");
        const TempFolderAt privateCopies(temp.Path());
        std::string sheetSha, journalSha;
        sqlite3_int64 now = 0, peak = 0;
        std::unique_ptr<SheetHost> h;
        const long long largestTemp = LargestFileWhile(temp.Path(), [&] {
            h = std::make_unique<SheetHost>(c.sql, nullptr, [&](const std::string& base) {
                if (c.journal) {
                    ASSERT_TRUE(WriteWholeFile(base + "-journal", JournalStating(524288, 4096)));
                }
                sheetSha = Sha256Hex(ReadWholeFile(base));
                journalSha = Sha256Hex(ReadWholeFile(base + "-journal"));
                sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
            });
        });
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 0);
        EXPECT_TRUE(Told(h->opening, c.told)) << (h->opening.empty() ? "nothing told" : h->opening[0].text);
        EXPECT_TRUE(h->Stored(1, 1) == "<none>") << "nothing of the file is read";
        EXPECT_LT(largestTemp, 64LL << 20) << "no private copy made as long as stated";
        EXPECT_LT(peak, 128LL << 20) << "the memory database stays within the file's bound";
        for (const std::string& f : FilesIn(h->dir.Path()))
            EXPECT_LT(SizeOf(h->dir.File(f)), 2LL << 20) << f << ": the sheet and its working copy stay small";
        if (SizeOf(h->base) < (2LL << 20)) {
            EXPECT_EQ(Sha256Hex(ReadWholeFile(h->base)), sheetSha) << "the sheet keeps its bytes";
        }
        EXPECT_EQ(Sha256Hex(ReadWholeFile(h->base + "-journal")), journalSha);
        if (!c.journal) SaveGallery("ZTableCanpusPanelX_opened_with_defaults_past_the_bound", h->host.hwnd());
        h->Type(h->Cell(3, 3), "7", h->Cell(4, 4));
        EXPECT_TRUE(Answers(h->Editor()->GetHWND()));
        EXPECT_EQ(h->Stored(3, 3), "7") << "the sheet goes on working";
    }
}

TEST(ZTableCanpusPanelX, AClipboardTextIsTakenOnlyAsFarAsTheSheetAndOnePasteReach)
{
    std::string wide;  // 800 cells in one line
    for (int i = 1; i <= 800; ++i) wide += std::to_string(i) + (i < 800 ? "\t" : "\r\n");
    std::string tall;  // 70,000 lines of one cell
    for (int i = 1; i <= 70000; ++i) tall += "y\r\n";
    std::string huge;  // 1,500 lines of 702 cells: more than one paste takes
    {
        std::string line;
        for (int i = 0; i < 702; ++i) line += i ? "\tz" : "z";
        line += "\r\n";
        huge.reserve(line.size() * 1500);
        for (int i = 0; i < 1500; ++i) huge += line;
    }
    const struct {
        const char* what;
        const std::string* text;
        const char* told;
        int written;  // cells at the paste's step
    } cases[] = {
        {"one line past column ZZ", &wide, nullptr, 702},
        {"lines past row 65,536", &tall, nullptr, 65536},
        {"more cells than one paste takes", &huge, "貼り付けるセルが多すぎます", 0},
    };
    for (const auto& c : cases) {
        SheetHost h;
        PutText(*c.text);
        h.Press(h.Cell(1, 1));
        ModalRecorder::Clear();
        const DWORD start = GetTickCount();
        input::Key(h.AreaWindow(), 'V', input::Ctrl);
        EXPECT_LT(GetTickCount() - start, 120000u) << c.what;
        EXPECT_TRUE(Answers(h.Editor()->GetHWND())) << c.what;
        EXPECT_EQ(Told(ModalRecorder::Calls(), c.told ? c.told : "\x01"), c.told != nullptr) << c.what;
        EXPECT_EQ(RowsAtStep(h.Memory(), h.Editor()->GetUpdCnt()), c.written) << c.what;
        EXPECT_EQ(h.Stored(1, 1), c.written ? (c.text == &wide ? "1" : "y") : "<none>") << c.what;
        ModalRecorder::Clear();
    }
}

TEST(ZTableCanpusPanelX, AClipboardOfAMillionUnknownCellIdsIsPastedInABoundedTime)
{
    // 1,424 lines of 702 ids that no cell of this or any editor has: as one paste takes.
    std::string ids;
    {
        std::string line;
        for (int i = 0; i < 702; ++i) line += std::to_string(900000000 + i) + (i < 701 ? "\t" : "\r\n");
        ids.reserve(line.size() * 1424);
        for (int i = 0; i < 1424; ++i) ids += line;
    }
    SheetHost h(Cells({{1, 1, "keep"}}));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, ids.size() + 1);
    memcpy(GlobalLock(g), ids.c_str(), ids.size() + 1);
    GlobalUnlock(g);
    SetClipboardData(GetTableEditClipboardFormat(), g);
    CloseClipboard();
    h.Press(h.Cell(1, 1));
    ModalRecorder::Clear();
    const int step = h.Editor()->GetUpdCnt();
    const DWORD start = GetTickCount();
    input::Key(h.AreaWindow(), 'V', input::Ctrl);
    // One look-up per id takes seconds; a scan of the grid's 20,000 cells per id took
    // more than a quarter of an hour.
    EXPECT_LT(GetTickCount() - start, 60000u);
    EXPECT_TRUE(Answers(h.Editor()->GetHWND()));
    EXPECT_LE(h.Editor()->GetUpdCnt() - step, 1);
    EXPECT_EQ(RowsAtStep(h.Memory(), h.Editor()->GetUpdCnt()), h.Editor()->GetUpdCnt() == step ? 1 : 0)
        << "no cell is written for an id that names none";
    EXPECT_EQ(h.Stored(1, 1), "keep");
}

TEST(ZTableCanpusPanelX, ACutCellWhosePlaceFallsPastTheEdgeKeepsItsContent)
{
    SheetHost h(Cells({{2, 2, "b"}, {2, 3, "c"}}));
    h.Select({h.Cell(2, 2), h.Cell(2, 3)});
    input::Key(h.AreaWindow(), 'X', input::Ctrl);
    // To the last column: B2 lands in ZZ2, C2 would land past it.
    h.Command(ZCANPUS_HSCROLL_ID, sheet::kMaxColumn - 5);
    ASSERT_NE(h.Cell(2, sheet::kMaxColumn), nullptr);
    h.Press(h.Cell(2, sheet::kMaxColumn));
    input::Key(h.AreaWindow(), 'V', input::Ctrl);
    EXPECT_EQ(h.Stored(2, sheet::kMaxColumn), "b");
    EXPECT_EQ(h.Stored(2, 2), "") << "pasted, so emptied";
    EXPECT_EQ(h.Stored(2, 3), "c") << "not pasted anywhere, so kept";
    SaveGallery("ZTableCanpusPanelX_cut_pasted_at_the_last_column", h.host.hwnd());
}

namespace {

// The framework's database layer with writes to a save's stage failing while armed, as
// a full disk fails them: registered under the layer's own name, so the framework's
// opens find it first; removed at scope end.
class FailingStageWrites {
public:
    FailingStageWrites()
    {
        real = sqlite3_vfs_find("zsuite-journal-blocks");
        if (!real) return;
        shim = *real;
        shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        shim.xOpen = Open;
        sqlite3_vfs_register(&shim, 0);
    }
    ~FailingStageWrites()
    {
        if (real) sqlite3_vfs_unregister(&shim);
    }
    bool Ready() const { return real && sqlite3_vfs_find("zsuite-journal-blocks") == &shim; }
    static inline bool armed = false;

private:
    struct File {
        sqlite3_file file;
        sqlite3_file* inner;
        bool stage;
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at)
    {
        if (armed && Of(f)->stage) return SQLITE_FULL;
        return Of(f)->inner->pMethods->xWrite(Of(f)->inner, data, n, at);
    }
    static int Close(sqlite3_file* f) { return Of(f)->inner->pMethods->xClose(Of(f)->inner); }
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        File* me = Of(f);
        me->inner = reinterpret_cast<sqlite3_file*>(me + 1);
        me->inner->pMethods = nullptr;
        const int rc = real->xOpen(real, name, me->inner, flags, outFlags);
        if (!me->inner->pMethods) {
            me->file.pMethods = nullptr;
            return rc;
        }
        const std::string path = name ? name : "";
        me->stage = path.find(".saving") != std::string::npos;
        me->file.pMethods = &Forward();
        return rc;
    }
    // The methods of the shim's files: each call goes to the inner file.
    static const sqlite3_io_methods& Forward()
    {
        static const sqlite3_io_methods m = {
            1,
            Close,
            [](sqlite3_file* f, void* d, int n, sqlite3_int64 at) { return Of(f)->inner->pMethods->xRead(Of(f)->inner, d, n, at); },
            Write,
            [](sqlite3_file* f, sqlite3_int64 size) { return Of(f)->inner->pMethods->xTruncate(Of(f)->inner, size); },
            [](sqlite3_file* f, int flags) { return Of(f)->inner->pMethods->xSync(Of(f)->inner, flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Of(f)->inner->pMethods->xFileSize(Of(f)->inner, size); },
            [](sqlite3_file* f, int lock) { return Of(f)->inner->pMethods->xLock(Of(f)->inner, lock); },
            [](sqlite3_file* f, int lock) { return Of(f)->inner->pMethods->xUnlock(Of(f)->inner, lock); },
            [](sqlite3_file* f, int* out) { return Of(f)->inner->pMethods->xCheckReservedLock(Of(f)->inner, out); },
            [](sqlite3_file* f, int op, void* arg) { return Of(f)->inner->pMethods->xFileControl(Of(f)->inner, op, arg); },
            [](sqlite3_file* f) { return Of(f)->inner->pMethods->xSectorSize(Of(f)->inner); },
            [](sqlite3_file* f) { return Of(f)->inner->pMethods->xDeviceCharacteristics(Of(f)->inner); },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        };
        return m;
    }
    static inline sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
};

// A tool bar button pressed as a user presses it.
void PressTool(SheetHost& h, int id)
{
    ZPanelIconButtonElement* b = h.Tools()->GetButton(id);
    ASSERT_NE(b, nullptr) << id;
    HWND area = h.Tools()->GetCanpusPanelArea()->GetHWND();
    const POINT p{b->GetLeft() - b->GetDrawLeft() + b->GetWidth() / 2, b->GetTop() - b->GetDrawTop() + b->GetHeight() / 2};
    input::MovePointer(area, p.x, p.y);
    input::Hover(area, p.x, p.y);
    input::Click(area, p.x, p.y);
    PumpMessages();
    // The pointer leaves the bar, so its hover ends before the next press.
    input::MovePointer(area, -50, -50);
    input::Leave(area);
    PumpMessages();
}

}  // namespace

TEST(ZTableCanpusPanelX, ASaveThatFailsLeavesTheDocumentAndItsWorkingCopyAPair)
{
    // A typed cell, a save that fails, the typing undone, a save that works: the undone
    // text never reaches the document, whichever write failed.
    struct Case {
        const char* name;
        std::function<std::function<void()>(SheetHost&)> fault;  // sets the fault, gives its end
    } cases[] = {
        {"the document held open without share-delete",
         [](SheetHost& h) -> std::function<void()> {
             HANDLE held = CreateFileA(h.base.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(held, INVALID_HANDLE_VALUE);
             return [held] { CloseHandle(held); };
         }},
        {"no file can be made beside the document",
         [](SheetHost& h) -> std::function<void()> {
             const std::string beside = h.base + ".saving";
             EXPECT_TRUE(CreateDirectoryA(beside.c_str(), nullptr));
             return [beside] { RemoveDirectoryA(beside.c_str()); };
         }},
        {"a write that fails in the file layer",
         [](SheetHost&) -> std::function<void()> {
             auto shim = std::make_shared<FailingStageWrites>();
             EXPECT_TRUE(shim->Ready());
             FailingStageWrites::armed = true;
             return [shim] { FailingStageWrites::armed = false; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetHost h(Cells({{1, 1, "keep"}, {2, 1, "other"}}));
        const std::string copy = h.dir.File("~doc.ztsd");
        h.Type(h.Cell(3, 3), "new", h.Cell(4, 4));
        ASSERT_EQ(h.Stored(3, 3), "new") << "typed as one step";

        std::function<void()> end = c.fault(h);
        PressTool(h, ZTOOL_SAVE);
        end();
        EXPECT_EQ(ModalRecorder::Calls().size(), 1u) << "the failure is told";
        EXPECT_EQ(SaveNotices(h), 0);
        EXPECT_EQ(Query(h.base, "SELECT COUNT(*) FROM tabledatatable WHERE rowcolumn='3-3';"), "0");
        EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM tabledatatable WHERE rowcolumn='3-3';"), "0")
            << "the working copy is still the document's pair";

        PressTool(h, ZTOOL_UNDO);
        ASSERT_EQ(h.Editor()->GetUpdCnt(), 0);
        ModalRecorder::Clear();
        PressTool(h, ZTOOL_SAVE);
        EXPECT_TRUE(ModalRecorder::Calls().empty());
        EXPECT_EQ(SaveNotices(h), 1);
        EXPECT_EQ(Query(h.base, "SELECT rowcolumn, caption FROM tabledatatable ORDER BY row;"), "1-1|keep 2-1|other")
            << "the undone text never reaches the document";
        EXPECT_FALSE(FileExists(h.base + ".saving"));
        EXPECT_FALSE(FileExists(copy + ".saving"));
    }
}

TEST(ZTableCanpusPanelX, AHostileDocumentIsEditedAndSavedWithoutRunningWhatItHolds)
{
    const char* endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
    const struct {
        const char* what;
        std::string sql;
        bool saved;
    } cases[] = {
        {"triggers that run an endless query for every cell written",
         std::string("CREATE TABLE spin (n);") +
             "CREATE TRIGGER t1 AFTER INSERT ON tabledatatable BEGIN INSERT INTO spin " + endless +
             "SELECT n FROM r; END;"
             "CREATE TRIGGER t2 AFTER UPDATE ON tabledatatable BEGIN INSERT INTO spin " + endless +
             "SELECT n FROM r; END;",
         true},
        {"an endless view where the owner record belongs",
         std::string("CREATE TABLE spin (n); CREATE VIEW usertable AS ") + endless +
             "SELECT 'x' || n AS owner, '2026-01-01 00:00' AS createdate FROM r;",
         false},
    };
    for (const auto& c : cases) {
        const DWORD start = GetTickCount();
        SheetHost h(c.sql);
        h.Type(h.Cell(2, 2), "kept", h.Cell(4, 4));
        ASSERT_EQ(h.Stored(2, 2), "kept") << c.what;
        ModalRecorder::Clear();
        ClickOn(h.Tools(), h.Tools()->GetButton(ZTOOL_SAVE));
        EXPECT_LT(GetTickCount() - start, 30000u) << c.what;
        EXPECT_TRUE(Answers(h.Editor()->GetHWND())) << c.what;
        EXPECT_EQ(Query(h.base, "SELECT caption FROM tabledatatable WHERE rowcolumn = '2-2';"), c.saved ? "kept" : "")
            << c.what;
        EXPECT_EQ(Query(h.base, "SELECT count(*) FROM spin;"), "0") << c.what;
        if (!c.saved) {
            EXPECT_FALSE(ModalRecorder::Calls().empty()) << c.what << ": the refused save is told";
        }
        ModalRecorder::Clear();
    }
}

TEST(ZTableCanpusPanelX, ASheetWithAValueOverTheLimitIsToldAndOpensReadOnlyWithoutTakingIt)
{
    // A cell of 64 MB in the editor's own layout, beside an ordinary one: a copy of whole
    // records would bring it into memory at the opening and again after every save.
    sqlite3_int64 now = 0, peak = 0;
    const DWORD start = GetTickCount();
    SheetHost h(Cells({{1, 1, "small"}}) +
                    "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES "
                    "('2-1',2,1,printf('%.67108864c','x'),'0');",
                nullptr, [&](const std::string&) { sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1); });
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_TRUE(Answers(h.Editor()->GetHWND()));
    EXPECT_TRUE(Told(h.opening, "1MBを超える値")) << (h.opening.empty() ? "nothing told" : h.opening[0].text);
    EXPECT_TRUE(h.Stored(2, 1) == "<none>") << "the value is not read";
    SaveGallery("ZTableCanpusPanelX_opened_with_a_value_over_the_limit", h.host.hwnd());

    EXPECT_TRUE(Told(h.opening, "読み取り専用で開きます"));

    // The sheet goes on working, but it opened empty: a save would put the typed A1 over
    // the file's, which the user never saw.
    TypeOverA1AndSaveInVain(h, "7");
    EXPECT_TRUE(Answers(h.Editor()->GetHWND()));
    EXPECT_LT(GetTickCount() - start, 60000u);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 0);
    EXPECT_LT(peak, 16LL << 20) << "the 64 MB value never reached memory";
    EXPECT_EQ(h.Stored(1, 1), "7") << "the edits stay";
    EXPECT_EQ(Query(h.base, "SELECT rowcolumn, octet_length(caption) FROM tabledatatable ORDER BY row, column;"),
              "1-1|5 2-1|67108864");
    EXPECT_EQ(Query(h.dir.File("~doc.ztsd"), "SELECT count(*) FROM tabledatatable WHERE rowcolumn = '1-1' AND caption = '7';"),
              "0");
    ModalRecorder::Clear();
}
