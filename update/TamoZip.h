#pragma once

// Reading of zip archives over libzip: the validity test, the entry names in the
// order of the archive's central directory, and extraction of every entry.

#include "TamoException.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

struct zip;

namespace Tamo {

/// A folder or file of the archive that cannot be written below the target folder (a
/// full disk, something already where a folder goes), as against a damaged entry.
class EUnpackWriteError : public EFileError
{
public:
    using EFileError::EFileError;
};

class TZipFile
{
public:
    TZipFile() = default;
    ~TZipFile();
    TZipFile(const TZipFile &) = delete;
    TZipFile &operator=(const TZipFile &) = delete;

    /// True when aFileName is a readable, consistent zip archive.
    static bool IsValid(const QString &aFileName);

    /// Opens the archive for reading; raises Tamo::EFileError when it cannot.
    void Open(const QString &aFileName);
    void Close();

    /// Entry names as stored, in central-directory order.
    QStringList FileNames() const;

    /// True when every entry name is safe (see IsSafeEntryName).
    bool HasSafePaths() const;

    /// The sizes the entries' headers declare, added up; -1 when one has none.
    qint64 DeclaredSize() const;

    /// Extracts every entry below aFolder, creating each sub-folder new and private
    /// (Tamo::EFileError when anything is already where one goes: a folder found there
    /// is never entered) and fresh files (a link in the way is replaced, never
    /// followed); an entry with the owner's
    /// executable bit gets it on disk. Raises Tamo::Exception before anything is
    /// written for an unsafe name or declared sizes above aMaxTotal (0: no bound), and
    /// while writing when an entry holds more or less than its header declares or
    /// aCancel is raised; Tamo::EFileError when an entry cannot be read or written.
    void ExtractAll(const QString &aFolder, qint64 aMaxTotal = 0, const std::atomic<bool> *aCancel = nullptr);

    /// True for a relative entry path that stays inside the folder and is a valid name
    /// on every platform: no leading "/", no ":" anywhere, and sound components
    /// ("\" counts as a separator too; a folder entry ends with "/").
    static bool IsSafeEntryName(const QString &aName);
    /// A sound component: not empty, not "." or "..", at most 255 bytes, no control
    /// character, not ending in a dot or a space, no Windows device name (CON, PRN,
    /// AUX, NUL, COM1-9, LPT1-9, with or without an extension, in any case).
    static bool IsSafeNameComponent(const QString &aPart);

    static constexpr int kMaxComponentBytes = 255;

private:
    zip *FArchive = nullptr;

    static void MakeFolder(const QString &aPath);
    void ExtractEntry(std::uint64_t aIndex, const QString &aName, const QString &aTarget,
                      const std::atomic<bool> *aCancel);
};

} // namespace Tamo
