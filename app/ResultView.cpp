#include "ResultView.h"

#include "CodeStyleChoice.h"
#include "ConversionController.h"
#include "MainFormUi.h"
#include "SqlManager.h"
#include "TStringList.h"

#ifdef _WIN32
const QString EditorLineBreak = QStringLiteral("\r\n");
#else
const QString EditorLineBreak = QStringLiteral("\n");
#endif

namespace {

// The editors show the lines joined by line breaks, without a break after the last.
template <typename Lines> QString LinesText(const Lines &aLines)
{
    QStringList lines;
    for (const std::u16string &line : aLines)
        lines.append(QString::fromStdU16String(line));
    return lines.join(EditorLineBreak);
}

} // namespace

void TResultView::Show(const TConversionResult &aResult, const TSqlManager &aEngine)
{
    FLastKind = aResult.Kind;
    switch (aResult.Kind) {
    case skSQL2Language:
        FUi.EditorSQL->setText(aResult.Source);
        FLastSql = aEngine.Zdroj().Text();
        ShowStyledCode(aEngine, true);
        FUi.EditorDelphi->selectAll(true);
        FUi.EditorCSharp->selectAll(true);
        (FUi.LanguagePageControl->currentIndex() == 0 ? FUi.EditorDelphi : FUi.EditorCSharp)->setFocus();
        break;
    case skDelphi2SQL:
    case skCSharp2SQL: {
        const bool delphi = aResult.Kind == skDelphi2SQL;
        FUi.LanguagePageControl->setCurrentIndex(delphi ? 0 : 1);
        (delphi ? FUi.EditorDelphi : FUi.EditorCSharp)->setText(aResult.Source);
        FUi.EditorSQL->setText(aResult.Sql);
        FUi.EditorSQL->selectAll(true);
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

void TResultView::Restyle(const TSqlManager &aEngine)
{
    if (FLastKind != skSQL2Language)
        return;
    ShowStyledCode(aEngine, false);
    FUi.EditorDelphi->selectAll(true);
    FUi.EditorCSharp->selectAll(true);
}

void TResultView::ShowStyledCode(const TSqlManager &aEngine, bool aFromEngine)
{
    const TCodeStyle delphi = SelectedCodeStyle(FUi.cbStylDelphi);
    const TCodeStyle csharp = SelectedCodeStyle(FUi.cbStylCSharp);
    if (aFromEngine && delphi == csConcat && csharp == csConcat) {
        // The engine's own output, as it always was.
        FUi.EditorDelphi->setText(LinesText(aEngine.CilDelphi().Lines()));
        FUi.EditorCSharp->setText(LinesText(aEngine.CilCSharp().Lines()));
        return;
    }
    QuodraEngine::ConversionOptions options;
    options.OdstranitKomentare = aEngine.OdstranitKomentare();
    options.PridavatPlusNaZacatek = aEngine.PridavatPlusNaZacatek();
    options.DelphiStyle = delphi;
    options.CSharpStyle = csharp;
    const QuodraEngine::ConversionResult result = RenderSqlAsCode(FLastSql, options);
    FUi.EditorDelphi->setText(LinesText(result.CilDelphi));
    FUi.EditorCSharp->setText(LinesText(result.CilCSharp));
}
