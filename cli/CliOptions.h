#pragma once

// The command line of quodra-convert read into options.

#include "engine/ConversionOptions.h"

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
    TSmerKonverze Kind = skAuto;
    bool CSharpTarget = false;
    /// The conversion's options, the same struct the window fills; --style and --call
    /// set those of the target language.
    QuodraEngine::ConversionOptions Conversion;
    bool Classify = false;
    bool Crlf = false;
    std::string Keywords;
    std::optional<std::string> File; // none, or "-": standard input; an empty name is a file name
    std::uint64_t MaxInput = kDefaultMaxInput;
};

/// A byte count with an optional binary suffix K, M or G; false when it is not one.
bool ParseSize(const std::string &aText, std::uint64_t &aOut);

/// Reads the arguments into aOptions. Returns the exit status when the program ends
/// here (--help, --version, a usage error), nothing when the conversion is to run.
std::optional<int> ParseCommandLine(int aArgc, char **aArgv, Options &aOptions);

} // namespace QuodraCli
