// Crafted SQLite files for the tests of documents that come from outside: a save cut
// short (a file and its hot journal), a journal that ends with a super-journal name, a
// table whose records share one overflow chain, and a file layer that records the names
// SQLite asks for. Paths are Shift-JIS; SQL and names given to SQLite are UTF-8.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Runs `utf8Sql` in a transaction on the database `from` with a small cache, so that
// changed pages reach the file, and copies the file and its journal as they are then to
// `to` and `to`-journal, as a process killed there leaves them; `from` is rolled back.
bool CopyInTheMiddleOfAWrite(const std::string& from, const std::string& utf8Sql, const std::string& to);

// Appends a super-journal name to a rollback journal as SQLite ends the journal of one
// file of a commit over several: its page number, the name, its length, its checksum
// and the journal magic.
bool AppendSuperJournalName(const std::string& journal, const std::string& utf8Name);

// A rollback journal of 512 bytes that is only its first header: the file had `pages`
// pages of `pageSize` bytes before the save (a rollback makes it that long), and no page
// follows.
std::string JournalStating(uint32_t pages, uint32_t pageSize);

// Runs `action` while another thread looks at every file under `folder` every few
// milliseconds; the largest size it saw.
long long LargestFileWhile(const std::string& folder, const std::function<void()>& action);
// While it lives, the process's temporary folder (TMP and TEMP) is `folder`.
class TempFolderAt {
public:
    explicit TempFolderAt(const std::string& folder);
    ~TempFolderAt();
    TempFolderAt(const TempFolderAt&) = delete;
    TempFolderAt& operator=(const TempFolderAt&) = delete;

private:
    std::wstring tmp, temp;
};

// Makes the records of every row of `table` (in the closed database `path`) but the
// first claim the first row's length and continue in the first row's overflow chain, as
// a crafted file can: each row then reads as the first row's value although the file
// holds that value once. The rows must have been written alike but for one text or blob
// value, shorter than the first row's by a multiple of the page size less 4; the varints
// that change must keep their lengths. False when the file is not laid out so.
bool ShareOverflowChain(const std::string& path, const char* table);
// SQL expressions for rows laid out so, numbered by i from 0 in a recursive query (on a
// database of 4,096-byte pages): a text 1,048,000 bytes long in row 0 and 254 pages (less
// 4 bytes each) shorter in the others, and a pad of 8,000 bytes that gives each of the
// others a few pages of its own (about 17 KB a row).
constexpr const char* kChainText = "printf('%.*c', 1048000 - (i > 0) * 254 * 4092, 'x')";
constexpr const char* kChainPad = "printf('%.8000c', 'p')";

// While it lives, the default file layer of SQLite and the suite's own (the framework's
// connections open with it by name) record each name they are asked about (exists, open,
// delete), in UTF-8 as SQLite gives them, and answer a network path (\\host\...) as
// absent without asking Windows.
class NameRecorder {
public:
    NameRecorder();
    ~NameRecorder();
    std::vector<std::string> Names() const;
    // True when a recorded name contains `part`.
    bool Asked(const std::string& part) const;
    NameRecorder(const NameRecorder&) = delete;
    NameRecorder& operator=(const NameRecorder&) = delete;

private:
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out);
    void Note(const char* name);
    // The layer a recording layer passes a call on to.
    sqlite3_vfs* Passed(const sqlite3_vfs* vfs) const;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs layer{};
    // The suite's layer, and a recording one of the same name that its opens find first.
    sqlite3_vfs* suiteBase = nullptr;
    sqlite3_vfs suiteLayer{};
    mutable std::mutex lock;
    std::vector<std::string> names;
};
