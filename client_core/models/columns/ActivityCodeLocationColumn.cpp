/*
 * Adds a worktime-exclusion mark, grey text and a grouped sort key to what DefaultColumn returns
 * for the same entity. Roles without special handling pass straight through.
 */
#include "models/columns/ActivityCodeLocationColumn.h"

#include "models/CustomRoles.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Reader.h"

#include <QColor>

namespace sarvik::client::core {

ActivityCodeLocationColumn::ActivityCodeLocationColumn(QObject* parent) : DefaultColumn(tr("Location"), Plain, parent)
{
}

ActivityCodeLocationColumn::~ActivityCodeLocationColumn() = default;

QVariant ActivityCodeLocationColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto zone = std::dynamic_pointer_cast<db::AccessZone>(entity);
    const auto reader = std::dynamic_pointer_cast<db::Reader>(entity);
    // An entity that is neither a zone nor a reader fails both casts and counts as not excluded,
    // so it keeps the default text and colour.
    const bool excluded = (zone && zone->getIsAttendanceException()) || (reader && reader->getIsAttendanceException());
    switch (role) {
    case Qt::DisplayRole:
        return QString(DefaultColumn::data(entity, Qt::DisplayRole).toString()
                       + (excluded ? tr(" (excluded from worktime)") : QString()));
    case Qt::ForegroundRole:
        if (excluded)
            return QColor(128, 128, 128, 255);
        return DefaultColumn::data(entity, role);
    // A zone "Yard" gets the key "AYard" and a reader "Entry" gets "BEntry", so the zone comes
    // first although Y follows E. Other entities keep the bare key.
    case SorterRole: {
        // Zones before readers, each group by its default key.
        const QString key = DefaultColumn::data(entity, SorterRole).toString();
        if (zone)
            return QString("A" + key);
        if (reader)
            return QString("B" + key);
        return key;
    }
    default:
        return DefaultColumn::data(entity, role);
    }
}

} // namespace sarvik::client::core
