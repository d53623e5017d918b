#pragma once

#include "vexa_common_export.h"

#include <QString>

#include <exception>
#include <string>

namespace sarvik::common {

// Refusal of a call by the authorization check; what() is the given text.
class VEXA_COMMON_EXPORT AccessDeniedException : public std::exception
{
public:
    // The three texts the facades throw.
    static const char* const UnableToAuthorize;
    static const char* const AccessDenied;
    static const char* const AuthenticationRequired;

    explicit AccessDeniedException(const QString& message);

    const char* what() const noexcept override;

private:
    std::string text;
};

} // namespace sarvik::common
