#include "Shared/OldLayout.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <set>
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
    enum Fate { Place, Kept, Failed };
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

// The units of the old tree's folder `rel` and of its subfolders. A unit the target holds
// nothing of is placed; one the target holds and the list of an unfinished move names was
// made after that move and goes aside; otherwise the target's own file keeps the unit
// out, and a journal alone (a database gone, its journal left) makes it fail: the old
// database must not go beside it.
void Plan(const std::string& oldTop, const std::string& targetTop, const std::string& rel,
          const std::set<std::string>& listed, std::vector<Unit>& units)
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
        if (p.empty() || listed.count(u.Key())) u.fate = Unit::Place;
        else if (std::find(p.begin(), p.end(), name) != p.end()) u.fate = Unit::Kept;
        else u.fate = Unit::Failed;
        units.push_back(std::move(u));
    }
    for (const std::string& sub : subfolders) Plan(oldTop, targetTop, rel.empty() ? sub : Join(rel, sub), listed, units);
}

// The list of units an unfinished move has not placed, one key a line.
std::set<std::string> ReadList(const std::string& path)
{
    std::set<std::string> keys;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return keys;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (text.size() < (1u << 20) && ReadFile(h, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(h);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) keys.insert(line);
        start = end + 1;
    }
    return keys;
}

// Writes the list (staged, flushed and renamed in), or deletes it when there is nothing
// to list; false when that failed.
bool WriteList(const std::string& path, const std::vector<std::string>& keys)
{
    if (keys.empty()) return DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    std::string text;
    for (const std::string& key : keys) text += key + "\r\n";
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

std::vector<std::string> KeysOf(const std::vector<Unit>& units, bool placedToo)
{
    std::vector<std::string> keys;
    for (const Unit& u : units)
        if (u.fate == Unit::Failed || (placedToo && u.fate == Unit::Place)) keys.push_back(u.Key());
    return keys;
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

// A new folder of `aside` for what a tree's target held that was made after an unfinished
// move: "<local time> 移行前 <tree>", a name already taken getting " (2)", " (3)" ...
std::string MakeAsideFolder(const std::string& aside, const std::string& tree)
{
    CreateZDirectory(aside.c_str());
    const std::string name = std::string(GetNowTimeNenGaPpiByou()) + " " + kOldLayoutAsideMark + " " + tree;
    std::string candidate = name;
    for (int n = 2; isliveFile(Join(aside, candidate).c_str()) && n < 100; ++n)
        candidate = name + " (" + std::to_string(n) + ")";
    const std::string folder = Join(aside, candidate);
    return CreateDirectoryA(folder.c_str(), nullptr) ? folder : std::string();
}

// Moves one tree of the old folder into <targetParent>\<name>.
void MoveTree(const std::string& oldFolder, const OldLayoutTree& tree, const std::string& aside, OldLayoutMove& move)
{
    const std::string from = Join(oldFolder, tree.name), target = Join(tree.targetParent, tree.name);
    const std::string list = target + ".ikouchu";
    if (!isliveDir(from.c_str())) {
        // Nothing of the tree is left to place: what the target holds is all there is.
        DeleteFileA(list.c_str());
        return;
    }
    move.found = true;
    std::vector<Unit> units;
    Plan(from, target, "", ReadList(list), units);
    // Listed before anything moves: a move cut short leaves nothing that passes for the
    // user's own.
    bool ready = WriteList(list, KeysOf(units, true));
    const std::string stagingName = tree.name + ".ikou";
    const std::string staged = Join(tree.targetParent, stagingName);
    const bool placing = std::any_of(units.begin(), units.end(), [](const Unit& u) { return u.fate == Unit::Place; });
    if (ready && placing) {
        DeleteZDirectory(staged.c_str());
        ready = CopyZDirectoryQuiet(from.c_str(), stagingName.c_str(), tree.targetParent.c_str(), nullptr) != 0;
    }
    std::string asideFolder;
    for (Unit& u : units) {
        if (u.fate != Unit::Place) continue;
        u.fate = Unit::Failed;
        if (!ready) continue;
        const std::string here = Below(target, u.rel);
        if (!u.presentFiles.empty()) {
            if (asideFolder.empty()) asideFolder = MakeAsideFolder(aside, tree.name);
            if (asideFolder.empty()) continue;
            MakeBelow(asideFolder, u.rel);
            if (!RenameAll(u.presentFiles, here, Below(asideFolder, u.rel))) continue;
        }
        MakeBelow(target, u.rel);
        if (!RenameAll(u.oldFiles, Below(staged, u.rel), here)) {
            // What went aside comes back: the unit stays listed, and the next move tries again.
            RenameAll(u.presentFiles, Below(asideFolder, u.rel), here);
            continue;
        }
        for (const std::string& file : u.oldFiles) Writable(Join(here, file));
        u.fate = Unit::Place;
    }
    DeleteZDirectory(staged.c_str());
    if (!asideFolder.empty()) {
        RemoveEmptyFolders(asideFolder);
        if (isliveDir(asideFolder.c_str())) move.setAside.push_back(asideFolder);
    }
    // Only what was placed leaves the old folder; then the list keeps what was not.
    for (const Unit& u : units) {
        if (u.fate == Unit::Kept) move.kept = true;
        if (u.fate == Unit::Failed) move.copyFailed = true;
        if (u.fate != Unit::Place) continue;
        for (const std::string& file : u.oldFiles)
            if (!DeleteFileA(Join(Below(from, u.rel), file).c_str())) move.deleteFailed = true;
    }
    RemoveEmptyFolders(from);
    WriteList(list, KeysOf(units, false));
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

std::string OldLayoutLogText(const OldLayoutMove& move)
{
    if (move.unnamed) return "プログラムのパスを読み取れないため、以前のtmpフォルダの移行を行いませんでした";
    if (!move.found) return {};
    std::string text;
    for (const std::string& folder : move.setAside)
        text += "以前のtmpフォルダの移行が前回終わらなかったため、その後に作られたファイルを「" + folder + "」に移しました。";
    if (!move.stays) return text;
    if (move.copyFailed) text += "以前のtmpフォルダのコピーに失敗したため、残しました";
    else if (move.deleteFailed) text += "以前のtmpフォルダを削除できなかったため、残しました";
    else if (move.kept) text += "以前のtmpフォルダを残しました";
    else text += "以前のtmpフォルダには移行しないファイルがあるため、残しました";
    if (move.kept) text += "（同じ名前のファイルがあるものは取り込んでいません）";
    return text + "。場所: " + move.oldFolder;
}
