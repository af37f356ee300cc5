// The chart program's start-up and exit steps that work on the application object and its
// files, between the named steps of the main window (MainWndStartup.cpp, MainWndShutdown.cpp).
#pragma once

#include <windows.h>

#include <string>

#include "ChartSettings.h"

class ChartApliElement;
class ChartHome;
class MainPanel;

// The per-user folder of the program: the application-data folder and its title.
std::string ApplicationFolder(const char* title);

// settei.db: the window rectangle, koumokutb (created when missing) and the server
// accounts. False when the database cannot be opened (every start value stays).
bool ReadSettings(ChartApliElement* apli, ChartStartSettings& start);
// The start values into the application object.
void ApplyStartSettings(ChartApliElement* apli, const ChartStartSettings& start);
// The chart styles read at start-up, for the four charts.
const ChartStyleSettings& StartStyle(ChartApliElement* apli);

// The update check on its own thread, with the program's files; the thread's handle.
HANDLE StartUpdateCheck(ChartApliElement* apli);
// Asks a running update check to stop and waits for it (its waits are bounded); closes
// the handle.
void StopUpdateCheck(ChartApliElement* apli, HANDLE& thread);

// bunsekitb refreshed from the server's bunseki.csv, then the analysis lines loaded.
void RefreshBunsekiTb(ChartApliElement* apli);
// The recent documents of fileopentb into the application object, and searchhistb made.
void ReadRecentFiles(ChartApliElement* apli);
void CreateSearchHistory(ChartApliElement* apli);
// A used document recorded in fileopenhis.db and the recent list read again; the list
// stays as it was when the database does not open.
void RecordUsedFile(ChartApliElement* apli, const char* path);

// The code lists read again from the code-list file (command 155): the working list
// keeps the split ratios and the favourite marks its codes had. The current code must
// have been let go before (its element goes with the old list).
void ReloadCodeLists(ChartApliElement* apli);

// What exit keeps: the window rectangle and the settings rows in one transaction, and
// the graph data of this run (the current code's row first). Each part is skipped when
// its database cannot be opened.
void SaveSettingsAtExit(ChartApliElement* apli, const ChartStyleSettings& daily);
void SaveGraphDataAtExit(ChartApliElement* apli);

// Steps whose work belongs to other parts of the program and is reached through these
// named calls until it is wired in (ChartSeams.cpp).
void NewChartDocumentStep(ChartApliElement* apli);
// The store program's prices merged into kabuka.db: "" when nothing was done, "同期成功",
// or the error text.
std::string StoreMergeStep(ChartApliElement* apli);
void ServerSyncStep(ChartApliElement* apli);
// The store program's new prices merged before a reload (command 7171).
void SyncStoreKabukaDbStep(ChartApliElement* apli);
// The document thread that writes the charts into ChartDocPath (the chart document's part).
void SaveChartDocumentStep(ChartApliElement* apli, ChartHome* home);
// The chart print dialog (the chart print's part).
void ViewPrintDialogStep(ChartApliElement* apli, MainPanel* panel);
// The document thread that reads ChartDocPath into the charts (the chart document's part).
void OpenChartDocumentStep(ChartApliElement* apli, ChartHome* home);
void StartRequestedUpdater(ChartApliElement* apli);
