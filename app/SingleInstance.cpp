#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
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

void BringForward(QWidget *aWindow)
{
    aWindow->setWindowState((aWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    aWindow->show();
    aWindow->raise();
    aWindow->activateWindow();
}
