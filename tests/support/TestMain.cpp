// Shared main of the test executables: the modal recorder is in place before any test,
// and is cleared between tests. Each test also starts with the display's one pointer
// parked in the screen's far corner: a pointer left over the place where a test makes its
// windows would hand them real mouse moves, and a control's hover loop then waits for the
// pointer to leave, which it never does. Tests that need the pointer put it there. A group
// that shows no window (ZSUITE_NO_WINDOWS set) runs beside a window group and so leaves
// the pointer where that group put it.
// The programs' per-user folders in the tests' profile (Velkarta, korvane) are left as
// the test program found them when none of its tests touched them, and removed when one
// did: `make screenshot` seeds the same profile and shows nothing over a test's leftovers.
// Only the outermost test program does this; the child processes its tests start leave
// the folders to it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModalRecorder.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace {
bool ShowsWindows()
{
    char value[8];
    return GetEnvironmentVariableA("ZSUITE_NO_WINDOWS", value, sizeof value) == 0;
}

class BetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        ModalRecorder::Clear();
        if (parkPointer)
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    bool parkPointer = ShowsWindows();
};

const char kProfilesOwner[] = "ZSUITE_PROFILES_OWNER";

// Every file and folder under `dir` with its size and last write time, as one text.
std::string TreePrint(const std::string& dir)
{
    std::string print;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return print;
    do {
        const std::string name = fd.cFileName;
        if (name == "." || name == "..") continue;
        print += name + "|" + std::to_string(fd.nFileSizeLow) + "|" + std::to_string(fd.ftLastWriteTime.dwLowDateTime) +
                 "|" + std::to_string(fd.ftLastWriteTime.dwHighDateTime) + "\n";
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) print += "[" + TreePrint(dir + "\\" + name) + "]";
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return print;
}

class ProgramProfiles : public testing::Environment {
public:
    ProgramProfiles()
    {
        for (const char* name : {"Velkarta", "korvane"}) folders_.push_back({ProgramDataFolder(name), ""});
    }
    void SetUp() override
    {
        for (Folder& f : folders_) f.print = TreePrint(f.path) + (FileExists(f.path) ? "+" : "-");
    }
    void TearDown() override
    {
        for (const Folder& f : folders_)
            if (TreePrint(f.path) + (FileExists(f.path) ? "+" : "-") != f.print) RemoveTree(f.path);
    }

private:
    struct Folder {
        std::string path, print;
    };
    std::vector<Folder> folders_;
};

// True for the outermost test program: it marks the environment its children inherit.
bool OwnsProfiles()
{
    char owner[16];
    if (GetEnvironmentVariableA(kProfilesOwner, owner, sizeof owner) != 0) return false;
    SetEnvironmentVariableA(kProfilesOwner, std::to_string(GetCurrentProcessId()).c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    // Each line of gtest's report goes out as it is written: a program ended at CTest's
    // time limit then still shows the test it was in.
    setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleTest(&argc, argv);
    ModalRecorder::Install();
    testing::UnitTest::GetInstance()->listeners().Append(new BetweenTests);
    if (OwnsProfiles()) testing::AddGlobalTestEnvironment(new ProgramProfiles);
    return RUN_ALL_TESTS();
}
