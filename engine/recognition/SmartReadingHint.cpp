#include "recognition/SmartReadingHint.h"

#include "reader/CodeReader.h"

namespace QuodraEngine {

namespace {

bool IsBlank(char16_t aChar)
{
    return aChar == u' ' || aChar == u'\t' || aChar == u'\r';
}

bool StartsComment(std::u16string_view aRest, CodeLanguage aLanguage)
{
    if (aRest.starts_with(u"//"))
        return true;
    if (aLanguage == CodeLanguage::Delphi)
        return aRest.starts_with(u"{") || aRest.starts_with(u"(*");
    return aRest.starts_with(u"/*");
}

// One line as the classic reading sees it; true when code stands outside its literals.
bool LineHasCode(std::u16string_view aLine, CodeLanguage aLanguage)
{
    const char16_t quote = aLanguage == CodeLanguage::Delphi ? u'\'' : u'"';
    std::size_t i = 0;
    while (i < aLine.size() && (IsBlank(aLine[i]) || aLine[i] == u'+'))
        ++i;
    if (i == aLine.size())
        return false; // a blank line or a lone plus
    if (StartsComment(aLine.substr(i), aLanguage))
        return false;
    if (aLine[i] != quote)
        return true;              // an assignment, a call, a prefix such as @ or $
    bool betweenLiterals = false; // after a literal: only blanks until the next one
    bool afterPlusOrEnd = false;  // after a literal and a plus or semicolon
    while (i < aLine.size()) {
        const char16_t c = aLine[i];
        if (c == quote) {
            if (afterPlusOrEnd)
                return true; // two literals joined on one line
            // A literal: Delphi doubles its quote, C# escapes with a backslash.
            for (++i; i < aLine.size(); ++i) {
                if (aLanguage == CodeLanguage::CSharp && aLine[i] == u'\\')
                    return true; // an escape the classic reading keeps as it is
                if (aLine[i] != quote)
                    continue;
                if (aLanguage == CodeLanguage::Delphi && i + 1 < aLine.size() && aLine[i + 1] == quote) {
                    ++i;
                    continue;
                }
                break;
            }
            ++i;
            betweenLiterals = true;
            continue;
        }
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (StartsComment(aLine.substr(i), aLanguage))
            return false;
        if (betweenLiterals && (c == u'+' || c == u';')) {
            afterPlusOrEnd = true;
            ++i;
            continue;
        }
        return true; // a character code, a function, a closing parenthesis …
    }
    return false;
}

} // namespace

bool HasCodeOutsideLiterals(std::u16string_view aText, CodeLanguage aLanguage)
{
    std::size_t start = 0;
    while (start <= aText.size()) {
        std::size_t end = aText.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = aText.size();
        if (LineHasCode(aText.substr(start, end - start), aLanguage))
            return true;
        start = end + 1;
    }
    return false;
}

std::optional<TSmerKonverze> SmartVerdictDiffering(std::u16string_view aText, TSmerKonverze aClassicKind)
{
    if (aText.size() > kLongestExaminedText)
        return std::nullopt;
    const TSmerKonverze smart = ClassifyBySmartReading(aText);
    if (smart == aClassicKind)
        return std::nullopt;
    return smart;
}

std::optional<CodeLanguage> CodeTheClassicReadingSpoils(std::u16string_view aText, TSmerKonverze aClassicKind)
{
    if (aClassicKind != skSQL2Language && aClassicKind != skDelphi2SQL && aClassicKind != skCSharp2SQL)
        return std::nullopt;
    if (aText.size() > kLongestExaminedText)
        return std::nullopt;
    const std::optional<CodeLanguage> language = RecogniseSqlBuildingCode(aText);
    if (!language)
        return std::nullopt;
    // Taken for SQL, code is wrapped in another layer of quotes; read as the other
    // language, its literals are not even found.
    const TSmerKonverze asCode = *language == CodeLanguage::Delphi ? skDelphi2SQL : skCSharp2SQL;
    if (aClassicKind != asCode || HasCodeOutsideLiterals(aText, *language))
        return language;
    return std::nullopt;
}

} // namespace QuodraEngine
