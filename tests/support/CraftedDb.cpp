/*
 * Builds SQLite files in states that ordinary use does not leave behind, and watches what SQLite
 * does with files. The byte-level helpers find varints, b-tree pages and cells in a whole file
 * held in memory; ShareOverflowChain edits them there and writes the file back at the end.
 * NameRecorder puts its own file layers in front of the registered ones, and their static
 * callbacks reach the recorder through one shared pointer, so two recorders must not live at once.
 * The size watcher runs on a second thread, and TempFolderAt changes the environment of the whole
 * process.
 */
#include "CraftedDb.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"

bool CopyInTheMiddleOfAWrite(const std::string& from, const std::string& utf8Sql, const std::string& to)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(SjisToUtf8(from).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, utf8Sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              FileExists(from + "-journal");
    // Both copies are taken inside the open transaction, while the journal still matches the
    // half-changed file; the rollback below restores the file and ends the journal.
    ok = ok && WriteWholeFile(to, ReadWholeFile(from)) && WriteWholeFile(to + "-journal", ReadWholeFile(from + "-journal"));
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

namespace {

void PutBig32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

uint32_t Big32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A varint of the file format at p, and its length.
uint64_t GetVarint(const unsigned char* p, int* length)
{
    uint64_t v = 0;
    // The first eight bytes give seven bits each and a ninth gives all eight, 64 in total. For
    // example 0x81 0x00 reads as 1 * 128 + 0 = 128, length 2.
    for (int i = 0; i < 8; ++i) {
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) {
            *length = i + 1;
            return v;
        }
    }
    *length = 9;
    return (v << 8) | p[8];
}

// Writes v in exactly `length` bytes (at most 8); false when it needs more.
bool PutVarint(unsigned char* p, uint64_t v, int length)
{
    if (length > 8 || (v >> (7 * length)) != 0) return false;
    for (int i = length - 1; i >= 0; --i) {
        // Every byte but the last carries the continuation bit, so a small value is padded to the
        // length: 5 in two bytes becomes 0x80 0x05, which still reads as 5.
        p[i] = static_cast<unsigned char>((v & 0x7f) | (i == length - 1 ? 0 : 0x80));
        v >>= 7;
    }
    return true;
}

struct Layout {
    size_t pageSize = 0;
    uint64_t usable = 0;
    // Pages count from 1: with 4,096-byte pages, page 3 starts at 8,192.
    size_t PageAt(uint32_t page) const { return (page - 1) * pageSize; }
    // The bytes of a payload of `size` that lie in the cell itself.
    uint64_t Local(uint64_t size) const
    {
        // The split of the file format for table leaves. With 4,096 usable bytes most is 4,061 and
        // least is 489, so a payload of 5,000 keeps 489 + 4,511 % 4,092 = 908 bytes here and the
        // other 4,092 fill one overflow page.
        const uint64_t most = usable - 35, least = (usable - 12) * 32 / 255 - 23;
        if (size <= most) return size;
        const uint64_t k = least + (size - least) % (usable - 4);
        return k <= most ? k : least;
    }
};

// The offsets of the cells of a table b-tree's leaves, in key order.
void LeafCells(const std::string& file, const Layout& l, uint32_t page, std::vector<size_t>* out, int depth = 0)
{
    const size_t at = l.PageAt(page);
    // Page 1 begins with the 100-byte file header, but its cell offsets still count from the start
    // of the page.
    const size_t head = at + (page == 1 ? 100 : 0);
    // The depth limit ends the recursion when pages point back at each other.
    if (depth > 20 || head + 12 > file.size()) return;
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    const unsigned type = p[head];
    const unsigned count = (p[head + 3] << 8) | p[head + 4];
    // An interior page's header is four bytes longer, for its right-most child.
    const size_t pointers = head + (type == 0x0d ? 8 : 12);
    for (unsigned i = 0; i < count; ++i) {
        const size_t cell = at + ((p[pointers + 2 * i] << 8) | p[pointers + 2 * i + 1]);
        if (type == 0x0d) out->push_back(cell);
        else if (type == 0x05) LeafCells(file, l, Big32(p + cell), out, depth + 1);
    }
    // The right-most child holds the largest keys, so it comes last to keep key order.
    if (type == 0x05) LeafCells(file, l, Big32(p + head + 8), out, depth + 1);
}

// One leaf cell read: where its varints lie and what they hold.
struct Cell {
    size_t sizeAt = 0;
    int sizeLength = 0;
    uint64_t size = 0;
    size_t localAt = 0;
    uint64_t local = 0;
    std::vector<std::pair<size_t, int>> typeAt;  // offset and length of each serial type
    std::vector<uint64_t> types;
};

Cell ReadCell(const std::string& file, const Layout& l, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    Cell c;
    c.sizeAt = at;
    c.size = GetVarint(p + at, &c.sizeLength);
    int rowidLength = 0;
    // The rowid's value is not needed, only its length, to find where the payload starts.
    GetVarint(p + at + c.sizeLength, &rowidLength);
    c.localAt = at + c.sizeLength + rowidLength;
    c.local = l.Local(c.size);
    int n = 0;
    const uint64_t header = GetVarint(p + c.localAt, &n);
    // The header length counts its own varint too, so the serial types end at localAt + header.
    for (size_t off = c.localAt + n; off < c.localAt + header;) {
        c.typeAt.emplace_back(off, 0);
        c.types.push_back(GetVarint(p + off, &c.typeAt.back().second));
        off += c.typeAt.back().second;
    }
    return c;
}

}  // namespace

bool AppendSuperJournalName(const std::string& journal, const std::string& utf8Name)
{
    static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    uint32_t sum = 0;
    // Bytes count as signed: 0xe3 adds -29, and the sum wraps at 32 bits.
    for (char c : utf8Name) sum += static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(c)));
    std::string tail;
    PutBig32(tail, (0x40000000u / 4096u) + 1u);  // the page number SQLite writes before the name
    tail += utf8Name;
    PutBig32(tail, static_cast<uint32_t>(utf8Name.size()));
    PutBig32(tail, sum);
    tail.append(reinterpret_cast<const char*>(kMagic), 8);
    return WriteWholeFile(journal, ReadWholeFile(journal) + tail);
}

bool ShareOverflowChain(const std::string& path, const char* table)
{
    uint32_t root = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?;", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
            // Root stays 0 when the table does not exist, and the function then gives up.
            if (sqlite3_step(st) == SQLITE_ROW) root = static_cast<uint32_t>(sqlite3_column_int(st, 0));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::string file = ReadWholeFile(path);
    if (!root || file.size() < 100) return false;
    auto* p = reinterpret_cast<unsigned char*>(file.data());
    Layout l;
    // Two bytes cannot hold 65,536, so the format stores that page size as 1.
    l.pageSize = ((p[16] << 8) | p[17]) == 1 ? 65536 : ((p[16] << 8) | p[17]);
    // Byte 20 is the number of bytes reserved at the end of each page.
    l.usable = l.pageSize - p[20];
    std::vector<size_t> cells;
    LeafCells(file, l, root, &cells);
    if (cells.size() < 2) return false;
    const Cell donor = ReadCell(file, l, cells[0]);
    // A first row that fits in its cell has no chain to share.
    if (donor.local >= donor.size) return false;
    // The four bytes after the local part are the number of the first overflow page.
    const unsigned char* chain = p + donor.localAt + donor.local;
    for (size_t i = 1; i < cells.size(); ++i) {
        const Cell c = ReadCell(file, l, cells[i]);
        const uint64_t grown = donor.size - c.size;
        // Local lengths repeat every usable - 4 bytes, so a row that grows by whole overflow pages
        // keeps its local part and its cell stays the same size. A larger row makes grown wrap,
        // but the size test refuses it.
        if (c.local != donor.local || c.types.size() != donor.types.size() || c.size >= donor.size ||
            grown % (l.usable - 4) != 0)
            return false;
        size_t differs = c.types.size();
        for (size_t k = 0; k < c.types.size(); ++k)
            if (c.types[k] != donor.types[k]) differs = k;
        // Text and blob serial types rise by 2 for each byte of length: 254 pages of 4,092 bytes
        // are 1,039,368 bytes and raise the type by 2,078,736.
        if (differs == c.types.size() || donor.types[differs] - c.types[differs] != 2 * grown) return false;
        if (!PutVarint(p + c.sizeAt, donor.size, c.sizeLength) ||
            !PutVarint(p + c.typeAt[differs].first, donor.types[differs], c.typeAt[differs].second))
            return false;
        std::memcpy(p + c.localAt + c.local, chain, 4);
    }
    // Until here only the copy in memory has changed, so each earlier false leaves the file as it
    // was.
    return WriteWholeFile(path, file);
}

namespace {
NameRecorder* recording = nullptr;

bool NetworkName(const char* name)
{
    return name && name[0] == '\\' && name[1] == '\\' && !(name[2] == '?' && name[3] == '\\');
}
}  // namespace

NameRecorder::NameRecorder()
{
    // The suite's layer is registered at its first use: an in-memory open makes sure it
    // is there to be recorded, whichever test opened a database first.
    sqlite3* memory = nullptr;
    SQL_Open(":memory:", &memory);
    sqlite3_close(memory);
    base = sqlite3_vfs_find(nullptr);
    // A copy keeps the base layer's other functions and data; only the three calls that take names
    // are replaced.
    layer = *base;
    layer.zName = "name-recorder";
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    // Set before registering, because the callbacks use it from the first call on.
    recording = this;
    sqlite3_vfs_register(&layer, 1);
    suiteBase = sqlite3_vfs_find("zsuite-journal-blocks");
    if (suiteBase) {
        suiteLayer = *suiteBase;
        suiteLayer.xOpen = Open;
        suiteLayer.xDelete = Delete;
        suiteLayer.xAccess = Access;
        // Registered after the default: a search by the name meets it before the suite's.
        sqlite3_vfs_register(&suiteLayer, 0);
    }
}

NameRecorder::~NameRecorder()
{
    if (suiteBase) sqlite3_vfs_unregister(&suiteLayer);
    // The base is made the default again before the recording layer goes. Connections opened
    // through either layer must be closed by now, as they keep a pointer to it.
    sqlite3_vfs_register(base, 1);
    sqlite3_vfs_unregister(&layer);
    recording = nullptr;
}

sqlite3_vfs* NameRecorder::Passed(const sqlite3_vfs* vfs) const { return vfs == &suiteLayer ? suiteBase : base; }

std::vector<std::string> NameRecorder::Names() const
{
    std::lock_guard<std::mutex> hold(lock);
    return names;
}

bool NameRecorder::Asked(const std::string& part) const
{
    for (const std::string& n : Names())
        if (n.find(part) != std::string::npos) return true;
    return false;
}

void NameRecorder::Note(const char* name)
{
    std::lock_guard<std::mutex> hold(lock);
    // SQLite opens temporary files with a null name, which is recorded as an empty string.
    names.emplace_back(name ? name : "");
}

int NameRecorder::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    recording->Note(name);
    if (NetworkName(name)) {
        // Null methods tell SQLite that there is nothing to close after the failed open.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    sqlite3_vfs* to = recording->Passed(vfs);
    return to->xOpen(to, name, file, flags, outFlags);
}

int NameRecorder::Delete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    recording->Note(name);
    if (NetworkName(name)) return SQLITE_IOERR_DELETE_NOENT;
    sqlite3_vfs* to = recording->Passed(vfs);
    return to->xDelete(to, name, syncDir);
}

int NameRecorder::Access(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    recording->Note(name);
    if (NetworkName(name)) {
        *out = 0;
        return SQLITE_OK;
    }
    sqlite3_vfs* to = recording->Passed(vfs);
    return to->xAccess(to, name, flags, out);
}

std::string JournalStating(uint32_t pages, uint32_t pageSize)
{
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::string journal(reinterpret_cast<const char*>(magic), sizeof magic);
    PutBig32(journal, 0);  // no page records
    PutBig32(journal, 0);  // checksum seed
    PutBig32(journal, pages);
    PutBig32(journal, 512);  // sector size
    PutBig32(journal, pageSize);
    // The fields take 8 + 5 * 4 = 28 bytes; zeros fill the header up to the sector size it states.
    journal.resize(512, '\0');
    return journal;
}

namespace {

long long LargestUnder(const std::string& folder)
{
    long long largest = 0;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        const std::string name = d.cFileName;
        if (name == "." || name == "..") continue;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            largest = std::max(largest, LargestUnder(folder + "\\" + name));
        else
            largest = std::max(largest, (static_cast<long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow);
    } while (FindNextFileA(h, &d));
    FindClose(h);
    return largest;
}

}  // namespace

long long LargestFileWhile(const std::string& folder, const std::function<void()>& action)
{
    std::atomic<bool> done{false};
    std::atomic<long long> largest{0};
    std::thread watcher([&] {
        for (bool last = false; !last;) {
            // The flag is read before looking, so one full look still follows the end of the
            // action and sees the final sizes.
            last = done;
            const long long now = LargestUnder(folder);
            if (now > largest) largest = now;
            if (!last) Sleep(2);
        }
    });
    action();
    done = true;
    watcher.join();
    return largest;
}

namespace {

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[32768];
    const DWORD n = GetEnvironmentVariableW(name, value, 32768);
    // An unset variable, an empty one and one too long for the buffer all give an empty string.
    return n > 0 && n < 32768 ? std::wstring(value, n) : std::wstring();
}

}  // namespace

TempFolderAt::TempFolderAt(const std::string& folder) : tmp(Environment(L"TMP")), temp(Environment(L"TEMP"))
{
    SetEnvironmentVariableW(L"TMP", WideOf(folder).c_str());
    SetEnvironmentVariableW(L"TEMP", WideOf(folder).c_str());
}

TempFolderAt::~TempFolderAt()
{
    // An empty saved value removes the variable instead of setting it to nothing.
    SetEnvironmentVariableW(L"TMP", tmp.empty() ? nullptr : tmp.c_str());
    SetEnvironmentVariableW(L"TEMP", temp.empty() ? nullptr : temp.c_str());
}
