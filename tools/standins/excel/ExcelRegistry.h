// For tests and benchmarks: registers the stand-in server for "Excel.Application" in the
// running Wine prefix (HKLM\Software\Classes), with the journal and output folder on its
// command line, and reads what the server wrote.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <string>
#include <vector>

#include "ExcelModel.h"

namespace xlstandin {

inline bool SetClassKey(const std::string& key, const std::string& value)
{
    HKEY k = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
    return rc == ERROR_SUCCESS;
}

// `exe` relative to the current folder (the tests run in build/testbin). `switches` are put
// after the others on the command line ("--die-after 40", "--delay 10").
inline bool RegisterServer(const char* exe, const std::string& journal, const std::string& out,
                           const std::string& switches = "")
{
    char path[MAX_PATH] = {};
    GetFullPathNameA(exe, MAX_PATH, path, nullptr);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return false;
    std::string command(1, '"');
    for (const std::string& part : {std::string(path), std::string("\" --journal \""), journal,
                                    std::string("\" --out \""), out, std::string("\"")})
        command += part;
    if (!switches.empty()) command += " " + switches;
    // The same server for both program ids, each start offering the one class asked for.
    auto registerAs = [&](const CLSID& clsid, const char* progId) {
        const std::string serving = command + (clsid == kExcelClsid ? " --serve excel" : " --serve browser");
        wchar_t wide[64] = {};
        StringFromGUID2(clsid, wide, 64);
        char id[64] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, id, sizeof id, nullptr, nullptr);
        const std::string clsidKey = std::string("Software\\Classes\\CLSID\\") + id;
        // Wine's own browser names its current version, which COM would follow instead:
        // that name is ours too.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string("Software\\Classes\\") + progId + "\\CurVer").c_str());
        return SetClassKey(std::string("Software\\Classes\\") + progId + "\\CLSID", id) &&
               SetClassKey(std::string("Software\\Classes\\") + progId + ".1\\CLSID", id) &&
               SetClassKey(clsidKey, std::string(progId) + " stand-in") &&
               SetClassKey(clsidKey + "\\LocalServer32", serving);
    };
    return registerAs(kExcelClsid, "Excel.Application") && registerAs(kBrowserClsid, "InternetExplorer.Application");
}

// Takes "Excel.Application" away, as on a machine without Excel.
inline void UnregisterServer()
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\Excel.Application\\CLSID");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\Excel.Application");
}

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The process id of the last server started that wrote into the journal; 0 when none.
inline DWORD ServerProcess(const std::string& journal)
{
    const std::string mark = "server\tstart\t\t";
    DWORD pid = 0;
    for (const std::string& l : ReadLines(journal))
        if (l.compare(0, mark.size(), mark) == 0) pid = std::strtoul(l.c_str() + mark.size(), nullptr, 10);
    return pid;
}

// Ends a server that stays up with a workbook the user would close.
inline void EndServer(DWORD pid)
{
    if (HANDLE p = pid ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr) {
        TerminateProcess(p, 0);
        WaitForSingleObject(p, 5000);
        CloseHandle(p);
    }
}

}  // namespace xlstandin
