#include "replay/shortest_real.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

struct FloatCase {
    float Value;
    const char* Text;
};

struct DoubleCase {
    double Value;
    const char* Text;
};

// The layout rules, written out: the shorter of fixed and scientific, fixed on a tie, at least two
// exponent digits, large fixed integers exact.
TEST(ShortestReal, FloatLayout)
{
    const FloatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.35f, "0.35"},
        {123.456f, "123.456"},
        {1e-4f, "1e-04"},
        {0.00123f, "0.00123"},
        {1e4f, "10000"},
        {1e5f, "1e+05"},
        {123456.0f, "123456"},
        {1.5e6f, "1500000"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {16777216.0f, "16777216"},
        {1.2345678e10f, "12345677824"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(replay::ShortestReal(c.Value), c.Text) << c.Text;
}

TEST(ShortestReal, DoubleLayout)
{
    const DoubleCase cases[] = {
        {0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-1.75, "-1.75"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {1e-5, "1e-05"},
        {1e22, "1e+22"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1.2345678901234567e20, "123456789012345667584"},
        {123456789012345680.0, "123456789012345680"},
        // Integers past 2^64 that the fixed layout still takes (a tie with the scientific one).
        {18446744073709551616.0, "18446744073709551616"},
        {1.2345678901234568e21, "1234567890123456774144"},
        {-1180591620717411303424.0, "-1180591620717411303424"},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(replay::ShortestReal(c.Value), c.Text) << c.Text;
}

#if defined(__cpp_lib_to_chars)
template <typename T>
std::string ToChars(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T, typename Bits>
T FromBits(Bits bits)
{
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Where the standard library has floating-point std::to_chars, the formatter writes exactly what
// it writes: random bit patterns over the whole range, and values of the game's own sizes.
TEST(ShortestReal, FloatsAsToChars)
{
    std::mt19937 random(12);
    std::uniform_real_distribution<float> game(-512.0f, 512.0f);
    for (int i = 0; i < 200000; ++i) {
        const float anyBits = FromBits<float>(static_cast<std::uint32_t>(random()));
        ASSERT_EQ(replay::ShortestReal(anyBits), ToChars(anyBits));
        const float sized = game(random);
        ASSERT_EQ(replay::ShortestReal(sized), ToChars(sized));
    }
}

TEST(ShortestReal, DoublesAsToChars)
{
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> game(-512.0, 512.0);
    for (int i = 0; i < 200000; ++i) {
        const double anyBits = FromBits<double>(static_cast<std::uint64_t>(random()));
        ASSERT_EQ(replay::ShortestReal(anyBits), ToChars(anyBits));
        const double sized = game(random);
        ASSERT_EQ(replay::ShortestReal(sized), ToChars(sized));
        // Integers around where doubles stop holding every one, and their tenths.
        const double large = static_cast<double>(random() >> (random() % 64));
        ASSERT_EQ(replay::ShortestReal(large), ToChars(large));
        ASSERT_EQ(replay::ShortestReal(large / 10), ToChars(large / 10));
    }
}
#endif

}  // namespace
