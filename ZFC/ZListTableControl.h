// Native list views ("SysListView32", report mode) as framework controls: columns, rows
// and cells inserted by the owner, rows found by text; a form with check boxes and
// in-place label editing; three file-list forms with a small image list of the folder,
// file and drive icons. The list view is not subclassed: it reports to its parent as
// usual, and a parent that wants the check form's label editing hands the list view's
// WM_NOTIFY to the wrapper's OnNotify.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZListTableControl : public ZControl {
public:
    ZListTableControl(char* caption, int left, int top, int width, int height);
    ~ZListTableControl() override;

    void Show(HWND parent, int id) override;
    void InsColumn(char* text, int width, int index, int format);
    void InsItem(UINT mask, int item, int subItem, UINT state, UINT stateMask, char* text,
                 int textMax, int image, LPARAM param);
    void InsSubItem(UINT mask, int item, int subItem, UINT state, UINT stateMask, char* text,
                    int textMax, int image, LPARAM param);
    // The first row whose cell in `subItem` equals `text` byte for byte; -1 when none.
    int GetIndexStr(int subItem, char* text);
    // Copies the cell's text into `out` (264 bytes); -1 for a row or column out of range.
    int GetIndexStr(int subItem, int row, char* out);
    int GetRowsCount();
    HIMAGELIST GetImageList() const { return imageList; }

protected:
    // Creates the list view with `style` and adds `exStyle` to its extended styles.
    void CreateListView(DWORD style, DWORD exStyle, HWND parent, int id);
    // Builds the small image list from the shared icons and gives it to the list view.
    void SetIcons(int count, int grow);
    // Ticks or unticks an inserted row.
    void SetCheck(int item, int check);

    LVCOLUMNA column{};
    LVITEMA item{};
    HIMAGELIST imageList = nullptr;  // owned by the list view once given; file-list forms only
};

class ZFC_API ZListTableCheckControl : public ZListTableControl {
public:
    using ZListTableControl::ZListTableControl;
    void Show(HWND parent, int id) override;
    using ZListTableControl::InsItem;
    void InsItem(UINT mask, int item, int subItem, UINT state, UINT stateMask, char* text,
                 int textMax, int image, LPARAM param, int check);
    // Takes over an edited label, and leaves the row as it was when the edit is cancelled.
    LRESULT OnNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZFileListTableControl : public ZListTableControl {
public:
    using ZListTableControl::ZListTableControl;
    void Show(HWND parent, int id) override;
    using ZListTableControl::InsItem;
    void InsItem(UINT mask, int item, int subItem, UINT state, UINT stateMask, char* text,
                 int textMax, int image, LPARAM param, int check);
};

class ZFC_API ZFtpFileListTableControl : public ZListTableControl {
public:
    using ZListTableControl::ZListTableControl;
    void Show(HWND parent, int id) override;
};

class ZFC_API ZFileListNoCheckControl : public ZListTableControl {
public:
    using ZListTableControl::ZListTableControl;
    void Show(HWND parent, int id) override;
};
