/*
 * Gives tests files, folders and alternative folder names, and clears up what they leave. Plain
 * file work goes through Win32 calls and streams, with paths widened where the ANSI form is not
 * enough. Work on the host goes through two path functions that Wine exports from kernel32: they
 * translate names, and host programs started with the result make links or bulk files. Those
 * programs cannot be waited on, so their callers poll the file system for the effect until a time
 * limit. Where the exports are absent, translations come back empty and the aliases keep an empty
 * path.
 */
#include "TestFiles.h"

#include <bcrypt.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

typedef char*(__cdecl* UnixNameFn)(const wchar_t*);
typedef wchar_t*(__cdecl* DosNameFn)(const char*);

}  // namespace

std::wstring WideOf(const std::string& s)
{
    // A length of -1 makes the count include the terminating null, which the resize below drops
    // again.
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
    w.resize(n > 0 ? n - 1 : 0);
    return w;
}

std::string EnvironmentText(const char* name)
{
    wchar_t value[32768];
    const DWORD n = GetEnvironmentVariableW(WideOf(name).c_str(), value, 32768);
    // A result of 0 covers both an unset and an empty variable; one at or above the buffer size is
    // the length needed, with no usable text copied.
    if (n == 0 || n >= 32768) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, value, -1, nullptr, 0, nullptr, nullptr);
    // At least one null byte is kept, so the strlen below finds an end even if the conversion
    // yields nothing.
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, value, -1, out.data(), size, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW f;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = f.cFileName;
            // Without this test the recursion would enter the folder itself and its parent. In a
            // do loop, continue still runs the FindNextFileW condition, so the search moves on.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attributes are reset first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &f));
        FindClose(h);
    }
    // Only an empty folder can be removed, so this comes after the contents and after the search
    // handle is closed.
    RemoveDirectoryW(dir.c_str());
}

void RemoveTree(const std::string& dir) { RemoveTree(WideOf(dir)); }

std::vector<std::string> Subfolders(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return names;
    // Names that begin with a dot are left out: the . and .. entries, and also a folder called
    // .cache.
    do
        if ((f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && f.cFileName[0] != '.') names.push_back(f.cFileName);
    while (FindNextFileA(h, &f));
    FindClose(h);
    return names;
}


// True for a folder as well as a file; the alias code relies on this when it probes a path ending
// in a backslash.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TempDir::TempDir(const char* tag)
{
    static int serial = 0;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[96];
    // The process id separates parallel runs, and the serial separates folders made within the
    // same tick. GetTempPathA ends its result with a backslash, so the name can be appended
    // directly.
    snprintf(name, sizeof name, "zsuite-%s-%lu-%lu-%d", tag, GetCurrentProcessId(), GetTickCount(), ++serial);
    path_ = std::string(temp) + name;
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempDir::~TempDir() { RemoveTree(path_); }

// The export is looked up at run time because only Wine's kernel32 has it. The returned string is
// on the process heap, so it is copied and then released with HeapFree.
std::string WindowsToHostPath(const std::string& winPath)
{
    auto fn = reinterpret_cast<UnixNameFn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!fn) return {};
    char* unix = fn(WideOf(winPath).c_str());
    if (!unix) return {};
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

std::string HostToWindowsPath(const std::string& unixPath)
{
    auto fn = reinterpret_cast<DosNameFn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!fn) return {};
    wchar_t* dos = fn(unixPath.c_str());
    if (!dos) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, dos, -1, out.data(), n, nullptr, nullptr);
    out.resize(n > 0 ? n - 1 : 0);
    HeapFree(GetProcessHeap(), 0, dos);
    return out;
}

bool StartHostProgram(const std::string& unixProgram, const std::string& utf8Arguments)
{
    auto fn = reinterpret_cast<DosNameFn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t* dos = fn ? fn(unixProgram.c_str()) : nullptr;
    if (!dos) return false;
    // The program path is quoted so that a space in it does not split it; the arguments are
    // appended as given, so callers do their own quoting.
    std::wstring line = L"\"" + std::wstring(dos) + L"\" ";
    HeapFree(GetProcessHeap(), 0, dos);
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8Arguments.c_str(), -1, nullptr, 0);
    std::wstring arguments(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Arguments.c_str(), -1, arguments.data(), n);
    // Appending through c_str() stops at the first null, leaving the converted terminator out of
    // the line.
    line += arguments.c_str();
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, hence the mutable data() of a local string.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return true;
}

// The contents travel on the command line as hex, so quotes, line ends and null bytes pass
// unchanged: "A" and a line feed become 410a. This doubles their length, and the line has a system
// limit, so it suits short contents.
bool FillFolderOnHost(const std::string& folder, const char* prefix, int count, const std::string& bytes)
{
    if (count <= 0) return true;
    const std::string host = WindowsToHostPath(folder);
    if (host.empty()) return false;
    std::string hex;
    char pair[3];
    for (unsigned char c : bytes) {
        snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    char marker[64];
    snprintf(marker, sizeof marker, ".filled-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    // The marker comes last, once every file is there.
    const std::string script = "import os,sys;d,p,n,b,m=sys.argv[1:6];b=bytes.fromhex(b);"
                               "[open(os.path.join(d,p+'%05d'%i),'wb').write(b) for i in range(1,int(n)+1)];"
                               "open(os.path.join(d,m),'wb').close()";
    const std::string line = "-c \"" + script + "\" \"" + host + "\" \"" + prefix + "\" " + std::to_string(count) +
                             " \"" + hex + "\" " + marker;
    if (!StartHostProgram("/usr/bin/python3", line)) return false;
    const std::string done = folder + "\\" + marker;
    // 3000 waits of 20 ms make the one-minute limit.
    for (int i = 0; i < 3000 && !FileExists(done); ++i) Sleep(20);
    // Deleting the marker restores the file count and also gives the result: it fails if the
    // marker never appeared.
    return DeleteFileA(done.c_str()) != 0;
}

namespace {

// Runs a host shell line and waits (a host program gives no handle) until `done` holds.
bool HostShell(const std::string& utf8Line, const std::function<bool()>& done)
{
    if (!StartHostProgram("/bin/sh", "-c \"" + utf8Line + "\"")) return false;
    // Waits up to 500 times 20 ms, about ten seconds, then asks once more for the result.
    for (int i = 0; i < 500 && !done(); ++i) Sleep(20);
    return done();
}

// The host path of the prefix's dosdevices folder ("" when Wine does not say).
std::string DosDevices()
{
    const std::string drive = WindowsToHostPath("C:\\");
    const size_t at = drive.rfind("/dosdevices/");
    // A drive path of /p/dosdevices/c:/ is cut at the match to /p and gives /p/dosdevices.
    return at == std::string::npos ? std::string() : drive.substr(0, at) + "/dosdevices";
}

// A name of this process's own for a link.
std::string LinkName(const char* tag)
{
    static int serial = 0;
    char name[64];
    snprintf(name, sizeof name, "zsuite-%s-%lu-%lu-%d", tag, GetCurrentProcessId(), GetTickCount(), ++serial);
    return name;
}

}  // namespace

void FolderAlias::Make(const std::string& folder, const std::string& link, const std::string& path)
{
    const std::string target = WindowsToHostPath(folder);
    if (target.empty() || link.empty()) return;
    const size_t slash = link.rfind('/');
    // The trailing backslash makes the probe succeed only when the name resolves to a folder. The
    // members are set after that, so an empty path_ tells callers the alias is not available.
    if (!HostShell("mkdir -p '" + link.substr(0, slash) + "' && ln -s '" + target + "' '" + link + "'",
                   [&] { return FileExists(path + "\\"); }))
        return;
    link_ = link;
    path_ = path;
}

FolderAlias::~FolderAlias()
{
    // Removes the link itself, not the folder it leads to, and waits until the name no longer
    // resolves.
    if (!path_.empty()) HostShell("rm -f '" + link_ + "'", [&] { return !FileExists(path_ + "\\"); });
}

NetworkShare::NetworkShare(const std::string& folder)
{
    const std::string devices = DosDevices(), name = LinkName("share");
    if (!devices.empty()) Make(folder, devices + "/unc/localhost/" + name, "\\\\localhost\\" + name);
}

DriveAlias::DriveAlias(const std::string& folder)
{
    const std::string devices = DosDevices();
    const DWORD used = GetLogicalDrives();
    for (char letter = 'Y'; letter >= 'M' && !devices.empty(); --letter) {
        // Bit 0 stands for A, so Y is bit 24. The first free letter from Y down to M is used, with
        // a lower-case link name such as y:, and if none is free the path stays empty.
        if (used & (1u << (letter - 'A'))) continue;
        Make(folder, devices + "/" + static_cast<char>(letter - 'A' + 'a') + ":", std::string(1, letter) + ":");
        return;
    }
}

LinkedFolder::LinkedFolder(const std::string& folder)
{
    const std::string name = LinkName("link");
    const std::string drive = WindowsToHostPath("C:\\");
    if (!drive.empty()) Make(folder, drive + (drive.back() == '/' ? "" : "/") + name, "C:\\" + name);
}

FolderByName::FolderByName(const std::string& folder, Kind kind)
{
    if (kind == DriveLetter) alias_ = std::make_unique<DriveAlias>(folder);
    if (kind == Linked) alias_ = std::make_unique<LinkedFolder>(folder);
    // alias_ owns the link, so the path is valid only as long as this object lives.
    path_ = alias_ ? alias_->Path() : folder;
}

const char* FolderByName::What(Kind kind)
{
    return kind == DriveLetter ? "through a drive letter" : kind == Linked ? "through a linked folder" : "by its own path";
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

std::string Repeated(const std::string& text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

bool WriteLines(const std::string& path, size_t count, const std::function<std::string(size_t)>& line)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < count && f; ++i) {
        const std::string text = line(i);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Closing writes out what is still buffered, so a failure at that point also shows in the
    // result.
    f.close();
    return !f.fail();
}

bool SetFileTimeUtc(const std::string& path, int y, int mo, int d, int h, int mi)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    FILETIME ft;
    // Rejects a moment that is not in the calendar, such as 30 February.
    if (!SystemTimeToFileTime(&st, &ft)) return false;
    // The backup flag lets CreateFileA open a folder too, so its time can be set in the same way.
    HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    BOOL ok = SetFileTime(f, nullptr, nullptr, &ft);
    CloseHandle(f);
    return ok != FALSE;
}


std::string Sha256Hex(const std::string& bytes)
{
    BCRYPT_ALG_HANDLE alg;
    BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    UCHAR digest[32];
    BCryptHash(alg, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
               static_cast<ULONG>(bytes.size()), digest, 32);
    BCryptCloseAlgorithmProvider(alg, 0);
    std::string hex;
    char two[3];
    for (UCHAR b : digest) {
        // Two digits are written even for small values, 5 as 05, which keeps the text at 64
        // characters.
        snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

int FileCount(const std::string& folder)
{
    int n = 0;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return 0;
    // The negated test adds 1 for a file and 0 for a folder, so . and .. do not count.
    do n += !(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileA(h, &f));
    FindClose(h);
    return n;
}
