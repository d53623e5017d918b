#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::client::core {

class CheckableEntityModel;

// Lets one selector tree restrict another: passes the entities that the
// source model's checked set yields. The page sets the public members and
// calls refresh().
class PORVANE_CLIENT_CORE_EXPORT EntitySelectorFilter : public EntityModelFilter
{
public:
    using EntityList = QList<std::shared_ptr<db::Entity>>;

    // The source model becomes the filter's parent.
    explicit EntitySelectorFilter(CheckableEntityModel* sourceModel);

    // Recomputes the passing entities from the source's checked set; tells
    // the models only of a change.
    void refresh();

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;
    bool narrowedOnly() const override;
    const QSet<const db::Entity*>* passingEntities() const override;

    // True: the checked entities themselves pass. False: the union of
    // relatedEntitiesFunction over the checked entities, plus
    // unassignedEntitiesFunction while auxiliary row 0 is checked; a
    // function left empty contributes nothing. With unassignedPredicate set
    // it is asked instead, entity by entity: a large list's "none" entry is
    // then decided for the rows the models show, not listed whole, and the
    // models hear of every refresh while it stays checked, since its
    // answers may have changed. Once a pass has asked it of many rows,
    // unassignedEntitiesFunction, if set, is read instead until the next
    // refresh: one listing is then cheaper than the rest of the questions.
    bool useCheckedEntities = true;
    std::function<EntityList(std::shared_ptr<db::Entity>)> relatedEntitiesFunction;
    std::function<EntityList()> unassignedEntitiesFunction;
    std::function<bool(const std::shared_ptr<db::Entity>&)> unassignedPredicate;
    EntityList entities;
    bool filterEmpty = true;
    CheckableEntityModel* sourceModel;

private:
    // entities by identity, so that filtering a large model stays linear
    QSet<const db::Entity*> passing;
    bool unassignedAsked = false;
    int unassignedQuestions = 0;
    std::optional<QSet<const db::Entity*>> unassignedListed;
    bool narrowed = false;
};

} // namespace sarvik::client::core
