#include "ResultView.h"

#include "CodeStyleChoice.h"
#include "ConversionController.h"
#include "MainFormUi.h"
#include "SqlManager.h"
#include "TStringList.h"
#include "TamoPlatform.h"

const QString EditorLineBreak = QString::fromStdU16String(std::u16string(Tamo::Platform::TextLineBreak()));

void TResultView::Show(const TConversionResult &aResult)
{
    switch (aResult.Kind) {
    case skSQL2Language:
        // The code comes in the chosen styles; a restyled result leaves the SQL and the focus.
        if (!aResult.Restyled)
            FUi.EditorSQL->setText(aResult.Source);
        FUi.EditorDelphi->setText(aResult.Delphi);
        FUi.EditorCSharp->setText(aResult.CSharp);
        FUi.EditorDelphi->selectAll(true);
        FUi.EditorCSharp->selectAll(true);
        if (!aResult.Restyled)
            (FUi.LanguagePageControl->currentIndex() == 0 ? FUi.EditorDelphi : FUi.EditorCSharp)->setFocus();
        break;
    case skDelphi2SQL:
    case skCSharp2SQL: {
        const bool delphi = aResult.Kind == skDelphi2SQL;
        FUi.LanguagePageControl->setCurrentIndex(delphi ? 0 : 1);
        (delphi ? FUi.EditorDelphi : FUi.EditorCSharp)->setText(aResult.Source);
        FUi.EditorSQL->setText(aResult.Sql);
        FUi.EditorSQL->selectAll(true);
        if (!aResult.Restyled)
            FUi.EditorSQL->setFocus();
        break;
    }
    default:
        FUi.EditorSQL->clear();
        FUi.EditorDelphi->clear();
        FUi.EditorCSharp->clear();
        break;
    }
}
