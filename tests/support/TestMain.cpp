// Shared main of the test executables: the modal recorder is in place before any test,
// and is cleared between tests. Each test also starts with the display's one pointer
// parked in the screen's far corner: a pointer left over the place where a test makes its
// windows would hand them real mouse moves, and a control's hover loop then waits for the
// pointer to leave, which it never does. Tests that need the pointer put it there.
#include <gtest/gtest.h>
#include <windows.h>

#include "ModalRecorder.h"

namespace {
class BetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        ModalRecorder::Clear();
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
};
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ModalRecorder::Install();
    testing::UnitTest::GetInstance()->listeners().Append(new BetweenTests);
    return RUN_ALL_TESTS();
}
