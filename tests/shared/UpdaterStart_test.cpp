// Starting the updater at exit: its command line, and the check that its folder still
// holds exactly the files that arrived.
#include <gtest/gtest.h>

#include <cstring>

#include "TestFiles.h"
#include "Shared/UpdaterStart.h"

namespace {

// Takes the size and digest from the file as it stands on disk at the call, so the file has to be
// written first, and a later rewrite makes the record stop matching. The name is copied without a
// bound and must fit the record's field.
ZUpdaterFileRecord Record(const std::string& folder, const char* name)
{
    ZUpdaterFileRecord r{};
    std::strcpy(r.name, name);
    ZFileSha256((folder + "\\" + name).c_str(), r.sha256, &r.size);
    return r;
}

}  // namespace

TEST(UpdaterStart, ParametersAreTheUpdatersInterface)
{
    ZUpdateCheckData a;
    std::strcpy(a.FtpUserName, "mb.user");
    std::strcpy(a.FtpPassword, "Pw7dTm2L");
    std::strcpy(a.FtpServerName, "data.example");
    std::strcpy(a.FtpPortStr, "60000");
    std::strcpy(a.NeedUpdateFileStr, "\"C:\\v\\ZFC.dll\"\"C:\\v\\Velkarta.exe\"");
    // The file list goes in as it is, its quoted paths touching each other; single spaces separate
    // the other fields.
    EXPECT_EQ(UpdaterParameters("Velkarta", a),
              "Velkarta mb.user Pw7dTm2L data.example 60000 \"C:\\v\\ZFC.dll\"\"C:\\v\\Velkarta.exe\"");
}

TEST(UpdaterStart, TheFolderMustHoldExactlyWhatArrived)
{
    TempDir folder("vkupd");
    WriteWholeFile(folder.File("ZUpdater.exe"), "updater");
    WriteWholeFile(folder.File("ZFC.dll"), "framework");
    WriteWholeFile(folder.File("wait.gif"), "picture");
    // wait.gif lies in the folder without a record, and the check still passes.
    std::vector<ZUpdaterFileRecord> records = {Record(folder.Path(), "ZUpdater.exe"), Record(folder.Path(), "ZFC.dll")};
    std::string why;
    EXPECT_TRUE(UpdaterFilesIntact(folder.Path().c_str(), records, why)) << why;

    // Grows the file from 9 bytes to 18. The old content is put back afterwards, so the next
    // refusal can come only from the added DLL.
    WriteWholeFile(folder.File("ZFC.dll"), "framework, changed");
    EXPECT_FALSE(UpdaterFilesIntact(folder.Path().c_str(), records, why));
    EXPECT_NE(why.find("ZFC.dll"), std::string::npos);
    WriteWholeFile(folder.File("ZFC.dll"), "framework");

    WriteWholeFile(folder.File("version.DLL"), "planted");
    EXPECT_FALSE(UpdaterFilesIntact(folder.Path().c_str(), records, why));
    EXPECT_NE(why.find("version.DLL"), std::string::npos);
    DeleteFileA(folder.File("version.DLL").c_str());

    EXPECT_FALSE(UpdaterFilesIntact(folder.Path().c_str(), {Record(folder.Path(), "ZFC.dll")}, why))
        << "without the updater itself";
    // The full list passes again, so the refusal before it came from the shortened list and not
    // from something left in the folder.
    EXPECT_TRUE(UpdaterFilesIntact(folder.Path().c_str(), records, why)) << why;
}
