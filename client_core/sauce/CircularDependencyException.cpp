/*
 * Sets the text for dependency cycles, which reads like an unbound request.
 */
#include "sauce/CircularDependencyException.h"

namespace sauce {

CircularDependencyException::CircularDependencyException() : Exception("Request for unbound interface.") {}

CircularDependencyException::~CircularDependencyException() = default;

} // namespace sauce
