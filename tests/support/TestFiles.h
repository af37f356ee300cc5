// Files for tests: temporary folders removed with their contents, whole files, file
// times, SHA-256 of bytes, and host paths as Wine maps them.
#pragma once

#include <windows.h>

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
// The text written `times` times over: the lines of a large crafted file.
std::string Repeated(const std::string& text, size_t times);
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// A folder shared as \\localhost\<name> for the length of a test: Wine resolves a
// network path through a link in the prefix's dosdevices\unc, which this makes.
class NetworkShare {
public:
    explicit NetworkShare(const std::string& folder);
    ~NetworkShare();
    // "\\localhost\<name>", or empty when the share could not be made.
    const std::string& Path() const { return path_; }
    NetworkShare(const NetworkShare&) = delete;
    NetworkShare& operator=(const NetworkShare&) = delete;

private:
    std::string link_;  // the link's host path
    std::string path_;
};

// Sets a file's last-write time (UTC) to the given calendar moment.
bool SetFileTimeUtc(const std::string& path, int y, int mo, int d, int h, int mi);
