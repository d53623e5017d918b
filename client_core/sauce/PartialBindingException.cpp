/*
 * Sets the text common to every PartialBindingExceptionFor<D>; only the type names D.
 */
#include "sauce/PartialBindingException.h"

namespace sauce {

PartialBindingException::PartialBindingException() : Exception("Binding is incomplete.") {}

PartialBindingException::~PartialBindingException() = default;

} // namespace sauce
