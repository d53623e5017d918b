/*
 * Defines the destructor; keeping the tasks is left to subclasses.
 */
#include "session/ITaskRegistry.h"

namespace sarvik::client::core {

ITaskRegistry::~ITaskRegistry() = default;

} // namespace sarvik::client::core
