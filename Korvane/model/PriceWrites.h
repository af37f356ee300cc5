// Downloaded bars into the store's price table kabukadb, and the table sync_kabukadb
// from which the chart program merges.
//
// Prices are stored as traded: the chart program adjusts for splits once, when it loads
// a code. LoadSplitRatios and ApplySplitAdjustment give the split adjustment with the
// chart's meaning (a ratio r on day D divides the prices of the days before D by r and
// multiplies their volume by r); the update engine does not write through them.
//
// Each function works on the store's read-write connection; the caller holds
// StoreDbLock() for the call.
#pragma once

#include <sqlite3.h>

#include <string>

#include "Downloader.h"

// What one downloader batch hands to the update engine: the writer's log of the batch
// (or one error line) and the batch's symbols with their found and stored flags.
struct BatchResult {
    std::string message;
    QuoteDownload symbols;
};

// Sets the split ratio of every bar whose date has a split row of the symbol's code
// (the code whose stockinfo yahoo_symbol is the symbol).
void LoadSplitRatios(sqlite3* db, QuoteDownload& download);
// True when a ratio means a split: finite, above 0 and not within 1e-12 of 1.
bool IsSplitRatio(double ratio);
// Sorts each symbol's bars by date (stable) and adjusts the bars before each split day:
// prices divided by the ratio, volume (when not 0) multiplied by it; several splits
// multiply. Non-finite values stay as they are.
void ApplySplitAdjustment(QuoteDownload& download);
// Sorts each symbol's bars by date, keeping the order of equal dates.
void SortBarsByDate(QuoteDownload& download);

// Writes every bar that falls on a market day of the symbol's market (insert, or
// update the prices of an existing row) in one transaction, and logs per symbol its bar
// count, its first and last bar and the counts written, failed and passed over. A
// symbol is stored when all its bars on market days were written; with an empty
// market-day table nothing is written and it is not stored. A failed BEGIN, prepare
// or COMMIT rolls back and leaves every symbol unstored. Non-finite prices and volumes
// beyond a 64-bit integer are stored as NULL.
BatchResult UpsertDownloadedBars(sqlite3* db, const QuoteDownload& download);

// Adds the series' bars on Japanese market days under `code`, keeping existing rows;
// stored is 1 when every row went in and the transaction committed.
IndexDownload InsertTopixBars(sqlite3* db, const std::string& code, IndexDownload series);

// Refills sync_kabukadb with the store's rows dated 2020-01-01 or later whose code and
// date the chart program's kabukadb (attached from chartDbPath) lacks. Empty on
// success, else the error text; a failure leaves the previous rows.
std::string BuildSyncKabukaDb(sqlite3* db, const std::string& chartDbPath);
// Its INSERT, with the chart program's database attached as velkarta.
extern const char* const kSyncInsertSql;
