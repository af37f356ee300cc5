// The file explorer as a real window over a temporary folder: the layout of bar, headers
// and rows, header sorts with their shared direction, selection and the row menu's
// delete, copy and paste, dropped files through the accepted fragments, opening a folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DropFiles.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NetTestSupport.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "Colorable.h"
#include "ZCanpusPanelXArea.h"
#include "ZFileExproler.h"
#include "ZFileListX.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZStringListX.h"
#include "ZTableCPXArea.h"

namespace {
// Casts away const for the caption parameter; the literal behind it must not be written to.
char* Text(const char* s) { return const_cast<char*>(s); }

// What the recycle bin holds from `folder`, read through the shell as Explorer shows it:
// the names of the items whose original location is that folder.
std::vector<std::string> RecycledFrom(const std::string& folder)
{
    std::vector<std::string> names;
    // The pointers start null because the chain of calls below may stop at any step, and the
    // clean-up after it runs either way. The enumerator is checked against S_OK, not just for
    // success, since S_FALSE can come with no enumerator.
    LPITEMIDLIST bin = nullptr;
    IShellFolder* desktop = nullptr;
    IShellFolder2* recycled = nullptr;
    IEnumIDList* items = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)) &&
        SUCCEEDED(SHGetDesktopFolder(&desktop)) &&
        SUCCEEDED(desktop->BindToObject(bin, nullptr, IID_IShellFolder2, reinterpret_cast<void**>(&recycled))) &&
        recycled->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items) == S_OK) {
        // Reads one column of an item as text. StrRetToBufA converts whichever form the shell
        // returned into the buffer. If either call fails, the text normally stays empty and so
        // does not match a real folder.
        auto detail = [&](LPITEMIDLIST item, UINT column) {
            SHELLDETAILS d{};
            char text[MAX_PATH] = "";
            if (SUCCEEDED(recycled->GetDetailsOf(item, column, &d)))
                StrRetToBufA(&d.str, item, text, sizeof text);
            return std::string(text);
        };
        LPITEMIDLIST item = nullptr;
        while (items->Next(1, &item, nullptr) == S_OK) {
            // Column 0 is the name, column 1 the original location.
            if (_stricmp(detail(item, 1).c_str(), folder.c_str()) == 0) names.push_back(detail(item, 0));
            // The enumerator hands over ownership of each item, so it is freed on every turn,
            // whether or not it matched.
            CoTaskMemFree(item);
        }
    }
    if (items) items->Release();
    if (recycled) recycled->Release();
    if (desktop) desktop->Release();
    CoTaskMemFree(bin);
    // The shell promises no useful order here, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Holds one explorer over a temporary folder. Tests fill the folder first, then call Open, then
// act through `area`. Members are destroyed in reverse order of declaration, so the explorer goes
// before its host, and the host before the folder object.
class Explorer : public testing::Test {
protected:
    // Shows the explorer over `folder` with the files listed; rows in file-list order.
    void Open(const std::string& folder)
    {
        // The folder must be set before the controls are prepared, because the rows come from its
        // files. `area` is read last, after Show, so that it holds the handle of the window on
        // screen.
        list()->SetCurrent(folder.c_str());
        list()->PreapareCreateControl();
        explorer.Show(host, 7);
        area = list()->GetCanpusPanelArea()->GetHWND();
    }
    ZFileExprolerBottom* list() const { return explorer->GetZFileExprolerBottom(); }
    std::vector<ZPanelFileExpRowElement*> Rows() const
    {
        // Header labels and rows sit in the same element list, so the cast picks out the rows. The
        // pointers are borrowed from that list: take them again after the folder is listed anew or
        // the controls are rebuilt.
        std::vector<ZPanelFileExpRowElement*> rows;
        ZPanelElementList* all = list()->GetPanelElmList();
        for (ZListXElement* e = all->GetFirstElement(); e; e = e->GetNextElement())
            if (auto* row = dynamic_cast<ZPanelFileExpRowElement*>(e)) rows.push_back(row);
        return rows;
    }
    std::vector<std::string> Names() const
    {
        // Goes from each row to its file entry, so the result shows the order of the rows on
        // screen rather than that of the folder.
        std::vector<std::string> names;
        for (ZPanelFileExpRowElement* row : Rows()) names.push_back(row->GetZFileListXElement()->GetFileName());
        return names;
    }
    // The header labels, left to right.
    std::vector<ZPanelControlElement*> Headers() const
    {
        // Uses the same walk as Rows with the cast turned to header labels. Sort tests index the
        // result: 0 is the name and 2 the size.
        std::vector<ZPanelControlElement*> headers;
        ZPanelElementList* all = list()->GetPanelElmList();
        for (ZListXElement* e = all->GetFirstElement(); e; e = e->GetNextElement())
            if (auto* h = dynamic_cast<ZPanelColumnHeaderLabelElement*>(e)) headers.push_back(h);
        return headers;
    }
    // Where an element shows in the area's client (its offsets are those of the area).
    POINT Centre(ZPanelControlElement* e) const
    {
        // Subtracts the scroll offset, then adds half the size. An element with top 201 and height
        // 20, under a draw top of 101, is hit at y 201 - 101 + 10 = 110.
        return POINT{e->GetLeft() - e->GetDrawLeft() + e->GetWidth() / 2,
                     e->GetTop() - e->GetDrawTop() + e->GetHeight() / 2};
    }
    // Moves the pointer and hovers before clicking, as a real mouse would. The events go to
    // `area`, so that must be the window showing the element; the paste test points it at a second
    // explorer first.
    void ClickOn(ZPanelControlElement* e, unsigned mods = input::None)
    {
        POINT p = Centre(e);
        input::MovePointer(area, p.x, p.y);
        input::Hover(area, p.x, p.y);
        input::Click(area, p.x, p.y, mods);
    }
    // Takes the same path as ClickOn but ends in a right click, which opens the row menu. A
    // MenuRecorder with its answer set should be in place beforehand.
    void RightClickOn(ZPanelControlElement* e)
    {
        POINT p = Centre(e);
        input::MovePointer(area, p.x, p.y);
        input::Hover(area, p.x, p.y);
        input::RightClick(area, p.x, p.y);
    }

    // Declared first and so destroyed last, after the window that lists it.
    TempDir dir{"explorer"};
    TestHost host{520, 320};
    Shown<ZFileExproler> explorer{Text(""), 0, 0, 500, 300, nullptr};
    HWND area = nullptr;
};

// Fills the file with the given number of x characters, so tests can tell files apart by size. A
// failed assertion in here is recorded but returns from this helper alone; the calling test goes
// on.
void Write(const std::string& path, size_t bytes) { ASSERT_TRUE(WriteWholeFile(path, std::string(bytes, 'x'))); }
}  // namespace

TEST_F(Explorer, BarHeadersAndRowsAreLaidOutAndTheHeadersStayWhileRowsScroll)
{
    for (int i = 0; i < 12; ++i) {
        char name[16];
        // Numbers from 10 to 21 keep the names equally long: f10.csv to f21.csv.
        std::snprintf(name, sizeof name, "f%d.csv", 10 + i);
        Write(dir.File(name), 100);
    }
    // The folder is the thirteenth row beside the twelve files.
    CreateDirectoryA(dir.File("sub").c_str(), nullptr);
    // A program picks the colours; the sets start with the plain white of every set.
    const COLORREF headerColour = RGB(200, 220, 240);
    list()->GetHeaderBuckCr()->SetDefCr(headerColour);
    list()->GetHeaderPenCr()->SetDefCr(RGB(160, 170, 190));
    list()->GetHeaderFontCr()->SetDefCr(RGB(0, 0, 0));
    Colorable text;
    text.SetDefCr(RGB(0, 0, 0));
    list()->SetElmFontCr(text);
    Open(dir.Path());

    RECT bar{}, rows{};
    // Both rectangles are in screen coordinates, so the edges of the two windows compare directly.
    // The 25 of the bar and the 275 of the list make up the explorer's height of 300.
    GetWindowRect(explorer->GetZFileExprolerTop()->GetHWND(), &bar);
    GetWindowRect(list()->GetHWND(), &rows);
    EXPECT_EQ(bar.bottom - bar.top, 25);
    EXPECT_EQ(rows.top, bar.bottom);
    EXPECT_EQ(rows.bottom - rows.top, 275);

    EXPECT_NE(dynamic_cast<ZTableCPXArea*>(list()->GetCanpusPanelArea()), nullptr);
    const auto headers = Headers();
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_STREQ(headers[0]->PeekCaption(), "名前");
    EXPECT_STREQ(headers[1]->PeekCaption(), "更新日時");
    EXPECT_STREQ(headers[2]->PeekCaption(), "サイズ");
    // The columns share the width left of the vertical bar, which the rows need here.
    RECT client{};
    GetClientRect(area, &client);
    ASSERT_TRUE(IsWindowVisible(list()->GetVerticalScroll()->GetHWND()));
    RECT panel{};
    GetClientRect(list()->GetHWND(), &panel);
    ASSERT_LT(client.right, panel.right) << "the bar takes its width from the area";
    EXPECT_EQ(headers[0]->GetLeft(), 1);
    // The name column takes what the rest leaves: an area 480 wide would give it 310. The size
    // column stays at 68.
    EXPECT_EQ(headers[0]->GetWidth(), client.right - 170);
    EXPECT_EQ(headers[1]->GetLeft(), headers[0]->GetRight() + 1);
    EXPECT_EQ(headers[2]->GetLeft(), headers[1]->GetRight() + 1);
    EXPECT_EQ(headers[2]->GetWidth(), 68);

    const auto r = Rows();
    ASSERT_EQ(r.size(), 13u);
    // One pixel separates the headers from the first row, while the rows touch one another.
    EXPECT_EQ(r[0]->GetTop(), headers[0]->GetBottom() + 1);
    EXPECT_EQ(r[1]->GetTop(), r[0]->GetBottom());
    EXPECT_EQ(r[0]->GetNameWidth(), headers[0]->GetWidth());
    EXPECT_EQ(r[0]->GetSizeWidth(), 68);
    ZScrollControl2* bar2 = list()->GetVerticalScroll();
    // The scroll range ends at the top of the last row, not at its bottom.
    EXPECT_EQ(bar2->GetMaxRimit(), r.back()->GetTop());

    EXPECT_LE(headers[2]->GetRight() - headers[2]->GetDrawLeft(), client.right);
    // Samples three pixels inside the right edge of the size header. The draw offset is subtracted
    // because element positions belong to the area, not to the visible client.
    EXPECT_EQ(ClientPixel(area, headers[2]->GetRight() - headers[2]->GetDrawLeft() - 3, 12), headerColour)
        << "the size column ends in view";

    // Scrolled down, the rows move up under the headers, which stay where they are.
    EXPECT_EQ(ClientPixel(area, 40, 12), headerColour);
    // Through the bar's arrow, as a user scrolls (the bar shows it).
    bar2->SetSridMovePower(100);
    RECT arrow{};
    GetClientRect(bar2->GetHWND(), &arrow);
    // Clicks five pixels above the bottom edge, in the middle of the bar, where its down arrow is.
    // One step of 100 lands on 101.
    input::Click(bar2->GetHWND(), arrow.right / 2, arrow.bottom - 5);
    PumpMessages();
    EXPECT_EQ(list()->GetDrawTop(), 101);
    EXPECT_EQ(ClientPixel(area, 40, 12), headerColour);
    // At y 30 the point is below the header strip, so the header colour must not reach it.
    EXPECT_NE(ClientPixel(area, 40, 30), headerColour);
    SaveGallery("ZFileExproler", explorer.hwnd());

    // Without the bar the list takes the whole height.
    explorer->SetHeaderViewBl(0);
    // The height grows by one pixel on purpose: setting the same size again would send no WM_SIZE,
    // and the list would not be laid out anew.
    SetWindowPos(explorer.hwnd(), nullptr, 0, 0, 500, 301, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    GetWindowRect(list()->GetHWND(), &rows);
    EXPECT_EQ(rows.bottom - rows.top, 301);
}

TEST_F(Explorer, HeaderClicksSortWithOneDirectionSharedByTheThreeHeaders)
{
    // The sizes are chosen so that the order by size differs from the order by name: a is 10
    // bytes, b 3000 and c 2000.
    Write(dir.File("b.txt"), 3000);
    Open(dir.Path());
    ClickOn(Headers()[0]);
    EXPECT_EQ(Names(), std::vector<std::string>{"b.txt"}) << "one entry: no sort";

    Write(dir.File("a.txt"), 10);
    Write(dir.File("c.txt"), 2000);
    // A drop without files copies nothing but still lists the folder again, which brings in the
    // two files just written. SendMessage returns after the handler is done, so Names can be read
    // at once.
    SendMessageA(list()->GetHWND(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({})), 0);  // lists again
    ASSERT_EQ(Names().size(), 3u);
    // The one-entry click left the direction alone: the first sort runs descending.
    ClickOn(Headers()[0]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    ClickOn(Headers()[0]);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    ClickOn(Headers()[2]);  // the shared direction flips again: descending by size
    // By size this is 3000, 2000, 10, which no sort by name in either direction would give.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));
}

// The fragment is searched for anywhere in the path and with its case, so c.csv.bak passes and
// D.CSV does not. As an ending it is compared without case, which turns those two results round.
// With an empty list of fragments all four files are taken.
TEST_F(Explorer, DroppedFilesAreCopiedInOnlyWhenTheirPathHoldsAnAcceptedFragment)
{
    TempDir source("explorer-src");
    const char* names[] = {"a.csv", "b.txt", "c.csv.bak", "D.CSV"};
    std::vector<std::string> paths;
    for (const char* name : names) {
        Write(source.File(name), 5);
        paths.push_back(source.File(name));
    }

    struct {
        const char* fragment;
        bool endings;
        std::vector<std::string> copied;
    } cases[] = {
        {".csv", false, {"a.csv", "c.csv.bak"}},
        {nullptr, false, {"a.csv", "b.txt", "c.csv.bak", "D.CSV"}},
        {".csv", true, {"a.csv", "D.CSV"}},
    };
    Open(dir.Path());
    for (const auto& c : cases) {
        // Removes what the case before copied in. Leftover files would count as copied and could
        // raise the question about overwriting. The folder goes with the tree, so it is created
        // again.
        RemoveTree(dir.Path());
        CreateDirectoryA(dir.Path().c_str(), nullptr);
        // The fragments of the case before must go too, or the case without a fragment would still
        // filter.
        list()->GetOkList()->Release();
        if (c.fragment) list()->GetOkList()->CreateElm(c.fragment);
        list()->SetOkEndings(c.endings);
        Drop(list()->GetHWND(), paths);
        // Collected in the order of `names`, so the comparison does not depend on the order of
        // copying.
        std::vector<std::string> copied;
        for (const char* name : names)
            if (FileExists(dir.File(name))) copied.push_back(name);
        EXPECT_EQ(copied, c.copied) << (c.fragment ? c.fragment : "no fragment") << (c.endings ? " as ending" : "");
        EXPECT_EQ(Rows().size(), c.copied.size()) << "the rows are listed again";
    }
}

// A dropped path longer than the system's path limit is left out whole, with a log line
// that names it: cut to the limit it would name another file, here one that exists.
TEST_F(Explorer, ADroppedPathLongerThanThePathLimitIsLeftOutAndLogged)
{
    TempDir source("explorer-long");
    // MAX_PATH is 260 and includes the closing null, so 259 bytes is the longest path that fits
    // such a buffer.
    const std::string cut = PathOfLength(source.Path(), "a.csv", MAX_PATH - 1);
    // The file a cut path would name really exists, so a copy of it would succeed and show up as
    // a.csv.
    Write(cut, 3);
    const std::string tooLong = cut + "表.csv";
    Write(source.File("b.csv"), 4);
    Open(dir.Path());
    NetLogCapture log;
    // The long path comes first, so the copy of b.csv also shows that leaving one out does not end
    // the drop.
    Drop(list()->GetHWND(), {tooLong, source.File("b.csv")});
    EXPECT_FALSE(FileExists(dir.File("a.csv"))) << "the file a cut path names is not copied";
    EXPECT_TRUE(FileExists(dir.File("b.csv"))) << "the other dropped file is";
    // One line for two files: the accepted one logs nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(tooLong), std::string::npos) << log.lines[0];
}

TEST_F(Explorer, CtrlClicksGatherRowsAndDeleteSendsThemAllToTheRecycleBin)
{
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"}) Write(dir.File(name), 5);
    Open(dir.Path());
    // Sorts the entries by name ascending, since the order in which a folder lists its files is
    // not promised. The controls are then built again and WM_SIZE lays them out; the rows are
    // fetched after that, because the indexes below rely on the new order.
    list()->GetZFileListX()->InsertableSortFileName(1);
    list()->PreapareCreateControl();
    SendMessageA(list()->GetHWND(), WM_SIZE, 0, 0);
    auto r = Rows();
    ASSERT_EQ(r.size(), 4u);

    ClickOn(r[3]);
    // After the click on 4.txt, this one leaves 1.txt alone in the selection, and the Ctrl click
    // adds 2.txt: two entries, without 4.txt.
    ClickOn(r[0]);  // a plain click starts the selection again
    ClickOn(r[1], input::Ctrl);
    ZFileListX* selected = list()->GetCanpusPanelArea()->GetSelectZFileListX();
    EXPECT_EQ(selected->GetCount(), 2);
    EXPECT_EQ(r[3]->isSelection(), 0);
    EXPECT_EQ(r[1]->isSelection(), 1);

    MenuRecorder seam;
    // The answer is set before the right click, because the menu is opened and answered while that
    // click is handled. On 280 the selected rows are deleted.
    seam.answer = 280;
    // 3.txt was not selected before, yet it is deleted together with 1.txt and 2.txt: the right
    // click adds its row to the selection.
    RightClickOn(r[2]);
    ASSERT_EQ(seam.menus.size(), 1u);
    EXPECT_EQ(seam.Texts(0), (std::vector<std::string>{"コピー", "貼り付け", "フォルダ作成", "削除"}));
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) EXPECT_FALSE(FileExists(dir.File(name))) << name;
    EXPECT_TRUE(FileExists(dir.File("4.txt")));
    EXPECT_EQ(Names(), std::vector<std::string>{"4.txt"});
    // Filtered by this test's own temporary folder, so other contents of the bin do not disturb
    // the result.
    EXPECT_EQ(RecycledFrom(dir.Path()), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}))
        << "in the recycle bin, not gone";

    // A program that allows only deleting sets menu 572.
    list()->SetRMenu(572);
    list()->PreapareCreateControl();
    SendMessageA(list()->GetHWND(), WM_SIZE, 0, 0);
    // With 0 no command is chosen; the menu is opened just to record its texts.
    seam.answer = 0;
    // Takes the row anew, since the controls were rebuilt after `r` was filled.
    RightClickOn(Rows()[0]);
    ASSERT_EQ(seam.menus.size(), 2u);
    EXPECT_EQ(seam.Texts(1), std::vector<std::string>{"削除"});
}

TEST_F(Explorer, CopyPutsTheSelectionOnTheClipboardAndPasteCopiesAcceptedFilesIn)
{
    Write(dir.File("prices.csv"), 7);
    Write(dir.File("notes.txt"), 7);
    Open(dir.Path());
    list()->GetZFileListX()->InsertableSortFileName(1);
    list()->PreapareCreateControl();
    SendMessageA(list()->GetHWND(), WM_SIZE, 0, 0);
    const auto r = Rows();
    ClickOn(r[0]);
    ClickOn(r[1], input::Ctrl);

    MenuRecorder seam;
    // On 281 the selection goes to the clipboard. Both rows were selected, so two paths are
    // expected there.
    seam.answer = 281;
    RightClickOn(r[0]);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle belongs to the clipboard: it is not freed here, and it is read before the
    // clipboard is closed.
    auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    ASSERT_NE(drop, nullptr);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    CloseClipboard();

    // Another explorer over another folder, in the first one's place, takes only the
    // .csv file.
    ShowWindow(explorer.hwnd(), SW_HIDE);
    TempDir target("explorer-dst");
    Write(target.File("old.csv"), 1);
    Shown<ZFileExproler> other(Text(""), 0, 0, 400, 200, nullptr);
    ZFileExprolerBottom* otherList = other->GetZFileExprolerBottom();
    // Sets the filter for the paste: of the two copied paths, only prices.csv holds this fragment.
    otherList->GetOkList()->CreateElm(".csv");
    otherList->SetCurrent(target.Path().c_str());
    otherList->PreapareCreateControl();
    other.Show(host, 8);
    // RightClickOn sends its events to `area`, so it has to point at the second explorer from here
    // on.
    area = otherList->GetCanpusPanelArea()->GetHWND();
    seam.answer = 282;
    // Rows() reads the fixture's own explorer, so the same walk is repeated for the second one.
    std::vector<ZPanelFileExpRowElement*> otherRows;
    for (ZListXElement* e = otherList->GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement())
        if (auto* row = dynamic_cast<ZPanelFileExpRowElement*>(e)) otherRows.push_back(row);
    ASSERT_EQ(otherRows.size(), 1u);
    RightClickOn(otherRows[0]);
    ASSERT_EQ(seam.menus.size(), 2u);
    EXPECT_EQ(ReadWholeFile(target.File("prices.csv")), std::string(7, 'x'));
    EXPECT_FALSE(FileExists(target.File("notes.txt")));
    // The list was refreshed after the paste: old.csv and prices.csv make two entries.
    EXPECT_EQ(otherList->GetZFileListX()->GetCount(), 2);
}

TEST_F(Explorer, ADoubleClickedFolderIsShownInPlaceAndAFileGoesToTheShell)
{
    CreateDirectoryA(dir.File("inner").c_str(), nullptr);
    Write(dir.File("inner\\deep.csv"), 3);
    Write(dir.File("top.csv"), 3);
    Open(dir.Path());
    // Puts inner before top.csv, so r[0] is the folder and r[1] the file.
    list()->GetZFileListX()->InsertableSortFileName(1);
    list()->PreapareCreateControl();
    SendMessageA(list()->GetHWND(), WM_SIZE, 0, 0);

    // The recorder must exist before the double click: it notes the path to be opened, which is
    // how the test sees the request to the shell.
    MenuRecorder seam;
    auto r = Rows();
    ASSERT_EQ(Names(), (std::vector<std::string>{"inner", "top.csv"}));
    POINT file = Centre(r[1]);
    input::MovePointer(area, file.x, file.y);
    input::Hover(area, file.x, file.y);
    input::DoubleClick(area, file.x, file.y);
    ASSERT_EQ(seam.opened.size(), 1u);
    EXPECT_EQ(seam.opened[0], dir.File("top.csv"));

    // Opening the file left the rows as they were, so r[0] can still be used here. Opening the
    // folder replaces them, and after that they are read through Names and Rows again.
    POINT folder = Centre(r[0]);
    input::MovePointer(area, folder.x, folder.y);
    input::Hover(area, folder.x, folder.y);
    input::DoubleClick(area, folder.x, folder.y);
    EXPECT_EQ(std::string(list()->GetCurrent()), dir.File("inner"));
    EXPECT_EQ(Names(), std::vector<std::string>{"deep.csv"});

    // The file selected up there is not deleted with one chosen down here.
    EXPECT_EQ(list()->GetCanpusPanelArea()->GetSelectZFileListX()->GetCount(), 0);
    // The double click had picked top.csv in the parent folder. If that choice had survived the
    // change of folder, this delete would remove it as well.
    seam.answer = 280;
    RightClickOn(Rows()[0]);
    EXPECT_FALSE(FileExists(dir.File("inner\\deep.csv")));
    EXPECT_TRUE(FileExists(dir.File("top.csv")));
}

TEST_F(Explorer, AFileAlreadyInTheFolderIsReplacedOnlyWhenTheUserSaysSo)
{
    TempDir source("explorer-src");
    Write(source.File("a.csv"), 9);
    Write(dir.File("a.csv"), 2);
    Open(dir.Path());
    struct {
        INT_PTR answer;
        size_t bytes;
    } cases[] = {{IDNO, 2}, {IDYES, 9}};
    for (const auto& c : cases) {
        ModalRecorder::Clear();
        // Set before the drop, because the question is asked and answered while the drop is
        // handled.
        ModalRecorder::Answer(c.answer);
        Drop(list()->GetHWND(), {source.File("a.csv")});
        const auto asked = ModalRecorder::Calls();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "「a.csv」はすでにあります。上書きしますか？");
        EXPECT_EQ(ReadWholeFile(dir.File("a.csv")).size(), c.bytes);
    }
    // A file dropped onto itself is neither asked about nor touched.
    ModalRecorder::Clear();
    // Source and target are the same path here, so no question may appear and the 9 bytes from the
    // accepted copy must remain.
    Drop(list()->GetHWND(), {dir.File("a.csv")});
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    EXPECT_EQ(ReadWholeFile(dir.File("a.csv")).size(), 9u);
    // The recorder is shared between tests, so it is left without calls.
    ModalRecorder::Clear();
}

TEST_F(Explorer, AFolderPathTooLongForTheCurrentFolderIsRefusedWhole)
{
    Write(dir.File("a.csv"), 1);
    Open(dir.Path());
    // At 303 characters this is beyond MAX_PATH. The refusal must leave both the current folder
    // and its one listed file as they were, not switch to a shortened path.
    const std::string tooLong = "C:\\" + std::string(300, 'x');
    list()->SetCurrent(tooLong.c_str());
    EXPECT_EQ(std::string(list()->GetCurrent()), dir.Path());
    EXPECT_EQ(list()->GetZFileListX()->GetCount(), 1);
}
