#pragma once

// Checks minisign signatures (Ed25519, made by the publisher's minisign) with
// libsodium, so that only releases signed with the trusted key are ever used.

#include <QByteArray>
#include <QString>

namespace Tamo {

/// True when aSignature (the text of a ".minisig" file) is a good signature of the
/// file aFileName by the key aPublicKey (the base64 key line of a minisign ".pub"
/// file, or the whole file): the algorithm is Ed25519 over the file ("Ed") or over
/// its BLAKE2b-512 hash ("ED"), the key id matches, the signature verifies, and the
/// global signature verifies over the signature and the trusted comment. Otherwise
/// false with the reason in aReason.
bool VerifyMinisign(const QString &aFileName, const QByteArray &aSignature, const QByteArray &aPublicKey,
                    QString *aReason);

} // namespace Tamo
