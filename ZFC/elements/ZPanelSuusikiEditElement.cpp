#include "ZPanelSuusikiEditElement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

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

ZSuusikiRowColElement* ZSuusikiRowColList::CreateZSuusikiRowColList()
{
    auto* e = new ZSuusikiRowColElement;
    Append(e);
    return e;
}

namespace {
const std::regex& ReferencePattern()
{
    static const std::regex re("(([$][A-Z]+)|([A-Z]+))(([$][0-9]+)|([0-9]+))",
                               std::regex::ECMAScript | std::regex::icase);
    return re;
}

// The last match of `re` in `text`, searching on after each match.
std::string LastMatch(const std::string& text, const std::regex& re)
{
    std::string last;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) last = it->str();
    return last;
}

struct RefParts {
    std::string column;  // as written, '$' included
    std::string row;
};

RefParts Parts(const char* ref)
{
    static const std::regex col("(([$][A-Z]+)|([A-Z]+))", std::regex::ECMAScript | std::regex::icase);
    static const std::regex row("(([$][0-9]+)|([0-9]+))", std::regex::ECMAScript);
    std::string text = ref ? ref : "";
    return {LastMatch(text, col), LastMatch(text, row)};
}

std::string Bare(const std::string& part)
{
    std::string s;
    for (char c : part)
        if (c != '$') s += c;
    return s;
}

int ColumnOf(const std::string& part) { return GetCountToColumnAlphabet(Bare(part).c_str()); }
int RowOf(const std::string& part) { return std::atoi(Bare(part).c_str()); }
bool Anchored(const std::string& part) { return part.find('$') != std::string::npos; }

// An unanchored column part moved to `number`; numbers below 1 (and beyond ZZ, which
// has no name) become the error part.
std::string ColumnText(const std::string& part, int number)
{
    if (part.empty() || Anchored(part)) return part;
    if (number < 1 || number > 702) return "colmunerror";
    char letters[8] = "";
    GetColumnAlphabetToCount(number, letters);
    return letters;
}

std::string RowText(const std::string& part, int number)
{
    if (part.empty() || Anchored(part)) return part;
    if (number < 1) return "rowerror";
    return std::to_string(number);
}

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

const char* CaptionOf(ZPanelControlElement* label) { return label ? label->PeekCaption() : ""; }
}  // namespace

ZPanelSuusikiEditElement::ZPanelSuusikiEditElement()
    : rowLb(nullptr), columnLb(nullptr), yenBl(0), tableEditList(nullptr), kanmaIchi(-1),
      suusikiBl(0), id(0), rowColList(new ZSuusikiRowColList)
{
    SetKanmaBl(0);
    GetBackGroundC()->SetFocusCr(GetBackGroundC()->GetDefCr());
}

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

void ZPanelSuusikiEditElement::SetKanmaIchi(int v) { kanmaIchi = v > 8 ? 8 : (v < -1 ? -1 : v); }

const char* ZPanelSuusikiEditElement::GetRowS() { return CaptionOf(rowLb); }
const char* ZPanelSuusikiEditElement::GetColumnS() { return CaptionOf(columnLb); }
void ZPanelSuusikiEditElement::ConvertCopyMotoCaption() {}
const char* ZPanelSuusikiEditElement::GetSuusikiCaption() { return PeekCaption(); }

SuusikiElm* ZPanelSuusikiEditElement::GetSuusikiElementRowColumn(const char* row, const char* column)
{
    if (suusikiSource) return suusikiSource->FindSuusikiElm(this, row, column);
    return GetZPanelTableEditElementRowColumn(row, column);
}

char* ZPanelSuusikiEditElement::GetElementStrValue()
{
    ConvertCopyMotoCaption();
    std::string caption = PeekCaption();
    std::string text;
    if (caption.size() > 1 && caption[0] == '=') {
        char v[1024];
        GetSikiValue(caption.c_str(), this, v, sizeof v);
        text = v;
        if (text.find("error") == std::string::npos && IsDecimalText(text)) {
            char rounded[1024];
            ConvertSuujiSyosuten(rounded, v, kanmaIchi);
            text = rounded;
        }
    } else if (isSuujiMinus(caption.c_str())) {
        double d;
        text = caption;
        if (valuefmt::WholeNumber(caption, &d) && kanmaIchi >= 0) {
            char fixed[400];
            std::snprintf(fixed, sizeof fixed, "%.8f", d);
            char rounded[400];
            ConvertSuujiSyosuten(rounded, fixed, kanmaIchi);
            text = rounded;
        }
    } else {
        text = caption;
    }

    double d;
    const char* format = GetValueFormat();
    if (*format && valuefmt::IsDoubleFormat(format) && valuefmt::WholeNumber(text, &d)) {
        char printed[2048];
        std::snprintf(printed, sizeof printed, format, d);
        char cut[2048];
        cut[0] = '\0';
        CutZero(printed, cut);
        text = cut;
    }

    // Separators at most add a third to the text; the buffer takes what fits.
    std::string shown;
    if (text.size() < 1024) {
        char conv[2048] = "";
        if (yenBl)
            ConvertStrYen(text.c_str(), conv);
        else if (GetKanmaBl())
            ConvertStrKanma(text.c_str(), conv);
        shown = conv;
    }
    if (shown.empty()) shown = text;
    sjis::Copy(valueText, sizeof valueText, shown.c_str());
    return valueText;
}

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
        return nullptr;
    }
    return nullptr;
}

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
int ZPanelSuusikiEditElement::RowNumber() { return std::atoi(GetRowS()); }

void ZPanelSuusikiEditElement::SubstringSuusikiRowColList()
{
    std::string caption = PeekCaption();
    if (caption.size() < 2 || caption[0] != '=') return;
    rowColList->Release();
    rowColList->initialize();
    for (std::sregex_iterator it(caption.begin(), caption.end(), ReferencePattern()), end; it != end;
         ++it)
        ConvertSuusikiRowColToSuusiki(it->str().c_str(), rowColList->CreateZSuusikiRowColList());
}

void ZPanelSuusikiEditElement::ConvertSuusikiRowColToSuusiki(const char* ref, ZSuusikiRowColElement* e)
{
    if (!e) return;
    RefParts p = Parts(ref);
    e->SetSansyoCol(ColumnOf(p.column) - ColumnNumber());
    e->SetSansyoRow(RowOf(p.row) - RowNumber());
}

void ZPanelSuusikiEditElement::ConvertSuusikiRowColToSuusiki(const char* ref, char* out, int colOffset,
                                                            int rowOffset)
{
    RefParts p = Parts(ref);
    Put(out, ColumnText(p.column, ColumnNumber() + colOffset) + RowText(p.row, RowNumber() + rowOffset));
}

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
    if (!from) return;
    ConvertSansyoCellToSuusiki(ref, out, from->ColumnNumber(), from->RowNumber(), toCol, toRow);
}

void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusiki(const char* ref, char* out,
                                                          ZPanelSuusikiEditElement* from)
{
    ConvertSansyoCellToSuusiki(ref, out, from, ColumnNumber(), RowNumber());
}

void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusikiColumn(const char* ref, char* out, int shift)
{
    RefParts p = Parts(ref);
    Put(out, ColumnText(p.column, ColumnOf(p.column) + shift) + p.row);
}

void ZPanelSuusikiEditElement::ConvertSansyoCellToSuusikiRow(const char* ref, char* out, int shift)
{
    RefParts p = Parts(ref);
    Put(out, p.column + RowText(p.row, RowOf(p.row) + shift));
}
