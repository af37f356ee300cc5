#include "BrowserCalls.h"

#include <shlobj.h>
#include <sqlite3.h>

#include "TestWindows.h"
#include "WebView2Standin.h"
#include "ZSqlElement.h"

std::vector<std::wstring> Calls(int from)
{
    std::vector<std::wstring> calls;
    for (int i = from; i < ZWv2Standin_CallCount(); ++i) calls.push_back(ZWv2Standin_Call(i));
    return calls;
}

std::vector<std::wstring> Commands(int from)
{
    std::vector<std::wstring> commands;
    for (auto& c : Calls(from))
        if (c.rfind(L"get_", 0) != 0) commands.push_back(c);
    return commands;
}

int CountCalls(const std::wstring& prefix, int from)
{
    int n = 0;
    for (auto& c : Calls(from))
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

bool WaitForBrowser()
{
    // The search starts at the log's first entry, so the log must be reset before another panel is
    // shown; otherwise the earlier panel's entry ends the wait at once.
    return PumpUntil([] { return CountCalls(L"add_WebMessageReceived") > 0; });
}

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        PumpMessages();
        Sleep(10);
    }
}

std::wstring UserDataFolder()
{
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::wstring(appData) + L"\\ZWebView\\WebView2";
}

std::wstring StandinSource()
{
    wchar_t source[1024] = {};
    ZWv2Standin_Source(source, 1024);
    return source;
}

std::string CallLog()
{
    std::string log;
    for (auto& c : Calls()) {
        // With a length of -1 the count includes the terminator: "ab" gives 3, and the resize
        // below takes the line back to 2.
        int n = WideCharToMultiByte(CP_UTF8, 0, c.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string line(n, '\0');
        WideCharToMultiByte(CP_UTF8, 0, c.c_str(), -1, line.data(), n, nullptr, nullptr);
        line.resize(n - 1);
        log += line + "\n";
    }
    return log;
}

LoggedApli::LoggedApli()
{
    app_.SetLogFile(dir_.File("log.zfc").c_str());
    app_.SetLogFileTxt(dir_.File("log.txt").c_str());
    // The database is opened before CreateLogDb uses it. EXPECT is used because a constructor
    // cannot contain ASSERT.
    EXPECT_EQ(SQL_Open(app_.GetLogFile(), app_.GetLogSqlElm()->GetDb()), 0);
    app_.CreateLogDb();
}

LoggedApli::~LoggedApli() { SQL_Close(app_.GetLogSqlElm()); }

std::vector<std::string> LoggedApli::Rows()
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // SQLite takes file names in UTF-8, while the application holds the path in Shift-JIS.
    if (sqlite3_open_v2(SjisToUtf8(app_.GetLogFile()).c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the log";
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT naiyo FROM logtb ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        // A NULL column comes back as a null pointer and is kept as an empty row, so the row count
        // still matches the table.
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}
