/*
 * Gives the read-only result editors their lexers, colours and fonts, and replaces their
 * right-click menu. Each Setup function creates a lexer owned by the editor, passes it with a
 * chosen font to SetupEditor for the shared settings, then colours the lexer's styles. FixedFontOr
 * and UiFontOr fall back to a platform font when the family is missing. TResultEditor builds a
 * fresh menu through CreateEditorContextMenu on every right-click.
 */
#include "Editors.h"

#include "UiLanguage.h"

#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kNumberColour(128, 0, 255);

// SQL with the Microsoft SQL Server built-in functions in their own keyword set, so
// that they can take their own colour.
class SqlLexer : public QsciLexerSQL
{
public:
    using QsciLexerSQL::QsciLexerSQL;
    const char *keywords(int aSet) const override
    {
        // Set 5 feeds the KeywordSet5 style that SetupSqlEditor colours maroon; every other set
        // comes from the base SQL lexer.
        if (aSet == 5)
            return "abs ascii avg cast ceiling char charindex coalesce convert count current_timestamp "
                   "dateadd datediff datename datepart day floor getdate getutcdate isnull isnumeric "
                   "left len lower ltrim max min month newid nullif patindex power replace replicate "
                   "reverse right round rtrim sign space sqrt str stuff substring sum upper year";
        return QsciLexerSQL::keywords(aSet);
    }
};

bool HasFamily(const QString &aFamily)
{
    // The name matches without regard to case, so "consolas" finds Consolas.
    return QFontDatabase::families().contains(aFamily, Qt::CaseInsensitive);
}

// Settings all three editors share: read-only, no right margin, no folding, a
// line-number gutter in a small fixed font.
void SetupEditor(QsciScintilla *aEditor, QsciLexer *aLexer, const QFont &aFont)
{
    // The font goes on the lexer before it is attached, and with -1 on every style, so all
    // highlighted text uses it.
    aLexer->setDefaultFont(aFont);
    aLexer->setFont(aFont, -1);
    aEditor->setLexer(aLexer);
    aEditor->setReadOnly(true);
    aEditor->setEdgeMode(QsciScintilla::EdgeNone);
    aEditor->setFolding(QsciScintilla::NoFoldStyle);
    aEditor->setUtf8(true);
    aEditor->setEolMode(QsciScintilla::EolWindows);
    aEditor->setWrapMode(QsciScintilla::WrapNone);
    aEditor->setMarginType(0, QsciScintilla::NumberMargin);
    aEditor->setMarginsFont(FixedFontOr(QStringLiteral("Courier New"), 8));
    // The gutter is as wide as five digits, enough for line numbers up to 99999.
    aEditor->setMarginWidth(0, QStringLiteral("00000"));
    aEditor->setMarginLineNumbers(0, true);
    aEditor->setCaretLineVisible(false);
    // Read-only results need no undo history, which would keep a copy of every text set.
    aEditor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    aEditor->setFrameShape(QFrame::NoFrame);
}

} // namespace

void TResultEditor::contextMenuEvent(QContextMenuEvent *aEvent)
{
    // A new menu per right-click, so its enabled states reflect the current selection and text.
    QMenu *menu = CreateEditorContextMenu(this);
    // Deleted once closed; otherwise each menu would live as the editor's child until the editor
    // goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(aEvent->globalPos());
    aEvent->accept();
}

QFont FixedFontOr(const QString &aFamily, int aPointSize)
{
    // Without the family the platform's fixed font is used, and the fixed pitch and typewriter
    // hint set below keep any substitute monospaced.
    QFont font = HasFamily(aFamily) ? QFont(aFamily) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(aPointSize);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont UiFontOr(const QString &aFamily, int aPointSize)
{
    QFont font = HasFamily(aFamily) ? QFont(aFamily) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(aPointSize);
    return font;
}

QMenu *CreateEditorContextMenu(QsciScintilla *aEditor)
{
    // Parented to the editor, so it goes with the editor if it is not deleted sooner.
    auto *menu = new QMenu(aEditor);
    menu->setObjectName(QStringLiteral("EditorContextMenu"));
    QAction *copy =
        menu->addAction(UiLanguage::Tr(QStringLiteral("&Kopírovat")), aEditor, &QsciScintilla::copy);
    copy->setObjectName(QStringLiteral("EditorCopy"));
    copy->setShortcut(QKeySequence::Copy);
    // Copy only with a selection and Select All only with text, both judged when the menu is
    // built.
    copy->setEnabled(aEditor->hasSelectedText());
    menu->addSeparator();
    QAction *all = menu->addAction(UiLanguage::Tr(QStringLiteral("&Vybrat vše")), aEditor,
                                   [aEditor] { aEditor->selectAll(true); });
    all->setObjectName(QStringLiteral("EditorSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(aEditor->length() > 0);
    return menu;
}

void SetupSqlEditor(QsciScintilla *aEditor)
{
    // The editor, as parent, owns the lexer.
    auto *lexer = new SqlLexer(aEditor);
    SetupEditor(aEditor, lexer, FixedFontOr(QStringLiteral("Consolas"), 11));
    for (int style : {QsciLexerSQL::Comment, QsciLexerSQL::CommentLine, QsciLexerSQL::CommentDoc,
                      QsciLexerSQL::CommentLineHash, QsciLexerSQL::CommentDocKeyword})
        lexer->setColor(kGreen, style);
    // Comments green, keywords navy, the built-in functions of set 5 maroon, numbers purple and
    // both kinds of quoted string blue.
    lexer->setColor(kNavy, QsciLexerSQL::Keyword);
    lexer->setColor(kMaroon, QsciLexerSQL::KeywordSet5);
    lexer->setColor(kNumberColour, QsciLexerSQL::Number);
    lexer->setColor(kBlue, QsciLexerSQL::SingleQuotedString);
    lexer->setColor(kBlue, QsciLexerSQL::DoubleQuotedString);
}

void SetupDelphiEditor(QsciScintilla *aEditor)
{
    auto *lexer = new QsciLexerPascal(aEditor);
    SetupEditor(aEditor, lexer, FixedFontOr(QStringLiteral("Courier New"), 10));
    for (int style :
         {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine})
        lexer->setColor(kGreen, style);
    lexer->setColor(kBlue, QsciLexerPascal::SingleQuotedString);
    lexer->setColor(kBlue, QsciLexerPascal::UnclosedString);
}

void SetupCSharpEditor(QsciScintilla *aEditor)
{
    auto *lexer = new QsciLexerCSharp(aEditor);
    SetupEditor(aEditor, lexer, FixedFontOr(QStringLiteral("Courier New"), 10));
    // The C# lexer derives from the C++ lexer, so its styles are named by QsciLexerCPP.
    for (int style : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                      QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword})
        lexer->setColor(kGreen, style);
    // C# strings, closed or not, are maroon, where SQL and Pascal strings are blue.
    for (int style : {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString,
                      QsciLexerCPP::VerbatimString, QsciLexerCPP::UnclosedString})
        lexer->setColor(kMaroon, style);
}
