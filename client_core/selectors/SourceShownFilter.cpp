/*
 * Holds the set of entities the source shows and signals the mirror through invalidated when that
 * set is replaced.
 */
#include "selectors/SourceShownFilter.h"

#include "sarvik/db/Entity.h"

#include <algorithm>

namespace sarvik::client::core {

SourceShownFilter::SourceShownFilter(QObject* parent) : EntityModelFilter(parent) {}

void SourceShownFilter::setShown(std::optional<QSet<const db::Entity*>> entities, bool quiet)
{
    if (entities == shown)
        return;
    // From {A, B, C} to {A, C} narrows; to {A, D} does not, as D comes back. Going from no set to
    // a set narrows too.
    narrowed =
        entities && (!shown || std::all_of(entities->cbegin(), entities->cend(), [this](const db::Entity* entity) {
            return shown->contains(entity);
        }));
    shown.swap(entities);
    if (!quiet)
        Q_EMIT invalidated();
    // The flag holds just while invalidated is delivered, so narrowedOnly has to be read in a
    // direct slot.
    narrowed = false;
}

bool SourceShownFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    return !shown || shown->contains(entity.get());
}

bool SourceShownFilter::isFilterEmpty()
{
    return !shown;
}

const QSet<const db::Entity*>* SourceShownFilter::passingEntities() const
{
    return shown ? &*shown : nullptr;
}

bool SourceShownFilter::narrowedOnly() const
{
    return narrowed;
}

} // namespace sarvik::client::core
