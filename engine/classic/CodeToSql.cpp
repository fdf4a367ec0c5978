// Delphi or C# code back to SQL, the classic way: the literal of each code line, its
// escapes undone, its comments carried over.

#include "engine/Conversion.h"

#include "classic/CommentStash.h"
#include "classic/LiteralExtract.h"
#include "classic/Pcre16Regex.h"

#include <algorithm>
#include <string_view>

namespace QuodraEngine {

// Buffers a conversion reuses from line to line.
struct SqlConverter::Scratch
{
    std::u16string Comment;
    std::u16string Work;
};

void SqlConverter::LanguageToSql(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions, const TextSink &aSink) const
{
    const bool pascal = aLanguage == plPascal;
    Scratch scratch;
    SinkRows rows(aSink);
    // Passed on in pieces even within a line, so that a line of any length costs no more
    // than its own text and its code.
    const auto restore = [&](std::u16string_view aText, const std::vector<std::u16string_view> &aBodies) {
        std::size_t at = 0;
        while (at < aText.size()) {
            at = AppendRestoredComments(rows.Text(), aText, aBodies, at, SinkRows::kPieceSize);
            rows.FlushIfFull();
        }
    };
    ForEachStashedLine(aText, pascal, aOptions.OdstranitKomentare,
                       [&](std::u16string &aLine, const std::vector<std::u16string_view> &aBodies) {
                           CodeLineToSql(scratch, aLine, aLanguage, aOptions);
                           restore(aLine, aBodies);
                           restore(scratch.Comment, aBodies);
                           rows.EndRow();
                       });
    rows.Flush();
}

namespace {

// Cuts a code line at its line comment: its first "//" outside the language's string
// literals. Returns where that starts (the line's length when it has none) and leaves
// the code before it at the start of aLine, with the literal joins ' + ' that long
// Delphi lines were cut with taken out; what follows the code is left as it was.
std::size_t SplitCodeLine(std::u16string &aLine, bool aPascal, std::size_t &aCodeLength)
{
    const char16_t quote = aPascal ? u'\'' : u'"';
    const std::size_t n = aLine.size();
    bool literal = false;
    std::size_t copied = 0; // aLine up to here is in place
    std::size_t w = 0;
    const auto keep = [&](std::size_t aEnd) {
        if (w != copied)
            std::copy(aLine.begin() + copied, aLine.begin() + aEnd, aLine.begin() + w);
        w += aEnd - copied;
    };
    std::size_t i = 0;
    while (i < n) {
        // Runs of characters that change nothing are passed over whole.
        if (literal) {
            while (i < n && aLine[i] != quote && aLine[i] != u'\\')
                ++i;
        } else {
            while (i < n && aLine[i] != quote && aLine[i] != u'/')
                ++i;
        }
        if (i == n)
            break;
        const char16_t c = aLine[i];
        if (!literal) {
            if (c == u'/' && i + 1 < n && aLine[i + 1] == u'/') {
                keep(i);
                aCodeLength = w;
                return i;
            }
            literal = c == quote;
        } else if (!aPascal && c == u'\\' && i + 1 < n) {
            ++i; // the escaped character cannot end the literal
        } else if (c == quote && aPascal && i + 1 < n && aLine[i + 1] == quote) {
            ++i;
        } else if (c == quote) {
            if (aPascal && std::u16string_view(aLine).substr(i, 5) == u"' + '") {
                keep(i);
                i += 5; // one literal, cut in two for its length
                copied = i;
                continue;
            }
            literal = false;
        }
        ++i;
    }
    keep(n);
    aCodeLength = w;
    return n;
}

// Undoes Delphi's doubled quotes, left to right, in place.
void UnescapePascal(std::u16string &aText)
{
    const std::size_t n = aText.size();
    std::size_t w = aText.find(u"''");
    if (w == std::u16string::npos)
        return;
    for (std::size_t i = w; i < n;) {
        const char16_t c = aText[i];
        aText[w++] = c;
        i += c == u'\'' && i + 1 < n && aText[i + 1] == u'\'' ? 2 : 1;
    }
    aText.resize(w);
}

// Undoes C#'s escapes of the backslash, the double quote and the three line-end
// characters, in one pass from the left, in place; any other backslash stays. The
// line-end characters stay marked (stash mark and a letter) until the literal is
// found, since the extraction pattern does not match across a line end.
void UnescapeCSharp(std::u16string &aText)
{
    const std::size_t n = aText.size();
    std::size_t i = 0;
    while (i < n && aText[i] != kStashMark && aText[i] != u'\\')
        ++i; // nothing to undo before the first mark or backslash
    std::size_t w = i;
    while (i < n) {
        const char16_t c = aText[i];
        if (c != kStashMark && c != u'\\') {
            aText[w++] = c;
            ++i;
            continue;
        }
        if (c == kStashMark && i + 1 < n) {
            aText[w++] = c; // a doubled mark or a placeholder: copied whole below
            aText[w++] = aText[i + 1];
            i += 2;
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            const char16_t next = aText[i + 1];
            if (next == u'\\' || next == u'"') {
                aText[w++] = next;
                i += 2;
                continue;
            }
            const std::u16string_view code = std::u16string_view(aText).substr(i + 1, 5);
            if (code == u"u0085" || code == u"u2028" || code == u"u2029") {
                const char16_t letter = code == u"u0085" ? u'a' : code == u"u2028" ? u'b' : u'c';
                aText[w++] = kStashMark;
                aText[w++] = letter;
                i += 6;
                continue;
            }
        }
        aText[w++] = c;
        ++i;
    }
    aText.resize(w);
}

// Turns the marked line-end characters into the characters, in place.
void DecodeLineEnds(std::u16string &aText)
{
    std::size_t w = aText.find(kStashMark);
    if (w == std::u16string::npos)
        return;
    const std::size_t n = aText.size();
    for (std::size_t i = w; i < n; ++i) {
        const char16_t c = aText[i];
        if (c == kStashMark && i + 1 < n) {
            const char16_t next = aText[++i];
            if (next == u'a' || next == u'b' || next == u'c') {
                aText[w++] = next == u'a' ? u'\u0085' : next == u'b' ? u'\u2028' : u'\u2029';
            } else {
                aText[w++] = c;
                aText[w++] = next;
            }
            continue;
        }
        aText[w++] = c;
    }
    aText.resize(w);
}

} // namespace

void SqlConverter::CodeLineToSql(Scratch &aScratch, std::u16string &aLine, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::size_t codeLength = 0;
    const std::size_t cut = SplitCodeLine(aLine, pascal, codeLength);
    aScratch.Comment.clear();
    if (!aOptions.OdstranitKomentare && cut < aLine.size())
        aScratch.Comment = ReplaceAllText(std::u16string_view(aLine).substr(cut), u"//", u"--");
    aLine.resize(codeLength);
    if (pascal)
        UnescapePascal(aLine);
    else
        UnescapeCSharp(aLine);
    std::u16string &work = aScratch.Work;
    work.clear();
    if (!ExtractLiteral(aLine, pascal ? u'\'' : u'"') &&
        (pascal ? *FPascalLiteral : *FCSharpLiteral).AppendReplacedByGroup(work, aLine, 1))
        aLine.swap(work);
    if (!pascal)
        DecodeLineEnds(aLine);
}

} // namespace QuodraEngine
