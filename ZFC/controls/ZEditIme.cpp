// The edits that set the input method's mode: katakana readings and half-width entry.
#include "ZEdit.h"

#include "ZImm.h"
#include "ZModalHook.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The window's input context for the calls of one handler, released at scope end. A
// window without a context has no input method to set: the calls are skipped.
class WindowContext {
public:
    // Takes the context of the window as it is at this moment. Each handler makes its own
    // instance, so a context is not held between messages.
    explicit WindowContext(HWND hwnd) : hwnd_(hwnd), imc_(ZImmApi().GetContext(hwnd)) {}
    ~WindowContext()
    {
        if (imc_ && !ZImmApi().ReleaseContext(hwnd_, imc_))
            ZMessageBoxA(hwnd_, "ImmReleaseContextに失敗しました", "エラー", MB_OK);
    }
    // A copy would release the same context a second time.
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;
    HIMC get() const { return imc_; }
    explicit operator bool() const { return imc_ != nullptr; }

    // Needs a context, so callers test the object first. The sentence mode is fetched alongside
    // and dropped.
    DWORD Conversion() const
    {
        DWORD conversion = 0, sentence = 0;
        ZImmApi().GetConversionStatus(imc_, &conversion, &sentence);
        return conversion;
    }
    // Opens the input method in `conversion` mode.
    void OpenIn(DWORD conversion, DWORD sentence) const
    {
        ZImmApi().SetOpenStatus(imc_, TRUE);
        ZImmApi().SetConversionStatus(imc_, conversion, sentence);
    }

private:
    HWND hwnd_;
    HIMC imc_;
};

// The id fills wParam, so for an id below 65536 the notification code in the high word is 0. The
// sender is known by its window in lParam.
void CommandToParent(HWND hwnd, UINT_PTR id)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, id, reinterpret_cast<LPARAM>(hwnd));
}
}  // namespace

// --- katakana readings ---

void ZFuriganaEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS | WS_BORDER, parent,
                 id);
}

// Switches to katakana as the focus arrives. The current modes are read first because OpenIn
// overwrites them. The answer of 1 lets the native edit take the focus as well.
LRESULT ZFuriganaEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    WindowContext imc(hwnd);
    if (imc) {
        ZImmApi().GetConversionStatus(imc.get(), &savedConversion, &savedSentence);
        imc.OpenIn(ZEDIT_KATAKANA_MODE, 0);
    }
    return 1;
}

LRESULT ZFuriganaEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    LRESULT result = ZEdit::OnKeyDown(hwnd, key, keyData);
    // The key went to the parent and will not be typed here, so the mode need not be checked.
    if (!result) return 0;
    WindowContext imc(hwnd);
    // Checked on each key the native edit will get, so a switch made while typing lasts only until
    // the next such key.
    if (imc && imc.Conversion() != ZEDIT_KATAKANA_MODE) {
        // The user switched the mode: readings are katakana.
        imc.OpenIn(ZEDIT_KATAKANA_MODE, 0);
        imeChanged = 1;
    }
    return result;
}

// Leaves the input method in a fixed hiragana mode with single conversion, whatever mode it was in
// on entry.
LRESULT ZFuriganaEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    WindowContext imc(hwnd);
    if (imc) ZImmApi().SetConversionStatus(imc.get(), ZEDIT_HIRAGANA_MODE, IME_SMODE_SINGLECONVERT);
    return 1;
}

// --- half-width entry ---

void ZHankakuEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS | WS_BORDER, parent,
                 id);
}

LRESULT ZHankakuEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    // Not kept: the edit has no input method from its first focus on.
    ZImmApi().AssociateContext(hwnd, nullptr);
    return 1;
}

// The base decides first whether the key goes to the parent. The listener then hears of every key,
// including those, with this edit's window in lParam; the mode is looked at only for keys that
// stay.
LRESULT ZHankakuEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    LRESULT result = ZEdit::OnKeyDown(hwnd, key, keyData);
    if (ZControl* box = GetListener())
        box->OnKeyDown(box->GetHWND(), key, reinterpret_cast<LPARAM>(hwnd));
    if (!result) return 0;
    WindowContext imc(hwnd);
    // Any conversion mode other than 0 is set back to 0 before the native edit sees the key.
    if (imc && imc.Conversion() != 0) {
        imc.OpenIn(0, IME_SMODE_SINGLECONVERT);
        imeChanged = 1;
    }
    return result;
}

// Shared by the loss-of-focus handlers of both half-width edits. Without a context nothing is set.
void ZHankakuEdit::RestoreModes(HWND hwnd)
{
    WindowContext imc(hwnd);
    if (imc) ZImmApi().SetConversionStatus(imc.get(), savedConversion, savedSentence);
}

LRESULT ZHankakuEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    RestoreModes(hwnd);
    return 1;
}

void ZNoBorderHankakuEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS, parent, id);
}

LRESULT ZNoBorderHankakuEdit::OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZHankakuEdit::OnSetFocus(hwnd, wParam, lParam);
    // The same command is sent on gaining and on losing the focus, so it does not tell the parent
    // which of the two happened.
    CommandToParent(hwnd, GetId());
    return 1;
}

// Reports in a fixed order after the modes are set: the parent, then the listener object, then the
// listener window. The last two are optional. The listener window gets ZEDIT_HANKAKU_LEFT as the
// command, not this edit's id.
LRESULT ZNoBorderHankakuEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    RestoreModes(hwnd);
    CommandToParent(hwnd, GetId());
    if (ZControl* box = GetListener())
        box->OnKillFocus(box->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    if (HWND listener = GetListenerhWnd())
        SendMessageA(listener, WM_COMMAND, ZEDIT_HANKAKU_LEFT, reinterpret_cast<LPARAM>(hwnd));
    return 1;
}
