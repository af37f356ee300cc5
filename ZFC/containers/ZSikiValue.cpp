#include "ZSikiValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ZNumberText.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "containers/Arithmetic.h"
#include "containers/FormulaBudget.h"

SuusikiElm::~SuusikiElm() = default;
const char* SuusikiElm::GetRowS() { return ""; }
const char* SuusikiElm::GetColumnS() { return ""; }
void SuusikiElm::ConvertCopyMotoCaption() {}
SuusikiElm* SuusikiElm::GetSuusikiElementRowColumn(const char*, const char*) { return nullptr; }
const char* SuusikiElm::GetSuusikiCaption() { return ""; }
bool SuusikiElm::ListSuusikiCells(const SuusikiArea&, std::vector<std::pair<int, int>>*) { return false; }

namespace {
// Formulas being evaluated on this thread, innermost last: a cell met again is part of
// a reference cycle. Chains deeper than this limit are refused before the stack ends.
thread_local std::vector<const SuusikiElm*> t_active;
constexpr size_t kMaxDepth = 1000;

// The sheet editor's bounds: 65,536 rows, columns A to ZZ. A range reaching beyond them
// names no cells of any sheet.
constexpr int kMaxRow = 65536;
constexpr int kMaxColumn = 702;

// A value the formula of a referenced cell gives is read as a 1024-byte text.
constexpr size_t kValueSize = 1024;

struct Active {
    explicit Active(const SuusikiElm* c) { t_active.push_back(c); }
    ~Active() { t_active.pop_back(); }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
};

// The values of the formula cells met during one evaluation, so that a cell referred to
// along many paths (A1 =A2+A2, A2 =A3+A3 ...) is computed once, not once per path. A
// value is the same on every path: a cell that meets an active one lies on a cycle
// itself. Values cut short by the depth limit depend on the path and are not kept.
thread_local std::unordered_map<const SuusikiElm*, std::string> t_known;
thread_local int t_evaluations = 0;  // open evaluations, which share t_known and the budget
thread_local long t_refusals = 0;    // evaluations refused for depth
thread_local long long t_spent = 0;  // steps of the outermost evaluation's budget spent
thread_local long long t_limit = formulabudget::kSteps;  // the outermost evaluation's budget
thread_local long long t_cap = formulabudget::kSteps;    // the budget of the next outermost one
thread_local int t_draws = 0;                 // open draws
thread_local unsigned long t_drawNumber = 0;  // the number of the outermost draw
thread_local long long t_drawLeft = 0;        // what its budget has left

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

template <class Pred>
bool Only(std::string_view s, Pred ok)
{
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), ok);
}

bool IsNumberText(std::string_view s) { return Only(s, [](char c) { return IsDigit(c) || c == '.'; }); }
bool IsReference(std::string_view s)
{
    return Only(s, [](char c) { return IsDigit(c) || IsLetter(c) || c == '$'; });
}
bool IsRange(std::string_view s)
{
    return Only(s, [](char c) { return IsDigit(c) || IsLetter(c) || c == '$' || c == ':'; });
}
// Only digits, points, the four operators and brackets.
bool IsArithmetic(const std::string& s) { return isEnzanKakko(s.c_str()) != 0; }
bool IsDelimiter(char c) { return c && std::strchr("()*+,-/", c) != nullptr; }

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

std::string Fixed8(double v)
{
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.8f", v);
    return buf;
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

// A corner of a range: its column and row numbers within the sheet's bounds.
bool Corner(const std::string& text, int* column, int* row)
{
    std::string r, c;
    RowColumn(text.c_str(), &r, &c);
    if (r.empty() || r.size() > 5) return false;
    *row = std::atoi(r.c_str());
    *column = GetCountToColumnAlphabet(c.c_str());
    return *row >= 1 && *row <= kMaxRow && *column >= 1 && *column <= kMaxColumn;
}

// The cells a range text names, either corner first; false for a text that is no range
// of the sheet.
bool AreaOf(const std::string& range, SuusikiArea* a)
{
    size_t colon = range.find(':');
    if (colon == std::string::npos) return false;
    int c1, r1, c2, r2;
    if (!Corner(range.substr(0, colon), &c1, &r1) || !Corner(range.substr(colon + 1), &c2, &r2))
        return false;
    *a = SuusikiArea{std::min(c1, c2), std::max(c1, c2), std::min(r1, r2), std::max(r1, r2)};
    return true;
}

bool Inside(const SuusikiArea& a, int column, int row)
{
    return column >= a.column1 && column <= a.column2 && row >= a.row1 && row <= a.row2;
}

std::string CellName(int column, int row)
{
    char letters[8] = "";
    GetColumnAlphabetToCount(column, letters);
    return std::string(letters) + std::to_string(row);
}

long long Places(const SuusikiArea& a)
{
    return static_cast<long long>(a.column2 - a.column1 + 1) * (a.row2 - a.row1 + 1);
}

// Calls `each` with the name of every cell of the range, columns outer and rows inner,
// until it returns false. False for a text that is no range of the sheet, and for a range
// of more places than the evaluation's budget has left, which it then spends whole
// before a single visit.
template <class Each>
bool ForEachCell(const std::string& range, Each each)
{
    SuusikiArea a;
    if (!AreaOf(range, &a) || !formulabudget::Spend(Places(a))) return false;
    for (int c = a.column1; c <= a.column2; ++c)
        for (int r = a.row1; r <= a.row2; ++r)
            if (!each(CellName(c, r))) return true;
    return true;
}

// The place of the formula's own cell, when its row and column texts name the cell that
// a reference to it is compared with (see CellValue).
bool OwnPlace(SuusikiElm* cell, int* column, int* row)
{
    const std::string columnText = cell->GetColumnS(), rowText = cell->GetRowS();
    *column = GetCountToColumnAlphabet(columnText.c_str());
    *row = std::atoi(rowText.c_str());
    return *column >= 1 && *column <= kMaxColumn && *row >= 1 && CellName(*column, *row) == columnText + rowText;
}

// As ForEachCell, but over only the cells of the range that `cell`'s table lists as
// holding anything, and the formula's own cell, which fails wherever it stands, when the
// range covers it. An empty cell gives no function anything (SUM adds its 0), so a range
// over a sheet of 46 million places costs what the sheet holds, with the same value.
// Every place when the table cannot tell. The places listed are spent from the budget
// before they are visited; a table that spent it while listing has cut its list short,
// and the range fails.
template <class Each>
bool ForEachHeldCell(const std::string& range, SuusikiElm* cell, Each each)
{
    SuusikiArea a;
    if (!AreaOf(range, &a)) return false;
    std::vector<std::pair<int, int>> places;
    if (!cell || !cell->ListSuusikiCells(a, &places)) return ForEachCell(range, each);
    if (!formulabudget::Spend(static_cast<long long>(places.size()))) return false;
    int column, row;
    if (OwnPlace(cell, &column, &row) && Inside(a, column, row)) places.emplace_back(column, row);
    std::erase_if(places, [&](const std::pair<int, int>& p) { return !Inside(a, p.first, p.second); });
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const auto& [c, r] : places)
        if (!each(CellName(c, r))) return true;
    return true;
}

// The value of the cell `ref` names: a step of the budget, unless the range that visits it
// has paid for its places already.
std::string CellValue(const std::string& ref, SuusikiElm* cell, bool paid = false);

enum class Fn { Max, Min, Sum, Average, Count };

// What the arguments of one call give it, folded as they come: the running extreme of
// MAX and MIN, the sum and the number of values of SUM and AVERAGE, the numbers of COUNT.
// No value is kept, so a call over many ranges costs no memory for the cells it visits.
struct Collector {
    Collector(Fn f, SuusikiElm* c) : fn(f), cell(c) {}
    Fn fn;
    SuusikiElm* cell;
    // Every place of a range is visited, not only those the table lists.
    bool everyPlace = false;
    // When set, the value texts SUM, AVERAGE and COUNT take go here, in order, for a
    // caller that reads them (an empty cell of a SUM range as "0"), and nothing is folded.
    std::vector<std::string>* texts = nullptr;
    bool any = false;
    double extreme = 0;
    double sum = 0;
    long long count = 0;  // values of SUM and AVERAGE, numbers of COUNT

    void Fold(double v)
    {
        if (!any || (fn == Fn::Max ? v > extreme : v < extreme)) extreme = v;
        any = true;
    }

    // A value text for SUM, AVERAGE or COUNT: COUNT counts what reads wholly as a number;
    // for SUM and AVERAGE anything else fails the call.
    bool Take(const std::string& text)
    {
        if (texts) {
            texts->push_back(text);
            return true;
        }
        double d = 0;
        const bool number = Whole(text, &d);
        if (fn == Fn::Count) {
            count += number;
            return true;
        }
        if (!number) return false;
        sum += d;
        ++count;
        return true;
    }

    // An argument computed to a number: SUM, AVERAGE and COUNT take it as its "%.8f" text.
    bool Number(double v)
    {
        if (fn == Fn::Max || fn == Fn::Min) {
            Fold(v);
            return true;
        }
        return Take(Fixed8(v));
    }

    // A referenced cell's value; a range has paid for the visit.
    bool Reference(const std::string& ref, bool paid = false)
    {
        std::string v = CellValue(ref, cell, paid);
        // No such cell, the cell itself, a cycle, or a formula that failed.
        if (v == "error" || v == "cell_error" || v == "jyunkan_error") return false;
        if (v.empty()) return fn == Fn::Sum ? Take("0") : true;
        if (fn == Fn::Max || fn == Fn::Min) {
            double d;
            if (!Whole(v, &d)) return false;
            Fold(d);
            return true;
        }
        return Take(v);
    }

    bool Argument(const std::string& arg)
    {
        if (IsNumberText(arg)) {
            double d;
            if (!Whole(arg, &d)) return false;  // 1..2 is a typing error, not 1
            if (fn == Fn::Max || fn == Fn::Min) {
                Fold(d);
                return true;
            }
            return Take(arg);
        }
        if (IsReference(arg)) return Reference(arg);
        if (IsRange(arg)) {
            bool ok = true;
            auto each = [&](const std::string& name) { return ok = Reference(name, true); };
            if (!(everyPlace ? ForEachCell(arg, each) : ForEachHeldCell(arg, cell, each))) return false;
            return ok;
        }
        if (IsArithmetic(arg)) {
            arith::Value v;
            if (!arith::Evaluate(arg, &v)) return false;
            return Number(v.number);
        }
        return false;
    }

    // The call's value, or false when it fails.
    bool Result(std::string* out)
    {
        double result = 0;
        switch (fn) {
        case Fn::Max:
        case Fn::Min: result = any ? extreme : 0; break;
        case Fn::Sum: result = sum; break;
        case Fn::Average:
            if (count == 0) return false;  // an average of nothing is no number
            result = sum / static_cast<double>(count);
            break;
        case Fn::Count: result = static_cast<double>(count); break;
        }
        // A sum past the largest double (or an argument that already was) is no number.
        if (!std::isfinite(result)) return false;
        *out = Fixed8(result);
        return true;
    }
};

struct Name {
    const char* text;
    Fn fn;
};
const Name kFunctions[] = {{"MAX", Fn::Max},         {"max", Fn::Max},         {"MIN", Fn::Min},
                           {"min", Fn::Min},         {"AVERAGE", Fn::Average}, {"average", Fn::Average},
                           {"SUM", Fn::Sum},         {"sum", Fn::Sum},         {"COUNT", Fn::Count},
                           {"count", Fn::Count}};

const Name* FunctionNamed(std::string_view name)
{
    for (const Name& n : kFunctions)
        if (name == n.text) return &n;
    return nullptr;
}

// The value a referenced cell gives inside arithmetic: a number (a text of digits and
// operators, such as -3, computes as the bracket it stands for), or its words, which only
// a lone reference passes on. False for a failed or missing cell.
bool ReferencedValue(const std::string& text, arith::Value* out)
{
    if (text.find("error") != std::string::npos) return false;
    if (text.empty()) {
        *out = arith::Value::Written("0");
        return true;
    }
    if (IsArithmetic(text)) return arith::Evaluate(text, out);
    *out = arith::Value::Words(text);
    return true;
}

constexpr int kBracket = -2;  // the tag of a plain bracket; a call's tag is its index

// One pass over a formula (after its "="): pieces between the characters ( ) * + , - /
// are numbers, references, ranges or function names. References become their cells'
// values; the functions take numbers, references, ranges and arithmetic of numbers and
// calls as arguments; what is left computes as arithmetic.
class Formula {
public:
    explicit Formula(SuusikiElm* c) : cell(c) {}

    bool Run(std::string_view text, std::string* out)
    {
        for (size_t i = 0; i < text.size();) {
            if (IsDelimiter(text[i])) {
                if (!Mark(text[i])) return false;
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && !IsDelimiter(text[end])) ++end;
            const std::string piece(text.substr(i, end - i));
            const char next = end < text.size() ? text[end] : '\0';
            if (next == '(') {
                if (!OpenCall(piece)) return false;
                i = end + 1;
                continue;
            }
            if (!Piece(piece, next)) return false;
            i = end;
        }
        arith::Value v;
        return machine.Finish(&v) && v.Shown(out);
    }

private:
    struct Call {
        Collector collector;
        bool fresh = true;    // nothing of the current argument seen yet
        bool simple = false;  // the current argument was one number, reference or range
    };

    bool InCall() const { return !calls.empty(); }
    bool CallOnTop() const { return machine.Tag() >= 0; }

    // The current argument of the innermost call holds more than one piece.
    void Touch()
    {
        if (InCall()) calls.back().fresh = false;
    }

    // A piece followed by the character `next` ('\0' at the end).
    bool Piece(const std::string& piece, char next)
    {
        if (CallOnTop() && calls.back().fresh && (next == ',' || next == ')')) {
            calls.back().fresh = false;
            calls.back().simple = true;
            return calls.back().collector.Argument(piece);
        }
        Touch();
        if (IsNumberText(piece))
            return arith::IsDecimal(piece) && machine.Operand(arith::Value::Written(piece));
        // References take part in arithmetic only outside every call, as in the
        // arguments' own rules; a range only ever is a whole argument.
        if (!IsReference(piece) || InCall()) return false;
        arith::Value v;
        return ReferencedValue(CellValue(piece, cell), &v) && machine.Operand(std::move(v));
    }

    bool OpenCall(const std::string& name)
    {
        const Name* f = FunctionNamed(name);
        if (!f) return false;
        Touch();
        if (!machine.Open(static_cast<int>(calls.size()))) return false;
        calls.push_back(Call{Collector{f->fn, cell}});
        return true;
    }

    bool EndArgument()
    {
        Call& call = calls.back();
        if (call.simple) {
            call.simple = false;
        } else {
            arith::Value v;
            if (!machine.Take(&v) || v.kind != arith::Value::Number || !call.collector.Number(v.number)) return false;
        }
        call.fresh = true;
        return true;
    }

    bool CloseCall()
    {
        std::string value;
        if (!calls.back().collector.Result(&value)) return false;
        calls.pop_back();
        return machine.Close() && machine.Operand(arith::Value::Written(value));
    }

    bool Mark(char c)
    {
        switch (c) {
        case '(':
            Touch();
            return machine.Open(kBracket);
        case ')': return CallOnTop() ? EndArgument() && CloseCall() : machine.CloseBracket();
        case ',': return CallOnTop() && EndArgument();
        default:
            Touch();
            return machine.Operator(c);
        }
    }

    SuusikiElm* cell;
    arith::Machine machine;
    std::vector<Call> calls;
};

std::string EvaluateFormula(const std::string& formula, SuusikiElm* cell)
{
    formulabudget::Evaluation scope;
    if (formulabudget::Spent()) return "error";
    if (t_active.size() >= kMaxDepth) {
        ++t_refusals;
        return "error";
    }
    Active guard(cell);
    std::string value;
    Formula f{cell};
    if (formula.size() < 2 || !f.Run(std::string_view(formula).substr(1), &value)) return "error";
    return value;
}

std::string CellValue(const std::string& ref, SuusikiElm* cell, bool paid)
{
    formulabudget::Evaluation scope;
    if (!formulabudget::Spend(paid ? 0 : 1)) return "error";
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
        auto known = t_known.find(found);
        if (known != t_known.end()) return known->second;
        found->ConvertCopyMotoCaption();
        std::string formula = found->GetSuusikiCaption();
        const long refusals = t_refusals;
        std::string v = EvaluateFormula(formula, found);
        // A value longer than the value text holds is no value: cut, it would be
        // another number.
        if (v.size() >= kValueSize) v = "error";
        if (t_refusals == refusals) t_known.emplace(found, v);
        return v;
    }
    return caption ? caption : "";
}

void ToList(const std::vector<std::string>& items, ZStringList* list)
{
    if (!list) return;
    for (const std::string& s : items) list->CreateStringElm(s.c_str());
}

// The exported helpers' collection: every place of a range, within the budget of one
// evaluation, the texts handed over only when the whole argument succeeds.
int Collect(Fn fn, const char* arg, ZStringList* values, SuusikiElm* cell)
{
    formulabudget::Evaluation scope;
    std::vector<std::string> texts;
    Collector col{fn, cell};
    col.everyPlace = true;
    col.texts = &texts;
    if (!col.Argument(arg ? arg : "")) return 0;
    ToList(texts, values);
    return 1;
}

// Puts `text` into out (size bytes), or "error" when it does not fit: a value cut short
// would read as another value.
void PutValue(const std::string& text, char* out, size_t size)
{
    sjis::Copy(out, size, text.size() < size ? text.c_str() : "error");
}
}  // namespace

namespace {
// One call in a formula text that holds no other call: the exported steps of the engine.
void Call(std::string& text, int pos, SuusikiElm* cell, Fn fn)
{
    size_t start = pos < 0 ? 0 : static_cast<size_t>(pos);
    if (start > text.size()) start = text.size();
    size_t open = text.find('(', start);
    auto fail = [&]() { text.replace(start, std::string::npos, "error"); };
    formulabudget::Evaluation scope;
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

// The pieces of a formula (after its "="), split at ( ) * + , - /; references become
// their values, "0" for an empty one.
std::vector<std::string> Pieces(const std::string& formula, SuusikiElm* cell)
{
    std::vector<std::string> pieces;
    std::string piece;
    auto end = [&]() {
        if (piece.empty()) return;
        if (IsNumberText(piece) || !IsReference(piece)) {
            pieces.push_back(piece);
        } else {
            std::string v = CellValue(piece, cell);
            pieces.push_back(v.empty() ? "0" : v);
        }
        piece.clear();
    };
    for (size_t i = 1; i < formula.size(); ++i) {
        char c = formula[i];
        if (IsDelimiter(c)) {
            end();
            pieces.push_back(std::string(1, c));
        } else {
            piece += c;
        }
    }
    end();
    return pieces;
}
}  // namespace

void GetSikiValue(const char* formula, SuusikiElm* cell, char* out, size_t size)
{
    if (!out || size == 0) return;
    PutValue(EvaluateFormula(formula ? formula : "", cell), out, size);
}

void GetSikiValue(const char* formula, SuusikiElm* cell, char* out)
{
    GetSikiValue(formula, cell, out, kValueSize);
}

void SikiMax(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Max); }
void SikiMin(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Min); }
void SikiAverage(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Average); }
void SikiSum(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Sum); }
void SikiCount(std::string& text, int pos, SuusikiElm* cell) { Call(text, pos, cell, Fn::Count); }

int SetMaxValue(const char* arg, double* max, SuusikiElm* cell)
{
    formulabudget::Evaluation scope;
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
    formulabudget::Evaluation scope;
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
    const size_t have = strnlen(out, kValueSize);
    if (have >= kValueSize) return;
    PutValue(CellValue(reference ? reference : "", cell), out + have, kValueSize - have);
}

void ConvertCellToStringlist(const char* formula, ZStringList* pieces, SuusikiElm* cell)
{
    formulabudget::Evaluation scope;
    ToList(Pieces(formula ? formula : "", cell), pieces);
}

void ConvertRangeToKanma(const char* range, ZStringList* cells)
{
    if (!cells) return;
    formulabudget::Evaluation scope;
    bool first = true;
    ForEachCell(range ? range : "", [&](const std::string& name) {
        if (!first) cells->CreateStringElm(",");
        first = false;
        cells->CreateStringElm(name.c_str());
        return true;
    });
}

void ConvertCellToRowColumn(const char* reference, char* row, char* column)
{
    std::string r, c;
    RowColumn(reference, &r, &c);
    if (row) std::memcpy(row, r.c_str(), r.size() + 1);
    if (column) std::memcpy(column, c.c_str(), c.size() + 1);
}

namespace formulabudget {

Evaluation::Evaluation()
{
    if (t_evaluations++ == 0) {
        t_spent = 0;
        t_limit = t_cap;
    }
}

Evaluation::~Evaluation()
{
    if (--t_evaluations == 0) t_known.clear();
}

Cap::Cap(long long steps) : before(t_cap) { t_cap = std::clamp(steps, 0LL, kSteps); }
Cap::~Cap() { t_cap = before; }

bool Spend(long long steps)
{
    if (t_evaluations == 0) return true;
    if (t_spent > t_limit) return false;
    t_spent += steps;
    return t_spent <= t_limit;
}

bool Spent() { return t_evaluations > 0 && t_spent > t_limit; }

long long Used() { return t_evaluations > 0 ? std::min(t_spent, t_limit + 1) : 0; }

Draw::Draw()
{
    if (t_draws++ == 0) {
        if (++t_drawNumber == 0) ++t_drawNumber;  // 0 says no draw is open
        t_drawLeft = kSteps;
    }
}

Draw::~Draw() { --t_draws; }

unsigned long DrawNumber() { return t_draws > 0 ? t_drawNumber : 0; }
long long DrawLeft() { return t_draws > 0 ? t_drawLeft : 0; }
void TakeFromDraw(long long steps) { t_drawLeft = std::max(0LL, t_drawLeft - std::max(0LL, steps)); }

}  // namespace formulabudget
