/*
 * Runs ParsePageQuery on query strings and compares the PageOptions it returns with the expected
 * settings. The result carries both the settings and a list of problems, so each table checks two
 * things at once. Accepted queries must leave the problem list empty, while a refused value must
 * leave its setting at the default and add one problem. Settings without a value of their own,
 * seed and fixedStep, are optionals that test as false until the query gives one.
 */
#include <gtest/gtest.h>

#include "platform/web/PageOptions.hpp"

using platform::PageOptions;
using platform::ParsePageQuery;

TEST(PageOptions, ReadsTheQuery) {
    struct Case {
        const char* query;
        const char* demo;
        int balls;
        const char* language;
    };
    const Case cases[] = {
        {"", "", 1000, ""},
        {"?", "", 1000, ""},
        {"?demo=balls&n=3000", "balls", 3000, ""},
        {"demo=balls&n=1", "balls", 1, ""},               // no leading '?'
        {"?n=250&demo=balls&lang=ru", "balls", 250, "ru"},
        {"?lang=zh%2DTW", "", 1000, "zh-TW"},             // percent-escaped
        {"?&&demo=balls&", "balls", 1000, ""},            // empty pairs
        {"?other=1&demo=balls", "balls", 1000, ""},       // unknown names are ignored
        {"?n=100000", "", PageOptions::MaxDemoBalls, ""},
    };
    for (const Case& c : cases) {
        PageOptions options = ParsePageQuery(c.query);
        EXPECT_EQ(options.demo, c.demo) << c.query;
        EXPECT_EQ(options.demoBalls, c.balls) << c.query;
        EXPECT_EQ(options.language, c.language) << c.query;
        // Empty pairs and unknown names are passed over without a problem. The table ends on the
        // highest ball count accepted, 100000, and 100001 is refused further down.
        EXPECT_TRUE(options.problems.empty()) << c.query;
    }
}

TEST(PageOptions, VideoAndSeed) {
    EXPECT_EQ(ParsePageQuery("").video, "always");
    EXPECT_FALSE(ParsePageQuery("").seed);
    for (const char* video : {"always", "never", "random"})
        EXPECT_EQ(ParsePageQuery(std::string("?video=") + video).video, video);
    EXPECT_EQ(ParsePageQuery("?seed=0").seed, 0u);
    // 4294967295 is the largest 32-bit unsigned value, and 4294967296 is refused below. Seed 0
    // counts as given, which is why an unset seed is an empty optional and not 0.
    EXPECT_EQ(ParsePageQuery("?seed=4294967295").seed, 4294967295u);
    // Leading zeros do not switch to octal: 0042 is 42, where octal would give 34.
    EXPECT_EQ(ParsePageQuery("?seed=0042").seed, 42u);
}

TEST(PageOptions, FixedStep) {
    EXPECT_FALSE(ParsePageQuery("").fixedStep) << "frames take the browser's time";
    const struct {
        const char* query;
        double seconds;
    } cases[] = {
        {"?step=1/60", 1.0 / 60.0},
        {"?step=1%2F30", 1.0 / 30.0},   // the slash percent-escaped
        {"?step=0.02", 0.02},
        {"?step=.5", 0.5},
        {"?step=1", 1.0},                // the slowest step
        {"?step=1/1000", 0.001},         // the quickest
        {"?step=0.001", 0.001},
        {"?demo=balls&step=1/120&n=50", 1.0 / 120.0},
    };
    for (const auto& c : cases) {
        PageOptions options = ParsePageQuery(c.query);
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(options.fixedStep) << c.query;
        EXPECT_DOUBLE_EQ(*options.fixedStep, c.seconds) << c.query;
        EXPECT_TRUE(options.problems.empty()) << c.query;
    }
}

TEST(PageOptions, RefusedValuesKeepTheirDefaults) {
    // Each query holds a single bad value, so the loop can demand every default and exactly one
    // problem. Limits are tried just outside: 1/1001 and 0.0009 against a quickest step of 0.001.
    // The value 2/60 is about 0.033 and within range, yet it is refused as a fraction because it
    // does not start with 1.
    const char* refused[] = {
        "?n=0", "?n=-5", "?n=100001", "?n=12abc", "?n=", "?n=99999999999999", "?n=1e3",
        "?demo=zoo", "?demo=",
        "?lang=en;drop", "?lang=%3Cscript%3E", "?lang=", "?lang=abcdefghijklmnopq",
        "?video=sometimes", "?video=",
        "?seed=4294967296", "?seed=-1", "?seed=12345678901", "?seed=", "?seed=1x",
        "?step=", "?step=0", "?step=1/0", "?step=1/1001", "?step=2", "?step=0.0009", "?step=-0.02",
        "?step=1e-2", "?step=inf", "?step=nan", "?step=2/60", "?step=1/", "?step=.", "?step=0.01.5",
    };
    for (const char* query : refused) {
        PageOptions options = ParsePageQuery(query);
        EXPECT_EQ(options.demo, "") << query;
        EXPECT_EQ(options.demoBalls, 1000) << query;
        EXPECT_EQ(options.language, "") << query;
        EXPECT_EQ(options.video, "always") << query;
        EXPECT_FALSE(options.seed) << query;
        EXPECT_FALSE(options.fixedStep) << query;
        EXPECT_EQ(options.problems.size(), 1u) << query;
    }
    EXPECT_EQ(ParsePageQuery("?n=%4").problems.size(), 1u) << "a broken escape is kept as text, then refused";
}
