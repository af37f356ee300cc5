// Reference texts of picked cells: built whole in a bounded buffer, or not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/CellReference.h"

TEST(CellReference, WholeReferencesOrNothing)
{
    struct Case {
        const char *c1, *r1, *c2, *r2;  // c2 null: one cell
        size_t size;
        const char* text;
    } cases[] = {
        {"B", "2", nullptr, nullptr, 64, "B2"},
        {"ZZ", "65536", nullptr, nullptr, 64, "ZZ65536"},
        {"B", "2", nullptr, nullptr, 3, "B2"},  // exactly fits with its terminator
        {"B", "2", nullptr, nullptr, 2, ""},    // never "B"
        {"B", "2", "C", "4", 64, "B2:C4"},
        {"B", "2", "C", "4", 6, "B2:C4"},
        {"B", "2", "C", "4", 5, ""},            // never "B2:C"
        {"AA", "100", "ZZ", "65536", 64, "AA100:ZZ65536"},
        {nullptr, "2", nullptr, nullptr, 64, ""},  // a cell without labels
        {"", "2", nullptr, nullptr, 64, ""},
        {"2", "B", nullptr, nullptr, 64, ""},      // captions that are no reference
        {"B", "2", "C", "x", 64, ""},
    };
    for (const Case& c : cases) {
        char buf[65];  // one guard byte past the largest size
        std::memset(buf, '#', sizeof buf);
        size_t n = c.c2 ? table::RangeReference(c.c1, c.r1, c.c2, c.r2, buf, c.size)
                        : table::CellReference(c.c1, c.r1, buf, c.size);
        EXPECT_STREQ(buf, c.text) << c.size;
        EXPECT_EQ(n, std::strlen(c.text));
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
    }
}

TEST(CellReference, PickGivesOneCellOrTheSelectedRange)
{
    Fakes f;
    // Cells named by their reference; the labels' captions are read from the name.
    Fake* B2 = f.Add("B2", 61, 21, 60, 20);
    Fake* C3 = f.Add("C3", 121, 41, 60, 20);
    Fake* C4 = f.Add("C4", 121, 61, 60, 20);
    Fake* B4 = f.Add("B4", 61, 61, 60, 20);
    std::vector<std::string> held;
    auto column = [&](Fake* e) {
        held.push_back(e->name.substr(0, 1));
        return held.back().c_str();
    };
    auto row = [](Fake* e) { return e->name.c_str() + 1; };
    held.reserve(16);
    EXPECT_EQ(table::PickedReference<Fake>({B2}, column, row), "B2");
    // A drag from C4 back to B2 adds the cells in any order: the range is still B2:C4.
    EXPECT_EQ(table::PickedReference<Fake>({C4, B4, C3, B2}, column, row), "B2:C4");
    EXPECT_EQ(table::PickedReference<Fake>({}, column, row), "");
}
