#include "Shared/OldLayout.h"

#include <windows.h>

#include <algorithm>

#include "ZFileFolder.h"

namespace {

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

struct Entry {
    std::string name;
    bool folder;
};

// The entries of a folder, sorted by name.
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

// True when `file` is a file SQLite keeps beside the database `of`.
bool Beside(const std::string& file, const std::string& of)
{
    for (const char* tail : {"-journal", "-wal", "-shm"})
        if (file == of + tail) return true;
    return false;
}

// What a target folder held before anything was placed says of a file: nothing of it;
// the file itself or the database it is a journal of (a journal goes with its own
// database), so it stays out; or only a journal of it, beside which it must not go (the
// journal would be rolled back onto it).
enum class Held { Nothing, Own, Journal };
Held Holds(const std::vector<Entry>& present, const std::string& name)
{
    Held held = Held::Nothing;
    for (const Entry& e : present) {
        if (e.folder) continue;
        if (e.name == name || Beside(name, e.name)) return Held::Own;
        if (Beside(e.name, name)) held = Held::Journal;
    }
    return held;
}

// The read-only mark an installed file may carry does not come along: the programs write
// their data.
void Writable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Renames the staged files into the target where it holds none of their own: those it
// holds are kept out; one that would go beside a journal, or whose rename fails, is a
// failed move (the old folder stays).
void Place(const std::string& staged, const std::string& target, OldLayoutMove& move)
{
    CreateZDirectory(target.c_str());
    const std::vector<Entry> present = Entries(target);
    for (const Entry& e : Entries(staged)) {
        const std::string from = Join(staged, e.name), to = Join(target, e.name);
        if (e.folder) {
            Place(from, to, move);
            continue;
        }
        const Held held = Holds(present, e.name);
        if (held == Held::Own) {
            move.kept = true;
        } else if (held == Held::Journal || !MoveFileExA(from.c_str(), to.c_str(), 0)) {
            move.copyFailed = true;
        } else {
            Writable(to);
        }
    }
}

}  // namespace

OldLayoutMove MoveOldLayout(const std::string& oldFolder, const std::vector<OldLayoutTree>& trees)
{
    OldLayoutMove move;
    move.found = isliveDir(oldFolder.c_str()) != 0;
    if (!move.found) return move;
    for (const OldLayoutTree& tree : trees) {
        const std::string from = Join(oldFolder, tree.name);
        if (!isliveDir(from.c_str())) continue;
        const std::string stagingName = tree.name + ".ikou";
        const std::string staged = Join(tree.targetParent, stagingName);
        DeleteZDirectory(staged.c_str());
        if (CopyZDirectoryQuiet(from.c_str(), stagingName.c_str(), tree.targetParent.c_str(), nullptr))
            Place(staged, Join(tree.targetParent, tree.name), move);
        else
            move.copyFailed = true;
        DeleteZDirectory(staged.c_str());
    }
    move.stays = move.copyFailed || !DeleteZDirectory(oldFolder.c_str());
    return move;
}

std::string OldLayoutLogText(const OldLayoutMove& move)
{
    if (!move.stays) return {};
    std::string text = move.copyFailed ? "以前のtmpフォルダのコピーに失敗したため、残しました"
                                       : "以前のtmpフォルダを削除できなかったため、残しました";
    if (move.kept) text += "（同じ名前のファイルがあるものは取り込んでいません）";
    return text;
}
