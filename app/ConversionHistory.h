#pragma once

// The last conversions of the session and of earlier ones: time, verdict, the source and
// the three texts shown, newest first, at most kMaxEntries. Ordinary text never enters.
// Kept in the user's data folder between runs, each entry only while its texts are small
// enough that the file stays bounded.

#include "engine/SqlManager.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

struct TConversionResult;

struct THistoryEntry
{
    QDateTime Time;
    TSmerKonverze Kind = skNone;
    QString Source;
    QString Sql;
    QString Delphi;
    QString CSharp;

    /// "14:03:27  SQL  SELECT o.OrderID, …": the time, what the source was, its first line.
    QString Caption() const;
};

class TConversionHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 50;
    /// Texts of an entry above this many characters in all stay out of the file.
    static constexpr qsizetype kMaxStoredChars = 256 * 1024;

    /// aFile: where the history is kept between runs; empty keeps it for the session only.
    explicit TConversionHistory(QString aFile, QObject *aParent = nullptr);

    /// Records a conversion that was shown; ordinary text (skNone) does not enter.
    void Add(const TConversionResult &aResult, const QDateTime &aTime = QDateTime::currentDateTime());
    void Clear();
    const QList<THistoryEntry> &Entries() const { return FEntries; }

signals:
    void Changed();

private:
    void Load();
    void Save() const;

    QString FFile;
    QList<THistoryEntry> FEntries;
};
