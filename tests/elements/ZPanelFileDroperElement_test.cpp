// The file elements on a real canvas panel: files dropped on the drop target (a DROPFILES
// block built in memory), opening through the shell seam, the explorer row's notices,
// columns and menu, the file labels' clicks and looks, and the speech bubble's menu.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "ZFileListX.h"
#include "ZIntListX.h"
#include "ZPanelFileDroperElement.h"
#include "ZStringList.h"

using namespace canvastest;

namespace {
// A drop of `paths` at client point `at`, as the shell hands it to a window. The receiver
// (the canvas area) frees it.
HDROP MakeDrop(POINT at, const std::vector<std::string>& paths)
{
    // The block is the header, each path with its ending null, and one more null that closes the
    // list. For the single path C:\a.csv that is the header plus 9 plus 1 bytes.
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& p : paths) bytes += p.size() + 1;
    // GHND fills the block with zeros, and the rest relies on it: the closing null is never
    // written, and fWide and fNC stay 0, meaning single-byte names and a point in client
    // coordinates.
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* d = static_cast<DROPFILES*>(GlobalLock(memory));
    // The names are found by this offset from the start of the block, so it has to match where
    // text begins below.
    d->pFiles = sizeof(DROPFILES);
    d->pt = at;
    char* text = reinterpret_cast<char*>(d) + sizeof(DROPFILES);
    for (const std::string& p : paths) {
        std::memcpy(text, p.c_str(), p.size() + 1);
        text += p.size() + 1;
    }
    GlobalUnlock(memory);
    // An HDROP is the handle of the global block itself, so it is returned unlocked and not freed
    // here.
    return static_cast<HDROP>(memory);
}

// What the elements hand to the shell and to context menus.
struct Seams {
    // Any handler left behind is cleared before the new one goes in. The lambda captures this, so
    // the object must stay where it was built while the handler is set; the destructor takes the
    // handler away again before the vectors go.
    Seams()
    {
        ModalRecorder::Clear();
        ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
            if (call->kind == ZMODAL_SHELLOPEN) opened.push_back(static_cast<const char*>(call->data));
            if (call->kind == ZMODAL_POPUPMENU) {
                auto* m = static_cast<ZPopupMenuCall*>(call->data);
                // Each menu shown adds one entry to greyed, even an empty one, so the size of
                // greyed counts the menus. The ids are gathered in menu order, and expected lists
                // must follow that order.
                std::vector<int> grey;
                for (int i = 0; i < GetMenuItemCount(m->menu); ++i) {
                    UINT id = GetMenuItemID(m->menu, i);
                    if (GetMenuState(m->menu, id, MF_BYCOMMAND) & MF_GRAYED) grey.push_back(static_cast<int>(id));
                    items.push_back(static_cast<int>(id));
                }
                greyed.push_back(grey);
                // Handed back as the command picked from the menu. It stays 0, no choice, until a
                // test sets it.
                return answer;
            }
            if (call->kind == ZMODAL_MESSAGEBOX) messages.push_back(call->text ? call->text : "");
            // Every other modal call is answered as if OK had been pressed, so no test stops to
            // wait for a user.
            return IDOK;
        });
    }
    ~Seams() { ModalRecorder::Clear(); }
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    std::vector<int> items;
    std::vector<std::vector<int>> greyed;
    INT_PTR answer = 0;
};

class FileCanvas : public testing::Test {
protected:
    // The elements are created first, then the panel is shown, and only then is there an area
    // window to show them in. The numbers given to Show are the ids the elements go by, which the
    // label test relies on.
    void SetUp() override
    {
        droper = panel->CreateZPanelFileDroperElement(Text(""), 11, 11, 260, 24);
        row = panel->CreateZPanelFileExpRowElement(Text(""), 11, 51, 280, 20);
        label = panel->CreateZPanelFileLabelElement(Text("資料.pdf"), 11, 81, 120, 22);
        bubble = panel->CreateZPanelFileKaiwaLabelElement(Text("こんにちは"), 141, 81, 140, 40);
        panel.Show(host, 50);
        hwnd = AreaWindow(*panel);
        droper->Show(hwnd, 1);
        row->Show(hwnd, 2);
        label->Show(hwnd, 3);
        bubble->Show(hwnd, 4);
        PumpMessages();
    }
    void Drop(const std::vector<std::string>& paths)
    {
        // Client (50, 20) is inside the drop target, which covers 10 to 270 across and 10 to 34
        // down.
        SendMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({50, 20}, paths)), 0);
    }
    POINT Centre(ZPanelControlElement* e) const
    {
        // Takes one off for the step from element to client coordinates. The drop target at (11,
        // 11), 260 x 24, gives (140, 22).
        return POINT{e->GetLeft() - 1 + e->GetWidth() / 2, e->GetTop() - 1 + e->GetHeight() / 2};
    }
    TestHost host{400, 300};
    Shown<Panel> panel{320, 200};
    ZPanelFileDroperElement* droper = nullptr;
    ZPanelFileExpRowElement* row = nullptr;
    ZPanelFileLabelElement* label = nullptr;
    ZPanelFileKaiwaLabelElement* bubble = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(FileCanvas, FactoriesPutEachKindInItsLists)
{
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    // The drop target is kept in a mouse list of its own kind and in the drop list, while the
    // other three share the ordinary mouse list.
    EXPECT_NE(a->GetGazouMouseCheckList()->GetControlWrapElement(droper), nullptr);
    EXPECT_NE(a->GetDropFileList()->GetControlWrapElement(droper), nullptr);
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(row),
                                    static_cast<ZPanelControlElement*>(label),
                                    static_cast<ZPanelControlElement*>(bubble)})
        EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(e), nullptr) << e->GetMyClassName();
    EXPECT_EQ(label->IsUpdate(), 0);
    EXPECT_EQ(droper->GetDrawLeft(), panel->GetDrawLeft());
    EXPECT_STREQ(droper->GetMyClassName(), "ZPanelFileDroperElement");
    EXPECT_STREQ(bubble->GetMyClassName(), "ZPanelFileKaiwaLabelElement");
}

TEST_F(FileCanvas, TheDropTargetTakesNamesEndingInItsExtensionsInAnyCase)
{
    // Only the end of the name counts, so .csv in a folder name or before .txt does not match. Of
    // several files only the first is looked at: it is taken when it matches, and when it does
    // not, a matching second file does not save the drop.
    struct {
        std::vector<std::string> paths;
        bool csvOnly;
        const char* caption;  // after the drop, starting from "before"
    } cases[] = {
        {{"C:\\data\\prices.csv"}, true, "C:\\data\\prices.csv"},
        {{"C:\\data\\prices.CSV"}, true, "C:\\data\\prices.CSV"},
        {{"C:\\data.csv\\x.txt"}, true, "before"},
        {{"C:\\data\\prices.csv.txt"}, true, "before"},
        {{"C:\\data\\a.csv", "C:\\data\\b.csv", "C:\\data\\c.csv"}, true, "C:\\data\\a.csv"},
        {{"C:\\data\\x.txt", "C:\\data\\b.csv"}, true, "before"},
        {{"C:\\data\\x.txt"}, false, "C:\\data\\x.txt"},
    };
    int notices = 0;
    for (const auto& c : cases) {
        // Starting each case from an empty list lets the last case show that a target without
        // extensions takes a file of any kind.
        droper->GetOkList()->Release();
        if (c.csvOnly) droper->GetOkList()->CreateStringElm(".csv");
        droper->SetCaption("before");
        Drop(c.paths);
        EXPECT_STREQ(droper->PeekCaption(), c.caption) << c.paths[0];
        // The count rises by one for refused drops too, so the panel cannot tell from the notice
        // alone whether the caption changed.
        EXPECT_EQ(panel->Count(ZELEMENT_FOCUS_MOVED), ++notices) << "32915 after every drop";
    }
    EXPECT_EQ(panel->commands.back().lParam, reinterpret_cast<LPARAM>(droper));
}

TEST_F(FileCanvas, APathTooLongForTheFieldIsRefusedWithAMessageNotCut)
{
    // In place before the drop, so that the message box is recorded instead of shown.
    Seams seams;
    droper->SetCaption("before");
    // 3 characters in front and 4 behind make this 7 longer than ZFILEDROP_MAX_PATH.
    std::string longPath = "C:\\" + std::string(ZFILEDROP_MAX_PATH, 'a') + ".csv";
    Drop({longPath});
    EXPECT_STREQ(droper->PeekCaption(), "before");
    ASSERT_EQ(seams.messages.size(), 1u);
    // The refused drop still sends its notice.
    EXPECT_EQ(panel->Count(ZELEMENT_FOCUS_MOVED), 1);

    // 3 + (ZFILEDROP_MAX_PATH - 7) + 4 comes to exactly ZFILEDROP_MAX_PATH, the upper limit
    // itself.
    std::string fits = "C:\\" + std::string(ZFILEDROP_MAX_PATH - 7, 'b') + ".csv";
    ASSERT_EQ(fits.size(), static_cast<size_t>(ZFILEDROP_MAX_PATH));
    Drop({fits});
    EXPECT_EQ(droper->PeekCaption(), fits) << "the longest path that fits is taken whole";
    // Still the one message from the first drop.
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST_F(FileCanvas, ADoubleClickOpensOnlyAFileThatExists)
{
    Seams seams;
    TempDir dir("filedrop");
    const std::string file = dir.File("prices.csv");
    // A real file is needed, because the element looks on the disk before it opens anything.
    ASSERT_TRUE(WriteWholeFile(file, "1,2\r\n"));
    POINT p = Centre(droper);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);

    // The folder exists but this file was never written, so the double click must not reach the
    // shell.
    droper->SetCaption((dir.Path() + "\\gone.csv").c_str());
    input::DoubleClick(hwnd, p.x, p.y);
    EXPECT_TRUE(seams.opened.empty());
    droper->SetCaption(file.c_str());
    input::DoubleClick(hwnd, p.x, p.y);
    ASSERT_EQ(seams.opened.size(), 1u);
    EXPECT_EQ(seams.opened[0], file);
}

TEST_F(FileCanvas, AnExplorerRowTellsClicksAndOpensFoldersThroughItsOwner)
{
    Seams seams;
    TempDir dir("filerow");
    const std::string file = dir.File("memo.txt");
    ASSERT_TRUE(WriteWholeFile(file, "x"));
    ZFileListXElement entry;
    // The row works from this entry through the pointer, so the changes made to it in the loop
    // below take effect without setting it again.
    row->SetZFileListXElement(&entry);
    POINT p = Centre(row);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(panel->Count(ZFILEROW_CLICKED), 1);
    EXPECT_EQ(row->isSelect(), 0) << "selecting is the explorer's business";
    row->isEnable(0);
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(panel->Count(ZFILEROW_CLICKED), 1) << "disabled";
    // Enabled again for the double clicks that follow.
    row->isEnable(1);

    // An existing folder goes to the panel as a notice and never to the shell, an existing file
    // goes to the shell without a notice, and a missing path of either sort does neither.
    struct {
        std::string path;
        int folder;
        int openFolder;
        size_t opened;
    } cases[] = {
        {dir.Path(), 1, 1, 0},
        {file, 0, 0, 1},
        {dir.File("gone.txt"), 0, 0, 0},
        {dir.File("gone"), 1, 0, 0},
    };
    for (const auto& c : cases) {
        entry.SetFilePath(c.path.c_str());
        entry.isFolder(c.folder);
        // The panel's record keeps growing over the cases, so each one is measured as a
        // difference.
        const int before = panel->Count(ZFILEROW_OPEN_FOLDER);
        seams.opened.clear();
        input::DoubleClick(hwnd, p.x, p.y);
        EXPECT_EQ(panel->Count(ZFILEROW_OPEN_FOLDER) - before, c.openFolder) << c.path;
        EXPECT_EQ(seams.opened.size(), c.opened) << c.path;
    }
}

TEST_F(FileCanvas, MenusGreyWhatTheOwnerForbids)
{
    Seams seams;
    // The row is given the bubble's menu here, and the commands to grey come from a list of ids.
    // The bubble below uses three flags instead.
    row->SetRMenu(ZKAIWA_MENU);
    row->GetUnenableMenuList()->CreateElm(ZKAIWA_CHECK);
    POINT p = Centre(row);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    input::RightClick(hwnd, p.x, p.y);
    ASSERT_EQ(seams.greyed.size(), 1u);
    EXPECT_EQ(seams.greyed[0], std::vector<int>{ZKAIWA_CHECK});

    struct {
        int del, check, download;
        std::vector<int> grey;
    } cases[] = {
        {1, 1, 0, {ZKAIWA_DOWNLOAD}},  // the defaults
        {0, 1, 1, {ZKAIWA_DELETE}},
        {0, 0, 0, {ZKAIWA_DELETE, ZKAIWA_CHECK, ZKAIWA_DOWNLOAD}},
    };
    POINT b = Centre(bubble);
    input::MovePointer(hwnd, b.x, b.y);
    input::Hover(hwnd, b.x, b.y);
    // The first pass calls no setter, so it tests the flags a new bubble starts with.
    bool defaults = true;
    for (const auto& c : cases) {
        if (!defaults) {
            bubble->SetRSakujyoBl(c.del);
            bubble->SetRCheckBl(c.check);
            bubble->SetRDownLoadBl(c.download);
        }
        defaults = false;
        seams.greyed.clear();
        input::RightClick(hwnd, b.x, b.y);
        ASSERT_EQ(seams.greyed.size(), 1u);
        EXPECT_EQ(seams.greyed[0], c.grey);
    }
    // A chosen command reaches the canvas panel with the bubble.
    seams.answer = ZKAIWA_DELETE;
    // With an answer set, the menu now returns a picked command instead of none.
    input::RightClick(hwnd, b.x, b.y);
    ASSERT_EQ(panel->Count(ZKAIWA_DELETE), 1);
    // The record holds other notices as well, so the command is searched for by its id, the low
    // word of wParam.
    for (const HostMessage& m : panel->commands) {
        if (LOWORD(m.wParam) == ZKAIWA_DELETE) {
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(bubble));
        }
    }
}

TEST_F(FileCanvas, AFileLabelReportsAReleaseInsideWhileEnabled)
{
    POINT p = Centre(label);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    input::Click(hwnd, p.x, p.y);
    // 3 is the id the label was shown with in SetUp.
    EXPECT_EQ(panel->Count(3), 1);
    EXPECT_EQ(label->isSelect(), 0);

    // Pressed, then released with the pointer outside.
    label->OnLButtonDown(hwnd, 0, 0);
    EXPECT_EQ(label->isSelect(), 1);
    // The handlers are called with 0 for the position, so it is the pointer that is moved away:
    // (300, 190) is outside the label's 10 to 130 by 80 to 102.
    input::MovePointer(hwnd, 300, 190);
    label->OnLButtonUp(hwnd, 0, 0);
    // The pressed look goes even when the release does not count as a click.
    EXPECT_EQ(label->isSelect(), 0);
    EXPECT_EQ(panel->Count(3), 1) << "released outside";

    label->isEnable(0);
    // The pointer is back inside, so being disabled is the only reason left for the label to stay
    // silent.
    input::MovePointer(hwnd, p.x, p.y);
    label->OnLButtonDown(hwnd, 0, 0);
    EXPECT_EQ(label->isSelect(), 0);
    label->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(panel->Count(3), 1) << "disabled";
}

TEST(ZPanelFileDroperElementDraw, TheHoverColourShowsOnlyForAFile)
{
    TestCanvas canvas(300, 140);
    constexpr COLORREF kOver = RGB(255, 0, 0);
    // Counts pixels that are clearly red instead of exactly kOver, since smoothed text blends its
    // edges with the ground. The captured values carry red in the high byte, unlike a COLORREF,
    // which has it in the low one.
    auto redPixels = [&](const RECT& r) {
        Pixels px = Capture(canvas.dc(), r);
        int n = 0;
        for (uint32_t v : px.rgb)
            n += ((v >> 16) & 0xFF) > 200 && ((v >> 8) & 0xFF) < 80 && (v & 0xFF) < 80;
        return n;
    };
    ZPanelFileLabelElement label;
    ZPanelFileKaiwaLabelElement bubble;
    struct {
        ZPanelFileLabelElement* e;
        RECT r;
    } kinds[] = {{&label, {11, 11, 151, 41}}, {&bubble, {11, 51, 201, 111}}};
    for (const auto& k : kinds) {
        k.e->SetLeft(k.r.left);
        k.e->SetTop(k.r.top);
        k.e->SetWidth(k.r.right - k.r.left);
        k.e->SetHeight(k.r.bottom - k.r.top);
        k.e->SetDrawLeft(canvas.LeftOffset());
        k.e->SetDrawTop(canvas.TopOffset());
        // Solid squares fill much of the area, so the hover colour gives far more than the 20
        // pixels asked for.
        k.e->SetCaption("■■■■");
        k.e->GetFontable()->SetFontSize(14);
        k.e->GetFontable()->GetFontC()->SetOverCr(kOver);
        k.e->isMouseOver(1);
        RECT at = canvas.ToClient(k.r);
        // The hover state stays on in both passes and only the file flag changes, so a difference
        // in colour can come from nothing else.
        for (int file : {0, 1}) {
            k.e->IsFile(file);
            // Needed so that red from an earlier drawing is not counted again.
            canvas.Clear();
            k.e->Draw(canvas.dc());
            if (file) {
                EXPECT_GT(redPixels(at), 20) << k.e->GetMyClassName();
            } else {
                EXPECT_EQ(redPixels(at), 0) << "not a file: never the hover colour";
            }
        }
    }
    canvas.Clear();
    label.isMouseOver(0);
    label.Draw(canvas.dc());
    bubble.IsRight(0);
    bubble.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelFileLabelElement"));
}

TEST(ZPanelFileDroperElementDraw, ExplorerRowSizesCountWholeKilobytes)
{
    TestCanvas canvas(320, 40);
    ZFileListXElement entry;
    entry.SetFileName("data.csv");
    entry.SetKousinbi("26/12/14 09:30");
    ZPanelFileExpRowElement row;
    row.SetLeft(1);
    row.SetTop(1);
    row.SetWidth(300);
    row.SetHeight(20);
    row.SetDrawLeft(canvas.LeftOffset());
    row.SetDrawTop(canvas.TopOffset());
    row.SetNameWidth(150);
    row.SetKousinWidth(90);
    row.SetSizeWidth(60);
    row.SetZFileListXElement(&entry);
    // The size column follows the name and date columns, 150 + 90 = 240, and is 60 wide. The row's
    // left of 1 is client 0.
    const RECT sizeColumn{240, 0, 300, 20};
    // Draws the row with the given size and returns the pixels of that column. Equal pictures then
    // mean equal text, with no need to know how the number is written.
    auto sizeShown = [&](unsigned long long bytes) {
        entry.SetFileSizeInt64(bytes);
        canvas.Clear();
        row.Draw(canvas.dc());
        return Capture(canvas.dc(), sizeColumn).rgb;
    };
    // 1536 / 1024 is 1.5, and the half is dropped, not rounded up to 2.
    EXPECT_EQ(sizeShown(1536), sizeShown(1024)) << "1,536 bytes show 1 kb";
    EXPECT_EQ(sizeShown(1023), sizeShown(0)) << "1,023 bytes show 0 kb";
    // Guards the two checks above, which a column that drew nothing would also pass.
    EXPECT_NE(sizeShown(1023), sizeShown(1024));
    EXPECT_EQ(row.GetFontable()->GetFontSize(), 8) << "the last column's font stays";
    entry.SetFileSizeInt64(123456789);
    row.isMouseOver(1);
    canvas.Clear();
    row.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelFileExpRowElement"));
}

TEST(ZPanelFileDroperElementDraw, TheDropTargetShowsItsStateAndPath)
{
    TestCanvas canvas(300, 30);
    ZPanelFileDroperElement droper;
    droper.SetLeft(1);
    droper.SetTop(1);
    droper.SetWidth(280);
    droper.SetHeight(24);
    droper.SetDrawLeft(canvas.LeftOffset());
    droper.SetDrawTop(canvas.TopOffset());
    droper.GetBackGroundC()->SetOverCr(RGB(200, 230, 255));
    droper.isMouseOver(1);
    droper.Draw(canvas.dc());
    // The rectangle keeps clear of the border, and with no caption set the ground has to be one
    // even colour.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{2, 2, 270, 22}, RGB(200, 230, 255)));
    droper.isEnable(0);
    // The pointer still counts as over the element, so this shows that the disabled colour wins
    // over the hover colour.
    droper.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{2, 2, 270, 22}, droper.GetBackGroundC()->GetDisableCr()));
    droper.isEnable(1);
    droper.isMouseOver(0);
    droper.SetCaption("C:\\data\\prices.csv");
    droper.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelFileDroperElement"));
}

namespace {
// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and a
    // bitmap compatible with it would have no colour.
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    RECT all{0, 0, 16, 16};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(mem, &all, b);
    DeleteObject(b);
    // The bitmap has to be out of the context before an icon is made from it, and the context is
    // deleted only with its old bitmap back in place.
    SelectObject(mem, old);
    DeleteDC(mem);
    // A 0 bit in the mask lets the icon's colour show, so all pixels are opaque. One WORD holds a
    // row of 16 bits, hence 16 of them.
    const std::vector<WORD> opaque(16, 0);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, opaque.data());
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are freed here. The icon itself passes to
    // the caller, who must call DestroyIcon.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}
}  // namespace

TEST(ZPanelFileIconLabelElementDraw, TheIconSitsAtItsPlaceAndTheCaptionAfterIt)
{
    TestCanvas canvas(200, 30);
    ZPanelFileIconLabelElement label;
    EXPECT_STREQ(label.GetMyClassName(), "ZPanelFileIconLabelElement");
    EXPECT_EQ(label.GetDefIconLeft(), 2);
    EXPECT_EQ(label.GetDefIconWidth(), 16);
    label.SetLeft(1);
    label.SetTop(1);
    label.SetWidth(180);
    label.SetHeight(22);
    label.SetDrawLeft(canvas.LeftOffset());
    label.SetDrawTop(canvas.TopOffset());
    HICON icon = SolidIcon(RGB(0, 160, 0));
    label.SetDefIcon(icon);
    label.SetDefIconHeight(16);

    label.Draw(canvas.dc());
    // (10, 10) lies inside the square from 2 to 18 where the icon would be.
    EXPECT_NE(canvas.At(10, 10), RGB(0, 160, 0)) << "no caption: no icon";
    label.SetCaption("報告書.txt");
    label.GetBackGroundC()->SetOverCr(RGB(200, 230, 255));
    label.isMouseOver(1);
    canvas.Clear();
    label.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{2, 2, 18, 18}, RGB(0, 160, 0))) << "at left + 2, top + 2";
    // The icon ends at 2 + 16 = 18 and the caption starts no earlier than 20, so the strip between
    // them shows only the hover ground.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{18, 2, 20, 20}, RGB(200, 230, 255)))
        << "the caption starts at indent + 2 x 2 + 16";
    EXPECT_TRUE(canvas.Save("ZPanelFileIconLabelElement"));
    // The test owns the icon and keeps it until after the last drawing that uses it.
    DestroyIcon(icon);
}

TEST_F(FileCanvas, TheFileIconLabelHandsItsPathToTheShellUnchecked)
{
    Seams seams;
    ZPanelFileIconLabelElement* iconLabel =
        panel->CreateZPanelFileIconLabelElement(Text("報告書.txt"), 11, 131, 160, 24);
    // The panel is already on screen from SetUp, so a label created this late has to be shown by
    // hand.
    iconLabel->Show(hwnd, 5);
    EXPECT_NE(panel->GetCanpusPanelArea()->GetMouseCheckList()->GetControlWrapElement(iconLabel), nullptr);
    POINT p = Centre(iconLabel);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    input::DoubleClick(hwnd, p.x, p.y);
    // With no path set, a double click does nothing, even though the label has a caption.
    EXPECT_TRUE(seams.opened.empty()) << "no path";
    iconLabel->SetPath("C:\\nowhere\\gone.txt");
    input::DoubleClick(hwnd, p.x, p.y);
    ASSERT_EQ(seams.opened.size(), 1u);
    // The file does not exist, yet the path is passed on as it is, where the drop target and the
    // explorer row would have opened nothing.
    EXPECT_EQ(seams.opened[0], "C:\\nowhere\\gone.txt");
}
