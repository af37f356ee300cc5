// The Excel import and export pages in a host window: their lists, the browse through
// Excel (the stand-in server, started by COM as Excel is) and the commands they pass on.
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <fstream>
#include <string>

#include "ExcelPages.h"
#include "ExcelServed.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZExcel.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZStringList.h"

namespace {

// Drives the import and export pages as a user would, with pointer input on a page shown in a host
// window, and checks what the page displays and which commands reach the host. The import test
// also browses for a workbook: a handler answers the file dialog, and the page then lists the
// sheets through a server started by COM. The helpers turn a control into a click position, the
// host's messages into command ids and a list into strings that can be compared.
char* Text(const char* s) { return const_cast<char*>(s); }

void Click(ZCanpusPanelX* page, ZPanelControlElement* e)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    // The click goes to the middle of the control in the area window's coordinates, so the draw
    // origin is taken off the control's own position first.
    const int x = e->GetLeft() - e->GetDrawLeft() + e->GetWidth() / 2;
    const int y = e->GetTop() - e->GetDrawTop() + e->GetHeight() / 2;
    input::MovePointer(area, x, y);
    input::Hover(area, x, y);
    input::Click(area, x, y);
}

std::vector<int> Heard(const TestHost& host)
{
    std::vector<int> ids;
    // The low word of wParam holds the command id; the high word is a notification code and would
    // spoil the comparison.
    for (const HostMessage& m : host.received(WM_COMMAND)) ids.push_back(LOWORD(m.wParam));
    return ids;
}

std::vector<std::string> Items(ZStringList* list)
{
    std::vector<std::string> out;
    // The list counts its elements from 1, so the loop runs up to and including the count.
    for (int i = 1; i <= list->GetElmCount(); ++i) out.push_back(list->GetIndexStringElm(i)->GetStr());
    return out;
}

}  // namespace

TEST(ExcelPages, TheImportPageListsTheWorkbooksSheetsThroughExcel)
{
    ServedExcel server;
    ASSERT_TRUE(server.Registered());
    // The second line has an empty address and sets only a Name, which is enough to give the book
    // a second sheet without any cell.
    const std::string book = server.Book("売上.xlsx", {"一月\tA1\tValue2\t1", "二月\t\tName\t二月"});
    ZApliElement app;
    TestHost host(520, 520);
    Shown<ImportExlPP> page(Text(""), 0, 0, 500, 500, &app);
    page.Show(host, 20);
    ImportExlPP* p = page.get();
    EXPECT_FALSE(p->GetSheetCm()->isEnable()) << "no sheets before a workbook is read";
    EXPECT_STREQ(p->GetColCm()->PeekCaption(), "Z");
    EXPECT_STREQ(p->GetRowCm()->PeekCaption(), "1024");
    std::vector<std::string> columns = Items(p->GetColCm()->GetStringList());
    // 26 columns of one letter and 26 * 26 of two make 702, from A to ZZ.
    ASSERT_EQ(columns.size(), 702u);
    EXPECT_EQ(columns.front(), "A");
    EXPECT_EQ(columns.back(), "ZZ");
    std::vector<std::string> rows = Items(p->GetRowCm()->GetStringList());
    ASSERT_EQ(rows.size(), 65535u);
    EXPECT_EQ(rows.back(), "65535");
    EXPECT_EQ(p->GetLastColumn(), 26);
    EXPECT_EQ(p->GetLastRow(), 1024);

    std::string dialogTitle;
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        // Only a file dialog carries an OPENFILENAMEA in its data, so other kinds must leave
        // before the cast.
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        dialogTitle = ofn->lpstrTitle;
        lstrcpynA(ofn->lpstrFile, book.c_str(), static_cast<int>(ofn->nMaxFile));
        return TRUE;
    });
    Click(p, p->GetSansyoBt());
    // The handler holds references to locals of this test, so it is taken out as soon as the click
    // has been handled.
    ModalRecorder::Handler(nullptr);
    EXPECT_EQ(dialogTitle, "エクセルファイルをインポートします。");
    EXPECT_EQ(std::string(p->GetFileLb()->PeekCaption()), book);
    EXPECT_TRUE(p->GetSheetCm()->isEnable());
    EXPECT_EQ(Items(p->GetSheetCm()->GetStringList()), (std::vector<std::string>{"一月", "二月"}));
    EXPECT_STREQ(p->GetSheetCm()->PeekCaption(), "一月");
    EXPECT_TRUE(server.QuitCalled()) << "Excel quits after listing";
    // Quit in the journal shows only that the call arrived; this waits until the server's process
    // is really gone.
    EXPECT_TRUE(server.AllEnded());

    SaveGallery("ImportExlPP", p->GetHWND());
    // Drops what the host has received so far, so that the comparison below sees just these two
    // clicks, in their order.
    host.clear();
    Click(p, p->GetJikkouBt());
    Click(p, p->GetModuruBt());
    EXPECT_EQ(Heard(host), (std::vector<int>{ZEXCEL_IMPORT_EXECUTE, ZPROPERTY_BACK}));
}

TEST(ExcelPages, TheExportPagePassesItsCommandsOn)
{
    ZApliElement app;
    TestHost host(520, 520);
    Shown<ExportExlPP> page(Text(""), 0, 0, 500, 500, &app);
    page.Show(host, 21);
    ExportExlPP* p = page.get();
    EXPECT_FALSE(p->GetSheetCm()->isEnable());
    EXPECT_STREQ(p->GetDaimeiLb()->PeekCaption(), "エクセルシートのエクスポート");
    SaveGallery("ExportExlPP", p->GetHWND());
    // Messages from showing the page must not count among the commands compared below.
    host.clear();
    Click(p, p->GetJikkouBt());
    Click(p, p->GetModuruBt());
    EXPECT_EQ(Heard(host), (std::vector<int>{ZEXCEL_EXPORT_EXECUTE, ZPROPERTY_BACK}));
}
