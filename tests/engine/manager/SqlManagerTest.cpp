/*
 * Checks the SQL manager's conversions between SQL text and Delphi or C# string-literal code with
 * table-driven cases and a few single tests. Each fixture test builds a fresh engine from a
 * temporary keyword file holding select, from and where. It feeds input through a fake clipboard
 * callback, so Convert called with an empty path reads whatever text the fixture last placed
 * there. A case sets the engine's options first, then converts, then compares the output buffers
 * line by line. Classification is also checked on its own through AnalyzaTextu, with keyword
 * recognition on and off, and file input is checked for decoding and for failure on a directory.
 */
#include "engine/SqlManager.h"
#include "TamoException.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Quodra::Test::PrintTo;

using Lines = std::vector<std::u16string>;

// Holds the text that the engine's clipboard callback returns; tests set it before each Convert.
struct FakeClipboard
{
    std::u16string Text;
};

// Ends every line with CR LF, the last one included, so {u"a", u"b"} gives "a\r\nb\r\n" and an
// empty list gives an empty string.
std::u16string Joined(const Lines &aLines)
{
    std::u16string text;
    for (const auto &line : aLines)
        text += line + u"\r\n";
    return text;
}

// An engine with the keyword list select, from, where and a fake clipboard.
class EngineTest : public testing::Test
{
protected:
    EngineTest()
    {
        // The process id in the name keeps parallel test processes from sharing or deleting each
        // other's keyword file.
        FKeywordFile = std::filesystem::temp_directory_path() /
                       ("quodra-engine-test-keywords-" + std::to_string(::getpid()) + ".txt");
        // Binary mode writes the CR LF endings exactly as given; the file must exist before
        // TSqlManager is built, since construction with a missing file throws, as
        // MissingKeywordFileThrows shows.
        std::ofstream(FKeywordFile, std::ios::binary) << "select\r\nfrom\r\nwhere\r\n";
        FEngine = std::make_unique<TSqlManager>(FKeywordFile.string());
        // The lambda reads FClipboard when it is called, not when it is set, so each later change
        // to FClipboard.Text is seen by the next Convert.
        FEngine->SetClipboardText([this] { return FClipboard.Text; });
    }
    ~EngineTest() override { std::filesystem::remove(FKeywordFile); }

    // Puts the lines on the fake clipboard and converts with an empty path so the engine takes its
    // input from the clipboard; returns the kind the engine reports.
    TSmerKonverze Convert(TSmerKonverze aKind, const Lines &aLines)
    {
        FClipboard.Text = Joined(aLines);
        return FEngine->Convert(aKind, u"");
    }

    std::filesystem::path FKeywordFile;
    FakeClipboard FClipboard;
    // Declared after FClipboard, so it is destroyed first and its callback never outlives the text
    // it reads.
    std::unique_ptr<TSqlManager> FEngine;
};

// Holds a quoted literal, a line comment and a block comment, so the four option rows below show
// how each one is carried into Delphi and C#.
const Lines kExample = {u"SELECT name, 'x' AS tag -- the name", u"FROM people /* all */", u"WHERE id = 1"};

struct ToCodeCase
{
    const char *Name;
    Lines Sql;
    // Passed to SetOdstranitKomentare before converting.
    bool RemoveComments;
    // Passed to SetPridavatPlusNaZacatek; when set, the plus moves from the end of a line to the
    // start of the next code line.
    bool PlusAtStart;
    // Expected Delphi lines: literals in single quotes with inner quotes doubled, block comments
    // written as (* *).
    Lines Delphi;
    Lines CSharp;
};

// Names the case in test names and messages.
class SqlToCodeTest : public EngineTest, public testing::WithParamInterface<ToCodeCase>
{};

// After SQL input, the general output Cil is expected to hold the C# text and the language to be
// C#, so Cil is checked against the C# column, and FromSQL is expected true.
TEST_P(SqlToCodeTest, WritesBothLanguages)
{
    const ToCodeCase &c = GetParam();
    FEngine->SetOdstranitKomentare(c.RemoveComments);
    FEngine->SetPridavatPlusNaZacatek(c.PlusAtStart);
    EXPECT_EQ(Convert(skSQL2Language, c.Sql), skSQL2Language);
    EXPECT_EQ(FEngine->CilDelphi().Lines(), c.Delphi);
    EXPECT_EQ(FEngine->CilCSharp().Lines(), c.CSharp);
    EXPECT_EQ(FEngine->Cil().Lines(), c.CSharp);
    EXPECT_EQ(FEngine->ProgramovaciJazyk(), plCSharp);
    EXPECT_TRUE(FEngine->FromSQL());
}

// A single low surrogate unit with no high one before it, which is not valid UTF-16 on its own.
const std::u16string kLone(1, char16_t(0xDC01));

// Rows read: name, SQL, remove comments, plus at start, Delphi, C#. Traced on kExample with the
// plus at the end: each code line becomes one literal with a space appended, -- becomes //, and a
// mid-line block comment closes the literal, so what follows it on the line, here nothing but the
// added space, becomes a new literal +' '. Only the last code line gets the ; and a line that is
// alone gets no plus. Typographic quotes are turned into plain ones before quoting. A block
// comment spanning two lines stays split over those lines.
INSTANTIATE_TEST_SUITE_P(
    Table, SqlToCodeTest,
    testing::Values(
        ToCodeCase{"PlusAtEndCommentsKept",
                   kExample,
                   false,
                   false,
                   {u"'SELECT name, ''x'' AS tag ' + // the name", u"'FROM people ' (* all *) +' ' +",
                    u"'WHERE id = 1 ';"},
                   {u"\"SELECT name, 'x' AS tag \" + // the name", u"\"FROM people \" /* all */ +\" \" +",
                    u"\"WHERE id = 1 \";"}},
        ToCodeCase{"PlusAtEndCommentsRemoved",
                   kExample,
                   true,
                   false,
                   {u"'SELECT name, ''x'' AS tag ' +", u"'FROM people ' +", u"'WHERE id = 1 ';"},
                   {u"\"SELECT name, 'x' AS tag \" +", u"\"FROM people \" +", u"\"WHERE id = 1 \";"}},
        ToCodeCase{"PlusAtStartCommentsKept",
                   kExample,
                   false,
                   true,
                   {u"'SELECT name, ''x'' AS tag ' // the name", u"+ 'FROM people ' (* all *) +' '",
                    u"+ 'WHERE id = 1 ';"},
                   {u"\"SELECT name, 'x' AS tag \" // the name", u"+ \"FROM people \" /* all */ +\" \"",
                    u"+ \"WHERE id = 1 \";"}},
        ToCodeCase{"PlusAtStartCommentsRemoved",
                   kExample,
                   true,
                   true,
                   {u"'SELECT name, ''x'' AS tag '", u"+ 'FROM people '", u"+ 'WHERE id = 1 ';"},
                   {u"\"SELECT name, 'x' AS tag \"", u"+ \"FROM people \"", u"+ \"WHERE id = 1 \";"}},
        ToCodeCase{"BlockCommentOverTwoLines",
                   {u"SELECT * /* a", u"b */ FROM t", u"WHERE x = 'it''s'"},
                   false,
                   false,
                   {u"'SELECT * ' (* a", u"b *) +' FROM t ' +", u"'WHERE x = ''it''''s'' ';"},
                   {u"\"SELECT * \" /* a", u"b */ +\" FROM t \" +", u"\"WHERE x = 'it''s' \";"}},
        ToCodeCase{"BlockCommentOverTwoLinesRemoved",
                   {u"SELECT * /* a", u"b */ FROM t", u"WHERE x = 'it''s'"},
                   true,
                   false,
                   {u"'SELECT *  FROM t ' +", u"'WHERE x = ''it''''s'' ';"},
                   {u"\"SELECT *  FROM t \" +", u"\"WHERE x = 'it''s' \";"}},
        ToCodeCase{"DoubleQuotedIdentifier",
                   {u"SELECT \"Name\" FROM t", u"x"},
                   false,
                   false,
                   {u"'SELECT \"Name\" FROM t ' +", u"'x ';"},
                   {u"\"SELECT \\\"Name\\\" FROM t \" +", u"\"x \";"}},
        ToCodeCase{"OneLineGetsNoPlus", {u"SELECT 1"}, false, true, {u"'SELECT 1 ';"}, {u"\"SELECT 1 \";"}},
        ToCodeCase{"BlankLineStaysEmpty",
                   {u"a", u"", u"b"},
                   false,
                   false,
                   {u"'a ' +", u"", u"'b ';"},
                   {u"\"a \" +", u"", u"\"b \";"}},
        // Only lines with code count for the plus: the first one after a blank line gets none.
        ToCodeCase{"LeadingBlankLineHasNoRole",
                   {u"", u"a", u"b", u"  ", u""},
                   false,
                   true,
                   {u"", u"'a '", u"+ 'b ';"},
                   {u"", u"\"a \"", u"+ \"b \";"}},
        ToCodeCase{"TwoStatements",
                   {u"SELECT 1;", u"SELECT 2;"},
                   false,
                   false,
                   {u"'SELECT 1; ' +", u"'SELECT 2; ';"},
                   {u"\"SELECT 1; \" +", u"\"SELECT 2; \";"}},
        ToCodeCase{"LastLineCommentOnly",
                   {u"SELECT 1", u"-- end"},
                   false,
                   false,
                   {u"'SELECT 1 ';", u"// end"},
                   {u"\"SELECT 1 \";", u"// end"}},
        ToCodeCase{"LastLineCommentOnlyRemoved",
                   {u"SELECT 1", u"  -- end"},
                   true,
                   false,
                   {u"'SELECT 1 ';", u"  "},
                   {u"\"SELECT 1 \";", u"  "}},
        ToCodeCase{"DashesInLiteral",
                   {u"SELECT '--' AS x", u"y"},
                   false,
                   false,
                   {u"'SELECT ''--'' AS x ' +", u"'y ';"},
                   {u"\"SELECT '--' AS x \" +", u"\"y \";"}},
        ToCodeCase{"ThreeDashes",
                   {u"a --- b", u"c"},
                   false,
                   false,
                   {u"'a ' + //- b", u"'c ';"},
                   {u"\"a \" + //- b", u"\"c \";"}},
        ToCodeCase{"PlaceholderTextStays",
                   {u"a /*c*/ #0#", u"b"},
                   true,
                   false,
                   {u"'a  #0# ' +", u"'b ';"},
                   {u"\"a  #0# \" +", u"\"b \";"}},
        ToCodeCase{"TypographicQuotes",
                   {u"\u2018x\u2019 \u201Cy\u201D", u"z"},
                   false,
                   false,
                   {u"'''x'' \"y\" ' +", u"'z ';"},
                   {u"\"'x' \\\"y\\\" \" +", u"\"z \";"}},
        // A start marker with no end after it is text.
        ToCodeCase{"UnpairedCommentStays",
                   {u"a /*x*/ b /* c", u"d"},
                   false,
                   false,
                   {u"'a ' (*x*) +' b /* c ' +", u"'d ';"},
                   {u"\"a \" /*x*/ +\" b /* c \" +", u"\"d \";"}},
        ToCodeCase{"EmptyCommentIsAComment",
                   {u"a /**/ b /*x*/"},
                   false,
                   false,
                   {u"'a ' (**) +' b ' (*x*) +' ';"},
                   {u"\"a \" /**/ +\" b \" /*x*/ +\" \";"}},
        ToCodeCase{"PlaceholderTextWithoutComment",
                   {u"a #0# #1#", u"b /*c*/"},
                   false,
                   false,
                   {u"'a #0# #1# ' +", u"'b ' (*c*) +' ';"},
                   {u"\"a #0# #1# \" +", u"\"b \" /*c*/ +\" \";"}},
        // Pinned: blank lines only leave no line and empty outputs.
        ToCodeCase{"BlankLinesOnly", {u"  ", u"\t"}, false, false, {}, {}},
        // A lone surrogate is carried through every step unchanged.
        ToCodeCase{"LoneSurrogate",
                   {u"SELECT '" + kLone + u"' -- " + kLone, u"x \u2019"},
                   false,
                   false,
                   {u"'SELECT ''" + kLone + u"'' ' + // " + kLone, u"'x '' ';"},
                   {u"\"SELECT '" + kLone + u"' \" + // " + kLone, u"\"x ' \";"}}),
    Quodra::Test::CaseName());

// One code-to-SQL row: the direction to force, the code lines, the comment option and the expected
// SQL lines.
struct ToSqlCase
{
    const char *Name;
    // Passed to Convert; also fixes the expected language, Pascal for skDelphi2SQL and C# for the
    // other kind.
    TSmerKonverze Kind;
    Lines Code;
    bool RemoveComments;
    Lines Sql;
};

// Names the case in test names and messages.
class CodeToSqlTest : public EngineTest, public testing::WithParamInterface<ToSqlCase>
{};

// Convert is expected to return the forced kind, and FromSQL to be false for both code directions.
TEST_P(CodeToSqlTest, ExtractsTheSql)
{
    const ToSqlCase &c = GetParam();
    FEngine->SetOdstranitKomentare(c.RemoveComments);
    EXPECT_EQ(Convert(c.Kind, c.Code), c.Kind);
    EXPECT_EQ(FEngine->CilSQL().Lines(), c.Sql);
    EXPECT_EQ(FEngine->ProgramovaciJazyk(), c.Kind == skDelphi2SQL ? plPascal : plCSharp);
    EXPECT_FALSE(FEngine->FromSQL());
}

// The Delphi and C# outputs of the PlusAtEndCommentsKept row, so the first rows below run that
// conversion backwards.
const Lines kDelphiExample = {u"'SELECT name, ''x'' AS tag ' + // the name",
                              u"'FROM people ' (* all *) +' ' +", u"'WHERE id = 1 ';"};
const Lines kCSharpExample = {u"\"SELECT name, 'x' AS tag \" + // the name",
                              u"\"FROM people \" /* all */ +\" \" +", u"\"WHERE id = 1 \";"};
// The round trip is not exact: the space each literal gained stays, so the line comment ends up
// two spaces after tag, the ' ' literal after the block comment leaves a trailing space, and the
// final ; moves into the SQL.
const Lines kExampleBack = {u"SELECT name, 'x' AS tag  -- the name", u"FROM people /* all */ ",
                            u"WHERE id = 1 ;"};

// Rows read: name, kind, code, remove comments, SQL. SingleLines converts each line on its own: a
// leading or trailing plus and the quotes around a literal go, doubled quotes are undoubled, text
// outside literals stays, and // outside a literal becomes -- while inside one it stays. In 'a' +
// x + 'b' only the first and last quote are removed. In SeparatorStopsLiteral the line separator
// ends a literal, so 'a' and 'b' lose their quotes on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeToSqlTest,
    testing::Values(
        ToSqlCase{"DelphiExample", skDelphi2SQL, kDelphiExample, false, kExampleBack},
        ToSqlCase{"CSharpExample", skCSharp2SQL, kCSharpExample, false, kExampleBack},
        ToSqlCase{"DelphiExampleRemoved",
                  skDelphi2SQL,
                  kDelphiExample,
                  true,
                  {u"SELECT name, 'x' AS tag  ", u"FROM people  ", u"WHERE id = 1 ;"}},
        ToSqlCase{"TwoLineComment",
                  skDelphi2SQL,
                  {u"'SELECT * ' (* a", u"b *) +' FROM t ' +", u"'WHERE x = ''it''''s'' ';"},
                  false,
                  {u"SELECT * /* a", u"b */ FROM t ", u"WHERE x = 'it''s' ;"}},
        ToSqlCase{"SingleLines",
                  skDelphi2SQL,
                  {u"+ 'FROM t '", u"  'FROM t ' +", u"\t'FROM t ' +", u"SQL := 'SELECT * ' +",
                   u"Q.SQL.Add('SELECT * ');", u"'a' + x + 'b'", u"'WHERE name = ''abc'' '", u"x := 1;",
                   u"'a//b' +", u"'' +", u"begin // go"},
                  false,
                  {u"FROM t ", u" FROM t ", u"\tFROM t ", u"SQL :=SELECT * ", u"Q.SQL.Add(SELECT * );",
                   u"a' + x + 'b", u"WHERE name = 'abc' ", u"x := 1;", u"a//b", u"' +", u"begin -- go"}},
        ToSqlCase{"SlashesRemoved", skDelphi2SQL, {u"'a//b' +", u"x // y\vz // w"}, true, {u"a//b", u"x "}},
        ToSqlCase{"CSharpEscapes",
                  skCSharp2SQL,
                  {u"\"SELECT \\\"Name\\\" FROM t \" +"},
                  false,
                  {u"SELECT \"Name\" FROM t "}},
        ToSqlCase{"SeparatorStopsLiteral", skDelphi2SQL, {u"'a'\u2028'b'"}, false, {u"a\u2028b"}},
        // Pinned: an end marker before the start marker ends the stash.
        ToSqlCase{"UnpairedMarker",
                  skDelphi2SQL,
                  {u"'a *) +' b ' (* c *) +' d'"},
                  false,
                  {u"a *) +' b ' (* c *) +' d"}},
        // A lone surrogate matches no pattern character: the literal around it stays
        // as it is, the unit with it, and the rest of the line is still handled.
        ToSqlCase{"LoneSurrogate",
                  skDelphi2SQL,
                  {u"'x" + kLone + u"' + // " + kLone, u"'a' // " + kLone},
                  false,
                  {u"'x" + kLone + u"' + -- " + kLone, u"a-- " + kLone}}),
    Quodra::Test::CaseName());

// One classification row: the text, whether keyword recognition is on, and the kind AnalyzaTextu
// should return.
struct ClassifyCase
{
    const char *Name;
    std::u16string Text;
    bool RecognizeSql;
    TSmerKonverze Kind;
};

// Names the case in test names and messages.
class ClassifyTest : public EngineTest, public testing::WithParamInterface<ClassifyCase>
{};

// The rows expect quote marks at line starts to make code, with Delphi winning when both kinds of
// mark qualify, and typographic quotes to count as no marks. With recognition on, a keyword counts
// only after a non-letter character, and at least two must count: in OneKeywordAtStart nothing
// precedes SELECT, so only FROM counts and the result is skNone.
TEST_P(ClassifyTest, CountsQuoteMarks)
{
    FEngine->SetRozpoznavatSQL(GetParam().RecognizeSql);
    EXPECT_EQ(FEngine->AnalyzaTextu(GetParam().Text), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyTest,
    testing::Values(
        // Mended: one line without any quote mark is SQL, not Delphi code.
        ClassifyCase{"OneLineSql", u"SELECT * FROM customers", false, skSQL2Language},
        ClassifyCase{"OneLineLiteral", u"'SELECT * FROM customers'", false, skDelphi2SQL},
        ClassifyCase{"OneLineCSharp", u"\"SELECT * FROM customers\"", false, skCSharp2SQL},
        ClassifyCase{"TwoLinesSql", u"SELECT *\r\nFROM t", false, skSQL2Language},
        // Mended: no line starts with a literal, so lines that end in one are SQL.
        ClassifyCase{"TwoLinesOneLiteral", u"SELECT *\r\nFROM t WHERE a = 'x'", false, skSQL2Language},
        ClassifyCase{"DelphiCode", u"'SELECT a ' +\n  'FROM t ' +\n'WHERE b = 1 ';", false, skDelphi2SQL},
        ClassifyCase{"CSharpCode", u"\"SELECT a \" +\n\"FROM t \" +\n\"WHERE b = 1 \";", false, skCSharp2SQL},
        ClassifyCase{"BothReachDelphiWins", u"'a\"\n\"b'", false, skDelphi2SQL},
        ClassifyCase{"TypographicQuotesNoMarks", u"\u2018a\u2019\n\u201Cb\u201D", false, skSQL2Language},
        ClassifyCase{"SingleQuoteCountsTwice", u"'\nx\ny", false, skDelphi2SQL},
        ClassifyCase{"OneKeywordAtStart", u"SELECT a FROM t", true, skNone},
        ClassifyCase{"TwoKeywords", u"SELECT a FROM t WHERE b = 1", true, skSQL2Language},
        ClassifyCase{"KeywordAfterLetter", u"xselect afrom where", true, skNone},
        ClassifyCase{"KeywordAfterDigitCounts", u"1select 2from", true, skSQL2Language}),
    Quodra::Test::CaseName());

// AnalyzaTextu is expected to load an accepted text into Cil and to leave Cil unchanged for a
// rejected one.
TEST_F(EngineTest, RejectedTextLeavesTheWorkingText)
{
    // A known value, so that any change made by a rejected text would show.
    FEngine->Cil().SetText(u"keep");
    FEngine->SetRozpoznavatSQL(true);
    EXPECT_EQ(FEngine->AnalyzaTextu(u"hello\nworld"), skNone);
    EXPECT_EQ(FEngine->Cil().Lines(), Lines{u"keep"});
    EXPECT_EQ(FEngine->AnalyzaTextu(u"SELECT a FROM t WHERE b"), skSQL2Language);
    EXPECT_EQ(FEngine->Cil().Lines(), Lines{u"SELECT a FROM t WHERE b"});
}

// An empty clipboard makes Convert return skNone and empty Zdroj and Cil, while CilDelphi keeps
// the result of the earlier run.
TEST_F(EngineTest, EmptyClipboardKeepsTheOutputs)
{
    EXPECT_EQ(Convert(skSQL2Language, {u"SELECT 1"}), skSQL2Language);
    FClipboard.Text.clear();
    EXPECT_EQ(FEngine->Convert(skAuto, u""), skNone);
    EXPECT_TRUE(FEngine->Zdroj().IsEmpty());
    EXPECT_TRUE(FEngine->Cil().IsEmpty());
    EXPECT_EQ(FEngine->CilDelphi().Lines(), Lines{u"'SELECT 1 ';"});
    // With no clipboard callback and a path to a file that does not exist, Convert is expected to
    // return skNone rather than throw.
    FEngine->SetClipboardText({});
    EXPECT_EQ(FEngine->Convert(skSQL2Language, u"/no/such/file"), skNone);
}

// skNone still reads and normalises the input. CR and LF each end a line, and the trailing empty
// line is dropped, which leaves four lines in Zdroj. Cil gets plain quotes and loses the blank
// lines at the end, while no output buffer is filled.
TEST_F(EngineTest, NoneNormalisesButConvertsNothing)
{
    FClipboard.Text = u"\u2018a\u2019\rb\n\n  \n";
    EXPECT_EQ(FEngine->Convert(skNone, u""), skNone);
    EXPECT_EQ(FEngine->Zdroj().Lines(), (Lines{u"\u2018a\u2019", u"b", u"", u"  "}));
    EXPECT_EQ(FEngine->Cil().Lines(), (Lines{u"'a'", u"b"}));
    EXPECT_TRUE(FEngine->CilDelphi().IsEmpty());
    EXPECT_TRUE(FEngine->CilSQL().IsEmpty());
}

TEST_F(EngineTest, AutoClassifiesBeforeNormalising)
{
    // Typographic quotes are no marks for the classification, so this is SQL.
    EXPECT_EQ(Convert(skAuto, {u"\u2018a\u2019", u"\u2018b\u2019"}), skSQL2Language);
    // The typographic quotes reach the Delphi output as plain ones and are doubled inside the
    // literal.
    EXPECT_EQ(FEngine->CilDelphi().Lines(), (Lines{u"'''a'' ' +", u"'''b'' ';"}));
    EXPECT_EQ(Convert(skAuto, {u"'a ' +", u"'b ';"}), skDelphi2SQL);
    // Going from code back to SQL keeps the statement's final ; on the last line.
    EXPECT_EQ(FEngine->CilSQL().Lines(), (Lines{u"a ", u"b ;"}));
    // With recognition on, skAuto needs keywords: two plain words give skNone.
    FEngine->SetRozpoznavatSQL(true);
    EXPECT_EQ(Convert(skAuto, {u"just", u"words"}), skNone);
    EXPECT_EQ(Convert(skAuto, {u"SELECT a", u"FROM t WHERE b"}), skSQL2Language);
}

// The first conversion fills CilSQL, so the empty result afterwards shows that blank-only code
// clears it while Convert still reports the forced kind.
TEST_F(EngineTest, CodeWithoutLinesGivesEmptySql)
{
    Convert(skDelphi2SQL, {u"'a'"});
    EXPECT_EQ(Convert(skDelphi2SQL, {u" ", u""}), skDelphi2SQL);
    EXPECT_TRUE(FEngine->CilSQL().IsEmpty());
}

TEST_F(EngineTest, ConvertsAFileAndFailsOnAnUnreadableOne)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("quodra-engine-test-input-" + std::to_string(::getpid()) + ".sql");
    // A UTF-8 byte order mark, a two-byte UTF-8 sequence and a lone CR; the expected output has
    // the mark dropped, the sequence as one character and CR as a line break.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFSELECT \xC5\xBE\rFROM t";
    // A given path takes precedence over the clipboard, so this text must not appear in the
    // output.
    FClipboard.Text = u"ignored";
    EXPECT_EQ(FEngine->Convert(skSQL2Language, path.u16string()), skSQL2Language);
    EXPECT_EQ(FEngine->CilDelphi().Lines(), (Lines{u"'SELECT \u017E ' +", u"'FROM t ';"}));
    std::filesystem::remove(path);
    const auto folder = std::filesystem::temp_directory_path();
    // A directory cannot be read as a file, so Convert is expected to throw EFileError.
    EXPECT_THROW(FEngine->Convert(skSQL2Language, folder.u16string()), Tamo::EFileError);
}

TEST(EngineConstructionTest, MissingKeywordFileThrows)
{
    // Construction reads the keyword file, so a missing file throws EFileError.
    EXPECT_THROW(TSqlManager("/no/such/SQLkeywords.txt"), Tamo::EFileError);
}

} // namespace
