#include "UsersPage.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"

#include "qorb/common/AsyncTask.h"

#include <QVBoxLayout>

namespace pagetest {

UsersPage::UsersPage(Session& session, backend::StoreEntityService& store)
    : PageBase(session.bundle(), session.tasks, {}), store(store), tasks(session.tasks)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbarLayout = new QHBoxLayout());
}

UsersPage::TaskPtr UsersPage::readTask()
{
    auto result = std::make_shared<std::shared_ptr<common::DataSet>>();
    auto* source = &store;
    const auto held = gate;
    auto task = tasks->createTask([source, result, held](TaskPtr) {
        if (held)
            held->acquire();
        *result = readUsers(*source);
    });
    task->onFinished(
        [this, result](TaskPtr) {
            entityManager->loadData(*result);
            showUser();
        },
        true);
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
    connect(nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        firstUser()->setDisplayName(text);
        notifyChanged();
        updateToolBar();
    });
    getValidator()->addValidationRule(std::make_shared<client::CustomValidationRule>(
        nameEdit, [this] { return !nameEdit->text().isEmpty(); }, QStringLiteral("A name is required."), true, 0));
}

} // namespace pagetest
