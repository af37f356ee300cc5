// The spreadsheet editor's line operations on its pool of cells: after whole columns and
// rows are deleted or inserted, and after a reload, every list and label of the editor
// refers only to cells of the pool, each label to the first cell of its line, and no two
// cells share an id.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "SheetHost.h"
#include "ZPanelLabelElement.h"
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
