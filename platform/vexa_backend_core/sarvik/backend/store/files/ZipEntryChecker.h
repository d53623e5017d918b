#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace sarvik::backend {

// Looks at a zip archive from outside before anything unpacks it. Every
// entry name must stay inside the archive's own folder (no "..", no
// absolute or drive names, no backslashes, no links), appear once, and
// be stored or deflated without encryption; every entry is inflated once,
// without keeping the bytes, to learn its true size, since an unpacker
// trusts the size the archive declares. Anything else fails with
// APIException(InvalidData) naming the entry. The entries it found are
// then read through ZipEntryDevice.
class VEXA_BACKEND_CORE_EXPORT ZipEntryChecker
{
public:
    struct Limits
    {
        qint64 entryBytes = 64 * 1024 * 1024; // unpacked, per entry
        qint64 totalBytes = 256 * 1024 * 1024; // unpacked, all entries
        int entries = 10000;
    };

    struct Entry
    {
        QString name; // folders end with "/"
        bool deflated = false;
        qint64 dataOffset = 0; // of the packed bytes in the archive
        qint64 packedSize = 0;
        qint64 size = 0; // unpacked, as measured
    };

    // In the archive's order.
    static QList<Entry> entries(const QByteArray& archive, const Limits& limits);
    // The entry names in the archive's order.
    static QStringList check(const QByteArray& archive, const Limits& limits);
    static QStringList check(const QByteArray& archive) { return check(archive, Limits()); }
};

} // namespace sarvik::backend
