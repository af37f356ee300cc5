// Every test process answers message boxes and system dialogs itself: the recorder is
// installed as the framework's modal hook before any test runs, so nothing can wait
// for a user. Tests read what was shown and choose the answers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ZModalHook.h"

struct RecordedModal {
    ZModalKind kind;
    HWND owner;
    std::string text;     // Shift-JIS, as passed
    std::string caption;  // Shift-JIS, as passed
    UINT type;
};

class ModalRecorder {
public:
    static void Install();
    static void Clear();
    static std::vector<RecordedModal> Calls();
    // The answer to the next calls (IDOK by default); a handler may also fill the
    // parameter structure of a system dialog.
    static void Answer(INT_PTR result);
    static void Handler(std::function<INT_PTR(ZModalCall*)> handler);
};
