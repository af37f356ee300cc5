// Native "EDIT" windows as framework controls. The object creates the native edit (or
// binds one made elsewhere) and subclasses it, so that focus changes, keys, characters,
// timers and mouse moves pass through the framework before the native edit sees them;
// the native edit does the text editing itself.
//
// A handler that returns nonzero lets the native edit have the message as well; 0
// consumes it. The base edit consumes only what it sends on to its parent:
// - Enter (as Down), Up, Down and Tab go to the parent as WM_KEYDOWN with the edit
//   object as lParam; Right with the caret at the end goes as Down, Left at the start
//   as Up; F3 and F4 go with their own key data;
// - on focus loss it cuts leading zeros (IsCutZero) and writes the text back
//   (IsHankakuNum), whole;
// - number-only (ES_NUMBER, no input method while focused) and no-Japanese (no input
//   method at all) modes share one saved input context.
//
// Colours: the edit never paints its own colours. A parent that colours its edits
// answers WM_CTLCOLOREDIT with ZEdit::AnswerCtlColorEdit, which uses the colours and
// brush the edit holds (ChangeBuckColor, ChangeFontColor).
//
// The variants below change one thing each: window style, the keys they send away, the
// input method on focus, or how they report focus to a host box (their listener
// control) or their parent.
#pragma once

#include <windows.h>
#include <imm.h>

#include <memory>

#include "Popupable.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZPanelControlElement;
class ZPopupControl;

// WM_COMMAND low words of the edit family.
constexpr int ZEDIT_TEXT_CHANGED = 32917;    // an editor's or a box's text changed
constexpr int ZEDIT_NAVIGATION_KEY = 32919;  // an editor sent a navigation key away
constexpr int ZEDIT_HANKAKU_LEFT = 32908;    // a borderless half-width edit lost the focus

// Input-method conversion modes the reading and half-width edits set.
constexpr DWORD ZEDIT_KATAKANA_MODE = IME_CMODE_NATIVE | IME_CMODE_KATAKANA;   // 3
constexpr DWORD ZEDIT_HIRAGANA_MODE = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;  // 9

class ZFC_API ZEdit : public ZControl {
public:
    ZEdit(char* caption, int left, int top, int width, int height);
    // Deletes font and brush. The window stays (its owner destroys it first); a window
    // still bound to this object gets its own procedure back.
    ~ZEdit() override;

    void Show(HWND parent, int id) override;
    // Binds and subclasses the window put into the object (SetHWND) by its creator.
    void initialize();

    virtual LRESULT OnIME_Composition(HWND hwnd, WPARAM wParam, LPARAM flags);
    // Makes the font from the Fontable and gives it to the window (no redraw).
    virtual void Fontinitialize();
    void UpdateFont() { Fontinitialize(); }

    int isReadOnly();
    void SetReadOnly(int on);
    int isNumberOnly();
    // Digits only through the native filter, and no input method while focused.
    void SetNumberOnly(int on);
    // No input method until switched off again.
    void SetNoJapanese(int on);
    void SetBorder(int on);
    void SetESRight(int on);
    void SetESCenter(int on);

    // Colours the parent uses when it answers WM_CTLCOLOREDIT; neither repaints.
    void ChangeBuckColor(COLORREF colour);
    void ChangeFontColor(COLORREF colour) { fontColor = colour; }
    COLORREF GetBuckColor() const { return buckColor; }
    COLORREF GetFontColor() const { return fontColor; }
    HBRUSH GetDefBrush() const { return brush; }
    // The parent's answer to WM_CTLCOLOREDIT(dc, edit window): the edit's colours set
    // on the DC (opaque) and its brush; null for a window without an edit object.
    static HBRUSH AnswerCtlColorEdit(WPARAM dc, LPARAM editWindow);

    // The edit whose text gets the reading of finished Japanese input (not owned).
    ZEdit* GetFuriganaEdit() const { return furiganaEdit; }
    void SetFuriganaEdit(ZEdit* edit) { furiganaEdit = edit; }
    int IsCutZero() const { return cutZero; }
    void IsCutZero(int on) { cutZero = on; }
    int IsHankakuNum() const { return hankakuNum; }
    void IsHankakuNum(int on) { hankakuNum = on; }
    // The host box told of focus and keys (not owned).
    void SetListener(ZControl* control) { listener = control; }
    ZControl* GetListener() const { return listener; }
    // The canvas element this edit is editing (not owned).
    void SetListenerElm(ZPanelControlElement* element) { listenerElm = element; }
    ZPanelControlElement* GetListenerElm() const { return listenerElm; }

    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    LRESULT OnChar(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // Creates the native window with the id as child identifier and the parent's
    // instance; a failure shows "CreateWindow:error" with the error number. Then binds.
    void CreateNative(DWORD exStyle, const char* className, const char* text, DWORD style,
                      HWND parent, int id);
    // The native procedure saved at subclassing.
    LRESULT CallNative(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Routes a message to its handler and on to the native edit when it returns nonzero.
    LRESULT HandleThenMaybeNative(LRESULT handled, HWND hwnd, UINT msg, WPARAM w, LPARAM l);
    // Where the caret lies: the EM_CHARFROMPOS result at the caret against the length
    // of its line (only the first line can match, as the result carries the line).
    bool CaretAtEnd(HWND hwnd);
    bool CaretAtStart(HWND hwnd);
    // The focus-loss clean-ups: leading zeros, the text written back, input method back.
    void FocusLostCleanUps(HWND hwnd);
    // Number-only windows lose their input method while focused.
    void DetachForNumberOnly(HWND hwnd);
    void SetStyleBit(DWORD bit, int on);
    void SendKeyToParent(HWND hwnd, WPARAM key, LPARAM lParam);
    WNDPROC GetPrevProc() const { return prevProc; }

private:
    WNDPROC prevProc = nullptr;
    ZEdit* furiganaEdit = nullptr;
    int cutZero = 0;
    int hankakuNum = 0;
    HFONT font = nullptr;     // owned; replaced by Fontinitialize
    HIMC savedImc = nullptr;  // the context detached by the number-only or no-Japanese mode
    ZControl* listener = nullptr;
    ZPanelControlElement* listenerElm = nullptr;
    HBRUSH brush = nullptr;  // owned; made by ChangeBuckColor
    COLORREF buckColor = 0xFFFFFF;
    COLORREF fontColor = 0x242424;
};

// Table entry: Enter, Up and Down, and Right or Left at the ends of the text go to the
// parent with the edit's window as lParam (Right as Down, Left as Up); the parent's
// answer decides whether the native edit gets the key too.
class ZFC_API ZHyounoEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
};

// The same keys as ZHyounoEdit without a border, Right and Left kept as they are, and
// always consumed.
class ZFC_API ZTableInEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
};

// Katakana entry (readings): the input method is opened in katakana mode on focus, put
// back into katakana when the user switches it, and left in full-width hiragana.
class ZFC_API ZFuriganaEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int IsImeChanged() const { return imeChanged; }

private:
    int imeChanged = 0;
    DWORD savedConversion = 0;
    DWORD savedSentence = 0;
};

// Half-width entry: no input method from the first focus on; keys also reach the host
// box (listener control).
class ZFC_API ZHankakuEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The window told with ZEDIT_HANKAKU_LEFT when a borderless half-width edit is left.
    void SetListenerhWnd(HWND hwnd) { listenerHwnd = hwnd; }
    HWND GetListenerhWnd() const { return listenerHwnd; }
    int IsImeChanged() const { return imeChanged; }

protected:
    void RestoreModes(HWND hwnd);

private:
    int imeChanged = 0;
    DWORD savedConversion = 0;
    DWORD savedSentence = 0;
    HWND listenerHwnd = nullptr;
};

// Half-width without a border; focus changes go to the parent as WM_COMMAND(id) and to
// the host box, and leaving tells the listener window (ZEDIT_HANKAKU_LEFT).
class ZFC_API ZNoBorderHankakuEdit : public ZHankakuEdit {
public:
    using ZHankakuEdit::ZHankakuEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZNoBorderHankakuKeyEdit : public ZNoBorderHankakuEdit {
public:
    using ZNoBorderHankakuEdit::ZNoBorderHankakuEdit;
};

// The general child of the framed boxes: no border, focus and keys told to the host box
// and focus changes to the parent as WM_COMMAND(id).
class ZFC_API ZNoBorderEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// Multi-line text with the native keys; leaving is told to the parent and the host box.
class ZFC_API ZMultiLineEdit : public ZEdit {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetMaxStr(int limit) { maxStr = limit; }
    int GetMaxStr() const { return maxStr; }

protected:
    void ShowMultiLine(HWND parent, int id, DWORD extraStyle);

private:
    int maxStr = 65536;
};

class ZFC_API ZMultiLineVScrollEdit : public ZMultiLineEdit {
public:
    using ZMultiLineEdit::ZMultiLineEdit;
    void Show(HWND parent, int id) override;
};

// A multi-line text view with a scroll bar that text is appended to (SetText).
class ZFC_API ZEditBox : public ZEdit {
public:
    ZEditBox(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void SetMaxStr(int limit) { maxStr = limit; }
    int GetMaxStr() const { return maxStr; }
    // Appends at the end and scrolls to the bottom; a text already past the limit is
    // emptied first.
    void SetText(char* text);

private:
    int maxStr = 65536;
};

// An edit with a list pop-up that it creates below itself (50 pixels high, as wide as the
// edit) at its first focus; it never moves, hides or fills it afterwards.
class ZFC_API ZPopupEdit : public ZEdit {
public:
    ZPopupEdit(char* caption, int left, int top, int width, int height);
    // Destroys the pop-up's window and deletes it.
    ~ZPopupEdit() override;
    void Show(HWND parent, int id) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPopupControl* GetPopUp() const { return popUp.get(); }

private:
    std::unique_ptr<ZPopupControl> popUp;
};

// An edit with an explanation pop-up (Popupable) that unfolds at its top right after
// the pointer has rested on it for the hover delay and folds 200 ms after it leaves.
class ZFC_API ZPopupEditX : public ZEdit, public Popupable {
public:
    using ZEdit::ZEdit;
    void Show(HWND parent, int id) override;
    // Tracks the pointer with the mouse captured until it leaves the edit.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowPopupEdit(HWND parent, int id, DWORD style);

private:
    std::shared_ptr<int> life = std::make_shared<int>(0);  // watched by the hover loop
};

class ZFC_API ZNoBorderPopupEditX : public ZPopupEditX {
public:
    using ZPopupEditX::ZPopupEditX;
    void Show(HWND parent, int id) override;
};

// The append of ZEditBox::SetText and ZEditMultiLine::SetText on any edit window.
ZFC_API void ZEditAppendText(HWND edit, const char* text, int limit);
