#include "sarvik/db/HistoricRelation.h"

namespace sarvik::db {

HistoricRelation::~HistoricRelation() = default;

QDateTime HistoricRelation::getHistoricValidFrom() const
{
    return fieldValueAt(0).toDateTime();
}

QDateTime HistoricRelation::getHistoricValidTo() const
{
    return fieldValueAt(1).toDateTime();
}

// Asked for every record a list or count walks: the stored end is looked
// at without making a date of it while it is empty.
bool HistoricRelation::isHistoricEnded() const
{
    const QVariant& end = fieldValueAt(1);
    return !end.isNull() && end.toDateTime().isValid();
}

void HistoricRelation::setHistoricValidFrom(const QDateTime& value)
{
    setFieldAt(0, value.isValid() ? QVariant(value) : QVariant());
}

void HistoricRelation::setHistoricValidTo(const QDateTime& value)
{
    setFieldAt(1, value.isValid() ? QVariant(value) : QVariant());
}

} // namespace sarvik::db
