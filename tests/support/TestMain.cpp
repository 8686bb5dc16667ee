// The main() of every test program: GoogleTest, with every process-wide record reset before
// each test and after it, so a test that makes no harness starts as fresh as one that does.
#include <gtest/gtest.h>

#include "platform/frame/ProcessRecords.hpp"

namespace {

// OnTestStart runs before the fixture is made and OnTestEnd after it is destroyed, so a
// fixture's own set-up and tear-down run inside the fresh records.
class FreshRecords : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::ProcessRecords::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { platform::ProcessRecords::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRecords);
    return RUN_ALL_TESTS();
}
