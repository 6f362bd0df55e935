/*
 * Checks a lenient parser of two numbers with a colon between them: what cannot be read becomes 0,
 * and what is too large stops at the int limits.
 */
#include <gtest/gtest.h>

#include "skins/locker/SkinRef.h"

TEST (SkinRef, ParsesLenientlyAndSaturates)
{
    struct Case
    {
        const char* text;
        int finish, value;
    };
    const Case cases[] = {
        { "18:123", 18, 123 },
        { "20", 20, 0 },
        { "", 0, 0 },
        { "x:5", 0, 5 },
        { "18:abc", 18, 0 },
        { "18:-1073741824", 18, -1073741824 },
        { "18:99999999999", 18, 2147483647 },
        { "18:-99999999999", 18, -2147483647 - 1 },
        { " 7 : -12abc", 7, -12 },
        { "+3:+7:9", 3, 7 },
        { "99999999999999999999:1", 2147483647, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Both start at -99, a result no case expects, so an output left unwritten is noticed.
        int finish = -99, value = -99;
        parseSkinString (c.text, finish, value);
        EXPECT_EQ (finish, c.finish);
        EXPECT_EQ (value, c.value);
    }
    EXPECT_EQ (readSkinRefNumber ("abc"), 0);
    EXPECT_EQ (readSkinRefNumber ("-"), 0);
}
