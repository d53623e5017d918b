#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/ui/IDiscoveryDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

class QCheckBox;
class QSortFilterProxyModel;
class QTableView;

namespace sarvik::common {
class ISettingsAPIService;
class ISettingsService;
} // namespace sarvik::common

namespace sarvik::client {

class DiscoveryDialogTableModel;

namespace core {
class ITaskRegistry;
}

namespace Ui {
class DiscoveryDialog;
}

// Searches the network for controllers, lists every one that answers and
// registers the ticked ones, within the free addresses of the IP pool; each
// registered controller's initialisation is then followed in the task list.
// Controllers the system has already are greyed and listed last.
class DiscoveryDialog : public DialogBase,
                        public common::ITypedDialogBase<common::IDiscoveryDialog, common::details::IDiscoveryDialogMeta>
{
    Q_OBJECT

public:
    DiscoveryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<core::ITaskRegistry> taskRegistry,
                    std::shared_ptr<common::ISettingsService> settingsService,
                    std::shared_ptr<common::ISettingsAPIService> settings);
    ~DiscoveryDialog() override;

    // The columns of a discovered controller, without the tick column.
    static QStringList rowTitles();
    static QVariantList rowValues(const common::ACUDiscoveryResponse& response);
    // Greys the row when the system has the serial already, compared in upper case.
    static void greyKnown(DiscoveryDialogTableModel& model, int row, const QSet<QString>& knownSerials,
                          const QString& serial);
    static QSet<QString> knownSerials(EntityManager& store);
    // The encrypted-controllers option needs a system password.
    static bool hasSystemPassword(const core::ISettingsCache& cache);
    // Follows the initialisation of every sent controller the backend
    // answered with an id, in ascending id order, then tells the operator.
    static void followInitialization(QWidget* owner, const std::shared_ptr<core::ITaskRegistry>& registry,
                                     const std::shared_ptr<common::ISettingsAPIService>& settings,
                                     const QList<common::ACUDiscoveryResponse>& sent, const QMap<QString, int>& ids);

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private Q_SLOTS:
    void onControllerDiscovered(const sarvik::common::ACUDiscoveryResponse& response);
    void onDiscoveryPercentChanged(float percent);
    void on_startButton_clicked();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

private:
    void initTable();
    void addRow(const common::ACUDiscoveryResponse& response);
    void onTicked(QCheckBox* box);
    QCheckBox* checkBoxAt(int proxyRow) const;
    // The responses of the ticked rows, in the table's order.
    QList<common::ACUDiscoveryResponse> tickedResponses() const;

    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    const std::shared_ptr<common::ISettingsAPIService> settings;
    Ui::DiscoveryDialog* ui;
    DiscoveryDialogTableModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QTableView* tableView = nullptr;
    QList<common::ACUDiscoveryResponse> discovered;
    QSet<QString> discoveredSerials;
    QSet<QString> known;
    // Set once the free-address check passed for the ticks of the moment.
    bool ipChecked = false;
};

} // namespace sarvik::client
