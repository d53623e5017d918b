#pragma once

#include "dialogs/DockableWidgetBase.h"

#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/db/SavedPage.h"

#include <QMap>
#include <QVariant>

#include <functional>
#include <memory>
#include <typeindex>

class QGridLayout;

namespace sarvik::common {
class DataSet;
class IEntitySignalService;
class IMonitoringWidget;
class IUploadFileService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class AccessGroup;
class BagcheckRuleAbstract;
class MulticardRuleAbstract;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class ImageLabel;

namespace core {
class EntityModel;
} // namespace core

namespace Ui {
class UserDatasheet;
}

// One user, read-only: basic data with photo and validity, a collapsible
// block of personal data, cards, special rights, the last events and the
// privileges, with buttons to the editors and to the pages filtered to the
// user. Follows changes of the user, its cards and privileges live.
class UserDatasheet : public DockableWidgetBase,
                      public sarvik::common::ITypedDockableWidgetBase<sarvik::common::IUserDatasheet>
{
    Q_OBJECT

public:
    // A special right's action: opens the page where the right is set.
    using Action = std::function<void()>;

    // The flag is the callers' and not read here.
    UserDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<sarvik::common::IUsersAPIService> usersService,
                  std::shared_ptr<sarvik::common::IUploadFileService> uploadService,
                  std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals,
                  qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                  const QMap<QString, QVariant>& args, bool flag, QWidget* parent);
    ~UserDatasheet() override;

    QString getContainerTitle() override;
    TaskPtr loadData() override;
    TaskPtr reloadData() override;

    // The saved page whose subject filter selects this user.
    db::SavedPage createUserPageFilter() const;
    // Reloads started by change notices.
    int reloadCount() const;

protected:
    void initModels() override;
    void initUi() override;

    // The product lines rearrange the form built here.
    Ui::UserDatasheet* form() const { return ui.get(); }

private:
    void initStyles();
    void initConnections();
    void initTables();
    void followChanges();
    void applyLoadedData(const std::shared_ptr<sarvik::common::DataSet>& data);
    void fillSections();
    void fillBasicInfo();
    void fillDepartment();
    void fillAccessGroup();
    void fillPhoto();
    void fillAdditionalInfo();
    void fillCards();
    void fillSpecialRights();
    void fillLastEvents();
    void fillPrivileges();
    void applyButtonGates();
    void clearSpecialRights();
    void addSpecialRightLine(const QString& key, const QString& text, const Action& action);
    void makeSpecialRightLine(QGridLayout* grid, int row, const QString& key, const QString& text,
                              const Action& action);
    void addMasterlockAndHeadcountLines(const std::shared_ptr<db::AccessGroup>& group);
    void addMulticardRightLine(const std::shared_ptr<db::MulticardRuleAbstract>& rule, bool fromGroup);
    void addBagcheckRightLine(const std::shared_ptr<db::BagcheckRuleAbstract>& rule, bool fromGroup);
    // The action opening the page filtered to this user; none when the
    // program has no such page or the operator may not see it.
    Action pageAction(std::type_index page, const QMap<QString, QVariant>& arguments = {});
    void openPage(std::type_index page, const QMap<QString, QVariant>& arguments);
    void openEventList();
    void openEditUserDialog();
    void openCardHistoryDialog();
    void openChangePrivilegesDialog();
    void toggleAdditionalInfo();
    void endCollapse(QObject* animation);
    // Says why and closes the panel (its window when undocked).
    void refuse(const QString& text);
    void closeSheet();
    bool isDeleted() const;
    bool endedWithTheUser(const QDateTime& ended) const;
    bool mayOpen(std::type_index page, int level) const;

    std::unique_ptr<Ui::UserDatasheet> ui;
    QMap<QString, QVariant> args;
    std::shared_ptr<sarvik::common::IUsersAPIService> usersService;
    std::shared_ptr<sarvik::common::IUploadFileService> uploadService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals;
    std::shared_ptr<db::User> user;
    ImageLabel* photoLabel = nullptr;
    core::EntityModel* cardsModel = nullptr;
    core::EntityModel* privilegesModel = nullptr;
    sarvik::common::IMonitoringWidget* lastEvents = nullptr;
    QList<QGridLayout*> specialRightGrids;
    int specialRightCount = 0;
    int fullAdditionalHeight = 0;
    bool refused = false;
    bool removed = false;
};

} // namespace sarvik::client
