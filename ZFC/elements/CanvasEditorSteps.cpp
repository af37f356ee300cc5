/*
 * Carries an edited text and its character colours between an edit window and the canvas element
 * behind it. FormulaStep and DecimalStep derive the element's formula state and decimal places
 * from the text. ApplyCellColours and ReadCellColours are opposites: one walks the cell's list and
 * colours the rich edit, the other walks the rich edit's text and refills the list, with one entry
 * per character in both.
 */
#include "elements/CanvasEditorSteps.h"

#include <richedit.h>

#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZModalHook.h"
#include "ZNumberText.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSjisText.h"
#include "ZSuusikiRowColList.h"
#include "controls/EditRules.h"
#include "controls/EditText.h"

namespace canvasedit {

// Gives null for an element of another kind, which FormulaStep and DecimalStep accept and ignore.
ZPanelSuusikiEditElement* AsFormula(ZPanelControlElement* element)
{
    return dynamic_cast<ZPanelSuusikiEditElement*>(element);
}

ZRichEditCell* AsCell(ZPanelControlElement* element)
{
    return dynamic_cast<ZRichEditCell*>(element);
}

void FormulaStep(ZPanelSuusikiEditElement* element, const std::string& text)
{
    if (!element) return;
    if (edit::IsFormula(text)) {
        element->IsSuusikiBl(1);
        element->SubstringSuusikiRowColList();
        return;
    }
    element->IsSuusikiBl(0);
    element->GetSuusikiRowColList()->Release();
    element->GetSuusikiRowColList()->initialize();
}

void DecimalStep(ZPanelSuusikiEditElement* element, const std::string& text)
{
    // A count of -1 means none has been set; any other count is kept, whatever the text shows.
    if (!element || !isSuujiMinus(text.c_str()) || element->GetKanmaIchi() != -1) return;
    int places = edit::WrittenDecimals(text);
    if (places > 0) element->SetKanmaIchi(places);
}

void Redraw(ZPanelControlElement* element)
{
    if (!element) return;
    element->Draw(element->GetMemHDC());
    // FALSE leaves the background unerased, which avoids a blank flash before the repaint.
    if (element->GetHWND()) InvalidateRect(element->GetHWND(), nullptr, FALSE);
}

namespace {
// The format call for the colour of the selection (the 60-byte CHARFORMAT).
CHARFORMATA ColourFormat(COLORREF colour)
{
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    // With CFE_AUTOCOLOR absent from the effects, the control uses crTextColor instead of the
    // system text colour.
    format.dwEffects = 0;
    format.crTextColor = colour;
    return format;
}

void SelectChars(HWND edit, LONG from, LONG to)
{
    CHARRANGE range{from, to};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
}  // namespace

void ApplyCellColours(HWND edit, ZRichEditCell* cell, COLORREF normal)
{
    if (!cell || !cell->GetFontInfoLi() || cell->GetFontInfoLi()->GetCount() == 0) return;
    bool reported = false;
    LONG i = 0;
    for (ZListXElement* e = cell->GetFontInfoLi()->GetFirstElement(); e;
         e = e->GetNextElement(), ++i) {
        if (e == cell->GetFontInfoLi()->GetDummyElement()) break;
        auto* entry = static_cast<ZFontInfoListXElement*>(e);
        // Skipping an entry still advances i in the loop header, so entry 3 always colours the
        // range 3 to 4. Losing that step would shift every later colour.
        if (entry->GetCr() == normal) continue;
        SelectChars(edit, i, i + 1);
        CHARFORMATA format = ColourFormat(entry->GetCr());
        LRESULT ok =
            SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        if (!ok && !reported) {
            // One notice for the whole text, not one box per character.
            reported = true;
            ZMessageBoxA(edit, "失敗です", "Error", MB_OK);
        }
    }
    // Collapses the selection to the start, so the last coloured character does not stay
    // highlighted.
    SelectChars(edit, 0, 0);
}

void ReadCellColours(HWND edit, ZRichEditCell* cell)
{
    ZFontInfoListX* list = cell ? cell->GetFontInfoLi() : nullptr;
    if (!list || list->GetCount() == 0) return;
    list->Release();
    list->initialize();
    const std::string text = edit::WindowTextOf(edit);
    bool reported = false;
    LONG index = 0;
    // The index counts characters while p moves by bytes: a one-byte character followed by a
    // two-byte one puts the third character at index 2 but byte 3.
    for (const char* p = text.c_str(); *p; ++index) {
        SelectChars(edit, index, index + 1);
        CHARFORMATA format = ColourFormat(0);
        LRESULT mask =
            SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        if (!mask && !reported) {
            reported = true;
            ZMessageBoxA(edit, "EM_GETCHARFORMAT失敗です", "Error", MB_OK);
        }
        size_t bytes = sjis::CharLen(p);
        // Added even when the format could not be read, so the entries stay in step with the
        // characters.
        ZFontInfoListXElement* entry = list->CreateElm();
        entry->SetCr(format.crTextColor);
        entry->SetModiStr(std::string(p, bytes).c_str());
        p += bytes;
    }
}

void InsertAtCaret(HWND edit, const char* reference)
{
    // The start is read before the replacement, since the selection changes with it. With the
    // selection starting at 5 and the reference "B12", the caret ends at 8.
    DWORD start = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(reference));
    DWORD caret = start + static_cast<DWORD>(lstrlenA(reference));
    SendMessageA(edit, EM_SETSEL, caret, caret);
}

}  // namespace canvasedit
