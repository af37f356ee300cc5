#include "sheet/SheetFormulas.h"

#include <algorithm>
#include <cstdlib>

#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSikiValue.h"
#include "ZSqlElement.h"
#include "ZTableCanpusPanelX.h"
#include "containers/FormulaBudget.h"
#include "sheet/FormulaShift.h"
#include "sheet/SheetStore.h"

namespace sheetformula {

namespace {
// Past this many separate areas read from the document, the next read takes the whole
// sheet: a formula of many ranges would otherwise read the document once per range, and
// check every range against all the areas before it.
constexpr size_t kFetchedAreas = 64;

// Calls `each` with every entry of `cells` (keyed by row, then column) inside the area, a
// row at a time: what a row holds left or right of the area is passed over with one
// search, so the walk costs what the area's rows hold, not what the sheet holds. Every
// entry met and every search spends a step of the evaluation's budget: false when that is
// spent, the walk cut short.
template <class Map, class Each>
bool WalkByRows(Map& cells, int column1, int column2, int row1, int row2, Each each)
{
    auto it = cells.lower_bound({row1, column1});
    while (it != cells.end() && it->first.first <= row2) {
        if (!formulabudget::Spend()) return false;
        const auto [row, column] = it->first;
        if (column < column1) {
            it = cells.lower_bound({row, column1});
        } else if (column > column2) {
            it = cells.lower_bound({row + 1, column1});
        } else {
            each(*it);
            ++it;
        }
    }
    return true;
}
}  // namespace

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
    bool ListSuusikiCells(const SuusikiArea& area, std::vector<std::pair<int, int>>* places) override
    {
        return owner->ListSuusikiCells(this, area, places);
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

bool SheetFormulas::FetchedWhole(const Area& a) const
{
    return std::any_of(fetched.begin(), fetched.end(), [&](const Area& f) {
        return a.row1 >= f.row1 && a.row2 <= f.row2 && a.column1 >= f.column1 && a.column2 <= f.column2;
    });
}

void SheetFormulas::Fetch(const Area& a)
{
    // Two fetched areas may hold both corners of this one and not what lies between.
    if (FetchedWhole(a) || formulabudget::Spent()) return;
    sqlite3* db = *panel->GetMMSqlElm()->GetDb();
    if (!db) return;
    const Area read = fetched.size() < kFetchedAreas ? a : Area{1, sheet::kMaxColumn, 1, sheet::kMaxRow};
    const std::vector<sheetstore::CellData> found =
        sheetstore::Cells(db, panel->GetUpdCnt(), sheetstore::Range{read.column1, read.column2, read.row1, read.row2});
    formulabudget::Spend(static_cast<long long>(found.size()));
    for (const sheetstore::CellData& d : found) {
        if (cells.count({d.row, d.column})) continue;
        ZPanelTableEditElement* shown = panel->ShownCellOf(d.row, d.column);
        cells.emplace(std::make_pair(d.row, d.column),
                      std::make_unique<Cell>(this, d.row, d.column, shown ? shown->PeekCaption() : d.caption));
    }
    if (fetched.size() >= kFetchedAreas) fetched.clear();
    fetched.push_back(read);
}

std::vector<SheetFormulas::Cell*> SheetFormulas::Dependencies(Cell* c)
{
    // Past the budget the cell's value is "error" whatever it refers to, and a cell whose
    // dependencies are listed again adds nothing to compute.
    if (formulabudget::Spent()) return {};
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
            if (!WalkByRows(cells, a.column1, a.column2, a.row1, a.row2, [&](const auto& at) {
                    if (at.second->IsFormula()) out.push_back(at.second.get());
                }))
                return {};
            continue;
        }
        if (r.rangeWith >= 0) continue;  // the second end of a range
        out.push_back(Get(r.row, r.column));
    }
    return out;
}

void SheetFormulas::Compute(Cell* root)
{
    formulabudget::Evaluation evaluation;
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
        // A value cut short by the budget is no value of the cell: it is computed again
        // when it is next asked for, in an evaluation of its own.
        c->state = formulabudget::Spent() ? Cell::kNew : Cell::kDone;
    }
}

bool SheetFormulas::ListSuusikiCells(SuusikiElm*, const SuusikiArea& area, std::vector<std::pair<int, int>>* places)
{
    if (!places || area.column1 < 1 || area.row1 < 1 || area.column2 > sheet::kMaxColumn || area.row2 > sheet::kMaxRow ||
        area.column1 > area.column2 || area.row1 > area.row2)
        return false;
    const Area a{area.column1, area.column2, area.row1, area.row2};
    Fetch(a);
    // Cells in view may hold typed text the document does not have yet.
    if (panel->GetFirstColumnHeader() && panel->GetLastColumnHeader() && panel->GetFirstRowHeader() &&
        panel->GetLastRowHeader()) {
        const int column1 = std::max(a.column1, panel->GetFirstColumnHeader()->GetHeadNum());
        const int column2 = std::min(a.column2, panel->GetLastColumnHeader()->GetHeadNum());
        const int row1 = std::max(a.row1, std::atoi(panel->GetFirstRowHeader()->PeekCaption()));
        const int row2 = std::min(a.row2, std::atoi(panel->GetLastRowHeader()->PeekCaption()));
        if (column1 <= column2 && row1 <= row2 &&
            !formulabudget::Spend(static_cast<long long>(column2 - column1 + 1) * (row2 - row1 + 1)))
            return true;  // the list is cut short, and the range fails on the spent budget
        for (int column = column1; column <= column2; ++column)
            for (int row = row1; row <= row2; ++row)
                if (ZPanelTableEditElement* shown = panel->ShownCellOf(row, column))
                    if (shown->PeekCaption()[0]) Get(row, column);
    }
    // The stand-ins of the area; a list cut short by the budget fails the range.
    WalkByRows(cells, a.column1, a.column2, a.row1, a.row2,
               [&](const auto& at) { places->emplace_back(at.first.second, at.first.first); });
    return true;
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
