/*
 * Implements the helpers that the update's check and installation share: finding the main window,
 * the wait-cursor guard, the day scale for descriptor dates, a pool of worker threads that never
 * end, handing an offer from a worker to the GUI thread, and binding an archive to the descriptor.
 * ArchiveBinding parses the descriptor's SHA-256 and size text, and MatchesBinding tests a
 * downloaded file against them. FetchSignature downloads a detached signature into a scratch file,
 * reads it and removes that file.
 */
#include "TamoAppUpdateHelpers.h"

#include "TamoAppUpdate.h"
#include "TamoDownload.h"
#include "TamoVersionText.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Tamo::AppUpdateHelpers {

QWidget *ApplicationMainWindow()
{
    // Without a QApplication, for example in a console run, there are no widgets to search, so the
    // answer is null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets)
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    return nullptr;
}

bool HasGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Only a QGuiApplication can set the cursor. FActive records whether the override was pushed, so
// the destructor pops only what was pushed.
WaitCursor::WaitCursor() : FActive(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (FActive)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (FActive)
        QGuiApplication::restoreOverrideCursor();
}

double TodayValue(const QDate &aToday)
{
    // Counts days from the scale's zero: 1899-12-30 gives 0 and 1900-01-01 gives 2.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(aToday));
}

bool IsBeta(const QString &aVersion)
{
    return Tamo::IsBetaVersion(aVersion.toStdU16String());
}

namespace {

struct LastingThreads
{
    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Jobs;
    std::size_t Idle = 0;

    [[noreturn]] void Serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock guard(Lock);
                // Idle counts the threads blocked in the wait. RunOnLastingThread compares it with
                // the queue length to decide whether it needs a new thread.
                ++Idle;
                Wake.wait(guard, [this] { return !Jobs.empty(); });
                --Idle;
                job = std::move(Jobs.front());
                Jobs.pop_front();
            }
            // The job runs outside the lock, so other threads can take jobs and callers can queue
            // more while it runs.
            job();
        }
    }
};

} // namespace

void RunOnLastingThread(std::function<void()> aJob)
{
    // Never destroyed: its threads wait on it until the process ends.
    static LastingThreads *const threads = new LastingThreads;
    std::lock_guard guard(threads->Lock);
    threads->Jobs.push_back(std::move(aJob));
    // With one idle thread and two queued jobs, 2 > 1 starts a thread. With one job and one idle
    // thread, a waiter is woken instead. A new thread waits for Lock until this guard is released.
    if (threads->Jobs.size() > threads->Idle)
        std::thread([] { threads->Serve(); }).detach();
    else
        threads->Wake.notify_one();
}

void PostOffer(const QPointer<QObject> &aFallback, int aWParam)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The queued call runs on the application's thread, so the main window is looked up there and
    // the event is posted there, never on the worker.
    QMetaObject::invokeMethod(
        app,
        [aFallback, aWParam] {
            QObject *target = ApplicationMainWindow();
            // The QPointer reads null once the fallback has been destroyed, and then nothing is
            // posted.
            if (!target)
                target = aFallback.data();
            if (target)
                QCoreApplication::postEvent(target, new UpdateOfferEvent(aWParam));
        },
        Qt::QueuedConnection);
}

std::optional<TArchiveBinding> ArchiveBinding(const QString &aSha256, const QString &aSize)
{
    const QString hex = aSha256.trimmed();
    // The digest must be exactly 64 hex digits after trimming, that is 32 bytes.
    if (hex.size() != 64)
        return std::nullopt;
    for (const QChar c : hex)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    const QString sizeText = aSize.trimmed();
    // Only digits are allowed, so "+12" and "-5" are refused. An empty text passes this loop, but
    // toLongLong then fails.
    for (const QChar c : sizeText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 size = sizeText.toLongLong(&ok);
    if (!ok || size <= 0)
        return std::nullopt;
    return TArchiveBinding{QByteArray::fromHex(hex.toLatin1()), size};
}

bool MatchesBinding(const QString &aFile, const TArchiveBinding &aBinding)
{
    QFile file(aFile);
    // Comparing the size first refuses a file of the wrong length without hashing it.
    if (!file.open(QIODevice::ReadOnly) || file.size() != aBinding.Size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The position check confirms that the hash covered every byte of the file.
    if (!hash.addData(&file) || file.pos() != aBinding.Size)
        return false;
    return hash.result() == aBinding.Sha256;
}

QByteArray ReadWhole(const QString &aFileName)
{
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QByteArray> FetchSignature(const QString &aUrl, const QString &aFile, const QString &aReferer,
                                         const TUpdateLimits &aLimits,
                                         const std::shared_ptr<std::atomic<bool>> &aCancel)
{
    Tamo::TDownloadOptions options;
    options.Cancel = aCancel;
    options.Limits = {aLimits.SignatureBytes, aLimits.DescriptorTimeMs, aLimits.StallSeconds, 1024};
    QByteArray signature;
    // The accept step only reads the downloaded part and always accepts it. Checking the signature
    // is left to the caller.
    options.Accept = [&signature](const QString &aPart) {
        signature = ReadWhole(aPart);
        return true;
    };
    const bool fetched =
        Tamo::DownloadFile(aUrl + kSignatureSuffix, aFile + kSignatureSuffix, aReferer, options);
    // The file is removed whether or not the fetch succeeded.
    QFile::remove(aFile + kSignatureSuffix); // read already; only verified files stay
    if (!fetched)
        return std::nullopt;
    return signature;
}

} // namespace Tamo::AppUpdateHelpers
