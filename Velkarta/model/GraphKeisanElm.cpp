#include "GraphKeisanElm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BunsekiGraphList.h"
#include "KeisenElm.h"

namespace {
double Or0(const KeisenPrice& p) { return p ? *p : 0.0; }

// A bar without an open (a period quoted but not traded, a year of empty rows, a day
// still to come) has no range to take part in a window; gap days inside the traded
// range have an open of 0 and do take part.
bool HasPrices(const KeisenElm* bar) { return bar->GetOpen().has_value(); }
}  // namespace

GraphKeisanElm::GraphKeisanElm(BunsekiGraphList* line, int shift)
    : line(line), targetNode(nullptr), shift(shift)
{
}

GraphKeisanElm::~GraphKeisanElm() = default;

void GraphKeisanElm::SetN(int) {}

void GraphKeisanElm::Keisan(KeisenElm*) {}

int KeisanTargetOffset(int shift)
{
    if (shift >= 2) return shift - 1;
    if (shift == -1) return -1;
    if (shift <= -2) return shift + 1;
    return 0;
}

void GraphKeisanElm::SetTargetNode(KeisenElm* bar)
{
    BunsekiGraphElement* const own = line ? line->FindNode(bar) : nullptr;
    BunsekiGraphElement* node = own;
    const int offset = KeisanTargetOffset(shift);
    for (int i = 0; node && i < offset; ++i) node = node->Newer();
    for (int i = 0; node && i < -offset; ++i) node = node->Older();
    if (own && !node && offset > 0) pastNewest = true;
    targetNode = node;
}

bool GraphKeisanElm::PlaceTarget(KeisenElm* bar)
{
    if (!targetNode && !pastNewest) SetTargetNode(bar);
    return targetNode != nullptr;
}

void GraphKeisanElm::WriteValue(double value)
{
    if (targetNode) targetNode->SetValue(value);
}

void GraphKeisanElm::AdvanceTarget()
{
    if (!targetNode) return;
    targetNode = targetNode->Newer();
    pastNewest = !targetNode;
}

// ---------------------------------------------------------------------------

HanneKeisan::HanneKeisan(BunsekiGraphList* line, int n, int shift)
    : GraphKeisanElm(line, shift), minList(n), maxList(n)
{
}

void HanneKeisan::SetN(int n)
{
    minList.SetWindowSize(n);
    maxList.SetWindowSize(n);
}

void HanneKeisan::Keisan(KeisenElm* bar)
{
    // A bar without prices has no value of its own; its node is still passed, so that
    // later values land on their own bars.
    if (HasPrices(bar)) {
        maxList.Add(bar);
        minList.Add(bar);
        KeisenElm* highest = maxList.GetExtreme();
        KeisenElm* lowest = minList.GetExtreme();
        if (highest && lowest) {
            const double value = (Or0(highest->GetHigh()) + Or0(lowest->GetLow())) * 0.5;
            PlaceTarget(bar);
            WriteValue(value);
        }
    }
    AdvanceTarget();
}

// ---------------------------------------------------------------------------

ChikouSpanKeisan::ChikouSpanKeisan(BunsekiGraphList* line, int n)
    : GraphKeisanElm(line, -n),
      barsBeforeTarget(std::max(0LL, -static_cast<long long>(KeisanTargetOffset(GetShift()))))
{
}

void ChikouSpanKeisan::Keisan(KeisenElm* bar)
{
    // The line has a node per bar, oldest first: the bar whose place lies k nodes back
    // is the bar with k bars before it. A search for the place at an earlier bar finds
    // none after a walk from the oldest node, and with a period past the bars every bar
    // would search.
    if (barsSeen < barsBeforeTarget) {
        ++barsSeen;
        return;
    }
    if (!PlaceTarget(bar)) return;
    // A gap day's close of 0 is no price: the line has no point there.
    const double close = Or0(bar->GetClose());
    if (close != 0) WriteValue(close);
    AdvanceTarget();
}

// ---------------------------------------------------------------------------

SenkouSpan1Keisan::SenkouSpan1Keisan(BunsekiGraphList* line, BunsekiGraphList* kijun,
                                     BunsekiGraphList* tenkan)
    : GraphKeisanElm(line, 26),
      kijunLine(kijun),
      kijunCursor(nullptr),
      tenkanLine(tenkan),
      tenkanCursor(nullptr)
{
}

void SenkouSpan1Keisan::Keisan(KeisenElm* bar)
{
    auto follow = [bar](BunsekiGraphList* source, BunsekiGraphElement*& cursor) {
        if (cursor)
            cursor = cursor->Newer();
        else if (source)
            cursor = source->FindNode(bar);
    };
    follow(kijunLine, kijunCursor);
    follow(tenkanLine, tenkanCursor);
    if (kijunCursor && tenkanCursor) {
        // The unrounded values: the mean of two rounded texts is off by 0.01 at times.
        const double a = kijunCursor->GetValue();
        const double b = tenkanCursor->GetValue();
        if (a != 0 && b != 0) {
            PlaceTarget(bar);
            WriteValue((b + a) * 0.5);
        }
    }
    AdvanceTarget();
}

// ---------------------------------------------------------------------------

GraphKeisanList::GraphKeisanList() = default;
GraphKeisanList::~GraphKeisanList() = default;

GraphKeisanElm* GraphKeisanList::AddGraphKeisanElm(GraphKeisanElm* calc)
{
    if (calc) Append(calc);
    return calc;
}

void GraphKeisanList::Keisan(KeisenElm* bar)
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        static_cast<GraphKeisanElm*>(e)->Keisan(bar);
}

HanneKeisan* CreateHanneKeisan(BunsekiGraphList* line, int n, int shift)
{
    return new HanneKeisan(line, n, shift);
}

bool KeisanShiftOf(const BunsekiGraphList& line, int* shift)
{
    switch (line.GetKind()) {
    case 1:
        *shift = 1;
        return true;
    case 2:
        *shift = -atoi(line.GetParamText());
        return true;
    case 3:
    case 4:
        *shift = 26;
        return true;
    default:
        return false;
    }
}

void CreateGraphKeisanList(GraphKeisanList* calcs, BunsekiGraphListList* lines)
{
    if (!calcs || !lines) return;
    for (ZListXElement* e = lines->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* line = static_cast<BunsekiGraphList*>(e);
        int shift = 0;
        if (!KeisanShiftOf(*line, &shift)) continue;
        switch (line->GetKind()) {
        case 1:
        case 4:
            calcs->AddGraphKeisanElm(CreateHanneKeisan(line, atoi(line->GetParamText()), shift));
            break;
        case 2:
            calcs->AddGraphKeisanElm(new ChikouSpanKeisan(line, -shift));
            break;
        case 3:
            calcs->AddGraphKeisanElm(new SenkouSpan1Keisan(line, lines->SearchName("基準線"),
                                                           lines->SearchName("転換線")));
            break;
        }
    }
}

// ---------------------------------------------------------------------------

void AppendTipLine(std::string& tip, const char* name, size_t nameLen, const char* value, size_t valueLen)
{
    if (tip.size() + nameLen + valueLen + 3 > 1023) return;
    tip.append(name, nameLen).append(1, ' ').append(value, valueLen).append("\r\n", 2);
}

namespace {

// The node of `bar` in a line with a node per bar, `fromNewest` steps from the newest.
BunsekiGraphElement* NodeOfBar(BunsekiGraphList* line, int fromNewest, KeisenElm* bar)
{
    BunsekiGraphElement* n = line->GetFirstNode();
    for (int i = 0; n && i < fromNewest; ++i) n = n->Older();
    return n && n->GetKeisenElm() == bar ? n : line->FindNode(bar);
}

}  // namespace

std::string BarTipText(BunsekiGraphListList* lines, KeisenElm* bar)
{
    std::string tip;
    if (!lines || !bar) return tip;
    // The bar's place from the newest bar (whose newer neighbour is the list's head).
    int fromNewest = 0;
    for (KeisenElm* b = bar->GetPrev(); b && b->GetPrev(); b = b->GetPrev()) ++fromNewest;
    // The calculations run bar by bar from the oldest, each writing one node: the value
    // of a line with offset k reaches this bar k bars before the bar's own turn.
    struct Entry {
        int offset;
        BunsekiGraphList* line;
    };
    std::vector<Entry> entries;
    for (ZListXElement* e = lines->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* line = static_cast<BunsekiGraphList*>(e);
        int shift = 0;
        if (KeisanShiftOf(*line, &shift)) entries.push_back({KeisanTargetOffset(shift), line});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.offset > b.offset; });
    for (const Entry& entry : entries) {
        BunsekiGraphElement* node = NodeOfBar(entry.line, fromNewest, bar);
        if (!node || !node->HasValue()) continue;
        AppendTipLine(tip, entry.line->GetName(), entry.line->GetNameLength(), node->GetValueText(),
                      node->GetValueTextLength());
    }
    return tip;
}
