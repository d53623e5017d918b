#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the multicard page.
class VEXA_COMMON_EXPORT IMultiCardPageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit IMultiCardPageMeta(QObject* parent = nullptr);
    ~IMultiCardPageMeta() override;
};

} // namespace sarvik::common::details
