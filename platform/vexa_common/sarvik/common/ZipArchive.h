#pragma once

#include "vexa_common_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace sarvik::common {

// Writes a standard zip archive (no encryption, no zip64) to a device, an
// entry at a time. An entry is stored deflated only where that makes it
// smaller. Entry names are taken as given: the caller makes them safe.
class VEXA_COMMON_EXPORT ZipArchive
{
public:
    explicit ZipArchive(QIODevice& device);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    void addFile(const QString& name, const QByteArray& data);
    // Writes the directory; false when any write failed.
    bool finish();
    bool failed() const { return _failed; }

    // The archive of the files, in their order.
    static QByteArray of(const QList<QPair<QString, QByteArray>>& files);

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint16 method = 0;
        quint32 offset = 0;
    };

    void write(const QByteArray& bytes);

    QIODevice& _device;
    QList<Entry> _entries;
    qint64 _written = 0;
    bool _failed = false;
};

} // namespace sarvik::common
