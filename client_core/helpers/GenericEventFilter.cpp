/*
 * Passes the events of the watched objects to the stored function and returns its answer
 * unchanged.
 */
#include "helpers/GenericEventFilter.h"

#include <utility>

namespace sarvik::client {

GenericEventFilter::GenericEventFilter(Filter filter, QObject* parent) : QObject(parent), filter(std::move(filter)) {}

bool GenericEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The function must not be empty, as calling an empty std::function throws.
    return filter(watched, event);
}

} // namespace sarvik::client
