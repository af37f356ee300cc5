// A program of the suite started as a user starts it, for end-to-end tests: the process
// under Wine in the tests' own profile, its windows found by class and title, its message
// boxes read, its exit awaited, and what it leaves in its per-user folder (the log rows).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A started program; the handles are closed when it is awaited or at scope end (a program
// still running then is ended).
class ProgramRun {
public:
    // `program` is a program of the build by its file name ("Velkarta.exe",
    // "velkarta_seed.exe", the test program itself; see BuildProgramPath); `arguments`
    // follow the quoted program path on the command line as they stand (start with a blank).
    explicit ProgramRun(const std::string& program, const std::string& arguments = "");
    // The program at a full wide path, started in the folder `current`: for a path the
    // ANSI calls cannot hold.
    ProgramRun(const std::wstring& path, const std::wstring& current);
    ~ProgramRun();
    bool Started() const { return pi_.hProcess != nullptr; }
    DWORD Pid() const { return pi_.dwProcessId; }
    HANDLE Process() const { return pi_.hProcess; }
    // Waits for the exit and returns its code; a program that does not end in time is
    // ended with code 99.
    DWORD WaitExit(DWORD ms = 20000);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

private:
    PROCESS_INFORMATION pi_{};
};

// The folders of the build the test program comes from (Windows paths, no trailing
// backslash): what ships (build\bin: the programs and libraries), the stand-ins and
// development tools (build\standins), and the test programs themselves (build\testbin).
std::string ProductFolder();
std::string BuildStandinFolder();
std::string TestProgramFolder();
// The test program that runs, by its file name, and the arguments that run its tests
// `filter`, the disabled ones included: a test runs one of its program's own disabled
// tests as a child process with ProgramRun(ThisTestProgram(), ChildTestArguments(...)).
std::string ThisTestProgram();
std::string ChildTestArguments(const std::string& filter);
// Runs the test `test` of this program (a disabled one) in a process of its own, with the
// environment value `name` set to `value` for it (so that, for one, its peak memory is
// its own): its exit code, or WaitExit's answer when it does not end within `ms`.
DWORD RunChildTest(const std::string& test, const char* name, const std::string& value, DWORD ms);
// The full path of a program of the build: looked for among what ships, then among the
// stand-ins and tools, then beside the test program. A full path (a drive's or a
// network path) is taken as it stands.
std::string BuildProgramPath(const std::string& name);
// A folder of its own (removed at the test program's end) holding a copy of the program
// `exe` of what ships with every library beside it, and copies of the `extra` files (full
// paths): a test that puts files beside the program does not touch the build's. Made once
// per program and process.
std::string ProgramCopyFolder(const std::string& exe, const std::vector<std::string>& extra);
// The same copy into `folder` (made when missing), such as a program's per-user folder, where
// a user may install it; false when a file did not copy.
bool CopyProgramInto(const std::string& folder, const std::string& exe, const std::vector<std::string>& extra);
// A copy of the program `exe` of what ships, with every library beside it, in a folder
// below `parent` whose path the ANSI calls cannot hold whole: in Shift-JIS it passes
// MAX_PATH bytes inside the folder's own name, while the wide path stays well short of it
// (under Wine GetModuleFileNameA of a program there gives a path cut in that name, whose
// folder is the one above, Above()). The folders go with the object.
class LongPathProgram {
public:
    LongPathProgram(const std::string& parent, const std::string& exe);
    ~LongPathProgram();
    const std::string& Above() const { return above_; }
    const std::wstring& Folder() const { return folder_; }
    std::wstring Program() const { return folder_ + L"\\" + exe_; }
    // An older installation's "tmp" beside the program (kabukadb\kabuka.db "old prices"),
    // and a "tmp" of the user's in the folder above (kabukadb\kabuka.db "the user's own",
    // marketday\marketday_jpn.csv "the user's days", note.txt "the user's note"); and
    // whether both are still as they were put.
    bool PutTmpFolders() const;
    bool TmpFoldersAsPut() const;
    LongPathProgram(const LongPathProgram&) = delete;
    LongPathProgram& operator=(const LongPathProgram&) = delete;

private:
    std::string above_;
    std::wstring folder_, exe_;
};
// A file at a wide path, written whole.
bool WriteWideFile(const std::wstring& path, const std::string& bytes);
bool WideExists(const std::wstring& path);

// Waits (pumping) until a visible top-level window of this class and title exists, of
// the process `pid` when given; null when none appears in time.
HWND WaitForWindow(const char* cls, const char* title, DWORD pid = 0, DWORD ms = 20000);
// The first visible window of this class among the descendants of `parent` (null: none).
HWND FindVisibleChild(HWND parent, const char* cls);
// The text of a message box window (its static text).
std::string MessageBoxText(HWND box);
// <application data>\<name>: a program's per-user folder in the tests' profile.
std::string ProgramDataFolder(const char* name);

struct LogRow {
    std::string date, time, naiyo;
};
// The rows of logtb in a program's log database, in insertion order (Shift-JIS texts).
std::vector<LogRow> ReadLogRows(const std::string& logDatabase);
// The first column of the first row `sql` gives on a database file, as stored (UTF-8), or ""
// when the file does not open or the query gives nothing. Read-only; it waits for the locks of
// the programs that write the file meanwhile.
std::string DbValue(const std::string& path, const std::string& sql);
// Runs `sql` on a database file (made when missing); false when it does not open or a
// statement fails.
bool DbExec(const std::string& path, const std::string& sql);
// One row inserted into logtb (made when missing).
void AddLogRow(const std::string& logDatabase, const std::string& date, const std::string& naiyo);
