#pragma once

// Clipboard text in, engine, result out: reads the clipboard when it changes or a
// command asks, runs the engine and reports the verdict and the converted texts by
// signals. It knows no widgets; the main window shows what it reports.
//
// Texts above BackgroundThreshold are classified and converted on a pool thread by an
// engine of the controller's own, so that the window keeps turning; the window's engine
// takes over that engine's texts when the result arrives. Every request (a clipboard
// change, a command, a style switch) supersedes the one before: a result that arrives
// after a newer request is dropped, never shown.

#include "Conversion.h"
#include "SqlManager.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IClipboardSource;
class EngineClipboardReader;

/// What a conversion leaves for the editors: the clipboard text as it is now
/// (empty for skNone), and the engine's outputs joined with aLineBreak, the code in
/// the chosen styles.
struct TConversionResult
{
    TSmerKonverze Kind = skNone;
    QString Source;
    QString Sql;
    /// The code; after code to SQL, only the other language's: the SQL written as its code.
    QString Delphi;
    QString CSharp;
    /// Only the code was rendered again in other styles: the SQL editor, the source
    /// and the focus stay as they are (after code to SQL, only the other language's
    /// editor changes).
    bool Restyled = false;
    /// The shown text was converted again with the options now in force: the source and
    /// the focus stay as they are.
    bool Refreshed = false;
    /// Shown again from the history: not recorded again.
    bool Replayed = false;
};

/// The styles the code is written in.
struct TCodeStyles
{
    TCodeStyle Delphi = csConcat;
    TCodeStyle CSharp = csConcat;
};

class TConversionController : public QObject
{
    Q_OBJECT
public:
    /// Texts longer than this (UTF-16 code units, about 1 MB of text) are converted on
    /// a pool thread; shorter ones right away, on the calling thread.
    static constexpr std::size_t BackgroundThreshold = std::size_t{1} << 20;

    TConversionController(IClipboardSource &aClipboard, EngineClipboardReader &aEngineReader,
                          std::function<void(int)> aSleep, QString aLineBreak, QObject *aParent = nullptr);
    ~TConversionController() override;

    /// The engine to use; null while there is none (commands then do nothing). With
    /// aKeywordFile, large texts are converted in the background by an engine of the
    /// controller's own loaded from it; without, everything runs on the calling thread.
    void SetEngine(TSqlManager *aEngine, std::string aKeywordFile = {});
    /// Converts right away when the clipboard changes.
    void SetAutoConvert(bool aOn) { FAutoConvert = aOn; }
    /// Where the styles of the code come from, asked at each conversion (default: concat).
    void SetCodeStyleSource(std::function<TCodeStyles()> aSource) { FCodeStyles = std::move(aSource); }
    /// Lets tests hold a background conversion: called on the pool thread before it starts.
    void SetWorkerGate(std::function<void()> aGate) { FWorkerGate = std::move(aGate); }

    /// The clipboard changed: reads and trims it (retrying), classifies it and,
    /// converting automatically, converts it.
    void ClipboardChanged();
    /// A command: skAuto classifies first (and reports the verdict), any other kind
    /// converts as that kind.
    void Convert(TSmerKonverze aKind);
    /// Reports the engine's outputs for aKind (reads the clipboard text again; a failed read raises).
    void Publish(TSmerKonverze aKind);
    /// The styles changed: the last SQL shown is written again as code (the clipboard is
    /// not read), or the running conversion starts again in the new styles.
    void Restyle();
    /// An option changed: the text last shown is converted again as the same kind with
    /// the options now in force, and the text last classified is classified again (the
    /// clipboard is not read). A running conversion starts again with the new options.
    void Refresh();
    /// Shows aSource again, converted as aKind with the options now in force, as a new
    /// result (selected and focused); the clipboard is not read.
    void ShowAgain(TSmerKonverze aKind, const QString &aSource);
    /// True while a background conversion runs whose result is still wanted.
    bool IsBusy() const { return static_cast<bool>(FPending); }

signals:
    /// Whether the clipboard holds text worth converting.
    void TextAvailable(bool aAvailable);
    /// The clipboard holds no text.
    void NoText();
    /// The clipboard's text (trimmed) was classified.
    void Classified(TSmerKonverze aKind, const std::u16string &aText);
    /// A conversion finished.
    void Converted(const TConversionResult &aResult);
    /// A background conversion started (true) or ended or was superseded (false).
    void Busy(bool aRunning);

private:
    struct Job;

    /// Makes every earlier request stale; true when one was still running.
    void Supersede();
    /// True for a text of aLength that is to convert in the background; makes sure an
    /// engine is ready for it.
    bool CanRunInBackground(std::size_t aLength);
    QuodraEngine::ConversionOptions Options() const;
    void Start(std::shared_ptr<Job> aJob);
    void Finish(const std::shared_ptr<Job> &aJob);
    /// The SQL-to-code outputs in the chosen styles (the engine's own for concat).
    void FillCode(TConversionResult &aResult, const QuodraEngine::ConversionOptions &aOptions);

    IClipboardSource &FClipboard;
    EngineClipboardReader &FEngineReader;
    std::function<void(int)> FSleep;
    QString FLineBreak;
    TSqlManager *FEngine = nullptr;
    std::string FKeywordFile;
    bool FAutoConvert = true;
    std::function<TCodeStyles()> FCodeStyles;
    std::function<void()> FWorkerGate;
    /// The kind last shown and its source text, for Restyle and Refresh.
    TSmerKonverze FShownKind = skNone;
    QString FShownSource;
    /// The text last classified (trimmed), for Refresh.
    std::u16string FClassifiedText;
    /// Restarts the running job with the options and styles now in force; false when none runs.
    bool RestartPending();
    /// Remembers what was shown, for Restyle and Refresh.
    void Shown(const TConversionResult &aResult);
    /// Converts the text shown last again as its kind: aRefresh keeps the focus (an
    /// option changed), else the result is a replay from the history.
    void Reconvert(bool aRefresh);
    /// Counts requests; a job carries the count it was started under.
    std::uint64_t FRequest = 0;
    /// The running job whose result is wanted, if any.
    std::shared_ptr<Job> FPending;
    /// A background engine not in use, kept for the next job.
    std::shared_ptr<TSqlManager> FIdleEngine;
};
