#pragma once

// The window set-up the window tests share: settings in an ini file of the test's
// own, the test's clipboard, no waiting, and the test's update stand-in.

#include "MainFormSetup.h"
#include "TamoAppUpdate.h"
#include "TamoSettings.h"
#include "clipboard/ClipboardSource.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>
#include <optional>
#include <utility>

// The test's clipboard: it holds FText; an empty text is an empty clipboard.
class TestClipboard : public IClipboardSource
{
public:
    bool HasText() const override { return !FText.isEmpty(); }
    std::optional<QString> TryReadText() override
    {
        return FText.isEmpty() ? std::nullopt : std::optional<QString>(FText);
    }
    QString FText;
};

// An update that never finds anything, for tests that do not look at updates.
class NoAppUpdate : public IAppUpdate
{
public:
    void Aktualizace() override {}
    int PocetDniOdNoveVerze() override { return -1; }
    void AktualizaceParalel(bool) override {}
    void StahnoutASpustitAktualizaci(bool, bool) override {}
};

inline TMainFormSetup TestFormSetup(const QString &aRegistryFile, IClipboardSource *aClipboard,
                                    AppUpdateFactory aCreateAppUpdate, const QString &aAppFolder = QString())
{
    TMainFormSetup setup;
    setup.OpenRegistry = [aRegistryFile](const QString &) {
        return std::make_unique<Tamo::SettingsStore>(
            std::make_unique<QSettings>(aRegistryFile, QSettings::IniFormat));
    };
    setup.Clipboard = aClipboard;
    setup.Sleep = [](int) {
    };
    setup.CreateAppUpdate = std::move(aCreateAppUpdate);
    setup.HistoryFile = aRegistryFile + QStringLiteral(".history.json");
    setup.AppFolder =
        aAppFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : aAppFolder;
    return setup;
}
