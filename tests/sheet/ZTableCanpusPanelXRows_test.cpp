// The spreadsheet editor's rows of the history tables, in a host on small documents: each
// builder's rows name the columns of its statement in order and read back through the
// store once run; the editor's own commands write through them; a cell row applied to a
// cell; rows copied under a new place; the rows of a paste; one cell pasted on screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SQLList.h"
#include "SheetHost.h"
#include "ZFontInfoListX.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZSuusikiRowColList.h"
#include "canvas/CanvasRefs.h"

using namespace sheettest;

namespace {
using Editor = ZTableCanpusPanelX;

// The column names of an INSERT's first bracket.
std::vector<std::string> StatementColumns(const char* text)
{
    std::string s = text;
    // Takes the text between the first opening and the first closing bracket and drops the spaces:
    // "(a, b) VALUES (?,?)" gives "a" and "b". Both brackets must be there.
    const size_t open = s.find('('), close = s.find(')');
    std::vector<std::string> out;
    std::string name;
    for (char c : s.substr(open + 1, close - open - 1)) {
        if (c == ',') {
            out.push_back(name);
            name.clear();
        } else if (c != ' ') {
            name += c;
        }
    }
    // No comma follows the last name, so the loop has not stored it yet.
    out.push_back(name);
    return out;
}

// The pointers lead into the list and are not copies, so they may be used only while the list
// lives and has not been emptied.
std::vector<SQLListRow*> Rows(SQLList& list)
{
    std::vector<SQLListRow*> out;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) out.push_back(static_cast<SQLListRow*>(e));
    return out;
}

// Keeps the order of the row and any repeated name. The order is compared with the statement's
// columns, and the paste test relies on the repeats.
std::vector<std::string> Names(SQLListRow* row)
{
    std::vector<std::string> out;
    for (ZListXElement* e = row->GetFirstElement(); e; e = e->GetNextElement())
        out.push_back(static_cast<SQLListElement*>(e)->GetKey());
    return out;
}

std::string Value(SQLListRow* row, const char* name)
{
    SQLListElement* e = row->GetKeyElement(name);
    if (!e) return "<none>";
    return e->GetDataGata() == SQL_TYPE_INTEGER ? std::to_string(e->GetValue()) : std::string(e->GetText());
}

// Adds one entry for each byte, so the text must be plain ASCII: "abc" gives three entries. It
// appends to what the cell already has; a test that wants to replace the characters has to empty
// the list first.
void Colour(ZPanelTableEditElement* cell, const char* text, COLORREF c)
{
    for (const char* p = text; *p; ++p) {
        ZFontInfoListXElement* e = cell->GetFontInfoLi()->CreateElm();
        e->SetCr(c);
        const char one[2] = {*p, 0};
        e->SetModiStr(one);
    }
}

// Adds a reference as an offset from the cell, not as a place. For B2, -1,-1 is A1 and 1,1 is C3,
// the two cells its formula names in the first test.
void Refer(ZPanelTableEditElement* cell, int rows, int columns)
{
    ZSuusikiRowColElement* r = cell->GetSuusikiRowColList()->CreateZSuusikiRowColList();
    r->SetSansyoRow(rows);
    r->SetSansyoCol(columns);
}
}  // namespace

// Runs every builder against its own statement, then reads the same step back through the store.
// The rows of all cases gather in one step, so the checks after the loop see them together.
TEST(ZTableCanpusPanelXRows, EachBuilderFillsTheColumnsOfItsStatementAndItsRowsReadBack)
{
    SheetHost h;
    Editor* e = h.Editor();
    // Opens step 1, the number the builders put into `updnum`.
    e->AddUpdCnt();
    ZPanelTableEditElement* b2 = h.Cell(2, 2);
    ZPanelTableEditElement* c3 = h.Cell(3, 3);
    b2->SetCaption("=A1+C3");
    b2->IsSuusikiBl(1);
    b2->SetLeftSenBl(1);
    b2->GetLeftPStyle()[0] = 1;
    b2->GetLeftPStyle()[1] = 1;
    b2->SetLeftCStyle(2);
    b2->SetKanmaIchi(3);
    Colour(b2, "abc", RGB(255, 0, 0));
    Refer(b2, -1, -1);
    Refer(b2, 1, 1);
    ZPanelGazouPngElement picture;
    picture.SetId(7);
    picture.SetPath("C:\\pictures\\a.png");
    picture.SetRangeLeft(4);
    picture.SetRangeTop(5);
    ZPanelGazouPngElement removed;
    removed.SetId(8);
    removed.SetPath("C:\\pictures\\b.png");

    // One builder with its statement: `statement` writes the SQL into the caller's buffer, `build`
    // fills an empty list from the cells above, and `rows` is how many rows must come out.
    struct Case {
        const char* what;
        void (*statement)(char*);
        std::function<void(SQLList*)> build;
        size_t rows;
    };
    // The three cell cases write to different places, 2-2, 9-4 and 5-3, so none replaces another
    // and each can be read back alone. Each marker case follows the builder that writes real
    // values for the same kind of row.
    const Case cases[] = {
        {"cell", &Editor::InsertElmText, [&](SQLList* l) { e->CreateSQRowElm(l, b2); }, 1},
        {"cell at", &Editor::InsertElmText, [&](SQLList* l) { e->CreateSQRowElm(l, b2, 9, 4); }, 1},
        {"new cell", &Editor::InsertElmText, [&](SQLList* l) { e->CreateSQRowElm(l, "x", 5, 3); }, 1},
        {"characters", &Editor::InsertElmFontColor, [&](SQLList* l) { e->CreateSQRowFontInfoElm(l, b2); }, 3},
        {"no characters", &Editor::InsertElmFontColor, [&](SQLList* l) { e->CreateSQRowFontInfoElm(l, c3); }, 0},
        {"character marker", &Editor::InsertElmNullFontColor,
         [&](SQLList* l) { e->CreateNullSQRowFontInfoElm(l, c3); }, 1},
        {"references", &Editor::InsertElmSuusiki, [&](SQLList* l) { e->CreateSQRowSuusikiElm(l, b2, 6, 6); }, 2},
        {"reference marker", &Editor::InsertElmNullSuusiki, [&](SQLList* l) { e->CreateNullSQRowSuusikiElm(l, c3); },
         1},
        {"merge", &Editor::InsertElmConnect, [&](SQLList* l) { e->CreateSQRowConnectElm(l, b2, c3); }, 1},
        {"merge marker", &Editor::InsertElmUnConnect, [&](SQLList* l) { e->CreateSQRowUnConnectElm(l, c3); }, 1},
        {"picture", &Editor::InsertElmGazou, [&](SQLList* l) { e->CreateSQRowGazouElm(l, c3, &picture); }, 1},
        {"picture marker", &Editor::InsertElmNullGazou,
         [&](SQLList* l) { e->CreateNullSQRowGazouElm(l, c3, &removed); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One buffer size serves every statement here; the check after the loop ties that size to
        // the text of the cell statement.
        char statement[Editor::kInsertElmTextSize];
        c.statement(statement);
        SQLList list;
        c.build(&list);
        ASSERT_EQ(Rows(list).size(), c.rows);
        for (SQLListRow* row : Rows(list)) {
            // Order matters as well as the set of names: the rows have to follow the columns of
            // the statement one by one.
            EXPECT_EQ(Names(row), StatementColumns(statement));
            EXPECT_EQ(Value(row, "updnum"), "1");
        }
        // The result is a success flag and not a row count: it is 1 for three rows and also for
        // the empty list of "no characters".
        EXPECT_EQ(e->ExecHistoryRows(statement, &list), 1);
    }
    char text[Editor::kInsertElmTextSize];
    Editor::InsertElmText(text);
    // The constant is exactly the length of the cell statement with its closing zero, so a change
    // to that statement has to change the constant too.
    EXPECT_EQ(std::strlen(text) + 1, size_t{Editor::kInsertElmTextSize});
    EXPECT_EQ(StatementColumns(text).size(), 41u);

    // What the rows say, as the store reads it back at the step.
    sqlite3* db = h.Memory();
    sheetstore::CellRecord r;
    ASSERT_TRUE(sheetstore::CellAt(db, 1, 2, 2, &r));
    EXPECT_EQ(r.data.caption, "=A1+C3");
    EXPECT_EQ(r.data.formula, 1);
    EXPECT_EQ(r.data.kanmaIchi, 3);
    // Edge 0 is the left line, set on B2 above; its three style numbers come back as one named
    // pattern.
    EXPECT_EQ(r.data.edges[0].on, 1);
    EXPECT_EQ(r.data.edges[0].pattern, "点線1");
    EXPECT_EQ(r.data.copyRow, 2);
    ASSERT_TRUE(sheetstore::CellAt(db, 1, 9, 4, &r)) << "a cell's row at another place";
    EXPECT_EQ(r.data.copyRow, 2) << "copied from the cell's own place";
    ASSERT_TRUE(sheetstore::CellAt(db, 1, 5, 3, &r));
    EXPECT_EQ(r.data.caption, "x");
    EXPECT_EQ(r.data.formula, 0);
    EXPECT_EQ(r.data.copyRow, 0) << "a new cell is copied from nowhere";
    EXPECT_EQ(r.data.copyColumn, 0);
    EXPECT_EQ(r.data.edges[0].on, 0);
    std::string chars;
    // The default range takes in the whole step. The marker written for C3 is therefore covered as
    // well, and must add no character to the result.
    for (const sheetstore::CharAt& c : sheetstore::Chars(db, 1, sheetstore::Range{}))
        chars += std::to_string(c.row) + "-" + std::to_string(c.column) + ":" + c.c.moji + " ";
    EXPECT_EQ(chars, "2-2:a 2-2:b 2-2:c ");
    std::string refs;
    for (const sheetstore::RefAt& a : sheetstore::Refs(db, 1, sheetstore::Range{}))
        refs += std::to_string(a.row) + "-" + std::to_string(a.column) + ":" + std::to_string(a.ref.rows) + "," +
                std::to_string(a.ref.columns) + " ";
    // The references were written for place 6-6 but keep the offsets of B2, because they are
    // relative to whichever cell holds them.
    EXPECT_EQ(refs, "6-6:-1,-1 6-6:1,1 ");
    const std::vector<sheetstore::Merge> merges = sheetstore::Merges(db, 1, sheetstore::Range{});
    ASSERT_EQ(merges.size(), 1u) << "a marker merges nothing";
    // Row and column are folded into one number: 3 * 100 + 3 is 303, the cell C3.
    EXPECT_EQ(merges[0].rbRow * 100 + merges[0].rbColumn, 303);
    const std::vector<sheetstore::Picture> pictures = sheetstore::Pictures(db, 1);
    ASSERT_EQ(pictures.size(), 1u) << "a removed picture is none";
    EXPECT_EQ(pictures[0].id, 7);
    EXPECT_EQ(pictures[0].row * 100 + pictures[0].column, 303);
    EXPECT_EQ(pictures[0].rangeTop, 5);
    EXPECT_EQ(Query(h.base, "SELECT count(*) FROM tabledatatable;"), "0") << "the document is written only by a save";
}

// When headers are selected, the size goes to them and not to the header handed in; with no
// selection it goes to the header handed in.
TEST(ZTableCanpusPanelXRows, HeaderSizesGoToTheSelectedHeadersInTheirOrder)
{
    SheetHost h;
    Editor* e = h.Editor();
    e->AddUpdCnt();
    std::vector<ZPanelControlElement*> columns;
    for (ZPanelControlElement* c : canvas::Refs(e->GetRowHeaderWrapList())) {
        if (columns.size() == 5) break;
        columns.push_back(c);
    }
    ZPanelControlWrapList* selected = h.Area()->GetResizeColumnFixList();
    // The indexes count from 0, so 3, 1 and 4 are the columns 4, 2 and 5. They are out of order on
    // purpose, to show that the rows keep the order of selection.
    for (int i : {3, 1, 4}) selected->AddZPanelControlWrapElement(columns[i]);
    SQLList list;
    e->CreateSQRowColumnWidth(&list, columns[0], 90);
    std::string rows;
    for (SQLListRow* r : Rows(list)) rows += Value(r, "column") + "=" + Value(r, "width") + " ";
    EXPECT_EQ(rows, "4=90 2=90 5=90 ");
    // Building the rows also sets the width of the headers themselves, before any row is run.
    EXPECT_EQ(columns[3]->GetWidth(), 90);
    EXPECT_NE(columns[0]->GetWidth(), 90) << "the header resized is not among the selected";
    selected->Release();
    selected->initialize();

    SQLList one;
    // No row header is selected, so the one row built is for the header given, row 7.
    e->CreateSQRowRowHeight(&one, h.Cell(7, 1)->GetRowLb(), 33);
    ASSERT_EQ(Rows(one).size(), 1u);
    EXPECT_EQ(Value(Rows(one)[0], "row"), "7");
    char statement[Editor::kInsertElmTextSize];
    Editor::InsertElmRowHeight(statement);
    EXPECT_EQ(e->ExecHistoryRows(statement, &one), 1);
    EXPECT_EQ(sheetstore::Sizes(h.Memory(), 1, sheet::Axis::Row, 1, 10).at(7), 33);
    // The text is valid SQL on a history table, but it is not one of the builders' statements, so
    // it is refused with 0.
    EXPECT_EQ(e->ExecHistoryRows("DELETE FROM history_tabledatatable;", &one), 0) << "only the builders' statements run";
}

// Records cells over two steps. Within a step the last write of a cell replaces its earlier rows
// in the cell, character and reference tables; across steps the older rows stay, which is what
// undo reads.
TEST(ZTableCanpusPanelXRows, CellsAreRecordedThroughTheBuildersWithStalePositionsMarked)
{
    SheetHost h;
    Editor* e = h.Editor();
    ZPanelTableEditElement* b2 = h.Cell(2, 2);
    e->AddUpdCnt();
    // Only the caption is set and no reference is added by hand: recording has to work out the
    // three references from the formula.
    b2->SetCaption("=A1+A2+A3");
    b2->IsSuusikiBl(1);
    Colour(b2, "xyz", RGB(0, 0, 255));
    ASSERT_EQ(e->RecordCells({b2}), 1);
    EXPECT_EQ(b2->GetSuusikiRowColList()->GetCount(), 3) << "the references follow the formula's text";
    EXPECT_EQ(sheetstore::Refs(h.Memory(), 1, sheetstore::Range{}).size(), 3u);

    e->AddUpdCnt();
    b2->SetCaption("=A1");
    // The helper appends, so without emptying the list the cell would hold "xyzq" and not "q".
    b2->GetFontInfoLi()->Release();
    b2->GetFontInfoLi()->initialize();
    Colour(b2, "q", RGB(0, 0, 255));
    ASSERT_EQ(e->RecordCells({b2, b2}), 1) << "a cell given twice is written once";
    b2->SetCaption("=A2");
    // Shortens nothing this time: one reference and one character are replaced by one of each, and
    // the checks below would find two if the first write had stayed.
    ASSERT_EQ(e->RecordCells({b2}), 1) << "a second write in the step replaces the first";
    sheetstore::CellRecord r;
    ASSERT_TRUE(sheetstore::CellAt(h.Memory(), 2, 2, 2, &r));
    EXPECT_EQ(r.data.caption, "=A2");
    ASSERT_EQ(r.chars.size(), 1u);
    EXPECT_EQ(r.chars[0].moji, "q");
    ASSERT_EQ(r.refs.size(), 1u);
    // Seen from B2, A2 is in the same row and one column to the left, hence 0 and -1.
    EXPECT_EQ(r.refs[0].rows, 0);
    EXPECT_EQ(r.refs[0].columns, -1);
    sqlite3_stmt* st = nullptr;
    // Counts the raw rows, since reading one cell through the store would not tell whether three
    // writes had left more than one.
    sqlite3_prepare_v2(h.Memory(), "SELECT count(*) FROM history_tabledatatable WHERE updnum = 2;", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    // Going back from step 2 to step 1 must restore the caption together with its three
    // characters.
    e->ModoruHistory();
    EXPECT_STREQ(h.Cell(2, 2)->PeekCaption(), "=A1+A2+A3");
    EXPECT_EQ(h.Cell(2, 2)->GetFontInfoLi()->GetCount(), 3);
}

TEST(ZTableCanpusPanelXRows, ACellRowAppliesItsPresentValuesToTheCellInView)
{
    SheetHost h;
    Editor* e = h.Editor();
    // Makes a row that holds a place and nothing else; values are added by the caller. Left as it
    // is, it serves as a marker row.
    auto row = [](SQLList* list, int r, int c) {
        SQLListRow* made = list->CreateElm();
        made->CreateElm("row", SQL_TYPE_INTEGER)->SetValue(r);
        made->CreateElm("column", SQL_TYPE_INTEGER)->SetValue(c);
        return made;
    };
    // The search for the cell starts at this entry of the visible cells and goes towards the end
    // of the list.
    ZPanelControlWrapElement* first =
        static_cast<ZPanelControlWrapElement*>(e->GetVisibleCellList()->GetFirstElement());
    SQLList list;
    SQLListRow* full = row(&list, 3, 2);
    full->CreateElm("caption", SQL_TYPE_TEXT)->SetText("=B1*2");
    full->CreateElm("suusikibl", SQL_TYPE_TEXT)->SetText("1");
    full->CreateElm("kanmaichi", SQL_TYPE_INTEGER)->SetValue(12);
    full->CreateElm("haikeicolor", SQL_TYPE_TEXT)->SetText("0,128,255");
    full->CreateElm("top_sen", SQL_TYPE_TEXT)->SetText("1");
    full->CreateElm("top_pstyle_cstyle", SQL_TYPE_TEXT)->SetText("破線1");
    // Taken before the row is applied, so the checks measure the change and do not depend on what
    // the list held.
    const int listed = e->GetSuusikiList()->GetCount();
    ZPanelTableEditElement* cell = e->ElmSetSqrow(full, first);
    ASSERT_EQ(cell, h.Cell(3, 2));
    EXPECT_STREQ(cell->PeekCaption(), "=B1*2");
    EXPECT_EQ(cell->IsSuusikiBl(), 1);
    EXPECT_EQ(e->GetSuusikiList()->GetCount(), listed + 1) << "a formula cell joins the formula-cell list";
    // Decimal places are held between -1 and 8: the 12 given here becomes 8, and the -5 further
    // down becomes -1.
    EXPECT_EQ(cell->GetKanmaIchi(), 8) << "decimal places are clamped";
    EXPECT_EQ(cell->GetBackGroundC()->GetDefCr(), RGB(0, 128, 255));
    EXPECT_EQ(cell->GetTopSenBl(), 1);
    // The one pattern name in the row is split back into the numbers the cell draws with, the
    // reverse of what the builders do.
    EXPECT_EQ(cell->GetTopCStyle(), 6);
    EXPECT_EQ(cell->GetTopPStyle(0), 6u);

    // The same place again without values: absent columns must leave the cell alone instead of
    // resetting it, and the formula cell must not be listed twice.
    SQLListRow* marker = row(&list, 3, 2);
    ASSERT_EQ(e->ElmSetSqrow(marker, first), cell);
    EXPECT_STREQ(cell->PeekCaption(), "=B1*2") << "a marker row changes nothing";
    EXPECT_EQ(cell->GetKanmaIchi(), 8);
    EXPECT_EQ(e->GetSuusikiList()->GetCount(), listed + 1);

    SQLListRow* low = row(&list, 4, 2);
    low->CreateElm("kanmaichi", SQL_TYPE_INTEGER)->SetValue(-5);
    ASSERT_NE(e->ElmSetSqrow(low, first), nullptr);
    EXPECT_EQ(h.Cell(4, 2)->GetKanmaIchi(), -1);
    EXPECT_EQ(e->ElmSetSqrow(row(&list, 3000, 2), first), nullptr) << "a row out of view finds no cell";
    // Starting from the last visible entry, B2 lies behind the start and is not found, although it
    // is in view.
    EXPECT_EQ(e->ElmSetSqrow(row(&list, 2, 2), static_cast<ZPanelControlWrapElement*>(
                                                     e->GetVisibleCellList()->GetLastElement())),
              nullptr)
        << "only cells from the start on are looked at";
}

// Each copy takes the names and values of its source row and overwrites the ones that tell place
// and step. The calls are static, so no host is needed.
TEST(ZTableCanpusPanelXRows, CopiesOfResultRowsTakeTheirNewPlace)
{
    SQLList source;
    SQLListRow* cell = source.CreateElm();
    cell->CreateElm("rowcolumn", SQL_TYPE_TEXT)->SetText("2-3");
    cell->CreateElm("row", SQL_TYPE_INTEGER)->SetValue(2);
    cell->CreateElm("column", SQL_TYPE_INTEGER)->SetValue(3);
    cell->CreateElm("caption", SQL_TYPE_TEXT)->SetText("kept");
    cell->CreateElm("updnum", SQL_TYPE_INTEGER)->SetValue(0);
    SQLListRow* chars = source.CreateElm();
    chars->CreateElm("rowcolumnf_ind_id", SQL_TYPE_TEXT)->SetText("2-3-2");
    chars->CreateElm("row", SQL_TYPE_INTEGER)->SetValue(2);
    chars->CreateElm("column", SQL_TYPE_INTEGER)->SetValue(3);
    chars->CreateElm("f_ind", SQL_TYPE_INTEGER)->SetValue(2);
    SQLListRow* merge = source.CreateElm();
    for (const char* n : {"rowcolumn", "rb_rowcolumn"}) merge->CreateElm(n, SQL_TYPE_TEXT)->SetText("");
    for (const char* n : {"row", "column", "rb_row", "rb_column", "updnum"}) merge->CreateElm(n, SQL_TYPE_INTEGER);
    SQLListRow* ref = source.CreateElm();
    ref->CreateElm("rowcolumns_ind_id", SQL_TYPE_TEXT)->SetText("");
    for (const char* n : {"row", "column", "s_ind", "sansyorow", "sansyocol", "updnum"}) ref->CreateElm(n, SQL_TYPE_INTEGER);
    // The source already has the index that the copy is given below, 3.
    ref->GetKeyElement("s_ind")->SetValue(3);

    SQLList out;
    Editor::CopySetSqrow(&out, 5, 4, 9, cell);
    Editor::CopySetSqrowFontInfo(&out, 5, 4, 2, 9, chars);
    // The place 5-4 comes first, then the bottom-right cell 6-7, then the step 9; both joined keys
    // have to be rebuilt from these numbers.
    Editor::CopySetSqrowConnect(&out, 5, 4, 6, 7, 9, merge);
    // After the place 5-4 come the index 3, the offsets -1 and 2, and the step 9. The index also
    // ends the joined key, "5-4-3".
    Editor::CopySetSqrowSuusiki(&out, 5, 4, 3, -1, 2, 9, ref);
    const std::vector<SQLListRow*> rows = Rows(out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Names(rows[0]), Names(cell)) << "the source's values in its order";
    EXPECT_EQ(Value(rows[0], "rowcolumn") + " " + Value(rows[0], "caption") + " " + Value(rows[0], "updnum"),
              "5-4 kept 9");
    EXPECT_EQ(Value(rows[1], "rowcolumnf_ind_id") + " " + Value(rows[1], "f_ind") + " " + Value(rows[1], "row"),
              "5-4-2 2 5");
    EXPECT_EQ(Value(rows[2], "rb_rowcolumn") + " " + Value(rows[2], "rb_row") + " " + Value(rows[2], "rb_column"),
              "6-7 6 7");
    EXPECT_EQ(Value(rows[3], "rowcolumns_ind_id") + " " + Value(rows[3], "sansyorow") + " " +
                  Value(rows[3], "sansyocol") + " " + Value(rows[3], "s_ind") + " " + Value(rows[3], "updnum"),
              "5-4-3 -1 2 3 9");
    EXPECT_EQ(Value(cell, "rowcolumn"), "2-3") << "the source stays as it was";
}

TEST(ZTableCanpusPanelXRows, RowsOfAPasteAndRowsKeyedByTheLabels)
{
    SheetHost h;
    Editor* e = h.Editor();
    ZPanelTableEditElement* b2 = h.Cell(2, 2);
    b2->SetCaption("v");
    Colour(b2, "ab", RGB(1, 2, 3));
    Refer(b2, 0, -1);
    SQLList list;
    SQLListRow* row = list.CreateElm();
    // The place comes from the arguments, both as joined text and as numbers, while the values
    // come from B2. This is how a cell is written to a place other than its own.
    e->PasteEditTableDataBase(row, const_cast<char*>("7-3"), 7, 3, b2);
    const std::vector<std::string> names = Names(row);
    // Three keys and twice 37 values make 77 names: 0 to 2 are the keys, 3 to 39 the values for
    // the insert, 40 to 76 the same values for the update.
    ASSERT_EQ(names.size(), 3u + 2 * 37u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"rowcolumn", "row", "column"}));
    EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.begin() + 40),
              std::vector<std::string>(names.begin() + 40, names.end()))
        << "the values twice, for an insert and its update";
    EXPECT_EQ(names[3], "caption");
    EXPECT_EQ(names[39], "copymoto_column");
    SQLListRow* keys = list.CreateElm();
    e->PasteEditDeleteDataBase(keys, 7, 3);
    // Appends to the row it is given, so the two calls on one row leave both pairs of keys in it,
    // in call order.
    e->PasteEditFontInfoDeleteDataBase(keys, 8, 4);
    EXPECT_EQ(Names(keys), (std::vector<std::string>{"row", "column", "row", "column"}));
    SQLList chars, refs;
    e->PasteEditFontInfoInsertDataBase(&chars, 7, const_cast<char*>("7"), 3, const_cast<char*>("3"), b2);
    e->PasteEditSuusikiRowColInsertDataBase(&refs, 7, const_cast<char*>("7"), 3, const_cast<char*>("3"), b2);
    ASSERT_EQ(Rows(chars).size(), 2u);
    // The last part of the key counts from 1, so the second character, "b", ends in -2.
    EXPECT_EQ(Value(Rows(chars)[1], "rowcolumnf_ind_id") + " " + Value(Rows(chars)[1], "mojistr") + " " +
                  Value(Rows(chars)[1], "fontcolor"),
              "7-3-2 b 1,2,3");
    // Rows of a paste carry no step number, unlike the rows of the history builders.
    EXPECT_EQ(Value(Rows(chars)[1], "updnum"), "<none>");
    ASSERT_EQ(Rows(refs).size(), 1u);
    EXPECT_EQ(Value(Rows(refs)[0], "sansyocol"), "-1");

    SQLList labelled;
    SQLListRow* basic = labelled.CreateElm();
    e->SetBasicInsertElm(b2, basic);
    EXPECT_EQ(Value(basic, "rowcolumn") + " " + Value(basic, "row") + " " + Value(basic, "column"), "2-2 2 2");
    // Emptying the list also removes the row behind `basic`, so that row has to be read before
    // this call.
    e->SetFontInfoInsertElm(b2, &labelled);
    ASSERT_EQ(Rows(labelled).size(), 2u) << "the list is emptied first";
    EXPECT_EQ(Value(Rows(labelled)[0], "rowcolumnf_ind_id"), "2-2-1");
    e->SetSuusikiRowColInsertElm(b2, &labelled);
    ASSERT_EQ(Rows(labelled).size(), 1u);
    EXPECT_EQ(Value(Rows(labelled)[0], "rowcolumns_ind_id"), "2-2-1");
}

TEST(ZTableCanpusPanelXRows, TheRuledLinesOfTheRangeAreWrittenAtTheCurrentStep)
{
    SheetHost h;
    Editor* e = h.Editor();
    e->AddUpdCnt();
    h.Select({h.Cell(2, 2), h.Cell(2, 3), h.Cell(3, 2), h.Cell(3, 3)});
    // Gathers the selected cells into the list that the write below goes through, so it has to
    // come after the selection and before the write.
    h.Area()->PrepareKeisenHensyuList(h.Area()->GetKeisenListList());
    // Only two of the four selected cells get a line, yet all four must be written.
    for (ZPanelTableEditElement* c : {h.Cell(2, 2), h.Cell(3, 3)}) {
        c->SetBottomSenBl(1);
        c->SetBottomPenWidth(3);
    }
    e->SetKeisenListInsertElm();
    EXPECT_EQ(e->GetUpdCnt(), 1) << "no step of its own";
    sheetstore::CellRecord r;
    ASSERT_TRUE(sheetstore::CellAt(h.Memory(), 1, 3, 3, &r));
    // Edge 3 is the bottom line.
    EXPECT_EQ(r.data.edges[3].on, 1);
    EXPECT_EQ(r.data.edges[3].width, 3);
    EXPECT_EQ(sheetstore::Cells(h.Memory(), 1, sheetstore::Range{}).size(), 4u) << "every cell of the range";
    // The message is handled before the call returns, so the document can be queried on the next
    // line.
    SendMessageA(h.Tools()->GetHWND(), WM_COMMAND, ZTOOL_SAVE, 0);
    EXPECT_EQ(Query(h.base, "SELECT bottom_sen, bottom_penWidth FROM tabledatatable WHERE rowcolumn = '3-3';"), "1|3")
        << "saved with the step";
}

TEST(ZTableCanpusPanelXRows, OneCellPastedOnScreenMovesItsFormulaAndCarriesItsLines)
{
    SheetHost h;
    Editor* e = h.Editor();
    ZPanelTableEditElement* b2 = h.Cell(2, 2);
    ZPanelTableEditElement* d4 = h.Cell(4, 4);
    b2->SetCaption("=A1+$A$1");
    b2->IsSuusikiBl(1);
    b2->SetRightSenBl(1);
    b2->SetRightPenWidth(2);
    b2->SetKanmaIchi(2);
    // A line between two cells is held by the left or the upper one. The left and top lines of B2
    // therefore belong to A2 and B1, and a paste has to fetch them from there.
    h.Cell(2, 1)->SetRightSenBl(1);  // the line left of B2
    h.Cell(1, 2)->SetBottomSenBl(1);  // the line above B2
    ZStringElement piece;
    // For the table's own clipboard format the piece carries the id of the source cell as text,
    // not the caption.
    piece.SetStr(std::to_string(b2->GetId()).c_str());
    e->PasteControl(d4, &piece, static_cast<int>(GetTableEditClipboardFormat()), 0, 0, 0, 0, d4);
    // From B2 to D4 is two rows and two columns, so A1 becomes C3; the anchored $A$1 stays.
    EXPECT_STREQ(d4->PeekCaption(), "=C3+$A$1");
    EXPECT_EQ(d4->IsSuusikiBl(), 1);
    EXPECT_EQ(d4->GetKanmaIchi(), 2);
    EXPECT_EQ(d4->GetRightSenBl(), 1);
    EXPECT_EQ(d4->GetRightPenWidth(), 2);
    EXPECT_EQ(h.Cell(4, 3)->GetRightSenBl(), 1) << "the line left of the target";
    EXPECT_EQ(h.Cell(3, 4)->GetBottomSenBl(), 1) << "the line above the target";
    EXPECT_STREQ(b2->PeekCaption(), "=A1+$A$1") << "a copy leaves the source";

    piece.SetStr("plain");
    // With plain text the piece is the caption itself and no source cell is involved.
    e->PasteControl(d4, &piece, CF_TEXT, 0, 4, 4, 4, nullptr);
    EXPECT_STREQ(d4->PeekCaption(), "plain");

    h.Area()->IsCutMode(1);
    // The piece held "plain", so the id has to be set again before a cell can be pasted.
    piece.SetStr(std::to_string(b2->GetId()).c_str());
    e->PasteControl(h.Cell(5, 5), &piece, static_cast<int>(GetTableEditClipboardFormat()), 0, 0, 0, 0,
                    h.Cell(5, 5));
    // From B2 to E5 is three rows and three columns, so this time A1 becomes D4.
    EXPECT_STREQ(h.Cell(5, 5)->PeekCaption(), "=D4+$A$1");
    EXPECT_STREQ(b2->PeekCaption(), "") << "a cut empties the source";
    EXPECT_EQ(h.Cell(2, 1)->GetRightSenBl(), 0) << "and the line it shared on its left";
    EXPECT_EQ(b2->GetLeftElm(), h.Cell(2, 1)) << "the source keeps its place in the grid";
    EXPECT_EQ(h.Cell(2, 1)->GetRightElm(), b2);
    // The id still leads to B2, which the cut has emptied but not removed from the grid.
    e->PasteControl(h.Cell(6, 6), &piece, static_cast<int>(GetTableEditClipboardFormat()), 0, 0, 0, 0,
                    h.Cell(6, 6));
    EXPECT_STREQ(h.Cell(6, 6)->PeekCaption(), "") << "the emptied source pastes empty";
    // A missing target has no result to check; the call only has to return.
    e->PasteControl(nullptr, &piece, CF_TEXT, 0, 0, 0, 0, nullptr);
}
