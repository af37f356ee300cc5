// A user of the system's own file dialog, for code that shows a real open or save
// dialog (the recorder stands aside while it runs): once the dialog titled `title` is on
// screen, a helper thread reads what it shows, then types `name` and presses the open or
// save button, or cancels when `name` is empty. A name the dialog refuses (it stays open)
// is reported and the dialog cancelled.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct SystemDialogUser {
    std::string title;
    std::string name;
    std::wstring wideName;  // a name Shift-JIS cannot hold, typed instead of `name`
    // How long the helper waits for the dialog to show.
    DWORD waitMs = 10000;
    // What the dialog showed.
    bool seen = false;
    std::vector<std::string> types;
    int typeIndex = -1;
    bool singleSelection = false;
    bool refused = false;

    // Runs `show`, which opens the dialog and returns once it has closed; its result.
    bool Run(const std::function<bool()>& show);

private:
    void Read(HWND dlg);
    void Answer(HWND dlg);
};
