// The PDF page count and the rounding conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "ZImageFiles.h"

namespace {

// Passes the length along with the data, so bytes after an embedded NUL still count as input.
int Count(const std::string& s) { return PdfPageCountOf(s.data(), s.size()); }

// The sub-trees' counts of 4 must neither replace the root's 12 nor be added to it. In the binary
// case the explicit length 18 keeps the NUL and the text behind it in the string. A number that
// runs to the last byte must end there.
TEST(PdfPages, TheRootCountWins)
{
    struct Case {
        const char* what;
        std::string bytes;
        int pages;
    } cases[] = {
        {"root 12, sub-trees 4",
         "1 0 obj <</Type /Pages /Kids [2 0 R 3 0 R 4 0 R] /Count 12>> endobj\n"
         "2 0 obj <</Type /Pages /Count 4 /Parent 1 0 R>>\n"
         "3 0 obj <</Type /Pages /Count 4 /Parent 1 0 R>>",
         12},
        {"no count", "%PDF-1.4\n1 0 obj <</Type /Catalog>>", 0},
        {"empty", "", 0},
        {"count at the end", "<</Count 3", 3},
        {"binary around", std::string("\x80\x81/Count\r\n 7\0/Kids", 18), 7},
        {"leading blanks skipped, digits only", "/Count    25abc /X", 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Count(c.bytes), c.pages) << c.what;
}

TEST(PdfPages, MissingFileCountsNothing)
{
    char path[] = "C:\\no-such-folder\\none.pdf";
    EXPECT_EQ(GetPDFPageCount(path), 0);
}

// 2.5 goes to 3 and -2.5 to -3. The values near the limits round exactly onto INT_MAX and INT_MIN,
// those of 3e9 size are clamped, and NaN gives INT_MIN.
TEST(PdfPages, RoundingHalvesAwayFromZeroAndClamps)
{
    struct Case {
        double x;
        int result;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.4, 2},
                 {-0.4, 0},
                 {3e9, INT_MAX},
                 {-3e9, INT_MIN},
                 {2147483646.6, INT_MAX},
                 {-2147483648.4, INT_MIN},
                 {NAN, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleToIntRoundClamped(c.x), c.result) << c.x;
}

}  // namespace
