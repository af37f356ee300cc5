/*
 * Keeps an arithmetic expression as a list of tokens and writes it out as one text. The Create
 * methods append a token and flag its kind: panel element, operator, bracket or number.
 * HenkanSuushiki then walks the list in order and joins what GetValue returns for each token. A
 * panel element's caption is read only at that moment, so the text follows what the panel holds
 * then.
 */
#include "ZSuusikiListX.h"

#include <cstdint>
#include <cstring>

#include "ZNumberText.h"
#include "ZSjisText.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"

ZSuusikiListXElement::ZSuusikiListXElement()
    : ctrlElm(nullptr), value{}, suuji{}, ctrlElmBl(0), plusBl(0), minusBl(0), kakezanBl(0),
      warizanBl(0), kakkoStartBl(0), kakkoEndBl(0), suujiBl(0)
{
}

void ZSuusikiListXElement::initialize()
{
    // The base part is reset first; a token with no flag set has an empty value.
    ZListXElement::initialize();
    ctrlElm = nullptr;
    value[0] = suuji[0] = '\0';
    ctrlElmBl = plusBl = minusBl = kakezanBl = warizanBl = 0;
    kakkoStartBl = kakkoEndBl = suujiBl = 0;
}

void ZSuusikiListXElement::SetSuuji(const char* number)
{
    // A number needs room for its terminator, so one as long as the buffer is already refused. It
    // becomes "error" as a whole, since its first digits alone would be another number.
    const bool fits = !number || std::strlen(number) < sizeof suuji;
    sjis::Copy(suuji, sizeof suuji, fits ? number : "error");
}

// The first flag set decides. The result lies in the token's own buffer and is overwritten by the
// next call on the same token.
char* ZSuusikiListXElement::GetValue()
{
    value[0] = '\0';
    if (ctrlElmBl) {
        const char* c = ctrlElm ? ctrlElm->PeekCaption() : "";
        // A number too long for the value text is no value: cut, it would compute as
        // another number. A text is cut on a character boundary.
        const bool cutNumber = std::strlen(c) >= sizeof value && isSuujiMinus(c);
        // An empty caption, or no element at all, counts as "0", so the expression keeps an
        // operand there.
        sjis::Copy(value, sizeof value, cutNumber ? "error" : (*c ? c : "0"));
    } else if (plusBl) {
        sjis::Copy(value, sizeof value, "+");
    } else if (minusBl) {
        sjis::Copy(value, sizeof value, "-");
    } else if (kakezanBl) {
        sjis::Copy(value, sizeof value, "*");
    } else if (warizanBl) {
        sjis::Copy(value, sizeof value, "/");
    } else if (kakkoStartBl) {
        sjis::Copy(value, sizeof value, "(");
    } else if (kakkoEndBl) {
        sjis::Copy(value, sizeof value, ")");
    } else if (suujiBl) {
        sjis::Copy(value, sizeof value, suuji);
    }
    return value;
}

// ---------------------------------------------------------------------------

ZSuusikiListX::ZSuusikiListX(ZPanelControlElement* owner_) : owner(owner_) {}
ZSuusikiListX::~ZSuusikiListX() = default;

ZSuusikiListXElement* ZSuusikiListX::NewToken()
{
    auto* t = new ZSuusikiListXElement;
    Append(t);
    return t;
}

ZSuusikiListXElement* ZSuusikiListX::CreateZPanelControlElm(ZPanelControlElement* e)
{
    ZSuusikiListXElement* t = NewToken();
    t->SetCtrlElm(e);
    t->IsCtrlElmBl(1);
    // The list's owner is entered in the parent list of the element it refers to; this needs both
    // of them.
    if (e && owner) e->GetParentList()->AddZPanelControlWrapElement(owner);
    return t;
}

ZSuusikiListXElement* ZSuusikiListX::CreateFugouElm(const char* op)
{
    ZSuusikiListXElement* t = NewToken();
    // Null or an unknown sign leaves a token without a kind: it adds nothing to the text, and an
    // operator before it is dropped.
    if (!op) return t;
    if (std::strcmp(op, "+") == 0) t->IsPlusBl(1);
    else if (std::strcmp(op, "-") == 0) t->IsMinusBl(1);
    else if (std::strcmp(op, "*") == 0) t->IsKakezanBl(1);
    else if (std::strcmp(op, "/") == 0) t->IsWarizanBl(1);
    else if (std::strcmp(op, "(") == 0) t->IsKakkoStartBl(1);
    else if (std::strcmp(op, ")") == 0) t->IsKakkoEndBl(1);
    return t;
}

ZSuusikiListXElement* ZSuusikiListX::CreateSuujiElm(const char* number)
{
    ZSuusikiListXElement* t = NewToken();
    t->SetSuuji(number);
    t->IsSuujiBl(1);
    return t;
}

// Appends to the text already in out, which must be terminated within size. Returns 0 when
// something does not fit; out then keeps, terminated, what was added before.
int ZSuusikiListX::HenkanSuushiki(char* out, size_t size)
{
    if (!out || size == 0) return 0;
    size_t len = strnlen(out, size);
    if (len >= size) return 0;
    auto add = [&](const char* text) {
        size_t n = std::strlen(text);
        // Leaves room for the terminator: with size 8 and 5 bytes used, two more fit and three do
        // not.
        if (len + n >= size) return false;
        std::memcpy(out + len, text, n + 1);
        len += n;
        return true;
    };
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* t = static_cast<ZSuusikiListXElement*>(e);
        const char* v = t->GetValue();
        // Judged by text, so an element whose caption is "-" is treated as an operator too.
        bool op = std::strcmp(v, "+") == 0 || std::strcmp(v, "-") == 0 || std::strcmp(v, "*") == 0 ||
                  std::strcmp(v, "/") == 0;
        if (!op) {
            if (!add(v)) return 0;
            continue;
        }
        auto* n = static_cast<ZSuusikiListXElement*>(e->GetNextElement());
        if (!n) continue;  // an operator at the end is dropped
        bool keep = n->IsKakkoStartBl() || n->IsKakkoEndBl();
        // Before a value, an operator stays only if something is already written: "-", "5" gives
        // "5", but "(", "-", "5" gives "(-5". Of two operators in a row the first goes: "3", "+",
        // "*", "4" gives "3*4".
        if (!keep && (n->IsCtrlElmBl() || n->IsSuujiBl()) && *n->GetValue() && len > 0) keep = true;
        if (keep && !add(v)) return 0;
    }
    return 1;
}

// No limit applies here: the caller's buffer must hold its present text, the whole expression and
// the terminator. A failure is not reported.
void ZSuusikiListX::HenkanSuushiki(char* out) { HenkanSuushiki(out, SIZE_MAX); }
