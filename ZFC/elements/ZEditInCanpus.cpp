// The plain canvas editors: single-line, formula and multi-line, and the panel that
// holds the rich editor. The rich editors are in ZRichEditInCanpus.cpp.
#include "ZEditInCanpus.h"

#include "ZPanelControlElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "elements/CanvasEditorSteps.h"
#include "controls/EditRules.h"
#include "controls/EditText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
// The high bit of the key state means the key is down; the low bit is only its toggle.
bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }
}  // namespace

// --- single-line ---

ZEditInCanpus::ZEditInCanpus(char* caption, int left, int top, int width, int height)
    : ZEdit(caption, left, top, width, height)
{
    GetFontable()->SetFontSize(10);
}

void ZEditInCanpus::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(),
                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, parent, id);
    // The limit binds what the user types or pastes; text set by the program is not cut by it.
    SendMessageA(GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(maxStr), 0);
}

LRESULT ZEditInCanpus::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Focus and key handlers answer 1 to let the native edit go on with the message and 0 when it
    // has been dealt with. Mouse moves reach the native edit whatever the handler does.
    switch (msg) {
    case WM_SETFOCUS:
        return HandleThenMaybeNative(OnSetFocus(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        return HandleThenMaybeNative(OnKillFocus(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        return HandleThenMaybeNative(OnKeyDown(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_CHAR:
        return HandleThenMaybeNative(OnChar(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    default:
        // Destruction and timers included: the area's editors live as long as its window.
        return CallNative(hwnd, msg, wParam, lParam);
    }
}

std::string ZEditInCanpus::WholeText(HWND hwnd) { return edit::WindowTextOf(hwnd); }

void ZEditInCanpus::PullCaption()
{
    if (ZPanelControlElement* element = GetListenerElm()) SetCaption(element->GetCaption());
}

void ZEditInCanpus::PushTextTo(ZPanelControlElement* element, HWND hwnd)
{
    if (element) element->SetCaption(WholeText(hwnd).c_str());
}

LRESULT ZEditInCanpus::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    // The element's caption is fetched on each focus, as one editor can be pointed at different
    // elements in turn.
    PullCaption();
    DetachForNumberOnly(hwnd);
    return 1;
}

LRESULT ZEditInCanpus::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    // The element is looked up once, before the clean-ups. It gets the text first and the focus
    // loss second, so its handler already finds the new caption.
    ZPanelControlElement* element = GetListenerElm();
    PushTextTo(element, hwnd);
    FocusLostCleanUps(hwnd);
    if (element) element->OnKillFocus(element->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    // The listener lasts for one editing session and has to be set again for the next.
    charChangeListener = nullptr;
    return 1;
}

void ZEditInCanpus::OnEnChange()
{
    if (charChangeListener)
        SendMessageA(charChangeListener, WM_COMMAND, ZEDIT_TEXT_CHANGED,
                     reinterpret_cast<LPARAM>(this));
}

LRESULT ZEditInCanpus::OnCommand(HWND, WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == EN_CHANGE) OnEnChange();
    return 0;
}

LRESULT ZEditInCanpus::OnChar(HWND, WPARAM ch, LPARAM)
{
    // The native edit pastes on the Ctrl+V character, which the key's translation
    // brings after the key itself went to the canvas: that paste would be a second one.
    bool drop = canvasPastes && ch == 0x16;
    // The mark is good for one character only.
    canvasPastes = false;
    return drop ? 0 : 1;
}

// Decides for each key whether the canvas or the editor gets it. Return, Up and Down leave the
// editor; Left, Right and Ctrl+V leave only from the caret positions tested below; the rest goes
// to ZEdit.
LRESULT ZEditInCanpus::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    // Cleared on each key, so that a mark whose character never came cannot swallow a later paste.
    canvasPastes = false;
    if (key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
        // Return travels as the key code held in susumuIchi; the parent does not see VK_RETURN
        // itself.
        if (key == VK_RETURN) key = static_cast<WPARAM>(susumuIchi);
        SendKeyToParent(hwnd, key, reinterpret_cast<LPARAM>(hwnd));
        if (charChangeListener)
            SendMessageA(charChangeListener, WM_COMMAND, ZEDIT_NAVIGATION_KEY,
                         reinterpret_cast<LPARAM>(this));
        return 0;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE || CtrlHeld()) {
        // Zero means the key stays here. In "abc", Right is sent on only with the caret behind the
        // c, and Left only in front of the a.
        WPARAM sent = 0;
        if (key == VK_RIGHT && CaretAtEnd(hwnd)) sent = VK_RIGHT;
        else if (key == VK_LEFT && CaretAtStart(hwnd)) sent = VK_LEFT;
        else if (key == 'V' && CtrlHeld() && CaretAtStart(hwnd)) sent = 'V';  // the canvas pastes
        if (sent) {
            // Marked before the key is sent, so that OnChar drops the Ctrl+V character that
            // follows. An arrow leaves the mark cleared.
            canvasPastes = sent == 'V';
            SendKeyToParent(hwnd, sent, reinterpret_cast<LPARAM>(hwnd));
            return 0;
        }
        if (key == VK_LEFT || key == VK_RIGHT) return 1;  // moves the caret
    }
    return ZEdit::OnKeyDown(hwnd, key, keyData);
}

// --- formula ---

void ZSuusikiEdit::OnEnChange()
{
    HWND hwnd = GetHWND();
    // The referenced element mirrors the text at each change, not just when the focus goes.
    if (sansyoElm) {
        sansyoElm->SetCaption(WholeText(hwnd).c_str());
        canvasedit::Redraw(sansyoElm);
    }
    if (!suusikiMode) {
        // Only the start of the text is tested, so 7 characters and the terminator are enough;
        // GetWindowTextA cuts the rest. The mode is switched on here and not off again while
        // editing: OnKillFocus resets it.
        char head[8] = {};
        GetWindowTextA(hwnd, head, sizeof head);
        if (edit::IsFormula(head)) suusikiMode = 1;
    }
}

LRESULT ZSuusikiEdit::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (ZPanelControlElement* element = GetListenerElm()) {
        std::string text = WholeText(hwnd);
        element->SetCaption(text.c_str());
        // Null for an element of another kind, which then gets the caption without the formula and
        // decimal steps.
        if (ZPanelSuusikiEditElement* formula = canvasedit::AsFormula(element)) {
            canvasedit::FormulaStep(formula, text);
            canvasedit::DecimalStep(formula, text);
        }
    }
    ZEditInCanpus::OnKillFocus(hwnd, wParam, lParam);
    if (ZPanelControlElement* element = GetListenerElm())
        element->OnKillFocus(element->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    // Drops the mirrored element and the formula mode, so that the next session starts without
    // them.
    sansyoElm = nullptr;
    suusikiMode = 0;
    return 1;
}

void ZSuusikiEdit::ConnectCell(char* reference)
{
    // A cell reference is inserted only once the text has been recognised as a formula; in plain
    // text a click on a cell changes nothing.
    if (suusikiMode && reference) canvasedit::InsertAtCaret(GetHWND(), reference);
}

// --- multi-line ---

ZEditMultiLine::ZEditMultiLine(char* caption, int left, int top, int width, int height)
    : ZEdit(caption, left, top, width, height)
{
    GetFontable()->SetFontSize(10);
}

void ZEditMultiLine::Show(HWND parent, int id)
{
    DWORD style = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE;
    // Without ES_AUTOHSCROLL a multi-line edit wraps its lines, so the scroll bar form wraps and
    // the other scrolls sideways.
    style |= viewScroll ? WS_VSCROLL : ES_AUTOHSCROLL;
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), style, parent, id);
    SendMessageA(GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(maxStr), 0);
}

LRESULT ZEditMultiLine::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (msg == WM_SETFOCUS) OnSetFocus(hwnd, wParam, lParam);
        else OnKillFocus(hwnd, wParam, lParam);
        // The native edit has to see both focus messages, since it creates and destroys its caret
        // on them.
        return CallNative(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        return HandleThenMaybeNative(OnKeyDown(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    default: return CallNative(hwnd, msg, wParam, lParam);
    }
}

LRESULT ZEditMultiLine::OnSetFocus(HWND, WPARAM, LPARAM)
{
    if (ZPanelControlElement* element = GetListenerElm()) SetCaption(element->GetCaption());
    return 1;
}

LRESULT ZEditMultiLine::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    if (ZPanelControlElement* element = GetListenerElm()) {
        // The caption is stored before the element hears of the focus loss, so its handler works
        // with the new text.
        element->SetCaption(edit::WindowTextOf(hwnd).c_str());
        element->OnKillFocus(element->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return 1;
}

LRESULT ZEditMultiLine::OnKeyDown(HWND hwnd, WPARAM key, LPARAM)
{
    // The control grows by 20 pixels before the native edit inserts the new line, which then has
    // room.
    if (key == VK_RETURN && expandEdit) Move(GetLeft(), GetTop(), GetWidth(), GetHeight() + 20, 1);
    auto self = reinterpret_cast<LPARAM>(hwnd);
    if (key == VK_UP || key == VK_DOWN) {
        LRESULT line = HIWORD(edit::FindCaret(hwnd).charFromPos);
        LRESULT last = SendMessageA(hwnd, EM_GETLINECOUNT, 0, 0) - 1;
        if ((key == VK_UP && line == 0) || (key == VK_DOWN && line == last))
            SendKeyToParent(hwnd, key, self);
    }
    if ((key == VK_LEFT && CaretAtStart(hwnd)) || (key == VK_RIGHT && CaretAtEnd(hwnd)))
        SendKeyToParent(hwnd, key, self);
    return 1;  // every key also moves or edits in the editor
}

void ZEditMultiLine::SetText(char* text) { ZEditAppendText(GetHWND(), text, maxStr); }

// --- the rich editor's panel ---

ZRichEditPanel::ZRichEditPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      edit(new ZRichEditInCanpus(caption, left, top, width, height))
{
    edit->SetPn(this);
    GetBackGroundC()->SetDefCr(0xFF0000);
    GetPenC()->SetDefCr(0xFF0000);
}

ZRichEditPanel::~ZRichEditPanel()
{
    // The window goes before the object, so that no message can reach a deleted editor.
    DestroyOwnedWindow(edit);
    delete edit;
}

void ZRichEditPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZRichEditPanel", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              parent, id));
}

LRESULT ZRichEditPanel::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    // The editor is a child window and can only be created once the panel has its handle.
    edit->Show(hwnd, ZRICHEDIT_PANEL_EDIT_ID);
    return 0;
}

// A panel of 200 by 100 gives an editor of 204 by 104 placed at (-2,-2), so 2 pixels are clipped
// on each side.
LRESULT ZRichEditPanel::OnSize(HWND, WPARAM, LPARAM lParam)
{
    // The editor's client edge lies just outside the panel.
    if (edit->GetHWND()) edit->Move(-2, -2, LOWORD(lParam) + 4, HIWORD(lParam) + 4, 1);
    return 0;
}

void ZRichEditPanel::Draw(HDC hdc, RECT* rect) { gdi::Frame(hdc, *rect, GetPenC()->GetDefCr()); }

LRESULT ZRichEditPanel::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Keys sent up by the editor stop at the panel, its direct parent, and have to be handed on to
    // reach the canvas side.
    return PassToParent(hwnd, WM_KEYDOWN, wParam, lParam);
}

LRESULT ZRichEditPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}
