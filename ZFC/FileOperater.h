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
#include "ZTourokuMode.h"
#include "ZfcExport.h"

class ZDataSet;
class ZDataSetFile;
class ZFile;
class ZRow;
class ZEdit;
class ZTourokuRadioButton;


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

// The store of a maintenance screen with a key edit and the 登録 / 修正 / 削除 selector:
// saving applies the selector's mode for the edit's key (see ZApplyTourokuMode) and
// rewrites the file. The screen's class writes its controls' values into a row in
// SetRowData, the key into cell 1. Neither the edit nor the selector is owned.
class ZFC_API HasRadioFileOperater : public FileOperater {
public:
    // 0 without a selector; else 1, whatever the file reports (its result is the file's).
    int SaveFile() override;
    // Reads the file into the data set; 1 whatever the file reports.
    int ReadFile() override;
    virtual void SetRowData(ZRow* row) = 0;
    void SetMainKeyEdit(ZEdit* edit) { keyEdit = edit; }
    void SetTourokuRadioBt(ZTourokuRadioButton* selector) { tourokuRadioBt = selector; }

private:
    ZEdit* keyEdit = nullptr;
    ZTourokuRadioButton* tourokuRadioBt = nullptr;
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
