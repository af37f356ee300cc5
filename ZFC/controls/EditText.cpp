/*
 * Fetches texts from windows and input contexts by sizing a buffer first and then shrinking it to
 * what was really copied. Failures come back as an empty string.
 */
#include "controls/EditText.h"

#include <richedit.h>

#include "ZImm.h"

namespace edit {

std::string WindowTextOf(HWND hwnd)
{
    if (!hwnd) return std::string();
    // Some windows (rich edits) count characters, not bytes: room for two bytes each.
    int length = GetWindowTextLengthA(hwnd) * 2;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::string CompositionString(HIMC imc, DWORD index)
{
    ZImm& imm = ZImmApi();
    // A null buffer of length 0 asks for the size in bytes; zero or a negative error code ends
    // here.
    LONG bytes = imm.GetCompositionStringA(imc, index, nullptr, 0);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<size_t>(bytes), '\0');
    LONG got = imm.GetCompositionStringA(imc, index, text.data(), static_cast<DWORD>(bytes));
    // The second call can fail too, so its result is checked before it becomes a size.
    text.resize(got > 0 && got <= bytes ? static_cast<size_t>(got) : 0);
    return text;
}

CaretPlace FindCaret(HWND edit)
{
    POINT caret{};
    GetCaretPos(&caret);
    CaretPlace place;
    place.charFromPos = SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y));
    place.lineLength = SendMessageA(edit, EM_LINELENGTH, HIWORD(place.charFromPos), 0);
    return place;
}

void AskChangeNotices(HWND richEdit)
{
    if (!richEdit) return;
    // Read first because EM_SETEVENTMASK replaces the whole mask.
    LRESULT mask = SendMessageA(richEdit, EM_GETEVENTMASK, 0, 0);
    SendMessageA(richEdit, EM_SETEVENTMASK, 0, mask | ENM_CHANGE);
}

}  // namespace edit
