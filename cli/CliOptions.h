#pragma once

// The command line of quodra-convert read into options.

#include "ConversionOptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QuodraCli {

// Larger inputs are refused before they are read whole: with the text held in UTF-16
// and the engine's working memory, that is about as much as a desktop can spare.
constexpr std::uint64_t kDefaultMaxInput = 256ULL << 20;

/// What the command line asked for.
struct Options
{
    TSmerKonverze kind = skAuto;
    bool csharpTarget = false;
    /// The conversion's options, the same struct the window fills; --style and --call
    /// set those of the target language.
    QuodraEngine::ConversionOptions conversion;
    bool classify = false;
    bool crlf = false;
    std::string keywords;
    std::optional<std::string> file; // none, or "-": standard input; an empty name is a file name
    std::uint64_t maxInput = kDefaultMaxInput;
};

/// A byte count with an optional binary suffix K, M or G; false when it is not one.
bool parseSize(const std::string &aText, std::uint64_t &aOut);

/// Reads the arguments into options. Returns the exit status when the program ends
/// here (--help, --version, a usage error), nothing when the conversion is to run.
std::optional<int> ParseCommandLine(int argc, char **argv, Options &options);

} // namespace QuodraCli
