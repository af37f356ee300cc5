#include "sheet/FormulaShift.h"

#include <algorithm>
#include <cstdlib>

#include "ZSjisText.h"

namespace sheet {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a reference that starts at byte `at`: an optional "$", a run of letters, an
// optional "$", a run of digits, each run taken whole. A loop rather than a regular
// expression: formula texts come from documents and the clipboard, and a backtracking
// engine recurses once per character of a long run.
struct RefParts {
    size_t dollar1 = 0, letters = 0, dollar2 = 0, digits = 0;  // lengths
    size_t Length() const { return dollar1 + letters + dollar2 + digits; }
};

// True when a reference starts at `at`. `*lettersEnd` is where the run of letters
// after `at` ends (`at` when there is none): no start inside that run can match either.
bool ReferenceAt(const std::string& s, size_t at, RefParts* parts, size_t* lettersEnd)
{
    size_t p = at;
    RefParts r;
    if (p < s.size() && s[p] == '$') r.dollar1 = 1, ++p;
    const size_t letters = p;
    while (p < s.size() && IsLetter(s[p])) ++p;
    r.letters = p - letters;
    *lettersEnd = p;
    if (r.letters == 0) return false;
    if (p < s.size() && s[p] == '$') r.dollar2 = 1, ++p;
    const size_t digits = p;
    while (p < s.size() && IsDigit(s[p])) ++p;
    r.digits = p - digits;
    if (r.digits == 0) return false;
    *parts = r;
    return true;
}

constexpr char kColumnError[] = "colmunerror";
constexpr char kRowError[] = "rowerror";

// A part after the change: its new number, or 0 for the error part.
struct Part {
    int value = 0;
    bool changed = false;
};

int Limit(Axis axis) { return axis == Axis::Column ? kMaxColumn : kMaxRow; }

// The text of one reference with its parts as given; an unchanged part keeps its text.
std::string Rewrite(const std::string& original, const FormulaRef& r, Part column, Part row)
{
    RefParts m;
    size_t lettersEnd = 0;
    ReferenceAt(original, 0, &m, &lettersEnd);
    const std::string head = original.substr(0, m.dollar1 + m.letters);
    const std::string tail = original.substr(head.size());
    std::string out;
    if (!column.changed) {
        out += head;
    } else if (column.value < 1) {
        out += kColumnError;
    } else {
        if (r.columnAnchored) out += '$';
        out += ColumnLetters(column.value);
    }
    if (!row.changed) {
        out += tail;
    } else if (row.value < 1) {
        out += kRowError;
    } else {
        if (r.rowAnchored) out += '$';
        out += std::to_string(row.value);
    }
    return out;
}

// Replaces each reference by what `rewrite(index, text)` gives, at its own position.
template <class Rewriter>
std::string ReplaceAll(const std::string& formula, const std::vector<FormulaRef>& refs, Rewriter rewrite)
{
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        const FormulaRef& r = refs[i];
        out.append(formula, from, r.pos - from);
        out += rewrite(i, formula.substr(r.pos, r.len));
        from = r.pos + r.len;
    }
    out.append(formula, from, std::string::npos);
    return out;
}

// A single line number after an insertion (n > 0) or a deletion (n < 0).
int MoveLine(int v, int at, int n, int limit)
{
    if (n > 0) {
        if (v < at) return v;
        return v + n <= limit ? v + n : 0;
    }
    const int last = at - n - 1;
    if (v < at) return v;
    if (v > last) return v + n;
    return 0;
}

// Both ends of a range after a deletion of at..at-n-1: the deleted lines leave the range;
// an empty rest is the error (0, 0).
void MoveRange(int* a, int* b, int at, int n)
{
    const int last = at - n - 1;
    const bool aFirst = *a <= *b;
    int lo = std::min(*a, *b), hi = std::max(*a, *b);
    int newLo = lo < at ? lo : (lo > last ? lo + n : at);
    int newHi = hi < at ? hi : (hi > last ? hi + n : at - 1);
    if (newHi < newLo) newLo = newHi = 0;
    *a = aFirst ? newLo : newHi;
    *b = aFirst ? newHi : newLo;
}

int LineOf(const FormulaRef& r, Axis axis) { return axis == Axis::Column ? r.column : r.row; }

}  // namespace

std::string ColumnLetters(int n)
{
    if (n < 1 || n > kMaxColumn) return "";
    if (n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
    return std::string(1, static_cast<char>('A' + (n - 1) / 26 - 1)) +
           static_cast<char>('A' + (n - 1) % 26);
}

int ColumnNumber(const std::string& letters)
{
    auto value = [](char c) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : -1;
    };
    if (letters.size() == 1) return std::max(0, value(letters[0]));
    if (letters.size() == 2 && value(letters[0]) > 0 && value(letters[1]) > 0)
        return value(letters[0]) * 26 + value(letters[1]);
    return 0;
}

bool IsFormulaText(const std::string& text) { return text.size() > 1 && text[0] == '='; }

std::vector<FormulaRef> FindReferences(const std::string& formula)
{
    std::vector<FormulaRef> refs;
    // Starts fall on whole characters only: a trail byte is never a letter of a reference.
    for (size_t at = 0; at < formula.size();) {
        RefParts m;
        size_t lettersEnd = at;
        if (!ReferenceAt(formula, at, &m, &lettersEnd)) {
            at = std::max(lettersEnd, at + std::max<size_t>(1, sjis::CharLen(formula.c_str() + at)));
            continue;
        }
        FormulaRef r;
        r.pos = at;
        r.len = m.Length();
        r.columnAnchored = m.dollar1 > 0;
        r.rowAnchored = m.dollar2 > 0;
        r.column = ColumnNumber(formula.substr(at + m.dollar1, m.letters));
        const std::string digits = formula.substr(at + m.dollar1 + m.letters + m.dollar2, m.digits);
        r.row = digits.size() > 6 ? 0 : std::atoi(digits.c_str());
        at += r.len;
        if (!refs.empty()) {
            FormulaRef& prev = refs.back();
            if (prev.rangeWith < 0 && prev.pos + prev.len + 1 == r.pos && formula[r.pos - 1] == ':') {
                prev.rangeWith = static_cast<int>(refs.size());
                r.rangeWith = static_cast<int>(refs.size()) - 1;
            }
        }
        refs.push_back(r);
    }
    return refs;
}

std::string ShiftForLines(const std::string& formula, Axis axis, int at, int n)
{
    if (n == 0 || !IsFormulaText(formula)) return formula;
    std::vector<FormulaRef> refs = FindReferences(formula);
    std::vector<int> moved(refs.size());
    for (size_t i = 0; i < refs.size(); ++i) moved[i] = LineOf(refs[i], axis);
    for (size_t i = 0; i < refs.size(); ++i) {
        const int other = refs[i].rangeWith;
        const bool range = n < 0 && other >= 0 && moved[i] != 0 && LineOf(refs[other], axis) != 0;
        if (range && other > static_cast<int>(i)) {
            MoveRange(&moved[i], &moved[other], at, n);
        } else if (!range && moved[i] != 0) {
            moved[i] = MoveLine(moved[i], at, n, Limit(axis));
        }
    }
    return ReplaceAll(formula, refs, [&](size_t i, const std::string& text) {
        const FormulaRef& r = refs[i];
        if (LineOf(r, axis) == 0 || moved[i] == LineOf(r, axis)) return text;  // no line, or stays
        Part line{moved[i], true};
        return axis == Axis::Column ? Rewrite(text, r, line, Part{}) : Rewrite(text, r, Part{}, line);
    });
}

std::string ShiftForCopy(const std::string& formula, int columns, int rows)
{
    if ((columns == 0 && rows == 0) || !IsFormulaText(formula)) return formula;
    std::vector<FormulaRef> refs = FindReferences(formula);
    return ReplaceAll(formula, refs, [&](size_t i, const std::string& text) {
        const FormulaRef& r = refs[i];
        if (r.column == 0) return text;
        Part column, row;
        if (!r.columnAnchored && columns != 0) {
            int v = r.column + columns;
            column = Part{v <= kMaxColumn ? v : 0, true};
        }
        if (!r.rowAnchored && rows != 0) {
            int v = r.row + rows;
            row = Part{v <= kMaxRow ? v : 0, true};
        }
        return Rewrite(text, r, column, row);
    });
}

std::vector<RefOffset> ReferenceOffsets(const std::string& formula, int row, int column)
{
    std::vector<RefOffset> out;
    if (!IsFormulaText(formula)) return out;
    for (const FormulaRef& r : FindReferences(formula))
        if (r.column > 0 && r.row > 0) out.push_back(RefOffset{r.row - row, r.column - column});
    return out;
}

}  // namespace sheet
