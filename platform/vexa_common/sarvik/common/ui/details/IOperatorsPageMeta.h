#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the operators page.
class VEXA_COMMON_EXPORT IOperatorsPageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit IOperatorsPageMeta(QObject* parent = nullptr);
    ~IOperatorsPageMeta() override;
};

} // namespace sarvik::common::details
