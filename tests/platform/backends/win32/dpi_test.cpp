#include <gtest/gtest.h>

#include "platform/backends/win32/win32_dpi.h"

namespace {

using platform::win32::WholeScale;

// Whole factors only: below 200 % the scene stays at its own pixels.
TEST(WholeScale, IsTheWholePartOfTheDpisScale)
{
    const struct {
        unsigned Dpi;
        int Scale;
    } cases[] = {{72, 1}, {96, 1}, {120, 1}, {144, 1}, {191, 1}, {192, 2}, {240, 2}, {288, 3}, {384, 4}};
    for (const auto& c : cases) EXPECT_EQ(WholeScale(c.Dpi), c.Scale) << c.Dpi << " dpi";
}

}  // namespace
