#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the tab of the door profile page that lists the doors and their profiles.
class VEXA_COMMON_EXPORT IDoorsTabMeta : public ITabBaseMeta
{
    Q_OBJECT

public:
    explicit IDoorsTabMeta(QObject* parent = nullptr);
    ~IDoorsTabMeta() override;

Q_SIGNALS:
    // The rows selected in the tab changed.
    void selectionChanged();
};

} // namespace sarvik::common::details
