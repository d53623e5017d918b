// The entity model against a plain table model behind a sort-filter proxy.
// 100,000 users in 100 departments are shown with three columns (name,
// department, user number), sorted by name, then filtered by a typed text
// and by a set of checked departments. Both sides compare names with the
// same collator and read the cells through the same getters. Rounds
// alternate and the best time of each side counts; both must show the same
// rows in the same order after every step, or the run fails.
#include "BenchTiming.h"
#include "UserDepartmentSource.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"
#include "models/EntityModelColumn.h"
#include "models/EntityModelFilter.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QCoreApplication>
#include <QSet>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace sarvik;
using client::EntityManager;
using client::core::EntityModel;
using client::core::EntityModelColumn;
using client::core::EntityModelFilter;
using UserPtr = std::shared_ptr<db::User>;

namespace {

constexpr int kUsers = 100000;
constexpr int kDepartments = 100;
constexpr int kRounds = 3;
const QString kTyped = QStringLiteral("user 12");

// Ends the process with status 1, so callers need no return path after it.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "entitymodel_bench: %s\n", what);
    std::exit(1);
}

// The three cells of a user, read alike by both sides.
QVariant cell(const UserPtr& user, int column)
{
    switch (column) {
    case 0:
        return user->getDisplayName();
    // A user without a department shows an empty text instead of dereferencing null.
    case 1: {
        const auto department = user->getDepartment();
        return department ? department->getName() : QString();
    }
    default:
        // The id stays a number, which lets shownIds read it back with toInt.
        return user->getId();
    }
}

// An empty text accepts everyone. Case is ignored, so "user 12" matches "User 12" as well as "User
// 4125"'s neighbour "User 1250", wherever the text occurs in the name.
bool textAccepts(const UserPtr& user, const QString& text)
{
    return text.isEmpty() || user->getDisplayName().contains(text, Qt::CaseInsensitive);
}

// An empty set accepts everyone, but as soon as one department is checked, users without a
// department are dropped.
bool departmentAccepts(const UserPtr& user, const QSet<int>& checked)
{
    const auto department = user->getDepartment();
    return checked.isEmpty() || (department && checked.contains(department->getId()));
}

// ---- ours

class UserColumn : public EntityModelColumn
{
public:
    UserColumn(const QString& header, int column) : EntityModelColumn(header), column(column) {}
    QVariant data(std::shared_ptr<db::Entity> entity, int role) override
    {
        if (!entity || role != Qt::DisplayRole)
            return QVariant();
        // The cast is unchecked, so only users may be added to a model with these columns.
        return cell(std::static_pointer_cast<db::User>(entity), column);
    }
    bool isNumeric() const override { return column == 2; }

private:
    int column;
};

class TextFilter : public EntityModelFilter
{
public:
    // Shares its predicate with the proxy, so the benchmark compares the models' filtering
    // machinery and not two different tests.
    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override
    {
        return textAccepts(std::static_pointer_cast<db::User>(entity), text);
    }
    // Must agree with textAccepts, where an empty text lets every user through; the department
    // filter pairs with departmentAccepts in the same way.
    bool isFilterEmpty() override { return text.isEmpty(); }
    // Set directly by the benchmark, which then has to call invalidateFilter on the model.
    QString text;
};

class DepartmentCheckFilter : public EntityModelFilter
{
public:
    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override
    {
        return departmentAccepts(std::static_pointer_cast<db::User>(entity), checked);
    }
    bool isFilterEmpty() override { return checked.isEmpty(); }
    QSet<int> checked;
};

// ---- baseline

class UserTable : public QAbstractTableModel
{
public:
    explicit UserTable(QVector<UserPtr> users) : users(std::move(users)) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: a valid parent has no children, as Qt expects of table models.
        return parent.isValid() ? 0 : users.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? cell(users.at(index.row()), index.column()) : QVariant();
    }
    // Public because the proxy's filter reads the users straight from here, without going through
    // data().
    QVector<UserPtr> users;
};

class UserProxy : public QSortFilterProxyModel
{
public:
    UserProxy()
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Turns off automatic sorting and filtering on source changes, so the work happens in the
        // explicit sort and invalidateFilter calls that are timed.
        setDynamicSortFilter(false);
    }
    void setText(const QString& value)
    {
        text = value;
        // Filters again but leaves the sort order alone, so a filter step does not include a new
        // sort.
        invalidateFilter();
    }
    void setChecked(const QSet<int>& value)
    {
        checked = value;
        invalidateFilter();
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        return collator.compare(left.data().toString(), right.data().toString()) < 0;
    }
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // The row is a source row, not a proxy row. The cast requires that the source model is a
        // UserTable.
        const UserPtr& user = static_cast<const UserTable*>(sourceModel())->users.at(row);
        return textAccepts(user, text) && departmentAccepts(user, checked);
    }

private:
    QCollator collator;
    QString text;
    QSet<int> checked;
};

// ---- both

QVector<int> shownIds(const QAbstractItemModel& model)
{
    QVector<int> ids;
    ids.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 2).data().toInt();
    return ids;
}

void compare(const QAbstractItemModel& ours, const QAbstractItemModel& baseline, int expectedRows, const char* step)
{
    // Comparing the vectors checks content and order at once. An empty list fails even if both
    // sides agree, and a negative expectedRows skips only the check of the count.
    const QVector<int> a = shownIds(ours), b = shownIds(baseline);
    if (a.isEmpty() || a != b || (expectedRows >= 0 && a.size() != expectedRows)) {
        std::fprintf(stderr, "%s: ours %d rows, baseline %d rows\n", step, int(a.size()), int(b.size()));
        fail("the two sides show different rows");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before any collator is built, since a default QCollator takes the default
    // locale; the sort order then does not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const bench::UserDepartmentSource source = bench::makeUserDepartmentSource(kUsers, kDepartments, true);
    auto manager = std::make_shared<EntityManager>();
    manager->setAsOwnerOfEntities(true);
    manager->loadData(source.dataSet);
    const QList<UserPtr> users = manager->getAll<db::User>();
    QSet<int> checked;
    // Every fourth department, 0, 4 and so on up to 96, makes 25 of the 100.
    for (int i = 0; i < kDepartments; i += 4)
        checked << source.departments.at(i)->getId();
    int shownAfterText = 0;
    // Counted directly over the users, so the filtered models are checked against a number that
    // neither of them produced.
    for (const auto& user : users)
        shownAfterText += textAccepts(user, kTyped) ? 1 : 0;

    // The largest value, so the first measurement always replaces it.
    const qint64 none = std::numeric_limits<qint64>::max();
    qint64 oursBuild = none, baseBuild = none, oursFilter = none, baseFilter = none;
    int shownAtEnd = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Columns and filters are declared before the model, which is given their addresses, and
        // so outlive it. Being new in every round, the filters start empty and the build step
        // shows all users.
        UserColumn name(QStringLiteral("Name"), 0), department(QStringLiteral("Department"), 1),
            number(QStringLiteral("Number"), 2);
        TextFilter text;
        DepartmentCheckFilter departments;
        std::unique_ptr<EntityModel> ours;
        bench::keepBest(oursBuild, [&] {
            ours = std::make_unique<EntityModel>(manager, QList<EntityModelColumn*>{&name, &department, &number});
            ours->addEntityFilter(&text, EntityModel::Manual);
            ours->addEntityFilter(&departments, EntityModel::Manual);
            // Sorted by its first column from the start.
            ours->addEntities(users);
        });

        // The table precedes the proxy for the same reason: the proxy is destroyed first, while
        // its source still exists.
        std::unique_ptr<UserTable> table;
        std::unique_ptr<UserProxy> proxy;
        bench::keepBest(baseBuild, [&] {
            table = std::make_unique<UserTable>(users.toVector());
            proxy = std::make_unique<UserProxy>();
            proxy->setSourceModel(table.get());
            proxy->sort(0, Qt::AscendingOrder);
        });
        // Comparisons stay outside the timed blocks, because reading every row would swamp the
        // figures.
        compare(*ours, *proxy, kUsers, "sorted");

        const qint64 oursText = bench::elapsedNs([&] {
            text.text = kTyped;
            ours->invalidateFilter();
        });
        const qint64 baseText = bench::elapsedNs([&] { proxy->setText(kTyped); });
        compare(*ours, *proxy, shownAfterText, "typed text");

        const qint64 oursCheck = bench::elapsedNs([&] {
            // The typed text remains set, so this step shows users who pass both filters. No count
            // was worked out beforehand for that, hence the -1 below.
            departments.checked = checked;
            ours->invalidateFilter();
        });
        const qint64 baseCheck = bench::elapsedNs([&] { proxy->setChecked(checked); });
        compare(*ours, *proxy, -1, "department check");
        shownAtEnd = ours->rowCount();
        // The filter time is the typed text and the check together.
        oursFilter = std::min(oursFilter, oursText + oursCheck);
        baseFilter = std::min(baseFilter, baseText + baseCheck);
    }
    std::printf("users %d in %d departments, three columns; typed \"%s\" shows %d, %d departments checked "
                "leave %d (both sides)\n",
                kUsers, kDepartments, qPrintable(kTyped), shownAfterText, int(checked.size()), shownAtEnd);
    std::printf("build and sort  ours: %.1f ms  baseline: %.1f ms\n", oursBuild / 1e6, baseBuild / 1e6);
    std::printf("filter          ours: %.1f ms  baseline: %.1f ms\n", oursFilter / 1e6, baseFilter / 1e6);
    std::printf("ratio entitymodel_build_sort %.2f\n", double(oursBuild) / double(baseBuild));
    std::printf("ratio entitymodel_filter %.2f\n", double(oursFilter) / double(baseFilter));
    return 0;
}
