// Merge bookkeeping over header labels: which cells a block hides, where its key goes,
// where cells go back to, and which merge covers a new cell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/TableMerges.h"

namespace {
// Column labels A..C 60 wide from x 41, row labels 1..3 20 high from y 21; each cell
// sits inside its column and row, inset by one pixel.
struct Grid {
    Fakes f;
    std::vector<Fake*> cols, rows, cells;
    std::map<Fake*, Fake*> colOf, rowOf;
    std::map<std::string, Fake*> at;
    Grid()
    {
        for (int c = 0; c < 3; ++c) cols.push_back(f.Add(std::string(1, char('A' + c)), 41 + 60 * c, 0, 60, 20));
        for (int r = 0; r < 3; ++r) rows.push_back(f.Add(std::to_string(r + 1), 0, 21 + 20 * r, 40, 20));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                std::string n = cols[c]->name + rows[r]->name;
                Fake* cell = f.Add(n, cols[c]->l + 1, rows[r]->t + 1, 58, 18);
                cells.push_back(cell);
                colOf[cell] = cols[c];
                rowOf[cell] = rows[r];
                at[n] = cell;
            }
    }
    Fake* operator[](const std::string& n) { return at.at(n); }
    table::MergeRecord<Fake> Merge(const std::string& key, const std::string& last)
    {
        return table::PlanMerge(cells, at.at(key), at.at(last), [&](Fake* c) { return colOf[c]; },
                                [&](Fake* c) { return rowOf[c]; });
    }
};

std::vector<std::string> Names(const std::vector<Fake*>& v)
{
    std::vector<std::string> out;
    for (Fake* e : v) out.push_back(e->name);
    return out;
}
}  // namespace

TEST(TableMerges, ABlockHidesTheCellsInsideItButTheKey)
{
    Grid g;
    struct Case {
        const char *key, *last;
        std::vector<std::string> hidden;
    } cases[] = {
        {"A1", "B2", {"B1", "A2", "B2"}},
        {"B2", "C3", {"C2", "B3", "C3"}},
        {"A1", "C1", {"B1", "C1"}},
        {"A1", "A1", {}},
    };
    for (const Case& c : cases) {
        auto m = g.Merge(c.key, c.last);
        EXPECT_EQ(m.key, g[c.key]);
        EXPECT_EQ(m.rightBottom, g[c.last]);
        EXPECT_EQ(Names(m.hidden), c.hidden) << c.key << ":" << c.last;
    }
}

TEST(TableMerges, ABlockRunningBackFromItsKeyMakesNoMerge)
{
    Grid g;
    for (auto [key, last] : {std::pair{"B2", "A1"}, {"B2", "C1"}, {"B2", "A3"}}) {
        auto m = g.Merge(key, last);
        EXPECT_EQ(m.key, nullptr) << key << ":" << last;
        EXPECT_TRUE(m.hidden.empty());
    }
}

TEST(TableMerges, KeySpansItsBlockAndCellsGoBackInset)
{
    Grid g;
    table::Block b = table::BlockOf(*g.cols[0], *g.rows[0], *g.cols[1], *g.rows[1]);
    EXPECT_EQ(b, (table::Block{41, 21, 161, 61}));
    // A1 (42, 22) spans both columns and rows, one pixel short of the block's edges.
    EXPECT_EQ(table::KeySpan(*g["A1"], b), (canvas::Placement{42, 22, 118, 38}));
    // Unmerged, B1 goes back to its own column and row inset by one.
    EXPECT_EQ(table::OwnPlace(*g.cols[1], *g.rows[0]), (canvas::Placement{102, 22, 58, 18}));
}

TEST(TableMerges, TheFirstBlockHoldingACellIsItsKey)
{
    Grid g;
    std::map<Fake*, Fake*> rb{{g["A1"], g["B2"]}, {g["C1"], g["C3"]}};
    auto rbOf = [&](Fake* k) { return rb.count(k) ? rb[k] : nullptr; };
    std::vector<Fake*> keys{g["A1"], g["C1"]};
    struct Case {
        const char* cell;
        const char* key;
    } cases[] = {{"B2", "A1"}, {"A1", "A1"}, {"C2", "C1"}, {"A3", nullptr}, {"B3", nullptr}};
    for (const Case& c : cases) {
        Fake* k = table::KeyCovering(keys, *g[c.cell], rbOf);
        EXPECT_EQ(k, c.key ? g[c.key] : nullptr) << c.cell;
    }
    // A key without a bottom-right cell covers nothing.
    rb.erase(g["A1"]);
    EXPECT_EQ(table::KeyCovering(keys, *g["B2"], rbOf), nullptr);
}
