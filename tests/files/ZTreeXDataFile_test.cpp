// File rows of the owner-drawn tree with real folders: listing on opening, the tree
// menu's delete, copy and paste, and dropped files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DropFiles.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NetTestSupport.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileListX.h"
#include "ZSharedIcons.h"
#include "ZTreeControlX.h"

namespace {
// Allows a literal where the constructor takes a plain char*; the text must not be written to.
char* Text(const char* s) { return const_cast<char*>(s); }

// Direct children only, in the order the tree shows them. A closed folder row gives an empty list.
std::vector<std::string> Children(ZTreeXDataElement* row)
{
    std::vector<std::string> out;
    for (ZTreeXDataElement* e = row->GetFirstChild(); e; e = e->GetNextTree()) out.push_back(e->GetStr());
    return out;
}

// The cast is valid for file rows, which is all this fixture creates. Listing a folder again
// replaces its rows, so the tests look a row up by name each time instead of keeping a pointer
// across commands.
ZTreeXDataFileElement* Child(ZTreeXDataElement* row, const std::string& name)
{
    for (ZTreeXDataElement* e = row->GetFirstChild(); e; e = e->GetNextTree())
        if (name == e->GetStr()) return static_cast<ZTreeXDataFileElement*>(e);
    return nullptr;
}

// A tree whose one root is a folder with
//   sub/ (inner.txt), b.txt, a.txt, C.txt
class FileTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The recorder's state is static and outlives a test, so calls from an earlier one would
        // otherwise be counted here.
        ModalRecorder::Clear();
        // CreateDirectoryA makes one level at a time, so the parent has to come first.
        CreateDirectoryA(dir.File("root").c_str(), nullptr);
        CreateDirectoryA(dir.File("root\\sub").c_str(), nullptr);
        WriteWholeFile(dir.File("root\\sub\\inner.txt"), "inner");
        WriteWholeFile(dir.File("root\\b.txt"), "b");
        WriteWholeFile(dir.File("root\\a.txt"), "a");
        WriteWholeFile(dir.File("root\\C.txt"), "c");
        CreateDirectoryA(dir.File("other").c_str(), nullptr);
        // Shares its name with a file in root but has different content, so a test can tell
        // whether it was replaced. The other file, new.txt, has no counterpart there.
        WriteWholeFile(dir.File("other\\b.txt"), "other b");
        WriteWholeFile(dir.File("other\\new.txt"), "new");

        tree.Show(host, 5);
        tree->Move(0, 0, 300, 250, TRUE);
        area = tree->GetDataArea();
        // Removes the control's initial row, so that root is the first and only one.
        area->initialize();
        root = area->GetDataList()->CreateFileRootTree("root", dir.File("root").c_str());
        area->Refresh();
        PumpMessages();
    }
    // The chosen answer is static too; this puts it back so that a Yes or No does not leak into
    // the next test.
    void TearDown() override { ModalRecorder::Answer(IDOK); }
    HWND AreaWindow() const { return area->GetHWND(); }
    void Press(ZTreeXDataElement* row, unsigned mods = input::None)
    {
        // The hover is more than decoration: paste takes its target from the row under the
        // pointer, so a press also moves that target.
        input::Hover(AreaWindow(), 150, row->GetTop() + 12, mods);
        input::Click(AreaWindow(), 150, row->GetTop() + 12, mods);
    }
    // The form in which a menu choice arrives: the id in the low word, zero in the high word.
    // SendMessage returns after the command has been carried out, so results can be checked at
    // once.
    void Command(int id) { SendMessageA(AreaWindow(), WM_COMMAND, id, 0); }
    void PutOnClipboard(const std::vector<std::string>& paths)
    {
        ZFileListX list;
        for (const auto& p : paths) list.CreateElm()->SetFilePath(p.c_str());
        // WriteClipFile returns 0 when it succeeds. A failed ASSERT leaves this helper but not the
        // calling test.
        ASSERT_EQ(list.WriteClipFile(AreaWindow()), 0);
    }

    // Declared first and therefore destroyed last, after the tree that shows its files.
    TempDir dir{"ztree"};
    TestHost host{400, 300};
    Shown<ZTreeControlX> tree{Text(""), 0, 0, 0, 0};
    ZTreeXDataArea* area = nullptr;
    ZTreeXDataFileElement* root = nullptr;
};
}  // namespace

TEST_F(FileTreeTest, FolderRowListsOnOpeningAndDropsOnClosing)
{
    EXPECT_EQ(root->GetIcon(), GetCloseFolderIcon());
    EXPECT_EQ(root->GetOpenIcon(), GetOpenFolderIcon());
    EXPECT_EQ(root->GetFirstChild(), nullptr) << "a closed folder row has no children, so no mark";

    Press(root);
    ASSERT_TRUE(root->isOpen());
    // Sorted by name without regard to case, folders among the files: C.txt comes after b.txt,
    // while an order by character code would put it first.
    EXPECT_EQ(Children(root), (std::vector<std::string>{"a.txt", "b.txt", "C.txt", "sub"}));
    ZTreeXDataFileElement* sub = Child(root, "sub");
    ZTreeXDataFileElement* a = Child(root, "a.txt");
    EXPECT_EQ(sub->isFolder(), 1);
    EXPECT_EQ(sub->GetIcon(), GetCloseFolderIcon());
    EXPECT_EQ(a->isFolder(), 0);
    EXPECT_EQ(a->GetIcon(), nullptr);
    EXPECT_EQ(std::string(a->GetFilePath()), dir.File("root\\a.txt"));
    EXPECT_STREQ(a->GetParentFolder(), "root");
    // The text depends on when the test runs, so just its length is checked.
    EXPECT_EQ(std::string(a->GetKousinbi()).size(), 16u) << a->GetKousinbi();
    EXPECT_TRUE(a->isView()) << "listed rows can be pointed at";
    // The root row and its four children.
    EXPECT_EQ(area->GetDataBottom(), 5 * 25);

    // Opening a folder lists one level; the files in sub appear now and not when root was opened.
    Press(sub);
    EXPECT_EQ(Children(sub), (std::vector<std::string>{"inner.txt"}));
    SaveGallery("ZTreeControlX_files", tree.hwnd());
    // The row is open already, so this lists the folder a second time. The pointers sub and a
    // refer to the earlier listing and are not used after this.
    root->isOpen(1);
    EXPECT_EQ(Children(root).size(), 4u) << "opening again lists afresh, never twice";
    // The row is open, so this press closes it and its child rows are dropped.
    Press(root);
    EXPECT_FALSE(root->isOpen());
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(area->GetDataBottom(), 25);

    ZTreeXDataFileElement* missing =
        area->GetDataList()->CreateFileRootTree("gone", dir.File("gone").c_str());
    // The open state is set even though listing finds nothing.
    missing->isOpen(1);
    EXPECT_TRUE(missing->isOpen());
    EXPECT_EQ(missing->GetFirstChild(), nullptr) << "a folder that cannot be listed has no rows";
}

TEST_F(FileTreeTest, DeleteAsksFirstAndListsTheFolderAgain)
{
    Press(root);
    Press(Child(root, "b.txt"));
    // Refuse first, so the same row can be used for the accepted delete below.
    ModalRecorder::Answer(IDNO);
    Command(ZTREEX_DELETE);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, std::string("「b.txt」を削除します。よろしいですか？"));
    EXPECT_EQ(calls[0].caption, std::string("確認"));
    // The type also holds the button and icon flags, so the default button is picked out with a
    // mask.
    EXPECT_EQ(calls[0].type & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2)) << "No is the default";
    EXPECT_TRUE(FileExists(dir.File("root\\b.txt")));

    ModalRecorder::Answer(IDYES);
    // No new press is needed: after a No the row is still selected.
    Command(ZTREEX_DELETE);
    EXPECT_FALSE(FileExists(dir.File("root\\b.txt")));
    EXPECT_EQ(Children(root), (std::vector<std::string>{"a.txt", "C.txt", "sub"}));
    // The selected row went away with the new listing, so the selection must not point at it any
    // more.
    EXPECT_EQ(area->GetSelectElement(), nullptr);

    // This folder still contains inner.txt, so deleting it means deleting its content first.
    Press(Child(root, "sub"));
    Command(ZTREEX_DELETE);
    EXPECT_FALSE(FileExists(dir.File("root\\sub"))) << "a folder goes with its content";
    EXPECT_EQ(Children(root), (std::vector<std::string>{"a.txt", "C.txt"}));
}

TEST_F(FileTreeTest, DeletingARootRemovesItsRow)
{
    // The press both opens and selects the root. It has no parent row whose folder could be listed
    // again, so the row itself is taken out of the list.
    Press(root);
    ModalRecorder::Answer(IDYES);
    Command(ZTREEX_DELETE);
    EXPECT_FALSE(FileExists(dir.File("root")));
    EXPECT_EQ(area->GetDataList()->GetFirstElement(), nullptr);
    EXPECT_EQ(area->GetSelectElement(), nullptr);
}

TEST_F(FileTreeTest, FileThatCannotBeDeletedKeepsItsRow)
{
    Press(root);
    // Windows refuses to delete a file with the read-only attribute, which makes the delete fail
    // after the user has agreed.
    SetFileAttributesA(dir.File("root\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    Press(Child(root, "a.txt"));
    ModalRecorder::Answer(IDYES);
    Command(ZTREEX_DELETE);
    // Reset before the checks, so that the temporary folder can be cleared away however they turn
    // out.
    SetFileAttributesA(dir.File("root\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(FileExists(dir.File("root\\a.txt")));
    EXPECT_NE(Child(root, "a.txt"), nullptr);
}

TEST_F(FileTreeTest, CopyPutsTheSelectedPathsOnTheClipboard)
{
    Press(root);
    Press(Child(root, "a.txt"));
    // Ctrl keeps a.txt selected, so the command has two paths to copy.
    Press(Child(root, "C.txt"), input::Ctrl);
    Command(ZTREEX_COPY);
    // The clipboard has to be open while the data is read. The handle belongs to the clipboard and
    // is not freed here.
    ASSERT_TRUE(OpenClipboard(AreaWindow()));
    auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files. If there is no file data, drop is null
    // and the list stays empty.
    for (UINT i = 0; drop && i < DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
        char path[MAX_PATH];
        DragQueryFileA(drop, i, path, MAX_PATH);
        paths.push_back(path);
    }
    CloseClipboard();
    EXPECT_EQ(paths, (std::vector<std::string>{dir.File("root\\a.txt"), dir.File("root\\C.txt")}));
}

TEST_F(FileTreeTest, PasteGoesIntoTheFolderAndAsksBeforeReplacing)
{
    Press(root);
    // The file without a conflict and the one with a conflict are pasted together, so a single
    // command shows both paths.
    PutOnClipboard({dir.File("other\\new.txt"), dir.File("other\\b.txt")});
    // Root is the selected row, but the row under the pointer decides where the paste goes.
    input::Hover(AreaWindow(), 150, Child(root, "a.txt")->GetTop() + 12);
    ModalRecorder::Answer(IDNO);
    Command(ZTREEX_PASTE);
    EXPECT_EQ(ReadWholeFile(dir.File("root\\new.txt")), "new") << "a file row pastes into its folder";
    EXPECT_EQ(ReadWholeFile(dir.File("root\\b.txt")), "b") << "kept when the user says no";
    auto calls = ModalRecorder::Calls();
    // One question for two files: new.txt had no counterpart and was copied without asking.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, std::string("「b.txt」はすでにあります。上書きしますか？"));
    EXPECT_NE(Child(root, "new.txt"), nullptr) << "the folder is listed again";

    // Looked up again because the paste listed the folder anew. Sub has neither file yet, so
    // nothing is replaced here.
    input::Hover(AreaWindow(), 150, Child(root, "sub")->GetTop() + 12);
    ModalRecorder::Answer(IDYES);
    Command(ZTREEX_PASTE);
    EXPECT_EQ(ReadWholeFile(dir.File("root\\sub\\b.txt")), "other b") << "a folder row pastes into itself";
    // Pasting does not use up the clipboard, so this is the third paste of the same two files.
    // Both exist in root by now, and the answer is still Yes.
    input::Hover(AreaWindow(), 150, Child(root, "b.txt")->GetTop() + 12);
    Command(ZTREEX_PASTE);
    EXPECT_EQ(ReadWholeFile(dir.File("root\\b.txt")), "other b") << "replaced after a yes";
}

TEST_F(FileTreeTest, FolderIsNeverPastedIntoItself)
{
    Press(root);
    // The folder itself is on the clipboard and is pasted at two places. Over its own row the
    // target would be root\sub\sub; over a.txt the target folder is root, where sub already is.
    PutOnClipboard({dir.File("root\\sub")});
    input::Hover(AreaWindow(), 150, Child(root, "sub")->GetTop() + 12);
    Command(ZTREEX_PASTE);
    EXPECT_FALSE(FileExists(dir.File("root\\sub\\sub")));
    input::Hover(AreaWindow(), 150, Child(root, "a.txt")->GetTop() + 12);
    Command(ZTREEX_PASTE);
    EXPECT_EQ(ReadWholeFile(dir.File("root\\sub\\inner.txt")), "inner") << "nor onto itself";
    // Neither paste may ask about overwriting; both are turned down without a message.
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(FileTreeTest, DropCopiesIntoTheFolderUnderThePoint)
{
    Press(root);
    Press(Child(root, "sub"));
    // With root open, sub is the fifth row: its top is 4 * 25 = 100, so the point is at y 112, in
    // the area's coordinates.
    const POINT onSub{150, Child(root, "sub")->GetTop() + 12};
    Drop(AreaWindow(), {dir.File("other\\new.txt")}, onSub);
    EXPECT_EQ(ReadWholeFile(dir.File("root\\sub\\new.txt")), "new");
    // Sub is found anew from root, then the file in it: the open folder shows the dropped file
    // without being closed and opened.
    EXPECT_NE(Child(Child(root, "sub"), "new.txt"), nullptr);
}

// A dropped path longer than the system's path limit is left out whole, with a log line
// that names it: cut to the limit it would name another file, here one that exists.
TEST_F(FileTreeTest, ADroppedPathLongerThanThePathLimitIsLeftOutAndLogged)
{
    // MAX_PATH includes the terminating zero, so MAX_PATH - 1 characters is the longest path that
    // fits. A file is really created there, which makes a wrongly cut path show up as a copied
    // a.csv.
    const std::string cut = PathOfLength(dir.File("other"), "a.csv", MAX_PATH - 1);
    WriteWholeFile(cut, "cut");
    const std::string tooLong = cut + "表.csv";
    Press(root);
    Press(Child(root, "sub"));
    const POINT onSub{150, Child(root, "sub")->GetTop() + 12};
    // Started right before the drop, so the lines it holds come from the drop alone.
    NetLogCapture log;
    // The path that is too long comes first, so the test also shows that leaving it out does not
    // stop the files after it.
    Drop(AreaWindow(), {tooLong, dir.File("other\\new.txt")}, onSub);
    EXPECT_FALSE(FileExists(dir.File("root\\sub\\a.csv"))) << "the file a cut path names is not copied";
    EXPECT_EQ(ReadWholeFile(dir.File("root\\sub\\new.txt")), "new") << "the other dropped file is";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(tooLong), std::string::npos) << log.lines[0];
}

TEST_F(FileTreeTest, NewFolderCommandIsInert)
{
    Press(root);
    Command(ZTREEX_NEW_FOLDER);
    // Root still has the four rows from SetUp, so no folder has been added.
    EXPECT_EQ(Children(root).size(), 4u);
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    // The menu is a resource of the library, not of the test program, so it is loaded through the
    // library's module handle. GetModuleHandleA finds it because the DLL is already in the
    // process.
    EXPECT_NE(LoadMenuA(GetModuleHandleA("ZFC.dll"), MAKEINTRESOURCEA(ZTREEX_MENU)), nullptr);
}
