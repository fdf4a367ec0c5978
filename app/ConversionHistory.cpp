/*
 * Keeps a newest-first list of conversions in memory and mirrors it to a compact JSON file. The
 * constructor loads the file once; every Add and Clear rewrites the whole file through Save and
 * then emits Changed, so listeners rebuild from Entries. Kinds are stored under the short names
 * KindName gives, and KindOf maps them back, turning any unknown name into skNone so that Load
 * drops that entry. Save leaves out entries whose texts are too large, so the file can hold fewer
 * entries than memory does.
 */
#include "ConversionHistory.h"

#include "ConversionController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Also the kind's text in Caption; any kind outside the three gives an empty string, which KindOf
// never maps back to a kind.
QString KindName(TSmerKonverze aKind)
{
    switch (aKind) {
    case skSQL2Language:
        return QStringLiteral("SQL");
    case skDelphi2SQL:
        return QStringLiteral("Delphi");
    case skCSharp2SQL:
        return QStringLiteral("C#");
    default:
        return QString();
    }
}

TSmerKonverze KindOf(const QString &aName)
{
    for (const TSmerKonverze kind : {skSQL2Language, skDelphi2SQL, skCSharp2SQL})
        if (KindName(kind) == aName)
            return kind;
    return skNone;
}

} // namespace

QString THistoryEntry::Caption() const
{
    // Only the first line of the trimmed source is shown, so a source that starts with blank lines
    // still shows its first text.
    QString firstLine = Source.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    // A longer line becomes 79 characters plus the ellipsis, so the source part of a caption never
    // exceeds 80 characters.
    if (firstLine.size() > 80)
        firstLine = firstLine.left(79) + QStringLiteral("…");
    return QStringLiteral("%1  %2  %3")
        .arg(Time.toString(QStringLiteral("HH:mm:ss")), KindName(Kind), firstLine);
}

TConversionHistory::TConversionHistory(QString aFile, QObject *aParent)
    : QObject(aParent), FFile(std::move(aFile))
{
    setObjectName(QStringLiteral("ConversionHistory"));
    Load();
}

void TConversionHistory::Add(const TConversionResult &aResult, const QDateTime &aTime)
{
    // Plain text and blank sources are dropped without saving or signalling.
    if (aResult.Kind == skNone || aResult.Source.trimmed().isEmpty())
        return;
    THistoryEntry entry{aTime, aResult.Kind, aResult.Source, aResult.Sql, aResult.Delphi, aResult.CSharp};
    // For an SQL source the source itself is the SQL text, so the stored SQL always equals the
    // source whatever the result carried.
    if (aResult.Kind == skSQL2Language)
        entry.Sql = aResult.Source;
    // The same conversion again (a copy made twice) moves to the top instead of doubling.
    FEntries.removeIf([&entry](const THistoryEntry &aOld) {
        return aOld.Kind == entry.Kind && aOld.Source == entry.Source;
    });
    FEntries.prepend(std::move(entry));
    // At most kMaxEntries (50) are kept: adding a 51st drops the oldest from the end.
    while (FEntries.size() > kMaxEntries)
        FEntries.removeLast();
    Save();
    emit Changed();
}

void TConversionHistory::Clear()
{
    FEntries.clear();
    Save();
    emit Changed();
}

void TConversionHistory::Load()
{
    if (FFile.isEmpty())
        return;
    QFile file(FFile);
    // The size cap is 50 × 262144 × 8 = 104857600 bytes; a larger file is not read at all.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntries * kMaxStoredChars * 8)
        return; // none yet, unreadable or not ours: the history starts empty
    const QJsonArray entries =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("entries")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject o = value.toObject();
        THistoryEntry entry{QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate),
                            KindOf(o.value(QStringLiteral("kind")).toString()),
                            o.value(QStringLiteral("source")).toString(),
                            o.value(QStringLiteral("sql")).toString(),
                            o.value(QStringLiteral("delphi")).toString(),
                            o.value(QStringLiteral("csharp")).toString()};
        // Entries with an unknown kind or an unparsable time are skipped, and once 50 are kept the
        // rest are ignored, so a longer file keeps its first 50, which Save wrote newest first.
        if (entry.Kind != skNone && entry.Time.isValid() && FEntries.size() < kMaxEntries)
            FEntries.append(std::move(entry));
    }
}

void TConversionHistory::Save() const
{
    if (FFile.isEmpty())
        return;
    QJsonArray entries;
    for (const THistoryEntry &entry : FEntries) {
        // An entry with more than 262144 characters across its four texts stays in memory for the
        // session but is left out of the file.
        if (entry.Source.size() + entry.Sql.size() + entry.Delphi.size() + entry.CSharp.size() >
            kMaxStoredChars)
            continue;
        entries.append(QJsonObject{{QStringLiteral("time"), entry.Time.toString(Qt::ISODate)},
                                   {QStringLiteral("kind"), KindName(entry.Kind)},
                                   {QStringLiteral("source"), entry.Source},
                                   {QStringLiteral("sql"), entry.Sql},
                                   {QStringLiteral("delphi"), entry.Delphi},
                                   {QStringLiteral("csharp"), entry.CSharp}});
    }
    // Creates the folder on the first save, when it does not exist yet.
    QDir().mkpath(QFileInfo(FFile).absolutePath());
    QSaveFile file(FFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson(QJsonDocument::Compact));
        file.commit(); // a history that cannot be kept stays for the session
    }
}
