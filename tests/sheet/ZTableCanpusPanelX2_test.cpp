// The selection-list table panel: its selection operations as numbers, and a concrete grid
// panel of 200 rows on a real canvas (only twelve rows exist as elements) whose drags over
// the corner, the titles and the cells select the grid, whole columns, whole rows and
// rectangles, whose Ctrl click adds a cell, whose vertical scroll recycles the row titles,
// and whose keys walk the cells.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Gallery.h"
#include "GridTesting.h"
#include "Pixels.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZTableCanpusPanelX2.h"

using namespace gridtest;

namespace {

// The selection as a set of (row, column), for comparing.
using Cells = std::set<std::pair<int, int>>;

Cells Selected(SelectionIdListHave& s)
{
    Cells out;
    for (ZListXElement* r = s.GetSelectionIdList()->GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<ZTableRowNumElementList*>(static_cast<ZIdListXElement*>(r));
        for (ZListXElement* c = row->GetFirstElement(); c; c = c->GetNextElement())
            out.insert({static_cast<int>(row->GetId()), static_cast<int>(static_cast<ZIdListXElement*>(c)->GetId())});
    }
    return out;
}

// A selection without a panel, counting its loading pop-ups.
class Counts : public SelectionIdListHave {
public:
    Counts(int rows, int columns) : SelectionIdListHave(nullptr), rows(rows), columns(columns) {}
    void UpdateSelectionIdList() override {}
    int GetDataRowCount() override { return rows; }
    int GetDataColumnCount() override { return columns; }
    int loading = 0;

protected:
    ZYomikomiPopupX2* GetLoadingPopup() override
    {
        ++loading;
        return nullptr;
    }

private:
    int rows;
    int columns;
};

constexpr int kRows = 200;
constexpr int kColumns = 6;
constexpr int kShown = 12;  // rows that exist as elements

// A grid panel of kRows x kColumns: a 50 x 25 corner, column titles 60 wide and rows 25
// high, each starting one pixel before the previous one ends; cells are labels.
class Sheet : public ZTableCanpusPanelX2 {
public:
    Sheet() : ZTableCanpusPanelX2(Text(""), 0, 0, 500, 300, nullptr)
    {
        ZTableX2CPXArea* area = GetTableArea();
        ZPanelControlElement* corner = CreateZPanelHeaderLabelElement(Text(""), 0, 0, 50, 25);
        Numbered(corner, 0, 0);
        SetCornerElm(corner);
        std::vector<ZPanelControlElement*> titles;
        for (int c = 1; c <= kColumns; ++c) {
            ZPanelControlElement* t = CreateZPanelHeaderLabelElement(Text(std::string(1, char('A' + c - 1)).c_str()), 0, 0, 60, 25);
            Numbered(t, 0, c);
            area->AddFixRowControlNonResize(t);
            GetHeaderRowList()->AddZPanelControlWrapElement(t);
            titles.push_back(t);
        }
        for (int r = 1; r <= kShown; ++r) {
            ZPanelRowHeaderLabelElement* title = CreateZPanelRowHeaderLabelElement(Text(""), 0, 24 * r, 50, 25);
            Numbered(title, r, 0);
            title->SetIndexId(r);
            area->AddFixColumnControlNonResize(title);
            GetVertScrollElmList()->AddZPanelControlWrapElement(title);
            GetHeaderColumnList()->AddZPanelControlWrapElement(title);
            ZPanelControlWrapList* row = GetDataListList()->CreateZPanelControlWrapList();
            for (int c = 1; c <= kColumns; ++c) {
                ZPanelControlElement* cell = CreateZPanelLabelElement(Text(""), 0, 0, 60, 25);
                Numbered(cell, r, c);
                cell->SetLeftKijyunElm(titles[static_cast<size_t>(c - 1)]);
                cell->SetTopKijyunElm(title);
                title->GetTopBaseList()->AddZPanelControlWrapElement(cell);
                row->AddZPanelControlWrapElement(cell);
                area->GetFocusElmList()->AddZPanelControlWrapElement(cell);
            }
        }
        PrepareRowSet();
    }
    int GetDataRowCount() override { return kRows; }
    int GetDataColumnCount() override { return kColumns; }
    void SetUpdateRowCaption(ZPanelRowHeaderLabelElement* title) override
    {
        std::string n = std::to_string(title->GetIndexId());
        title->SetCaption(Text(n.c_str()));
        for (ZListXElement* w = title->GetTopBaseList()->GetFirstElement(); w; w = w->GetNextElement()) {
            auto* cell = static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement();
            cell->SetCaption(Text((n + std::string(1, char('A' + cell->GetColNum() - 1))).c_str()));
        }
    }

private:
    void Numbered(ZPanelControlElement* e, int row, int column)
    {
        e->GetBackGroundC()->SetSelectionCr(RGB(198, 217, 244));  // this panel's selection colour
        e->SetRowNum(row);
        e->SetColNum(column);
        GetTableArea()->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    }
};

struct Window {
    TestHost host{560, 360};
    Shown<Sheet> sheet;
    // `height`: the panel's, 300 unless a test needs a view the twelve titles fill.
    explicit Window(int height = 300)
    {
        sheet.Show(host, 20);
        sheet->PrepareShow();
        if (height != 300) MoveWindow(sheet.hwnd(), 0, 0, 500, height, TRUE);
        else SendMessageA(sheet.hwnd(), WM_SIZE, 0, MAKELPARAM(500, 300));
        PumpMessages();
    }
    HWND area() const { return sheet->GetTableArea()->GetHWND(); }
    // Client points of the area: the corner, a column title, a row title, a cell.
    static POINT Corner() { return POINT{25, 12}; }
    static POINT Title(int column) { return POINT{49 + 59 * (column - 1) + 30 - 1, 12}; }
    POINT RowTitle(int row) const { return POINT{25, 24 * row + 12 - sheet->GetDrawTop()}; }
    POINT Cell(int row, int column) const { return POINT{Title(column).x, RowTitle(row).y}; }
    // The pointer comes to `from`, presses, moves to `to` and lets go.
    void Drag(POINT from, POINT to, unsigned mods = input::None)
    {
        input::MovePointer(area(), from.x, from.y);
        input::Hover(area(), from.x, from.y, mods);
        input::Drag(area(), from, to, 2, mods);
    }
    ZPanelControlElement* CellElement(int row, int column) const
    {
        ZPanelControlWrapElement* w = sheet->GetTableArea()->GetRowColControl(row, column);
        return w ? w->GetZPanelControlElement() : nullptr;
    }
};

Cells Rect(int r1, int r2, int c1, int c2)
{
    Cells out;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) out.insert({r, c});
    return out;
}

}  // namespace

TEST(SelectionIdListHave, SelectionsAreRowsOfColumnNumbers)
{
    Counts s(8, 8);
    s.SelectionRow(3);
    EXPECT_EQ(Selected(s), Rect(3, 3, 0, 8));
    EXPECT_EQ(s.GetSelectionMinRow(), 3);
    EXPECT_EQ(s.GetSelectionMaxRow(), 3);
    EXPECT_EQ(s.GetSelectionMinCol(), 1);
    EXPECT_EQ(s.GetSelectionMaxCol(), 8);
    s.SelectionRow(3);
    EXPECT_EQ(s.GetSelectionIdList()->GetCount(), 1) << "the row is not made twice";
    EXPECT_EQ(s.FindRow(3)->GetCount(), 9) << "nor its columns";

    s.SelectionClear();
    s.SelectionColumn(2);
    Cells column = Rect(0, 8, 2, 2);
    EXPECT_EQ(Selected(s), column);
    EXPECT_EQ(s.GetSelectionMinRow(), 1);
    EXPECT_EQ(s.GetSelectionMaxRow(), 8);

    s.SelectionClear();
    s.SelectionData(5, 4, 1, 2);
    EXPECT_TRUE(Selected(s).empty()) << "an empty range only stores the bounds";
    EXPECT_EQ(s.GetSelectionMinRow(), 5);
    s.SelectionAllRowColumn();
    EXPECT_EQ(Selected(s), Rect(0, 8, 0, 8));

    Counts none(0, 0);
    none.SelectionRow(1);
    none.SelectionColumn(1);
    EXPECT_EQ(none.GetSelectionMinCol(), 1);
    EXPECT_EQ(none.GetSelectionMinRow(), 0);
    EXPECT_EQ(none.GetSelectionMaxRow(), 0);
}

TEST(SelectionIdListHave, MoreThanAHundredRowsShowTheLoadingPopup)
{
    Counts hundred(100, 3);
    hundred.SelectionColumn(1);
    hundred.SelectionAllRowColumn();
    EXPECT_EQ(hundred.loading, 0);
    Counts more(101, 3);
    more.SelectionColumn(1);
    EXPECT_EQ(more.loading, 1);
    more.SelectionAllRowColumn();
    EXPECT_EQ(more.loading, 2);
}

TEST(ZTableCanpusPanelX2, DragsSelectTheGridColumnsRowsAndRectangles)
{
    Window w;
    struct Case {
        const char* what;
        POINT from, to;
        Cells expected;
    };
    Cells all = Rect(0, kRows, 0, kColumns);
    Cells columns;
    for (int c = 2; c <= 4; ++c)
        for (int r = 0; r <= kRows; ++r) columns.insert({r, c});
    Cells rows = Rect(5, 7, 0, kColumns);
    const std::vector<Case> cases = {
        {"corner to corner", Window::Corner(), Window::Corner(), all},
        {"titles 2 to 4", Window::Title(2), Window::Title(4), columns},
        {"row titles 5 to 7", w.RowTitle(5), w.RowTitle(7), rows},
        {"cells (2,3) to (4,1)", w.Cell(2, 3), w.Cell(4, 1), Rect(2, 4, 1, 3)},
    };
    for (const Case& c : cases) {
        w.Drag(c.from, c.to);
        EXPECT_EQ(Selected(*w.sheet), c.expected) << c.what;
    }
    // The marks follow the numbers on the rows that exist.
    EXPECT_TRUE(w.CellElement(3, 2)->isSelection());
    EXPECT_FALSE(w.CellElement(3, 4)->isSelection());
    EXPECT_FALSE(w.CellElement(5, 1)->isSelection());
}

TEST(ZTableCanpusPanelX2, ACtrlClickAddsACellAndAReleaseOutsideClearsTheMarks)
{
    Window w;
    w.Drag(w.Cell(2, 2), w.Cell(2, 2));
    w.Drag(w.Cell(4, 5), w.Cell(4, 5), input::Ctrl);
    EXPECT_EQ(Selected(*w.sheet), (Cells{{2, 2}, {4, 5}}));
    EXPECT_TRUE(w.CellElement(2, 2)->isSelection());
    EXPECT_TRUE(w.CellElement(4, 5)->isSelection());

    // Pressed and released right of every column (the pointer left the cells first): the
    // selection is gone, and so are its marks (which stayed on screen before).
    w.sheet->GetTableArea()->InitMouseOnElm();
    input::Click(w.area(), 470, 150);
    EXPECT_TRUE(Selected(*w.sheet).empty());
    EXPECT_FALSE(w.CellElement(2, 2)->isSelection());
    EXPECT_FALSE(w.CellElement(4, 5)->isSelection());
}

TEST(ZTableCanpusPanelX2, ScrollingDownRecyclesTheTopRowTitleWithTheNextNumber)
{
    Window w;
    w.sheet->SelectionRow(kShown + 1);
    w.sheet->UpdateSelectionIdList();
    ZPanelControlWrapList* titles = w.sheet->GetVertScrollElmList();
    auto* top = static_cast<ZPanelRowHeaderLabelElement*>(
        static_cast<ZPanelControlWrapElement*>(titles->GetFirstElement())->GetZPanelControlElement());
    // Two rows down: the first title's bottom (49) is above the view's top.
    SendMessageA(w.sheet.hwnd(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 51);
    auto* last = static_cast<ZPanelRowHeaderLabelElement*>(
        static_cast<ZPanelControlWrapElement*>(titles->GetLastElement())->GetZPanelControlElement());
    EXPECT_EQ(last, top) << "the same title, moved to the end";
    EXPECT_EQ(top->GetIndexId(), kShown + 1);
    EXPECT_EQ(top->GetTop(), 24 * kShown + 25 - 1);
    EXPECT_STREQ(top->GetCaption(), "13");
    EXPECT_TRUE(top->isSelection()) << "a selected row that comes into view is marked";
    ZPanelControlElement* cell = w.CellElement(kShown + 1, 3);
    ASSERT_NE(cell, nullptr) << "its cells carry the new number";
    EXPECT_EQ(cell->GetTop(), top->GetTop());
    EXPECT_TRUE(cell->isSelection());
    EXPECT_EQ(w.CellElement(1, 3), nullptr);

    SendMessageA(w.sheet.hwnd(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 1);
    EXPECT_EQ(static_cast<ZPanelRowHeaderLabelElement*>(
                  static_cast<ZPanelControlWrapElement*>(titles->GetFirstElement())->GetZPanelControlElement())
                  ->GetIndexId(),
              1)
        << "scrolled back, the title comes back to the top";
    SaveGallery("ZTableCanpusPanelX2-scrolled", w.sheet.hwnd());
}

// A click low on the scroll bar's track jumps further than the twelve titles reach: the
// titles take the rows of the view there, with their cells, and a click high on the
// track brings the first rows back.
TEST(ZTableCanpusPanelX2, AJumpOfTheScrollBarRenumbersTheTitlesToTheRowsInView)
{
    Window w;
    HWND bar = w.sheet->GetVerticalScroll()->GetHWND();
    ASSERT_NE(bar, nullptr);
    RECT track{};
    GetClientRect(bar, &track);
    ZPanelControlWrapList* titles = w.sheet->GetVertScrollElmList();
    auto title = [&](ZListXElement* e) {
        return static_cast<ZPanelRowHeaderLabelElement*>(static_cast<ZPanelControlWrapElement*>(e)->GetZPanelControlElement());
    };
    int before = 1;
    for (int y : {static_cast<int>(track.bottom) * 2 / 3, 25}) {
        input::Click(bar, track.right / 2, y);
        PumpMessages();
        const int top = w.sheet->GetDrawTop();
        ZPanelRowHeaderLabelElement* first = title(titles->GetFirstElement());
        EXPECT_LE(first->GetTop(), top) << "the first title is the row at the view's top (" << top << ")";
        EXPECT_GE(first->GetBottom(), top);
        int row = first->GetIndexId();
        for (ZListXElement* e = titles->GetFirstElement(); e; e = e->GetNextElement(), ++row) {
            ZPanelRowHeaderLabelElement* t = title(e);
            EXPECT_EQ(t->GetIndexId(), row);
            EXPECT_EQ(t->GetTop(), 24 * row) << row;
            EXPECT_STREQ(t->GetCaption(), std::to_string(row).c_str());
            ZPanelControlElement* cell = w.CellElement(row, 2);
            ASSERT_NE(cell, nullptr) << "the cells of row " << row << " carry its number";
            EXPECT_EQ(cell->GetTop(), t->GetTop());
            EXPECT_EQ(std::string(cell->GetCaption()), std::to_string(row) + "B");
        }
        EXPECT_GT(std::abs(first->GetIndexId() - before), kShown) << "a jump past every title";
        before = first->GetIndexId();
        if (y != 25) SaveGallery("ZTableCanpusPanelX2-jumped", w.sheet.hwnd());
    }
}

namespace {
// The area as it is painted now.
Pixels Drawn(const Window& w)
{
    w.sheet->GetTableArea()->Draw();
    return Capture(w.sheet->GetTableArea()->GetMemHDC(), RECT{0, 0, 400, w.sheet->GetTableArea()->ClientHeight()});
}

// Something other than the background in column B of the row band starting at `y`.
bool TextInColumnB(const Pixels& seen, int y)
{
    Pixels band;
    band.width = 50;
    band.height = 15;
    for (int dy = 5; dy < 20; ++dy)
        for (int dx = 0; dx < 50; ++dx) band.rgb.push_back(seen.rgb[static_cast<size_t>((y + dy) * seen.width + 115 + dx)]);
    return OffBackground(band) > 0;
}

// The row titles in order, top to bottom.
std::vector<ZPanelRowHeaderLabelElement*> Titles(const Window& w)
{
    std::vector<ZPanelRowHeaderLabelElement*> out;
    for (ZListXElement* e = w.sheet->GetVertScrollElmList()->GetFirstElement(); e; e = e->GetNextElement())
        out.push_back(static_cast<ZPanelRowHeaderLabelElement*>(static_cast<ZPanelControlWrapElement*>(e)->GetZPanelControlElement()));
    return out;
}

// Every row of the view has its title and its cells at its place, with its number, and
// the cells' texts are drawn there; or the message says which row does not.
testing::AssertionResult ViewFilled(const Window& w)
{
    const int top = w.sheet->GetDrawTop();
    const int height = w.sheet->GetTableArea()->ClientHeight();
    const std::vector<ZPanelRowHeaderLabelElement*> titles = Titles(w);
    const int first = titles.front()->GetIndexId();
    const int last = titles.back()->GetIndexId();
    // The rows in view lie under the column titles (25 high) down to the area's bottom.
    if (first > 1 && titles.front()->GetTop() > top + 25)
        return testing::AssertionFailure() << "rows above " << first << " are in view without titles (view at " << top
                                           << ")";
    if (last < kRows && titles.back()->GetBottom() < top + height)
        return testing::AssertionFailure() << "rows below " << last << " are in view without titles (view at " << top
                                           << ")";
    int row = first;
    for (ZPanelRowHeaderLabelElement* t : titles) {
        if (t->GetIndexId() != row || t->GetTop() != 24 * row || std::string(t->GetCaption()) != std::to_string(row))
            return testing::AssertionFailure() << "the title after row " << row - 1 << " shows " << t->GetCaption()
                                               << " at " << t->GetTop();
        ZPanelControlElement* cell = w.CellElement(row, 2);
        if (!cell || cell->GetTop() != t->GetTop() || std::string(cell->GetCaption()) != std::to_string(row) + "B")
            return testing::AssertionFailure() << "row " << row << " has no cell B at its title";
        ++row;
    }
    // What the user sees: text in column B of every row whose band lies wholly in view.
    const Pixels seen = Drawn(w);
    for (int r = first; r <= last; ++r) {
        const int y = 24 * r - top;
        if (y < 25 || y + 25 > height) continue;
        if (!TextInColumnB(seen, y)) return testing::AssertionFailure() << "row " << r << " shows nothing";
    }
    return testing::AssertionSuccess();
}

// The thumb at the end: the last row stands wholly in view at the area's bottom edge, and
// its column B shows its text.
testing::AssertionResult LastRowAtTheBottom(const Window& w)
{
    const int top = w.sheet->GetDrawTop();
    const int height = w.sheet->GetTableArea()->ClientHeight();
    const int y = 24 * kRows - top;  // where the last row's band starts in the area
    if (y < 25 || y + 25 > height)
        return testing::AssertionFailure() << "row " << kRows << " lies at " << y << " in an area " << height
                                           << " high (view at " << top << ")";
    if (y + 25 < height - 1)
        return testing::AssertionFailure() << "the area shows " << height - (y + 25) << " empty pixels under the last row";
    if (Titles(w).back()->GetIndexId() != kRows) return testing::AssertionFailure() << "no title for the last row";
    if (!TextInColumnB(Drawn(w), y)) return testing::AssertionFailure() << "the last row shows nothing";
    return testing::AssertionSuccess();
}

// The vertical thumb taken at its middle and let go where the bar reports `position`
// (one move, as a quick hand makes it).
void DragThumbTo(const Window& w, int position)
{
    ZScrollControl2* bar = w.sheet->GetVerticalScroll();
    ZScrollThumbPiece* thumb = bar->GetZPanelScrollSliderElement();
    const int movable = bar->GetSriderMovableRange();
    const int most = bar->GetMaxRimit();
    const int offset = std::min(movable, (position * movable + most - 1) / most);
    const int grip = thumb->GetHeight() / 2;
    const POINT from{thumb->GetLeft() + thumb->GetWidth() / 2, thumb->GetTop() + grip};
    const POINT to{from.x, bar->GetBtSize() + offset + grip};
    input::Drag(bar->GetHWND(), std::vector<POINT>{from, to});
}
}  // namespace

// The thumb dragged by every range of rows against the twelve titles, down and back up:
// less than the titles, a little more, between once and twice as many (where the titles
// walked once over still fell short of the view), about twice, far, to the end and back.
TEST(ZTableCanpusPanelX2, ADraggedThumbFillsTheViewWhateverTheJump)
{
    Window w(260);  // the twelve titles fill this view wherever it stands
    ASSERT_TRUE(ViewFilled(w)) << "at rest";
    struct Jump {
        const char* what;
        int rows;         // how far the first row in view moves (to an end: a large number)
        int least, most;  // the rows the titles' first row must have moved by, either way
    };
    const std::vector<Jump> jumps = {
        {"3 rows down", 3, 2, 4},     {"11 rows down", 11, 10, 12}, {"13 rows down", 13, 12, 14},
        {"18 rows down", 18, 16, 20}, {"23 rows down", 23, 21, 25}, {"25 rows down", 25, 23, 27},
        {"60 rows down", 60, 57, 63}, {"3 rows up", -3, 2, 4},      {"11 rows up", -11, 10, 12},
        {"13 rows up", -13, 12, 14},  {"18 rows up", -18, 16, 20},  {"23 rows up", -23, 21, 25},
        {"25 rows up", -25, 23, 27},  {"60 rows up", -60, 57, 63},  {"to the end", 1000, 1, 200},
        {"to the top", -1000, 1, 200},
    };
    ZScrollControl2* bar = w.sheet->GetVerticalScroll();
    for (const Jump& j : jumps) {
        const int before = Titles(w).front()->GetIndexId();
        // Two pixels into the row the jump aims at: the row at the view's top.
        DragThumbTo(w, std::clamp(24 * (before + j.rows) + 2, 1, bar->GetMaxRimit()));
        const int moved = std::abs(Titles(w).front()->GetIndexId() - before);
        EXPECT_GE(moved, j.least) << j.what;
        EXPECT_LE(moved, j.most) << j.what;
        EXPECT_TRUE(ViewFilled(w)) << j.what;
        if (j.rows == 1000) {
            EXPECT_TRUE(LastRowAtTheBottom(w));
            SaveGallery("ZTableCanpusPanelX2-at-the-end", w.sheet.hwnd());
        }
        if (j.rows == 18) SaveGallery("ZTableCanpusPanelX2-dragged", w.sheet.hwnd());
    }
    EXPECT_EQ(Titles(w).front()->GetIndexId(), 1);
}

TEST(ZTableCanpusPanelX2, KeysWalkTheCellsAndScrollBeforeLeavingTheView)
{
    Window w;
    ZTableX2CPXArea* area = w.sheet->GetTableArea();
    w.Drag(w.Cell(3, kColumns), w.Cell(3, kColumns));
    ASSERT_EQ(area->GetFocusElement(), w.CellElement(3, kColumns));
    input::Key(w.area(), VK_RIGHT);
    EXPECT_EQ(area->GetFocusElement(), w.CellElement(3, kColumns)) << "Right on the last cell of a row";
    input::Key(w.area(), VK_LEFT);
    EXPECT_EQ(area->GetFocusElement(), w.CellElement(3, kColumns - 1));

    w.Drag(w.Cell(11, 2), w.Cell(11, 2));
    ASSERT_EQ(area->GetFocusElement(), w.CellElement(11, 2));
    input::Key(w.area(), VK_DOWN);
    EXPECT_EQ(area->GetFocusElement(), w.CellElement(11, 2)) << "the next row lies below the view";
    EXPECT_GT(w.sheet->GetDrawTop(), 1) << "it only scrolled";
}

TEST(ZTableCanpusPanelX2, AWholeColumnSelected)
{
    Window w;
    w.Drag(Window::Title(3), Window::Title(3));
    for (int r = 1; r <= kShown; ++r) EXPECT_TRUE(w.CellElement(r, 3)->isSelection()) << r;
    EXPECT_FALSE(w.CellElement(1, 2)->isSelection());
    SaveGallery("ZTableCanpusPanelX2", w.sheet.hwnd());
}
