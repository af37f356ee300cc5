// Velkarta.exe as a user starts it: one borderless main window, a second copy that says
// so and leaves, and the run framed in the program's own log.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <sqlite3.h>

#include <ctime>
#include <string>
#include <vector>

#include "TestWindows.h"

namespace {

std::string ProgramPath()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    return path.substr(0, path.find_last_of('\\') + 1) + "Velkarta.exe";
}

PROCESS_INFORMATION Start(const std::string& commandLine = "")
{
    std::string cmd = "\"";
    cmd += ProgramPath();
    cmd += "\"";
    cmd += commandLine;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
    return pi;
}

// Waits until a visible top-level window of this class and title exists.
HWND WaitForWindow(const char* cls, const char* title, DWORD pid = 0, DWORD ms = 20000)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            found = FindWindowExA(nullptr, nullptr, cls, title);
            while (found && pid) {
                DWORD owner = 0;
                GetWindowThreadProcessId(found, &owner);
                if (owner == pid) break;
                found = FindWindowExA(nullptr, found, cls, title);
            }
            return found != nullptr && IsWindowVisible(found);
        },
        ms);
    return found;
}

DWORD WaitExit(PROCESS_INFORMATION& pi, DWORD ms = 20000)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::string MessageBoxText(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0) continue;
        char buf[256] = {};
        SendMessageA(child, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        if (buf[0]) text = buf;
    }
    return text;
}

std::string LogFolder()
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\Velkarta\\log";
}

// "%04d-%02d-%02d" of today moved by `months` months.
std::string Day(int months)
{
    __time64_t now = _time64(nullptr);
    struct tm t {};
    _localtime64_s(&t, &now);
    t.tm_mon += months;
    t.tm_isdst = -1;
    _mktime64(&t);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

struct LogRow {
    std::string date, time, naiyo;
};

sqlite3* OpenLog()
{
    sqlite3* db = nullptr;
    std::string path = SjisToUtf8(LogFolder() + "\\log.zfc");
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS 'logtb' (date TEXT,time TEXT,naiyo TEXT);",
                 nullptr, nullptr, nullptr);
    return db;
}

void AddRow(const std::string& date, const std::string& naiyo)
{
    sqlite3* db = OpenLog();
    std::string sql = "INSERT INTO logtb VALUES ('" + date + "','12:00:00','" + naiyo + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::vector<LogRow> Rows()
{
    std::vector<LogRow> rows;
    sqlite3* db = OpenLog();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT date,time,naiyo FROM logtb ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        rows.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::string WholeFile(const std::string& path)
{
    std::string bytes;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    char buf[4096];
    DWORD n = 0;
    while (::ReadFile(f, buf, sizeof buf, &n, nullptr) && n) bytes.append(buf, n);
    CloseHandle(f);
    return bytes;
}

}  // namespace

TEST(VelkartaStart, OpensOneBorderlessWindowAndRefusesASecondCopy)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    PROCESS_INFORMATION first = Start();
    HWND main = WaitForWindow("Velkarta", "Velkarta", first.dwProcessId);
    ASSERT_NE(main, nullptr);

    RECT rc;
    GetWindowRect(main, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right - rc.left, 1000);
    EXPECT_EQ(rc.bottom - rc.top, 700);
    LONG style = GetWindowLongA(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(IsWindowVisible(main));

    PROCESS_INFORMATION second = Start();
    HWND box = WaitForWindow("#32770", "Velkarta", second.dwProcessId);
    ASSERT_NE(box, nullptr) << "the second copy showed no message";
    EXPECT_EQ(MessageBoxText(box), "Velkartaはすでに起動しております。");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitExit(second), 0u);
    EXPECT_TRUE(IsWindow(main)) << "the running copy must stay untouched";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(first), 0u);
    EXPECT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr);
}

TEST(VelkartaStart, FramesItsRunInItsOwnLogAndDropsRowsOlderThanThreeMonths)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    CreateDirectoryA(LogFolder().substr(0, LogFolder().rfind('\\')).c_str(), nullptr);
    CreateDirectoryA(LogFolder().c_str(), nullptr);
    AddRow(Day(-4), "old row");
    AddRow(Day(-2), "recent row");

    PROCESS_INFORMATION run = Start();
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.dwProcessId);
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitExit(run), 0u);

    std::vector<LogRow> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    for (const LogRow& r : rows) EXPECT_NE(r.naiyo, "old row");
    bool recentKept = false;
    for (const LogRow& r : rows) recentKept = recentKept || r.naiyo == "recent row";
    EXPECT_TRUE(recentKept);
    const LogRow& start = rows[rows.size() - 2];
    const LogRow& end = rows.back();
    EXPECT_EQ(start.naiyo, "****** velkarta_start ******");
    EXPECT_EQ(end.naiyo, "****** velkarta_end ******");
    EXPECT_EQ(end.date, Day(0));
    EXPECT_EQ(end.time.size(), 8u);

    std::string text = WholeFile(LogFolder() + "\\log.txt");
    std::string tail = end.date + "," + end.time + ",****** velkarta_end ******\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find(",****** velkarta_start ******\r\n"), std::string::npos);
    EXPECT_EQ(text.find("old row"), std::string::npos);
}
