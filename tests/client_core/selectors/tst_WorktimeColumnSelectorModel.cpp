// The worktime column chooser: row ids, the chosen columns and their order,
// the stored form, the factory and the default column tree.

#include "selectors/EntitySelector.h"
#include "selectors/EntitySelectorProxyModel.h"
#include "reports/IWorktimeColumnSelectorInitializer.h"
#include "reports/WorktimeColumnSelectorModel.h"
#include "reports/WorktimeColumnSelectorModelFactory.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModelItem.h"

#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/OvertimeTypeKind.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportColumns.h"
#include "sarvik/db/WorktimeColumn.h"
#include "sarvik/db/WorktimeColumnArray.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <memory>

using namespace sarvik;
using namespace sarvik::client::core;
using common::ReportColumn;
using Level = common::ReportLevel;
using Category = common::ReportColumnCategories;
using Type = common::ReportColumnTypes;
using Model = WorktimeColumnSelectorModel;
using ModelPtr = std::unique_ptr<Model>;

namespace {

// The tests hand this to createModel and expect it back unchanged: defaultSelectionOfTheFullForm
// finds it as workdayMask_ in each selected column.
const int workingDays = 31;

// The data of an installation that the default tree reads.
struct Installation
{
    // The outer manager is built on a second, empty one that nothing here refers to again.
    // Entities are added to the outer manager, and it is the one createModel receives.
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());

    // Done in the constructor so that ownership is settled before the first entity is added. The
    // void helpers below drop the pointer that add returns, so a test holds no reference of its
    // own to those entities.
    Installation() { manager->setAsOwnerOfEntities(true); }

    // Creates an entity, names it and files it in the manager under its own type number. The
    // pointer is returned so that a caller can complete the entity, for instance with a kind or
    // with shifts. That happens after it has been added, which is fine as long as the tree is
    // built later: tests fill the installation first and call defaultTree afterwards.
    template <typename T>
    std::shared_ptr<T> add(int id, const QString& name)
    {
        auto entity = std::make_shared<T>(true, nullptr, id);
        entity->setName(name);
        manager->add(int(entity->getType()), entity);
        return entity;
    }
    // The default name serves tests that look only at ids. A test that compares titles has to pass
    // distinct names, as with "Site visit" and "Training".
    void activityCode(int id, const QString& name = QStringLiteral("Code")) { add<db::ActivityCode>(id, name); }
    void dayOffType(int id) { add<db::DayOffType>(id, QStringLiteral("Holiday")); }
    // The kind decides which category the type's columns land in, see
    // overtimeKindsDecideTheirCategory. The name carries the id, so id 11 becomes "Overtime 11",
    // which that test looks for in the column title.
    void overtimeType(int id, db::OvertimeTypeKind kind)
    {
        add<db::OvertimeType>(id, QStringLiteral("Overtime %1").arg(id))->setKind(kind);
    }
    // Each shift is registered twice: with the manager as an entity of its own and with the
    // profile as its member. profile(30, "Day shifts", {31, 32}) yields one profile holding "Shift
    // 31" and "Shift 32".
    void profile(int id, const QString& name, const QList<int>& shiftIds)
    {
        const auto profile = add<db::WorktimeProfile>(id, name);
        for (const int shiftId : shiftIds)
            profile->addShift(add<db::WorktimeShift>(shiftId, QStringLiteral("Shift %1").arg(shiftId)));
    }
};

// Builds the tree with the initializers of the process-wide factory. This goes through the
// createModel overload that takes a level list, and that one leaves every column unchecked; the
// overload without levels checks a default selection. Tests that need checked columns therefore
// add them with check().
ModelPtr defaultTree(Installation& f, const QList<Level>& levels,
                     Model::SummableRequirements summable = Model::AnyColumn,
                     Model::UserDataRequirements userData = Model::WithoutUserData)
{
    // createModel returns a plain pointer that the caller has to delete, so it is wrapped at once.
    // Tests declare the Installation ahead of the model, which makes the model go first at the end
    // of the test.
    return ModelPtr(WorktimeColumnSelectorModelFactory::getInstance()->createModel(f.manager, workingDays, summable,
                                                                                   levels, nullptr, userData));
}

// A tree without initializers, filled by the test itself.
ModelPtr emptyTree(Installation& f)
{
    // The factory lives only for this call, while the model outlives it. The level list given
    // below does not limit what a test may add by hand: rowIdsAreNeverReused puts Raw rows into a
    // tree created for Accepted.
    WorktimeColumnSelectorModelFactory bare;
    return ModelPtr(bare.createModel(f.manager, workingDays, {Level::Accepted}, nullptr, Model::WithoutUserData));
}

// Finds a row by the id kept in its auxData: zero and up for columns, negative for categories. An
// id whose row has been removed gives an invalid index, which the tests use as proof of removal.
QModelIndex rowOf(const Model& model, int id)
{
    return model.indexOfAuxItem(id);
}

QModelIndex columnRow(const Model& model, Type type, Level level, int entityId = 0)
{
    // A missing column is reported as -1, and -1 is also the id of the first category row. Without
    // the check below, rowOf would return that category and an absent column would look present.
    // The entity id is 0 for columns that belong to no entity.
    const int id = model.getColumnIndex(type, level, entityId);
    return id == -1 ? QModelIndex() : rowOf(model, id);
}

// The first category row has the id -1, which is also the answer for "none":
// the row's title tells the two apart.
QModelIndex categoryRow(Model& model, Category category, Level level)
{
    // Example: in a tree without violations the lookup answers -1 and rowOf finds the rest-day
    // row. Its title does not begin with the violation name, so the result is an invalid index.
    // Comparing only the beginning leaves room for text behind the name. Rows titled after an
    // entity, such as a worktime profile, are fetched by id through rowOf instead.
    const QModelIndex row = rowOf(model, model.getCategoryIndexWithLevel(category, level));
    const QString title = ReportColumn::getReportColumnCategoryName(category, 0, nullptr);
    return row.data().toString().startsWith(title) ? row : QModelIndex();
}

// Checks a column by value rather than by index. Type, level and entity id are the same three keys
// that getColumnIndex takes, so the remaining fields of the ReportColumn can keep their defaults.
// Nothing here reports a column that the tree does not have; tests that depend on it verify the
// row first.
void check(Model& model, Type type, Level level = Level::Accepted, int entityId = 0)
{
    ReportColumn column;
    column.columnType_ = type;
    column.reportLevel_ = level;
    column.additionalData_ = entityId;
    model.setColumnChecked(column, true);
}

// The types in report order, which is the order the user arranged and not the order of the tree.
// Level and entity id are dropped, so two activity codes show up as the same type twice.
QList<Type> selectedTypes(const Model& model)
{
    QList<Type> types;
    for (const ReportColumn& column : model.getSelectedColumns())
        types << column.columnType_;
    return types;
}

// The same view of the stored form. The type of a stored column is optional and is dereferenced
// unchecked, so this is meant for arrays that getCheckedItemsInArray has filled.
QList<Type> storedTypes(const db::WorktimeColumnArray& array)
{
    QList<Type> types;
    for (const db::WorktimeColumn& column : array.getColumns().toList())
        types << static_cast<Type>(*column.getReportColumnType());
    return types;
}

// Ids of the direct children in row order, without descending further. An invalid parent stands
// for the top level, which is how topLevelOrder reads the whole first layer.
QList<int> childIds(const Model& model, const QModelIndex& parent)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(parent); ++row)
        ids << model.item(model.index(row, 0, parent))->auxData();
    return ids;
}

// Records what every call of the initializer received.
struct RecordingInitializer : IWorktimeColumnSelectorInitializer
{
    // One entry per createModel call that reaches this initializer, oldest first.
    QList<QPair<QList<Level>, Model::SummableRequirements>> calls;
    // Holds the row count seen by the latest call only; -1 means that the initializer has not run.
    // Any value above 0 shows that another initializer filled the model earlier.
    int rowsBefore = -1;

    // Runs while the factory is still building the model. It only looks and adds no rows, so trees
    // built with it match those built without it.
    void initColumns(Model* model, QList<Level> levels, Model::SummableRequirements summable) override
    {
        calls.append({levels, summable});
        rowsBefore = model->rowCount();
    }
};

using Step = std::function<void(Model&)>;

} // namespace

// addColumn and QFETCH carry these types inside a QVariant, which requires them to be declared as
// metatypes. The macro specialises a Qt template and so has to stand outside the unnamed
// namespace, even though the aliases are declared in it.
Q_DECLARE_METATYPE(QList<Type>)
Q_DECLARE_METATYPE(QList<Level>)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class WorktimeColumnSelectorModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots one by one as tests. Every test builds its own Installation,
    // so none depends on what another left behind. What they share is the process-wide factory; no
    // test may add an initializer to it, or the trees of later tests would change.
    void rowIdsAreNeverReused();
    void removingAnAbsentCategoryKeepsTheFirst();
    void defaultSelectionOfTheFullForm();
    void columnOrderFollowsCheckingAndExchanges();
    void storedChoiceRoundTripsThroughASavedFilter();
    void absentColumnListIsRefused();
    void emptyFunctionsAreGuarded();
    void selectorListFollowsTheColumnOrder();
    // Qt Test pairs a table with its test by name: the slot with the suffix _data runs first, and
    // the test then runs once for each row. Renaming one means renaming the other.
    void balanceAndLevelQueries_data();
    void balanceAndLevelQueries();
    void factoryRunsItsInitializersInOrder();
    void proxyFollowsTreeChanges_data();
    void proxyFollowsTreeChanges();

    void topLevelOrder();
    void categoriesPerLevel_data();
    void categoriesPerLevel();
    void attendanceLevelLeavesOutPerDayColumns();
    void summableOnlyKeepsSummableColumns();
    void overtimeKindsDecideTheirCategory();
    void activityCodesAndTheirBreakCategories();
    void dayOffTypesAndTheirAbsence();
    void worktimeProfilesListTheirShifts();
    void userDataColumns();
};

// Two counters hand out the ids: categories count down from -1 and columns count up from 0. The
// test runs both through additions and removals, expecting -1, -2, -3 for categories and 0, 1, 2,
// 3 for columns, with no number handed out twice.
void WorktimeColumnSelectorModelTest::rowIdsAreNeverReused()
{
    Installation f;
    const ModelPtr model = emptyTree(f);
    const QModelIndex accepted = model->addCategoryItem(Category::Break, Level::Accepted, {}, 0);
    // This overload takes a title of its own, which replaces the standard category name in the
    // row.
    const QModelIndex raw = model->addCategoryItem(QStringLiteral("Raw breaks"), Category::Break, Level::Raw, {}, 99);
    QCOMPARE(model->item(accepted)->auxData(), -1);
    QCOMPARE(model->item(raw)->auxData(), -2);
    QCOMPARE(model->data(raw).toString(), QStringLiteral("Raw breaks"));
    // The category added last wins the plain lookup.
    QCOMPARE(model->getCategoryIndex(Category::Break), -2);
    QCOMPARE(model->getCategoryIndexWithLevel(Category::Break, Level::Accepted), -1);
    // Here -1 means that there is no overtime category, whereas the expectation just before it
    // gets -1 as the real id of the accepted break category. The number alone cannot tell these
    // answers apart.
    QCOMPARE(model->getCategoryIndex(Category::Overtime), -1);

    const QModelIndex breaks = model->addColumnItem(Type::Breaks, Level::Accepted, accepted);
    const QModelIndex paid = model->addColumnItem(Type::PaidBreaks, Level::Raw, 0, raw);
    QCOMPARE(model->item(breaks)->auxData(), 0);
    QCOMPARE(model->item(paid)->auxData(), 1);
    QCOMPARE(model->getReportColumnForItem(model->item(paid)).columnType_, Type::PaidBreaks);
    QCOMPARE(model->getReportColumnForItem(model->item(paid)).reportLevel_, Level::Raw);
    // The level is part of the key: the same type is found on Raw and missing on Accepted.
    QCOMPARE(model->getColumnIndex(Type::PaidBreaks, Level::Raw, 0), 1);
    QCOMPARE(model->getColumnIndex(Type::PaidBreaks, Level::Accepted, 0), -1);

    // Frees id 0. The column added next must nevertheless get 2, because an id held from earlier
    // could otherwise point to a different column.
    model->removeColumnType(Type::Breaks, Level::Accepted, 0);
    QCOMPARE(model->getColumnIndex(Type::Breaks, Level::Accepted, 0), -1);
    QVERIFY(!rowOf(*model, 0).isValid());
    QCOMPARE(model->item(model->addColumnItem(Type::FixBreak, Level::Accepted, accepted))->auxData(), 2);
    // The same column added again is found at its latest row.
    QCOMPARE(model->item(model->addColumnItem(Type::PaidBreaks, Level::Raw, 0, accepted))->auxData(), 3);
    // Paid breaks on Raw now exist twice, as row 1 under the raw category and as row 3 under the
    // accepted one. The lookup keeps one id per key, and the later addition has replaced 1 with 3.
    QCOMPARE(model->getColumnIndex(Type::PaidBreaks, Level::Raw, 0), 3);

    // Removing a category takes its columns along: row 1 was a child of -2 and is gone as well.
    model->removeCategory(-2, Category::Break);
    QVERIFY(!rowOf(*model, -2).isValid());
    QVERIFY(!rowOf(*model, 1).isValid());
    QCOMPARE(model->getCategoryIndex(Category::Break), -1);
    // The lookup by level still answers -2 although that row no longer exists. An id from it has
    // to be turned into a row and checked before use, as categoryRow does.
    QCOMPARE(model->getCategoryIndexWithLevel(Category::Break, Level::Raw), -2);
    QCOMPARE(model->item(model->addCategoryItem(Category::Break, Level::Raw, {}, 0))->auxData(), -3);
}

void WorktimeColumnSelectorModelTest::removingAnAbsentCategoryKeepsTheFirst()
{
    Installation f;
    // Without raw data there is no violation category; the first category
    // row (rest days, id -1) shares its id with the lookup's "none".
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    // The rest-day category is the first one added, so -1 is its real id, while the same answer
    // for violations on the next line means "none".
    QCOMPARE(model->getCategoryIndex(Category::RestDay), -1);
    QCOMPARE(model->getCategoryIndex(Category::Violation), -1);
    // This counts top-level rows only, so a removed category lowers it by one however many columns
    // it held.
    const int rows = model->rowCount();
    // The id passed here is -1, which is a live row of another category. The call must compare the
    // category argument with that row and leave it alone; going by the id would delete the rest
    // days.
    model->removeCategory(model->getCategoryIndex(Category::Violation), Category::Violation);
    QCOMPARE(model->rowCount(), rows);
    QVERIFY(categoryRow(*model, Category::RestDay, Level::None).isValid());
    QVERIFY(columnRow(*model, Type::RestTime, Level::Accepted).isValid());

    // The same id with the matching category does remove the row, and the rest-time column under
    // it goes too.
    model->removeCategory(model->getCategoryIndex(Category::RestDay), Category::RestDay);
    QCOMPARE(model->rowCount(), rows - 1);
    QVERIFY(!columnRow(*model, Type::RestTime, Level::Accepted).isValid());
}

void WorktimeColumnSelectorModelTest::defaultSelectionOfTheFullForm()
{
    Installation f;
    const auto factory = WorktimeColumnSelectorModelFactory::getInstance();
    QCOMPARE(WorktimeColumnSelectorModelFactory::getInstance(), factory);
    // This overload takes no level list, which makes the factory offer all levels and check the
    // default columns. The four types expected below are given in report order.
    const ModelPtr model(factory->createModel(f.manager, workingDays, nullptr, Model::WithoutUserData));
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Arrival, Type::Leave, Type::Attendance, Type::Worktime}));
    // The default selection is made on the accepted level alone, although the tree offers the
    // others too.
    for (const ReportColumn& column : model->getSelectedColumns()) {
        QCOMPARE(column.reportLevel_, Level::Accepted);
        QCOMPARE(column.workdayMask_, workingDays);
    }
    QVERIFY(model->hasSelectedColumnOnLevel(Level::Accepted));
    QVERIFY(!model->hasSelectedColumnOnLevel(Level::Raw));
}

void WorktimeColumnSelectorModelTest::columnOrderFollowsCheckingAndExchanges()
{
    Installation f;
    const ModelPtr model = defaultTree(f, Model::AllLevels);
    QVERIFY(model->getSelectedColumns().isEmpty());
    // Counts announcements from here on. The expected totals below show which operations announce
    // a change and which stay silent.
    QSignalSpy changed(model.get(), &Model::onColumnsChanged);

    // The default order is in force before anything is checked.
    check(*model, Type::Worktime);
    // Arrival is checked second and still comes out first, so the order of checking does not
    // matter for columns that the default order already contains.
    check(*model, Type::Arrival);
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Arrival, Type::Worktime}));

    // The order functions work on items, not on indexes. Both items are fetched once and reused,
    // which holds because this test never removes their rows.
    const auto worktime = model->item(columnRow(*model, Type::Worktime, Level::Accepted));
    const auto arrival = model->item(columnRow(*model, Type::Arrival, Level::Accepted));
    model->changeOrderFn()(worktime, arrival);
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Worktime, Type::Arrival}));
    // The two checks announced nothing and the exchange announced once. With a selector attached
    // through initColumnOrdering checks do announce, see selectorListFollowsTheColumnOrder.
    QCOMPARE(changed.count(), 1);

    // A column chosen but not yet recorded comes first, until the list is rebuilt.
    check(*model, Type::LateArrival);
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::LateArrival, Type::Worktime, Type::Arrival}));
    // Rebuilding records the checked columns that have no place yet and puts them behind the known
    // ones. Late arrival therefore moves from the front to the end, and the rebuild announces the
    // change, bringing the count to 2.
    model->buildOrderFn()();
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Worktime, Type::Arrival, Type::LateArrival}));
    QCOMPARE(changed.count(), 2);

    // A category row has no place in the order: nothing moves, nothing is announced.
    const auto category = model->item(categoryRow(*model, Category::Break, Level::Accepted));
    model->changeOrderFn()(category, arrival);
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Worktime, Type::Arrival, Type::LateArrival}));
    QCOMPARE(changed.count(), 2);

    // Unchecked columns keep their place and take it again when checked.
    model->setColumnChecked(model->getReportColumnForItem(worktime), false);
    // Worktime disappears from the selection but not from the order. Checking it again below
    // brings it back to the front rather than to the end.
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Arrival, Type::LateArrival}));
    check(*model, Type::Worktime);
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Worktime, Type::Arrival, Type::LateArrival}));
}

// Follows a choice through the whole chain: checked columns, stored array, saved filter, JSON,
// back to an array, and into a tree built from different data. Order, entity and custom header
// have to survive, and a column whose entity is gone has to drop out without disturbing the
// others.
void WorktimeColumnSelectorModelTest::storedChoiceRoundTripsThroughASavedFilter()
{
    Installation before;
    before.activityCode(5, QStringLiteral("Site visit"));
    before.activityCode(7, QStringLiteral("Training"));
    const ModelPtr model = defaultTree(before, {Level::Accepted});
    // Code 7 is recorded before code 5, against the order in which they were created. The stored
    // order 7, 5 can then only come from the recorded order and not from the ids or the tree.
    check(*model, Type::ActivityCodeTime, Level::Accepted, 7);
    model->buildOrderFn()();
    check(*model, Type::ActivityCodeTime, Level::Accepted, 5);
    model->buildOrderFn()();
    check(*model, Type::Worktime);
    check(*model, Type::Breaks);
    // The column is a copy, so the header set on it reaches the model only through
    // updateCustomColumnHeader.
    ReportColumn visits =
        model->getReportColumnForItem(model->item(columnRow(*model, Type::ActivityCodeTime, Level::Accepted, 5)));
    visits.customHeader_ = QStringLiteral("Visits");
    model->updateCustomColumnHeader(visits);

    // Breaks was never recorded in the order, so it leads.
    const db::WorktimeColumnArray array = model->getCheckedItemsInArray();
    // Worktime has a place in the default order, and the two codes were recorded behind it by the
    // rebuilds. That gives breaks, worktime, code 7, code 5, so positions 2 and 3 below are
    // Training and Site visit.
    QCOMPARE(storedTypes(array),
             (QList<Type>{Type::Breaks, Type::Worktime, Type::ActivityCodeTime, Type::ActivityCodeTime}));
    QCOMPARE(*array.getColumns().at(2).getAssociatedEntityId(), 7);
    QCOMPARE(*array.getColumns().at(3).getCustomHeader(), QStringLiteral("Visits"));
    // A column without a header of its own stores none at all, not an empty text.
    QVERIFY(!array.getColumns().at(2).getCustomHeader());
    // The row id of the tree that wrote the array is stored along with the column. It means
    // nothing in another tree, which the second half of the test relies on.
    QCOMPARE(*array.getColumns().at(0).getAuxData(), model->getColumnIndex(Type::Breaks, Level::Accepted, 0));

    // The parts are filled from the inside out, so that each is complete when it is handed to the
    // next: array, report columns, filter, saved filter.
    db::SavedFilterFilter_ReportColumns columns(0);
    columns.setColumns(array);
    db::SavedFilterFilter filter(0);
    filter.setReportColumns(columns);
    auto saved = std::make_shared<db::SavedFilter>();
    saved->setFilter(filter);
    // entityFromJson returns the general entity type. The cast gives null if the JSON came back as
    // another kind of entity, and the check that follows stops the test before the pointer is
    // used.
    const auto loaded =
        std::dynamic_pointer_cast<db::SavedFilter>(db::EntityJson::entityFromJson(db::EntityJson::toJson(saved)));
    QVERIFY(loaded);
    // The array is copied out, so the rest of the test does not depend on the loaded entity. The
    // chain dereferences optional parts that the steps above have all set.
    const db::WorktimeColumnArray restored = *loaded->getFilter()->getReportColumns()->getColumns();

    // Training was deleted since: its column is left out, and the row ids the
    // array stored no longer match this tree.
    Installation after;
    after.activityCode(5, QStringLiteral("Site visit"));
    const ModelPtr reloaded = defaultTree(after, {Level::Accepted});
    // Checked before the array is applied: if the ids happened to agree, the test could not tell
    // whether columns are found by type, level and entity or by the stored row id.
    QVERIFY(reloaded->getColumnIndex(Type::Breaks, Level::Accepted, 0) != *restored.getColumns().at(0).getAuxData());
    reloaded->setCheckedItemsFromArray(restored);
    const auto selected = reloaded->getSelectedColumns();
    QCOMPARE(selectedTypes(*reloaded), (QList<Type>{Type::Breaks, Type::Worktime, Type::ActivityCodeTime}));
    // Of four stored columns three are left. Code 5 has moved up from position 3 to 2 and kept its
    // header.
    QCOMPARE(selected.at(2).additionalData_, 5);
    QCOMPARE(selected.at(2).customHeader_, QStringLiteral("Visits"));
    QCOMPARE(selected.at(2).getHeaderName(ReportColumn::HeaderStyle::Normal, false), QStringLiteral("Visits"));
    // The tree keeps the standard title.
    const QString shown = reloaded->data(columnRow(*reloaded, Type::ActivityCodeTime, Level::Accepted, 5)).toString();
    QVERIFY2(shown.contains(QStringLiteral("Site visit")) && shown != QStringLiteral("Visits"), qPrintable(shown));
    // Storing the restored choice again gives the same sequence, so loading and saving without a
    // change does not reorder the report.
    QCOMPARE(storedTypes(reloaded->getCheckedItemsInArray()), selectedTypes(*reloaded));
}

void WorktimeColumnSelectorModelTest::absentColumnListIsRefused()
{
    Installation f;
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    // One column is checked beforehand so that the last line can show that the refused call left
    // the selection untouched. The exception has to be thrown before anything is unchecked.
    check(*model, Type::Worktime);
    try {
        model->setCheckedItemsFromArray(db::WorktimeColumnArray(0));
        // Reached only if no exception was thrown. QFAIL records the failure and leaves the test
        // function.
        QFAIL("an array without its column list was accepted");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid null list access"));
    }
    QCOMPARE(selectedTypes(*model), QList<Type>{Type::Worktime});
}

void WorktimeColumnSelectorModelTest::emptyFunctionsAreGuarded()
{
    Installation f;
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    check(*model, Type::Arrival);
    check(*model, Type::Worktime);
    const auto worktime = model->item(columnRow(*model, Type::Worktime, Level::Accepted));
    const auto arrival = model->item(columnRow(*model, Type::Arrival, Level::Accepted));
    QSignalSpy changed(model.get(), &Model::onColumnsChanged);
    // A missing item in either position makes the exchange a no-op that is not announced, as the
    // count of 0 confirms.
    model->changeOrderFn()(nullptr, arrival);
    model->changeOrderFn()(worktime, nullptr);
    QCOMPARE(changed.count(), 0);
    // Two missing items compare as equal.
    QCOMPARE(model->columnSorterFn()(nullptr, nullptr), 0);
    // Puts worktime ahead of arrival, the reverse of the default order. Without this exchange the
    // expectation below would hold for an untouched order too and prove nothing.
    model->changeOrderFn()(worktime, arrival);

    // Without a sorter the stored form follows the column order, not the tree.
    QCOMPARE(storedTypes(model->getCheckedItemsInArray(Model::ItemSorter())),
             (QList<Type>{Type::Worktime, Type::Arrival}));

    // An initializer slot left empty adds nothing and breaks nothing.
    WorktimeColumnSelectorModelFactory factory;
    // The factory accepts the empty slot and has to skip it when it builds a model. It is a fresh
    // factory without the default initializer, hence the tree without rows.
    factory.addInitializer(nullptr);
    const ModelPtr empty(factory.createModel(f.manager, workingDays, nullptr, Model::WithoutUserData));
    QCOMPARE(empty->rowCount(), 0);
    QVERIFY(empty->getSelectedColumns().isEmpty());
}

void WorktimeColumnSelectorModelTest::selectorListFollowsTheColumnOrder()
{
    Installation f;
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    // The option adds the second list that shows the checked columns. The test finds that list by
    // its object name further down.
    EntitySelector selector(model.get(), QStringLiteral("Columns"), EntitySelector::WithSelectionList);
    // Connects the model's order with the selector and has to happen before the first check. From
    // then on a checked column is recorded at once, whereas without a selector it waits for
    // buildOrderFn.
    model->initColumnOrdering(&selector);
    QSignalSpy changed(model.get(), &Model::onColumnsChanged);
    check(*model, Type::LateArrival);
    check(*model, Type::Worktime);
    check(*model, Type::Arrival);
    // At least one announcement per check is required. The exact number is left open because a
    // single check may announce more than once.
    QVERIFY(changed.count() >= 3);

    const auto* list = selector.findChild<QListView*>(QStringLiteral("selectedEntityList"));
    QVERIFY(list && list->model());
    // Reads the titles anew on each call, so the same lambda serves before and after the move.
    // Everything from the first " (" on is cut off: "A (B)" becomes "A".
    const auto shown = [&] {
        QStringList titles;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            // The list adds the ancestry in parentheses.
            titles << list->model()->index(row, 0).data().toString().section(QStringLiteral(" ("), 0, 0);
        return titles;
    };
    const auto title = [&](Type type) { return model->data(columnRow(*model, type, Level::Accepted)).toString(); };
    // Late arrival was recorded when it was checked: behind the default columns.
    QCOMPARE(shown(), (QStringList{title(Type::Arrival), title(Type::Worktime), title(Type::LateArrival)}));
    // The model agrees with the list. In columnOrderFollowsCheckingAndExchanges the same late
    // arrival leads the selection, because no selector recorded it there.
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Arrival, Type::Worktime, Type::LateArrival}));

    // Moving a row in the list exchanges the two columns in the report order.
    auto* proxy = qobject_cast<EntitySelectorProxyModel*>(list->model());
    QVERIFY(proxy);
    // Rows 0 and 1 are arrival and worktime. The exchange arrives in the model's order
    // immediately, while the list is read again only after the rebuild below.
    proxy->swapItems(proxy->index(0, 0), proxy->index(1, 0));
    QCOMPARE(selectedTypes(*model), (QList<Type>{Type::Worktime, Type::Arrival, Type::LateArrival}));
    selector.rebuildSortableList();
    QCOMPARE(shown(), (QStringList{title(Type::Worktime), title(Type::Arrival), title(Type::LateArrival)}));
}

// The second column says whether the checked set counts as showing a balance. Columns that show a
// change of the balance do not count; the balance itself, the interval total and the remaining
// time do.
void WorktimeColumnSelectorModelTest::balanceAndLevelQueries_data()
{
    QTest::addColumn<QList<Type>>("checked");
    QTest::addColumn<bool>("balance");

    QTest::newRow("balance change alone") << QList<Type>{Type::BalanceDelta} << false;
    QTest::newRow("base balance change alone") << QList<Type>{Type::BaseBalanceDelta, Type::Worktime} << false;
    QTest::newRow("balance") << QList<Type>{Type::BalanceDelta, Type::Balance} << true;
    QTest::newRow("interval total") << QList<Type>{Type::TotalWorktimeInInterval} << true;
    QTest::newRow("remaining time") << QList<Type>{Type::RemainingTime} << true;
}

void WorktimeColumnSelectorModelTest::balanceAndLevelQueries()
{
    QFETCH(QList<Type>, checked);
    QFETCH(bool, balance);
    Installation f;
    const ModelPtr model = defaultTree(f, Model::AllLevels);
    for (const Type type : checked) {
        // Guards the rows that expect false: if the column were missing from the tree, checking it
        // would select nothing and the expectation would be met for the wrong reason.
        QVERIFY(columnRow(*model, type, Level::Accepted).isValid());
        check(*model, type);
    }
    QCOMPARE(model->hasBalanceColumnSelected(), balance);
    QVERIFY(model->hasSelectedColumnOnLevel(Level::Accepted));
    QVERIFY(!model->hasSelectedColumnOnLevel(Level::Raw));
    // Checking one raw column changes the answer for Raw alone. Attendance is offered in this tree
    // as well, but nothing is checked on it.
    check(*model, Type::Worktime, Level::Raw);
    QVERIFY(model->hasSelectedColumnOnLevel(Level::Raw));
    QVERIFY(!model->hasSelectedColumnOnLevel(Level::Attendance));
}

void WorktimeColumnSelectorModelTest::factoryRunsItsInitializersInOrder()
{
    Installation f;
    const auto recorder = std::make_shared<RecordingInitializer>();
    // Works on a copy, because an initializer added to the process-wide factory would stay there
    // for all later tests. The copy brings the default initializer along, so the recorder becomes
    // the second in line.
    WorktimeColumnSelectorModelFactory withDefault(*WorktimeColumnSelectorModelFactory::getInstance());
    withDefault.addInitializer(recorder);
    const ModelPtr full(withDefault.createModel(f.manager, workingDays, nullptr, Model::WithoutUserData));
    const ModelPtr summable(withDefault.createModel(f.manager, workingDays, Model::SummableColumnsOnly, {Level::Raw},
                                                    nullptr, Model::WithoutUserData));
    QCOMPARE(recorder->calls.size(), 2);
    // The short overload passes on all levels and no restriction to summable columns. The long one
    // passes its arguments as given.
    QCOMPARE(recorder->calls.at(0).first, Model::AllLevels);
    QCOMPARE(recorder->calls.at(0).second, Model::AnyColumn);
    QCOMPARE(recorder->calls.at(1).first, QList<Level>{Level::Raw});
    QCOMPARE(recorder->calls.at(1).second, Model::SummableColumnsOnly);
    // It ran after the default tree was built.
    QVERIFY(recorder->rowsBefore > 0);
    // A model created with a level list starts without a default selection.
    QVERIFY(summable->getSelectedColumns().isEmpty());

    // The process-wide factory holds one default initializer, and a copy does
    // not add to it.
    const ModelPtr plain(WorktimeColumnSelectorModelFactory::getInstance()->createModel(
        f.manager, workingDays, {Level::Raw}, nullptr, Model::WithoutUserData));
    // The recorder was not called again, so the addition stayed in the copy.
    QCOMPARE(recorder->calls.size(), 2);
    const QString restDays = ReportColumn::getReportColumnCategoryName(Category::RestDay, 0, nullptr);
    // The -1 asks for all hits and the search stays on the top level. Exactly one rest-day heading
    // means that the default initializer ran once; a second one in the factory would have built
    // the heading twice.
    QCOMPARE(plain->match(plain->index(0, 0), Qt::DisplayRole, restDays, -1, Qt::MatchExactly).size(), 1);

    // A moved-from factory has no initializers left.
    WorktimeColumnSelectorModelFactory moved(std::move(withDefault));
    // The moved-from factory is used on purpose: it must still be able to create a model, only
    // without rows.
    const ModelPtr emptied(withDefault.createModel(f.manager, workingDays, nullptr, Model::WithoutUserData));
    QCOMPARE(emptied->rowCount(), 0);
    const ModelPtr again(moved.createModel(f.manager, workingDays, nullptr, Model::WithoutUserData));
    // One more call than before. The recorder went along with the move, and the emptied factory
    // did not run it; otherwise the count would be 4.
    QCOMPARE(recorder->calls.size(), 3);
}

// Each step changes the tree or its checks and looks up its rows when it runs. An index taken in
// advance would be invalid once an earlier step had removed or added rows.
void WorktimeColumnSelectorModelTest::proxyFollowsTreeChanges_data()
{
    QTest::addColumn<QList<Step>>("steps");

    const Step removeBreaks = [](Model& m) { m.removeCategory(m.getCategoryIndex(Category::Break), Category::Break); };
    const Step removeWorktime = [](Model& m) { m.removeColumnType(Type::Worktime, Level::Accepted, 0); };
    const Step addUnderRestDay = [](Model& m) {
        m.addColumnItem(Type::CalendarNotes, Level::Accepted, 0,
                        m.indexOfAuxItem(m.getCategoryIndex(Category::RestDay)));
    };
    const Step addCategory = [](Model& m) {
        const QModelIndex extra = m.addCategoryItem(Category::Zentop, Level::Accepted, {}, 0);
        m.addColumnItem(Type::ZentopProjectTime, Level::Accepted, 0, extra);
    };
    // Used twice in the first row: the second time the worktime column is gone, and the default
    // selection has to cope with a column it would normally check.
    const Step defaults = [](Model& m) { m.setDefaultSelection(); };
    // Checks through the category row instead of a single column, so that removeBreaks afterwards
    // has to take away a category that is checked.
    const Step checkBreaks = [](Model& m) {
        m.setChecked(m.indexOfAuxItem(m.getCategoryIndex(Category::Break)), true);
    };

    QTest::newRow("check, then remove a checked column") << QList<Step>{defaults, removeWorktime, defaults};
    QTest::newRow("remove a checked category") << QList<Step>{checkBreaks, removeBreaks, defaults};
    QTest::newRow("add rows after checking") << QList<Step>{defaults, addUnderRestDay, addCategory, checkBreaks};
    QTest::newRow("everything") << QList<Step>{addCategory,     checkBreaks,  removeWorktime,
                                               addUnderRestDay, removeBreaks, defaults};
}

void WorktimeColumnSelectorModelTest::proxyFollowsTreeChanges()
{
    QFETCH(QList<Step>, steps);
    Installation f;
    // One activity code and one day-off type give the categories that depend on entities something
    // to list, so the tree has more levels for the proxy to follow.
    f.activityCode(5);
    f.dayOffType(8);
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    QSortFilterProxyModel proxy;
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setSourceModel(model.get());
    proxy.sort(0);
    // Both testers listen to the signals of their model and verify its structure on every change,
    // reporting a violation as a test failure. They watch source and proxy separately, so a wrong
    // signal can be traced to the side that sent it.
    QAbstractItemModelTester sourceTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const Step& step : steps) {
        step(*model);
        // No filter text is set, so the proxy has to keep every top-level row, whatever was added
        // or removed.
        QCOMPARE(proxy.rowCount(), model->rowCount());
        // The proxy shows exactly the checked rows that the model reports.
        int checkedShown = 0;
        // A std::function rather than auto, because the lambda calls itself by name. Only checked
        // rows without children are counted; a category that holds columns would otherwise count
        // in addition to them.
        const std::function<void(const QModelIndex&)> count = [&](const QModelIndex& parent) {
            for (int row = 0; row < proxy.rowCount(parent); ++row) {
                const QModelIndex index = proxy.index(row, 0, parent);
                if (proxy.rowCount(index) == 0 && index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    ++checkedShown;
                count(index);
            }
        };
        count({});
        QCOMPARE(checkedShown, model->getCheckedItems(true).size());
    }
}

// --- The default tree ----------------------------------------------------------------

void WorktimeColumnSelectorModelTest::topLevelOrder()
{
    Installation f;
    const ModelPtr model(WorktimeColumnSelectorModelFactory::getInstance()->createModel(f.manager, workingDays, nullptr,
                                                                                        Model::WithUserData));
    QList<int> expected;
    for (const Type type : ReportColumn::getReportLevelIndependentColumnTypes()) {
        // These four are level-independent as well but do not appear as rows of their own, so the
        // expectation leaves them out. In other respects the tree has to follow the order of
        // getReportLevelIndependentColumnTypes.
        if (type != Type::Username && type != Type::UserData && type != Type::Date && type != Type::DayOfWeek)
            expected << model->getColumnIndex(type, Level::None, 0);
    }
    // Has to stand before the categories are appended: up to here -1 can only mean a missing
    // column, while the rest-day category added next may itself have the id -1.
    QVERIFY(!expected.contains(-1));
    expected << model->getCategoryIndexWithLevel(Category::RestDay, Level::None)
             << model->getCategoryIndexWithLevel(Category::Raw, Level::Raw)
             << model->getCategoryIndexWithLevel(Category::Accepted, Level::Accepted)
             << model->getCategoryIndexWithLevel(Category::Attendance, Level::Attendance)
             << model->getCategoryIndexWithLevel(Category::UserData, Level::Accepted);
    QCOMPARE(childIds(*model, {}), expected);
    // Comparing ids does not prove which category is meant, so the title of the last row is
    // checked too.
    QCOMPARE(model->data(rowOf(*model, expected.last())).toString(),
             ReportColumn::getReportColumnCategoryName(Category::UserData, 0, nullptr));
}

// With a single level the categories of Raw or Accepted move to the top and the level heading is
// left out. With several levels each one gets a heading and its categories sit beneath it.
// Attendance keeps its heading even alone.
void WorktimeColumnSelectorModelTest::categoriesPerLevel_data()
{
    QTest::addColumn<QList<Level>>("levels");
    // Carried as a number and cast to Model::SummableRequirements in the test; the row that asks
    // for summable columns only passes 1.
    QTest::addColumn<int>("summable");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // "<category>@<level>"; a category at the top level is named with "top:".
    QTest::newRow("raw alone") << QList<Level>{Level::Raw} << 0
                               << QStringList{"top:Break@Raw", "top:Violation@Raw", "top:ActivityCodeCount@Raw"}
                               << QStringList{"Raw@Raw", "Overtime@Raw", "Allowance@Raw", "Balance@Raw",
                                              "OvertimeSchedule@Raw"};
    QTest::newRow("accepted alone") << QList<Level>{Level::Accepted} << 0
                                    << QStringList{"top:Overtime@Accepted", "top:OvertimeSchedule@Accepted",
                                                   "top:Allowance@Accepted", "top:Balance@Accepted"}
                                    << QStringList{"Accepted@Accepted", "Violation@Accepted"};
    // Both headings are at the top, and the same category exists once under each. This is why the
    // lookup needs the level.
    QTest::newRow("raw and accepted") << QList<Level>{Level::Raw, Level::Accepted} << 0
                                      << QStringList{"top:Raw@Raw", "top:Accepted@Accepted", "Break@Raw",
                                                     "Break@Accepted", "Balance@Accepted"}
                                      << QStringList{"Attendance@Attendance"};
    QTest::newRow("attendance alone") << QList<Level>{Level::Attendance} << 0
                                      << QStringList{"top:Attendance@Attendance", "Overtime@Attendance",
                                                     "Allowance@Attendance", "ActivityCode@Attendance"}
                                      << QStringList{"ActivityCodeCount@Attendance", "Balance@Attendance",
                                                     "Violation@Attendance"};
    QTest::newRow("summable only") << WorktimeColumnSelectorModel::AllLevels << 1
                                   << QStringList{"Overtime@Accepted", "Break@Raw"}
                                   << QStringList{"Balance@Accepted", "Balance@Raw", "Balance@Attendance"};
}

void WorktimeColumnSelectorModelTest::categoriesPerLevel()
{
    QFETCH(QList<Level>, levels);
    QFETCH(int, summable);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Installation f;
    f.activityCode(5);
    // One type of each kind, so that the overtime and allowance categories have a reason to exist.
    // Without them a key listed as absent would be missing for lack of data and not because of its
    // level.
    f.overtimeType(11, db::OvertimeTypeKind::Overtime);
    f.overtimeType(12, db::OvertimeTypeKind::Allowance);
    const ModelPtr model = defaultTree(f, levels, Model::SummableRequirements(summable));
    // Translates the names used in the table. A category that appears there in a new key has to be
    // added here.
    const QMap<QString, Category> categoryNames{{"Break", Category::Break},
                                                {"Violation", Category::Violation},
                                                {"ActivityCode", Category::ActivityCode},
                                                {"ActivityCodeCount", Category::ActivityCodeCount},
                                                {"Raw", Category::Raw},
                                                {"Accepted", Category::Accepted},
                                                {"Attendance", Category::Attendance},
                                                {"Overtime", Category::Overtime},
                                                {"Allowance", Category::Allowance},
                                                {"Balance", Category::Balance},
                                                {"OvertimeSchedule", Category::OvertimeSchedule}};
    const QMap<QString, Level> levelNames{
        {"Raw", Level::Raw}, {"Accepted", Level::Accepted}, {"Attendance", Level::Attendance}};
    // Takes the key by value because it cuts off the prefix: "top:Break@Raw" becomes "Break@Raw"
    // and then "Break" and "Raw". The caller still needs the prefix to check the position.
    const auto find = [&](QString key) {
        key.remove(QStringLiteral("top:"));
        const QStringList parts = key.split('@');
        // A misspelt name would otherwise fall back to a default value in the map, and an "absent"
        // key could then pass without testing anything. The check works only in builds with
        // assertions enabled.
        Q_ASSERT(categoryNames.contains(parts.at(0)) && levelNames.contains(parts.at(1)));
        return categoryRow(*model, categoryNames.value(parts.at(0)), levelNames.value(parts.at(1)));
    };
    for (const QString& key : present) {
        const QModelIndex row = find(key);
        QVERIFY2(row.isValid(), qPrintable(key));
        // The prefix is a requirement in both directions: with it the row must have no parent,
        // without it the row must have one. For absent keys the position plays no part.
        if (key.startsWith(QStringLiteral("top:")))
            QVERIFY2(!row.parent().isValid(), qPrintable(key));
        else
            QVERIFY2(row.parent().isValid(), qPrintable(key));
    }
    for (const QString& key : absent)
        QVERIFY2(!find(key).isValid(), qPrintable(key));
}

void WorktimeColumnSelectorModelTest::attendanceLevelLeavesOutPerDayColumns()
{
    Installation f;
    f.activityCode(5);
    const ModelPtr model = defaultTree(f, {Level::Attendance, Level::Accepted});
    // Each type is checked on both levels of the same tree. Finding it on Accepted shows that it
    // is offered at all and that its absence on Attendance is due to the level.
    for (const Type type : {Type::Attendance, Type::IsAbsent, Type::FirstActivity, Type::LastActivity,
                            Type::UnaccountedActivities, Type::OvertimeStarts}) {
        QVERIFY(!columnRow(*model, type, Level::Attendance).isValid());
        QVERIFY(columnRow(*model, type, Level::Accepted).isValid());
    }
    QVERIFY(columnRow(*model, Type::Worktime, Level::Attendance).isValid());
    // For the same code the count is left out on the attendance level, while the time is kept.
    QVERIFY(!columnRow(*model, Type::ActivityCodeCount, Level::Attendance, 5).isValid());
    QVERIFY(columnRow(*model, Type::ActivityCodeCount, Level::Accepted, 5).isValid());
    QVERIFY(columnRow(*model, Type::ActivityCodeTime, Level::Attendance, 5).isValid());
}

void WorktimeColumnSelectorModelTest::summableOnlyKeepsSummableColumns()
{
    Installation f;
    f.overtimeType(11, db::OvertimeTypeKind::Overtime);
    // Two trees from the same data that differ only in the restriction, so every difference
    // between them comes from it.
    const ModelPtr all = defaultTree(f, {Level::Accepted});
    const ModelPtr summable = defaultTree(f, {Level::Accepted}, Model::SummableColumnsOnly);
    QVERIFY(summable->getSelectedColumns().isEmpty());
    // The full tree must offer every basic attendance column, the restricted one exactly those
    // that isColumnTypeSummable accepts. The expectation follows that function, so a new column
    // type needs no change here.
    for (const Type type : ReportColumn::getCategoryColumnTypes(Category::AttendanceBasics)) {
        QVERIFY(columnRow(*all, type, Level::Accepted).isValid());
        QCOMPARE(columnRow(*summable, type, Level::Accepted).isValid(), ReportColumn::isColumnTypeSummable(type));
    }
    // Level-independent texts stay, except the shift's own.
    QVERIFY(columnRow(*summable, Type::Profile, Level::None).isValid());
    QVERIFY(columnRow(*summable, Type::Department, Level::None).isValid());
    QVERIFY(!columnRow(*summable, Type::Shift, Level::None).isValid());
    QVERIFY(!columnRow(*summable, Type::ShiftCode, Level::None).isValid());
    QVERIFY(columnRow(*all, Type::Shift, Level::None).isValid());
    // Missing even in the unrestricted tree: the user name and the weekday are never offered as
    // rows, in line with the types left out in topLevelOrder.
    QVERIFY(!columnRow(*all, Type::Username, Level::None).isValid());
    QVERIFY(!columnRow(*all, Type::DayOfWeek, Level::None).isValid());
    // Overtime keeps its per-type columns; unsummable extras go.
    QVERIFY(columnRow(*summable, Type::Overtime, Level::Accepted, 11).isValid());
    QVERIFY(columnRow(*summable, Type::UnauthorizedOvertime, Level::Accepted).isValid());
}

void WorktimeColumnSelectorModelTest::overtimeKindsDecideTheirCategory()
{
    Installation f;
    f.overtimeType(11, db::OvertimeTypeKind::Overtime);
    f.overtimeType(12, db::OvertimeTypeKind::Allowance);
    f.overtimeType(13, db::OvertimeTypeKind::RestDayAllowance);
    f.overtimeType(14, db::OvertimeTypeKind::Balance);
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    const QModelIndex overtime = categoryRow(*model, Category::Overtime, Level::Accepted);
    const QModelIndex schedule = categoryRow(*model, Category::OvertimeSchedule, Level::Accepted);
    const QModelIndex allowance = categoryRow(*model, Category::Allowance, Level::Accepted);

    // The general overtime column, entity id 0, and the one for type 11 share a category. The
    // schedule columns of the same type go to a category of their own.
    QCOMPARE(columnRow(*model, Type::Overtime, Level::Accepted).parent(), overtime);
    QCOMPARE(columnRow(*model, Type::Overtime, Level::Accepted, 11).parent(), overtime);
    QCOMPARE(columnRow(*model, Type::ConvertedOvertime, Level::Accepted, 11).parent(), overtime);
    QCOMPARE(columnRow(*model, Type::OvertimeScheduleByType, Level::Accepted, 11).parent(), schedule);
    QCOMPARE(columnRow(*model, Type::OvertimeScheduleByType, Level::Accepted).parent(), schedule);
    QCOMPARE(columnRow(*model, Type::OvertimeViolation, Level::Accepted).parent(), schedule);
    // Both kinds of allowance use the column type Overtime with their own id, and only the parent
    // category sets them apart from real overtime. They get no converted and no schedule column.
    for (const int id : {12, 13}) {
        QCOMPARE(columnRow(*model, Type::Overtime, Level::Accepted, id).parent(), allowance);
        QVERIFY(!columnRow(*model, Type::ConvertedOvertime, Level::Accepted, id).isValid());
        QVERIFY(!columnRow(*model, Type::OvertimeScheduleByType, Level::Accepted, id).isValid());
    }
    // Type 14 is of the balance kind and gets none of the three columns that an overtime type
    // gets.
    for (const Type type : {Type::Overtime, Type::ConvertedOvertime, Type::OvertimeScheduleByType})
        QVERIFY(!columnRow(*model, type, Level::Accepted, 14).isValid());
    QVERIFY(model->data(columnRow(*model, Type::Overtime, Level::Accepted, 11))
                .toString()
                .contains(QStringLiteral("Overtime 11")));

    // Without overtime of kind 1 there is neither category.
    Installation allowancesOnly;
    // With an allowance as the only type, the allowance category must still appear. It does not
    // depend on the overtime categories being there.
    allowancesOnly.overtimeType(12, db::OvertimeTypeKind::Allowance);
    const ModelPtr other = defaultTree(allowancesOnly, {Level::Accepted});
    QVERIFY(!categoryRow(*other, Category::Overtime, Level::Accepted).isValid());
    QVERIFY(!categoryRow(*other, Category::OvertimeSchedule, Level::Accepted).isValid());
    QVERIFY(categoryRow(*other, Category::Allowance, Level::Accepted).isValid());
}

void WorktimeColumnSelectorModelTest::activityCodesAndTheirBreakCategories()
{
    Installation builtInOnly;
    // Code 2 is counted but gets neither a time column nor a break category, unlike codes 5 and 7
    // in the second half.
    builtInOnly.activityCode(2);
    const ModelPtr model = defaultTree(builtInOnly, {Level::Accepted});
    // A row count of 0 also proves that the category exists: for an invalid index the model would
    // return the number of its top-level rows.
    QCOMPARE(model->rowCount(categoryRow(*model, Category::ActivityCode, Level::Accepted)), 0);
    QCOMPARE(model->rowCount(categoryRow(*model, Category::BreaktimesByActivityCode, Level::Accepted)), 0);
    QVERIFY(columnRow(*model, Type::ActivityCodeCount, Level::Accepted, 2).isValid());
    QVERIFY(!columnRow(*model, Type::ActivityCodeTime, Level::Accepted, 2).isValid());

    Installation f;
    f.activityCode(5, QStringLiteral("Site visit"));
    f.activityCode(7, QStringLiteral("Training"));
    const ModelPtr codes = defaultTree(f, {Level::Accepted});
    const QModelIndex byCode = categoryRow(*codes, Category::BreaktimesByActivityCode, Level::Accepted);
    // Category ids count down, so the smaller of the two belongs to the category added last, and
    // that is the one the plain lookup must return.
    const QList<int> perCode = childIds(*codes, byCode);
    QCOMPARE(perCode.size(), 2);
    // The lookup names the category added last.
    QCOMPARE(codes->getCategoryIndex(Category::BreaktimeActivityCode),
             *std::min_element(perCode.begin(), perCode.end()));
    QStringList titles;
    for (const int id : perCode) {
        const QModelIndex category = rowOf(*codes, id);
        titles << codes->data(category).toString();
        // The code is derived from the title because the order of the two categories is not laid
        // down. Any title other than "Training" is taken for code 5; the comparison of the sorted
        // titles below catches a wrong one.
        const int code = titles.last() == QStringLiteral("Training") ? 7 : 5;
        for (const Type type : {Type::UnpaidBreaktimeByCode, Type::PaidBreaktimeByCode, Type::AuthorizedBreatimeByCode,
                                Type::UnauthorizedBreatimeByCode})
            QCOMPARE(columnRow(*codes, type, Level::Accepted, code).parent(), category);
    }
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("Site visit"), QStringLiteral("Training")}));
    QCOMPARE(codes->rowCount(categoryRow(*codes, Category::ActivityCodeCount, Level::Accepted)), 2);
}

// Without any day-off type the category is not left out. It stays under the rest days as an empty,
// disabled row with a note in its title, and a single type is enough to enable it and remove the
// note.
void WorktimeColumnSelectorModelTest::dayOffTypesAndTheirAbsence()
{
    Installation none;
    const ModelPtr empty = defaultTree(none, {Level::Accepted});
    const int id = empty->getCategoryIndex(Category::DayOffType);
    const QModelIndex category = rowOf(*empty, id);
    QCOMPARE(category.parent(), categoryRow(*empty, Category::RestDay, Level::None));
    QCOMPARE(empty->rowCount(category), 0);
    QVERIFY(empty->data(category).toString().endsWith(QStringLiteral(" (Not available)")));
    QVERIFY(!(empty->flags(category) & Qt::ItemIsEnabled));

    Installation f;
    f.dayOffType(8);
    const ModelPtr model = defaultTree(f, {Level::Accepted});
    const QModelIndex types = rowOf(*model, model->getCategoryIndex(Category::DayOffType));
    QVERIFY(!model->data(types).toString().endsWith(QStringLiteral(" (Not available)")));
    QVERIFY(model->flags(types) & Qt::ItemIsEnabled);
    // One day-off type yields both a time and a day column, told apart by type and joined by the
    // entity id 8.
    QCOMPARE(columnRow(*model, Type::DayOffTypeTime, Level::Accepted, 8).parent(), types);
    QCOMPARE(columnRow(*model, Type::DayOffDays, Level::Accepted, 8).parent(), types);
    // The rest-day columns are accepted-level columns under a level-free heading.
    QCOMPARE(columnRow(*model, Type::RestTime, Level::Accepted).parent(),
             categoryRow(*model, Category::RestDay, Level::None));
}

void WorktimeColumnSelectorModelTest::worktimeProfilesListTheirShifts()
{
    Installation f;
    f.profile(30, QStringLiteral("Day shifts"), {31, 32});
    const ModelPtr model = defaultTree(f, {Level::Raw});
    // The row of a profile is a category of its own below the shift heading, titled with the
    // profile's name. The lookup returns the category added last, which is unambiguous here
    // because there is only one profile.
    const QModelIndex profile = rowOf(*model, model->getCategoryIndex(Category::WorktimeProfile));
    QCOMPARE(model->data(profile).toString(), QStringLiteral("Day shifts"));
    QCOMPARE(profile.parent(), categoryRow(*model, Category::WorktimeInShift, Level::Raw));
    // The 12 rows are those for both shifts together; the loop below checks that each shift is
    // represented among them.
    QCOMPARE(model->rowCount(profile), 12);
    for (const int shift : {31, 32})
        QCOMPARE(columnRow(*model, Type::SumShiftDays, Level::Raw, shift).parent(), profile);
}

void WorktimeColumnSelectorModelTest::userDataColumns()
{
    Installation f;
    const ModelPtr without = defaultTree(f, {Level::Accepted});
    QCOMPARE(without->excludeUserData(), Model::WithoutUserData);
    // -1 means "none" here; the rest-day category, first in the tree, is the one that owns the
    // number.
    QCOMPARE(without->getCategoryIndex(Category::UserData), -1);

    const ModelPtr with = defaultTree(f, {Level::Accepted}, Model::AnyColumn, Model::WithUserData);
    QCOMPARE(with->excludeUserData(), Model::WithUserData);
    const QModelIndex category = categoryRow(*with, Category::UserData, Level::Accepted);
    int offered = 0;
    // Walks the enumeration by number up to and including Language, so it relies on values that
    // run on from 0 without gaps. The number doubles as the entity id of the column. Language
    // itself must not be offered, and neither may a column that isUserDataHidden names.
    for (int value = 0; value <= int(common::UserDataColumns::Language); ++value) {
        const auto column = static_cast<common::UserDataColumns>(value);
        const bool expected = column != common::UserDataColumns::Language && !ReportColumn::isUserDataHidden(column);
        const QModelIndex row = columnRow(*with, Type::UserData, Level::Accepted, value);
        QCOMPARE(row.isValid(), expected);
        if (expected) {
            QCOMPARE(row.parent(), category);
            QCOMPARE(with->data(row).toString(), ReportColumn::getUserDataName(column));
            ++offered;
        }
    }
    // Together with the loop this rules out extra rows: the category holds the expected columns
    // and nothing else.
    QCOMPARE(with->rowCount(category), offered);
    QVERIFY(offered < 27);
}

// Supplies main() with the application object that the widgets in the selector test need. The
// generated file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(WorktimeColumnSelectorModelTest)
#include "tst_WorktimeColumnSelectorModel.moc"
