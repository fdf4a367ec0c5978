/*
 * Checks a signed web descriptor for a newer program version and starts its download and
 * installation. FetchDescriptor can run on any thread: it downloads the signature, verifies the
 * descriptor against it, and parses the Settings keys into a TDescriptor without touching members
 * except under FLock. StoreDescriptor then copies the result into the members that PorovnatVerze,
 * DaysSinceRelease and the install path read. Synchronous entry points call both on the caller's
 * thread. The asynchronous ones run FetchDescriptor through StartWorker and post the result back
 * with a queued call, so storing, dialogs and signals happen on the object's thread. Each worker
 * keeps a cancel flag and a finished flag, which the destructor uses to stop and await all of
 * them.
 */
#include "TamoAppUpdate.h"

#include "TamoAppUpdateDialogs.h"
#include "TamoAppUpdateHelpers.h"
#include "TamoDownload.h"
#include "TamoException.h"
#include "TamoIniText.h"
#include "TamoSignature.h"
#include "TamoSystem.h"
#include "TamoVersionText.h"
#include "TamoWaitWindow.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QScopeGuard>
#include <QWidget>

#include <cmath>

using namespace Tamo::AppUpdateHelpers;

TAppUpdate::TAppUpdate(const QString &aAppName, const QString &aHttpIniPath, const QString &aDllPath)
    : FCacheBase(Tamo::UserCacheFolder()),
      FComponents({QStringLiteral("VORBIX software"), QStringLiteral("AppUpdate"), aAppName}),
      FHttpIniPath(aHttpIniPath), FPublicKey(UpdatePublicKey()),
      FDialogs(std::make_unique<TAppUpdateDialogs>())
{
    // An empty FTemp means no folder could be made; every later fetch then returns at once,
    // without network access.
    FTemp = Tamo::MakePrivateFolder(FCacheBase, FComponents, &FFolderError);
    if (!FTemp.isEmpty()) {
        // This empties files left by an earlier run, including those kept for an installer that
        // was started.
        Tamo::DeleteFolderContents(FTemp, true);
        // What the emptying could not remove is not this program's: no update this run.
        const QStringList left =
            QDir(FTemp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Any leftover makes FFolderError non-empty. From then on fetches return early and
        // Aktualizace only shows the folder dialog.
        if (!left.isEmpty())
            FFolderError =
                QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(FTemp + left.first()));
    }
    // SetInterniVerze can replace this value later.
    FInternalVersion = Tamo::FileVersionText(aDllPath, false);
}

TAppUpdate::~TAppUpdate()
{
    FWaitWindow.reset();
    // Every flag is set before any wait, so all workers stop at the same time instead of one after
    // another.
    for (Worker &worker : FWorkers)
        *worker.Cancel = true;
    for (Worker &worker : FWorkers)
        worker.Finished->wait(false);
    // An installer that was started may still read its files: the next start empties them.
    if (!FTemp.isEmpty() && !FInstallerStarted &&
        Tamo::CheckPrivateFolder(FCacheBase, FComponents, nullptr)) {
        Tamo::DeleteFolderContents(FTemp, true);
        QDir().rmdir(FTemp);
    }
}

void TAppUpdate::SetFolderError(const QString &aError)
{
    // Worker threads read FFolderError in FetchDescriptor, so writes take the lock.
    std::lock_guard lock(FLock);
    FFolderError = aError;
}

void TAppUpdate::SetDialogs(std::unique_ptr<TAppUpdateDialogs> aDialogs)
{
    // A null argument restores the default dialogs, so FDialogs is never null.
    FDialogs = aDialogs ? std::move(aDialogs) : std::make_unique<TAppUpdateDialogs>();
}

void TAppUpdate::SetInterniVerze(const QString &aVersion)
{
    std::lock_guard lock(FLock);
    FInternalVersion = aVersion;
}

QString TAppUpdate::ExterniVerze() const
{
    std::lock_guard lock(FLock);
    return FExternalVersion;
}

QString TAppUpdate::InterniVerze() const
{
    std::lock_guard lock(FLock);
    return FInternalVersion;
}

void TAppUpdate::StartWorker(std::shared_ptr<std::atomic<bool>> aCancel, std::function<void()> aBody)
{
    // Pruning first keeps FWorkers from growing with workers that have already ended.
    ForgetFinishedWorkers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    RunOnLastingThread([body = std::move(aBody), finished]() mutable {
        body();
        body = nullptr; // what it holds goes before the work counts as finished
        *finished = true;
        finished->notify_all();
    });
    // The worker may already have finished by now; its entry is then dropped on the next prune.
    FWorkers.push_back({std::move(aCancel), std::move(finished)});
}

void TAppUpdate::ForgetFinishedWorkers()
{
    std::erase_if(FWorkers, [](const Worker &aWorker) { return aWorker.Finished->load(); });
}

// Any thread. The signature comes first: without a good one the descriptor is never read.
TAppUpdate::TDescriptor TAppUpdate::FetchDescriptor(const std::shared_ptr<std::atomic<bool>> &aCancel) const
{
    TDescriptor result;
    {
        std::lock_guard lock(FLock);
        result.FolderError = FFolderError;
    }
    // A folder error returns with Ok false and Error empty, so the caller sees FolderError rather
    // than an exception.
    if (FTemp.isEmpty() || !result.FolderError.isEmpty())
        return result;
    if (!Tamo::CheckPrivateFolder(FCacheBase, FComponents, &result.FolderError))
        return result;
    const QString iniFile = FTemp + QStringLiteral("WebAppUdate.ini");
    try {
        // Clears the global abort flag before every fetch.
        Tamo::AbortDownload = false;
        const std::optional<QByteArray> signature =
            FetchSignature(FHttpIniPath, iniFile, FKontrolniWeb, FLimits, aCancel);
        // A missing or failed signature ends the fetch with Ok false and no Error, which
        // FinishCheck turns into the CheckFailed dialog.
        if (!signature)
            return result;

        Tamo::TDownloadOptions options;
        options.Cancel = aCancel;
        options.Limits = {FLimits.DescriptorBytes, FLimits.DescriptorTimeMs, FLimits.StallSeconds, 1024};
        QByteArray text;
        // The text is read inside the acceptance callback, only after the signature verifies. The
        // parsed bytes are therefore exactly the verified ones, and an unverified file is never
        // parsed.
        options.Accept = [&](const QString &aPart) {
            if (!Tamo::VerifyMinisign(aPart, *signature, FPublicKey, nullptr))
                return false;
            text = ReadWhole(aPart);
            return true;
        };
        if (!Tamo::DownloadFile(FHttpIniPath, iniFile, QString(), options))
            return result;
        const Tamo::TIniText ini = Tamo::TIniText::FromBytes(text);
        const QString section = QStringLiteral("Settings");
        // A missing key reads as an empty string.
        result.Version = ini.ReadString(section, QStringLiteral("ExternalVersion"), QString());
        result.ArchiveUrl = ini.ReadString(section, QStringLiteral("HttpExternalFile"), QString());
        result.Date = ini.ReadString(section, QStringLiteral("Datum"), QString());
        result.ArchiveSha256 = ini.ReadString(section, QStringLiteral("SHA256"), QString());
        result.ArchiveSize = ini.ReadString(section, QStringLiteral("Size"), QString());
        result.Ok = true;
    } catch (const std::exception &e) {
        // An exception becomes Error text. NacistVerziZWebu and FinishCheck rethrow it, while
        // CheckInBackground only sees Ok false.
        result.Error = QString::fromStdString(e.what());
    }
    return result;
}

void TAppUpdate::StoreDescriptor(const TDescriptor &aDescriptor)
{
    std::lock_guard lock(FLock);
    FTempIniFileName = FTemp + QStringLiteral("WebAppUdate.ini");
    // These fields are stored even after a failed fetch, which clears them to empty. The date is
    // kept from the last successful fetch.
    FExternalVersion = aDescriptor.Version;
    FHttpExternalFile = aDescriptor.ArchiveUrl;
    FExternalSha256 = aDescriptor.ArchiveSha256;
    FExternalSize = aDescriptor.ArchiveSize;
    if (aDescriptor.Ok)
        FExternalDateStr = aDescriptor.Date;
}

bool TAppUpdate::NacistVerziZWebu()
{
    const TDescriptor descriptor = FetchDescriptor(std::make_shared<std::atomic<bool>>(false));
    StoreDescriptor(descriptor);
    // The failure is thrown only after the empty result has been stored.
    if (!descriptor.Error.isEmpty())
        throw Tamo::EFileError(descriptor.Error.toStdString());
    return descriptor.Ok;
}

unsigned TAppUpdate::PorovnatVerze() const
{
    std::lock_guard lock(FLock);
    // Every caller treats 0 as a newer version being on the web: FinishCheck installs on it, and
    // DaysSinceRelease and CheckInBackground require it.
    return Tamo::CompareVersions(FInternalVersion.toStdU16String(), FExternalVersion.toStdU16String());
}

int TAppUpdate::DaysSinceRelease() const
{
    QString version, dateText;
    {
        std::lock_guard lock(FLock);
        version = FExternalVersion;
        dateText = FExternalDateStr;
    }
    // Returns -1 when there is no newer version or the web version is a beta.
    if (PorovnatVerze() != 0 || IsBeta(version))
        return -1;
    const double released = Tamo::StrToDateFormat(kDateFormat, kDateSeparator, dateText);
    if (released == 0)
        return -1;
    // The release date is truncated to whole days. If today is 45000 and the release is 44997.6,
    // the result is 45000 - 44997 = 3.
    return static_cast<int>(TodayValue(FToday()) - std::trunc(released));
}

int TAppUpdate::PocetDniOdNoveVerze()
{
    if (!NacistVerziZWebu())
        return -1;
    return DaysSinceRelease();
}

void TAppUpdate::PocetDniOdNoveVerzeAsync()
{
    // FCounting is read and written only on the object's thread, here and in the queued lambda, so
    // overlapping requests are dropped.
    if (FCounting)
        return;
    FCounting = true;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    StartWorker(cancel, [this, cancel] {
        const TDescriptor descriptor = FetchDescriptor(cancel);
        // The descriptor is copied into the queued call, which runs on this object's thread after
        // the worker's fetch.
        QMetaObject::invokeMethod(
            this,
            [this, descriptor] {
                FCounting = false;
                StoreDescriptor(descriptor);
                emit DaysCounted(descriptor.Ok ? DaysSinceRelease() : -1);
            },
            Qt::QueuedConnection);
    });
}

void TAppUpdate::Aktualizace()
{
    if (FChecking)
        return; // the check already running answers
    // A folder error already known makes the check end at once, but CheckFinished is still
    // emitted, so listeners always get one.
    if (!FFolderError.isEmpty()) {
        FDialogs->UnsafeFolder(FFolderError);
        emit CheckFinished();
        return;
    }
    FChecking = true;
    // The cursor is owned by the worker's lambda and then by the queued one, so it stays up from
    // the fetch until the guard resets it.
    auto cursor = std::make_shared<WaitCursor>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    StartWorker(cancel, [this, cancel, cursor] {
        const TDescriptor descriptor = FetchDescriptor(cancel);
        QMetaObject::invokeMethod(
            this,
            [this, descriptor, cursor]() mutable {
                // The hourglass stays up through the dialogs, as while the fetch ran.
                const auto done = qScopeGuard([this, &cursor] {
                    cursor.reset();
                    FChecking = false;
                    emit CheckFinished();
                });
                FinishCheck(descriptor);
            },
            Qt::QueuedConnection);
    });
}

void TAppUpdate::FinishCheck(const TDescriptor &aDescriptor)
{
    StoreDescriptor(aDescriptor);
    if (!aDescriptor.FolderError.isEmpty()) {
        SetFolderError(aDescriptor.FolderError); // no update for the rest of this run
        FDialogs->UnsafeFolder(FFolderError);
        return;
    }
    // The fetch error goes up as EFileError; the scope guard in Aktualizace still finishes the
    // check.
    if (!aDescriptor.Error.isEmpty())
        throw Tamo::EFileError(aDescriptor.Error.toStdString());
    if (!aDescriptor.Ok) {
        FDialogs->CheckFailed();
        return;
    }
    switch (PorovnatVerze()) {
    case 0:
        StahnoutASpustitAktualizaci(true, false);
        break;
    case 1:
        if (FDialogs->AskReinstall(InterniVerze()))
            StahnoutASpustitAktualizaci(false, false);
        break;
    case 2:
        FDialogs->WebIsOlder(ExterniVerze(), InterniVerze());
        break;
    // Case 3 shows nothing.
    case 3:
        break;
    default:
        FDialogs->CompareFailed();
        break;
    }
}

void TAppUpdate::StahnoutASpustitAktualizaci(bool aVcetneDotazu, bool aVynutit)
{
    if (FInstalling)
        return; // one installation at a time
    bool proceed = true;
    if (aVcetneDotazu) {
        if (QWidget *window = ApplicationMainWindow()) {
            window->raise();
            window->activateWindow();
        }
        QString version, dateText;
        {
            std::lock_guard lock(FLock);
            version = FExternalVersion;
            dateText = FExternalDateStr;
        }
        if (IsBeta(version)) {
            proceed = FDialogs->AskBeta(version);
        } else {
            const double d = Tamo::StrToDateFormat(kDateFormat, kDateSeparator, dateText);
            // A parsable date more than one day old counts as released. For example, today 45000
            // minus 44998.5 is 1.5, which is more than 1.
            const bool released = d != 0 && TodayValue(FToday()) - d > 1;
            // When forced and released, the user is only told of the installation, not asked.
            if (aVynutit && released) {
                FDialogs->WillInstall(version);
                proceed = true;
            } else {
                proceed = FDialogs->AskInstall(version);
            }
        }
    }
    if (proceed && !FInstalling)
        StahnoutInstalaci();
}

bool TAppUpdate::ZkontrolovatNaPozadi(bool aNormalne, bool aBezOznameni, const QPointer<QObject> &aFallback)
{
    return CheckInBackground(aNormalne, aBezOznameni, aFallback, std::make_shared<std::atomic<bool>>(false));
}

bool TAppUpdate::CheckInBackground(bool aNormalne, bool aBezOznameni, const QPointer<QObject> &aFallback,
                                   const std::shared_ptr<std::atomic<bool>> &aCancel)
{
    bool result = false;
    try {
        const TDescriptor descriptor = FetchDescriptor(aCancel);
        StoreDescriptor(descriptor);
        // A cancelled worker stops here, after storing, so a late result offers nothing.
        if (!descriptor.Ok || aCancel->load() || PorovnatVerze() != 0)
            return result;
        // The offer carries 0 for a normal check and 999 otherwise.
        const int wParam = aNormalne ? 0 : 999;
        result = true;
        // A beta or silent check still returns true, but PostOffer is not called.
        if (!aBezOznameni && !IsBeta(ExterniVerze()))
            PostOffer(aFallback, wParam);
    } catch (...) {
        // The background check stays silent whatever goes wrong.
    }
    return result;
}

void TAppUpdate::AktualizaceParalel(bool aNormalne)
{
    // FMainForm is read on the caller's thread; the worker only gets the guarded pointer, which
    // becomes null if the form is destroyed.
    const QPointer<QObject> fallback = FMainForm;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    StartWorker(cancel, [this, aNormalne, fallback, cancel] {
        CheckInBackground(aNormalne, false, fallback, cancel);
    });
}
