#include "ZSikiNedan.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "containers/Arithmetic.h"

namespace {
bool IsOp(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

struct Token {
    bool op;
    char sign;  // the operator character when op
    std::string text;
};

// Operands and operators in order. A '+' or '-' that starts the text or follows another
// operator, and is followed by an operand character, belongs to that operand.
std::vector<Token> Tokenise(const char* expr)
{
    std::vector<Token> tokens;
    std::string operand;
    bool expectOperand = true;
    for (const char* p = expr; *p; ++p) {
        if (IsOp(*p)) {
            bool sign = expectOperand && operand.empty() && (*p == '+' || *p == '-') && p[1] &&
                        !IsOp(p[1]);
            if (sign) {
                operand += *p;
                continue;
            }
            tokens.push_back({false, 0, operand});
            tokens.push_back({true, *p, std::string(1, *p)});
            operand.clear();
            expectOperand = true;
            continue;
        }
        operand += *p;
        expectOperand = false;
    }
    if (!operand.empty()) tokens.push_back({false, 0, operand});
    return tokens;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An operand is a decimal number: an optional sign, digits with at most one point and
// at least one digit, blanks around it allowed. An empty operand (two operators in a
// row, an operator at either end) or any other character makes no number, and atof
// would read such a text as 0 or as its first digits.
bool IsNumber(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    if (b < e && (s[b] == '+' || s[b] == '-')) ++b;
    return arith::IsDecimal(std::string_view(s).substr(b, e - b));
}

std::string Evaluate(const char* expr)
{
    if (!std::strpbrk(expr, "+-*/")) return expr;
    std::vector<Token> t = Tokenise(expr);
    // Tokens alternate operand, operator, operand: an operator at either end or an
    // empty or malformed operand is an error, never a value.
    if (t.empty() || t.back().op || t.front().op) return "error";
    arith::Machine m;
    for (const Token& k : t) {
        if (k.op) {
            if (!m.Operator(k.sign)) return "error";
            continue;
        }
        if (!IsNumber(k.text)) return "error";
        // A single signed operand is still a computed value.
        arith::Value v = arith::Value::Written(k.text);
        v.computed = true;
        if (!m.Operand(std::move(v))) return "error";
    }
    arith::Value v;
    std::string shown;
    if (!m.Finish(&v) || !v.Shown(&shown)) return "error";
    return shown;
}
}  // namespace

const char* SikiNedanSisokuEnzan(const char* expr)
{
    thread_local std::string result;
    result = Evaluate(expr ? expr : "");
    return result.c_str();
}

void SikiNedanKakko(std::string& expr, int pos)
{
    size_t start = pos < 0 ? 0 : static_cast<size_t>(pos);
    if (start > expr.size()) start = expr.size();
    size_t open = expr.find('(', start);
    size_t close = open == std::string::npos ? std::string::npos : expr.find(')', open + 1);
    if (close == std::string::npos) {
        expr.replace(start, std::string::npos, "error");
        return;
    }
    std::string inner = expr.substr(open + 1, close - open - 1);
    std::string value = SikiNedanSisokuEnzan(inner.c_str());
    expr.replace(start, close - start + 1, value);
}
