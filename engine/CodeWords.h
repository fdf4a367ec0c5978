#pragma once

// The words and symbols by which the code reader and the recogniser tell code from
// SQL: statement keywords, calls whose arguments are never SQL, SQL's own words.

#include "CodeLexer.h"
#include "TamoAsciiCase.h"

#include <array>
#include <string_view>

namespace QuodraEngine::CodeReading {

template <std::size_t N>
bool isOneOf(std::u16string_view aWord, const std::array<std::u16string_view, N> &aSet)
{
    if (aWord.empty())
        return false;
    // Length and first letter rule out most words before they are compared.
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    };
    const char16_t first = lower(aWord[0]);
    for (const auto &word : aSet)
        if (word.size() == aWord.size() && lower(word[0]) == first &&
            Tamo::EqualsIgnoreAsciiCase(aWord, word))
            return true;
    return false;
}

bool isSymbol(const CodeToken *aToken, std::u16string_view aText);
bool isAssignment(std::u16string_view aSymbol, CodeLanguage aLanguage);
// Words that end an expression: statements and clauses around the string-building code.
bool isStatementKeyword(std::u16string_view aWord, CodeLanguage aLanguage);
// Calls whose string arguments name fields, parameters or messages, never SQL.
bool isNonSqlCall(std::u16string_view aCallee, std::u16string_view aQualifier);
// Words that only SQL uses, looked for in the code around the literals.
bool isSqlOnlyWord(std::u16string_view aWord);
// The common glue of clauses; English has most of them too, so they count only in
// literals that hold SQL-only words as well.
bool isGlueWord(std::u16string_view aWord);
// Verbs that open a statement: SQL when they open a literal ('SHOW ENGINES').
bool isStatementVerb(std::u16string_view aWord);

} // namespace QuodraEngine::CodeReading
