// A record store bound to one file: a data set (ZDataSet.h) and its sectioned file form,
// with the four operations save, read, set and clear that a derived store or dialog fills
// in. FileOperaterList runs one of them over several stores in order.
//
// The registration selector of maintenance screens chooses 登録 / 修正 / 削除 (add,
// modify, delete) by the command ids below; ZApplyTourokuMode applies such a choice for a
// key to a store's rows.
#pragma once

#include <functional>

#include "ZList.h"
#include "ZfcExport.h"

class ZDataSet;
class ZDataSetFile;
class ZFile;
class ZRow;

constexpr int ZTOUROKU_ADD = 32830;     // 登録
constexpr int ZTOUROKU_MODIFY = 32831;  // 修正
constexpr int ZTOUROKU_DELETE = 32832;  // 削除

class ZFC_API FileOperater : public ZListElement {
public:
    // An empty path, an empty data set and its sectioned file form.
    FileOperater();
    // Deletes the data set (with the lists it owns) and the file form.
    ~FileOperater() override;

    virtual int SaveFile() = 0;
    virtual int ReadFile() = 0;
    virtual int SetData() = 0;
    virtual int ClearData() = 0;

    void SetFilePath(const char* path);
    char* GetFilePath() { return filePath; }
    ZDataSet* GetDataSet() const { return dataSet; }
    ZFile* GetFile() const;

    FileOperater(const FileOperater&) = delete;
    FileOperater& operator=(const FileOperater&) = delete;

private:
    char filePath[256] = {};
    ZDataSet* dataSet;
    ZDataSetFile* file;
};

// The stores in list order; the list does not own them.
class ZFC_API FileOperaterList : public ZList {
public:
    // Each runs the operation of every store in order and stops after the first store
    // whose operation returns 0.
    void SaveList();
    void ReadList();
    void SetDataList();
    void ClearList();
    // The n-th store from 1; null outside 1 to the number of stores.
    FileOperater* GetIndexFileOperaterList(int n);
};

// Applies a selector choice for the key (cut to 15 bytes at a character boundary) to the
// rows, keyed by cell 1: add makes a row at the end, fills it and moves it into key order;
// modify empties and refills the first row with that key in its place (adds when there
// is none); delete removes that row (nothing when there is none). `fill` writes the
// screen's values into a row, the key into cell 1. Returns 1 when the choice was one of
// the three (the file is then to be written), 0 for any other value, which changes
// nothing.
ZFC_API int ZApplyTourokuMode(ZDataSet* set, int mode, const char* key,
                              const std::function<void(ZRow*)>& fill);
