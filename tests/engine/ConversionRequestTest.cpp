// The one entry point: a request's text is classified, converted and given back from that
// text alone, in the chosen styles at once, or streamed to a sink.

#include "engine/ConversionRequest.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quodra::Test::PrintTo;
using QuodraEngine::ConversionOutcome;
using QuodraEngine::ConversionRequest;
using QuodraEngine::Lines;

// One converter shared by every test here, built on first call from the keywords select, from and
// where. It is const, so no test can change what another sees through it.
const QuodraEngine::SqlConverter &Converter()
{
    static const QuodraEngine::SqlConverter kInstance{[] {
        TStringList keywords;
        // The list is given with CR LF breaks, one keyword per line.
        keywords.SetText(u"select\r\nfrom\r\nwhere\r\n");
        return keywords;
    }()};
    return kInstance;
}

// kDelphi is the Delphi concatenation of the same query, except that its last literal has no
// trailing blank and the semicolon follows the quote. The rows below read it back as "FROM t;".
const std::u16string kSql = u"SELECT a\r\nFROM t\r\n";
const std::u16string kDelphi = u"'SELECT a ' +\r\n'FROM t';\r\n";

// One table row: the five values after Name go into the request, and the last five are the
// expected outcome. An empty Lines means that output must be empty.
struct RequestCase
{
    const char *Name;
    std::u16string Text;
    bool Classify;
    TSmerKonverze Kind;
    TCodeStyle DelphiStyle;
    bool OtherLanguage;
    TSmerKonverze Verdict;
    TSmerKonverze Performed;
    Lines Sql;
    Lines Delphi;
    Lines CSharp;
};

class RequestTest : public testing::TestWithParam<RequestCase>
{};

// Each row fills a fresh request, so nothing carries over between rows. Fields the row does not
// name, such as Convert, the C# style and the sink, keep the request's defaults.
TEST_P(RequestTest, GivesEveryTextFromTheOneSource)
{
    const RequestCase &c = GetParam();
    ConversionRequest request;
    request.Text = c.Text;
    request.Classify = c.Classify;
    request.Kind = c.Kind;
    request.OtherLanguage = c.OtherLanguage;
    request.Options.DelphiStyle = c.DelphiStyle;
    const ConversionOutcome outcome = QuodraEngine::Run(Converter(), request);
    // Converted is expected true for every row, BlanksOnly included, even though there nothing is
    // performed and all three outputs stay empty.
    EXPECT_TRUE(outcome.Converted);
    EXPECT_EQ(outcome.Verdict, c.Verdict);
    // Verdict is what classification found and Kind is what was performed. They differ in
    // ForcedKindNeedsNoVerdict, where no classification is asked for and Verdict stays skNone.
    EXPECT_EQ(outcome.Kind, c.Performed);
    EXPECT_EQ(outcome.Sql, c.Sql);
    EXPECT_EQ(outcome.Delphi, c.Delphi);
    EXPECT_EQ(outcome.CSharp, c.CSharp);
}

// Reading the rows: with skAuto the verdict picks the direction. SQL yields Delphi and C# and no
// SQL output, and csLines changes only the Delphi text, into SQL.Add calls. Code yields only SQL
// unless OtherLanguage is set, which adds that SQL rendered in C#. A forced skSQL2Language treats
// the Delphi text itself as SQL and doubles its quotes. A blank-only text gets no verdict and no
// output.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestTest,
    testing::Values(RequestCase{"SqlByItsVerdict",
                                kSql,
                                true,
                                skAuto,
                                csConcat,
                                false,
                                skSQL2Language,
                                skSQL2Language,
                                {},
                                {u"'SELECT a ' +", u"'FROM t ';"},
                                {u"\"SELECT a \" +", u"\"FROM t \";"}},
                    RequestCase{"StyleRenderedAtOnce",
                                kSql,
                                true,
                                skAuto,
                                csLines,
                                false,
                                skSQL2Language,
                                skSQL2Language,
                                {},
                                {u"SQL.Add('SELECT a');", u"SQL.Add('FROM t');"},
                                {u"\"SELECT a \" +", u"\"FROM t \";"}},
                    // Leading blanks: the verdict is that of the trimmed text, and the conversion follows it.
                    RequestCase{"VerdictOfTheTrimmedText",
                                u"\r\n  " + kDelphi,
                                true,
                                skAuto,
                                csConcat,
                                false,
                                skDelphi2SQL,
                                skDelphi2SQL,
                                {u"", u" SELECT a ", u"FROM t;"},
                                {},
                                {}},
                    RequestCase{"CodeShownInTheOtherLanguage",
                                kDelphi,
                                true,
                                skAuto,
                                csConcat,
                                true,
                                skDelphi2SQL,
                                skDelphi2SQL,
                                {u"SELECT a ", u"FROM t;"},
                                {},
                                {u"\"SELECT a \" +", u"\"FROM t; \";"}},
                    RequestCase{"ForcedKindNeedsNoVerdict",
                                kDelphi,
                                false,
                                skSQL2Language,
                                csConcat,
                                true,
                                skNone,
                                skSQL2Language,
                                {},
                                {u"'''SELECT a '' + ' +", u"'''FROM t''; ';"},
                                {u"\"'SELECT a ' + \" +", u"\"'FROM t'; \";"}},
                    RequestCase{
                        "BlanksOnly", u" \r\n\t", true, skAuto, csConcat, true, skNone, skNone, {}, {}, {}}),
    Quodra::Test::CaseName());

// With Convert false the request stops after classifying. The verdict is set, but Converted is
// false, Kind is skNone and no code is written.
TEST(Request, ClassifyingAloneConvertsNothing)
{
    ConversionRequest request;
    request.Text = kSql;
    request.Classify = true;
    request.Convert = false;
    const ConversionOutcome outcome = QuodraEngine::Run(Converter(), request);
    EXPECT_EQ(outcome.Verdict, skSQL2Language);
    EXPECT_FALSE(outcome.Converted);
    EXPECT_EQ(outcome.Kind, skNone);
    EXPECT_TRUE(outcome.Delphi.empty());
    EXPECT_TRUE(outcome.CSharp.empty());
}

// Classify is not set here, so the forced Kind decides alone. WriteDelphi false leaves Delphi
// empty, and csVerbatim writes C# as one @"..." literal spanning both lines, without the trailing
// blank the concat rows show.
TEST(Request, OneLanguageAlone)
{
    ConversionRequest request;
    request.Text = kSql;
    request.Kind = skSQL2Language;
    request.WriteDelphi = false;
    request.Options.CSharpStyle = csVerbatim;
    const ConversionOutcome outcome = QuodraEngine::Run(Converter(), request);
    EXPECT_EQ(outcome.Kind, skSQL2Language);
    EXPECT_TRUE(outcome.Delphi.empty());
    EXPECT_EQ(outcome.CSharp, (Lines{u"@\"SELECT a", u"FROM t\";"}));
}

// The command line's way: the one output goes to the sink as it is made, as the lines
// the outcome would hold.
TEST(Request, SinkTakesTheOneOutput)
{
    // Both languages the sink can take are checked, each with its own fresh request.
    for (const TProgramovaciJazyk language : {plPascal, plCSharp}) {
        ConversionRequest request;
        request.Text = kSql;
        request.Kind = skAuto;
        // This run has no sink and gives the reference lines for both languages.
        const ConversionOutcome whole = QuodraEngine::Run(Converter(), request);
        std::u16string streamed;
        // The sink is handed pieces in order, and appending them rebuilds the whole output as one
        // text.
        request.Sink = [&](std::u16string_view aPiece) {
            streamed += aPiece;
        };
        request.SinkLanguage = language;
        // Same Text and Kind as the reference run, now with Sink and SinkLanguage set.
        const ConversionOutcome outcome = QuodraEngine::Run(Converter(), request);
        EXPECT_EQ(outcome.Kind, skSQL2Language);
        // With a sink set, the outcome holds neither code output.
        EXPECT_TRUE(outcome.Delphi.empty() && outcome.CSharp.empty());
        // Splitting the streamed text must give exactly the reference lines of the chosen
        // language, so streaming neither adds nor drops lines or characters.
        EXPECT_EQ(QuodraEngine::SplitLines(streamed), language == plPascal ? whole.Delphi : whole.CSharp);
    }
}

// Smart and Recognise set the options ChytreCteni and RozpoznavatSQL. SpoiledCode and SmartVerdict
// say whether the suggestion field of the same name is expected to hold a value.
struct SuggestionCase
{
    const char *Name;
    std::u16string Text;
    bool Smart;
    bool Recognise;
    bool SpoiledCode;
    bool SmartVerdict;
};

class SuggestionTest : public testing::TestWithParam<SuggestionCase>
{};

// Only classification runs. The test checks which optional fields of the suggestion are set, not
// what they hold.
TEST_P(SuggestionTest, ComesWithTheVerdict)
{
    const SuggestionCase &c = GetParam();
    ConversionRequest request;
    request.Text = c.Text;
    request.Classify = true;
    request.Convert = false;
    request.Options.ChytreCteni = c.Smart;
    request.Options.RozpoznavatSQL = c.Recognise;
    const QuodraEngine::SmartReadingSuggestion suggestion =
        QuodraEngine::Run(Converter(), request).Suggestion;
    EXPECT_EQ(suggestion.SpoiledCode.has_value(), c.SpoiledCode);
    EXPECT_EQ(suggestion.SmartVerdict.has_value(), c.SmartVerdict);
}

const std::u16string kSqlAddCode = u"Query.SQL.Add('SELECT a FROM t');\r\nQuery.SQL.Add('WHERE b = 1');";

// The SQL.Add code gets a SpoiledCode suggestion only while ChytreCteni is off. kDelphi, plain
// concatenation, gets none. DELETE FROM t with RozpoznavatSQL on gets a SmartVerdict; of its
// words, only from is among this converter's keywords.
INSTANTIATE_TEST_SUITE_P(
    Table, SuggestionTest,
    testing::Values(SuggestionCase{"CodeTheClassicReadingSpoils", kSqlAddCode, false, false, true, false},
                    SuggestionCase{"NotWithTheSmartReadingOn", kSqlAddCode, true, false, false, false},
                    SuggestionCase{"CleanCodeNeedsNone", kDelphi, false, false, false, false},
                    // One keyword only: the keyword test says text, the shape says SQL.
                    SuggestionCase{"SqlTheKeywordTestMisses", u"DELETE FROM t", false, true, false, true}),
    Quodra::Test::CaseName());

} // namespace
