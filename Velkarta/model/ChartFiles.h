// The chart program's own files at start-up and exit, window-free: the graph data kept in
// memory while the program runs, the analysis-line table refreshed from the server's
// bunseki.csv, the recent-file and search histories, the log's pruning, and the move of a
// temporary folder left beside the program by an older version.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Shared/OldLayout.h"

class ZSqlElement;

// "%04d-%02d-%02d" of the local day `months` months before the moment `now`.
std::string MonthsBefore(long long now, int months);

// Copies graphdata_tb of the file (created, with its table, when missing) into a fresh
// in-memory database on `memory`, through a bound ATTACH, so that no path text is part of
// a statement. False when the file cannot be opened or read (memory then holds an empty
// graphdata_tb).
bool LoadGraphDataIntoMemory(const char* path, ZSqlElement* memory);
// Replaces the file's graphdata_tb by the in-memory rows in one transaction; the file
// keeps its rows when anything fails.
bool SaveGraphDataFromMemory(ZSqlElement* memory, const char* path);

// What a refresh of bunsekitb from bunseki.csv did.
enum class BunsekiRefresh {
    Done,
    TooMany,  // the file gives more lines than a chart takes: nothing changed
    Failed,   // the database cannot be written: nothing changed
};
// The rows of bunseki.csv (tab-separated, UTF-8; ten columns used) into bunsekitb, all in
// one transaction: new lines added and the sonota1 to sonota4 of known lines replaced, so
// that the calculation follows the file while the user's display choices (shown flag,
// colour, width, style) survive. Nothing is deleted: a line the file no longer gives
// stays, and the cap of what a chart takes (kMaxBunsekiLines, LoadBunsekiTb) bounds what
// the table costs. A file of more than kMaxBunsekiLines lines is refused whole, and one
// of no rows changes nothing. The table is created when missing.
BunsekiRefresh RefreshBunsekiTable(sqlite3* bunseki, const std::vector<std::vector<std::string>>& rows);

// Refreshes bunsekitb with RefreshBunsekiTable from the bunseki.csv at `csvPath` when
// the file exists, taking the file whole or not at all (lines end in CR LF or LF; a file
// whose lines end in a CR alone is refused). Returns the log line of what the refresh
// could not do, empty when there is none.
std::string RefreshBunsekiFromFile(sqlite3* bunseki, const char* csvPath);

// fileopentb and searchhistb, each created when missing.
bool CreateFileOpenTable(sqlite3* db);
bool CreateSearchHistoryTable(sqlite3* db);
// The newest five paths of fileopentb whose files still exist, newest first.
std::vector<std::string> RecentFiles(sqlite3* db);
// Records a used document (path, now) and returns the list again.
std::vector<std::string> RecordRecentFile(sqlite3* db, const char* path, long long now);

// The names of searchhistb, newest first, at most `limit`; and a search recorded (now).
std::vector<std::string> SearchHistory(sqlite3* db, int limit);
bool RecordSearch(sqlite3* db, const char* name, long long now);

// A folder "tmp" beside the program (left by an older version) moves into the data
// folder: its kabukadb subfolder into data\kabukadb, where the live folder holds no
// database yet, what a start made after an unfinished move going into data\buckup
// (Shared/OldLayout.h). "" programFolder (the program's path could not be read whole)
// moves nothing.
OldLayoutMove MigrateProgramTmp(const char* programFolder, const char* dataFolder);
// The trees that move, with the per-user data folder (A\data) as their target: the
// temporary folder's reset reads their lists.
std::vector<OldLayoutTree> ChartOldLayoutTrees(const char* dataFolder);

// What the program puts in its temporary folder: the intake's working folder, the
// untitled document (with its working copy) and the memo handed to Notepad. The reset of
// a temporary folder that is an older installation's folder too deletes only these.
constexpr const char* kIntakeTempFolder = "createcsv";
constexpr const char* kUntitledDocument = "無題.vkrt";
constexpr const char* kMemoTempFile = "memo.txt";
const std::vector<std::string>& ChartTempNames();
