#include "ZSikiValue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZSjisText.h"
#include "ZNumberText.h"
#include "ZSikiNedan.h"
#include "ZStringList.h"

SuusikiElm::~SuusikiElm() = default;
const char* SuusikiElm::GetRowS() { return ""; }
const char* SuusikiElm::GetColumnS() { return ""; }
void SuusikiElm::ConvertCopyMotoCaption() {}
SuusikiElm* SuusikiElm::GetSuusikiElementRowColumn(const char*, const char*) { return nullptr; }
const char* SuusikiElm::GetSuusikiCaption() { return ""; }

namespace {
// Formulas being evaluated on this thread, innermost last: a cell met again is part of
// a reference cycle. Chains deeper than this limit are refused before the stack ends.
thread_local std::vector<const SuusikiElm*> t_active;
constexpr size_t kMaxDepth = 1000;

struct Active {
    explicit Active(const SuusikiElm* c) { t_active.push_back(c); }
    ~Active() { t_active.pop_back(); }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

template <class Pred>
bool Only(const std::string& s, Pred ok)
{
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), ok);
}

bool IsNumberText(const std::string& s) { return Only(s, [](char c) { return IsDigit(c) || c == '.'; }); }
bool IsReference(const std::string& s)
{
    return Only(s, [](char c) { return IsDigit(c) || IsLetter(c) || c == '$'; });
}
bool IsRange(const std::string& s)
{
    return Only(s, [](char c) { return IsDigit(c) || IsLetter(c) || c == '$' || c == ':'; });
}
bool IsArithmetic(const std::string& s)
{
    return Only(s, [](char c) { return IsDigit(c) || std::strchr("()*+-./", c) != nullptr; });
}
bool IsPlainArithmetic(const std::string& s)
{
    return Only(s, [](char c) { return IsDigit(c) || std::strchr("*+-./", c) != nullptr; });
}

// strtod that must use the whole text.
bool Whole(const std::string& s, double* v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (*end) return false;
    *v = d;
    return true;
}

// Two operands side by side with no operator between them, as in (1+2)(3), 2(3) or
// MAX(1,2)3: each bracket would be replaced by its value and the digits would run
// together into one number. Letters before '(' name a function.
bool OperandsSideBySide(const std::string& formula)
{
    for (size_t i = 0; i < formula.size(); ++i) {
        char c = formula[i];
        if (c == '(' && i > 0) {
            char b = formula[i - 1];
            if (IsDigit(b) || b == '.' || b == ')' || b == '$') return true;
        }
        if (c == ')' && i + 1 < formula.size()) {
            char a = formula[i + 1];
            if (IsDigit(a) || IsLetter(a) || a == '.' || a == '(' || a == '$') return true;
        }
    }
    return false;
}

std::string Fixed8(double v)
{
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.8f", v);
    return buf;
}

// Evaluates brackets from the innermost (the last '(') outwards.
void Brackets(std::string& s)
{
    for (size_t p; (p = s.rfind('(')) != std::string::npos;) SikiNedanKakko(s, static_cast<int>(p));
}

void RowColumn(const char* ref, std::string* row, std::string* column)
{
    row->clear();
    column->clear();
    bool digits = false;
    bool leading = true;  // zeros before the first other digit are dropped
    for (const char* p = ref ? ref : ""; *p; ++p) {
        char c = *p;
        if (c == '$' || IsLetter(c)) {
            if (digits) goto bad;
            if (c != '$') column->push_back(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
            continue;
        }
        if (IsDigit(c)) {
            if (column->empty()) goto bad;
            digits = true;
            if (leading && c == '0') continue;
            leading = false;
            row->push_back(c);
            continue;
        }
        goto bad;
    }
    return;
bad:
    row->clear();
    column->clear();
}

std::string CellValue(const std::string& ref, SuusikiElm* cell);

std::string EvaluateFormula(const std::string& formula, SuusikiElm* cell);

std::vector<std::string> RangeCells(const std::string& range)
{
    std::vector<std::string> cells;
    size_t colon = range.find(':');
    if (colon == std::string::npos) return cells;
    std::string r1, c1, r2, c2;
    RowColumn(range.substr(0, colon).c_str(), &r1, &c1);
    RowColumn(range.substr(colon + 1).c_str(), &r2, &c2);
    if (r1.empty() || c1.empty() || r2.empty() || c2.empty()) return cells;
    int row1 = std::atoi(r1.c_str()), row2 = std::atoi(r2.c_str());
    int col1 = GetCountToColumnAlphabet(c1.c_str()), col2 = GetCountToColumnAlphabet(c2.c_str());
    if (!row1 || !row2 || !col1 || !col2) return cells;
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) {
        char letters[8] = "";
        GetColumnAlphabetToCount(c, letters);
        for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
            cells.push_back(std::string(letters) + std::to_string(r));
    }
    return cells;
}

enum class Fn { Max, Min, Sum, Average, Count };

// What one argument gives a function.
struct Collector {
    Collector(Fn f, SuusikiElm* c) : fn(f), cell(c) {}
    Fn fn;
    SuusikiElm* cell;
    bool any = false;
    double extreme = 0;
    std::vector<std::string> values;

    void Fold(double v)
    {
        if (!any || (fn == Fn::Max ? v > extreme : v < extreme)) extreme = v;
        any = true;
    }

    // A referenced cell's value.
    bool Reference(const std::string& ref)
    {
        std::string v = CellValue(ref, cell);
        // No such cell, the cell itself, a cycle, or a formula that failed.
        if (v == "error" || v == "cell_error" || v == "jyunkan_error") return false;
        if (v.empty()) {
            if (fn == Fn::Sum) values.push_back("0");
            return true;
        }
        if (fn == Fn::Max || fn == Fn::Min) {
            double d;
            if (!Whole(v, &d)) return false;
            Fold(d);
            return true;
        }
        values.push_back(v);
        return true;
    }

    bool Argument(const std::string& arg)
    {
        if (IsNumberText(arg)) {
            double d;
            if (!Whole(arg, &d)) return false;  // 1..2 is a typing error, not 1
            if (fn == Fn::Max || fn == Fn::Min)
                Fold(d);
            else
                values.push_back(arg);
            return true;
        }
        if (IsReference(arg)) return Reference(arg);
        if (IsRange(arg)) {
            std::vector<std::string> cells = RangeCells(arg);
            if (cells.empty()) return false;
            for (const std::string& c : cells)
                if (!Reference(c)) return false;
            return true;
        }
        if (IsArithmetic(arg)) {
            std::string s = arg;
            Brackets(s);
            if (s.find("error") != std::string::npos || !IsPlainArithmetic(s)) return false;
            double d;
            if (!Whole(SikiNedanSisokuEnzan(s.c_str()), &d)) return false;
            if (fn == Fn::Max || fn == Fn::Min)
                Fold(d);
            else
                values.push_back(Fixed8(d));
            return true;
        }
        return false;
    }

    // The call's value, or false when it fails.
    bool Result(std::string* out)
    {
        double sum = 0;
        int count = 0;
        for (const std::string& v : values) {
            double d = 0;
            bool ok = Whole(v, &d);
            if (fn == Fn::Count) {
                count += ok;
                continue;
            }
            if ((fn == Fn::Sum || fn == Fn::Average) && !ok) return false;
            sum += d;
        }
        switch (fn) {
        case Fn::Max:
        case Fn::Min: *out = Fixed8(any ? extreme : 0); return true;
        case Fn::Sum: *out = Fixed8(sum); return true;
        case Fn::Average:
            if (values.empty()) return false;  // an average of nothing is no number
            *out = Fixed8(sum / static_cast<double>(values.size()));
            return true;
        case Fn::Count: *out = Fixed8(count); return true;
        }
        return false;
    }
};

void Call(std::string& text, int pos, SuusikiElm* cell, Fn fn)
{
    size_t start = pos < 0 ? 0 : static_cast<size_t>(pos);
    if (start > text.size()) start = text.size();
    size_t open = text.find('(', start);
    auto fail = [&]() { text.replace(start, std::string::npos, "error"); };
    if (open == std::string::npos) return fail();
    Collector col{fn, cell};
    std::string arg;
    int depth = 1;
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '(') {
            ++depth;
            arg += c;
        } else if (c == ')' && depth > 1) {
            --depth;
            arg += c;
        } else if (c == ')' || c == ',') {
            if (!col.Argument(arg)) return fail();
            arg.clear();
            if (c == ')') {
                std::string value;
                if (!col.Result(&value)) return fail();
                text.replace(start, i - start + 1, value);
                return;
            }
        } else {
            arg += c;
        }
    }
    fail();  // no closing bracket
}

// Splits the formula (after its "=") at brackets, operators and commas; references
// become their values.
std::vector<std::string> Pieces(const std::string& formula, SuusikiElm* cell)
{
    std::vector<std::string> pieces;
    auto end = [&](std::string& piece) {
        if (piece.empty()) return;
        if (IsNumberText(piece) || !IsReference(piece)) {
            pieces.push_back(piece);
        } else {
            std::string v = CellValue(piece, cell);
            pieces.push_back(v.empty() ? "0" : v);
        }
        piece.clear();
    };
    std::string piece;
    for (size_t i = 1; i < formula.size(); ++i) {
        char c = formula[i];
        if (std::strchr("()*+,-/", c)) {
            end(piece);
            pieces.push_back(std::string(1, c));
        } else {
            piece += c;
        }
    }
    end(piece);
    return pieces;
}

std::string EvaluateFormula(const std::string& formula, SuusikiElm* cell)
{
    if (t_active.size() >= kMaxDepth) return "error";
    if (OperandsSideBySide(formula)) return "error";
    Active guard(cell);
    std::string text = formula;
    static const struct {
        const char* name;
        Fn fn;
    } names[] = {{"MAX(", Fn::Max},         {"max(", Fn::Max},         {"MIN(", Fn::Min},
                 {"min(", Fn::Min},         {"AVERAGE(", Fn::Average}, {"average(", Fn::Average},
                 {"SUM(", Fn::Sum},         {"sum(", Fn::Sum},         {"COUNT(", Fn::Count},
                 {"count(", Fn::Count}};
    for (long p = static_cast<long>(text.size()); p >= 0; --p) {
        for (const auto& n : names) {
            if (static_cast<size_t>(p) > text.size()) continue;
            size_t q = text.find(n.name, static_cast<size_t>(p));
            if (q != std::string::npos) Call(text, static_cast<int>(q), cell, n.fn);
        }
    }

    std::string t;
    for (const std::string& piece : Pieces(text, cell)) t += piece.empty() ? "0" : piece;
    if (t.find("error") != std::string::npos) return "error";
    std::string s = t;
    Brackets(s);
    if (!s.empty() && IsPlainArithmetic(s)) {
        // A text without operators comes back unchanged: it must be a number itself.
        std::string v = SikiNedanSisokuEnzan(s.c_str());
        double d;
        return Whole(v, &d) ? v : "error";
    }
    if (t.empty() || t.find_first_of("*+-/") != std::string::npos) return "error";
    return t;
}

std::string CellValue(const std::string& ref, SuusikiElm* cell)
{
    std::string row, column;
    RowColumn(ref.c_str(), &row, &column);
    if (!cell) return "cell_error";
    if (row == cell->GetRowS() && column == cell->GetColumnS()) return "jyunkan_error";
    SuusikiElm* found = row.empty() || column.empty()
                            ? nullptr
                            : cell->GetSuusikiElementRowColumn(row.c_str(), column.c_str());
    if (!found) return "cell_error";
    const char* caption = found->GetSuusikiCaption();
    if (caption && caption[0] == '=' && caption[1]) {
        if (std::find(t_active.begin(), t_active.end(), found) != t_active.end())
            return "jyunkan_error";
        found->ConvertCopyMotoCaption();
        std::string formula = found->GetSuusikiCaption();
        std::string v = EvaluateFormula(formula, found);
        if (v.size() > 1023) v.resize(sjis::FitLen(v.c_str(), v.size(), 1023));
        return v;
    }
    return caption ? caption : "";
}

void ToList(const std::vector<std::string>& items, ZStringList* list)
{
    if (!list) return;
    for (const std::string& s : items) list->CreateStringElm(s.c_str());
}

int Collect(Fn fn, const char* arg, ZStringList* values, SuusikiElm* cell)
{
    Collector col{fn, cell};
    if (!col.Argument(arg ? arg : "")) return 0;
    ToList(col.values, values);
    return 1;
}
}  // namespace

void GetSikiValue(const char* formula, SuusikiElm* cell, char* out, size_t size)
{
    if (!out || size == 0) return;
    std::string v = EvaluateFormula(formula ? formula : "", cell);
    sjis::Copy(out, size, v.c_str());
}

void GetSikiValue(const char* formula, SuusikiElm* cell, char* out)
{
    GetSikiValue(formula, cell, out, 1024);
}

void SikiMax(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Max); }
void SikiMin(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Min); }
void SikiAverage(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Average); }
void SikiSum(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Sum); }
void SikiCount(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Count); }

int SetMaxValue(const char* arg, double* max, SuusikiElm* cell)
{
    Collector col{Fn::Max, cell};
    if (max) {
        col.extreme = *max;
        col.any = true;
    }
    if (!col.Argument(arg ? arg : "")) return 0;
    if (max) *max = col.extreme;
    return 1;
}

int SetMinValue(const char* arg, double* min, int* first, SuusikiElm* cell)
{
    Collector col{Fn::Min, cell};
    if (min && !(first && *first)) {
        col.extreme = *min;
        col.any = true;
    }
    if (!col.Argument(arg ? arg : "")) return 0;
    if (col.any) {
        if (min) *min = col.extreme;
        if (first) *first = 0;
    }
    return 1;
}

int SetSumValue(const char* arg, ZStringList* values, SuusikiElm* cell)
{
    return Collect(Fn::Sum, arg, values, cell);
}

int SetAverageValue(const char* arg, ZStringList* values, SuusikiElm* cell)
{
    return Collect(Fn::Average, arg, values, cell);
}

int SetCountValue(const char* arg, ZStringList* values, SuusikiElm* cell)
{
    return Collect(Fn::Count, arg, values, cell);
}

void SetCellValue(const char* reference, char* out, SuusikiElm* cell)
{
    if (!out) return;
    sjis::Append(out, 1024, CellValue(reference ? reference : "", cell).c_str());
}

void ConvertCellToStringlist(const char* formula, ZStringList* pieces, SuusikiElm* cell)
{
    ToList(Pieces(formula ? formula : "", cell), pieces);
}

void ConvertRangeToKanma(const char* range, ZStringList* cells)
{
    if (!cells) return;
    std::vector<std::string> names = RangeCells(range ? range : "");
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) cells->CreateStringElm(",");
        cells->CreateStringElm(names[i].c_str());
    }
}

void ConvertCellToRowColumn(const char* reference, char* row, char* column)
{
    std::string r, c;
    RowColumn(reference, &r, &c);
    if (row) std::memcpy(row, r.c_str(), r.size() + 1);
    if (column) std::memcpy(column, c.c_str(), c.size() + 1);
}
