#include "FileOperater2.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SQLList.h"
#include "ZApliState.h"
#include "ZBitMapControl.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZForeignDb.h"
#include "ZModalHook.h"
#include "ZPanelIconButtonElement.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "ZStringListX.h"
#include "files/FolderWalk.h"
#include "files/WorkingCopyOwner.h"
#include "net/SqlGuard.h"

namespace {
const char kOpenCaption[] = "CopyBaseFileToTmpCopydFile()";
const char kSaveCaption[] = "CopyTmpCopydToBaseFileFile()";
const char kNotSet[] = "base_dirpath,base_fnameが設定されていません";
const char kKakunin[] = "確認";

void Box(HWND owner, const char* text, const char* caption, UINT type)
{
    ZMessageBoxA(owner, text, caption, type);
}

// The owner's name as the boxes show it: at most 255 bytes.
std::string Shown(const std::string& owner)
{
    char cut[256];
    sjis::Copy(cut, sizeof cut, owner.c_str());
    return cut;
}

std::string QuoteName(const std::string& name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

// Runs UTF-8 SQL on the element's connection; the code becomes its last result.
int Run(ZSqlElement* element, const std::string& sql)
{
    char* error = nullptr;
    int rc = sqlite3_exec(*element->GetDb(), sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    element->SetSqlRet(rc);
    return rc;
}

// A journal or WAL that a save cut short left beside its stage belongs to that stage's
// bytes, which no one reads again: applied to a new stage it would mix the two. False when
// one stays.
bool RemoveStageLeftovers(const std::string& stage)
{
    bool removed = true;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string leftover = stage + suffix;
        if (isliveFile(leftover.c_str()) && !DeleteFileA(leftover.c_str())) removed = false;
    }
    return removed;
}

// A stage of the save made from `from`.
bool CopyToStage(const char* from, const char* stage)
{
    return RemoveStageLeftovers(stage) && CopyFileA(from, stage, FALSE) != 0;
}

// The names (UTF-8) of the document's tables in the memory database.
std::vector<std::string> TableNames(sqlite3* db)
{
    std::vector<std::string> names;
    ZSqlStatement st(db,
                     "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\';");
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        if (t) names.emplace_back(reinterpret_cast<const char*>(t));
    }
    return names;
}
}  // namespace

FileOperater2::FileOperater2(ZApliState* application)
    : app(application), cpSqlElm(new ZSqlElement), mmSqlElm(new ZSqlElement)
{
}

FileOperater2::~FileOperater2()
{
    if (*cpSqlElm->GetDb()) SQL_Close(cpSqlElm);
    if (*mmSqlElm->GetDb()) SQL_Close(mmSqlElm);
    delete cpSqlElm;
    delete mmSqlElm;
}

void FileOperater2::SetBaseDirFile(const char* folder, const char* name)
{
    sjis::Copy(baseDirPath, sizeof baseDirPath, folder ? folder : "");
    sjis::Copy(baseFileName, sizeof baseFileName, name ? name : "");
    copyBehind = false;
}

void FileOperater2::SetBaseFilePath(char* out) const
{
    if (out) folderwalk::Join(out, baseDirPath, baseFileName);
}

void FileOperater2::SetTmpFilePath(char* out) const
{
    if (out) folderwalk::Join(out, baseDirPath, (std::string("~") + baseFileName).c_str());
}

bool FileOperater2::OpenCopy(const char* path)
{
    if (*cpSqlElm->GetDb()) SQL_Close(cpSqlElm);
    // The working copy lies in the document's folder and may have come with it, as may
    // what lies beside it.
    if (SettleForeignLeftovers(path, ZFOREIGN_MOST_BYTES, nullptr) == ZLeftovers::Refused) {
        cpSqlElm->SetSqlRet(SQLITE_CANTOPEN);
        return false;
    }
    cpSqlElm->SetSqlRet(
        SQL_Open(path, cpSqlElm->GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    // The copy holds whatever the document held: its views and triggers run nothing here.
    sqlguard::Harden(*cpSqlElm->GetDb());
    return cpSqlElm->GetSqlRet() == SQLITE_OK;
}

void FileOperater2::CloseCopy()
{
    if (*cpSqlElm->GetDb()) SQL_Close(cpSqlElm);
}

bool FileOperater2::WriteOwner()
{
    sqlite3* db = *cpSqlElm->GetDb();
    if (SQL_exec(db, "DROP TABLE IF EXISTS 'usertable';", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (SQL_exec(db,
                 "CREATE TABLE IF NOT EXISTS 'usertable' (owner TEXT PRIMARY KEY,createdate TEXT,"
                 "sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT)",
                 nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    SQLList list;
    SQLListRow* row = list.CreateElm();
    row->CreateElm("owner", SQL_TYPE_TEXT)->SetText(app->GetCpUserName());
    row->CreateElm("createdate", SQL_TYPE_TEXT)->SetText(GetNowTime());
    return ExecSqlElm2(db, "INSERT INTO 'usertable' (owner,createdate) values (?,?);", &list, 0) ==
           1;
}

void FileOperater2::ListCopy(const char* path, bool always)
{
    ZFileListX* list = app->GetMyCreateTmpFileList();
    if (!list || (!always && list->SearchFilePath(path))) return;
    ZTmpFileListXElement* e = list->CreateTmpElm();
    e->SetFilePath(path);
    e->SetFileName((std::string("~") + baseFileName).c_str());
    e->SetParentFolder(baseDirPath);
}

int FileOperater2::CopyBaseFileToTmpCopydFile()
{
    if (!*baseDirPath || !*baseFileName) {
        Box(nullptr, kNotSet, kOpenCaption, MB_OK);
        return 0;
    }
    char base[MAX_PATH];
    char copy[MAX_PATH];
    SetBaseFilePath(base);
    SetTmpFilePath(copy);
    if (!*base || !*copy) {
        Box(nullptr, "ファイルのパスが長すぎます", kOpenCaption, MB_OK);
        return 0;
    }
    // What lies beside the base file came with it: settled on a private copy, never by
    // SQLite in place, and the working copy is made from the settled file.
    std::string why;
    if (SettleForeignLeftovers(base, ZFOREIGN_MOST_BYTES, &why) == ZLeftovers::Refused) {
        Box(app->GetApliHWND(), (why + "ファイルを開けません。").c_str(), kKakunin, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!isliveFile(base)) {
        ZSqlElement created;
        if (SQL_Open(base, created.GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ==
            SQLITE_OK)
            SQL_Close(&created);
    }

    if (!isliveFile(copy)) {
        SweepStages(base, copy);
        if (!CopyFileA(base, copy, TRUE)) {
            Box(nullptr, "copy_fpathのコピーに失敗しました", kOpenCaption, MB_OK);
            return 0;
        }
        // A copy without its owner record would be taken over unasked by the next user:
        // when the record cannot be written the document is not open.
        if (!OpenCopy(copy) || !WriteOwner()) {
            CloseCopy();
            DeleteFileA(copy);
            Box(nullptr, "copy_fpathを開けませんでした", kOpenCaption, MB_OK);
            return 0;
        }
        ListCopy(copy, false);
        CloseCopy();
        return 1;
    }

    if (!OpenCopy(copy)) {
        CloseCopy();
        Box(nullptr, "copy_fpathを開けませんでした", kOpenCaption, MB_OK);
        return 0;
    }
    std::string owner;
    const bool recorded = workingcopy::ReadOwner(*cpSqlElm->GetDb(), &owner);
    if (recorded && owner == app->GetCpUserName()) {
        ListCopy(copy, false);
        CloseCopy();
        const bool cut = SweepStages(base, copy);
        RenewCopy(base, copy);
        if (cut)
            Box(app->GetApliHWND(), "前回の保存が途中で終わっていました。最後に保存された内容を開きます。", kKakunin,
                MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    if (recorded) {
        const std::string name = Shown(owner);
        char question[1024];
        std::snprintf(question, sizeof question,
                      "他のユーザー（%s）が編集中です。強制的に編集しますか？（%"
                      "sが編集中のデータは破棄されます）",
                      name.c_str(), name.c_str());
        if (ZMessageBoxA(app->GetApliHWND(), question, kKakunin,
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            Box(app->GetApliHWND(), "読み取り専用で開きます", kKakunin,
                MB_OK | MB_ICONINFORMATION | MB_DEFBUTTON2);
            CloseCopy();
            return 1;
        }
    }
    if (!WriteOwner()) {
        CloseCopy();
        Box(nullptr, "copy_fpathを開けませんでした", kOpenCaption, MB_OK);
        return 0;
    }
    ListCopy(copy, true);
    CloseCopy();
    SweepStages(base, copy);
    RenewCopy(base, copy);
    return 1;
}

bool FileOperater2::SweepStages(const char* base, const char* copy)
{
    const std::string stage = std::string(copy) + ".saving";
    const std::string beside = std::string(base) + ".saving";
    if (stage.size() >= MAX_PATH || beside.size() >= MAX_PATH) return false;
    const bool found = isliveFile(stage.c_str()) || isliveFile(beside.c_str());
    DeleteFileA(beside.c_str());
    RemoveStageLeftovers(stage);
    DeleteFileA(stage.c_str());
    return found;
}

// The copy made anew from the base file. What it held beside its owner record came from
// the base file at an earlier opening or save, and the base file may have changed since
// (a synced or shared folder, a file put back): a save stages from the copy, so a stale
// copy would put its cells back over the base file's.
void FileOperater2::RenewCopy(const char* base, const char* copy)
{
    const std::string stage = std::string(copy) + ".saving";
    if (stage.size() >= MAX_PATH) {
        copyBehind = true;
        return;
    }
    copyBehind = !(StageFromBase(base, stage.c_str()) && ReplaceZFileFlushed(stage.c_str(), copy));
    if (copyBehind) MarkBehind(stage);
}

void FileOperater2::MarkBehind(const std::string& stage)
{
    if (!isliveFile(stage.c_str())) CreateZFile(stage.c_str());
}

int FileOperater2::CopyTmpCopydToBaseFileFile()
{
    if (!readOnlyWhy.empty()) {
        Box(app->GetApliHWND(), readOnlyWhy.c_str(), kKakunin, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    char copy[MAX_PATH];
    SetTmpFilePath(copy);
    std::string owner;
    bool recorded = false;
    // The copy is opened as it is: a missing copy is not made by the save.
    if (*copy && SettleForeignLeftovers(copy, ZFOREIGN_MOST_BYTES, nullptr) != ZLeftovers::Refused &&
        SQL_Open(copy, cpSqlElm->GetDb(), SQLITE_OPEN_READWRITE) == SQLITE_OK) {
        sqlguard::Harden(*cpSqlElm->GetDb());
        recorded = workingcopy::ReadOwner(*cpSqlElm->GetDb(), &owner);
    }
    CloseCopy();
    if (!recorded) {
        Box(app->GetApliHWND(), "編集中のファイルの所有者を確認できないため保存できません。",
            kKakunin, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (owner != app->GetCpUserName()) {
        char text[1024];
        std::snprintf(
            text, sizeof text,
            "現在読みとり専用でファイルを開いており保存ができません。（%s）が編集中です。）",
            Shown(owner).c_str());
        Box(app->GetApliHWND(), text, kKakunin, MB_OK | MB_ICONINFORMATION | MB_DEFBUTTON2);
        return 0;
    }
    if (!*baseDirPath || !*baseFileName) {
        Box(nullptr, kNotSet, kSaveCaption, MB_OK);
        return 0;
    }
    char base[MAX_PATH];
    SetBaseFilePath(base);
    // A leftover beside the base file would be applied to the saved file at its next
    // opening: it is settled before the base file is replaced.
    std::string why;
    if (*base && SettleForeignLeftovers(base, ZFOREIGN_MOST_BYTES, &why) == ZLeftovers::Refused) {
        Box(app->GetApliHWND(), (why + "保存できません。").c_str(), kKakunin, MB_OK | MB_ICONWARNING);
        return 0;
    }
    const SaveStep step = *base ? SaveThroughStage(base, copy) : SaveStep::FileFailed;
    if (step == SaveStep::FileFailed) Box(nullptr, "base_fpathのコピーに失敗しました", kSaveCaption, MB_OK);
    return step == SaveStep::Saved ? 1 : 0;  // a refusing hook told why itself
}

// The save in steps that each leave the working copy and the base file a pair: the copy
// is staged beside itself, the hook writes into the stage, the stage replaces the base
// file (through a second file beside it, so the base file is never half written) and
// then the working copy. Each file is on the disk before the rename that puts it in
// place. A failure up to the base file's replacement leaves both files as they were, so
// the next save writes the same changes again. When only the working copy could not be
// replaced, the next save stages from the base file instead, and the stage stays beside
// the working copy for as long as that lasts: the next opening, also after a restart,
// finds it (SweepStages), tells the user, and makes the copy anew (RenewCopy) as every
// opening does; while it cannot, saves keep staging from the base file.
FileOperater2::SaveStep FileOperater2::SaveThroughStage(const char* base, const char* copy)
{
    const std::string stage = std::string(copy) + ".saving";
    const std::string beside = std::string(base) + ".saving";
    if (stage.size() >= MAX_PATH || beside.size() >= MAX_PATH) return SaveStep::FileFailed;
    auto fail = [&](SaveStep step) {
        DeleteFileA(beside.c_str());
        if (copyBehind) MarkBehind(stage);
        else DeleteFileA(stage.c_str());
        return step;
    };
    const bool staged = copyBehind ? StageFromBase(base, stage.c_str()) : CopyToStage(copy, stage.c_str());
    if (!staged) return fail(SaveStep::FileFailed);
    savingPath = stage;
    const int written = UpdateCopydDbToMemoryDb();
    savingPath.clear();
    if (!written) return fail(SaveStep::HookFailed);
    if (!CopyFileA(stage.c_str(), beside.c_str(), FALSE) || !ReplaceZFileFlushed(beside.c_str(), base))
        return fail(SaveStep::FileFailed);
    copyBehind = !ReplaceZFileFlushed(stage.c_str(), copy);
    if (copyBehind) MarkBehind(stage);
    return SaveStep::Saved;
}

// The stage made from the base file with this user's owner record, for a working copy
// that fell behind the base file.
bool FileOperater2::StageFromBase(const char* base, const char* stage)
{
    if (!CopyToStage(base, stage)) return false;
    const bool owned = OpenCopy(stage) && WriteOwner();
    CloseCopy();
    return owned;
}

void FileOperater2::SetSavingFilePath(char* out) const
{
    if (!out) return;
    if (savingPath.empty()) SetTmpFilePath(out);
    else sjis::Copy(out, MAX_PATH, savingPath.c_str());
}

int FileOperater2::PrepareConnectMemoryDb()
{
    char base[MAX_PATH];
    SetBaseFilePath(base);
    sqlite3* before = *mmSqlElm->GetDb();
    const int loaded = ::PrepareConnectMemoryDb(cpSqlElm, base, mmSqlElm);
    sqlite3* memory = *mmSqlElm->GetDb();
    if (memory != before || loaded) InitUpdCnt();
    if (!loaded || !memory) return 0;

    bool ok = true;
    for (const std::string& name : TableNames(memory)) {
        const std::string history = QuoteName("history_" + name);
        ok = Run(mmSqlElm, "CREATE TABLE main." + history + " AS SELECT * FROM main." +
                               QuoteName(name) + ";") == SQLITE_OK &&
             ok;
        ok = Run(mmSqlElm, "ALTER TABLE main." + history + " ADD COLUMN updnum INTEGER;") ==
                 SQLITE_OK &&
             ok;
        ok = Run(mmSqlElm, "UPDATE main." + history + " SET updnum = 0;") == SQLITE_OK && ok;
    }
    if (!ok && mmSqlElm->GetSqlRet() == SQLITE_OK) mmSqlElm->SetSqlRet(SQLITE_ERROR);
    return ok ? 1 : 0;
}

int FileOperater2::RecyncMemoryDbToCopydDb()
{
    if (!*cpSqlElm->GetDb() || !*mmSqlElm->GetDb()) return 0;
    BackupDb(cpSqlElm, mmSqlElm);
    return mmSqlElm->GetSqlRet() == SQLITE_OK ? 1 : 0;
}

void FileOperater2::InitUpdCnt()
{
    updCnt = 0;
    maxUpdCnt = 0;
}

void FileOperater2::AddUpdCnt()
{
    ++updCnt;
    if (updCnt <= maxUpdCnt) DeleteUpdNumDB(updCnt);
    maxUpdCnt = updCnt;
}

void FileOperater2::RedUpdCnt()
{
    if (updCnt > 0) --updCnt;
}

int FileOperater2::ModoruHistory()
{
    if (updCnt > 0) --updCnt;
    RefleshdUpdCnt();
    return 1;
}

int FileOperater2::SusumuHistory()
{
    if (updCnt < maxUpdCnt) ++updCnt;
    RefleshdUpdCnt();
    return 1;
}

FileOperater3::~FileOperater3() = default;

namespace {

// folder\<step>.hdb; false when the path does not fit.
bool SnapshotPath(char (&path)[MAX_PATH], const char* folder, int step)
{
    char name[32];
    std::snprintf(name, sizeof name, "%d.hdb", step);
    return folder && folderwalk::Join(path, folder, name);
}

bool SnapshotExists(const char* folder, int step)
{
    char path[MAX_PATH];
    return SnapshotPath(path, folder, step) && isliveFile(path);
}

// The snapshot of `step` copied over the database of `db`.
void RestoreSnapshot(const char* folder, int step, ZSqlElement* db)
{
    char path[MAX_PATH];
    if (!db || !SnapshotPath(path, folder, step)) return;
    ZSqlElement snapshot;
    if (SQL_Open(path, snapshot.GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK)
        BackupDb(db, &snapshot);
    SQL_Close(&snapshot);
}

void Enable(ZPanelIconButtonElement* button, int on)
{
    if (button) button->isEnable(on);
}

void Redraw(ZBitMapControl* view)
{
    if (!view) return;
    view->Draw();
    if (view->GetHWND()) InvalidateRect(view->GetHWND(), nullptr, FALSE);
}

// The element of `steps` whose id is `id`, searched from the last backwards: later
// steps stand behind earlier ones, so the search stops at the first smaller id.
void ForgetStep(ZStringListX* steps, int id)
{
    if (!steps) return;
    for (ZListXElement* e = steps->GetLastElement(); e && e != steps->GetDummyElement();
         e = e->GetPrevElement()) {
        const int at = static_cast<int>(static_cast<ZIdListXElement*>(e)->GetId());
        if (at < id) return;
        if (at == id) {
            steps->DeleteElm(e);
            return;
        }
    }
}

}  // namespace

void BuckupHistoryFile(int* step, const char* folder, ZSqlElement* db)
{
    if (!step || !db || !*db->GetDb()) return;
    char path[MAX_PATH];
    if (!SnapshotPath(path, folder, *step)) return;
    ZSqlElement snapshot;
    if (SQL_Open(path, snapshot.GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
        return;
    BackupDb(&snapshot, db);
    SQL_Close(&snapshot);
}

void IncrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                          ZPanelIconButtonElement* redo, ZSqlElement*, ZBitMapControl* view,
                          ZStringListX* steps)
{
    if (!step) return;
    ++*step;
    Enable(undo, 1);
    Enable(redo, 0);
    for (int i = *step;; ++i) {
        char path[MAX_PATH];
        if (!SnapshotPath(path, folder, i) || !isliveFile(path)) break;
        DeleteFileA(path);
        ForgetStep(steps, i);
    }
    Redraw(view);
}

void DecrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                          ZPanelIconButtonElement* redo, ZSqlElement* db, ZBitMapControl* view)
{
    if (!step) return;
    if (*step > 0) {
        Enable(redo, 1);
        --*step;
        RestoreSnapshot(folder, *step, db);
    }
    if (*step == 0) Enable(undo, 0);
    Redraw(view);
}

void ReIncrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                            ZPanelIconButtonElement* redo, ZSqlElement* db, ZBitMapControl* view)
{
    if (!step) return;
    if (SnapshotExists(folder, *step + 1)) {
        Enable(undo, 1);
        ++*step;
        RestoreSnapshot(folder, *step, db);
        if (!SnapshotExists(folder, *step + 1)) Enable(redo, 0);
    }
    Redraw(view);
}
