#pragma once

#include "session/IAlertsManager.h"

// Open alarms as the test sets them: only the count is real; announce a
// change through the signal object after setting it.
class FakeAlertsManager : public sarvik::client::core::IAlertsManager
{
public:
    int alertCount() const override { return count; }
    AlertPtr getFirstAlert() override { return {}; }
    AlertPtr getAlert(int) override { return {}; }
    QList<AlertPtr> getAllAlerts() override { return {}; }
    std::shared_ptr<sarvik::common::DataSet> getAlertAndEntities(int) override { return {}; }
    QMap<int, std::shared_ptr<sarvik::db::DoorStatus>> getDoorStatuses() override { return {}; }
    void dismissAlert(int) override {}
    void dismissAllAlerts() override {}
    int alertCountOnDoors(const std::optional<QList<int>>&, const std::optional<QList<int>>&) override { return 0; }
    bool hasAlertsOnDoor(int) override { return false; }
    void dismissAlertsFromDoor(int) override {}
    QList<AlertPtr> getAlertsOnDoor(int) override { return {}; }
    std::shared_ptr<sarvik::common::DataSet> getDoorsAndCameras() override { return {}; }
    void initialize() override {}
    void reset() override {}
    void openAlertViewer() override {}
    void handleViewerOnNewAlert(AlertPtr) override {}

    // Sets the count and announces it as an added or dismissed alarm.
    void changeTo(int value)
    {
        const bool added = value > count;
        count = value;
        if (added)
            emit signalObject()->alertAdded({});
        else
            emit signalObject()->alertDismissed({});
    }

    int count = 0;
};
