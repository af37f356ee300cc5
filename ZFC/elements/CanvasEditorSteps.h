// Inside the library only: the steps the canvas editors share with the element they edit
// (formula flag and references, written decimals, coloured characters, redraw) and the
// insertion of a cell reference at the caret.
#pragma once

#include <windows.h>

#include <string>

class ZPanelControlElement;
class ZPanelSuusikiEditElement;
class ZRichEditCell;

namespace canvasedit {

ZPanelSuusikiEditElement* AsFormula(ZPanelControlElement* element);
ZRichEditCell* AsCell(ZPanelControlElement* element);

// A text starting with '=' sets the formula flag and rebuilds the referenced cells;
// any other text clears both.
void FormulaStep(ZPanelSuusikiEditElement* element, const std::string& text);
// A number text written with decimals gives an element without a decimal-place count
// that count (at most 8).
void DecimalStep(ZPanelSuusikiEditElement* element, const std::string& text);
// The element drawn again into its back buffer and its window invalidated.
void Redraw(ZPanelControlElement* element);

// Colours the characters of the rich edit from the cell's coloured characters, those
// that differ from `normal`; a refused format is reported once per call.
void ApplyCellColours(HWND edit, ZRichEditCell* cell, COLORREF normal);
// Rebuilds the cell's coloured characters from the rich edit's text when the cell
// already holds some; a refused read is reported once per call.
void ReadCellColours(HWND edit, ZRichEditCell* cell);

// Replaces the selection with `reference` and puts the caret after it.
void InsertAtCaret(HWND edit, const char* reference);

}  // namespace canvasedit
