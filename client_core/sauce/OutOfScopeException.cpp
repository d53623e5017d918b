/*
 * Sets the text raised when no injector on the chain has the scope.
 */
#include "sauce/OutOfScopeException.h"

namespace sauce {

OutOfScopeException::OutOfScopeException() : Exception("Out of dependency scope.") {}

OutOfScopeException::~OutOfScopeException() = default;

} // namespace sauce
