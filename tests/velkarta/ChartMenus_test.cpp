// The main panel's menus as lists, and what each chosen caption does.
#include <gtest/gtest.h>

#include "model/ChartMenus.h"

namespace {
std::vector<std::string> Captions(ChartMenu m, const ChartMenuState& s)
{
    // Keeps the menu's order, so tests can compare whole lists or look at the last entry.
    std::vector<std::string> out;
    for (const ChartMenuItem& i : MenuItems(m, s)) out.push_back(i.caption);
    return out;
}
}  // namespace

TEST(ChartMenus, DrawingToolsTickTheActiveTool)
{
    ChartMenuState s;
    auto items = MenuItems(ChartMenu::DrawTools, s);
    ASSERT_EQ(items.size(), 10u);
    // With a default state no tool is active, so nothing may be ticked, the selection tool
    // included.
    for (const ChartMenuItem& i : items) EXPECT_FALSE(i.ticked) << i.caption;
    EXPECT_TRUE(items[8].line);
    EXPECT_EQ(items[8].caption, "選択ツール");
    EXPECT_EQ(items[9].icon, MenuIconKind::None);
    EXPECT_EQ(items[6].icon, MenuIconKind::Text);
    // Tool numbers are one higher than the position in the menu: tool 6 is items[5].
    s.drawTool = 6;
    items = MenuItems(ChartMenu::DrawTools, s);
    EXPECT_TRUE(items[5].ticked);
    EXPECT_EQ(items[5].caption, "直線");
    // Choosing 直線 twice: on, then off.
    EXPECT_EQ(NextDrawTool(0, 6), 6);
    EXPECT_EQ(NextDrawTool(6, 6), 0);
    // Choosing a different tool replaces the active one directly, without passing through 0.
    EXPECT_EQ(NextDrawTool(6, 1), 1);
}

TEST(ChartMenus, FileMenuGrowsWithTheRecentDocuments)
{
    ChartMenuState s;
    EXPECT_EQ(MenuItems(ChartMenu::File, s).size(), 5u);
    EXPECT_EQ(MenuWidth(ChartMenu::File, s), 270);
    // One recent document adds two entries, a heading and the path itself, taking the menu from 5
    // to 7. The separator flag then sits on items[4], the last fixed entry, and the menu widens
    // from 270 to 500 to make room for paths.
    s.recent = {"C:\\a\\b.vkrt"};
    const auto items = MenuItems(ChartMenu::File, s);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(items[4].line);
    EXPECT_EQ(items[5].caption, "　最近使用したファイル");
    EXPECT_EQ(items[6].caption, "C:\\a\\b.vkrt");
    EXPECT_EQ(items[6].icon, MenuIconKind::File);
    EXPECT_EQ(MenuWidth(ChartMenu::File, s), 500);
}

TEST(ChartMenus, WindowMenuNamesTheDetachedPeriodsWindowsToClose)
{
    ChartMenuState s;
    // Index 1 is the weekly chart. Only its caption changes to the closing form; the other three
    // keep offering to open a window.
    s.detached[1] = true;
    const std::vector<std::string> expected = {"日足ウィンドウ", "週足ウィンドウを閉じる", "月足ウィンドウ",
                                               "年足ウィンドウ"};
    EXPECT_EQ(Captions(ChartMenu::Window, s), expected);
}

TEST(ChartMenus, OtherMenusAndWidths)
{
    ChartMenuState s;
    EXPECT_EQ(Captions(ChartMenu::Help, s).size(), 5u);
    EXPECT_EQ(Captions(ChartMenu::Settei, s).back(), "カラーテーマ");
    // A separator is a flag on an ordinary item, not an entry of its own, so it does not add to
    // the item counts.
    EXPECT_TRUE(MenuItems(ChartMenu::Settei, s)[4].line);
    EXPECT_TRUE(MenuItems(ChartMenu::Navigation, s)[4].line);
    EXPECT_EQ(Captions(ChartMenu::Navigation, s).back(), "お気に入り");
    EXPECT_EQ(MenuWidth(ChartMenu::Compact, s), 220);
    EXPECT_EQ(MenuWidth(ChartMenu::Periods, s), 220);
    EXPECT_EQ(MenuWidth(ChartMenu::Help, s), 270);
}

TEST(ChartMenus, CaptionToAction)
{
    struct Case {
        const char* caption;
        bool fileIcon;
        MenuAction::Kind kind;
        int value;
        const char* text;
    };
    // Fields that an action does not use are expected as 0 and empty text. The same path appears
    // with and without the file icon, because only the icon marks it as a recent document; the
    // heading above the paths does nothing. Captions that begin alike, such as お気に入り and お気に入りリスト,
    // must lead to different commands, so matching on a prefix would fail here. The value 1 for
    // closing the weekly window is the same index as in ChartMenuState::detached.
    const Case cases[] = {
        {"マニュアル", false, MenuAction::WebPage, 0, "/docs/"},
        {"バージョン履歴", false, MenuAction::WebPage, 0, "/docs/releases/"},
        {"サポート掲示板", false, MenuAction::WebPage, 0, "/bbs/patio.cgi"},
        {"ソフトウエアアップデート", false, MenuAction::Update, 0, ""},
        {"ソフトウエア情報", false, MenuAction::VersionPage, 0, ""},
        {"直線", false, MenuAction::Tool, 6, ""},
        {"選択ツール", false, MenuAction::Tool, 9, ""},
        {"プロパティ", false, MenuAction::Property, 323, ""},
        {"名前をつけて保存", false, MenuAction::FileCommand, 4, ""},
        {"C:\\a\\b.vkrt", true, MenuAction::RecentFile, 0, "C:\\a\\b.vkrt"},
        {"C:\\a\\b.vkrt", false, MenuAction::Nothing, 0, ""},
        {"　最近使用したファイル", false, MenuAction::Nothing, 0, ""},
        {"こるばね", false, MenuAction::Command, 175, ""},
        {"カラーテーマ", false, MenuAction::Command, 179, ""},
        {"月足", false, MenuAction::Navigate, 1127, ""},
        {"お気に入り", false, MenuAction::Navigate, 7191, ""},
        {"お気に入りリスト", false, MenuAction::Navigate, 7201, ""},
        {"更新", false, MenuAction::Navigate, 7171, ""},
        {"年足ウィンドウ", false, MenuAction::Detach, 1128, ""},
        {"週足ウィンドウを閉じる", false, MenuAction::CloseWindow, 1, ""},
    };
    for (const Case& c : cases) {
        const MenuAction a = ActionForCaption(c.caption, c.fileIcon);
        EXPECT_EQ(a.kind, c.kind) << c.caption;
        EXPECT_EQ(a.value, c.value) << c.caption;
        EXPECT_EQ(a.text, c.text) << c.caption;
    }
    // The menu field is checked apart from the table, as it matters only for captions that open
    // another menu.
    EXPECT_EQ(ActionForCaption("表示", false).kind, MenuAction::OpenMenu);
    EXPECT_EQ(ActionForCaption("表示", false).menu, ChartMenu::Window);
    EXPECT_EQ(ActionForCaption("描画", false).menu, ChartMenu::DrawTools);
}
