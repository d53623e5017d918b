/*
 * Stands in for two backend services and finds widgets by what they show. A test fills the
 * OfferedOperators inside SettingsServiceDouble, and each load copies those entities into a new
 * data set that comes back through an async function. Saves, import checks and imports store
 * nothing: they raise counters, and a non-empty refusal turns a save or a check into an exception.
 * SignalsDouble collects entity callbacks until tell() calls them, so the test decides when a
 * change is announced. storeGroup, by contrast, writes through the store service it is given. The
 * lookup helpers give null or an invalid index when nothing matches, which callers have to check.
 */
#pragma once
// What the operators screens' tests share: the page's privilege, finding
// buttons and rows as an operator does, and a settings service and an
// entity-signal service whose answers the test sets.
#include "ScreenClicks.h"

#include "sarvik/backend/EntitySignalServiceBase.h"
#include "sarvik/backend/SettingsAPIServiceBase.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <atomic>

namespace operatorscreens {

constexpr int Patience = 20000;

using fixtures::clickRow;

// A group with a record per privilege key at its level, stored; its id.
inline int storeGroup(sarvik::backend::StoreEntityService& store, const QString& name, const QMap<QString, int>& levels)
{
    using namespace sarvik;
    // Group, records and links go into one data set, so that a single call persists them together.
    // Entities are tagged with createdTag followed by their type name, relations with createdTag
    // alone.
    auto set = std::make_shared<common::DataSet>();
    auto group = std::static_pointer_cast<db::AdminGroup>(store.create(db::EntityType::AdminGroup));
    group->setName(name);
    set->addEntities({group}, common::DataSet::createdTag + group->getTypeName());
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        auto record = std::static_pointer_cast<db::AdminPrivilege>(store.create(db::EntityType::AdminPrivilege));
        record->setPrivilege(it.key());
        record->setAccessLevel(db::AdminPrivilegeAccessLevel(it.value()));
        set->addEntities({record}, common::DataSet::createdTag + record->getTypeName());
        // Linked by the ids the new objects carry before they are persisted, the record's first
        // and the group's second.
        set->addRelations({common::RelationWithKeys(std::make_shared<db::AdminGroupsPrivilegesRelation>(),
                                                    record->getId(), group->getId())},
                          common::DataSet::createdTag);
    }
    const auto ids = store.persistDataSet(set);
    // The result maps, per entity type, the id used here to the stored one. If it has no entry for
    // the group, the group's own id is returned.
    return ids.value(db::EntityType::AdminGroup).value(group->getId(), group->getId());
}

// The key is asked for by the page's interface type, so that no test spells it out; it can serve
// as a key in storeGroup's levels.
inline QString pageKey()
{
    return sarvik::common::Privilege::of<sarvik::common::IOperatorsPage>().getKey();
}

// Tool bars show their texts in lower case; a button of another text is no match.
inline QToolButton* toolButton(QWidget* parent, const QString& text)
{
    // Searches the whole subtree, hidden buttons included, and takes the first match, so a found
    // button need not be visible.
    for (auto* button : parent->findChildren<QToolButton*>()) {
        if (button->text().compare(text, Qt::CaseInsensitive) == 0)
            return button;
    }
    return nullptr;
}

// Goes by the box's object name and the standard button, not by the button's text. Null if the
// dialog has no such box or the box has no such button.
inline QPushButton* boxButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// Sorted, so that a comparison does not depend on the order of the rows; expected lists have to be
// sorted as well. Duplicates stay, and a view without a model gives an empty list.
inline QStringList columnTexts(QTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    texts.sort();
    return texts;
}

// The first row whose cell text equals the text, case included, or an invalid index. The index
// belongs to the view's own model and points at the searched column; for another column of the
// row, take its sibling.
inline QModelIndex rowWith(QTableView* view, int column, const QString& text)
{
    for (int row = 0; view->model() && row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, column);
        if (index.data().toString() == text)
            return index;
    }
    return {};
}

// The push button a row's delegate shows in the cell, or null.
inline QAbstractButton* cellButton(QTableView* view, const QModelIndex& index)
{
    // Null for an invalid index and for a cell without a widget. The search covers the children of
    // the cell's widget, not that widget itself.
    QWidget* editor = view->indexWidget(index);
    return editor ? editor->findChild<QAbstractButton*>() : nullptr;
}

// Operators and groups as the settings service hands them out.
class OfferedOperators
{
public:
    std::shared_ptr<sarvik::db::AdminGroup> group(int id, const QString& name, bool allPrivileges = false)
    {
        // The list and the caller share this object, so a later change to it shows in the next
        // data set.
        auto group = std::make_shared<sarvik::db::AdminGroup>(true, nullptr, id);
        group->setName(name);
        group->setHasAllPrivileges(allPrivileges);
        // Comes after the setters, so that the entity does not count as edited when it is handed
        // out.
        group->clearDirty();
        groups << group;
        return group;
    }
    // The full name is made from the login: "op1" becomes "op1 full". Without a group the operator
    // is offered with no membership.
    std::shared_ptr<sarvik::db::Administrator> admin(int id, const QString& login,
                                                     const std::shared_ptr<sarvik::db::AdminGroup>& group,
                                                     const QString& email = {}, const QString& externalId = {})
    {
        auto admin = std::make_shared<sarvik::db::Administrator>(true, nullptr, id);
        admin->setUsername(login);
        admin->setFullName(login + QStringLiteral(" full"));
        admin->setEmail(email);
        admin->setExternalId(externalId);
        admin->setIsActive(true);
        admin->clearDirty();
        admins << admin;
        if (group)
            memberships << qMakePair(id, group->getId());
        return admin;
    }
    // The group is named by id and not looked up, so pass the id of a group that was added with
    // group().
    void privilege(int id, int groupId, const QString& key, sarvik::db::AdminPrivilegeAccessLevel level)
    {
        auto record = std::make_shared<sarvik::db::AdminPrivilege>(true, nullptr, id);
        record->setPrivilege(key);
        record->setAccessLevel(level);
        record->clearDirty();
        privileges << qMakePair(record, groupId);
    }
    // A fresh data set each time, as a service reply is.
    std::shared_ptr<sarvik::common::DataSet> dataSet() const
    {
        // Entities are cloned, so that a screen editing what it loaded leaves the offered ones as
        // the test made them. The links go by id, which is why they can be built from the
        // originals.
        auto set = std::make_shared<sarvik::common::DataSet>();
        for (const auto& group : groups)
            set->addEntities({group->clone()});
        for (const auto& admin : admins)
            set->addEntities({admin->clone()});
        for (const auto& held : privileges) {
            set->addEntities({held.first->clone()});
            set->addRelations({sarvik::common::RelationWithKeys(
                std::make_shared<sarvik::db::AdminGroupsPrivilegesRelation>(), held.first->getId(), held.second)});
        }
        for (const auto& link : memberships)
            set->addRelations({sarvik::common::RelationWithKeys(std::make_shared<sarvik::db::AdminGroupRelation>(),
                                                                link.first, link.second)});
        return set;
    }

    QList<std::shared_ptr<sarvik::db::AdminGroup>> groups;
    QList<std::shared_ptr<sarvik::db::Administrator>> admins;
    // Operator id first, group id second.
    QList<QPair<int, int>> memberships;
    // Each record with the id of the group that holds it.
    QList<QPair<std::shared_ptr<sarvik::db::AdminPrivilege>, int>> privileges;
};

// The settings service as far as the operators screens use it.
class SettingsServiceDouble : public sarvik::backend::SettingsAPIServiceBase
{
public:
    explicit SettingsServiceDouble(std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : SettingsAPIServiceBase(std::move(tasks))
    {
    }

    using DataFunction = qorb::common::AsyncFunction<std::shared_ptr<sarvik::common::DataSet>>;

    std::shared_ptr<DataFunction> getDataForOperatorsPage(sarvik::common::CallerContext) override
    {
        // Counted at the call, before the returned function has run. The edit dialog's request
        // below gets the same data without being counted.
        ++loads;
        return offer();
    }
    std::shared_ptr<DataFunction> getDataForEditOperatorDialog(std::optional<int>,
                                                               sarvik::common::CallerContext) override
    {
        // The requested operator's id is ignored: the dialog gets the full offer whichever
        // operator it edits.
        return offer();
    }
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditOperatorDialog(std::shared_ptr<sarvik::common::DataSet>,
                                                                           sarvik::common::CallerContext) override
    {
        return _taskService->createTask([this](std::shared_ptr<qorb::common::AsyncTask>) {
            // Raised in the task body and ahead of the refusal, so a refused save counts too, but
            // a save whose task has not run yet does not.
            ++saves;
            if (!refusal.isEmpty())
                throw sarvik::common::APIException(sarvik::common::APIException::InvalidOperation, refusal);
        });
    }
    std::shared_ptr<qorb::common::AsyncFunction<sarvik::common::ImportError>>
    canImportOperators(QByteArray, sarvik::common::ExportFormats, sarvik::common::CallerContext) override
    {
        // Counted at the call, whereas refusal and findings are read when the task runs. Set both
        // before the screen starts its check.
        ++checks;
        return _taskService->createFunction<sarvik::common::ImportError>(
            [this](std::shared_ptr<qorb::common::AsyncFunction<sarvik::common::ImportError>> task) {
                if (!refusal.isEmpty())
                    throw sarvik::common::APIException(sarvik::common::APIException::InvalidOperation, refusal);
                task->setResult(findings);
            });
    }
    std::shared_ptr<qorb::common::AsyncTask> importOperators(QByteArray, sarvik::common::ExportFormats,
                                                             sarvik::common::CallerContext) override
    {
        // Refusal is not looked at here; an import that should be turned down is turned down by
        // the check.
        return _taskService->createTask([this](std::shared_ptr<qorb::common::AsyncTask>) { ++imports; });
    }

    // Read at each request, so entities must be added before the screen asks for its data.
    OfferedOperators offered;
    sarvik::common::ImportError findings;
    // Empty lets saves and checks through; any other text goes into the exception they throw.
    QString refusal;
    // Atomic, so that a task body can raise a counter on one thread while the test reads it on
    // another.
    std::atomic<int> loads{0};
    std::atomic<int> saves{0};
    std::atomic<int> checks{0};
    std::atomic<int> imports{0};

private:
    std::shared_ptr<DataFunction> offer()
    {
        // Built at the call and captured. The task body does not touch offered, and a change made
        // after the request does not reach that load.
        const auto set = offered.dataSet();
        return _taskService->createFunction<std::shared_ptr<sarvik::common::DataSet>>(
            [set](std::shared_ptr<DataFunction> task) { task->setResult(set); });
    }
};

// Keeps the callbacks that components register, for the test to call.
class SignalsDouble : public sarvik::backend::EntitySignalServiceBase
{
public:
    using Ids = sarvik::common::Callback<QList<int>>;
    using Links = sarvik::common::Callback<QList<QPair<int, int>>>;

    explicit SignalsDouble(std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : EntitySignalServiceBase(std::move(tasks))
    {
    }

    std::shared_ptr<qorb::common::AsyncTask>
    listenEntitiesPersisted(std::shared_ptr<Ids> callback, sarvik::db::EntityType, sarvik::common::Predicate) override
    {
        // Entity type and predicate are dropped: persisted, updated, removed and general listeners
        // all end up in the same list.
        return keep(callback);
    }
    std::shared_ptr<qorb::common::AsyncTask>
    listenEntitiesUpdated(std::shared_ptr<Ids> callback, sarvik::db::EntityType, sarvik::common::Predicate) override
    {
        return keep(callback);
    }
    std::shared_ptr<qorb::common::AsyncTask>
    listenEntitiesRemoved(std::shared_ptr<Ids> callback, sarvik::db::EntityType, sarvik::common::Predicate) override
    {
        return keep(callback);
    }
    std::shared_ptr<qorb::common::AsyncTask> listenEntities(std::shared_ptr<Ids> callback, sarvik::db::EntityType,
                                                            sarvik::common::Predicate,
                                                            sarvik::common::EntityChange) override
    {
        return keep(callback);
    }
    std::shared_ptr<qorb::common::AsyncTask> listenRelation(std::shared_ptr<Links>, sarvik::db::RelationType,
                                                            sarvik::common::Predicate,
                                                            sarvik::common::RelationChange) override
    {
        // Link callbacks are not kept, so tell() does not reach them. The caller still gets a task
        // to work with.
        return _taskService->createNoOpTask();
    }
    std::shared_ptr<qorb::common::AsyncTask> listenRelationLinked(std::shared_ptr<Links>, sarvik::db::RelationType,
                                                                  sarvik::common::Predicate) override
    {
        return _taskService->createNoOpTask();
    }
    std::shared_ptr<qorb::common::AsyncTask> listenRelationUnlinked(std::shared_ptr<Links>, sarvik::db::RelationType,
                                                                    sarvik::common::Predicate) override
    {
        return _taskService->createNoOpTask();
    }
    std::shared_ptr<qorb::common::AsyncTask> listenFullReload(std::shared_ptr<sarvik::common::Callback<void>>) override
    {
        return _taskService->createNoOpTask();
    }

    // As the store tells a change of these operators.
    void tell(const QList<int>& ids)
    {
        // Each kept callback gets the ids, whatever entity type or change it was registered for.
        // One registered twice is called twice.
        for (const auto& callback : callbacks)
            callback->call(ids);
    }

    // Shared ownership keeps a callback alive here even after the component that registered it has
    // let go of it.
    QList<std::shared_ptr<Ids>> callbacks;

private:
    std::shared_ptr<qorb::common::AsyncTask> keep(const std::shared_ptr<Ids>& callback)
    {
        callbacks << callback;
        return _taskService->createNoOpTask();
    }
};

} // namespace operatorscreens
