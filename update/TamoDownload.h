#pragma once

// The HTTP file fetch and the date parser of the Tamo.Utils family. They live with
// the updater, their only user, so that the rest of the support library needs no libcurl.

#include <QChar>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace Tamo {

/// Process-wide request to stop every running transfer after its current piece.
extern std::atomic<bool> AbortDownload;

/// What one transfer may take. A transfer fails when its body grows beyond MaxBytes,
/// when it lasts longer than TimeLimitMs, or when fewer than StallBytes arrive in
/// StallSeconds (the connection phase included). 0 means no bound.
struct TDownloadLimits
{
    qint64 MaxBytes = 0;
    qint64 TimeLimitMs = 0;
    int StallSeconds = 0; // 0: the process default, see SetDownloadStallSeconds
    qint64 StallBytes = 1024;
};

struct TDownloadOptions
{
    TDownloadLimits Limits;
    /// Stops this transfer only; AbortDownload stops all of them.
    std::shared_ptr<std::atomic<bool>> Cancel;
    /// Bytes received and the announced size (0 when unknown); called on the
    /// transferring thread.
    std::function<void(qint64 aReceived, qint64 aTotal)> Progress;
    /// Judges the complete body, still under its temporary name, before it is renamed
    /// into place; false fails the download and removes the body.
    std::function<bool(const QString &aPartFile)> Accept;
};

/// Copies the body of aUrl into aFileName; false when the connection test (aTestUrl,
/// when not empty), the connection, the server's answer or the transfer failed, or it
/// was aborted. Only a final answer 200 with its complete body counts: the body goes
/// to a fresh temporary file beside the target (never opened through a link) and is
/// renamed into place when complete, so a failure leaves no file behind and an
/// existing target untouched. At most 5 redirects, to http or https, never from https
/// to http. Raises Tamo::EFileError when the target cannot be created or written.
bool DownloadFile(const QString &aUrl, const QString &aFileName, const QString &aTestUrl);
bool DownloadFile(const QString &aUrl, const QString &aFileName, const QString &aTestUrl,
                  const TDownloadOptions &aOptions);

/// Seconds in which fewer than 1 KiB arriving fails a transfer (60 by default);
/// tests lower it so that a stalled server is detected quickly.
void SetDownloadStallSeconds(int aSeconds);

/// Test-only: a PEM file of certificate authorities to trust for https instead of
/// the system's; empty restores the system's.
void SetDownloadCaFile(const QString &aFileName);

/// A date value (days since 1899-12-30, time of day as fraction) parsed from aText in
/// aFormat ("yyyy/mm/dd", "/" standing for aSeparator), optionally followed by a time
/// of day; 0 when the text does not parse.
double StrToDateFormat(const QString &aFormat, QChar aSeparator, const QString &aText);

} // namespace Tamo
