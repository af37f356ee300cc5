// What the settings pages' tests share: a temporary settei.db with the suite's tables, an
// application object pointed at it with a status bar in a host window, and readers of
// the rows the pages wrote.
#pragma once

#include <windows.h>

#include <string>

#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZCanpusPanelX.h"
#include "ZPanelControlElement.h"
#include "ZPanelX.h"
#include "ZStatusBar.h"

namespace settei_test {

inline char* Text(const char* s) { return const_cast<char*>(s); }

// An element's caption, copied at once.
inline std::string CaptionOf(ZPanelControlElement& e) { return e.PeekCaption(); }

// A real pointer click at the middle of an element of the page's canvas, the pointer
// moved and hovering there first; the messages it brings are handled before it returns.
void Click(ZCanpusPanelX& page, ZPanelControlElement* e);

// A database file in a fresh folder; texts in and out are Shift-JIS, as the pages hold them.
class DbFile {
public:
    // With koumokutb and masterfolder (row 1 "C:\\master") unless `withTables` is false.
    explicit DbFile(const std::string& name = "settei.db", bool withTables = true);
    const std::string& Path() const { return path; }
    const std::string& Folder() const { return dir.Path(); }
    // Runs Shift-JIS SQL; false on failure.
    bool Exec(const std::string& sql) const;
    // The value of a koumokutb key, or "<none>".
    std::string Koumoku(const char* key) const;
    std::string MasterFolder() const;
    // The first column of each row of a query, joined with "|".
    std::string Column(const std::string& sql) const;

private:
    TempDir dir{"zsetting"};
    std::string path;
};

// An application object over the file, with a status bar shown in a host window.
struct App {
    explicit App(int width = 900, int height = 650);
    std::string Status() const;

    DbFile db;
    ZApliElement apli;
    TestHost host;
    Shown<ZStatusBar> status{Text(""), 0, 0, 0, 0};
};

// Shows the page in the application's host (id 3) at 800 x 500, with `listener` shown
// there too (id 50) as the page's listener; the messages so far are handled, then
// forgotten.
template <class Page>
void ShowWithListener(App& app, Shown<Page>& page, Shown<ZPanelX>& listener)
{
    page.Show(app.host, 3);
    MoveWindow(page.hwnd(), 0, 0, 800, 500, TRUE);
    listener.Show(app.host, 50);
    page->SetListener(listener.get());
    PumpMessages();
    app.host.clear();
}

}  // namespace settei_test
