#include "Shared/OldLayout.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "ZDateText.h"
#include "ZFileFolder.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }
// A folder below a tree's top ("" the top itself).
std::string Below(const std::string& top, const std::string& rel) { return rel.empty() ? top : Join(top, rel); }

struct Entry {
    std::string name;
    bool folder;
};

// The entries of a folder, sorted by name (none when it cannot be listed).
std::vector<Entry> Entries(const std::string& folder)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::string name = f.cFileName;
        if (name != "." && name != "..") entries.push_back({name, (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(h, &f));
    FindClose(h);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The unit a file belongs to: the database whose journal, write-ahead log or shared
// memory it is, or the file itself.
std::string UnitOf(const std::string& file)
{
    for (const std::string tail : {"-journal", "-wal", "-shm"})
        if (file.size() > tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            return file.substr(0, file.size() - tail.size());
    return file;
}

// A unit of a folder of an old tree, what the target held of it before the move, and
// what becomes of it.
struct Unit {
    // Place: into the per-user folder (what lies there as recorded goes aside); CopyAside:
    // into a folder of buckup of its own, the per-user folder's files staying in use.
    enum Fate { Place, CopyAside, Kept, Failed };
    std::string rel;  // its folder below the tree's top
    std::string name;
    std::vector<std::string> oldFiles;      // the unit's own file last
    std::vector<std::string> presentFiles;  // likewise
    Fate fate = Place;
    std::string Key() const { return rel.empty() ? name : Join(rel, name); }
};

// Files in the order they move: the unit's own file after those SQLite keeps beside it,
// so a database never lies placed without the journal it needs.
void AddFile(std::vector<std::string>& files, const std::string& file, const std::string& unit)
{
    if (file == unit) files.push_back(file);
    else files.insert(files.begin(), file);
}

// What a list holds of a unit: nothing yet (std::nullopt: the start that listed it is
// still to record what it makes), kUnrecorded (no start recorded it: what lies there may
// have been written since), or the signature of what the start made.
using Record = std::optional<std::string>;
using List = std::map<std::string, Record>;
const char kUnrecorded[] = "?";

// Each file of the unit with its size and write time, in the order they were listed; ""
// for none. A file's name holds no '|', and no signature is "?".
std::string Signature(const std::string& folder, const std::vector<std::string>& files)
{
    std::string signature;
    for (const std::string& file : files) {
        WIN32_FILE_ATTRIBUTE_DATA a{};
        if (!GetFileAttributesExA(Join(folder, file).c_str(), GetFileExInfoStandard, &a)) return kUnrecorded;
        const unsigned long long size = (static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
        const unsigned long long time =
            (static_cast<unsigned long long>(a.ftLastWriteTime.dwHighDateTime) << 32) | a.ftLastWriteTime.dwLowDateTime;
        signature += file + "|" + std::to_string(size) + "|" + std::to_string(time) + ";";
    }
    return signature;
}

// The units of the old tree's folder `rel` and of its subfolders. A unit the target holds
// nothing of is placed. One the target holds and the list of an unfinished move names was
// made after that move: while it is as the start that made it recorded, it goes aside and
// the old unit is placed; otherwise (written since, or never recorded) it stays in use
// and the old unit goes into buckup. One the list does not name is the user's own: the
// target's own file keeps the unit out, and a journal alone (a database gone, its journal
// left) makes it fail: the old database must not go beside it.
void Plan(const std::string& oldTop, const std::string& targetTop, const std::string& rel, const List& listed,
          std::vector<Unit>& units)
{
    std::map<std::string, Unit> found;
    std::vector<std::string> subfolders;
    for (const Entry& e : Entries(Below(oldTop, rel))) {
        if (e.folder) {
            subfolders.push_back(e.name);
            continue;
        }
        Unit& u = found[UnitOf(e.name)];
        u.rel = rel;
        u.name = UnitOf(e.name);
        AddFile(u.oldFiles, e.name, u.name);
    }
    for (const Entry& e : Entries(Below(targetTop, rel))) {
        auto u = found.find(UnitOf(e.name));
        if (!e.folder && u != found.end()) AddFile(u->second.presentFiles, e.name, u->second.name);
    }
    for (auto& [name, u] : found) {
        const std::vector<std::string>& p = u.presentFiles;
        const auto listing = listed.find(u.Key());
        if (p.empty()) u.fate = Unit::Place;
        else if (listing != listed.end())
            u.fate = listing->second && *listing->second != kUnrecorded &&
                             *listing->second == Signature(Below(targetTop, rel), p)
                         ? Unit::Place
                         : Unit::CopyAside;
        else if (std::find(p.begin(), p.end(), name) != p.end()) u.fate = Unit::Kept;
        else u.fate = Unit::Failed;
        units.push_back(std::move(u));
    }
    for (const std::string& sub : subfolders) Plan(oldTop, targetTop, rel.empty() ? sub : Join(rel, sub), listed, units);
}

// A list of an unfinished move: one unit a line, its key, then a tab and its record once
// the start recorded it. False when the list is there but cannot be read whole (held,
// unreadable, larger than any list a move writes): it is left alone.
bool ReadList(const std::string& path, List& list)
{
    constexpr size_t kMostBytes = 1u << 20;
    list.clear();
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    bool whole = true;
    for (;;) {
        if (!ReadFile(h, buffer, sizeof buffer, &read, nullptr)) {
            whole = false;
            break;
        }
        if (read == 0) break;
        text.append(buffer, read);
        if (text.size() > kMostBytes) {
            whole = false;
            break;
        }
    }
    CloseHandle(h);
    if (!whole) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            if (!line.empty()) list[line] = std::nullopt;
        } else if (tab > 0) {
            list[line.substr(0, tab)] = line.substr(tab + 1);
        }
        start = end + 1;
    }
    return true;
}

// Writes the list (staged, flushed and renamed in), or deletes it when there is nothing
// to list; false when that failed.
bool WriteList(const std::string& path, const List& list)
{
    if (list.empty()) return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    std::string text;
    for (const auto& [key, record] : list) text += key + (record ? "\t" + *record : std::string()) + "\r\n";
    const std::string staged = path + ".new";
    HANDLE h = CreateFileA(staged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                       written == text.size();
    CloseHandle(h);
    if (whole && ReplaceZFileFlushed(staged.c_str(), path.c_str())) return true;
    DeleteFileA(staged.c_str());
    return false;
}

// Creates the folders of `rel` below `top` (the top too).
void MakeBelow(const std::string& top, const std::string& rel)
{
    CreateZDirectory(top.c_str());
    std::string path = top;
    size_t start = 0;
    while (start < rel.size()) {
        size_t end = rel.find('\\', start);
        if (end == std::string::npos) end = rel.size();
        path = Join(path, rel.substr(start, end - start));
        CreateZDirectory(path.c_str());
        start = end + 1;
    }
}

// Renames every file from its folder into the other, in order; when one fails those
// already renamed go back, and the result is false.
bool RenameAll(const std::vector<std::string>& files, const std::string& from, const std::string& to)
{
    for (size_t i = 0; i < files.size(); ++i) {
        if (MoveFileExA(Join(from, files[i]).c_str(), Join(to, files[i]).c_str(), 0)) continue;
        while (i-- > 0) MoveFileExA(Join(to, files[i]).c_str(), Join(from, files[i]).c_str(), 0);
        return false;
    }
    return true;
}

// The read-only mark an installed file may carry does not come along: the programs write
// their data.
void Writable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Removes the tree's folders that are empty, the deepest first.
void RemoveEmptyFolders(const std::string& folder)
{
    for (const Entry& e : Entries(folder))
        if (e.folder) RemoveEmptyFolders(Join(folder, e.name));
    RemoveDirectoryA(folder.c_str());
}

// A new folder of `aside` for a tree's files put out of use: "<local time> <mark> <tree>",
// a name already taken getting " (2)", " (3)" ...
std::string MakeAsideFolder(const std::string& aside, const char* mark, const std::string& tree)
{
    CreateZDirectory(aside.c_str());
    const std::string name = std::string(GetNowTimeNenGaPpiByou()) + " " + mark + " " + tree;
    std::string candidate = name;
    for (int n = 2; isliveFile(Join(aside, candidate).c_str()) && n < 100; ++n)
        candidate = name + " (" + std::to_string(n) + ")";
    const std::string folder = Join(aside, candidate);
    return CreateDirectoryA(folder.c_str(), nullptr) ? folder : std::string();
}

// A folder made for what went aside, kept when anything went into it.
bool KeepAside(const std::string& folder)
{
    if (folder.empty()) return false;
    RemoveEmptyFolders(folder);
    return isliveDir(folder.c_str()) != 0;
}

// Renames a unit's old files from the staged copy into `folder` once the list no longer
// names it (flushed), so that a list never names a unit already placed; when that write
// or the rename fails the unit stays listed (its record kept) and false comes back.
bool PlaceUnlisted(const Unit& u, const std::string& staged, const std::string& folder, const std::string& listPath,
                   List& list)
{
    const Record record = list[u.Key()];
    list.erase(u.Key());
    if (WriteList(listPath, list)) {
        MakeBelow(folder, u.rel);
        if (RenameAll(u.oldFiles, Below(staged, u.rel), Below(folder, u.rel))) return true;
    }
    list[u.Key()] = record;
    WriteList(listPath, list);
    return false;
}

// Renames a unit's old files from the staged copy into a folder of buckup, and only then
// drops it from the list: a unit kept out of use stays listed until its copy lies there,
// so that a move cut short copies it again at the next start instead of leaving it
// unmoved and unlisted (a second copy in buckup is the worst a stale entry costs).
bool CopyAsideListed(const Unit& u, const std::string& staged, const std::string& folder, const std::string& listPath,
                     List& list)
{
    MakeBelow(folder, u.rel);
    if (!RenameAll(u.oldFiles, Below(staged, u.rel), Below(folder, u.rel))) return false;
    list.erase(u.Key());
    WriteList(listPath, list);
    return true;
}

// Moves one tree of the old folder into <targetParent>\<name>.
void MoveTree(const std::string& oldFolder, const OldLayoutTree& tree, const std::string& aside, OldLayoutMove& move)
{
    const std::string from = Join(oldFolder, tree.name), target = Join(tree.targetParent, tree.name);
    const std::string listPath = target + ".ikouchu";
    if (!isliveDir(from.c_str())) {
        // Nothing of the tree is left to place: what the target holds is all there is.
        DeleteFileA(listPath.c_str());
        return;
    }
    move.found = true;
    List listed;
    if (!ReadList(listPath, listed)) {
        // Whatever it names may have been made after a move that did not finish: nothing
        // of the tree is placed nor taken for the user's own this time.
        move.listUnreadable = true;
        return;
    }
    // Units listed by an earlier start that never recorded what it made: what lies there
    // now may have been written since.
    for (auto& [key, record] : listed)
        if (!record) record = kUnrecorded;
    std::vector<Unit> units;
    Plan(from, target, "", listed, units);
    // Listed before anything moves: a move cut short leaves nothing that passes for the
    // user's own. A unit listed already keeps its record.
    List list;
    for (const Unit& u : units) {
        if (u.fate == Unit::Kept) continue;
        const auto known = listed.find(u.Key());
        list[u.Key()] = known != listed.end() ? known->second : std::nullopt;
    }
    bool ready = WriteList(listPath, list);
    const std::string stagingName = tree.name + ".ikou";
    const std::string staged = Join(tree.targetParent, stagingName);
    const bool placing = std::any_of(units.begin(), units.end(), [](const Unit& u) {
        return u.fate == Unit::Place || u.fate == Unit::CopyAside;
    });
    if (ready && placing) {
        DeleteZDirectory(staged.c_str());
        ready = CopyZDirectoryQuiet(from.c_str(), stagingName.c_str(), tree.targetParent.c_str(), nullptr) != 0;
    }
    std::string asideFolder, copyFolder;
    for (Unit& u : units) {
        const Unit::Fate wanted = u.fate;
        if (wanted != Unit::Place && wanted != Unit::CopyAside) continue;
        u.fate = Unit::Failed;
        if (!ready) continue;
        if (wanted == Unit::CopyAside) {
            if (copyFolder.empty()) copyFolder = MakeAsideFolder(aside, kOldLayoutCopyMark, tree.name);
            if (!copyFolder.empty() && CopyAsideListed(u, staged, copyFolder, listPath, list)) u.fate = Unit::CopyAside;
            continue;
        }
        const std::string here = Below(target, u.rel);
        std::string away;
        if (!u.presentFiles.empty()) {
            if (asideFolder.empty()) asideFolder = MakeAsideFolder(aside, kOldLayoutAsideMark, tree.name);
            if (asideFolder.empty()) continue;
            MakeBelow(asideFolder, u.rel);
            away = Below(asideFolder, u.rel);
            if (!RenameAll(u.presentFiles, here, away)) continue;
        }
        if (!PlaceUnlisted(u, staged, target, listPath, list)) {
            // What went aside comes back only while the list names it again: it must not
            // pass for the user's own. The next move tries again.
            List again;
            if (ReadList(listPath, again) && again.count(u.Key())) RenameAll(u.presentFiles, away, here);
            continue;
        }
        for (const std::string& file : u.oldFiles) Writable(Join(here, file));
        u.fate = Unit::Place;
    }
    DeleteZDirectory(staged.c_str());
    if (KeepAside(asideFolder)) move.setAside.push_back(asideFolder);
    if (KeepAside(copyFolder)) move.copied.push_back({target, copyFolder});
    // Only what was placed leaves the old folder; the list keeps what was not.
    for (const Unit& u : units) {
        if (u.fate == Unit::Kept) move.kept = true;
        if (u.fate == Unit::Failed) move.copyFailed = true;
        if (u.fate != Unit::Place && u.fate != Unit::CopyAside) continue;
        for (const std::string& file : u.oldFiles)
            if (!DeleteFileA(Join(Below(from, u.rel), file).c_str())) move.deleteFailed = true;
    }
    RemoveEmptyFolders(from);
    WriteList(listPath, list);
    if (std::any_of(list.begin(), list.end(), [](const auto& entry) { return !entry.second; }))
        move.toRecord.push_back({from, target});
}

// The folder's path as the system names it whole (a short name made long), without a
// trailing backslash; "" when it cannot be named.
std::wstring WholePath(const std::string& path)
{
    const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (path.empty() || n <= 0) return {};
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide.data(), n);
    std::wstring full(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    if (full.empty()) return {};
    full.resize(GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    const DWORD longSize = GetLongPathNameW(full.c_str(), nullptr, 0);
    if (longSize > 0) {
        std::wstring whole(longSize, L'\0');
        const DWORD got = GetLongPathNameW(full.c_str(), whole.data(), longSize);
        if (got > 0 && got < longSize) full = whole.substr(0, got);
    }
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return full;
}

// A folder's identity: the serial of its volume and its file index, read from the folder
// opened with backup semantics. Two names of one folder (a drive letter made with subst,
// a mapped drive, a linked folder) give one identity where their texts differ.
struct FolderIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    // One folder by its index on one volume. A serial of 0 is none read: Wine gives it
    // while its mount manager has not the volume's (a drive just mapped, a busy machine),
    // and the index then tells alone; taken for one folder, two differ only in that a
    // reset deletes less.
    bool operator==(const FolderIdentity& o) const
    {
        return (volume == o.volume || !volume || !o.volume) && indexHigh == o.indexHigh && indexLow == o.indexLow;
    }
};

// std::nullopt when the folder cannot be opened or read (missing, refused).
std::optional<FolderIdentity> IdentityOf(const std::string& folder)
{
    HANDLE h = CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!read) return std::nullopt;
    return FolderIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Whether two paths name one folder by their texts: made long and full, compared without
// regard to case.
bool SamePathText(const std::string& a, const std::string& b)
{
    const std::wstring first = WholePath(a), second = WholePath(b);
    return !first.empty() && !second.empty() &&
           CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

// The folders an older installation kept its data in, inside its "tmp": whatever else a
// reset deletes, it never deletes a folder of these names.
const char* const kOldTreeNames[] = {"kabukadb", "marketday"};

bool OldTreeName(const std::string& entry)
{
    return std::any_of(std::begin(kOldTreeNames), std::end(kOldTreeNames),
                       [&](const char* name) { return lstrcmpiA(entry.c_str(), name) == 0; });
}

// Whether a move's list names units it has still to place, or cannot be read (and may).
bool MoveUnfinished(const std::vector<OldLayoutTree>& trees)
{
    return std::any_of(trees.begin(), trees.end(), [](const OldLayoutTree& tree) {
        List list;
        return !ReadList(Join(tree.targetParent, tree.name) + ".ikouchu", list) || !list.empty();
    });
}

// A name of the temporary folder's that the program puts there: one of `own`, its working
// copy "~<name>", or a file SQLite keeps beside either.
bool OwnEntry(const std::string& entry, const std::vector<std::string>& own)
{
    std::string name = UnitOf(entry);
    if (!name.empty() && name.front() == '~') name.erase(0, 1);
    return std::find(own.begin(), own.end(), name) != own.end();
}

}  // namespace

OldLayoutMove MoveOldLayout(const std::string& programFolder, const std::vector<OldLayoutTree>& trees,
                            const std::string& asideFolder)
{
    OldLayoutMove move;
    if (programFolder.empty()) {
        move.unnamed = true;
        return move;
    }
    move.oldFolder = Join(programFolder, "tmp");
    if (!isliveDir(move.oldFolder.c_str())) {
        for (const OldLayoutTree& tree : trees) DeleteFileA((Join(tree.targetParent, tree.name) + ".ikouchu").c_str());
        return move;
    }
    for (const OldLayoutTree& tree : trees) MoveTree(move.oldFolder, tree, asideFolder, move);
    if (move.found) RemoveDirectoryA(move.oldFolder.c_str());
    move.stays = isliveDir(move.oldFolder.c_str()) != 0;
    return move;
}

void RecordOldLayoutStart(const OldLayoutMove& move)
{
    for (const auto& [from, target] : move.toRecord) {
        const std::string listPath = target + ".ikouchu";
        List list;
        if (!ReadList(listPath, list)) continue;
        std::vector<Unit> units;
        Plan(from, target, "", list, units);
        bool recorded = false;
        for (const Unit& u : units) {
            auto listing = list.find(u.Key());
            if (listing == list.end() || listing->second) continue;
            listing->second = Signature(Below(target, u.rel), u.presentFiles);
            recorded = true;
        }
        if (recorded) WriteList(listPath, list);
    }
}

namespace {

// What the move put out of use, and where it lies.
std::string MovedText(const OldLayoutMove& move)
{
    std::string text;
    for (const std::string& folder : move.setAside)
        text += "以前のtmpフォルダの移行が前回終わらなかったため、その後に作られたファイルを「" + folder + "」に移しました。";
    for (const OldLayoutCopy& c : move.copied)
        text += "以前のtmpフォルダの移行が前回終わらず、その後に書き込まれた「" + c.target +
                "」をそのまま使います。以前のtmpフォルダのデータは「" + c.folder +
                "」に残しました。";
    return text;
}

// Why the old folder stays, and where it lies.
std::string StaysText(const OldLayoutMove& move)
{
    std::string text;
    if (move.listUnreadable) text = "以前のtmpフォルダの移行の一覧を読み取れないため、今回は移行せずに残しました";
    else if (move.copyFailed) text = "以前のtmpフォルダのコピーに失敗したため、残しました";
    else if (move.deleteFailed) text = "以前のtmpフォルダを削除できなかったため、残しました";
    else if (move.kept) text = "以前のtmpフォルダを残しました";
    else text = "以前のtmpフォルダには移行しないファイルがあるため、残しました";
    if (move.kept) text += "（同じ名前のファイルがあるものは取り込んでいません）";
    return text + "。場所: " + move.oldFolder;
}

}  // namespace

std::string OldLayoutLogText(const OldLayoutMove& move)
{
    if (move.unnamed) return "プログラムのパスを読み取れないため、以前のtmpフォルダの移行を行いませんでした";
    if (!move.found) return {};
    return MovedText(move) + (move.stays ? StaysText(move) : std::string());
}

std::string OldLayoutNoticeText(const OldLayoutMove& move)
{
    if (!move.found) return {};
    // Old data not in use stays in the old folder: a unit that did not copy or could not
    // be placed, one kept out by the per-user folder's own, a tree left for its list. A
    // moved file that could not be deleted, or the user's own files there, are not.
    const bool leftOut = move.stays && (move.copyFailed || move.kept || move.listUnreadable);
    return MovedText(move) + (leftOut ? StaysText(move) : std::string());
}

bool IsOldLayoutFolder(const std::string& programFolder, const std::string& folder)
{
    if (programFolder.empty()) return false;
    const std::string old = Join(programFolder, "tmp");
    // One path is one folder, whatever its identity reads as; another name is compared
    // by identity where both can be opened.
    if (SamePathText(old, folder)) return true;
    const std::optional<FolderIdentity> first = IdentityOf(old), second = IdentityOf(folder);
    return first && second && *first == *second;
}

void ResetTempFolder(const std::string& temp, const std::string& programFolder, const std::vector<OldLayoutTree>& trees,
                     const std::vector<std::string>& own, bool remake)
{
    // An older installation's data may lie here still, held or kept out by the move, or
    // named by a move that did not finish: then only the program's own entries go.
    // Elsewhere everything goes but a folder of an old tree's name, in case two names of
    // the old folder were not seen as one.
    const bool ownOnly = IsOldLayoutFolder(programFolder, temp) || MoveUnfinished(trees);
    for (const Entry& e : Entries(temp)) {
        if (ownOnly ? !OwnEntry(e.name, own) : e.folder && OldTreeName(e.name)) continue;
        const std::string path = Join(temp, e.name);
        if (e.folder) DeleteZDirectory(path.c_str());
        else DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(temp.c_str());
    if (remake) CreateZDirectory(temp.c_str());
}
