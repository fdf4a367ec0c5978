// The rules that keep generated code compilable and faithful to the SQL, one table
// per rule, through the engine's pure interface.

#include "engine/Conversion.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quodra::Test::PrintTo;

using QuodraEngine::ConversionOptions;
using QuodraEngine::Lines;

// Shared converter with the keywords select, from and where, built once on first use. Every test
// here goes through its const Convert and Classify, so options and results cannot leak from one
// test to another.
const QuodraEngine::SqlConverter &Converter()
{
    static const QuodraEngine::SqlConverter kInstance = [] {
        TStringList keywords;
        keywords.SetText(u"select\nfrom\nwhere");
        return QuodraEngine::SqlConverter(keywords);
    }();
    return kInstance;
}

// The tables give text as Lines; this joins them into the single text that Convert and Classify
// take.
std::u16string Text(const Lines &aLines)
{
    return QuodraEngine::JoinLines(aLines);
}

// One SQL-to-code row: the SQL lines, the two options that change the written shape, and the
// expected Delphi and C# lines.
struct ToCode
{
    const char *Name;
    Lines Sql;
    bool RemoveComments;
    bool PlusAtStart;
    Lines Delphi;
    Lines CSharp;
};

class SqlToCodeRule : public testing::TestWithParam<ToCode>
{};

// In the tables below, each code line gets a trailing blank in its literal and ends in " +" while
// a later line holds code, or in ";" on the last one. A SQL "--" comment becomes a "//" after the
// literal. A block comment closes the literal, stands as a Delphi or C# comment, and a new literal
// opens after " +". With PridavatPlusNaZacatek the plus moves to the start of the next code line.
TEST_P(SqlToCodeRule, Writes)
{
    const ToCode &c = GetParam();
    ConversionOptions options;
    options.OdstranitKomentare = c.RemoveComments;
    options.PridavatPlusNaZacatek = c.PlusAtStart;
    // The kind is forced, so classification plays no part, yet Kind must still come back as
    // skSQL2Language.
    const QuodraEngine::ConversionResult result = Converter().Convert(Text(c.Sql), skSQL2Language, options);
    EXPECT_EQ(result.Kind, skSQL2Language);
    // Only the two code outputs are compared; CilSQL and Cil are not checked here.
    EXPECT_EQ(result.CilDelphi, c.Delphi);
    EXPECT_EQ(result.CilCSharp, c.CSharp);
}

// A: SQL is lexed for comments; markers inside literals, identifiers and comments are text.
INSTANTIATE_TEST_SUITE_P(
    A, SqlToCodeRule,
    testing::Values(
        ToCode{"DashesInLiteral",
               {u"SELECT '--' AS x", u"y"},
               false,
               false,
               {u"'SELECT ''--'' AS x ' +", u"'y ';"},
               {u"\"SELECT '--' AS x \" +", u"\"y \";"}},
        ToCode{"UrlInLiteral",
               {u"SELECT 'http://x' AS u", u"FROM t"},
               false,
               false,
               {u"'SELECT ''http://x'' AS u ' +", u"'FROM t ';"},
               {u"\"SELECT 'http://x' AS u \" +", u"\"FROM t \";"}},
        ToCode{"SlashesInSqlAreText", {u"a // b"}, false, false, {u"'a // b ';"}, {u"\"a // b \";"}},
        ToCode{"BlockMarkersInLiteral",
               {u"SELECT '/*' AS a, '*/' AS b"},
               false,
               false,
               {u"'SELECT ''/*'' AS a, ''*/'' AS b ';"},
               {u"\"SELECT '/*' AS a, '*/' AS b \";"}},
        ToCode{"LiteralSpansLines",
               {u"SELECT 'a", u"-- b' FROM t"},
               false,
               false,
               {u"'SELECT ''a ' +", u"'-- b'' FROM t ';"},
               {u"\"SELECT 'a \" +", u"\"-- b' FROM t \";"}},
        ToCode{"IdentifierHoldsDashes",
               {u"SELECT \"a--b\" -- c"},
               false,
               false,
               {u"'SELECT \"a--b\" '; // c"},
               {u"\"SELECT \\\"a--b\\\" \"; // c"}},
        ToCode{"LineCommentHoldsBlockStart",
               {u"a -- x /* y", u"b */ c"},
               false,
               false,
               {u"'a ' + // x /* y", u"'b */ c ';"},
               {u"\"a \" + // x /* y", u"\"b */ c \";"}},
        ToCode{"BlockCommentHoldsDashes",
               {u"a /* -- x */ b"},
               false,
               false,
               {u"'a ' (* -- x *) +' b ';"},
               {u"\"a \" /* -- x */ +\" b \";"}},
        ToCode{"BlockCommentEndsAtFirstEnd",
               {u"a /* x */ y */ b"},
               false,
               false,
               {u"'a ' (* x *) +' y */ b ';"},
               {u"\"a \" /* x */ +\" y */ b \";"}},
        ToCode{"UnterminatedBlockIsText",
               {u"a /* b", u"c"},
               false,
               false,
               {u"'a /* b ' +", u"'c ';"},
               {u"\"a /* b \" +", u"\"c \";"}},
        ToCode{"UnterminatedLiteralRunsToEnd",
               {u"a 'b -- c", u"/* d */"},
               false,
               false,
               {u"'a ''b -- c ' +", u"'/* d */ ';"},
               {u"\"a 'b -- c \" +", u"\"/* d */ \";"}},
        ToCode{"EveryDashPairInComment",
               {u"a -- b -- c --- d"},
               false,
               false,
               {u"'a '; // b // c //- d"},
               {u"\"a \"; // b // c //- d"}},
        ToCode{"EmptyBlockComment",
               {u"a /**/ b"},
               false,
               false,
               {u"'a ' (**) +' b ';"},
               {u"\"a \" /**/ +\" b \";"}},
        ToCode{"BlockCommentRemoved", {u"a /* '' */ b -- c"}, true, false, {u"'a  b ';"}, {u"\"a  b \";"}}),
    Quodra::Test::CaseName());

// B: texts that look like the engine's placeholders stay as they were.
INSTANTIATE_TEST_SUITE_P(B, SqlToCodeRule,
                         testing::Values(ToCode{"PlaceholderTextWithComment",
                                                {u"a #0# /* c */ #1#"},
                                                false,
                                                false,
                                                {u"'a #0# ' (* c *) +' #1# ';"},
                                                {u"\"a #0# \" /* c */ +\" #1# \";"}},
                                         ToCode{"LineBreakMarkerInComment",
                                                {u"a /* x -c_CRLF- y */ -c_CRLF-"},
                                                false,
                                                false,
                                                {u"'a ' (* x -c_CRLF- y *) +' -c_CRLF- ';"},
                                                {u"\"a \" /* x -c_CRLF- y */ +\" -c_CRLF- \";"}},
                                         ToCode{"StashMarkCharacter",
                                                {u"a \uFDD0 /* \uFDD0 */ \uFDD00\uFDD1"},
                                                false,
                                                false,
                                                {u"'a \uFDD0 ' (* \uFDD0 *) +' \uFDD00\uFDD1 ';"},
                                                {u"\"a \uFDD0 \" /* \uFDD0 */ +\" \uFDD00\uFDD1 \";"}}),
                         Quodra::Test::CaseName());

// C: C# escapes the backslash, the double quote and its three line-end characters.
INSTANTIATE_TEST_SUITE_P(C, SqlToCodeRule,
                         testing::Values(ToCode{"Backslashes",
                                                {uR"(SELECT 'C:\DEV\x', '\', E'\\(' FROM "T")"},
                                                false,
                                                false,
                                                {uR"('SELECT ''C:\DEV\x'', ''\'', E''\\('' FROM "T" ';)"},
                                                {uR"("SELECT 'C:\\DEV\\x', '\\', E'\\\\(' FROM \"T\" ";)"}},
                                         ToCode{"LineEndCharacters",
                                                {u"a\u0085b\u2028c\u2029d"},
                                                false,
                                                false,
                                                {u"'a\u0085b\u2028c\u2029d ';"},
                                                {uR"("a\u0085b\u2028c\u2029d ";)"}},
                                         ToCode{"LineEndCharactersInLineComment",
                                                {u"a -- b\u2028c"},
                                                false,
                                                false,
                                                {u"'a '; // b\u2028c"},
                                                {uR"("a "; // b\u2028c)"}}),
                         Quodra::Test::CaseName());

// E: only lines with code count for the plus and the semicolon.
INSTANTIATE_TEST_SUITE_P(
    E, SqlToCodeRule,
    testing::Values(ToCode{"LastLineComment",
                           {u"SELECT 1", u"FROM t", u"-- end"},
                           false,
                           false,
                           {u"'SELECT 1 ' +", u"'FROM t ';", u"// end"},
                           {u"\"SELECT 1 \" +", u"\"FROM t \";", u"// end"}},
                    ToCode{"CommentOnLastCodeLine",
                           {u"SELECT 1 -- one", u"FROM t -- two"},
                           false,
                           false,
                           {u"'SELECT 1 ' + // one", u"'FROM t '; // two"},
                           {u"\"SELECT 1 \" + // one", u"\"FROM t \"; // two"}},
                    ToCode{"LeadingCommentPlusAtStart",
                           {u"-- head", u"SELECT 1", u"FROM t"},
                           false,
                           true,
                           {u"// head", u"'SELECT 1 '", u"+ 'FROM t ';"},
                           {u"// head", u"\"SELECT 1 \"", u"+ \"FROM t \";"}},
                    ToCode{"BlankAndCommentLinesBetween",
                           {u"a", u"", u"  -- x", u"b", u"-- y", u""},
                           false,
                           false,
                           {u"'a ' +", u"", u"  // x", u"'b ';", u"// y"},
                           {u"\"a \" +", u"", u"  // x", u"\"b \";", u"// y"}},
                    ToCode{"OnlyCodeLineBetweenComments",
                           {u"-- x", u"a", u"-- y"},
                           false,
                           true,
                           {u"// x", u"'a ';", u"// y"},
                           {u"// x", u"\"a \";", u"// y"}},
                    ToCode{"NoCodeNoSemicolon",
                           {u"-- x", u"  -- y"},
                           false,
                           false,
                           {u"// x", u"  // y"},
                           {u"// x", u"  // y"}},
                    ToCode{
                        "NoCodeCommentsRemoved", {u"-- x", u"/* y */"}, true, false, {u"", u""}, {u"", u""}},
                    ToCode{"BlockCommentLineHasCode",
                           {u"a", u"/* c */"},
                           false,
                           false,
                           {u"'a ' +", u"'' (* c *) +' ';"},
                           {u"\"a \" +", u"\"\" /* c */ +\" \";"}},
                    ToCode{"SemicolonInSqlStillEnds",
                           {u"SELECT 1;"},
                           false,
                           false,
                           {u"'SELECT 1; ';"},
                           {u"\"SELECT 1; \";"}}),
    Quodra::Test::CaseName());

// G: a Delphi comment whose body holds "*)" stays one comment.
INSTANTIATE_TEST_SUITE_P(G, SqlToCodeRule,
                         testing::Values(ToCode{"BracesForStarParen",
                                                {u"SELECT /* count(*) */ 1"},
                                                false,
                                                false,
                                                {u"'SELECT ' { count(*) } +' 1 ';"},
                                                {u"\"SELECT \" /* count(*) */ +\" 1 \";"}},
                                         ToCode{"BothClosersSplitStarParen",
                                                {u"a /* } *) x*) */"},
                                                false,
                                                false,
                                                {u"'a ' (* } * ) x* ) *) +' ';"},
                                                {u"\"a \" /* } *) x*) */ +\" \";"}},
                                         ToCode{"CloseBraceAloneKeepsParens",
                                                {u"a /* } */"},
                                                false,
                                                false,
                                                {u"'a ' (* } *) +' ';"},
                                                {u"\"a \" /* } */ +\" \";"}},
                                         ToCode{"DollarIsNoDirective",
                                                {u"a /*$R+*/"},
                                                false,
                                                false,
                                                {u"'a ' (* $R+*) +' ';"},
                                                {u"\"a \" /*$R+*/ +\" \";"}}),
                         Quodra::Test::CaseName());

// F: Delphi literals stay within 255 elements; a line literal is cut where it has to be.
TEST(LongLineRule, CutsDelphiLiteralsAt255)
{
    // Each SQL here is one line, so the Delphi output is one line of pieces.
    struct Case
    {
        const char *Name;
        std::u16string Sql;
        Lines Delphi;
    };
    // Worked limits: a254 plus the trailing blank makes a literal of 255 elements, which fits.
    // a255 plus the blank makes 256, so the blank goes into a second literal, "' + ' '".
    const std::u16string a254(254, u'a');
    const std::u16string a255(255, u'a');
    // A surrogate pair is two UTF-16 units. After a254 it cannot fit whole, and the row expects it
    // moved to the next literal rather than split.
    const std::u16string pair = u"\U0001F600";
    // DoubledQuoteStaysWhole: the quote becomes '' in Delphi, two elements that would end at 256,
    // so both move on with the blank. ManyPieces: 600 b plus the blank is 601 = 255 + 255 + 91, so
    // the last literal holds 90 b and the blank. EachLiteralAroundAComment: 255 a fit before the
    // comment because no blank is added there, so the limit counts per literal.
    const std::vector<Case> cases = {
        {"FitsExactly", a254, {u"'" + a254 + u" ';"}},
        {"OneOver", a255, {u"'" + a255 + u"' + ' ';"}},
        {"DoubledQuoteStaysWhole", a254 + u"'", {u"'" + a254 + u"' + ''' ';"}},
        {"SurrogatePairStaysWhole", a254 + pair, {u"'" + a254 + u"' + '" + pair + u" ';"}},
        {"ManyPieces",
         std::u16string(600, u'b'),
         {u"'" + std::u16string(255, u'b') + u"' + '" + std::u16string(255, u'b') + u"' + '" +
          std::u16string(90, u'b') + u" ';"}},
        {"EachLiteralAroundAComment", a255 + u"/*c*/x", {u"'" + a255 + u"' (*c*) +'x ';"}},
    };
    for (const Case &c : cases) {
        const QuodraEngine::ConversionResult result = Converter().Convert(c.Sql, skSQL2Language, {});
        EXPECT_EQ(result.CilDelphi, c.Delphi) << c.Name;
        // The C# expectation is built from the input. It is the whole line as one literal with the
        // trailing blank or, for the comment row, the text before the comment in one literal, then
        // the comment, then "x ". So no C# literal is ever cut.
        EXPECT_EQ(result.CilCSharp,
                  Lines{u"\"" + c.Sql.substr(0, c.Sql.find(u"/*")) +
                        (c.Sql.find(u"/*") == std::u16string::npos ? u" \";" : u"\" /*c*/ +\"x \";")})
            << c.Name << ": C# has no such limit";
    }
}

// One code-to-SQL row: the kind to read with, the code lines, whether comments are removed, and
// the expected SQL lines.
struct ToSql
{
    const char *Name;
    TSmerKonverze Kind;
    Lines Code;
    bool RemoveComments;
    Lines Sql;
};

class CodeToSqlRule : public testing::TestWithParam<ToSql>
{};

// The tables show how code reads back. The last code line's semicolon survives after its literal's
// blank, as in "b ;", and "//" comments come back as "--". With OdstranitKomentare, the literals
// on both sides of a removed comment join with their blanks kept, as in "a  #0# ".
TEST_P(CodeToSqlRule, Reads)
{
    const ToSql &c = GetParam();
    ConversionOptions options;
    options.OdstranitKomentare = c.RemoveComments;
    const QuodraEngine::ConversionResult result = Converter().Convert(Text(c.Code), c.Kind, options);
    // Kind is checked too, so the forced reading must be the one reported.
    EXPECT_EQ(result.Kind, c.Kind);
    // In JoinedLongLiteral, literals joined by plain pluses merge into one SQL line. A line with a
    // non-literal term between its literals keeps everything from its first quote to its last.
    EXPECT_EQ(result.CilSQL, c.Sql);
}

INSTANTIATE_TEST_SUITE_P(B, CodeToSqlRule,
                         testing::Values(ToSql{"PlaceholderTextStays",
                                               skDelphi2SQL,
                                               {u"'a #0# ' (* c -c_CRLF- d *) +' #1# ';"},
                                               false,
                                               {u"a #0# /* c -c_CRLF- d */ #1# ;"}},
                                         ToSql{
                                             "StashMarkCharacter",
                                             skCSharp2SQL,
                                             {u"\"a \uFDD0 \" /* \uFDD0 */ +\" \uFDD00\uFDD1 \"; // \uFDD0"},
                                             false,
                                             {u"a \uFDD0 /* \uFDD0 */ \uFDD00\uFDD1 ; -- \uFDD0"}},
                                         ToSql{"CommentRemovedPlaceholderGone",
                                               skDelphi2SQL,
                                               {u"'a ' (* x *) +' #0# ' +", u"'b ' (* y *) +' ';"},
                                               true,
                                               {u"a  #0# ", u"b  ;"}}),
                         Quodra::Test::CaseName());

// C: C# to SQL undoes the five escapes in one pass; other backslashes stay.
INSTANTIATE_TEST_SUITE_P(
    C, CodeToSqlRule,
    testing::Values(
        ToSql{"Backslashes",
              skCSharp2SQL,
              {uR"("SELECT 'C:\\DEV\\x', '\\', E'\\\\(' FROM \"T\" ";)"},
              false,
              {uR"(SELECT 'C:\DEV\x', '\', E'\\(' FROM "T" ;)"}},
        ToSql{"OnePass",
              skCSharp2SQL,
              {uR"("\\\" \\u2028 \u2028 \n \\n" +)"},
              false,
              {u"\\\" \\u2028 \u2028 \\n \\n"}},
        ToSql{"AllLineEnds", skCSharp2SQL, {uR"("a\u0085b\u2029c ";)"}, false, {u"a\u0085b\u2029c ;"}}),
    Quodra::Test::CaseName());

// D: a code line's comment is its first "//" outside the language's literals.
INSTANTIATE_TEST_SUITE_P(
    D, CodeToSqlRule,
    testing::Values(
        ToSql{"SlashesInDelphiLiteral", skDelphi2SQL, {u"'a//b' +"}, false, {u"a//b"}},
        ToSql{"SlashesInDelphiLiteralRemoved", skDelphi2SQL, {u"'a//b' +"}, true, {u"a//b"}},
        ToSql{"SlashesInCSharpLiteral",
              skCSharp2SQL,
              {u"\"http://x \" + // y // z"},
              false,
              {u"http://x  -- y -- z"}},
        ToSql{"QuoteInDelphiComment",
              skDelphi2SQL,
              {u"'SELECT a ' + // don't", u"'FROM t ';"},
              false,
              {u"SELECT a  -- don't", u"FROM t ;"}},
        ToSql{"QuoteInCSharpComment",
              skCSharp2SQL,
              {u"\"SELECT a \" + // say \"hi\"", u"\"FROM t \";"},
              true,
              {u"SELECT a  ", u"FROM t ;"}},
        ToSql{"EscapedQuoteBeforeSlashes",
              skCSharp2SQL,
              {uR"("a \" // b" + // c)"},
              false,
              {u"a \" // b -- c"}},
        ToSql{"DoubledQuoteBeforeSlashes", skDelphi2SQL, {u"'it''s // x' // y"}, false, {u"it's // x-- y"}},
        ToSql{"CommentNotUnescaped", skDelphi2SQL, {u"'a' // ''b''"}, false, {u"a-- ''b''"}},
        ToSql{"NoLiteral", skDelphi2SQL, {u"x := 1; // set"}, true, {u"x := 1; "}},
        ToSql{"JoinedLongLiteral",
              skDelphi2SQL,
              {u"'aa' + 'bb ' +", u"'a' + x + 'b'"},
              false,
              {u"aabb ", u"a' + x + 'b"}}),
    Quodra::Test::CaseName());

// G: both Delphi comment forms are read back.
INSTANTIATE_TEST_SUITE_P(G, CodeToSqlRule,
                         testing::Values(ToSql{"BothForms",
                                               skDelphi2SQL,
                                               {u"'a ' { count(*) } +' b ' (* x *) +' ';"},
                                               false,
                                               {u"a /* count(*) */ b /* x */ ;"}},
                                         ToSql{"MarkersInLiteralAreText",
                                               skDelphi2SQL,
                                               {u"'a '' (* x *) +'' b ' +"},
                                               false,
                                               {u"a ' (* x *) +' b "}},
                                         ToSql{"MarkersInLineCommentAreText",
                                               skCSharp2SQL,
                                               {u"\"a \" + // \" /* x", u"\"b \" /* y */ +\" \";"},
                                               false,
                                               {u"a  -- \" /* x", u"b /* y */ ;"}}),
                         Quodra::Test::CaseName());

// The classic classification: a text is code only when some line starts with a literal
// (the quote, or a plus and the quote), and then as before when enough quote marks
// stand at the line edges. SQL that ends lines in literals stays SQL.
struct ClassicVerdict
{
    // One classification row: the text and the kind that Classify must return.
    const char *Name;
    std::u16string Text;
    TSmerKonverze Kind;
};

class ClassicClassification : public testing::TestWithParam<ClassicVerdict>
{};

TEST_P(ClassicClassification, Classifies)
{
    // Classification runs with default-constructed options.
    EXPECT_EQ(Converter().Classify(GetParam().Text, {}), GetParam().Kind);
}

// SQL whose lines end in single or double quotes, is indented or uses typographic quotes stays
// SQL. A line starting with a quote, or a plus and a quote with or without a blank, makes the text
// code, also when indented after an assignment. The last two rows differ only in their second
// line: 'a' makes the text Delphi, while b leaves it SQL, although the first line starts with a
// double quote.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassicClassification,
    testing::Values(
        ClassicVerdict{"OneLineSqlEndingInLiteral", u"SELECT * FROM users WHERE status = 'active'",
                       skSQL2Language},
        ClassicVerdict{"OneLineSqlEndingInQuotedName", u"SELECT * FROM \"Users\" WHERE \"Name\" = \"x\"",
                       skSQL2Language},
        ClassicVerdict{"TwoLinesOneEndingInLiteral", u"SELECT *\r\nFROM t WHERE a = 'x'", skSQL2Language},
        ClassicVerdict{"TwoLinesBothEndingInLiterals", u"SELECT * FROM t WHERE a = 'x'\nAND b = 'y'",
                       skSQL2Language},
        ClassicVerdict{"IndentedSqlEndingInLiteral", u"  UPDATE t SET a = 'x'\n  WHERE b = 'y'",
                       skSQL2Language},
        ClassicVerdict{"SqlWithTypographicQuotes", u"SELECT 1\nWHERE a = \u2018x\u2019", skSQL2Language},
        ClassicVerdict{"SqlWithoutQuotes", u"SELECT *\nFROM t", skSQL2Language},
        ClassicVerdict{"OneLiteral", u"'SELECT * FROM customers'", skDelphi2SQL},
        ClassicVerdict{"OneCSharpLiteral", u"\"SELECT * FROM customers\"", skCSharp2SQL},
        ClassicVerdict{"DelphiTwoLines", u"'SELECT a ' +\n'FROM t';", skDelphi2SQL},
        ClassicVerdict{"CSharpTwoLines", u"\"SELECT a \" +\n\"FROM t\";", skCSharp2SQL},
        ClassicVerdict{"PlusAtStart", u"'SELECT a '\n+ 'FROM t '\n+ 'WHERE b = 1 ';", skDelphi2SQL},
        ClassicVerdict{"PlusAtStartWithoutBlank", u"x\n+'FROM t '", skDelphi2SQL},
        ClassicVerdict{"AssignmentThenLiteralLines", u"sql := 'SELECT a ' +\n  'FROM t';", skDelphi2SQL},
        ClassicVerdict{"CSharpAssignmentThenLiteralLines", u"sql = \"SELECT a \" +\n  \"FROM t\";",
                       skCSharp2SQL},
        ClassicVerdict{"LineEndsInLiteralAnotherStartsWithOne", u"SELECT * FROM t WHERE a = 'x'\n'b'",
                       skDelphi2SQL},
        // A literal at a line start counts for its own language only.
        ClassicVerdict{"SingleQuoteStartOpensDelphi", u"\"x\" AS y,\n'a' = 'a'\nWHERE a = 'x'", skDelphi2SQL},
        ClassicVerdict{"DoubleQuoteStartOpensOnlyCSharp", u"\"x\" AS y,\nb = 'a'\nWHERE a = 'x'",
                       skSQL2Language}),
    Quodra::Test::CaseName());

// aLine with runs of blanks made one and no blanks or semicolon at its end.
std::u16string Squeezed(const std::u16string &aLine)
{
    // Worked example: "  a  b ; " becomes "a b". The leading blanks are dropped while out is
    // empty, the double blank shrinks to one, and the trailing blank, semicolon and blank are
    // stripped.
    std::u16string out;
    for (const char16_t c : aLine) {
        // A blank is skipped when out is empty or already ends in a blank.
        if (!(c == u' ' && (out.empty() || out.back() == u' ')))
            out += c;
    }
    // Strips any mix of trailing blanks and semicolons, so "b ;" and "b" compare equal.
    while (!out.empty() && (out.back() == u' ' || out.back() == u';'))
        out.pop_back();
    return out;
}

// Every form the generator writes for the classic reading is classified as its
// language, whatever the SQL's lines end in, and reads back to the SQL.
TEST(ClassicClassification, GeneratedCodeIsCode)
{
    // The samples cover a line ending in a literal, a line comment with a doubled quote, quoted
    // names with a block comment, and an empty middle line.
    const std::vector<Lines> samples = {
        {u"SELECT * FROM users WHERE status = 'active'"},
        {u"SELECT name -- who", u"FROM people", u"WHERE tag = 'it''s'"},
        {u"SELECT *", u"FROM t WHERE a = 'x'"},
        {u"SELECT \"Name\"", u"FROM t /* all */", u"WHERE b = \"x\""},
        {u"SELECT a", u"", u"FROM t"},
    };
    for (const Lines &sql : samples) {
        // Each sample runs through two styles, two plus placements and comment removal on or off,
        // eight conversions in all. Delphi and C# always get the same style.
        for (const TCodeStyle style : {csConcat, csBreaks}) {
            for (const bool plusAtStart : {false, true}) {
                for (const bool removeComments : {false, true}) {
                    ConversionOptions options;
                    options.DelphiStyle = style;
                    options.CSharpStyle = style;
                    options.PridavatPlusNaZacatek = plusAtStart;
                    options.OdstranitKomentare = removeComments;
                    const QuodraEngine::ConversionResult generated =
                        Converter().Convert(Text(sql), skSQL2Language, options);
                    const std::u16string delphi = Text(generated.CilDelphi);
                    const std::u16string csharp = Text(generated.CilCSharp);
                    SCOPED_TRACE(std::string("style ") + (style == csConcat ? "concat" : "breaks") +
                                 (plusAtStart ? ", plus at start" : "") +
                                 (removeComments ? ", no comments" : ""));
                    // Classification uses default options, not the options the code was generated
                    // with.
                    EXPECT_EQ(Converter().Classify(delphi, {}), skDelphi2SQL)
                        << testing::PrintToString(delphi);
                    EXPECT_EQ(Converter().Classify(csharp, {}), skCSharp2SQL)
                        << testing::PrintToString(csharp);
                    // Read-back is checked only for csConcat with comments kept; the other
                    // combinations are checked for classification alone.
                    if (style != csConcat || removeComments)
                        continue;
                    // The classic reading gives the SQL back, blanks aside.
                    for (const std::u16string &code : {delphi, csharp}) {
                        // With skAuto, the reading direction comes from the classification checked
                        // just above.
                        const QuodraEngine::ConversionResult back =
                            Converter().Convert(code, skAuto, options);
                        // The read-back must keep one SQL line per original line, the empty line
                        // of the last sample included.
                        ASSERT_EQ(back.CilSQL.size(), sql.size());
                        for (std::size_t k = 0; k < sql.size(); ++k)
                            EXPECT_EQ(Squeezed(back.CilSQL[k]), Squeezed(sql[k]));
                    }
                }
            }
        }
    }
}

// Calls with different options are mixed on the one shared instance, so no call may leave anything
// behind for the next.
TEST(PureInterface, ClassifiesAndConvertsWithoutState)
{
    ConversionOptions recognise;
    recognise.RozpoznavatSQL = true;
    // With RozpoznavatSQL set, two lines of plain words are no kind at all, while one line holding
    // all three keywords is SQL.
    EXPECT_EQ(Converter().Classify(u"hello\nworld", recognise), skNone);
    EXPECT_EQ(Converter().Classify(u"SELECT a FROM t WHERE b", recognise), skSQL2Language);
    EXPECT_EQ(Converter().Classify(u"'a ' +\n'b ';", {}), skDelphi2SQL);

    // An empty text with skAuto performs nothing and leaves Cil empty.
    const QuodraEngine::ConversionResult none = Converter().Convert(u"", skAuto, {});
    EXPECT_EQ(none.Kind, skNone);
    EXPECT_TRUE(none.Cil.empty());
    // A text refused under RozpoznavatSQL still fills Cil, here with the single line 'a' in ASCII
    // apostrophes and without the trailing empty lines. CilDelphi stays empty.
    const QuodraEngine::ConversionResult rejected =
        Converter().Convert(u"\u2018a\u2019\n\n", skAuto, recognise);
    EXPECT_EQ(rejected.Kind, skNone);
    EXPECT_EQ(rejected.Cil, Lines{u"'a'"});
    EXPECT_TRUE(rejected.CilDelphi.empty());
    // Without RozpoznavatSQL, two one-letter lines are taken as SQL. Cil then mirrors the C#
    // output and CilSQL stays empty.
    const QuodraEngine::ConversionResult sql = Converter().Convert(u"a\nb", skAuto, {});
    EXPECT_EQ(sql.Kind, skSQL2Language);
    EXPECT_EQ(sql.Cil, sql.CilCSharp);
    EXPECT_TRUE(sql.CilSQL.empty());
    // The code reads back with the last line's semicolon after its blank, and here Cil mirrors
    // CilSQL.
    const QuodraEngine::ConversionResult back = Converter().Convert(u"'a ' +\n'b ';", skAuto, {});
    EXPECT_EQ(back.Kind, skDelphi2SQL);
    EXPECT_EQ(back.CilSQL, (Lines{u"a ", u"b ;"}));
    EXPECT_EQ(back.Cil, back.CilSQL);
}

} // namespace
