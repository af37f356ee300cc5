// The object model of our Excel and Internet Explorer stand-ins: late-bound IDispatch
// objects written by hand (no type library), as the spreadsheet's automation code meets
// the real applications. The exe ExcelStandin.exe serves them as a local COM server, which
// is how the tests meet them.
//
// As unkind as the real peers where callers depend on it: colours, sizes and positions
// come back as VT_R8; Bold and MergeCells as VT_BOOL, VT_NULL for a mixed range; an
// empty cell gives VT_EMPTY and Formula ""; the general number format is "G/標準"; an
// unknown member gives DISP_E_UNKNOWNNAME, a missing sheet DISP_E_BADINDEX, a missing
// file or a wrong password DISP_E_EXCEPTION. As Excel, Open asks a question that nobody
// of a hidden Excel answers (journalled as "prompt", then the call waits and fails) for a
// protected book opened without a Password argument, for a book reserved for writing
// ("WriteResPassword") or in use elsewhere ("InUse", unless DisplayAlerts is off) opened
// read-write; a Formula text is a formula when Excel would read it so (HasFormula).
// Objects handed out (Range, Font, Interior,
// Borders, Style ...) are new references the caller must release; the application lives
// while any reference is held.
//
// A workbook is a text file of ours (Shift-JIS), one line per set property:
//   sheet TAB address TAB property TAB value
// e.g. "Sheet1\tB2\tFont.Bold\tTrue", "Sheet1\t\tPageSetup.LeftMargin\t50.4",
// "Sheet1\tB2:D3\tMergeCells\tTrue", "\t\tPassword\tsecret" (the workbook's password),
// "Sheet2\t\tName\tSheet2" (a sheet without cells). Sheets keep the order in which the
// file names them. A workbook is written into the output folder, as <name>.txt, at Save
// and when the last reference goes.
//
// Every call is journalled, one line each:
//   object TAB member TAB kind TAB arguments (in the member's order, "|" between) TAB locale
// kind: "names" (GetIDsOfNames), "call", "get", "put".
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace xlstandin {

// The class ids the stand-ins register under "Excel.Application" and
// "InternetExplorer.Application".
extern const CLSID kExcelClsid;
extern const CLSID kBrowserClsid;

struct Options {
    std::string journalPath;  // appended to, one line per call; empty: memory only
    std::string outDir;       // where workbooks are written; empty: not written
    long dieAfter = -1;       // after this many calls the server is gone (-1: never)
    int delayMs = 0;          // each call waits this long first
};

// A fresh session: no workbooks, an empty journal, nothing quit.
void Configure(const Options& options);
const Options& CurrentOptions();

// New references (count 1) to the two applications.
IDispatch* CreateExcelApplication();
IDispatch* CreateBrowserApplication();

// The journal of this process since Configure.
std::vector<std::string> Journal();
// Objects alive in this process.
long LiveObjects();
// Quit was called on the Excel application.
bool QuitCalled();
// The server ends at the last release unless Excel shows a workbook it was not told to
// quit (as after an export).
bool EndsAtLastRelease();
// Called (in the serving thread) when the last object goes.
void SetLastReleaseHook(void (*hook)());
// The server died (dieAfter reached): in the exe the process ends; in process every
// later call fails with RPC_E_DISCONNECTED.
void SetDeathHook(void (*hook)());
// Writes every open workbook into the output folder.
void WriteOpenWorkbooks();

// Shift-JIS <-> UTF-16.
std::string Narrow(const wchar_t* text);
std::wstring Widen(const std::string& text);

}  // namespace xlstandin
