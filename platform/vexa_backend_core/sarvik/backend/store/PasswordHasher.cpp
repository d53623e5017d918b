/*
 * Turns passwords into salted PBKDF2 strings and checks passwords against them. A plain password
 * is first reduced to its MD5 hex digest, so the plain and the pre-hashed entry points end in the
 * same derivation. The stored string carries its own iteration count and salt, which lets
 * verification repeat the derivation whatever the current count is. The current count and the
 * tally of work done are process-wide atomics.
 */
#include "sarvik/backend/store/PasswordHasher.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <atomic>

namespace sarvik::backend {

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int saltLength = 16;
constexpr int keyLength = 32;

std::atomic<int> currentIterations{PasswordHasher::DefaultIterations};
std::atomic<quint64> iterationsDerived{0};

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
    bool valid = false;
};

// Leaves valid false unless there are four parts, a known scheme, a positive count, a non-empty
// salt and a key of 32 bytes. Splitting on '$' is unambiguous because the base64 alphabet does not
// contain it.
Parsed parse(const QString& stored)
{
    Parsed p;
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != scheme)
        return p;
    bool ok = false;
    p.iterations = parts.at(1).toInt(&ok);
    p.salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    p.key = QByteArray::fromBase64(parts.at(3).toLatin1());
    p.valid = ok && p.iterations > 0 && !p.salt.isEmpty() && p.key.size() == keyLength;
    return p;
}

QByteArray derive(const QString& md5Hex, const QByteArray& salt, int iterations)
{
    // Counted here because hashing and checking both pass through this function; a bare MD5
    // comparison adds nothing.
    iterationsDerived += quint64(iterations);
    // Lower-casing makes "AB12..." and "ab12..." derive the same key, so the case of the client's
    // digits does not matter.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, md5Hex.toLower().toLatin1(), salt, iterations,
                                              keyLength);
}

QString format(int iterations, const QByteArray& salt, const QByteArray& key)
{
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

} // namespace

QString PasswordHasher::preHash(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool PasswordHasher::isPreHash(const QString& value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return hex.match(value).hasMatch();
}

bool PasswordHasher::isHash(const QString& value)
{
    return parse(value).valid;
}

QString PasswordHasher::hash(const QString& password)
{
    return hashPreHashed(preHash(password));
}

QString PasswordHasher::hashPreHashed(const QString& md5Hex)
{
    QByteArray salt(saltLength, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // Read once, so that the count written into the string is the one the key was derived with,
    // even if another thread changes the setting meanwhile.
    const int rounds = iterations();
    return format(rounds, salt, derive(md5Hex, salt, rounds));
}

bool PasswordHasher::verify(const QString& password, const QString& stored)
{
    return verifyPreHashed(preHash(password), stored);
}

bool PasswordHasher::verifyPreHashed(const QString& md5Hex, const QString& stored)
{
    if (isPreHash(stored))
        return constantTimeEquals(md5Hex.toLower().toLatin1(), stored.toLower().toLatin1());
    const Parsed p = parse(stored);
    // A malformed string fails before any derivation is run.
    return p.valid && constantTimeEquals(derive(md5Hex, p.salt, p.iterations), p.key);
}

bool PasswordHasher::needsUpgrade(const QString& stored)
{
    if (isPreHash(stored))
        return true;
    const Parsed p = parse(stored);
    // With a current count of 310000, a hash made with 100000 is reported and one with 400000 is
    // not. A string that does not parse is not reported either.
    return p.valid && p.iterations < iterations();
}

int PasswordHasher::iterations()
{
    return currentIterations;
}

void PasswordHasher::setIterationsForTesting(int iterations)
{
    currentIterations = iterations > 0 ? iterations : DefaultIterations;
}

quint64 PasswordHasher::derivedIterations()
{
    return iterationsDerived;
}

bool PasswordHasher::constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    // Every byte of the longer input is looked at, whatever the lengths.
    const int length = std::max(a.size(), b.size());
    // Starting from the lengths makes inputs that differ only by trailing zero bytes unequal:
    // sizes 2 and 3 give 1, which no later step can clear.
    unsigned difference = unsigned(a.size() ^ b.size());
    for (int i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        difference |= unsigned(x ^ y);
    }
    return difference == 0;
}

} // namespace sarvik::backend
