#include "helpers/OnClickFilter.h"

namespace sarvik::client {

OnClickFilter::OnClickFilter(QObject* parent, std::function<void()> callback, QList<QEvent::Type> eventTypes)
    : GenericEventFilter(
        [callback = std::move(callback), eventTypes = std::move(eventTypes)](QObject*, QEvent* event) {
            if (!eventTypes.contains(event->type()))
                return false;
            callback();
            return true;
        },
        parent)
{
}

} // namespace sarvik::client
