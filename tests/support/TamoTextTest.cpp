#include "TamoAsciiCase.h"
#include "TamoBulkText.h"
#include "TamoDelimitedText.h"
#include "TamoTrim.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

#include <ostream>

namespace {

using Quodra::Test::PrintTo;

struct BetweenCase
{
    const char *Name;
    std::u16string Text;
    std::u16string Start;
    std::u16string End;
    int StartPos;
    bool EndAfterStart;
    std::u16string Between;        // TextBetween
    std::u16string WithMarkers;    // ReplaceBetween("#0#", markers replaced); empty: no stretch
    std::u16string WithoutMarkers; // ReplaceBetween("#0#", markers kept)
};

class BetweenTest : public testing::TestWithParam<BetweenCase>
{};

TEST_P(BetweenTest, FindsAndReplacesTheStretch)
{
    const BetweenCase &c = GetParam();
    EXPECT_EQ(Tamo::TextBetween(c.Text, c.Start, c.End, c.StartPos, c.EndAfterStart), c.Between);

    const bool exists = !c.WithMarkers.empty();
    std::u16string text = c.Text;
    EXPECT_EQ(Tamo::ReplaceBetween(text, u"#0#", c.Start, c.End, true, c.StartPos, c.EndAfterStart), exists);
    EXPECT_EQ(text, exists ? c.WithMarkers : c.Text);

    text = c.Text;
    EXPECT_EQ(Tamo::ReplaceBetween(text, u"#0#", c.Start, c.End, false, c.StartPos, c.EndAfterStart), exists);
    EXPECT_EQ(text, exists ? c.WithoutMarkers : c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BetweenTest,
    testing::Values(
        BetweenCase{"Plain", u"x /* a b */ y", u"/*", u"*/", 0, false, u" a b ", u"x #0# y", u"x /*#0#*/ y"},
        BetweenCase{"Adjacent", u"x /**/ y", u"/*", u"*/", 0, false, u"", u"", u""},
        BetweenCase{"Overlapping", u"/*/", u"/*", u"*/", 0, false, u"", u"", u""},
        BetweenCase{"NoEnd", u"a /* b", u"/*", u"*/", 0, false, u"", u"", u""},
        BetweenCase{"NoStart", u"a */ b", u"/*", u"*/", 0, false, u"", u"", u""},
        BetweenCase{"EndBeforeStart", u"*/ a /* b */", u"/*", u"*/", 0, false, u"", u"", u""},
        BetweenCase{"EndAfterStartFlag", u"*/ a /* b */", u"/*", u"*/", 0, true, u" b ", u"*/ a #0#",
                    u"*/ a /*#0#*/"},
        BetweenCase{"IgnoresAsciiCase", u"x Begin Mid eNd y", u"BEGIN", u"end", 0, false, u" Mid ",
                    u"x #0# y", u"x Begin#0#eNd y"},
        BetweenCase{"NonAsciiCaseMatters", u"\u00C9a\u00E9", u"\u00E9", u"a", 0, false, u"", u"", u""},
        BetweenCase{"StartPositionSkipsFirst", u"/*a*/ /*b*/", u"/*", u"*/", 3, true, u"b", u"/*a*/ #0#",
                    u"/*a*/ /*#0#*/"},
        BetweenCase{"StartPositionWithoutFlagUsesFirstEnd", u"/*a*/ /*b*/", u"/*", u"*/", 3, false, u"", u"",
                    u""},
        BetweenCase{"StartPositionBeyondText", u"/*a*/", u"/*", u"*/", 9, false, u"", u"", u""},
        BetweenCase{"StartPositionAtMarker", u"/*a*/", u"/*", u"*/", 1, false, u"a", u"#0#", u"/*#0#*/"},
        BetweenCase{"EmptyMarker", u"abc", u"", u"c", 0, false, u"", u"", u""},
        BetweenCase{"Nested", u"/* a /* b */ c */", u"/*", u"*/", 0, false, u" a /* b ", u"#0# c */",
                    u"/*#0#*/ c */"}),
    Quodra::Test::CaseName());

TEST(BetweenTest, NestedRemovalLeavesTheRest)
{
    std::u16string text = u"/* a /* b */ c */";
    EXPECT_TRUE(Tamo::ReplaceBetween(text, u"", u"/*", u"*/", true, 0, false));
    EXPECT_EQ(text, u" c */");
}

struct TrimCase
{
    const char *Name;
    std::u16string Text;
    std::u16string Trimmed;
};

class TrimTest : public testing::TestWithParam<TrimCase>
{};

TEST_P(TrimTest, RemovesCodesUpToSpace)
{
    EXPECT_EQ(Tamo::Trim(GetParam().Text), GetParam().Trimmed);
    EXPECT_EQ(Tamo::Trimmed(GetParam().Text), GetParam().Trimmed);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimTest,
                         testing::Values(TrimCase{"Empty", u"", u""}, TrimCase{"OnlyBlanks", u" \t\r\n", u""},
                                         TrimCase{"BlanksAndTab", u"  a b \t", u"a b"},
                                         TrimCase{"NulAndControl", std::u16string(u"\0x\x1F", 3), u"x"},
                                         // no-break space and ideographic space are not trimmed
                                         TrimCase{"UnicodeSpacesStay", u"\u00A0a\u3000", u"\u00A0a\u3000"}),
                         Quodra::Test::CaseName());

class TrimmedRightTest : public testing::TestWithParam<TrimCase>
{};

TEST_P(TrimmedRightTest, KeepsTheLeadingBlanks)
{
    EXPECT_EQ(Tamo::TrimmedRight(GetParam().Text), GetParam().Trimmed);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimmedRightTest,
                         testing::Values(TrimCase{"Empty", u"", u""}, TrimCase{"OnlyBlanks", u" \t\r\n", u""},
                                         TrimCase{"IndentStays", u"  a b \t\r", u"  a b"},
                                         TrimCase{"NothingToTrim", u"a", u"a"}),
                         Quodra::Test::CaseName());

TEST(LowerAsciiTest, LowersOnlyAsciiLetters)
{
    EXPECT_EQ(Tamo::LowerAscii(u"SELECT \u00C9Z_@[`{"), u"select \u00C9z_@[`{");
}

} // namespace

// The bulk searches look at many characters at a time: a wanted character is found
// wherever it stands in such a block and wherever the search starts, for sets of
// every size the search is made for.
TEST(BulkTextTest, FindsTheFirstWantedCharacterAtEveryPosition)
{
    for (const std::u16string_view units : {std::u16string_view(u"\""), std::u16string_view(u"\"\\{"),
                                            std::u16string_view(u"\u0101\u0102\u0103\u0104\u0105\"\\{")}) {
        const Tamo::UnitSet wanted(units);
        for (std::size_t length = 0; length <= 40; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::u16string text(length, u'\u0122'); // shares its low byte with '"'
                text[at] = units[at % units.size()];
                text.back() = length - 1 == at ? text.back() : units.back();
                for (std::size_t from = 0; from <= at; ++from)
                    EXPECT_EQ(wanted.FindIn(text, from), at) << length << " " << at << " " << from;
                EXPECT_EQ(wanted.FindIn(text, at + 1), at + 1 < length ? length - 1 : length);
                EXPECT_EQ(wanted.FindIn(text, length + 1), length);

                std::u16string lines(length, u'\u0D0A');
                lines[at] = at % 2 ? u'\n' : u'\r';
                EXPECT_EQ(Tamo::FindLineBreak(lines, 0), at);
                EXPECT_EQ(Tamo::FindLineBreak(lines, at + 1), length);
            }
        }
    }
}

// The search for a unit at or above a bound finds it wherever it stands in a block of
// units and wherever the search starts; units just below the bound (and those whose
// signed value is negative, from U+8000 on, above a low bound) decide correctly.
TEST(BulkTextTest, FindsTheFirstUnitAtOrAboveTheBound)
{
    struct Case
    {
        char16_t Bound, Below, Found;
    };
    for (const Case c : {Case{u'\u2018', u'\u2017', u'\u2018'}, Case{u'\u2018', u'\u00E9', u'\uFFFF'},
                         Case{u'\x80', u'\x7F', u'\u8000'}, Case{u'\x01', u'\x00', u'\x01'}}) {
        for (std::size_t length = 0; length <= 70; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string text(length, c.Below);
                if (at < length)
                    text[at] = c.Found;
                for (std::size_t from = 0; from <= at; ++from)
                    EXPECT_EQ(Tamo::FindUnitAtLeast(text, from, c.Bound), at)
                        << length << " " << at << " " << from;
                EXPECT_EQ(Tamo::FindUnitAtLeast(text, at + 1, c.Bound), length);
            }
        }
    }
    EXPECT_EQ(Tamo::FindUnitAtLeast(u"\uFFFF", 0, u'\0'), 0U); // every unit is at least zero
}

// The narrowing copies plain ASCII up to the first unit that needs care, wherever in a
// block of units it stands: a control character below U+000E, DEL's neighbour U+0080
// and beyond, and units from U+8000 on (negative as signed numbers).
TEST(BulkTextTest, NarrowsPlainAsciiUpToTheFirstUnitThatNeedsCare)
{
    for (const char16_t stop : {u'\r', u'\x0D', u'\x00', u'\x80', u'\u00E9', u'\u8000', u'\uFFFF'}) {
        for (std::size_t length = 0; length <= 40; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string text;
                for (std::size_t k = 0; k < length; ++k)
                    text += static_cast<char16_t>(u'\x0E' + k % (0x7F - 0x0E + 1)); // U+000E to U+007F
                if (at < length)
                    text[at] = stop;
                std::string out(length, '?');
                EXPECT_EQ(Tamo::NarrowPlainAsciiRun(text.data(), length, out.data()), at)
                    << length << " " << at;
                for (std::size_t k = 0; k < at; ++k)
                    EXPECT_EQ(out[k], static_cast<char>(text[k]));
            }
        }
    }
}
