#pragma once

// The small pieces the application update shares between its check and its
// installation: the descriptor's date rules, the main window and its cursor, and
// the hand-over of an offer from a worker to the GUI thread.

#include <QByteArray>
#include <QDate>
#include <QPointer>
#include <QString>

class QObject;
class QWidget;
struct TUpdateLimits;

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Tamo::AppUpdateHelpers {

/// How the descriptor writes its release date.
inline const QString kDateFormat = QStringLiteral("yyyy/mm/dd");
inline constexpr QChar kDateSeparator = QLatin1Char('-');
/// The show command the installer is started with.
inline constexpr int kShowNormal = 5;
/// Appended to a file's URL and name for its detached signature.
inline const QString kSignatureSuffix = QStringLiteral(".minisig");

/// The application's main window: the first top-level QMainWindow. GUI thread only.
QWidget *ApplicationMainWindow();
/// True when the application has widgets (not a console or core application).
bool HasGui();

/// The hourglass for the lifetime of the guard, whichever way the scope is left.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool FActive;
};

/// A date as a day count from 1899-12-30, the scale StrToDateFormat answers in.
double TodayValue(const QDate &aToday);
bool IsBeta(const QString &aVersion);
/// Runs aJob on a worker thread that lasts as long as the process: an idle one, else a
/// new one. The threads never end. A thread that ends runs the destructors of its C++
/// thread_local objects, and with MinGW's emulated thread-local storage they may find
/// their storage already released: Qt's regular-expression state then freed a stale
/// pointer and the process died (on Windows, after any download, about every second
/// update check). Threads that are only ended with the process never run them.
void RunOnLastingThread(std::function<void()> aJob);
/// From any thread: the GUI thread posts the offer to the main window, or to the
/// fallback while it still exists. The worker itself never touches a widget.
void PostOffer(const QPointer<QObject> &aFallback, int aWParam);
/// What the signed descriptor says of the archive it offers: nothing else may stand in.
struct TArchiveBinding
{
    QByteArray Sha256; // 32 bytes
    qint64 Size = 0;
};
/// The binding from the descriptor's values "SHA256" (64 hexadecimal digits) and
/// "Size" (bytes, decimal); nothing when either is missing or malformed.
std::optional<TArchiveBinding> ArchiveBinding(const QString &aSha256, const QString &aSize);
/// True when the file at aFile has exactly the size and SHA-256 the binding names.
bool MatchesBinding(const QString &aFile, const TArchiveBinding &aBinding);
/// The whole file, or empty when it cannot be read.
QByteArray ReadWhole(const QString &aFileName);
/// The detached signature of the file at aUrl, fetched through aFile (removed again
/// afterwards) within the signature limits; nothing when it cannot be fetched.
std::optional<QByteArray> FetchSignature(const QString &aUrl, const QString &aFile, const QString &aReferer,
                                         const TUpdateLimits &aLimits,
                                         const std::shared_ptr<std::atomic<bool>> &aCancel);

} // namespace Tamo::AppUpdateHelpers
