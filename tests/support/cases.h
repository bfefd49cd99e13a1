#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

// Each parameterised case carries its name in its first field, called Name. The name generator
// below gives it to the test, so ctest lists the same names in every build, and the printer below
// prints it, so a failure says which case it was.

// A plain struct of a case, named by its field Name.
template <typename Case>
concept NamedCase = std::is_aggregate_v<Case> && requires(const Case& c) {
    { c.Name } -> std::convertible_to<std::string_view>;
};

// googletest prints a value through its UniversalPrinter; a named case prints as its name, one
// printer for all of them (a PrintTo found by argument lookup cannot reach the cases, which sit in
// each test file's unnamed namespace).
namespace testing::internal {
template <NamedCase Case>
class UniversalPrinter<Case> {
public:
    static void Print(const Case& c, std::ostream* os) { *os << std::string_view(c.Name); }
};
}  // namespace testing::internal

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
