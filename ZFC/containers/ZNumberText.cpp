/*
 * Checks and reshapes numbers held as text, and converts colours and column letters to and from
 * text. The formatters first test the form with IsDecimal, then work on the characters themselves,
 * so long numbers lose no precision to a numeric type. Their results go out through PutNumber,
 * which respects the buffer size. The forms without a size pass 256, so their callers must supply
 * a buffer that large. Column letters run from A to ZZ, 1 to 702, in both directions.
 */
#include "ZNumberText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZSjisText.h"

namespace {
// The result size the two-argument forms promise their callers.
constexpr size_t kNumberTextSize = 256;

// A plain range test, since isdigit() is undefined for the negative char values that Shift-JIS
// bytes can give.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Returns 1 if ok accepts each character. Null and empty texts give 0, so the checks built on this
// also answer 0 for them.
template <class Pred>
int AllOf(const char* text, Pred ok)
{
    if (!text || !*text) return 0;
    for (const char* p = text; *p; ++p)
        if (!ok(*p)) return 0;
    return 1;
}

// Knows no buffer size: out needs room for the text and its zero, 3 bytes for two letters.
void Put(char* out, const std::string& s)
{
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
}

// A number's text into out (size bytes), or "error" when it does not fit: cut short it
// would read as another number.
void PutNumber(char* out, size_t size, const std::string& s)
{
    // The strict comparison leaves room for the ending zero: "1,234" has 5 characters and needs a
    // size of 6.
    if (out && size) sjis::Copy(out, size, s.size() < size ? s.c_str() : "error");
}

// Digits, at most one point, a '-' only in first place.
bool IsDecimal(const char* text)
{
    // An empty text passes too, which is why isSuujiMinus tests for it first.
    bool point = false;
    for (const char* p = text; *p; ++p) {
        if (IsDigit(*p)) continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p == '-' && p == text) continue;
        return false;
    }
    return true;
}

// Puts a comma wherever the digits left are a multiple of three: for 1234567 that is with 6 and 3
// left, giving 1,234,567. Expects digits alone, as a sign or point would be counted like one.
std::string Canma(const std::string& digits)
{
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

struct Parts {
    bool negative = false;
    // Tells "0" from an empty text, as both leave integer and fraction empty; the callers use it
    // to put the zero back.
    bool droppedZero = false;
    std::string integer;
    std::string fraction;  // the point and everything after it
};

// Splits a decimal number text; a '0' in first place is dropped (0123 is 123) unless a
// point follows it. A value between -1 and 1 always shows the zero before its point
// (0.5, -.5 -> -0.5), never a bare point.
Parts Split(const char* text)
{
    Parts r;
    const char* p = text;
    if (*p == '-') {
        r.negative = true;
        ++p;
    } else if (*p == '0' && p[1] != '.') {
        r.droppedZero = true;
        ++p;
    }
    for (; *p && *p != '.'; ++p) r.integer += *p;
    r.fraction = p;
    if (r.integer.empty() && !r.fraction.empty()) r.integer.push_back('0');
    return r;
}

// A decimal number text with a zero before a point that has no digit before it: .5 is
// 0.5 and -.5 is -0.5, so that nothing cut from the end leaves a bare point or sign.
std::string LeadingZero(const char* text)
{
    std::string s = text;
    // On an empty string s[0] is the ending zero, so at is 0 and the size test prevents the
    // insert.
    const size_t at = s[0] == '-' ? 1 : 0;
    if (at < s.size() && s[at] == '.') s.insert(at, 1, '0');
    return s;
}

// There is no letter for zero, hence the n - 1: 52 gives 51 / 26 = 1 and 51 % 26 = 25, so AZ, and
// 53 gives BA. The limit 702 is 26 * 26 + 26, or ZZ.
std::string Letters(int n, char a)
{
    if (n < 1 || n > 702) return std::string();
    if (n <= 26) return std::string(1, static_cast<char>(a + n - 1));
    std::string s;
    s += static_cast<char>(a + (n - 1) / 26 - 1);
    s += static_cast<char>(a + (n - 1) % 26);
    return s;
}
}  // namespace

// Looks at the characters and not at their order; isSuujiMinus is the one that checks the form.
int isSuuji(const char* t)
{
    return AllOf(t, [](char c) { return IsDigit(c) || c == '.'; });
}

int isSuujiMinus(const char* t)
{
    if (!t || !*t) return 0;
    return IsDecimal(t) ? 1 : 0;
}

int isNumeric(const char* t)
{
    return AllOf(t, [](char c) { return c == '$' || IsDigit(c) || IsLetter(c); });
}

int isNumericTooRange(const char* t)
{
    return AllOf(t, [](char c) { return c == '$' || c == ':' || IsDigit(c) || IsLetter(c); });
}

// strchr() would also match the ending zero, but AllOf stops before passing it on.
int isEnzan(const char* t)
{
    return AllOf(t, [](char c) { return IsDigit(c) || std::strchr("*+-./", c) != nullptr; });
}

int isEnzanKakko(const char* t)
{
    return AllOf(t, [](char c) { return IsDigit(c) || std::strchr("()*+-./", c) != nullptr; });
}

// Returns 1 when none of the four operators occurs in the text.
int isSisokuFukumanai(const char* t)
{
    return AllOf(t, [](char c) { return std::strchr("*+-/", c) == nullptr; });
}

int GetIntSuuji(char c) { return IsDigit(c) ? c - '0' : -1; }

void SetCanma(const char* digits, char* out) { SetCanma(digits, out, kNumberTextSize); }

void SetCanma(const char* digits, char* out, size_t size)
{
    if (!digits || !out) return;
    PutNumber(out, size, Canma(digits));
}

void ConvertStrKanma(const char* text, char* out) { ConvertStrKanma(text, out, kNumberTextSize); }

// Groups the integer part and keeps sign and fraction: -1234567.50 becomes -1,234,567.50.
void ConvertStrKanma(const char* text, char* out, size_t size)
{
    if (!text || !out || !size) return;
    if (!IsDecimal(text)) {
        sjis::Copy(out, size, text);  // a text that is no number, as far as it fits
        return;
    }
    Parts p = Split(text);
    // A lone zero is a zero, not an empty text.
    if (p.integer.empty() && p.fraction.empty() && p.droppedZero) p.integer.push_back('0');
    std::string r = p.negative ? "-" : "";
    r += Canma(p.integer);
    r += p.fraction;
    PutNumber(out, size, r);
}

void ConvertStrYen(const char* text, char* out) { ConvertStrYen(text, out, kNumberTextSize); }

// The backslash byte shows as a yen sign in Japanese code page 932. The sign follows it, so -1234
// becomes \-1,234. Unlike ConvertStrKanma, a text that is no number gives an empty result.
void ConvertStrYen(const char* text, char* out, size_t size)
{
    if (!text || !out || !size) return;
    if (!IsDecimal(text)) {
        PutNumber(out, size, "");
        return;
    }
    Parts p = Split(text);
    if (p.integer.empty() && p.fraction.empty() && p.droppedZero) p.integer.push_back('0');
    std::string r = p.negative ? "\\-" : "\\";
    r += Canma(p.integer);
    r += p.fraction;
    PutNumber(out, size, r);
}

void CutZero(const char* text, char* out) { CutZero(text, out, kNumberTextSize); }

void CutZero(const char* text, char* out, size_t size)
{
    if (!text || !out || !*text || !size) return;
    if (!IsDecimal(text)) {
        PutNumber(out, size, "");
        return;
    }
    std::string s = LeadingZero(text);
    size_t point = s.find('.');
    if (point != std::string::npos) {
        // Stops right after the point, so zeros of the integer part are not reached: 100.00 is cut
        // to "100." and then loses its point.
        size_t end = s.size();
        while (end > point + 1 && s[end - 1] == '0') --end;
        if (end < s.size()) {
            s.resize(end);
            if (s.back() == '.') s.pop_back();
        }
    }
    PutNumber(out, size, s);
}

void ConvertSuujiSyosuten(char* out, const char* text, int decimals)
{
    ConvertSuujiSyosuten(out, kNumberTextSize, text, decimals);
}

// Rounds half away from zero on the digits themselves: 1.005 to 2 places gives 1.01, which a
// double might not. The text is passed on as it is when decimals is outside 0 to 7, or when it has
// no point or too few digits after it.
void ConvertSuujiSyosuten(char* out, size_t size, const char* text, int decimals)
{
    if (!out || !text || !size) return;
    std::string s = IsDecimal(text) ? LeadingZero(text) : std::string(text);
    size_t point = s.find('.');
    size_t fraction = point == std::string::npos ? 0 : s.size() - point - 1;
    if (decimals < 0 || decimals >= 8 || point == std::string::npos ||
        fraction < static_cast<size_t>(decimals)) {
        PutNumber(out, size, text);
        return;
    }
    // For 0 decimals the point goes too; the digit after it decides the rounding.
    size_t keep = decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals);
    size_t nextPos = decimals == 0 ? point + 1 : keep;
    // With exactly as many digits as asked for there is no next one, and the zero here means no
    // rounding.
    char next = nextPos < s.size() ? s[nextPos] : '\0';
    std::string r = s.substr(0, keep);
    if (next >= '5' && next <= '9') {
        int i = static_cast<int>(r.size()) - 1;
        // Carries leftwards over nines and the point: 9.96 to 1 place starts as 9.9 and becomes
        // 0.0.
        for (; i >= 0; --i) {
            if (r[i] == '.') continue;
            if (!IsDigit(r[i])) break;
            if (r[i] == '9') {
                r[i] = '0';
                continue;
            }
            ++r[i];
            break;
        }
        // The carry ran out of digits, so a 1 goes in front of them but behind a sign: 0.0 becomes
        // 10.0, and -9.6 to 0 places becomes -10.
        if (i < 0 || !IsDigit(r[i])) {
            size_t at = static_cast<size_t>(i + 1);
            r = r.substr(0, at) + '1' + r.substr(at);
        }
    }
    PutNumber(out, size, r);
}

// Writes red, green and blue in that order; out needs up to 12 bytes, for "255,255,255" and its
// zero.
void ConvertCRtoTCHAR(unsigned long colour, char* out)
{
    if (!out) return;
    std::sprintf(out, "%d,%d,%d", static_cast<int>(GetRValue(colour)),
                 static_cast<int>(GetGValue(colour)), static_cast<int>(GetBValue(colour)));
}

// Reads "r,g,b", or three values run together without commas. Null gives 0, and each value is
// reduced to its low 8 bits.
COLORREF ConvertTCHARtoCR(const char* text)
{
    if (!text) return 0;
    int rgb[3] = {0, 0, 0};
    if (std::strchr(text, ',')) {
        std::string part;  // parts longer than a colour value are cut at 63 characters
        int commas = 0;
        for (const char* p = text; *p; ++p) {
            if (*p != ',') {
                if (part.size() < 63) part += *p;
                continue;
            }
            if (commas < 2) rgb[commas] = std::atoi(part.c_str()) & 0xFF;
            ++commas;
            part.clear();
        }
        // No comma follows the last part, so it is stored after the loop.
        rgb[2] = std::atoi(part.c_str()) & 0xFF;
    } else {
        int groups = 0;
        std::string cur;
        for (const char* p = text; *p && groups < 3; ++p) {
            if (cur.size() < 2) {
                cur += *p;
                continue;
            }
            // Takes three digits if they stay below 256, otherwise two, with the third starting
            // the next value: 2551280 splits into 255, 128 and 0, and 999999 into 99, 99 and 99.
            std::string three = cur + *p;
            if (std::atoi(three.c_str()) < 256) {
                rgb[groups++] = std::atoi(three.c_str()) & 0xFF;
                cur.clear();
            } else {
                rgb[groups++] = std::atoi(cur.c_str()) & 0xFF;
                cur = std::string(1, *p);
            }
        }
        if (groups < 3) rgb[2] = std::atoi(cur.c_str()) & 0xFF;
    }
    return RGB(rgb[0], rgb[1], rgb[2]);
}

int GetCountToAlphabet(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0; }

// The reverse of Letters, in either case: AB is 26 * 1 + 2 = 28. An empty text or more than two
// letters gives 0.
int GetCountToColumnAlphabet(const char* letters)
{
    if (!letters) return 0;
    size_t n = std::strlen(letters);
    // Only letters name a column: B9 or "B " is no column, not B's 26 columns on.
    for (size_t i = 0; i < n; ++i)
        if (!IsLetter(letters[i])) return 0;
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (n == 1) return GetCountToAlphabet(up(letters[0]));
    if (n == 2) return 26 * GetCountToAlphabet(up(letters[0])) + GetCountToAlphabet(up(letters[1]));
    return 0;
}

// Outside 1 to 26 the buffer is left untouched, so the caller should set it beforehand.
void GetAlphabetToCount(int n, char* out)
{
    if (out && n >= 1 && n <= 26) Put(out, Letters(n, 'A'));
}

void GetColumnAlphabetToCount(int n, char* out)
{
    if (out && n >= 1 && n <= 702) Put(out, Letters(n, 'A'));
}

void GetAlphabetToCountKomoji(int n, char* out)
{
    if (out && n >= 1 && n <= 26) Put(out, Letters(n, 'a'));
}

void GetColumnAlphabetToCountKomoji(int n, char* out)
{
    if (out && n >= 1 && n <= 702) Put(out, Letters(n, 'a'));
}
