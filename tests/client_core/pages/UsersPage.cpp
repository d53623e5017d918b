/*
 * Gives page tests a real page over the store, along with helpers that seed users, read them back
 * and persist edits. Loads and saves run as tasks on the task service, and a semaphore can hold
 * either one before it touches the store. A load fills a data set inside the task and passes it to
 * the entity manager in the finished handler, which then refreshes the line edit. Typing changes
 * the loaded user directly, and a save gathers those changes before its task starts. The store is
 * held by reference, so it has to outlive the page and its running tasks.
 */
#include "UsersPage.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"

#include "registration/ProviderProtocol.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"

#include <QVBoxLayout>

#include <algorithm>

namespace pagetest {

std::shared_ptr<common::DataSet> readUsers(backend::StoreEntityService& store)
{
    auto set = std::make_shared<common::DataSet>();
    // The page renames loaded users in place, so it gets clones rather than the entities getAll
    // returns.
    const auto users =
        backend::StoreEntityService::cloned(store.getAll(db::EntityType::User, common::EntityQueryMethod::Current));
    set->addEntities(common::DataSet::EntitySet(users.begin(), users.end()));
    return set;
}

std::shared_ptr<qorb::common::AsyncTask> persistUsers(qorb::common::AsyncTaskService& tasks,
                                                      client::EntityManager& entityManager,
                                                      backend::StoreEntityService& store,
                                                      std::shared_ptr<QSemaphore> gate)
{
    // The changes are gathered during the call, so the task itself never touches the entity
    // manager. The set and the gate stay alive through the captures; the store is captured as a
    // bare pointer.
    auto set = entityManager.getDataSetForPersist();
    entityManager.addEntityChangesToDataSet<db::User>(set);
    auto* target = &store;
    return tasks.createTask([target, set, gate](std::shared_ptr<qorb::common::AsyncTask>) {
        if (gate)
            gate->acquire();
        target->persistDataSet(set);
    });
}

QStringList storedNames(backend::StoreEntityService& store)
{
    QStringList names;
    for (const auto& entity : store.getAll(db::EntityType::User, common::EntityQueryMethod::Current))
        names << std::static_pointer_cast<db::User>(entity)->getDisplayName();
    // Sorting makes the result independent of the store's order, so tests can compare it with a
    // literal list such as Ann, Ben.
    names.sort();
    return names;
}

void addUsers(backend::StoreEntityService& store, const QStringList& names)
{
    auto seed = std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    seed->setAsOwnerOfEntities(true);
    for (const QString& name : names)
        std::static_pointer_cast<db::User>(seed->create(db::EntityType::User))->setDisplayName(name);
    auto set = seed->getDataSetForPersist();
    seed->addEntityChangesToDataSet<db::User>(set);
    store.persistDataSet(set);
}

void registerUsersPage()
{
    using namespace client::registration;
    // The two services after the page types follow the order of the constructor's parameters
    // between the bundle and the arguments.
    bindPage<UsersPage, UsersPage, qorb::common::AsyncTaskService, Unnamed<backend::BackendRuntime>>();
}

UsersPage::UsersPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                     std::shared_ptr<backend::BackendRuntime> runtime, const QMap<QString, QVariant>& arguments)
    : PageBase(std::move(bundle), tasks, arguments), store(*runtime->store()), tasks(tasks)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbarLayout = new QHBoxLayout());
}

UsersPage::TaskPtr UsersPage::readTask()
{
    auto result = std::make_shared<std::shared_ptr<common::DataSet>>();
    auto* source = &store;
    // The gate is copied when the task is made, so replacing the page's gate later does not affect
    // a running read.
    const auto held = gate;
    auto task = tasks->createTask([source, result, held](TaskPtr) {
        if (held)
            held->acquire();
        *result = readUsers(*source);
    });
    // Tied to the page: a read that ends after the page went shows nothing.
    task->onFinished(this, [this, result](TaskPtr) {
        entityManager->loadData(*result);
        showUser();
    });
    return task;
}

UsersPage::TaskPtr UsersPage::persist()
{
    return persistUsers(*tasks, *entityManager, store, gate);
}

db::SavedPage UsersPage::serializeImpl()
{
    db::SavedPage page(0);
    page.setName(nameEdit->text());
    return page;
}

std::shared_ptr<db::User> UsersPage::firstUser() const
{
    auto users = entityManager->getAll<db::User>(common::EntityQueryMethod::Current);
    // The choice by name is made once and then pinned by id. If Ann is renamed Zoe she sorts after
    // Ben, yet she stays the user shown. With no users the id stays 0 and the result is null.
    if (shownId == 0 && !users.isEmpty()) {
        std::sort(users.begin(), users.end(),
                  [](const auto& a, const auto& b) { return a->getDisplayName() < b->getDisplayName(); });
        shownId = users.first()->getId();
    }
    for (const auto& user : users) {
        if (user->getId() == shownId)
            return user;
    }
    return nullptr;
}

void UsersPage::showUser()
{
    // The edit is null until initUi has run; initUi calls this again once it exists.
    if (nameEdit)
        nameEdit->setText(firstUser() ? firstUser()->getDisplayName() : QString());
}

void UsersPage::initToolBar()
{
    addToolButton(
        client::uihelper::Save, QStringLiteral("Save"), [this] { save(); },
        [this] { return hasChanges() ? std::nullopt : std::optional<QString>(QStringLiteral("Nothing to save")); },
        nullptr, false, {});
}

void UsersPage::initUi(const db::SavedPage&)
{
    nameEdit = new QLineEdit(this);
    nameEdit->setAccessibleName(QStringLiteral("name"));
    layout()->addWidget(nameEdit);
    showUser();
    // textEdited fires for typing but not for setText, so showing a loaded name does not count as
    // a change.
    connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        firstUser()->setDisplayName(text);
        notifyChanged();
        updateToolBar();
    });
    getValidator()->addValidationRule(std::make_shared<client::CustomValidationRule>(
        nameEdit, [this] { return !nameEdit->text().isEmpty(); }, QStringLiteral("A name is required."), true, 0));
}

} // namespace pagetest
