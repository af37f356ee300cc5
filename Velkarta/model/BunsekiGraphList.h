// The analysis lines of one chart: per shown definition one line with one value node
// per bar, nodes in the order of the chart's bars (newest first).
#pragma once

#include <windows.h>

#include "KeisenPool.h"

#include "ZListX.h"

class BunsekiElement;
class BunsekiList;
class KeisenElm;
class KeisenList;

// The value of one line at one bar, and where the painter last drew it.
class BunsekiGraphElement : public ZListXElement {
public:
    BunsekiGraphElement();
    void initialize() override;

    // "%.2f" of the value, empty when the line has none at this bar. A calculated value
    // gets its text when it is first asked for: most never are.
    const char* GetValueText() const
    {
        if (textPending) WriteText();
        return valueText;
    }
    size_t GetValueTextLength() const
    {
        if (textPending) WriteText();
        return valueLength;
    }
    // Sets the text and the value it reads as (none for the empty text).
    void SetValueText(const char* text);
    // The value as calculated, before rounding to its text; lines computed from other
    // lines read this, so that a value is rounded only once.
    void SetValue(double v);
    bool HasValue() const { return hasValue; }
    double GetValue() const { return value; }
    KeisenElm* GetKeisenElm() const { return bar; }
    void SetKeisenElm(KeisenElm* b) { bar = b; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetXY(int px, int py) { x = px, y = py; }
    // The node of the next older bar, the next newer one; null beyond either end.
    BunsekiGraphElement* Older();
    BunsekiGraphElement* Newer();

private:
    void WriteText() const;

    mutable char valueText[32];
    mutable size_t valueLength;
    mutable bool textPending;
    double value;
    bool hasValue;
    KeisenElm* bar;
    int x, y;
};

class BunsekiGraphList : public ZListXElement {
public:
    BunsekiGraphList();
    // Deletes the nodes, the head node and the pen.
    ~BunsekiGraphList() override;
    // Empties nodes and texts, zeroes counts and kind, deletes the pen.
    void initialize() override;

    // Takes the definition's values and makes the pen in the colour of the theme.
    void SetDefinition(const BunsekiElement& def, int darkTheme);
    // One node per bar of the list, newest first, in place of the nodes it had.
    void SetNodes(KeisenList* bars);
    // The node of `bar`, searched from the oldest node; null when none.
    BunsekiGraphElement* FindNode(KeisenElm* bar);
    // Empties the value text of every node.
    void ClearValueTexts();

    const char* GetName() const { return name; }
    size_t GetNameLength() const { return nameLength; }
    const char* GetSiki() const { return siki; }
    COLORREF GetColor() const { return color; }
    COLORREF GetDarkColor() const { return darkColor; }
    int GetWidth() const { return width; }
    int GetLineStyle() const { return lineStyle; }
    // Null for a style that makes no pen.
    HPEN GetPen() const { return pen; }
    int GetKind() const { return kind; }
    const char* GetParamText() const { return paramText; }
    const char* GetSonotaText() const { return sonotaText; }
    int GetNodeCount() const { return nodeCount; }
    // The newest node, and the oldest; null when there are none.
    BunsekiGraphElement* GetFirstNode();
    BunsekiGraphElement* GetLastNode();

    BunsekiGraphList(const BunsekiGraphList&) = delete;
    BunsekiGraphList& operator=(const BunsekiGraphList&) = delete;

private:
    void DeleteNodes();
    void DeletePen();

    char name[128];
    size_t nameLength;
    char siki[4096];
    COLORREF color;
    COLORREF darkColor;
    int width;
    int lineStyle;
    HPEN pen;
    int kind;
    char paramText[256];
    char sonotaText[256];
    int nodeCount;
    BunsekiGraphElement* head;
    BunsekiGraphElement* last;
    // A line has a node for every bar of its chart: they live in pool blocks.
    KeisenPoolChain<BunsekiGraphElement> nodes;
};

class BunsekiGraphListList : public ZListX {
public:
    BunsekiGraphListList();
    ~BunsekiGraphListList() override;
    BunsekiGraphList* CreateBunsekiGraphList();
    // The first line with that name, null when none.
    BunsekiGraphList* SearchName(const char* name);
};

// A geometric pen with flat ends: style 0 solid, 1 the dash pattern 6,3,3,3,3,3, 2 the
// dots 2,2; null for any other style.
HPEN CreateBunsekiPen(int lineStyle, int width, COLORREF color);

// Empties `lines` and appends, for each shown definition, a line with one node per bar
// of `bars` (newest first), its pen in the dark colour when darkTheme is set.
void CreateBunsekiGraphList(KeisenList* bars, const BunsekiList* definitions,
                            BunsekiGraphListList* lines, int darkTheme);
// Empties the value text of every node of every line.
void ClearBunsekiGraphText(BunsekiGraphListList* lines);
