#include "models/EntityModelSignalProxy.h"

namespace sarvik::client {

EntityModelSignalProxy::EntityModelSignalProxy() = default;

EntityModelSignalProxy::~EntityModelSignalProxy() = default;

} // namespace sarvik::client
