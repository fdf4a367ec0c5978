#include "reader/CodeRecognition.h"
#include "reader/CodeTokenStream.h"
#include "reader/CodeWords.h"

#include <array>

namespace QuodraEngine {

using namespace CodeReading;

namespace {

struct SqlWords
{
    int only = 0; // SQL-only words
    int glue = 0;
};

bool IsIdentifierStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// SQL words in a literal, and parameter markers (= @id, (:name) as SQL-only words.
SqlWords CountSqlWords(std::u16string_view aText)
{
    SqlWords count;
    bool first = true;
    for (std::size_t k = 0; k + 1 < aText.size(); ++k) {
        const char16_t c = aText[k];
        if ((c == u'@' || c == u':') && IsIdentifierStart(aText[k + 1])) {
            const char16_t before = k > 0 ? aText[k - 1] : u' ';
            if (before == u' ' || before == u'(' || before == u',' || before == u'=' || before == u'<' ||
                before == u'>' || before == u'\t')
                ++count.only;
        }
    }
    std::size_t k = 0;
    const std::size_t n = aText.size();
    while (k < n) {
        const char16_t c = aText[k];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter) {
            ++k;
            continue;
        }
        const std::size_t from = k;
        while (k < n && ((aText[k] >= u'a' && aText[k] <= u'z') || (aText[k] >= u'A' && aText[k] <= u'Z') ||
                         aText[k] == u'_' || (aText[k] >= u'0' && aText[k] <= u'9')))
            ++k;
        const std::u16string_view word = aText.substr(from, k - from);
        const bool opening = first;
        first = false;
        if (IsSqlOnlyWord(word) || (opening && IsStatementVerb(word)))
            ++count.only;
        else if (IsGlueWord(word))
            ++count.glue;
    }
    return count;
}

struct Evidence
{
    bool valid = true;
    bool structure = false; // literals used the way code uses them
    bool joined = false;    // quoted literals joined by "+"
    int sqlInside = 0;      // SQL-only words inside the literals
    int glueInside = 0;     // glue words inside them
    int sqlOutside = 0;     // SQL-only words outside them
};

// What the rules need of a significant token; a literal's SQL words are counted as
// it is read.
struct TokenMark
{
    CodeTokenKind kind = CodeTokenKind::Other;
    std::size_t pos = 0;
    std::u16string_view text;
    std::size_t segments = 0;
    bool special = false;
    bool malformed = false;
    SqlWords words;
};

bool IsSymbol(const TokenMark *aToken, std::u16string_view aText)
{
    return aToken && aToken->kind == CodeTokenKind::Symbol && aToken->text == aText;
}

// The significant tokens (no line breaks, no comments) of a text, read as they are
// needed into a window of the last few, so that recognising a large text never holds
// all of its tokens.
class SignificantTokens
{
public:
    // How far the caller looks back from the token it reads, and ahead of it.
    static constexpr std::size_t kBack = 3;
    static constexpr std::size_t kAhead = 2;

    SignificantTokens(std::u16string_view aText, CodeLanguage aLanguage) : FStream(aText, aLanguage) {}

    /// The k-th significant token, nullptr past the end; valid while the caller reads
    /// tokens at most kBack before and kAhead after the one it stands at.
    const TokenMark *At(std::size_t k)
    {
        while (!FEnded && k >= FRead) {
            const CodeToken *t = FStream.Next();
            if (!t) {
                FEnded = true;
                break;
            }
            if (t->kind == CodeTokenKind::Newline || t->kind == CodeTokenKind::Comment)
                continue;
            TokenMark &mark = FWindow[FRead++ % FWindow.size()];
            mark = TokenMark{t->kind, t->pos, t->text, t->segments.size(), t->special, t->malformed, {}};
            for (const StringSegment &segment : t->segments) {
                if (segment.hole)
                    continue;
                const SqlWords inSegment = CountSqlWords(segment.text.View());
                mark.words.only += inSegment.only;
                mark.words.glue += inSegment.glue;
            }
        }
        return k < FRead ? &FWindow[k % FWindow.size()] : nullptr;
    }

private:
    CodeTokenStream FStream;
    std::array<TokenMark, kBack + kAhead + 3> FWindow;
    std::size_t FRead = 0; // significant tokens read so far
    bool FEnded = false;
};

Evidence GatherEvidence(std::u16string_view aText, CodeLanguage aLanguage)
{
    Evidence evidence;
    SignificantTokens significant(aText, aLanguage);
    bool anyLiteral = false;
    bool anyWord = false;
    for (std::size_t k = 0;; ++k) {
        // The rules look three tokens back and two ahead.
        const TokenMark *current = significant.At(k);
        if (!current)
            break;
        const TokenMark &t = *current;
        const TokenMark *before = k > 0 ? significant.At(k - 1) : nullptr;
        const TokenMark *after = significant.At(k + 1);
        if (t.malformed) {
            evidence.valid = false;
            return evidence;
        }
        if (t.kind == CodeTokenKind::Identifier) {
            anyWord = true;
            evidence.sqlOutside += IsSqlOnlyWord(t.text) ? 1 : 0;
            if (aLanguage == CodeLanguage::Delphi && t.text.size() >= 7 &&
                Tamo::EqualsIgnoreAsciiCase(t.text.substr(t.text.size() - 7), u"Strings") &&
                IsSymbol(after, u"=") && IsSymbol(significant.At(k + 2), u"("))
                evidence.structure = true;
            continue;
        }
        if (t.kind != CodeTokenKind::String)
            continue;
        anyLiteral = true;
        const SqlWords words = t.words;
        evidence.sqlInside += words.only;
        evidence.glueInside += words.glue;
        // Character codes alone (#13, #1021873) are no quoted text.
        const bool quoted = t.segments != 1 || aText.substr(t.pos, 1) != u"#";
        if (quoted && (IsSymbol(before, u"+") || IsSymbol(after, u"+")))
            evidence.joined = true;
        // A call's argument; not after SQL's own words: VALUES ('a'), IN ('a'), SET('a', 'b').
        const bool callArgument =
            IsSymbol(before, u"(") && k >= 2 && significant.At(k - 2)->kind == CodeTokenKind::Identifier &&
            ((k >= 3 && IsSymbol(significant.At(k - 3), u".")) ||
             (!IsSqlOnlyWord(significant.At(k - 2)->text) && !IsGlueWord(significant.At(k - 2)->text)));
        const bool assigned =
            before && before->kind == CodeTokenKind::Symbol && IsAssignment(before->text, aLanguage);
        const bool returned =
            before && before->kind == CodeTokenKind::Identifier && before->text == u"return";
        // A form file's property: CommandText = 'select ...'.
        const bool property = aLanguage == CodeLanguage::Delphi && IsSymbol(before, u"=") &&
                              words.only >= 1 && words.only + words.glue >= 2;
        if (t.special || IsSymbol(before, u"+") || IsSymbol(after, u"+") || IsSymbol(after, u";") ||
            callArgument || assigned || returned || property)
            evidence.structure = true;
    }
    if (!anyLiteral)
        evidence.valid = false;
    // Nothing but literals and punctuation: a literal standing alone is code too.
    if (anyLiteral && !anyWord)
        evidence.structure = true;
    return evidence;
}

// Code builds SQL when its literals hold more SQL than the code around them (glue
// words count once the literals hold SQL-only words); code that joins quoted pieces
// of a fragment without a single SQL word (", a = :a") counts too, as long as no SQL
// word stands outside its literals.
bool Accepts(const Evidence &aEvidence)
{
    if (!aEvidence.valid || !aEvidence.structure)
        return false;
    const int inside = aEvidence.sqlInside > 0 ? aEvidence.sqlInside + aEvidence.glueInside : 0;
    if (inside > aEvidence.sqlOutside)
        return true;
    return inside == 0 && aEvidence.sqlOutside == 0 && aEvidence.joined;
}

} // namespace

bool IsSqlBuildingCode(std::u16string_view aText, CodeLanguage aLanguage)
{
    return Accepts(GatherEvidence(aText, aLanguage));
}

bool LiteralsHoldSql(std::u16string_view aText, CodeLanguage aLanguage)
{
    return GatherEvidence(aText, aLanguage).sqlInside > 0;
}

std::optional<CodeLanguage> RecogniseSqlBuildingCode(std::u16string_view aText)
{
    const Evidence delphi = GatherEvidence(aText, CodeLanguage::Delphi);
    const Evidence csharp = GatherEvidence(aText, CodeLanguage::CSharp);
    const bool isDelphi = Accepts(delphi);
    const bool isCSharp = Accepts(csharp);
    if (isDelphi && isCSharp)
        return csharp.sqlInside > delphi.sqlInside ? CodeLanguage::CSharp : CodeLanguage::Delphi;
    if (isDelphi)
        return CodeLanguage::Delphi;
    if (isCSharp)
        return CodeLanguage::CSharp;
    return std::nullopt;
}

} // namespace QuodraEngine
