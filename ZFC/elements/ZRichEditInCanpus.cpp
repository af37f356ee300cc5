// The rich canvas editors: the sheet cell's editor with coloured characters and the
// reference editor that mirrors its text into another element.
#include "ZEditInCanpus.h"

#include <richedit.h>

#include "ZPanelControlElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSharedObjects.h"
#include "elements/CanvasEditorSteps.h"
#include "controls/EditRules.h"
#include "controls/EditText.h"

namespace {
// The high bit says the key is down now; the low bit, the toggle state, is masked out.
bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Without ES_MULTILINE the editor holds a single line, so the first line's length is the length of
// the text.
constexpr DWORD kRichStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;

// The selection start and the length of the first line, for the ends-of-text keys.
struct RichCaret {
    LONG start = 0;
    LRESULT firstLineLength = 0;
};

RichCaret FindRichCaret(HWND hwnd)
{
    CHARRANGE range{};
    SendMessageA(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    LRESULT line = SendMessageA(hwnd, EM_LINEFROMCHAR, 0, 0);
    return RichCaret{range.cpMin, SendMessageA(hwnd, EM_LINELENGTH, static_cast<WPARAM>(line), 0)};
}

// True when an arrow key would leave the text: in "abc", Left at 0 or Right at 3. The start of the
// selection is compared, so with "bc" selected Right stays in the editor. Keys other than these
// two give false.
bool AtAnEnd(HWND hwnd, WPARAM key)
{
    RichCaret caret = FindRichCaret(hwnd);
    return (key == VK_LEFT && caret.start == 0) ||
           (key == VK_RIGHT && caret.start == caret.firstLineLength);
}

// Tab, F3 and F4 go to the parent as every framework control sends them; the native
// editor has every other key.
LRESULT BaseKeys(ZControl* control, HWND hwnd, WPARAM key, LPARAM keyData)
{
    // 1 lets the native editor handle the key; 0 means it has been dealt with.
    if (key != VK_TAB && key != VK_F3 && key != VK_F4) return 1;
    control->ZControl::OnKeyDown(hwnd, key, keyData);
    return 0;
}

// The rich editor of a cell's panel, or the formula editor of a formula element.
ZRichEditInCanpus* RichEditorOf(ZRichEditCell* cell)
{
    ZRichEditPanel* panel = cell ? cell->GetRichZEdit() : nullptr;
    return panel ? panel->GetEdit() : nullptr;
}

ZSuusikiEdit* FormulaEditorOf(ZPanelSuusikiEditElement* element)
{
    // Gives null when the element's editor is of another kind, so callers must test the result.
    return element ? dynamic_cast<ZSuusikiEdit*>(element->GetZEdit()) : nullptr;
}

void StoreSelection(HWND hwnd, ZRichEditCell* cell)
{
    // The reply packs start and end into 16 bits each, so this holds for positions up to 65535.
    LRESULT sel = SendMessageA(hwnd, EM_GETSEL, 0, 0);
    cell->SetStartSel(LOWORD(sel));
    cell->SetEndSel(HIWORD(sel));
}
}  // namespace

// --- the sheet cell's editor ---

ZRichEditInCanpus::ZRichEditInCanpus(char* caption, int left, int top, int width, int height)
    : ZEditInCanpus(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0);
}

void ZRichEditInCanpus::Show(HWND parent, int id)
{
    // Loading the library registers the RichEdit20A class, so it must come before CreateNative.
    GetRichEditLibrary();  // loaded on first use
    CreateNative(WS_EX_CLIENTEDGE, "RichEdit20A", "", kRichStyle, parent, id);
    // A rich edit control sends EN_CHANGE only after its event mask asks for it; OnEnChange
    // depends on this.
    edit::AskChangeNotices(GetHWND());
}

LRESULT ZRichEditInCanpus::OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Cleared before the pull, so that a change notice raised by the new text can switch formula
    // mode on again.
    suusikiMode = 0;
    PullCaption();
    DefWindowProcA(hwnd, WM_SETFOCUS, wParam, lParam);
    return 1;
}

LRESULT ZRichEditInCanpus::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    // A single click opens the panel at height 0. The first key grows it, but with Ctrl held it
    // stays closed, so copying a cell does not open its editor.
    if (pn && pn->GetHeight() <= 0 && !CtrlHeld())
        pn->Move(pn->GetLeft(), pn->GetTop(), pn->GetWidth(), pn->GetRealHeight(), 1);
    if (key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        // Enter travels as the key code that GetSusumuIchi gives. The last argument carries this
        // window in place of the usual key data.
        if (key == VK_RETURN) key = static_cast<WPARAM>(GetSusumuIchi());
        SendKeyToParent(hwnd, key, reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE || CtrlHeld()) {
        // Select all, copy, paste and cut go to the parent instead of the native editor, as does
        // an arrow key at the end of the text.
        bool clipboardKey = CtrlHeld() && (key == 'A' || key == 'C' || key == 'V' || key == 'X');
        if (clipboardKey || AtAnEnd(hwnd, key)) {
            SendKeyToParent(hwnd, key, reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
    }
    return BaseKeys(this, hwnd, key, keyData);
}

void ZRichEditInCanpus::OnEnChange()
{
    HWND hwnd = GetHWND();
    if (sansyoElm) {
        sansyoElm->SetCaption(WholeText(hwnd).c_str());
        canvasedit::Redraw(sansyoElm);
    }
    if (!suusikiMode) {
        // Only the head of the text is needed to recognise a formula, so a short buffer will do.
        // The mode is only switched on here; it goes off when focus comes or goes.
        char head[8] = {};
        GetWindowTextA(hwnd, head, sizeof head);
        if (edit::IsFormula(head)) suusikiMode = 1;
    }
}

LRESULT ZRichEditInCanpus::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (ZPanelControlElement* element = GetListenerElm()) {
        // The text, selection and colours are all read before the base handler runs, while the
        // listener and the window still hold this edit.
        std::string text = WholeText(hwnd);
        element->SetCaption(text.c_str());
        if (ZRichEditCell* cell = canvasedit::AsCell(element)) {
            ZPanelSuusikiEditElement* formula = canvasedit::AsFormula(element);
            canvasedit::FormulaStep(formula, text);
            StoreSelection(hwnd, cell);
            RecyncFontList();
            canvasedit::DecimalStep(formula, text);
        }
    }
    ZEditInCanpus::OnKillFocus(hwnd, wParam, lParam);
    // The listener is fetched again, since the steps above may have changed it. It gets this
    // window as the last argument, by which ZPanelTableEditElement::OnKillFocus knows who lost the
    // focus.
    if (ZPanelControlElement* element = GetListenerElm())
        element->OnKillFocus(element->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    sansyoElm = nullptr;
    suusikiMode = 0;
    return 1;
}

void ZRichEditInCanpus::Fontinitialize()
{
    // The font covers the whole text, so it goes on first and the cell's own colours are laid over
    // it.
    ZEdit::Fontinitialize();
    canvasedit::ApplyCellColours(GetHWND(), canvasedit::AsCell(GetListenerElm()),
                                 GetFontable()->GetFontC()->GetDefCr());
}

void ZRichEditInCanpus::RecyncFontList()
{
    // The reverse of Fontinitialize: colours go from the window back to the listening cell, so the
    // edited text must still be there.
    canvasedit::ReadCellColours(GetHWND(), canvasedit::AsCell(GetListenerElm()));
}

void ZRichEditInCanpus::ConnectCell(char* reference)
{
    // Outside formula mode a reference is ignored, so it cannot land in ordinary text.
    if (suusikiMode && reference) canvasedit::InsertAtCaret(GetHWND(), reference);
}

// --- the reference editor ---

void ZSansyoEditInCanpus::Show(HWND parent, int id)
{
    GetRichEditLibrary();
    CreateNative(WS_EX_CLIENTEDGE, "RichEdit20A", "", kRichStyle, parent, id);
    edit::AskChangeNotices(GetHWND());
}

LRESULT ZSansyoEditInCanpus::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    // The flag of the element's own editor is switched off because OnEnChange copies text only
    // while it is off.
    if (ZRichEditInCanpus* rich = RichEditorOf(canvasedit::AsCell(sansyoElm)))
        rich->IsSuusikimodeBl(0);
    else if (ZSuusikiEdit* formula = FormulaEditorOf(canvasedit::AsFormula(sansyoElm)))
        formula->IsSuusikimodeBl(0);
    PullCaption();
    DetachForNumberOnly(hwnd);
    return 1;
}

LRESULT ZSansyoEditInCanpus::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    // Keys go to the mirrored element's window, not to the parent. Without an element the target
    // is null and the key is swallowed.
    HWND target = sansyoElm ? sansyoElm->GetHWND() : nullptr;
    if (key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        if (key == VK_RETURN) key = static_cast<WPARAM>(GetSusumuIchi());
        SendMessageA(target, WM_KEYDOWN, key, reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    if ((key == VK_LEFT || key == VK_RIGHT) && AtAnEnd(hwnd, key)) {
        SendMessageA(target, WM_KEYDOWN, key, reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    return BaseKeys(this, hwnd, key, keyData);
}

void ZSansyoEditInCanpus::OnEnChange()
{
    if (!sansyoElm) return;
    HWND hwnd = GetHWND();
    auto mirror = [&](auto* editor) {
        // Copying stops once the text is a formula: "12" arrives as "1" and then "12", but after
        // IsFormula accepts a text the flag is set and later typing waits for OnKillFocus.
        if (!editor || editor->IsSuusikimodeBl()) return false;
        sansyoElm->SetCaption(WholeText(hwnd).c_str());
        canvasedit::Redraw(sansyoElm);
        if (edit::IsFormula(sansyoElm->PeekCaption())) editor->IsSuusikimodeBl(1);
        return true;
    };
    if (ZRichEditCell* cell = canvasedit::AsCell(sansyoElm)) {
        if (mirror(RichEditorOf(cell)))
            cell->GetRichZEdit()->SetRealHeight(cell->GetRichZEdit()->GetHeight());
        // An element that is a cell is finished here, even if nothing was copied; the formula
        // editor is tried only for other elements.
        return;
    }
    mirror(FormulaEditorOf(canvasedit::AsFormula(sansyoElm)));
}

LRESULT ZSansyoEditInCanpus::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    ZPanelControlElement* element = GetListenerElm();
    if (element) {
        std::string text = WholeText(hwnd);
        element->SetCaption(text.c_str());
        // The listener and the mirrored element are separate links, so the text is written to
        // both.
        if (ZPanelSuusikiEditElement* formula = canvasedit::AsFormula(sansyoElm)) {
            formula->SetCaption(text.c_str());
            canvasedit::FormulaStep(formula, text);
            if (ZRichEditCell* cell = canvasedit::AsCell(sansyoElm)) {
                StoreSelection(hwnd, cell);
                RecyncFontList();
            }
            canvasedit::Redraw(formula);
            canvasedit::DecimalStep(formula, text);
        }
    }
    FocusLostCleanUps(hwnd);
    if (element) element->OnKillFocus(element->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    // Dropped last, because RecyncFontList and the steps above work on it.
    sansyoElm = nullptr;
    return 1;
}

void ZSansyoEditInCanpus::Fontinitialize()
{
    ZEdit::Fontinitialize();
    // The colours come from the mirrored element, not from the listener as in ZRichEditInCanpus.
    canvasedit::ApplyCellColours(GetHWND(), canvasedit::AsCell(sansyoElm),
                                 GetFontable()->GetFontC()->GetDefCr());
}

void ZSansyoEditInCanpus::RecyncFontList()
{
    canvasedit::ReadCellColours(GetHWND(), canvasedit::AsCell(sansyoElm));
}

void ZSansyoEditInCanpus::ConnectCell(char* reference)
{
    // Unlike ZRichEditInCanpus, this editor takes a reference in either mode; only null is
    // ignored.
    if (reference) canvasedit::InsertAtCaret(GetHWND(), reference);
}
