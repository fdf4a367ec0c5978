// SQL to code in the concat style: one literal per SQL line, a space where each line
// break was, block comments between the literals and line comments after them.

#include "engine/Conversion.h"

#include "classic/CommentStash.h"
#include "classic/SqlLexer.h"
#include "styles/CodeEscaping.h"

#include <string_view>

namespace QuodraEngine {

namespace {

// Appends aContent escaped for a Delphi literal whose opening quote is already written,
// closing and reopening the literal (' + ') wherever it would grow beyond 255 elements.
void AppendPascalContent(std::u16string &aOut, std::u16string_view aContent)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < aContent.size();) {
        const char16_t c = aContent[i];
        const std::size_t take =
            IsHighSurrogate(c) && i + 1 < aContent.size() && IsLowSurrogate(aContent[i + 1]) ? 2 : 1;
        const std::size_t width = c == u'\'' ? 2 : take;
        if (used + width > kMaxDelphiLiteral) {
            aOut += u"' + '";
            used = 0;
        }
        if (c == u'\'')
            aOut += u"''";
        else
            aOut.append(aContent.substr(i, take));
        used += width;
        i += take;
    }
}

// A block comment between two literals: the first literal is open before, the next
// one is open after.
void AppendComment(std::u16string &aOut, std::u16string_view aBody, bool aPascal)
{
    if (aPascal && aBody.starts_with(u'$')) {
        // "(*$" and "{$" open a compiler directive, not a comment.
        AppendComment(aOut, u" " + std::u16string(aBody), aPascal);
        return;
    }
    if (!aPascal) {
        aOut += u"\" /*";
        aOut += aBody;
        aOut += u"*/ +\"";
    } else if (aBody.find(u"*)") == std::u16string::npos) {
        aOut += u"' (*";
        aOut += aBody;
        aOut += u"*) +'";
    } else if (aBody.find(u'}') == std::u16string::npos) {
        aOut += u"' {"; // "*)" would end the (* *) comment early
        aOut += aBody;
        aOut += u"} +'";
    } else {
        aOut += u"' (*";
        aOut += ReplaceAllText(aBody, u"*)", u"* )");
        aOut += u"*) +'";
    }
}

// Appends a SQL line comment as a code line comment: "--" becomes "//", and for C#
// the characters that would end the comment early are written as escapes.
void AppendLineComment(std::u16string &aOut, std::u16string_view aComment, bool aPascal)
{
    const std::size_t n = aComment.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = aComment[i];
        if (c == u'-' && i + 1 < n && aComment[i + 1] == u'-') {
            aOut += u"//";
            ++i;
        } else if (!aPascal && c == u'\u0085') {
            aOut += uR"(\u0085)";
        } else if (!aPascal && c == u'\u2028') {
            aOut += uR"(\u2028)";
        } else if (!aPascal && c == u'\u2029') {
            aOut += uR"(\u2029)";
        } else {
            aOut += c;
        }
    }
}

} // namespace

void SqlConverter::SqlToLanguage(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions, const TextSink &aSink) const
{
    // The last line with code ends the statement, so the lines with code are counted first.
    const bool drop = aOptions.OdstranitKomentare;
    int codeLines = 0;
    ForEachSqlLine(aText, drop, [&](const SqlLineView &aLine) { codeLines += aLine.HasCode(); });
    const int last = codeLines - 1;

    SinkRows rows(aSink);
    std::u16string content;
    int index = 0;
    ForEachSqlLine(aText, drop, [&](const SqlLineView &aLine) {
        const bool hasCode = aLine.HasCode();
        const TLineRole role = hasCode ? LineRole(index, last) : lrMiddle;
        SqlLineToCode(rows.Text(), content, aLine, hasCode, role, codeLines == 1, hasCode && index == last,
                      aLanguage, aOptions);
        rows.EndRow();
        index += hasCode;
    });
    rows.Flush();
}

void SqlConverter::SqlLineToCode(std::u16string &aOut, std::u16string &aContent, const SqlLineView &aLine,
                                 bool aHasCode, TLineRole aRole, bool aSingleLine, bool aLastCodeLine,
                                 TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    const std::u16string_view comment =
        aOptions.OdstranitKomentare ? std::u16string_view() : TrimmedRight(aLine.LineComment);

    if (!aHasCode) {
        // Only white space: it stays, and so does the comment's indentation.
        for (const auto &piece : aLine.Code)
            aOut += piece.Text;
        AppendLineComment(aOut, comment, pascal);
        return;
    }

    const char16_t quote = pascal ? u'\'' : u'"';
    if (aOptions.PridavatPlusNaZacatek && aRole != lrFirst)
        aOut += u"+ ";
    aOut += quote;
    std::u16string &content = aContent;
    content.clear();
    for (const auto &piece : aLine.Code) {
        if (piece.Comment) {
            if (pascal)
                AppendPascalContent(aOut, content);
            else
                AppendCSharpEscaped(aOut, content);
            content.clear();
            AppendComment(aOut, piece.Text, pascal);
        } else {
            content += piece.Text;
        }
    }
    // The code part ends with its last character that is not white space.
    if (!aLine.Code.empty() && !aLine.Code.back().Comment)
        content.resize(TrimmedRight(content).size());
    content += u' '; // every line literal ends with one space
    if (pascal)
        AppendPascalContent(aOut, content);
    else
        AppendCSharpEscaped(aOut, content);
    aOut += quote;
    if (!aOptions.PridavatPlusNaZacatek && aRole != lrLast && !aSingleLine)
        aOut += u" +";
    if (aLastCodeLine)
        aOut += u';';
    if (!comment.empty()) {
        aOut += u' ';
        AppendLineComment(aOut, comment, pascal);
    }
}

} // namespace QuodraEngine
