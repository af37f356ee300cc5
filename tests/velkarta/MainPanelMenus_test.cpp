// The main panel's menus as the user opens them: each menu in the shared rounded pop-up
// under its tab, the drawing tool chosen and shown in the status bar, the help menu's web
// pages through the shell, and the code search with its history.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "ProgramRun.h"
#include "SetteiFixture.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZCanpusPanelXArea.h"
#include "ZMenuPopup.h"
#include "ZPanelCheckBoxElement.h"
#include "ZSearchEdit.h"
#include "ZSpinner.h"
#include "app/IntakeSteps.h"
#include "app/MainPanel.h"
#include "app/MainWnd.h"
#include "app/SetteiDialog.h"
#include "app/ThemaColorP.h"
#include "app/TitleBar.h"
#include "model/ChartFiles.h"
#include "model/ChartLayout.h"
#include "model/ChartPalette.h"
#include "model/CodeList.h"
#include "print/DataPrintDialog.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"
#include "view/ChartStrips.h"
#include "view/GraphDialog.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"

namespace {
char g_empty[] = "";

// The small fixture, without chart data. The bar and the panel are given to each other because a
// menu command reaches the panel while the menu has to be placed under one of the bar's tabs.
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
        // The panel begins where the bar ends, so the two do not overlap, and both fit in the
        // host's 1300 pixels.
        MoveWindow(panel.hwnd(), 0, TITLEBAR_HEIGHT, 1280, 500, TRUE);
        PumpMessages();
    }
    ZMenuRoundRectPopup* menu() { return apli->GetMenuRoundPop(); }
    // The groups are joined into one list, so an index in it is also the row on screen counted
    // across groups. Choose depends on that.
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
        // A caption that is not found gives the number of captions, one past the last row, and the
        // assertion below stops before a click lands somewhere else.
        const int row = static_cast<int>(std::find(captions.begin(), captions.end(), caption) - captions.begin());
        ASSERT_LT(row, static_cast<int>(captions.size())) << caption;
        // A point 10 pixels into the row. For row 2 that is the top padding, plus twice the row
        // height and row padding, plus 10. The x of 40 is the same for each row.
        const int y = menu()->GetTopPadding() + row * (menu()->GetRowHeight() + menu()->GetRowPadding()) + 10;
        // Both messages are posted, so they go through the message loop in this order: the menu
        // learns of the row under the pointer before the button is released there. PumpMessages
        // then lets the choice take effect before the caller checks it.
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
        // The command is sent straight to the panel with the title bar as its lParam; the click on
        // the tab itself is covered by the tests on ChartMenusInHost.
        SendMessageA(t.panel.hwnd(), WM_COMMAND, c.command, reinterpret_cast<LPARAM>(t.bar.get()));
        PumpMessages();
        EXPECT_EQ(t.Captions().size(), c.items) << c.name;
        RECT menu, tab;
        // GetWindowRect gives screen coordinates for both, so the edges can be compared although
        // the menu and the tab are different windows.
        GetWindowRect(t.menu()->GetHWND(), &menu);
        GetWindowRect(t.bar->GetTab(c.tab)->GetHWND(), &tab);
        EXPECT_EQ(menu.left, tab.left) << c.name;
        EXPECT_EQ(menu.top, tab.bottom) << c.name;
        EXPECT_EQ(menu.right - menu.left, c.width) << c.name;
        SaveGallery(std::string("Menu_") + c.name, {t.host.hwnd(), t.menu()->GetHWND()});
        // The menus share one pop-up window, so it is hidden before the next case opens it again.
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
    // Tool numbers start at 1, with 0 for no tool, while rows start at 0: tool 6 stands in row 5
    // of the first group.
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
    // The handler captures this by reference, so changing it further down changes the answer to
    // the next page without setting a new handler.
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
    // The opened page must not be followed by an error box: either no call was recorded or the
    // last one is of another kind.
    EXPECT_TRUE(ModalRecorder::Calls().empty() || ModalRecorder::Calls().back().kind != ZMODAL_MESSAGEBOX);
    shellAnswer = 2;  // ShellExecute's "file not found"
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 168, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("マニュアル");
    const auto calls = ModalRecorder::Calls();
    ASSERT_FALSE(calls.empty());
    // When the shell fails, the user gets a message box whose caption is the menu item that was
    // chosen, which tells which page did not open.
    EXPECT_EQ(calls.back().text, "ブラウザ起動処理ができません");
    EXPECT_EQ(calls.back().caption, "マニュアル");
}

TEST(MainPanelMenus, AnsweringNoToTheUpdateChangesNothing)
{
    MenusInHost t;
    // Set before the command, because the question is asked and answered while Choose pumps the
    // messages.
    ModalRecorder::Answer(IDNO);
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 168, reinterpret_cast<LPARAM>(t.bar.get()));
    t.Choose("ソフトウエアアップデート");
    const auto calls = ModalRecorder::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().caption, "ソフトウエア更新");
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter without reading does not start
    // the update.
    EXPECT_EQ(calls.back().type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(t.apli->UpdateRequested, 0);
}

TEST(MainPanelMenus, ASearchThatMatchesNothingSaysSoAndAMatchIsRecorded)
{
    // Declared before the fixture and so destroyed after it: the folder outlasts the panel that
    // keeps its search history there.
    TempDir dir("vksearch");
    MenusInHost t;
    t.apli->SetSearchHisDbPath(dir.File("searchhis.db").c_str());
    CodeElm* e = t.apli->GetCodeList()->CreateCodeElm();
    e->SetCode("7203");
    e->SetName("トヨタ自動車");
    ZSearchEdit* box = t.bar->GetSearchBox();
    // The search takes its text from the box passed as lParam, so setting the caption stands in
    // for typing. No code in the list matches 9999.
    box->SetCaption(const_cast<char*>("9999"));
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7061, reinterpret_cast<LPARAM>(box));
    EXPECT_STREQ(t.panel->GetStatusBar()->GetStatusText(), "9999はみつかりません");
    sqlite3* db = nullptr;
    // SQLite takes file names in UTF-8, while the paths here are Shift-JIS, hence the conversion.
    // The history table is made only now, so the search without a match ran before it existed.
    sqlite3_open(SjisToUtf8(dir.File("searchhis.db")).c_str(), &db);
    CreateSearchHistoryTable(db);
    sqlite3_close(db);
    // The beginning of the name is enough to find トヨタ自動車.
    box->SetCaption(const_cast<char*>("トヨタ"));
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 7061, reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(t.apli->GetCurrentCode(), e);
    const auto history = t.panel->ViewSearchHistory(nullptr);
    ASSERT_EQ(history.size(), 1u);
    // The history keeps the code and name that were found, not the text that was typed, and 9999
    // has left no entry.
    EXPECT_EQ(history[0], "7203 トヨタ自動車");
}

namespace {

// The title bar and the main panel over the chart fixture, as the main window holds them:
// every menu is opened with a click on the control that opens it (a title bar tab, the
// navigator's or the period switcher's menu button) and its item chosen in the open menu
// with the pointer. The host is the main window: it hears every command the panel passes on.
struct ChartMenusInHost {
    // First among the members because the bar and the panel are built with its apli; being first
    // it is also destroyed last, after both windows.
    ChartFixture f;
    TestHost host{1300, 760};
    Shown<TitleBar> bar{g_empty, 0, 0, 1280, TITLEBAR_HEIGHT, f.apli.get()};
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, f.apli.get()};
    std::vector<std::string> shell;  // what the shell was asked to open
    ChartMenusInHost()
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        // The host takes the main window's place, so the commands the panel passes on arrive there
        // and Heard can find them.
        f.apli->SetApliHWND(host.hwnd());
        f.apli->SetTempFolder(f.dir.Path().c_str());
        f.apli->GetServerAccounts().websiteHost = "www.example.test";
        bar.Show(host, 1);
        panel.Show(host, 2);
        bar->SetMainPanel(panel.get());
        panel->SetTitleBar(bar.get());
        bar->UpdateThemaColor();
        panel->UpdateThemaColor();
        MoveWindow(bar.hwnd(), 0, 0, 1280, TITLEBAR_HEIGHT, TRUE);
        MoveWindow(panel.hwnd(), 0, TITLEBAR_HEIGHT, 1280, 700, TRUE);
        PumpMessages();
        // The charts are loaded after the windows have their final size, and the messages are
        // pumped so that the tests begin with a code on screen.
        Home()->LoadKeisen();
        PumpMessages();
        // Questions are answered No, file dialogs cancelled; the shell "opens" what it is given.
        ModalRecorder::Clear();
        ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
            if (call->kind == ZMODAL_SHELLOPEN) {
                shell.push_back(call->data ? static_cast<const char*>(call->data) : "");
                return 42;
            }
            return call->kind == ZMODAL_MESSAGEBOX ? IDNO : 0;
        });
    }
    ~ChartMenusInHost() { ModalRecorder::Clear(); }
    // The cast is unchecked: it holds as long as the control behind the panel's home is a
    // HomePanel.
    HomePanel* Home() { return static_cast<HomePanel*>(panel->GetHomePanel()->Control()); }
    ZMenuRoundRectPopup* menu() { return f.apli->GetMenuRoundPop(); }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> out;
        for (const MenuGroup& g : menu()->GetMenuGroups())
            for (const MenuData& d : g) out.push_back(d.text);
        return out;
    }
    // A click in the middle of the control's window (the buttons' hover runs a loop of its
    // own until the pointer leaves: the click comes without it).
    static void ClickOn(ZControl* c)
    {
        RECT r;
        // Client coordinates start at 0, so right and bottom are the width and height: a button of
        // 40 by 20 is clicked at (20, 10).
        GetClientRect(c->GetHWND(), &r);
        input::Click(c->GetHWND(), r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    // The opener: 0 to 4 the title bar's tabs, 5 the navigator's menu button, 6 the
    // period switcher's, 7 the title bar's menu button.
    ZControl* Opener(int opener)
    {
        if (opener < 5) return bar->GetTab(opener);
        if (opener == 5) return panel->GetHomePanel()->NavigatorMenuButton();
        if (opener == 6) return panel->GetHomePanel()->SwitcherMenuButton();
        return bar->GetMenuButton();
    }
    // Opens the menu and chooses the item with the pointer; false when the menu did not
    // show it.
    bool Choose(int opener, const std::string& caption)
    {
        // The pop-up is shared and may still be open from the step before. Hiding it first means
        // that the visibility check below can only be met by this click.
        ShowWindow(menu()->GetHWND(), SW_HIDE);
        ClickOn(Opener(opener));
        if (!IsWindowVisible(menu()->GetHWND())) return false;
        const auto captions = Captions();
        const auto at = std::find(captions.begin(), captions.end(), caption);
        // A menu that opens without the item also gives false, so callers wrap the call in
        // ASSERT_TRUE instead of going on with nothing chosen.
        if (at == captions.end()) return false;
        const int row = static_cast<int>(at - captions.begin());
        const int y = menu()->GetTopPadding() + row * (menu()->GetRowHeight() + menu()->GetRowPadding()) + 10;
        PostMessageA(menu()->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(40, y));
        PostMessageA(menu()->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(40, y));
        PumpMessages();
        // True says only that the row was found and clicked. What the choice did is for the caller
        // to check.
        return true;
    }
    bool Heard(int command)
    {
        // Looks through the commands received since the host was last cleared, so a test that
        // needs to know which step sent one has to clear the host first.
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == command) return true;
        return false;
    }
    // The class of the page the settings dialog shows ("" when it is hidden).
    std::string ShownPage()
    {
        SetteiDialog* d = panel->GetSetteiDialog();
        // A dialog that was never made, one that is hidden and one without a page give the same
        // empty answer, so callers need no null check of their own.
        if (!d || !IsWindowVisible(d->GetHWND()) || !d->GetPropertyPanel()) return "";
        char name[64] = {};
        GetClassNameA(d->GetPropertyPanel()->GetHWND(), name, sizeof name);
        return name;
    }
    bool Modal(ZModalKind kind, const char* text)
    {
        // The text may match either the message or the caption, but must match it whole. A null
        // text accepts any call of that kind, which the file dialogs use.
        for (const RecordedModal& c : ModalRecorder::Calls())
            if (c.kind == kind && (!text || c.text == text || c.caption == text)) return true;
        return false;
    }
};

// Each kind has its own branch in the switch of EveryItemChosenFromItsOpenedMenuDoesItsWork; a new
// kind needs one there too, or its rows would check nothing beyond the click.
enum class Expect { Command, Page, Modal, Shell, Tool, Detached, Docked, Chart, Print };

// For Detached, Docked and Chart the value is the period: 0 daily, 1 weekly, 2 monthly, 3 yearly.
// A Page with value 0 expects no command, only the page.
struct MenuCase {
    int opener;
    const char* caption;
    Expect what;
    int value;           // the command heard, the tool, the period or the modal kind
    const char* target;  // the page's class, the modal's text or caption, the shell path's end
};

// The order of the rows matters, since they run one after another on one fixture. Each 閉じる item
// can be chosen only after its chart was detached, because the caption changes with the state. No
// tool comes twice in a row, which would switch it off. The periods begin with 週足 and end with 日足,
// so that each choice changes the chart. Openers 5 and 6 come last because the panel is narrowed
// for them and not widened again.
const MenuCase kMenuCases[] = {
    {0, "新規ファイル", Expect::Modal, ZMODAL_MESSAGEBOX, "ヴェルカルタ"},
    {0, "印刷", Expect::Print, 0, nullptr},
    {0, "ファイルを開く", Expect::Modal, ZMODAL_OPENFILE, nullptr},
    {0, "上書き保存", Expect::Modal, ZMODAL_SAVEFILE, nullptr},
    {0, "名前をつけて保存", Expect::Modal, ZMODAL_SAVEFILE, nullptr},
    {1, "十字線", Expect::Tool, 1, nullptr},
    {1, "値幅時間", Expect::Tool, 2, nullptr},
    {1, "高安値表示", Expect::Tool, 3, nullptr},
    {1, "日数計算", Expect::Tool, 4, nullptr},
    {1, "値幅計算", Expect::Tool, 5, nullptr},
    {1, "直線", Expect::Tool, 6, nullptr},
    {1, "テキスト", Expect::Tool, 7, nullptr},
    {1, "メモ", Expect::Tool, 8, nullptr},
    {1, "選択ツール", Expect::Tool, 9, nullptr},
    {1, "プロパティ", Expect::Page, 323, "CtrlProp"},
    {2, "日足ウィンドウ", Expect::Detached, 0, nullptr},
    {2, "週足ウィンドウ", Expect::Detached, 1, nullptr},
    {2, "月足ウィンドウ", Expect::Detached, 2, nullptr},
    {2, "年足ウィンドウ", Expect::Detached, 3, nullptr},
    {2, "日足ウィンドウを閉じる", Expect::Docked, 0, nullptr},
    {2, "週足ウィンドウを閉じる", Expect::Docked, 1, nullptr},
    {2, "月足ウィンドウを閉じる", Expect::Docked, 2, nullptr},
    {2, "年足ウィンドウを閉じる", Expect::Docked, 3, nullptr},
    {3, "株価のインポート", Expect::Page, 177, "DataTorikomi"},
    {3, "銘柄情報", Expect::Page, 173, "ZSetteiCodePanel"},
    {3, "KABU+設定情報", Expect::Page, 174, "ZSetteiKabukaDataPanel"},
    {3, "こるばね", Expect::Page, 175, "ZSetteiKorvanePanel"},
    {3, "株価初回ダウンロード", Expect::Page, 176, "ZSetteiKabukaDownLoadPanel"},
    {3, "インポートエクスポート", Expect::Page, 379, "DataImportExportP"},
    {3, "分析グラフの編集", Expect::Page, 127, "BunsekiP"},
    {3, "カラーテーマ", Expect::Page, 179, "ThemaColorP"},
    {4, "マニュアル", Expect::Shell, 0, "/docs/"},
    {4, "ソフトウエアアップデート", Expect::Modal, ZMODAL_MESSAGEBOX, "ソフトウエア更新"},
    {4, "ソフトウエア情報", Expect::Page, 0, "VersionP"},
    {4, "バージョン履歴", Expect::Shell, 0, "/docs/releases/"},
    {4, "サポート掲示板", Expect::Shell, 0, "/bbs/patio.cgi"},
    {5, "最初へ", Expect::Command, 7151, nullptr},
    {5, "前へ", Expect::Command, 7131, nullptr},
    {5, "次へ", Expect::Command, 7141, nullptr},
    {5, "最後へ", Expect::Command, 7161, nullptr},
    {5, "更新", Expect::Command, 7171, nullptr},
    {5, "お気に入りリスト", Expect::Command, 7201, nullptr},
    {5, "お気に入り", Expect::Command, 7191, nullptr},
    {6, "週足", Expect::Chart, 1, nullptr},
    {6, "月足", Expect::Chart, 2, nullptr},
    {6, "年足", Expect::Chart, 3, nullptr},
    {6, "日足", Expect::Chart, 0, nullptr},
};

}  // namespace

TEST(MainPanelMenus, EveryItemChosenFromItsOpenedMenuDoesItsWork)
{
    ChartMenusInHost t;
    bool narrow = false;
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.caption);
        if (c.opener >= 5 && !narrow) {
            // The navigator and the period switcher show their menu buttons when the chart
            // is too narrow for them to stand whole.
            MoveWindow(t.panel.hwnd(), 0, TITLEBAR_HEIGHT, 500, 700, TRUE);
            PumpMessages();
            narrow = true;
        }
        // Whatever the previous row left is dropped, so that a command, page address or box found
        // below was caused by this item.
        t.host.clear();
        t.shell.clear();
        ModalRecorder::Clear();
        ModalRecorder::Handler([&t](ZModalCall* call) -> INT_PTR {
            if (call->kind == ZMODAL_SHELLOPEN) {
                t.shell.push_back(call->data ? static_cast<const char*>(call->data) : "");
                return 42;
            }
            return call->kind == ZMODAL_MESSAGEBOX ? IDNO : 0;
        });
        ASSERT_TRUE(t.Choose(c.opener, c.caption)) << "the menu shows the item";
        HomePanel* home = t.Home();
        switch (c.what) {
        case Expect::Command:
            EXPECT_TRUE(t.Heard(c.value)) << c.value;
            break;
        case Expect::Page:
            // ソフトウエア情報 has value 0: its page is checked, but no command is looked for.
            if (c.value) {
                EXPECT_TRUE(t.Heard(c.value)) << c.value;
            }
            EXPECT_EQ(t.ShownPage(), c.target);
            // The dialog is closed as its close box would do it, and must be gone, or the next
            // Page row could pass on the page left open here.
            SendMessageA(t.panel->GetSetteiDialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
            PumpMessages();
            EXPECT_EQ(t.ShownPage(), "");
            break;
        case Expect::Modal:
            EXPECT_TRUE(t.Modal(static_cast<ZModalKind>(c.value), c.target));
            break;
        case Expect::Shell:
            // Exactly one page may be opened. The assertion also keeps the index on the next line
            // within range.
            ASSERT_EQ(t.shell.size(), 1u);
            EXPECT_EQ(t.shell[0], std::string("https://www.example.test") + c.target);
            break;
        case Expect::Tool:
            EXPECT_EQ(t.f.apli->DrawTool, c.value);
            // The status bar shows the tool under the same caption as the menu.
            EXPECT_STREQ(t.panel->GetStatusBar()->GetToolText(), c.caption);
            break;
        case Expect::Detached:
            EXPECT_TRUE(IsWindowVisible(home->GetGraphDialog(c.value)->GetHWND()));
            // Detaching moves the chart's own window: its parent becomes the dialog, and the
            // Docked rows check that the parent is the home panel again.
            EXPECT_EQ(GetParent(home->GetGraph(c.value)->GetHWND()), home->GetGraphDialog(c.value)->GetHWND());
            break;
        case Expect::Docked:
            EXPECT_FALSE(IsWindowVisible(home->GetGraphDialog(c.value)->GetHWND()));
            EXPECT_EQ(GetParent(home->GetGraph(c.value)->GetHWND()), home->GetHWND());
            break;
        case Expect::Chart:
            // The switcher's commands follow the period: 1125 for daily, 1126 for weekly, 1127 for
            // monthly and 1128 for yearly.
            EXPECT_TRUE(t.Heard(1125 + c.value));
            EXPECT_TRUE(IsWindowVisible(home->GetGraph(c.value)->GetHWND()));
            // Choosing a period shows that chart alone, so the other three have to be hidden.
            for (int p = 0; p < 4; ++p) {
                if (p != c.value) {
                    EXPECT_FALSE(IsWindowVisible(home->GetGraph(p)->GetHWND())) << p;
                }
            }
            break;
        case Expect::Print: {
            DataPrintDialog* print = t.panel->GetPrintDialog();
            ASSERT_NE(print, nullptr);
            EXPECT_TRUE(IsWindowVisible(print->GetHWND()));
            // Closed here because the rows that follow need the main panel's menus again.
            t.panel->ClosePrintDialog();
            PumpMessages();
            break;
        }
        }
    }
    t.f.apli->DrawTool = 0;
}

// 上書き保存 and 名前をつけて保存 with no code on screen, which a save needs: no file dialog,
// no save started; the program says why, as the close's はい does.
TEST(MainPanelMenus, TheSavesWithNoCodeOnScreenSayWhy)
{
    ChartMenusInHost t;
    CodeElm* shown = t.f.apli->GetCurrentCode();
    ASSERT_NE(shown, nullptr);
    // Only the current code is taken away; the charts and the list stay. It is put back at the end
    // of the test, so the fixture closes in the state it was built in.
    t.f.apli->SetCurrentCode(nullptr);
    for (const char* item : {"上書き保存", "名前をつけて保存"}) {
        SCOPED_TRACE(item);
        ModalRecorder::Clear();
        ASSERT_TRUE(t.Choose(0, item));
        const std::vector<RecordedModal> calls = ModalRecorder::Calls();
        // A file dialog would be recorded as a call too, so a count of one proves that none was
        // opened before or after the box.
        ASSERT_EQ(calls.size(), 1u) << "one box, no file dialog";
        EXPECT_EQ(calls[0].kind, ZMODAL_MESSAGEBOX);
        EXPECT_EQ(calls[0].text, "銘柄が選択されていないため、保存できません。");
        EXPECT_EQ(calls[0].caption, "ヴェルカルタ");
        EXPECT_STREQ(t.panel->GetStatusBar()->GetFileText(), "") << "nothing saved";
    }
    t.f.apli->SetCurrentCode(shown);
}

TEST(MainPanelMenus, ANarrowWindowsMenuButtonOpensEachGroupsMenu)
{
    ChartMenusInHost t;
    // The bar shows its menu button only when its tabs do not fit. The width above 0 asserted
    // below proves that 900 pixels is narrow enough for that.
    MoveWindow(t.bar.hwnd(), 0, 0, 900, TITLEBAR_HEIGHT, TRUE);
    PumpMessages();
    ASSERT_GT(t.bar->GetMenuButton()->GetWidth(), 0);
    const struct {
        const char* group;
        const char* first;
    } groups[] = {{"ファイル", "新規ファイル"}, {"描画", "十字線"}, {"表示", "日足ウィンドウ"},
                  {"設定", "株価のインポート"}, {"ヘルプ", "マニュアル"}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        // Two menus follow each other in the same pop-up. Choose picks the group from the button's
        // menu, and by the time it returns the group's own menu has taken its place, so Captions()
        // then lists the group's items.
        ASSERT_TRUE(t.Choose(7, g.group));
        ASSERT_TRUE(IsWindowVisible(t.menu()->GetHWND())) << "the group's menu opens";
        ASSERT_FALSE(t.Captions().empty());
        EXPECT_EQ(t.Captions()[0], g.first);
    }
    // The loop ended on ヘルプ, so 設定 is opened once more for the picture.
    ASSERT_TRUE(t.Choose(7, "設定"));
    SaveGallery("Menu_Compact_Settei", {t.host.hwnd(), t.menu()->GetHWND()});
}

namespace {

// The index is one of the IDOU_ constants. Some of the buttons come in pairs for the two states of
// one thing, such as IDOU_FAV_ADD and IDOU_FAV_REMOVE.
ZControl* Navigator(ChartMenusInHost& t, int button)
{
    return static_cast<HomePanel*>(t.panel->GetHomePanel()->Control())->GetIdouPanel()->GetButton(button);
}
// The navigator takes a button away by giving it no width, so the width is what is tested here,
// not the window's visibility.
bool Shows(ZControl* button) { return button->GetWidth() > 0; }
// The colour most of a picture shows (as COLORREF): its background.
COLORREF MostColour(const Pixels& p)
{
    // A map keeps the colours in ascending order and only a higher count replaces the best so far,
    // so on a tie the lowest value wins. A picture without pixels gives black.
    std::map<uint32_t, int> counts;
    for (uint32_t c : p.rgb) ++counts[c];
    uint32_t best = 0;
    int most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) best = c, most = n;
    // The pixels hold red in the high byte and a COLORREF holds it in the low one: 0x112233
    // becomes 0x332211.
    return RGB(best >> 16 & 0xFF, best >> 8 & 0xFF, best & 0xFF);
}
// A statement on a database file; false when it failed.
bool Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // The statement runs only when the file could be opened. SQLite wants the handle closed even
    // after a failed open, which is why the close below has no condition.
    bool ok = sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

TEST(MainPanelMenus, TheNavigatorMarksAFavouriteSwitchesToFavouritesAndBack)
{
    ChartMenusInHost t;
    CodeElm* current = t.f.apli->GetCurrentCode();
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(Shows(Navigator(t, IDOU_FAV_ADD)));
    t.ClickOn(Navigator(t, IDOU_OKINI_OFF));  // no favourite yet: the mode stays off
    EXPECT_EQ(t.f.apli->OkiniMode, 0);
    // The click did reach the main window; the mode stayed off because there was nothing to switch
    // to.
    EXPECT_TRUE(t.Heard(7201));

    t.ClickOn(Navigator(t, IDOU_FAV_ADD));
    EXPECT_TRUE(t.Heard(7191));
    EXPECT_EQ(current->isFavorite(), 1);
    EXPECT_TRUE(Shows(Navigator(t, IDOU_FAV_REMOVE))) << "the navigator shows the code marked";
    EXPECT_FALSE(Shows(Navigator(t, IDOU_FAV_ADD)));

    // Another code is put on screen first, otherwise going to the first favourite would change
    // nothing that could be seen.
    t.f.apli->SetCurrentCode(t.f.Code(ChartFixture::kOtherCode));
    t.ClickOn(Navigator(t, IDOU_OKINI_OFF));
    EXPECT_EQ(t.f.apli->OkiniMode, 1);
    EXPECT_EQ(t.f.apli->GetCurrentCode(), current) << "favourites mode goes to the first favourite";
    EXPECT_TRUE(Shows(Navigator(t, IDOU_OKINI_ON)));
    SaveGallery("Navigator_favourites", t.Home()->GetIdouPanel()->GetHWND());
    // The button shown while the mode is on is the one that turns it off.
    t.ClickOn(Navigator(t, IDOU_OKINI_ON));
    EXPECT_EQ(t.f.apli->OkiniMode, 0);

    // The favourite is still the current code after the mode is left, so the navigator offers to
    // remove its mark.
    t.ClickOn(Navigator(t, IDOU_FAV_REMOVE));
    EXPECT_EQ(current->isFavorite(), 0);
    EXPECT_TRUE(Shows(Navigator(t, IDOU_FAV_ADD)));
}

TEST(MainPanelMenus, TheNavigatorsReloadMergesTheStoreProgramsPricesAndLoadsTheCodeAgain)
{
    ChartMenusInHost t;
    const std::string store = StoreKabukaFolder();
    // Removes what an earlier run may have left, so that the only row to merge is the one written
    // below.
    RemoveTree(ProgramDataFolder("korvane"));
    // CreateDirectoryA makes one level at a time and fails if the parent is missing, so the outer
    // folder comes first.
    for (const std::string& f : {ProgramDataFolder("korvane"), ProgramDataFolder("korvane") + "\\data", store})
        CreateDirectoryA(f.c_str(), nullptr);
    ASSERT_TRUE(Exec(store + "\\kabuka.db",
                     "CREATE TABLE sync_kabukadb (code TEXT, date TEXT, open REAL, high REAL, low REAL, close REAL,"
                     " volume INTEGER); INSERT INTO sync_kabukadb VALUES ('9999','2025-06-10',1021,1050,1015,1045,70000)"));
    // Read before the click: the reload is recognised by this number going up by exactly one.
    const int loads = t.Home()->GetLoadNumber();
    t.ClickOn(Navigator(t, IDOU_RELOAD));
    EXPECT_TRUE(t.Heard(7171));
    // The click only starts the reload, so the messages are pumped until the new load is counted,
    // for up to 10 seconds.
    EXPECT_TRUE(PumpUntil([&] { return t.Home()->GetLoadNumber() == loads + 1; }, 10000)) << "the code is loaded again";
    KeisenElm* today = t.Home()->GetChartSet()->Bars(0).FindDate(ChartFixture::kToday);
    ASSERT_NE(today, nullptr);
    // A bar may exist for the day without prices. GetOpen is then null, so it is checked before it
    // is read.
    ASSERT_TRUE(today->GetOpen()) << "today's row came from the store program";
    EXPECT_EQ(*today->GetOpen(), 1021);
    // Cleared away so that a later test does not find these prices.
    RemoveTree(ProgramDataFolder("korvane"));
}

TEST(MainPanelMenus, TypingInTheSearchBoxShowsTheMatchesAndEnterGoesToTheCode)
{
    TempDir dir("vksearchbox");
    ChartMenusInHost t;
    t.f.apli->SetSearchHisDbPath(dir.File("searchhis.db").c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(dir.File("searchhis.db")).c_str(), &db);
    CreateSearchHistoryTable(db);
    sqlite3_close(db);
    CodeElm* other = t.f.Code(ChartFixture::kOtherCode);
    // The pop-up searches the code list as read from its file.
    for (ZListXElement* e = t.f.apli->GetCodeList()->GetFirstElement(); e; e = e->GetNextElement()) {
        // Code and name are enough here, since a match is shown as just these two.
        CodeElm* m = t.f.apli->GetMasterCodeList()->CreateCodeElm();
        m->SetCode(static_cast<CodeElm*>(e)->GetCode());
        m->SetName(static_cast<CodeElm*>(e)->GetName());
    }
    ZSearchEdit* box = t.bar->GetSearchBox();
    HWND field = box->GetEdit()->GetHWND();
    RECT r;
    GetClientRect(field, &r);
    input::Click(field, r.right / 2, r.bottom / 2);
    PumpMessages();
    ASSERT_EQ(GetFocus(), field) << "the click gives the field the focus";
    // The code typed key by key: the loop's TranslateMessage makes the characters.
    for (const char* c = ChartFixture::kOtherCode; *c; ++c) input::Key(GetFocus(), static_cast<UINT>(*c));
    PumpMessages();
    char typed[32] = {};
    GetWindowTextA(field, typed, sizeof typed);
    EXPECT_STREQ(typed, ChartFixture::kOtherCode);
    // Either of the two commands counts as the notice of a change.
    EXPECT_TRUE(t.Heard(32917) || t.Heard(ZEDIT_TEXT_CHANGED)) << "each change reaches the main panel";
    ZMenuRoundRectNonFocusPopup* pop = box->GetPopUp();
    ASSERT_NE(pop, nullptr);
    RECT shown;
    GetWindowRect(pop->GetHWND(), &shown);
    // The pop-up is judged by its height, as it has none while there is nothing to show.
    EXPECT_GT(shown.bottom - shown.top, 0) << "the pop-up of matches shows";
    ASSERT_FALSE(pop->GetMenuGroups().empty());
    ASSERT_FALSE(pop->GetMenuGroups()[0].empty());
    EXPECT_EQ(pop->GetMenuGroups()[0][0].text, std::string(ChartFixture::kOtherCode) + " " + other->GetName());
    SaveGallery("SearchBox_matches", {t.host.hwnd(), pop->GetHWND()});

    // The key goes to the field, not to the pop-up: the pop-up shows the matches without taking
    // the focus, and typing goes on in the field.
    input::Key(field, VK_RETURN);
    PumpMessages();
    EXPECT_TRUE(t.Heard(7061));
    EXPECT_EQ(t.f.apli->GetCurrentCode(), other);
    const auto history = t.panel->ViewSearchHistory(nullptr);
    // A single entry: the searches made while typing leave no trace in the history, only the one
    // confirmed with Enter does.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], std::string(ChartFixture::kOtherCode) + " " + other->GetName());
}

TEST(MainPanelMenus, TheThemePageSwitchesEveryWindowToDarkAndBackAndStoresTheChoice)
{
    ChartMenusInHost t;
    settei_test::DbFile settei;
    t.f.apli->SetSetteiDbFilePath(settei.Path().c_str());
    // The host is a plain test window without the main window's procedure, so the state which that
    // procedure works on is put together here and its command handler is called by hand.
    MainWndState state{};
    state.apli = t.f.apli.get();
    state.titleBar = t.bar.get();
    state.mainPanel = t.panel.get();
    state.hwnd = t.host.hwnd();
    HWND plot = t.Home()->GetGraph(0)->GetPlotArea()->GetHWND();
    // The main window's part: the theme page's 302 that the panel passes on when the dialog closes.
    auto mainWindow = [&] {
        for (const HostMessage& m : t.host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == MAINWND_THEMA_COMMAND) OnMainWndCommand(&state, t.host.hwnd(), m.wParam, m.lParam);
        PumpMessages();
    };
    // The fixture starts light, so dark comes first: each of the two choices is then a real
    // change, and the test ends with the theme it began with.
    for (int thema : {CHART_THEMA_DARK, CHART_THEMA_LIGHT}) {
        SCOPED_TRACE(thema);
        t.host.clear();
        ASSERT_TRUE(t.Choose(3, "カラーテーマ"));
        ASSERT_EQ(t.ShownPage(), "ThemaColorP");
        ThemaColorP* page = t.panel->GetSetteiDialog()->GetThemaPage();
        // The user clicks the option where it is drawn (the canvas ends its hover loop on
        // finding the option under the pointer).
        ZPanelRadioButtonElement* option = thema == CHART_THEMA_DARK ? page->GetDarkOption() : page->GetLightOption();
        HWND area = page->GetCanpusPanelArea()->GetHWND();
        // The option's place is given on the canvas, so the scrolled-off part is taken away to get
        // a point in the window: with a top of 150 and the canvas scrolled by 100, y is 150 - 100
        // + 12 = 62.
        const int x = option->GetLeft() - page->GetDrawLeft() + 10, y = option->GetTop() - page->GetDrawTop() + 12;
        input::MovePointer(area, x, y);
        input::Hover(area, x, y);
        input::Click(area, x, y);
        EXPECT_TRUE(option->isSelect());
        // So far the theme is only chosen. It is applied when the dialog closes and the main
        // window handles the command that follows.
        EXPECT_EQ(t.panel->ChosenThema(), thema);
        SendMessageA(t.panel->GetSetteiDialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
        EXPECT_TRUE(t.Heard(MAINWND_THEMA_COMMAND)) << "the main window is asked";
        mainWindow();
        EXPECT_EQ(t.f.apli->ColorThema, thema);
        EXPECT_EQ(settei.Koumoku("colorThema"), thema == CHART_THEMA_DARK ? "Dark" : "Light");
        // Both are greys with three equal bytes, so the order of red and blue does not matter when
        // they are compared with the captured picture.
        const COLORREF back = thema == CHART_THEMA_DARK ? 0x1E1E1E : 0xFCFCFC;
        EXPECT_EQ(t.f.apli->ChartBackCr, back);
        // Repainting takes its own time after the colours are set, so the plot is captured again
        // and again until its background is the new one.
        EXPECT_TRUE(PumpUntil([&] { return MostColour(CaptureWindow(plot)) == back; }, 5000)) << "the chart is repainted";
        EXPECT_EQ(t.f.apli->ThemaBackCr, thema == CHART_THEMA_DARK ? 0x3C3C3Cu : 0xFAF8F6u);
        SaveGallery(thema == CHART_THEMA_DARK ? "MainPanel_theme_dark" : "MainPanel_theme_light", t.host.hwnd());
    }
    // Choosing the theme that is on changes and stores nothing.
    settei.Exec("DELETE FROM koumokutb WHERE koumoku='colorThema'");
    t.host.clear();
    ASSERT_TRUE(t.Choose(3, "カラーテーマ"));
    SendMessageA(t.panel->GetSetteiDialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    mainWindow();
    EXPECT_EQ(settei.Koumoku("colorThema"), "<none>");
}
