// The list-view wrappers as real SysListView32 windows: rows found by text, cells read
// back within the table's bounds, check boxes of inserted rows, the file lists' icons,
// and the check form's in-place label edit, taken over or cancelled.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "Gallery.h"
#include "NativeParent.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZListTableControl.h"

namespace {
// Fills list views inside a NativeParent and reads the result back both through the wrapper and
// with the list view's own messages, so a wrapper that merely remembers its input would not pass.
// Each test first inserts its columns, then rows with InsItem and further cells with InsSubItem.
// Label editing also needs the parent: the control notifies its parent window, and the test routes
// those notifications back into the wrapper's OnNotify.
char* Text(const char* s) { return const_cast<char*>(s); }

// InsItem comes first because a list view can set the text of a second column only in a row that
// exists.
void AddRow(ZListTableControl& list, int row, const char* first, const char* second)
{
    list.InsItem(LVIF_TEXT, row, 0, 0, 0, Text(first), 0, 0, 0);
    list.InsSubItem(LVIF_TEXT, row, 1, 0, 0, Text(second), 0, 0, 0);
}

// GetIndexStr takes the column before the row, the reverse of this helper. It leaves the buffer
// alone outside the table, so such a cell reads as an empty string.
std::string Cell(ZListTableControl& list, int row, int col)
{
    char out[264] = "";
    list.GetIndexStr(col, row, out);
    return out;
}

class ListViewTest : public testing::Test {
protected:
    // Must stay above parent, whose initialiser uses the host's window: members are built in this
    // order and destroyed in reverse.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

TEST_F(ListViewTest, RowsAreFoundByTheirExactText)
{
    Shown<ZListTableControl> list(Text(""), 10, 10, 300, 200);
    list.Show(parent.hwnd(), 50);
    list->InsColumn(Text("名前"), 100, 0, LVCFMT_LEFT);
    list->InsColumn(Text("値"), 100, 1, LVCFMT_LEFT);
    AddRow(*list, 0, "x", "一");
    AddRow(*list, 1, "abc", "二");
    AddRow(*list, 2, "abc", "三");
    EXPECT_EQ(list->GetRowsCount(), 3);
    struct Case {
        int col;
        const char* text;
        // "abc" stands in rows 1 and 2 and the first one wins. Another case, a mere prefix and a
        // text that stands only in the other column all give -1.
        int row;
    } cases[] = {{0, "abc", 1}, {0, "ABC", -1}, {0, "ab", -1}, {1, "三", 2}, {1, "x", -1}};
    for (const Case& c : cases) EXPECT_EQ(list->GetIndexStr(c.col, Text(c.text)), c.row) << c.text;
}

TEST_F(ListViewTest, CellsAreReadOnlyInsideTheTable)
{
    Shown<ZListTableControl> list(Text(""), 10, 10, 300, 200);
    list.Show(parent.hwnd(), 50);
    list->InsColumn(Text("名前"), 100, 0, LVCFMT_LEFT);
    list->InsColumn(Text("値"), 100, 1, LVCFMT_LEFT);
    AddRow(*list, 0, "x", "一");
    AddRow(*list, 1, "abc", "二");
    // With two rows and two columns the valid indices are 0 and 1, so index 2 is the first one
    // outside. The preset text shows that a refused read writes nothing.
    char out[264] = "unchanged";
    EXPECT_EQ(list->GetIndexStr(0, 2, out), -1) << "row equal to the count";
    EXPECT_EQ(list->GetIndexStr(2, 0, out), -1) << "column equal to the count";
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(list->GetIndexStr(1, 1, out), 1);
    EXPECT_STREQ(out, "二");
}

TEST_F(ListViewTest, InsertedRowsAreTickedAsAsked)
{
    Shown<ZListTableCheckControl> checks(Text(""), 10, 10, 180, 200);
    Shown<ZFileListTableControl> files(Text(""), 200, 10, 180, 200);
    checks.Show(parent.hwnd(), 51);
    files.Show(parent.hwnd(), 52);
    // The casts give both pointers the one type that the braced list needs.
    for (ZListTableControl* list : {static_cast<ZListTableControl*>(checks.get()),
                                    static_cast<ZListTableControl*>(files.get())})
        list->InsColumn(Text("名前"), 120, 0, LVCFMT_LEFT);
    // The tenth argument, which the plain list's InsItem call in AddRow lacks, is the tick: 1 sets
    // the check box and 0 leaves it empty.
    checks->InsItem(LVIF_TEXT, 0, 0, 0, 0, Text("済"), 0, 0, 0, 1);
    checks->InsItem(LVIF_TEXT, 1, 0, 0, 0, Text("未"), 0, 0, 0, 0);
    files->InsItem(LVIF_TEXT | LVIF_IMAGE, 0, 0, 0, 0, Text("a.txt"), 0, 1, 0, 1);
    for (HWND h : {checks.hwnd(), files.hwnd()})
        EXPECT_TRUE(ListView_GetCheckState(h, 0)) << "ticked";
    EXPECT_FALSE(ListView_GetCheckState(checks.hwnd(), 1));
}

TEST_F(ListViewTest, FileListsCarryTheirIcons)
{
    Shown<ZFileListTableControl> local(Text(""), 10, 10, 120, 100);
    Shown<ZFtpFileListTableControl> server(Text(""), 140, 10, 120, 100);
    Shown<ZListTableControl> plain(Text(""), 270, 10, 120, 100);
    local.Show(parent.hwnd(), 53);
    server.Show(parent.hwnd(), 54);
    plain.Show(parent.hwnd(), 55);
    EXPECT_EQ(ImageList_GetImageCount(local->GetImageList()), 3);
    EXPECT_EQ(ImageList_GetImageCount(server->GetImageList()), 2);
    EXPECT_EQ(plain->GetImageList(), nullptr);
    // Compares handles, so the list view must use the very image list the wrapper returns, not one
    // of equal size.
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(local.hwnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
              local->GetImageList());
    const DWORD ex = ListView_GetExtendedListViewStyle(local.hwnd());
    EXPECT_TRUE(ex & LVS_EX_CHECKBOXES);
    EXPECT_FALSE(ListView_GetExtendedListViewStyle(server.hwnd()) & LVS_EX_CHECKBOXES);
}

TEST_F(ListViewTest, AnEditedLabelIsTakenAndACancelledOneKeepsTheOldText)
{
    Shown<ZListTableCheckControl> list(Text(""), 10, 10, 300, 200);
    list.Show(parent.hwnd(), 56);
    list->InsColumn(Text("名前"), 150, 0, LVCFMT_LEFT);
    list->InsItem(LVIF_TEXT, 0, 0, 0, 0, Text("元の名前"), 0, 0, 0, 0);
    // The list view tells its parent when an edit ends and keeps the new text only if the answer
    // is TRUE, so the wrapper's result has to be returned.
    parent.onNotify = [&](WPARAM w, LPARAM l) { return list->OnNotify(parent.hwnd(), w, l); };

    struct Case {
        const char* what;
        UINT key;
        const char* after;
    } cases[] = {{"Escape cancels", VK_ESCAPE, "元の名前"}, {"Enter keeps", VK_RETURN, "新しい名前"}};
    for (const Case& c : cases) {
        // A list view must have the focus before LVM_EDITLABEL, or no edit box opens.
        SetFocus(list.hwnd());
        HWND edit = reinterpret_cast<HWND>(SendMessageA(list.hwnd(), LVM_EDITLABELA, 0, 0));
        ASSERT_NE(edit, nullptr) << c.what;
        SetWindowTextA(edit, "新しい名前");
        SendMessageA(edit, WM_KEYDOWN, c.key, 0);
        // Sent messages do not pass through TranslateMessage, so the character is sent by hand. If
        // the key-down has already closed the edit box, this call reaches no window and does
        // nothing.
        SendMessageA(edit, WM_CHAR, c.key, 0);
        PumpMessages();
        EXPECT_EQ(Cell(*list, 0, 0), c.after) << c.what;
    }
    // The lambda refers to the local list, which is gone when the test ends, while the parent
    // belongs to the fixture and lives longer.
    parent.onNotify = nullptr;
}

TEST_F(ListViewTest, Gallery)
{
    Shown<ZFileListTableControl> files(Text(""), 10, 10, 380, 160);
    files.Show(parent.hwnd(), 57);
    files->InsColumn(Text("名前"), 200, 0, LVCFMT_LEFT);
    files->InsColumn(Text("サイズ"), 100, 1, LVCFMT_RIGHT);
    // The eighth argument is the icon's index, 0 to 2 over these rows, which matches the three
    // images of the local file list.
    files->InsItem(LVIF_TEXT | LVIF_IMAGE, 0, 0, 0, 0, Text("フォルダ"), 0, 0, 0, 0);
    files->InsItem(LVIF_TEXT | LVIF_IMAGE, 1, 0, 0, 0, Text("ファイル.txt"), 0, 1, 0, 1);
    files->InsSubItem(LVIF_TEXT, 1, 1, 0, 0, Text("12 KB"), 0, 0, 0);
    files->InsItem(LVIF_TEXT | LVIF_IMAGE, 2, 0, 0, 0, Text("C:"), 0, 2, 0, 0);
    EXPECT_TRUE(SaveGallery("ZListTableControl", host.hwnd()));
}
