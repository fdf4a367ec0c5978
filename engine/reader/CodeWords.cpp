/*
 * Yes-or-no tests on tokens, symbols and words that tell code from SQL. Most of the tests keep
 * their words in a constexpr WordSet, built at compile time and compared without regard to ASCII
 * case. The C# statement keywords are instead a plain array compared exactly. No state is shared,
 * so each call stands on its own and the calls may come in any order.
 */
#include "reader/CodeWords.h"

namespace QuodraEngine::CodeReading {

// A null token yields false instead of being dereferenced, and the text must match exactly, case
// included.
bool IsSymbol(const CodeToken *aToken, std::u16string_view aText)
{
    return aToken && aToken->Kind == CodeTokenKind::Symbol && aToken->Text == aText;
}

bool IsAssignment(std::u16string_view aSymbol, CodeLanguage aLanguage)
{
    if (aSymbol == u"+=")
        return true;
    return aLanguage == CodeLanguage::Delphi ? aSymbol == u":=" : (aSymbol == u"=" || aSymbol == u"?\?=");
}

// Words that end an expression: statements and clauses around the string-building code.
bool IsStatementKeyword(std::u16string_view aWord, CodeLanguage aLanguage)
{
    // The template argument must equal the number of words: the WordSet constructor reads the
    // first character of each of its N entries, so an empty one would fail constant evaluation.
    static constexpr WordSet<33> kDelphi{
        u"then",      u"do",       u"else",   u"begin",   u"end",       u"of",   u"if",  u"while",  u"until",
        u"repeat",    u"try",      u"except", u"finally", u"with",      u"case", u"var", u"const",  u"and",
        u"or",        u"not",      u"xor",    u"raise",   u"exit",      u"for",  u"to",  u"downto", u"in",
        u"procedure", u"function", u"uses",   u"type",    u"inherited", u"out"};
    // Compared with == in the loop below, so case matters here, unlike the Delphi words matched
    // through WordSet.
    static constexpr std::array<std::u16string_view, 20> CSharp{
        u"return", u"if",      u"else", u"while",  u"for", u"foreach", u"using", u"var", u"await", u"throw",
        u"case",   u"default", u"do",   u"switch", u"in",  u"is",      u"as",    u"out", u"ref",   u"yield"};
    if (aLanguage == CodeLanguage::Delphi)
        return kDelphi.Contains(aWord);
    for (const auto &word : CSharp)
        if (aWord == word)
            return true;
    return false;
}

// Calls whose string arguments name fields, parameters or messages, never SQL.
bool IsNonSqlCall(std::u16string_view aCallee, std::u16string_view aQualifier)
{
    static constexpr WordSet<17> kCallees{
        u"ParamByName", u"FieldByName", u"FindField", u"FindParam",   u"AddWithValue", u"ShowMessage",
        u"MessageDlg",  u"MessageBox",  u"WriteLine", u"Write",       u"Assert",       u"GetOrdinal",
        u"GetString",   u"Locate",      u"nameof",    u"ParamValues", u"Log"};
    static constexpr WordSet<9> kQualifiers{u"Parameters", u"Params", u"Console", u"Debug",     u"Trace",
                                            u"Logger",     u"Log",    u"Fields",  u"MessageBox"};
    // Either name alone is enough: Query.ParamByName('id') matches by callee, and
    // Console.Write(...) matches by both. A qualifier Params makes any call on it non-SQL.
    if (kCallees.Contains(aCallee) || kQualifiers.Contains(aQualifier))
        return true;
    // The suffix is compared without regard to ASCII case, and a word shorter than the suffix
    // never matches. For raise EMyError.Create('...'), the callee Create matches nothing, but the
    // qualifier EMyError ends in Error, so the call is non-SQL.
    const auto endsWith = [](std::u16string_view aWord, std::u16string_view aEnd) {
        return aWord.size() >= aEnd.size() &&
               Tamo::EqualsIgnoreAsciiCase(aWord.substr(aWord.size() - aEnd.size()), aEnd);
    };
    // new SqlParameter("@id", ...), raise EMyError.Create('...'), Exception.Create(...),
    // throw new InvalidOperationException(...)
    return endsWith(aCallee, u"Parameter") || endsWith(aCallee, u"Exception") ||
           endsWith(aQualifier, u"Exception") || endsWith(aQualifier, u"Error");
}

bool IsSqlOnlyWord(std::u16string_view aWord)
{
    static constexpr WordSet<21> kWords{u"select", u"from",    u"where",   u"insert", u"into",   u"update",
                                        u"delete", u"values",  u"join",    u"union",  u"having", u"group",
                                        u"order",  u"create",  u"alter",   u"drop",   u"table",  u"distinct",
                                        u"exists", u"between", u"truncate"};
    return kWords.Contains(aWord);
}

// The common glue of clauses; English has most of them too, so they count only in
// literals that hold SQL-only words as well.
bool IsGlueWord(std::u16string_view aWord)
{
    static constexpr WordSet<26> kGlue{
        u"and",     u"or",   u"not",   u"null",  u"like", u"in",     u"is",      u"set",     u"on",
        u"as",      u"by",   u"inner", u"outer", u"left", u"right",  u"case",    u"when",    u"then",
        u"declare", u"exec", u"limit", u"top",   u"show", u"pragma", u"explain", u"describe"};
    return kGlue.Contains(aWord);
}

bool IsStatementVerb(std::u16string_view aWord)
{
    static constexpr WordSet<10> kVerbs{u"show",    u"pragma", u"explain", u"describe", u"exec",
                                        u"execute", u"merge",  u"grant",   u"revoke",   u"set"};
    return kVerbs.Contains(aWord);
}

} // namespace QuodraEngine::CodeReading
