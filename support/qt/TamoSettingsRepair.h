#pragma once

// A repair pass over the native settings file before the toolkit reads it. The
// toolkit's ini reader lets a double quote run on to the next one and a backslash at a
// line's end join the next line, so one damaged line can swallow every group after
// it; the program would then start with defaults and write them back over the user's
// settings. The pass drops only the damaged lines and keeps the damaged file beside.

#include <QByteArray>
#include <QString>

namespace Tamo {

/// aBytes without the lines the toolkit's ini reader cannot take on their own: an
/// unbalanced double quote, a backslash at the end, bytes that are not text (invalid
/// UTF-8, control characters), a line over 64 KiB, a section header without its "]",
/// a line that is neither section, value nor comment. aDamaged tells whether any was dropped.
QByteArray RepairedSettingsText(const QByteArray &aBytes, bool *aDamaged);

/// When the file at aFileName holds damaged lines: copies it whole to aFileName +
/// ".bak" and writes it back without them; true then. A sound or missing file is
/// left alone.
bool RepairSettingsFile(const QString &aFileName);

} // namespace Tamo
