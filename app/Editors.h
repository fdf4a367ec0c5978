#pragma once

// The three read-only result editors with their highlighting, colours and fonts. The
// window's form creates the editors; the Setup functions give them their look.

#include <Qsci/qsciscintilla.h>

#include <QFont>

class QMenu;
class QWidget;

/// A result editor whose right-click menu speaks Czech; the component's own menu is
/// English, and its translations do not cover it.
class TResultEditor : public QsciScintilla
{
    Q_OBJECT
public:
    using QsciScintilla::QsciScintilla;

protected:
    void contextMenuEvent(QContextMenuEvent *aEvent) override;
};

/// A font of the family at aPointSize, or the platform's fixed-pitch font when the
/// family is not installed.
QFont FixedFontOr(const QString &aFamily, int aPointSize);
/// A font of the family at aPointSize, or the platform's general UI font.
QFont UiFontOr(const QString &aFamily, int aPointSize);

/// The editors' right-click menu, in Czech: copy and select all (the editors are
/// read-only, so there is nothing to cut, paste or undo). The caller owns it.
QMenu *CreateEditorContextMenu(QsciScintilla *aEditor);

/// Read-only SQL highlighting in "Consolas" 11 pt.
void SetupSqlEditor(QsciScintilla *aEditor);
/// Read-only Pascal highlighting in "Courier New" 10 pt.
void SetupDelphiEditor(QsciScintilla *aEditor);
/// Read-only C# highlighting in "Courier New" 10 pt.
void SetupCSharpEditor(QsciScintilla *aEditor);
