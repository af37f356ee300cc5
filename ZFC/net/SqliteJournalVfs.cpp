#include "SqliteJournalVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The most a journal keeps before handing its writes on.
constexpr int kJournalBlock = 256 * 1024;

struct File {
    sqlite3_file file;           // what SQLite holds: methods points at `methods`
    sqlite3_io_methods methods;  // the real file's, each call passed through
    sqlite3_file* real;          // the default layer's file, in the same allocation
    bool database;
    sqlite3_filename name;       // a database: the name it was opened with
    File* journal;               // a database: its open journal that gathers writes
    File* owner;                 // a journal: its database
    char* pending;               // a journal: the gathered writes (kJournalBlock bytes)
    int pendingSize;
    sqlite3_int64 pendingAt;
};

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer;
std::mutex pairing;            // the links between databases and journals
std::vector<File*> databases;  // open database files, to find a journal's owner

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

int Flush(File* journal)
{
    if (!journal || journal->pendingSize == 0) return SQLITE_OK;
    const int size = journal->pendingSize;
    journal->pendingSize = 0;
    return journal->real->pMethods->xWrite(journal->real, journal->pending, size, journal->pendingAt);
}

// Before a call on the file: a journal's own gathered writes go out; so do those of
// a database's journal (`ofDatabase`), except before a read of the database.
int Settle(sqlite3_file* f, bool ofDatabase = true)
{
    File* me = Of(f);
    if (!me->database) return Flush(me);
    return ofDatabase ? Flush(me->journal) : SQLITE_OK;
}

int Close(sqlite3_file* f)
{
    File* me = Of(f);
    const int flushed = Settle(f);
    {
        std::lock_guard<std::mutex> guard(pairing);
        if (me->database) {
            std::erase(databases, me);
            if (me->journal) me->journal->owner = nullptr;
        } else if (me->owner) {
            me->owner->journal = nullptr;
        }
    }
    sqlite3_free(me->pending);
    const int rc = me->real->pMethods->xClose(me->real);
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = Settle(f, false);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    File* me = Of(f);
    if (me->pending && amount < kJournalBlock) {
        const bool follows = me->pendingSize > 0 && offset == me->pendingAt + me->pendingSize;
        if (!follows || me->pendingSize + amount > kJournalBlock) {
            const int rc = Flush(me);
            if (rc != SQLITE_OK) return rc;
            me->pendingAt = offset;
        }
        std::memcpy(me->pending + me->pendingSize, data, amount);
        me->pendingSize += amount;
        return SQLITE_OK;
    }
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xTruncate(Real(f), size);
}

int Sync(sqlite3_file* f, int flags)
{
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xSync(Real(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    const int rc = Settle(f, false);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xFileSize(Real(f), size);
}

int Lock(sqlite3_file* f, int level)
{
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xLock(Real(f), level);
}

int Unlock(sqlite3_file* f, int level)
{
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xUnlock(Real(f), level);
}

int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg)
{
    const int rc = Settle(f);
    return rc != SQLITE_OK ? rc : Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

void PassThrough(File* me)
{
    sqlite3_io_methods& m = me->methods;
    m = *me->real->pMethods;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (m.iVersion >= 2) {
        m.xShmMap = ShmMap;
        m.xShmLock = ShmLock;
        m.xShmBarrier = ShmBarrier;
        m.xShmUnmap = ShmUnmap;
    }
    if (m.iVersion >= 3) {
        m.xFetch = Fetch;
        m.xUnfetch = Unfetch;
    }
    me->file.pMethods = &m;
}

// A database is listed so its journal can find it; a rollback journal whose database
// is open here gathers its writes (without a block of memory it writes as it comes).
void Pair(File* me, sqlite3_filename name, int flags)
{
    std::lock_guard<std::mutex> guard(pairing);
    if (me->database) {
        me->name = name;
        databases.push_back(me);
        return;
    }
    if (!(flags & SQLITE_OPEN_MAIN_JOURNAL) || !name) return;
    const char* database = sqlite3_filename_database(name);
    for (File* d : databases) {
        if (d->name != database || d->journal) continue;
        me->pending = static_cast<char*>(sqlite3_malloc(kJournalBlock));
        if (!me->pending) return;
        me->owner = d;
        d->journal = me;
        return;
    }
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File* me = Of(f);
    std::memset(me, 0, sizeof *me);
    me->real = reinterpret_cast<sqlite3_file*>(me + 1);
    me->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = base->xOpen(base, name, me->real, flags, outFlags);
    // A file the default layer left open is closed through this one, even after a failure.
    if (!me->real->pMethods) return rc;
    PassThrough(me);
    if (rc == SQLITE_OK) Pair(me, name, flags);
    return rc;
}

}  // namespace

const char* JournalBufferingVfs()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        // SQLite's own Windows layer by its name: another layer may be the default at the
        // first call (one registered over it for a while), and this one passes calls on
        // to its base for as long as the process runs.
        base = sqlite3_vfs_find("win32");
        if (!base) base = sqlite3_vfs_find(nullptr);
        layer = *base;
        layer.zName = "zsuite-journal-blocks";
        layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        layer.xOpen = Open;
        sqlite3_vfs_register(&layer, 0);
    });
    return layer.zName;
}
