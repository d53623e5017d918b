#include "login/DatabasePathProblem.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDir>

#include <cstring>

namespace sarvik::client {

QString DatabasePathProblem::of(const QString& path)
{
    using Check = common::DatabaseHelper::PathCheck;
    const Check check = common::DatabaseHelper::checkPath(path);
    const QString folder = QDir::toNativeSeparators(check.folder);
    switch (check.problem) {
    case Check::None:
        break;
    case Check::Empty:
        return tr("No database file selected");
    case Check::Folder:
        return tr("%1 is a folder, not a database file.").arg(folder);
    case Check::InProgramFolder:
        return tr("The database cannot be in the same directory or in a subdirectory relative to the executable");
    case Check::FolderNotWritable:
        return tr("The folder %1 cannot be written: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(check.error)));
    }
    return QString();
}

} // namespace sarvik::client
