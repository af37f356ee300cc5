// The chart program's start-up and exit steps that work on the application object and its
// files, between the named steps of the main window (MainWndStartup.cpp, MainWndShutdown.cpp).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "MainPanel.h"
#include "model/ChartSettings.h"

class ChartApliElement;
class ChartHome;
class ZPanelX;

// The per-user folder of the program: the application-data folder and its title.
std::string ApplicationFolder(const char* title);

// settei.db: the window rectangle, koumokutb (created when missing) and the server
// accounts. False when the database cannot be opened (every start value stays).
bool ReadSettings(ChartApliElement* apli, ChartStartSettings& start);
// The start values into the application object.
void ApplyStartSettings(ChartApliElement* apli, const ChartStartSettings& start);
// The chart styles read at start-up, for the four charts.
const ChartStyleSettings& StartStyle(ChartApliElement* apli);

// The update check on its own thread (UpdateThreadHandle), with the program's files.
void StartUpdateCheck(ChartApliElement* apli);
// Waits at most `waitMs` for the update check to end, after asking it to stop when `stop`,
// and closes the handle. False when it still runs: a check stuck in a connection or a
// reply that does not come reads the application object until the process ends.
bool EndUpdateCheck(ChartApliElement* apli, bool stop, DWORD waitMs);

// bunsekitb refreshed from the server's bunseki.csv, then the analysis lines loaded.
void RefreshBunsekiTb(ChartApliElement* apli);
// The recent documents of fileopentb into the application object, and searchhistb made.
void ReadRecentFiles(ChartApliElement* apli);
void CreateSearchHistory(ChartApliElement* apli);
// A used document recorded in fileopenhis.db and the recent list read again; the list
// stays as it was when the database does not open.
void RecordUsedFile(ChartApliElement* apli, const char* path);

// The master code list filled from the code-list file when there is one; a file refused
// for its size is told in the log.
void ReadMasterCodeList(ChartApliElement* apli);

// The code lists read again from the code-list file (command 155): the working list
// keeps the split ratios and the favourite marks its codes had. The current code must
// have been let go before (its element goes with the old list).
void ReloadCodeLists(ChartApliElement* apli);
// The same with the chart document's favourites kept: the new list's codes among them are
// marked, and those it lacks stay the document's.
void ReloadCodeListsStep(ChartApliElement* apli, ChartHome* home);

// What exit keeps: the window rectangle and the settings rows in one transaction, and
// the graph data of this run (the current code's row first). Each part is skipped when
// its database cannot be opened; the graph data also when the start did not read the
// file whole (GraphDataWhole), which then keeps its rows.
void SaveSettingsAtExit(ChartApliElement* apli, const ChartStyleSettings& daily);
void SaveGraphDataAtExit(ChartApliElement* apli);

// Steps whose work belongs to other parts of the program and is reached through these
// named calls until it is wired in (ChartSeams.cpp).
// False (logged) when the new document could not be made; nothing changed then.
bool NewChartDocumentStep(ChartApliElement* apli);
// The store program's prices merged into kabuka.db: "" when nothing was done, "同期成功",
// or the error text.
std::string StoreMergeStep(ChartApliElement* apli);
// The start-up sync of the reference files with the data server (the session stays open
// for the program's run), and its end at exit (NOOP, QUIT, each awaited at most 3 s, the
// whole close within 6 s).
void ServerSyncStep(ChartApliElement* apli);
void EndServerSession(ChartApliElement* apli);
// The store program's new prices merged before a reload (command 7171); a merge that
// fails is logged and kStoreMergeFailed shown in the status bar.
constexpr const char* kStoreMergeFailed = "korvaneのデータを同期できませんでした";
void SyncStoreKabukaDbStep(ChartApliElement* apli);
// The document thread that writes the charts into ChartDocPath (the chart document's part).
void SaveChartDocumentStep(ChartApliElement* apli, ChartHome* home);
// Whether the chart document holds changes since it was opened, saved or made new; waits
// for the document thread's open or save still running, which counts once done.
bool ChartDocumentChangedStep(ChartHome* home);
// The document thread that reads the file at `path` into the charts (the chart document's
// part); `applied` runs on the UI thread once the read is over, with whether the file
// became the document, before a failure is said.
void OpenChartDocumentStep(ChartApliElement* apli, ChartHome* home, const char* path,
                           std::function<void(const std::string& path, bool opened)> applied);
void StartRequestedUpdater(ChartApliElement* apli);

// The settings pages of the other parts of the program (data settings, analysis lines,
// chart styles, memo): made for the dialog, null while a part is not there.
ZPanelX* CreateSettingsPageStep(MainPanel::SettingsPage page, ChartApliElement* apli);
// Closing the dialog on such a page applies its edits (the page's Update, or the main
// panel's application of chart styles, analysis lines or a memo).
void ApplySettingsPageStep(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel* panel);
// The restore page has a backup time chosen.
bool RestoreChoiceMadeStep(ZPanelX* restorePage);
// Command 147 from the plot area `plotArea`: the memo page gets that chart's period
// letter and the memo clicked there.
void MemoPageStep(ZPanelX* memoPage, MainPanel* panel, LPARAM plotArea);
// Command 149: the registration page's table gets the rows the intake page parsed.
void CsvRegistrationStep(ZPanelX* intakePage, ZPanelX* registrationPage);

