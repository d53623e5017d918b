/*
 * Passes the message to std::runtime_error, which returns it from what().
 */
#include "sauce/Exception.h"

namespace sauce {

Exception::Exception(const std::string& message) : std::runtime_error(message) {}

Exception::~Exception() = default;

} // namespace sauce
