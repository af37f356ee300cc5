// The registration of parsed intake rows into kabukadb: one upsert per row (a row of
// the same code and date is replaced), each file in one transaction, under
// KabukaDbLock() for the length of that file. A row the database refuses is skipped; a
// write that fails otherwise ends the file, which is then rolled back whole. Prices are
// REAL, the volume a 64-bit INTEGER, NULL where the layout maps no column or the row
// lacks it; a row with a price or volume cell that holds anything but such a number
// (full-width digits among them) is skipped, never stored with a value read otherwise.
#pragma once

#include <functional>
#include <string>

#include "IntakeParser.h"

class ZSqlElement;

struct RegistrationCount {
    long long written = 0;  // rows the database took
    long long skipped = 0;  // data lines the parser skipped, and rows the database refused
    bool readable = true;   // false: the file could not be read
    CsvTrouble failed = CsvTrouble::None;  // why it could not be read
    bool looseLineEnds = false;  // its lines end in LF or CR alone (IntakeCount)
    bool busy = false;      // the database stayed held by another program: nothing written
    bool writeFailed = false;  // a write failed (a full disk, an I/O error): nothing written
    std::string error;      // SQLite's text of that failure
};

// Progress of a file: the row just written (1-based data line) and the file's data lines.
using RegistrationProgress = std::function<void(int line, int lines)>;

RegistrationCount RegisterIntakeFile(ZSqlElement* db, const TorikomiLayout& layout, const char* path,
                                     const RegistrationProgress& progress);

// The connection's page cache while a file is registered, in KiB. A daily file of every
// stock changes some 8,000 pages of the indexes; in SQLite's default 2 MB cache they
// would be written to the database dozens of times before the commit, each time after
// syncing the journal. After the file the cache is the connection's own size again. A
// test makes it small to send pages to the database before the commit.
constexpr int kRegistrationCacheKiB = 32 * 1024;
void SetRegistrationCacheKiB(int kib);

// Lets a progress text through at most every `intervalMs` milliseconds; the last one of
// a run always passes (the caller asks with last = true).
class ProgressThrottle {
public:
    explicit ProgressThrottle(unsigned intervalMs = 100) : interval(intervalMs) {}
    bool Due(unsigned long long nowMs, bool last);

private:
    unsigned interval;
    unsigned long long shownAt = 0;
    bool shown = false;
};

// "%d / %d", and the closing text of a registration: "%d 件登録　%d 件スキップ".
std::string RegistrationProgressText(int line, int lines);
// kRegistrationBusy follows when files stayed unwritten because the database was held,
// kRegistrationWriteFailed when files stayed unwritten because a write failed.
constexpr const char* kRegistrationBusy = "　データベースが他のプログラムで使用中のため %d ファイルを登録できませんでした";
constexpr const char* kRegistrationWriteFailed = "　データベースへの書き込みに失敗したため %d ファイルを登録できませんでした";
std::string RegistrationDoneText(long long written, long long skipped, int busyFiles = 0, int failedFiles = 0);
