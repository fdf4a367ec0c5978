#include "TStringList.h"
#include "TamoCopyright.h"
#include "TamoFileName.h"
#include "TamoPlatform.h"
#include "TamoSplitText.h"
#include "TamoVersionText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>

#include <vector>

namespace {

using Quodra::Test::PrintTo;

using Tamo::CompareVersions;
using Tamo::CopyrightText;
using Tamo::FileNameWithoutExt;
using Tamo::IsBetaVersion;
using Tamo::SplitText;

struct BetaCase
{
    // The label of the case; every case struct below starts with the same field.
    const char *Name;
    std::u16string Version;
    bool Beta;
};
class IsBetaVersionTest : public testing::TestWithParam<BetaCase>
{};
TEST_P(IsBetaVersionTest, JudgesByTheLastTwoCharacters)
{
    EXPECT_EQ(IsBetaVersion(GetParam().Version), GetParam().Beta);
}
INSTANTIATE_TEST_SUITE_P(Table, IsBetaVersionTest,
                         testing::Values(BetaCase{"ReleaseFourParts", u"1.2.3.0", false},
                                         BetaCase{"ReleaseTwoParts", u"1.0", false},
                                         BetaCase{"OnlyDotZero", u".0", false},
                                         BetaCase{"BetaBuildNumber", u"1.2.3.4", true},
                                         BetaCase{"BuildEndingInZero", u"1.2.3.10", true},
                                         BetaCase{"SingleNumber", u"5", true}, BetaCase{"Empty", u"", true},
                                         BetaCase{"SingleZero", u"0", true},
                                         BetaCase{"TrailingBlank", u"3.0.0.0 ", true}),
                         Quodra::Test::CaseName());

struct CompareCase
{
    const char *Name;
    std::u16string First;
    std::u16string Second;
    // 0 first older, 1 equal, 2 first newer, 3 first empty, 4 second empty or any unusable part.
    // The first string is checked before the second, so two empty strings give 3.
    unsigned Code;
};
class CompareVersionsTest : public testing::TestWithParam<CompareCase>
{};
TEST_P(CompareVersionsTest, GivesTheCode)
{
    EXPECT_EQ(CompareVersions(GetParam().First, GetParam().Second), GetParam().Code);
}
INSTANTIATE_TEST_SUITE_P(
    Table, CompareVersionsTest,
    testing::Values(CompareCase{"FirstOlder", u"1.2.3.4", u"1.2.3.5", 0},
                    CompareCase{"Equal", u"1.2.3.4", u"1.2.3.4", 1},
                    CompareCase{"FirstNewer", u"2.0.0.0", u"1.9.9.9", 2},
                    CompareCase{"NumericNotTextual", u"1.10.0.0", u"1.9.0.0", 2},
                    CompareCase{"BothEmpty", u"", u"", 3}, CompareCase{"FirstEmpty", u"", u"1.0.0.0", 3},
                    CompareCase{"SecondEmpty", u"1.0.0.0", u"", 4},
                    CompareCase{"MissingPartsAfterDifference", u"1.2", u"1.3.0.0", 0},
                    CompareCase{"MissingFourthPart", u"1.2.3", u"1.2.3.0", 4},
                    CompareCase{"FifthPartIgnored", u"1.2.3.4.9", u"1.2.3.4.1", 1},
                    CompareCase{"BlanksAroundParts", u" 1 . 2 . 3 . 4 ", u"1.2.3.4", 1},
                    CompareCase{"FirstNotANumber", u"1.a.0.0", u"1.2.0.0", 4},
                    CompareCase{"SecondNotANumber", u"1.2.0.0", u"1.2.x.0", 4},
                    // the first difference ends the comparison before a broken part is reached
                    CompareCase{"DifferenceBeforeBrokenPart", u"1.a.0.0", u"2.0.0.0", 0},
                    CompareCase{"LastPartNotANumber", u"1.2.3.4", u"1.2.3.x", 4},
                    CompareCase{"EmptyPart", u"1..3.4", u"1.2.3.4", 4},
                    CompareCase{"NegativePart", u"-1.0.0.0", u"0.0.0.0", 0},
                    CompareCase{"LargestInt32", u"2147483647.0.0.0", u"0.0.0.0", 2},
                    CompareCase{"Int32Overflow", u"2147483648.0.0.0", u"0.0.0.0", 4},
                    CompareCase{"TrailingLetter", u"1.2.3.4", u"1.2.3.4x", 4}),
    Quodra::Test::CaseName());

struct SplitCase
{
    const char *Name;
    std::u16string Text;
    std::u16string Delimiter;
    // The whole expected content of the list afterwards, in order.
    std::vector<std::u16string> Parts;
};
class SplitTextTest : public testing::TestWithParam<SplitCase>
{};
TEST_P(SplitTextTest, FillsTrimmedParts)
{
    TStringList list;
    // The list starts with a stale line, so each case also proves SplitText replaces what the list
    // held instead of appending to it.
    list.Add(u"stale");
    SplitText(GetParam().Text, GetParam().Delimiter, list);
    EXPECT_EQ(list.Lines(), GetParam().Parts);
}
// Text that is empty or only blanks yields no parts, but a lone delimiter yields two empty ones.
// Every part is trimmed, and an empty delimiter keeps the trimmed text whole. The delimiter
// matches case-sensitively, so "xx" does not split "bxxc".
INSTANTIATE_TEST_SUITE_P(
    Table, SplitTextTest,
    testing::Values(SplitCase{"TrailingDelimiter", u"a.b.", u".", {u"a", u"b", u""}},
                    SplitCase{"OnlyBlanks", u"   ", u".", {}}, SplitCase{"Empty", u"", u".", {}},
                    SplitCase{"TrimsParts", u" a . b ", u".", {u"a", u"b"}},
                    SplitCase{"EmptyMiddlePart", u"a..b", u".", {u"a", u"", u"b"}},
                    SplitCase{"EmptyDelimiter", u" a.b ", u"", {u"a.b"}},
                    SplitCase{"DelimiterCaseMatters", u"aXXbxxc", u"XX", {u"a", u"bxxc"}},
                    SplitCase{"NoDelimiter", u"abc", u";", {u"abc"}},
                    SplitCase{"OnlyDelimiter", u".", u".", {u"", u""}}),
    Quodra::Test::CaseName());

struct FileNameCase
{
    const char *Name;
    std::u16string Path;
    std::u16string FileName;
};
class FileNameWithoutExtTest : public testing::TestWithParam<FileNameCase>
{};
TEST_P(FileNameWithoutExtTest, CutsFolderAndLastExtension)
{
    EXPECT_EQ(FileNameWithoutExt(GetParam().Path), GetParam().FileName);
}
// Cases every platform shares, then those of its own folder separators: Windows ends
// a folder at "\\", "/" and ":", the others only at "/".
std::vector<FileNameCase> FileNameCases()
{
    // The folder is cut first, so a dot in a folder name never counts. Then only the last
    // extension goes: "archive.tar.gz" keeps "archive.tar", and ".config" becomes empty because
    // its only dot starts the name.
    std::vector<FileNameCase> cases = {
        {"PlainName", u"Quodra.exe", u"Quodra"},
        {"NoExtension", u"/opt/quodra/bin/Quodra", u"Quodra"},
        {"DotInFolder", u"/opt/quo.dra/Quodra", u"Quodra"},
        {"LastExtensionOnly", u"archive.tar.gz", u"archive.tar"},
        {"HiddenFile", u"/home/u/.config", u""},
        {"Empty", u"", u""},
        {"EndsWithSeparator", u"/tmp/folder/", u""},
    };
    const std::vector<FileNameCase> windows = {
        {"BackslashPath", u"C:\\Program Files\\Quodra.exe", u"Quodra"},
        {"DriveRelative", u"C:Quodra.exe", u"Quodra"},
        {"DriveWithSlash", u"C:/x/Quodra.exe", u"Quodra"},
    };
    const std::vector<FileNameCase> others = {
        // "\\" and ":" are ordinary characters of a file name here
        {"BackslashIsOrdinary", u"C:\\x\\Quodra.exe", u"C:\\x\\Quodra"},
    };
    // A backslash being a separator selects the Windows table, asked of the platform helper itself
    // so the expectations follow the build.
    const auto &own = Tamo::Platform::IsPathSeparator(u'\\') ? windows : others;
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}
// ValuesIn copies the vector when the suite is registered, so FileNameCases runs once, before any
// test.
INSTANTIATE_TEST_SUITE_P(Table, FileNameWithoutExtTest, testing::ValuesIn(FileNameCases()),
                         Quodra::Test::CaseName());

struct CopyrightCase
{
    const char *Name;
    int StartYear;
    int CurrentYear;
    std::u16string Text;
};
class CopyrightTextTest : public testing::TestWithParam<CopyrightCase>
{};
TEST_P(CopyrightTextTest, UsesSingleYearOrRange)
{
    EXPECT_EQ(CopyrightText(GetParam().StartYear, u"VORBIX software", u"Copyright", GetParam().CurrentYear),
              GetParam().Text);
}
// Equal years print one year. Otherwise "start-current" is printed, even when the start lies after
// the current year, with no swapping or clamping.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyrightTextTest,
    testing::Values(CopyrightCase{"SameYear", 2026, 2026, u"Copyright \u00A9 2026 VORBIX software"},
                    CopyrightCase{"Range", 2020, 2026, u"Copyright \u00A9 2020-2026 VORBIX software"},
                    CopyrightCase{"StartAfterCurrent", 2030, 2026,
                                  u"Copyright \u00A9 2030-2026 VORBIX software"}),
    Quodra::Test::CaseName());

TEST(CopyrightTextToday, RangeEndsWithTheCurrentYear)
{
    const std::u16string single = CopyrightText(1999, u"H", u"W");
    // Without an injected year the local date decides; 1999 is never this year.
    EXPECT_EQ(single.substr(0, 9), u"W \u00A9 1999-");
    // The first nine characters are the word, a blank, the sign, a blank, four digits and the
    // dash; the end year varies, so only this prefix and the trailing " H" are checked.
    EXPECT_EQ(single.substr(single.size() - 2), u" H");
}

} // namespace
