// Formula recalculation over the elements' parent lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZNumberText.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZSuusikiListX.h"
#include "containers/Arithmetic.h"

namespace {
constexpr const char* kError = "error";

// The integer of a rounded form: v truncated toward zero, in 64 bits; false beyond them.
bool Truncated(double v, long long* out)
{
    if (!(v > -9.2e18 && v < 9.2e18)) return false;
    *out = static_cast<long long>(v);
    return true;
}

// The value of an arithmetic expression in the element's result form, or "error".
std::string Evaluate(const std::string& x, const ZPanelControlElement& e)
{
    arith::Value value;
    if (!arith::Evaluate(x, &value)) return kError;
    const double v = value.number;
    char result[256];
    int n;
    long long whole = 0;
    if (e.GetKiriage_intBl()) {
        if (!Truncated(v + 0.999999, &whole)) return kError;
        n = std::snprintf(result, sizeof result, "%lld", whole);
    } else if (e.GetSisyagonyu_intBl()) {
        if (!Truncated(v + 0.5, &whole)) return kError;
        n = std::snprintf(result, sizeof result, "%lld", whole);
    } else {
        n = std::snprintf(result, sizeof result, "%f", v);
    }
    // A value too large for the result text is no result.
    if (n < 0 || n >= static_cast<int>(sizeof result)) return kError;
    return result;
}

// `path` holds the elements being recalculated above this one: meeting one of them again
// closes a cycle, which would otherwise recurse without end.
void Recalculate(ZPanelControlElement* e, ZPanelControlWrapList* changed,
                 std::vector<ZPanelControlElement*>& path)
{
    ZSuusikiListX* tokens = e->GetSuusikiList();
    if (!tokens || tokens->GetCount() == 0) return;
    for (ZPanelControlElement* p : path) {
        if (p == e) {
            e->SetCaption(kError);
            return;
        }
    }
    // The expression text holds 8,195 bytes; a longer one is no formula of the element,
    // and the value of its first part would be another number.
    std::vector<char> buffer(8196, '\0');
    const bool whole = tokens->HenkanSuushiki(buffer.data(), buffer.size()) != 0;
    const std::string x = buffer.data();
    std::string result;
    if (!whole)
        result = kError;
    else if (isEnzanKakko(x.c_str()))
        result = Evaluate(x, *e);
    else
        result = tokens->GetCount() == 1 ? x : kError;
    e->SetCaption(result == "0.000000" ? "" : result.c_str());
    if (changed && e->GetKoumokuName()[0]) changed->AddZPanelControlWrapElement(e);
    path.push_back(e);
    for (auto* w = e->GetParentList()->GetFirstElement(); w; w = w->GetNextElement())
        Recalculate(static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement(), changed, path);
    path.pop_back();
}
}  // namespace

void ZPanelControlElement::SuushikiKeisan(ZPanelControlWrapList* changed)
{
    std::vector<ZPanelControlElement*> path;
    Recalculate(this, changed, path);
}
