#pragma once

// The style of the code written for each language: a small choice beside each code
// editor, kept in the settings by the style's name, and the rendering of a remembered
// SQL text in the chosen styles without reading the clipboard again.

#include "engine/Conversion.h"

#include <QString>

#include <string>

class QComboBox;

/// Fills aBox with the styles aLanguage has, with short Czech captions (in the language
/// in force); each item's data is the style's name. concat is selected.
void FillCodeStyleBox(QComboBox *aBox, TProgramovaciJazyk aLanguage);

/// The style aBox shows.
TCodeStyle SelectedCodeStyle(const QComboBox *aBox);

/// Selects the style named aName; a name the box does not list selects concat.
void SelectCodeStyle(QComboBox *aBox, const QString &aName);
