// Test fixture that gives every engine test a fresh director (default 640 x 1136 window and design size).
#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/director.h"

namespace petal {

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }

    static Director& director() { return Director::getInstance(); }
    // Advances n frames of dt.
    static void steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            Director::getInstance().step(dt);
    }
};

}  // namespace petal
