// The line-keeping code styles against tables of expected code written from the
// languages' rules for each string form.

#include "styles/StyleRenderer.h"
#include "HostileSql.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using QuodraEngine::CodeStyleName;
using QuodraEngine::IsStyleAvailable;
using QuodraEngine::ParseCodeStyle;
using QuodraEngine::RenderCodeStyle;
using QuodraEngine::StyleOptions;

namespace {

using Quodra::Test::PrintTo;

using StyleTests::Lines;

// Renders aSql in aLanguage and aStyle through RenderCodeStyle, so each test states only what it
// varies. By default comments are kept, no plus starts a line and the call text is empty. With an
// empty call text the tables still expect SQL.Add( before Pascal lines and sb.AppendLine( before
// C# lines.
Lines Render(const Lines &aSql, TProgramovaciJazyk aLanguage, TCodeStyle aStyle, bool aRemoveComments = false,
             bool aPlusAtStart = false, const std::u16string &aCall = {})
{
    StyleOptions options;
    options.Style = aStyle;
    // aRemoveComments goes into OdstranitKomentare and aPlusAtStart into PridavatPlusNaZacatek, as
    // they stand. The RemoveComments rows and the PlusAtStart rows below show what each flag does
    // to the code.
    options.OdstranitKomentare = aRemoveComments;
    options.PridavatPlusNaZacatek = aPlusAtStart;
    // Every table row leaves this empty. CallTextIsWrittenBeforeEachLiteral shows that a given
    // text takes the place of the default prefix on every line.
    options.Call = aCall;
    return RenderCodeStyle(aSql, aLanguage, options);
}

// One table row. Name becomes the test's name through CaseName, Sql holds the input lines and
// Expected the exact code lines. The two are compared as whole lists, so an extra or a missing
// line fails the row just as a wrong character does.
struct StyleCase
{
    const char *Name;
    Lines Sql;
    Lines Expected;
};

// Only the lengths matter here. k255 + k45 is a 300-unit line, 45 over the 255 limit, so a style
// that cuts must split it into k255 and k45. Two k200 lines plus a break come to 200 + 2 + 200 =
// 402, so such a style must cut at the break and not inside either line.
const std::u16string k200(200, u'a');
const std::u16string k255(255, u'b');
const std::u16string k45(45, u'c');

// Delphi 12 ''' strings: the opening delimiter ends its line, the closing one starts
// a line and its indentation is stripped from every line (here none: column 0); the
// delimiter is an odd number of quotes (3, 5, 7 ...) and no run of quotes in the text
// may be as long; quotes inside are not doubled; the break before the closing
// delimiter is not part of the string.
class DelphiMultiline : public testing::TestWithParam<StyleCase>
{};

// Each row is rendered as Pascal in the multiline style with comments kept and the default call
// text. The whole list of code lines must then match the row.
TEST_P(DelphiMultiline, FollowsTheLanguageRules)
{
    // TrailingBlanksAreCut and TrailingBlanksInsideALiteralStay together show that blanks before a
    // break are cut only outside an SQL literal. The renderer therefore tracks an open quote from
    // one line into the next.
    EXPECT_EQ(Render(GetParam().Sql, plPascal, csMultiline), GetParam().Expected);
}

// Worked numbers for these rows. A run of three quotes needs a longer odd delimiter, so five, and
// a run of four also takes five; a run of five takes seven. 300 quotes are cut into runs of 255
// and 45, which need delimiters of 257 and 47. In BreakCountsAsTwo 126 + 2 + 127 = 255 still fits
// one string, while 127 + 2 + 127 = 256 forces a cut at the break. The control characters #26 and
// #1 stand outside the strings, so the break before #1 is written as sLineBreak.
INSTANTIATE_TEST_SUITE_P(
    Rules, DelphiMultiline,
    testing::Values(
        StyleCase{"OneLine", {u"SELECT 1"}, {u"'''", u"SELECT 1", u"''';"}},
        StyleCase{
            "LinesKeepTheirBreaks", {u"SELECT a", u"FROM t"}, {u"'''", u"SELECT a", u"FROM t", u"''';"}},
        StyleCase{"QuotesAreNotDoubled", {u"WHERE x = 'it''s'"}, {u"'''", u"WHERE x = 'it''s'", u"''';"}},
        StyleCase{"RunOfThreeTakesFive", {u"x = '''"}, {u"'''''", u"x = '''", u"''''';"}},
        StyleCase{"RunOfFourTakesFive", {u"x = ''''"}, {u"'''''", u"x = ''''", u"''''';"}},
        StyleCase{"RunOfFiveTakesSeven", {u"''''' x"}, {u"'''''''", u"''''' x", u"''''''';"}},
        StyleCase{"IndentationStays",
                  {u"SELECT", u"    a,", u"\tb"},
                  {u"'''", u"SELECT", u"    a,", u"\tb", u"''';"}},
        StyleCase{"EmptyLinesStay",
                  {u"SELECT 1;", u"", u"", u"SELECT 2;"},
                  {u"'''", u"SELECT 1;", u"", u"", u"SELECT 2;", u"''';"}},
        StyleCase{"LeadingEmptyLineStays", {u"", u"SELECT 1"}, {u"'''", u"", u"SELECT 1", u"''';"}},
        StyleCase{
            "TrailingBlanksAreCut", {u"SELECT a  ", u"FROM t\t"}, {u"'''", u"SELECT a", u"FROM t", u"''';"}},
        StyleCase{"TrailingBlanksInsideALiteralStay",
                  {u"SELECT 'a  ", u"b'"},
                  {u"'''", u"SELECT 'a  ", u"b'", u"''';"}},
        StyleCase{"CommentsStayInTheText",
                  {u"SELECT 1 -- one", u"/* two */"},
                  {u"'''", u"SELECT 1 -- one", u"/* two */", u"''';"}},
        StyleCase{"LineOver255IsCutWithAPlus", {k255 + k45}, {u"'''", k255, u"''' +", u"'''", k45, u"''';"}},
        StyleCase{"EachCutStringHasItsOwnDelimiter",
                  {std::u16string(300, u'\'')},
                  {std::u16string(257, u'\''), std::u16string(255, u'\''), std::u16string(257, u'\'') + u" +",
                   std::u16string(47, u'\''), std::u16string(45, u'\''), std::u16string(47, u'\'') + u";"}},
        StyleCase{
            "ControlCharactersStandBetweenStrings",
            {u"a\x1A"
             u"b",
             u"\x01"
             u"c"},
            {u"'''", u"a", u"''' + #26 +", u"'''", u"b", u"''' + sLineBreak + #1 +", u"'''", u"c", u"''';"}},
        StyleCase{"LinesOver255AreCutAtABreak",
                  {k200, k200},
                  {u"'''", k200, u"''' + sLineBreak +", u"'''", k200, u"''';"}},
        StyleCase{"BreakCountsAsTwo",
                  {std::u16string(126, u'x'), std::u16string(127, u'y')},
                  {u"'''", std::u16string(126, u'x'), std::u16string(127, u'y'), u"''';"}},
        StyleCase{"BreakCountsAsTwoOverTheLimit",
                  {std::u16string(127, u'x'), std::u16string(127, u'y')},
                  {u"'''", std::u16string(127, u'x'), u"''' + sLineBreak +", u"'''",
                   std::u16string(127, u'y'), u"''';"}}),
    Quodra::Test::CaseName());

// C# 11 raw strings: the opening delimiter ends its line, the closing one starts a line
// and its indentation (here none) is stripped; the delimiter has at least three quotes
// and more than the longest run in the text; nothing inside is escaped.
class CSharpMultiline : public testing::TestWithParam<StyleCase>
{};

// This is the same check for C# raw strings. Unlike the Delphi table, no row expects a cut:
// LongLinesAreNotCut keeps the 300-unit line as one line.
TEST_P(CSharpMultiline, FollowsTheLanguageRules)
{
    EXPECT_EQ(Render(GetParam().Sql, plCSharp, csMultiline), GetParam().Expected);
}

// The delimiter is one quote longer than the longest run in the text, with three as the least, so
// it need not be odd as in Delphi. A run of three takes four and a run of five takes six.
INSTANTIATE_TEST_SUITE_P(
    Rules, CSharpMultiline,
    testing::Values(
        StyleCase{"OneLine", {u"SELECT 1"}, {u"\"\"\"", u"SELECT 1", u"\"\"\";"}},
        StyleCase{"LinesKeepTheirBreaks",
                  {u"SELECT a", u"FROM t"},
                  {u"\"\"\"", u"SELECT a", u"FROM t", u"\"\"\";"}},
        StyleCase{"QuotesAndBackslashesAreNotEscaped",
                  {u"SELECT \"Name\", 'C:\\DEV'"},
                  {u"\"\"\"", u"SELECT \"Name\", 'C:\\DEV'", u"\"\"\";"}},
        StyleCase{"RunOfThreeTakesFour", {u"x = \"\"\""}, {u"\"\"\"\"", u"x = \"\"\"", u"\"\"\"\";"}},
        StyleCase{
            "RunOfFiveTakesSix", {u"\"\"\"\"\" x"}, {u"\"\"\"\"\"\"", u"\"\"\"\"\" x", u"\"\"\"\"\"\";"}},
        StyleCase{"IndentationStays",
                  {u"SELECT", u"    a,", u"\tb"},
                  {u"\"\"\"", u"SELECT", u"    a,", u"\tb", u"\"\"\";"}},
        StyleCase{"EmptyLinesStay",
                  {u"SELECT 1;", u"", u"SELECT 2;"},
                  {u"\"\"\"", u"SELECT 1;", u"", u"SELECT 2;", u"\"\"\";"}},
        StyleCase{"TrailingBlanksAreCut",
                  {u"SELECT a  ", u"FROM t\t"},
                  {u"\"\"\"", u"SELECT a", u"FROM t", u"\"\"\";"}},
        StyleCase{"TrailingBlanksInsideAnIdentifierStay",
                  {u"SELECT \"a  ", u"b\""},
                  {u"\"\"\"", u"SELECT \"a  ", u"b\"", u"\"\"\";"}},
        StyleCase{"LongLinesAreNotCut", {k255 + k45}, {u"\"\"\"", k255 + k45, u"\"\"\";"}}),
    Quodra::Test::CaseName());

// This is a table row that also chooses the language, the style and where the joining plus goes.
// The fields are otherwise as in StyleCase.
struct LanguageCase
{
    const char *Name;
    TProgramovaciJazyk Language;
    TCodeStyle Style;
    // When true, the break that ends each SQL line is written at the start of the next code line,
    // with its plus in front. In DelphiBreaksPlusAtStart the leading empty SQL line therefore
    // becomes an empty code line, and each later line begins with sLineBreak or + sLineBreak.
    bool PlusAtStart;
    Lines Sql;
    Lines Expected;
};

class Styles : public testing::TestWithParam<LanguageCase>
{};

// Comments are always kept here, so only the row's language, style and plus flag vary between
// cases.
TEST_P(Styles, WriteTheExpectedCode)
{
    const auto &c = GetParam();
    EXPECT_EQ(Render(c.Sql, c.Language, c.Style, false, c.PlusAtStart), c.Expected);
}

// This is one code point above U+FFFF, so it takes two char16_t units. Placed after 254 letters,
// it covers units 255 and 256, which means a cut after unit 255 would fall between its halves. The
// expected code cuts after unit 254 instead.
const std::u16string kSurrogate = u"\U0001D11E";

// In DelphiCutNeverSplitsADoubledQuote the quote doubles to two units, giving 254 + 2 = 256. The
// cut then comes before the pair, and the next string starts with it whole. In
// DelphiControlCharacterCountsAsOne, #1 counts as one unit, so 254 + 1 = 255 still fits and #2
// starts the next piece. DelphiBreaksLongLine joins its two pieces with a plain + before the
// line's sLineBreak.
INSTANTIATE_TEST_SUITE_P(
    Tables, Styles,
    testing::Values(
        LanguageCase{"DelphiBreaks",
                     plPascal,
                     csBreaks,
                     false,
                     {u"SELECT 'x'", u"FROM t"},
                     {u"'SELECT ''x''' + sLineBreak +", u"'FROM t';"}},
        LanguageCase{"DelphiBreaksOneLine", plPascal, csBreaks, false, {u"SELECT 1"}, {u"'SELECT 1';"}},
        LanguageCase{"DelphiBreaksEmptyLines",
                     plPascal,
                     csBreaks,
                     false,
                     {u"", u"SELECT 1;", u"", u"SELECT 2;"},
                     {u"sLineBreak +", u"'SELECT 1;' + sLineBreak +", u"sLineBreak +", u"'SELECT 2;';"}},
        LanguageCase{"DelphiBreaksPlusAtStart",
                     plPascal,
                     csBreaks,
                     true,
                     {u"", u"SELECT 1;", u"", u"SELECT 2;"},
                     {u"", u"sLineBreak + 'SELECT 1;'", u"+ sLineBreak", u"+ sLineBreak + 'SELECT 2;';"}},
        LanguageCase{"DelphiBreaksLongLine",
                     plPascal,
                     csBreaks,
                     false,
                     {k255 + k45, u"x"},
                     {u"'" + k255 + u"' + '" + k45 + u"' + sLineBreak +", u"'x';"}},
        LanguageCase{"DelphiCutNeverSplitsADoubledQuote",
                     plPascal,
                     csBreaks,
                     false,
                     {std::u16string(254, u'a') + u"'b"},
                     {u"'" + std::u16string(254, u'a') + u"' + '''b';"}},
        LanguageCase{"DelphiCutNeverSplitsASurrogatePair",
                     plPascal,
                     csBreaks,
                     false,
                     {std::u16string(254, u'a') + kSurrogate},
                     {u"'" + std::u16string(254, u'a') + u"' + '" + kSurrogate + u"';"}},
        LanguageCase{"DelphiControlCharactersAsCodes",
                     plPascal,
                     csBreaks,
                     false,
                     {u"a\x1A\x01"
                      u"b\tc",
                      u"\x0Bz"},
                     {u"'a'#26#1'b\tc' + sLineBreak +", u"#11'z';"}},
        LanguageCase{"DelphiControlCharacterCountsAsOne",
                     plPascal,
                     csLines,
                     false,
                     {std::u16string(254, u'a') + u"\x01\x02z"},
                     {u"SQL.Add('" + std::u16string(254, u'a') + u"'#1 + #2'z');"}},
        LanguageCase{
            "CSharpBreaks",
            plCSharp,
            csBreaks,
            false,
            {u"SELECT \"a\\b\"", u"", u"FROM t"},
            {u"\"SELECT \\\"a\\\\b\\\"\" + Environment.NewLine +", u"Environment.NewLine +", u"\"FROM t\";"}},
        LanguageCase{"CSharpBreaksLineEndCharacters",
                     plCSharp,
                     csBreaks,
                     false,
                     {u"a\u0085b\u2028c\u2029d"},
                     {u"\"a\\u0085b\\u2028c\\u2029d\";"}},
        LanguageCase{"CSharpBreaksPlusAtStart",
                     plCSharp,
                     csBreaks,
                     true,
                     {u"SELECT a", u"FROM t"},
                     {u"\"SELECT a\"", u"+ Environment.NewLine + \"FROM t\";"}},
        LanguageCase{"CSharpLongLineIsOneLiteral",
                     plCSharp,
                     csBreaks,
                     false,
                     {k255 + k45},
                     {u"\"" + k255 + k45 + u"\";"}},
        LanguageCase{"DelphiLines",
                     plPascal,
                     csLines,
                     false,
                     {u"SELECT 'x' -- tag", u"", u"FROM t"},
                     {u"SQL.Add('SELECT ''x'' -- tag');", u"SQL.Add('');", u"SQL.Add('FROM t');"}},
        LanguageCase{"DelphiLinesLongLine",
                     plPascal,
                     csLines,
                     false,
                     {k255 + k45},
                     {u"SQL.Add('" + k255 + u"' + '" + k45 + u"');"}},
        LanguageCase{"CSharpLines",
                     plCSharp,
                     csLines,
                     false,
                     {u"SELECT \"x\"", u"", u"FROM t"},
                     {u"sb.AppendLine(\"SELECT \\\"x\\\"\");", u"sb.AppendLine(\"\");",
                      u"sb.AppendLine(\"FROM t\");"}},
        LanguageCase{"Verbatim",
                     plCSharp,
                     csVerbatim,
                     false,
                     {u"SELECT \"x\", 'C:\\DEV'", u"", u"  FROM t"},
                     {u"@\"SELECT \"\"x\"\", 'C:\\DEV'", u"", u"  FROM t\";"}},
        LanguageCase{"VerbatimOneLine", plCSharp, csVerbatim, false, {u"SELECT 1"}, {u"@\"SELECT 1\";"}},
        LanguageCase{"VerbatimKeepsLineEndCharacters",
                     plCSharp,
                     csVerbatim,
                     false,
                     {u"a\u2028b"},
                     {u"@\"a\u2028b\";"}}),
    Quodra::Test::CaseName());

// The given call text goes before every literal in both languages. The renderer still closes each
// line with a closing parenthesis and a semicolon after the literal.
TEST(CodeStyles, CallTextIsWrittenBeforeEachLiteral)
{
    EXPECT_EQ(Render({u"SELECT 1", u"FROM t"}, plPascal, csLines, false, false, u"Query.SQL.Add("),
              (Lines{u"Query.SQL.Add('SELECT 1');", u"Query.SQL.Add('FROM t');"}));
    EXPECT_EQ(Render({u"SELECT 1"}, plCSharp, csLines, false, false, u"query.Append("),
              (Lines{u"query.Append(\"SELECT 1\");"}));
}

// Comments removed by an SQL lexer: markers inside literals and identifiers are text.
struct RemoveCase
{
    const char *Name;
    Lines Sql;
    Lines Expected; // the SQL lines left
};

// Each row is checked through the C# raw-string style, whose content lines are the SQL lines
// exactly as left.
class RemoveComments : public testing::TestWithParam<RemoveCase>
{};

TEST_P(RemoveComments, LeavesTheSqlText)
{
    // The raw string shows the SQL lines unchanged, so its content rows are the text left.
    auto code = Render(GetParam().Sql, plCSharp, csMultiline, true);
    // A render with nothing left, as in NothingButComments, is an empty list. Calling
    // erase(begin()) or pop_back() on an empty vector is undefined, so the delimiters are dropped
    // only when there are lines.
    if (!code.empty()) {
        // This removes the opening delimiter line and the closing one, leaving only the SQL rows.
        code.erase(code.begin());
        code.pop_back();
    }
    EXPECT_EQ(code, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, RemoveComments,
    testing::Values(
        RemoveCase{"LineComment", {u"SELECT a -- the a", u"FROM t"}, {u"SELECT a", u"FROM t"}},
        RemoveCase{"CommentOnlyLinesGo",
                   {u"-- head", u"SELECT a", u"  -- inner", u"FROM t"},
                   {u"SELECT a", u"FROM t"}},
        RemoveCase{"BlankLinesStay", {u"SELECT 1;", u"", u"SELECT 2;"}, {u"SELECT 1;", u"", u"SELECT 2;"}},
        RemoveCase{"DashesInALiteral", {u"SELECT '--' AS x -- c"}, {u"SELECT '--' AS x"}},
        RemoveCase{"DashesInAnIdentifier", {u"SELECT \"a--b\" FROM t"}, {u"SELECT \"a--b\" FROM t"}},
        RemoveCase{"BlockBetweenWordsLeavesASpace", {u"SELECT a/**/FROM t"}, {u"SELECT a FROM t"}},
        RemoveCase{"BlockBesideBlanks", {u"SELECT a /* x */ FROM t"}, {u"SELECT a  FROM t"}},
        RemoveCase{"BlockOverLinesJoinsThem",
                   {u"SELECT a, /* first", u"second */ b", u"FROM t"},
                   {u"SELECT a,  b", u"FROM t"}},
        RemoveCase{"BlockOnItsOwnLinesGoes", {u"/* head", u"   more */", u"SELECT 1"}, {u"SELECT 1"}},
        RemoveCase{"BlockMarkersInALiteral", {u"SELECT '/* x */' FROM t"}, {u"SELECT '/* x */' FROM t"}},
        RemoveCase{"LiteralOverLines",
                   {u"SELECT 'a", u"-- b'", u"FROM t -- c"},
                   {u"SELECT 'a", u"-- b'", u"FROM t"}},
        RemoveCase{
            "DoubledQuoteStaysInTheLiteral", {u"SELECT 'it''s -- no' -- yes"}, {u"SELECT 'it''s -- no'"}},
        RemoveCase{"UnterminatedLiteralRunsToTheEnd",
                   {u"SELECT 'a -- b", u"/* c */"},
                   {u"SELECT 'a -- b", u"/* c */"}},
        RemoveCase{"UnpairedBlockStartIsText", {u"SELECT 1 /* no end"}, {u"SELECT 1 /* no end"}},
        RemoveCase{"BlockStartMayNotShareTheStar", {u"SELECT 1 /*/ x"}, {u"SELECT 1 /*/ x"}},
        RemoveCase{"DashesInABlock", {u"SELECT /* -- */ 1"}, {u"SELECT  1"}},
        RemoveCase{"TrailingCommentLinesGo", {u"SELECT 1", u"", u"-- end"}, {u"SELECT 1"}},
        RemoveCase{"NothingButComments", {u"-- a", u"/* b */"}, {}}),
    Quodra::Test::CaseName());

// CommentedSqlTexts pairs each text with its lines once the comments are gone. Each rendered text
// must come out as exactly those lines.
TEST(CommentRemoval, RandomTextsLoseExactlyTheirComments)
{
    int index = 0;
    for (const auto &text : StyleTests::CommentedSqlTexts()) {
        auto code = Render(text.Sql, plCSharp, csMultiline, true);
        // Every text must render to at least the two delimiter lines. The ASSERT stops before
        // erase and pop_back could act on too few lines.
        ASSERT_GE(code.size(), 2u);
        code.erase(code.begin());
        code.pop_back();
        // The index names the failing text in the message. The ASSERT ends the test at the first
        // mismatch, so later texts don't add more failures.
        ASSERT_EQ(code, text.WithoutComments) << "text " << index;
        ++index;
    }
}

// With removal on, every style drops the trailing comment from the first line, together with the
// blanks before it. The rest of each style's shape stays as in the tables.
TEST(CodeStyles, CommentsRemovedInEveryStyle)
{
    const Lines sql{u"SELECT 1 -- one", u"FROM t"};
    EXPECT_EQ(Render(sql, plPascal, csBreaks, true), (Lines{u"'SELECT 1' + sLineBreak +", u"'FROM t';"}));
    EXPECT_EQ(Render(sql, plPascal, csLines, true), (Lines{u"SQL.Add('SELECT 1');", u"SQL.Add('FROM t');"}));
    EXPECT_EQ(Render(sql, plPascal, csMultiline, true), (Lines{u"'''", u"SELECT 1", u"FROM t", u"''';"}));
    EXPECT_EQ(Render(sql, plCSharp, csVerbatim, true), (Lines{u"@\"SELECT 1", u"FROM t\";"}));
}

// No SQL lines give no code lines at all, not even delimiters. The same holds when comment removal
// leaves nothing, which is checked here with verbatim.
TEST(CodeStyles, EmptyTextGivesNoCode)
{
    // csVerbatim is left out of this loop because it is not rendered for Pascal; the next test
    // shows that.
    for (const TCodeStyle style : {csBreaks, csLines, csMultiline}) {
        EXPECT_TRUE(Render({}, plPascal, style).empty());
        EXPECT_TRUE(Render({}, plCSharp, style).empty());
    }
    EXPECT_TRUE(Render({u"-- only a comment"}, plCSharp, csVerbatim, true).empty());
}

// RenderCodeStyle throws std::invalid_argument for csConcat and for csVerbatim with Pascal.
// IsStyleAvailable reports the verbatim gap, and the round-trip test uses it to skip such pairs.
TEST(CodeStyles, ConcatAndDelphiVerbatimAreNotRenderedHere)
{
    EXPECT_THROW(Render({u"SELECT 1"}, plPascal, csConcat), std::invalid_argument);
    EXPECT_THROW(Render({u"SELECT 1"}, plPascal, csVerbatim), std::invalid_argument);
    EXPECT_FALSE(IsStyleAvailable(csVerbatim, plPascal));
    EXPECT_TRUE(IsStyleAvailable(csVerbatim, plCSharp));
}

// CodeStyleName and ParseCodeStyle undo each other for all five styles.
TEST(CodeStyles, NamesReadBack)
{
    for (const TCodeStyle style : {csConcat, csBreaks, csLines, csMultiline, csVerbatim})
        EXPECT_EQ(ParseCodeStyle(CodeStyleName(style)), style);
    // ParseCodeStyle returns an empty optional for an empty name and for Breaks, which is not the
    // form CodeStyleName writes.
    EXPECT_FALSE(ParseCodeStyle("Breaks").has_value());
    EXPECT_FALSE(ParseCodeStyle("").has_value());
}

} // namespace
