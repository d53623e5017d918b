/*
 * Builds a zip file entry by entry and keeps the first failure in its status; from then on addFile
 * does nothing and close() drops the temporary file.
 */
#include "reports/ZipArchiveWriter.h"

#include "sarvik/common/OwnerOnlyFiles.h"
#include "sarvik/common/ZipArchive.h"

#include <QSaveFile>

namespace sarvik::client {

ZipArchiveWriter::ZipArchiveWriter(const QString& path)
    : file(std::make_unique<QSaveFile>(path)), archive(std::make_unique<common::ZipArchive>(*file))
{
    // Reports hold personal data: owner-only, as every export.
    if (!common::OwnerOnlyFiles::open(*file))
        current = FileOpenError;
}

// Defined here because the header only forward-declares the types that the two unique_ptrs delete.
ZipArchiveWriter::~ZipArchiveWriter() = default;

ZipArchiveWriter::Status ZipArchiveWriter::status() const
{
    return current;
}

void ZipArchiveWriter::addFile(const QString& name, const QByteArray& data)
{
    if (current != NoError)
        return;
    archive->addFile(name, data);
    if (archive->failed())
        current = FileWriteError;
}

bool ZipArchiveWriter::close()
{
    if (current != NoError) {
        file->cancelWriting();
        return false;
    }
    // If finish() fails, commit() is skipped and QSaveFile discards the temporary file when it is
    // destroyed.
    if (!archive->finish() || !file->commit()) {
        current = FileWriteError;
        return false;
    }
    return true;
}

} // namespace sarvik::client
