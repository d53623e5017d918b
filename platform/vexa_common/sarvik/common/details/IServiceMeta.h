#pragma once

#include "vexa_common_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::common::details {

// Base of the service interfaces' signal objects, which pages connect to.
class VEXA_COMMON_EXPORT IServiceMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IServiceMeta(QObject* parent = nullptr);
    ~IServiceMeta() override;
};

} // namespace sarvik::common::details
