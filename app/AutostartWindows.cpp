#include "Autostart.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace Autostart {

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The value's name; the uninstaller removes the same value.
const wchar_t kValueName[] = L"Quodra";

} // namespace

bool Set(bool aOn, const QString &aExecutable, const QString &aConfigHome)
{
    (void)aConfigHome; // the registry is the user's own
    if (!aOn) {
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // The path in quotes, as a path with spaces must be; then the login argument.
    const QString command =
        QLatin1Char('"') + QDir::toNativeSeparators(aExecutable) + QStringLiteral("\" ") + kLoginArgument;
    const std::wstring value = command.toStdWString();
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, REG_SZ, value.c_str(), bytes) ==
           ERROR_SUCCESS;
}

bool IsSet(const QString &aConfigHome)
{
    (void)aConfigHome;
    return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

QString Location(const QString &aConfigHome)
{
    (void)aConfigHome;
    return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromWCharArray(kRunKey) + QLatin1Char('\\') +
           QString::fromWCharArray(kValueName);
}

} // namespace Autostart
