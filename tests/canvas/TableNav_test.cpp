// The table areas' focus walk without a window: a 6 x 4 grid of cells with one merge,
// driven by each area's key rules, as a table of cases.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/TableNav.h"

using table::AreaKind;
using table::Step;

namespace {
// Columns A..F of 60, rows 1..4 of 20, cells from (1, 1); B2:C3 merged under B2, its
// hidden cells of no size.
struct Sheet {
    Fakes f;
    std::map<std::string, Fake*> at;
    std::map<Fake*, Fake*> keys;
    FakeGrid grid;
    Sheet()
    {
        for (int r = 1; r <= 4; ++r) {
            grid.rows.emplace_back();
            for (int c = 0; c < 6; ++c) {
                std::string name = std::string(1, char('A' + c)) + std::to_string(r);
                Fake* cell = f.Add(name, c * 60 + 1, (r - 1) * 20 + 1, 60, 20);
                at[name] = cell;
                grid.rows.back().push_back(cell);
            }
        }
        at["B2"]->w = 119;
        at["B2"]->h = 39;
        for (const char* n : {"C2", "B3", "C3"}) {
            at[n]->w = at[n]->h = 0;
            keys[at[n]] = at["B2"];
        }
    }
    Fake* operator[](const std::string& n) { return at.at(n); }
    auto KeyOf()
    {
        return [this](Fake* c) -> Fake* {
            auto it = keys.find(c);
            return it == keys.end() ? nullptr : it->second;
        };
    }
};

// A 400 x 200 area at rest: nothing scrolls.
canvas::NavView Wide()
{
    canvas::NavView nv;
    nv.view = canvas::View{1, 1, 400, 200};
    return nv;
}

std::string Name(Fake* f) { return f ? f->name : "-"; }
}  // namespace

TEST(TableNav, KeysOfEachArea)
{
    struct Case {
        AreaKind area;
        UINT vk;
        Step step;
    } cases[] = {
        {AreaKind::Table, VK_TAB, Step::Right},         {AreaKind::Table, VK_RIGHT, Step::Right},
        {AreaKind::Table, VK_LEFT, Step::Left},         {AreaKind::Table, VK_UP, Step::Up},
        {AreaKind::Table, VK_DOWN, Step::Down},         {AreaKind::Table, VK_RETURN, Step::Down},
        {AreaKind::Table, VK_DELETE, Step::Delete},     {AreaKind::Table, 'A', Step::None},
        {AreaKind::Paper, VK_RETURN, Step::Down},       {AreaKind::Copying, VK_RETURN, Step::Down},
        {AreaKind::CopyingEnterRight, VK_RETURN, Step::Right},
        {AreaKind::CopyingEnterRight, VK_DOWN, Step::Down},
        {AreaKind::Simple, VK_RETURN, Step::None},      {AreaKind::Simple, VK_DELETE, Step::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table::StepOf(c.area, c.vk), c.step) << int(c.area) << " key " << c.vk;
}

TEST(TableNav, CellKindsByClassName)
{
    struct Case {
        const char* name;
        bool edit, merge, reference;
    } cases[] = {
        {"ZPanelEditElement", true, true, false},
        {"ZPanelMultiLineEditElement", true, true, false},
        {"ZPanelSuusikiEditElement", true, false, true},
        {"ZPanelSuusikiComboEditElement", true, false, false},
        {"ZPanelTableEditElement", true, true, true},
        {"ZPanelLabelElement", false, false, false},
        {"ZPanelTableEditElementX", false, false, false},
        {nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        std::string n = c.name ? c.name : "(null)";
        EXPECT_EQ(table::IsEditKind(c.name), c.edit) << n;
        EXPECT_EQ(table::IsMergeKind(c.name), c.merge) << n;
        EXPECT_EQ(table::IsReferenceKind(c.name), c.reference) << n;
    }
}

TEST(TableNav, TableAreaSkipsTheHiddenPartsOfMerges)
{
    Sheet s;
    struct Case {
        const char* from;
        Step step;
        const char* to;  // "-": nothing happens
    } cases[] = {
        {"A1", Step::Right, "B1"}, {"F1", Step::Right, "-"},   // no wrap at the row's end
        {"A2", Step::Right, "B2"}, {"B2", Step::Right, "D2"},  // past the key's own row
        {"A3", Step::Right, "B2"},                             // a lower row of the block: its key
        {"D3", Step::Left, "B2"},  {"D2", Step::Left, "B2"},  {"A1", Step::Left, "-"},
        {"B1", Step::Down, "B2"},  {"B2", Step::Down, "B4"},   // down through the block
        {"C1", Step::Down, "B2"},                              // the key stands in another column
        {"C4", Step::Up, "B2"},    {"B4", Step::Up, "B2"},    {"D4", Step::Up, "D3"},
        {"A1", Step::Up, "-"},     {"A4", Step::Down, "-"},
    };
    for (const Case& c : cases) {
        auto m = table::TableWalk(s.grid, s[c.from], c.step, Wide(), s.KeyOf());
        EXPECT_EQ(Name(m.target), c.to) << c.from << " step " << int(c.step);
        EXPECT_TRUE(m.focus);
        EXPECT_EQ(m.command, 0) << c.from;
    }
}

TEST(TableNav, CellsThatCannotTakeTheFocusArePassedOver)
{
    Sheet s;
    s["B1"]->enabled = false;
    EXPECT_EQ(Name(table::TableWalk(s.grid, s["A1"], Step::Right, Wide(), s.KeyOf()).target), "C1");
    EXPECT_EQ(Name(table::TableWalk(s.grid, s["C1"], Step::Left, Wide(), s.KeyOf()).target), "A1");
    s["A2"]->enabled = false;
    s["A3"]->enabled = false;
    EXPECT_EQ(Name(table::TableWalk(s.grid, s["A1"], Step::Down, Wide(), s.KeyOf()).target), "A4");
    s["A4"]->w = 0;
    EXPECT_EQ(table::TableWalk(s.grid, s["A1"], Step::Down, Wide(), s.KeyOf()).target, nullptr);
    // Without a focus, or with one outside the grid, nothing moves.
    Fake stray;
    EXPECT_EQ((table::TableWalk<FakeGrid, Fake>(s.grid, nullptr, Step::Down, Wide()).target), nullptr);
    EXPECT_EQ(table::TableWalk(s.grid, &stray, Step::Down, Wide()).target, nullptr);
}

TEST(TableNav, DownIntoAShorterRowTakesItsLastCell)
{
    Sheet s;
    s.grid.rows[1].resize(2);  // row 2 is A2 B2
    EXPECT_EQ(Name(table::TableWalk(s.grid, s["E1"], Step::Down, Wide(), s.KeyOf()).target), "B2");
    s.grid.rows[2].resize(2);  // row 3 shorter than position 5: the search ends there
    s["B2"]->enabled = false;
    EXPECT_EQ(table::TableWalk(s.grid, s["E1"], Step::Down, Wide(), s.KeyOf()).target, nullptr);
}

TEST(TableNav, TargetsOutOfViewScrollFirst)
{
    Sheet s;
    canvas::NavView nv = Wide();
    nv.view.width = 200;  // columns D.. lie past the right edge
    auto m = table::TableWalk(s.grid, s["C1"], Step::Right, nv, s.KeyOf());
    EXPECT_EQ(Name(m.target), "D1");
    EXPECT_EQ(m.command, table::kScrollRight);
    EXPECT_EQ(m.amount, 60);

    nv = Wide();
    nv.view.left = 61;  // scrolled one column: B lies under a frozen column 40 wide
    nv.frozen.left = 40;
    m = table::TableWalk(s.grid, s["C1"], Step::Left, nv, s.KeyOf());
    EXPECT_EQ(Name(m.target), "B1");
    EXPECT_EQ(m.command, table::kScrollLeft);

    nv = Wide();
    nv.view.top = 21;
    nv.frozen.top = 20;
    m = table::TableWalk(s.grid, s["A3"], Step::Up, nv, s.KeyOf());
    EXPECT_EQ(Name(m.target), "A2");
    EXPECT_EQ(m.command, table::kScrollUp);
    EXPECT_EQ(m.amount, 20);
}

TEST(TableNav, TableAreaDownBelowTheViewOnlyScrolls)
{
    Sheet s;
    canvas::NavView nv = Wide();
    nv.view.height = 70;  // row 4 (61..80) ends below
    auto m = table::TableWalk(s.grid, s["A3"], Step::Down, nv, s.KeyOf());
    EXPECT_FALSE(m.focus);
    EXPECT_EQ(m.target, s["A3"]);
    EXPECT_EQ(m.command, table::kScrollDown);
    EXPECT_EQ(m.amount, 20);
    // Once scrolled, the same key moves.
    nv.view.top = 21;
    m = table::TableWalk(s.grid, s["A3"], Step::Down, nv, s.KeyOf());
    EXPECT_TRUE(m.focus);
    EXPECT_EQ(Name(m.target), "A4");
    EXPECT_EQ(m.command, 0);

    // The copying areas scroll and move in one step.
    nv.view.top = 1;
    m = table::WrappingWalk(s.grid, s["A3"], Step::Down, nv);
    EXPECT_TRUE(m.focus);
    EXPECT_EQ(Name(m.target), "A4");
    EXPECT_EQ(m.command, table::kScrollDown);
}

TEST(TableNav, CopyingAreasWrapAtRowEnds)
{
    Sheet s;
    struct Case {
        const char* from;
        Step step;
        const char* to;
    } cases[] = {
        {"A1", Step::Right, "B1"}, {"F1", Step::Right, "A2"}, {"F4", Step::Right, "-"},
        {"B2", Step::Right, "D2"}, {"A2", Step::Left, "F1"},  {"A1", Step::Left, "-"},
        {"B1", Step::Down, "B2"},  {"B4", Step::Up, "A3"},  // a shorter row: its last cell
        {"A1", Step::Up, "-"},     {"A4", Step::Down, "-"},
    };
    s.grid.rows[2].resize(1);  // row 3 holds A3 only
    for (const Case& c : cases) {
        auto m = table::WrappingWalk(s.grid, s[c.from], c.step, Wide());
        EXPECT_EQ(Name(m.target), c.to) << c.from << " step " << int(c.step);
    }
}

TEST(TableNav, WrapGoesToTheFirstCellThatCanTakeTheFocus)
{
    Sheet s;
    s["A2"]->enabled = false;  // a disabled row title
    EXPECT_EQ(Name(table::WrappingWalk(s.grid, s["F1"], Step::Right, Wide()).target), "B2");
    s["F1"]->enabled = false;
    EXPECT_EQ(Name(table::WrappingWalk(s.grid, s["B2"], Step::Left, Wide()).target), "-");
    EXPECT_EQ(Name(table::WrappingWalk(s.grid, s["A2"], Step::Left, Wide()).target), "E1");
    // A wrapped target under the frozen column brings the view back left.
    canvas::NavView nv = Wide();
    nv.view.left = 121;
    nv.frozen.left = 40;
    auto m = table::WrappingWalk(s.grid, s["F1"], Step::Right, nv);
    EXPECT_EQ(Name(m.target), "B2");
    EXPECT_EQ(m.command, table::kScrollLeft);
}
