#include "TamoSettingsRepair.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace Tamo {

namespace {

constexpr qsizetype kMaxLine = 64 * 1024;

// True when the line reads on its own as the toolkit reads it: quotes closed, no
// escape left open at its end, a section header closed.
bool LineIsSound(const QByteArray &aLine)
{
    if (aLine.size() > kMaxLine)
        return false;
    for (const char c : aLine)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(aLine);
    if (utf8.hasError())
        return false;

    const QByteArray trimmed = aLine.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return true;
    bool inQuotes = false;
    bool sawEquals = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed.at(i);
        if (c == '\\') {
            if (++i >= trimmed.size())
                return false; // would join the next line
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == ';') {
            break; // a comment to the line's end
        } else if (!inQuotes && c == '=') {
            sawEquals = true;
        }
    }
    if (inQuotes)
        return false; // would run on to the next quote, lines further down
    if (trimmed.startsWith('['))
        return trimmed.endsWith(']');
    return sawEquals;
}

} // namespace

QByteArray RepairedSettingsText(const QByteArray &aBytes, bool *aDamaged)
{
    bool damaged = false;
    QByteArray out;
    out.reserve(aBytes.size());
    qsizetype start = 0;
    while (start < aBytes.size()) {
        // A line ends at LF, CR LF or a lone CR, as the toolkit's reader ends it.
        qsizetype end = start;
        while (end < aBytes.size() && aBytes.at(end) != '\n' && aBytes.at(end) != '\r')
            ++end;
        qsizetype next = end;
        if (next < aBytes.size())
            next +=
                aBytes.at(next) == '\r' && next + 1 < aBytes.size() && aBytes.at(next + 1) == '\n' ? 2 : 1;
        const QByteArray line = aBytes.mid(start, end - start);
        // A byte order mark before the first line is the file's, not the line's.
        const QByteArray checked = start == 0 && line.startsWith("\xEF\xBB\xBF") ? line.mid(3) : line;
        if (LineIsSound(checked))
            out += aBytes.mid(start, next - start);
        else
            damaged = true;
        start = next;
    }
    if (aDamaged)
        *aDamaged = damaged;
    return damaged ? out : aBytes;
}

bool RepairSettingsFile(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray original = file.readAll();
    file.close();
    bool damaged = false;
    const QByteArray repaired = RepairedSettingsText(original, &damaged);
    if (!damaged)
        return false;
    // The damaged file stays beside, whole, before anything is written over it.
    QSaveFile backup(aFileName + QStringLiteral(".bak"));
    if (!backup.open(QIODevice::WriteOnly) || backup.write(original) != original.size() || !backup.commit())
        return false;
    QSaveFile out(aFileName);
    return out.open(QIODevice::WriteOnly) && out.write(repaired) == repaired.size() && out.commit();
}

} // namespace Tamo
