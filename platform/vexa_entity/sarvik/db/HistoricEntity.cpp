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

void HistoricEntity::setHistoricValidFrom(const QDateTime& value)
{
    setFieldAt(0, value.isValid() ? QVariant(value) : QVariant());
}

void HistoricEntity::setHistoricValidTo(const QDateTime& value)
{
    setFieldAt(1, value.isValid() ? QVariant(value) : QVariant());
}

} // namespace sarvik::db
