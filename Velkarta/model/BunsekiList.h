// Analysis line definitions: one BunsekiElement per row of bunsekitb, in table order.
#pragma once

#include <windows.h>

#include "ZListX.h"

class BunsekiElement : public ZListXElement {
public:
    BunsekiElement();
    // Shown, colour 0, width 1, solid, kind 0, empty texts, dark colour 0.
    void initialize() override;
    // Copies every field except the links.
    void CopyFields(const BunsekiElement& from);

    const char* GetName() const { return name; }
    void SetName(const char* text);
    int isView() const { return view; }
    void isView(int v) { view = v; }
    COLORREF GetColor() const { return color; }
    void SetColor(COLORREF cr) { color = cr; }
    const char* GetSiki() const { return siki; }
    void SetSiki(const char* text);
    int GetWidth() const { return width; }
    void SetWidth(int v) { width = v; }
    // 0 solid, 1 dash pattern, 2 dots.
    int GetLineStyle() const { return lineStyle; }
    void SetLineStyle(int v) { lineStyle = v; }
    // 1 half-value line, 2 lagging span, 3 leading span 1, 4 leading span 2.
    int GetKind() const { return kind; }
    void SetKind(int v) { kind = v; }
    const char* GetParamText() const { return paramText; }
    void SetParamText(const char* text);
    const char* GetSonotaText() const { return sonotaText; }
    void SetSonotaText(const char* text);
    COLORREF GetDarkColor() const { return darkColor; }
    void SetDarkColor(COLORREF cr) { darkColor = cr; }

private:
    void Clear();

    char name[128];
    int view;
    COLORREF color;
    char siki[4096];
    int width;
    int lineStyle;
    int kind;
    char paramText[256];
    char sonotaText[256];
    COLORREF darkColor;
};

class BunsekiList : public ZListX {
public:
    BunsekiList();
    ~BunsekiList() override;
    BunsekiElement* CreateBunsekiElement();
    // Replaces this list's definitions by copies of `from`'s.
    void CopyFrom(const BunsekiList& from);
};

// The most analysis lines a chart takes: more than it can tell apart or list. Each line
// is computed over every bar of the four charts at each load, and the value block at the
// pointer lists the lines' values in 1023 bytes, some fifty lines of the standard names.
// A definition file that gives more is refused whole, and a table that holds more (one
// grown by an older version) gives the charts its first ones only.
constexpr int kMaxBunsekiLines = 64;

class ZSqlElement;

// Empties the list and appends one definition per row of bunsekitb in the open
// analysis database, in result order, at most kMaxBunsekiLines (a table that holds more
// is logged once, DataLog). Returns the SQLite result.
int LoadBunsekiTb(BunsekiList* list, ZSqlElement* db);
