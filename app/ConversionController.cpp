#include "ConversionController.h"

#include "ClipboardSource.h"
#include "TStringList.h"
#include "TamoTrim.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int ClipboardAttempts = 6;
constexpr int ClipboardPauseMs = 500;

// The editors show the lines joined by line breaks, without a break after the last.
// One string of the final size: no list of line strings in between.
QString LinesText(const std::vector<std::u16string> &aLines, const QString &aLineBreak)
{
    qsizetype length = 0;
    for (const std::u16string &line : aLines)
        length += static_cast<qsizetype>(line.size()) + aLineBreak.size();
    QString text;
    text.reserve(length);
    bool first = true;
    for (const std::u16string &line : aLines) {
        if (!first)
            text.append(aLineBreak);
        first = false;
        text.append(reinterpret_cast<const QChar *>(line.data()), static_cast<qsizetype>(line.size()));
    }
    return text;
}

QString LinesText(const TStringList &aLines, const QString &aLineBreak)
{
    return LinesText(aLines.Lines(), aLineBreak);
}

QString ToQString(const std::u16string &aText)
{
    return QString(reinterpret_cast<const QChar *>(aText.data()), static_cast<qsizetype>(aText.size()));
}

// The SQL aSql written as code in the styles of aOptions. A converter of its own on
// every call, so that any thread may render.
QuodraEngine::ConversionResult RenderCode(const std::u16string &aSql,
                                          const QuodraEngine::ConversionOptions &aOptions)
{
    const QuodraEngine::SqlConverter converter{TStringList()};
    return converter.Convert(aSql, skSQL2Language, aOptions);
}

bool DefaultStyles(const QuodraEngine::ConversionOptions &aOptions)
{
    return aOptions.DelphiStyle == csConcat && aOptions.CSharpStyle == csConcat;
}

// After code became SQL, the other language's editor shows that SQL as its own code,
// in its style, so that both code editors hold the query just shown.
void OtherLanguageCode(TConversionResult &aResult, const std::u16string &aSql,
                       const QuodraEngine::ConversionOptions &aOptions, const QString &aLineBreak)
{
    const QuodraEngine::ConversionResult code = RenderCode(aSql, aOptions);
    if (aResult.Kind == skDelphi2SQL)
        aResult.CSharp = LinesText(code.CilCSharp, aLineBreak);
    else
        aResult.Delphi = LinesText(code.CilDelphi, aLineBreak);
}

// What the editors show for aKind from aEngine's outputs, aSource being the clipboard text.
TConversionResult ResultOf(const TSqlManager &aEngine, TSmerKonverze aKind, QString aSource,
                           const QuodraEngine::ConversionOptions &aOptions, const QString &aLineBreak)
{
    TConversionResult result;
    result.Kind = aKind;
    switch (aKind) {
    case skSQL2Language:
        result.Source = std::move(aSource);
        if (DefaultStyles(aOptions)) {
            result.Delphi = LinesText(aEngine.CilDelphi(), aLineBreak);
            result.CSharp = LinesText(aEngine.CilCSharp(), aLineBreak);
        } else {
            const QuodraEngine::ConversionResult code = RenderCode(aEngine.Zdroj().Text(), aOptions);
            result.Delphi = LinesText(code.CilDelphi, aLineBreak);
            result.CSharp = LinesText(code.CilCSharp, aLineBreak);
        }
        break;
    case skDelphi2SQL:
    case skCSharp2SQL:
        result.Source = std::move(aSource);
        result.Sql = LinesText(aEngine.CilSQL(), aLineBreak);
        OtherLanguageCode(result, aEngine.CilSQL().Text(), aOptions, aLineBreak);
        break;
    default:
        result.Kind = skNone;
        break;
    }
    return result;
}

// The code of aSql in the styles of aOptions, for a result of aKind shown before.
TConversionResult Restyled(TSmerKonverze aKind, const std::u16string &aSql,
                           const QuodraEngine::ConversionOptions &aOptions, const QString &aLineBreak)
{
    const QuodraEngine::ConversionResult code = RenderCode(aSql, aOptions);
    TConversionResult result;
    result.Kind = aKind;
    result.Restyled = true;
    result.Delphi = LinesText(code.CilDelphi, aLineBreak);
    result.CSharp = LinesText(code.CilCSharp, aLineBreak);
    return result;
}

// The background engine's clipboard: the text read on the GUI thread, which alone may
// touch the real clipboard.
class FixedTextReader : public IClipboardReader
{
public:
    explicit FixedTextReader(const std::u16string &aText) : FText(aText) {}
    std::u16string ReadText() override { return FText; }

private:
    const std::u16string &FText;
};

} // namespace

/// One background request: its inputs, fixed when it starts, and its outputs. The
/// pool thread touches nothing else, so a job may outlive the controller.
struct TConversionController::Job
{
    enum class Source
    {
        Clipboard,
        Command,
        Restyle
    };
    Source What = Source::Clipboard;
    std::uint64_t Request = 0;
    /// The clipboard text as read (Restyle: the SQL to write as code).
    std::u16string Text;
    /// Clipboard: the trimmed text, which is classified.
    std::u16string Trimmed;
    bool AutoConvert = true;
    /// Command: the kind asked for.
    TSmerKonverze Kind = skAuto;
    /// Command: the shown text converted again, with the focus left where it is.
    bool Refresh = false;
    /// Command: a text of the history shown again.
    bool Replay = false;
    QuodraEngine::ConversionOptions Options;
    QString LineBreak;
    std::shared_ptr<TSqlManager> Engine;
    std::function<void()> Gate;
    std::atomic<bool> Cancelled{false};

    TSmerKonverze Verdict = skNone;
    /// The kind the engine performed, and whether it converted at all.
    TSmerKonverze Performed = skNone;
    bool Converted = false;
    TConversionResult Result;
    std::exception_ptr Error;

    void Run();
};

void TConversionController::Job::Run()
{
    if (Gate)
        Gate();
    if (Cancelled)
        return;
    try {
        if (What == Source::Restyle) {
            Result = Restyled(Kind, Text, Options, LineBreak);
            Converted = true;
            return;
        }
        TSqlManager &engine = *Engine;
        engine.SetOdstranitKomentare(Options.OdstranitKomentare);
        engine.SetPridavatPlusNaZacatek(Options.PridavatPlusNaZacatek);
        engine.SetRozpoznavatSQL(Options.RozpoznavatSQL);
        engine.SetChytreCteni(Options.ChytreCteni);
        FixedTextReader reader(Text);
        engine.SetClipboardReader(&reader);
        TSmerKonverze kind = Kind;
        if (What == Source::Clipboard || (What == Source::Command && Kind == skAuto)) {
            Verdict = engine.AnalyzaTextu(Trimmed);
            if (What == Source::Clipboard)
                kind = Verdict;
        }
        if (What == Source::Command || AutoConvert) {
            Performed = engine.Convert(kind, std::u16string());
            Converted = true;
            const TSmerKonverze shown = What == Source::Command && Kind != skAuto ? Kind : Performed;
            Result = ResultOf(engine, shown, ToQString(Text), Options, LineBreak);
            Result.Refreshed = Refresh;
            Result.Replayed = Replay;
        }
        engine.SetClipboardReader(nullptr);
    } catch (...) {
        if (Engine)
            Engine->SetClipboardReader(nullptr);
        Error = std::current_exception();
    }
}

TConversionController::TConversionController(IClipboardSource &aClipboard,
                                             EngineClipboardReader &aEngineReader,
                                             std::function<void(int)> aSleep, QString aLineBreak,
                                             QObject *aParent)
    : QObject(aParent), FClipboard(aClipboard), FEngineReader(aEngineReader), FSleep(std::move(aSleep)),
      FLineBreak(std::move(aLineBreak))
{
    setObjectName(QStringLiteral("ConversionController"));
}

TConversionController::~TConversionController()
{
    // A running job keeps its own engine and texts and finishes on its own; its watcher
    // goes with this object, so its result reaches nobody.
    if (FPending)
        FPending->Cancelled = true;
}

void TConversionController::SetEngine(TSqlManager *aEngine, std::string aKeywordFile)
{
    Supersede();
    FEngine = aEngine;
    FKeywordFile = aEngine ? std::move(aKeywordFile) : std::string();
    FIdleEngine.reset();
}

void TConversionController::Supersede()
{
    ++FRequest;
    if (FPending) {
        FPending->Cancelled = true;
        FPending.reset();
        emit Busy(false);
    }
}

bool TConversionController::CanRunInBackground(std::size_t aLength)
{
    if (FKeywordFile.empty() || aLength <= BackgroundThreshold)
        return false;
    if (!FIdleEngine) {
        try {
            FIdleEngine = std::make_shared<TSqlManager>(FKeywordFile);
        } catch (const std::exception &) {
            // The keyword list went away since start: convert here, as the window's engine can.
            FKeywordFile.clear();
            return false;
        }
    }
    return true;
}

QuodraEngine::ConversionOptions TConversionController::Options() const
{
    QuodraEngine::ConversionOptions options;
    if (FEngine) {
        options.OdstranitKomentare = FEngine->OdstranitKomentare();
        options.PridavatPlusNaZacatek = FEngine->PridavatPlusNaZacatek();
        options.RozpoznavatSQL = FEngine->RozpoznavatSQL();
        options.ChytreCteni = FEngine->ChytreCteni();
    }
    if (FCodeStyles) {
        const TCodeStyles styles = FCodeStyles();
        options.DelphiStyle = styles.Delphi;
        options.CSharpStyle = styles.CSharp;
    }
    return options;
}

void TConversionController::ClipboardChanged()
{
    Supersede();
    std::optional<QString> text;
    if (FClipboard.HasText())
        text = ReadClipboardWithRetry(FClipboard, ClipboardAttempts, ClipboardPauseMs, FSleep);
    std::u16string full = text ? text->toStdU16String() : std::u16string();
    text.reset();
    std::u16string trimmed = Tamo::Trim(full);
    if (trimmed.empty()) {
        emit TextAvailable(false);
        emit NoText();
        return;
    }
    emit TextAvailable(true);
    if (!FEngine)
        return;
    if (CanRunInBackground(trimmed.size())) {
        auto job = std::make_shared<Job>();
        job->What = Job::Source::Clipboard;
        job->Text = std::move(full);
        job->Trimmed = std::move(trimmed);
        job->AutoConvert = FAutoConvert;
        Start(std::move(job));
        return;
    }
    const TSmerKonverze kind = FEngine->AnalyzaTextu(trimmed);
    FClassifiedText = trimmed;
    emit Classified(kind, trimmed);
    if (FAutoConvert)
        Publish(FEngine->Convert(kind, std::u16string()));
}

void TConversionController::Convert(TSmerKonverze aKind)
{
    Supersede();
    if (!FEngine)
        return;
    if (!FKeywordFile.empty() || aKind == skAuto) {
        std::u16string text = FEngineReader.ReadText();
        if (CanRunInBackground(text.size())) {
            auto job = std::make_shared<Job>();
            job->What = Job::Source::Command;
            job->Kind = aKind;
            if (aKind == skAuto)
                job->Trimmed = Tamo::Trim(text);
            job->Text = std::move(text);
            Start(std::move(job));
            return;
        }
        if (aKind == skAuto) {
            // The strip tells what the command found, as a clipboard change would.
            std::u16string trimmed = Tamo::Trim(text);
            text.clear();
            const TSmerKonverze verdict = FEngine->AnalyzaTextu(trimmed);
            FClassifiedText = std::move(trimmed);
            emit Classified(verdict, FClassifiedText);
            Publish(FEngine->Convert(skAuto, std::u16string()));
            return;
        }
    }
    FEngine->Convert(aKind, std::u16string());
    Publish(aKind);
}

void TConversionController::Publish(TSmerKonverze aKind)
{
    Supersede();
    TConversionResult result;
    if (FEngine && (aKind == skSQL2Language || aKind == skDelphi2SQL || aKind == skCSharp2SQL))
        result = ResultOf(*FEngine, aKind, ToQString(FEngineReader.ReadText()), Options(), FLineBreak);
    Shown(result);
    emit Converted(result);
}

void TConversionController::Shown(const TConversionResult &aResult)
{
    if (aResult.Restyled)
        return;
    FShownKind = aResult.Kind;
    FShownSource = aResult.Kind == skNone ? QString() : aResult.Source;
}

bool TConversionController::RestartPending()
{
    if (!FPending || FPending->What == Job::Source::Restyle)
        return false;
    auto job = std::make_shared<Job>();
    job->What = FPending->What;
    job->Text = FPending->Text;
    job->Trimmed = FPending->Trimmed;
    job->AutoConvert = FPending->AutoConvert;
    job->Kind = FPending->Kind;
    job->Refresh = FPending->Refresh;
    job->Replay = FPending->Replay;
    Supersede();
    Start(std::move(job));
    return true;
}

void TConversionController::Refresh()
{
    if (RestartPending())
        return;
    Supersede();
    if (!FEngine)
        return;
    if (!FClassifiedText.empty())
        emit Classified(FEngine->AnalyzaTextu(FClassifiedText), FClassifiedText);
    Reconvert(true);
}

void TConversionController::ShowAgain(TSmerKonverze aKind, const QString &aSource)
{
    Supersede();
    if (!FEngine || aKind == skNone)
        return;
    FShownKind = aKind;
    FShownSource = aSource;
    Reconvert(false);
}

void TConversionController::Reconvert(bool aRefresh)
{
    if (FShownKind == skNone)
        return;
    std::u16string text = FShownSource.toStdU16String();
    if (CanRunInBackground(text.size())) {
        auto job = std::make_shared<Job>();
        job->What = Job::Source::Command;
        job->Kind = FShownKind;
        job->Refresh = aRefresh;
        job->Replay = !aRefresh;
        job->Text = std::move(text);
        Start(std::move(job));
        return;
    }
    // The engine converts the shown text, not the clipboard's.
    FixedTextReader reader(text);
    FEngine->SetClipboardReader(&reader);
    try {
        FEngine->Convert(FShownKind, std::u16string());
    } catch (...) {
        FEngine->SetClipboardReader(&FEngineReader);
        throw;
    }
    FEngine->SetClipboardReader(&FEngineReader);
    TConversionResult result = ResultOf(*FEngine, FShownKind, FShownSource, Options(), FLineBreak);
    result.Refreshed = aRefresh;
    result.Replayed = !aRefresh;
    emit Converted(result);
}

void TConversionController::Restyle()
{
    // The running conversion would show the old styles: run it again in the new ones.
    if (RestartPending())
        return;
    Supersede();
    if (!FEngine)
        return;
    // The SQL shown: the source after SQL to code, the result after code to SQL.
    std::u16string sql;
    if (FShownKind == skSQL2Language)
        sql = FEngine->Zdroj().Text();
    else if (FShownKind == skDelphi2SQL || FShownKind == skCSharp2SQL)
        sql = FEngine->CilSQL().Text();
    else
        return;
    if (CanRunInBackground(sql.size())) {
        auto job = std::make_shared<Job>();
        job->What = Job::Source::Restyle;
        job->Kind = FShownKind;
        job->Text = std::move(sql);
        Start(std::move(job));
        return;
    }
    emit Converted(Restyled(FShownKind, sql, Options(), FLineBreak));
}

void TConversionController::Start(std::shared_ptr<Job> aJob)
{
    aJob->Request = FRequest;
    aJob->Options = Options();
    aJob->LineBreak = FLineBreak;
    aJob->Gate = FWorkerGate;
    if (aJob->What != Job::Source::Restyle) {
        if (FIdleEngine)
            aJob->Engine = std::move(FIdleEngine);
        else
            aJob->Engine = std::make_shared<TSqlManager>(FKeywordFile);
    }
    FPending = aJob;
    emit Busy(true);

    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, aJob] {
        watcher->deleteLater();
        Finish(aJob);
    });
    auto promise = std::make_shared<QPromise<void>>();
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([aJob, promise] {
        aJob->Run();
        promise->finish();
    });
}

void TConversionController::Finish(const std::shared_ptr<Job> &aJob)
{
    const bool wanted = FPending == aJob && aJob->Request == FRequest && FEngine;
    std::shared_ptr<TSqlManager> engine = std::move(aJob->Engine);
    if (wanted) {
        FPending.reset();
        emit Busy(false);
    }
    if (wanted && !aJob->Error && engine) {
        // The window's engine takes over the texts the conversion left, as if it had
        // converted itself.
        if (aJob->Converted) {
            std::swap(FEngine->Zdroj(), engine->Zdroj());
            std::swap(FEngine->Cil(), engine->Cil());
            switch (aJob->Performed) {
            case skSQL2Language:
                std::swap(FEngine->CilDelphi(), engine->CilDelphi());
                std::swap(FEngine->CilCSharp(), engine->CilCSharp());
                FEngine->SetFromSQL(engine->FromSQL());
                FEngine->SetProgramovaciJazyk(engine->ProgramovaciJazyk());
                break;
            case skDelphi2SQL:
            case skCSharp2SQL:
                std::swap(FEngine->CilSQL(), engine->CilSQL());
                FEngine->SetFromSQL(engine->FromSQL());
                FEngine->SetProgramovaciJazyk(engine->ProgramovaciJazyk());
                break;
            default:
                break;
            }
        } else if (aJob->Verdict != skNone) {
            std::swap(FEngine->Cil(), engine->Cil());
        }
    }
    if (engine) {
        // Kept for the next job, without the texts it holds now (the window's previous
        // ones after the swap): tens of thousands of lines, freed on a pool thread.
        auto old = std::make_shared<std::vector<TStringList>>(5);
        std::swap((*old)[0], engine->Zdroj());
        std::swap((*old)[1], engine->Cil());
        std::swap((*old)[2], engine->CilDelphi());
        std::swap((*old)[3], engine->CilCSharp());
        std::swap((*old)[4], engine->CilSQL());
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
        if (!FIdleEngine && FEngine && !FKeywordFile.empty())
            FIdleEngine = std::move(engine);
    }
    if (!wanted)
        return;
    if (aJob->Error)
        std::rethrow_exception(aJob->Error);
    if (aJob->What == Job::Source::Clipboard ||
        (aJob->What == Job::Source::Command && aJob->Kind == skAuto)) {
        FClassifiedText = aJob->Trimmed;
        emit Classified(aJob->Verdict, aJob->Trimmed);
    }
    if (aJob->Converted) {
        Shown(aJob->Result);
        emit Converted(aJob->Result);
    }
}
