#pragma once

#include <QString>

#include <exception>

namespace sarvik::client {

// The reason a failed upload call gives, as the operator reads it: the
// backend's English text translated under "Upload error".
QString uploadErrorText(const std::exception_ptr& error);

} // namespace sarvik::client
