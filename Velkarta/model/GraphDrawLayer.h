// The drawn objects of one period chart as its plot area sees them (PlotObjects): the
// owning list, the three reference lists refilled on every paint (shown objects, texts,
// memos), the object under the pointer, the tools that place objects (3 high/low label,
// 4 day count, 5 price range, 6 line, 7 text, 8 memo) and selection (9 and the others).
//
// After a Press that answers notice 138, PlacedObject() is the object that was placed or
// changed, for the home panel to record as a step; after notice 147, ClickedMemo() is the
// memo the memo tool clicked. The text tool types into a PlotTextEditor that the plot area's
// window provides.
#pragma once

#include <windows.h>

#include <string>

#include "GraphDraw.h"
#include "PlotObjects.h"

// The colour, point size and face an editor writes in.
struct PlotTextFont {
    COLORREF colour = 0;
    int size = 0;
    std::string face;
};

// The in-place editor of the text tool.
class PlotTextEditor {
public:
    virtual ~PlotTextEditor() = default;
    // Shows the editor at (x, y), 250 x 100, with the text and font, and focuses it.
    virtual void Open(int x, int y, const char* text, COLORREF colour, int size, const char* face) = 0;
    // The text typed (at most 4,095 bytes).
    virtual std::string Text() = 0;
    // Empties the editor's text.
    virtual void Clear() = 0;
    // The font the text is written in.
    virtual PlotTextFont Font() = 0;
};

// Notices of the plot area to its listener (the plot area's kPlotObjectPlaced and
// kPlotMemoClicked).
constexpr int kLayerObjectPlaced = 138;
constexpr int kLayerMemoClicked = 147;

class GraphDrawLayer : public PlotObjects {
public:
    GraphDrawLayer() = default;

    GraphDrawList& List() { return list; }
    void SetEditor(PlotTextEditor* e) { editor = e; }
    GraphDrawElement* PlacedObject() const { return placed; }
    GraphDrawElement* ClickedMemo() const { return clickedMemo; }
    GraphDrawElement* Hovered() const { return hovered; }
    // The object a two-click tool is building (null between placements).
    GraphDrawElement* Building() const { return building; }
    // Forgets the text being typed or changed (the editor lost the focus to another window).
    void CancelText();
    // Forgets every object it points at (the list is about to be rebuilt).
    void Forget();
    // The id a new object gets: one above the last object's id and the list's
    // idsInDocument (1 for the first).
    int NextId() const;

    void Paint(HDC dc, const RECT& client, GraphStyle* style, KeisenElm* firstVisible,
               KeisenElm* lastVisible) override;
    bool Hover(HDC dc, const RECT& client, GraphStyle* style, int tool, int x, int y) override;
    bool HasHovered() override { return hovered != nullptr; }
    void ClearHover() override { hovered = nullptr; }
    PlotPressResult Press(int tool, const PlotPointer& at, GraphStyle* style) override;
    void Track(HDC dc, const RECT& client, GraphStyle* style, int tool, const PlotPointer& at) override;
    void DeleteSelected() override { list.HideSelected(); }

private:
    GraphPaintContext Context(HDC dc, const RECT& client, GraphStyle* style) const;
    PlotPressResult PressHovered(int tool, const PlotPointer& at, GraphStyle* style);
    PlotPressResult PressTool(int tool, const PlotPointer& at, GraphStyle* style);
    PlotPressResult PressText(const PlotPointer& at, GraphStyle* style);
    void Rewrite(GraphDrawElement* e, const std::string& text);
    PlotPressResult Place(GraphDrawElement* e);
    // y of the bar's truncated low on the last painted plot.
    int LowY(const KeisenElm* bar, const GraphStyle* style) const;

    GraphDrawList list;
    GraphDrawWrapList shown, memos, texts;
    GraphDrawElement* hovered = nullptr;
    GraphDrawElement* building = nullptr;
    GraphDrawElement* placed = nullptr;
    GraphDrawElement* clickedMemo = nullptr;
    GraphDrawElement* editing = nullptr;  // the text object the editor changes
    KeisenElm* anchor = nullptr;
    KeisenElm* firstVisible = nullptr;
    RECT plot{};
    int editOffset = 0;
    PlotTextEditor* editor = nullptr;
};
