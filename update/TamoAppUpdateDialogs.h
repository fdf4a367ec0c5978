#pragma once

// What the update says to the user and asks, apart from the update logic: the default
// shows the message dialogs; a caller may put its own in place (another window, tests).

#include <QString>

class TAppUpdateDialogs
{
public:
    virtual ~TAppUpdateDialogs() = default;

    /// The private folder cannot be used safely; aDetail says which part and why.
    virtual void UnsafeFolder(const QString &aDetail);
    /// The descriptor could not be fetched (or was not signed by the publisher).
    virtual void CheckFailed();
    /// The installed version is the newest; true to install it again anyway.
    virtual bool AskReinstall(const QString &aInstalled);
    virtual void WebIsOlder(const QString &aWeb, const QString &aInstalled);
    virtual void CompareFailed();
    /// A newer BETA version is on the web; true to install it.
    virtual bool AskBeta(const QString &aVersion);
    /// A release on the web for more than a day is installed now.
    virtual void WillInstall(const QString &aVersion);
    /// A newer release is on the web; true to install it.
    virtual bool AskInstall(const QString &aVersion);
    /// The downloaded archive's signature was missing or wrong, or it is not the
    /// archive the descriptor names: nothing was installed.
    virtual void Unverified();
    /// After the user agreed, the installation failed; each is said once.
    /// The archive could not be downloaded.
    virtual void NotDownloaded();
    /// The download is not an update archive that can be unpacked safely.
    virtual void NotAnArchive();
    /// The archive holds no program to start.
    virtual void NothingToStart();
    /// The archive or one of its files could not be written; aDetail says why.
    virtual void NotWritten(const QString &aDetail);
    /// The installer aInstaller was unpacked but could not be started.
    virtual void NotStarted(const QString &aInstaller);
};
