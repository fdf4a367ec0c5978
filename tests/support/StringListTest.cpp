/*
 * Tests TStringList's splitting of text into lines, its CRLF joining and its editing calls. It
 * also tests DecodeBytes and LoadFromFile, which turn raw bytes into text by byte-order mark, and
 * the Tamo UTF-8 helpers behind them. The decode table holds two expectations for some rows,
 * picked at run time by whether the platform's ANSI code page is UTF-8. The piecewise test feeds
 * AppendUtf8AsUtf16 a prefix and then the rest, checking that an incomplete tail is held back
 * rather than decoded early.
 */
#include "TStringList.h"
#include "TamoException.h"
#include "TamoPlatform.h"
#include "TamoUtf8.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Quodra::Test::PrintTo;

struct SplitCase
{
    const char *Name;
    std::u16string Text;
    std::vector<std::u16string> Lines;
};

class StringListSplitTest : public testing::TestWithParam<SplitCase>
{};

TEST_P(StringListSplitTest, SplitsAtEveryLineBreak)
{
    // A line is added first, so every row also shows that SetText replaces the old lines rather
    // than appending to them.
    TStringList list;
    list.Add(u"old");
    list.SetText(GetParam().Text);
    EXPECT_EQ(list.Lines(), GetParam().Lines);
}

// A CR followed by LF is one break, while LF followed by CR is two. A break at the very end adds
// no empty line, so a\r\n gives one line and a\n\n gives a and one empty line.
INSTANTIATE_TEST_SUITE_P(Table, StringListSplitTest,
                         testing::Values(SplitCase{"Empty", u"", {}}, SplitCase{"OneLine", u"a", {u"a"}},
                                         SplitCase{"FinalCrLf", u"a\r\n", {u"a"}},
                                         SplitCase{"OnlyCrLf", u"\r\n", {u""}},
                                         SplitCase{"CrThenCrLf", u"a\r\r\nb", {u"a", u"", u"b"}},
                                         SplitCase{"LfThenCr", u"a\n\rb", {u"a", u"", u"b"}},
                                         SplitCase{"MixedBreaks", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
                                         SplitCase{"TwoFinalLf", u"a\n\n", {u"a", u""}},
                                         // only CR and LF break lines
                                         SplitCase{"OtherSeparatorsStay", u"a\u2028b\vc", {u"a\u2028b\vc"}}),
                         Quodra::Test::CaseName());

// Text writes CRLF after every line, the last one included, and gives an empty string for no
// lines.
TEST(StringListTest, TextJoinsEveryLineWithCrLf)
{
    TStringList list;
    EXPECT_EQ(list.Text(), u"");
    list.SetText(u"a\rb\n\nc");
    EXPECT_EQ(list.Text(), u"a\r\nb\r\n\r\nc\r\n");
    // Put replaces at an index and Delete removes one. Starting from a, b, an empty line and c,
    // these calls give B, the empty line, c and then d, four lines in all.
    list.Put(1, u"B");
    list.Delete(0);
    list.Add(u"d");
    EXPECT_EQ(list.Text(), u"B\r\n\r\nc\r\nd\r\n");
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

// Bytes without a byte-order mark are UTF-8 off Windows and the ANSI code page on
// Windows: windowsText is what the Western European one (1252, wine's for an English or
// C locale, which the Windows test runs set) gives, where it differs.
struct DecodeCase
{
    const char *Name;
    std::string Bytes;
    std::u16string Text;
    std::u16string WindowsText = {};
};

// Names the case in test names and messages.
void PrintTo(const DecodeCase &aCase, std::ostream *aOut)
{
    *aOut << aCase.Name;
}

class StringListDecodeTest : public testing::TestWithParam<DecodeCase>
{};

TEST_P(StringListDecodeTest, DecodesByByteOrderMark)
{
    const DecodeCase &c = GetParam();
    // The Windows expectation applies only where the ANSI code page isn't UTF-8 and the row gives
    // one. Rows without WindowsText, among them every row with a byte-order mark, expect the same
    // text everywhere.
    const bool ansi = !Tamo::Platform::AnsiCodePageIsUtf8() && !c.WindowsText.empty();
    EXPECT_EQ(TStringList::DecodeBytes(c.Bytes), ansi ? c.WindowsText : c.Text);
}

// After the two-byte mark, Utf16OddByte has three bytes left: one whole unit and a lone last byte,
// which the expected text shows as one replacement character. InvalidUtf8KeepsTheRest and Overlong
// show that bad bytes cost only replacement characters and decoding goes on after them.
INSTANTIATE_TEST_SUITE_P(
    Table, StringListDecodeTest,
    testing::Values(DecodeCase{"Utf8Bom",
                               "\xEF\xBB\xBF\xC5\xBE"
                               "a",
                               u"\u017Ea"},
                    DecodeCase{"Utf16LeBom",
                               std::string("\xFF\xFE\x7E\x01"
                                           "a\0",
                                           6),
                               u"\u017Ea"},
                    DecodeCase{"Utf16BeBom", std::string("\xFE\xFF\x01\x7E\0a", 6), u"\u017Ea"},
                    DecodeCase{"Utf16OddByte",
                               std::string("\xFF\xFE"
                                           "a\0b",
                                           5),
                               u"a\uFFFD"},
                    DecodeCase{"PlainUtf8", "\xC5\xBE\xF0\x9F\x98\x80", u"\u017E\U0001F600",
                               u"\u00C5\u00BE\u00F0\u0178\u02DC\u20AC"},
                    DecodeCase{"InvalidUtf8KeepsTheRest",
                               "a\xFF"
                               "b\xC5",
                               u"a\uFFFDb\uFFFD", u"a\u00FFb\u00C5"},
                    DecodeCase{"EncodedSurrogate", "\xED\xA0\x80z", u"\uFFFDz", u"\u00ED\u00A0\u20ACz"},
                    DecodeCase{"Overlong", "\xC0\xAFz", u"\uFFFD\uFFFDz", u"\u00C0\u00AFz"}),
    [](const testing::TestParamInfo<DecodeCase> &aInfo) { return std::string(aInfo.param.Name); });

TEST(StringListTest, LoadsAFileAndFailsOnAMissingOne)
{
    // The process id in the name keeps runs in parallel from writing the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quodra-stringlist-test-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        // The file starts with the same mark as the Utf8Bom row. A lone CR and then a CRLF follow,
        // which must still give exactly two lines.
        out << "\xEF\xBB\xBFone\rtwo\r\n";
    }
    TStringList list;
    list.LoadFromFile(path.string());
    // The file is removed before the checks, so the second load meets a missing file.
    std::filesystem::remove(path);
    EXPECT_EQ(list.Lines(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_THROW(list.LoadFromFile(path.string()), Tamo::EFileError);
    EXPECT_EQ(list.Count(), 2); // a failed load keeps the previous lines
}

TEST(StringListTest, Utf8RoundTripWritesLoneSurrogateAsReplacement)
{
    // A lone surrogate unit is written as the replacement character, and the text after it is
    // still written.
    EXPECT_EQ(Tamo::Utf16ToUtf8(u"\u017E\U0001F600"), "\xC5\xBE\xF0\x9F\x98\x80");
    EXPECT_EQ(Tamo::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xEF\xBF\xBD"
                                                                             "a");
}

// Input is decoded block by block as it is read: cut anywhere, even inside a character
// or an invalid sequence, the pieces decode to what the whole decodes to.
TEST(StringListTest, Utf8DecodedInPiecesIsTheWhole)
{
    const std::string bytes = "a\xC5\xBE"
                              "b\xF0\x9F\x98\x80"
                              "c\xE2\x82"
                              "d\xF0\x9F\x98"
                              "\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80\xE0\x80\xE2\x82\xAC";
    const std::u16string whole = Tamo::Utf8ToUtf16(bytes);
    // Every cut is tried, from 0 to the whole length, so each possible split point is tested.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        std::u16string text;
        // Passing false means more input follows. The call returns how many bytes it decoded and
        // holds back an incomplete tail.
        const std::size_t used = Tamo::AppendUtf8AsUtf16(std::string_view(bytes).substr(0, cut), false, text);
        EXPECT_LE(used, cut);
        EXPECT_GE(used + 3, cut) << "at most a character's first three bytes wait";
        // The rest is fed from where the first call stopped, and true ends the input, so a tail
        // still incomplete here is decoded as invalid.
        Tamo::AppendUtf8AsUtf16(std::string_view(bytes).substr(used), true, text);
        EXPECT_EQ(text, whole) << cut;
    }
}

} // namespace
