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

// For the length of a scope: the context menus that reach the hook (each one's items with
// their ids, texts and greyed state) and the paths and programs opened with the shell. Every menu gets
// `answer` (0: nothing chosen); other calls get IDOK. Clears the recorder at both ends.
class MenuRecorder {
public:
    struct Item {
        UINT id;
        std::string text;
        bool greyed;
    };
    MenuRecorder();
    ~MenuRecorder();
    MenuRecorder(const MenuRecorder&) = delete;
    MenuRecorder& operator=(const MenuRecorder&) = delete;

    // The texts of menu `n`, and whether its item `id` was greyed.
    std::vector<std::string> Texts(size_t n) const;
    bool Greyed(size_t n, UINT id) const;

    std::vector<std::vector<Item>> menus;
    // What the shell opened: the path, or the parameter of a program started with one;
    // `programs` holds that program at the same place ("" for a path opened alone).
    std::vector<std::string> opened;
    std::vector<std::string> programs;
    INT_PTR answer = 0;
};
