#pragma once

#include <gtest/gtest.h>

namespace mz::test {

/// The base of every widget test: at the end, no top-level window may still be open.
class WidgetTest : public ::testing::Test {
protected:
    void TearDown() override;
};

} // namespace mz::test
