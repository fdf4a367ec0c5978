#pragma once

// The words and symbols by which the code reader and the recogniser tell code from
// SQL: statement keywords, calls whose arguments are never SQL, SQL's own words.

#include "TamoAsciiCase.h"
#include "reader/CodeLexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace QuodraEngine::CodeReading {

// A few ASCII words, compared without regard to ASCII case. Most words are ruled out
// by their length and first character before any is compared.
template <std::size_t N> class WordSet
{
public:
    template <typename... Words> constexpr WordSet(Words... aWords) : FWords{std::u16string_view(aWords)...}
    {
        for (std::size_t k = 0; k < N; ++k) {
            const std::u16string_view word = FWords[k];
            FLengths |= std::uint64_t(1) << std::min<std::size_t>(word.size(), 63);
            const char16_t first = Lower(word[0]);
            FFirsts[first >> 6 & 1] |= std::uint64_t(1) << (first & 63);
            FKeys[k] = Key(word.size(), first);
            FKeyBits |= std::uint64_t(1) << (FKeys[k] % 61);
        }
    }

    bool Contains(std::u16string_view aWord) const
    {
        if (aWord.empty() || !(FLengths >> std::min<std::size_t>(aWord.size(), 63) & 1))
            return false;
        const char16_t first = Lower(aWord[0]);
        if (first >= 128 || !(FFirsts[first >> 6] >> (first & 63) & 1))
            return false;
        const std::uint64_t wanted = Key(aWord.size(), first);
        if (!(FKeyBits >> (wanted % 61) & 1))
            return false;
        for (std::size_t k = 0; k < N; ++k)
            if (FKeys[k] == wanted && Tamo::EqualsIgnoreAsciiCase(aWord, FWords[k]))
                return true;
        return false;
    }

private:
    std::array<std::u16string_view, N> FWords;
    std::array<std::uint64_t, N> FKeys{}; // length and lower-case first character of each word
    std::uint64_t FLengths = 0;           // bit k: a word of k characters (63: of 63 or more)
    std::uint64_t FFirsts[2] = {0, 0};    // bit c: a word starting with ASCII c, lower case
    std::uint64_t FKeyBits = 0;           // bit k % 61: a word with key k

    static constexpr char16_t Lower(char16_t aChar)
    {
        return aChar >= u'A' && aChar <= u'Z' ? char16_t(aChar + (u'a' - u'A')) : aChar;
    }
    static constexpr std::uint64_t Key(std::size_t aLength, char16_t aFirst)
    {
        return std::uint64_t(aLength) << 16 | aFirst;
    }
};

bool IsSymbol(const CodeToken *aToken, std::u16string_view aText);
bool IsAssignment(std::u16string_view aSymbol, CodeLanguage aLanguage);
// Words that end an expression: statements and clauses around the string-building code.
bool IsStatementKeyword(std::u16string_view aWord, CodeLanguage aLanguage);
// Calls whose string arguments name fields, parameters or messages, never SQL.
bool IsNonSqlCall(std::u16string_view aCallee, std::u16string_view aQualifier);
// Words that only SQL uses, looked for in the code around the literals.
bool IsSqlOnlyWord(std::u16string_view aWord);
// The common glue of clauses; English has most of them too, so they count only in
// literals that hold SQL-only words as well.
bool IsGlueWord(std::u16string_view aWord);
// Verbs that open a statement: SQL when they open a literal ('SHOW ENGINES').
bool IsStatementVerb(std::u16string_view aWord);

} // namespace QuodraEngine::CodeReading
