#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

namespace sarvik::common::details {

// Signal object of a page: requests sent to it and what it announces.
class VEXA_COMMON_EXPORT IPageBaseMeta : public IChangeTrackerMeta
{
    Q_OBJECT

public:
    explicit IPageBaseMeta(QObject* parent = nullptr);
    ~IPageBaseMeta() override;

signals:
    // Requests other components make of the page.
    void save();
    void revert();
    void discard();
    void updateToolBar();
    void setWindowFocus();
    void clearChanged();

    // What the page announces.
    void initializationFinished();
    void saveFinished();
    void revertFinished();
    void hasPendingManagedTaskUpdated(bool hasPendingManagedTask);
};

} // namespace sarvik::common::details
