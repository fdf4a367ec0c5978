#include "CodeReader.h"
#include "FormFileReader.h"
#include "ParameterNaming.h"
#include "SqlLineWriter.h"
#include "StatementReader.h"

namespace QuodraEngine {

std::vector<std::u16string> ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage,
                                            bool aRemoveComments)
{
    using namespace CodeReading;
    const std::vector<CodeToken> tokens = LexCode(aCode, aLanguage);
    CodeLayout layout;
    Events events = IsFormFile(tokens, aLanguage)
                        ? ReadFormFile(tokens)
                        : ReadStatements(tokens, aLanguage, aRemoveComments, layout);
    StripQuotesAroundParameters(events);
    NameParameters(events, aLanguage);
    return WriteSqlLines(events, layout, aLanguage);
}

} // namespace QuodraEngine
