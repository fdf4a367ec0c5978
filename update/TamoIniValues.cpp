/*
 * Parses ini text with inih into one hash whose keys are the lower-case section and key names
 * joined by a newline, so lookups ignore case. The file constructor and FromBytes both hand their
 * bytes to storeValue, which keeps the first value seen for each key, and ReadString rebuilds the
 * same joined key to look a value up.
 */
#include "TamoIniValues.h"

#include "TamoException.h"

#include <QFile>

#include <ini.h>

namespace Tamo {

namespace {

// inih reads line by line, so a parsed name holds no newline and the joined key cannot be confused
// with another pair.
QString makeKey(const QString &aSection, const QString &aKey)
{
    return aSection.toLower() + QLatin1Char('\n') + aKey.toLower();
}

int storeValue(void *aUser, const char *aSection, const char *aName, const char *aValue)
{
    auto *values = static_cast<QHash<QString, QString> *>(aUser);
    if (aName) {
        // Continuation lines come again under the same name; the first value stays.
        const QString key = makeKey(QString::fromUtf8(aSection), QString::fromUtf8(aName));
        if (!values->contains(key))
            values->insert(key, QString::fromUtf8(aValue ? aValue : ""));
    }
    return 1; // keep parsing: lines that are not key=value are skipped
}

} // namespace

TIniReader::TIniReader(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(
            QStringLiteral("Cannot read file \"%1\": %2").arg(aFileName, file.errorString()).toStdString());
    const QByteArray data = file.readAll();
    ini_parse_string(data.constData(), storeValue, &mValues);
}

TIniReader TIniReader::FromBytes(const QByteArray &aText)
{
    TIniReader reader;
    // The private default constructor gives an empty hash for the parser to fill.
    ini_parse_string(aText.constData(), storeValue, &reader.mValues);
    return reader;
}

QString TIniReader::ReadString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    return mValues.value(makeKey(aSection, aKey), aDefault);
}

} // namespace Tamo
