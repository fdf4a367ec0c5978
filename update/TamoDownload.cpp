#include "TamoDownload.h"

#include "TamoException.h"
#include "TamoSystem.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace Tamo {

std::atomic<bool> AbortDownload{false};

namespace {

constexpr char kUserAgent[] = "VorbixApp";
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr size_t kPieceSize = 1024;
constexpr long kGoodStatus = 200;

std::atomic<int> StallSeconds{60};

QString &CaFile()
{
    static QString file;
    return file;
}
std::mutex CaFileLock;

#ifdef CURL_WRITEFUNC_ERROR
constexpr size_t kWriteFailed = CURL_WRITEFUNC_ERROR;
#else
constexpr size_t kWriteFailed = 0; // any count other than the one given stops the transfer
#endif

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns one easy handle and its header list; closing order is file first (by the
// caller's scope), then this.
class CurlHandle
{
public:
    CurlHandle() : FHandle(curl_easy_init()) {}
    ~CurlHandle()
    {
        if (FHandle)
            curl_easy_cleanup(FHandle);
        if (FHeaders)
            curl_slist_free_all(FHeaders);
    }
    CurlHandle(const CurlHandle &) = delete;
    CurlHandle &operator=(const CurlHandle &) = delete;

    CURL *Get() const { return FHandle; }
    void AddHeader(const char *aHeader) { FHeaders = curl_slist_append(FHeaders, aHeader); }
    curl_slist *Headers() const { return FHeaders; }

private:
    CURL *FHandle;
    curl_slist *FHeaders = nullptr;
};

// Settings shared by the connection test and the transfer.
void SetCommonOptions(CURL *aCurl, const QByteArray &aUrl, const QByteArray &aCaFile)
{
    curl_easy_setopt(aCurl, CURLOPT_URL, aUrl.constData());
    curl_easy_setopt(aCurl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(aCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(aCurl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(aCurl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Only web transports, also after a redirect; what started on https stays on https.
    curl_easy_setopt(aCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    const bool secure = aUrl.trimmed().toLower().startsWith("https:");
    curl_easy_setopt(aCurl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(aCurl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    if (!aCaFile.isEmpty())
        curl_easy_setopt(aCurl, CURLOPT_CAINFO, aCaFile.constData());
}

QByteArray CaFileName()
{
    std::lock_guard lock(CaFileLock);
    return QFile::encodeName(CaFile());
}

// The connection test: a HEAD request; any answer of the server counts as reachable.
bool CheckConnection(const QString &aTestUrl)
{
    CurlHandle curl;
    if (!curl.Get())
        return false;
    const QByteArray url = aTestUrl.toUtf8();
    const QByteArray ca = CaFileName();
    SetCommonOptions(curl.Get(), url, ca);
    curl_easy_setopt(curl.Get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.Get(), CURLOPT_TIMEOUT, kConnectTimeoutSeconds);
    return curl_easy_perform(curl.Get()) == CURLE_OK;
}

using Clock = std::chrono::steady_clock;

struct Transfer
{
    CURL *Curl = nullptr;
    const TDownloadOptions *Options = nullptr;
    QFile File;
    QString PartName;
    bool AbortAtStart = false;
    bool Rejected = false; // the server answered with something else than 200
    bool Aborted = false;
    bool TooLarge = false;
    bool Stalled = false;
    QString FileError; // set when the target could not be created or written
    qint64 Received = 0;
    Clock::time_point WindowStart = Clock::now();
    qint64 WindowBytes = 0;
    int StallSeconds = 60;

    long Status() const
    {
        long code = 0;
        curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    bool Cancelled() const { return AbortDownload.load() || (Options->Cancel && Options->Cancel->load()); }

    // A fresh file under the temporary name, created only once a good answer has begun.
    bool OpenTarget()
    {
        if (File.isOpen())
            return true;
        QString error;
        const int fd = CreateFreshFile(PartName, 0600, &error);
        if (fd < 0) {
            FileError = error;
            return false;
        }
        if (!File.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            FileError = File.errorString();
            CloseFile(fd);
            return false;
        }
        return true;
    }
};

size_t WriteBody(char *aData, size_t aSize, size_t aCount, void *aUser)
{
    auto *t = static_cast<Transfer *>(aUser);
    const size_t total = aSize * aCount;
    if (!t->File.isOpen()) {
        if (t->Status() != kGoodStatus) {
            t->Rejected = true;
            return kWriteFailed;
        }
        if (!t->OpenTarget())
            return kWriteFailed;
    }
    const qint64 maxBytes = t->Options->Limits.MaxBytes;
    if (maxBytes > 0 && t->Received + static_cast<qint64>(total) > maxBytes) {
        t->TooLarge = true;
        return kWriteFailed;
    }
    // Pieces of at most 1024 bytes, each written before the abort flags are tested.
    for (size_t done = 0; done < total;) {
        const size_t piece = std::min(kPieceSize, total - done);
        if (t->File.write(aData + done, static_cast<qint64>(piece)) != static_cast<qint64>(piece)) {
            t->FileError = t->File.errorString();
            return kWriteFailed;
        }
        done += piece;
        t->Received += static_cast<qint64>(piece);
        if (t->Cancelled()) {
            t->Aborted = true;
            return kWriteFailed;
        }
    }
    return total;
}

// Called by libcurl about once a second also while nothing arrives: aborts and the
// stall rule are judged here, the connection phase included. A global abort that was
// already set at the start is honoured after the first piece, as the transfer loop does.
int Progress(void *aUser, curl_off_t aTotal, curl_off_t aNow, curl_off_t, curl_off_t)
{
    auto *t = static_cast<Transfer *>(aUser);
    if ((!t->AbortAtStart && AbortDownload.load()) || (t->Options->Cancel && t->Options->Cancel->load())) {
        t->Aborted = true;
        return 1;
    }
    const Clock::time_point now = Clock::now();
    if (now - t->WindowStart >= std::chrono::seconds(t->StallSeconds)) {
        if (aNow - t->WindowBytes < t->Options->Limits.StallBytes) {
            t->Stalled = true;
            return 1;
        }
        t->WindowStart = now;
        t->WindowBytes = aNow;
    }
    if (t->Options->Progress)
        t->Options->Progress(aNow, aTotal);
    return 0;
}

[[noreturn]] void RaiseFileError(const QString &aFileName, const QString &aReason)
{
    throw EFileError(QStringLiteral("Cannot write file \"%1\": %2").arg(aFileName, aReason).toStdString());
}

// The temporary name of a download: unique within the process, so that transfers
// running at once to the same target never share a file.
QString PartNameFor(const QString &aFileName)
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("%1.%2.part").arg(aFileName).arg(++counter);
}

} // namespace

void SetDownloadStallSeconds(int aSeconds)
{
    StallSeconds = std::max(1, aSeconds);
}

void SetDownloadCaFile(const QString &aFileName)
{
    std::lock_guard lock(CaFileLock);
    CaFile() = aFileName;
}

bool DownloadFile(const QString &aUrl, const QString &aFileName, const QString &aTestUrl)
{
    return DownloadFile(aUrl, aFileName, aTestUrl, TDownloadOptions());
}

bool DownloadFile(const QString &aUrl, const QString &aFileName, const QString &aTestUrl,
                  const TDownloadOptions &aOptions)
{
    InitCurlOnce();
    if (!aTestUrl.isEmpty() && !CheckConnection(aTestUrl))
        return false;

    QString fileError;
    bool ok = false;
    const QString partName = PartNameFor(aFileName);
    {
        CurlHandle curl;
        if (!curl.Get())
            return false;
        Transfer t;
        t.Curl = curl.Get();
        t.Options = &aOptions;
        t.PartName = partName;
        t.AbortAtStart = AbortDownload.load();
        t.StallSeconds =
            aOptions.Limits.StallSeconds > 0 ? aOptions.Limits.StallSeconds : StallSeconds.load();

        const QByteArray url = aUrl.toUtf8();
        const QByteArray ca = CaFileName();
        SetCommonOptions(curl.Get(), url, ca);
        curl.AddHeader("Cache-Control: no-cache");
        curl.AddHeader("Pragma: no-cache");
        curl_easy_setopt(curl.Get(), CURLOPT_HTTPHEADER, curl.Headers());
        curl_easy_setopt(curl.Get(), CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl.Get(), CURLOPT_BUFFERSIZE, static_cast<long>(kPieceSize));
        if (aOptions.Limits.MaxBytes > 0) // refuses an announced size at once
            curl_easy_setopt(curl.Get(), CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(aOptions.Limits.MaxBytes));
        if (aOptions.Limits.TimeLimitMs > 0)
            curl_easy_setopt(curl.Get(), CURLOPT_TIMEOUT_MS, static_cast<long>(aOptions.Limits.TimeLimitMs));
        curl_easy_setopt(curl.Get(), CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl.Get(), CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl.Get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.Get(), CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl.Get(), CURLOPT_XFERINFODATA, &t);

        const CURLcode rc = curl_easy_perform(curl.Get());
        // Only a final 200 counts: a redirect that could not be followed (no
        // Location, too many, https to http), 204 and the like are failures.
        if (rc == CURLE_OK && t.Status() != kGoodStatus)
            t.Rejected = true;
        if (rc == CURLE_OK && !t.Rejected && !t.File.isOpen())
            t.OpenTarget(); // an empty body never reaches WriteBody; a failure leaves fileError set
        if (t.File.isOpen() && !t.File.flush() && t.FileError.isEmpty())
            t.FileError = t.File.errorString();
        t.File.close();
        fileError = t.FileError;
        ok = rc == CURLE_OK && !t.Rejected && !t.Aborted && !t.TooLarge && !t.Stalled &&
             fileError.isEmpty() && !AbortDownload.load() && !(aOptions.Cancel && aOptions.Cancel->load());
        if (ok && aOptions.Progress)
            aOptions.Progress(t.Received, t.Received);
        // The handle is closed by CurlHandle's destructor.
    }
    if (ok && aOptions.Accept && !aOptions.Accept(partName))
        ok = false;
    if (ok && !RenameReplacing(partName, aFileName)) {
        QFile::remove(partName);
        RaiseFileError(aFileName, QStringLiteral("cannot rename the finished download into place"));
    }
    if (!ok)
        QFile::remove(partName);
    if (!fileError.isEmpty())
        RaiseFileError(aFileName, fileError);
    return ok;
}

double StrToDateFormat(const QString &aFormat, QChar aSeparator, const QString &aText)
{
    // The format gives the order of year, month and day; "/" in it stands for the separator.
    const QString format = aFormat.toLower();
    QList<QChar> order;
    for (const QString &part : format.split(QLatin1Char('/'))) {
        if (part.isEmpty())
            return 0;
        order.append(part.at(0));
    }
    if (order.size() != 3)
        return 0;

    const QString sep = QRegularExpression::escape(QString(aSeparator));
    static const QString time =
        QStringLiteral(R"((?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3}))?)?)?)");
    const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,4})%1(\d{1,4})%1(\d{1,4}))").arg(sep) + time +
                                QStringLiteral(R"(\s*$)"));
    const QRegularExpressionMatch m = re.match(aText);
    if (!m.hasMatch())
        return 0;

    int year = 0, month = 0, day = 0;
    int yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        const int value = m.captured(i + 1).toInt();
        switch (order.at(i).unicode()) {
        case 'y':
            year = value;
            yearDigits = int(m.captured(i + 1).size());
            break;
        case 'm':
            month = value;
            break;
        case 'd':
            day = value;
            break;
        default:
            return 0;
        }
    }
    if (yearDigits <= 2) {
        // Two-digit years fall into the 100 years around the current one.
        const int current = QDate::currentDate().year();
        year += current / 100 * 100;
        if (year > current + 50)
            year -= 100;
        else if (year <= current - 50)
            year += 100;
    }
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid())
        return 0;

    double fraction = 0;
    if (m.hasCaptured(4)) {
        const int h = m.captured(4).toInt(), n = m.captured(5).toInt();
        const int s = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
        const int z = m.hasCaptured(7) ? m.captured(7).leftJustified(3, QLatin1Char('0')).toInt() : 0;
        if (h > 23 || n > 59 || s > 59)
            return 0;
        fraction = (((h * 60.0 + n) * 60.0 + s) * 1000.0 + z) / 86400000.0;
    }
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
    // Before the epoch the time of day counts away from zero, so that the whole days stay whole.
    return days < 0 ? days - fraction : days + fraction;
}

} // namespace Tamo
