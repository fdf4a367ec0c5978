#include "reader/CodeRecognition.h"
#include "reader/CodeTokenStream.h"
#include "reader/CodeWords.h"

#include <array>

namespace QuodraEngine {

using namespace CodeReading;

namespace {

struct SqlWords
{
    int Only = 0; // SQL-only words
    int Glue = 0;
};

bool IsIdentifierStart(char16_t aChar)
{
    return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z') || aChar == u'_';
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
                ++count.Only;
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
            ++count.Only;
        else if (IsGlueWord(word))
            ++count.Glue;
    }
    return count;
}

struct Evidence
{
    bool Valid = true;
    bool Structure = false; // literals used the way code uses them
    bool Joined = false;    // quoted literals joined by "+"
    int SqlInside = 0;      // SQL-only words inside the literals
    int GlueInside = 0;     // glue words inside them
    int SqlOutside = 0;     // SQL-only words outside them
};

// What the rules need of a significant token; a literal's SQL words are counted as
// it is read.
struct TokenMark
{
    CodeTokenKind Kind = CodeTokenKind::Other;
    std::size_t Pos = 0;
    std::u16string_view Text;
    std::size_t Segments = 0;
    bool Special = false;
    bool Malformed = false;
    SqlWords Words;
};

bool IsSymbol(const TokenMark *aToken, std::u16string_view aText)
{
    return aToken && aToken->Kind == CodeTokenKind::Symbol && aToken->Text == aText;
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

    /// The significant token at aIndex, nullptr past the end; valid while the caller reads
    /// tokens at most kBack before and kAhead after the one it stands at.
    const TokenMark *At(std::size_t aIndex)
    {
        while (!FEnded && aIndex >= FRead) {
            const CodeToken *t = FStream.Next();
            if (!t) {
                FEnded = true;
                break;
            }
            if (t->Kind == CodeTokenKind::Newline || t->Kind == CodeTokenKind::Comment)
                continue;
            TokenMark &mark = FWindow[FRead++ % FWindow.size()];
            mark = TokenMark{t->Kind, t->Pos, t->Text, t->Segments.size(), t->Special, t->Malformed, {}};
            for (const StringSegment &segment : t->Segments) {
                if (segment.Hole)
                    continue;
                const SqlWords inSegment = CountSqlWords(segment.Text.View());
                mark.Words.Only += inSegment.Only;
                mark.Words.Glue += inSegment.Glue;
            }
        }
        return aIndex < FRead ? &FWindow[aIndex % FWindow.size()] : nullptr;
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
        if (t.Malformed) {
            evidence.Valid = false;
            return evidence;
        }
        if (t.Kind == CodeTokenKind::Identifier) {
            anyWord = true;
            evidence.SqlOutside += IsSqlOnlyWord(t.Text) ? 1 : 0;
            if (aLanguage == CodeLanguage::Delphi && t.Text.size() >= 7 &&
                Tamo::EqualsIgnoreAsciiCase(t.Text.substr(t.Text.size() - 7), u"Strings") &&
                IsSymbol(after, u"=") && IsSymbol(significant.At(k + 2), u"("))
                evidence.Structure = true;
            continue;
        }
        if (t.Kind != CodeTokenKind::String)
            continue;
        anyLiteral = true;
        const SqlWords words = t.Words;
        evidence.SqlInside += words.Only;
        evidence.GlueInside += words.Glue;
        // Character codes alone (#13, #1021873) are no quoted text.
        const bool quoted = t.Segments != 1 || aText.substr(t.Pos, 1) != u"#";
        if (quoted && (IsSymbol(before, u"+") || IsSymbol(after, u"+")))
            evidence.Joined = true;
        // A call's argument; not after SQL's own words: VALUES ('a'), IN ('a'), SET('a', 'b').
        const bool callArgument =
            IsSymbol(before, u"(") && k >= 2 && significant.At(k - 2)->Kind == CodeTokenKind::Identifier &&
            ((k >= 3 && IsSymbol(significant.At(k - 3), u".")) ||
             (!IsSqlOnlyWord(significant.At(k - 2)->Text) && !IsGlueWord(significant.At(k - 2)->Text)));
        const bool assigned =
            before && before->Kind == CodeTokenKind::Symbol && IsAssignment(before->Text, aLanguage);
        const bool returned =
            before && before->Kind == CodeTokenKind::Identifier && before->Text == u"return";
        // A form file's property: CommandText = 'select ...'.
        const bool property = aLanguage == CodeLanguage::Delphi && IsSymbol(before, u"=") &&
                              words.Only >= 1 && words.Only + words.Glue >= 2;
        if (t.Special || IsSymbol(before, u"+") || IsSymbol(after, u"+") || IsSymbol(after, u";") ||
            callArgument || assigned || returned || property)
            evidence.Structure = true;
    }
    if (!anyLiteral)
        evidence.Valid = false;
    // Nothing but literals and punctuation: a literal standing alone is code too.
    if (anyLiteral && !anyWord)
        evidence.Structure = true;
    return evidence;
}

// Code builds SQL when its literals hold more SQL than the code around them (glue
// words count once the literals hold SQL-only words); code that joins quoted pieces
// of a fragment without a single SQL word (", a = :a") counts too, as long as no SQL
// word stands outside its literals.
bool Accepts(const Evidence &aEvidence)
{
    if (!aEvidence.Valid || !aEvidence.Structure)
        return false;
    const int inside = aEvidence.SqlInside > 0 ? aEvidence.SqlInside + aEvidence.GlueInside : 0;
    if (inside > aEvidence.SqlOutside)
        return true;
    return inside == 0 && aEvidence.SqlOutside == 0 && aEvidence.Joined;
}

} // namespace

bool IsSqlBuildingCode(std::u16string_view aText, CodeLanguage aLanguage)
{
    return Accepts(GatherEvidence(aText, aLanguage));
}

bool LiteralsHoldSql(std::u16string_view aText, CodeLanguage aLanguage)
{
    return GatherEvidence(aText, aLanguage).SqlInside > 0;
}

std::optional<CodeLanguage> RecogniseSqlBuildingCode(std::u16string_view aText)
{
    const Evidence delphi = GatherEvidence(aText, CodeLanguage::Delphi);
    const Evidence csharp = GatherEvidence(aText, CodeLanguage::CSharp);
    const bool isDelphi = Accepts(delphi);
    const bool isCSharp = Accepts(csharp);
    if (isDelphi && isCSharp)
        return csharp.SqlInside > delphi.SqlInside ? CodeLanguage::CSharp : CodeLanguage::Delphi;
    if (isDelphi)
        return CodeLanguage::Delphi;
    if (isCSharp)
        return CodeLanguage::CSharp;
    return std::nullopt;
}

} // namespace QuodraEngine
