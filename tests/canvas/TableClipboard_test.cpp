// The copying table areas' clipboard: the copy of a selection and where a paste goes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/TableClipboard.h"

namespace {
// A 3 x 3 grid of 60 x 20 cells, each holding its own name as its text.
struct Sheet {
    Fakes f;
    FakeGrid grid;
    Sheet()
    {
        for (int r = 0; r < 3; ++r) {
            grid.rows.emplace_back();
            for (int c = 0; c < 3; ++c)
                grid.rows.back().push_back(
                    f.Add(std::string(1, char('a' + c)) + std::to_string(r + 1), 1 + 60 * c, 1 + 20 * r, 60, 20));
        }
    }
    Fake* at(int r, int c) { return grid.At(r, c); }
};

auto Text = [](Fake* e) { return e->name.c_str(); };

std::vector<std::string> Plan(const std::vector<canvas::PasteCell<Fake>>& plan, const canvas::Table& t)
{
    std::vector<std::string> out;
    for (const auto& p : plan) out.push_back(p.target->name + "=" + t[p.row][p.cell]);
    return out;
}
}  // namespace

TEST(TableClipboard, CopyGivesTabsAndLinesAndHidesSecrets)
{
    Sheet s;
    std::vector<Fake*> sel{s.at(1, 1), s.at(1, 2), s.at(2, 1), s.at(2, 2)};
    auto none = [](Fake*) { return false; };
    EXPECT_EQ(canvas::CopyText(table::CopyCellsOf(sel, Text, none)), "a1\tb1\r\na2\tb2\r\n");
    Fake* secret = s.at(1, 2);
    auto password = [&](Fake* e) { return e == secret; };
    EXPECT_EQ(canvas::CopyText(table::CopyCellsOf(sel, Text, password)), "a1\t\r\na2\tb2\r\n");
    EXPECT_EQ(canvas::CopyText(table::CopyCellsOf(std::vector<Fake*>{}, Text, none)), "");
}

TEST(TableClipboard, PasteFillsFromTheOriginAndSkipsWhatMayNotBeWritten)
{
    Sheet s;
    const char text[] = "1\t2\r\n3";  // the last line has no CR LF: it is pasted too
    canvas::Table t = canvas::ParseTable(text, sizeof text - 1);
    auto all = [](Fake*) { return true; };
    EXPECT_EQ(Plan(table::PlanTablePaste(s.grid, s.at(1, 1), t, all), t),
              (std::vector<std::string>{"a1=1", "b1=2", "a2=3"}));
    // From the last column the second field has no cell; from the last row the second line none.
    EXPECT_EQ(Plan(table::PlanTablePaste(s.grid, s.at(3, 3), t, all), t), (std::vector<std::string>{"c3=1"}));
    std::set<Fake*> locked{s.at(1, 2), s.at(2, 1)};
    auto writable = [&](Fake* e) { return !locked.count(e) && e->isEnable(); };
    EXPECT_EQ(Plan(table::PlanTablePaste(s.grid, s.at(1, 1), t, writable), t), (std::vector<std::string>{"a1=1"}));
    EXPECT_TRUE((table::PlanTablePaste<FakeGrid, Fake>(s.grid, nullptr, t, all).empty()));
}
