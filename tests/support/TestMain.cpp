// Shared main of the test executables: the modal recorder is in place before any test,
// and is cleared between tests.
#include <gtest/gtest.h>

#include "ModalRecorder.h"

namespace {
class ClearModals : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ModalRecorder::Clear(); }
};
}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ModalRecorder::Install();
    testing::UnitTest::GetInstance()->listeners().Append(new ClearModals);
    return RUN_ALL_TESTS();
}
