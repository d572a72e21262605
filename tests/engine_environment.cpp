// The test programs' main: an engine for the whole program, as the host makes one for a run. Fixtures that
// need a fresh one make their own for each test, which stands in for this one until it is dropped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { engine_ = std::make_unique<petal::Engine>(); }
    void TearDown() override { engine_.reset(); }

private:
    std::unique_ptr<petal::Engine> engine_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);  // owned by GoogleTest
    return RUN_ALL_TESTS();
}
