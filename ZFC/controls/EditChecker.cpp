/*
 * Reads, tests and empties rows of edit windows by message, with texts cut to 255 bytes and a
 * terminator.
 */
#include "ZFileDialog.h"

#include <cstring>

#include "ZEdit.h"

namespace {
void ReadText(ZEdit* edit, char* out)
{
    // Zeroed first, so an edit that gives no text counts as empty.
    std::memset(out, 0, 256);
    SendMessageA(edit->GetHWND(), WM_GETTEXT, 256, reinterpret_cast<LPARAM>(out));
}
}  // namespace

EditChecker::~EditChecker() = default;

// Returns the index of the first empty edit, or -1 when none is empty.
int EditChecker::CheckEditNull(ZEdit** edits, int count)
{
    for (int i = 0; i < count; ++i) {
        char text[256];
        ReadText(edits[i], text);
        if (text[0] == '\0') return i;
    }
    return -1;
}

void EditChecker::SetEditStr(ZEdit** edits, char (*texts)[256], int count)
{
    for (int i = 0; i < count; ++i)
        ReadText(edits[i], texts[i]);
}

void EditChecker::InitEditStr(ZEdit** edits, int count)
{
    for (int i = 0; i < count; ++i)
        SendMessageA(edits[i]->GetHWND(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
}
