#include "sarvik/backend/store/sql/ModelMigrations.h"

#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"

#include <QSqlDatabase>

namespace sarvik::backend {

void ModelMigrations::addTo(SchemaManager& schema)
{
    // Every monitor profile showed its doors' alerts before the option: the
    // column the upgrade added is empty on the profiles of model 1.
    schema.addMigration(2, [](const QSqlDatabase& db) {
        SqlRunner::run(db,
                       QStringLiteral("UPDATE e_monitor_profile SET pinned_alerts = 1 WHERE pinned_alerts IS NULL"));
    });
}

} // namespace sarvik::backend
