#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QString>

namespace sarvik::backend {

// Stored passwords: "pbkdf2-sha256$<iterations>$<salt>$<key>" (base64 salt
// and key) derived from the MD5 hex digest of the password, which is the
// form the client works with. Bare MD5 digests from older databases still
// verify and are reported as needing an upgrade.
class VEXA_BACKEND_CORE_EXPORT PasswordHasher
{
public:
    static constexpr int DefaultIterations = 310000;

    static QString hash(const QString& password);
    // From the client's pre-hash (32 hexadecimal digits).
    static QString hashPreHashed(const QString& md5Hex);
    static bool verify(const QString& password, const QString& stored);
    static bool verifyPreHashed(const QString& md5Hex, const QString& stored);
    // A bare MD5 digest, or fewer iterations than current.
    static bool needsUpgrade(const QString& stored);

    static QString preHash(const QString& password);
    static bool isPreHash(const QString& value);
    static bool isHash(const QString& value);

    static int iterations();
    // Tests run with a small count; 0 restores the default.
    static void setIterationsForTesting(int iterations);
    // The key-derivation iterations this process has run so far: the work that hashing and checking cost,
    // counted where it is done.
    static quint64 derivedIterations();

    // Time independent of where the inputs differ.
    static bool constantTimeEquals(const QByteArray& a, const QByteArray& b);
};

} // namespace sarvik::backend
