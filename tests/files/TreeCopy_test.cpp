// The tree copy under CopyZDirectory and CopyZDirectoryQuiet over recording file
// operations: every file is flushed to the disk after its copy and before the copy
// reports success, so what a caller renames into place is on the disk; a flush that
// fails fails the copy as a failed file does.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "files/TreeCopy.h"

namespace {

// The operations in the order they were made ("copy <to>", "flush <path>"), over the
// system's copy; the flush of the file named `failing` fails.
struct Recording {
    std::vector<std::string> calls;
    std::string failing;

    treecopy::FileOps Ops()
    {
        treecopy::FileOps ops;
        ops.copy = [this](const char* from, const char* to) {
            calls.push_back(std::string("copy ") + to);
            return CopyFileA(from, to, FALSE) != 0;
        };
        ops.flush = [this](const char* path) {
            calls.push_back(std::string("flush ") + path);
            const std::string p = path;
            return failing.empty() || p.size() < failing.size() ||
                   p.compare(p.size() - failing.size(), failing.size(), failing) != 0;
        };
        return ops;
    }
};

void MakeSource(const std::string& src)
{
    CreateDirectoryA(src.c_str(), nullptr);
    CreateDirectoryA((src + "\\sub").c_str(), nullptr);
    WriteWholeFile(src + "\\kabuka.db", std::string(70000, 'k'));
    WriteWholeFile(src + "\\b.txt", "b");
    WriteWholeFile(src + "\\sub\\c.txt", "c");
}

}  // namespace

TEST(TreeCopy, EveryFileIsFlushedAfterItsCopyBeforeTheCopyReportsSuccess)
{
    TempDir dir("treecopy");
    MakeSource(dir.File("src"));
    Recording rec;
    treecopy::Options options;
    std::vector<std::string> failed;
    options.failed = [&](const std::string& target) { failed.push_back(target); };
    ASSERT_TRUE(treecopy::CopyTree(rec.Ops(), options, dir.File("src").c_str(), "copy", dir.Path().c_str()));
    EXPECT_TRUE(failed.empty());
    const std::string copy = dir.File("copy");
    for (const std::string name : {"\\kabuka.db", "\\b.txt", "\\sub\\c.txt"}) {
        const auto copied = std::find(rec.calls.begin(), rec.calls.end(), "copy " + copy + name);
        const auto flushed = std::find(rec.calls.begin(), rec.calls.end(), "flush " + copy + name);
        ASSERT_NE(copied, rec.calls.end()) << name;
        ASSERT_NE(flushed, rec.calls.end()) << name << " is flushed";
        EXPECT_EQ(flushed, copied + 1) << name << " is flushed right after its copy, before the next file";
    }
    EXPECT_EQ(ReadWholeFile(copy + "\\kabuka.db"), std::string(70000, 'k'));
}

TEST(TreeCopy, AFlushThatFailsFailsTheCopy)
{
    // A worker's copy stops at the first failure, the dialog's goes on; either reports it.
    for (const bool goOn : {false, true}) {
        TempDir dir("treecopy");
        MakeSource(dir.File("src"));
        Recording rec;
        rec.failing = "\\kabuka.db";
        treecopy::Options options;
        options.goOn = goOn;
        std::vector<std::string> failed;
        options.failed = [&](const std::string& target) { failed.push_back(target); };
        EXPECT_FALSE(treecopy::CopyTree(rec.Ops(), options, dir.File("src").c_str(), "copy", dir.Path().c_str()))
            << goOn;
        EXPECT_EQ(failed, std::vector<std::string>{dir.File("copy\\kabuka.db")}) << goOn;
    }
}

TEST(TreeCopy, TheSystemFlushTakesAReadOnlyCopyAndLeavesItReadOnly)
{
    TempDir dir("treecopy");
    const std::string file = dir.File("old.db");
    WriteWholeFile(file, "old");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(treecopy::FlushFile(file.c_str()));
    EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(ReadWholeFile(file), "old");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(treecopy::FlushFile(dir.File("missing.db").c_str()));
}
