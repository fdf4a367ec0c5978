// The style of each language is chosen in the conversion options; concat stays the
// default and unchanged.

#include "Conversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;
using QuodraEngine::ConversionOptions;

class StyleConversion : public testing::Test
{
protected:
    StyleConversion()
    {
        TStringList keywords;
        keywords.SetText(u"select\nfrom\nwhere");
        converter = std::make_unique<QuodraEngine::SqlConverter>(keywords);
    }

    QuodraEngine::ConversionResult convert(const std::u16string &aSql, const ConversionOptions &aOptions)
    {
        return converter->Convert(aSql, skSQL2Language, aOptions);
    }

    std::unique_ptr<QuodraEngine::SqlConverter> converter;
};

TEST_F(StyleConversion, ConcatIsTheDefault)
{
    const auto result = convert(u"SELECT a\r\nFROM t", ConversionOptions());
    EXPECT_EQ(result.CilDelphi, (Lines{u"'SELECT a ' +", u"'FROM t ';"}));
    EXPECT_EQ(result.CilCSharp, (Lines{u"\"SELECT a \" +", u"\"FROM t \";"}));
}

TEST_F(StyleConversion, EachLanguageHasItsOwnStyleAndCall)
{
    ConversionOptions options;
    options.DelphiStyle = csLines;
    options.DelphiCall = u"Query.SQL.Add(";
    options.CSharpStyle = csVerbatim;
    const auto result = convert(u"SELECT a\r\nFROM t", options);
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
    const auto result = convert(u"SELECT \u2018x\u2019, \u201Cy\u201D\r\n\r\n  \r\n", options);
    EXPECT_EQ(result.CilDelphi, (Lines{u"'SELECT ''x'', \"y\"';"}));
    EXPECT_EQ(result.CilCSharp, (Lines{u"\"\"\"", u"SELECT 'x', \"y\"", u"\"\"\";"}));
}

TEST_F(StyleConversion, DelphiVerbatimWritesConcat)
{
    ConversionOptions options;
    options.DelphiStyle = csVerbatim;
    EXPECT_EQ(convert(u"SELECT a", options).CilDelphi, (Lines{u"'SELECT a ';"}));
}

} // namespace
