// Ruled lines on a range: which rows and cells the range holds, and which side of which
// cell each line setter changes, merges included.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/RuledLines.h"

using table::Side;

namespace {
// A 4 x 4 grid of 60 x 20 cells from (1, 1); B3:C3 merged under B3.
struct Sheet {
    Fakes f;
    FakeGrid grid;
    std::map<std::string, Fake*> at;
    std::map<Fake*, Fake*> keys;
    Sheet()
    {
        for (int r = 1; r <= 4; ++r) {
            grid.rows.emplace_back();
            for (int c = 0; c < 4; ++c) {
                std::string n = std::string(1, char('A' + c)) + std::to_string(r);
                grid.rows.back().push_back(at[n] = f.Add(n, 1 + 60 * c, 1 + 20 * (r - 1), 60, 20));
            }
        }
    }
    Fake* operator[](const std::string& n) { return at.at(n); }
    void MergeB3C3()
    {
        at["B3"]->w = 120;  // ends where C3 would
        at["C3"]->w = at["C3"]->h = 0;
        keys[at["C3"]] = at["B3"];
    }
    auto KeyOf()
    {
        return [this](Fake* c) -> Fake* { return keys.count(c) ? keys[c] : nullptr; };
    }
};

std::vector<std::string> Sets(const std::vector<table::SideSet<Fake>>& v)
{
    const char* sides[] = {"L", "T", "R", "B"};
    std::vector<std::string> out;
    for (const auto& s : v) out.push_back(s.cell->name + sides[int(s.side)] + (s.on ? "+" : "-"));
    return out;
}

using Rows = std::vector<std::vector<std::string>>;
Rows Names(const table::Range<Fake>& r)
{
    Rows out;
    for (const auto& row : r) {
        out.emplace_back();
        for (Fake* c : row) out.back().push_back(c->name);
    }
    return out;
}
}  // namespace

TEST(RuledLines, RangeRunsFromTheTopLeftToTheBottomRightCell)
{
    Sheet s;
    struct Case {
        const char *first, *last;
        Rows rows;
    } cases[] = {
        {"B2", "C3", {{"B2", "C2"}, {"B3", "C3"}}},
        {"A1", "A1", {{"A1"}}},
        {"C1", "D4", {{"C1", "D1"}, {"C2", "D2"}, {"C3", "D3"}, {"C4", "D4"}}},
        {"C3", "B2", {}},  // backwards: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(Names(table::RangeOf(s.grid, s[c.first], s[c.last])), c.rows) << c.first;
    EXPECT_TRUE((table::RangeOf<FakeGrid, Fake>(s.grid, nullptr, s["B2"]).empty()));
    Fake stray = *s["B2"];
    stray.t = 500;  // a bottom no grid row ends at
    EXPECT_TRUE(table::RangeOf(s.grid, s["A1"], &stray).empty());
}

TEST(RuledLines, EachSetterChangesItsSides)
{
    Sheet s;
    s.MergeB3C3();
    auto range = table::RangeOf(s.grid, s["B2"], s["D3"]);
    ASSERT_EQ(Names(range), (Rows{{"B2", "C2", "D2"}, {"B3", "C3", "D3"}}));
    EXPECT_EQ(Sets(table::TopLine(range, true)), (std::vector<std::string>{"B2T+", "C2T+", "D2T+"}));
    EXPECT_EQ(Sets(table::LeftLine(range, true)), (std::vector<std::string>{"B2L+", "B3L+"}));
    EXPECT_EQ(Sets(table::RightLine(range, true, s.KeyOf())), (std::vector<std::string>{"D2R+", "D3R+"}));
    EXPECT_EQ(Sets(table::InsideHorizontal(range, true)), (std::vector<std::string>{"B2B+", "C2B+", "D2B+"}));
    EXPECT_EQ(Sets(table::InsideVertical(range, false)),
              (std::vector<std::string>{"B2R-", "B2L-", "C2R-", "C2L-", "B3R-", "B3L-", "C3R-", "C3L-"}));
    EXPECT_EQ(Sets(table::InsideHorizontal(range, false)),
              (std::vector<std::string>{"B2B-", "B2T-", "C2B-", "C2T-", "D2B-", "D2T-"}));
}

TEST(RuledLines, HiddenCellsHandTheirEdgesToTheirKey)
{
    Sheet s;
    s.MergeB3C3();
    // The selection's bottom-right cell is the key, which reaches C3's right edge.
    auto range = table::RangeOf(s.grid, s["B2"], s["B3"]);
    ASSERT_EQ(Names(range), (Rows{{"B2", "C2"}, {"B3", "C3"}}));
    // The right edge of row 3 is the key's (it spans C3); the bottom is drawn once, by B3.
    EXPECT_EQ(Sets(table::RightLine(range, true, s.KeyOf())), (std::vector<std::string>{"C2R+", "B3R+"}));
    EXPECT_EQ(Sets(table::BottomLine(range, true, s.KeyOf())), (std::vector<std::string>{"B3B+"}));
    EXPECT_TRUE(table::TopLine(table::Range<Fake>{}, true).empty());
    EXPECT_TRUE(table::BottomLine(table::Range<Fake>{}, true, s.KeyOf()).empty());
}
