/*
 * Computes an arithmetic text in one pass with a stack of values and a stack of waiting operators.
 * Evaluate cuts the text into numbers, brackets and operators and feeds them to a Machine, which
 * applies a waiting operator as soon as a later one of the same or lower level arrives. An open
 * bracket records the heights of both stacks, so work inside it can't reach what waits outside.
 * The first failure sets a flag that makes the later feeding calls fail too.
 */
#include "containers/Arithmetic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace arith {

namespace {
int Precedence(char op) { return op == '*' || op == '/' ? 2 : 1; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

Value Value::Written(std::string_view digits)
{
    Value v;
    v.text.assign(digits);
    v.number = std::atof(v.text.c_str());
    return v;
}

Value Value::Words(std::string text)
{
    Value v;
    v.kind = Text;
    v.text = std::move(text);
    return v;
}

bool Value::Shown(std::string* out) const
{
    if (kind == Text || !computed) {
        *out = text;
        return true;
    }
    return Fixed8(number, out);
}

bool Fixed8(double v, std::string* out)
{
    // Below 1e240 the text has at most 240 digits, a sign, a point, eight decimals and the closing
    // zero: 251 bytes, which fits a 256-byte buffer.
    if (!std::isfinite(v) || std::fabs(v) >= 1e240) return false;
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.8f", v);
    *out = buf;
    return true;
}

bool IsDecimal(std::string_view s)
{
    bool digit = false, point = false;
    for (char c : s) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool Machine::Fail()
{
    failed = true;
    return false;
}

bool Machine::Operand(Value v)
{
    if (failed || !expectOperand) return Fail();
    if (sign) {
        // Words can't take a sign. A signed number counts as computed even after '+', so +7 shows
        // as 7.00000000.
        if (v.kind == Value::Text) return Fail();
        if (sign == '-') v.number = -v.number;
        v.computed = true;
        sign = 0;
    }
    values.push_back(std::move(v));
    expectOperand = false;
    return true;
}

bool Machine::Operator(char op)
{
    if (failed) return false;
    if (expectOperand) {
        if ((op != '+' && op != '-') || sign) return Fail();
        sign = op;
        return true;
    }
    const size_t base = frames.empty() ? 0 : frames.back().operators;
    // Equal levels reduce first, which gives left to right: in 8-3-2 the second '-' turns 8-3 into
    // 5. In 2+3*4 the '*' leaves the '+' waiting.
    if (!Reduce(base, Precedence(op))) return false;
    operators.push_back(op);
    expectOperand = true;
    return true;
}

bool Machine::Apply()
{
    const char op = operators.back();
    operators.pop_back();
    // The right operand was pushed last, so it comes off first; the left one stays in place and is
    // overwritten with the result.
    Value r = std::move(values.back());
    values.pop_back();
    Value& l = values.back();
    if (l.kind != Value::Number || r.kind != Value::Number) return Fail();
    double v;
    switch (op) {
    case '*': v = l.number * r.number; break;
    case '/':
        if (r.number == 0) return Fail();
        v = l.number / r.number;
        break;
    case '+': v = l.number + r.number; break;
    default: v = l.number - r.number; break;
    }
    std::string text;
    if (!Fixed8(v, &text)) return Fail();
    // Reading the rounded text back carries the rounding into later steps: 1/3*3 gives 0.33333333,
    // then 0.99999999.
    l.number = std::strtod(text.c_str(), nullptr);
    l.computed = true;
    l.text.clear();
    return true;
}

bool Machine::Reduce(size_t base, int precedence)
{
    while (operators.size() > base && Precedence(operators.back()) >= precedence)
        if (!Apply()) return false;
    return true;
}

bool Machine::Open(int tag)
{
    if (failed || !expectOperand) return Fail();
    // The sign before the bracket waits in the frame, so it can't fall on the first operand
    // inside. For -(0-5), Close restores '-' and Operand turns -5 into 5.
    frames.push_back({tag, sign, values.size(), operators.size()});
    sign = 0;
    return true;
}

bool Machine::Take(Value* out)
{
    if (failed || frames.empty() || expectOperand) return Fail();
    const Frame& f = frames.back();
    // Level 0 is below every operator's, so all of this frame's operators are applied.
    if (!Reduce(f.operators, 0)) return false;
    if (values.size() != f.values + 1) return Fail();
    *out = std::move(values.back());
    values.pop_back();
    // Close accepts only this state, so Take must come before it.
    expectOperand = true;
    return true;
}

bool Machine::Close()
{
    if (failed || frames.empty() || !expectOperand || sign) return Fail();
    const Frame& f = frames.back();
    if (values.size() != f.values || operators.size() != f.operators) return Fail();
    sign = f.sign;
    frames.pop_back();
    return true;
}

bool Machine::CloseBracket()
{
    Value v;
    return Take(&v) && Close() && Operand(std::move(v));
}

bool Machine::Finish(Value* out)
{
    if (failed || !frames.empty() || expectOperand) return Fail();
    if (!Reduce(0, 0)) return false;
    if (values.size() != 1) return Fail();
    *out = std::move(values.back());
    return true;
}

bool Evaluate(std::string_view text, Value* out)
{
    Machine m;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (IsDigit(c) || c == '.') {
            size_t end = i;
            while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
            std::string_view number = text.substr(i, end - i);
            if (!IsDecimal(number) || !m.Operand(Value::Written(number))) return false;
            i = end;
            continue;
        }
        bool ok;
        switch (c) {
        case '(': ok = m.Open(0); break;
        case ')': ok = m.CloseBracket(); break;
        case '+':
        case '-':
        case '*':
        case '/': ok = m.Operator(c); break;
        default: ok = false; break;
        }
        if (!ok) return false;
        ++i;
    }
    return m.Finish(out);
}

}  // namespace arith
