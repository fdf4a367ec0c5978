// quodra-convert: the transformation engine on the command line.

#include "CodeStyle.h"
#include "Conversion.h"
#include "QuodraConfig.h"
#include "TamoDataFiles.h"
#include "TamoException.h"
#include "TamoUtils.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kConverted = 0;
constexpr int kNothing = 1;
constexpr int kUsage = 2;
constexpr int kUnreadable = 3;

const char *const kUsageText =
    "Usage: quodra-convert [--kind auto|sql|delphi|csharp|none] [--target delphi|csharp]\n"
    "                      [--remove-comments] [--plus-at-start] [--recognize-sql]\n"
    "                      [--style concat|breaks|lines|multiline|verbatim] [--call TEXT]\n"
    "                      [--smart] [--keywords FILE] [--classify] [--crlf] [FILE | -]\n";

const char *const kHelpText =
    "Converts SQL into Delphi or C# string-building code and such code back into SQL.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes UTF-8.\n"
    "\n"
    "  --kind KIND         auto (default), sql, delphi, csharp or none\n"
    "  --target LANG       output after SQL conversion: delphi (default) or csharp\n"
    "  --remove-comments   drop comments instead of carrying them over\n"
    "  --plus-at-start     put the concatenation plus at the start of lines\n"
    "  --recognize-sql     accept a text only when it contains SQL keywords\n"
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
    "  --help, --version   this text, the version\n"
    "\n"
    "Exit status: 0 converted or classified, 1 nothing converted, 2 usage error,\n"
    "3 an input or keyword file that cannot be read.\n";

int usageError(const std::string &aMessage)
{
    std::cerr << "quodra-convert: " << aMessage << "\n" << kUsageText;
    return kUsage;
}

const char *kindName(TSmerKonverze aKind)
{
    switch (aKind) {
    case skNone:
        return "skNone";
    case skAuto:
        return "skAuto";
    case skSQL2Language:
        return "skSQL2Language";
    case skDelphi2SQL:
        return "skDelphi2SQL";
    case skCSharp2SQL:
        return "skCSharp2SQL";
    }
    return "skNone";
}

struct Options
{
    TSmerKonverze kind = skAuto;
    bool csharpTarget = false;
    bool removeComments = false;
    bool plusAtStart = false;
    bool recognizeSql = false;
    bool smart = false;
    bool classify = false;
    bool crlf = false;
    TCodeStyle style = csConcat;
    std::string call; // empty: the language's default
    std::string keywords;
    std::string file; // empty: standard input
};

} // namespace

int main(int argc, char **argv)
{
    Tamo::TuneAllocatorForLargeTexts();
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    Options options;
    bool haveFile = false;
    bool noMoreOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string &aOut) {
            if (i + 1 >= argc)
                return false;
            aOut = argv[++i];
            return true;
        };
        if (!noMoreOptions && arg == "--help") {
            std::cout << kUsageText << "\n" << kHelpText;
            return kConverted;
        } else if (!noMoreOptions && arg == "--version") {
            std::cout << "quodra-convert " << QUODRA_VERSION_TEXT << "\n";
            return kConverted;
        } else if (!noMoreOptions && arg == "--kind") {
            std::string kind;
            if (!value(kind))
                return usageError("--kind needs a value");
            if (kind == "auto")
                options.kind = skAuto;
            else if (kind == "sql")
                options.kind = skSQL2Language;
            else if (kind == "delphi")
                options.kind = skDelphi2SQL;
            else if (kind == "csharp")
                options.kind = skCSharp2SQL;
            else if (kind == "none")
                options.kind = skNone;
            else
                return usageError("unknown kind '" + kind + "'");
        } else if (!noMoreOptions && arg == "--target") {
            std::string target;
            if (!value(target))
                return usageError("--target needs a value");
            if (target != "delphi" && target != "csharp")
                return usageError("unknown target '" + target + "'");
            options.csharpTarget = target == "csharp";
        } else if (!noMoreOptions && arg == "--style") {
            std::string style;
            if (!value(style))
                return usageError("--style needs a value");
            const auto parsed = QuodraEngine::ParseCodeStyle(style);
            if (!parsed)
                return usageError("unknown style '" + style + "'");
            options.style = *parsed;
        } else if (!noMoreOptions && arg == "--call") {
            if (!value(options.call))
                return usageError("--call needs a text");
        } else if (!noMoreOptions && arg == "--keywords") {
            if (!value(options.keywords))
                return usageError("--keywords needs a file");
        } else if (!noMoreOptions && arg == "--remove-comments") {
            options.removeComments = true;
        } else if (!noMoreOptions && arg == "--plus-at-start") {
            options.plusAtStart = true;
        } else if (!noMoreOptions && arg == "--recognize-sql") {
            options.recognizeSql = true;
        } else if (!noMoreOptions && arg == "--smart") {
            options.smart = true;
        } else if (!noMoreOptions && arg == "--classify") {
            options.classify = true;
        } else if (!noMoreOptions && arg == "--crlf") {
            options.crlf = true;
        } else if (!noMoreOptions && arg == "--") {
            noMoreOptions = true;
        } else if (!noMoreOptions && arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + std::string(arg) + "'");
        } else {
            if (haveFile)
                return usageError("more than one input file");
            haveFile = true;
            options.file = arg == "-" ? std::string() : std::string(arg);
        }
    }

    if (options.style == csVerbatim && !options.csharpTarget)
        return usageError("Delphi has no verbatim strings: --style verbatim needs --target csharp");

    const std::string keywordFile = options.keywords.empty()
                                        ? Tamo::FindDataFile(Tamo::ExecutableFolder(), "SQLkeywords.txt")
                                        : options.keywords;
    TStringList keywords;
    try {
        keywords.LoadFromFile(keywordFile);
    } catch (const std::exception &) {
        std::cerr << "quodra-convert: cannot read the keyword file '" << keywordFile << "'\n";
        return kUnreadable;
    }
    const QuodraEngine::SqlConverter converter(keywords);
    QuodraEngine::ConversionOptions conversion;
    conversion.OdstranitKomentare = options.removeComments;
    conversion.PridavatPlusNaZacatek = options.plusAtStart;
    conversion.RozpoznavatSQL = options.recognizeSql;
    // The style and the call shape the code of the language written out.
    const std::u16string call = Tamo::Utf8ToUtf16(options.call);
    if (options.csharpTarget) {
        conversion.CSharpStyle = options.style;
        conversion.CSharpCall = call;
    } else {
        conversion.DelphiStyle = options.style;
        conversion.DelphiCall = call;
    }
    conversion.ChytreCteni = options.smart;

    std::string bytes;
    if (!options.file.empty()) {
        std::error_code error;
        std::ifstream in(options.file, std::ios::binary);
        if (!std::filesystem::is_regular_file(options.file, error) || !in) {
            std::cerr << "quodra-convert: cannot read the input file '" << options.file << "'\n";
            return kUnreadable;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::cerr << "quodra-convert: cannot read the input file '" << options.file << "'\n";
            return kUnreadable;
        }
    } else {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const std::u16string text = TStringList::DecodeBytes(bytes);
    bytes.clear();
    bytes.shrink_to_fit();

    if (options.classify) {
        // What the clipboard watcher shows: the kind of the trimmed text.
        const std::u16string trimmed(QuodraEngine::Trimmed(text));
        const TSmerKonverze kind = trimmed.empty() ? skNone : converter.Classify(trimmed, conversion);
        std::cout << kindName(kind) << (options.crlf ? "\r\n" : "\n");
        return kConverted;
    }

    const QuodraEngine::ConversionResult result = converter.Convert(text, options.kind, conversion);
    const QuodraEngine::Lines *output = nullptr;
    if (result.Kind == skSQL2Language)
        output = options.csharpTarget ? &result.CilCSharp : &result.CilDelphi;
    else if (result.Kind == skDelphi2SQL || result.Kind == skCSharp2SQL)
        output = &result.CilSQL;
    if (!output)
        return kNothing;

    const char *lineEnd = options.crlf ? "\r\n" : "\n";
    std::string out;
    for (const auto &line : *output) {
        out += Tamo::Utf16ToUtf8(line);
        out += lineEnd;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return kConverted;
}
