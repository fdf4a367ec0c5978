/*
 * Fills each empty member of a TMainFormSetup with its default: the native settings store, a
 * blocking sleep, the default update factory, a shell open, the history file and the executable's
 * path and folder. Members that are already set are kept as they are.
 */
#include "MainFormSetup.h"

#include "TamoExecutable.h"
#include "TamoSettings.h"
#include "TamoSystem.h"

#include <QStandardPaths>
#include <QThread>

void CompleteSetup(TMainFormSetup &aSetup)
{
    if (!aSetup.OpenRegistry)
        aSetup.OpenRegistry = [](const QString &aKeyPath) {
            return std::make_unique<Tamo::SettingsStore>(aKeyPath);
        };
    if (!aSetup.Sleep)
        aSetup.Sleep = [](int aMilliseconds) {
            // msleep blocks the calling thread, so a pause made on the GUI thread freezes the
            // window for its full length.
            QThread::msleep(static_cast<unsigned long>(aMilliseconds));
        };
    if (!aSetup.CreateAppUpdate)
        aSetup.CreateAppUpdate = DefaultAppUpdateFactory();
    if (!aSetup.OpenTarget)
        aSetup.OpenTarget = [](const QString &aTarget) {
            // Passed as the show mode to Tamo::ShellOpen; the working-folder argument is left
            // empty.
            constexpr int showNormal = 5; // the system's mode that shows a window normally
            Tamo::ShellOpen(aTarget, QString(), showNormal);
        };
    if (aSetup.HistoryFile.isEmpty())
        aSetup.HistoryFile = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                             QStringLiteral("/historie.json");
    if (aSetup.ExePath.isEmpty())
        aSetup.ExePath = QString::fromUtf8(Tamo::ExecutablePath());
    if (aSetup.AppFolder.isEmpty())
        aSetup.AppFolder = QString::fromUtf8(Tamo::ExecutableFolder());
}
