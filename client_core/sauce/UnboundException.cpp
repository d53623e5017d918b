#include "sauce/UnboundException.h"

namespace sauce {

UnboundException::UnboundException(const std::string& name) : Exception("Request for unbound interface " + name + ".")
{
}

UnboundException::~UnboundException() = default;

} // namespace sauce
