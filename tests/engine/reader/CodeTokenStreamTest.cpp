// Code lexed ahead on a thread of its own gives the reader the very tokens, in the very
// order, that lexing as it reads gives; and a reader that stops early is let go.

#include "reader/CodeTokenStream.h"
#include "TStringList.h"
#include "TamoUtf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using QuodraEngine::CodeLanguage;
using QuodraEngine::CodeToken;
using QuodraEngine::CodeReading::CodeTokenStream;
using Lexing = CodeTokenStream::Lexing;

std::u16string CorpusFile(const std::string &aName)
{
    std::ifstream in(std::string(QUODRA_TEST_CODE_CORPUS) + "/" + aName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TStringList::DecodeBytes(bytes);
}

// Everything the reader may look at of a token, as one comparable text.
std::string Described(const CodeToken &aToken)
{
    std::string text = std::to_string(static_cast<int>(aToken.Kind)) + "@" + std::to_string(aToken.Pos) +
                       " " + Tamo::Utf16ToUtf8(aToken.Text) + " |" + Tamo::Utf16ToUtf8(aToken.Indent) + "|";
    for (const auto &segment : aToken.Segments)
        text += (segment.Hole ? " {" : " '") + Tamo::Utf16ToUtf8(segment.Text.View()) +
                (segment.Text.NoLineBreak() ? "/" : "");
    for (const bool flag : {aToken.Special, aToken.Malformed, aToken.MultiLine, aToken.LineComment,
                            aToken.Directive, aToken.OpenAtEnd, aToken.BlankLine})
        text += flag ? '1' : '0';
    return text;
}

std::vector<std::string> TokensOf(std::u16string_view aText, CodeLanguage aLanguage, Lexing aLexing)
{
    std::vector<std::string> tokens;
    CodeTokenStream stream(aText, aLanguage, aLexing);
    while (CodeToken *t = stream.Next()) {
        tokens.push_back(Described(*t));
        // The reader takes the literals' texts: the next tokens must not depend on them.
        for (auto &segment : t->Segments)
            segment.Text.Clear();
    }
    return tokens;
}

struct Case
{
    const char *Name;
    std::u16string Text;
};

std::vector<Case> Cases()
{
    const std::u16string csharp = CorpusFile("csharp.txt");
    const std::u16string delphi = CorpusFile("delphi.txt");
    // Large enough to be lexed ahead by its size, and many blocks of tokens long.
    std::u16string large;
    while (large.size() < 3 * CodeTokenStream::kAheadFrom)
        large += csharp + delphi;
    std::u16string words;
    for (int k = 0; k < 4096 * 9; ++k)
        words += u"a ";
    return {{"empty", u""},
            {"one token", u"x"},
            {"C# corpus", csharp},
            {"Delphi corpus", delphi},
            {"large", large},
            {"words filling whole blocks", words},
            {"unterminated literal at the end", large + u"\n\"select"}};
}

TEST(CodeTokenStreamTest, LexingAheadGivesTheSameTokens)
{
    for (const Case &c : Cases()) {
        for (const CodeLanguage language : {CodeLanguage::CSharp, CodeLanguage::Delphi}) {
            SCOPED_TRACE(std::string(c.Name) + (language == CodeLanguage::CSharp ? " as C#" : " as Delphi"));
            const auto inlined = TokensOf(c.Text, language, Lexing::Inline);
            const auto ahead = TokensOf(c.Text, language, Lexing::Ahead);
            ASSERT_EQ(ahead.size(), inlined.size());
            for (std::size_t k = 0; k < ahead.size(); ++k)
                ASSERT_EQ(ahead[k], inlined[k]) << "token " << k;
            if (c.Text.size() >= CodeTokenStream::kAheadFrom) {
                EXPECT_EQ(TokensOf(c.Text, language, Lexing::BySize), inlined);
            }
        }
    }
}

TEST(CodeTokenStreamTest, ReaderStoppingEarlyLetsTheLexerGo)
{
    const std::u16string text = Cases()[4].Text;
    for (const std::size_t read : {0, 1, 4096, 5000, 40000}) {
        CodeTokenStream stream(text, CodeLanguage::CSharp, Lexing::Ahead);
        for (std::size_t k = 0; k < read; ++k)
            ASSERT_NE(stream.Next(), nullptr);
        // Leaving the scope ends the lexing thread, wherever it is.
    }
}

} // namespace
