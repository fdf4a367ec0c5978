/*
 * Reads the SQL that Delphi or C# string-building code produces, streaming its statements first
 * and, if ReadStatements returns false, lexing the whole code and reading it as a form file.
 * Either way a ParameterPass feeds a SqlLineWriter, the events are finished first, and then the
 * writer hands its lines to aLine.
 */
#include "CodeReader.h"
#include "CodeTokenStream.h"
#include "FormFileReader.h"
#include "ParameterNaming.h"
#include "SqlLineWriter.h"
#include "StatementReader.h"

namespace QuodraEngine {

void ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments,
                     const std::function<void(std::u16string_view)> &aLine)
{
    using namespace CodeReading;
    {
        // Code is read token by token, its SQL written as it comes.
        CodeTokenStream tokens(aCode, aLanguage);
        SqlLineWriter writer(aLanguage, aCode.size());
        ParameterPass events(aLanguage, writer);
        // On a false result neither Finish runs, so nothing from this attempt reaches aLine, and
        // the fallback starts with fresh objects once this block ends.
        if (ReadStatements(tokens, aLanguage, aRemoveComments, writer, events)) {
            events.Finish();
            writer.Finish(aLine);
            return;
        }
    }
    // A form file, read as a whole.
    SqlLineWriter writer(aLanguage, aCode.size());
    ParameterPass events(aLanguage, writer);
    const std::vector<CodeToken> tokens = LexCode(aCode, aLanguage);
    for (Event &event : ReadFormFile(tokens))
        events.Add(std::move(event));
    events.Finish();
    writer.Finish(aLine);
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
