// What the chart element style page shows and applies, without its window: the values of
// a drawing tool read from a chart's style record, the reset values of a tool, and the
// page's values written back into the four charts' records (or, with the selection tool,
// into the selected drawn objects).
#pragma once

#include <windows.h>

#include <string>

struct GraphStyle;

struct CtrlPropValues {
    std::string font, size, sensyu;  // face, size as text, line style name
    COLORREF colour = 0;
    bool fontOn = false, sizeOn = false, sensyuOn = false, colourOn = false, resetOn = false;
    bool radiosOn = false;
    int yoko = 0;  // the horizontal position chosen: 1 左, 2 中央, 3 固定, 0 none
    // The colour was chosen on the page: the selection tool gives it to the selected
    // objects only then (the page shows no colour of theirs, so an untouched one says
    // nothing about them).
    bool colourChanged = true;
};

// The page's controls for the tool (0 none, 1 .. 9) from the style record.
CtrlPropValues CtrlPropOfTool(const GraphStyle& style, int tool);
// 初期値に戻す: the values the tool starts with (the enabled states stay as they are).
CtrlPropValues CtrlPropReset(const CtrlPropValues& shown, int tool);
// Writes the values into the tool's fields of the four records. With the selection tool
// the selected drawn objects of the four records' lists take them instead; the answer is
// then the number of objects changed (for one undo step), else 0.
int ApplyCtrlProp(GraphStyle* const styles[4], int tool, const CtrlPropValues& values);
