// The installation half of the application update: after the user agreed, download
// the archive and its signature on a worker, unpack it into the private folder, and
// start the installer on the GUI thread.

#include "TamoAppUpdate.h"

#include "TamoAppUpdateDialogs.h"
#include "TamoAppUpdateHelpers.h"
#include "TamoDownload.h"
#include "TamoException.h"
#include "TamoSignature.h"
#include "TamoSystem.h"
#include "TamoVersionText.h"
#include "TamoWaitWindow.h"
#include "TamoZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QScopeGuard>
#include <QWidget>

#include <chrono>

using namespace Tamo::AppUpdateHelpers;

void TAppUpdate::CancelInstall()
{
    if (FInstallCancel)
        *FInstallCancel = true;
}

void TAppUpdate::StahnoutInstalaci()
{
    if (FTemp.isEmpty() || !FFolderError.isEmpty()) {
        FDialogs->UnsafeFolder(FFolderError);
        emit InstallFinished(false);
        return;
    }
    FInstalling = true;
    FInstallCancel = std::make_shared<std::atomic<bool>>(false);
    QString url, sha256, size;
    {
        std::lock_guard lock(FLock);
        url = FHttpExternalFile;
        sha256 = FExternalSha256;
        size = FExternalSize;
    }
    FTempExternalFile = FTemp + QStringLiteral("WebAppUdate.zip");
    auto cancel = FInstallCancel;
    auto start = [this, url, sha256, size, cancel] {
        if (cancel->load()) {
            TInstall cancelled;
            cancelled.Outcome = TInstall::Cancelled;
            RozbalitASpustit(cancelled);
            return;
        }
        StartWorker(cancel, [this, url, sha256, size, cancel] {
            const TInstall install = DownloadAndUnpack(url, sha256, size, cancel);
            QMetaObject::invokeMethod(
                this, [this, install] { RozbalitASpustit(install); }, Qt::QueuedConnection);
        });
    };
    if (!HasGui()) {
        start();
        return;
    }
    FWaitWindow = std::make_unique<Tamo::TWaitWindow>();
    connect(FWaitWindow.get(), &Tamo::TWaitWindow::CancelRequested, this, &TAppUpdate::CancelInstall);
    connect(this, &TAppUpdate::DownloadProgress, FWaitWindow.get(), &Tamo::TWaitWindow::SetProgress);
    // The transfer starts once the window has been drawn, so the user always sees it.
    FWaitWindow->ShowAndPaint(this, start);
}

namespace {

const QString kArchiveName = QStringLiteral("WebAppUdate.zip");
const QString kDescriptorName = QStringLiteral("WebAppUdate.ini");

bool IsDownload(const QFileInfo &aInfo)
{
    return (aInfo.fileName() == kArchiveName || aInfo.fileName() == kDescriptorName) && aInfo.isFile() &&
           !aInfo.isSymLink();
}

// The private folder holds nothing but the download before anything is unpacked: what
// an earlier unpacking of this run left is removed first; an entry of another user, or
// anything that cannot be removed, makes the folder unsafe and nothing is unpacked.
bool ReadyForUnpacking(const QString &aFolder, QString *aError)
{
    const QStringList foreign = Tamo::ForeignEntries(aFolder);
    if (!foreign.isEmpty()) {
        *aError = QStringLiteral("%1 belongs to another user").arg(QDir::toNativeSeparators(foreign.first()));
        return false;
    }
    const QDir dir(aFolder);
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &info : dir.entryInfoList(filters)) {
        if (IsDownload(info))
            continue;
        if (info.isDir() && !info.isSymLink()) {
            Tamo::DeleteFolderContents(info.filePath() + QLatin1Char('/'), true);
            QDir().rmdir(info.filePath());
        } else {
            QFile::remove(info.filePath());
        }
    }
    for (const QFileInfo &info : dir.entryInfoList(filters)) {
        if (!IsDownload(info)) {
            *aError = QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(info.filePath()));
            return false;
        }
    }
    return true;
}

} // namespace

// Worker thread: download, verify, unpack. Nothing here is started or shown.
TAppUpdate::TInstall TAppUpdate::DownloadAndUnpack(const QString &aUrl, const QString &aSha256,
                                                   const QString &aSize,
                                                   const std::shared_ptr<std::atomic<bool>> &aCancel)
{
    TInstall result;
    // The signed descriptor names the one archive it offers; a descriptor that names
    // none (made before archives were bound) cannot vouch for any.
    const std::optional<TArchiveBinding> binding = ArchiveBinding(aSha256, aSize);
    if (!binding) {
        result.Outcome = TInstall::Unverified;
        return result;
    }
    try {
        if (!Tamo::CheckPrivateFolder(FCacheBase, FComponents, &result.Error)) {
            result.Outcome = TInstall::UnsafeFolder;
            return result;
        }
        auto lastReport = std::make_shared<std::chrono::steady_clock::time_point>();
        Tamo::TDownloadOptions options;
        options.Cancel = aCancel;
        options.Limits = {FLimits.ArchiveBytes, FLimits.ArchiveTimeMs, FLimits.StallSeconds, 1024};
        options.Progress = [this, lastReport](qint64 aReceived, qint64 aTotal) {
            // At most ten reports a second reach the GUI thread.
            const auto now = std::chrono::steady_clock::now();
            if (now - *lastReport < std::chrono::milliseconds(100) && aReceived != aTotal)
                return;
            *lastReport = now;
            QMetaObject::invokeMethod(
                this, [this, aReceived, aTotal] { emit DownloadProgress(aReceived, aTotal); },
                Qt::QueuedConnection);
        };
        bool unverified = false;
        options.Accept = [&](const QString &aPart) {
            // Another signed archive (an older release) must not stand in for this one.
            if (!MatchesBinding(aPart, *binding)) {
                unverified = true;
                return false;
            }
            // The signature of the complete archive, fetched beside it.
            const std::optional<QByteArray> signature =
                FetchSignature(aUrl, FTempExternalFile, QString(), FLimits, aCancel);
            if (aCancel->load())
                return false;
            unverified = !signature || !Tamo::VerifyMinisign(aPart, *signature, FPublicKey, nullptr);
            return !unverified;
        };
        if (!Tamo::DownloadFile(aUrl, FTempExternalFile, QString(), options)) {
            result.Outcome = aCancel->load() || Tamo::AbortDownload ? TInstall::Cancelled
                             : unverified                           ? TInstall::Unverified
                                                                    : TInstall::NotFetched;
            return result;
        }

        if (!Tamo::TZipFile::IsValid(FTempExternalFile)) {
            result.Outcome = TInstall::NotAnArchive;
            return result;
        }
        Tamo::TZipFile zip;
        zip.Open(FTempExternalFile);
        const QStringList names = zip.FileNames();
        QString first = names.value(0);
        first.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // An archive without entries, or one that starts with a folder, has nothing to start.
        if (first.isEmpty() || first.endsWith(QLatin1Char('/'))) {
            result.Outcome = TInstall::NothingToStart;
            return result;
        }
        if (!ReadyForUnpacking(FTemp, &result.Error)) {
            result.Outcome = TInstall::UnsafeFolder;
            return result;
        }
        try {
            zip.ExtractAll(FTemp, FLimits.UnpackedBytes, aCancel.get());
        } catch (const Tamo::Exception &e) {
            // Refused whole: nothing of it stays, nothing is started.
            zip.Close();
            Tamo::DeleteFolderContents(FTemp, true);
            const bool written = dynamic_cast<const Tamo::EUnpackWriteError *>(&e) != nullptr;
            result.Outcome = aCancel->load() ? TInstall::Cancelled
                             : written       ? TInstall::NotWritten
                                             : TInstall::NotAnArchive;
            result.Error = QString::fromStdString(e.what());
            return result;
        }
        zip.Close();
        result.Installer = QDir::toNativeSeparators(FTemp + first);
        result.Outcome = TInstall::Ready;
    } catch (const std::exception &e) {
        result.Outcome = TInstall::NotWritten;
        result.Error = QString::fromStdString(e.what());
    }
    return result;
}

// GUI thread: the outcome of the download. Every failure is said once, in words, also
// on the timer's installation without a question: its wait window was shown.
void TAppUpdate::RozbalitASpustit(const TInstall &aInstall)
{
    bool started = false;
    const auto done = qScopeGuard([this, &started] {
        FWaitWindow.reset();
        FInstalling = false;
        emit InstallFinished(started);
    });
    FWaitWindow.reset();
    if (aInstall.Outcome == TInstall::UnsafeFolder)
        SetFolderError(aInstall.Error); // no update for the rest of this run
    if (aInstall.Outcome != TInstall::Ready) {
        TellFailure(aInstall);
        return;
    }
    try {
        Tamo::ShellOpen(aInstall.Installer, QStringLiteral("/silent"), kShowNormal);
    } catch (const Tamo::Exception &) {
        FDialogs->NotStarted(aInstall.Installer); // not the error report: the user's words
        return;
    }
    FInstallerStarted = true;
    started = true;
}

void TAppUpdate::TellFailure(const TInstall &aInstall)
{
    switch (aInstall.Outcome) {
    case TInstall::NotFetched:
        FDialogs->NotDownloaded();
        break;
    case TInstall::Unverified:
        FDialogs->Unverified();
        break;
    case TInstall::NotAnArchive:
        FDialogs->NotAnArchive();
        break;
    case TInstall::NothingToStart:
        FDialogs->NothingToStart();
        break;
    case TInstall::UnsafeFolder:
        FDialogs->UnsafeFolder(aInstall.Error);
        break;
    case TInstall::NotWritten:
        FDialogs->NotWritten(aInstall.Error);
        break;
    case TInstall::Cancelled:
    case TInstall::Ready:
        break;
    }
}
