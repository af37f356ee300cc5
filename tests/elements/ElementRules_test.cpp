// The element base's drawing choices without a window: the background box's colours by
// state, how far a text that does not fit is shrunk, and a table cell's text placement.
#include <gtest/gtest.h>

#include <vector>

#include "elements/ElementRules.h"

namespace {
Colorable Distinct(COLORREF base)
{
    Colorable c;
    c.SetDefCr(base + 1);
    c.SetOverCr(base + 2);
    c.SetSelectCr(base + 3);
    c.SetOnLbtDownCr(base + 4);
    c.SetDisableCr(base + 5);
    c.SetFocusCr(base + 6);
    c.SetSelectionCr(base + 7);
    return c;
}
}  // namespace

TEST(ElementRules, BackgroundTakesTheFirstStateThatHolds)
{
    Colorable pen = Distinct(0x100), back = Distinct(0x200);
    struct {
        bool enabled, selection, focus, over;
        int slot;  // 1 normal, 2 over, 5 disabled, 6 focus, 7 selection
    } cases[] = {
        {true, false, false, false, 1}, {false, true, true, true, 5}, {true, true, true, true, 7},
        {true, false, true, true, 6},   {true, false, false, true, 2},
    };
    for (const auto& c : cases) {
        elementrules::BackColours got =
            elementrules::ChooseBack(pen, back, c.enabled, c.selection, c.focus, c.over);
        EXPECT_EQ(got.pen, static_cast<COLORREF>(0x100 + c.slot)) << c.slot;
        EXPECT_EQ(got.brush, static_cast<COLORREF>(0x200 + c.slot)) << c.slot;
    }
}

TEST(ElementRules, TextShrinksOnePointAtATimeButNotBelowSix)
{
    std::vector<int> tried;
    // Fits at 8 and below.
    int got = elementrules::FitPointSize(10, [&](int size) {
        tried.push_back(size);
        return size > 8;
    });
    EXPECT_EQ(got, 8);
    EXPECT_EQ(tried, (std::vector<int>{10, 9, 8}));
    // Fits at once: the configured size.
    EXPECT_EQ(elementrules::FitPointSize(10, [](int) { return false; }), 10);
    // Never fits: drawn at 6, the smallest size tried.
    tried.clear();
    EXPECT_EQ(elementrules::FitPointSize(9, [&](int size) {
                  tried.push_back(size);
                  return true;
              }),
              6);
    EXPECT_EQ(tried, (std::vector<int>{9, 8, 7}));
}

TEST(ElementRules, ACellsTextKeepsOnlyAPlacementTheEditorWrites)
{
    const struct {
        UINT format;
        UINT drawn;
    } cases[] = {
        {0x8024, 0x8024},                      {0x8021, 0x8021},
        {0x802A, 0x802A},                      {DT_CENTER, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS},
        {0x8024 | DT_CALCRECT, 0x8024},        {0x8026 | DT_MODIFYSTRING, 0x8026},
        {0x802F, 0x8024},                      {0xFFFFFFFF, 0x8024},
        {DT_WORDBREAK | DT_NOCLIP | 0x8020, 0x8020},
    };
    for (const auto& c : cases) EXPECT_EQ(elementrules::CellTextFormat(c.format), c.drawn) << std::hex << c.format;
    for (int h : {0, 1, 2}) EXPECT_EQ(elementrules::CellHorizontal(h), h);
    for (int h : {3, -1, 4, 0x400}) EXPECT_EQ(elementrules::CellHorizontal(h), 0) << h;
    for (int v : {0, 4, 8}) EXPECT_EQ(elementrules::CellVertical(v), v);
    for (int v : {12, -4, 1, 0x10000}) EXPECT_EQ(elementrules::CellVertical(v), 4) << v;
}
