#pragma once

#include "PageTestSupport.h"

#include "pages/PageBase.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSemaphore>

namespace pagetest {

// A test-only page: shows the first stored user's name in a line edit and
// saves what is typed there. A gate, when set, holds its tasks running.
class UsersPage : public client::PageBase
{
    Q_OBJECT

public:
    UsersPage(Session& session, backend::StoreEntityService& store);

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
