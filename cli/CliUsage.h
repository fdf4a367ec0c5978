#pragma once

// What quodra-convert tells about its own use: the usage lines, the help text and
// the report of a wrong command line.

#include <string>

namespace QuodraCli {

extern const char *const kUsageText;
extern const char *const kHelpText;

/// Reports aMessage and the usage lines on standard error; returns kUsage.
int UsageError(const std::string &aMessage);

} // namespace QuodraCli
