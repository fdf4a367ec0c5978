// The style of each language is chosen in the conversion options; concat stays the
// default and unchanged.

#include "HostileSql.h"
#include "engine/Conversion.h"
#include "engine/TextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;
using QuodraEngine::ConversionOptions;

// Each test gets a fresh SqlConverter built from the keywords select, from and where, and Convert
// always uses skSQL2Language.
class StyleConversion : public testing::Test
{
protected:
    StyleConversion()
    {
        TStringList keywords;
        keywords.SetText(u"select\nfrom\nwhere");
        FConverter = std::make_unique<QuodraEngine::SqlConverter>(keywords);
    }

    QuodraEngine::ConversionResult Convert(const std::u16string &aSql, const ConversionOptions &aOptions)
    {
        return FConverter->Convert(aSql, skSQL2Language, aOptions);
    }

    std::unique_ptr<QuodraEngine::SqlConverter> FConverter;
};

TEST_F(StyleConversion, ConcatIsTheDefault)
{
    // The CR LF splits the input into two rows per language.
    const auto result = Convert(u"SELECT a\r\nFROM t", ConversionOptions());
    EXPECT_EQ(result.CilDelphi, (Lines{u"'SELECT a ' +", u"'FROM t ';"}));
    EXPECT_EQ(result.CilCSharp, (Lines{u"\"SELECT a \" +", u"\"FROM t \";"}));
}

TEST_F(StyleConversion, EachLanguageHasItsOwnStyleAndCall)
{
    ConversionOptions options;
    options.DelphiStyle = csLines;
    options.DelphiCall = u"Query.SQL.Add(";
    options.CSharpStyle = csVerbatim;
    const auto result = Convert(u"SELECT a\r\nFROM t", options);
    EXPECT_EQ(result.CilDelphi, (Lines{u"Query.SQL.Add('SELECT a');", u"Query.SQL.Add('FROM t');"}));
    EXPECT_EQ(result.CilCSharp, (Lines{u"@\"SELECT a", u"FROM t\";"}));
    EXPECT_EQ(result.Cil, result.CilCSharp);
}

TEST_F(StyleConversion, StylesSeeTheNormalisedText)
{
    // Typographic quotes become straight ones, trailing blank lines go.
    ConversionOptions options;
    options.DelphiStyle = csBreaks;
    options.CSharpStyle = csMultiline;
    const auto result = Convert(u"SELECT \u2018x\u2019, \u201Cy\u201D\r\n\r\n  \r\n", options);
    // The straightened single quotes are doubled in the Delphi literal, while the C# raw string
    // keeps both kinds of quote as they are.
    EXPECT_EQ(result.CilDelphi, (Lines{u"'SELECT ''x'', \"y\"';"}));
    EXPECT_EQ(result.CilCSharp, (Lines{u"\"\"\"", u"SELECT 'x', \"y\"", u"\"\"\";"}));
}

TEST_F(StyleConversion, DelphiVerbatimWritesConcat)
{
    ConversionOptions options;
    options.DelphiStyle = csVerbatim;
    // csVerbatim has no Delphi form here, and the Delphi output matches the concat default.
    EXPECT_EQ(Convert(u"SELECT a", options).CilDelphi, (Lines{u"'SELECT a ';"}));
}

TEST_F(StyleConversion, EveryKindOfLineEndEndsALine)
{
    // A block comment's line breaks stay lines of the text unless the comment is cut out.
    const std::u16string sql = u"SELECT a\r\nFROM t\rWHERE /* x  \r\n y */ 1\n\n";
    ConversionOptions options;
    options.DelphiStyle = csLines;
    // A lone CR also ends a line, and the trailing LF LF adds no rows. With comments cut, the
    // comment's two lines join, and the spaces before and after it give "WHERE  1".
    EXPECT_EQ(Convert(sql, options).CilDelphi, (Lines{u"SQL.Add('SELECT a');", u"SQL.Add('FROM t');",
                                                      u"SQL.Add('WHERE /* x');", u"SQL.Add(' y */ 1');"}));
    options.OdstranitKomentare = true;
    EXPECT_EQ(Convert(sql, options).CilDelphi,
              (Lines{u"SQL.Add('SELECT a');", u"SQL.Add('FROM t');", u"SQL.Add('WHERE  1');"}));
}

// The command line's path hands each row to a sink as it is made; it must write what
// the window's path collects, in every style, language and comment mode, whatever
// line ends the text uses.
TEST_F(StyleConversion, StreamedCodeIsTheCollectedCode)
{
    std::vector<std::u16string> texts;
    const char16_t *const lineEnds[] = {u"\n", u"\r\n", u"\r"};
    std::size_t next = 0;
    // The shared counter next gives the lines LF, CR LF and CR in turn and runs on across texts,
    // so most texts mix line ends.
    const auto join = [&](const Lines &aLines) {
        std::u16string text;
        for (const auto &line : aLines)
            text += line + lineEnds[next++ % 3];
        texts.push_back(text);
    };
    for (const auto &lines : StyleTests::HostileSqlTexts())
        join(lines);
    for (const auto &text : StyleTests::CommentedSqlTexts())
        join(text.Sql);

    for (const TCodeStyle style : {csBreaks, csLines, csMultiline, csVerbatim}) {
        for (const bool removeComments : {false, true}) {
            ConversionOptions options;
            options.DelphiStyle = options.CSharpStyle = style;
            options.OdstranitKomentare = removeComments;
            // next grows once per style and comment mode, so PridavatPlusNaZacatek alternates
            // between the combinations.
            options.PridavatPlusNaZacatek = next % 2 == 0;
            for (const std::u16string &text : texts) {
                const auto collected = Convert(text, options);
                for (const TProgramovaciJazyk language : {plPascal, plCSharp}) {
                    std::u16string streamed;
                    // The pieces handed to the sink, joined and then split by SplitLines, must
                    // give exactly the rows Convert collected for that language.
                    FConverter->ConvertText(text, skSQL2Language, language, options,
                                            [&](std::u16string_view aPiece) { streamed += aPiece; });
                    const Lines &expected = language == plPascal ? collected.CilDelphi : collected.CilCSharp;
                    // The text index counts the hostile texts first and then the commented SQL
                    // texts.
                    ASSERT_EQ(QuodraEngine::SplitLines(streamed), expected)
                        << "style " << style << ", comments removed " << removeComments << ", language "
                        << language << ", text " << (&text - texts.data());
                }
            }
            ++next;
        }
    }
}

} // namespace
