#pragma once

// The two languages whose string-building code the engine reads and writes.

namespace QuodraEngine {

enum class CodeLanguage
{
    Delphi,
    CSharp
};

} // namespace QuodraEngine
