/*
 * Writes text below a root folder as UTF-8 and remembers the paths it was asked for. removeStale()
 * deletes what is not among them, so it must run after the last write().
 */
#include "FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vexagen {

FileWriter::FileWriter(const QString& root) : _root(root) {}

bool FileWriter::write(const QString& relativePath, const QString& content)
{
    const QString path = QDir(_root).filePath(relativePath);
    // Recorded before the comparison, so an unchanged file also counts as produced and is kept.
    _produced.insert(QFileInfo(path).absoluteFilePath());
    const QByteArray bytes = content.toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    // Closed before the commit replaces the file, which an open handle can prevent on Windows.
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        _error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    ++_written;
    return true;
}

void FileWriter::removeStale(const QString& relativeDir, const QString& suffix)
{
    QDir dir(QDir(_root).filePath(relativeDir));
    const auto entries = dir.entryInfoList({QStringLiteral("*") + suffix}, QDir::Files);
    for (const QFileInfo& info : entries) {
        if (!_produced.contains(info.absoluteFilePath()))
            QFile::remove(info.absoluteFilePath());
    }
}

} // namespace vexagen
