#pragma once

// The three read-only result editors with their highlighting, colours and fonts.

#include <QFont>

class QMenu;
class QsciScintilla;
class QWidget;

/// A font of the family at aPointSize, or the platform's fixed-pitch font when the
/// family is not installed.
QFont FixedFontOr(const QString &aFamily, int aPointSize);
/// A font of the family at aPointSize, or the platform's general UI font.
QFont UiFontOr(const QString &aFamily, int aPointSize);

/// The editors' right-click menu, in Czech: copy and select all (the editors are
/// read-only, so there is nothing to cut, paste or undo). The caller owns it.
QMenu *CreateEditorContextMenu(QsciScintilla *aEditor);

QsciScintilla *CreateSqlEditor(QWidget *aParent);
QsciScintilla *CreateDelphiEditor(QWidget *aParent);
QsciScintilla *CreateCSharpEditor(QWidget *aParent);
