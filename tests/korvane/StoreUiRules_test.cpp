// The store program's window rules: menus, their actions, layouts and the notice slide.
#include <gtest/gtest.h>

#include "model/StoreUiRules.h"

// Checks the window rules that need no window: which items a title-bar label opens, which action
// an item's text stands for, and where the parts go for a given size. An item is tied to its
// action by its text alone, so a label changed in one place only would lead to no action.
TEST(StoreUiRules, EachLabelOpensItsItemsAndEachItemHasItsAction)
{
    EXPECT_EQ(StoreMenuItems(169), (std::vector<std::string>{"CSVエクスポート", "ログの出力"}));
    EXPECT_EQ(StoreMenuItems(170), (std::vector<std::string>{"データ更新", "日別の更新", "データの削除"}));
    EXPECT_EQ(StoreMenuItems(171), (std::vector<std::string>{"タイマーのセット", "銘柄情報"}));
    EXPECT_EQ(StoreMenuItems(168),
              (std::vector<std::string>{"マニュアル", "ソフトウエアアップデート", "ソフトウエア情報", "バージョン履歴"}));
    EXPECT_TRUE(StoreMenuItems(172).empty());
    for (int label : {168, 169, 170, 171})
        for (const std::string& item : StoreMenuItems(label))
            EXPECT_NE(StoreMenuActionOf(item), StoreMenuAction::None) << item;
    EXPECT_EQ(StoreMenuActionOf("データ更新"), StoreMenuAction::FullUpdate);
    EXPECT_EQ(StoreMenuActionOf("バージョン履歴"), StoreMenuAction::OpenReleaseNotes);
    // Only the whole text counts; the beginning of an item is no match.
    EXPECT_EQ(StoreMenuActionOf("データ"), StoreMenuAction::None);
}

TEST(StoreUiRules, TheNoticeSlidesInByHalvesAndTheLayoutsFollowTheClient)
{
    std::vector<int> widths;
    // Each step adds half of what is left, rounded up: 262 leaves 38 and gives 281, then 19 gives
    // 290.
    for (int w = 0; w <= 298; w = NextNoticeWidth(w, 300)) widths.push_back(NextNoticeWidth(w, 300));
    EXPECT_EQ(widths, (std::vector<int>{150, 225, 262, 281, 290, 295, 297, 298, 299}));

    const StoreTitleLayout t = LayoutStoreTitleBar(RECT{0, 0, 994, 38});
    EXPECT_EQ(t.labels[0].left, 40);
    EXPECT_EQ(t.labels[1].left, 120);
    EXPECT_EQ(t.labels[3].left, 230);
    EXPECT_EQ(t.labels[3].right, 60);  // the width
    EXPECT_EQ(t.minimise.left, 872);
    EXPECT_EQ(t.close.left, 952);
    EXPECT_EQ(t.spinner.left, 485);
    EXPECT_EQ(t.stop.left, 520);
    const StoreWindowLayout w = LayoutStoreWindow(1000, 700);
    EXPECT_EQ(w.right.left, 997);
    EXPECT_EQ(w.bottom.top, 697);
    EXPECT_EQ(w.mainPanel.top, 41);
    // 700 less the 41 above and the 3 of the bottom edge.
    EXPECT_EQ(w.mainPanel.bottom, 656);  // the height
}
