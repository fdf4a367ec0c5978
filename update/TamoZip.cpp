/*
 * Wraps one libzip archive handle opened read-only: Open replaces any handle already held, and
 * Close and the destructor discard it without writing anything back. FileNames and DeclaredSize
 * return an empty list or 0 while nothing is open. ExtractAll checks every entry name and the sum
 * of declared sizes before touching the disk. It then walks the names in central-directory order,
 * creating each parent folder once through MakeFolder and streaming each file entry into a fresh
 * file through ExtractEntry. Open and read failures raise EFileError, write failures
 * EUnpackWriteError, and size limits and cancellation a plain Exception.
 */
#include "TamoZip.h"

#include "TamoException.h"
#include "TamoSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <limits>

#include <zip.h>

namespace Tamo {

namespace {

QString EntryName(zip *aArchive, zip_uint64_t aIndex)
{
    // ZIP_FL_ENC_GUESS asks libzip to detect the stored encoding and return UTF-8. A null name
    // becomes an empty QString, which IsSafeEntryName rejects.
    const char *name = zip_get_name(aArchive, aIndex, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// Unix permission bits of an entry made on Unix, 0 otherwise.
unsigned UnixMode(zip *aArchive, zip_uint64_t aIndex)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(aArchive, aIndex, 0, &opsys, &attributes) != 0)
        return 0;
    // A Unix entry keeps st_mode in the upper 16 bits of its external attributes. For example,
    // 0x81ED0000 >> 16 is 0100755, and masking with 07777 leaves 0755.
    return opsys == ZIP_OPSYS_UNIX ? (attributes >> 16) & 07777u : 0u;
}

[[noreturn]] void RaiseFileError(const QString &aWhat, const QString &aName, const QString &aReason)
{
    throw EFileError(QStringLiteral("%1 \"%2\": %3").arg(aWhat, aName, aReason).toStdString());
}

[[noreturn]] void RaiseWriteError(const QString &aWhat, const QString &aName, const QString &aReason)
{
    throw EUnpackWriteError(QStringLiteral("%1 \"%2\": %3").arg(aWhat, aName, aReason).toStdString());
}

} // namespace

TZipFile::~TZipFile()
{
    Close();
}

bool TZipFile::IsValid(const QString &aFileName)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks. zip_discard then closes the archive
    // without writing anything.
    zip *archive = zip_open(QFile::encodeName(aFileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return false;
    zip_discard(archive);
    return true;
}

void TZipFile::Open(const QString &aFileName)
{
    // Any earlier handle is discarded first, so calling Open twice does not leak it.
    Close();
    int error = 0;
    FArchive = zip_open(QFile::encodeName(aFileName).constData(), ZIP_RDONLY, &error);
    if (!FArchive) {
        // zip_open reports only a numeric code; wrapping it in a zip_error_t yields readable text,
        // and the wrapper must be released with zip_error_fini.
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&details));
        zip_error_fini(&details);
        RaiseFileError(QStringLiteral("Cannot open archive"), aFileName, reason);
    }
}

void TZipFile::Close()
{
    if (FArchive) {
        zip_discard(FArchive);
        FArchive = nullptr;
    }
}

QStringList TZipFile::FileNames() const
{
    QStringList names;
    if (!FArchive)
        return names;
    const zip_int64_t count = zip_get_num_entries(FArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names.append(EntryName(FArchive, static_cast<zip_uint64_t>(i)));
    return names;
}

bool TZipFile::IsSafeEntryName(const QString &aName)
{
    if (aName.isEmpty())
        return false;
    QString name = aName;
    // Backslashes count as separators, so "a\..\b" becomes "a/../b" and its ".." component is
    // caught.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return false;
    // A drive ("C:"), an alternate data stream ("a:b"): no ":" anywhere.
    if (name.contains(QLatin1Char(':')))
        return false;
    // A folder entry ends with one "/"; every component before it must be sound.
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    // A doubled separator such as "a//b" yields an empty component, which fails the check.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts)
        if (!IsSafeNameComponent(part))
            return false;
    return true;
}

bool TZipFile::IsSafeNameComponent(const QString &aPart)
{
    if (aPart.isEmpty() || aPart == QLatin1String(".") || aPart == QLatin1String(".."))
        return false;
    // The limit counts UTF-8 bytes, not characters: 128 copies of "č" take 256 bytes and are
    // refused.
    if (aPart.toUtf8().size() > kMaxComponentBytes)
        return false;
    // A name ending in a dot or a space is refused.
    if (aPart.endsWith(QLatin1Char('.')) || aPart.endsWith(QLatin1Char(' ')))
        return false;
    // Characters below 0x20 (NUL, tab, newline) are refused.
    for (const QChar c : aPart)
        if (c.unicode() < 0x20)
            return false;
    // Windows device names, with or without an extension, in any case.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !device.match(aPart).hasMatch();
}

bool TZipFile::HasSafePaths() const
{
    const QStringList names = FileNames();
    for (const QString &name : names)
        if (!IsSafeEntryName(name))
            return false;
    return true;
}

qint64 TZipFile::DeclaredSize() const
{
    if (!FArchive)
        return 0;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(FArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(FArchive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            return -1;
        // The sum saturates at the qint64 maximum instead of wrapping, so a huge total still
        // exceeds any positive aMaxTotal.
        if (st.size > static_cast<zip_uint64_t>(std::numeric_limits<qint64>::max() - total))
            return std::numeric_limits<qint64>::max();
        total += static_cast<qint64>(st.size);
    }
    return total;
}

void TZipFile::ExtractAll(const QString &aFolder, qint64 aMaxTotal, const std::atomic<bool> *aCancel)
{
    if (!FArchive)
        throw Exception("The archive is not open");
    // All three checks run before anything is written, so a refused archive leaves aFolder
    // untouched.
    if (!HasSafePaths())
        throw Exception("The archive holds an entry with an unsafe name");
    const qint64 declared = DeclaredSize();
    if (declared < 0)
        throw Exception("The archive holds an entry without a size");
    if (aMaxTotal > 0 && declared > aMaxTotal)
        throw Exception("The archive unpacks to more than allowed");

    // The root ends with a separator, so the normalized relative path can simply be appended.
    const QString root = aFolder.endsWith(QLatin1Char('/')) || aFolder.endsWith(QLatin1Char('\\'))
                             ? aFolder
                             : aFolder + QLatin1Char('/');
    const QStringList names = FileNames();
    // Every folder below aFolder is made here, and only a folder made here is entered.
    QSet<QString> made;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString relative = names.at(i);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool isFolder = relative.endsWith(QLatin1Char('/'));
        if (isFolder)
            relative.chop(1);
        // Each folder on the way: created new and private, never one found there.
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString folder = root;
        // For a file entry, the last component is the file itself, so only the components before
        // it are folders. "a/b/c.txt" and "a/b/" both make root+"a" and root+"a/b".
        for (qsizetype p = 0; p + (isFolder ? 0 : 1) < parts.size(); ++p) {
            folder += parts.at(p);
            // Entries often share parents. Calling MakeFolder again on a path made earlier would
            // find it already there and raise, so repeats are skipped.
            if (!made.contains(folder)) {
                MakeFolder(folder);
                made.insert(folder);
            }
            folder += QLatin1Char('/');
        }
        if (isFolder)
            continue;
        const QString target = root + relative;
        // FileNames lists entries by index, so i is also the entry's libzip index.
        ExtractEntry(static_cast<zip_uint64_t>(i), names.at(i), target, aCancel);
    }
}

void TZipFile::MakeFolder(const QString &aPath)
{
    QString error;
    if (!MakeNewFolder(aPath, &error))
        RaiseWriteError(QStringLiteral("Cannot create folder"), aPath, error);
}

void TZipFile::ExtractEntry(zip_uint64_t aIndex, const QString &aName, const QString &aTarget,
                            const std::atomic<bool> *aCancel)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FArchive, aIndex, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        RaiseFileError(QStringLiteral("Cannot read entry"), aName, QString::fromUtf8(zip_strerror(FArchive)));
    const qint64 declared = static_cast<qint64>(st.size);

    // An executable made on Unix stays executable; where files carry no such bits the
    // mode is ignored.
    const int fileMode = (UnixMode(FArchive, aIndex) & 0100u) ? 0700 : 0600;
    QString error;
    const int fd = CreateFreshFile(aTarget, fileMode, &error);
    if (fd < 0)
        RaiseWriteError(QStringLiteral("Cannot write file"), aTarget, error);
    QFile out;
    // With AutoCloseHandle, out closes fd when destroyed, including when a later step throws. If
    // open fails, out does not own fd, so it is closed here.
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        CloseFile(fd);
        RaiseWriteError(QStringLiteral("Cannot write file"), aTarget, out.errorString());
    }

    zip_file_t *in = zip_fopen_index(FArchive, aIndex, 0);
    if (!in)
        RaiseFileError(QStringLiteral("Cannot read entry"), aName, QString::fromUtf8(zip_strerror(FArchive)));
    // The entry is copied in 64 KiB chunks.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 written = 0;
    for (;;) {
        // Cancellation is checked before every chunk; the file written so far stays on disk.
        if (aCancel && aCancel->load()) {
            zip_fclose(in);
            throw Exception("Unpacking was cancelled");
        }
        const zip_int64_t n = zip_fread(in, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0) {
            const QString reason = QString::fromUtf8(zip_file_strerror(in));
            zip_fclose(in);
            RaiseFileError(QStringLiteral("Cannot read entry"), aName, reason);
        }
        if (n == 0)
            break;
        // More than the header declares: a lying entry, stopped before it fills the disk.
        if (written + n > declared) {
            zip_fclose(in);
            throw Exception("An entry holds more data than its header declares");
        }
        if (out.write(buffer.constData(), n) != n) {
            zip_fclose(in);
            RaiseWriteError(QStringLiteral("Cannot write file"), aTarget, out.errorString());
        }
        written += n;
    }
    // A nonzero result from zip_fclose reports an error in the entry's data that was found after
    // the last read.
    if (zip_fclose(in) != 0)
        RaiseFileError(QStringLiteral("Cannot read entry"), aName, QStringLiteral("damaged data"));
    // A short entry also fails, so a file with the right name but truncated content is never
    // accepted silently.
    if (written != declared)
        throw Exception("An entry holds less data than its header declares");
    // Flushing here turns an error in buffered data into an exception. Otherwise the QFile
    // destructor would close the file without reporting it.
    if (!out.flush())
        RaiseWriteError(QStringLiteral("Cannot write file"), aTarget, out.errorString());
}

} // namespace Tamo
