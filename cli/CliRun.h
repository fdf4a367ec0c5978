#pragma once

// One run of quodra-convert: load the keywords, read the input, classify or convert it.

#include "CliOptions.h"

namespace QuodraCli {

/// Runs the conversion aOptions ask for; returns the exit status.
int Run(const Options &aOptions);

} // namespace QuodraCli
