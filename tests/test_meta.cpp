// The shared random draws and their failures, and the data-file readers every loader shares.
#include "datafile.h"
#include "fontcheck.h"
#include "meta.h"
#include "png_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace {

// Tests that draw from the shared generator seed it afresh, so their outcome does not depend on
// which tests ran before them, and the checks with a tolerance see the same draws on every run
// with the same libraries.
constexpr uint32_t kSeed = 20280927;

TEST(Uniform, IntegerDrawsStayInTheirHalfOpenInterval) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    struct Case {
        int a, b;
    };
    // The lower bound belongs to the interval and the upper one does not, so {0, 1} can give only
    // 0 and {-3, -1} gives -3 or -2. The widest case has 75 values, about 53 draws apiece out of
    // 4000, which makes a value missed by chance practically impossible.
    for (Case c : {Case{5, 9}, Case{0, 1}, Case{-30, 31}, Case{-3, -1}, Case{0, 75}}) {
        std::map<int, int> seen;
        // The map is ordered by key, so its first and last entries below are the smallest and
        // largest values drawn.
        for (int i = 0; i < 4000; ++i) ++seen[uniform(c.a, c.b)];
        EXPECT_EQ(seen.begin()->first, c.a);
        EXPECT_EQ(seen.rbegin()->first, c.b - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "every value appears";
    }
}

TEST(Uniform, WidestIntegerIntervalDoesNotOverflow) {
    SeedRandom(kSeed);
    for (int i = 0; i < 1000; ++i) {
        // The width of this interval is 4294967295, which does not fit an int, so the draw cannot
        // work it out in plain int arithmetic. Only the upper bound is checked, because no int
        // lies below INT_MIN.
        int v = uniform(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Uniform, FloatStaysBelowTheUpperBoundEvenAfterRounding) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    const float one = 1.0f;
    // The two bounds are neighbouring floats, so 1.0f is the only value in the interval. Scaling a
    // fraction naively would break this: 1 plus 0.75 of the gap rounds up to justAbove, the bound
    // that must stay excluded.
    const float justAbove = std::nextafter(one, 2.0f);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(uniform(one, justAbove), one);
        float v = uniform(-2.5f, 7.0f);
        EXPECT_GE(v, -2.5f);
        EXPECT_LT(v, 7.0f);
    }
}

TEST(Uniform, BytesAndColoursKeepTheirChannelBounds) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    for (int i = 0; i < 3000; ++i) {
        TCOD_color_t light = RandomColor();
        TCOD_color_t dark = RandomDarkColor();
        for (uint8_t channel : {light.r, light.g, light.b}) {
            EXPECT_GE(channel, 100);
            EXPECT_LE(channel, 254);
        }
        for (uint8_t channel : {dark.r, dark.g, dark.b}) {
            EXPECT_GE(channel, 1);
            EXPECT_LE(channel, 49);
        }
    }
}

TEST(Uniform, ColourChannelsAreDrawnRedGreenBlue) {
    SeedRandom(kSeed);
    TCOD_color_t color = RandomColor();
    // Seeding again replays the same numbers, so three separate draws must match the channels one
    // by one. The order matters because C++ leaves the evaluation order of function arguments
    // open: draws written inside one call could land in different channels from one compiler to
    // the next.
    SeedRandom(kSeed);
    uint8_t r = uniformb(100, 255);
    uint8_t g = uniformb(100, 255);
    uint8_t b = uniformb(100, 255);
    EXPECT_EQ(color.r, r);
    EXPECT_EQ(color.g, g);
    EXPECT_EQ(color.b, b);
}

TEST(Uniform, SeedingRepeatsOurDrawsAndLibtcodsToo) {
    SeedRandom(kSeed);
    int ours = uniform(0, 1000000);
    // A null generator means libtcod's own default one, which is separate from ours. SeedRandom
    // has to reset both, or a run could not be repeated from its seed alone.
    int theirs = TCOD_random_get_int(nullptr, 0, 1000000);
    SeedRandom(kSeed);
    EXPECT_EQ(uniform(0, 1000000), ours);
    EXPECT_EQ(TCOD_random_get_int(nullptr, 0, 1000000), theirs);
}

TEST(Dice, ChoosesByWeightAndNeverAZeroWeight) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    int counts[3] = {0, 0, 0};
    // dice returns the position of the weight it picked, counted from 0, so the result can index
    // the tally directly.
    for (int i = 0; i < 20000; ++i) ++counts[dice(50, 50)];
    // A fair split of 20000 draws has a standard deviation of about 71, so the margin of 400 is
    // more than five of them: wide enough for chance, narrow enough to show a skewed weight.
    EXPECT_NEAR(counts[0], 10000, 400);
    EXPECT_EQ(counts[0] + counts[1], 20000);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(dice(200, 0), 0);
        // Zero weights in front are passed over, so the only weight left, at position 2, wins each
        // time.
        EXPECT_EQ(dice(0, 0, 5), 2);
        EXPECT_NE(dice(3, 0, 3), 1);
    }
}

// Here Chance is a data member, in the next struct a member function. WeightedRandom must take
// either, and lists of raw or owning pointers alike; it hands back a plain pointer to the item in
// the list.
struct Weighted {
    int Chance;
};

struct WeightedByMethod {
    int weight;
    int Chance() const { return weight; }
};

TEST(WeightedRandomTest, FirstItemCarriesOneWeightLess) {
    SeedRandom(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    Weighted a{1}, b{3};
    std::vector<Weighted*> oneAndThree{&a, &b};
    // The draw behaves as if its number ran from 1 to total - 1, never 0. With weights 1 and 3 it
    // is 1, 2 or 3; taking off the first weight leaves 0, 1 or 2, which is not below zero, so the
    // second item wins every time.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(WeightedRandom(oneAndThree), &b);

    std::vector<std::unique_ptr<WeightedByMethod>> fiveAndFive;
    fiveAndFive.push_back(std::make_unique<WeightedByMethod>(WeightedByMethod{5}));
    fiveAndFive.push_back(std::make_unique<WeightedByMethod>(WeightedByMethod{5}));
    int first = 0;
    const int draws = 90000;
    for (int i = 0; i < draws; ++i)
        if (WeightedRandom(fiveAndFive) == fiveAndFive[0].get()) ++first;
    // With weights 5 and 5 the number runs from 1 to 9, and 1 to 4 fall to the first item. That
    // makes 40000 expected wins, with a standard deviation of about 149, so the margin of 1000 is
    // hard to leave by chance.
    EXPECT_NEAR(first, draws * 4 / 9, 1000) << "the first item wins 4 of 9 draws";
}

TEST(WeightedRandomTest, ZeroChanceIsNeverChosen) {
    SeedRandom(kSeed);
    // The middle weight must be at least 2. The total is then 2 and the number can only be 1: it
    // passes the leading zero unchanged and drops below zero at the middle item. A total of 1
    // would stop the program.
    Weighted zero{0}, some{2}, alsoZero{0};
    std::vector<Weighted*> items{&zero, &some, &alsoZero};
    for (int i = 0; i < 500; ++i) EXPECT_EQ(WeightedRandom(items), &some);
}

// The running totals must pick exactly the item the walk through the list picks, for every number
// the draw can give, so that games (and recorded soak runs) stay as they were.
TEST(CumulativeWeightsTest, PicksTheWalksItemForEveryNumber) {
    // The reference answer: the first item whose running total exceeds n, or -1 when n is past the
    // end. For weights 2, 0, 3 the numbers 0 and 1 give item 0, 2 to 4 give item 2, and 5 gives
    // -1. A zero weight cannot win, since taking off nothing never turns n negative.
    auto walk = [](const std::vector<Weighted>& items, int64_t n) -> int64_t {
        for (size_t i = 0; i < items.size(); ++i) {
            n -= items[i].Chance;
            if (n < 0) return static_cast<int64_t>(i);
        }
        return -1;
    };
    // The lists come from a generator of their own, so building them neither uses up nor depends
    // on the shared draws.
    std::mt19937 lists(kSeed);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
        std::vector<Weighted> items(1 + lists() % 40);
        // At least a third of the weights come out as zero on average, which gives runs of equal
        // running totals, where a search could easily stop on the wrong item. A list may even be
        // all zeros; then the total is 0 and every number must give -1.
        for (Weighted& item : items) item.Chance = lists() % 3 == 0 ? 0 : lists() % 25;
        std::vector<Weighted*> pointers;
        // The pointers are taken only once the list has its final size; growing it later could
        // move the items and leave them dangling.
        for (Weighted& item : items) pointers.push_back(&item);
        const CumulativeWeights weights(pointers);
        int64_t total = 0;
        for (const Weighted& item : items) total += item.Chance;
        ASSERT_EQ(weights.Total(), total);
        // The loop goes two numbers past the last valid one, total - 1, so the answer -1 beyond
        // the end is compared as well.
        for (int64_t n = 0; n <= total + 1; ++n) ASSERT_EQ(weights.IndexFor(n), walk(items, n));
    }
}

TEST(CumulativeWeightsTest, DrawsWhatWeightedRandomDrawsFromTheSameGenerator) {
    std::vector<std::unique_ptr<Weighted>> items;
    for (int chance : {10, 10, 2, 2, 20, 2, 0, 1, 1, 1, 2, 2, 0, 7})
        items.push_back(std::make_unique<Weighted>(Weighted{chance}));
    const CumulativeWeights weights(items);
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        SeedRandom(seed);
        const Weighted* walked = WeightedRandom(items);
        SeedRandom(seed);
        // Both draws start from the same seed, so they agree only if Draw turns the generator's
        // output into the same number as WeightedRandom does. Addresses are compared rather than
        // weights, because several items share a weight and a mix-up between them would otherwise
        // go unseen.
        ASSERT_EQ(items[weights.Draw()].get(), walked) << "seed " << seed;
    }
}

using RandomDeathTest = ::testing::Test;

// EXPECT_DEATH runs its statement in a child process and matches the error output against a
// regular expression, hence the escaped parentheses. Googletest runs suites whose names end in
// DeathTest ahead of the others.
TEST_F(RandomDeathTest, BadIntervalsAndSumsStopTheProgramNamingThem) {
    // Equal bounds count as empty because the upper one is excluded.
    EXPECT_DEATH(uniform(5, 5), "uniform\\(5, 5\\): empty interval");
    EXPECT_DEATH(uniform(9, 2), "uniform\\(9, 2\\): empty interval");
    EXPECT_DEATH(uniform(1.5f, 1.5f), "uniform\\(1.5, 1.5\\): empty interval");
    EXPECT_DEATH(uniformb(7, 7), "empty interval");
    EXPECT_DEATH(dice(0, 0), "sum is 0");
    std::vector<Weighted*> none;
    EXPECT_DEATH(WeightedRandom(none), "total 0");
    Weighted single{1};
    std::vector<Weighted*> one{&single};
    // A lone item of weight 1 cannot be drawn either: the first item carries one weight less,
    // which leaves no number to draw. Callers need a total of at least 2.
    EXPECT_DEATH(WeightedRandom(one), "total 1");
}

TEST_F(RandomDeathTest, FatalNamesFileAndLine) {
    EXPECT_DEATH(Fatal("people.cpp", 42, "no liking for that person"),
                 "people.cpp:42: no liking for that person");
}

// --- data-file readers ---

TEST(SplitLinesTest, LinesEndAtLineFeeds) {
    struct Case {
        std::string text;
        bool dropCarriageReturn;
        std::vector<std::string> lines;
    };
    // A line feed ends a line and does not open a new one, so "a\nb\n" and "a\nb" both give two
    // lines, and empty text gives none. The carriage return is dropped only right before a line
    // feed: one inside a line, or at the end of the text with no line feed after it, stays.
    const Case cases[] = {
        {"", true, {}},
        {"a\nb\n", true, {"a", "b"}},
        {"a\nb", true, {"a", "b"}},
        {"\n\n", true, {"", ""}},
        {"Ann Lee\r\nBo\r\n", true, {"Ann Lee", "Bo"}},
        {"Ann Lee\r\nBo\r\n", false, {"Ann Lee\r", "Bo\r"}},
        {"a\rb\n\r", true, {"a\rb", "\r"}},
        {"  padded  \n", true, {"  padded  "}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text, c.dropCarriageReturn), c.lines);
}

TEST(SplitLinesTest, KeepingTerminatorsLeavesEveryByte) {
    using Lines = std::vector<std::string>;
    // The pieces put back together give the input byte for byte, and a last line without a
    // terminator gets none added.
    EXPECT_EQ(SplitLinesKeepingTerminators(""), Lines{});
    EXPECT_EQ(SplitLinesKeepingTerminators("ab\r\ncd"), (Lines{"ab\r\n", "cd"}));
    EXPECT_EQ(SplitLinesKeepingTerminators("\n\nx\n"), (Lines{"\n", "\n", "x\n"}));
}

TEST(Utf8, AcceptsWellFormedAndRejectsEveryMalformedKind) {
    struct Case {
        std::string bytes;
        bool valid;
        const char* what;
    };
    // Valid sequences at the edge of a range stand against the invalid ones just beyond: F4 8F BF
    // BF against F4 90 80 80, and ED 9F BF against the surrogate ED A0 80. Overlong forms spell a
    // character in more bytes than it needs, as C0 AF does for the slash, 2F.
    const Case cases[] = {
        {"", true, "empty"},
        {"plain ascii", true, "ascii"},
        {"\xC3\xA9t\xC3\xA9", true, "two-byte"},
        {"\xE2\x82\xAC", true, "three-byte"},
        {"\xF0\x9F\x9A\x80", true, "four-byte"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
        {"\xED\x9F\xBF", true, "U+D7FF"},
        {"\xC0\xAF", false, "overlong two-byte"},
        {"\xC1\xBF", false, "overlong two-byte"},
        {"\xE0\x80\xAF", false, "overlong three-byte"},
        {"\xF0\x8F\xBF\xBF", false, "overlong four-byte"},
        {"\xED\xA0\x80", false, "surrogate"},
        {"\xF4\x90\x80\x80", false, "past U+10FFFF"},
        {"\xF5\x80\x80\x80", false, "lead byte F5"},
        {"\xC3", false, "truncated at end"},
        {"\xE2\x82", false, "truncated three-byte"},
        {"\xE2\x82x", false, "bad continuation"},
        {"\x80", false, "lone continuation"},
        {"\xFF", false, "byte FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
}

// Every text file is drawn one glyph a byte: what the font cannot show is refused where it stands.
TEST(CheckedTextTest, KeepsPrintableAsciiAndLineEndsAndNamesWhatElseItMeets) {
    struct Case {
        std::string bytes;
        Tabs tabs;
        std::string expected; // the text, or the error when refused
        bool refused;
    };
    const std::string only = ": only printable ASCII characters can be shown";
    // Lines and columns count from 1. One leading byte-order mark is removed and not counted, so a
    // second one is reported at column 1. A carriage return passes only with a line feed right
    // after it, so one that ends the text is refused too. Text holding a NUL is given with its
    // length, or it would end there.
    const Case cases[] = {
        {"", Tabs::Refused, "", false},
        {"Ann Lee\r\nBo\n~ !\n", Tabs::Refused, "Ann Lee\r\nBo\n~ !\n", false},
        {"\xEF\xBB\xBF!10\n", Tabs::Refused, "!10\n", false},
        {"\xEF\xBB\xBF", Tabs::Refused, "", false},
        {"a\tb\n", Tabs::Allowed, "a\tb\n", false},
        {"a\tb\n", Tabs::Refused, "f:1:2: tab" + only, true},
        {std::string("Ann\nB\0b\n", 8), Tabs::Refused, "f:2:2: control character 0x00" + only,
         true},
        {"\x1F\x8B\x08", Tabs::Refused, "f:1:1: control character 0x1F" + only, true},
        {"x\x7F", Tabs::Refused, "f:1:2: control character 0x7F" + only, true},
        {"Caf\xC3\xA9", Tabs::Allowed, "f:1:4: character U+00E9" + only, true},
        {"\n\n\xE2\x86\x90", Tabs::Refused, "f:3:1: character U+2190" + only, true},
        {"\xF0\x9F\x9A\x80", Tabs::Refused, "f:1:1: character U+1F680" + only, true},
        {"\xC2\x85", Tabs::Refused, "f:1:1: character U+0085" + only, true},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", Tabs::Refused, "f:1:1: character U+FEFF" + only, true},
        {"ok\n\xFF", Tabs::Refused, "f:2:1: byte 0xFF (not UTF-8)" + only, true},
        {"ab \xC3(", Tabs::Refused, "f:1:4: byte 0xC3 (not UTF-8)" + only, true},
        {"\xED\xA0\x80", Tabs::Refused, "f:1:1: byte 0xED (not UTF-8)" + only, true},
        {"a\rb\n", Tabs::Refused,
         "f:1:2: carriage return without a line feed: lines end in LF or CR LF", true},
        {"a\r\n\r", Tabs::Allowed,
         "f:2:1: carriage return without a line feed: lines end in LF or CR LF", true},
    };
    // Each way out checks the refused flag: the line after the call is reached only when nothing
    // was thrown, the handler only when something was.
    for (const Case& c : cases) {
        SCOPED_TRACE(QuoteValue(c.bytes));
        try {
            EXPECT_EQ(CheckedText(c.bytes, "f", c.tabs), c.expected);
            EXPECT_FALSE(c.refused);
        } catch (const DataError& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.what(), c.expected);
        }
    }
}

TEST(ReadWholeFileTest, MissingFileNamesFileAndMode) {
    try {
        ReadWholeFile("./no-such-file.dat");
        FAIL() << "no error";
    } catch (const DataError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(std::string(e.what()).rfind("./no-such-file.dat: cannot open for reading (mode "
                                              "\"r\")",
                                              0),
                  0u)
            << e.what();
        // The message has to stay on one line.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

TEST(ReadWholeFileTest, RefusesWhatIsNoRegularFileOrTooLong) {
    const std::string dir = testing::TempDir();
    // Named by the process: test runs of several build folders share the temporary folder.
    const std::string fifo = dir + "korvalis_fifo_" + std::to_string(::getpid()) + ".dat";
    // mkfifo fails if the path already exists, so a pipe left by an earlier run with the same
    // process number is removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out for reading.
        std::ofstream(dir + name, std::ios::binary) << bytes;
        return dir + name;
    };
    const std::string longest(MAX_DATA_LINE_BYTES, 'x');
    const std::string tooBig = std::string(MAX_DATA_FILE_BYTES - 2, '\n') + "abc";
    struct Case {
        std::string path;
        std::string message; // after "shown: "
    };
    const Case cases[] = {
        {".", "shown: cannot read a directory, only a regular file"},
        // A named pipe without a writer would block an open for ever.
        {fifo, "shown: cannot read a named pipe, only a regular file"},
        {"/dev/zero", "shown: cannot read a device, only a regular file"},
        {write("korvalis_long_line.dat", "a\n" + longest + "\n" + longest + "y\n"),
         "shown:3: line too long: more than 4096 bytes"},
        // Reported on the line where the bound is passed.
        {write("korvalis_too_big.dat", tooBig),
         "shown:4194303: file too long: more than 4194304 bytes (4 MiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            // The second argument replaces the path in messages, so the expected texts need not
            // contain the temporary folder.
            ReadWholeFile(c.path, "shown");
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Right at the bounds a file is read whole.
    const std::string atBounds = longest + "\n" + std::string(MAX_DATA_FILE_BYTES - 4097, '\n');
    EXPECT_EQ(ReadWholeFile(write("korvalis_at_bounds.dat", atBounds)).size(), MAX_DATA_FILE_BYTES);
    std::remove(fifo.c_str());
}

// A size that is no font is refused before anything is decoded.
TEST(FontImageTest, AcceptsOnlyAPngHeaderOfLibtcodsTileLayout) {
    // Builds the PNG signature and an IHDR chunk, with width and height as four bytes each,
    // highest byte first, as PNG stores them. The string lengths are explicit because the literals
    // contain NUL bytes.
    auto header = [](uint32_t width, uint32_t height) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
        return bytes + std::string("\x08\0\0\0\0\0\0\0\0", 9);
    };
    const std::string path = testing::TempDir() + "korvalis_font.png";
    struct Case {
        std::string bytes;
        std::string error; // empty: accepted
        int tileWidth = 0, tileHeight = 0;
    };
    // The sheet is 32 tiles wide and 8 high, so 320 x 128 gives tiles of 10 x 16. A width of 330
    // does not divide by 32, and 96 gives tiles 3 wide, below the least of 4. The header cut to 23
    // bytes stops one byte before the height is complete.
    const Case cases[] = {
        {header(320, 128), "", 10, 16},
        {header(128, 32), "", 4, 4},
        {header(2048, 512), "", 64, 64},
        {"", "font1.png: not a PNG image"},
        {header(320, 128).substr(0, 23), "font1.png: not a PNG image"},
        {"\xff\xd8\xff\xe0\0\x10JFIF" + std::string(20, '\0'), "font1.png: not a PNG image"},
        {header(30000, 30000),
         "font1.png: the image is 30000 x 30000 pixels, not 32 x 8 tiles of 4 to 64 pixels a side"},
        {header(330, 128), "font1.png: the image is 330 x 128 pixels, not 32 x 8 tiles of 4 to 64 "
                           "pixels a side"},
        {header(96, 128), "font1.png: the image is 96 x 128 pixels, not 32 x 8 tiles of 4 to 64 "
                          "pixels a side"},
    };
    for (const Case& c : cases) {
        // Accepted cases have no error text to tell them apart, so the tile width labels them.
        SCOPED_TRACE(c.error.empty() ? "accepted " + std::to_string(c.tileWidth) : c.error);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            const FontImageSize size = CheckFontImage(path, "font1.png");
            EXPECT_EQ(c.error, "");
            EXPECT_EQ(size.tileWidth, c.tileWidth);
            EXPECT_EQ(size.tileHeight, c.tileHeight);
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    std::remove(path.c_str());
    EXPECT_THROW(CheckFontImage(".", "font1.png"), DataError);
    // The path is relative, so the tests have to run in the folder that holds this font.
    EXPECT_NO_THROW(CheckFontImage("./font1.png", "font1.png")) << "the game's own font";
}

// The compressed chunks the loader would inflate whole are inflated here first, bounded: picture
// data by the size the header gives (320 x 128 grey bytes and a filter byte a row: 41 088 bytes,
// 41 200 with the interlace passes' own rows), texts and colour profiles by 4 MiB together.
TEST(FontImageTest, RefusesCompressedChunksThatInflatePastTheirBound) {
    const std::string grey = "font1.png: the picture data inflates past the 320 x 128 pixels the "
                             "header gives ";
    const std::string texts =
        "font1.png: the texts and colour profile inflate past 4194304 bytes (4 MiB)";
    const std::string picture = Chunk("IDAT", Deflated(41088));
    // One of these fits the limit of 4 MiB, two together do not, which shows that the profile and
    // the texts share a single allowance.
    const std::string threeMiB = Deflated(3 << 20);
    struct Case {
        const char* what;
        std::string bytes;
        std::string error; // empty: accepted
    };
    // Interlacing splits the picture into seven passes with 240 rows in all, so 40960 pixel bytes
    // and 240 filter bytes make 41200. Sixteen-bit colour with alpha takes 8 bytes a pixel: 128
    // rows of 2561 bytes are 327808. The text and profile prefixes have explicit lengths to keep
    // the NULs that separate their fields from the compressed data.
    const Case cases[] = {
        {"exactly its rows", Png(320, 128, 8, 0, 0, picture), ""},
        {"one byte more", Png(320, 128, 8, 0, 0, Chunk("IDAT", Deflated(41089))),
         grey + "(41088 bytes)"},
        {"one byte more over two chunks",
         Png(320, 128, 8, 0, 0,
             [] {
                 const std::string stream = Deflated(41089);
                 // PNG treats consecutive IDAT chunks as one compressed stream, which may be cut
                 // anywhere. The count therefore has to run across chunks; neither piece can be
                 // judged alone.
                 return Chunk("IDAT", stream.substr(0, 20)) + Chunk("IDAT", stream.substr(20));
             }()),
         grey + "(41088 bytes)"},
        {"interlaced", Png(320, 128, 8, 0, 1, Chunk("IDAT", Deflated(41200))), ""},
        {"interlaced and one more", Png(320, 128, 8, 0, 1, Chunk("IDAT", Deflated(41201))),
         grey + "(41200 bytes)"},
        {"16-bit colour with alpha", Png(320, 128, 16, 6, 0, Chunk("IDAT", Deflated(327808))), ""},
        {"a text of 5 MiB",
         Png(320, 128, 8, 0, 0,
             Chunk("zTXt", std::string("Comment\0\0", 9) + Deflated(5 << 20)) + picture),
         texts},
        {"a profile and a text of 3 MiB each",
         Png(320, 128, 8, 0, 0,
             Chunk("iCCP", std::string("icc\0\0", 5) + threeMiB) +
                 Chunk("iTXt", std::string("Title\0\x01\0en\0Title\0", 17) + threeMiB) + picture),
         texts},
        {"one profile of 3 MiB",
         Png(320, 128, 8, 0, 0, Chunk("iCCP", std::string("icc\0\0", 5) + threeMiB) + picture), ""},
        {"colour type 5", Png(320, 128, 8, 5, 0, picture),
         "font1.png: the image's colour type 5 at bit depth 8 is no PNG pixel format"},
        {"larger than 4 MiB",
         Png(320, 128, 8, 0, 0, picture + Chunk("tEXt", std::string(MAX_FONT_FILE_BYTES, 'x'))),
         "font1.png: file too large: more than 4194304 bytes (4 MiB)"},
    };
    const std::string path = testing::TempDir() + "korvalis_font_chunks.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            CheckFontImage(path, "font1.png");
            EXPECT_EQ(c.error, "");
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    std::remove(path.c_str());
}

// Rows of 320 palette indices at bit depth 8, each row led by its filter byte.
std::string PaletteRows(char filter, uint8_t first, uint8_t rest) {
    std::string rows;
    for (int y = 0; y < 128; ++y) {
        rows += filter;
        rows += static_cast<char>(first);
        // With the filter and first bytes a row has 321 bytes, and 128 rows make the 41088 a
        // picture of this size needs. The arguments are stored bytes, so under a filter other than
        // 0 the resulting indices differ from them.
        rows += std::string(319, static_cast<char>(rest));
    }
    return rows;
}

// A palette picture needs its palette, with an entry for every index it uses; the indices are
// those the filters give back, not the stored bytes.
TEST(FontImageTest, RefusesAPaletteImageWithoutEntriesForItsIndices) {
    // A palette entry is three bytes, so 6 bytes make two entries and 12 make four; the highest
    // usable index is one less than the count.
    const std::string twoEntries = Chunk("PLTE", std::string(6, '\xff'));
    const std::string fourEntries = Chunk("PLTE", std::string(12, '\xff'));
    auto picture = [](const std::string& rows) { return Chunk("IDAT", DeflatedBytes(rows)); };
    const std::string past = "font1.png: the picture uses palette index ";
    struct Case {
        const char* what;
        std::string bytes;
        std::string error; // empty: accepted
    };
    // In the Up filter case the fourth row already reaches index 4, the first without an entry,
    // yet the message names 128. The check must therefore go on through the rows instead of
    // stopping at the first bad index.
    const Case cases[] = {
        {"indices 0 and 1 of two",
         Png(320, 128, 8, 3, 0, twoEntries + picture(PaletteRows(0, 1, 0))), ""},
        {"no palette", Png(320, 128, 8, 3, 0, picture(PaletteRows(0, 0, 0))),
         "font1.png: the palette image has no palette (no PLTE chunk)"},
        {"index 255 of two", Png(320, 128, 8, 3, 0, twoEntries + picture(PaletteRows(0, 0, 255))),
         past + "255, but the palette has 2 entries"},
        // Each row adds its bytes to the row above: every stored byte is 1, the last row 128.
        {"index 128 made by the Up filter",
         Png(320, 128, 8, 3, 0, fourEntries + picture(PaletteRows(2, 1, 1))),
         past + "128, but the palette has 4 entries"},
        {"one bit a pixel, both entries",
         Png(320, 128, 1, 3, 0, twoEntries + Chunk("IDAT", DeflatedBytes([] {
                                                       // At one bit a pixel, 320 pixels fill 40 bytes. The
                                                       // byte 0x55 is 01010101 in binary, so indices 0 and
                                                       // 1 alternate and both entries are used.
                                                       std::string rows;
                                                       for (int y = 0; y < 128; ++y)
                                                           rows += '\0' + std::string(40, '\x55');
                                                       return rows;
                                                   }()))),
         ""},
        {"interlaced, index 2 of two in the last pass",
         Png(320, 128, 8, 3, 1, twoEntries + Chunk("IDAT", DeflatedBytes([] {
                                                       // The last interlace pass has 64 full-width rows of
                                                       // 321 bytes, 20544 in all. The 20656 zeros before
                                                       // them fill the six earlier passes with index 0, so
                                                       // the bad index turns up only if the check follows
                                                       // the passes to the end.
                                                       std::string rows(41200 - 64 * 321, '\0');
                                                       for (int y = 0; y < 64; ++y)
                                                           rows += '\0' + std::string(320, '\x02');
                                                       return rows;
                                                   }()))),
         past + "2, but the palette has 2 entries"},
    };
    const std::string path = testing::TempDir() + "korvalis_font_palette.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            CheckFontImage(path, "font1.png");
            EXPECT_EQ(c.error, "");
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    std::remove(path.c_str());
}

TEST(QuoteValueTest, ShowsAtMostSixtyCharactersWithOddBytesEscaped) {
    struct Case {
        std::string value;
        std::string quoted;
    };
    // The limit counts characters of the value, not of the escaped result, and the dots follow the
    // closing quote only when something was cut. The bytes C2 85 are well-formed UTF-8, but they
    // encode a control character and so are escaped like broken ones.
    const Case cases[] = {
        {"abc", "\"abc\""},
        {"", "\"\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {std::string(60, 'a'), "\"" + std::string(60, 'a') + "\""},
        {std::string(61, 'a'), "\"" + std::string(60, 'a') + "\"..."},
        // Sixty characters, not bytes: each é is two bytes.
        {std::string(70, 'x').replace(0, 0, "\xc3\xa9"),
         "\"\xc3\xa9" + std::string(59, 'x') + "\"..."},
        {"\r\n\t\x01\x7f", "\"\\r\\n\\t\\x01\\x7f\""},
        // Broken UTF-8 and C1 controls are bytes, each escaped on its own.
        {"\xff\xc3(\xe2\x82\xc2\x85", "\"\\xff\\xc3(\\xe2\\x82\\xc2\\x85\""},
        {"\xe2\x82\xac \xf0\x9f\x9a\x80", "\"\xe2\x82\xac \xf0\x9f\x9a\x80\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteValue(c.value), c.quoted) << c.value;
    // A ten-megabyte value still makes a short message.
    EXPECT_LT(QuoteValue(std::string(10 << 20, '\0')).size(), 300u);
}

TEST(ReadWholeFileTest, ReadsEveryByte) {
    const std::string path = testing::TempDir() + "korvalis_bytes.dat";
    // The explicit length keeps the bytes after the NUL. Reading must neither translate line ends,
    // nor stop at the NUL, nor object to the invalid UTF-8 byte FF; refusing such bytes is left to
    // CheckedText.
    const std::string bytes("a\r\nb\0c\n\xff", 8);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    std::remove(path.c_str());
}

TEST(DataErrorTest, MessagesAreFileLineWhat) {
    try {
        ThrowDataError("vaults.txt", 12, "weight \"abc\" is not a whole number");
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "vaults.txt:12: weight \"abc\" is not a whole number");
    }
    try {
        // Without a line number the message goes straight from the file name to the text, for
        // errors that concern the file as a whole.
        ThrowDataError("help.txt", "empty");
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "help.txt: empty");
    }
}

} // namespace
