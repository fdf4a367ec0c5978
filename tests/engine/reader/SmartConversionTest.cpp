// The smart reading inside the engine's conversion: off, the classic reading
// stays; on, classification recognises real code and code-to-SQL reads it.

#include "engine/Conversion.h"
#include "engine/SqlManager.h"

#include <gtest/gtest.h>

namespace {

using QuodraEngine::ConversionOptions;
using QuodraEngine::Lines;

// A fresh fixture is built for each test, so every converter below is made from the same keyword
// list loaded from QUODRA_TEST_KEYWORDS.
class SmartConversionTest : public testing::Test
{
protected:
    SmartConversionTest() { FKeywords.LoadFromFile(QUODRA_TEST_KEYWORDS); }

    // Only read by the tests' SqlConverter instances; the TSqlManager test loads its own list from
    // the path instead.
    TStringList FKeywords;
};

// The second line joins a literal to QuotedStr(Edit1.Text) with "+", so the two readings differ:
// the classic one drops quote marks and "+" and leaves two spaces, while the smart one turns the
// expression into the parameter ":Edit1".
const char16_t *const kDelphiCode =
    u"Q.SQL.Add('SELECT a FROM t');\r\nQ.SQL.Add('WHERE b = ' + QuotedStr(Edit1.Text));";

TEST_F(SmartConversionTest, OffKeepsTheClassicReading)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    // Default options must leave ChytreCteni off; the classic result below depends on that.
    const ConversionOptions classic;
    EXPECT_FALSE(classic.ChytreCteni);
    const auto result = converter.Convert(kDelphiCode, skDelphi2SQL, classic);
    EXPECT_EQ(result.CilSQL,
              (Lines{u"Q.SQL.Add(SELECT a FROM t);", u"Q.SQL.Add(WHERE b =  QuotedStr(Edit1.Text));"}));
}

TEST_F(SmartConversionTest, OnReadsTheCode)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    ConversionOptions smart;
    smart.ChytreCteni = true;
    // With skAuto the converter chooses the direction itself, and result.Kind reports the choice
    // it made.
    const auto result = converter.Convert(kDelphiCode, skAuto, smart);
    EXPECT_EQ(result.Kind, skDelphi2SQL);
    EXPECT_EQ(result.CilSQL, (Lines{u"SELECT a FROM t", u"WHERE b = :Edit1"}));
    // With ChytreCteni set, the target text and the SQL text hold the same lines.
    EXPECT_EQ(result.Cil, result.CilSQL);
}

TEST_F(SmartConversionTest, OnClassifiesPlainSqlAsSql)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    ConversionOptions smart;
    smart.ChytreCteni = true;
    // A line that starts with a literal and one that ends in one: code to the classic
    // count of quote marks.
    const std::u16string sql = u"SELECT a,\r\n'x' AS tag\r\nFROM t WHERE b = 'x'";
    EXPECT_EQ(converter.Classify(sql, ConversionOptions{}), skDelphi2SQL);
    // The same text gets two verdicts, and only the options differ between the two calls.
    EXPECT_EQ(converter.Classify(sql, smart), skSQL2Language);
    EXPECT_EQ(converter.Convert(sql, skAuto, smart).Kind, skSQL2Language);
}

TEST_F(SmartConversionTest, OnRecognisesTypographicQuotes)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    ConversionOptions smart;
    smart.ChytreCteni = true;
    // The literal is opened and closed by U+2018 and U+2019 rather than ASCII apostrophes, and the
    // result still yields the SQL inside.
    const std::u16string code = u"Q.SQL.Add(\u2018SELECT * FROM t WHERE a = 1\u2019);";
    EXPECT_EQ(converter.Classify(code, smart), skDelphi2SQL);
    EXPECT_EQ(converter.Convert(code, skAuto, smart).CilSQL, (Lines{u"SELECT * FROM t WHERE a = 1"}));
}

TEST_F(SmartConversionTest, OnStillRejectsTextWithoutKeywords)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    ConversionOptions smart;
    smart.ChytreCteni = true;
    // RozpoznavatSQL is set too, so the keyword test applies, and text with no keyword gives
    // skNone.
    smart.RozpoznavatSQL = true;
    EXPECT_EQ(converter.Classify(u"Hello there,\r\nhave a nice day", smart), skNone);
}

TEST_F(SmartConversionTest, OnRemovesComments)
{
    const QuodraEngine::SqlConverter converter(FKeywords);
    ConversionOptions smart;
    smart.ChytreCteni = true;
    smart.OdstranitKomentare = true;
    // The line comment after "+" is dropped, each literal gives one line, and trailing spaces are
    // trimmed ("SELECT a " becomes "SELECT a").
    const auto result =
        converter.Convert(u"var s = \"SELECT a \" + // x\r\n  \"FROM t\";", skCSharp2SQL, smart);
    EXPECT_EQ(result.CilSQL, (Lines{u"SELECT a", u"FROM t"}));
}

TEST_F(SmartConversionTest, ManagerPassesTheOptionOn)
{
    TSqlManager manager(QUODRA_TEST_KEYWORDS);
    manager.SetClipboardText([] { return std::u16string(kDelphiCode); });
    EXPECT_FALSE(manager.ChytreCteni());
    manager.SetChytreCteni(true);
    // The text is empty here, yet the expected lines come from kDelphiCode, so the text is taken
    // from the clipboard function set above.
    EXPECT_EQ(manager.Convert(skAuto, u""), skDelphi2SQL);
    EXPECT_EQ(manager.CilSQL().Lines(), (Lines{u"SELECT a FROM t", u"WHERE b = :Edit1"}));
}

} // namespace
