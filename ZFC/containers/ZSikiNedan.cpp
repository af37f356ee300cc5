#include "ZSikiNedan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    bool digit = false, point = false;
    for (size_t i = b; i < e; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digit = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// "%.8f" of v, or false when it is no finite number or its text would not fit the
// system's 256-byte value buffers.
bool Format(double v, std::string* out)
{
    if (!std::isfinite(v) || std::fabs(v) >= 1e240) return false;
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.8f", v);
    *out = buf;
    return true;
}

// One pass over the tokens for the two operators of one level.
bool Pass(std::vector<Token>& t, char a, char b)
{
    for (size_t i = 0; i < t.size();) {
        if (!t[i].op || (t[i].sign != a && t[i].sign != b)) {
            ++i;
            continue;
        }
        if (i == 0 || i + 1 >= t.size() || t[i + 1].op) return false;
        double l = std::atof(t[i - 1].text.c_str());
        double r = std::atof(t[i + 1].text.c_str());
        double v;
        switch (t[i].sign) {
        case '*': v = l * r; break;
        case '/':
            if (r == 0) return false;
            v = l / r;
            break;
        case '+': v = l + r; break;
        default: v = l - r; break;
        }
        if (!Format(v, &t[i - 1].text)) return false;
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 2);
    }
    return true;
}

std::string Evaluate(const char* expr)
{
    if (!std::strpbrk(expr, "+-*/")) return expr;
    std::vector<Token> t = Tokenise(expr);
    if (t.empty()) return "error";
    // Tokens alternate operand, operator, operand: an operator at the end or an empty
    // or malformed operand is an error, never a value.
    if (t.back().op) return "error";
    for (const Token& k : t)
        if (!k.op && !IsNumber(k.text)) return "error";
    if (!Pass(t, '*', '/') || !Pass(t, '+', '-')) return "error";
    if (t[0].op) return "error";
    // A single signed operand is still a computed value.
    if (t.size() == 1 && !Format(std::atof(t[0].text.c_str()), &t[0].text)) return "error";
    return t[0].text;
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
