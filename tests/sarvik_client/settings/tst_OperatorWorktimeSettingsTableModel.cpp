// The worktime grid on a small entity manager: which operators get a column,
// the order and indent of the rows, the cells' texts and colours, a level set
// twice, and what the tab's save takes from it.
#include "entitymanager/EntityManager.h"
#include "settings/OperatorWorktimeChanges.h"
#include "settings/OperatorWorktimeSettingsTableModel.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"

#include <QBrush>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::OperatorWorktimeSettingsTableModel;
using common::DataSet;
using Level = db::DepartmentAdministratorsRelationAccessLevel;
using PageLevel = db::AdminPrivilegeAccessLevel;
using Levels = QMap<QString, int>; // privilege key -> level
// The alias keeps the comma of QMap<QString, int> out of the macro argument; addColumn and QFETCH
// need the type known to the meta-type system.
Q_DECLARE_METATYPE(Levels)

namespace {

// The keys come from the page interfaces themselves, so the privilege records built below carry
// the same strings as the pages they stand for.
const QString Calendar = common::Privilege::of<common::ICalendarPage>().getKey();
const QString Profiles = common::Privilege::of<common::IWorktimeProfilesPage>().getKey();
const QString Reports = common::Privilege::of<common::IBasicReportsPage>().getKey();

// Acme > Build > Core, Acme > Empty, Delta, and "acme" (lower case) on top.
struct Site
{
    // The model under test gets this same manager, so whatever a test changes through Site or
    // through the model is seen by both sides.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    QMap<QString, std::shared_ptr<db::Department>> departments;
    int lastId = 0;

    // The departments are created in an order that is neither the row order nor alphabetical.
    // Their ids run Delta 1, Core 2, acme 3, Empty 4, Build 5, Acme 6, so a model that kept
    // insertion or id order would fail the header test.
    Site()
    {
        manager->setAsOwnerOfEntities(true);
        for (const char* name : {"Delta", "Core", "acme", "Empty", "Build", "Acme"})
            department(name);
        nest("Acme", "Build");
        nest("Build", "Core");
        nest("Acme", "Empty");
    }
    // Creates an entity with the next id and files it in the manager under its type number. One
    // counter serves all types, so an administrator and a department never share an id and a
    // swapped pair in a relation record shows up.
    template <typename T>
    std::shared_ptr<T> stored()
    {
        auto entity = std::make_shared<T>(true, nullptr, ++lastId);
        manager->add(int(T::type), entity);
        return entity;
    }
    void department(const QString& name)
    {
        auto entity = stored<db::Department>();
        entity->setName(name);
        departments[name] = entity;
    }
    // Sets both directions of the link, the child's parent and the parent's list of children. Both
    // names must be among those made in the constructor: operator[] would insert a null pointer
    // for an unknown one, which is then dereferenced.
    void nest(const QString& parent, const QString& child)
    {
        departments[child]->setParent(departments[parent]);
        departments[parent]->addSubDepartment(departments[child]);
    }
    // Turns each map entry into a privilege record of its own. The flag for all privileges is set
    // beside the records, not instead of them, so a test can have a group with both.
    std::shared_ptr<db::AdminGroup> group(const Levels& levels, bool all = false)
    {
        auto entity = stored<db::AdminGroup>();
        entity->setName(QStringLiteral("group %1").arg(lastId));
        entity->setHasAllPrivileges(all);
        for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
            auto privilege = stored<db::AdminPrivilege>();
            privilege->setPrivilege(it.key());
            privilege->setAccessLevel(PageLevel(it.value()));
            entity->addPrivilege(privilege);
        }
        return entity;
    }
    // A null group leaves the operator without any group. The group is an argument and so exists
    // before the operator, which therefore has the higher id.
    std::shared_ptr<db::Administrator> administrator(const QString& name, std::shared_ptr<db::AdminGroup> group)
    {
        auto entity = stored<db::Administrator>();
        entity->setFullName(name);
        entity->setUsername(name);
        if (group)
            entity->addAdminGroup(group);
        return entity;
    }
    // Adds the relation on the department directly, past the model. A model built earlier shows it
    // only after reloadModel().
    void link(const QString& department, const std::shared_ptr<db::Administrator>& administrator, Level level)
    {
        departments[department]->addAdministrator(administrator,
                                                  std::make_shared<db::DepartmentAdministratorsRelation>(level));
    }
};

// Collects one role of all sections in order. The text is taken as it is, so the leading spaces
// that indent the departments stay in.
QStringList header(const OperatorWorktimeSettingsTableModel& model, Qt::Orientation orientation, int role)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
    for (int section = 0; section < count; ++section)
        texts << model.headerData(section, orientation, role).toString();
    return texts;
}

// Gives -1 when the operator has no column.
int columnOf(const OperatorWorktimeSettingsTableModel& model, const QString& name)
{
    return header(model, Qt::Horizontal, Qt::DisplayRole).indexOf(name);
}

// Strips the indent before comparing, so callers name a department without knowing its depth. The
// comparison is case-sensitive, which keeps "Acme" and "acme" apart.
int rowOf(const OperatorWorktimeSettingsTableModel& model, const QString& name)
{
    const QStringList rows = header(model, Qt::Vertical, Qt::DisplayRole);
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).trimmed() == name)
            return row;
    }
    return -1;
}

// Writes the relation records under one tag as "administrator>department:level". A record holding
// another kind of relation gets level -1 instead of being dropped. The result is sorted as text,
// so an expected list with several entries has to be sorted the same way.
QStringList records(const DataSet& set, const QString& tag)
{
    QStringList texts;
    for (const auto& record : set.getTaggedRelations().value(tag + db::DepartmentAdministratorsRelation::typeName)) {
        const auto relation = std::dynamic_pointer_cast<db::DepartmentAdministratorsRelation>(record.relation);
        texts << QStringLiteral("%1>%2:%3")
                     .arg(record.firstId)
                     .arg(record.secondId)
                     .arg(relation ? int(relation->getAccessLevel()) : -1);
    }
    texts.sort();
    return texts;
}

} // namespace

// Each test builds its own Site and model, so the tests do not depend on their order. The one
// process-wide setting touched is the default locale, which the header test puts back.
class tst_OperatorWorktimeSettingsTableModel : public QObject
{
    Q_OBJECT

private slots:
    void onlyOperatorsRestrictedOnAWorktimePageGetAColumn_data();
    void onlyOperatorsRestrictedOnAWorktimePageGetAColumn();
    void headersOrderTheTreeAndTheOperatorsAndCarryIds();
    void cellsShowTheLevelAndItsColour();
    void settingALevelTwiceLeavesOneRelation();
    void theSaveTakesOnlyTheChangedRelations();
    void anOperatorWhoseGroupChangedCanNoLongerBeEdited();
};

// In these rows level 1 stands for restricted, 2 for full and 0 for none. One restricted record on
// one of the three pages is enough for a column, whatever the other two say.
void tst_OperatorWorktimeSettingsTableModel::onlyOperatorsRestrictedOnAWorktimePageGetAColumn_data()
{
    QTest::addColumn<bool>("hasGroup");
    QTest::addColumn<bool>("allPrivileges");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("column");

    const Levels restricted{{Calendar, 1}};
    QTest::newRow("no group") << false << false << Levels() << false;
    // The flag for all privileges outweighs a restricted record in the same group.
    QTest::newRow("all privileges, restricted records") << true << true << restricted << false;
    QTest::newRow("calendar restricted") << true << false << restricted << true;
    QTest::newRow("profiles restricted, others full and none")
        << true << false << Levels{{Calendar, 2}, {Profiles, 1}, {Reports, 0}} << true;
    QTest::newRow("reports restricted") << true << false << Levels{{Reports, 1}} << true;
    QTest::newRow("full and none") << true << false << Levels{{Calendar, 2}, {Reports, 0}} << false;
    // The key differs from the reports key by one trailing letter, so only a comparison of whole
    // keys leaves this operator out.
    QTest::newRow("restricted elsewhere only")
        << true << false << Levels{{common::Privilege::of<common::IBasicReportsPage>().getKey() + "x", 1}} << false;
    QTest::newRow("no worktime record") << true << false << Levels() << false;
}

void tst_OperatorWorktimeSettingsTableModel::onlyOperatorsRestrictedOnAWorktimePageGetAColumn()
{
    QFETCH(bool, hasGroup);
    QFETCH(bool, allPrivileges);
    QFETCH(Levels, levels);
    QFETCH(bool, column);

    Site site;
    const auto clerk =
        site.administrator(QStringLiteral("clerk"), hasGroup ? site.group(levels, allPrivileges) : nullptr);
    // The static check and the model's columns are tested against the same expectation, since they
    // have to agree on who is restricted.
    QCOMPARE(OperatorWorktimeSettingsTableModel::hasRestrictedWorktimeAccess(clerk), column);
    OperatorWorktimeSettingsTableModel model(site.manager);
    QCOMPARE(model.columnCount(), column ? 1 : 0);
    // The rows do not depend on the operators: all six departments are there even with no column
    // at all.
    QCOMPARE(model.rowCount(), 6);
}

void tst_OperatorWorktimeSettingsTableModel::headersOrderTheTreeAndTheOperatorsAndCarryIds()
{
    Site site;
    const auto group = site.group({{Calendar, 1}});
    // Collation puts "bea" before "Carl" and "Émile" before "Zed"; code units would not.
    for (const char* name : {"Zed", "Carl", "\xc3\x89mile", "bea"})
        site.administrator(QString::fromUtf8(name), group);
    // The operators' locale, not the C locale of the test run.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The model has to be built while the English locale is the default. The headers are read
    // after the C locale is back, so the collation must be taken up during construction.
    OperatorWorktimeSettingsTableModel model(site.manager);
    // Put back before the first check, because a failing QCOMPARE returns at once and would leave
    // the English locale to the tests that follow.
    QLocale::setDefault(QLocale::c());

    QCOMPARE(header(model, Qt::Horizontal, Qt::DisplayRole),
             QStringList({"bea", "Carl", QString::fromUtf8("\xc3\x89mile"), "Zed"}));
    QCOMPARE(header(model, Qt::Horizontal, Qt::ToolTipRole), header(model, Qt::Horizontal, Qt::DisplayRole));
    // Full paths in code-unit order: upper case before lower case.
    QCOMPARE(header(model, Qt::Vertical, Qt::DisplayRole),
             QStringList({"Acme", "  Build", "    Core", "  Empty", "Delta", "acme"}));
    // Row 2 is Core. Its visible text is only the indented name, two spaces for each of its two
    // ancestors, while the tooltip gives the whole path.
    QCOMPARE(header(model, Qt::Vertical, Qt::ToolTipRole).value(2), QStringLiteral("Acme/Build/Core"));

    const int core = rowOf(model, QStringLiteral("Core"));
    QCOMPARE(model.headerData(core, Qt::Vertical, OperatorWorktimeSettingsTableModel::IdRole).toInt(),
             site.departments["Core"]->getId());
    QCOMPARE(model.rowOfDepartment(site.departments["Core"]), core);
    // A null department is a permitted question and is answered with -1.
    QCOMPARE(model.rowOfDepartment(nullptr), -1);
    // With four operators the valid sections are 0 to 3, so these are the nearest ones outside on
    // either side.
    for (const int section : {-1, 4})
        QVERIFY(!model.headerData(section, Qt::Horizontal, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

void tst_OperatorWorktimeSettingsTableModel::cellsShowTheLevelAndItsColour()
{
    Site site;
    // Acme is left without a relation and Empty gets an explicit one with no access; both must
    // look the same in the grid.
    const auto clerk = site.administrator(QStringLiteral("clerk"), site.group({{Calendar, 1}}));
    site.link("Build", clerk, Level::Read);
    site.link("Core", clerk, Level::Modify);
    site.link("Empty", clerk, Level::NoAccess);
    OperatorWorktimeSettingsTableModel model(site.manager);

    // Each cell shows the department's own relation. Build's Read does not reach up to Acme, nor
    // does it replace the Modify of its child Core.
    const struct
    {
        const char* department;
        const char* text;
        QColor colour;
    } expected[] = {{"Acme", "No access", QColor(240, 128, 128)},
                    {"Build", "Read", QColor(255, 255, 64)},
                    {"Core", "Modify", QColor(64, 255, 64)},
                    {"Empty", "No access", QColor(240, 128, 128)}};
    for (const auto& cell : expected) {
        const QModelIndex index = model.index(rowOf(model, cell.department), 0);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), QString(cell.text));
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), QString(cell.text));
        QCOMPARE(index.data(Qt::BackgroundRole).value<QBrush>().color(), cell.colour);
    }
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    // The cells offer no in-place editing; levels are changed through setAccessLevel().
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

void tst_OperatorWorktimeSettingsTableModel::settingALevelTwiceLeavesOneRelation()
{
    Site site;
    const auto clerk = site.administrator(QStringLiteral("clerk"), site.group({{Calendar, 1}}));
    site.link("Build", clerk, Level::Read);
    OperatorWorktimeSettingsTableModel model(site.manager);
    // The spy is attached before the first change, so that both signals are counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const QModelIndex build = model.index(rowOf(model, QStringLiteral("Build")), 0);
    model.setAccessLevel(build, Level::Modify);
    model.setAccessLevel(build, Level::NoAccess);
    // Build started with a Read relation and was set twice. If a change added a relation instead
    // of replacing the old one, three would be found here.
    const auto links = site.departments["Build"]->getAdministrators<1>();
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().first, clerk);
    // No access is a relation of its own, not a missing one.
    QCOMPARE(int(links.first().second->getAccessLevel()), int(Level::NoAccess));
    QCOMPARE(build.data().toString(), QStringLiteral("No access"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.first().at(0).toModelIndex(), build);

    // The model follows the manager only on reload.
    site.link("Delta", clerk, Level::Modify);
    // The relation was added behind the model's back, so the cell still shows the state from
    // construction.
    const QModelIndex delta = model.index(rowOf(model, QStringLiteral("Delta")), 0);
    QCOMPARE(delta.data().toString(), QStringLiteral("No access"));
    model.reloadModel();
    // The index is asked for again, as one obtained before a reload need not be valid after it.
    QCOMPARE(model.index(rowOf(model, QStringLiteral("Delta")), 0).data().toString(), QStringLiteral("Modify"));
}

void tst_OperatorWorktimeSettingsTableModel::theSaveTakesOnlyTheChangedRelations()
{
    Site site;
    const auto clerk = site.administrator(QStringLiteral("clerk"), site.group({{Calendar, 1}}));
    site.link("Build", clerk, Level::Read);
    site.link("Core", clerk, Level::Read);
    // The snapshot is the baseline that gather() compares with. It has to follow the two links, or
    // they would count as created, and precede the edits, or those would not be seen.
    site.manager->snapshotRelations();
    OperatorWorktimeSettingsTableModel model(site.manager);

    // Nothing changed: the three portions, empty.
    auto untouched = client::OperatorWorktimeChanges::gather(*site.manager);
    for (const QString& tag : {DataSet::deletedTag, DataSet::createdTag, DataSet::updatedTag}) {
        QVERIFY(untouched->getTaggedRelations().contains(tag + db::DepartmentAdministratorsRelation::typeName));
        QVERIFY(records(*untouched, tag).isEmpty());
    }
    // Exactly three tagged lists means that no other kind of relation travels with this save.
    QCOMPARE(untouched->getTaggedRelations().size(), 3);
    QVERIFY(untouched->getTaggedEntities().isEmpty() || untouched->getTaggedEntities().values().first().isEmpty());

    model.setAccessLevel(model.index(rowOf(model, QStringLiteral("Build")), 0), Level::Modify);
    model.setAccessLevel(model.index(rowOf(model, QStringLiteral("Delta")), 0), Level::Read);
    // Linked and set back before saving: not reported.
    const QModelIndex core = model.index(rowOf(model, QStringLiteral("Core")), 0);
    // Core goes from Read to Modify and back, so it equals the snapshot again. Only the end state
    // counts, not the number of edits.
    model.setAccessLevel(core, Level::Modify);
    model.setAccessLevel(core, Level::Read);

    const auto changes = client::OperatorWorktimeChanges::gather(*site.manager);
    const int id = clerk->getId();
    const auto key = [id](const QString& department, int level) {
        return QStringLiteral("%1>%2:%3").arg(id).arg(department).arg(level);
    };
    const QString build = QString::number(site.departments["Build"]->getId());
    const QString delta = QString::number(site.departments["Delta"]->getId());
    // A changed level is reported as the old relation deleted and a new one created. With clerk 9,
    // Build 5 and Delta 1, the deleted list is "9>5:1" and the created one "9>1:1" and "9>5:2".
    // Delta had no relation before, so it appears only as created.
    QCOMPARE(records(*changes, DataSet::deletedTag), QStringList({key(build, 1)}));
    QStringList created{key(build, 2), key(delta, 1)};
    created.sort();
    QCOMPARE(records(*changes, DataSet::createdTag), created);
}

void tst_OperatorWorktimeSettingsTableModel::anOperatorWhoseGroupChangedCanNoLongerBeEdited()
{
    Site site;
    const auto group = site.group({{Calendar, 1}});
    const auto clerk = site.administrator(QStringLiteral("clerk"), group);
    site.administrator(QStringLiteral("other"), site.group({{Reports, 1}}));
    OperatorWorktimeSettingsTableModel model(site.manager);
    // The two cells lie in different columns, so the answer for the pair depends on both
    // operators.
    const QModelIndexList both{model.index(0, columnOf(model, "clerk")), model.index(1, columnOf(model, "other"))};
    // An empty selection holds nothing that forbids editing.
    QVERIFY(model.canEditIndexes({}));
    QVERIFY(model.canEditIndexes(both));

    // Switched to full access after the last reload: still a column, no longer editable.
    group->getOnePrivilege(common::ConstantPredicate::All)->setAccessLevel(PageLevel::FullAccess);
    QCOMPARE(model.columnCount(), 2);
    QVERIFY(model.canEditIndexes({both.at(1)}));
    // One operator who is no longer restricted blocks the whole selection, although the other cell
    // alone is still editable.
    QVERIFY(!model.canEditIndexes(both));
    model.reloadModel();
    QCOMPARE(header(model, Qt::Horizontal, Qt::DisplayRole), QStringList({"other"}));
    Q_UNUSED(clerk);
}

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(tst_OperatorWorktimeSettingsTableModel)
#include "tst_OperatorWorktimeSettingsTableModel.moc"
