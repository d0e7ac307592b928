#include "loan/arithmetic/FloatEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Every test starts as the program does: a fresh floating-point environment
// with nothing pending, whatever an earlier test left behind.
class FreshFloatEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { loan::ResetFloatEnvironment(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFloatEnvironment);
    return RUN_ALL_TESTS();
}
