#include "SingleInstance.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

// The running instance holds a named mutex of the logon session; a later start finds it
// taken and broadcasts a registered window message, which the running instance's
// top-level windows receive and turn into ShowRequested.

namespace {

UINT ShowRequestMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Quodra.ShowRequested");
    return message;
}

class ShowRequestListener : public QObject, public QAbstractNativeEventFilter
{
public:
    ShowRequestListener(TSingleInstance *aOwner, HANDLE aMutex)
        : QObject(aOwner), FOwner(aOwner), FMutex(aMutex)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~ShowRequestListener() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        CloseHandle(FMutex);
    }

    bool nativeEventFilter(const QByteArray &aType, void *aMessage, qintptr *) override
    {
        if (aType != "windows_generic_MSG" || static_cast<MSG *>(aMessage)->message != ShowRequestMessage())
            return false;
        // Every top-level window gets the broadcast: one request is one signal.
        if (!FPending) {
            FPending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    FPending = false;
                    emit FOwner->ShowRequested(QString());
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    TSingleInstance *FOwner;
    HANDLE FMutex;
    bool FPending = false;
};

} // namespace

bool TSingleInstance::AskRunning()
{
    // The running instance may bring itself to the front although this start is the
    // foreground process.
    AllowSetForegroundWindow(ASFW_ANY);
    return PostMessageW(HWND_BROADCAST, ShowRequestMessage(), 0, 0) != 0;
}

bool TSingleInstance::Claim()
{
    const std::wstring name = L"Local\\" + FName.toStdWString();
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex)
        return true; // no mutex to be had: run on alone rather than not at all
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        AskRunning();
        return false;
    }
    FListener = new ShowRequestListener(this, mutex);
    return true;
}
