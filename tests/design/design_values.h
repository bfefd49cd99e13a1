#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/cases.h"

// A number the game publishes (its feel, its shots, its stage) beside the value the code has now.
// These tables are the one place the tests pin the published numbers: a change made on purpose
// fails here, naming the constant, and is taken in by writing the new number into the table.
struct DesignValue {
    const char* Name;  // the constant, as the code names it
    double Now;
    double Published;
};

class PublishedValue : public testing::TestWithParam<DesignValue> {};

// The table's file, for the failure's message.
inline void ExpectPublished(const DesignValue& value, const char* table)
{
    EXPECT_EQ(value.Now, value.Published) << value.Name << " is now " << testing::PrintToString(value.Now)
                                          << ", the published value is " << testing::PrintToString(value.Published)
                                          << ": if the change is meant, write the new value into " << table;
}
