#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IChangeTrackerMeta.h"

#include <QString>

namespace sarvik::common::details {

// Signal object of a tab: requests of its tab page and what it announces.
class VEXA_COMMON_EXPORT ITabBaseMeta : public IChangeTrackerMeta
{
    Q_OBJECT

public:
    explicit ITabBaseMeta(QObject* parent = nullptr);
    ~ITabBaseMeta() override;

signals:
    // Requests of the tab page; save answers whether the save started.
    bool save();
    void revert();
    void clearChanged();
    void remove();

    // What the tab announces.
    void initializationFinished();
    void saveFinished();
    void revertFinished();
    void tabNameChanged(const QString& name);
    void hasPendingManagedTaskUpdated(bool hasPendingManagedTask);
};

} // namespace sarvik::common::details
