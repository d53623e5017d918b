/*
 * Hashes texts to short digests, using the table that a living DigestMemo lends to its thread;
 * without one, digest() computes the value each time.
 */
#include "sarvik/backend/devices/private/DigestMemo.h"

#include <QCryptographicHash>

namespace sarvik::backend {

thread_local QHash<QString, QString>* DigestMemo::_current = nullptr;

DigestMemo::DigestMemo()
{
    _current = &_memo;
}

DigestMemo::~DigestMemo()
{
    // Runs before the member table is destroyed, so later calls on the thread don't reach into it.
    _current = nullptr;
}

QString DigestMemo::digest(const QString& text)
{
    if (_current) {
        const auto found = _current->constFind(text);
        if (found != _current->constEnd())
            return *found;
    }
    const QString value =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64().left(16));
    if (_current)
        _current->insert(text, value);
    return value;
}

} // namespace sarvik::backend
