#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the tab of the departments each operator administers for worktime.
class VEXA_COMMON_EXPORT IOperatorWorktimeSettingsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IOperatorWorktimeSettingsTabMeta(QObject* parent = nullptr);
    ~IOperatorWorktimeSettingsTabMeta() override;

signals:
    void editingStarted();
    void editingFinished();
};

} // namespace sarvik::common::details
