#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace sarvik::backend {

// A select's joins, conditions and bound values as a list query builds
// them from its filter, one part at a time.
struct SqlStatement
{
    QStringList joins;
    QStringList conditions;
    QVariantList values;

    // Each join once, however many filters need it.
    void join(const QString& join);
    // The joins and the WHERE clause.
    QString tail() const;
};

} // namespace sarvik::backend
