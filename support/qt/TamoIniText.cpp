#include "TamoIniText.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

namespace Tamo {

namespace {

// Ini files written by hand or by other programs: BOM-marked UTF-8 or UTF-16,
// otherwise UTF-8 when valid and the 8-bit code page as the fallback.
QString DecodeIniBytes(const QByteArray &aBytes)
{
    if (auto encoding = QStringConverter::encodingForData(aBytes)) {
        QStringDecoder decoder(*encoding);
        return decoder(aBytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(aBytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLocal8Bit(aBytes);
}

// A lenient reader in the manner of the Windows profile functions: "[section]"
// lines, "name=value" lines with blanks trimmed around name and value, a value in
// matching double quotes loses them, ";" and "#" start a comment line only at the
// line's start (a ";" inside a value stays), and no escapes or lists are interpreted.
void ParseInto(const QByteArray &aBytes, QMap<QString, QVariant> &aMap)
{
    const QString text = DecodeIniBytes(aBytes);
    QString section;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        const QString key = IniKey(section, name);
        if (!aMap.contains(key)) // the first occurrence wins, as with the profile functions
            aMap.insert(key, value);
    }
}

} // namespace

QString IniSectionGroup(const QString &aSection)
{
    QString group = aSection;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    return group;
}

QString IniKey(const QString &aSection, const QString &aName)
{
    const QString group = IniSectionGroup(aSection);
    return group.isEmpty() ? aName : group + QLatin1Char('/') + aName;
}

TIniText TIniText::FromBytes(const QByteArray &aBytes)
{
    TIniText ini;
    ParseInto(aBytes, ini.FValues);
    return ini;
}

QString TIniText::ReadString(const QString &aSection, const QString &aName, const QString &aDefault) const
{
    const QString key = IniKey(aSection, aName);
    for (auto it = FValues.constBegin(); it != FValues.constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return aDefault;
}

} // namespace Tamo
