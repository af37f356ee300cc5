// The calculations that fill a chart's analysis lines, bar by bar from the oldest bar
// to the newest: half-value lines (conversion, base, leading span 2), the lagging span
// and the leading span 1.
#pragma once

#include <string>

#include "KeisenWrapList.h"
#include "ZListX.h"

class BunsekiGraphElement;
class BunsekiGraphList;
class BunsekiGraphListList;
class KeisenElm;

class GraphKeisanElm : public ZListXElement {
public:
    GraphKeisanElm(BunsekiGraphList* line, int shift);
    ~GraphKeisanElm() override;
    // The window length of the half-value lines; the others ignore it.
    virtual void SetN(int n);
    // One more bar; every bar of the chart comes, from the oldest to the newest, each
    // once. Bars without an open add nothing to the line but move its targets along.
    virtual void Keisan(KeisenElm* bar);

    // Places the target at the node of `bar` moved by the shift: shift k >= 2 is k - 1
    // nodes newer, 1 and 0 the node itself, -1 one node older, k <= -2 |k| - 1 nodes
    // older. Null when the bar has no node or the list ends before the place.
    void SetTargetNode(KeisenElm* bar);
    // The same unless the target has passed the newest node: the bars come from the
    // oldest on, so every later place lies beyond it too. True when there is a target.
    bool PlaceTarget(KeisenElm* bar);
    BunsekiGraphElement* GetTargetNode() const { return targetNode; }
    BunsekiGraphList* GetLine() const { return line; }
    int GetShift() const { return shift; }

protected:
    // Writes the value into the target node.
    void WriteValue(double value);
    // Moves the target one node newer (none beyond the newest node).
    void AdvanceTarget();

private:
    BunsekiGraphList* line;
    BunsekiGraphElement* targetNode;
    int shift;
    bool pastNewest = false;
};

// (highest high + lowest non-zero low) / 2 over the last N bars.
class HanneKeisan : public GraphKeisanElm {
public:
    HanneKeisan(BunsekiGraphList* line, int n, int shift);
    void SetN(int n) override;
    void Keisan(KeisenElm* bar) override;

private:
    KeisenWrapListMinValue minList;
    KeisenWrapListMaxValue maxList;
};

// Each bar's close, written N - 1 bars back; a bar without a close (0 on gap days)
// leaves its place empty. Each bar costs the same whatever N is: the bars before the
// first that has a place that far back are only counted, and from that bar on the target
// moves one node a bar.
class ChikouSpanKeisan : public GraphKeisanElm {
public:
    ChikouSpanKeisan(BunsekiGraphList* line, int n);
    void Keisan(KeisenElm* bar) override;

private:
    // How many bars come before the first bar whose place lies on the line.
    long long barsBeforeTarget;
    long long barsSeen = 0;
};

// (conversion line + base line) / 2 at each bar, written 25 bars ahead.
class SenkouSpan1Keisan : public GraphKeisanElm {
public:
    SenkouSpan1Keisan(BunsekiGraphList* line, BunsekiGraphList* kijun, BunsekiGraphList* tenkan);
    void Keisan(KeisenElm* bar) override;

private:
    BunsekiGraphList* kijunLine;
    BunsekiGraphElement* kijunCursor;
    BunsekiGraphList* tenkanLine;
    BunsekiGraphElement* tenkanCursor;
};

class GraphKeisanList : public ZListX {
public:
    GraphKeisanList();
    ~GraphKeisanList() override;
    GraphKeisanElm* AddGraphKeisanElm(GraphKeisanElm* calc);
    // Every calculation on one bar, in list order.
    void Keisan(KeisenElm* bar);
};

HanneKeisan* CreateHanneKeisan(BunsekiGraphList* line, int n, int shift);
// How many nodes newer than its bar a calculation of that shift writes (negative: older).
int KeisanTargetOffset(int shift);
// The shift of the calculation a line gets (see CreateGraphKeisanList); false for a
// line of a kind that gets none.
bool KeisanShiftOf(const BunsekiGraphList& line, int* shift);
// Appends, for each line in order, the calculation of its kind (1 half-value line,
// 2 lagging span, 3 leading span 1 from the chart's first "転換線" and "基準線",
// 4 leading span 2); a line of another kind gets none and stays empty.
void CreateGraphKeisanList(GraphKeisanList* calcs, BunsekiGraphListList* lines);

// The tip of a bar: one "name value\r\n" line per analysis value at the bar, in the order
// the calculations write them (values placed ahead onto the bar come first, then the
// bar's own, then those placed back; lines in their order among equals), at most 1023
// bytes; a line that does not fit is left out. Composed when asked: a load writes none.
std::string BarTipText(BunsekiGraphListList* lines, KeisenElm* bar);
// Appends one such line to a tip unless the tip would then exceed 1023 bytes.
void AppendTipLine(std::string& tip, const char* name, size_t nameLen, const char* value, size_t valueLen);
