#pragma once

#include "selectors/EventTypeSelectorModel.h"

namespace sarvik::client::core {

// The event type tree of the codes the filter accepts.
template <typename Filter>
class FilteredEventTypeSelectorModel : public EventTypeSelectorModel
{
public:
    explicit FilteredEventTypeSelectorModel(std::shared_ptr<EntityManager> manager, QObject* parent = nullptr)
        : EventTypeSelectorModel(std::move(manager), &Filter::accepts, parent)
    {
    }
};

} // namespace sarvik::client::core
