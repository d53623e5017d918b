#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QSet>

#include <optional>

namespace sarvik::client::core {

// Shows a mirror's entity rows whose entity its source shows, so that a
// filter pass of the source reaches the mirror as a filter pass of its own
// rather than as a rebuild of every row.
class PORVANE_CLIENT_CORE_EXPORT SourceShownFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit SourceShownFilter(QObject* parent = nullptr);

    // Tells the mirror when the set changed (narrowed when none came back);
    // quiet: the caller filters the mirror itself. No set: the source shows
    // every row, and so does the mirror.
    void setShown(std::optional<QSet<const db::Entity*>> entities, bool quiet = false);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;
    bool narrowedOnly() const override;
    const QSet<const db::Entity*>* passingEntities() const override;

private:
    std::optional<QSet<const db::Entity*>> shown;
    bool narrowed = false;
};

} // namespace sarvik::client::core
