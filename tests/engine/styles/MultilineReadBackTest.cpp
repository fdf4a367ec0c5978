// Neither fpc 3.2 nor Mono's mcs knows Delphi 12 ''' strings or C# 11 raw strings, so
// the multi-line code for the hostile texts is read back here by those forms' rules
// and must give the SQL again.

#include "HostileSql.h"
#include "TamoUtf8.h"
#include "styles/StyleRenderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using QuodraEngine::kMaxDelphiLiteral;
using QuodraEngine::RenderCodeStyle;
using QuodraEngine::StyleOptions;
using StyleTests::Lines;

namespace {

Lines Render(const Lines &aSql, TProgramovaciJazyk aLanguage)
{
    StyleOptions options;
    options.Style = csMultiline;
    return RenderCodeStyle(aSql, aLanguage, options);
}

std::u16string Joined(const Lines &aLines)
{
    std::u16string text;
    for (std::size_t i = 0; i < aLines.size(); ++i)
        text += (i > 0 ? u"\n" : u"") + aLines[i];
    return text;
}

std::size_t LeadingQuotes(const std::u16string &aText, std::size_t aFrom, char16_t aQuote)
{
    std::size_t count = 0;
    while (aFrom + count < aText.size() && aText[aFrom + count] == aQuote)
        ++count;
    return count;
}

std::size_t LongestRun(const std::u16string &aText, char16_t aQuote)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char16_t c : aText) {
        run = c == aQuote ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// One multi-line string starting at row aRow: its opening row holds only the
// delimiter; the closing row is the first later one made of blanks and exactly the
// delimiter; every row between must start with the closing row's blanks, which are
// stripped; the break before the closing row is not part of the string. Gives the
// content rows and leaves aRow at the closing row, aRest holding what follows the
// delimiter there.
std::optional<Lines> ReadString(const Lines &aCode, std::size_t &aRow, char16_t aQuote,
                                std::size_t aMinQuotes, bool aOddQuotes, std::u16string &aRest,
                                std::string &aError)
{
    const std::u16string &open = aCode[aRow];
    const std::size_t count = LeadingQuotes(open, 0, aQuote);
    if (count != open.size() || count < aMinQuotes || (aOddQuotes && count % 2 == 0)) {
        aError = "row " + std::to_string(aRow) + " is no opening delimiter";
        return std::nullopt;
    }
    Lines content;
    for (++aRow; aRow < aCode.size(); ++aRow) {
        const std::u16string &row = aCode[aRow];
        std::size_t blanks = 0;
        while (blanks < row.size() && (row[blanks] == u' ' || row[blanks] == u'\t'))
            ++blanks;
        if (LeadingQuotes(row, blanks, aQuote) == count) {
            aRest = row.substr(blanks + count);
            const std::u16string indent = row.substr(0, blanks);
            for (auto &line : content) {
                if (line.compare(0, indent.size(), indent) != 0) {
                    aError = "a content row lacks the closing row's indentation";
                    return std::nullopt;
                }
                line.erase(0, indent.size());
            }
            return content;
        }
        if (LongestRun(row, aQuote) >= count) {
            aError = "a run of quotes in the text is as long as the delimiter";
            return std::nullopt;
        }
        content.push_back(row);
    }
    aError = "no closing delimiter";
    return std::nullopt;
}

// C# 11: one raw string of at least three quotes, ending the statement.
std::optional<std::u16string> ReadCSharp(const Lines &aCode, std::string &aError)
{
    std::size_t row = 0;
    std::u16string rest;
    const auto content = ReadString(aCode, row, u'"', 3, false, rest, aError);
    if (!content)
        return std::nullopt;
    if (rest != u";" || row + 1 != aCode.size()) {
        aError = "the statement does not end after the closing delimiter";
        return std::nullopt;
    }
    return Joined(*content);
}

// Reads the plain terms of a Delphi expression: sLineBreak, #n codes, "+" between
// terms and the final ";". Gives false on anything else.
bool ReadPlainTerms(const std::u16string &aText, std::u16string &aValue, bool &aEnded)
{
    std::size_t i = 0;
    while (i < aText.size()) {
        if (aText[i] == u' ' || aText[i] == u'+') {
            ++i;
        } else if (aText[i] == u';') {
            aEnded = true;
            ++i;
        } else if (aText.compare(i, 10, u"sLineBreak") == 0) {
            aValue += u'\n';
            i += 10;
        } else if (aText[i] == u'#') {
            std::size_t end = i + 1;
            int code = 0;
            while (end < aText.size() && aText[end] >= u'0' && aText[end] <= u'9')
                code = code * 10 + (aText[end++] - u'0');
            if (end == i + 1)
                return false;
            aValue += static_cast<char16_t>(code);
            i = end;
        } else {
            return false;
        }
        if (aEnded && i < aText.size())
            return false;
    }
    return true;
}

// Delphi 12: ''' strings of an odd number of quotes, each holding at most 255
// characters (a line break counted as CR LF), with sLineBreak and #n codes between
// them, joined by "+".
std::optional<std::u16string> ReadDelphi(const Lines &aCode, std::string &aError)
{
    std::u16string value;
    bool ended = false;
    for (std::size_t row = 0; row < aCode.size(); ++row) {
        if (ended) {
            aError = "code follows the statement's end";
            return std::nullopt;
        }
        std::u16string rest = aCode[row];
        if (!rest.empty() && rest[0] == u'\'') {
            const auto content = ReadString(aCode, row, u'\'', 3, true, rest, aError);
            if (!content)
                return std::nullopt;
            const std::u16string text = Joined(*content);
            const std::size_t length = text.size() + (content->empty() ? 0 : content->size() - 1);
            if (length > kMaxDelphiLiteral) {
                aError = "a string holds " + std::to_string(length) + " characters";
                return std::nullopt;
            }
            value += text;
        }
        if (!ReadPlainTerms(rest, value, ended)) {
            aError = "unexpected text between the strings: " + Tamo::Utf16ToUtf8(rest);
            return std::nullopt;
        }
    }
    if (!ended) {
        aError = "the statement does not end";
        return std::nullopt;
    }
    return value;
}

TEST(MultilineReadBack, CSharpRawStringsGiveTheSql)
{
    int index = 0;
    for (const auto &sql : StyleTests::HostileSqlTexts()) {
        const auto code = Render(sql, plCSharp);
        std::string error;
        const auto value = ReadCSharp(code, error);
        ASSERT_TRUE(value.has_value()) << "text " << index << ": " << error;
        ASSERT_EQ(*value, Joined(sql)) << "text " << index;
        ++index;
    }
}

TEST(MultilineReadBack, DelphiStringsGiveTheSql)
{
    int index = 0;
    for (const auto &sql : StyleTests::HostileSqlTexts()) {
        const auto code = Render(sql, plPascal);
        std::string error;
        const auto value = ReadDelphi(code, error);
        ASSERT_TRUE(value.has_value()) << "text " << index << ": " << error;
        ASSERT_EQ(*value, Joined(sql)) << "text " << index;
        ++index;
    }
}

} // namespace
