#pragma once

#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Relation.h"

namespace sarvik::db {

// Relations valid for a period; the bounds take the first two slots.
class VEXA_ENTITY_EXPORT HistoricRelation : public Relation, public IHistoric
{
public:
    static constexpr common::Field HistoricValidFrom{-1, 0, "historicValidFrom", common::Field::Kind::Relation};
    static constexpr common::Field HistoricValidTo{-1, 1, "historicValidTo", common::Field::Kind::Relation};

    ~HistoricRelation() override;

    QDateTime getHistoricValidFrom() const override;
    QDateTime getHistoricValidTo() const override;
    bool isHistoricEnded() const override;
    virtual void setHistoricValidFrom(const QDateTime& value);
    virtual void setHistoricValidTo(const QDateTime& value);

protected:
    using Relation::Relation;
    HistoricRelation(const HistoricRelation& other) = default;
};

} // namespace sarvik::db
