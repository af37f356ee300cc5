// Inside the library only: reading texts out of edit windows and input contexts, whole,
// and where an edit's caret lies.
#pragma once

#include <windows.h>
#include <imm.h>

#include <string>

namespace edit {

// The whole window text, however long.
std::string WindowTextOf(HWND hwnd);

// The whole composition string `index` (GCS_RESULTREADSTR ...) of the context, through
// the edits' input-method seam.
std::string CompositionString(HIMC imc, DWORD index);

// The EM_CHARFROMPOS result at the caret (index in the low word, line in the high
// word) and EM_LINELENGTH asked with that line number, as the ends-of-text test of the
// edits compares them.
struct CaretPlace {
    LRESULT charFromPos = 0;
    LRESULT lineLength = 0;
};
CaretPlace FindCaret(HWND edit);

// Adds ENM_CHANGE to a rich edit's event mask: a rich edit reports its changes (EN_CHANGE)
// only when asked to. Nothing for a null window.
void AskChangeNotices(HWND richEdit);

}  // namespace edit
