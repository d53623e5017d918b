#pragma once

#include "porvane_client_core_export.h"
#include "sarvik/common/ui/ILeaveBlocker.h"

#include <QObject>

class QWidget;

namespace sarvik::common {
class IChangeTracker;
}

namespace sarvik::client {

// Before a component with unsaved changes is left, asks whether to save or
// discard them; the component acts on the two request signals.
class PORVANE_CLIENT_CORE_EXPORT ChangeTrackerLeaveBlocker : public QObject, public sarvik::common::ILeaveBlocker
{
    Q_OBJECT

public:
    // The widget parents the blocker and its questions; the tracker is not
    // owned (the component owns both).
    ChangeTrackerLeaveBlocker(QWidget* parent, sarvik::common::IChangeTracker* tracker);
    ~ChangeTrackerLeaveBlocker() override;

    bool isLeaveAllowed() override;
    QObject* getLeaveBlockerLifecycleObject() override;

signals:
    void saveRequested();
    void revertRequested();

private:
    QWidget* questionParent;
    sarvik::common::IChangeTracker* tracker;
};

} // namespace sarvik::client
