/*
 * Checks a file against a minisign signature with libsodium's Ed25519. VerifyMinisign decodes the
 * public key line (algorithm, key id, key) and the four-line signature text, and requires the key
 * ids to match. It then verifies the signature either over the file's bytes ("Ed") or over their
 * BLAKE2b-512 hash ("ED"). Last, it verifies the global signature over the signature bytes
 * followed by the trusted comment. Each failure returns false and, through Fail, a reason the
 * caller may show.
 */
#include "TamoSignature.h"

#include <QFile>
#include <QList>

#include <sodium.h>

#include <array>
#include <mutex>

namespace Tamo {

namespace {

constexpr qsizetype kAlgorithmSize = 2;
constexpr qsizetype kKeyIdSize = 8;
// The decoded key line is 2 + 8 + 32 = 42 bytes.
constexpr qsizetype kKeyLineSize = kAlgorithmSize + kKeyIdSize + crypto_sign_PUBLICKEYBYTES;
// The decoded signature line is 2 + 8 + 64 = 74 bytes.
constexpr qsizetype kSignatureLineSize = kAlgorithmSize + kKeyIdSize + crypto_sign_BYTES;
// Checked before the text is split into lines.
constexpr qsizetype kMaxSignatureText = 4096;
const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment: ");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

// Always returns false, so callers can return its result directly; aReason may be null.
bool Fail(QString *aReason, const QString &aText)
{
    if (aReason)
        *aReason = aText;
    return false;
}

// Strict base64: the whole text must decode, nothing skipped.
bool DecodeBase64(const QByteArray &aText, qsizetype aSize, QByteArray *aBytes)
{
    const auto result = QByteArray::fromBase64Encoding(aText, QByteArray::AbortOnBase64DecodingErrors);
    // The decoded size must match exactly: for a key line, 41 or 43 bytes are rejected just like
    // bad characters.
    if (!result || result.decoded.size() != aSize)
        return false;
    *aBytes = result.decoded;
    return true;
}

QList<QByteArray> TextLines(const QByteArray &aText)
{
    // Both LF and CRLF line ends are accepted; trailing empty lines are dropped so that a final
    // newline adds no extra line.
    QList<QByteArray> lines = aText.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The key line: the given text itself, or the line after the comment of a ".pub" file.
bool ParsePublicKey(const QByteArray &aText, QByteArray *aKey)
{
    const QList<QByteArray> lines = TextLines(aText.trimmed());
    if (lines.isEmpty())
        return false;
    // Taking the last line skips the comment line of a two-line ".pub" file and also accepts a
    // bare base64 key.
    const QByteArray line = lines.last().trimmed();
    return DecodeBase64(line, kKeyLineSize, aKey) && aKey->startsWith("Ed");
}

// BLAKE2b-512 of the file, read in pieces (the prehashed "ED" signatures).
bool HashFile(QFile &aFile, std::array<unsigned char, crypto_generichash_BYTES_MAX> *aHash)
{
    crypto_generichash_state state;
    // No key, and a 64-byte output, which gives BLAKE2b-512.
    crypto_generichash_init(&state, nullptr, 0, aHash->size());
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = aFile.read(buffer.data(), buffer.size());
        // A read error fails the hash; a read of 0 bytes marks the end of the file.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(buffer.constData()),
                                  static_cast<unsigned long long>(n));
    }
    crypto_generichash_final(&state, aHash->data(), aHash->size());
    return true;
}

} // namespace

bool VerifyMinisign(const QString &aFileName, const QByteArray &aSignature, const QByteArray &aPublicKey,
                    QString *aReason)
{
    static std::once_flag once;
    static bool ready = false;
    // sodium_init reports 0 or 1 on success and -1 on failure; call_once runs it once per process,
    // even with several threads.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        return Fail(aReason, QStringLiteral("the signature library cannot start"));

    QByteArray key;
    if (!ParsePublicKey(aPublicKey, &key))
        return Fail(aReason, QStringLiteral("no usable public key is configured"));
    if (aSignature.size() > kMaxSignatureText)
        return Fail(aReason, QStringLiteral("the signature file is too large"));

    const QList<QByteArray> lines = TextLines(aSignature);
    if (lines.size() != 4 || !lines[0].startsWith(kUntrustedPrefix) || !lines[2].startsWith(kTrustedPrefix))
        return Fail(aReason, QStringLiteral("the signature file is malformed"));
    QByteArray signatureLine, globalSignature;
    if (!DecodeBase64(lines[1], kSignatureLineSize, &signatureLine) ||
        !DecodeBase64(lines[3], crypto_sign_BYTES, &globalSignature))
        return Fail(aReason, QStringLiteral("the signature file is malformed"));

    const QByteArray algorithm = signatureLine.left(kAlgorithmSize);
    const bool hashed = algorithm == "ED";
    if (!hashed && algorithm != "Ed")
        return Fail(aReason, QStringLiteral("the signature algorithm is unknown"));
    // Bytes 2 to 9 of both lines hold the key id.
    if (signatureLine.mid(kAlgorithmSize, kKeyIdSize) != key.mid(kAlgorithmSize, kKeyIdSize))
        return Fail(aReason, QStringLiteral("the file is signed with another key"));

    const auto *publicKey =
        reinterpret_cast<const unsigned char *>(key.constData() + kAlgorithmSize + kKeyIdSize);
    const QByteArray signature = signatureLine.mid(kAlgorithmSize + kKeyIdSize);
    const auto *signatureBytes = reinterpret_cast<const unsigned char *>(signature.constData());

    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(aReason, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
    int verified = -1;
    if (hashed) {
        std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
        if (!HashFile(file, &hash))
            return Fail(aReason, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
        verified = crypto_sign_verify_detached(signatureBytes, hash.data(), hash.size(), publicKey);
    } else if (file.size() == 0) {
        const unsigned char nothing = 0;
        verified = crypto_sign_verify_detached(signatureBytes, &nothing, 0, publicKey);
    } else {
        // Mapping hands the whole file to a single verify call; it is unmapped once that call
        // returns.
        const uchar *data = file.map(0, file.size());
        if (!data)
            return Fail(aReason, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
        verified = crypto_sign_verify_detached(signatureBytes, data,
                                               static_cast<unsigned long long>(file.size()), publicKey);
        file.unmap(const_cast<uchar *>(data));
    }
    if (verified != 0)
        return Fail(aReason, QStringLiteral("the signature does not match the file"));

    // The global signature covers the raw 64-byte signature followed by the trusted comment text
    // without its prefix.
    const QByteArray trusted = signature + lines[2].mid(kTrustedPrefix.size());
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(globalSignature.constData()),
                                    reinterpret_cast<const unsigned char *>(trusted.constData()),
                                    static_cast<unsigned long long>(trusted.size()), publicKey) != 0)
        return Fail(aReason, QStringLiteral("the trusted comment is not signed"));
    return true;
}

} // namespace Tamo
