/*
 * Fills the SQL, Delphi and C# editors from one conversion result. The result's Kind decides which
 * editor takes the source and which take the generated text, and the Restyled and Refreshed flags
 * leave the source, the page and the focus as the user had them.
 */
#include "ResultView.h"

#include "CodeStyleChoice.h"
#include "ConversionController.h"
#include "MainFormUi.h"
#include "TStringList.h"
#include "TamoPlatform.h"
#include "engine/SqlManager.h"

// Built once from the platform's text line break, which is taken as UTF-16 text.
const QString kEditorLineBreak = QString::fromStdU16String(std::u16string(Tamo::Platform::TextLineBreak()));

void TResultView::Show(const TConversionResult &aResult)
{
    switch (aResult.Kind) {
    case skSQL2Language:
        // The code comes in the chosen styles; a restyled or refreshed result leaves the
        // SQL and the focus.
        if (!aResult.Restyled && !aResult.Refreshed)
            FUi.EditorSQL->setText(aResult.Source);
        FUi.EditorDelphi->setText(aResult.Delphi);
        FUi.EditorCSharp->setText(aResult.CSharp);
        // Both language editors are left with all of their generated code selected.
        FUi.EditorDelphi->selectAll(true);
        FUi.EditorCSharp->selectAll(true);
        if (!aResult.Restyled && !aResult.Refreshed)
            (FUi.LanguagePageControl->currentIndex() == 0 ? FUi.EditorDelphi : FUi.EditorCSharp)->setFocus();
        break;
    case skDelphi2SQL:
    case skCSharp2SQL: {
        const bool delphi = aResult.Kind == skDelphi2SQL;
        // The other language's editor shows the same query as its own code.
        QsciScintilla *other = delphi ? FUi.EditorCSharp : FUi.EditorDelphi;
        other->setText(delphi ? aResult.CSharp : aResult.Delphi);
        other->selectAll(true);
        // A restyled result only changes the other language's code: the source editor, the shown
        // page and the SQL stay as they were.
        if (aResult.Restyled)
            break;
        // Page 0 holds the Delphi editor and page 1 the C# editor, matching the focus choice in
        // the SQL case.
        FUi.LanguagePageControl->setCurrentIndex(delphi ? 0 : 1);
        (delphi ? FUi.EditorDelphi : FUi.EditorCSharp)->setText(aResult.Source);
        FUi.EditorSQL->setText(aResult.Sql);
        FUi.EditorSQL->selectAll(true);
        if (!aResult.Refreshed)
            FUi.EditorSQL->setFocus();
        break;
    }
    // Any other kind empties all three editors.
    default:
        FUi.EditorSQL->clear();
        FUi.EditorDelphi->clear();
        FUi.EditorCSharp->clear();
        break;
    }
}
