#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IOperatorsTab.h"
#include "sarvik/common/ui/ITypedTabBase.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
class IEntitySignalService;
class ISettingsAPIService;
class IEditOperatorDialog;
} // namespace sarvik::common

namespace sarvik::db {
class Administrator;
}

namespace sarvik::client {

class SmartToolBar;

namespace core {
class EntityModel;
}

namespace Ui {
class OperatorsTab;
}

// The program's operators. With full access to the operators page they are
// created and edited in the operator editor, and deleted, activated and
// deactivated here, each change saved at once; otherwise the list only opens
// the editor for reading. Changes of operators anywhere reload the list, one
// reload per burst; a reload that brings only others' log-in times leaves
// the list as it is.
class OperatorsTab : public TabBase,
                     public common::ITypedTabBase<common::IOperatorsTab, common::details::IOperatorsTabMeta>
{
    Q_OBJECT

public:
    OperatorsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                 std::shared_ptr<common::ISettingsAPIService> settingsService,
                 std::shared_ptr<common::IEntitySignalService> entitySignals, common::ITabPageBase* tabPage);
    ~OperatorsTab() override;

    TaskPtr loadData() override;
    TaskPtr reloadData() override;
    void initUi() override;
    QString getName() const override;

    void setToolBarEnabled(bool enabled) override;
    QList<int> getOperatorIds() override;

private:
    QList<std::shared_ptr<db::Administrator>> selectedOperators() const;
    std::shared_ptr<db::Administrator> loggedInOperator() const;
    void initToolBar();
    void updateActivateButton();
    void fillModel(const QSet<int>& selected = {});
    void applyData(const std::shared_ptr<common::DataSet>& data);
    void refreshAuthentication();
    // A reload that changes the list only when what it shows changed: another operator's log-in time alone
    // reloads nothing.
    TaskPtr reloadIfChanged();

    std::optional<QString> exactlyOne() const;
    std::optional<QString> activationRefusal(int loggedInId) const;
    std::optional<QString> deletionRefusal(int loggedInId) const;

    void newOperator();
    void editSelectedOperator();
    void editOperator(const QModelIndex& index);
    void openEditor(int operatorId);
    void runEditor(common::IEditOperatorDialog* dialog, bool isNew);
    void toggleActivation();
    void deleteSelectedOperators();
    void saveOperatorChanges();

    Ui::OperatorsTab* ui;
    const std::shared_ptr<common::ISettingsAPIService> settingsService;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    core::EntityModel* model = nullptr;
    SmartToolBar* toolBar = nullptr;
    bool fullAccess = false;
    // What the list shows of each operator but the log-in time, to tell a
    // reload worth showing.
    QStringList shownOperators;
};

} // namespace sarvik::client
