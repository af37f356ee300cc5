/*
 * Starts programs of the build as separate processes and observes them from outside: by exit code,
 * windows, files and SQLite data. A bare program name becomes a full path by a search through the
 * build's folders, which are worked out from where the running test executable lies. A ProgramRun
 * keeps its process handles until the first WaitExit or its destructor, whichever comes first. The
 * copy helpers place a program and its libraries elsewhere, at a short or an overlong path. The
 * database helpers take Shift-JIS paths and convert them to UTF-8 for SQLite.
 */
#include "ProgramRun.h"

#include <shlobj.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

#include "TestFiles.h"
#include "TestWindows.h"

namespace {

// Starts a process, once more when Wine fails the start with ERROR_INTERNAL_ERROR: Wine
// gives that when the new process ended before it reached the server (its Unix side
// failed to come up), before any code of the program ran, now and then on a loaded
// machine; a program that cannot start fails the same way every time.
template <class Start>
bool StartedAfterWineStartFaults(Start start)
{
    // Three starts at most: a failure with ERROR_INTERNAL_ERROR on attempt 1 or 2 leads to
    // another, while a different error gives up at once.
    for (int attempt = 1;; ++attempt) {
        if (start()) return true;
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return false;
        std::fprintf(stderr, "CreateProcess failed with %ld before the program ran: started again\n", ERROR_INTERNAL_ERROR);
    }
}

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::string& arguments)
{
    std::string cmd(1, '"');
    cmd += BuildProgramPath(program);
    cmd += '"';
    cmd += arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    const bool started = StartedAfterWineStartFaults(
        [&] { return CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_); });
    if (!started) {
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
        // A zeroed pi_ marks a run without a process: Started() is false, WaitExit answers 99 and
        // the destructor does nothing.
        pi_ = {};
    }
}

ProgramRun::ProgramRun(const std::wstring& path, const std::wstring& current)
{
    // CreateProcessW may write into its command line, so this is a modifiable string passed by
    // data(), not a constant. The quotes keep a path with blanks together.
    std::wstring cmd = L"\"" + path + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    const bool started = StartedAfterWineStartFaults([&] {
        return CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(), &si, &pi_);
    });
    if (!started) {
        ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
        pi_ = {};
    }
}

ProgramRun::~ProgramRun()
{
    // A wait of 0 ms just closes the handles of a process that has ended and terminates one that
    // still runs.
    if (pi_.hProcess) WaitExit(0);
}

DWORD ProgramRun::WaitExit(DWORD ms)
{
    // The handles are cleared below, so the real exit code can be fetched once; a second call gets
    // 99 as well.
    if (!pi_.hProcess) return 99;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0) {
        GetExitCodeProcess(pi_.hProcess, &code);
    } else {
        TerminateProcess(pi_.hProcess, 99);
        // TerminateProcess returns before the process is gone. Waiting up to 5 seconds lets it
        // release its files before the caller goes on to read or remove them.
        WaitForSingleObject(pi_.hProcess, 5000);
        code = 99;
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
    pi_ = {};
    return code;
}

std::string TestProgramFolder()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    // Cuts before the last backslash: C:\build\testbin\a.exe gives C:\build\testbin.
    return path.substr(0, path.find_last_of('\\'));
}

std::string ThisTestProgram()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path(self);
    return path.substr(path.find_last_of('\\') + 1);
}

std::string ChildTestArguments(const std::string& filter)
{
    // The leading blank is needed because ProgramRun appends the arguments straight after the
    // closing quote. The filter alone would not run a DISABLED_ test, hence the first switch.
    return " --gtest_also_run_disabled_tests --gtest_filter=" + filter;
}

DWORD RunChildTest(const std::string& test, const char* name, const std::string& value, DWORD ms)
{
    // The child inherits this process's environment when it starts, so the value must be set
    // before ProgramRun is built. Afterwards the variable is deleted, not put back to an earlier
    // value.
    SetEnvironmentVariableA(name, value.c_str());
    ProgramRun child(ThisTestProgram(), ChildTestArguments(test));
    const DWORD code = child.WaitExit(ms);
    SetEnvironmentVariableA(name, nullptr);
    return code;
}

namespace {
// A sibling of the test programs' folder in the build tree.
std::string BuildFolder(const char* name)
{
    const std::string tests = TestProgramFolder();
    // The + 1 keeps the backslash: C:\build\testbin and "bin" give C:\build\bin.
    return tests.substr(0, tests.find_last_of('\\') + 1) + name;
}
}  // namespace

std::string ProductFolder() { return BuildFolder("bin"); }

std::string BuildStandinFolder() { return BuildFolder("standins"); }

std::string BuildProgramPath(const std::string& name)
{
    if (name.size() > 1 && (name[1] == ':' || name.compare(0, 2, "\\\\") == 0)) return name;
    for (const std::string& folder : {ProductFolder(), BuildStandinFolder()}) {
        const std::string path = folder + '\\' + name;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    }
    // Existence is not checked here: a name found nowhere yields a path beside the test program,
    // and it is the start that then fails.
    return TestProgramFolder() + '\\' + name;
}

bool CopyProgramInto(const std::string& folder, const std::string& exe, const std::vector<std::string>& extra)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string bin = ProductFolder();
    bool whole = true;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((bin + "\\*.dll").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        // The copy stands left of && so that it runs even after an earlier one failed; whole stays
        // false from the first failure on. FALSE lets a copy replace an existing file.
        do whole = CopyFileA((bin + "\\" + f.cFileName).c_str(), (folder + "\\" + f.cFileName).c_str(), FALSE) && whole;
        while (FindNextFileA(h, &f));
        FindClose(h);
    }
    whole = CopyFileA((bin + "\\" + exe).c_str(), (folder + "\\" + exe).c_str(), FALSE) && whole;
    for (const std::string& path : extra)
        whole = CopyFileA(path.c_str(), (folder + "\\" + path.substr(path.find_last_of('\\') + 1)).c_str(), FALSE) &&
                whole;
    return whole;
}

std::string ProgramCopyFolder(const std::string& exe, const std::vector<std::string>& extra)
{
    static std::map<std::string, std::unique_ptr<TempDir>> made;
    // The key is the program name alone, so the extra files count on the first call for it; later
    // calls get the folder as it was made then.
    std::unique_ptr<TempDir>& dir = made[exe];
    if (dir) return dir->Path();
    dir = std::make_unique<TempDir>("program-copy");
    CopyProgramInto(dir->Path(), exe, extra);
    return dir->Path();
}

LongPathProgram::LongPathProgram(const std::string& parent, const std::string& exe) : exe_(WideOf(exe))
{
    // Two levels (a name holds at most 255 bytes on the host, three a character): the
    // folder above, and the program's folder, whose name starts where the Shift-JIS path
    // has an odd number of bytes and is of two-byte characters, so that the 259 bytes an
    // ANSI buffer of MAX_PATH holds end on a whole character inside it.
    above_ = parent + "\\" + std::string(70 * 2, '\0');
    // Replaces the zero placeholders in steps of two bytes, starting just after the backslash. The
    // 70 characters take 140 bytes in Shift-JIS and 210 at three bytes each, within the 255 a name
    // may hold.
    for (size_t i = parent.size() + 1; i < above_.size(); i += 2) {
        above_[i] = '\x8A';  // 株
        above_[i + 1] = '\x94';
    }
    CreateDirectoryA(above_.c_str(), nullptr);
    const size_t prefix = above_.size() + 1;
    const bool pad = prefix % 2 == 0;
    // The parent must be short enough to keep start below MAX_PATH, since the subtraction below is
    // unsigned and would wrap.
    const size_t start = prefix + (pad ? 1 : 0);
    std::wstring name = pad ? L"x" : L"";
    // With a parent of 40 bytes, above_ has 181, prefix is 182, and the pad makes start 183. Then
    // (260 - 183) / 2 + 4 is 42 characters: the first 38 fill bytes 183 to 258 exactly, and the
    // other 4 carry the path past MAX_PATH, to 267 bytes.
    name.append((MAX_PATH - start) / 2 + 4, L'\u682A');  // 株
    folder_ = WideOf(above_) + L"\\" + name;
    // From here on the program's folder is reached through wide calls, as its Shift-JIS form no
    // longer fits an ANSI path.
    CreateDirectoryW(folder_.c_str(), nullptr);
    const std::string bin = ProductFolder();
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((bin + "\\*.dll").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        do CopyFileW(WideOf(bin + "\\" + f.cFileName).c_str(), (folder_ + L"\\" + WideOf(f.cFileName)).c_str(), FALSE);
        while (FindNextFileA(h, &f));
        FindClose(h);
    }
    CopyFileW(WideOf(bin + "\\" + exe).c_str(), Program().c_str(), FALSE);
}

// folder_ lies inside above_, so removing the upper tree takes both.
LongPathProgram::~LongPathProgram() { RemoveTree(WideOf(above_)); }

bool LongPathProgram::PutTmpFolders() const
{
    const std::wstring old = folder_ + L"\\tmp";
    const std::string above = above_ + "\\tmp";
    // The empty entry comes first because CreateDirectoryA makes one level at a time: tmp has to
    // exist before its subfolders.
    for (const char* sub : {"", "\\kabukadb", "\\marketday"}) CreateDirectoryA((above + sub).c_str(), nullptr);
    // The chain stops at the first failure. CreateDirectoryW fails on a folder that exists, so a
    // second call on the same object returns false.
    return CreateDirectoryW(old.c_str(), nullptr) && CreateDirectoryW((old + L"\\kabukadb").c_str(), nullptr) &&
           WriteWideFile(old + L"\\kabukadb\\kabuka.db", "old prices") &&
           WriteWholeFile(above + "\\kabukadb\\kabuka.db", "the user's own") &&
           WriteWholeFile(above + "\\marketday\\marketday_jpn.csv", "the user's days") &&
           WriteWholeFile(above + "\\note.txt", "the user's note");
}

bool LongPathProgram::TmpFoldersAsPut() const
{
    const std::string above = above_ + "\\tmp";
    // The user's three files are compared by content, the older installation's database by its
    // presence.
    return ReadWholeFile(above + "\\kabukadb\\kabuka.db") == "the user's own" &&
           ReadWholeFile(above + "\\marketday\\marketday_jpn.csv") == "the user's days" &&
           ReadWholeFile(above + "\\note.txt") == "the user's note" &&
           WideExists(folder_ + L"\\tmp\\kabukadb\\kabuka.db");
}

bool WriteWideFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A write that stores fewer bytes than asked counts as a failure. The file was emptied on
    // opening, so earlier content is lost even then.
    const bool whole = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(h);
    return whole;
}

bool WideExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

HWND WaitForWindow(const char* cls, const char* title, DWORD pid, DWORD ms)
{
    // Every window of the class is looked at: a process can hold hidden ones of it (a
    // menu made earlier) above the one that shows.
    HWND found = nullptr;
    PumpUntil(
        [&] {
            // Each search resumes behind the window found last. When no window fits, the loop
            // leaves found null, which is what a timeout then returns. A pid of 0 accepts a window
            // of whichever process.
            for (found = FindWindowExA(nullptr, nullptr, cls, title); found;
                 found = FindWindowExA(nullptr, found, cls, title)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(found, &owner);
                if ((!pid || owner == pid) && IsWindowVisible(found)) return true;
            }
            return false;
        },
        ms);
    return found;
}

HWND FindVisibleChild(HWND parent, const char* cls)
{
    // The callback has no captures, so the class sought and the result travel through its LPARAM
    // in this struct.
    struct Search {
        const char* cls;
        HWND found;
    } s{cls, nullptr};
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            char name[64] = {};
            GetClassNameA(h, name, sizeof name);
            if (lstrcmpA(name, s->cls) == 0 && IsWindowVisible(h)) {
                s->found = h;
                // FALSE ends the enumeration, which keeps the first match from being replaced by a
                // later one.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::string MessageBoxText(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0) continue;
        char buf[512] = {};
        DWORD_PTR copied = 0;  // a box whose program stops answering reads as empty
        SendMessageTimeoutA(child, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG,
                            10000, &copied);
        // A message box's icon is a Static control too; one without text is passed over. Among
        // several with text the last wins, cut to 511 bytes.
        if (buf[0]) text = buf;
    }
    return text;
}

std::string ProgramDataFolder(const char* name)
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\" + name;
}

namespace {

sqlite3* OpenLog(const std::string& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
    // Making the table first lets a log that has no rows yet read as empty instead of failing in
    // the query. The caller closes the handle returned.
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS 'logtb' (date TEXT,time TEXT,naiyo TEXT);", nullptr, nullptr,
                 nullptr);
    return db;
}

}  // namespace

std::vector<LogRow> ReadLogRows(const std::string& logDatabase)
{
    std::vector<LogRow> rows;
    sqlite3* db = OpenLog(logDatabase);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT date,time,naiyo FROM logtb ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
            // SQLite's text pointer is good only until the next step, so the value is turned into
            // a string at once; NULL becomes an empty text.
            const unsigned char* t = sqlite3_column_text(st, i);
            return Utf8ToSjis(t ? reinterpret_cast<const char*>(t) : "");
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void AddLogRow(const std::string& logDatabase, const std::string& date, const std::string& naiyo)
{
    sqlite3* db = OpenLog(logDatabase);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO logtb VALUES (?,'12:00:00',?);", -1, &st, nullptr);
    // The date is bound without conversion, so it should be plain ASCII, whereas naiyo comes in
    // Shift-JIS and is converted first. SQLITE_TRANSIENT makes SQLite keep its own copy.
    sqlite3_bind_text(st, 1, date.c_str(), -1, SQLITE_TRANSIENT);
    const std::string utf8 = SjisToUtf8(naiyo);
    sqlite3_bind_text(st, 2, utf8.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

bool DbExec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // sqlite3_open can hand back a handle even when it fails, so the close runs on both outcomes;
    // closing null does nothing.
    sqlite3_close(db);
    return ok;
}

std::string DbValue(const std::string& path, const std::string& sql)
{
    std::string value;
    sqlite3* db = nullptr;
    // Opening read-only does not create a missing file, unlike DbExec, so a wrong path gives ""
    // and leaves nothing behind.
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 30000);
        sqlite3_stmt* st = nullptr;
        // A NULL in the first column gives "" just as a missing row does, so a caller cannot tell
        // them apart.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Finalizing a null statement does nothing, so this also serves a failed prepare. It must
        // precede the close, which refuses while a statement is open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}
