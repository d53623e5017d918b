#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QSemaphore>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}
namespace sarvik::backend {
class BackendRuntime;
class StoreEntityService;
} // namespace sarvik::backend
namespace sarvik::client {
class EntityManager;
}

namespace pagetest {

using namespace sarvik;

// The users of the store as the services hand them out (clones).
std::shared_ptr<common::DataSet> readUsers(backend::StoreEntityService& store);
// A task storing the user changes of the entity manager; with a gate, it
// waits for the gate first.
std::shared_ptr<qorb::common::AsyncTask> persistUsers(qorb::common::AsyncTaskService& tasks,
                                                      client::EntityManager& entityManager,
                                                      backend::StoreEntityService& store,
                                                      std::shared_ptr<QSemaphore> gate);
// Display names of the stored users, sorted.
QStringList storedNames(backend::StoreEntityService& store);
// Stores new users with these names.
void addUsers(backend::StoreEntityService& store, const QStringList& names);
// The page's row in the UI factory (interface: the page itself).
void registerUsersPage();

// A test-only page: shows the first stored user's name in a line edit and
// saves what is typed there. A gate, when set, holds its tasks running.
// Built from its row (registerUsersPage).
class UsersPage : public client::PageBase
{
    Q_OBJECT

public:
    UsersPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks, std::shared_ptr<backend::BackendRuntime> runtime,
              const QMap<QString, QVariant>& arguments);

    TaskPtr loadData() override { return readTask(); }
    TaskPtr reloadData() override { return readTask(); }
    TaskPtr persist() override;
    db::SavedPage serializeImpl() override;

    std::shared_ptr<db::User> firstUser() const;
    QLineEdit* nameEdit = nullptr;
    std::shared_ptr<QSemaphore> gate;
    // The user shown: the first by name at the first load.
    mutable int shownId = 0;
    using PageBase::registerEditorComponent;

protected:
    void initUi(const db::SavedPage& savedPage) override;
    // A save button, enabled while there is something to save.
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override { return toolbarLayout; }

private:
    TaskPtr readTask();
    void showUser();

    backend::StoreEntityService& store;
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    QHBoxLayout* toolbarLayout;
};

} // namespace pagetest
