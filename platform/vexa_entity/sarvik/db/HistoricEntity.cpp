#include "sarvik/db/HistoricEntity.h"

namespace sarvik::db {

HistoricEntity::~HistoricEntity() = default;

QDateTime HistoricEntity::getHistoricValidFrom() const
{
    return fieldValueAt(0).toDateTime();
}

QDateTime HistoricEntity::getHistoricValidTo() const
{
    return fieldValueAt(1).toDateTime();
}

// Asked for every record a list or count walks: the stored end is looked
// at without making a date of it while it is empty.
bool HistoricEntity::isHistoricEnded() const
{
    const QVariant& end = fieldValueAt(1);
    return !end.isNull() && end.toDateTime().isValid();
}

void HistoricEntity::setHistoricValidFrom(const QDateTime& value)
{
    setFieldAt(0, value.isValid() ? QVariant(value) : QVariant());
}

void HistoricEntity::setHistoricValidTo(const QDateTime& value)
{
    setFieldAt(1, value.isValid() ? QVariant(value) : QVariant());
}

} // namespace sarvik::db
