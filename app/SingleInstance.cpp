#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

TSingleInstance::TSingleInstance(QString aName, QObject *aParent)
    : QObject(aParent), FName(aName.isEmpty() ? DefaultName() : std::move(aName))
{}

QString TSingleInstance::DefaultName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("quodra-instance"));
    // No runtime folder (or Windows, where the name is a mutex of the logon session): the
    // user's name and home make the key.
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME") + '@' + QDir::homePath().toUtf8();
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(16));
    return QStringLiteral("quodra-instance-") + key;
}

QString TSingleInstance::ActivationToken()
{
    return ActivationTokenFrom(qgetenv("XDG_ACTIVATION_TOKEN"));
}

QString TSingleInstance::ActivationTokenFrom(const QByteArray &aBytes)
{
    if (aBytes.isEmpty() || aBytes.size() > kLongestActivationToken)
        return QString();
    for (const char c : aBytes)
        if (c <= ' ' || c > '~')
            return QString();
    return QString::fromLatin1(aBytes);
}

void BringForward(QWidget *aWindow, const QString &aActivationToken)
{
    // Qt's Wayland back end activates a window with the token it finds in the
    // environment, and uses it once.
    if (!aActivationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", aActivationToken.toLatin1());
    aWindow->setWindowState((aWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    aWindow->show();
    aWindow->raise();
    aWindow->activateWindow();
}
