// The working copy of a framework document, a mixin that a document panel inherits
// beside its window base. A document is one SQLite file, the base file, folder\name.
// Editing goes to a working copy beside it, folder\~name, which is written back over the
// base file only on save. The copy carries an owner record (table usertable: the Windows
// user name and the time of taking) so that a second user who opens the document on a
// shared folder is asked before taking it over, and a user whose copy was taken over can
// no longer save.
//
// The owner record is advisory, not access control: it tells a second user that someone
// edits the document and lets them choose. Anyone who can write the folder can change or
// remove it, nothing locks the file between the owner test and a takeover, and two
// processes of the same user share one copy without a warning.
//
// The live state sits in an in-memory database where every table T of the base file
// (except usertable) has a history twin history_T with an updnum column. A change at
// step n adds rows with updnum = n; the state at step N is, per key, the newest history
// row with updnum at most N. Undo and redo move the current step; the document redraws
// in RefleshdUpdCnt and deletes the steps above the current one in DeleteUpdNumDB.
//
// Calling order: SetBaseDirFile, CopyBaseFileToTmpCopydFile, PrepareConnectMemoryDb,
// YomikomiTableDb; per change AddUpdCnt and the history rows; on save
// CopyTmpCopydToBaseFileFile, then PrepareConnectMemoryDb and YomikomiTableDb again; at
// program exit CleanMyCreateTmpFile (ZApliElement.h) removes this user's copies.
#pragma once

#include <string>

#include "ZfcExport.h"

class ZApliState;
class ZBitMapControl;
class ZPanelIconButtonElement;
class ZSqlElement;
class ZStringListX;

class ZFC_API FileOperater2 {
public:
    // Both connections exist, not connected; both steps 0.
    explicit FileOperater2(ZApliState* app);
    // Closes each open connection.
    virtual ~FileOperater2();

    // The base file read into a fresh memory database with the history tables; both
    // steps 0. 1 when the whole load succeeded.
    virtual int PrepareConnectMemoryDb();
    virtual void InitUpdCnt();
    // The memory database copied over the database on the file connection (which the
    // caller opened on the working copy); 1 on success.
    virtual int RecyncMemoryDbToCopydDb();
    // The document's hooks.
    virtual void YomikomiTableDb() {}
    virtual void RefleshdCopydFile(int) {}
    virtual void RefleshdUpdCnt() {}
    virtual void PrepareCreateTableDb(int) {}
    // Deletes the history rows with updnum at or above n.
    virtual void DeleteUpdNumDB(int) {}
    // Writes the current state into the file SetSavingFilePath names (during a save the
    // stage of the working copy) before a save: 1 on success; 0 when nothing could be
    // written, after telling the user why (the save then stops).
    virtual int UpdateCopydDbToMemoryDb() { return 1; }

    void SetBaseDirFile(const char* folder, const char* name);
    // folder\name and folder\~name into the caller's 260 bytes ("" when too long).
    void SetBaseFilePath(char* out) const;
    void SetTmpFilePath(char* out) const;
    // The file UpdateCopydDbToMemoryDb writes into, in the caller's 260 bytes: the stage
    // of the working copy while a save runs, else the working copy.
    void SetSavingFilePath(char* out) const;

    // Opens the document for editing: makes the working copy with this user's record from
    // the base file. A copy that lies there already (left by a crash, or by another
    // process) is made anew from the base file, which may have changed since: this user's
    // at once, another user's when this user takes it over after being asked (No opens it
    // read-only and leaves it as it is). 1 when the document is open, 0 when it could not
    // be (told in a box).
    int CopyBaseFileToTmpCopydFile();
    // Saves when the document is not open read-only (SetReadOnly) and the working copy's
    // record names this user: stages a copy of the working copy beside it, brings the
    // stage up to date (UpdateCopydDbToMemoryDb), puts it in place of the base file in
    // one move (the base file is never half written) and then of the working copy.
    // Non-zero on success; 0 when refused or failed (told in one box), the base file and
    // the working copy unchanged, so they stay a pair.
    int CopyTmpCopydToBaseFileFile();

    // A new step: the steps above it are deleted first when redo steps exist.
    void AddUpdCnt();
    void RedUpdCnt();
    // Undo and redo: one step down or up within 0..highest, then RefleshdUpdCnt. 1.
    int ModoruHistory();
    int SusumuHistory();
    // The document open read-only: what the document holds in memory is not what the base
    // file holds (its load was refused), so a save would put it over what the user never
    // saw. Every save is then refused with `why` (Shift-JIS) in a box, until "" is set by a
    // load that read the file.
    void SetReadOnly(const std::string& why) { readOnlyWhy = why; }
    bool IsReadOnly() const { return !readOnlyWhy.empty(); }

    int GetUpdCnt() const { return updCnt; }
    int GetMaxUpdCnt() const { return maxUpdCnt; }

    char* GetBaseFileName() { return baseFileName; }
    char* GetBaseDirPath() { return baseDirPath; }
    ZSqlElement* GetCpSqlElm() const { return cpSqlElm; }
    ZSqlElement* GetMMSqlElm() const { return mmSqlElm; }
    ZApliState* GetApliState() const { return app; }

    FileOperater2(const FileOperater2&) = delete;
    FileOperater2& operator=(const FileOperater2&) = delete;

protected:
    ZApliState* app;
    char baseFileName[260] = {};
    char baseDirPath[260] = {};
    // Connection to the working copy, or to the base file while loading; owned.
    ZSqlElement* cpSqlElm;
    // Connection to the memory database; owned.
    ZSqlElement* mmSqlElm;
    int updCnt = 0;
    int maxUpdCnt = 0;

private:
    // The stage a running save writes into; empty otherwise.
    std::string savingPath;
    // Why a save is refused (SetReadOnly); empty when it is not.
    std::string readOnlyWhy;
    // The working copy lacks what the base file holds (it could not be made anew at the
    // opening, or replaced by a save): the next save stages from the base file. On the
    // disk the stage beside the working copy says the same until a save replaces the
    // working copy.
    bool copyBehind = false;

    enum class SaveStep { Saved, HookFailed, FileFailed };
    SaveStep SaveThroughStage(const char* base, const char* copy);
    bool StageFromBase(const char* base, const char* stage);
    // Removes what a save cut short, or a working copy that could not be replaced, left
    // beside the document (the stages, and the mark that the copy is behind); true when
    // there was any.
    bool SweepStages(const char* base, const char* copy);
    // Makes the working copy anew from the base file with this user's owner record; when
    // it cannot be replaced it stays behind (copyBehind and its mark).
    void RenewCopy(const char* base, const char* copy);
    // Keeps the stage beside the working copy (an empty file when it is gone), the mark
    // on the disk that the working copy lacks the last save.
    static void MarkBehind(const std::string& stage);
    bool OpenCopy(const char* path);
    void CloseCopy();
    // Replaces the copy's owner record by this user's; false when it cannot be written.
    bool WriteOwner();
    void ListCopy(const char* path, bool always);
};

// A mixin with three empty hooks; nothing derives from it yet.
class ZFC_API FileOperater3 {
public:
    virtual ~FileOperater3();
    virtual void ClearControl() {}
    virtual void InitPanel() {}
    virtual void YomikomiTableDb() {}
};

// The older history scheme of whole snapshots, folder\<step>.hdb per step. Nothing in
// the programs uses it; a panel that does keeps the step, its undo and redo buttons and
// the view the snapshots are shown in.
//
// Writes the database of `db` into folder\<step>.hdb (the step is not changed).
ZFC_API void BuckupHistoryFile(int* step, const char* folder, ZSqlElement* db);
// A new step: step + 1, undo enabled and redo disabled; the snapshots of the new step
// and every later one are deleted (and their elements of `steps`, by id, when given);
// the view is redrawn. `db` is not read: the caller then writes the new step with
// BuckupHistoryFile.
ZFC_API void IncrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                                  ZPanelIconButtonElement* redo, ZSqlElement* db,
                                  ZBitMapControl* view, ZStringListX* steps);
// Undo: above step 0, step - 1 and its snapshot restored into `db`, redo enabled; undo
// disabled at step 0. The view is redrawn.
ZFC_API void DecrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                                  ZPanelIconButtonElement* redo, ZSqlElement* db,
                                  ZBitMapControl* view);
// Redo: when the next step's snapshot exists, step + 1 and its snapshot restored into
// `db`, undo enabled, and redo disabled when no later snapshot follows. The view is
// redrawn in every case.
ZFC_API void ReIncrementHistoryFile(int* step, const char* folder, ZPanelIconButtonElement* undo,
                                    ZPanelIconButtonElement* redo, ZSqlElement* db,
                                    ZBitMapControl* view);
