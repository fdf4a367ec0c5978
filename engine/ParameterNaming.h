#pragma once

// The names spliced expressions get in the SQL, and the SQL quotes around them that go.

#include "CodeEvents.h"

namespace QuodraEngine::CodeReading {

/// '...''' + x + '''...' : the quotes around a parameter go, so that it stays a parameter.
void StripQuotesAroundParameters(Events &aEvents);

/// The same expression keeps its name; different expressions that suggest the same
/// name get a number; expressions that suggest none are p1, p2 and so on. The name
/// carries the language's parameter marker (":" in Delphi, "@" in C#).
void NameParameters(Events &aEvents, CodeLanguage aLanguage);

} // namespace QuodraEngine::CodeReading
