/*
 * Builds the item lists of the menus and turns a chosen item back into an action, with the caption
 * as the only key between the two halves. MenuItems writes captions from the tables and from
 * literals, and ActionForCaption looks the same text up again, so a caption changed in one place
 * but not in the other ends as Nothing. The positions in the tool, period and file command tables
 * are themselves the numbers that actions carry, so reordering a table changes what its items do.
 */
#include "ChartMenus.h"

namespace {

struct Tool {
    const char* caption;
    MenuIconKind icon;
};
// The index plus one is the tool number, both for the tick and for MenuAction::Tool: 値幅時間, at
// index 1, is tool 2.
const Tool kTools[9] = {
    {"十字線", MenuIconKind::Program110},     {"値幅時間", MenuIconKind::Program144},
    {"高安値表示", MenuIconKind::Program111}, {"日数計算", MenuIconKind::Program112},
    {"値幅計算", MenuIconKind::Program114},   {"直線", MenuIconKind::Program115},
    {"テキスト", MenuIconKind::Text},         {"メモ", MenuIconKind::Fusen},
    {"選択ツール", MenuIconKind::Program146},
};
const char* const kPeriodNames[4] = {"日足", "週足", "月足", "年足"};
const char* const kGroupNames[5] = {"ファイル", "描画", "表示", "設定", "ヘルプ"};
// Runs parallel to kGroupNames: the menu at an index opens for the name at that index.
const ChartMenu kGroupMenus[5] = {ChartMenu::File, ChartMenu::DrawTools, ChartMenu::Window, ChartMenu::Settei,
                                  ChartMenu::Help};
const char* const kFileCommands[5] = {"新規ファイル", "印刷", "ファイルを開く", "上書き保存", "名前をつけて保存"};
// Matches no table entry, so choosing the heading without a file icon gives Nothing.
const char kRecentHeading[] = "　最近使用したファイル";

std::vector<ChartMenuItem> Plain(std::initializer_list<const char*> captions)
{
    std::vector<ChartMenuItem> items;
    for (const char* c : captions) items.push_back(ChartMenuItem{c});
    return items;
}

std::vector<ChartMenuItem> DrawToolItems(int active)
{
    std::vector<ChartMenuItem> items;
    for (int i = 0; i < 9; ++i) items.push_back(ChartMenuItem{kTools[i].caption, kTools[i].icon, active == i + 1});
    // Set before プロパティ is added, so the separator falls below the last tool. The same order puts
    // the line below the last file command in FileItems.
    items.back().line = true;
    items.push_back(ChartMenuItem{"プロパティ"});
    return items;
}

std::vector<ChartMenuItem> FileItems(const std::vector<std::string>& recent)
{
    std::vector<ChartMenuItem> items;
    for (const char* c : kFileCommands) items.push_back(ChartMenuItem{c});
    items.back().line = true;
    if (recent.empty()) return items;
    items.push_back(ChartMenuItem{kRecentHeading});
    // The file icon is what later marks the caption as a path; ActionForCaption cannot tell it
    // from an unknown caption otherwise.
    for (const std::string& path : recent) items.push_back(ChartMenuItem{path, MenuIconKind::File});
    return items;
}

std::vector<ChartMenuItem> WindowItems(const bool detached[4])
{
    std::vector<ChartMenuItem> items;
    for (int p = 0; p < 4; ++p)
        items.push_back(ChartMenuItem{std::string(kPeriodNames[p]) + (detached[p] ? "ウィンドウを閉じる" : "ウィンドウ")});
    return items;
}

struct Rule {
    const char* caption;
    MenuAction::Kind kind;
    int value;
    // Must not be null, as it is assigned to a std::string; rules without a page use "".
    const char* text;
};

// Searched before the other tables, comparing whole captions, so お気に入り does not catch お気に入りリスト,
// nor 日足 the item 日足ウィンドウ.
const Rule kRules[] = {
    {"マニュアル", MenuAction::WebPage, 0, "/docs/"},
    {"バージョン履歴", MenuAction::WebPage, 0, "/docs/releases/"},
    {"サポート掲示板", MenuAction::WebPage, 0, "/bbs/patio.cgi"},
    {"ソフトウエアアップデート", MenuAction::Update, 0, ""},
    {"ソフトウエア情報", MenuAction::VersionPage, 0, ""},
    {"プロパティ", MenuAction::Property, 323, ""},
    {"インポートエクスポート", MenuAction::Command, 379, ""},
    {"分析グラフの編集", MenuAction::Command, 127, ""},
    {"カラーテーマ", MenuAction::Command, 179, ""},
    {"株価のインポート", MenuAction::Command, 177, ""},
    {"銘柄情報", MenuAction::Command, 173, ""},
    {"KABU+設定情報", MenuAction::Command, 174, ""},
    {"こるばね", MenuAction::Command, 175, ""},
    {"株価初回ダウンロード", MenuAction::Command, 176, ""},
    {"日足", MenuAction::Navigate, 1125, ""},
    {"週足", MenuAction::Navigate, 1126, ""},
    {"月足", MenuAction::Navigate, 1127, ""},
    {"年足", MenuAction::Navigate, 1128, ""},
    {"最初へ", MenuAction::Navigate, 7151, ""},
    {"前へ", MenuAction::Navigate, 7131, ""},
    {"次へ", MenuAction::Navigate, 7141, ""},
    {"最後へ", MenuAction::Navigate, 7161, ""},
    {"更新", MenuAction::Navigate, 7171, ""},
    {"お気に入りリスト", MenuAction::Navigate, 7201, ""},
    {"お気に入り", MenuAction::Navigate, 7191, ""},
};

}  // namespace

std::vector<ChartMenuItem> MenuItems(ChartMenu menu, const ChartMenuState& state)
{
    switch (menu) {
    case ChartMenu::DrawTools:
        return DrawToolItems(state.drawTool);
    case ChartMenu::File:
        return FileItems(state.recent);
    case ChartMenu::Window:
        return WindowItems(state.detached);
    case ChartMenu::Settei: {
        auto items = Plain({"株価のインポート", "銘柄情報", "KABU+設定情報", "こるばね", "株価初回ダウンロード",
                            "インポートエクスポート", "分析グラフの編集", "カラーテーマ"});
        // The index counts the captions just above: 4 is 株価初回ダウンロード. Inserting a caption before it
        // means moving the index too, as with 更新 in the Navigation menu.
        items[4].line = true;
        return items;
    }
    case ChartMenu::Help:
        return Plain({"マニュアル", "ソフトウエアアップデート", "ソフトウエア情報", "バージョン履歴", "サポート掲示板"});
    case ChartMenu::Compact:
        return Plain({"ファイル", "描画", "表示", "設定", "ヘルプ"});
    case ChartMenu::Periods:
        return Plain({"日足", "週足", "月足", "年足"});
    case ChartMenu::Navigation: {
        auto items = Plain({"最初へ", "前へ", "次へ", "最後へ", "更新", "お気に入りリスト", "お気に入り"});
        items[4].line = true;
        return items;
    }
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

int MenuWidth(ChartMenu menu, const ChartMenuState& state)
{
    switch (menu) {
    case ChartMenu::Compact:
    case ChartMenu::Periods:
    case ChartMenu::Navigation:
        return 220;
    case ChartMenu::File:
        // Wider when the menu lists recent documents, whose captions are whole paths.
        return state.recent.empty() ? 270 : 500;
    default:
        return 270;
    }
}

MenuAction ActionForCaption(const std::string& caption, bool fileIcon)
{
    MenuAction a;
    for (const Rule& r : kRules)
        if (caption == r.caption) {
            a.kind = r.kind;
            a.value = r.value;
            a.text = r.text;
            return a;
        }
    for (int g = 0; g < 5; ++g)
        if (caption == kGroupNames[g]) {
            a.kind = MenuAction::OpenMenu;
            a.menu = kGroupMenus[g];
            return a;
        }
    for (int t = 0; t < 9; ++t)
        if (caption == kTools[t].caption) {
            a.kind = MenuAction::Tool;
            a.value = t + 1;
            return a;
        }
    for (int f = 0; f < 5; ++f)
        if (caption == kFileCommands[f]) {
            a.kind = MenuAction::FileCommand;
            a.value = f;
            return a;
        }
    // The two captions of a period differ only in their ending, and their values differ in kind:
    // 週足ウィンドウ gives Detach with 1126, while 週足ウィンドウを閉じる gives CloseWindow with the bare period 1.
    for (int p = 0; p < 4; ++p) {
        if (caption == std::string(kPeriodNames[p]) + "ウィンドウ") {
            a.kind = MenuAction::Detach;
            a.value = 1125 + p;
            return a;
        }
        if (caption == std::string(kPeriodNames[p]) + "ウィンドウを閉じる") {
            a.kind = MenuAction::CloseWindow;
            a.value = p;
            return a;
        }
    }
    // Tried last, so a path gets here only after matching no fixed caption. Without the icon the
    // action stays at its default, Nothing.
    if (fileIcon) {
        a.kind = MenuAction::RecentFile;
        a.text = caption;
    }
    return a;
}

// With tool 3 active, choosing 3 gives 0 and choosing 5 gives 5.
int NextDrawTool(int current, int tool) { return current == tool ? 0 : tool; }
