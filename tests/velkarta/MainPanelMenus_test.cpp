// The main panel's menus as the user opens them: each menu in the shared rounded pop-up
// under its tab, the drawing tool chosen and shown in the status bar, the help menu's web
// pages through the shell, and the code search with its history.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>

#include "Gallery.h"
#include "ModalRecorder.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZMenuPopup.h"
#include "ZSearchEdit.h"
#include "data/CodeList.h"
#include "shell/ChartFiles.h"
#include "shell/MainPanel.h"
#include "shell/StatusBar.h"
#include "shell/TitleBar.h"

namespace {
char g_empty[] = "";

struct MenusInHost {
    TestHost host{1300, 600};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    Shown<TitleBar> bar{g_empty, 0, 0, 1280, TITLEBAR_HEIGHT, apli.get()};
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, apli.get()};
    MenusInHost()
    {
        bar.Show(host, 1);
        panel.Show(host, 2);
        bar->SetMainPanel(panel.get());
        panel->SetTitleBar(bar.get());
        bar->UpdateThemaColor();
        panel->UpdateThemaColor();
        MoveWindow(bar.hwnd(), 0, 0, 1280, TITLEBAR_HEIGHT, TRUE);
        MoveWindow(panel.hwnd(), 0, TITLEBAR_HEIGHT, 1280, 500, TRUE);
        PumpMessages();
    }
    ZMenuRoundRectPopup* menu() { return apli->GetMenuRoundPop(); }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> out;
        for (const MenuGroup& g : menu()->GetMenuGroups())
            for (const MenuData& d : g) out.push_back(d.text);
        return out;
    }
    // Chooses the row of the open menu whose caption is `caption`.
    void Choose(const std::string& caption)
    {
        const auto captions = Captions();
        const int row = static_cast<int>(std::find(captions.begin(), captions.end(), caption) - captions.begin());
        ASSERT_LT(row, static_cast<int>(captions.size())) << caption;
        const int y = menu()->GetTopPadding() + row * (menu()->GetRowHeight() + menu()->GetRowPadding()) + 10;
        PostMessageA(menu()->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(40, y));
        PostMessageA(menu()->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(40, y));
        PumpMessages();
    }
};

}  // namespace

TEST(MainPanelMenus, EachTabOpensItsMenuUnderIt)
{
    MenusInHost t;
    struct Case {
        int command;
        int tab;
        const char* name;
        size_t items;
        int width;
    };
    const Case cases[] = {{169, 0, "File", 5, 270},   {170, 1, "DrawTools", 10, 270}, {178, 2, "Window", 4, 270},
                          {171, 3, "Settei", 8, 270}, {168, 4, "Help", 5, 270}};
    for (const Case& c : cases) {
        SendMessageA(t.panel.hwnd(), WM_COMMAND, c.command, reinterpret_cast<LPARAM>(t.bar.get()));
        PumpMessages();
        EXPECT_EQ(t.Captions().size(), c.items) << c.name;
        RECT menu, tab;
        GetWindowRect(t.menu()->GetHWND(), &menu);
        GetWindowRect(t.bar->GetTab(c.tab)->GetHWND(), &tab);
        EXPECT_EQ(menu.left, tab.left) << c.name;
        EXPECT_EQ(menu.top, tab.bottom) << c.name;
        EXPECT_EQ(menu.right - menu.left, c.width) << c.name;
        SaveGallery(std::string("Menu_") + c.name, {t.host.hwnd(), t.menu()->GetHWND()});
        ShowWindow(t.menu()->GetHWND(), SW_HIDE);
    }
}

TEST(MainPanelMenus, ChoosingALineToolTwiceSetsAndClearsIt)
{
    MenusInHost t;
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 170, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("直線");
    EXPECT_EQ(t.apli->DrawTool, 6);
    EXPECT_STREQ(t.panel->GetStatusBar()->GetToolText(), "直線");
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 170, reinterpret_cast<LPARAM>(t.bar.get()));
    EXPECT_TRUE(t.menu()->GetMenuGroups()[0][5].isSelect) << "the active tool is ticked";
    t.Choose("直線");
    EXPECT_EQ(t.apli->DrawTool, 0);
    EXPECT_STREQ(t.panel->GetStatusBar()->GetToolText(), "");
}

TEST(MainPanelMenus, WebPagesOpenThroughTheShellOnTheWebsiteHost)
{
    MenusInHost t;
    t.apli->GetServerAccounts().websiteHost = "www.example.test";
    std::vector<std::string> opened;
    INT_PTR shellAnswer = 42;  // above 32: the shell opened it
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SHELLOPEN) return IDOK;
        opened.push_back(static_cast<const char*>(call->data));
        return shellAnswer;
    });
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 168, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("バージョン履歴");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://www.example.test/docs/releases/");
    EXPECT_TRUE(ModalRecorder::Calls().empty() || ModalRecorder::Calls().back().kind != ZMODAL_MESSAGEBOX);
    shellAnswer = 2;  // ShellExecute's "file not found"
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 168, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("マニュアル");
    const auto calls = ModalRecorder::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().text, "ブラウザ起動処理ができません");
    EXPECT_EQ(calls.back().caption, "マニュアル");
}

TEST(MainPanelMenus, AnsweringNoToTheUpdateChangesNothing)
{
    MenusInHost t;
    ModalRecorder::Answer(IDNO);
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 168, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("ソフトウエアアップデート");
    const auto calls = ModalRecorder::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().caption, "ソフトウエア更新");
    EXPECT_EQ(calls.back().type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(t.apli->UpdateRequested, 0);
}

TEST(MainPanelMenus, ASearchThatMatchesNothingSaysSoAndAMatchIsRecorded)
{
    TempDir dir("vksearch");
    MenusInHost t;
    t.apli->SetSearchHisDbPath(dir.File("searchhis.db").c_str());
    CodeElm* e = t.apli->GetCodeList()->CreateCodeElm();
    e->SetCode("7203");
    e->SetName("トヨタ自動車");
    ZSearchEdit* box = t.bar->GetSearchBox();
    box->SetCaption(const_cast<char*>("9999"));
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7061, reinterpret_cast<LPARAM>(box));
    EXPECT_STREQ(t.panel->GetStatusBar()->GetStatusText(), "9999はみつかりません");
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(dir.File("searchhis.db")).c_str(), &db);
    CreateSearchHistoryTable(db);
    sqlite3_close(db);
    box->SetCaption(const_cast<char*>("トヨタ"));
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7061, reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(t.apli->GetCurrentCode(), e);
    const auto history = t.panel->ViewSearchHistory(nullptr);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], "7203 トヨタ自動車");
}
