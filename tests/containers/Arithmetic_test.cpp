// The arithmetic of the formula mechanisms on its own: precedence, signs before
// operands and brackets, the eight-decimal steps, the forms a value shows, and brackets
// nested deeper than a call stack would hold.
#include <gtest/gtest.h>

#include <string>

#include "containers/Arithmetic.h"

namespace {
// A text that Evaluate refuses and a value that cannot be shown both come out as "error", so a
// table can list refusals beside results. Shown runs only after Evaluate has succeeded.
std::string Shown(const std::string& text)
{
    arith::Value v;
    std::string out;
    if (!arith::Evaluate(text, &v) || !v.Shown(&out)) return "error";
    return out;
}
}  // namespace

TEST(Arithmetic, ValuesAndTheirForms)
{
    // A lone number keeps its spelling, even inside brackets, while a sign or an operator brings
    // the eight-decimal form. 1/3*3 gives 0.99999999 because the quotient is already 0.33333333
    // when it is multiplied.
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"7", "7"},                {"007", "007"},            {".5", ".5"},
        {"(7)", "7"},              {"-7", "-7.00000000"},     {"+7", "7.00000000"},
        {"2+3*4", "14.00000000"},  {"(2+3)*4", "20.00000000"}, {"8/2/2", "2.00000000"},
        {"1/3*3", "0.99999999"},   {"-(0-5)", "5.00000000"},  {"2*-(1-3)", "4.00000000"},
        {"5*-3", "-15.00000000"},  {"2--3", "5.00000000"},    {"--3", "error"},
        {"2**3", "error"},         {"1/0", "error"},          {"(1+2", "error"},
        {"1+2)", "error"},         {"()", "error"},           {"(1)(2)", "error"},
        {"1..2", "error"},         {"", "error"},             {"1 + 2", "error"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.text), c.want) << c.text;
}

TEST(Arithmetic, BracketsNestDeeperThanAStackHolds)
{
    const int depth = 200000;
    // The sign sits in the innermost bracket and the factor outside all of them, so -2.00000000
    // appears only if the value survives every closing bracket.
    const std::string text = std::string(depth, '(') + "-1" + std::string(depth, ')') + "*2";
    EXPECT_EQ(Shown(text), "-2.00000000");
}

TEST(Arithmetic, WordsOnlyStandAlone)
{
    arith::Machine m;
    ASSERT_TRUE(m.Open(0));
    ASSERT_TRUE(m.Operand(arith::Value::Words("abc")));
    ASSERT_TRUE(m.CloseBracket());
    arith::Value v;
    ASSERT_TRUE(m.Finish(&v));
    EXPECT_EQ(v.kind, arith::Value::Text);
    EXPECT_EQ(v.text, "abc");

    arith::Machine sum;
    ASSERT_TRUE(sum.Operand(arith::Value::Words("abc")));
    ASSERT_TRUE(sum.Operator('+'));
    // Either call may refuse the sum; Finish runs only if Operand took the number. After a sign,
    // as below, Operand itself must refuse the words.
    EXPECT_FALSE(sum.Operand(arith::Value::Written("1")) && sum.Finish(&v));

    arith::Machine negated;
    ASSERT_TRUE(negated.Operator('-'));
    EXPECT_FALSE(negated.Operand(arith::Value::Words("abc")));
}
