/*
 * Computes the values of the analysis lines one bar at a time. Each calculator holds a target node
 * in its line, writes there and moves one node newer, so the bars have to be passed from the
 * oldest to the newest. The target may lie before or after the bar being calculated, which is how
 * a line is drawn shifted. GraphKeisanList runs the calculators in list order for each bar; this
 * matters for SenkouSpan1Keisan, which reads values that other calculators must already have
 * written for the same bar.
 */
#include "GraphKeisanElm.h"

#include <cstdio>
#include <cstdlib>

#include "BunsekiGraphList.h"
#include "KeisenElm.h"

namespace {
// A missing price counts as 0, the same as a gap day's.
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

void GraphKeisanElm::SetTargetNode(KeisenElm* bar)
{
    // The bar itself counts as the first of the shift: 26 goes 25 nodes newer and -26 goes 25
    // older, while 0 and 1 stay on the bar's own node. If the line ends on the way the target
    // becomes null, and the calculators try again with the next bar.
    BunsekiGraphElement* node = line ? line->FindNode(bar) : nullptr;
    if (shift >= 2) {
        for (int i = 0; node && i < shift - 1; ++i) node = node->Newer();
    } else if (shift == -1) {
        node = node ? node->Older() : nullptr;
    } else if (shift <= -2) {
        for (int i = 0; node && i < -shift - 1; ++i) node = node->Older();
    }
    targetNode = node;
}

void GraphKeisanElm::WriteValue(double value)
{
    if (!targetNode) return;
    // The value is set before the tip text is made, because the text is read back from the node. A
    // node without a bar takes the value and gets no tip.
    targetNode->SetValue(value);
    if (KeisenElm* bar = targetNode->GetKeisenElm())
        bar->AddTipText(line->GetName(), line->GetNameLength(), targetNode->GetValueText(),
                        targetNode->GetValueTextLength());
}

void GraphKeisanElm::AdvanceTarget()
{
    // Past the newest node the target becomes null, and WriteValue then writes nothing.
    if (targetNode) targetNode = targetNode->Newer();
}

// ---------------------------------------------------------------------------

HanneKeisan::HanneKeisan(BunsekiGraphList* line, int n, int shift)
    : GraphKeisanElm(line, shift), minList(n), maxList(n)
{
}

void HanneKeisan::SetN(int n)
{
    // Both windows must keep the same length, or the highest high and the lowest low would come
    // from different stretches of bars.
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
        KeisenWrapElement* highest = maxList.GetExtreme();
        KeisenWrapElement* lowest = minList.GetExtreme();
        if (highest && lowest) {
            // The middle of the window's range: a highest high of 1200 and a lowest low of 1000
            // give 1100.
            const double value = (Or0(highest->GetKeisenElm()->GetHigh()) +
                                  Or0(lowest->GetKeisenElm()->GetLow())) * 0.5;
            // The target is looked up at the first value and afterwards only moved on, which saves
            // a search for every bar.
            if (!GetTargetNode()) SetTargetNode(bar);
            WriteValue(value);
        }
    }
    AdvanceTarget();
}

// ---------------------------------------------------------------------------

ChikouSpanKeisan::ChikouSpanKeisan(BunsekiGraphList* line, int n) : GraphKeisanElm(line, -n) {}

void ChikouSpanKeisan::Keisan(KeisenElm* bar)
{
    if (!GetTargetNode()) SetTargetNode(bar);
    // With n = 26 the first 25 bars find no node that far back. The 26th writes its close on the
    // first bar, the 27th on the second.
    if (!GetTargetNode()) return;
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
    // The cursor is searched for once and then moves one node for each bar. It has to move on bars
    // that give no value as well, or it would fall behind the bar.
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
        // A value of 0 means the source line has no point at this bar, so none is written here,
        // though the target still moves on below. Otherwise 1000.5 and 1001 give 1000.75.
        if (a != 0 && b != 0) {
            if (!GetTargetNode()) SetTargetNode(bar);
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

void CreateGraphKeisanList(GraphKeisanList* calcs, BunsekiGraphListList* lines)
{
    if (!calcs || !lines) return;
    for (ZListXElement* e = lines->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* line = static_cast<BunsekiGraphList*>(e);
        // Text that is no number gives 0. Kind 3 makes no use of n.
        const int n = atoi(line->GetParamText());
        switch (line->GetKind()) {
        case 1:
            calcs->AddGraphKeisanElm(CreateHanneKeisan(line, n, 1));
            break;
        case 2:
            calcs->AddGraphKeisanElm(new ChikouSpanKeisan(line, n));
            break;
        case 3:
            // The two source lines are found by these exact names. Without one of them its cursor
            // stays null and this line gets no points.
            calcs->AddGraphKeisanElm(new SenkouSpan1Keisan(line, lines->SearchName("基準線"),
                                                           lines->SearchName("転換線")));
            break;
        case 4:
            // The same calculation as kind 1, drawn 25 bars newer than the bar it is taken from.
            calcs->AddGraphKeisanElm(CreateHanneKeisan(line, n, 26));
            break;
        default:
            break;
        }
    }
}
