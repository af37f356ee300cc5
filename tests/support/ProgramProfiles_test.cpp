// A test program leaves the programs' per-user folders of the tests' profile as it found
// them: a folder one of its tests wrote is gone when the program ends, one none of them
// touched stays as it was (the sample profile `make screenshot` seeds there).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProgramRun.h"
#include "TestFiles.h"

namespace {

const char kChildWrites[] = "ZSUITE_PROFILES_CHILD_WRITES";

std::string Chart() { return ProgramDataFolder("Velkarta"); }
std::string Store() { return ProgramDataFolder("korvane"); }

// Runs this test program's child test as a test program of its own (as CTest starts it).
DWORD RunChild(bool writes)
{
    char owner[16] = {};
    GetEnvironmentVariableA("ZSUITE_PROFILES_OWNER", owner, sizeof owner);
    SetEnvironmentVariableA("ZSUITE_PROFILES_OWNER", nullptr);
    SetEnvironmentVariableA(kChildWrites, writes ? "1" : nullptr);
    ProgramRun child(ThisTestProgram(), ChildTestArguments("ProgramProfilesChild.*"));
    const DWORD code = child.WaitExit(60000);
    SetEnvironmentVariableA(kChildWrites, nullptr);
    SetEnvironmentVariableA("ZSUITE_PROFILES_OWNER", owner);
    return code;
}

void WriteProfile(const std::string& root, const std::string& codes)
{
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\others").c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(root + "\\others\\code_info.csv", codes));
}

}  // namespace

// What a test of another program does: it writes a code list into the chart program's
// profile, or (without the variable) touches nothing.
TEST(ProgramProfilesChild, DISABLED_WritesTheChartProfile)
{
    char value[4];
    if (GetEnvironmentVariableA(kChildWrites, value, sizeof value)) WriteProfile(Chart(), "1301,極洋\r\n");
}

TEST(ProgramProfiles, AFolderATestWroteIsRemovedAndAnUntouchedOneKept)
{
    RemoveTree(Chart());
    RemoveTree(Store());
    WriteProfile(Store(), "0101,store\r\n");
    ASSERT_EQ(RunChild(true), 0u);
    EXPECT_FALSE(FileExists(Chart())) << "the profile the test made is removed";
    EXPECT_EQ(ReadWholeFile(Store() + "\\others\\code_info.csv"), "0101,store\r\n") << "the untouched one stays";

    WriteProfile(Chart(), "0101,seeded\r\n");
    ASSERT_EQ(RunChild(false), 0u);
    EXPECT_EQ(ReadWholeFile(Chart() + "\\others\\code_info.csv"), "0101,seeded\r\n");

    ASSERT_EQ(RunChild(true), 0u);
    EXPECT_FALSE(FileExists(Chart())) << "a profile the test wrote over is removed";
    RemoveTree(Store());
}
