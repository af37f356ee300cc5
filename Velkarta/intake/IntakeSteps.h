// The price intake's part of the chart program's shell: the merge of the store program's
// prices, the main panel's price-data
// workers (backup, restore, registration of the intake files, the daily all-stock
// download) and the main panel's intake commands.
//
// A worker gets what it needs copied on the UI thread before it starts (the layout, the
// list of intake files, the backup's name, the account), never a page element, and
// reports only by posting: status texts to the status bar, notices to the main panel, and
// at its end the command 1124, on which the main panel lifts the worker's overlay (the
// settings dialog's for the download, the main window's shadow for the others) and
// re-reads the intake list. So the UI thread may wait for a worker (at exit) without a deadlock.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/IntakeLayout.h"
#include "model/KabukaBackup.h"
#include "shell/MainPanel.h"

class ChartApliElement;

// Posted by every worker when it ends (the download's "list again" command).
constexpr int INTAKE_WORKER_ENDED = 1124;

// The store program's price folder: <app data>\korvane\data\kabukadb.
std::string StoreKabukaFolder();

// The worker routines of MainPanel::WorkerRoutines.
DWORD WINAPI BackupKabukaThread(LPVOID mainPanel);
DWORD WINAPI RestoreKabukaThread(LPVOID mainPanel);
DWORD WINAPI ImportCsvFilesThread(LPVOID mainPanel);
DWORD WINAPI DownloadKabuPlusThread(LPVOID mainPanel);

// UI thread, before a worker of the kind starts: copies its job.
// False (and the worker does not start) when there is nothing it could do, with the
// reason told: no KABU+ account for the download.
bool PrepareIntakeWorker(MainPanel* panel, MainPanel::Worker kind);
// The restore's chosen backup (the restore page's combo), copied before command 153.
void ChooseRestoreBackup(const std::string& name);

// The price intake's settings pages (code list, KABU+ account, first download, store
// link, restore); null for the other pages.
ZPanelX* CreateIntakePage(MainPanel::SettingsPage page, ChartApliElement* apli);
// Closing the dialog on the code-list, KABU+ or store-link page saves it; false for the
// other pages.
bool ApplyIntakePage(MainPanel::SettingsPage page, ZPanelX* shown);

// The intake layout stored in settei.db (the "DT_" keys over the initial layout).
TorikomiLayout StoredTorikomiLayout(ChartApliElement* apli);
// The CSV files of the intake folder <root>\tmp\createcsv, by name (a ".csv" ending in
// any letter case).
std::vector<std::string> IntakeFiles(const std::string& folder);
// <root>\tmp\createcsv.
std::string IntakeFolder(ChartApliElement* apli);
// The folders of the price database the program has open (its kabukadb folder, the data
// folder above it and that folder's buckup): what the backup, the restore and the restore
// page work on.
KabukaFolders ChartKabukaFolders(ChartApliElement* apli);
