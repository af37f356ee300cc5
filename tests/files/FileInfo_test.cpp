// The older folder and file records: a list of them makes its folders and files in one
// call.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "FileInfo.h"
#include "TestFiles.h"

namespace {
// An application's file record: writes its file.
class TextFileInfo : public FileInfo {
public:
    int Create_zFile() override { return WriteWholeFile(GetPath(), "made") ? 0 : -1; }
};
}  // namespace

TEST(FileInfo, ListsMakeTheirFoldersAndFiles)
{
    TempDir dir("finfo");
    DirectoryInfoList folders;
    folders.GetDataDirPath();
    folders.CreateDirectoryInfo()->SetPath(dir.File("extra").c_str());
    std::string main = dir.File("main");
    std::string data = dir.File("main\\data");
    // The records start empty; an application fills them.
    EXPECT_STREQ(folders.GetMainDirPath(), "");
    static_cast<DirectoryInfo*>(folders.GetFirstElement())->SetPath(main.c_str());
    static_cast<DirectoryInfo*>(folders.GetFirstElement()->GetNextElement())->SetPath(data.c_str());
    EXPECT_EQ(std::string(folders.GetMainDirPath()), main);
    EXPECT_EQ(std::string(folders.GetDataDirPath()), data);
    folders.Create_zDir();
    DirectoryInfo probe;
    EXPECT_EQ(probe.isDir(main.c_str()), 1);
    EXPECT_EQ(probe.isDir(data.c_str()), 1);
    EXPECT_EQ(probe.isDir(dir.File("extra").c_str()), 1);

    FileInfoList mixed;
    TextFileInfo file;
    file.SetPath(dir.File("main\\made.txt").c_str());
    DirectoryInfo folder;
    folder.SetPath(dir.File("other").c_str());
    mixed.AddElement(&file);
    mixed.AddElement(&folder);
    mixed.Create_zFile();
    EXPECT_EQ(ReadWholeFile(dir.File("main\\made.txt")), "made");
    EXPECT_EQ(file.isFile(dir.File("main\\made.txt").c_str()), 1);
    EXPECT_EQ(file.isFile(dir.File("none").c_str()), 0);
    EXPECT_EQ(probe.isDir(dir.File("other").c_str()), 1);
    mixed.initialize();  // the records are the test's own
}
