#pragma once

#include "sarvik/db/Entity.h"
#include "sarvik/db/IHistoric.h"

namespace sarvik::db {

// Entities that keep a history; their validity bounds take the first two slots.
class VEXA_ENTITY_EXPORT HistoricEntity : public Entity, public IHistoric
{
public:
    static constexpr common::Field HistoricValidFrom{-1, 0, "historicValidFrom"};
    static constexpr common::Field HistoricValidTo{-1, 1, "historicValidTo"};

    ~HistoricEntity() override;

    QDateTime getHistoricValidFrom() const override;
    QDateTime getHistoricValidTo() const override;
    bool isHistoricEnded() const override;
    virtual void setHistoricValidFrom(const QDateTime& value);
    virtual void setHistoricValidTo(const QDateTime& value);
    bool isHistoricValidFromDirty() const { return isFieldDirty(0); }
    bool isHistoricValidToDirty() const { return isFieldDirty(1); }

protected:
    using Entity::Entity;
    HistoricEntity(const HistoricEntity& other) = default;
};

} // namespace sarvik::db
