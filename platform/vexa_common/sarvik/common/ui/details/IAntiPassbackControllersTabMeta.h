#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IAdvancedControllersTabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the controllers tab of the anti-passback page.
class VEXA_COMMON_EXPORT IAntiPassbackControllersTabMeta : public IAdvancedControllersTabBaseMeta
{
    Q_OBJECT

public:
    explicit IAntiPassbackControllersTabMeta(QObject* parent = nullptr);
    ~IAntiPassbackControllersTabMeta() override;

Q_SIGNALS:
    // The tab's view entered or left edit mode.
    void editingStarted();
    void editingFinished();
};

} // namespace sarvik::common::details
