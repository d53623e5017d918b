#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class QPushButton;

namespace sarvik::client::core {

class IAdminPreferenceCache;

// The monitoring dock's pin to the dashboard: a shortcut to the monitoring
// page on the dock's profile, kept in the operator's preferences, and the
// pin buttons that show whether it is there. Its texts are the dock's and
// translate in the dock's context. Main thread only.
class MonitoringDashboardPin
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AbstractMonitoringWidget)

public:
    // The buttons belong to the dock, which outlives this.
    MonitoringDashboardPin(std::shared_ptr<IAdminPreferenceCache> preferences, QList<QPushButton*> buttons,
                           int monitorProfileId);

    // The buttons show the state the preferences hold.
    void showState();
    // Pins the profile's page in this layout under the profile's name, or unpins it.
    void toggle(int layout, const QString& profileName);

private:
    QString key() const;
    void show(bool pinned);

    const std::shared_ptr<IAdminPreferenceCache> preferences;
    const QList<QPushButton*> buttons;
    const int monitorProfileId;
};

} // namespace sarvik::client::core
