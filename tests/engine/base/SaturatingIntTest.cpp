/*
 * Runs a table of operand pairs through saturating add, subtract and multiply, where a result
 * outside the int range stops at the nearer end instead of wrapping. For example 0 minus the
 * smallest int would be 2147483648 and gives 2147483647.
 */
#include <gtest/gtest.h>

#include "engine/base/SaturatingInt.h"

using engine::SaturatingInt;

TEST(SaturatingInt, SumsDifferencesAndProductsStopAtTheIntRange) {
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
    const struct {
        int a, b, sum, difference, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 3, -4, -10, -21},
        {2147483647, 1, 2147483647, 2147483646, 2147483647},
        {2147483647, 2147483647, 2147483647, 0, 2147483647},
        {300, 2147483647, 2147483647, -2147483347, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1, -2147483647, 2147483647},
        {-2147483647 - 1, 2, -2147483646, -2147483647 - 1, -2147483647 - 1},
        {1073741824, 2, 1073741826, 1073741822, 2147483647},
        {-1073741825, 2, -1073741823, -1073741827, -2147483647 - 1},
        {0, -2147483647 - 1, -2147483647 - 1, 2147483647, 0},
        {1000, -2147483647 - 1, -2147482648, 2147483647, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingInt::add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingInt::subtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(SaturatingInt::multiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}
