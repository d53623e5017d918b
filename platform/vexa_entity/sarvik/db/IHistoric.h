#pragma once

#include "vexa_entity_export.h"

#include <QDateTime>

namespace sarvik::db {

// Something valid for a period; a set end means its validity has ended.
class VEXA_ENTITY_EXPORT IHistoric
{
public:
    virtual ~IHistoric();
    virtual QDateTime getHistoricValidFrom() const = 0;
    virtual QDateTime getHistoricValidTo() const = 0;
    virtual bool isHistoricEnded() const { return getHistoricValidTo().isValid(); }
};

} // namespace sarvik::db
