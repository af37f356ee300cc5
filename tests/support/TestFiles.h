// Files for tests: temporary folders removed with their contents, whole files, file
// times, SHA-256 of bytes, and host paths as Wine maps them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempDir {
public:
    explicit TempDir(const char* tag);
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

private:
    std::string path_;
};

// Removes the folder with everything in it, through the wide calls (a path may pass what
// the ANSI calls hold).
void RemoveTree(const std::string& dir);
void RemoveTree(const std::wstring& dir);
// The names of a folder's subfolders.
std::vector<std::string> Subfolders(const std::string& folder);

// A path or text of the process code page (Shift-JIS) as UTF-16, for the wide APIs.
std::wstring WideOf(const std::string& ansi);

// An environment variable's value in the process code page; empty when it is not set.
// Read wide: Wine's GetEnvironmentVariableA cuts a value by a byte for each double-byte
// character, so a path to a child process came through without its last letters.
std::string EnvironmentText(const char* name);

// SHA-256 of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(const std::string& bytes);
bool FileExists(const std::string& path);
// How many files (not folders) a folder holds.
int FileCount(const std::string& folder);

// Windows path (Shift-JIS) of a host file (Wine maps the host's / to a drive), and the
// host path of a Windows one. Host paths are UTF-8, as the host takes them.
std::string HostToWindowsPath(const std::string& unixPath);
std::string WindowsToHostPath(const std::string& winPath);
// Starts a host program (its host path, e.g. "/usr/bin/python3") with arguments in UTF-8,
// such as host paths: the line reaches Wine as UTF-16, so the Japanese of a path in it
// arrives whole. A host program gives no handle to wait on; it reports through files.
// False when it could not be started.
bool StartHostProgram(const std::string& unixProgram, const std::string& utf8Arguments);
// Fills an existing folder with `count` files named <prefix>00001 ... holding `bytes`,
// written by a host program: Wine looks each new name up in the whole folder, so tens of
// thousands of files made through it take minutes. False when they did not all come
// within a minute.
bool FillFolderOnHost(const std::string& folder, const char* prefix, int count, const std::string& bytes);
// The text written `times` times over: the lines of a large crafted file.
std::string Repeated(const std::string& text, size_t times);
// Writes a file of `count` lines, line i (from 0) as `line` makes it (with its line end),
// each written as it is made: a file of gigabytes takes the memory of one line.
bool WriteLines(const std::string& path, size_t count, const std::function<std::string(size_t)>& line);
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Another name of a folder for the length of a test, made as Wine resolves names: a link
// on the host from where Wine looks that name up to the folder, removed at the end.
class FolderAlias {
public:
    ~FolderAlias();
    // The other name (no trailing backslash), or empty when the link could not be made.
    const std::string& Path() const { return path_; }
    FolderAlias(const FolderAlias&) = delete;
    FolderAlias& operator=(const FolderAlias&) = delete;

protected:
    FolderAlias() = default;
    // Links the host path `link` to the folder and waits until Wine finds it as `path`.
    void Make(const std::string& folder, const std::string& link, const std::string& path);

private:
    std::string link_;  // the link's host path
    std::string path_;
};
// A folder shared as \\localhost\<name>: Wine resolves a network path through a link in
// the prefix's dosdevices\unc.
class NetworkShare : public FolderAlias {
public:
    explicit NetworkShare(const std::string& folder);
};
// A drive letter ("Y:") naming a folder, as a drive made with subst or a mapped drive
// names one: a link in the prefix's dosdevices, which is how Wine maps a drive. (Wine's
// own subst, DefineDosDevice, makes a name that QueryDosDevice reports but no file opens
// through.)
class DriveAlias : public FolderAlias {
public:
    explicit DriveAlias(const std::string& folder);
};
// A linked folder at C:\zsuite-link-<n> leading to the folder: a host symbolic link,
// which Wine follows as a folder and reports under its own name.
class LinkedFolder : public FolderAlias {
public:
    explicit LinkedFolder(const std::string& folder);
};
// A folder by one of its names, for a table of cases: its own path, or another name made
// for it for the length of the test.
class FolderByName {
public:
    enum Kind { OwnPath, DriveLetter, Linked };
    FolderByName(const std::string& folder, Kind kind);
    // "" when the other name could not be made.
    const std::string& Path() const { return path_; }
    static const char* What(Kind kind);

private:
    std::unique_ptr<FolderAlias> alias_;
    std::string path_;
};

// Sets a file's last-write time (UTC) to the given calendar moment.
bool SetFileTimeUtc(const std::string& path, int y, int mo, int d, int h, int mi);
