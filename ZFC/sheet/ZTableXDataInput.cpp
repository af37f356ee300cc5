// The cell area's keyboard, typing and Japanese input, clipboard, context menu and file
// drop, and its text editor.
#include <cstring>
#include <string>
#include <vector>

#include "ZStringList.h"
#include "ZImm.h"
#include "ZTableXData.h"
#include "ZTableXHeader.h"
#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "controls/EditText.h"
#include "canvas/CanvasKeys.h"
#include "elements/ElementSeams.h"
#include "sheet/GridRules.h"

namespace {

// The text a cell carries (empty for a cell without one).
const char* TextOf(ZTableXDataElement* cell)
{
    // Callers can dereference the result without a check: a null cell or one whose GetStrOk is 0
    // gives an empty string. The pointer otherwise comes straight from the cell, so it should be
    // used before the cell changes.
    if (!cell || !cell->GetStrOk()) return "";
    if (auto* t = dynamic_cast<ZTableXDataStrElement*>(cell)) return t->GetStr();
    if (auto* c = dynamic_cast<ZTableXDataCheckStrElement*>(cell)) return c->GetStr();
    return "";
}

// What the clipboard gets of a cell: its text, never a password's.
std::string CopyTextOf(ZTableXDataElement* cell)
{
    // The password test comes before TextOf, which would otherwise hand out the text of a cell
    // that passes its casts. A null cell fails this cast and leaves TextOf as an empty string.
    if (dynamic_cast<ZTableXDataPasswordElement*>(cell)) return {};
    return TextOf(cell);
}

// The longest piece of the copy text: the text and its separator.
constexpr size_t kPieceBytes = 259;

// `owner` is the window that copies: Windows refuses SetClipboardData after a clipboard
// opened without a window has been emptied.
void PutTextOnClipboard(HWND owner, const std::string& text)
{
    // CF_TEXT data ends with a zero byte, hence the extra byte here and in the copy below. The
    // block must be movable for the clipboard to accept it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return;
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    // The block belongs to this function until SetClipboardData succeeds, so both failure paths
    // free it. After success Windows owns it and it must not be touched.
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    CloseClipboard();
}

}  // namespace

// ---- the text editor ---------------------------------------------------------------------

ZTableXEdit::~ZTableXEdit() = default;

void ZTableXEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, parent,
                 id);
}

// Decides whether a key belongs to the grid or to the text. Enter, Up and Down go to the parent's
// OnKeyDown at once; Left and Right do so only when the caret is already at that end, so inside
// the text they still move the caret. Returning 0 keeps the edit from handling a forwarded key
// too, 1 lets it through.
LRESULT ZTableXEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    const bool toArea = key == VK_RETURN || key == VK_UP || key == VK_DOWN || (key == VK_RIGHT && CaretAtEnd(hwnd)) ||
                        (key == VK_LEFT && CaretAtStart(hwnd));
    if (!toArea) return 1;
    SendMessageA(GetParent(hwnd), WM_KEYDOWN, key, keyData);
    return 0;
}

LRESULT ZTableXEdit::OnChar(HWND, WPARAM ch, LPARAM)
{
    // The Enter that the area acted on, and a Tab, would only make the edit beep.
    return ch == '\r' || ch == '\t' ? 0 : 1;
}

LRESULT ZTableXEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    DetachForNumberOnly(hwnd);
    if (!editElm) return 1;
    // What is switched on here for a cell without GetIMEon is undone in OnKillFocus, which makes
    // the same test, so the two conditions must stay in step.
    if (!editElm->GetIMEon()) {
        SetNoJapanese(1);
        return 1;
    }
    if (!editElm->GetNumberOnly()) SetNumberOnly(0);
    return 1;
}

// Losing the focus is what stores the typed text: it is cut to ZTABLEX_CAPTION_BYTES and written
// to the cell if that cell is editable. The parent hears of the lost focus last, when the cell
// already holds the new text.
LRESULT ZTableXEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    FocusLostCleanUps(hwnd);
    if (editElm) {
        if (editElm->GetEditOk())
            editElm->SetStr(grid::Fit(edit::WindowTextOf(hwnd).c_str(), ZTABLEX_CAPTION_BYTES).c_str());
        if (!editElm->GetIMEon()) SetNoJapanese(0);
    }
    ReleaseCapture();
    SendMessageA(GetParent(hwnd), WM_KILLFOCUS, 0, reinterpret_cast<LPARAM>(hwnd));
    return 1;
}

// ---- keys --------------------------------------------------------------------------------

LRESULT ZTableXData::OnKeyDown(HWND hwnd, WPARAM key, LPARAM)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Both clipboard shortcuts return before the switch, so they skip the header update and the
    // scrolling that follow a move or a deletion.
    if (ctrl && key == 'V') {
        PasteFromClipboard(hwnd);
        return 0;
    }
    if (ctrl && key == 'C') {
        CopyToClipboard(hwnd);
        return 0;
    }
    switch (key) {
    case VK_RETURN:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // Taking the focus back makes an open editor run its OnKillFocus, which stores its text in
        // the cell being left. This has to happen before MoveByKey changes the selection and may
        // open the editor on another cell.
        SetFocus(hwnd);
        MoveByKey(key);
        break;
    case VK_DELETE:
        SetFocus(hwnd);
        DeleteSelected();
        break;
    default: return 0;
    }
    columnHeader->SetSelectData(selectColumn);
    rowHeader->SetSelectData(selectRow);
    RepaintAll();
    ScrollToEditor();
    return 0;
}

// Rows and columns count from 1 and the move stops at the edges of the table. Enter walks along
// the row and wraps to enterStartColumn: with 3 columns, 5 rows and a start column of 1, Enter at
// row 2, column 3 leads to row 3, column 1; at row 5, column 3 it stays put.
void ZTableXData::MoveByKey(WPARAM key)
{
    const int columns = columnHeader->GetHeaderList()->GetCount();
    const int rows = dataList.GetCount();
    // With rightSusumu off, Enter is turned into Down here, so the VK_RETURN case below handles
    // only the rightward walk.
    if (key == VK_RETURN && !rightSusumu) key = VK_DOWN;
    switch (key) {
    case VK_LEFT:
        if (selectColumn > 1) --selectColumn;
        break;
    case VK_UP:
        if (selectRow > 1) --selectRow;
        break;
    case VK_RIGHT:
        if (selectColumn < columns) ++selectColumn;
        break;
    case VK_DOWN:
        if (selectRow < rows) ++selectRow;
        break;
    case VK_RETURN:
        if (selectColumn < columns) {
            ++selectColumn;
        } else if (selectRow < rows) {
            ++selectRow;
            selectColumn = enterStartColumn;
        }
        break;
    default: break;
    }
    ClearSelection();
    Select(selectRow, selectColumn);
    ZTableXDataElement* cell = CurrentCell();
    if (cell && cell->GetEditOk() && !cell->GetLocked())
        if (auto* text = dynamic_cast<ZTableXDataStrElement*>(cell)) OpenEditor(text);
}

// Sends at most one scroll command per call, and a vertical overhang wins over a horizontal one.
// In an area 200 high, a selection ending at 203 puts the editor's bottom at 201 and scrolls down;
// one ending at 202 gives 200 and does not.
void ZTableXData::ScrollToEditor()
{
    const RECT r = GetSelectRect();
    const RECT e{r.left + 1, r.top + 2, r.right - 2, r.bottom - 2};  // where the editor lies
    ZScrollControl* bar = nullptr;
    int command = 0;
    if (e.bottom > GetHeight()) bar = vertScroll, command = ZSCROLL_DOWN;
    else if (e.top < 0) bar = vertScroll, command = ZSCROLL_UP;
    else if (e.left < 0) bar = horizonScroll, command = ZSCROLL_LEFT;
    else if (e.right > GetWidth()) bar = horizonScroll, command = ZSCROLL_RIGHT;
    if (bar && bar->GetHWND()) SendMessageA(bar->GetHWND(), WM_COMMAND, command, 0);
}

// Empties the selected cells by kind: editable text becomes empty and a picture is dropped. Locked
// cells, missing cells and text that may not be edited are passed over.
void ZTableXData::DeleteSelected()
{
    for (ZTableSelectNumberElement* e = selectNumberList.GetFirstElm(); e; e = e->GetNextElm()) {
        ZTableXDataElement* cell = CellAt(e->GetRowNum(), e->GetColumnNum());
        if (!cell || cell->GetLocked()) continue;
        auto* text = dynamic_cast<ZTableXDataStrElement*>(cell);
        if (cell->GetEditOk() && text)
            text->SetStr("");
        else if (auto* picture = dynamic_cast<ZTableXDataBitmapElement*>(cell))
            picture->SetBitMap(nullptr);
    }
}

// ---- clipboard ---------------------------------------------------------------------------

void ZTableXData::CreateClipDataListToDataList(ZStringList* out)
{
    // This is the highest selected column, and a cell in it ends its line while the others are
    // followed by a tab. With columns 2 to 4 selected, 2 and 3 get tabs and 4 the line break. The
    // list has to run row by row for the lines to come out right.
    const int lastColumn = selectNumberList.GetLastColumnNumber();
    for (ZTableSelectNumberElement* e = selectNumberList.GetFirstElm(); e; e = e->GetNextElm()) {
        const std::string separator = e->GetColumnNum() == lastColumn ? "\r\n" : "\t";
        // Of the 259 bytes, a line end leaves 257 for the text and a tab leaves 258.
        std::string text = CopyTextOf(CellAt(e->GetRowNum(), e->GetColumnNum()));
        // The separator always stays: a long text gives way.
        std::string piece = grid::Fit(text.c_str(), kPieceBytes - separator.size()) + separator;
        out->CreateStringElm(piece.c_str());
    }
}

void ZTableXData::CopyToClipboard(HWND hwnd)
{
    ZStringList pieces;
    CreateClipDataListToDataList(&pieces);
    std::string text;
    for (ZStringElement* e = pieces.GetFirstStringElm(); e; e = e->GetNextStringElm()) text += e->GetStr();
    PutTextOnClipboard(hwnd, text);
    // The copied cells show the copy colour until the next repaint.
    dragBrush = GetFocusStcBrush();
    // The repaint has to sit between the two brush assignments, otherwise the copy colour would
    // not be seen.
    Refresh();
    dragBrush = GetMenuBrush();
}

void ZTableXData::PasteFromClipboard(HWND hwnd)
{
    // Text is preferred when the clipboard offers both text and a bitmap; once the text path has
    // opened the clipboard, the bitmap is not tried.
    if (IsClipboardFormatAvailable(CF_TEXT) && OpenClipboard(hwnd)) {
        std::string text;
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                // The block may be larger than its text or lack a final zero, so the search for
                // the end is bounded by the block's size. The copy lets the clipboard be closed
                // before the cells are changed.
                text.assign(p, strnlen(p, GlobalSize(h)));
                GlobalUnlock(h);
            }
        }
        CloseClipboard();
        InvalidateRect(hwnd, nullptr, FALSE);
        SetClipDataToDataList(text.data());
        return;
    }
    if (IsClipboardFormatAvailable(CF_BITMAP) && OpenClipboard(hwnd)) {
        auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        if (bitmap) SetClipDataToDataList(bitmap);  // the cell copies it while the clipboard is open
        CloseClipboard();
    }
}

// Lays the parsed fields out from the selected cell to the right and down, and drops what falls
// outside the table. Pasting three lines at row 4 of 5 fills rows 4 and 5 only. A cell that cannot
// take text still uses up its field, so later fields keep their columns.
void ZTableXData::SetClipDataToDataList(char* text)
{
    if (!text) return;
    const canvas::Table table = canvas::ParseTable(text, std::strlen(text));
    const int columns = columnHeader->GetHeaderList()->GetCount();
    for (size_t k = 0; k < table.size(); ++k) {
        ZTableXDataRow* row = dataList.GetRow(selectRow + static_cast<int>(k));
        if (!row) break;
        ZListXElement* e = row->GetIndexElement(selectColumn);
        for (size_t j = 0; j < table[k].size() && e && selectColumn + static_cast<int>(j) <= columns;
             ++j, e = e->GetNextElement()) {
            auto* cell = dynamic_cast<ZTableXDataStrElement*>(static_cast<ZTableXDataElement*>(e));
            // Locked cells keep their value.
            if (!cell || !cell->GetStrOk() || !cell->GetEditOk() || cell->GetLocked()) continue;
            const std::string& field = table[k][j];
            // A cell without GetIMEon receives just the single-byte part of the field, so pasting
            // cannot bring in what its editor would not take.
            cell->SetStr(cell->GetIMEon() ? field.c_str() : grid::SingleByteOnly(field.c_str()).c_str());
        }
    }
    Refresh();
}

void ZTableXData::SetClipDataToDataList(HBITMAP bitmap)
{
    auto* cell = dynamic_cast<ZTableXDataBitmapElement*>(CurrentCell());
    if (!cell || cell->GetLocked()) return;
    cell->SetBitMap(bitmap);
    Refresh();
}

// ---- typing and Japanese input --------------------------------------------------------------

LRESULT ZTableXData::OnChar(HWND, WPARAM ch, LPARAM lParam)
{
    const auto byte = static_cast<unsigned char>(ch);
    // A double-byte character arrives as two WM_CHAR messages. The first byte is kept in leadByte
    // and joined here with the second: 0x82 followed by 0xA0 is sent on as 0x82A0.
    if (leadByte) {
        // The editor takes the double-byte character whole, as an input method hands it over.
        const WPARAM whole = static_cast<WPARAM>(leadByte) << 8 | byte;
        leadByte = 0;
        if (IsWindowVisible(edit->GetHWND())) SendMessageA(edit->GetHWND(), WM_IME_CHAR, whole, lParam);
        return 0;
    }
    if (!grid::TypesText(byte)) return 0;
    // Recorded before the cell is checked, so that the second byte is swallowed even when the cell
    // is locked. Otherwise a second byte such as 0x41 would be taken for a typed letter A.
    leadByte = sjis::IsLead(byte) ? byte : 0;
    ZTableXDataElement* cell = CurrentCell();
    if (!cell || cell->GetLocked()) return 0;
    if (cell->ClickElm()) Refresh();
    auto* text = dynamic_cast<ZTableXDataStrElement*>(cell);
    if (text && text->GetEditOk() && text->GetIMEon() && !text->GetNumberOnly()) {
        StartFreshEditor(text);
        // The key that opened the editor is passed on as its first character. A lead byte waits
        // for its partner instead.
        if (!leadByte) SendMessageA(edit->GetHWND(), WM_CHAR, ch, lParam);
    }
    return 0;
}

// Opens the editor as soon as a composition begins, provided the input method is open and the
// current cell accepts Japanese text. The context is released before the editor is started.
LRESULT ZTableXData::OnIMEStartComposition(HWND hwnd, WPARAM, LPARAM)
{
    ZImm& imm = ZImmApi();
    BOOL open = FALSE;
    if (HIMC imc = imm.GetContext(hwnd)) {
        open = imm.GetOpenStatus(imc);
        imm.ReleaseContext(hwnd, imc);
    }
    auto* cell = dynamic_cast<ZTableXDataStrElement*>(CurrentCell());
    if (open && cell && !cell->GetLocked() && cell->GetIMEon() && cell->GetEditOk() && !cell->GetNumberOnly())
        StartFreshEditor(cell);
    return 0;
}

void ZTableXData::SetHankakuNyuuryokuEdit()
{
    HWND e = edit->GetHWND();
    if (!e) return;
    ZImm& imm = ZImmApi();
    HIMC imc = imm.GetContext(e);
    if (!imc) return;
    DWORD conversion = 0, sentence = 0;
    // A conversion mode of 0 is already plain alphanumeric input, so it is left alone. The context
    // is released whether or not the mode was changed.
    if (imm.GetConversionStatus(imc, &conversion, &sentence) && conversion != 0) {
        imm.SetOpenStatus(imc, TRUE);
        imm.SetConversionStatus(imc, 0, IME_SMODE_SINGLECONVERT);
    }
    imm.ReleaseContext(e, imc);
}

// ---- context menu ------------------------------------------------------------------------

LRESULT ZTableXData::OnRButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!douchiOk && !douchiIjyoOk && !sounyuOk && !sakujyoOk) return 0;
    // The cell under the pointer is recorded before the menu opens, because FillColumn takes its
    // source from it. The casts to short keep negative coordinates negative.
    SetOnMouseRowColumn(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    std::vector<int> grey;
    if (!douchiOk) grey.push_back(ZTABLEX_SAME_BELOW);
    if (!douchiIjyoOk) grey.push_back(ZTABLEX_SAME_ABOVE);
    if (!sounyuOk) grey.push_back(ZTABLEX_INSERT_ROW);
    if (!sakujyoOk) grey.push_back(ZTABLEX_DELETE_ROW);
    elementseam::TrackMenu(hwnd, ZTABLEX_MENU, grey);
    return 0;
}

// Copies the cell under the pointer to the rest of its column, downwards or upwards. From row 3 of
// 6 that means rows 4, 5, 6 or rows 2, 1. A locked cell is skipped without ending the run.
void ZTableXData::FillColumn(bool below)
{
    ZTableXDataElement* source = CellAt(onMouseRow, onMouseColumn);
    if (!source) return;
    const int step = below ? 1 : -1;
    for (int r = onMouseRow + step; r >= 1 && r <= dataList.GetCount(); r += step) {
        ZTableXDataElement* target = CellAt(r, onMouseColumn);
        if (target && !target->GetLocked()) target->CopyElm(source);
    }
    Refresh();
}

void ZTableXData::ReportToListener(int command)
{
    if (!listener) return;
    SendMessageA(listener, WM_COMMAND, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(GetHWND()));
    // Set once the listener has returned from the message, and not at all without a listener; a
    // relayed command does not count as a change.
    if (command != ZTABLEX_RELAYED) changed = 1;
}

// ---- dropped files -----------------------------------------------------------------------

LRESULT ZTableXData::OnDropFiles(HWND, WPARAM wParam, LPARAM lParam)
{
    // A listener receives the drop handle unreleased and takes over the whole job. DragFinish is
    // called only when the files are handled here.
    if (listener) {
        SendMessageA(listener, WM_DROPFILES, wParam, lParam);
        return 0;
    }
    auto drop = reinterpret_cast<HDROP>(wParam);
    DropIntoColumn(drop);
    DragFinish(drop);
    Refresh();
    return 0;
}

// Adds the paths below the last row that has text in dragFileStrColumn; gaps higher up stay empty.
// With text in rows 1 and 3 of 6, four files fill rows 4, 5 and 6 and the fourth is dropped.
void ZTableXData::DropIntoColumn(HDROP drop)
{
    const int rows = dataList.GetCount();
    int filled = 0;
    for (int r = 1; r <= rows; ++r)
        if (*TextOf(CellAt(r, dragFileStrColumn))) filled = r;
    const UINT files = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < files; ++i) {
        const int r = filled + 1 + static_cast<int>(i);
        if (r > rows) break;
        // Without a buffer the call returns the length without the final zero, hence the extra
        // byte below.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string path(length + 1, '\0');
        DragQueryFileA(drop, i, path.data(), length + 1);
        auto* cell = dynamic_cast<ZTableXDataStrElement*>(CellAt(r, dragFileStrColumn));
        if (cell) cell->SetStr(grid::Fit(path.c_str(), 259).c_str());
    }
}
