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
