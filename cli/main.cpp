// quodra-convert: the transformation engine on the command line.

#include "CodeStyle.h"
#include "Conversion.h"
#include "QuodraConfig.h"
#include "StandardStreams.h"
#include "TStringList.h"
#include "TamoDataFiles.h"
#include "TamoException.h"
#include "TamoExecutable.h"
#include "TamoUtf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr int kConverted = 0;
constexpr int kNothing = 1;
constexpr int kUsage = 2;
constexpr int kUnreadable = 3;
constexpr int kUnwritable = 4;

// Larger inputs are refused before they are read whole: with the text held in UTF-16
// and the engine's working memory, that is about as much as a desktop can spare.
constexpr std::uint64_t kDefaultMaxInput = 256ULL << 20;
// A keyword list is a few kilobytes; anything far larger is not one.
constexpr std::uint64_t kMaxKeywordFile = 1ULL << 20;

const char *const kUsageText =
    "Usage: quodra-convert [--kind auto|sql|delphi|csharp|none] [--target delphi|csharp]\n"
    "                      [--remove-comments] [--plus-at-start] [--recognize-sql]\n"
    "                      [--style concat|breaks|lines|multiline|verbatim] [--call TEXT]\n"
    "                      [--smart] [--keywords FILE] [--classify] [--crlf]\n"
    "                      [--max-input BYTES] [FILE | -]\n";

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
    "  --max-input BYTES   refuse a larger input (default 256M; K, M, G suffixes)\n"
    "  --help, --version   this text, the version\n"
    "\n"
    "Exit status: 0 converted or classified, 1 nothing converted, 2 usage error,\n"
    "3 an input or keyword file that cannot be read, an input larger than the\n"
    "limit, a keyword file that is not a regular file of at most 1 MiB, or out of\n"
    "memory, 4 the output cannot be written (disk full, closed pipe).\n";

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
    std::uint64_t maxInput = kDefaultMaxInput;
};

// A byte count with an optional binary suffix K, M or G; false when it is not one.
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

// Thrown when the output cannot be written.
struct WriteFailed
{
    int error;
};

// Writes to standard output, failing loudly: a full disk or a closed pipe is an error.
void writeOut(const char *aData, std::size_t aSize)
{
    if (aSize > 0 && std::fwrite(aData, 1, aSize, stdout) != aSize)
        throw WriteFailed{errno};
}

void finishOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw WriteFailed{errno};
}

// Encodes converted UTF-16 text as UTF-8 in slices, every line break (CR LF, CR or
// LF) written as aLineEnd, and passes each slice on.
class Utf8Writer
{
public:
    explicit Utf8Writer(std::string_view aLineEnd) : FLineEnd(aLineEnd) {}

    void Write(std::u16string_view aText)
    {
        constexpr std::size_t kSlice = 1 << 15;
        std::size_t from = 0;
        while (from < aText.size()) {
            std::size_t to = std::min(aText.size(), from + kSlice);
            // A slice keeps a surrogate pair and a CR LF whole.
            if (to < aText.size() &&
                ((aText[to - 1] >= 0xD800 && aText[to - 1] <= 0xDBFF) || aText[to - 1] == u'\r'))
                ++to;
            writeOut(FBytes.data(), encode(aText.substr(from, to - from)));
            from = to;
        }
    }

private:
    // Encodes aText into FBytes; returns the number of bytes.
    std::size_t encode(std::u16string_view aText)
    {
        // At most three bytes a unit: a lone CR may become CR LF. Grown only, so that
        // the buffer is not cleared again for every slice.
        if (FBytes.size() < aText.size() * 3)
            FBytes.resize(aText.size() * 3);
        char *o = FBytes.data();
        const std::size_t n = aText.size();
        std::size_t i = 0;
        while (i < n) {
            // Four units at a time while all are ASCII from U+000E on (no line break).
            while (i + 4 <= n) {
                std::uint64_t word;
                std::memcpy(&word, aText.data() + i, 8);
                if (((word | (word - 0x000E000E000E000EULL)) & 0xFF80FF80FF80FF80ULL) != 0)
                    break;
                for (int k = 0; k < 4; ++k)
                    o[k] = static_cast<char>(aText[i + k]);
                o += 4;
                i += 4;
            }
            if (i == n)
                break;
            char32_t cp = aText[i];
            if (cp < 0x80 && cp != u'\r' && cp != u'\n') {
                *o++ = static_cast<char>(cp);
                ++i;
                continue;
            }
            if (cp == u'\r' || cp == u'\n') {
                i += cp == u'\r' && i + 1 < n && aText[i + 1] == u'\n' ? 2 : 1;
                std::memcpy(o, FLineEnd.data(), FLineEnd.size());
                o += FLineEnd.size();
                continue;
            }
            ++i;
            if (cp >= 0xD800 && cp <= 0xDBFF && i < n && aText[i] >= 0xDC00 && aText[i] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (aText[i] - 0xDC00);
                ++i;
            } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                cp = 0xFFFD;
            }
            if (cp < 0x800) {
                *o++ = static_cast<char>(0xC0 | (cp >> 6));
                *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                *o++ = static_cast<char>(0xE0 | (cp >> 12));
                *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                *o++ = static_cast<char>(0xF0 | (cp >> 18));
                *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        return static_cast<std::size_t>(o - FBytes.data());
    }

    std::string_view FLineEnd;
    std::string FBytes;
};

enum class ReadOutcome
{
    Read,
    Unreadable,
    TooLarge
};

// Reads a whole stream in blocks, giving up once it holds more than aLimit bytes, so
// that an endless input cannot exhaust the memory. aSizeHint sizes the first block.
ReadOutcome readAll(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint, std::string &aBytes)
{
    const std::uint64_t cap = aLimit + 1; // one byte more shows that the limit is passed
    std::size_t used = 0;
    aBytes.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(cap, std::max<std::uint64_t>(aSizeHint + 1, 1 << 16))));
    for (;;) {
        if (used == aBytes.size()) {
            if (used >= cap)
                return ReadOutcome::TooLarge;
            aBytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(cap, std::uint64_t(used) * 2)));
        }
        const std::size_t got = std::fread(aBytes.data() + used, 1, aBytes.size() - used, aStream);
        used += got;
        if (got == 0 || used < aBytes.size()) {
            if (std::ferror(aStream))
                return ReadOutcome::Unreadable;
            if (std::feof(aStream))
                break;
        }
    }
    if (used > aLimit)
        return ReadOutcome::TooLarge;
    aBytes.resize(used);
    return ReadOutcome::Read;
}

} // namespace

int run(int argc, char **argv);

int main(int argc, char **argv)
{
    PrepareStandardStreams();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::cerr << "quodra-convert: out of memory\n";
        return kUnreadable;
    } catch (const WriteFailed &failure) {
        std::cerr << "quodra-convert: cannot write the output: " << std::strerror(failure.error) << "\n";
        return kUnwritable;
    }
}

int run(int argc, char **argv)
{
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
            options.file = arg == "-" ? std::string() : std::string(arg);
        }
    }

    if (options.style == csVerbatim && !options.csharpTarget)
        return usageError("Delphi has no verbatim strings: --style verbatim needs --target csharp");

    const std::string keywordFile = options.keywords.empty()
                                        ? Tamo::FindDataFile(Tamo::ExecutableFolder(), "SQLkeywords.txt")
                                        : options.keywords;
    {
        // Only a regular file of bounded size: a device or a pipe could be read forever.
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(keywordFile, error);
        const std::uintmax_t size = regular ? std::filesystem::file_size(keywordFile, error) : 0;
        if (regular && !error && size > kMaxKeywordFile) {
            std::cerr << "quodra-convert: the keyword file '" << keywordFile << "' is larger than 1 MiB\n";
            return kUnreadable;
        }
        if (!regular && std::filesystem::exists(keywordFile, error)) {
            std::cerr << "quodra-convert: the keyword file '" << keywordFile << "' is not a regular file\n";
            return kUnreadable;
        }
    }
    TStringList keywords;
    try {
        keywords.LoadFromFile(keywordFile);
    } catch (const std::bad_alloc &) {
        throw;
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
    {
        const std::string name =
            options.file.empty() ? std::string("standard input") : "'" + options.file + "'";
        std::uint64_t sizeHint = 0;
        std::FILE *stream = stdin;
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(nullptr, &std::fclose);
        if (options.file.empty())
            sizeHint = StandardInputFileSize(); // a file given as standard input
        if (!options.file.empty()) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(options.file, error)) {
                std::cerr << "quodra-convert: cannot read the input file " << name << "\n";
                return kUnreadable;
            }
            sizeHint = std::filesystem::file_size(options.file, error);
            if (!error && sizeHint > options.maxInput)
                sizeHint = options.maxInput + 1; // refused below without reading it all
            file.reset(std::fopen(options.file.c_str(), "rb"));
            if (!file) {
                std::cerr << "quodra-convert: cannot read the input file " << name << "\n";
                return kUnreadable;
            }
            stream = file.get();
        }
        switch (readAll(stream, options.maxInput, sizeHint, bytes)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Unreadable:
            std::cerr << "quodra-convert: cannot read the input " << name << "\n";
            return kUnreadable;
        case ReadOutcome::TooLarge:
            std::cerr << "quodra-convert: the input " << name << " is larger than " << options.maxInput
                      << " bytes (see --max-input)\n";
            return kUnreadable;
        }
    }
    // The text is held once, in UTF-16; the bytes go as soon as it is decoded.
    const std::u16string text = TStringList::DecodeBytes(bytes);
    std::string().swap(bytes);

    if (options.classify) {
        // What the clipboard watcher shows: the kind of the trimmed text.
        const std::u16string_view trimmed = QuodraEngine::Trimmed(text);
        const TSmerKonverze kind = trimmed.empty() ? skNone : converter.Classify(trimmed, conversion);
        const std::string line = std::string(kindName(kind)) + (options.crlf ? "\r\n" : "\n");
        writeOut(line.data(), line.size());
        finishOutput();
        return kConverted;
    }

    Utf8Writer writer(options.crlf ? "\r\n" : "\n");
    const TSmerKonverze kind =
        converter.ConvertText(text, options.kind, options.csharpTarget ? plCSharp : plPascal, conversion,
                              [&](std::u16string_view aPiece) { writer.Write(aPiece); });
    if (kind == skNone)
        return kNothing;
    finishOutput();
    return kConverted;
}
