/*
 * Checks the evaluator for the four operations on a text without brackets, and SikiNedanKakko,
 * which replaces one bracketed part of a string by its value. Computed results carry eight
 * decimals, a lone unsigned number comes back as written, and failures give "error".
 */
#include <gtest/gtest.h>

#include <string>

#include "ZSikiNedan.h"

TEST(SikiNedan, FourOperations)
{
    // Each step is rounded to eight decimals before the next: 1/3 becomes 0.33333333, and times 3
    // that is 0.99999999.
    struct Case {
        const char* expr;
        const char* want;
    } cases[] = {
        {"1+2", "3.00000000"},   {"2*3+4", "10.00000000"}, {"2+3*4", "14.00000000"},
        {"10/4", "2.50000000"},  {"7", "7"},               {"", ""},
        {"1/0", "error"},        {"1+", "error"},          {"3*", "error"},
        {"-5+3", "-2.00000000"}, {"5*-3", "-15.00000000"}, {"2--3", "5.00000000"},
        {"-5", "-5.00000000"},   {"1/3*3", "0.99999999"},  {"8-2-1", "5.00000000"},
        {"8/2/2", "2.00000000"}, {"-", "error"},           {"1e300*1e300", "error"},
        {"+5", "5.00000000"},    {"2*+3", "6.00000000"},   {"1.5*2", "3.00000000"},
        {".5+1", "1.50000000"},  {"5.+1", "6.00000000"},   {" 1 + 2 ", "3.00000000"},
        // An empty operand: two operators in a row, an operator at either end.
        {"2**3", "error"},       {"2*/3", "error"},        {"*5", "error"},
        {"/5", "error"},         {"--3", "error"},         {"2+-", "error"},
        {"4/", "error"},         {"2+*3", "error"},        {"2---3", "error"},
        // A malformed number.
        {"1..2+1", "error"},     {"1.2.3*1", "error"},     {"1a+1", "error"},
        {"1 2+1", "error"},      {".+1", "error"},         {"1e5+1", "error"},
        {"-.+1", "error"},       {"1+2x", "error"},        {"0x10+1", "error"},
    };
    for (const Case& c : cases) EXPECT_STREQ(SikiNedanSisokuEnzan(c.expr), c.want) << c.expr;

    std::string s = "2*(3+4)";
    SikiNedanKakko(s, 2);
    EXPECT_EQ(s, "2*7.00000000");
    // Without a closing bracket, everything from the opening one onward becomes "error".
    s = "2*(3+4";
    SikiNedanKakko(s, 2);
    EXPECT_EQ(s, "2*error");
    s = "(1+2)*(3-5)";
    // The second argument is the index of the opening bracket. Working from the right keeps index
    // 0 valid for the next call.
    SikiNedanKakko(s, 6);
    EXPECT_EQ(s, "(1+2)*-2.00000000");
    SikiNedanKakko(s, 0);
    EXPECT_EQ(s, "3.00000000*-2.00000000");
    EXPECT_STREQ(SikiNedanSisokuEnzan(s.c_str()), "-6.00000000");
}
