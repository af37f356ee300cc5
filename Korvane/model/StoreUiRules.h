// The store program's window rules that need no window: the items of the title bar's
// menus and what each chosen item does, where the title bar's and the main window's
// parts go, the slide of the update notice, and the places of the operation pages'
// elements.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Commands of the title bar's menu labels.
enum StoreMenuLabel { kMenuHelp = 168, kMenuFile = 169, kMenuKinou = 170, kMenuSettei = 171 };

// The items of the menu a label opens, in order; empty for another id.
std::vector<std::string> StoreMenuItems(int labelCommand);

enum class StoreMenuAction {
    None,
    OpenManual,         // マニュアル
    OpenReleaseNotes,   // バージョン履歴
    SoftwareUpdate,     // ソフトウエアアップデート
    VersionPage,        // ソフトウエア情報
    CodeListPage,       // 銘柄情報
    TimerPage,          // タイマーのセット
    FullUpdate,         // データ更新
    DayUpdatePage,      // 日別の更新
    DeletePage,         // データの削除
    ExportPage,         // CSVエクスポート
    LogPage,            // ログの出力
};
StoreMenuAction StoreMenuActionOf(const std::string& caption);
// The web pages of the two help items.
constexpr const char* kManualPath = "/docs/dataupdate/korvane/korvane/";
constexpr const char* kReleaseNotesPath = "/docs/dataupdate/korvane/releases/";

// The title bar's parts for its client rectangle (left, top, width, height each).
struct StoreTitleLayout {
    RECT labels[4];  // ファイル, 機能, 設定, ヘルプ
    RECT minimise, maximise, restore, close;
    RECT spinner, stop;
};
StoreTitleLayout LayoutStoreTitleBar(const RECT& client);

// The main window's children for its client width and height.
struct StoreWindowLayout {
    RECT left, right, top, bottom;  // the size bars
    RECT titleBar, mainPanel;
};
StoreWindowLayout LayoutStoreWindow(int width, int height);

// The width of the sliding notice after one step from `width` toward `target`; the
// slide ends once it is more than target - 2.
int NextNoticeWidth(int width, int target);
