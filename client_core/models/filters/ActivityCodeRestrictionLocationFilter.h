#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

namespace sarvik::client {

// The locations an activity code can be limited to: readers and access
// zones that are not attendance exceptions. Every other entity is left out.
class PORVANE_CLIENT_CORE_EXPORT ActivityCodeRestrictionLocationFilter : public core::EntityModelFilter
{
    Q_OBJECT

public:
    explicit ActivityCodeRestrictionLocationFilter(QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    // Always applies.
    bool isFilterEmpty() override;
};

} // namespace sarvik::client
