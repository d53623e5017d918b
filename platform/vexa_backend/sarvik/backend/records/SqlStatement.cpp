/*
 * Assembles the end of a select; joins are strung together as they are, so each must bring its own
 * leading space.
 */
#include "sarvik/backend/records/SqlStatement.h"

namespace sarvik::backend {

void SqlStatement::join(const QString& join)
{
    if (!joins.contains(join))
        joins << join;
}

QString SqlStatement::tail() const
{
    return joins.join(QString())
        + (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")));
}

} // namespace sarvik::backend
