#pragma once

#include "vexa_common_export.h"

namespace sarvik::common {

// Something that receives an authorizator from the registrar; the registrar
// tells the kinds apart through ITypedAuthorizationSubject<A>.
class VEXA_COMMON_EXPORT IAuthorizationSubject
{
public:
    virtual ~IAuthorizationSubject();
};

} // namespace sarvik::common
