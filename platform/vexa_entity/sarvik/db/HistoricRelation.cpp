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

void HistoricRelation::setHistoricValidFrom(const QDateTime& value)
{
    setFieldAt(0, value.isValid() ? QVariant(value) : QVariant());
}

void HistoricRelation::setHistoricValidTo(const QDateTime& value)
{
    setFieldAt(1, value.isValid() ? QVariant(value) : QVariant());
}

} // namespace sarvik::db
