// The users-and-departments page against hand-written SQL, on a store of
// 100,000 users in 1,000 departments three levels deep and 50 access groups:
// (a) the page's load (the users service, the entity managers and all the
// page's models, as the program opens the page) against the same rows read
// by hand-written statements into a flat and a tree QStandardItemModel and
// the selectors' lists, each behind a sort proxy; both must show the same
// members in the same order and the same departments; (b) checking one
// department in the filter box, then "(Users not in groups)", against a
// sort-filter proxy over precomputed id sets; both must show the same
// members after each step. Each ratio is the median of the rounds' own
// ratios; the peak memory of each side's load is printed beside the other's.
// The ratios come from SQLite; with a PostgreSQL test server configured, its
// figures are printed first.
#include "BenchMemory.h"
#include "StoresBenchTest.h"
#include "BenchTiming.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "models/CheckableEntityModel.h"
#include "models/CustomRoles.h"
#include "selectors/EntitySelector.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QEventLoop>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;

namespace {

constexpr int users = 100000;
constexpr int topDepartments = 10;
constexpr int childrenPerTop = 9;
constexpr int childrenPerChild = 10;
constexpr int leafDepartments = topDepartments * childrenPerTop * childrenPerChild; // 900 of 1,000
constexpr int groups = 50;
// User i is in group i % 53 when that is below 50: 3 in 53 are in none,
// spread over every department.
constexpr int groupCycle = 53;
constexpr int rounds = 5;
constexpr int patienceMs = 600000;
// The leaf department checked in (b).
const QString checkedDepartment = QStringLiteral("Department 1.3.7");

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "userspage_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Names do not follow the ids, as on a real site: the lists' first sorts do
// real work. 7919 is prime to the count, so every name stays its own.
QString userName(int i)
{
    return QStringLiteral("User %1").arg(qint64(i) * 7919 % users, 6, 10, QLatin1Char('0'));
}

template <typename T>
std::shared_ptr<T> make(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

// Departments "Department a", "Department a.b" and "Department a.b.c" (each
// level counted from 0), users in the leaf departments, most in a group.
void fillStore(backend::StoreEntityService& store)
{
    auto set = std::make_shared<DataSet>();
    DataSet::EntitySet departments, people, accessGroups;
    DataSet::RelationSet relations;
    QVector<std::shared_ptr<db::Department>> leaves;
    const auto addDepartment = [&](const QString& name, const std::shared_ptr<db::Department>& parent) {
        auto department = make<db::Department>(store);
        department->setName(QStringLiteral("Department ") + name);
        departments << department;
        if (parent) {
            relations << RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), department->getId(),
                                          parent->getId())
                      << RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), parent->getId(),
                                          department->getId());
        }
        return department;
    };
    for (int a = 0; a < topDepartments; ++a) {
        const auto top = addDepartment(QString::number(a), nullptr);
        for (int b = 0; b < childrenPerTop; ++b) {
            const auto child = addDepartment(QStringLiteral("%1.%2").arg(a).arg(b), top);
            for (int c = 0; c < childrenPerChild; ++c)
                leaves << addDepartment(QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(c), child);
        }
    }
    QVector<std::shared_ptr<db::AccessGroup>> groupList;
    for (int g = 0; g < groups; ++g) {
        auto group = make<db::AccessGroup>(store);
        group->setName(QStringLiteral("Group %1").arg(g, 2, 10, QLatin1Char('0')));
        accessGroups << group;
        groupList << group;
    }
    for (int i = 1; i <= users; ++i) {
        auto user = make<db::User>(store);
        user->setDisplayName(userName(i));
        user->setUserId(i);
        user->setIsActive(i % 10 != 0);
        people << user;
        relations << RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), user->getId(),
                                      leaves.at(i % leafDepartments)->getId());
        if (i % groupCycle < groups)
            relations << RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), user->getId(),
                                          groupList.at(i % groupCycle)->getId());
    }
    set->addEntities(departments, DataSet::createdTag + db::Department().getTypeName());
    set->addEntities(accessGroups, DataSet::createdTag + db::AccessGroup().getTypeName());
    set->addEntities(people, DataSet::createdTag + db::User().getTypeName());
    set->addRelations(relations, DataSet::createdTag);
    store.persistDataSet(set);
}

// What both sides show: the members in their order, the departments of
// the tree depth first, and the sizes of the three selectors' lists.
struct Shown
{
    QStringList members;
    QStringList departments;
    int userChoices = 0;
    int groupChoices = 0;
    int departmentChoices = 0;

    bool operator==(const Shown& other) const
    {
        return members == other.members && departments == other.departments && userChoices == other.userChoices
            && groupChoices == other.groupChoices && departmentChoices == other.departmentChoices;
    }
    QString describe() const
    {
        return QStringLiteral("%1 members (first %2), %3 departments, selectors %4/%5/%6")
            .arg(members.size())
            .arg(members.value(0))
            .arg(departments.size())
            .arg(userChoices)
            .arg(groupChoices)
            .arg(departmentChoices);
    }
};

QStringList columnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    texts.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Depth first; only the rows whose text names a department.
void departmentTexts(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString text = index.data().toString();
        if (text.startsWith(QLatin1String("Department "))) {
            texts << text;
            departmentTexts(model, index, texts);
        }
    }
}

int rowsBelow(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    int count = model.rowCount(parent);
    for (int row = 0; row < model.rowCount(parent); ++row)
        count += rowsBelow(model, model.index(row, 0, parent));
    return count;
}

// --- the page -------------------------------------------------------------------

template <typename T>
T* childOf(QWidget* page, const char* name)
{
    auto* found = page->findChild<T*>(QLatin1String(name));
    if (!found)
        fail(QStringLiteral("the page has no %1").arg(QLatin1String(name)));
    return found;
}

client::core::CheckableEntityModel* selectorModel(QWidget* page, const char* frame)
{
    auto* selector = childOf<QFrame>(page, frame)->findChild<client::core::EntitySelector*>();
    if (!selector)
        fail(QStringLiteral("no selector in %1").arg(QLatin1String(frame)));
    return selector->model();
}

Shown pageShown(QWidget* page)
{
    Shown shown;
    shown.members = columnTexts(*childOf<QAbstractItemView>(page, "members")->model(), 1);
    departmentTexts(*childOf<QAbstractItemView>(page, "departments")->model(), {}, shown.departments);
    shown.userChoices = rowsBelow(*selectorModel(page, "userSelectorFrame"));
    shown.groupChoices = rowsBelow(*selectorModel(page, "accessGroupSelectorFrame"));
    shown.departmentChoices = rowsBelow(*selectorModel(page, "departmentSelectorFrame"));
    return shown;
}

// The page as the main window opens it, timed from initialize to its
// initialisation's end.
common::IUsersAndDepartmentsPage* openPage(double& ms)
{
    auto* page = fixtures::ScreenFixture::page<common::IUsersAndDepartmentsPage>();
    QEventLoop loop;
    QObject::connect(page->signalObject(), &common::details::IPageBaseMeta::initializationFinished, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(patienceMs, &loop, [] { fail(QStringLiteral("the page did not load")); });
    ms = bench::elapsedMs([&] {
        page->initialize(db::SavedPage(0));
        loop.exec();
        // What the load left to be deleted is part of it: left queued, each
        // of those objects costs a walk of the queue when the page goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return page;
}

// The filters' rebuilt rows wait for their deletion; left queued, each of
// them costs a walk of the queue when the page goes.
void closePage(common::IUsersAndDepartmentsPage* page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page->deinitialize();
    delete page->widget();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QModelIndex findText(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        if (const QModelIndex below = findText(model, text, index); below.isValid())
            return below;
    }
    return {};
}

// The two checks of (b), as a click on each check box sets them; the
// members after each.
QPair<QStringList, QStringList> pageFilter(QWidget* page, double& ms)
{
    auto* departments = selectorModel(page, "departmentSelectorFrame");
    auto* accessGroups = selectorModel(page, "accessGroupSelectorFrame");
    const QPersistentModelIndex department = findText(*departments, checkedDepartment);
    const QPersistentModelIndex noGroup = accessGroups->indexOfAuxItem(0);
    if (!department.isValid() || !noGroup.isValid())
        fail(QStringLiteral("the selectors lack the department or the row of users not in groups"));
    const QAbstractItemModel& members = *childOf<QAbstractItemView>(page, "members")->model();
    QPair<QStringList, QStringList> shown;
    ms = bench::elapsedMs([&] {
        departments->setData(department, Qt::Checked, Qt::CheckStateRole);
        shown.first = columnTexts(members, 1);
        accessGroups->setData(noGroup, Qt::Checked, Qt::CheckStateRole);
        shown.second = columnTexts(members, 1);
    });
    departments->clearChecked();
    accessGroups->clearChecked();
    return shown;
}

// --- the baseline ---------------------------------------------------------------

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

struct Baseline
{
    QStandardItemModel members;
    QStandardItemModel tree;
    QStandardItemModel userChoices;
    QStandardItemModel groupChoices;
    QStandardItemModel departmentChoices;
    std::vector<std::unique_ptr<QSortFilterProxyModel>> proxies;

    QSortFilterProxyModel* sorted(QAbstractItemModel* source, int column)
    {
        auto proxy = std::make_unique<QSortFilterProxyModel>();
        proxy->setSortLocaleAware(true);
        proxy->setSourceModel(source);
        proxy->sort(column, Qt::AscendingOrder);
        proxies.push_back(std::move(proxy));
        return proxies.back().get();
    }
};

QStandardItem* checkable(const QString& text, qint64 id)
{
    auto* item = new QStandardItem(text);
    item->setData(id, client::EntityIdRole);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// The page's rows by hand: current users with their card counts,
// department paths and groups; the department tree with its members; the
// three selectors' lists with their "not in" rows.
Shown baselineLoad(Sql& sql, Baseline& out)
{
    const QString current = QStringLiteral("historic_valid_to IS NULL");
    QHash<qint64, QString> departmentNames;
    QHash<qint64, qint64> parents;
    // Departments keep no history: a deleted one is gone.
    for (const auto& row : sql.run(QStringLiteral("SELECT id, name FROM e_department")))
        departmentNames.insert(row.at(0).toLongLong(), row.at(1).toString());
    for (const auto& row : sql.run(QStringLiteral("SELECT first_id, second_id FROM r_department_parent_relation")))
        parents.insert(row.at(0).toLongLong(), row.at(1).toLongLong());
    QHash<qint64, int> cards;
    for (const auto& row : sql.run(QStringLiteral("SELECT second_id, COUNT(*) FROM r_card_user_relation WHERE ")
                                   + current + QStringLiteral(" GROUP BY second_id")))
        cards.insert(row.at(0).toLongLong(), row.at(1).toInt());
    const auto path = [&](qint64 department) {
        QStringList names;
        for (qint64 at = department; departmentNames.contains(at) && names.size() < 64; at = parents.value(at, 0))
            names.prepend(departmentNames.value(at));
        return names.join(QStringLiteral(" / "));
    };
    const auto userRows = sql.run(QStringLiteral(
        "SELECT u.id, u.user_id, u.display_name, u.valid_to, u.is_active, du.second_id, g.name FROM e_user u "
        "LEFT JOIN r_department_user_relation du ON du.first_id = u.id AND du.historic_valid_to IS NULL "
        "LEFT JOIN r_access_group_user_relation gu ON gu.first_id = u.id AND gu.historic_valid_to IS NULL "
        "LEFT JOIN e_access_group g ON g.id = gu.second_id WHERE u.historic_valid_to IS NULL"));
    out.members.setColumnCount(7);
    out.members.setRowCount(int(userRows.size()));
    QHash<qint64, QList<QStandardItem*>> membersOf;
    for (int r = 0; r < int(userRows.size()); ++r) {
        const QVariantList& row = userRows[r];
        const qint64 id = row.at(0).toLongLong();
        const qint64 department = row.at(5).toLongLong();
        const QStringList texts{row.at(1).toString(),
                                row.at(2).toString(),
                                row.at(3).isNull() ? QString() : row.at(3).toString(),
                                QString::number(cards.value(id)),
                                department ? path(department) : QStringLiteral("None"),
                                row.at(6).isNull() ? QStringLiteral("None") : row.at(6).toString(),
                                row.at(4).toInt() ? QStringLiteral("active") : QStringLiteral("inactive")};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QStandardItem(texts.at(c));
            item->setData(id, client::EntityIdRole);
            out.members.setItem(r, c, item);
        }
        out.userChoices.appendRow(checkable(texts.at(1), id));
        auto* member = new QStandardItem(texts.at(1));
        member->setData(id, client::EntityIdRole);
        membersOf[department] << member;
    }
    // Parents before children: a department's item exists before its subs.
    QHash<qint64, QStandardItem*> treeItems, choiceItems;
    std::function<void(qint64)> place = [&](qint64 id) {
        if (treeItems.contains(id))
            return;
        const qint64 parent = parents.value(id, 0);
        if (parent)
            place(parent);
        auto* item = new QStandardItem(departmentNames.value(id));
        item->setData(id, client::EntityIdRole);
        for (QStandardItem* member : membersOf.value(id))
            item->appendRow(member);
        auto* choice = checkable(departmentNames.value(id), id);
        (parent ? treeItems.value(parent) : out.tree.invisibleRootItem())->appendRow(item);
        (parent ? choiceItems.value(parent) : out.departmentChoices.invisibleRootItem())->appendRow(choice);
        treeItems.insert(id, item);
        choiceItems.insert(id, choice);
    };
    for (auto it = departmentNames.cbegin(); it != departmentNames.cend(); ++it)
        place(it.key());
    out.departmentChoices.appendRow(checkable(QStringLiteral("(Users not in departments)"), 0));
    for (const auto& row : sql.run(QStringLiteral("SELECT id, name FROM e_access_group")))
        out.groupChoices.appendRow(checkable(row.at(1).toString(), row.at(0).toLongLong()));
    out.groupChoices.appendRow(checkable(QStringLiteral("(Users not in groups)"), 0));

    Shown shown;
    shown.members = columnTexts(*out.sorted(&out.members, 1), 1);
    departmentTexts(*out.sorted(&out.tree, 0), {}, shown.departments);
    shown.userChoices = rowsBelow(*out.sorted(&out.userChoices, 0));
    shown.groupChoices = rowsBelow(*out.sorted(&out.groupChoices, 0));
    shown.departmentChoices = rowsBelow(*out.sorted(&out.departmentChoices, 0));
    return shown;
}

// Rows whose user id is in the accepted set.
class IdFilter : public QSortFilterProxyModel
{
public:
    std::optional<QSet<qint64>> accepted;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return !accepted
            || accepted->contains(sourceModel()->index(row, 0, parent).data(client::EntityIdRole).toLongLong());
    }
};

struct FilterSets
{
    QSet<qint64> departmentUsers;
    QSet<qint64> usersInNoGroup;
};

FilterSets filterSets(Sql& sql)
{
    FilterSets sets;
    for (const auto& row : sql.run(QStringLiteral("SELECT du.first_id FROM r_department_user_relation du JOIN "
                                                  "e_department d ON d.id = du.second_id WHERE d.name = ? AND "
                                                  "du.historic_valid_to IS NULL"),
                                   {checkedDepartment}))
        sets.departmentUsers.insert(row.at(0).toLongLong());
    for (const auto& row : sql.run(QStringLiteral(
             "SELECT u.id FROM e_user u WHERE u.historic_valid_to IS NULL AND NOT EXISTS (SELECT 1 FROM "
             "r_access_group_user_relation gu WHERE gu.first_id = u.id AND gu.historic_valid_to IS NULL)")))
        sets.usersInNoGroup.insert(row.at(0).toLongLong());
    return sets;
}

QPair<QStringList, QStringList> baselineFilter(QStandardItemModel& members, const FilterSets& sets, double& ms)
{
    IdFilter proxy;
    proxy.setSortLocaleAware(true);
    proxy.setSourceModel(&members);
    proxy.sort(1, Qt::AscendingOrder);
    QPair<QStringList, QStringList> shown;
    ms = bench::elapsedMs([&] {
        proxy.accepted = sets.departmentUsers;
        proxy.invalidate();
        shown.first = columnTexts(proxy, 1);
        proxy.accepted = sets.departmentUsers & sets.usersInNoGroup;
        proxy.invalidate();
        shown.second = columnTexts(proxy, 1);
    });
    return shown;
}

// --- the rounds -----------------------------------------------------------------

struct Figures
{
    double loadOurs = 0;
    double loadBaseline = 0;
    double filterOurs = 0;
    double filterBaseline = 0;
    qint64 memoryOurs = 0;
    qint64 memoryBaseline = 0;
    // Each measured round's ours against baseline.
    std::vector<double> loadRatios, filterRatios, memoryRatios;
};

std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program(screens);
    program.start();
    if (!screens.isStarted())
        return std::nullopt;
    fillStore(screens.store());
    // The page is made in the warden's session, as his main window makes it.
    if (!program.openMainWindow(fixtures::Warden))
        fail(QStringLiteral("the main window did not open"));
    Sql sql(screens.store(), bench::connectionOf(screens.store()));
    Figures figures;
    std::vector<double> loadOurs, loadBaseline, filterOurs, filterBaseline, memoryOurs, memoryBaseline;
    const FilterSets sets = filterSets(sql);
    if (sets.departmentUsers.isEmpty() || (sets.departmentUsers & sets.usersInNoGroup).isEmpty())
        fail(QStringLiteral("the checked department has no members, or none in no group"));
    for (int round = 0; round <= rounds; ++round) { // round 0 warms up
        double ms = 0;
        common::IUsersAndDepartmentsPage* page = nullptr;
        const qint64 ourKb = bench::peakKbOf([&] { page = openPage(ms); });
        const Shown ours = pageShown(page->widget());
        Baseline baseline;
        Shown theirs;
        double load = 0;
        const qint64 baselineKb =
            bench::peakKbOf([&] { load = bench::elapsedMs([&] { theirs = baselineLoad(sql, baseline); }); });
        if (ours.members.size() < users || !(ours == theirs))
            fail(QStringLiteral("the page showed %1, the baseline %2").arg(ours.describe(), theirs.describe()));
        double filterMs = 0, baselineFilterMs = 0;
        const auto ourRows = pageFilter(page->widget(), filterMs);
        const auto baselineRows = baselineFilter(baseline.members, sets, baselineFilterMs);
        if (ourRows.first.isEmpty() || ourRows.second.isEmpty() || ourRows != baselineRows)
            fail(QStringLiteral("the filtered page showed %1 and %2 members, the baseline %3 and %4")
                     .arg(ourRows.first.size())
                     .arg(ourRows.second.size())
                     .arg(baselineRows.first.size())
                     .arg(baselineRows.second.size()));
        closePage(page);
        if (round > 0) {
            loadOurs.push_back(ms);
            loadBaseline.push_back(load);
            filterOurs.push_back(filterMs);
            filterBaseline.push_back(baselineFilterMs);
            memoryOurs.push_back(double(ourKb));
            memoryBaseline.push_back(double(baselineKb));
            figures.loadRatios.push_back(ms / load);
            figures.filterRatios.push_back(filterMs / baselineFilterMs);
            figures.memoryRatios.push_back(double(ourKb) / double(std::max<qint64>(baselineKb, 1)));
        }
    }
    figures.loadOurs = bench::median(loadOurs);
    figures.loadBaseline = bench::median(loadBaseline);
    figures.filterOurs = bench::median(filterOurs);
    figures.filterBaseline = bench::median(filterBaseline);
    figures.memoryOurs = qint64(bench::median(memoryOurs));
    figures.memoryBaseline = qint64(bench::median(memoryBaseline));
    program.closeMainWindow();
    program.stop();
    return figures;
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: page load ours %.1f ms, baseline %.1f ms; filter ours %.2f ms, baseline %.2f ms\n", store,
                f.loadOurs, f.loadBaseline, f.filterOurs, f.filterBaseline);
    bench::printPeakMemory(qPrintable(QStringLiteral("%1: page load").arg(QLatin1String(store))), f.memoryOurs,
                           f.memoryBaseline);
}

} // namespace

// The program's screen fixture checks with QtTest's macros: the
// measurements run as a test function, the ratio lines come after.
int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    const auto sqlite = bench::measureStoresAsTest(argc, argv, measure, print);
    if (!sqlite)
        return 1;
    bench::printMedianRatio("userspage_load", sqlite->loadRatios);
    bench::printMedianRatio("userspage_filter", sqlite->filterRatios);
    bench::printMedianRatio("userspage_memory", sqlite->memoryRatios);
    return 0;
}
