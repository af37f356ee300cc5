// The text a table cell shows: formula results and typed numbers cut to the decimal
// places, then the thousands, currency and date forms, and red for negatives.
#include <gtest/gtest.h>

#include <string>

#include "elements/TableCellText.h"

using namespace tablecell;

TEST(TableCellText, FormulaResults)
{
    struct {
        const char* result;
        int places;
        const char* shown;
    } cases[] = {
        {"3.14159265", 2, "3.14"},
        {"3.14159265", -1, "3.14159265"},
        {"cell_error", 2, "cell_error"},
        {"jyunkan_error", 0, "jyunkan_error"},
        {"abc", 2, "abc"},
        {"-2.555", 1, "-2.555"},  // not digits and points only: as the engine gave it
        {"", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceFromFormula(c.result, c.places), c.shown) << c.result << " " << c.places;
}

TEST(TableCellText, TypedCaptions)
{
    struct {
        const char* caption;
        int places;
        const char* shown;
    } cases[] = {
        {"1234567", -1, "1234567"},
        {"1.5", -1, "1.5"},
        {"1.5", 2, "1.50"},
        {"2.346", 2, "2.35"},
        {"-5", 0, "-5"},
        {"-", 2, "-"},  // a minus alone is no number
        {"12a", 2, "12a"},
        {"りんご", 2, "りんご"},
        {"", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceFromCaption(c.caption, c.places), c.shown) << c.caption << " " << c.places;
}

// A long typed number is printed whole, not written past a 256-byte buffer.
TEST(TableCellText, LongTypedNumberIsShownWhole)
{
    std::string big(300, '9');
    std::string shown = SourceFromCaption(big, 0);
    EXPECT_EQ(shown.size(), 301u);  // 999...9 is 1e300 as a double
    EXPECT_EQ(shown[0], '1');
    EXPECT_EQ(DisplayText(big, {1, 0, 0}).text.size(), 300u + 99u);
    EXPECT_EQ(SourceFromCaption(big, -1), big);
}

TEST(TableCellText, DisplayForms)
{
    struct {
        const char* source;
        DisplayForm form;
        const char* shown;
        bool red;
    } cases[] = {
        {"1234567", {0, 0, 0}, "1234567", false},
        {"1234567", {1, 0, 0}, "1,234,567", false},
        {"1234567", {1, 1, 0}, "\\1,234,567", false},
        {"-5", {1, 0, 0}, "-5", true},
        {"-1234", {0, 1, 0}, "\\-1,234", true},
        {"abc", {0, 1, 0}, "abc", false},     // no currency form: the text itself
        {"20240105", {0, 0, 1}, "2024年01月05日", false},
        {"19890107", {0, 0, 2}, "昭和64年01月07日", false},
    };
    for (const auto& c : cases) {
        Display d = DisplayText(c.source, c.form);
        EXPECT_EQ(d.text, c.shown) << c.source;
        EXPECT_EQ(d.red, c.red) << c.source;
    }
}

// A later form replaces the text of an earlier one, but the red of a negative stays.
TEST(TableCellText, RedOutlivesTheTextThatSetIt)
{
    Display d = DisplayText("-1234", {1, 0, 1});
    EXPECT_TRUE(d.red);
    EXPECT_NE(d.text, "-1,234");
}
