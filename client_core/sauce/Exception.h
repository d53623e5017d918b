#pragma once

#include "porvane_client_core_export.h"

#include <stdexcept>
#include <string>

namespace sauce {

// Base of every failure the container raises.
class PORVANE_CLIENT_CORE_EXPORT Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message);
    ~Exception() override;
};

} // namespace sauce
