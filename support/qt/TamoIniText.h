#pragma once

// The one ini reader, lenient in the manner of the Windows profile functions:
// "[section]" lines, "name=value" lines with blanks trimmed around name and
// value, a value in matching double quotes loses them, ";" and "#" start a
// comment only at a line's start, the first of repeated names counts, and
// section and name match without regard to case. The settings store reads ini
// files with it, the updater its descriptor.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace Tamo {

/// aSection as a group of keys: "\" between subkeys (as registry paths have them)
/// becomes "/", with no "/" at either end.
QString IniSectionGroup(const QString &aSection);
/// The "section/name" key of aName in aSection.
QString IniKey(const QString &aSection, const QString &aName);

class TIniText
{
public:
    /// Parses ini bytes: BOM-marked UTF-8 or UTF-16, else UTF-8 when valid, else the 8-bit code page.
    static TIniText FromBytes(const QByteArray &aBytes);

    /// The value of aName in aSection, or aDefault when either is missing.
    QString ReadString(const QString &aSection, const QString &aName, const QString &aDefault) const;

    /// Every value under "section/name" keys (a section "A\B" as "A/B"), in the first spelling met.
    const QMap<QString, QVariant> &Values() const { return FValues; }

private:
    QMap<QString, QVariant> FValues;
};

} // namespace Tamo
