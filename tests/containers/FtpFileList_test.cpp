/*
 * These tests check the list of remote file entries and the list of paths that each hold such a
 * listing. An entry is filled, found by name, copied and reset; then two paths show that adding
 * files to one, or clearing it, stays within that path.
 */
#include <gtest/gtest.h>

#include "FtpFileList.h"

TEST(FtpFileList, SearchIsExactAndCopiesCarryEveryField)
{
    FtpFileList list;
    FtpFileElement* e = list.CreateFileElm();
    e->SetDirectoryBL(1);
    e->SetPermition("drwxr-xr-x");
    e->SetDircount("2");
    e->SetOwner("owner");
    e->SetOwnerGroup("group");
    e->SetSize("4096");
    e->SetWriteTime("Jan 05 10:00");
    e->SetName("Data");
    e->SetPath("/others");
    // With an argument IsNeedUpdate sets the flag; without one it reads it.
    e->IsNeedUpdate(1);
    e->SetModifiTime(42);

    // The search returns the very entry in the list, and only for the whole name in the same case.
    EXPECT_EQ(list.SearchFileElm("Data"), e);
    EXPECT_EQ(list.SearchFileElm("data"), nullptr);
    EXPECT_EQ(list.SearchFileElm("Dat"), nullptr);

    // The copy is made into the same list, as its last entry, which brings the count to 2.
    FtpFileElement* c = list.CreateFileElm(e);
    EXPECT_EQ(c->GetDirectoryBL(), 1);
    EXPECT_STREQ(c->GetPermition(), "drwxr-xr-x");
    EXPECT_STREQ(c->GetDircount(), "2");
    EXPECT_STREQ(c->GetOwner(), "owner");
    EXPECT_STREQ(c->GetOwnerGroup(), "group");
    EXPECT_STREQ(c->GetSize(), "4096");
    EXPECT_STREQ(c->GetWriteTime(), "Jan 05 10:00");
    EXPECT_STREQ(c->GetName(), "Data");
    EXPECT_STREQ(c->GetPath(), "/others");
    EXPECT_EQ(c->IsNeedUpdate(), 1);
    EXPECT_EQ(c->GetModifiTime(), 42);
    EXPECT_EQ(c->GetNextElement(), nullptr);
    EXPECT_EQ(list.GetCount(), 2);

    e->initialize();
    EXPECT_EQ(e->GetDirectoryBL(), 0);
    EXPECT_STREQ(e->GetName(), "");
    EXPECT_EQ(e->GetModifiTime(), 0);
}

TEST(FtpPathFileList, EachPathOwnsItsListing)
{
    FtpPathFileList paths;
    ZFTPPathFileElement* a = paths.CreateZFTPPathFileElement();
    a->SetFilePath("/marketday");
    ZFTPPathFileElement* b = paths.CreateZFTPPathFileElement();
    b->SetFilePath("/others");
    a->GetFtpFileList()->CreateFileElm()->SetName("marketday_jpn.csv");
    EXPECT_EQ(paths.SearchZFTPPathFileElement("/others"), b);
    EXPECT_EQ(paths.SearchZFTPPathFileElement("/none"), nullptr);
    EXPECT_EQ(a->GetFtpFileList()->GetCount(), 1);
    EXPECT_EQ(b->GetFtpFileList()->GetCount(), 0);
    // Resetting a path entry also empties its own listing, not just its path text.
    a->initialize();
    EXPECT_STREQ(a->GetFilePath(), "");
    EXPECT_EQ(a->GetFtpFileList()->GetCount(), 0);
    EXPECT_EQ(a->GetFtpFileList()->GetFirstElement(), nullptr);
}
