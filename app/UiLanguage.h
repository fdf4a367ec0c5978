#pragma once

// The user interface's language. Czech is the source and the default; English comes
// from the translation built into the program (translations/quodra_en.ts). The texts
// are set in Czech where the widgets are built; TranslateWidgets then replaces each one
// that the installed translation knows, so the building code stays as it is.

#include <QString>

class QWidget;

namespace UiLanguage {

/// The context of the program's texts in the translation files.
extern const char *const kContext;

/// "en" when the saved option asks for English, else "cs".
QString Saved();

/// Installs the program's translation for aLanguage ("cs" needs none); true when the
/// language is in force afterwards.
bool Install(const QString &aLanguage);

/// A text in the language in force (the text itself when no translation knows it).
QString Tr(const QString &aText);
/// A text in aLanguage ("cs" or "en"), whichever language is in force.
QString TrIn(const QString &aLanguage, const QString &aText);

/// Translates the texts of aRoot and its children: actions, buttons, labels, tabs,
/// group boxes, menus and window titles.
void TranslateWidgets(QWidget *aRoot);

} // namespace UiLanguage
