/*
 * Reads the quodra-convert command line into Options in a single pass. Each option that takes a
 * value consumes the argument after it. --help and --version write to standard output and end the
 * run with kConverted, and any malformed argument ends it with the status from UsageError. --style
 * and --call are gathered during the pass and only stored after it, into the language --target
 * chose, so these options may come in any order.
 */
#include "CliOptions.h"

#include "CliExitCodes.h"
#include "CliOutput.h"
#include "CliUsage.h"
#include "QuodraConfig.h"
#include "TamoUtf8.h"

#include <limits>
#include <string_view>

namespace QuodraCli {

// Accepts decimal digits followed by at most one suffix letter, the last character, each suffix a
// power of 1024: "64M" gives 64 << 20 = 67108864 and "512" gives 512. "", "M", "1.5M", "12MB" and
// "-1" are refused, and on a refusal aOut keeps its old value.
bool ParseSize(const std::string &aText, std::uint64_t &aOut)
{
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < aText.size() && aText[i] >= '0' && aText[i] <= '9'; ++i) {
        // Checked before multiplying: once value exceeds (max − 9) / 10, appending any digit could
        // pass the 64-bit maximum, so the text is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            return false;
        value = value * 10 + static_cast<std::uint64_t>(aText[i] - '0');
    }
    if (i == 0)
        return false;
    int shift = 0;
    // A suffix is only looked for as the very last character; any other character after the digits
    // fails below.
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
    // The shift must not push bits off the top: with G, value may be at most max >> 30. With no
    // suffix the shift is 0 and this always passes.
    if (value > (std::numeric_limits<std::uint64_t>::max() >> shift))
        return false;
    aOut = value << shift;
    return true;
}

std::optional<int> ParseCommandLine(int aArgc, char **aArgv, Options &aOptions)
{
    bool haveFile = false;
    bool noMoreOptions = false;
    TCodeStyle style = csConcat;
    // Stays empty unless --call is given, and is stored converted to UTF-16 after the loop.
    std::string call; // empty: the language's default
    for (int i = 1; i < aArgc; ++i) {
        const std::string_view arg = aArgv[i];
        // Takes the following argument as the option's value and advances i so the loop does not
        // read it again. It fails only when the option is the last argument, so a value that
        // starts with '-' is still taken.
        const auto value = [&](std::string &aOut) {
            if (i + 1 >= aArgc)
                return false;
            aOut = aArgv[++i];
            return true;
        };
        // Every option test first checks noMoreOptions, so after "--" every argument, "--help"
        // included, counts as the input file.
        if (!noMoreOptions && arg == "--help") {
            const std::string help = std::string(kUsageText) + "\n" + kHelpText;
            WriteOut(help.data(), help.size());
            FinishOutput();
            // The run ends here with status 0; FinishOutput throws WriteFailed when standard
            // output could not be written.
            return kConverted;
        } else if (!noMoreOptions && arg == "--version") {
            const std::string version = std::string("quodra-convert ") + QUODRA_VERSION_TEXT + "\n";
            WriteOut(version.data(), version.size());
            FinishOutput();
            return kConverted;
        } else if (!noMoreOptions && arg == "--kind") {
            std::string kind;
            if (!value(kind))
                return UsageError("--kind needs a value");
            if (kind == "auto")
                aOptions.Kind = skAuto;
            else if (kind == "sql")
                aOptions.Kind = skSQL2Language;
            else if (kind == "delphi")
                aOptions.Kind = skDelphi2SQL;
            else if (kind == "csharp")
                aOptions.Kind = skCSharp2SQL;
            else if (kind == "none")
                aOptions.Kind = skNone;
            else
                return UsageError("unknown kind '" + kind + "'");
        } else if (!noMoreOptions && arg == "--target") {
            std::string target;
            if (!value(target))
                return UsageError("--target needs a value");
            if (target != "delphi" && target != "csharp")
                return UsageError("unknown target '" + target + "'");
            // A repeated --target, like any repeated option, leaves the last one in force.
            aOptions.CSharpTarget = target == "csharp";
        } else if (!noMoreOptions && arg == "--style") {
            std::string name;
            if (!value(name))
                return UsageError("--style needs a value");
            const auto parsed = QuodraEngine::ParseCodeStyle(name);
            if (!parsed)
                return UsageError("unknown style '" + name + "'");
            style = *parsed;
        } else if (!noMoreOptions && arg == "--call") {
            if (!value(call))
                return UsageError("--call needs a text");
        } else if (!noMoreOptions && arg == "--keywords") {
            if (!value(aOptions.Keywords))
                return UsageError("--keywords needs a file");
        } else if (!noMoreOptions && arg == "--remove-comments") {
            aOptions.Conversion.OdstranitKomentare = true;
        } else if (!noMoreOptions && arg == "--plus-at-start") {
            aOptions.Conversion.PridavatPlusNaZacatek = true;
        } else if (!noMoreOptions && arg == "--recognize-sql") {
            aOptions.Conversion.RozpoznavatSQL = true;
        } else if (!noMoreOptions && arg == "--smart") {
            aOptions.Conversion.ChytreCteni = true;
        } else if (!noMoreOptions && arg == "--classify") {
            aOptions.Classify = true;
        } else if (!noMoreOptions && arg == "--crlf") {
            aOptions.Crlf = true;
        } else if (!noMoreOptions && arg == "--max-input") {
            std::string size;
            if (!value(size))
                return UsageError("--max-input needs a size");
            if (!ParseSize(size, aOptions.MaxInput))
                return UsageError("invalid size '" + size + "'");
        } else if (!noMoreOptions && arg == "--") {
            noMoreOptions = true;
        } else if (!noMoreOptions && arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + std::string(arg) + "'");
        } else {
            if (haveFile)
                return UsageError("more than one input file");
            haveFile = true;
            // "-" leaves File unset, which means standard input. A second input, even a second
            // "-", is still refused above.
            if (arg != "-")
                aOptions.File = std::string(arg);
        }
    }

    // Checked after the pass, so the two options are matched whatever their order.
    if (style == csVerbatim && !aOptions.CSharpTarget)
        return UsageError("Delphi has no verbatim strings: --style verbatim needs --target csharp");
    // The style and the call shape the code of the language written out.
    (aOptions.CSharpTarget ? aOptions.Conversion.CSharpStyle : aOptions.Conversion.DelphiStyle) = style;
    (aOptions.CSharpTarget ? aOptions.Conversion.CSharpCall : aOptions.Conversion.DelphiCall) =
        Tamo::Utf8ToUtf16(call);

    // No exit status: the caller goes on to convert.
    return std::nullopt;
}

} // namespace QuodraCli
