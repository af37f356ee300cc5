#include "sheet/SheetFormulas.h"

#include <algorithm>
#include <cstdlib>

#include "ZPanelTableEditElement.h"
#include "ZSikiValue.h"
#include "ZSqlElement.h"
#include "ZTableCanpusPanelX.h"
#include "sheet/FormulaShift.h"
#include "sheet/SheetStore.h"

namespace sheetformula {

// A sheet cell as the formula engine sees it: its place and its caption, or, once the
// cell's formula is computed, its value.
class SheetFormulas::Cell : public SuusikiElm {
public:
    Cell(SheetFormulas* owner, int row, int column, std::string caption)
        : owner(owner), rowText(std::to_string(row)), columnText(sheet::ColumnLetters(column)),
          caption(std::move(caption)), row(row), column(column)
    {
    }
    const char* GetRowS() override { return rowText.c_str(); }
    const char* GetColumnS() override { return columnText.c_str(); }
    const char* GetSuusikiCaption() override { return state == kDone ? value.c_str() : caption.c_str(); }
    SuusikiElm* GetSuusikiElementRowColumn(const char* r, const char* c) override
    {
        return owner->FindSuusikiElm(this, r, c);
    }
    bool IsFormula() const { return sheet::IsFormulaText(caption); }

    enum State { kNew, kOnPath, kDone };
    SheetFormulas* owner;
    std::string rowText;
    std::string columnText;
    std::string caption;
    std::string value;
    int row;
    int column;
    State state = kNew;
    bool inCycle = false;
};

SheetFormulas::SheetFormulas(ZTableCanpusPanelX* p) : panel(p) {}
SheetFormulas::~SheetFormulas() = default;

void SheetFormulas::Forget()
{
    cells.clear();
    fetched.clear();
}

std::string SheetFormulas::CaptionOf(int row, int column)
{
    if (ZPanelTableEditElement* shown = panel->ShownCellOf(row, column)) return shown->PeekCaption();
    sqlite3* db = *panel->GetMMSqlElm()->GetDb();
    sheetstore::CellRecord r;
    if (db && sheetstore::CellAt(db, panel->GetUpdCnt(), row, column, &r)) return r.data.caption;
    return "";
}

bool SheetFormulas::Fetched(int row, int column) const
{
    return std::any_of(fetched.begin(), fetched.end(), [&](const Area& a) {
        return row >= a.row1 && row <= a.row2 && column >= a.column1 && column <= a.column2;
    });
}

SheetFormulas::Cell* SheetFormulas::Get(int row, int column)
{
    auto it = cells.find({row, column});
    if (it != cells.end()) return it->second.get();
    std::string caption;
    if (Fetched(row, column)) {
        // The fetch made every cell of its area the document holds; cells in view may hold
        // typed text it does not have yet.
        if (ZPanelTableEditElement* shown = panel->ShownCellOf(row, column)) caption = shown->PeekCaption();
    } else {
        caption = CaptionOf(row, column);
    }
    auto cell = std::make_unique<Cell>(this, row, column, caption);
    Cell* c = cell.get();
    cells.emplace(std::make_pair(row, column), std::move(cell));
    return c;
}

void SheetFormulas::Fetch(const Area& a)
{
    if (Fetched(a.row1, a.column1) && Fetched(a.row2, a.column2)) return;
    sqlite3* db = *panel->GetMMSqlElm()->GetDb();
    if (!db) return;
    for (const sheetstore::CellData& d :
         sheetstore::Cells(db, panel->GetUpdCnt(), sheetstore::Range{a.column1, a.column2, a.row1, a.row2})) {
        if (cells.count({d.row, d.column})) continue;
        ZPanelTableEditElement* shown = panel->ShownCellOf(d.row, d.column);
        cells.emplace(std::make_pair(d.row, d.column),
                      std::make_unique<Cell>(this, d.row, d.column, shown ? shown->PeekCaption() : d.caption));
    }
    fetched.push_back(a);
}

std::vector<SheetFormulas::Cell*> SheetFormulas::Dependencies(Cell* c)
{
    std::vector<Cell*> out;
    const std::vector<sheet::FormulaRef> refs = sheet::FindReferences(c->caption);
    for (size_t i = 0; i < refs.size(); ++i) {
        const sheet::FormulaRef& r = refs[i];
        if (r.column < 1 || r.row < 1 || r.row > sheet::kMaxRow) continue;
        if (r.rangeWith > static_cast<int>(i)) {
            const sheet::FormulaRef& e = refs[static_cast<size_t>(r.rangeWith)];
            if (e.column < 1 || e.row < 1 || e.row > sheet::kMaxRow) continue;
            const Area a{std::min(r.column, e.column), std::max(r.column, e.column), std::min(r.row, e.row),
                         std::max(r.row, e.row)};
            Fetch(a);
            for (auto& [at, cell] : cells)
                if (at.first >= a.row1 && at.first <= a.row2 && at.second >= a.column1 && at.second <= a.column2 &&
                    cell->IsFormula())
                    out.push_back(cell.get());
            continue;
        }
        if (r.rangeWith >= 0) continue;  // the second end of a range
        out.push_back(Get(r.row, r.column));
    }
    return out;
}

void SheetFormulas::Compute(Cell* root)
{
    struct Frame {
        Cell* cell;
        std::vector<Cell*> deps;
        size_t next = 0;
    };
    std::vector<Frame> path;
    root->state = Cell::kOnPath;
    path.push_back(Frame{root, Dependencies(root)});
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next < top.deps.size()) {
            Cell* d = top.deps[top.next++];
            if (d->state == Cell::kOnPath) {
                top.cell->inCycle = true;  // a reference back along the path: a cycle
            } else if (d->state == Cell::kNew && d->IsFormula()) {
                d->state = Cell::kOnPath;
                path.push_back(Frame{d, Dependencies(d)});
            }
            continue;
        }
        Cell* c = top.cell;
        path.pop_back();
        if (c->inCycle) {
            c->value = "error";
        } else {
            char v[1024] = "";
            computing = true;
            GetSikiValue(c->caption.c_str(), c, v, sizeof v);
            computing = false;
            c->value = v;
        }
        c->state = Cell::kDone;
    }
}

SuusikiElm* SheetFormulas::FindSuusikiElm(SuusikiElm*, const char* rowText, const char* columnText)
{
    const int column = sheet::ColumnNumber(columnText ? columnText : "");
    const char* end = nullptr;
    const long row = rowText ? std::strtol(rowText, const_cast<char**>(&end), 10) : 0;
    if (column < 1 || row < 1 || row > sheet::kMaxRow || !end || *end) return nullptr;
    Cell* c = Get(static_cast<int>(row), column);
    if (!computing && c->state == Cell::kNew && c->IsFormula()) Compute(c);
    return c;
}

}  // namespace sheetformula
