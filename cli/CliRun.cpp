/*
 * Carries out one run: it checks and loads the keyword list, builds the SQL converter from it,
 * reads the whole input into UTF-16 text, and then either classifies or converts it. The order
 * matters: a bad keyword file ends the run with kUnreadable before any input is read, and the
 * engine sees the input only once it has been read in full. In classify mode the verdict's name is
 * written as a single line. Otherwise the engine hands each converted piece to a sink lambda that
 * feeds a Utf8Writer, and FinishOutput runs only after a conversion that produced something. A
 * WriteFailed thrown while writing is not caught here and passes on to the caller.
 */
#include "CliRun.h"

#include "CliExitCodes.h"
#include "CliInput.h"
#include "CliOutput.h"
#include "StandardStreams.h"
#include "TStringList.h"
#include "TamoDataFiles.h"
#include "TamoExecutable.h"
#include "TamoPlatform.h"
#include "TamoUtf8.h"
#include "TamoUtf8Path.h"
#include "engine/ConversionRequest.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace QuodraCli {

namespace {

// A keyword list is a few kilobytes; anything far larger is not one.
constexpr std::uint64_t kMaxKeywordFile = 1ULL << 20;

// Gives the enumerator's own spelling for the --classify line; any value outside the five cases
// falls through to "skNone".
const char *KindName(TSmerKonverze aKind)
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

} // namespace

int Run(const Options &aOptions)
{
    // Without --keywords, the list is searched for beside the executable by FindDataFile; a given
    // path is used exactly as written.
    const std::string keywordFile = aOptions.Keywords.empty()
                                        ? Tamo::FindDataFile(Tamo::ExecutableFolder(), "SQLkeywords.txt")
                                        : aOptions.Keywords;
    {
        // Only a regular file of bounded size: a device or a pipe could be read forever.
        std::error_code error;
        const std::filesystem::path path = Tamo::Utf8Path(keywordFile);
        const bool regular = std::filesystem::is_regular_file(path, error);
        // The size is asked for only when the path is a regular file. If file_size fails, error is
        // set, the limit check below is skipped and LoadFromFile is left to report the problem.
        const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
        if (regular && !error && size > kMaxKeywordFile) {
            std::cerr << "quodra-convert: the keyword file '" << keywordFile << "' is larger than 1 MiB\n";
            return kUnreadable;
        }
        // A missing path passes both checks, because exists returns false, and is then reported by
        // the failing LoadFromFile; only an existing path that is not a regular file is refused
        // here.
        if (!regular && std::filesystem::exists(path, error)) {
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

    // The text is held once, in UTF-16, decoded as it is read.
    InputText text;
    {
        // The name used in every input message: the file name in quotes, or "standard input".
        const std::string name = aOptions.File ? "'" + *aOptions.File + "'" : std::string("standard input");
        std::uint64_t sizeHint = 0;
        std::FILE *stream = stdin;
        // Owns an opened input file so that fclose runs on every return path below; it stays empty
        // when reading stdin, which must not be closed.
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(nullptr, &std::fclose);
        // sizeHint lets ReadText size its buffer up front; 0 stands for an unknown size.
        if (!aOptions.File)
            sizeHint = StandardInputFileSize(); // a file given as standard input
        if (aOptions.File) {
            // An empty name (an unset variable in a script) is no file, never standard input.
            std::error_code error;
            const std::filesystem::path path = Tamo::Utf8Path(*aOptions.File);
            if (aOptions.File->empty() || !std::filesystem::is_regular_file(path, error)) {
                std::cerr << "quodra-convert: cannot read the input file " << name << "\n";
                return kUnreadable;
            }
            // A failed size query resets the hint to 0 rather than stopping the run; the open
            // below decides whether the file is readable.
            sizeHint = std::filesystem::file_size(path, error);
            if (error)
                sizeHint = 0;
            file.reset(Tamo::Platform::OpenFileForReading(path));
            if (!file) {
                std::cerr << "quodra-convert: cannot read the input file " << name << "\n";
                return kUnreadable;
            }
            // stream moves from stdin to the file only after the open succeeded.
            stream = file.get();
        }
        // Both failing outcomes end the run with kUnreadable, each with its own message; the size
        // limit is MaxInput from --max-input.
        switch (ReadText(stream, aOptions.MaxInput, sizeHint, text)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Unreadable:
            std::cerr << "quodra-convert: cannot read the input " << name << "\n";
            return kUnreadable;
        case ReadOutcome::TooLarge:
            std::cerr << "quodra-convert: the input " << name << " is larger than " << aOptions.MaxInput
                      << " bytes (see --max-input)\n";
            return kUnreadable;
        }
    }
    QuodraEngine::ConversionRequest request;
    // request.Text is a view into the buffer that text owns, so text has to outlive both engine
    // calls below.
    request.Text = text.View();
    request.Options = aOptions.Conversion;
    if (aOptions.Classify) {
        // What the clipboard watcher shows: the kind of the trimmed text.
        request.Classify = true;
        request.Convert = false;
        const TSmerKonverze kind = QuodraEngine::Run(converter, request).Verdict;
        // For example, skAuto with --crlf gives the line "skAuto\r\n".
        const std::string line = std::string(KindName(kind)) + (aOptions.Crlf ? "\r\n" : "\n");
        WriteOut(line.data(), line.size());
        FinishOutput();
        return kConverted;
    }

    // The writer keeps a string_view of the line end; both choices are string literals, so the
    // view stays valid for the whole run.
    Utf8Writer writer(aOptions.Crlf ? "\r\n" : "\n");
    request.Kind = aOptions.Kind;
    request.SinkLanguage = aOptions.CSharpTarget ? plCSharp : plPascal;
    // The engine calls this sink for each converted piece; the writer encodes it and writes it out
    // at once, so output can begin before the conversion ends.
    request.Sink = [&](std::u16string_view aPiece) {
        writer.Write(aPiece);
    };
    // A result of kind skNone means nothing was converted: the run exits with kNothing and
    // FinishOutput is not called.
    if (QuodraEngine::Run(converter, request).Kind == skNone)
        return kNothing;
    FinishOutput();
    return kConverted;
}

} // namespace QuodraCli
