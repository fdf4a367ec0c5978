/*
 * Routes failures into a crash log in the user's application data folder. Exceptions escaping any
 * event handler are caught in TQuodraApplication::notify, turned into a message, logged with a
 * stack trace and shown in an error dialog. InstallSignalHandlers prepares the log path in a fixed
 * buffer and hands it to the platform's fatal-signal handlers.
 */
#include "CrashReporter.h"

#include "FatalSignals.h"
#include "TamoMessages.h"

#include <boost/stacktrace.hpp>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sstream>

namespace {

// The log path as bytes, prepared before any signal so that the handler need not allocate.
char gLogPath[4096] = {};

void AppendToLog(const QString &aText)
{
    const QString path = CrashReporter::LogFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile log(path);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write(aText.toUtf8());
}

} // namespace

TQuodraApplication::TQuodraApplication(int &aArgc, char **aArgv) : QApplication(aArgc, aArgv) {}

bool TQuodraApplication::notify(QObject *aReceiver, QEvent *aEvent)
{
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (...) {
        // The event is then reported as not handled by returning false.
        CrashReporter::ReportException(CrashReporter::CurrentExceptionMessage(std::current_exception()));
    }
    return false;
}

namespace CrashReporter {

QString LogFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/crash.log");
}

QString CurrentExceptionMessage(std::exception_ptr aError)
{
    try {
        if (aError)
            std::rethrow_exception(aError);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    // Reached for a null pointer and for an exception not derived from std::exception.
    return QStringLiteral("Neznámá chyba");
}

void ReportException(const QString &aMessage)
{
    std::ostringstream trace;
    // The trace is taken here, after the throw has unwound, so it shows where the report was made,
    // not where the exception was thrown.
    trace << boost::stacktrace::stacktrace();
    const QString traceText = QString::fromStdString(trace.str());
    AppendToLog(QStringLiteral("\n=== %1 ===\n%2\n%3")
                    .arg(QDateTime::currentDateTime().toString(Qt::ISODate), aMessage, traceText));
    Tamo::ShowError(aMessage + QStringLiteral("\n\n") + traceText);
}

void InstallSignalHandlers()
{
    const QByteArray path = QFile::encodeName(LogFilePath());
    // A path of 4096 bytes or more would leave no room for its terminating zero, so no handler is
    // installed then.
    if (path.size() >= static_cast<qsizetype>(sizeof gLogPath))
        return;
    QDir().mkpath(QFileInfo(LogFilePath()).absolutePath());
    // The global buffer outlives every signal, as the handler requires of its path.
    std::copy(path.begin(), path.end(), gLogPath);
    gLogPath[path.size()] = '\0';
    InstallFatalSignalHandlers(gLogPath);
}

} // namespace CrashReporter
