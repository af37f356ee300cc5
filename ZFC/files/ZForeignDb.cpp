#include "ZForeignDb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "net/SqlGuard.h"

namespace {

const char kTooLarge[] = "ファイルの横に残っている保存途中の記録が大きすぎます。";
const char kNotApplied[] = "ファイルの横に残っている保存途中の記録を適用できません。";
const char kNotReplaced[] =
    "ファイルの横に残っている保存途中の記録を片付けられません（読み取り専用の場所か、ほかのプログラムが使用中です）。";

// The last 8 bytes of a journal that ends with a super-journal name (SQLite's journal
// magic), after the name, its length and its checksum (4 bytes each, big-endian), and
// before the name a 4-byte page number.
const unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// A fresh folder under the temporary folder that holds the copies, removed with them.
class PrivateFolder {
public:
    PrivateFolder()
    {
        static LONG serial = 0;
        char temp[MAX_PATH];
        const DWORD n = GetTempPathA(sizeof temp, temp);
        if (n == 0 || n >= sizeof temp) return;
        for (int attempt = 0; attempt < 16 && path.empty(); ++attempt) {
            char name[64];
            std::snprintf(name, sizeof name, "zfc-leftovers-%lu-%ld", GetCurrentProcessId(),
                          InterlockedIncrement(&serial));
            const std::string made = std::string(temp) + name;
            if (made.size() + 16 < MAX_PATH && CreateZDirectory(made.c_str())) path = made;
        }
    }
    ~PrivateFolder()
    {
        if (!path.empty()) DeleteZDirectory(path.c_str());
    }
    bool Made() const { return !path.empty(); }
    // The copy of the file, or of what lies beside it with `suffix`.
    std::string Copy(const char* suffix = "") const { return path + "\\file" + suffix; }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

private:
    std::string path;
};

// The size of a file, or -1 when there is none.
long long SizeOf(const std::string& path) { return ZFileBytes(path.c_str()); }

unsigned ReadBig32(const unsigned char* p)
{
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

bool ReadAt(HANDLE h, long long at, unsigned char* out, DWORD n)
{
    LARGE_INTEGER to{};
    to.QuadPart = at;
    DWORD got = 0;
    return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) && ReadFile(h, out, n, &got, nullptr) && got == n;
}

bool IsPageSize(unsigned n) { return n >= 512 && n <= 65536 && (n & (n - 1)) == 0; }

// The page size a database file's header gives (1 stands for 65536), or 0.
unsigned FilePageSize(const std::string& file)
{
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    unsigned char size[2];
    const bool read = ReadAt(h, 16, size, sizeof size);
    CloseHandle(h);
    const unsigned n = read ? (unsigned(size[0]) << 8 | size[1]) : 0;
    return n == 1 ? 65536 : (IsPageSize(n) ? n : 0);
}

// The size a rollback makes the file, as the journal states it: SQLite extends or cuts
// the file to the page count and page size of the journal's first header (the size the
// file had before the save), whatever the journal itself holds. 0 when SQLite would not
// roll it back (no header, or page or sector sizes it does not take). A header without a
// page size leaves the file's own, or the largest when the file gives none.
long long StatedJournalSize(const std::string& journal, const std::string& file)
{
    HANDLE h = CreateFileA(journal.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    unsigned char header[28];
    const bool read = ReadAt(h, 0, header, sizeof header);
    CloseHandle(h);
    if (!read || std::memcmp(header, kJournalMagic, 8) != 0) return 0;
    const unsigned pages = ReadBig32(header + 16), sector = ReadBig32(header + 20);
    unsigned pageSize = ReadBig32(header + 24);
    if (pageSize == 0) pageSize = FilePageSize(file);
    if (pageSize == 0) pageSize = 65536;
    if (!IsPageSize(pageSize) || sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0) return 0;
    return static_cast<long long>(pages) * pageSize;
}

// Cuts every super-journal name off the end of the journal copy, so that its rollback
// asks for no other file: a name is followed by its length, its checksum and the magic.
bool CutSuperJournalNames(const std::string& journal)
{
    HANDLE h = CreateFileA(journal.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    LARGE_INTEGER size{};
    ok = GetFileSizeEx(h, &size) != 0;
    while (ok && size.QuadPart >= 16) {
        unsigned char tail[16];
        ok = ReadAt(h, size.QuadPart - 16, tail, sizeof tail);
        if (!ok || std::memcmp(tail + 8, kJournalMagic, 8) != 0) break;
        const long long length = ReadBig32(tail);
        if (length == 0 || length > size.QuadPart - 16) break;  // SQLite reads no name there
        size.QuadPart = std::max(0LL, size.QuadPart - 16 - length - 4);
        ok = SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    }
    CloseHandle(h);
    return ok;
}

// SQLite rolls the copy's journal back or folds its WAL in, and leaves it a database in
// rollback mode with nothing beside it that it needs.
bool BringToWholeState(const std::string& copy)
{
    sqlite3* db = nullptr;
    const std::string uri = SQL_PathUri(copy.c_str(), nullptr);
    bool ok = !uri.empty() && sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) ==
                                  SQLITE_OK;
    if (ok) {
        SQL_Harden(db);
        ZSqlStatement read(db, "SELECT count(*) FROM sqlite_master;");
        ok = read && sqlite3_step(read.get()) == SQLITE_ROW;
    }
    if (ok) {
        ZSqlStatement mode(db, "PRAGMA journal_mode = DELETE;");
        ok = mode && sqlite3_step(mode.get()) == SQLITE_ROW;
    }
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok && SizeOf(copy + "-wal") < 0;
}

// The settled copy put in the file's place through a flushed file beside it. A file marked
// read-only is not replaced.
bool PutInPlace(const std::string& copy, const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    const std::string stage = path + ".settling";
    if (stage.size() >= MAX_PATH || !CopyFileA(copy.c_str(), stage.c_str(), FALSE)) return false;
    HANDLE h = CreateFileA(stage.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    bool ok = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    ok = ok && MoveFileExA(stage.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileA(stage.c_str());
    return ok;
}

ZLeftovers Refuse(const char* text, std::string* why)
{
    if (why) *why = text;
    return ZLeftovers::Refused;
}

}  // namespace

ZLeftovers SettleForeignLeftovers(const char* path, long long mostBytes, std::string* why)
{
    if (!path || !*path) return ZLeftovers::None;
    const std::string file = path;
    const long long size = SizeOf(file), journal = SizeOf(file + "-journal"), wal = SizeOf(file + "-wal");
    if (size < 0 || (journal < 0 && wal < 0)) return ZLeftovers::None;
    if (size > mostBytes || journal > mostBytes || wal > mostBytes) return Refuse(kTooLarge, why);
    PrivateFolder folder;
    bool ok = folder.Made() && CopyFileA(path, folder.Copy().c_str(), FALSE);
    if (ok && journal >= 0)
        ok = CopyFileA((file + "-journal").c_str(), folder.Copy("-journal").c_str(), FALSE) &&
             CutSuperJournalNames(folder.Copy("-journal"));
    if (ok && wal >= 0) ok = CopyFileA((file + "-wal").c_str(), folder.Copy("-wal").c_str(), FALSE);
    if (!ok) return Refuse(kNotApplied, why);
    // What the journal states the file becomes is held to the limit too, before SQLite
    // makes it. (A WAL cannot state more than the file, itself and 64 KB: SQLite refuses
    // its checkpoint as corrupt.)
    if (journal >= 0 && StatedJournalSize(folder.Copy("-journal"), folder.Copy()) > mostBytes)
        return Refuse(kTooLarge, why);
    if (!BringToWholeState(folder.Copy())) return Refuse(kNotApplied, why);
    if (!PutInPlace(folder.Copy(), file)) return Refuse(kNotReplaced, why);
    // The file is whole now; applied again, what lies beside it would give the same bytes,
    // so a removal that fails leaves nothing worse than before.
    for (const char* suffix : {"-journal", "-wal"})
        if (SizeOf(file + suffix) >= 0 && !DeleteFileA((file + suffix).c_str())) return Refuse(kNotReplaced, why);
    DeleteFileA((file + "-shm").c_str());
    return ZLeftovers::Settled;
}

ZForeignRead ReadForeignDb(sqlite3* db, const char* schema, DWORD limitMs, const std::function<bool()>& read)
{
    return ReadForeignDb(db, schema, limitMs, {{"main", read}});
}

ZForeignRead ReadForeignDb(sqlite3* db, const char* schema, DWORD limitMs, const std::vector<ZForeignStep>& steps)
{
    sqlguard::Guard guard(db, limitMs);
    const sqlguard::Health health = sqlguard::QuickCheck(db, schema);
    if (guard.TimedOut()) return ZForeignRead::Late;
    if (health == sqlguard::Health::Damaged) return ZForeignRead::Corrupt;
    if (health == sqlguard::Health::Unreadable) return ZForeignRead::Failed;
    sqlguard::GrowthBound bound(db, schema);
    bool done = true;
    for (size_t i = 0; done && i < steps.size(); ++i) {
        if (i > 0 || std::strcmp(steps[i].target, "main") != 0) bound.MoveTo(steps[i].target);
        done = steps[i].read();
    }
    if (guard.TimedOut()) return ZForeignRead::Late;
    if (!done && sqlite3_errcode(db) == SQLITE_FULL) return ZForeignRead::TooLarge;
    return done ? ZForeignRead::Done : ZForeignRead::Failed;
}

const char* ForeignReadText(ZForeignRead how)
{
    switch (how) {
    case ZForeignRead::Corrupt: return "ファイルが壊れています。";
    case ZForeignRead::Late: return "ファイルの読み込みが時間内に終わりません。";
    case ZForeignRead::TooLarge: return "ファイルを読み込むと大きくなりすぎます。";
    case ZForeignRead::Failed: return "ファイルを読み込めません。";
    default: return "";
    }
}
