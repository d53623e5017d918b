#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the operator groups tab of the operators page.
class VEXA_COMMON_EXPORT IOperatorGroupsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IOperatorGroupsTabMeta(QObject* parent = nullptr);
    ~IOperatorGroupsTabMeta() override;

signals:
    void editingStarted();
    void editingFinished();
};

} // namespace sarvik::common::details
