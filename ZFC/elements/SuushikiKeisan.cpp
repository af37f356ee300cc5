// Formula recalculation over the elements' parent lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZNumberText.h"
#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZSikiNedan.h"
#include "ZSuusikiListX.h"

namespace {
constexpr const char* kError = "error";

bool IsArithmetic(const std::string& x)
{
    if (x.empty()) return false;
    for (char c : x)
        if (!std::strchr("()*+-./0123456789", c) || c == '\0') return false;
    return true;
}

// The value of an arithmetic expression in the element's result form, or "error".
std::string Evaluate(std::string x, const ZPanelControlElement& e)
{
    for (size_t open = x.rfind('('); open != std::string::npos; open = x.rfind('('))
        SikiNedanKakko(x, static_cast<int>(open));
    if (x.find(kError) != std::string::npos || isEnzan(x.c_str()) <= 0) return kError;
    const char* text = SikiNedanSisokuEnzan(x.c_str());
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0') return kError;
    char result[256];
    int n;
    if (e.GetKiriage_intBl())
        n = std::snprintf(result, sizeof result, "%d", static_cast<int>(v + 0.999999));
    else if (e.GetSisyagonyu_intBl())
        n = std::snprintf(result, sizeof result, "%d", static_cast<int>(v + 0.5));
    else
        n = std::snprintf(result, sizeof result, "%f", v);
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
    std::vector<char> buffer(8196, '\0');
    tokens->HenkanSuushiki(buffer.data(), buffer.size());
    const std::string x = buffer.data();
    std::string result;
    if (IsArithmetic(x))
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
