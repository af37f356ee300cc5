/*
 * Works out the text a cell shows and rewrites cell references when formulas are copied or
 * shifted. GetElementStrValue evaluates a caption that begins with '=' through FormulaValue, takes
 * other captions as they stand, and then applies rounding, the value format and the separators.
 * References are split into a column and a row part, moved as numbers and joined again, with '$'
 * parts left as written. The table lookups walk tableEditList, a list of columns that each hold a
 * list of cells, and know a cell by the captions of its column and row labels.
 */
#include "ZPanelSuusikiEditElement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ZNumberText.h"
#include "ZPanelControlWrapList.h"
#include "ZSikiValue.h"
#include "ZSuusikiRowColList.h"
#include "ZSjisText.h"
#include "elements/ValueFormat.h"

void ZSuusikiRowColElement::initialize()
{
    ZListXElement::initialize();
    sansyoCol = 0;
    sansyoRow = 0;
}

// The element is already in the list when it is returned; the caller fills in its offsets.
ZSuusikiRowColElement* ZSuusikiRowColList::CreateZSuusikiRowColList()
{
    auto* e = new ZSuusikiRowColElement;
    Append(e);
    return e;
}

namespace {
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a run of `is` characters from i, after a '$' at i when there is one; i when
// there is no run.
size_t RunEnd(const std::string& text, size_t i, bool (*is)(char))
{
    size_t j = i < text.size() && text[i] == '$' ? i + 1 : i;
    size_t k = j;
    while (k < text.size() && is(text[k])) ++k;
    // A '$' with no run after it gives i and not j, so callers can test for "no match" by
    // comparing with the start.
    return k == j ? i : k;
}

// The matches of a run of `first` characters followed, when `second` is given, by a run
// of `second` characters, each run after an optional '$', searched for as a regular
// expression would search (leftmost first, each search going on after the last match).
// One walk by character, so a match never starts on the second byte of a double-byte
// character (ア is 83 41), and in time in proportion to the text, where a regular
// expression engine recurses and backtracks over a long run.
std::vector<std::string> Matches(const std::string& text, bool (*first)(char), bool (*second)(char))
{
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size();) {
        if (sjis::CharLen(text.c_str() + i) == 2) {
            i += 2;
            continue;
        }
        const size_t mid = RunEnd(text, i, first);
        if (mid == i) {
            ++i;
            continue;
        }
        const size_t end = second ? RunEnd(text, mid, second) : mid;
        // For "AB+C12" the letters end at 2 with no digit after them, so the search goes on from 2
        // and finds "C12".
        if (end == mid && second) {
            i = mid;  // no start inside this run is followed by the second run either
            continue;
        }
        found.push_back(text.substr(i, end - i));
        i = end;
    }
    return found;
}

// The references of a formula: the pattern (([$][A-Z]+)|([A-Z]+))(([$][0-9]+)|([0-9]+)),
// any case.
std::vector<std::string> References(const std::string& text) { return Matches(text, IsLetter, IsDigit); }

// The last run of `is` characters ('$' before it included) in a reference text.
std::string LastRun(const std::string& text, bool (*is)(char))
{
    // Without a second test each run is a match by itself: for "$A$12" the letter search gives
    // "$A" and the digit search "$12".
    std::vector<std::string> runs = Matches(text, is, nullptr);
    return runs.empty() ? std::string() : runs.back();
}

// A part is empty when the text has no run of its kind.
struct RefParts {
    std::string column;  // as written, '$' included
    std::string row;
};

RefParts Parts(const char* ref)
{
    std::string text = ref ? ref : "";
    return {LastRun(text, IsLetter), LastRun(text, IsDigit)};
}

std::string Bare(const std::string& part)
{
    std::string s;
    for (char c : part)
        if (c != '$') s += c;
    return s;
}

// Positions are computed in 64 bits: a row of many digits, or a column of more than two
// letters, is held at a trillion, far past any sheet, instead of wrapping around an int
// or counting as no column.
constexpr long long kFar = 1000000000000LL;

long long ColumnOf(const std::string& part)
{
    // An empty part keeps the number it was given; letters that get no number are the ones sent to
    // kFar.
    const int n = GetCountToColumnAlphabet(Bare(part).c_str());
    return n > 0 || part.empty() ? n : kFar;
}
long long RowOf(const std::string& part)
{
    long long v = 0;
    // The cap is applied at each digit, so v * 10 stays near ten trillion at most and cannot
    // overflow.
    for (char c : Bare(part)) v = std::min(v * 10 + (c - '0'), kFar);
    return v;
}

// Offsets are stored as int, so a distance to kFar ends up as INT_MAX instead of a wrapped number.
int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
bool Anchored(const std::string& part) { return part.find('$') != std::string::npos; }

// An unanchored column part moved to `number`; numbers below 1 (and beyond ZZ, which
// has no name) become the error part.
std::string ColumnText(const std::string& part, long long number)
{
    if (part.empty() || Anchored(part)) return part;
    // The 26 single letters and 26 * 26 pairs make 702, the number of ZZ.
    if (number < 1 || number > 702) return "colmunerror";
    char letters[8] = "";
    GetColumnAlphabetToCount(static_cast<int>(number), letters);
    return letters;
}

// Works as ColumnText does but has no upper limit. A row "2" moved to -1 becomes "rowerror", while
// "$2" comes back unchanged.
std::string RowText(const std::string& part, long long number)
{
    if (part.empty() || Anchored(part)) return part;
    if (number < 1) return "rowerror";
    return std::to_string(number);
}

// The size of out is not known here: the caller must give room for the whole result and its
// terminator. Both error words together take 20 bytes. A null out is skipped.
void Put(char* out, const std::string& s)
{
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
}

// Digits, at most one point, a '-' only in first place.
bool IsDecimalText(const std::string& s)
{
    if (s.empty()) return false;
    bool point = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == '-' && i == 0) continue;
        return false;
    }
    return true;
}

// A cell without a label reads as "", so the lookups can hand the result to strcmp.
const char* CaptionOf(ZPanelControlElement* label) { return label ? label->PeekCaption() : ""; }
}  // namespace

ZPanelSuusikiEditElement::ZPanelSuusikiEditElement()
    : rowLb(nullptr), columnLb(nullptr), yenBl(0), tableEditList(nullptr), kanmaIchi(-1),
      suusikiBl(0), id(0), rowColList(new ZSuusikiRowColList)
{
    SetKanmaBl(0);
    GetBackGroundC()->SetFocusCr(GetBackGroundC()->GetDefCr());
}

// rowColList is made in the constructor and belongs to this element. The labels and tableEditList
// are not deleted here.
ZPanelSuusikiEditElement::~ZPanelSuusikiEditElement() { delete rowColList; }

void ZPanelSuusikiEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelSuusikiEditElement");
}

void ZPanelSuusikiEditElement::initialize()
{
    ZPanelEditElement::initialize();
    isEnable(1);
    isSelect(0);
    SetKanmaBl(0);
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetFontable()->GetFontC()->SetDefCr(0x000000);
    GetFontable()->SetFontMenu("ＭＳ Ｐゴシック");
    GetFontable()->SetFontWeight(FW_NORMAL);
    GetFontable()->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    Move(0, 0, 0, 0, 0);
    yenBl = 0;
    kanmaIchi = -1;
    SetCaption("");
    rowColList->Release();
    rowColList->initialize();
}

// Held within -1 to 8. With -1 GetElementStrValue leaves a typed number unrounded, and 8 is the
// number of decimals it prints before rounding.
void ZPanelSuusikiEditElement::SetKanmaIchi(int v) { kanmaIchi = v > 8 ? 8 : (v < -1 ? -1 : v); }

const char* ZPanelSuusikiEditElement::GetRowS() { return CaptionOf(rowLb); }
const char* ZPanelSuusikiEditElement::GetColumnS() { return CaptionOf(columnLb); }
void ZPanelSuusikiEditElement::ConvertCopyMotoCaption() {}
const char* ZPanelSuusikiEditElement::GetSuusikiCaption() { return PeekCaption(); }

// When suusikiSource is set its answer is final: a null from it is not followed by a search of the
// table.
SuusikiElm* ZPanelSuusikiEditElement::GetSuusikiElementRowColumn(const char* row, const char* column)
{
    if (suusikiSource) return suusikiSource->FindSuusikiElm(this, row, column);
    return GetZPanelTableEditElementRowColumn(row, column);
}

// Without a suusikiSource the result is false and places is left untouched.
bool ZPanelSuusikiEditElement::ListSuusikiCells(const SuusikiArea& area, std::vector<std::pair<int, int>>* places)
{
    return suusikiSource && suusikiSource->ListSuusikiCells(this, area, places);
}

// The source is asked first. If there is none, or its ValueOf returns false, GetSikiValue works
// the formula out with this cell as its context.
std::string ZPanelSuusikiEditElement::FormulaValue(const std::string& formula)
{
    std::string value;
    if (suusikiSource && suusikiSource->ValueOf(this, formula.c_str(), &value)) return value;
    char v[1024];
    GetSikiValue(formula.c_str(), this, v, sizeof v);
    return v;
}

// The result points to the member valueText, so the next call on the same element overwrites it. A
// caller that needs two values of one cell must copy the first.
char* ZPanelSuusikiEditElement::GetElementStrValue()
{
    ConvertCopyMotoCaption();
    std::string caption = PeekCaption();
    std::string text;
    // A lone "=" is not a formula and is shown as text.
    if (caption.size() > 1 && caption[0] == '=') {
        text = FormulaValue(caption);
        // Rounding is for plain decimal results. Error words, strings and exponent forms such as
        // "1e+20" fail IsDecimalText and pass through unchanged.
        if (text.find("error") == std::string::npos && IsDecimalText(text)) {
            char rounded[1024];
            ConvertSuujiSyosuten(rounded, sizeof rounded, text.c_str(), kanmaIchi);
            text = rounded;
        }
    } else if (isSuujiMinus(caption.c_str())) {
        double d;
        text = caption;
        if (valuefmt::WholeNumber(caption, &d) && kanmaIchi >= 0) {
            // The largest double takes 309 digits before the point; with a sign, the point, 8
            // decimals and the terminator that is 320 bytes, so it fits.
            char fixed[400];
            // Printing 8 decimals first gives the rounding digits to work on whatever was typed:
            // "1.5" is handed on as "1.50000000".
            std::snprintf(fixed, sizeof fixed, "%.8f", d);
            char rounded[400];
            ConvertSuujiSyosuten(rounded, sizeof rounded, fixed, kanmaIchi);
            text = rounded;
        }
    } else {
        text = caption;
    }

    double d;
    const char* format = GetValueFormat();
    // The format becomes the format string of snprintf with one double as its argument, so it must
    // pass IsDoubleFormat first. This step sees the rounded text, and a text that is not a number
    // skips it.
    if (*format && valuefmt::IsDoubleFormat(format) && valuefmt::WholeNumber(text, &d)) {
        char printed[2048];
        std::snprintf(printed, sizeof printed, format, d);
        char cut[2048];
        cut[0] = '\0';
        CutZero(printed, cut, sizeof cut);
        text = cut;
    }

    // Separators at most add a third to the text; the buffer takes what fits.
    std::string shown;
    if (text.size() < 1024) {
        // The yen form wins when both yenBl and the comma setting are on.
        char conv[2048] = "";
        if (yenBl)
            ConvertStrYen(text.c_str(), conv, sizeof conv);
        else if (GetKanmaBl())
            ConvertStrKanma(text.c_str(), conv, sizeof conv);
        shown = conv;
    }
    // With neither setting on, with a text of 1024 bytes or more, or with an empty conversion, the
    // text is shown without separators.
    if (shown.empty()) shown = text;
    sjis::Copy(valueText, sizeof valueText, shown.c_str());
    return valueText;
}

// Finds a cell by its label captions, not by position. A column is known by the label of its first
// cell, and columns whose first cell is missing or of another type are passed over.
ZPanelSuusikiEditElement* ZPanelSuusikiEditElement::GetZPanelTableEditElementRowColumn(
    const char* row, const char* column)
{
    if (!tableEditList || !row || !column) return nullptr;
    for (ZListXElement* l = tableEditList->GetFirstElement(); l; l = l->GetNextElement()) {
        auto* list = static_cast<ZPanelControlWrapList*>(l);
        ZPanelControlWrapElement* first = list->GetIndexElement(1);
        auto* top = first ? dynamic_cast<ZPanelSuusikiEditElement*>(first->GetZPanelControlElement())
                          : nullptr;
        if (!top || std::strcmp(top->GetColumnS(), column) != 0) continue;
        for (ZListXElement* w = list->GetFirstElement(); w; w = w->GetNextElement()) {
            auto* c = dynamic_cast<ZPanelSuusikiEditElement*>(
                static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement());
            if (c && std::strcmp(c->GetRowS(), row) == 0) return c;
        }
        // The first column with this caption decides: if it lacks the row, later columns are not
        // tried.
        return nullptr;
    }
    return nullptr;
}

// Here row and column are positions in the lists, as the two index methods below return them, and
// have nothing to do with the label captions.
ZPanelSuusikiEditElement* ZPanelSuusikiEditElement::GetZPanelTableEditElementRowColumn(int row, int column)
{
    if (!tableEditList) return nullptr;
    auto* list = static_cast<ZPanelControlWrapList*>(tableEditList->GetIndexElement(column));
    if (!list) return nullptr;
    ZPanelControlWrapElement* w = list->GetIndexElement(row);
    return w ? dynamic_cast<ZPanelSuusikiEditElement*>(w->GetZPanelControlElement()) : nullptr;
}

ZPanelSuusikiEditElement* ZPanelSuusikiEditElement::GetZPanelTableEditElementId(int wanted)
{
    if (!tableEditList) return nullptr;
    for (ZListXElement* l = tableEditList->GetFirstElement(); l; l = l->GetNextElement())
        for (ZListXElement* w = static_cast<ZPanelControlWrapList*>(l)->GetFirstElement(); w;
             w = w->GetNextElement()) {
            auto* c = dynamic_cast<ZPanelSuusikiEditElement*>(
                static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement());
            if (c && c->GetId() == wanted) return c;
        }
    return nullptr;
}

// Gives the position of a column counted from 1, so 0 is free to mean that it was not found.
int ZPanelSuusikiEditElement::GetZPanelTableEditElementColumnIndex(const char* column)
{
    if (!tableEditList || !column) return 0;
    int i = 1;
    for (ZListXElement* l = tableEditList->GetFirstElement(); l; l = l->GetNextElement(), ++i) {
        ZPanelControlWrapElement* first = static_cast<ZPanelControlWrapList*>(l)->GetIndexElement(1);
        auto* top = first ? dynamic_cast<ZPanelSuusikiEditElement*>(first->GetZPanelControlElement())
                          : nullptr;
        if (top && std::strcmp(top->GetColumnS(), column) == 0) return i;
    }
    return 0;
}

// Walks the first column alone, so a row's position is its place there. Cells of another type fail
// the cast but still count, which keeps the result usable as a list index.
int ZPanelSuusikiEditElement::GetZPanelTableEditElementRowIndex(const char* row)
{
    if (!tableEditList || !row) return 0;
    auto* list = static_cast<ZPanelControlWrapList*>(tableEditList->GetFirstElement());
    if (!list) return 0;
    int i = 1;
    for (ZListXElement* w = list->GetFirstElement(); w; w = w->GetNextElement(), ++i) {
        auto* c = dynamic_cast<ZPanelSuusikiEditElement*>(
            static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement());
        if (c && std::strcmp(c->GetRowS(), row) == 0) return i;
    }
    return 0;
}

int ZPanelSuusikiEditElement::ColumnNumber() { return GetCountToColumnAlphabet(GetColumnS()); }
// A cell without a row label has row number 0, since atoi gives 0 for an empty text.
int ZPanelSuusikiEditElement::RowNumber() { return std::atoi(GetRowS()); }

// Rebuilds rowColList from the caption, one element for each reference in the order they are
// written. A caption that is no formula returns early and leaves the list as it was.
void ZPanelSuusikiEditElement::SubstringSuusikiRowColList()
{
    std::string caption = PeekCaption();
    if (caption.size() < 2 || caption[0] != '=') return;
    rowColList->Release();
    rowColList->initialize();
    for (const std::string& ref : References(caption))
        ConvertSuusikiRowColToSuusiki(ref.c_str(), rowColList->CreateZSuusikiRowColList());
}

// Stores a reference as its distance from this cell. In C5 the reference A7 gives column 1 - 3 =
// -2 and row 7 - 5 = 2. A '$' makes no difference to the numbers.
void ZPanelSuusikiEditElement::ConvertSuusikiRowColToSuusiki(const char* ref, ZSuusikiRowColElement* e)
{
    if (!e) return;
    RefParts p = Parts(ref);
    e->SetSansyoCol(ClampInt(ColumnOf(p.column) - ColumnNumber()));
    e->SetSansyoRow(ClampInt(RowOf(p.row) - RowNumber()));
}

// The way back from offsets to a reference. From ref it takes which parts exist and which carry
// '$', not their numbers: in C5 the offsets 1 and -2 turn A1 into D3. The sums are made in 64 bits
// so that a large offset cannot overflow.
void ZPanelSuusikiEditElement::ConvertSuusikiRowColToSuusiki(const char* ref, char* out, int colOffset,
                                                            int rowOffset)
{
    RefParts p = Parts(ref);
    Put(out, ColumnText(p.column, ColumnNumber() + static_cast<long long>(colOffset)) +
                 RowText(p.row, RowNumber() + static_cast<long long>(rowOffset)));
}

// Keeps the distance between the formula's cell and the referenced cell when the formula moves.
// From B2 to D5, A1 becomes column 4 + (1 - 2) = 3 and row 5 + (1 - 2) = 4, that is C4, and $A1
// becomes $A4.
void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusiki(const char* ref, char* out, int fromCol,
                                                          int fromRow, int toCol, int toRow)
{
    RefParts p = Parts(ref);
    Put(out, ColumnText(p.column, toCol + (ColumnOf(p.column) - fromCol)) +
                 RowText(p.row, toRow + (RowOf(p.row) - fromRow)));
}

void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusiki(const char* ref, char* out,
                                                          ZPanelSuusikiEditElement* from, int toCol,
                                                          int toRow)
{
    // Without a source cell out is not written at all, so the caller must not count on a text in
    // it.
    if (!from) return;
    ConvertSansyoCellToSuusiki(ref, out, from->ColumnNumber(), from->RowNumber(), toCol, toRow);
}

// This cell is the destination and from is the cell the formula was copied from.
void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusiki(const char* ref, char* out,
                                                          ZPanelSuusikiEditElement* from)
{
    ConvertSansyoCellToSuusiki(ref, out, from, ColumnNumber(), RowNumber());
}

// Moves the column part by shift and leaves the row as written, without regard to this cell's own
// place. B1 with shift 2 gives D1, and B3 with shift -2 gives "colmunerror3".
void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusikiColumn(const char* ref, char* out, int shift)
{
    RefParts p = Parts(ref);
    Put(out, ColumnText(p.column, ColumnOf(p.column) + shift) + p.row);
}

// The same for rows: $B3 with shift 1 gives $B4, and B$3 stays as it is.
void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusikiRow(const char* ref, char* out, int shift)
{
    RefParts p = Parts(ref);
    Put(out, p.column + RowText(p.row, RowOf(p.row) + shift));
}
