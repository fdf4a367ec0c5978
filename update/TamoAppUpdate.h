#pragma once

// The application update: fetches the signed version descriptor, compares versions,
// asks the user, downloads and verifies the archive, unpacks it into a private folder
// and starts the installer; a background check notifies the main window by an event.
// Every transfer runs on a worker thread: the GUI thread never waits on the network.

#include <QByteArray>
#include <QDate>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TAppUpdateDialogs;
namespace Tamo {
class TWaitWindow;
}

/// Posted by the main window to itself once it has been shown: start the background check.
constexpr QEvent::Type WM_UPDATECHECK = static_cast<QEvent::Type>(4025);
/// Posted by the background check to the main window: a newer release is on offer.
/// The event is an UpdateOfferEvent carrying WParam.
constexpr QEvent::Type WM_UPDATEOFFER = static_cast<QEvent::Type>(4026);

class UpdateOfferEvent : public QEvent
{
public:
    explicit UpdateOfferEvent(int aWParam) : QEvent(WM_UPDATEOFFER), WParam(aWParam) {}
    const int WParam;
};

/// The bounds of the update's transfers and of unpacking (configuration values).
struct TUpdateLimits
{
    qint64 DescriptorBytes = 0;
    qint64 ArchiveBytes = 0;
    qint64 SignatureBytes = 4096;
    qint64 UnpackedBytes = 0;
    qint64 DescriptorTimeMs = 0;
    qint64 ArchiveTimeMs = 0;
    int StallSeconds = 0;

    /// The compiled-in configuration values.
    static TUpdateLimits Configured();
};

class TAppUpdate : public QObject
{
    Q_OBJECT

public:
    /// Prepares and empties the private folder below the user's cache folder; does not
    /// touch the network. When the folder cannot be made safe, FolderError() says why
    /// and nothing is fetched during this run.
    TAppUpdate(const QString &aAppName, const QString &aHttpIniPath, const QString &aDllPath);
    /// Cancels and waits for the object's transfers, then removes the folder unless an
    /// installer was started from it (the next start empties it).
    ~TAppUpdate() override;

    TAppUpdate(const TAppUpdate &) = delete;
    TAppUpdate &operator=(const TAppUpdate &) = delete;

    /// The interactive check: starts the fetch and returns; tells or asks the user when
    /// the descriptor has arrived, then emits CheckFinished. A request while one is
    /// still running is dropped.
    void Aktualizace();
    /// Days since a newer non-beta release appeared on the web, or -1. Blocks the
    /// calling thread for the fetch: never call it on the GUI thread.
    int PocetDniOdNoveVerze();
    /// The same count fetched on a worker thread; emits DaysCounted.
    void PocetDniOdNoveVerzeAsync();
    /// Starts the background check and returns at once.
    void AktualizaceParalel(bool aNormalne);
    /// Asks (or informs, or nothing), then downloads, verifies, unpacks and starts the
    /// installer; the download runs on a worker under the wait window, and
    /// InstallFinished tells the outcome. A failure is told once in a message dialog
    /// (not fetched, not verified, not an archive, nothing to start, not started, an
    /// unsafe folder); a cancelled download is not. Dropped while an installation runs.
    void StahnoutASpustitAktualizaci(bool aVcetneDotazu, bool aVynutit);
    /// Stops the running archive download (the wait window's Cancel button).
    void CancelInstall();
    /// What tells and asks the user; null restores the message dialogs. GUI thread.
    void SetDialogs(std::unique_ptr<TAppUpdateDialogs> aDialogs);

    QString ExterniVerze() const;
    QString InterniVerze() const;
    /// Why the private folder cannot be used; empty when it can.
    QString FolderError() const { return FFolderError; }
    /// True while an interactive check, a day count or an installation runs.
    bool IsBusy() const { return FChecking || FCounting || FInstalling; }
    /// The wait window while an archive downloads (tests).
    Tamo::TWaitWindow *WaitWindow() const { return FWaitWindow.get(); }

    /// The window the background check notifies; not owned. Set it on the GUI thread.
    QPointer<QObject> FMainForm;
    /// URL tested before the descriptor is fetched; empty means no test.
    QString FKontrolniWeb;
    /// The bounds of the transfers; tests lower them.
    TUpdateLimits FLimits = TUpdateLimits::Configured();

    /// Today's local date; tests replace it.
    std::function<QDate()> FToday = [] {
        return QDate::currentDate();
    };

signals:
    /// The interactive check has ended (an installation it started may still run).
    void CheckFinished();
    void DaysCounted(int aDays);
    /// The installation has ended; aStarted when the installer was started.
    void InstallFinished(bool aStarted);
    void DownloadProgress(qint64 aReceived, qint64 aTotal);

protected:
    // The steps of the check and the installation; protected so that tests can reach them.

    /// Downloads, verifies and reads the descriptor on the calling thread; true when
    /// it arrived with a good signature.
    bool NacistVerziZWebu();
    /// CompareVersions of the installed and the web version (0 web newer ... 4 error).
    unsigned PorovnatVerze() const;
    /// The body of the background check; aFallback is notified when there is no main window.
    bool ZkontrolovatNaPozadi(bool aNormalne, bool aBezOznameni, const QPointer<QObject> &aFallback);

    /// Replaces the installed version fixed at creation (tests; call before any check).
    void SetInterniVerze(const QString &aVersion);
    /// The private temporary folder, ending with a separator.
    QString TempFolderPath() const { return FTemp; }

public:
    /// What one descriptor fetch found.
    struct TDescriptor
    {
        bool Ok = false;
        QString FolderError; // the private folder was unsafe
        QString Error;       // the descriptor could not be written or read
        QString Version, ArchiveUrl, Date;
        QString ArchiveSha256, ArchiveSize; // what binds the archive to this descriptor
    };
    /// What one archive download and unpacking gave.
    struct TInstall
    {
        enum Kind
        {
            Cancelled,      // the user stopped it: nothing to say
            NotFetched,     // no complete answer 200 (404, refused URL, redirect loop, too large)
            Unverified,     // not the archive the signed descriptor names, or not signed
            NotAnArchive,   // not a zip, or one refused whole (unsafe names, too large unpacked)
            NothingToStart, // no entry, or the first entry is a folder
            UnsafeFolder,   // the private folder holds what this program did not put there
            NotWritten,     // the archive or an entry could not be written
            Ready
        } Outcome = NotFetched;
        QString Installer;
        QString Error; // the detail of UnsafeFolder and NotWritten
    };

private:
    QString FTemp;
    QString FCacheBase;
    QStringList FComponents;
    QString FFolderError;
    QString FHttpIniPath;
    QString FTempIniFileName;
    QString FExternalVersion;
    QString FHttpExternalFile;
    QString FExternalDateStr;
    QString FExternalSha256;
    QString FExternalSize;
    QString FTempExternalFile;
    QString FInternalVersion;
    QByteArray FPublicKey;
    std::unique_ptr<TAppUpdateDialogs> FDialogs;

    // Guards the descriptor fields, which a worker writes while the GUI thread may read
    // them, and the folder error, which workers read; held only for the copying, never
    // across a transfer.
    mutable std::mutex FLock;

    // GUI thread only.
    bool FChecking = false;
    bool FCounting = false;
    bool FInstalling = false;
    bool FInstallerStarted = false;
    std::shared_ptr<std::atomic<bool>> FInstallCancel;
    std::unique_ptr<Tamo::TWaitWindow> FWaitWindow;

    // A piece of work running off the GUI thread (on a lasting worker thread, see
    // RunOnLastingThread), with its cancel flag and its end.
    struct Worker
    {
        std::shared_ptr<std::atomic<bool>> Cancel;
        std::shared_ptr<std::atomic<bool>> Finished;
    };
    std::vector<Worker> FWorkers; // touched on the GUI thread only

    /// GUI thread; workers read the folder error under FLock.
    void SetFolderError(const QString &aError);
    void StartWorker(std::shared_ptr<std::atomic<bool>> aCancel, std::function<void()> aBody);
    void ForgetFinishedWorkers();

    TDescriptor FetchDescriptor(const std::shared_ptr<std::atomic<bool>> &aCancel) const;
    void StoreDescriptor(const TDescriptor &aDescriptor);
    int DaysSinceRelease() const;
    void FinishCheck(const TDescriptor &aDescriptor);
    void StahnoutInstalaci();
    TInstall DownloadAndUnpack(const QString &aUrl, const QString &aSha256, const QString &aSize,
                               const std::shared_ptr<std::atomic<bool>> &aCancel);
    bool CheckInBackground(bool aNormalne, bool aBezOznameni, const QPointer<QObject> &aFallback,
                           const std::shared_ptr<std::atomic<bool>> &aCancel);
    void RozbalitASpustit(const TInstall &aInstall);
    void TellFailure(const TInstall &aInstall);
};

/// The descriptor URL: the environment variable QUODRA_UPDATE_URL when set, otherwise
/// the compiled-in configuration value.
QString UpdateDescriptorUrl();
/// The trusted public key (base64 key line of a minisign ".pub" file): the environment
/// variable QUODRA_UPDATE_PUBLIC_KEY when set, otherwise the compiled-in value.
QByteArray UpdatePublicKey();
