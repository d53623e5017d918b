#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDockableWidgetBaseMeta.h"

namespace sarvik::common::details {

// Signal object of a report widget: a dockable widget's, plus its editing.
class VEXA_COMMON_EXPORT IReportWidgetBaseMeta : public IDockableWidgetBaseMeta
{
    Q_OBJECT

public:
    explicit IReportWidgetBaseMeta(QObject* parent = nullptr);
    ~IReportWidgetBaseMeta() override;

signals:
    void editingStarted();
    void editingFinished();
};

} // namespace sarvik::common::details
