#pragma once

// What the information strip says about the clipboard, in Czech (the strip translates
// them into the language in force).

#include "engine/CodeLanguage.h"
#include "engine/Conversion.h"

#include <QString>

/// The verdict on text classified as aKind; anything but the three kinds is ordinary text.
QString VerdictCaption(TSmerKonverze aKind);

/// The clipboard offers no usable text.
QString NoTextCaption();

/// The classic verdict aKind followed by the smart reading's other verdict aSmartKind and
/// the suggestion to switch it on, both in the language in force.
QString SmartVerdictCaption(TSmerKonverze aKind, TSmerKonverze aSmartKind);

/// The verdict on aKind followed by the suggestion of the smart reading for code
/// in aLanguage, both in the language in force.
QString SmartReadingCaption(TSmerKonverze aKind, QuodraEngine::CodeLanguage aLanguage);
