/*
 * Sets the fixed text that every AlreadyInScopeExceptionFor<S> carries.
 */
#include "sauce/AlreadyInScopeException.h"

namespace sauce {

AlreadyInScopeException::AlreadyInScopeException() : Exception("Already in scope.") {}

AlreadyInScopeException::~AlreadyInScopeException() = default;

} // namespace sauce
