// Excel for a test as the programs meet it: our stand-in server (build/standins/
// ExcelStandin.exe) registered for "Excel.Application" in the test prefix, started by COM
// in a process of its own for each ZExcel, every call crossing the process boundary. The
// servers write their journal and workbooks into the test's own folder; what the test
// asks of them (dying after some calls, slow calls) goes on their command line. Servers
// still running when the test ends (one that shows an exported workbook) are ended.
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExcelRegistry.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZExcel.h"

// The objects the server behind `application` holds (a member of our stand-in only);
// -1 when it cannot be read.
inline long LiveObjects(IDispatch* application)
{
    VARIANT v;
    VariantInit(&v);
    if (FAILED(ZAutoWrap(DISPATCH_PROPERTYGET, &v, application, L"StandinLiveObjects", 0))) return -1;
    const long n = v.vt == VT_I4 ? v.lVal : -1;
    VariantClear(&v);
    return n;
}

class ServedExcel {
public:
    explicit ServedExcel(const std::string& switches = "")
    {
        registered = xlstandin::RegisterServer("..\\standins\\ExcelStandin.exe", journal, dir.Path(), switches);
    }
    ~ServedExcel() { EndAll(); }
    ServedExcel(const ServedExcel&) = delete;
    ServedExcel& operator=(const ServedExcel&) = delete;

    bool Registered() const { return registered; }
    const std::string& JournalPath() const { return journal; }
    std::string Folder() const { return dir.Path(); }

    // A workbook of ours: one "sheet TAB address TAB property TAB value" line each.
    std::string Book(const std::string& name, const std::vector<std::string>& lines) const
    {
        const std::string path = dir.File(name);
        std::ofstream f(path, std::ios::binary);
        for (const std::string& l : lines) f << l << "\n";
        return path;
    }
    // The lines of a workbook a server wrote (at Save or when it ended).
    std::vector<std::string> Written(const std::string& name) const
    {
        return xlstandin::ReadLines(dir.File(name + ".txt"));
    }
    std::vector<std::string> Journal() const { return xlstandin::ReadLines(journal); }
    // The journal's calls of one member: "object TAB kind TAB arguments".
    std::vector<std::string> Calls(const std::string& member) const
    {
        std::vector<std::string> out;
        for (const std::string& line : Journal()) {
            std::vector<std::string> f = Fields(line);
            if (f.size() >= 4 && f[1] == member && f[2] != "names" && f[0] != "server" && f[0] != "prompt")
                out.push_back(f[0] + "\t" + f[2] + "\t" + f[3]);
        }
        return out;
    }
    // The prompts a server showed and nobody answered.
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> out;
        for (const std::string& line : Journal())
            if (line.compare(0, 7, "prompt\t") == 0) out.push_back(Fields(line)[1]);
        return out;
    }
    bool QuitCalled() const { return !Calls("Quit").empty(); }
    // Waits up to `ms` until every server started so far has ended.
    bool AllEnded(DWORD ms = 30000) const
    {
        return PumpUntil([&] { return Running().empty(); }, ms);
    }
    // Ends the servers still running (one that shows a workbook stays until its user
    // closes it; the stand-in has no window for that).
    void EndAll() const
    {
        for (DWORD pid : Running()) xlstandin::EndServer(pid);
    }
    // Forgets the journal so far (after the servers ended).
    void ClearJournal() const { std::ofstream(journal, std::ios::trunc).close(); }

private:
    static std::vector<std::string> Fields(const std::string& line)
    {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string p; std::getline(ss, p, '\t');) f.push_back(p);
        return f;
    }
    // Servers whose process still runs, whether or not they wrote their end: one that is
    // still leaving keeps its class registered a moment, and COM would hand the next
    // activation to it.
    std::vector<DWORD> Running() const
    {
        std::vector<DWORD> alive;
        for (const std::string& line : Journal()) {
            std::vector<std::string> f = Fields(line);
            if (f.size() < 4 || f[0] != "server" || f[1] != "start") continue;
            const DWORD pid = std::strtoul(f[3].c_str(), nullptr, 10);
            HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
            if (!p) continue;
            if (WaitForSingleObject(p, 0) == WAIT_TIMEOUT) alive.push_back(pid);
            CloseHandle(p);
        }
        return alive;
    }

    TempDir dir{"xlserved"};
    std::string journal = dir.File("journal.txt");
    bool registered = false;
};
