/*
 * Applies a registration screen's input to a data set and writes the set to its file. The selected
 * radio button decides whether a row is added, replaced or removed: SaveFile passes the mode and
 * key to ZApplyTourokuMode, which calls back SetRowData to fill the row. The list class runs one
 * step over its operaters in list order, and a 0 from one of them ends the run.
 */
#include "FileOperater.h"

#include <string>

#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZTourokuRadioButton.h"
#include "ZSjisText.h"

namespace {
FileOperater* Store(ZListElement* e) { return static_cast<FileOperater*>(e); }

template <class Op>
void RunUntilZero(ZList* list, Op op)
{
    for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        if (op(Store(e)) == 0) return;
}

void AddRow(ZRowList* rows, const std::function<void(ZRow*)>& fill)
{
    ZRow* row = rows->CreateRow();
    if (fill) fill(row);
    rows->InsertRow(1, row);
}
}  // namespace

FileOperater::FileOperater() : dataSet(new ZDataSet), file(new ZDataSetFile(dataSet)) {}

FileOperater::~FileOperater()
{
    delete dataSet;
    delete file;
}

void FileOperater::SetFilePath(const char* path)
{
    sjis::Copy(filePath, sizeof filePath, path ? path : "");
}
ZFile* FileOperater::GetFile() const { return file; }

// A screen without a key edit saves under the empty key.
int HasRadioFileOperater::SaveFile()
{
    // This 0 also stops SaveList, so the operaters behind this one are not saved.
    if (!tourokuRadioBt) return 0;
    std::string key;
    if (keyEdit && keyEdit->GetHWND()) {
        // One byte more than the text, for the terminator; the second resize drops it again. A
        // text of 4 bytes gets a buffer of 5 and ends as a key of 4.
        key.resize(static_cast<size_t>(GetWindowTextLengthA(keyEdit->GetHWND())) + 1);
        key.resize(static_cast<size_t>(GetWindowTextA(keyEdit->GetHWND(), key.data(), static_cast<int>(key.size()))));
    }
    const int mode = tourokuRadioBt->GetSelectBt();
    // When no mode applies the file is left alone, yet 1 is returned so that SaveList goes on.
    if (!ZApplyTourokuMode(GetDataSet(), mode, key.c_str(), [this](ZRow* row) { SetRowData(row); }))
        return 1;
    // CREATE_ALWAYS empties an existing file, so rows meant to survive must be in the data set
    // before the save.
    GetFile()->save(GetFilePath(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, CREATE_ALWAYS, 0);
    return 1;
}

int HasRadioFileOperater::ReadFile()
{
    GetFile()->open(GetFilePath(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0);
    return 1;
}

void FileOperaterList::SaveList()
{
    RunUntilZero(this, [](FileOperater* s) { return s->SaveFile(); });
}
void FileOperaterList::ReadList()
{
    RunUntilZero(this, [](FileOperater* s) { return s->ReadFile(); });
}
void FileOperaterList::SetDataList()
{
    RunUntilZero(this, [](FileOperater* s) { return s->SetData(); });
}
void FileOperaterList::ClearList()
{
    RunUntilZero(this, [](FileOperater* s) { return s->ClearData(); });
}

FileOperater* FileOperaterList::GetIndexFileOperaterList(int n)
{
    // Positions count from 1; a position past the end gives nullptr as well.
    if (n < 1) return nullptr;
    int i = 0;
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (++i == n) return Store(e);
    return nullptr;
}

int ZApplyTourokuMode(ZDataSet* set, int mode, const char* key,
                      const std::function<void(ZRow*)>& fill)
{
    if (!set) return 0;
    if (mode != ZTOUROKU_ADD && mode != ZTOUROKU_MODIFY && mode != ZTOUROKU_DELETE) return 0;
    // Room for 15 bytes and the terminator, so a longer key is searched by its beginning only.
    char cut[16];
    sjis::Copy(cut, sizeof cut, key ? key : "");
    ZRowList* rows = set->GetRowList();
    // Adding skips the search, so a key already present gets a second row. Modifying without a
    // match falls through to adding, and deleting without one changes nothing but still returns 1.
    ZRow* found = mode == ZTOUROKU_ADD ? nullptr : rows->SearchRow(1, cut);
    if (mode == ZTOUROKU_DELETE) {
        if (found) rows->DeleteRow(found->GetID());
    } else if (found) {
        found->Release();
        if (fill) fill(found);
    } else {
        AddRow(rows, fill);
    }
    return 1;
}
