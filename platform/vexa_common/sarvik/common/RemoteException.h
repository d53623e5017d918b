#pragma once

#include "vexa_common_export.h"

#include <QString>

#include <exception>
#include <string>

namespace sarvik::common {

// A failure reported from the other side of a service connection; only its
// message crosses over.
class VEXA_COMMON_EXPORT RemoteException : public std::exception
{
public:
    explicit RemoteException(const QString& message);

    const char* what() const noexcept override;
    QString message() const;

private:
    std::string text;
};

} // namespace sarvik::common
