#pragma once

#include <QSet>
#include <QString>

namespace vexagen {

// Writes generated files, touching only those whose content changed so an
// unchanged schema rebuilds nothing.
class FileWriter
{
public:
    explicit FileWriter(const QString& root);

    bool write(const QString& relativePath, const QString& content);
    // Removes generated files of an earlier run that this run did not write.
    void removeStale(const QString& relativeDir, const QString& suffix);

    int writtenCount() const { return _written; }
    const QString& error() const { return _error; }

private:
    QString _root;
    QSet<QString> _produced;
    int _written = 0;
    QString _error;
};

} // namespace vexagen
