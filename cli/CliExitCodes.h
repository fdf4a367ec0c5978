#pragma once

// The exit status of quodra-convert; the help text explains each to the user.

namespace QuodraCli {

constexpr int kConverted = 0;
constexpr int kNothing = 1;
constexpr int kUsage = 2;
constexpr int kUnreadable = 3;
constexpr int kUnwritable = 4;

} // namespace QuodraCli
