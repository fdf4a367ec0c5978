#include "ConversionController.h"

#include "TamoTrim.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <utility>
#include <vector>

namespace {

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

QString ToQString(const std::u16string &aText)
{
    return QString(reinterpret_cast<const QChar *>(aText.data()), static_cast<qsizetype>(aText.size()));
}

bool IsConversion(TSmerKonverze aKind)
{
    return aKind == skSQL2Language || aKind == skDelphi2SQL || aKind == skCSharp2SQL;
}

} // namespace

/// One request and what became of it. Its inputs are fixed when it starts; a pool thread
/// touches nothing else, so a job may outlive the controller.
struct TConversionController::Job
{
    std::uint64_t Request = 0;
    /// The text converted; In.Text views it while the job runs.
    std::u16string Text;
    QuodraEngine::ConversionRequest In;
    /// Report the verdict (a clipboard change, the smart transformation).
    bool ReportVerdict = false;
    /// The kind the editors show; skAuto: the kind performed.
    TSmerKonverze Show = skAuto;
    bool Restyled = false;
    bool Refreshed = false;
    bool Replayed = false;
    /// Run on the calling thread whatever the size.
    bool Here = false;
    QString LineBreak;
    TEngineCall Call;
    std::function<void()> Gate;
    /// The pool's converter, when the job runs there.
    std::shared_ptr<QuodraEngine::SqlConverter> PoolConverter;
    std::atomic<bool> Cancelled{false};

    QuodraEngine::ConversionOutcome Outcome;
    TConversionResult Result;
    std::exception_ptr Error;

    void Run(const QuodraEngine::SqlConverter &aConverter);
};

void TConversionController::Job::Run(const QuodraEngine::SqlConverter &aConverter)
{
    try {
        In.Text = Text;
        Outcome = Call(aConverter, In);
        if (!Outcome.Converted)
            return;
        // What the editors show, built here so that a large text's strings are made off
        // the GUI thread.
        Result.Kind = Show == skAuto ? Outcome.Kind : Show;
        Result.Restyled = Restyled;
        Result.Refreshed = Refreshed;
        Result.Replayed = Replayed;
        if (!IsConversion(Result.Kind)) {
            Result.Kind = skNone;
            return;
        }
        if (!Restyled)
            Result.Source = ToQString(Text);
        if (Result.Kind != skSQL2Language && !Restyled)
            Result.Sql = LinesText(Outcome.Sql, LineBreak);
        Result.Delphi = LinesText(Outcome.Delphi, LineBreak);
        Result.CSharp = LinesText(Outcome.CSharp, LineBreak);
    } catch (...) {
        Error = std::current_exception();
    }
}

TConversionController::TConversionController(QString aLineBreak, QObject *aParent)
    : QObject(aParent), FLineBreak(std::move(aLineBreak)), FEngineCall(&QuodraEngine::Run)
{
    setObjectName(QStringLiteral("ConversionController"));
}

TConversionController::~TConversionController()
{
    // A running job keeps its own converter and texts and finishes on its own; its
    // watcher goes with this object, so its result reaches nobody.
    if (FPending)
        FPending->Cancelled = true;
}

void TConversionController::SetEngine(TSqlManager *aEngine)
{
    Supersede();
    FEngine = aEngine;
    FIdleConverter.reset();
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

void TConversionController::ClipboardChanged(const std::optional<QString> &aText)
{
    Supersede();
    std::u16string text = aText ? aText->toStdU16String() : std::u16string();
    if (Tamo::Trimmed(text).empty()) {
        emit TextAvailable(false);
        emit NoText();
        return;
    }
    emit TextAvailable(true);
    if (!FEngine)
        return;
    auto job = std::make_shared<Job>();
    job->Text = std::move(text);
    job->In.Classify = true;
    job->In.Convert = FAutoConvert;
    job->ReportVerdict = true;
    Start(std::move(job));
}

void TConversionController::Convert(TSmerKonverze aKind, const QString &aText)
{
    Supersede();
    if (!FEngine)
        return;
    auto job = std::make_shared<Job>();
    job->Text = aText.toStdU16String();
    job->In.Kind = aKind;
    // The strip tells what the smart transformation found, as a clipboard change would;
    // a forced direction is shown whatever the text is.
    job->In.Classify = aKind == skAuto;
    job->ReportVerdict = aKind == skAuto;
    job->Show = aKind;
    Start(std::move(job));
}

bool TConversionController::RestartPending()
{
    if (!FPending)
        return false;
    auto job = std::make_shared<Job>();
    job->Text = FPending->Text;
    job->In = FPending->In;
    job->ReportVerdict = FPending->ReportVerdict;
    job->Show = FPending->Show;
    job->Restyled = FPending->Restyled;
    job->Refreshed = FPending->Refreshed;
    job->Replayed = FPending->Replayed;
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
    if (!FClassifiedText.empty()) {
        auto job = std::make_shared<Job>();
        job->Text = FClassifiedText;
        job->In.Classify = true;
        job->In.Convert = false;
        job->ReportVerdict = true;
        job->Here = true; // the conversion that follows is this event's one background job
        Start(std::move(job));
    }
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
    auto job = std::make_shared<Job>();
    job->Text = FShownSource.toStdU16String();
    job->In.Kind = FShownKind;
    job->Show = FShownKind;
    job->Refreshed = aRefresh;
    job->Replayed = !aRefresh;
    Start(std::move(job));
}

void TConversionController::Restyle()
{
    // The running conversion would show the old styles: run it again in the new ones.
    if (RestartPending())
        return;
    Supersede();
    if (!FEngine || !IsConversion(FShownKind))
        return;
    // The SQL shown is written again: the source after SQL to code; after code to SQL
    // its result, in the other language alone.
    auto job = std::make_shared<Job>();
    job->In.Kind = skSQL2Language;
    if (FShownKind == skSQL2Language) {
        job->Text = FShownSource.toStdU16String();
    } else {
        job->Text = FShownSql.toStdU16String();
        job->In.WriteDelphi = FShownKind == skCSharp2SQL;
        job->In.WriteCSharp = FShownKind == skDelphi2SQL;
    }
    job->Show = FShownKind;
    job->Restyled = true;
    Start(std::move(job));
}

void TConversionController::Start(std::shared_ptr<Job> aJob)
{
    aJob->Request = FRequest;
    aJob->In.Options = FEngine->Options();
    aJob->In.OtherLanguage = true;
    aJob->LineBreak = FLineBreak;
    aJob->Call = FEngineCall;
    if (aJob->Here || Tamo::Trimmed(aJob->Text).size() <= kBackgroundThreshold) {
        aJob->Run(FEngine->Converter());
        Finish(aJob);
        return;
    }
    // A converter of the pool's own: the window's serves this thread only.
    aJob->PoolConverter = FIdleConverter
                              ? std::move(FIdleConverter)
                              : std::make_shared<QuodraEngine::SqlConverter>(FEngine->SqlKeywords());
    aJob->Gate = FWorkerGate;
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
        if (aJob->Gate)
            aJob->Gate();
        if (!aJob->Cancelled)
            aJob->Run(*aJob->PoolConverter);
        promise->finish();
    });
}

void TConversionController::Finish(const std::shared_ptr<Job> &aJob)
{
    const bool background = static_cast<bool>(aJob->PoolConverter);
    const bool wanted = aJob->Request == FRequest && FEngine && (!background || FPending == aJob);
    if (background) {
        if (!FIdleConverter && FEngine)
            FIdleConverter = std::move(aJob->PoolConverter);
        if (wanted) {
            FPending.reset();
            emit Busy(false);
        }
    }
    if (!wanted)
        return;
    if (aJob->Error)
        std::rethrow_exception(aJob->Error);
    QuodraEngine::ConversionOutcome &outcome = aJob->Outcome;
    if (aJob->ReportVerdict) {
        FClassifiedText = std::u16string(Tamo::Trimmed(aJob->Text));
        emit Classified(outcome.Verdict, outcome.Suggestion);
    }
    if (!outcome.Converted)
        return;
    const TConversionResult &result = aJob->Result;
    if (!result.Restyled) {
        FShownKind = result.Kind;
        FShownSource = result.Kind == skNone ? QString() : result.Source;
        FShownSql = result.Sql;
    }
    // The engine's record holds the last conversion; code written again for the other
    // language alone is no conversion of the text shown.
    if (!result.Restyled || result.Kind == skSQL2Language)
        FEngine->Record(aJob->Text, std::move(outcome));
    emit Converted(result);
}
