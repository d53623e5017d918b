#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of a controllers tab of an advanced door-function page.
class VEXA_COMMON_EXPORT IAdvancedControllersTabBaseMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IAdvancedControllersTabBaseMeta(QObject* parent = nullptr);
    ~IAdvancedControllersTabBaseMeta() override;

Q_SIGNALS:
    // The page must refresh its tool bar: a load ended or an edit started.
    void doUpdateToolbar();
};

} // namespace sarvik::common::details
