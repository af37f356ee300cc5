// What the browser panel's tests read from the runtime's stand-in: the recorded calls,
// waiting for the browser of a new panel, the folder the runtime is given, and an
// application object whose log is open in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "ZApliElement.h"

// The calls recorded since the log was reset, from `from` on.
std::vector<std::wstring> Calls(int from = 0);
// The recorded calls without the getters the library reads as it goes.
std::vector<std::wstring> Commands(int from = 0);
int CountCalls(const std::wstring& prefix, int from = 0);
// Pumps until the panel's browser is ready: the last step of creation was recorded.
bool WaitForBrowser();
// Pumps until the runtime's posted work is done.
void Settle();
// %APPDATA%\ZWebView\WebView2, as the runtime should be given it.
std::wstring UserDataFolder();
// The stand-in's address of the newest web view.
std::wstring StandinSource();
// The whole recorded log, one call a line, for failure messages.
std::string CallLog();

// An application object whose log is open; rows are read back as UTF-8 texts.
class LoggedApli {
public:
    LoggedApli();
    ~LoggedApli();
    ZApliElement& app() { return app_; }
    std::vector<std::string> Rows();

private:
    TempDir dir_{"zwebview_log"};
    ZApliElement app_;
};

inline char* Text(const char* s) { return const_cast<char*>(s); }
