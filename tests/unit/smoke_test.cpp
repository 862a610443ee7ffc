/*
 * Checks that validadata pulls an impossible day back to the month's last.
 */
#include <gtest/gtest.h>

#include "core/text/dates.h"

TEST(Smoke, NormalisesADate) { EXPECT_EQ(revalor::validadata("31/02/2021"), "28/02/2021"); }
