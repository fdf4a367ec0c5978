#include "XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace XdgAutostart {

const QString kEntryFileName = QStringLiteral("example.vorbix.Quodra.desktop");
const QString kLoginArgument = QStringLiteral("--login");

namespace {

// A path as one argument of Exec: in double quotes with ", `, $ and \ escaped, % doubled,
// then every backslash doubled again, since Exec is also a string value.
QString QuoteExecArgument(const QString &aArgument)
{
    QString quoted;
    for (const QChar c : aArgument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    return quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

} // namespace

QString EntryPath(const QString &aConfigHome)
{
    const QString home = aConfigHome.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             : aConfigHome;
    return home + QStringLiteral("/autostart/") + kEntryFileName;
}

QString EntryText(const QString &aExecutable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quodra\n"
                          "Comment=Watches the clipboard for SQL and string-building code\n"
                          "Comment[cs]=Sleduje schránku a převádí SQL a kód, který ho skládá\n"
                          "Exec=") +
           QuoteExecArgument(aExecutable) + QLatin1Char(' ') + kLoginArgument +
           QStringLiteral("\n"
                          "Icon=example.vorbix.Quodra\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n");
}

bool Set(bool aOn, const QString &aExecutable, const QString &aConfigHome)
{
    const QString path = EntryPath(aConfigHome);
    if (!aOn)
        return !QFileInfo::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = EntryText(aExecutable).toUtf8();
    return file.write(text) == text.size() && file.commit();
}

bool IsSet(const QString &aConfigHome)
{
    return QFileInfo::exists(EntryPath(aConfigHome));
}

} // namespace XdgAutostart
