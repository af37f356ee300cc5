#include "sheet/SheetFormulas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSikiValue.h"
#include "ZSqlElement.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasRefs.h"
#include "containers/FormulaBudget.h"
#include "sheet/FormulaShift.h"
#include "sheet/SheetStore.h"

namespace sheetformula {

namespace {
// Past this many separate areas read from the document, the next read takes the whole
// sheet: a formula of many ranges would otherwise read the document once per range, and
// check every range against all the areas before it.
constexpr size_t kFetchedAreas = 64;

// A change that wrote more cells than this is taken in by reading again what is asked
// for, not cell by cell.
constexpr size_t kRecaptionMost = 65536;

// The first part of a draw's budget a cell in view is given, and how much larger each
// next part is than the last it did not finish within.
constexpr long long kFirstPart = 1000;
constexpr long long kPartGrowth = 4;
// What the cells in view may spend again after a part they did not finish within, from
// one change of the sheet to the next, in budgets of one evaluation.
constexpr long long kRetryBudgets = 8;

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

sqlite3* Db(ZTableCanpusPanelX* panel) { return *panel->GetMMSqlElm()->GetDb(); }
}  // namespace

// A sheet cell as the formula engine sees it: its place and its caption, or, once the
// cell's formula is computed, its value.
class SheetFormulas::Cell : public SuusikiElm {
public:
    Cell(SheetFormulas* owner, int row, int column, std::string caption, unsigned generation)
        : owner(owner), caption(std::move(caption)), row(row), column(column), generation(generation)
    {
        std::snprintf(rowText, sizeof rowText, "%d", row);
        std::snprintf(columnText, sizeof columnText, "%s", sheet::ColumnLetters(column).c_str());
    }
    const char* GetRowS() override { return rowText; }
    const char* GetColumnS() override { return columnText; }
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
    // Back to not computed when the values of the sheet moved on to another generation.
    void Renew(unsigned now)
    {
        if (generation == now) return;
        generation = now;
        state = kNew;
        value.clear();
        inCycle = false;
        part = kFirstPart;
        tried = false;
    }

    enum State { kNew, kOnPath, kDone };
    SheetFormulas* owner;
    char rowText[8];     // up to 65536
    char columnText[4];  // up to ZZ
    std::string caption;
    std::string value;
    int row;
    int column;
    unsigned generation;
    State state = kNew;
    bool inCycle = false;
    // The part of a draw's budget the cell is given next: four times the last it did not
    // finish within, which `tried` says there was.
    long long part = kFirstPart;
    bool tried = false;
};

SheetFormulas::SheetFormulas(ZTableCanpusPanelX* p) : panel(p) {}
SheetFormulas::~SheetFormulas() = default;

void SheetFormulas::Forget()
{
    cells.clear();
    fetched.clear();
    ++generation;
    seenDb = nullptr;
    seenChanges = -1;
}

// ---- what changed --------------------------------------------------------------------------

void SheetFormulas::Sync()
{
    sqlite3* db = Db(panel);
    const int step = panel->GetUpdCnt();
    const sqlite3_int64 changes = db ? sqlite3_total_changes64(db) : 0;
    if (db != seenDb) Forget();
    else if (step != seenStep || changes != seenChanges) TakeWritten(db, step);
    seenDb = db;
    seenStep = step;
    seenChanges = changes;
    // Within a draw the captions in view stand still.
    const unsigned long draw = formulabudget::DrawNumber();
    if (draw == 0 || draw != viewedDraw) {
        viewedDraw = draw;
        TakeInView();
    }
}

void SheetFormulas::TakeWritten(sqlite3* db, int step)
{
    if (cells.empty() && fetched.empty()) return;
    // Rows are written only at steps above 0 (0 is the document as loaded), and the rows
    // at the steps between the two looks are all that can differ: a step dropped after an
    // undo takes everything with it (Forget).
    const int from = std::max(1, std::min(seenStep, step)), to = std::max(seenStep, step);
    std::vector<sheetstore::CellCaption> written;
    if (to < 1 || !sheetstore::CellsWrittenAt(db, from, to, step, kRecaptionMost, &written)) {
        Forget();
        return;
    }
    for (const sheetstore::CellCaption& w : written) Recaption(w.row, w.column, w.exists, w.caption, true);
}

void SheetFormulas::TakeInView()
{
    // The list of cells in view may reach a line further than the lines loaded.
    for (ZPanelControlElement* e : canvas::Refs(panel->GetVisibleCellList())) {
        int row = 0, column = 0;
        if (ShownPlace(dynamic_cast<ZPanelTableEditElement*>(e), &row, &column))
            Recaption(row, column, true, e->PeekCaption(), false);
    }
}

void SheetFormulas::Recaption(int row, int column, bool exists, const std::string& caption, bool written)
{
    auto it = cells.find({row, column});
    if (it == cells.end()) {
        // A fetched area holds a stand-in of every cell it has. A cell in view that no
        // stand-in stands for was read by no value; one written may have been read by a
        // read that the budget cut short, which keeps nothing.
        if (exists && !caption.empty() && Fetched(row, column))
            cells.emplace(std::make_pair(row, column), std::make_unique<Cell>(this, row, column, caption, generation));
        else if (!written)
            return;
    } else if (!exists) {
        cells.erase(it);
    } else if (it->second->caption != caption) {
        it->second->caption = caption;
    } else {
        return;
    }
    ++generation;
}

// ---- stand-ins -----------------------------------------------------------------------------

std::string SheetFormulas::CaptionOf(int row, int column)
{
    if (ZPanelTableEditElement* shown = panel->ShownCellOf(row, column)) return shown->PeekCaption();
    sqlite3* db = Db(panel);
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

SheetFormulas::Cell* SheetFormulas::Fresh(Cell* c) const
{
    c->Renew(generation);
    return c;
}

SheetFormulas::Cell* SheetFormulas::Get(int row, int column)
{
    auto it = cells.find({row, column});
    if (it != cells.end()) return Fresh(it->second.get());
    std::string caption;
    if (Fetched(row, column)) {
        // The fetch made every cell of its area the document holds; cells in view may hold
        // typed text it does not have yet.
        if (ZPanelTableEditElement* shown = panel->ShownCellOf(row, column)) caption = shown->PeekCaption();
    } else {
        caption = CaptionOf(row, column);
    }
    auto cell = std::make_unique<Cell>(this, row, column, caption, generation);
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

bool SheetFormulas::Fetch(const Area& a)
{
    // Two fetched areas may hold both corners of this one and not what lies between.
    if (FetchedWhole(a)) return true;
    if (formulabudget::Spent()) return false;
    sqlite3* db = Db(panel);
    if (!db) return true;  // no document: nothing to read
    const Area read = fetched.size() < kFetchedAreas ? a : Area{1, sheet::kMaxColumn, 1, sheet::kMaxRow};
    struct Found {
        int row, column;
        std::string caption;
    };
    std::vector<Found> found;
    // Each row read is a step of the budget, and the read ends with it.
    if (!sheetstore::EachCaption(db, panel->GetUpdCnt(),
                                 sheetstore::Range{read.column1, read.column2, read.row1, read.row2},
                                 [&](int row, int column, const std::string& caption) {
                                     if (!formulabudget::Spend()) return false;
                                     found.push_back(Found{row, column, caption});
                                     return true;
                                 }))
        return false;
    for (Found& f : found) {
        if (cells.count({f.row, f.column})) continue;
        ZPanelTableEditElement* shown = panel->ShownCellOf(f.row, f.column);
        cells.emplace(std::make_pair(f.row, f.column),
                      std::make_unique<Cell>(this, f.row, f.column, shown ? shown->PeekCaption() : std::move(f.caption),
                                             generation));
    }
    if (fetched.size() >= kFetchedAreas) fetched.clear();
    fetched.push_back(read);
    return true;
}

// ---- computing -----------------------------------------------------------------------------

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
            if (!Fetch(a)) return {};
            if (!WalkByRows(cells, a.column1, a.column2, a.row1, a.row2, [&](const auto& at) {
                    if (at.second->IsFormula()) out.push_back(Fresh(at.second.get()));
                }))
                return {};
            continue;
        }
        if (r.rangeWith >= 0) continue;  // the second end of a range
        out.push_back(Get(r.row, r.column));
    }
    return out;
}

long long SheetFormulas::Compute(Cell* root)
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
        // when it is next asked for.
        c->state = formulabudget::Spent() ? Cell::kNew : Cell::kDone;
    }
    return formulabudget::Used();
}

long long SheetFormulas::Attempt(Cell* c, long long cap)
{
    formulabudget::Cap part(cap);
    const long long spent = Compute(c);
    if (c->state == Cell::kDone) return spent;
    if (cap >= formulabudget::kSteps) {
        c->value = "error";  // over the budget of one evaluation until the sheet changes
        c->state = Cell::kDone;
    } else {
        c->part = std::min(formulabudget::kSteps, cap * kPartGrowth);
    }
    return spent;
}

void SheetFormulas::Settle()
{
    std::vector<Cell*> waiting;
    for (ZPanelControlElement* e : canvas::Refs(panel->GetVisibleCellList())) {
        int row = 0, column = 0;
        if (!sheet::IsFormulaText(e->PeekCaption()) ||
            !ShownPlace(dynamic_cast<ZPanelTableEditElement*>(e), &row, &column))
            continue;
        if (Cell* c = Renewed(Get(row, column)); c->state != Cell::kDone) waiting.push_back(c);
    }
    // Rounds over the cells still waiting, the smallest parts first, until no part fits
    // in what the draw has left.
    for (bool any = true; any && !waiting.empty();) {
        any = false;
        std::stable_sort(waiting.begin(), waiting.end(), [](const Cell* a, const Cell* b) { return a->part < b->part; });
        for (Cell* c : waiting) {
            if (c->part > formulabudget::DrawLeft()) break;
            any = TryPart(c) || any;
        }
        std::erase_if(waiting, [](const Cell* c) { return c->state == Cell::kDone; });
    }
}

SheetFormulas::Cell* SheetFormulas::Renewed(Cell* c)
{
    if (retriesOf != generation) {
        retriesOf = generation;
        retriesLeft = kRetryBudgets * formulabudget::kSteps;
    }
    return Fresh(c);
}

bool SheetFormulas::MayGoOn(const Cell* c) const
{
    return !c->tried || (retriesOf == generation && c->part <= retriesLeft);
}

bool SheetFormulas::MayTry(const Cell* c) const
{
    return c->state != Cell::kDone && c->part <= formulabudget::DrawLeft() && MayGoOn(c);
}

bool SheetFormulas::TryPart(Cell* c)
{
    if (!MayTry(c)) return false;
    const bool again = c->tried;
    const long long spent = Attempt(c, c->part);
    formulabudget::TakeFromDraw(spent);
    if (again) retriesLeft = std::max(0LL, retriesLeft - spent);
    c->tried = true;
    return true;
}

// ---- the engine's questions ----------------------------------------------------------------

bool SheetFormulas::ShownPlace(ZPanelTableEditElement* shown, int* row, int* column)
{
    *row = ZTableCanpusPanelX::RowOf(shown);
    *column = ZTableCanpusPanelX::ColumnOf(shown);
    return shown && *row >= 1 && *column >= 1 && panel->ShownCellOf(*row, *column) == shown;
}

bool SheetFormulas::ValueOf(SuusikiElm* asker, const char* formula, std::string* value)
{
    int row = 0, column = 0;
    if (computing || !value || !ShownPlace(dynamic_cast<ZPanelTableEditElement*>(asker), &row, &column)) return false;
    Sync();
    Recaption(row, column, true, formula ? formula : "", false);
    Cell* c = Renewed(Get(row, column));
    const unsigned long draw = formulabudget::DrawNumber();
    if (c->state != Cell::kDone && draw == 0) {
        Attempt(c, formulabudget::kSteps);  // asked alone: a whole budget of its own
    } else if (c->state != Cell::kDone) {
        if (settledDraw != draw) {
            settledDraw = draw;
            Settle();
        }
        TryPart(c);
    }
    if (c->state == Cell::kDone) {
        *value = c->value;
        return true;
    }
    // Shown as error for now; a later draw goes on with it while the retries last.
    *value = "error";
    if (askedDraw != draw && MayGoOn(c)) {
        askedDraw = draw;
        panel->FormulasPending();
    }
    return true;
}

bool SheetFormulas::ListSuusikiCells(SuusikiElm*, const SuusikiArea& area, std::vector<std::pair<int, int>>* places)
{
    if (!places || area.column1 < 1 || area.row1 < 1 || area.column2 > sheet::kMaxColumn || area.row2 > sheet::kMaxRow ||
        area.column1 > area.column2 || area.row1 > area.row2)
        return false;
    const Area a{area.column1, area.column2, area.row1, area.row2};
    if (!Fetch(a)) return true;  // the list is cut short, and the range fails on the spent budget
    // Cells in view may hold typed text the document does not have yet.
    if (panel->GetFirstColumnHeader() && panel->GetLastColumnHeader() && panel->GetFirstRowHeader() &&
        panel->GetLastRowHeader()) {
        const int column1 = std::max(a.column1, panel->GetFirstColumnHeader()->GetHeadNum());
        const int column2 = std::min(a.column2, panel->GetLastColumnHeader()->GetHeadNum());
        const int row1 = std::max(a.row1, std::atoi(panel->GetFirstRowHeader()->PeekCaption()));
        const int row2 = std::min(a.row2, std::atoi(panel->GetLastRowHeader()->PeekCaption()));
        if (column1 <= column2 && row1 <= row2 &&
            !formulabudget::Spend(static_cast<long long>(column2 - column1 + 1) * (row2 - row1 + 1)))
            return true;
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
