#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

namespace sarvik::common::details {

// Signal object of a dialog.
class VEXA_COMMON_EXPORT IDialogBaseMeta : public IChangeTrackerMeta
{
    Q_OBJECT

public:
    explicit IDialogBaseMeta(QObject* parent = nullptr);
    ~IDialogBaseMeta() override;

signals:
    // The dialog loaded its data and built its user interface.
    void initializationFinished();
    void saveFinished();
    void resourceLockAquired();
    // With the button the operator pressed on the read-only message.
    void resourceLockFailed(int button);
};

} // namespace sarvik::common::details
