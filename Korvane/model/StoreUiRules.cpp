/*
 * Fixed tables and arithmetic behind the window, with no state kept between calls. The caption is
 * the only link between a menu and its action: StoreMenuItems hands out the texts and
 * StoreMenuActionOf compares the chosen one byte for byte, so a caption changed in one place must
 * be changed in the other or it yields None.
 */
#include "StoreUiRules.h"

namespace {

// The right and bottom fields carry width and height, not edges, unlike the client rectangle
// LayoutStoreTitleBar receives.
RECT Box(int left, int top, int width, int height) { return RECT{left, top, width, height}; }

}  // namespace

std::vector<std::string> StoreMenuItems(int labelCommand)
{
    switch (labelCommand) {
    case kMenuFile:
        return {"CSVエクスポート", "ログの出力"};
    case kMenuKinou:
        return {"データ更新", "日別の更新", "データの削除"};
    case kMenuSettei:
        return {"タイマーのセット", "銘柄情報"};
    case kMenuHelp:
        return {"マニュアル", "ソフトウエアアップデート", "ソフトウエア情報", "バージョン履歴"};
    default:
        return {};
    }
}

StoreMenuAction StoreMenuActionOf(const std::string& caption)
{
    static const struct {
        const char* caption;
        StoreMenuAction action;
    } table[] = {
        {"マニュアル", StoreMenuAction::OpenManual},
        {"バージョン履歴", StoreMenuAction::OpenReleaseNotes},
        {"ソフトウエアアップデート", StoreMenuAction::SoftwareUpdate},
        {"ソフトウエア情報", StoreMenuAction::VersionPage},
        {"銘柄情報", StoreMenuAction::CodeListPage},
        {"タイマーのセット", StoreMenuAction::TimerPage},
        {"データ更新", StoreMenuAction::FullUpdate},
        {"日別の更新", StoreMenuAction::DayUpdatePage},
        {"データの削除", StoreMenuAction::DeletePage},
        {"CSVエクスポート", StoreMenuAction::ExportPage},
        {"ログの出力", StoreMenuAction::LogPage},
    };
    for (const auto& row : table)
        if (caption == row.caption) return row.action;
    return StoreMenuAction::None;
}

StoreTitleLayout LayoutStoreTitleBar(const RECT& c)
{
    StoreTitleLayout l;
    const int widths[4] = {75, 50, 50, 60};
    int x = c.left + 40;
    // With c.left 0 the labels start at 40, 120, 175 and 230.
    for (int i = 0; i < 4; ++i) {
        l.labels[i] = Box(x, c.top + 6, widths[i], 25);
        x += widths[i] + 5;
    }
    l.minimise = Box(c.right - 122, c.top + 2, 40, 34);
    l.maximise = Box(c.right - 82, c.top + 2, 40, 34);
    l.restore = l.maximise;
    l.close = Box(c.right - 42, c.top + 2, 40, 34);
    l.spinner = Box(c.left + (c.right - c.left) / 2 - 12, 6, 25, 25);
    l.stop = Box(l.spinner.left + 25 + 10, 4, 28, 28);
    return l;
}

// The main panel starts below the title bar (3 + 38 = 41); at h 600 it is 556 high and ends at
// 597, where the bottom bar begins.
StoreWindowLayout LayoutStoreWindow(int w, int h)
{
    StoreWindowLayout l;
    l.left = Box(0, 0, 3, h);
    l.right = Box(w - 3, 0, 3, h);
    l.top = Box(3, 0, w - 6, 3);
    l.bottom = Box(3, h - 3, w - 6, 3);
    l.titleBar = Box(3, 3, w - 6, 38);
    l.mainPanel = Box(3, 41, w - 6, h - 44);
    return l;
}

// Halves the remaining distance, rounded down: from 0 toward 100 it gives 50, 75, 87, 93, 96, 98,
// 99 and then stays at 99, so waiting for the target itself would never end.
int NextNoticeWidth(int width, int target) { return width + (target - width) / 2; }
