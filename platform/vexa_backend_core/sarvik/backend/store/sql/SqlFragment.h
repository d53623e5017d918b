#pragma once

#include <QString>
#include <QVariantList>

namespace sarvik::backend {

// A piece of SQL and the values bound to its placeholders, in order.
struct SqlFragment
{
    QString sql;
    QVariantList values;
};

} // namespace sarvik::backend
