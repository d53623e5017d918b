// The worktime tab's grid: its data through the settings facade into an entity
// manager and the grid model, against hand-written SQL into hashes and a
// QStandardItemModel with the same headers and cells. 1,000 departments three
// deep, 300 operators of whom 150 are in a group restricted on the calendar,
// 30,000 department-administrator relations; the two grids must agree text by
// text.
#include "OperatorsCases.h"

#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "entitymanager/EntityManager.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"
#include "settings/OperatorWorktimeSettingsTableModel.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"

#include <QCollator>
#include <QHash>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;

namespace operators_bench {

namespace {

// Times building the worktime grid through the settings facade, the entity manager and the table
// model against plain SQL, hashes and a QStandardItemModel, and ends the run when the grids differ
// in a header, path or cell. Each side starts from the stored rows in every round and ends in
// gridOf(), which flattens a model to text, so reading the model out is part of both timings.
// Seeding happens once and is timed apart. The sizes below feed both the seeding and the final
// check of the counts.
constexpr int tops = 10, middles = 9, leaves = 10; // 10 + 90 + 900 departments
// Gives 150 * 200 = 30,000 administrator relations. perOperator must not exceed 200: the seeding
// steps through the 1,000 departments by 5 and would come back to an operator's first department
// at j = 200.
constexpr int operators = 300, qualifying = 150, perOperator = 200;
constexpr int rounds = 5;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "operators_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

// One grid as text: the headers and every cell.
struct Grid
{
    QStringList columns, rows, paths;
    // Row by row, so with 150 columns cell 151 is row 1, column 1.
    QVector<QString> cells;
};

void seed(backend::StoreEntityService& store)
{
    auto set = std::make_shared<DataSet>();
    QSet<RelationWithKeys> links;
    const auto add = [&](db::EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
        return entity;
    };
    QList<int> departments;
    const auto department = [&](const QString& name, int parent) {
        auto entity = std::static_pointer_cast<db::Department>(add(db::EntityType::Department));
        entity->setName(name);
        // A parent of 0 marks a top department. The link is stored in both directions, child to
        // parent and parent to child; the baseline reads the first of them.
        if (parent > 0) {
            links << RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), entity->getId(), parent)
                  << RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(), parent,
                                      entity->getId());
        }
        // Keeps the creation order, which the relations below index into: 0 is Division 0, 1 is
        // Unit 0.0, and 2 to 11 are that unit's teams.
        departments << entity->getId();
        return entity->getId();
    };
    for (int top = 0; top < tops; ++top) {
        const int t = department(QStringLiteral("Division %1").arg(top), 0);
        for (int middle = 0; middle < middles; ++middle) {
            const int m = department(QStringLiteral("Unit %1.%2").arg(top).arg(middle), t);
            for (int leaf = 0; leaf < leaves; ++leaf)
                department(QStringLiteral("team %1.%2.%3").arg(top).arg(middle).arg(leaf), m);
        }
    }
    // Creates the group together with one privilege record on the calendar page. The level decides
    // whether its members become columns: read access puts the Clerks in the grid, full access
    // leaves the Managers out.
    const auto group = [&](const QString& name, db::AdminPrivilegeAccessLevel calendar) {
        auto entity = std::static_pointer_cast<db::AdminGroup>(add(db::EntityType::AdminGroup));
        entity->setName(name);
        auto record = std::static_pointer_cast<db::AdminPrivilege>(add(db::EntityType::AdminPrivilege));
        record->setPrivilege(common::Privilege::of<common::ICalendarPage>().getKey());
        record->setAccessLevel(calendar);
        links << RelationWithKeys(std::make_shared<db::AdminGroupsPrivilegesRelation>(), record->getId(),
                                  entity->getId());
        return entity->getId();
    };
    const int clerks = group(QStringLiteral("Clerks"), db::AdminPrivilegeAccessLevel::ReadAccess);
    const int managers = group(QStringLiteral("Managers"), db::AdminPrivilegeAccessLevel::FullAccess);
    for (int i = 0; i < operators; ++i) {
        auto entity = std::static_pointer_cast<db::Administrator>(add(db::EntityType::Administrator));
        entity->setUsername(QStringLiteral("op%1").arg(i));
        // Mixed case, so that collation and code-unit order differ.
        entity->setFullName(QStringLiteral("%1perator %2").arg(i % 2 ? QLatin1Char('o') : QLatin1Char('O')).arg(i));
        entity->setIsActive(true);
        const bool clerk = i < qualifying;
        links << RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), entity->getId(),
                                  clerk ? clerks : managers);
        for (int j = 0; clerk && j < perOperator; ++j) {
            // Cycles through the levels 0, 1 and 2, so neighbouring relations show different
            // texts. For i = 3 and j = 4 the level is 7 % 3 = 1 and the department index 21 + 20 =
            // 41, which is team 0.3.6.
            const auto level = db::DepartmentAdministratorsRelationAccessLevel((i + j) % 3);
            links << RelationWithKeys(std::make_shared<db::DepartmentAdministratorsRelation>(level), entity->getId(),
                                      departments.at((i * 7 + j * 5) % departments.size()));
        }
    }
    set->addRelations(links, DataSet::createdTag);
    store.persistDataSet(set);
}

// Reads through the QAbstractItemModel interface alone, so both models take the same path. The
// tool tip of a row header carries the department's path from the top, which the indented name
// does not show.
Grid gridOf(const QAbstractItemModel& model)
{
    Grid grid;
    for (int column = 0; column < model.columnCount(); ++column)
        grid.columns << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(); ++row) {
        grid.rows << model.headerData(row, Qt::Vertical).toString();
        grid.paths << model.headerData(row, Qt::Vertical, Qt::ToolTipRole).toString();
    }
    grid.cells.reserve(model.rowCount() * model.columnCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            grid.cells << model.index(row, column).data().toString();
    }
    return grid;
}

Grid ours(common::ISettingsAPIService& settings, const common::CallerContext& context)
{
    const auto data = ProgramHarness::resultOf(settings.getDataForOperatorWorktimeTab(context));
    // A new manager and model on each call, so no round profits from entities loaded in the one
    // before. The model is created after loadData() and read before the manager goes out of scope.
    auto manager = std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    manager->setAsOwnerOfEntities(true);
    manager->loadData(data);
    const client::OperatorWorktimeSettingsTableModel model(manager);
    return gridOf(model);
}

Grid baseline(Sql& sql)
{
    QHash<int, QString> names;
    QHash<int, int> parents;
    for (const auto& row : sql.run(QStringLiteral("SELECT id, name FROM e_department")))
        names.insert(row.at(0).toInt(), row.at(1).toString());
    for (const auto& row : sql.run(QStringLiteral("SELECT first_id, second_id FROM r_department_parent_relation")))
        parents.insert(row.at(0).toInt(), row.at(1).toInt());
    struct Row
    {
        int id;
        QString text, path;
    };
    std::vector<Row> rows;
    rows.reserve(names.size());
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        QString path = it.value(), indent;
        // Climbs to the top department, putting each ancestor's name in front and adding two
        // spaces to the indent. A department without a parent row yields 0 and ends the walk,
        // which relies on the parent links having no cycle. Team 0.0.3 gets the path Division
        // 0/Unit 0.0/team 0.0.3 and an indent of four spaces.
        for (int parent = parents.value(it.key()); parent > 0; parent = parents.value(parent)) {
            path = names.value(parent) + QLatin1Char('/') + path;
            indent += QStringLiteral("  ");
        }
        rows.push_back({it.key(), indent + it.value(), path});
    }
    // QHash gives the departments in no fixed order. Sorting by path puts a parent right before
    // its subtree, since a prefix compares as smaller and the slash sorts before the digits.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.path < b.path; });

    // Picks the operators in a group that is not marked as having all privileges and holds level 1
    // on at least one of three pages. EXISTS rather than a join keeps an operator to one row per
    // group even when the group is restricted on several of the pages.
    const auto operatorRows =
        sql.run(QStringLiteral("SELECT a.id, a.full_name FROM e_administrator a "
                               "JOIN r_admin_group_relation m ON m.first_id = a.id "
                               "JOIN e_admin_group g ON g.id = m.second_id AND g.has_all_privileges = 0 "
                               "WHERE EXISTS (SELECT 1 FROM r_admin_groups_privileges_relation gp "
                               "JOIN e_admin_privilege p ON p.id = gp.first_id "
                               "WHERE gp.second_id = g.id AND p.access_level = 1 AND p.privilege IN (?, ?, ?))"),
                {common::Privilege::of<common::ICalendarPage>().getKey(),
                 common::Privilege::of<common::IWorktimeProfilesPage>().getKey(),
                 common::Privilege::of<common::IBasicReportsPage>().getKey()});
    std::vector<std::pair<int, QString>> columns;
    for (const auto& row : operatorRows)
        columns.emplace_back(row.at(0).toInt(), row.at(1).toString());
    const QCollator collator{QLocale()};
    // Plain comparison would put every capital O before every small o. A locale's collation
    // usually weighs the letters before their case, so operator 1 comes ahead of Operator 2. The
    // order has to match the other model's column for column.
    std::sort(columns.begin(), columns.end(),
              [&collator](const auto& a, const auto& b) { return collator.compare(a.second, b.second) < 0; });

    // Packs the two ids into one key, the operator in the upper 32 bits and the department in the
    // lower: operator 5 and department 12 give 5 * 2^32 + 12. The lookup below must pack them in
    // the same order.
    QHash<quint64, int> levels;
    for (const auto& row :
         sql.run(QStringLiteral("SELECT first_id, second_id, access_level FROM r_department_administrators_relation")))
        levels.insert(quint64(row.at(0).toUInt()) << 32 | row.at(1).toUInt(), row.at(2).toInt());

    // Translated once each, as three texts serve 150,000 cells.
    const QString texts[] = {client::core::translatedDescription(db::DepartmentAdministratorsRelationAccessLevel(0)),
                             client::core::translatedDescription(db::DepartmentAdministratorsRelationAccessLevel(1)),
                             client::core::translatedDescription(db::DepartmentAdministratorsRelationAccessLevel(2))};
    QStandardItemModel model(int(rows.size()), int(columns.size()));
    for (int column = 0; column < int(columns.size()); ++column)
        model.setHorizontalHeaderItem(column, new QStandardItem(columns[column].second));
    for (int row = 0; row < int(rows.size()); ++row) {
        auto* header = new QStandardItem(rows[row].text);
        header->setToolTip(rows[row].path);
        model.setVerticalHeaderItem(row, header);
        for (int column = 0; column < int(columns.size()); ++column) {
            // A pair without a relation reads as level 0 and shows the same text as a stored level
            // 0; qBound keeps the index inside the array.
            const int level = levels.value(quint64(columns[column].first) << 32 | quint32(rows[row].id), 0);
            model.setItem(row, column, new QStandardItem(texts[qBound(0, level, 2)]));
        }
    }
    return gridOf(model);
}

void compare(const Grid& a, const Grid& b)
{
    // Headers are compared first: once they match, both cell lists have the same length, so
    // b.cells.at(i) stays in range.
    if (a.columns != b.columns)
        fail(QStringLiteral("the operators differ: %1 against %2").arg(a.columns.size()).arg(b.columns.size()));
    if (a.rows != b.rows || a.paths != b.paths)
        fail(QStringLiteral("the departments differ: %1 against %2").arg(a.rows.size()).arg(b.rows.size()));
    for (int i = 0; i < a.cells.size(); ++i) {
        if (a.cells.at(i) != b.cells.at(i))
            fail(QStringLiteral("cell %1 differs: %2 against %3").arg(i).arg(a.cells.at(i), b.cells.at(i)));
    }
    // Catches two grids that agree but are both empty or of the wrong size: 10 * (1 + 9 * (1 +
    // 10)) = 1,000 departments and 150 operators are due. The fixture's own users must therefore
    // not qualify as columns.
    if (a.columns.size() != qualifying || a.rows.size() != tops * (1 + middles * (1 + leaves)))
        fail(QStringLiteral("%1 operators, %2 departments").arg(a.columns.size()).arg(a.rows.size()));
}

std::optional<bench::Medians> measure()
{
    fixtures::ScreenFixture screens(
        {{common::Privilege::of<common::IOperatorsPage>().getKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    const double seedMs = bench::elapsedMs([&] { seed(screens.store()); });
    std::printf("seeded the worktime grid in %.0f ms\n", seedMs);
    const auto context = screens.bundle()->authContext()->getCallerContext();
    const auto settings = ProgramHarness::facade<common::ISettingsAPIService>();
    Sql sql(screens.store(), bench::connectionOf(screens.store()));
    // Runs after the seeding, when the tables have their rows, and before the rounds, so it stays
    // out of the timings.
    sql.analyze();
    Grid mine, theirs;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { mine = ours(*settings, context); }, [&] { theirs = baseline(sql); },
        [&] { compare(mine, theirs); });
    screens.stop();
    return medians;
}

void print(const char* store, const bench::Medians& m)
{
    std::printf("%s: worktime grid through the facade and the model %.1f ms, SQL into a QStandardItemModel %.1f ms\n",
                store, m.ours, m.baseline);
}

} // namespace

std::optional<double> runWorktimeGridCase()
{
    const auto sqlite = bench::measureStores(measure, print);
    if (!sqlite)
        return std::nullopt;
    return sqlite->ours / sqlite->baseline;
}

} // namespace operators_bench
