#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Each parameterised case carries its name in a field called Name. The name generator below gives
// it to the test, so ctest lists the same names in every build, and each case's PrintTo prints
// it, so a failure says which case it was.

// Letters, digits and underscores only, as a test's name must be.
inline std::string TestName(std::string name)
{
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return TestName(info.param.Name);
    }
};
