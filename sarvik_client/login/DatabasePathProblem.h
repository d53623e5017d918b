#pragma once

#include <QCoreApplication>
#include <QString>

namespace sarvik::client {

// What the operator is told of a path where no database file may live: its
// cause, the system's own error where the folder cannot take the file.
class DatabasePathProblem
{
    Q_DECLARE_TR_FUNCTIONS(DatabasePathProblem)

public:
    // Empty when common::DatabaseHelper::isPathCorrect holds.
    static QString of(const QString& path);
};

} // namespace sarvik::client
