#pragma once

#include "dialogs/DialogBase.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/EntityType.h"

#include <memory>

class QLabel;
class QTableView;

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

namespace core {
class EntityModel;
class EntityModelColumn;
} // namespace core

// The list of those the password-cracking protection has locked out, with
// the time each ban ends, where whoever holds the lifting privilege lifts a
// ban at once. The list is loaded once; a lifted ban leaves it. The users'
// and the operators' dialogs differ in what they list and whom they ask.
class BruteforceBannedDialogBase : public DialogBase
{
    Q_OBJECT

protected:
    struct Texts
    {
        QString questionTitle;
        QString question;
        QString failureTitle;
        QString failure;
    };

    BruteforceBannedDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService, db::EntityType listed);

    virtual QList<core::EntityModelColumn*> makeColumns() = 0;
    virtual std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> loadBans() = 0;
    virtual TaskPtr liftBans(const QList<int>& ids) = 0;
    virtual common::Privilege liftingPrivilege() const = 0;
    virtual Texts texts() const = 0;

    // Called by the dialog's initUi once its form is built.
    void setUpList(QTableView* view, QLabel* header, QLabel* validation);

    void initModels() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void liftBan(const QModelIndex& index);
    void reportLiftFailure(const TaskPtr& task);

    const db::EntityType listed;
    core::EntityModel* model = nullptr;
    QLabel* validationLabel = nullptr;
};

} // namespace sarvik::client
