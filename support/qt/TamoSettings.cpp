/*
 * Keeps named integer, boolean and text values in a QSettings store. The store is either the
 * platform's native one, opened through OpenNativeSettings, or an ini file read and written
 * through a format registered here. Each read and write first turns section and name into the
 * spelling already stored, matched group by group ignoring case, so differently cased requests
 * reach the same entry. Reads of an ini-backed store sync first, and the destructor syncs whatever
 * is pending.
 */
#include "TamoSettings.h"

#include "TamoIniText.h"
#include "TamoNativeSettings.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace Tamo {

namespace {

// This always reports success, so whatever the parser makes of the text becomes the map.
bool ReadIniFormat(QIODevice &aDevice, QSettings::SettingsMap &aMap)
{
    aMap = TIniText::FromBytes(aDevice.readAll()).Values();
    return true;
}

bool WriteIniFormat(QIODevice &aDevice, const QSettings::SettingsMap &aMap)
{
    QString out;
    QString current;
    bool first = true;
    // The map is sorted by key, so the values of one section come together.
    for (auto it = aMap.constBegin(); it != aMap.constEnd(); ++it) {
        // A key "Group/Sub/Name" splits at its last slash into the section "Group/Sub", written as
        // the header [Group\Sub], and the value name "Name".
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
        if (first || section != current) {
            // A blank line separates each section from the one before it, and every line ends in
            // CR LF.
            if (!first)
                out += QStringLiteral("\r\n");
            out += QLatin1Char('[') + QString(section).replace(QLatin1Char('/'), QLatin1Char('\\')) +
                   QStringLiteral("]\r\n");
            current = section;
            first = false;
        }
        out += name + QLatin1Char('=') + it.value().toString() + QStringLiteral("\r\n");
    }
    // The text goes out as UTF-8, and only a write error (a negative count) makes the save fail.
    return aDevice.write(out.toUtf8()) >= 0;
}

QSettings::Format IniFileFormat()
{
    // The function-local static registers the format once, on first use, with keys compared
    // ignoring case.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadIniFormat, WriteIniFormat, Qt::CaseInsensitive);
    return format;
}

// The stored spelling of a child group or key that matches aName ignoring case.
QString MatchChild(const QStringList &aChildren, const QString &aName)
{
    for (const QString &child : aChildren)
        if (child.compare(aName, Qt::CaseInsensitive) == 0)
            return child;
    return QString();
}

} // namespace

SettingsStore::SettingsStore(const QString &aKeyPath) : FSettings(OpenNativeSettings(aKeyPath)) {}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> aSettings) : FSettings(std::move(aSettings)) {}

// Writes still pending in QSettings are saved here, so callers need not Flush before the store
// goes away.
SettingsStore::~SettingsStore()
{
    if (FSettings)
        FSettings->sync();
}

std::unique_ptr<SettingsStore> SettingsStore::OpenIniFile(const QString &aFileName)
{
    auto store = std::make_unique<SettingsStore>(std::make_unique<QSettings>(aFileName, IniFileFormat()));
    // This marks the store so that each read syncs from the file first (see RefreshIfFile).
    store->FIniFile = true;
    return store;
}

QString SettingsStore::ResolveKey(const QString &aSection, const QString &aName) const
{
    const QString exact = IniKey(aSection, aName);
    if (FSettings->contains(exact))
        return exact;
    // Sections and names match ignoring case, as they do in the registry and in
    // ini files; walk the groups and take the stored spelling of each.
    const QStringList groups = IniSectionGroup(aSection).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList resolved;
    for (const QString &group : groups) {
        // Each matched group is entered so that the next level's children can be listed, and a
        // level with no match stops the walk.
        const QString stored = MatchChild(FSettings->childGroups(), group);
        if (stored.isEmpty())
            break;
        resolved << stored;
        FSettings->beginGroup(stored);
    }
    QString key = exact;
    // The value name is matched only when every group level was found; otherwise the caller's
    // spelling is kept and a new value is written as asked. For example, a stored group "settings"
    // holding "main_left" answers the groups ["Settings"] and the name "Main_Left" with
    // "settings/main_left".
    if (resolved.size() == groups.size()) {
        const QString name = MatchChild(FSettings->childKeys(), aName);
        if (!name.isEmpty())
            key = resolved.isEmpty() ? name : resolved.join(QLatin1Char('/')) + QLatin1Char('/') + name;
    }
    // Every group entered is left again, so QSettings is back at its top level for the next call
    // and later keys are not taken relative to a group.
    for (qsizetype i = 0; i < resolved.size(); ++i)
        FSettings->endGroup();
    return key;
}

void SettingsStore::RefreshIfFile() const
{
    // An ini file may be edited while the program runs; reading again shows the change.
    if (FIniFile)
        FSettings->sync();
}

int SettingsStore::ReadInteger(const QString &aSection, const QString &aName, int aDefault) const
{
    RefreshIfFile();
    const QVariant value = FSettings->value(ResolveKey(aSection, aName));
    if (!value.isValid())
        return aDefault;
    bool ok = false;
    // The stored text is trimmed and read as decimal: " 42 " gives 42, while "0x10", "4.5" or an
    // empty text give aDefault.
    const int result = value.toString().trimmed().toInt(&ok, 10);
    return ok ? result : aDefault;
}

void SettingsStore::WriteInteger(const QString &aSection, const QString &aName, int aValue)
{
    // Decimal text, as the values have always been stored.
    FSettings->setValue(ResolveKey(aSection, aName), QString::number(aValue));
}

// Any nonzero integer reads as true, and text that is no number falls back to aDefault as 1 or 0.
bool SettingsStore::ReadBool(const QString &aSection, const QString &aName, bool aDefault) const
{
    return ReadInteger(aSection, aName, aDefault ? 1 : 0) != 0;
}

void SettingsStore::WriteBool(const QString &aSection, const QString &aName, bool aValue)
{
    WriteInteger(aSection, aName, aValue ? 1 : 0);
}

QString SettingsStore::ReadString(const QString &aSection, const QString &aName,
                                  const QString &aDefault) const
{
    RefreshIfFile();
    const QVariant value = FSettings->value(ResolveKey(aSection, aName));
    if (!value.isValid())
        return aDefault;
    // A native file store may hand back a comma-separated text as a list.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::WriteString(const QString &aSection, const QString &aName, const QString &aValue)
{
    FSettings->setValue(ResolveKey(aSection, aName), aValue);
}

bool SettingsStore::SectionExists(const QString &aSection) const
{
    RefreshIfFile();
    const QStringList groups = IniSectionGroup(aSection).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty group path names the top level, which always exists.
    if (groups.isEmpty())
        return true;
    int opened = 0;
    bool exists = true;
    for (const QString &group : groups) {
        const QString stored = MatchChild(FSettings->childGroups(), group);
        if (stored.isEmpty()) {
            exists = false;
            break;
        }
        FSettings->beginGroup(stored);
        ++opened;
    }
    // Only the groups actually opened are closed, which restores the group state of QSettings.
    for (int i = 0; i < opened; ++i)
        FSettings->endGroup();
    return exists;
}

void SettingsStore::EraseSection(const QString &aSection)
{
    const QString group = IniSectionGroup(aSection);
    if (group.isEmpty())
        return; // never wipe the whole store by accident
    FSettings->remove(group);
}

void SettingsStore::Flush()
{
    FSettings->sync();
}

} // namespace Tamo
