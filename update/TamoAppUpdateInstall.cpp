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

void TAppUpdate::StahnoutInstalaci(bool aInteractive)
{
    if (FTemp.isEmpty() || !FFolderError.isEmpty()) {
        if (aInteractive)
            FDialogs->UnsafeFolder(FFolderError);
        emit InstallFinished(false);
        return;
    }
    FInstalling = true;
    FInstallCancel = std::make_shared<std::atomic<bool>>(false);
    QString url;
    {
        std::lock_guard lock(FLock);
        url = FHttpExternalFile;
    }
    FTempExternalFile = FTemp + QStringLiteral("WebAppUdate.zip");
    auto cancel = FInstallCancel;
    auto start = [this, url, cancel, aInteractive] {
        if (cancel->load()) {
            RozbalitASpustit(TInstall(), aInteractive);
            return;
        }
        startWorker(cancel, [this, url, cancel, aInteractive] {
            const TInstall install = downloadAndUnpack(url, cancel);
            QMetaObject::invokeMethod(
                this, [this, install, aInteractive] { RozbalitASpustit(install, aInteractive); },
                Qt::QueuedConnection);
        });
    };
    if (!hasGui()) {
        start();
        return;
    }
    FWaitWindow = std::make_unique<Tamo::TWaitWindow>();
    connect(FWaitWindow.get(), &Tamo::TWaitWindow::CancelRequested, this, &TAppUpdate::CancelInstall);
    connect(this, &TAppUpdate::DownloadProgress, FWaitWindow.get(), &Tamo::TWaitWindow::SetProgress);
    // The transfer starts once the window has been drawn, so the user always sees it.
    FWaitWindow->ShowAndPaint(this, start);
}

// Worker thread: download, verify, unpack. Nothing here is started or shown.
TAppUpdate::TInstall TAppUpdate::downloadAndUnpack(const QString &aUrl,
                                                   const std::shared_ptr<std::atomic<bool>> &aCancel)
{
    TInstall result;
    try {
        if (!Tamo::CheckPrivateFolder(FCacheBase, FComponents, nullptr))
            return result;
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
            // The signature of the complete archive, fetched beside it.
            const std::optional<QByteArray> signature =
                fetchSignature(aUrl, FTempExternalFile, QString(), FLimits, aCancel);
            if (aCancel->load())
                return false;
            unverified = !signature || !Tamo::VerifyMinisign(aPart, *signature, FPublicKey, nullptr);
            return !unverified;
        };
        if (!Tamo::DownloadFile(aUrl, FTempExternalFile, QString(), options)) {
            if (unverified)
                result.Outcome = TInstall::Unverified;
            return result;
        }

        if (!Tamo::TZipFile::IsValid(FTempExternalFile))
            return result;
        Tamo::TZipFile zip;
        zip.Open(FTempExternalFile);
        const QStringList names = zip.FileNames();
        // An archive without entries has nothing to start.
        if (names.isEmpty())
            return result;
        try {
            zip.ExtractAll(FTemp, FLimits.UnpackedBytes, aCancel.get());
        } catch (const Tamo::Exception &) {
            // Refused whole: nothing of it stays, nothing is started.
            zip.Close();
            Tamo::DeleteFolderContents(FTemp, true);
            return result;
        }
        zip.Close();
        QString first = names.first();
        first.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (first.endsWith(QLatin1Char('/')))
            return result; // a folder is not a program
        result.Installer = QDir::toNativeSeparators(FTemp + first);
        result.Outcome = TInstall::Ready;
    } catch (const std::exception &e) {
        result.Error = QString::fromStdString(e.what());
    }
    return result;
}

// GUI thread: the outcome of the download.
void TAppUpdate::RozbalitASpustit(const TInstall &aInstall, bool aInteractive)
{
    const auto done = qScopeGuard([this, &aInstall] {
        FWaitWindow.reset();
        FInstalling = false;
        emit InstallFinished(FInstallerStarted && aInstall.Outcome == TInstall::Ready);
    });
    FWaitWindow.reset();
    // Like any platform error, a file that cannot be written goes to the error report.
    if (!aInstall.Error.isEmpty())
        throw Tamo::EFileError(aInstall.Error.toStdString());
    if (aInstall.Outcome == TInstall::Unverified && aInteractive)
        FDialogs->Unverified();
    if (aInstall.Outcome != TInstall::Ready)
        return;
    Tamo::ShellOpen(aInstall.Installer, QStringLiteral("/silent"), ShowNormal);
    FInstallerStarted = true;
}
