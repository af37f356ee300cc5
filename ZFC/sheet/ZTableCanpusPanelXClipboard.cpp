// The spreadsheet editor's clipboard: a copy puts the selection as text (CF_TEXT) and as
// the ids of the selected cells ("CF_TABLE_EDIT"), each piece followed by a tab or a line
// end; the editor remembers which sheet cell each id showed, so a paste of ids takes
// those sheet cells as they stand at the paste, wherever the view has scrolled since. A
// paste is one step; after a cut it also empties the cut cells in that step.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <unordered_map>

#include "ZApliElement.h"
#include "ZFontInfoListX.h"
#include "ZModalHook.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedObjects.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasKeys.h"
#include "canvas/CanvasRefs.h"
#include "controls/LoadingRun.h"
#include "sheet/SheetPanelSteps.h"
#include "canvas/CellReference.h"
#include "sheet/SheetStore.h"

namespace {
sqlite3* Db(ZSqlElement* e) { return e ? *e->GetDb() : nullptr; }

// The most cells one paste of a text takes: a clipboard text can come from any program.
constexpr size_t kMostPastedCells = 1000000;

using Place = std::pair<int, int>;  // row, column

// A fresh cell holding `text` at (row, column).
sheetstore::CellRecord FreshCell(const std::string& text, int row, int column)
{
    sheetstore::CellRecord r;
    r.data.row = row;
    r.data.column = column;
    r.data.caption = text;
    r.data.font = "ＭＳ Ｐゴシック";
    r.data.formula = sheet::IsFormulaText(text);
    if (r.data.formula)
        for (const sheet::RefOffset& o : sheet::ReferenceOffsets(text, row, column))
            r.refs.push_back(sheetstore::Ref{o.rows, o.columns});
    return r;
}

// `source` pasted at (row, column): its formula moved by the distance, so it keeps
// pointing at the same neighbours, with the references of the moved text.
sheetstore::CellRecord PastedCopy(const sheetstore::CellRecord& source, const Place& from, int row, int column)
{
    sheetstore::CellRecord r = source;
    r.data.row = row;
    r.data.column = column;
    r.data.copyRow = from.first;
    r.data.copyColumn = from.second;
    r.refs.clear();
    if (source.data.formula) {
        r.data.caption = sheet::ShiftForCopy(source.data.caption, column - from.second, row - from.first);
        for (const sheet::RefOffset& o : sheet::ReferenceOffsets(r.data.caption, row, column))
            r.refs.push_back(sheetstore::Ref{o.rows, o.columns});
    }
    return r;
}

// The cells of the grid by id; of cells sharing an id, the first in the grid's order.
std::unordered_map<int, ZPanelTableEditElement*> ShownCellsById(ZPanelControlWrapListList* grid)
{
    std::unordered_map<int, ZPanelTableEditElement*> cells;
    for (ZListXElement* l = grid ? grid->GetFirstElement() : nullptr; l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l)))
            if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) cells.emplace(cell->GetId(), cell);
    return cells;
}

using sheetpanel::StatusText;
}  // namespace

int ZTableCanpusPanelX::CopyClipboardData(int format, int empty)
{
    std::vector<canvas::CopyCell> pieces;
    const bool ids = format != CF_TEXT;
    for (ZPanelControlElement* e : canvas::Refs(GetCanpusPanelArea()->GetSelectionTrueList())) {
        if (!e) {
            pieces.push_back(canvas::CopyCell{pieces.empty() ? 0 : pieces.back().top, ""});
            continue;
        }
        auto* cell = dynamic_cast<ZPanelTableEditElement*>(e);
        std::string text = !ids ? e->PeekCaption() : cell ? std::to_string(cell->GetId()) : "";
        pieces.push_back(canvas::CopyCell{e->GetTop(), text});
    }
    const std::string text = canvas::CopyText(pieces);
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, text.size() + 1);
    if (!block) return 0;
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    // The editor's window owns what it places: Windows refuses SetClipboardData after a
    // clipboard opened without a window has been emptied.
    if (!OpenClipboard(GetHWND())) {
        GlobalFree(block);
        return 0;  // nothing was placed
    }
    if (empty) EmptyClipboard();
    const bool placed = SetClipboardData(static_cast<UINT>(format), block) != nullptr;
    CloseClipboard();
    if (!placed) GlobalFree(block);
    return placed ? 1 : 0;
}

int ZTableCanpusPanelX::CopyClipboardData()
{
    copiedPlaces.clear();
    for (ZPanelTableEditElement* cell : SelectedCells())
        copiedPlaces.push_back({cell->GetId(), Place{RowOf(cell), ColumnOf(cell)}});
    CopyClipboardData(CF_TEXT, 1);
    CopyClipboardData(static_cast<int>(GetTableEditClipboardFormat()), 0);
    // A copy starts anew: what was cut before is not emptied by pasting this.
    if (ZTableCPXArea* area = GetTableArea()) area->IsCutMode(0);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    return 0;
}

int ZTableCanpusPanelX::CutClipboardData()
{
    CopyClipboardData();
    if (ZTableCPXArea* area = GetTableArea()) area->IsCutMode(1);
    return 0;
}

int ZTableCanpusPanelX::PasteClipboardData()
{
    ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
    {
        busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
        ZCanpusPanelXArea* area = GetCanpusPanelArea();
        if (area->GetHWND()) SetFocus(area->GetHWND());
        const UINT ids = GetTableEditClipboardFormat();
        const UINT idsCol = GetTableEditColClipboardFormat();
        if (IsClipboardFormatAvailable(ids)) PasteClipboardData(static_cast<int>(ids));
        else if (IsClipboardFormatAvailable(idsCol)) PasteClipboardData(static_cast<int>(idsCol));
        else if (IsClipboardFormatAvailable(CF_TEXT)) PasteClipboardData(CF_TEXT);
        Reload();
        PreparePaper();
    }
    return 0;
}

int ZTableCanpusPanelX::PasteClipboardData(int format)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->InitFocusWrapElement();
    if (!IsClipboardFormatAvailable(static_cast<UINT>(format))) return 0;
    if (!OpenClipboard(GetHWND())) return 0;
    HANDLE data = GetClipboardData(static_cast<UINT>(format));
    if (!data) {
        CloseClipboard();
        return -2;
    }
    // A text of any size may be offered: one that does not fit in memory is refused, and
    // a paste that runs out of memory half way writes nothing (its step rolls back).
    bool open = true;
    try {
        std::string text;
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            struct Unlock {
                HANDLE h;
                ~Unlock() { GlobalUnlock(h); }
            } unlock{data};
            text.assign(p, strnlen(p, GlobalSize(data)));
        }
        CloseClipboard();
        open = false;
        if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
        PasteText(text, format != CF_TEXT);
    } catch (const std::bad_alloc&) {
        if (open) CloseClipboard();
        ZMessageBoxA(GetHWND(), "貼り付けるデータが大きすぎるため、貼り付けませんでした。", "",
                     MB_OK | MB_ICONWARNING);
    }
    return 0;
}

void ZTableCanpusPanelX::PasteText(const std::string& text, bool ids)
{
    sqlite3* db = Db(GetMMSqlElm());
    ZTableCPXArea* area = GetTableArea();
    if (!db || !area) return;
    const int step = GetUpdCnt();
    // Where an id's cell stood when it was copied; an id this editor did not copy stands
    // for the sheet cell its grid position shows now. Both are looked up by id in maps
    // made once per paste: a clipboard may hold a million ids, none of them known.
    std::unordered_map<int, Place> copied;
    for (const auto& c : copiedPlaces) copied.emplace(c.first, c.second);
    std::unordered_map<int, ZPanelTableEditElement*> shown;
    bool shownMapped = false;
    auto sourceOf = [&](const std::string& piece, Place* at) {
        const int id = std::atoi(piece.c_str());
        if (auto c = copied.find(id); c != copied.end()) {
            *at = c->second;
            return true;
        }
        if (!shownMapped) {
            shown = ShownCellsById(GetEditListList());
            shownMapped = true;
        }
        auto s = shown.find(id);
        ZPanelTableEditElement* cell = s == shown.end() ? nullptr : s->second;
        if (!cell || RowOf(cell) < 1 || ColumnOf(cell) < 1) return false;
        *at = Place{RowOf(cell), ColumnOf(cell)};
        return true;
    };
    auto recordAt = [&](const Place& at) {
        sheetstore::CellRecord r;
        if (!sheetstore::CellAt(db, step, at.first, at.second, &r)) r = FreshCell("", at.first, at.second);
        return r;
    };

    // What is written, place by place: a record made beforehand (`out`), or a piece of
    // text made into its record only when it is written, so that a large paste of texts
    // holds no record per cell.
    struct Made {
        int record;  // in out; -1: the text piece (line, piece) of the table
        unsigned line, piece;
    };
    std::vector<sheetstore::CellRecord> out;
    std::vector<sheetstore::Place> places;
    std::vector<Made> made;
    std::set<Place> sources;
    auto inSheet = [&](int row, int column) {
        return row >= 1 && row <= GetMaxRow() && column >= 1 && column <= GetMaxColumn();
    };
    auto put = [&](sheetstore::CellRecord&& r) {
        if (!inSheet(r.data.row, r.data.column)) return;
        places.push_back(sheetstore::Place{r.data.row, r.data.column});
        made.push_back(Made{static_cast<int>(out.size()), 0, 0});
        out.push_back(std::move(r));
    };
    auto putText = [&](int row, int column, size_t line, size_t piece) {
        if (!inSheet(row, column)) return;
        places.push_back(sheetstore::Place{row, column});
        made.push_back(Made{-1, static_cast<unsigned>(line), static_cast<unsigned>(piece)});
    };
    std::vector<ZPanelTableEditElement*> selected = SelectedCells();
    ZPanelTableEditElement* anchor = table::LeftTopOf(selected);
    // Only what lands inside the sheet is read: the rows below the anchor and the
    // columns to its right, and no more cells than one paste takes.
    canvas::TableLimits limits;
    if (anchor) {
        limits.rows = static_cast<size_t>(std::max(1, GetMaxRow() - RowOf(anchor) + 1));
        limits.cells = static_cast<size_t>(std::max(1, GetMaxColumn() - ColumnOf(anchor) + 1));
    }
    limits.total = kMostPastedCells;
    bool over = false;
    const canvas::Table table = canvas::ParseTable(text.c_str(), text.size(), limits, &over);
    if (over) {
        char line[256];
        std::snprintf(line, sizeof line, "貼り付けるセルが多すぎます。一度に貼り付けられるのは %zu セルまでです。",
                      kMostPastedCells);
        ZMessageBoxA(GetHWND(), line, "", MB_OK | MB_ICONWARNING);
        return;
    }
    size_t pieces = 0;
    for (const auto& line : table) pieces += line.size();
    places.reserve(pieces);
    made.reserve(pieces);
    const sheetstore::CellRecord fresh = FreshCell("", 0, 0);
    StatusText status(ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState()));
    const bool single = table.size() == 1 && table[0].size() == 1;
    if (!anchor) {
        // No selected cell: nothing is pasted.
    } else if (!single) {
        const int r0 = RowOf(anchor), c0 = ColumnOf(anchor);
        for (size_t i = 0; i < table.size(); ++i)
            for (size_t j = 0; j < table[i].size(); ++j) {
                const int row = r0 + static_cast<int>(i), column = c0 + static_cast<int>(j);
                Place from;
                if (!ids) {
                    putText(row, column, i, j);
                } else if (inSheet(row, column) && sourceOf(table[i][j], &from)) {
                    // Only a cell that is pasted somewhere is emptied after a cut.
                    sources.insert(from);
                    put(PastedCopy(recordAt(from), from, row, column));
                }
            }
    } else {
        Place from;
        const bool found = ids && !table.empty() && sourceOf(table[0][0], &from);
        if (found) sources.insert(from);
        const sheetstore::CellRecord source = found ? recordAt(from) : sheetstore::CellRecord{};
        ZPanelControlWrapList* columns = area->GetResizeColumnFixList();
        ZPanelControlWrapList* rows = area->GetResizeRowFixList();
        if (ids && columns->GetCount() > 0) {
            for (ZPanelControlElement* h : canvas::Refs(columns)) {
                const int column = static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum();
                for (int l = 1; found && l <= GetMaxRow(); ++l) {
                    put(PastedCopy(source, from, l, column));
                    char line[128];
                    std::snprintf(line, sizeof line, "%s列 %d行目貼付", h->PeekCaption(), l);
                    status.Show(line);
                }
            }
        } else if (ids && rows->GetCount() > 0) {
            for (ZPanelControlElement* h : canvas::Refs(rows)) {
                const int row = std::atoi(h->PeekCaption());
                for (int l = 1; found && l <= GetMaxColumn(); ++l) {
                    put(PastedCopy(source, from, row, l));
                    char line[128];
                    std::snprintf(line, sizeof line, "%d列 %s行目貼付", l, h->PeekCaption());
                    status.Show(line);
                }
            }
        } else {
            for (ZPanelTableEditElement* m : selected) {
                if (!ids) {
                    // A text is a text: a formula cell it lands in is no formula any more.
                    m->SetCaption(table.empty() ? "" : table[0][0].c_str());
                    sheetstore::CellRecord r = RecordOf(m);
                    r.data.formula = sheet::IsFormulaText(r.data.caption);
                    r.refs.clear();
                    if (r.data.formula)
                        for (const sheet::RefOffset& o : sheet::ReferenceOffsets(r.data.caption, r.data.row, r.data.column))
                            r.refs.push_back(sheetstore::Ref{o.rows, o.columns});
                    put(std::move(r));
                } else if (found) {
                    put(PastedCopy(source, from, RowOf(m), ColumnOf(m)));
                }
            }
        }
    }
    // After a cut the cut cells are emptied in the same step (a cell pasted onto keeps
    // what was pasted).
    if (area->IsCutMode() && !sources.empty()) {
        std::set<Place> targets;
        for (const sheetstore::Place& p : places) targets.insert(Place{p.row, p.column});
        for (const Place& p : sources) {
            if (targets.count(p)) continue;
            sheetstore::CellRecord r = recordAt(p);
            r.data.caption.clear();
            r.chars.clear();
            r.refs.clear();
            put(std::move(r));
        }
        area->IsCutMode(0);
    }
    std::string error;
    sheetstore::CellRecord typed = fresh;
    auto at = [&](size_t k) -> const sheetstore::CellRecord& {
        const Made& m = made[k];
        if (m.record >= 0) return out[static_cast<size_t>(m.record)];
        const std::string& piece = table[m.line][m.piece];
        if (sheet::IsFormulaText(piece)) {
            typed = FreshCell(piece, places[k].row, places[k].column);
        } else {
            if (typed.data.formula || !typed.refs.empty()) typed = fresh;
            typed.data.row = places[k].row;
            typed.data.column = places[k].column;
            typed.data.caption = piece;
        }
        return typed;
    };
    Stored(sheetstore::WriteCells(db, step, places, at, &error,
                                  [&](size_t done, size_t total) {
                                      char line[128];
                                      std::snprintf(line, sizeof line, "%zu / %zu 貼付", done, total);
                                      status.Show(line);
                                  }),
           error);
}

ZPanelTableEditElement* ZTableCanpusPanelX::GetZPanelTableEditElementId(int id)
{
    for (ZListXElement* l = GetEditListList()->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l)))
            if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e); cell && cell->GetId() == id) return cell;
    return nullptr;
}
