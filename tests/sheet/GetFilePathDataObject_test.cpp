// The shell's data object of one file, as a file drag hands it to DoDragDrop.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include "GetFilePathDataObject.h"
#include "TestFiles.h"

// Writes a real temporary file, asks for its data object, reads the path back out of the CF_HDROP
// format and expects null for a path whose folder does not exist.
TEST(GetFilePathDataObject, ARealFileGivesADataObjectThatNamesIt)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    TempDir dir("dataobject");
    const std::string path = dir.File("report.txt");
    ASSERT_TRUE(WriteWholeFile(path, "x"));
    IDataObject* object = GetFilePathDataObject(const_cast<char*>(path.c_str()));
    ASSERT_NE(object, nullptr);
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(object->GetData(&format, &medium), S_OK);
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    char named[MAX_PATH] = {};
    // The index 0xFFFFFFFF asks for the number of files instead of a name, so 1 means the object
    // carries this file alone.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 1u);
    DragQueryFileA(drop, 0, named, sizeof named);
    GlobalUnlock(medium.hGlobal);
    // By now the path has been copied into named, so the comparison below does not need the
    // medium.
    ReleaseStgMedium(&medium);
    EXPECT_EQ(std::string(named), path);
    object->Release();

    EXPECT_EQ(GetFilePathDataObject(const_cast<char*>(dir.File("no such folder\\report.txt").c_str())), nullptr);
    OleUninitialize();
}
