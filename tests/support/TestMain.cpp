// Shared main of the test executables: the modal recorder is in place before any test,
// and is cleared between tests. Each test also starts with the display's one pointer
// parked in the screen's far corner: a pointer left over the place where a test makes its
// windows would hand them real mouse moves, and a control's hover loop then waits for the
// pointer to leave, which it never does. Tests that need the pointer put it there. A group
// that shows no window (ZSUITE_NO_WINDOWS set) runs beside a window group and so leaves
// the pointer where that group put it.
#include <gtest/gtest.h>
#include <windows.h>

#include "ModalRecorder.h"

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
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ModalRecorder::Install();
    testing::UnitTest::GetInstance()->listeners().Append(new BetweenTests);
    return RUN_ALL_TESTS();
}
