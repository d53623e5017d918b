#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the operators tab of the operators page.
class VEXA_COMMON_EXPORT IOperatorsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IOperatorsTabMeta(QObject* parent = nullptr);
    ~IOperatorsTabMeta() override;
};

} // namespace sarvik::common::details
