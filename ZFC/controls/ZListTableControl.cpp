/*
 * Wraps the native list view in report style as a table with optional check boxes, icons and
 * editable labels. Show comes first, as the other calls send messages to the window it creates; a
 * row must exist before InsSubItem fills its further cells. The derived tables differ in styles
 * and icons, and their own InsItem sets the check box after the base insert. A failed row or cell
 * insert shows the system error code in a message box, and the caller gets no result.
 */
#include "ZListTableControl.h"

#include <cstdio>
#include <cstring>

#include "ZModalHook.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"
#include "controls/NativeWindow.h"

namespace {
constexpr const char* kError = "CreateWindowEx:error";
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kGrid = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;

void ShowLastError()
{
    char number[32];
    // The error code is read before the message box opens, as the calls behind the box could
    // replace it.
    std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(GetLastError()));
    ZMessageBoxA(nullptr, number, kError, MB_OK);
}

int ColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void CellText(HWND list, int row, int subItem, char* out, int size)
{
    LVITEMA cell{};
    cell.iSubItem = subItem;
    cell.pszText = out;
    cell.cchTextMax = size;
    // A failed read then gives an empty text and not what the buffer held before. On success the
    // list view writes at most size bytes, terminator included, so a longer cell arrives cut.
    out[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
}
}  // namespace

ZListTableControl::ZListTableControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

// The image list needs no freeing here: without LVS_SHAREIMAGELISTS the list view
// destroys the image lists it was given together with itself.
ZListTableControl::~ZListTableControl() = default;

void ZListTableControl::CreateListView(DWORD style, DWORD exStyle, HWND parent, int id)
{
    InitCommonControls();
    HWND h = native::CreateChild(this, WC_LISTVIEWA, "", kChild | style, parent, id, kError);
    if (!h) return;
    // With 0 as wParam the set message replaces the whole extended style, so the current bits are
    // read first and kept.
    const DWORD now = static_cast<DWORD>(SendMessageA(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, now | exStyle);
}

// Needs the window, so the Show methods call it after CreateListView. count must not exceed the
// three entries of icons. An entry's place is the image number that InsItem takes: 0 for the
// closed folder, 1 for the file, 2 for the drive.
void ZListTableControl::SetIcons(int count, int grow)
{
    HWND h = GetHWND();
    if (!h) return;
    imageList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, count, grow);
    const HICON icons[] = {GetCloseFolderIcon(), GetFileIcon(), GetDriveIcon()};
    for (int i = 0; i < count; ++i) ImageList_AddIcon(imageList, icons[i]);
    SendMessageA(h, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(imageList));
}

void ZListTableControl::Show(HWND parent, int id)
{
    CreateListView(LVS_REPORT, kGrid | LVS_EX_HEADERDRAGDROP, parent, id);
}

void ZListTableControl::InsColumn(char* text, int width, int index, int format)
{
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = text;
    column.iSubItem = index;
    SendMessageA(GetHWND(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// The unnamed parameters are ignored; they keep the signature in step with the derived tables. The
// list view accepts an insert only with subItem 0, and the other columns are filled through
// InsSubItem.
void ZListTableControl::InsItem(UINT mask, int row, int subItem, UINT, UINT, char* text, int,
                                int image, LPARAM param)
{
    item = LVITEMA{};
    item.mask = mask;
    item.iItem = row;
    item.iSubItem = subItem;
    item.pszText = text;
    item.iImage = image;
    item.lParam = param;
    if (SendMessageA(GetHWND(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == -1)
        ShowLastError();
}

void ZListTableControl::InsSubItem(UINT mask, int row, int subItem, UINT, UINT, char* text, int,
                                   int image, LPARAM)
{
    LVITEMA cell{};
    cell.mask = mask;
    cell.iItem = row;
    cell.iSubItem = subItem;
    cell.pszText = text;
    cell.iImage = image;
    if (!SendMessageA(GetHWND(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&cell))) ShowLastError();
}

// Searches from the top and compares case-sensitively, so of several equal cells the first row
// wins; -1 means no match. At most 260 bytes of a cell are compared.
int ZListTableControl::GetIndexStr(int subItem, char* text)
{
    const int rows = GetRowsCount();
    char cell[261];
    for (int row = 0; row < rows; ++row) {
        CellText(GetHWND(), row, subItem, cell, sizeof cell);
        if (std::strcmp(cell, text) == 0) return row;
    }
    return -1;
}

// Unlike the search above, a result of 1 only means success and is not a row. No size is passed,
// so the caller must give out room for up to 264 bytes with the terminator. On -1 out is left
// untouched.
int ZListTableControl::GetIndexStr(int subItem, int row, char* out)
{
    if (row < 0 || row >= GetRowsCount()) return -1;
    if (subItem < 0 || subItem >= ColumnCount(GetHWND())) return -1;
    char cell[264];
    CellText(GetHWND(), row, subItem, cell, sizeof cell);
    std::memcpy(out, cell, std::strlen(cell) + 1);
    return 1;
}

int ZListTableControl::GetRowsCount()
{
    return static_cast<int>(SendMessageA(GetHWND(), LVM_GETITEMCOUNT, 0, 0));
}

void ZListTableControl::SetCheck(int row, int check)
{
    LVITEMA state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    // State images count from 1: 1 is the empty box, 2 the ticked one. The macro shifts the number
    // left by 12 bits, so a check of 1 gives 0x2000 and a check of 0 gives 0x1000.
    state.state = INDEXTOSTATEIMAGEMASK(check ? 2 : 1);
    SendMessageA(GetHWND(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

// ---- check boxes and label editing ----

void ZListTableCheckControl::Show(HWND parent, int id)
{
    CreateListView(LVS_REPORT | LVS_EDITLABELS, kGrid | LVS_EX_CHECKBOXES, parent, id);
}

void ZListTableCheckControl::InsItem(UINT mask, int row, int subItem, UINT state, UINT stateMask,
                                     char* text, int textMax, int image, LPARAM param, int check)
{
    ZListTableControl::InsItem(mask, row, subItem, state, stateMask, text, textMax, image, param);
    // The list view puts an insert beyond the end on the next free row, while SetCheck uses row as
    // passed. So row must not exceed the row count before the insert, or the box of the new row
    // stays unset.
    SetCheck(row, check);
}

LRESULT ZListTableCheckControl::OnNotify(HWND, WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (!info || info->hdr.code != LVN_ENDLABELEDITA) return 0;
    // A cancelled edit comes without a text: the row keeps what it had.
    if (!info->item.pszText) return 0;
    // The handler returns 0, which tells the list view not to take the edited text itself, so the
    // label is written here. The copy also holds it to the 64-byte buffer.
    char text[64];
    sjis::Copy(text, sizeof text, info->item.pszText);
    LVITEMA label{};
    label.iSubItem = 0;
    label.pszText = text;
    SendMessageA(GetHWND(), LVM_SETITEMTEXTA, info->item.iItem, reinterpret_cast<LPARAM>(&label));
    return 0;
}

// ---- file lists ----

void ZFileListTableControl::Show(HWND parent, int id)
{
    CreateListView(LVS_REPORT, kGrid | LVS_EX_HEADERDRAGDROP | LVS_EX_CHECKBOXES, parent, id);
    SetIcons(3, 3);
}

void ZFileListTableControl::InsItem(UINT mask, int row, int subItem, UINT state, UINT stateMask,
                                    char* text, int textMax, int image, LPARAM param, int check)
{
    ZListTableControl::InsItem(mask, row, subItem, state, stateMask, text, textMax, image, param);
    SetCheck(row, check);
}

void ZFtpFileListTableControl::Show(HWND parent, int id)
{
    CreateListView(LVS_REPORT, kGrid | LVS_EX_HEADERDRAGDROP, parent, id);
    // Only the folder and file images are loaded, so image 2 does not exist in this table.
    SetIcons(2, 2);
}

void ZFileListNoCheckControl::Show(HWND parent, int id)
{
    CreateListView(LVS_REPORT | WS_BORDER, kGrid | LVS_EX_HEADERDRAGDROP, parent, id);
    SetIcons(3, 3);
}
