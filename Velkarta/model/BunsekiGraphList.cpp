/*
 * Turns the analysis line definitions into drawable lines for one chart. CreateBunsekiGraphList
 * empties the target list, then gives each shown definition a line, copies the definition and
 * makes its pen, and hangs one node per bar behind a head node that holds no value. The nodes
 * start without values; SetValue and SetValueText fill them later. A number set by SetValue
 * becomes text only when a getter first asks for it. Nodes keep plain pointers to their bars, so
 * the nodes must be rebuilt when the bars are replaced.
 */
#include "BunsekiGraphList.h"

#include <cstring>

#include "BunsekiList.h"
#include "KeisenElm.h"
#include "PriceText.h"
#include "ZSjisText.h"

BunsekiGraphElement::BunsekiGraphElement()
    : valueText{}, valueLength(0), textPending(false), value(0), hasValue(false), bar(nullptr), x(0), y(0)
{
}

void BunsekiGraphElement::initialize()
{
    ZListXElement::initialize();
    valueText[0] = '\0';
    valueLength = 0;
    textPending = false;
    value = 0;
    hasValue = false;
    bar = nullptr;
    x = y = 0;
}

void BunsekiGraphElement::SetValueText(const char* t)
{
    // Length and value are taken from the copied text, not from t, so the three agree even if the
    // copy was cut to the buffer. Null counts as the empty text: value 0 and hasValue false.
    sjis::Copy(valueText, sizeof valueText, t ? t : "");
    valueLength = strlen(valueText);
    // A calculated value may still be waiting for its text; left pending, it would overwrite this
    // text at the next read.
    textPending = false;
    hasValue = valueText[0] != '\0';
    value = hasValue ? ParsePrice2(valueText) : 0;
}

void BunsekiGraphElement::SetValue(double v)
{
    value = v;
    hasValue = true;
    // From here until WriteText runs, valueText and valueLength still belong to the previous
    // value, so they must be read through the getters.
    textPending = true;
}

// Const because the getters call it; the text members are mutable, so even reading a const node
// may write to it.
void BunsekiGraphElement::WriteText() const
{
    valueLength = WritePrice2(value, valueText, sizeof valueText);
    textPending = false;
}

BunsekiGraphElement* BunsekiGraphElement::Older()
{
    return static_cast<BunsekiGraphElement*>(GetNextElement());
}

BunsekiGraphElement* BunsekiGraphElement::Newer()
{
    // The head node is the only node without a newer neighbour; it holds no value.
    ZListXElement* p = GetPrevElement();
    // For the newest node p is the head, whose own previous link is null, so the result is null
    // and the head never gets out as a value node.
    return p && p->GetPrevElement() ? static_cast<BunsekiGraphElement*>(p) : nullptr;
}

// ---------------------------------------------------------------------------

BunsekiGraphList::BunsekiGraphList() : pen(nullptr), head(new BunsekiGraphElement)
{
    // last == head is the mark of an empty line. With the head always there, SetNodes can append
    // the first node like any other.
    last = head;
    name[0] = siki[0] = paramText[0] = sonotaText[0] = '\0';
    nameLength = 0;
    color = darkColor = 0;
    width = 0;
    lineStyle = 0;
    kind = 0;
    nodeCount = 0;
}

BunsekiGraphList::~BunsekiGraphList()
{
    // Must come before the head is deleted, because it resets the head's link.
    DeleteNodes();
    delete head;
    DeletePen();
}

// Keeps the head node. Colours, width and line style also keep their old values until the next
// SetDefinition.
void BunsekiGraphList::initialize()
{
    ZListXElement::initialize();
    DeleteNodes();
    DeletePen();
    name[0] = siki[0] = paramText[0] = sonotaText[0] = '\0';
    nameLength = 0;
    nodeCount = 0;
    kind = 0;
}

void BunsekiGraphList::DeleteNodes()
{
    // The head's link and last point into the chain that is cleared here, so they have to be reset
    // together with it.
    nodes.Clear();
    head->SetNextElement(nullptr);
    last = head;
    nodeCount = 0;
}

void BunsekiGraphList::DeletePen()
{
    // Windows does not delete a pen that is still selected into a device context, so a painter
    // must select it out before the line is changed or deleted.
    if (pen) DeleteObject(pen);
    pen = nullptr;
}

void BunsekiGraphList::SetDefinition(const BunsekiElement& def, int darkTheme)
{
    sjis::Copy(name, sizeof name, def.GetName());
    nameLength = strlen(name);
    sjis::Copy(siki, sizeof siki, def.GetSiki());
    color = def.GetColor();
    darkColor = def.GetDarkColor();
    width = def.GetWidth();
    lineStyle = def.GetLineStyle();
    kind = def.GetKind();
    sjis::Copy(paramText, sizeof paramText, def.GetParamText());
    sjis::Copy(sonotaText, sizeof sonotaText, def.GetSonotaText());
    // Without this the old pen's handle would be lost when pen is overwritten. A pen has one fixed
    // colour, so a change of theme needs a new one.
    DeletePen();
    pen = CreateBunsekiPen(lineStyle, width, darkTheme ? darkColor : color);
}

void BunsekiGraphList::SetNodes(KeisenList* bars)
{
    // Runs before the null check, so a null bar list leaves the line without nodes instead of with
    // nodes of former bars.
    DeleteNodes();
    if (!bars) return;
    for (KeisenElm* bar = bars->GetFirstElm(); bar; bar = bar->GetNext()) {
        BunsekiGraphElement* node = nodes.New();
        node->SetKeisenElm(bar);
        last->SetNextElement(node);
        node->SetPrevElement(last);
        last = node;
        ++nodeCount;
    }
}

BunsekiGraphElement* BunsekiGraphList::FindNode(KeisenElm* bar)
{
    // Linear and by address: another bar object for the same day does not match. Bars near the old
    // end are found fastest.
    for (BunsekiGraphElement* n = GetLastNode(); n; n = n->Newer())
        if (n->GetKeisenElm() == bar) return n;
    return nullptr;
}

void BunsekiGraphList::ClearValueTexts()
{
    // The empty text also sets the value to 0 and hasValue to false, so this drops calculated
    // numbers as well as their texts.
    for (BunsekiGraphElement* n = GetFirstNode(); n; n = n->Older()) n->SetValueText("");
}

BunsekiGraphElement* BunsekiGraphList::GetFirstNode()
{
    return static_cast<BunsekiGraphElement*>(head->GetNextElement());
}

BunsekiGraphElement* BunsekiGraphList::GetLastNode() { return last == head ? nullptr : last; }

// ---------------------------------------------------------------------------

BunsekiGraphListList::BunsekiGraphListList() = default;
BunsekiGraphListList::~BunsekiGraphListList() = default;

BunsekiGraphList* BunsekiGraphListList::CreateBunsekiGraphList()
{
    auto* line = new BunsekiGraphList;
    Append(line);
    return line;
}

BunsekiGraphList* BunsekiGraphListList::SearchName(const char* name)
{
    if (!name) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* line = static_cast<BunsekiGraphList*>(e);
        if (strcmp(line->GetName(), name) == 0) return line;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

HPEN CreateBunsekiPen(int lineStyle, int width, COLORREF color)
{
    // Lengths alternate between dash and gap: 6 drawn, 3 free, 3 drawn, 3 free, 3 drawn, 3 free,
    // repeating after 21 units. The count given to ExtCreatePen must match the array.
    static const DWORD dashDot[] = {6, 3, 3, 3, 3, 3};
    static const DWORD dots[] = {2, 2};
    LOGBRUSH brush{BS_SOLID, color, 0};
    // Flat ends keep the gaps open. With width 2, square or round ends would lengthen each dot by
    // 1 on both sides and close the gap of 2.
    const DWORD base = PS_GEOMETRIC | PS_ENDCAP_FLAT;
    switch (lineStyle) {
    case 0:
        return ExtCreatePen(base | PS_SOLID, width, &brush, 0, nullptr);
    case 1:
        return ExtCreatePen(base | PS_USERSTYLE, width, &brush, 6, dashDot);
    case 2:
        return ExtCreatePen(base | PS_USERSTYLE, width, &brush, 2, dots);
    default:
        return nullptr;
    }
}

void CreateBunsekiGraphList(KeisenList* bars, const BunsekiList* definitions,
                            BunsekiGraphListList* lines, int darkTheme)
{
    if (!lines) return;
    // Done before definitions is tested, so a null definition list yields an empty chart list, not
    // the previous lines.
    lines->Release();
    if (!definitions) return;
    for (ZListXElement* e = definitions->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* def = static_cast<BunsekiElement*>(e);
        // Hidden definitions leave no placeholder, so a line's position here can differ from its
        // definition's position; SearchName matches by name instead.
        if (!def->isView()) continue;
        BunsekiGraphList* line = lines->CreateBunsekiGraphList();
        line->SetDefinition(*def, darkTheme);
        line->SetNodes(bars);
    }
}

void ClearBunsekiGraphText(BunsekiGraphListList* lines)
{
    if (!lines) return;
    for (ZListXElement* e = lines->GetFirstElement(); e; e = e->GetNextElement())
        static_cast<BunsekiGraphList*>(e)->ClearValueTexts();
}
