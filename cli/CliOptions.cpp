#include "CliOptions.h"

#include "CliExitCodes.h"
#include "CliOutput.h"
#include "CliUsage.h"
#include "QuodraConfig.h"
#include "TamoUtf8.h"

#include <limits>
#include <string_view>

namespace QuodraCli {

bool parseSize(const std::string &aText, std::uint64_t &aOut)
{
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < aText.size() && aText[i] >= '0' && aText[i] <= '9'; ++i) {
        if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            return false;
        value = value * 10 + static_cast<std::uint64_t>(aText[i] - '0');
    }
    if (i == 0)
        return false;
    int shift = 0;
    if (i + 1 == aText.size()) {
        const char unit = aText[i];
        shift = unit == 'K' || unit == 'k'   ? 10
                : unit == 'M' || unit == 'm' ? 20
                : unit == 'G' || unit == 'g' ? 30
                                             : -1;
        if (shift < 0)
            return false;
    } else if (i != aText.size()) {
        return false;
    }
    if (value > (std::numeric_limits<std::uint64_t>::max() >> shift))
        return false;
    aOut = value << shift;
    return true;
}

std::optional<int> ParseCommandLine(int argc, char **argv, Options &options)
{
    bool haveFile = false;
    bool noMoreOptions = false;
    TCodeStyle style = csConcat;
    std::string call; // empty: the language's default
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string &aOut) {
            if (i + 1 >= argc)
                return false;
            aOut = argv[++i];
            return true;
        };
        if (!noMoreOptions && arg == "--help") {
            const std::string help = std::string(kUsageText) + "\n" + kHelpText;
            writeOut(help.data(), help.size());
            finishOutput();
            return kConverted;
        } else if (!noMoreOptions && arg == "--version") {
            const std::string version = std::string("quodra-convert ") + QUODRA_VERSION_TEXT + "\n";
            writeOut(version.data(), version.size());
            finishOutput();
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
            std::string name;
            if (!value(name))
                return usageError("--style needs a value");
            const auto parsed = QuodraEngine::ParseCodeStyle(name);
            if (!parsed)
                return usageError("unknown style '" + name + "'");
            style = *parsed;
        } else if (!noMoreOptions && arg == "--call") {
            if (!value(call))
                return usageError("--call needs a text");
        } else if (!noMoreOptions && arg == "--keywords") {
            if (!value(options.keywords))
                return usageError("--keywords needs a file");
        } else if (!noMoreOptions && arg == "--remove-comments") {
            options.conversion.OdstranitKomentare = true;
        } else if (!noMoreOptions && arg == "--plus-at-start") {
            options.conversion.PridavatPlusNaZacatek = true;
        } else if (!noMoreOptions && arg == "--recognize-sql") {
            options.conversion.RozpoznavatSQL = true;
        } else if (!noMoreOptions && arg == "--smart") {
            options.conversion.ChytreCteni = true;
        } else if (!noMoreOptions && arg == "--classify") {
            options.classify = true;
        } else if (!noMoreOptions && arg == "--crlf") {
            options.crlf = true;
        } else if (!noMoreOptions && arg == "--max-input") {
            std::string size;
            if (!value(size))
                return usageError("--max-input needs a size");
            if (!parseSize(size, options.maxInput))
                return usageError("invalid size '" + size + "'");
        } else if (!noMoreOptions && arg == "--") {
            noMoreOptions = true;
        } else if (!noMoreOptions && arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + std::string(arg) + "'");
        } else {
            if (haveFile)
                return usageError("more than one input file");
            haveFile = true;
            if (arg != "-")
                options.file = std::string(arg);
        }
    }

    if (style == csVerbatim && !options.csharpTarget)
        return usageError("Delphi has no verbatim strings: --style verbatim needs --target csharp");
    // The style and the call shape the code of the language written out.
    (options.csharpTarget ? options.conversion.CSharpStyle : options.conversion.DelphiStyle) = style;
    (options.csharpTarget ? options.conversion.CSharpCall : options.conversion.DelphiCall) =
        Tamo::Utf8ToUtf16(call);

    return std::nullopt;
}

} // namespace QuodraCli
