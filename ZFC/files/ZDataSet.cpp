/*
 * Keeps a table in memory as linked lists: one of columns, and one of rows that are themselves
 * lists of cells. A cell belongs to the column with the same id. SetCell keeps cells in rising id
 * order, and row ids are positions from 1 that are renewed after rows are inserted, deleted or
 * sorted. Methods that may move a list's end take a local copy of the last element, let zchain
 * change it, and write it back. The row list also remembers the last row found, so that pointer
 * must leave a row before the row is deleted.
 */
#include "ZDataSet.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "containers/ListChain.h"
#include "ZSjisText.h"

namespace {
// Gives the zchain templates their access to the links of a ZListElement.
struct LLinks {
    static ZListElement* Next(ZListElement* e) { return e->GetNextElement(); }
    static ZListElement* Prev(ZListElement* e) { return e->GetPrevElement(); }
    static void SetNext(ZListElement* e, ZListElement* n) { e->SetNextElement(n); }
    static void SetPrev(ZListElement* e, ZListElement* p) { e->SetPrevElement(p); }
};

ZCell* Cell(ZListElement* e) { return static_cast<ZCell*>(e); }

// lstrcmpA compares by the user's locale, not byte by byte, and the exact searches, DeleteLap and
// Differ all take equality from here.
bool Equal(const char* a, const char* b) { return lstrcmpA(a, b) == 0; }
bool Contains(const char* text, const char* part) { return part && sjis::Find(text, part); }

// The number at the start of the text: blanks, an optional sign, digits (atoi's reading,
// held within int).
int KeyNumber(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Capping at each digit keeps long input from overflowing. The cap is one above INT_MAX so
        // that a negative number can still reach INT_MIN: "-9999999999" gives INT_MIN, the same
        // digits without the sign INT_MAX.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// A missing cell reads as an empty text, so KeyValue gives 0 for it, just as for a text without a
// leading number.
const char* KeyText(ZRow* row, int key)
{
    ZCell* c = row->GetIndexCell(key);
    return c ? c->GetStr() : "";
}

int KeyValue(ZRow* row, int key) { return KeyNumber(KeyText(row, key)); }

// Holds the text by value, so it stays valid after the cell it came from is deleted.
struct CellCopy {
    int id;
    std::string text;
};

std::vector<CellCopy> CellsOf(ZRow* row)
{
    std::vector<CellCopy> cells;
    for (ZListElement* e = row->GetFirstElement(); e; e = e->GetNextElement())
        cells.push_back({e->GetID(), Cell(e)->GetStr()});
    return cells;
}
}  // namespace

// ---------------------------------------------------------------------------

ZCell::ZCell() : str{}, hit(0) {}
ZCell::~ZCell() = default;
void ZCell::SetStr(const char* text) { sjis::Copy(str, sizeof str, text ? text : ""); }

// ---------------------------------------------------------------------------

ZRow::ZRow() = default;
ZRow::~ZRow() { DeleteAll(); }
void ZRow::Release() { DeleteAll(); }

// Resets the row's flags only; its cells are not touched.
void ZRow::initialize() { newFlag = deleteFlag = changeFlag = hitFlag = 0; }

// Puts a new cell in id order and deletes one already there under that id, so older pointers to
// that cell must not be used afterwards. With ids 1, 3, 5, id 4 goes before 5, id 3 replaces the
// old 3, and id 9 is appended. A replacement starts without the hit mark.
ZCell* ZRow::SetCell(int id, const char* text)
{
    auto* cell = new ZCell;
    cell->SetID(id);
    cell->SetStr(text);
    ZListElement* last = GetLastElement();
    // A cell above every other one goes at the end at once: rows are mostly filled in
    // id order, and a walk from the front would make that take the square of the cells.
    const bool above = last != GetDummyElement() && last->GetID() < id;
    ZListElement* at = above ? nullptr : GetFirstElement();
    while (at && at->GetID() < id)
        at = at->GetNextElement();
    if (!at) {
        zchain::Append<LLinks>(last, static_cast<ZListElement*>(cell));
    } else if (at->GetID() == id) {
        // The new cell is linked in before the old one leaves, so if the old one was the last, the
        // end passes to the new one.
        zchain::LinkBefore<LLinks>(static_cast<ZListElement*>(cell), at);
        zchain::Unlink<LLinks>(last, at);
        delete at;
    } else {
        zchain::LinkBefore<LLinks>(static_cast<ZListElement*>(cell), at);
    }
    SetLastElement(last);
    return cell;
}

int ZRow::GetCellCount() const { return zchain::Length<LLinks>(GetDummyElement()); }

ZCell* ZRow::GetIndexCell(int id) const
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (e->GetID() == id) return Cell(e);
    return nullptr;
}

ZCell* ZRow::GetLastCell() const
{
    ZListElement* last = GetLastElement();
    // In an empty row the last element is the dummy head, which is no ZCell and must not be cast
    // to one.
    return last == GetDummyElement() ? nullptr : Cell(last);
}

int ZRow::GetLastCellNumber() const
{
    ZCell* c = GetLastCell();
    return c ? c->GetID() : 0;
}

ZCell* ZRow::SearchCell(const char* part) const
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (Contains(Cell(e)->GetStr(), part)) return Cell(e);
    return nullptr;
}

ZCell* ZRow::SearchIndexCell(int id, const char* text) const
{
    ZCell* c = GetIndexCell(id);
    return c && text && Equal(c->GetStr(), text) ? c : nullptr;
}

// The cell must belong to this row; that is not checked.
int ZRow::DeleteCell(ZCell* cell)
{
    if (!cell) return 0;
    ZListElement* last = GetLastElement();
    zchain::Unlink<LLinks>(last, static_cast<ZListElement*>(cell));
    SetLastElement(last);
    delete cell;
    return 1;
}

// Merges into dst: cells with the same id are replaced, dst's other cells stay, and the row flags
// are not carried over.
void ZRow::Copy(ZRow* dst) const
{
    if (!dst || dst == this) return;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        dst->SetCell(e->GetID(), Cell(e)->GetStr());
}

// Empties the texts but keeps the cells and their ids.
void ZRow::ClearRow()
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        Cell(e)->SetStr("");
}

void ZRow::SetRow(ZRow* src)
{
    if (!src || src == this) return;
    // Ids that src lacks remain as empty cells: 1 "a", 2 "b" set from a row with only 1 "x"
    // becomes 1 "x", 2 "".
    ClearRow();
    src->Copy(this);
}

// Closes gaps without changing the order: ids 2, 5, 9 become 1, 2, 3.
void ZRow::UpdataCellID()
{
    int id = 0;
    ZListElement* last = GetDummyElement();
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        e->SetID(++id);
        last = e;
    }
    SetLastElement(last);
}

// ---------------------------------------------------------------------------

ZRowList::ZRowList() : cursor(GetDummyElement()) {}
ZRowList::~ZRowList() { DeleteAll(); }

void ZRowList::Release()
{
    DeleteAll();
    rowCount = 0;
    // The remembered row has just been deleted, so the search must start from the head again.
    cursor = GetDummyElement();
}

void ZRowList::initialize()
{
    ZList::initialize();
    rowCount = 0;
    cursor = GetDummyElement();
}

ZRow* ZRowList::Row(ZListElement* e) { return static_cast<ZRow*>(e); }
ZRow* ZRowList::FirstRow() const { return GetFirstElement() ? Row(GetFirstElement()) : nullptr; }

ZRow* ZRowList::CreateRow()
{
    auto* row = new ZRow;
    ZListElement* last = GetLastElement();
    // One above the last id, which keeps ids equal to positions without renumbering the list.
    row->SetID(last == GetDummyElement() ? 1 : last->GetID() + 1);
    row->newFlag = 1;
    AddElement(row);
    ++rowCount;
    return row;
}

// Inserts before the row at pos, so pos 2 of three rows makes the old second row the third. A
// position past the end is refused; CreateRow is the way to append.
int ZRowList::InsertRow(int pos)
{
    ZRow* at = GetIndexRow(pos);
    if (!at) return 0;
    auto* row = new ZRow;
    row->newFlag = 1;
    zchain::LinkBefore<LLinks>(static_cast<ZListElement*>(row), static_cast<ZListElement*>(at));
    ++rowCount;
    UpdataRowID();
    return 1;
}

// Takes the row out without deleting it or changing rowCount; the caller renumbers and counts. The
// cursor steps back first, as it would otherwise point at a row outside the list.
void ZRowList::Unlink(ZRow* row)
{
    ZListElement* last = GetLastElement();
    if (cursor == row) cursor = row->GetPrevElement();
    zchain::Unlink<LLinks>(last, static_cast<ZListElement*>(row));
    SetLastElement(last);
}

// Moves a row that is already in this list to just before the first other row with a larger key.
// With keys 1, 5, 9, 3 the row with 3 goes before 5. Rows whose key is empty are passed over, and
// without a larger key the row stays where it is.
void ZRowList::InsertRow(int key, ZRow* row)
{
    if (!row || zchain::IndexOf<LLinks>(GetDummyElement(), static_cast<ZListElement*>(row)) == 0)
        return;
    const int value = KeyValue(row, key);
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        ZRow* other = Row(e);
        if (other == row || !*KeyText(other, key) || KeyValue(other, key) <= value) continue;
        Unlink(row);
        zchain::LinkBefore<LLinks>(static_cast<ZListElement*>(row), e);
        UpdataRowID();
        return;
    }
}

int ZRowList::DeleteRow(int pos)
{
    if (pos <= 0) return 0;
    ZRow* row = GetIndexRow(pos);
    if (!row) return 0;
    Unlink(row);
    cursor = row->GetPrevElement();
    delete row;
    --rowCount;
    UpdataRowID();
    return 1;
}

// Searches from the last row found, backward or forward by comparing ids, so a loop over rising
// positions takes one step a call. This needs ids that rise along the list. A miss returns null
// and leaves the cursor where it was.
ZRow* ZRowList::GetIndexRow(int pos)
{
    if (pos <= 0) return nullptr;
    ZListElement* head = GetDummyElement();
    ZListElement* e = cursor;
    if (e != head && e->GetID() > pos) {
        for (e = e->GetPrevElement(); e && e != head; e = e->GetPrevElement())
            if (e->GetID() == pos) break;
        if (e == head) e = nullptr;
    } else {
        // The head is no row, so the forward search starts at the element after it.
        if (e == head) e = e->GetNextElement();
        for (; e; e = e->GetNextElement())
            if (e->GetID() == pos) break;
    }
    if (!e) return nullptr;
    cursor = e;
    return Row(e);
}

ZRow* ZRowList::SearchRow(int key, const char* text)
{
    if (!text) return nullptr;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (Row(e)->SearchIndexCell(key, text)) return Row(e);
    return nullptr;
}

// The search includes the row at pos itself.
ZRow* ZRowList::SearchRowToRow(int pos, const char* part)
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (e->GetID() >= pos && Row(e)->SearchCell(part)) return Row(e);
    return nullptr;
}

int ZRowList::GetMax(int key)
{
    // The result is never below 0: an empty list, or one with only negative keys, gives 0.
    int best = 0;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        best = std::max(best, KeyValue(Row(e), key));
    return best;
}

// Clears the marks on rows and on their cells, while AllRowCleanHit leaves the cells' marks alone.
void ZRowList::CleanHit()
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        Row(e)->hitFlag = 0;
        for (ZListElement* c = Row(e)->GetFirstElement(); c; c = c->GetNextElement())
            Cell(c)->isHit(0);
    }
}

void ZRowList::AllRowCleanHit()
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        Row(e)->hitFlag = 0;
}

void ZRowList::AllRowHit()
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        Row(e)->hitFlag = 1;
}

// Relinks the row objects themselves, so a pointer to a row still reaches the same contents
// afterwards, but under a new id. Rows with equal keys keep their order.
int ZRowList::Sort(int key)
{
    ZListElement* last = GetLastElement();
    zchain::StableSort<LLinks>(GetDummyElement(), last, [key](ZListElement* a, ZListElement* b) {
        return KeyValue(Row(a), key) < KeyValue(Row(b), key);
    });
    SetLastElement(last);
    UpdataRowID();
    return 1;
}

// Sorts the contents and leaves the row objects in place, so row pointers, ids and row flags stay
// with the position, unlike in Sort. The cells are written anew and lose their hit marks.
void ZRowList::MergeSort(int key)
{
    std::vector<ZRow*> rows;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        rows.push_back(Row(e));
    if (rows.size() < 2) return;
    // The contents of all rows are copied out before the first is written, since writing one row
    // destroys cells that a later row may need.
    std::vector<std::pair<int, std::vector<CellCopy>>> contents;
    for (ZRow* r : rows)
        contents.emplace_back(KeyValue(r, key), CellsOf(r));
    std::stable_sort(contents.begin(), contents.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < rows.size(); ++i) {
        // Cells are emptied, not removed, so a row that receives fewer ids keeps the others as
        // empty cells.
        rows[i]->ClearRow();
        for (const CellCopy& c : contents[i].second)
            rows[i]->SetCell(c.id, c.text.c_str());
    }
}

// Keeps the first row of each key text and deletes later ones: A, B, A leaves A, B. Missing and
// empty keys count as equal, so only the first such row stays.
void ZRowList::DeleteLap(int key)
{
    for (ZListElement* q = GetFirstElement(); q; q = q->GetNextElement()) {
        const std::string text = KeyText(Row(q), key);
        ZListElement* e = q->GetNextElement();
        while (e) {
            // Read before DeleteRow frees the element. DeleteRow also renumbers, which keeps the
            // next GetID a valid position.
            ZListElement* next = e->GetNextElement();
            if (Equal(KeyText(Row(e), key), text.c_str())) DeleteRow(e->GetID());
            e = next;
        }
    }
}

// Deletes rows whose key cell is missing as well as those where it is empty.
void ZRowList::DeleteNULL(int key)
{
    ZListElement* e = GetFirstElement();
    while (e) {
        ZListElement* next = e->GetNextElement();
        if (!*KeyText(Row(e), key)) DeleteRow(e->GetID());
        e = next;
    }
}

// Removes the cells only; cells of higher ids are not shifted down here, which
// ZDataSet::DeleteColumn does.
int ZRowList::DeleteColumn(int id)
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        ZCell* c = Row(e)->GetIndexCell(id);
        if (c) Row(e)->DeleteCell(c);
    }
    return 1;
}

// Replaces dst's rows. The copies are numbered from 1 and marked new by CreateRow, whatever ids
// and flags the source rows had.
void ZRowList::Copy(ZRowList* dst)
{
    if (!dst || dst == this) return;
    dst->Release();
    dst->initialize();
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        Row(e)->Copy(dst->CreateRow());
}

ZCell* ZRowList::SetCell(int pos, int id, const char* text)
{
    ZRow* row = GetIndexRow(pos);
    return row ? row->SetCell(id, text) : nullptr;
}

// GetIndexRow relies on these numbers, so this must run after a change of row order and before the
// next lookup by position.
void ZRowList::UpdataRowID()
{
    int id = 0;
    ZListElement* last = GetDummyElement();
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        e->SetID(++id);
        last = e;
    }
    SetLastElement(last);
}

// ---------------------------------------------------------------------------

ZColumn::ZColumn() = default;
ZColumn::~ZColumn() = default;
void ZColumn::SetStr(const char* text) { sjis::Copy(name, sizeof name, text ? text : ""); }

ZColumnList::ZColumnList() = default;
ZColumnList::~ZColumnList() { DeleteAll(); }
void ZColumnList::Release() { DeleteAll(); }
void ZColumnList::initialize() { ZList::initialize(); }

// Appends the column where the previous one ends: after one at 100 with width 50, the left edge is
// 150. Ids are not checked for order or duplicates.
ZColumn* ZColumnList::CreateColumn(int id, int width, const char* name)
{
    auto* column = new ZColumn;
    ZListElement* last = GetLastElement();
    if (last != GetDummyElement())
        column->SetLeft(Column(last)->GetLeft() + Column(last)->GetWidth());
    column->SetID(id);
    column->SetWidth(width);
    column->SetStr(name);
    AddElement(column);
    return column;
}

ZColumn* ZColumnList::GetIndexColumn(int id) const
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (e->GetID() == id) return Column(e);
    return nullptr;
}

// Finds by place in the list, where GetIndexColumn goes by id; the two differ when ids have gaps
// or are out of order.
ZColumn* ZColumnList::GetCountColumn(int n) const
{
    ZListElement* e = zchain::At<LLinks>(GetDummyElement(), n);
    return e ? Column(e) : nullptr;
}

ZColumn* ZColumnList::GetStrColumn(const char* name) const
{
    if (!name) return nullptr;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (Equal(Column(e)->GetStr(), name)) return Column(e);
    return nullptr;
}

int ZColumnList::GetColumnCount() const { return zchain::Length<LLinks>(GetDummyElement()); }

void ZColumnList::UpdateColumnID()
{
    int id = 0;
    ZListElement* last = GetDummyElement();
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        e->SetID(++id);
        last = e;
    }
    SetLastElement(last);
}

// Only the order changes; left edges keep their old values until UpdateColumnLeft runs.
int ZColumnList::SortOfID()
{
    ZListElement* last = GetLastElement();
    zchain::StableSort<LLinks>(GetDummyElement(), last, [](ZListElement* a, ZListElement* b) {
        return a->GetID() < b->GetID();
    });
    SetLastElement(last);
    return 1;
}

void ZColumnList::UpdateColumnLeft()
{
    int left = 0;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        Column(e)->SetLeft(left);
        left += Column(e)->GetWidth();
    }
}

// Carries over id, width and name; CreateColumn works out the left edges again from the widths.
void ZColumnList::Copy(ZColumnList* dst) const
{
    if (!dst || dst == this) return;
    dst->Release();
    dst->initialize();
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        dst->CreateColumn(e->GetID(), Column(e)->GetWidth(), Column(e)->GetStr());
}

int ZColumnList::DeleteColumn(int id)
{
    if (id <= 0) return 0;
    ZColumn* column = GetIndexColumn(id);
    if (!column) return 0;
    ZListElement* last = GetLastElement();
    zchain::Unlink<LLinks>(last, static_cast<ZListElement*>(column));
    SetLastElement(last);
    delete column;
    // Ids become places, so earlier gaps close as well: deleting 2 from 1, 2, 4 leaves 1, 2. Cells
    // in the rows still carry the old ids, which ZDataSet::DeleteColumn corrects.
    UpdateColumnID();
    UpdateColumnLeft();
    return 1;
}

// ---------------------------------------------------------------------------

ZDataSet::ZDataSet() : columnList(new ZColumnList), rowList(new ZRowList) {}

// A borrowed list belongs to whoever passed it in and is left alone.
ZDataSet::~ZDataSet()
{
    if (!columnListBorrowed) delete columnList;
    if (!rowListBorrowed) delete rowList;
}

// The given list is used but not owned, so the caller must keep it alive as long as this set uses
// it. An own list is deleted here, and pointers into it end with it.
void ZDataSet::SetColumnList(ZColumnList* list)
{
    if (!list || list == columnList) return;
    if (!columnListBorrowed) delete columnList;
    columnList = list;
    columnListBorrowed = 1;
}

void ZDataSet::SetRowList(ZRowList* list)
{
    if (!list || list == rowList) return;
    if (!rowListBorrowed) delete rowList;
    rowList = list;
    rowListBorrowed = 1;
}

void ZDataSet::Copy(ZDataSet* dst) const
{
    // The ownership flags describe each set's own lists, so they are not copied: a set
    // that took another's flags would delete lists it borrowed or keep ones it owns.
    if (!dst || dst == this) return;
    // Writes into the lists dst holds, so a borrowed list changes for its owner too.
    columnList->Copy(dst->columnList);
    rowList->Copy(dst->rowList);
}

// Counts differing texts only where both sets have the row and the cell; surplus rows or cells add
// nothing. Columns are taken as ids 1 up to this set's column count, and a null set gives 0.
int ZDataSet::Differ(ZDataSet* other) const
{
    if (!other) return 0;
    const int columns = columnList->GetColumnCount();
    int count = 0;
    for (int i = 1; i <= rowList->GetRowCount(); ++i) {
        ZRow* mine = rowList->GetIndexRow(i);
        ZRow* theirs = other->rowList->GetIndexRow(i);
        if (!mine || !theirs) continue;
        for (int j = 1; j <= columns; ++j) {
            ZCell* a = mine->GetIndexCell(j);
            ZCell* b = theirs->GetIndexCell(j);
            if (a && b && !Equal(a->GetStr(), b->GetStr())) ++count;
        }
    }
    return count;
}

int ZDataSet::DeleteColumn(int id)
{
    // The columns are renumbered by their place after the deletion; each cell follows
    // its column from the old id to the new one.
    std::map<ZListElement*, int> oldIdOf;
    // Keyed by element because the deletion renumbers the ids, while the remaining column objects
    // stay the same.
    for (ZListElement* e = columnList->GetFirstElement(); e; e = e->GetNextElement())
        oldIdOf.emplace(e, e->GetID());
    const bool deleted = columnList->DeleteColumn(id) == 1;
    // Runs even when no such column exists, so stray cells under that id go too.
    rowList->DeleteColumn(id);
    if (!deleted) return 1;
    std::map<int, int> newIdOf;
    // Deleting 2 from columns 1, 2, 3, 4 gives 1 to 1, 3 to 2 and 4 to 3.
    for (ZListElement* e = columnList->GetFirstElement(); e; e = e->GetNextElement())
        newIdOf.emplace(oldIdOf[e], e->GetID());

    for (ZListElement* e = rowList->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<ZRow*>(e);
        std::vector<CellCopy> cells = CellsOf(row);
        // Filled in the same order as cells, so index k means the same cell in both; both must be
        // read before Release deletes the row's cells.
        std::vector<int> hits;
        for (ZListElement* c = row->GetFirstElement(); c; c = c->GetNextElement())
            hits.push_back(Cell(c)->isHit());
        row->Release();
        // Cells of no column keep their ids; a cell of a column wins a clash with one.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t k = 0; k < cells.size(); ++k) {
                auto to = newIdOf.find(cells[k].id);
                const bool ofColumn = to != newIdOf.end();
                // Pass 0 places the cells of no column, pass 1 the others, whose SetCell then
                // replaces on a clash. With columns 1, 5, 6 and 1 deleted, column 6 becomes 2 and
                // its cell replaces a stray cell 2.
                if (ofColumn != (pass == 1)) continue;
                int newId = ofColumn ? to->second : cells[k].id;
                // SetCell creates an unmarked cell, so the saved hit mark is put back.
                row->SetCell(newId, cells[k].text.c_str())->isHit(hits[k]);
            }
        }
    }
    return 1;
}
