/*
 * Sets the text raised when exitScope() is called on the root injector.
 */
#include "sauce/ExitingSingletonScopeException.h"

namespace sauce {

ExitingSingletonScopeException::ExitingSingletonScopeException() : Exception("Can't exit SingletonScope") {}

ExitingSingletonScopeException::~ExitingSingletonScopeException() = default;

} // namespace sauce
