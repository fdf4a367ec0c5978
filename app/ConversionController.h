#pragma once

// A snapshot of the clipboard in, one conversion, one outcome out: every event (a
// clipboard change, a command, an option or style change, a history entry shown again)
// becomes one request to the engine's entry point, and its outcome goes to the window
// by signals and into the engine's record of the last conversion. It knows no widgets
// and never reads the clipboard itself.
//
// The same code runs for every size: texts above kBackgroundThreshold run on a pool
// thread, on a converter of their own, so that the window keeps turning. Every request
// supersedes the one before: a result that arrives after a newer request is dropped.

#include "engine/ConversionRequest.h"
#include "engine/SqlManager.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// What a conversion leaves for the editors: the converted text (empty for skNone),
/// and the outputs joined with the editors' line break, the code in the chosen styles.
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

class TConversionController : public QObject
{
    Q_OBJECT
public:
    /// Texts longer than this (UTF-16 code units, about 1 MB of text) are converted on
    /// a pool thread; shorter ones right away, on the calling thread.
    static constexpr std::size_t kBackgroundThreshold = std::size_t{1} << 20;

    /// The engine's entry point, or a stand-in that watches the calls.
    using TEngineCall = std::function<QuodraEngine::ConversionOutcome(
        const QuodraEngine::SqlConverter &, const QuodraEngine::ConversionRequest &)>;

    explicit TConversionController(QString aLineBreak, QObject *aParent = nullptr);
    ~TConversionController() override;

    /// The engine: its options and its converter are used, its record filled. Null while
    /// there is none (events then do nothing).
    void SetEngine(TSqlManager *aEngine);
    /// Converts right away when the clipboard changes.
    void SetAutoConvert(bool aOn) { FAutoConvert = aOn; }
    /// Lets tests hold a background conversion: called on the pool thread before it starts.
    void SetWorkerGate(std::function<void()> aGate) { FWorkerGate = std::move(aGate); }
    /// Replaces the engine's entry point (tests count the conversions); may run on any thread.
    void SetEngineCall(TEngineCall aCall) { FEngineCall = std::move(aCall); }

    /// The clipboard changed; aText is its text as read once (nothing: no text, or it
    /// could not be read). Classifies the trimmed text and, converting automatically,
    /// converts it.
    void ClipboardChanged(const std::optional<QString> &aText);
    /// A command on the clipboard's text aText: skAuto classifies (and reports the
    /// verdict) and converts as the verdict says, any other kind converts as that kind.
    void Convert(TSmerKonverze aKind, const QString &aText);
    /// The styles changed: the SQL last shown is written again as code, or the running
    /// conversion starts again in the new styles.
    void Restyle();
    /// An option changed: the text last shown is converted again as the same kind with
    /// the options now in force, and the text last classified is classified again. A
    /// running conversion starts again with the new options.
    void Refresh();
    /// Shows aSource again, converted as aKind with the options now in force, as a new
    /// result (selected and focused).
    void ShowAgain(TSmerKonverze aKind, const QString &aSource);
    /// True while a background conversion runs whose result is still wanted.
    bool IsBusy() const { return static_cast<bool>(FPending); }

signals:
    /// Whether the clipboard holds text worth converting.
    void TextAvailable(bool aAvailable);
    /// The clipboard holds no text.
    void NoText();
    /// The clipboard's text (trimmed) was classified; aSuggestion tells why the smart
    /// reading would read it better, if it would.
    void Classified(TSmerKonverze aKind, const QuodraEngine::SmartReadingSuggestion &aSuggestion);
    /// A conversion finished.
    void Converted(const TConversionResult &aResult);
    /// A background conversion started (true) or ended or was superseded (false).
    void Busy(bool aRunning);

private:
    struct Job;

    /// Makes every earlier request stale.
    void Supersede();
    /// Runs aJob with the options now in force: here for a short text, else on the pool.
    void Start(std::shared_ptr<Job> aJob);
    /// Hands a finished job's outcome on, unless a newer request superseded it.
    void Finish(const std::shared_ptr<Job> &aJob);
    /// Restarts the running job with the options and styles now in force; false when none runs.
    bool RestartPending();
    /// Converts the text shown last again as its kind: aRefresh keeps the focus (an
    /// option changed), else the result is a replay from the history.
    void Reconvert(bool aRefresh);

    QString FLineBreak;
    TSqlManager *FEngine = nullptr;
    bool FAutoConvert = true;
    std::function<void()> FWorkerGate;
    TEngineCall FEngineCall;
    /// The kind last shown, its source text and, after code to SQL, its SQL: for Restyle
    /// and Refresh.
    TSmerKonverze FShownKind = skNone;
    QString FShownSource;
    QString FShownSql;
    /// The text last classified (trimmed), for Refresh.
    std::u16string FClassifiedText;
    /// Counts requests; a job carries the count it was started under.
    std::uint64_t FRequest = 0;
    /// The running background job whose result is wanted, if any.
    std::shared_ptr<Job> FPending;
    /// A converter for the pool not in use, kept for the next job.
    std::shared_ptr<QuodraEngine::SqlConverter> FIdleConverter;
};
