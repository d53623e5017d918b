#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace sarvik::backend {

// One entry of a zip archive held in memory, unpacked as it is read, so that
// a reader never holds the whole unpacked entry. A stored entry is read as it
// is; a deflated one is inflated a buffer at a time. Damaged data is a read
// error (-1, with the reason in errorString()), never a short end.
class VEXA_BACKEND_CORE_EXPORT ZipEntryDevice : public QIODevice
{
public:
    // The packed bytes at offset in the archive; opened for reading.
    ZipEntryDevice(const QByteArray& archive, qint64 offset, qint64 packedSize, bool deflated);
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Inflater;

    QByteArray _archive;
    qint64 _offset;
    qint64 _left; // packed bytes not yet handed to the unpacker
    bool _ended = false;
    std::unique_ptr<Inflater> _inflater; // none for a stored entry
};

} // namespace sarvik::backend
