// The spreadsheet editor's line operations on its pool of cells: after whole columns and
// rows are deleted or inserted, and after a reload, every list and label of the editor
// refers only to cells of the pool, each label to the first cell of its line, and no two
// cells share an id; the labels are numbered again, the formulas follow the cells they
// name, merges shrink or dissolve, inserted cells are linked to their neighbours, and a
// picture anchored in a deleted line goes with it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Gallery.h"
#include "Pixels.h"
#include "Png.h"
#include "SheetHost.h"
#include "TestFiles.h"
#include "ZEditInCanpus.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableCheckElement.h"
#include "canvas/CanvasRefs.h"

using namespace sheettest;

namespace {

// A text in A1, formulas in B1 and C2.
const char kDocument[] =
    "BEGIN;"
    "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,font,fontsize) VALUES "
    "('1-1',1,1,'5','0','ＭＳ Ｐゴシック',10),('1-2',1,2,'=A1','1','ＭＳ Ｐゴシック',10),"
    "('2-3',2,3,'=A1+1','1','ＭＳ Ｐゴシック',10);"
    "COMMIT;";

// What the editor refers to holds together: the visible and formula lists and the labels'
// first cells are cells of the pool, and the pool's ids are all different.
testing::AssertionResult PoolHolds(ZTableCanpusPanelX* editor)
{
    std::set<ZPanelControlElement*> pool;
    std::set<int> ids;
    for (ZListXElement* l = editor->GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l))) {
            pool.insert(e);
            if (!ids.insert(static_cast<int>(e->GetId())).second)
                return testing::AssertionFailure() << "id " << e->GetId() << " is given twice";
        }
    for (ZPanelControlElement* e : canvas::Refs(editor->GetVisibleCellList()))
        if (!pool.count(e)) return testing::AssertionFailure() << "a visible cell is not in the pool";
    for (ZPanelControlElement* e : canvas::Refs(editor->GetSuusikiList()))
        if (!pool.count(e)) return testing::AssertionFailure() << "a formula cell is not in the pool";
    int k = 0;
    for (ZPanelControlElement* h : canvas::Refs(editor->GetRowHeaderWrapList())) {
        ++k;
        auto* first = static_cast<ZPanelTableEditElement*>(static_cast<ZPanelHeaderLabelElement*>(h)->GetLinkedElm());
        if (!pool.count(first) || first->GetColumnLb() != h || first->GetTopElm())
            return testing::AssertionFailure() << "column label " << k << " does not lead to its column's top cell";
    }
    k = 0;
    for (ZPanelControlElement* h : canvas::Refs(editor->GetColumnHeaderWrapList())) {
        ++k;
        auto* first = static_cast<ZPanelTableEditElement*>(static_cast<ZPanelHeaderLabelElement*>(h)->GetLinkedElm());
        if (!pool.count(first) || first->GetRowLb() != h || first->GetLeftElm())
            return testing::AssertionFailure() << "row label " << k << " does not lead to its row's first cell";
    }
    return testing::AssertionSuccess();
}

ZPanelHeaderLabelElement* Label(ZPanelControlWrapList* labels, int k)
{
    ZPanelControlWrapElement* w = labels->GetIndexElement(k);
    return w ? static_cast<ZPanelHeaderLabelElement*>(w->GetZPanelControlElement()) : nullptr;
}

}  // namespace

TEST(ZTableCanpusPanelXGrid, LinesDeletedAndInsertedLeaveEveryReferenceOnACellOfThePool)
{
    SheetHost h(kDocument);
    ZTableCanpusPanelX* editor = h.Editor();
    ZTableCPXArea* area = h.Area();
    ASSERT_TRUE(PoolHolds(editor)) << "as loaded";
    ASSERT_EQ(editor->GetSuusikiList()->GetCount(), 2) << "the formulas in view";
    auto column = [&](int k) { return Label(area->GetFixRowElmList(), k); };
    auto row = [&](int k) { return Label(area->GetFixColumnElmList(), k); };
    const struct {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"column B deleted (a formula cell goes)", [&] { editor->DeleteColumn(column(2), 1); }},
        {"column A deleted (the rows' first cells go)", [&] { editor->DeleteColumn(column(1), 1); }},
        {"row 1 deleted (the columns' top cells go)", [&] { editor->DeleteRow(row(1), 1); }},
        {"row 1 deleted again (the other formula goes)", [&] { editor->DeleteRow(row(1), 1); }},
        {"a column inserted before A", [&] { editor->InsertColumn(column(1), 1); }},
        {"a row inserted before 1", [&] { editor->InsertRow(row(1), 2); }},
        {"reloaded", [&] { editor->InitEditList(); }},
        {"a column inserted after the reload", [&] { editor->InsertColumn(column(3), 1); }},
        {"a row inserted after the reload", [&] { editor->InsertRow(row(3), 1); }},
    };
    for (const auto& step : steps) {
        step.run();
        ASSERT_TRUE(PoolHolds(editor)) << step.what;
    }
    EXPECT_EQ(editor->GetSuusikiList()->GetCount(), 0);
}

namespace {
// Cells (row, column, caption) of a document, formulas flagged.
std::string Cells(const std::vector<std::tuple<int, int, std::string>>& cells)
{
    std::string sql = "BEGIN;";
    for (const auto& [row, column, caption] : cells)
        sql += "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,font,fontsize) VALUES ('" +
               std::to_string(row) + "-" + std::to_string(column) + "'," + std::to_string(row) + "," +
               std::to_string(column) + ",'" + caption + "','" + (caption.rfind('=', 0) == 0 ? "1" : "0") +
               "','ＭＳ Ｐゴシック',10);";
    return sql + "COMMIT;";
}

std::string Merge(int row, int column, int rbRow, int rbColumn)
{
    const std::string at = std::to_string(row) + "-" + std::to_string(column);
    const std::string rb = std::to_string(rbRow) + "-" + std::to_string(rbColumn);
    return "INSERT INTO tableconnecttable (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column) VALUES ('" + at + "'," +
           std::to_string(row) + "," + std::to_string(column) + ",'" + rb + "'," + std::to_string(rbRow) + "," +
           std::to_string(rbColumn) + ");";
}

// The captions of the first `count` labels of a header list.
std::string Captions(ZPanelControlWrapList* labels, int count)
{
    std::string out;
    for (int k = 1; k <= count; ++k) out += std::string(k > 1 ? " " : "") + Label(labels, k)->PeekCaption();
    return out;
}

// The merge of a key cell as "key: bottom-right" in sheet places, or "none".
std::string MergeOf(ZPanelTableEditElement* key)
{
    if (!key || !key->isConnectViewElm() || !key->GetRightBottomElement()) return "none";
    ZPanelTableEditElement* rb = key->GetRightBottomElement();
    return std::to_string(ZTableCanpusPanelX::RowOf(key)) + "-" + std::to_string(ZTableCanpusPanelX::ColumnOf(key)) +
           ": " + std::to_string(ZTableCanpusPanelX::RowOf(rb)) + "-" + std::to_string(ZTableCanpusPanelX::ColumnOf(rb));
}

// How many cells of the pool are hidden in a merge.
int Hidden(ZTableCanpusPanelX* editor)
{
    int n = 0;
    for (ZListXElement* l = editor->GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l)))
            n += static_cast<ZPanelTableEditElement*>(e)->isConnectHideElm() ? 1 : 0;
    return n;
}
}  // namespace

TEST(ZTableCanpusPanelXGrid, AnInsertedColumnRenumbersTheLabelsAndTheFormulasFollowTheirCells)
{
    // D1 adds B1 and C1; A1 names B1 only; F1 names B1 with its letters anchored.
    SheetHost h(Cells({{1, 1, "=B1"}, {1, 2, "2"}, {1, 3, "c"}, {1, 4, "=B1+C1"}, {1, 6, "=$B1"}}));
    ZTableCanpusPanelX* editor = h.Editor();
    ZTableCPXArea* area = h.Area();
    ZPanelTableEditElement* b1 = h.Cell(1, 2);
    ZPanelTableEditElement* oldC1 = h.Cell(1, 3);
    editor->InsertColumn(Label(area->GetFixRowElmList(), 3), 1);

    EXPECT_EQ(Captions(area->GetFixRowElmList(), 6), "A B C D E F");
    ZPanelTableEditElement* c1 = h.Cell(1, 3);
    EXPECT_STREQ(c1->PeekCaption(), "") << "the new column is empty";
    EXPECT_EQ(c1->GetLeftElm(), b1);
    EXPECT_EQ(c1->GetRightElm(), oldC1);
    EXPECT_EQ(h.Cell(1, 4), oldC1) << "the old C1 is D1 now";
    EXPECT_STREQ(h.Cell(1, 5)->PeekCaption(), "=B1+D1") << "each reference follows the cell it names";
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "=B1") << "a formula before the column, naming a cell before it";
    EXPECT_STREQ(h.Cell(1, 7)->PeekCaption(), "=$B1") << "anchored letters before the column stay";
    EXPECT_TRUE(PoolHolds(editor));
}

TEST(ZTableCanpusPanelXGrid, DeletingTheColumnAFormulaNamesLeavesAnErrorInIt)
{
    SheetHost h(Cells({{1, 1, "1"}, {1, 2, "=A1"}, {2, 3, "=B2*2"}}));
    ZTableCanpusPanelX* editor = h.Editor();
    editor->DeleteColumn(Label(h.Area()->GetFixRowElmList(), 1), 1);
    EXPECT_EQ(Captions(h.Area()->GetFixRowElmList(), 3), "A B C") << "numbered again from the view's first column";
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "=colmunerror1");
    EXPECT_STREQ(h.Cell(2, 2)->PeekCaption(), "=A2*2");
    EXPECT_EQ(h.Shows(1, 1), "error");

    editor->DeleteRow(Label(h.Area()->GetFixColumnElmList(), 1), 1);
    EXPECT_EQ(Captions(h.Area()->GetFixColumnElmList(), 3), "1 2 3");
    EXPECT_STREQ(h.Cell(1, 2)->PeekCaption(), "=A1*2");
    EXPECT_TRUE(PoolHolds(editor));
}

// A merged block B2:C3 loses the line of its bottom-right cell and ends a line earlier,
// or the line of its key and is no merge any more; columns and rows alike.
TEST(ZTableCanpusPanelXGrid, MergesShrinkOrDissolveWithTheirDeletedLines)
{
    const struct {
        const char* what;
        bool columns;
        int line;              // the grid position deleted
        const char* merge;     // what the key at B2 holds after
        int hidden;            // merged cells hidden after
    } cases[] = {
        {"column C (bottom-right)", true, 3, "2-2: 3-2", 1},
        {"column B (the key)", true, 2, "none", 0},
        {"row 3 (bottom-right)", false, 3, "2-2: 2-3", 1},
        {"row 2 (the key)", false, 2, "none", 0},
    };
    for (const auto& c : cases) {
        SheetHost h(Cells({{2, 2, "key"}, {1, 5, "x"}}) + Merge(2, 2, 3, 3));
        ZTableCanpusPanelX* editor = h.Editor();
        ASSERT_EQ(MergeOf(h.Cell(2, 2)), "2-2: 3-3") << c.what;
        ASSERT_EQ(Hidden(editor), 3) << c.what;
        ZPanelControlWrapList* labels = c.columns ? h.Area()->GetFixRowElmList() : h.Area()->GetFixColumnElmList();
        if (c.columns) editor->DeleteColumn(Label(labels, c.line), 1);
        else editor->DeleteRow(Label(labels, c.line), 1);
        EXPECT_EQ(MergeOf(h.Cell(2, 2)), c.merge) << c.what;
        EXPECT_EQ(Hidden(editor), c.hidden) << c.what;
        EXPECT_EQ(h.Area()->GetConnectKeyElmList()->GetCount(), c.hidden ? 1 : 0) << c.what;
        EXPECT_TRUE(PoolHolds(editor)) << c.what;
    }
}

TEST(ZTableCanpusPanelXGrid, ARowInsertedAboveTheFirstIsLinkedToIt)
{
    SheetHost h(Cells({{1, 1, "a"}, {1, 2, "b"}, {2, 1, "=A1"}}));
    ZTableCanpusPanelX* editor = h.Editor();
    ZTableCPXArea* area = h.Area();
    std::vector<ZPanelTableEditElement*> first;
    for (int c = 1; c <= 3; ++c) first.push_back(h.Cell(1, c));
    editor->InsertRow(Label(area->GetFixColumnElmList(), 1), 1);

    EXPECT_EQ(Captions(area->GetFixColumnElmList(), 4), "1 2 3 4");
    for (int c = 1; c <= 3; ++c) {
        ZPanelTableEditElement* fresh = h.Cell(1, c);
        ASSERT_NE(fresh, first[static_cast<size_t>(c - 1)]) << c;
        EXPECT_STREQ(fresh->PeekCaption(), "") << c;
        EXPECT_EQ(fresh->GetBottomElm(), first[static_cast<size_t>(c - 1)]) << c;
        EXPECT_EQ(first[static_cast<size_t>(c - 1)]->GetTopElm(), fresh) << c;
        EXPECT_EQ(fresh->GetTopElm(), nullptr) << c;
        EXPECT_EQ(fresh->GetLeftElm(), c > 1 ? h.Cell(1, c - 1) : nullptr) << c;
    }
    EXPECT_EQ(h.Cell(2, 1), first[0]) << "the old first row is row 2";
    EXPECT_STREQ(h.Cell(3, 1)->PeekCaption(), "=A2") << "its formula follows A1 down";
    EXPECT_TRUE(PoolHolds(editor));
}

// Two pictures, anchored at C3 and at C6; row 3 (column C) is deleted from the grid, the
// grid laid out and painted again: the picture of row 3 goes with its row (as a deleted line takes its
// pictures from the document), and the other keeps its cell. No picture is left holding
// a freed cell, which its delete and move commands would read.
TEST(ZTableCanpusPanelXGrid, APictureAnchoredInADeletedLineGoesWithIt)
{
    TempDir pictures("gridpicture");
    const std::string red = pictures.File("red.png"), blue = pictures.File("blue.png");
    std::vector<uint32_t> dots(20 * 10, 0xD02020);
    ASSERT_TRUE(SavePng(WideOf(red), dots.data(), 20, 10));
    std::fill(dots.begin(), dots.end(), 0x2020D0);
    ASSERT_TRUE(SavePng(WideOf(blue), dots.data(), 20, 10));
    for (bool columns : {false, true}) {
        SheetHost h(Cells({{3, 3, "c3"}, {6, 3, "c6"}}) +
                    "INSERT INTO tablegazoutable (gazouid,row,column,path,range_left,range_top) VALUES (1,3,3,'" + red +
                    "',4,4),(2,6,3,'" + blue + "',4,4);");
        ZTableCanpusPanelX* editor = h.Editor();
        ZTableCPXArea* area = h.Area();
        ASSERT_EQ(editor->GetGazouPanelElmList()->GetCount(), 2);
        ZPanelTableEditElement* c6 = h.Cell(6, 3);
        const POINT at = h.Centre(h.Cell(3, 3));
        area->Draw();
        EXPECT_EQ(Capture(area->GetMemHDC(), RECT{0, 0, area->ClientWidth(), area->ClientHeight()}).At(at.x - 20, at.y - 3),
                  RGB(0xD0, 0x20, 0x20))
            << "the picture of C3 is drawn";

        if (columns) editor->DeleteColumn(Label(area->GetFixRowElmList(), 3), 1);
        else editor->DeleteRow(Label(area->GetFixColumnElmList(), 3), 1);
        // The caller lays the grid out again and paints it.
        editor->OnSizeControl(editor->GetHWND(), 1, 1);
        area->Draw();
        InvalidateRect(area->GetHWND(), nullptr, FALSE);
        const char* what = columns ? "column C deleted" : "row 3 deleted";
        std::set<ZPanelControlElement*> pool;
        for (ZListXElement* l = editor->GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
            for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l))) pool.insert(e);
        std::vector<ZPanelGazouPngElement*> left;
        for (ZListXElement* e = editor->GetGazouPanelElmList()->GetFirstElement(); e; e = e->GetNextElement())
            left.push_back(static_cast<ZPanelGazouPngElement*>(static_cast<ZPanelControlElement*>(e)));
        for (ZPanelGazouPngElement* p : left)
            EXPECT_TRUE(pool.count(p->GetLeftTopElm())) << what << ": picture " << p->GetId() << " holds a freed cell";
        ASSERT_EQ(left.size(), columns ? 0u : 1u) << what;
        if (!columns) {
            EXPECT_EQ(left[0]->GetLeftTopElm(), c6) << what << ": the other picture keeps its cell";
        }
        EXPECT_EQ(area->GetGazouMouseCheckList()->GetCount(), static_cast<int>(left.size())) << what;
        const Pixels seen = Capture(area->GetMemHDC(), RECT{0, 0, area->ClientWidth(), area->ClientHeight()});
        EXPECT_NE(seen.At(at.x - 20, at.y - 3), RGB(0xD0, 0x20, 0x20)) << what << ": the picture of C3 is gone";
        if (!columns) SaveGallery("ZTableCanpusPanelXGrid-picture-row-deleted", h.AreaWindow());
    }
}

namespace {
// Whether `e` is an element of the list: pointers compared, nothing read through `e`.
bool Among(ZPanelControlWrapList* list, const void* e)
{
    for (ZPanelControlElement* x : canvas::Refs(list))
        if (x == e) return true;
    return false;
}

bool InPool(ZTableCanpusPanelX* editor, const void* e)
{
    for (ZListXElement* l = editor->GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
        if (Among(static_cast<ZPanelControlWrapList*>(l), e)) return true;
    return false;
}

// Whether the focus entry is null or an entry of the area's focus list or navigation grid.
bool FocusEntryStands(ZTableCPXArea* area)
{
    const ZPanelControlWrapElement* focus = area->GetFocusWrapElement();
    if (!focus) return true;
    auto holds = [&](ZPanelControlWrapList* list) {
        for (ZListXElement* w = list->GetFirstElement(); w; w = w->GetNextElement())
            if (w == focus) return true;
        return false;
    };
    if (holds(area->GetFocusElmList())) return true;
    for (ZListXElement* l = area->GetKeyDownListList()->GetFirstElement(); l; l = l->GetNextElement())
        if (holds(static_cast<ZPanelControlWrapList*>(l))) return true;
    return false;
}
}  // namespace

// The first and the last column in view, then the first and the last row in view, deleted
// from the grid, and a formula's value asked after each: the view's first and last
// headers are labels of the grid again, never a deleted one, and the formula is computed
// through them. The cell a user hovered, focused and opened into the formula bar in a
// deleted first line is let go by the area and the bar.
TEST(ZTableCanpusPanelXGrid, AfterTheFirstAndLastLinesInViewGoTheViewHoldsOnlyLabelsOfTheGrid)
{
    // C3 adds D3 and D4: no line deleted holds any of them.
    SheetHost h(Cells({{1, 1, "a"}, {3, 3, "=D3+D4"}, {3, 4, "4"}, {4, 4, "6"}}));
    ZTableCanpusPanelX* editor = h.Editor();
    ZTableCPXArea* area = h.Area();
    ZPanelTableSansyoEditElement* field = h.Tools()->GetCellEd();
    auto* fieldEdit = dynamic_cast<ZSansyoEditInCanpus*>(field->GetZEdit());
    ASSERT_NE(fieldEdit, nullptr);
    ASSERT_EQ(std::atof(h.Shows(3, 3).c_str()), 10) << "as loaded";
    const struct {
        const char* what;
        bool columns;
        bool last;           // the last line in view, else the first
        int row, column;     // the formula's place after the delete
    } steps[] = {
        {"the first column", true, false, 3, 2},
        {"the last column in view", true, true, 3, 2},
        {"the first row", false, false, 2, 2},
        {"the last row in view", false, true, 2, 2},
    };
    for (const auto& s : steps) {
        ZPanelControlWrapList* labels = s.columns ? editor->GetRowHeaderWrapList() : editor->GetColumnHeaderWrapList();
        ZPanelHeaderLabelElement* gone = s.columns ? (s.last ? editor->GetLastColumnHeader() : editor->GetFirstColumnHeader())
                                                   : (s.last ? editor->GetLastRowHeader() : editor->GetFirstRowHeader());
        ASSERT_TRUE(Among(labels, gone)) << s.what;
        ASSERT_NE(Label(labels, 2), gone) << s.what << ": the view shows more than one line";
        const void* goneCell = gone->GetLinkedElm();
        if (!s.last) {
            // The line's first cell hovered, pressed and opened as a user does it.
            auto* cell = static_cast<ZPanelTableEditElement*>(gone->GetLinkedElm());
            const POINT p = h.Centre(cell);
            input::MovePointer(h.AreaWindow(), p.x, p.y);
            input::Hover(h.AreaWindow(), p.x, p.y);
            input::DoubleClick(h.AreaWindow(), p.x, p.y);
            ASSERT_EQ(area->GetMouseOnElement(), cell) << s.what;
            ASSERT_EQ(area->GetFocusElement(), cell) << s.what;
            ASSERT_EQ(field->GetSansyoEdit(), cell) << s.what;
        }
        if (s.columns) editor->DeleteColumn(gone, 1);
        else editor->DeleteRow(gone, 1);

        EXPECT_EQ(editor->GetFirstColumnHeader(), Label(editor->GetRowHeaderWrapList(), 1)) << s.what;
        EXPECT_EQ(editor->GetFirstRowHeader(), Label(editor->GetColumnHeaderWrapList(), 1)) << s.what;
        EXPECT_TRUE(Among(editor->GetRowHeaderWrapList(), editor->GetLastColumnHeader())) << s.what;
        EXPECT_TRUE(Among(editor->GetColumnHeaderWrapList(), editor->GetLastRowHeader())) << s.what;
        EXPECT_NE(static_cast<const void*>(area->GetMouseOnElement()), goneCell) << s.what << ": the hovered cell is let go";
        EXPECT_TRUE(FocusEntryStands(area)) << s.what << ": the focus is an entry of the area's lists";
        EXPECT_TRUE(!field->GetSansyoEdit() || InPool(editor, field->GetSansyoEdit())) << s.what;
        EXPECT_TRUE(!fieldEdit->GetSansyoElm() || InPool(editor, fieldEdit->GetSansyoElm())) << s.what;
        EXPECT_TRUE(PoolHolds(editor)) << s.what;

        EXPECT_STREQ(h.Cell(s.row, s.column)->PeekCaption(), s.row == 3 ? "=C3+C4" : "=C2+C3") << s.what;
        const std::string value = h.Shows(s.row, s.column);
        EXPECT_EQ(std::atof(value.c_str()), 10) << s.what << ": the formula shows " << value;
    }
}
