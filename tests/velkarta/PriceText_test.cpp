// The "%.2f" texts of prices and analysis values, against the C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/PriceText.h"

TEST(PriceText, SameTextAsTheCLibrary)
{
    // 0.125 and 0.375 are exact in binary and so true ties at two decimals, while 0.005 and 1.005
    // only look like ties.
    std::vector<double> values = {0,      -0.0,   0.005, 0.015,  0.125, 0.375,  1.005,     2.675,   1234.5,
                                  -1.005, -2.5,   99.995, 1e-300, 5e12,  9.999999999999e12, 1.0e13,
                                  1e20,   NAN,    INFINITY, -INFINITY, 123456.785};
    unsigned seed = 7;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The cast must come before the subtraction: seed % 9 is unsigned, so 0 - 2 would wrap
        // instead of giving the power -2.
        const double scale = std::pow(10.0, static_cast<int>(seed % 9) - 2);
        seed = seed * 1103515245u + 12345u;
        // Steps of an eighth give many exact ties at scale 1, such as 0.125 and 0.625.
        values.push_back((static_cast<double>(seed % 2000000) / 8.0 - 125000.0) * scale);
    }
    char mine[64], theirs[64];
    int mismatches = 0;
    for (double v : values) {
        FormatPrice2(v, mine, sizeof mine);
        snprintf(theirs, sizeof theirs, "%.2f", v);
        // Each mismatch is counted, but only the first nine are printed.
        if (strcmp(mine, theirs) != 0 && ++mismatches < 10) ADD_FAILURE() << theirs << " became " << mine;
    }
    EXPECT_EQ(mismatches, 0);
    char small[5];
    // Five bytes hold four characters and the terminator, so "1234.50" is cut after "1234".
    EXPECT_STREQ(FormatPrice2(1234.5, small, sizeof small), "1234");
}

TEST(PriceText, ParsesItsOwnTextsAsStrtodDoes)
{
    const char* texts[] = {"0.00", "-0.00", "1234.57", "0.10", "9999999999999.99", "-12.34", "", "12.3", "abc",
                           "1.005", "12345678901234.00"};
    for (const char* t : texts) EXPECT_EQ(ParsePrice2(t), *t ? strtod(t, nullptr) : 0.0) << t;
    char text[64];
    unsigned seed = 3;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1103515245u + 12345u;
        FormatPrice2(static_cast<double>(seed) / 1000.0, text, sizeof text);
        // The doubles must be equal to the last bit, not merely close.
        ASSERT_EQ(ParsePrice2(text), strtod(text, nullptr)) << text;
    }
}
