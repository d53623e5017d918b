/*
 * Passes ownership to QObject; subclasses supply the decisions on entities.
 */
#include "models/EntityModelFilter.h"

namespace sarvik::client::core {

EntityModelFilter::EntityModelFilter(QObject* parent) : QObject(parent) {}

} // namespace sarvik::client::core
