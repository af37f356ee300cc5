// The day cells and their lists without a window: the month fill of a real grid, the
// resets between loads, what counts as changed, clicks, the date and weekday texts, the
// bounded name setters, and each kind's drawing on a memory canvas.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "DayElement.h"
#include "SchejyuruElement.h"
#include "TestCanvas.h"

namespace {
// A month grid as the month pop-up makes it: 6 rows of 7 cells, weekday by column.
struct Grid {
    // The list is filled through the same create calls in every test that uses a grid. The month
    // fill does not set weekdays, so the constructor has to give each cell its own, 0 for the
    // Sunday column up to 6 for Saturday.
    DayRowList rows;
    Grid()
    {
        for (int r = 0; r < 6; ++r) {
            DayElementList* row = rows.CreateElm();
            for (int c = 0; c < 7; ++c)
                row->CreateDayElement()->SetYoubi(c);
        }
    }
    // Cells are numbered from 1, row by row, and the list's rows and columns also start at 1. Cell
    // 36 is row 35 / 7 + 1 = 6 and column 35 % 7 + 1 = 1.
    DayElement* Cell(int n) const { return rows.GetDayElement((n - 1) / 7 + 1, (n - 1) % 7 + 1); }
};

std::string DateOf(DayElement* c)
{
    // ConvertDayStr is not told the buffer size and may use 32 bytes, so a smaller array must not
    // be passed.
    char text[32] = {};
    c->ConvertDayStr(text, "-");
    return text;
}

COLORREF TextColour(DayElement* c) { return c->GetFontable()->GetFontC()->GetDefCr(); }

// Pixels of `area` within `tolerance` of `colour` on every channel.
int CountNear(const TestCanvas& canvas, const RECT& area, COLORREF colour, int tolerance)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // The area is half open like any RECT: right and bottom are not read. A tolerance of 0
            // asks for the exact colour.
            COLORREF p = canvas.At(x, y);
            if (std::abs(GetRValue(p) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(p) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(p) - GetBValue(colour)) <= tolerance)
                ++n;
        }
    return n;
}

// Pixels of `area` nearer to `ink` than to `fill`: the strokes of a text drawn in `ink`
// on `fill`, also where the font's edges are smoothed.
int CountInk(const TestCanvas& canvas, const RECT& area, COLORREF ink, COLORREF fill)
{
    // The distance is the sum of the three channel differences. A pixel equally far from both
    // colours does not count as ink.
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (distance(canvas.At(x, y), ink) < distance(canvas.At(x, y), fill)) ++n;
    return n;
}

// A Shift-JIS text of `chars` two-byte characters "あ" after `lead` one-byte characters.
std::string WideText(int lead, int chars)
{
    // The byte counts in the tests below hold only while narrow literals are compiled as
    // Shift-JIS, where this character takes two bytes; in UTF-8 it would take three.
    return std::string(static_cast<size_t>(lead), 'x') + [&] {
        std::string s;
        for (int i = 0; i < chars; ++i)
            s += "あ";
        return s;
    }();
}
}  // namespace

TEST(SetDayRowListYearMonth, March2024FillsSixWeeksAndGreysTheNeighbourMonths)
{
    Grid g;
    SetDayRowListYearMonth(2024, 3, &g.rows);
    // 1 March 2024 is a Friday, column 5, so it lands in cell 6. The five cells before it hold 25
    // to 29 February, the 31st lands in cell 36, and six April days fill the rest.
    EXPECT_EQ(DateOf(g.Cell(1)), "2024-02-25");
    EXPECT_EQ(DateOf(g.Cell(6)), "2024-03-01");
    EXPECT_EQ(DateOf(g.Cell(36)), "2024-03-31");
    EXPECT_EQ(DateOf(g.Cell(37)), "2024-04-01");
    EXPECT_EQ(DateOf(g.Cell(42)), "2024-04-06");
    for (int n = 1; n <= 42; ++n) {
        DayElement* c = g.Cell(n);
        const bool in = n >= 6 && n <= 36;
        EXPECT_EQ(c->GetMonthValue(), in ? 1 : 0) << n;
        EXPECT_EQ(c->isEnable(), in ? 1 : 0) << n;
        // Belonging to another month is tested first, so a neighbouring Sunday is grey and not
        // red. A COLORREF is written as 0xBBGGRR, which makes 0x7F7FFF the light red of Sundays
        // and 0xFF7F7F the light blue of Saturdays.
        COLORREF want = !in                  ? 0xF4F4F4
                        : c->GetYoubi() == 0 ? 0x7F7FFF
                        : c->GetYoubi() == 6 ? 0xFF7F7F
                                             : 0x202020;
        EXPECT_EQ(TextColour(c), want) << n;
    }
}

TEST(SetDayRowListYearMonth, KeepsWeekdaysFlagsAndLoadedDatesAndRefusesBadMonths)
{
    Grid g;
    // These values are set before the fill, so the checks after it show that the fill writes the
    // shown date and leaves selection, hover and the loaded date alone.
    g.Cell(3)->isSelect(1);
    g.Cell(4)->isMouseOver(1);
    g.Cell(5)->SetInitYear(1999);
    SetDayRowListYearMonth(2023, 12, &g.rows);
    EXPECT_EQ(DateOf(g.Cell(42)), "2024-01-06") << "the trailing cells run into the next year";
    EXPECT_EQ(g.Cell(3)->isSelect(), 1);
    EXPECT_EQ(g.Cell(4)->isMouseOver(), 1);
    EXPECT_EQ(g.Cell(5)->GetInitYear(), 1999);
    EXPECT_EQ(g.Cell(9)->GetYoubi(), 1);
    // A refused month must leave the December 2023 grid in place, whose first cell is 2023-11-26.
    // A fill that fell back to some month of 2024 would change that cell.
    for (int month : {0, 13}) {
        SetDayRowListYearMonth(2024, month, &g.rows);
        EXPECT_EQ(DateOf(g.Cell(1)), "2023-11-26") << month;
    }
    SetDayRowListYearMonth(0, 5, &g.rows);
    EXPECT_EQ(DateOf(g.Cell(1)), "2023-11-26");
    SetDayRowListYearMonth(2024, 5, nullptr);  // nothing to fill, nothing happens
}

TEST(DayRowList, InitSetClearsDatesAndColoursOfEveryKind)
{
    DayRowList rows;
    DayElementList* row = rows.CreateElm();
    DayElement* plain = row->CreateDayElement();
    DayCheckElement* check = row->CreateDayCheckElement();
    DayCarenderHensyuElement* year = row->CreateDayCarenderHensyuElement();
    DayCarenderSchejyuruElement* schedule = row->CreateDayCarenderSchejyuruElement();
    ASSERT_EQ(row->GetCount(), 4);
    // One row of four cells ends before 1 March is reached, so all four belong to February and get
    // the month value 0. A fresh cell has 1, which lets the check after InitSet tell "kept" from
    // "reset".
    SetDayRowListYearMonth(2024, 3, &rows);
    check->SetChecked(1);
    year->isInitHoriday(1);
    year->SetInitDayName("元日");
    schedule->SetDayName("会議");
    schedule->GetKeySl()->CreateSchejyuruElm();
    schedule->SetPopWidth(40);
    schedule->SetLeft(3);
    plain->SetInitDay(9);
    plain->SetYoubi(4);
    plain->isSelect(1);
    rows.InitSet();
    // A braced list in a range-for needs one element type, so the derived pointers are cast to the
    // base.
    for (DayElement* c : {plain, static_cast<DayElement*>(check), static_cast<DayElement*>(year),
                          static_cast<DayElement*>(schedule)}) {
        EXPECT_EQ(c->GetYear() + c->GetMonth() + c->GetDay(), 0);
        EXPECT_EQ(c->GetInitYear() + c->GetInitMonth() + c->GetInitDay(), 0);
        EXPECT_EQ(TextColour(c), 0x202020u);
        EXPECT_EQ(c->GetMonthValue(), 0) << "the month value stays";
    }
    // Weekday and selection outlive InitSet, which clears what a load brings in. The next test
    // shows that initialize resets the weekday too.
    EXPECT_EQ(plain->GetYoubi(), 4);
    EXPECT_EQ(plain->isSelect(), 1);
    EXPECT_EQ(check->GetChecked(), 0);
    EXPECT_EQ(year->isHoriday() + year->isInitHoriday(), 0);
    EXPECT_STREQ(year->GetDayName(), "");
    EXPECT_STREQ(year->GetInitDayName(), "");
    EXPECT_STREQ(schedule->GetDayName(), "");
    EXPECT_EQ(schedule->GetKeySl()->GetCount(), 0);
    EXPECT_EQ(schedule->GetPopWidth(), 0);
    EXPECT_EQ(schedule->GetLeft(), 0);
}

TEST(DayElement, InitializeGivesAFreshCellOfItsKind)
{
    DayCheckElement check;
    check.SetDay(5);
    check.SetYoubi(3);
    check.SetMonthValue(0);
    check.isEnable(0);
    check.SetChecked(1);
    check.SetUFormat(0);
    // Each field was moved off its default first, so a reset that forgot one would be seen. The
    // format must return to the value of the cell's own kind: 0x8020 here, but 0x8025 for the
    // schedule cell below.
    check.initialize();
    EXPECT_EQ(check.GetDay(), 0);
    EXPECT_EQ(check.GetYoubi(), 0);
    EXPECT_EQ(check.GetMonthValue(), 1);
    EXPECT_EQ(check.isEnable(), 1);
    EXPECT_EQ(check.GetChecked(), 0);
    EXPECT_EQ(check.GetUFormat(), 0x8020u) << "the tick cell's number stands top left";
    DayCarenderSchejyuruElement schedule;
    schedule.GetFontable()->SetFontSize(20);
    schedule.GetKeySl()->CreateSchejyuruElm();
    schedule.initialize();
    EXPECT_EQ(schedule.GetUFormat(), 0x8025u);
    // The reset reaches the objects the cell holds as well: the font goes from 20 back to 9 and
    // the entry list is emptied.
    EXPECT_EQ(schedule.GetFontable()->GetFontSize(), 9);
    EXPECT_EQ(schedule.GetKeySl()->GetCount(), 0);
}

TEST(DayElement, ChangedMeansTheDateForPlainCellsAndTheMarksForMarkedCells)
{
    DayElement plain;
    // The loaded year and the shown year agree while the other parts are still zero on both sides,
    // so nothing has changed until the day is set.
    plain.SetInitYear(2024);
    plain.SetYear(2024);
    EXPECT_EQ(plain.IsUpdate(), 0);
    plain.SetDay(3);
    EXPECT_EQ(plain.IsUpdate(), 1);

    DayCarenderHensyuElement year;
    year.SetDay(3);
    EXPECT_EQ(year.IsUpdate(), 0) << "the date is not compared";
    // Setting the loaded mark also sets the current one, so a cell that has just been loaded
    // counts as unchanged. Code that loads a cell must therefore set the loaded value before any
    // edit, or the edit is overwritten.
    year.isInitHoriday(1);
    EXPECT_EQ(year.isHoriday(), 1);
    EXPECT_EQ(year.IsUpdate(), 0);
    year.isHoriday(0);
    EXPECT_EQ(year.IsUpdate(), 1);
    // The mark is put back to its loaded value so that the name alone decides the following
    // results.
    year.isHoriday(1);
    year.SetInitDayName("成人の日");
    EXPECT_STREQ(year.GetDayName(), "成人の日");
    EXPECT_EQ(year.IsUpdate(), 0);
    // Names are compared exactly: one trailing space is already a change.
    year.SetDayName("成人の日 ");
    EXPECT_EQ(year.IsUpdate(), 1);

    DayCarenderSchejyuruElement schedule;
    // No name was loaded, so any name given to the cell differs from the loaded one.
    schedule.SetDayName("打合せ");
    EXPECT_EQ(schedule.IsUpdate(), 1);
}

TEST(DayElement, ClicksAndTexts)
{
    DayElement plain;
    EXPECT_EQ(plain.ClickElm(POINT{1, 1}), 1);
    DayCheckElement check;
    // A click on a tick cell flips the tick and returns the new state, 1 and then 0, while the
    // plain cell above simply returns 1.
    EXPECT_EQ(check.ClickElm(POINT{1, 1}), 1);
    EXPECT_EQ(check.ClickElm(POINT{1, 1}), 0);

    plain.SetYear(2024);
    plain.SetMonth(1);
    plain.SetDay(5);
    char text[32] = "unchanged";
    // A null cell writes nothing, not even an empty text.
    SetDayElementStr(nullptr, text, "-");
    EXPECT_STREQ(text, "unchanged");
    SetDayElementStr(&plain, text, "/");
    EXPECT_STREQ(text, "2024/01/05");

    char youbi[8] = "?";
    // Weekdays run from 0 to 6. A 7 leaves the caller's text as it was instead of reading beyond
    // the weekday names.
    plain.SetYoubi(7);
    plain.SetYoubiStr(youbi);
    EXPECT_STREQ(youbi, "?");
    plain.SetYoubi(3);
    plain.SetYoubiStr(youbi);
    EXPECT_STREQ(youbi, "水");
}

// The date text stays within the 32 bytes a caller gives: dates far out of range or a long
// separator used to write past the end of the caller's buffer.
TEST(DayElement, TheDateTextIsCutTo31BytesOnACharacterBoundary)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int. A
    // month or day below 10, negative ones included, gets a leading 0, and that text is cut at
    // exactly 31 bytes. In the last row the text stops at 30 bytes, since the next two-byte
    // character would need 32.
    struct Case {
        int year, month, day;
        const char* separator;
        std::string want;
    } cases[] = {
        {2024, 10, 10, "-", "2024-10-10"},
        {5, 1, 1, "-", "5-01-01"},
        {2024, 3, 7, "年", "2024年03年07"},
        {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, "-",
         "-2147483648-0-2147483648-0-2147"},
        {2024, 3, 7, "年月日年月日年月日", "2024年月日年月日年月日03年月日"},
    };
    for (const Case& c : cases) {
        DayElement cell;
        cell.SetYear(c.year);
        cell.SetMonth(c.month);
        cell.SetDay(c.day);
        // The buffer is twice the promised size and filled with a marker, so a write past byte 32
        // lands in memory the test owns and can be seen.
        char out[64];
        std::memset(out, '#', sizeof out);
        cell.ConvertDayStr(out, c.separator);
        EXPECT_EQ(std::string(out), c.want) << c.want;
        EXPECT_EQ(std::string(out + 32, 32), std::string(32, '#')) << "past the 32 bytes";
        // The marker is restored so that the second route, through SetDayElementStr, cannot pass
        // on the text left by the first.
        std::memset(out, '#', sizeof out);
        SetDayElementStr(&cell, out, c.separator);
        EXPECT_EQ(std::string(out), c.want) << c.want;
    }
}

// Names are copied within their 256-byte fields and cut between whole characters: an
// overlong name used to run over into the next field.
TEST(DayMarks, NamesAreCutToTheirFieldOnACharacterBoundary)
{
    DayCarenderHensyuElement year;
    const std::string odd = WideText(1, 200);  // 401 bytes; byte 255 starts a character
    year.SetDayName(odd.c_str());
    EXPECT_EQ(std::string(year.GetDayName()), odd.substr(0, 255)) << "1 + 127 whole characters";
    EXPECT_STREQ(year.GetInitDayName(), "") << "the loaded name is untouched";
    // With no lead byte, 127 characters fill 254 bytes and the next one would be split at the
    // limit of 255, so it is dropped. The loaded name is copied to the current name too and
    // replaces the longer text set before.
    year.SetInitDayName(WideText(0, 200).c_str());
    EXPECT_EQ(std::string(year.GetInitDayName()), WideText(0, 127));
    EXPECT_EQ(std::string(year.GetDayName()), WideText(0, 127));
    year.SetDayName(nullptr);
    EXPECT_STREQ(year.GetDayName(), "");
}

TEST(DayElement, ThePlainCellFillsByStateAndDrawsTwoEdgesAndItsNumber)
{
    // The rows give the order of precedence: disabled beats selected, selected beats hovered, and
    // hovered beats plain. The line colour follows the fill, except in a disabled cell, which
    // keeps a darker line.
    struct Case {
        bool enabled, selected, over;
        COLORREF fill, line;
    } cases[] = {
        {true, false, false, 0xFFFFFF, 0xFFFFFF},
        {true, false, true, 0xEEEEEE, 0xEEEEEE},
        {true, true, true, 0xE0E0E0, 0xE0E0E0},
        {false, true, true, 0xF4F4F4, 0xE0E0E0},
    };
    for (const Case& c : cases) {
        // The canvas starts in a colour that no cell uses, so a pixel left unpainted can be found
        // by looking for that colour.
        TestCanvas canvas(40, 30, RGB(1, 2, 3));
        DayElement cell;
        cell.isEnable(c.enabled ? 1 : 0);
        cell.isSelect(c.selected ? 1 : 0);
        cell.isMouseOver(c.over ? 1 : 0);
        RECT box{0, 0, 40, 30};
        cell.DrawElm(canvas.dc(), &box);
        EXPECT_EQ(canvas.At(0, 0), c.fill);
        EXPECT_EQ(canvas.At(38, 27), c.fill);
        EXPECT_EQ(canvas.At(0, 29), c.line) << "bottom edge";
        EXPECT_EQ(canvas.At(39, 0), c.line) << "right edge";
        EXPECT_EQ(CountNear(canvas, box, RGB(1, 2, 3), 0), 0) << "the whole cell is painted";
        EXPECT_EQ(CountNear(canvas, box, 0x202020, 40), 0) << "day 0 draws no number";
    }
    TestCanvas canvas(40, 30);
    DayElement cell;
    cell.SetDay(25);
    // As a COLORREF 0x0000FF is pure red, far from the cell's white fill, so the strokes can be
    // told apart even where they are blended.
    cell.GetFontable()->GetFontC()->SetDefCr(0x0000FF);
    RECT box{0, 0, 40, 30};
    cell.DrawElm(canvas.dc(), &box);
    // Anti-aliased strokes of two pixels take little of the colour in full.
    EXPECT_GT(CountNear(canvas, box, 0x0000FF, 100), 3) << "the number in its font colour";
    EXPECT_STREQ(cell.GetDayStr(), "25");
}

// Cells laid side by side, as a grid lays them out: a later cell leaves its left
// neighbour's right edge alone, and each number stands in its own cell in its colour.
TEST(DayElement, CellsSideBySideKeepTheirEdgesFillsAndNumbers)
{
    struct Case {
        int day;
        bool enabled, selected, over;
        COLORREF number, fill, line;
    } cases[] = {
        {5, true, false, false, 0x7F7FFF, 0xFFFFFF, 0xFFFFFF},
        {6, true, false, true, 0x202020, 0xEEEEEE, 0xEEEEEE},
        {7, true, true, false, 0x202020, 0xE0E0E0, 0xE0E0E0},
        {8, false, false, false, 0xC6C6C6, 0xF4F4F4, 0xE0E0E0},
    };
    // All four cells are drawn before any pixel is checked. Checking inside the first loop would
    // miss a cell that paints over the neighbour drawn before it.
    TestCanvas canvas(160, 30, RGB(1, 2, 3));
    int left = 0;
    for (const Case& c : cases) {
        DayElement cell;
        cell.SetDay(c.day);
        cell.isEnable(c.enabled ? 1 : 0);
        cell.isSelect(c.selected ? 1 : 0);
        cell.isMouseOver(c.over ? 1 : 0);
        cell.GetFontable()->GetFontC()->SetDefCr(c.number);
        RECT box{left, 0, left + 40, 30};
        cell.DrawElm(canvas.dc(), &box);
        left += 40;
    }
    left = 0;
    for (const Case& c : cases) {
        RECT box{left, 0, left + 40, 30};
        // The left column has to show the cell's own fill, because a cell draws only its right and
        // bottom edges. A left edge here would double the neighbour's line.
        EXPECT_EQ(canvas.At(left, 0), c.fill) << c.day << ": its left column is its fill";
        EXPECT_EQ(canvas.At(left + 39, 2), c.line) << c.day << ": its right edge";
        EXPECT_GT(CountInk(canvas, box, c.number, c.fill), 3) << c.day << ": its number";
        left += 40;
    }
    EXPECT_EQ(CountNear(canvas, canvas.bounds(), RGB(1, 2, 3), 0), 0);
    canvas.Save("DayElement");
}

TEST(DayCheckElement, TheTickStandsInTheMiddleWhenChecked)
{
    // Both states are drawn with the same tick colour, so the unchecked run proves that the
    // sampled pixel gets that colour from the tick and not from the cell itself.
    for (int checked : {0, 1}) {
        TestCanvas canvas(60, 40);
        DayCheckElement cell;
        cell.SetCheckCr(RGB(0, 128, 0));
        cell.SetChecked(checked);
        RECT box{0, 0, 60, 40};
        cell.DrawElm(canvas.dc(), &box);
        // The square is (22, 12)-(38, 28); the tick's stem passes (22 + 6, 12 + 9).
        EXPECT_EQ(canvas.At(28, 21) == RGB(0, 128, 0), checked == 1);
        // The strip left of the square must stay free of the tick's colour, which catches a tick
        // drawn at the cell's corner instead of its middle.
        EXPECT_EQ(CountNear(canvas, RECT{0, 0, 20, 40}, RGB(0, 128, 0), 0), 0);
        if (checked) canvas.Save("DayCheckElement");
    }
}

TEST(DayCarenderHensyuElement, HolidaysAndNamedDaysHaveTheirOwnBackground)
{
    // All cells are hovered, so the first two rows show that a holiday or a named day keeps its
    // own fill under the mouse. Only the unmarked cell turns to the hover grey, and a disabled
    // cell ignores both marks.
    struct Case {
        bool enabled, holiday;
        const char* name;
        COLORREF fill, line;
    } cases[] = {
        {true, true, "", 0xF2EFFD, 0xFFFFFF},
        {true, false, "建国記念の日", 0xE0FFFF, 0xFFFFFF},
        {true, false, "", 0xEEEEEE, 0xEEEEEE},  // hovered, nothing marked
        {false, true, "名", 0xF4F4F4, 0xE0E0E0},
    };
    TestCanvas strip(160, 30);  // the four cases side by side, for the gallery
    int day = 0;
    for (const Case& c : cases) {
        TestCanvas canvas(40, 30);
        DayCarenderHensyuElement cell;
        cell.isEnable(c.enabled ? 1 : 0);
        cell.isMouseOver(1);
        cell.isHoriday(c.holiday ? 1 : 0);
        cell.SetDayName(c.name);
        RECT box{0, 0, 40, 30};
        cell.DrawElm(canvas.dc(), &box);
        EXPECT_EQ(canvas.At(2, 2), c.fill) << c.name;
        EXPECT_EQ(canvas.At(39, 5), c.line) << c.name;
        // The number is set after the pixel checks, so its strokes cannot cover a sampled point.
        // The cells get the days 11 to 14, and day also picks the 40-pixel slot: the first case
        // fills 0 to 40.
        cell.SetDay(++day + 10);
        RECT slot{(day - 1) * 40, 0, day * 40, 30};
        cell.DrawElm(strip.dc(), &slot);
    }
    strip.Save("DayCarenderHensyuElement");
}

namespace {
// A schedule cell of `entries` entries in a 100 x `height` rectangle at (10, 10).
struct ScheduleCase {
    TestCanvas canvas{130, 140};
    DayCarenderSchejyuruElement cell;
    RECT box;
    // The rectangle starts at (10, 10) and not at the origin, so drawing code that forgets the
    // cell's offset shows up in the pixel checks.
    ScheduleCase(int entries, int height) : box{10, 10, 110, 10 + height}
    {
        cell.SetDay(7);
        cell.SetDayName("定例");
        for (int i = 1; i <= entries; ++i) {
            SchejyuruElement* e = cell.GetKeySl()->CreateSchejyuruElm();
            e->SetStr(("予定 " + std::to_string(i)).c_str());
            // Yellow appears nowhere else in the cell, so yellow pixels can only come from an
            // entry's text background.
            e->GetBackGroundC()->SetDefCr(RGB(255, 255, 0));
        }
    }
    void Draw() { cell.DrawElm(canvas.dc(), &box); }
    // The sampled point lies inside the mark near the bottom right corner: (100, 98) for a box 100
    // high. It means something only after Draw has been called.
    bool Marked() const { return canvas.At(box.right - 10, box.bottom - 12) == 0xB2B2B2; }
};
}  // namespace

TEST(DayCarenderSchejyuruElement, TheGreyMarkShowsWhenAnEntryRunsPastTheBottom)
{
    ScheduleCase five(5, 100);
    five.Draw();
    EXPECT_TRUE(five.Marked());
    five.canvas.Save("DayCarenderSchejyuruElement");
    // One entry fewer and one pixel more than above: this height is the smallest at which the
    // fourth line still fits, so an off-by-one in the overflow test would show the mark.
    ScheduleCase exact(4, 101);
    exact.Draw();
    EXPECT_FALSE(exact.Marked()) << "the last line ends exactly at the bottom";
    // The area is the last 20 rows of the box, y 91 to 110, where the fourth entry stands.
    EXPECT_GT(CountNear(exact.canvas, RECT{13, 91, 70, 111}, RGB(255, 255, 0), 0), 20)
        << "the fourth entry's text on its opaque background";
    // Drawing also stores its results in the cell: the rectangle, the pop-up width, the background
    // in use and the title text. These getters are therefore read after Draw.
    EXPECT_EQ(exact.cell.GetLeft(), 10);
    EXPECT_EQ(exact.cell.GetHeight(), 101);
    EXPECT_GT(exact.cell.GetPopWidth(), 0);
    EXPECT_EQ(exact.cell.GetNowCr(), 0xE0FFFFu) << "a named day's background";
    EXPECT_STREQ(exact.cell.GetDayStr(), "7 定例");
}

TEST(DayCarenderSchejyuruElement, HoverFramesTheCellAndLongTextsShrinkTheirPopUpFont)
{
    ScheduleCase c(1, 60);
    c.cell.isMouseOver(1);
    // The list counts entries from 1 and hands them out as a base type, so the entry has to be
    // cast before its own members can be used.
    SchejyuruElement* e = static_cast<SchejyuruElement*>(c.cell.GetKeySl()->GetIndexElement(1));
    e->SetStr("とても長い予定の名前がここに入ります、とても長い予定の名前です");
    c.Draw();
    // Both points lie on the outermost column and row of the box. The plain cell draws no left or
    // top edge, so this frame belongs to the schedule cell.
    EXPECT_EQ(c.canvas.At(10, 40), 0xEEEEEEu) << "left edge of the frame";
    EXPECT_EQ(c.canvas.At(50, 10), 0xEEEEEEu) << "top edge of the frame";
    // The font is made smaller until the text fits, but must stop at 1. The bounds leave the exact
    // size open, as it depends on the installed fonts.
    EXPECT_LT(e->GetPopFontable()->GetFontSize(), 9);
    EXPECT_GE(e->GetPopFontable()->GetFontSize(), 1);
}

TEST(DayCarenderSchejyuruElement, ALongNameIsCutInTheTitleOnACharacterBoundary)
{
    ScheduleCase c(0, 40);
    c.cell.SetDay(12);
    // Forty characters are 80 bytes, far more than the title holds. "12 " takes 3 bytes and 14
    // characters take 28, which makes 31; a fifteenth would need 33.
    c.cell.SetDayName(WideText(0, 40).c_str());
    c.Draw();
    // "12 " and whole characters within 31 bytes.
    EXPECT_EQ(std::string(c.cell.GetDayStr()), "12 " + WideText(0, 14));
}

TEST(SchejyuruElement, EveryTextSetterCutsWithinItsField)
{
    SchejyuruElement e;
    const std::string longText = WideText(1, 700);  // 1401 bytes
    // Pointers to the setters and getters let one loop test all eight fields. The sizes are those
    // of the fields with the closing zero, and the long text of 1401 bytes is longer than the
    // largest of them.
    struct Field {
        void (SchejyuruElement::*set)(const char*);
        const char* (SchejyuruElement::*get)() const;
        size_t size;
    } fields[] = {
        {&SchejyuruElement::SetTempData, &SchejyuruElement::GetTempData, 256},
        {&SchejyuruElement::SetTime, &SchejyuruElement::GetTime, 256},
        {&SchejyuruElement::SetKeikokubi, &SchejyuruElement::GetKeikokubi, 256},
        {&SchejyuruElement::SetKeikokued, &SchejyuruElement::GetKeikokued, 256},
        {&SchejyuruElement::SetKoukaihani, &SchejyuruElement::GetKoukaihani, 1024},
        {&SchejyuruElement::SetTitle, &SchejyuruElement::GetTitle, 256},
        {&SchejyuruElement::SetTantou, &SchejyuruElement::GetTantou, 256},
        {&SchejyuruElement::SetHiduke, &SchejyuruElement::GetHiduke, 256},
    };
    // The short round comes first, while the fields are still empty, so each setter is also seen
    // to store an ordinary text unchanged.
    for (const Field& f : fields) {
        (e.*f.set)("短い");
        EXPECT_STREQ((e.*f.get)(), "短い");
    }
    for (const Field& f : fields) {
        (e.*f.set)(longText.c_str());
        // One lead byte, then as many whole two-byte characters as fit size - 1 bytes.
        size_t want = 1 + (f.size - 2) / 2 * 2;
        EXPECT_EQ(std::string((e.*f.get)()), longText.substr(0, want)) << f.size;
    }
    e.SetTitle(nullptr);
    EXPECT_STREQ(e.GetTitle(), "");
    // None of these settings was touched above, so they show the defaults of a new entry. The
    // opaque text background is what makes the entries' yellow visible in the drawing tests.
    EXPECT_EQ(e.GetKanryoColor(), 0x0000CCu);
    EXPECT_EQ(e.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_EQ(e.GetFontable()->GetMojiBKMode(), OPAQUE);
    EXPECT_EQ(e.GetDefIconWidth(), 16);
}

TEST(SchejyuruList, OwnsItsEntriesInOrder)
{
    SchejyuruList list;
    SchejyuruElement* a = list.CreateSchejyuruElm();
    SchejyuruElement* b = list.CreateSchejyuruElm();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetIndexElement(1), a);
    EXPECT_EQ(list.GetIndexElement(2), b);
    // A new entry has id 0; the list does not number its entries, so position is the only thing
    // that tells a and b apart here.
    EXPECT_EQ(a->GetId(), 0u);
    // The list owns its entries, so a and b must not be used from here on. After Release and
    // initialize it can be filled again, and the next entry is once more number 1.
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetCount(), 0);
    SchejyuruElement* again = list.CreateSchejyuruElm();
    EXPECT_EQ(list.GetIndexElement(1), again);
    EXPECT_EQ(list.GetCount(), 1);
}
