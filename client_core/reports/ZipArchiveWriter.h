#pragma once

#include "porvane_client_core_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QSaveFile;

namespace sarvik::common {
class ZipArchive;
}

namespace sarvik::client {

// Writes a standard zip archive (no encryption, no zip64) to a temporary
// file beside the target and puts it in the target's place only on close:
// a failed archive leaves the target as it was. An entry is stored deflated
// only where that makes it smaller.
class PORVANE_CLIENT_CORE_EXPORT ZipArchiveWriter
{
public:
    enum Status { NoError, FileOpenError, FileWriteError };

    explicit ZipArchiveWriter(const QString& path);
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;
    ~ZipArchiveWriter();

    Status status() const;
    void addFile(const QString& name, const QByteArray& data);
    // Writes the directory and commits the file; false when any step failed.
    bool close();

private:
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<common::ZipArchive> archive;
    Status current = NoError;
};

} // namespace sarvik::client
