#include "VerdictTexts.h"

#include "UiLanguage.h"

QString VerdictCaption(TSmerKonverze aKind)
{
    switch (aKind) {
    case skSQL2Language:
        return QStringLiteral("Ve schránce je [b]SQL[/b]");
    case skDelphi2SQL:
        return QStringLiteral("Ve schránce je [b]Delphi[/b]");
    case skCSharp2SQL:
        return QStringLiteral("Ve schránce je [b]C#[/b]");
    default:
        return QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠");
    }
}

QString NoTextCaption()
{
    return QStringLiteral("(Schránka neobsahuje žádný text)");
}

QString SmartVerdictCaption(TSmerKonverze aKind, TSmerKonverze aSmartKind)
{
    switch (aSmartKind) {
    case skDelphi2SQL:
        return SmartReadingCaption(aKind, QuodraEngine::CodeLanguage::Delphi);
    case skCSharp2SQL:
        return SmartReadingCaption(aKind, QuodraEngine::CodeLanguage::CSharp);
    default:
        break;
    }
    const QString hint = aSmartKind == skSQL2Language
                             ? QStringLiteral("– volba [b]Chytré čtení kódu[/b] v tom pozná SQL")
                             : QStringLiteral("– volba [b]Chytré čtení kódu[/b] v tom pozná obyčejný text");
    return UiLanguage::Tr(VerdictCaption(aKind)) + QLatin1Char(' ') + UiLanguage::Tr(hint);
}

QString SmartReadingCaption(TSmerKonverze aKind, QuodraEngine::CodeLanguage aLanguage)
{
    // Appended to the verdict once a run, when the classic reading would spoil the code.
    const QString hint =
        aLanguage == QuodraEngine::CodeLanguage::Delphi
            ? QStringLiteral(
                  "– vypadá to na kód Delphi, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]")
            : QStringLiteral("– vypadá to na kód C#, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]");
    return UiLanguage::Tr(VerdictCaption(aKind)) + QLatin1Char(' ') + UiLanguage::Tr(hint);
}
