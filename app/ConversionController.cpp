#include "ConversionController.h"

#include "ClipboardSource.h"
#include "TStringList.h"
#include "TamoTrim.h"

#include <QStringList>

#include <optional>

namespace {

constexpr int ClipboardAttempts = 6;
constexpr int ClipboardPauseMs = 500;

// The editors show the lines joined by line breaks, without a break after the last.
QString LinesText(const TStringList &aLines, const QString &aLineBreak)
{
    QStringList lines;
    lines.reserve(aLines.Count());
    for (const std::u16string &line : aLines.Lines())
        lines.append(QString::fromStdU16String(line));
    return lines.join(aLineBreak);
}

} // namespace

TConversionController::TConversionController(IClipboardSource &aClipboard,
                                             EngineClipboardReader &aEngineReader,
                                             std::function<void(int)> aSleep, QString aLineBreak,
                                             QObject *aParent)
    : QObject(aParent), FClipboard(aClipboard), FEngineReader(aEngineReader), FSleep(std::move(aSleep)),
      FLineBreak(std::move(aLineBreak))
{
    setObjectName(QStringLiteral("ConversionController"));
}

void TConversionController::ClipboardChanged()
{
    std::optional<QString> text;
    if (FClipboard.HasText())
        text = ReadClipboardWithRetry(FClipboard, ClipboardAttempts, ClipboardPauseMs, FSleep);
    const std::u16string trimmed = text ? Tamo::Trim(text->toStdU16String()) : std::u16string();
    if (trimmed.empty()) {
        emit TextAvailable(false);
        emit NoText();
        return;
    }
    emit TextAvailable(true);
    if (!FEngine)
        return;
    const TSmerKonverze kind = FEngine->AnalyzaTextu(trimmed);
    emit Classified(kind, trimmed);
    if (FAutoConvert)
        Publish(FEngine->Convert(kind, std::u16string()));
}

void TConversionController::Convert(TSmerKonverze aKind)
{
    if (!FEngine)
        return;
    if (aKind == skAuto) {
        Publish(FEngine->Convert(skAuto, std::u16string()));
        return;
    }
    FEngine->Convert(aKind, std::u16string());
    Publish(aKind);
}

void TConversionController::Publish(TSmerKonverze aKind)
{
    TConversionResult result;
    result.Kind = aKind;
    if (FEngine) {
        switch (aKind) {
        case skSQL2Language:
            result.Source = QString::fromStdU16String(FEngineReader.ReadText());
            result.Delphi = LinesText(FEngine->CilDelphi(), FLineBreak);
            result.CSharp = LinesText(FEngine->CilCSharp(), FLineBreak);
            break;
        case skDelphi2SQL:
        case skCSharp2SQL:
            result.Source = QString::fromStdU16String(FEngineReader.ReadText());
            result.Sql = LinesText(FEngine->CilSQL(), FLineBreak);
            break;
        default:
            result.Kind = skNone;
            break;
        }
    }
    emit Converted(result);
}
