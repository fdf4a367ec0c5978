#pragma once

// Clipboard text in, engine, result out: reads the clipboard when it changes or a
// command asks, runs the engine and reports the verdict and the converted texts by
// signals. It knows no widgets; the main window shows what it reports.

#include "SqlManager.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class IClipboardSource;
class EngineClipboardReader;

/// What a conversion leaves for the editors: the clipboard text as it is now
/// (empty for skNone), and the engine's outputs joined with aLineBreak.
struct TConversionResult
{
    TSmerKonverze Kind = skNone;
    QString Source;
    QString Sql;
    QString Delphi;
    QString CSharp;
};

class TConversionController : public QObject
{
    Q_OBJECT
public:
    TConversionController(IClipboardSource &aClipboard, EngineClipboardReader &aEngineReader,
                          std::function<void(int)> aSleep, QString aLineBreak, QObject *aParent = nullptr);

    /// The engine to use; null while there is none (commands then do nothing).
    void SetEngine(TSqlManager *aEngine) { FEngine = aEngine; }
    /// Converts right away when the clipboard changes.
    void SetAutoConvert(bool aOn) { FAutoConvert = aOn; }

    /// The clipboard changed: reads and trims it (retrying), classifies it and,
    /// converting automatically, converts it.
    void ClipboardChanged();
    /// A command: skAuto classifies first, any other kind converts as that kind.
    void Convert(TSmerKonverze aKind);
    /// Reports the engine's outputs for aKind (reads the clipboard text again; a failed read raises).
    void Publish(TSmerKonverze aKind);

signals:
    /// Whether the clipboard holds text worth converting.
    void TextAvailable(bool aAvailable);
    /// The clipboard holds no text.
    void NoText();
    /// The clipboard's text (trimmed) was classified.
    void Classified(TSmerKonverze aKind, const std::u16string &aText);
    /// A conversion finished.
    void Converted(const TConversionResult &aResult);

private:
    IClipboardSource &FClipboard;
    EngineClipboardReader &FEngineReader;
    std::function<void(int)> FSleep;
    QString FLineBreak;
    TSqlManager *FEngine = nullptr;
    bool FAutoConvert = true;
};
