/*
 * Holds the program's usage synopsis and help text, and the one routine that reports a wrong
 * command line. UsageError writes a message followed by the synopsis to standard error and hands
 * back kUsage for the caller to return as the exit status.
 */
#include "CliUsage.h"

#include "CliExitCodes.h"

#include <iostream>

namespace QuodraCli {

// The synopsis printed after every usage error; continuation lines are indented to line up under
// the first option.
const char *const kUsageText =
    "Usage: quodra-convert [--kind auto|sql|delphi|csharp|none] [--target delphi|csharp]\n"
    "                      [--remove-comments] [--plus-at-start] [--recognize-sql]\n"
    "                      [--style concat|breaks|lines|multiline|verbatim] [--call TEXT]\n"
    "                      [--smart] [--keywords FILE] [--classify] [--crlf]\n"
    "                      [--max-input BYTES] [FILE | -]\n";

// The exit-status paragraph describes when kConverted, kNothing, kUsage, kUnreadable and
// kUnwritable are returned, so its numbers have to change together with those constants. The 1 MiB
// mentioned there is kMaxKeywordFile in CliRun.cpp.
const char *const kHelpText =
    "Converts SQL into Delphi or C# string-building code and such code back into SQL.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes UTF-8.\n"
    "\n"
    "  --kind KIND         auto (default), sql, delphi, csharp or none\n"
    "  --target LANG       output after SQL conversion: delphi (default) or csharp\n"
    "  --remove-comments   drop comments instead of carrying them over\n"
    "  --plus-at-start     put the concatenation plus at the start of lines\n"
    "  --recognize-sql     accept a text only when it is SQL: when it contains SQL\n"
    "                      keywords, or with --smart when it reads as statements\n"
    "  --style STYLE       shape of the code written from SQL: concat (default; one\n"
    "                      literal per line, a space where each break was), breaks\n"
    "                      (literals joined by line breaks), lines (one call per line),\n"
    "                      multiline (Delphi 12 ''' / C# 11 raw string), verbatim\n"
    "                      (C# @\"...\" string; not with --target delphi)\n"
    "  --call TEXT         what the lines style writes before each literal\n"
    "                      (default SQL.Add( in Delphi, sb.AppendLine( in C#)\n"
    "  --smart             read real Delphi and C# code: every literal form, the code\n"
    "                      around the literals dropped, spliced values as parameters\n"
    "  --keywords FILE     keyword list (default: SQLkeywords.txt beside the program,\n"
    "                      else in ../share/quodra/ relative to it)\n"
    "  --classify          print only the kind of the text\n"
    "  --crlf              end output lines with CR LF instead of LF\n"
    "  --max-input BYTES   refuse a larger input (default 256M; K, M, G suffixes)\n"
    "  --help, --version   this text, the version\n"
    "\n"
    "Exit status: 0 converted or classified, 1 nothing converted, 2 usage error,\n"
    "3 an input or keyword file that cannot be read, an input larger than the\n"
    "limit, a keyword file that is not a regular file of at most 1 MiB, or out of\n"
    "memory, 4 the output cannot be written (disk full, closed pipe).\n";

// Writes only to standard error, so nothing reaches the converted output on standard output.
int UsageError(const std::string &aMessage)
{
    std::cerr << "quodra-convert: " << aMessage << "\n" << kUsageText;
    return kUsage;
}

} // namespace QuodraCli
