#include "reader/CodeReader.h"
#include "TamoBulkText.h"
#include "classic/CrLfText.h"
#include "reader/CodeTokenStream.h"
#include "reader/FormFileReader.h"
#include "reader/ParameterNaming.h"
#include "reader/SqlLineWriter.h"
#include "reader/StatementReader.h"

namespace QuodraEngine {

namespace {

// Whether the reading of C# code may depend on how its line breaks are written: a
// verbatim string keeps them, and a backslash before one escapes its first character.
bool ReadsLineBreakStyle(std::u16string_view aCode, CodeLanguage aLanguage)
{
    if (aLanguage != CodeLanguage::CSharp)
        return false;
    static const Tamo::UnitSet kMarks(u"\\@$");
    const std::size_t n = aCode.size();
    for (std::size_t k = kMarks.FindIn(aCode, 0); k < n; k = kMarks.FindIn(aCode, k + 1)) {
        const char16_t c = aCode[k];
        const char16_t next = k + 1 < n ? aCode[k + 1] : u'\0';
        if (c == u'\\' && (next == u'\0' || next == u'\r' || next == u'\n'))
            return true;
        if (c == u'@' && (next == u'"' || next == u'$'))
            return true;
        if (c == u'$' && next == u'@')
            return true;
    }
    return false;
}

void ReadSqlFromCodeAsWritten(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments,
                              const std::function<void(std::u16string_view)> &aLine, std::size_t aHeldLimit)
{
    using namespace CodeReading;
    {
        // Code is read token by token, its SQL written as it comes. Delphi code may turn
        // out to be a form file, read otherwise, so its lines wait for the end.
        CodeTokenStream tokens(aCode, aLanguage);
        SqlLineWriter writer(aCode, aLanguage, aCode.size(), aLine, aLanguage == CodeLanguage::CSharp);
        ParameterPass events(aLanguage, writer, aHeldLimit);
        if (ReadStatements(tokens, aLanguage, aRemoveComments, writer, events, aHeldLimit)) {
            events.Finish();
            writer.Finish();
            return;
        }
    }
    // A form file, read again from its start; its lines go on as they are known.
    CodeTokenStream tokens(aCode, aLanguage);
    SqlLineWriter writer(aCode, aLanguage, aCode.size(), aLine, true);
    ParameterPass events(aLanguage, writer, aHeldLimit);
    ReadFormFile(tokens, [&](Event &&aEvent) { events.Add(std::move(aEvent)); });
    events.Finish();
    writer.Finish();
}

} // namespace

void ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments,
                     const std::function<void(std::u16string_view)> &aLine, std::size_t aHeldLimit)
{
    // Code is read as if its line breaks were CR LF and it ended with one; most code
    // reads the same whatever its line breaks, and is read as it stands.
    if (ReadsLineBreakStyle(aCode, aLanguage))
        ReadSqlFromCodeAsWritten(WithCrLfLineBreaks(aCode), aLanguage, aRemoveComments, aLine, aHeldLimit);
    else
        ReadSqlFromCodeAsWritten(aCode, aLanguage, aRemoveComments, aLine, aHeldLimit);
}

std::vector<std::u16string> ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage,
                                            bool aRemoveComments)
{
    std::vector<std::u16string> lines;
    ReadSqlFromCode(aCode, aLanguage, aRemoveComments,
                    [&](std::u16string_view aLine) { lines.emplace_back(aLine); });
    return lines;
}

} // namespace QuodraEngine
