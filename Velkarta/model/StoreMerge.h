// The merge of the store program's prices: the rows Korvane prepared in its table
// sync_kabukadb are copied into the chart program's kabukadb (INSERT OR IGNORE: a row
// the chart already has keeps its values), in one IMMEDIATE transaction with the store
// database attached. The store's path is bound as UTF-8, so apostrophes and Japanese
// folder names are plain text; the chart database keeps its journal on disk, so a crash
// in the middle leaves kabuka.db whole.
#pragma once

#include <string>

class ZSqlElement;

// The store's database in its folder (<app data>\korvane\data\kabukadb) when a merge
// may run: kabuka.db exists and the marker updating.txt does not (the store is not
// writing). Empty otherwise.
std::string StoreDbToMerge(const std::string& storeKabukaFolder);

// Merges storeDbPath's sync_kabukadb into the connection's kabukadb under
// KabukaDbLock(). Empty on success; otherwise the failing step ("BEGIN IMMEDIATE",
// "ATTACH DATABASE", "INSERT", "COMMIT", "DETACH DATABASE"), " error: " and SQLite's
// message.
std::string MergeStoreKabukaDb(ZSqlElement* db, const char* storeDbPath);
