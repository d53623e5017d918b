// The access map as the operator meets it: opened from the Access control
// menu of the real main window over the in-process backend, a cell changed
// through the grid's context menu and saved, judged by the store; and what
// the access-control facade takes and refuses for the map, and exports.
#include "MessageBoxAnswers.h"
#include "OverviewReading.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AccessMapPage.h"
#include "accesscontrol/AccessMapTableModel.h"
#include "accesscontrol/AccessMapWidget.h"
#include "accesscontrol/TimeProfileRulesOverview.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "models/CheckableEntityModel.h"
#include "widgets/EditorComponent.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace sarvik;
using fixtures::pickInNextMenu;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using db::AdminPrivilegeAccessLevel;

namespace {

const QString Viewer = QStringLiteral("viewer");
constexpr int Patience = 10000;
// Stored names a spreadsheet program would run as a formula.
const QString Formula = QStringLiteral("=HYPERLINK(\"x\")");

QString mapKey()
{
    return common::Privilege::of<common::IAccessMapPage>().getKey();
}

common::CallerContext callerContext()
{
    return client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
}

// Answers the next modal dialog once it is up: the filter dialog's name,
// or its first stored filter, then its accepting button.
void answerNextFilterDialog(const QString& name)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, name] {
        // The filter dialog itself: another window may be the active modal one.
        QDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<QDialog*>(top);
            if (candidate && candidate->isVisible()
                && candidate->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                && (candidate->findChild<QLineEdit*>(QStringLiteral("filterNameEdit"))
                    || candidate->findChild<QListView*>(QStringLiteral("listView"))))
                dialog = candidate;
        }
        if (!dialog)
            return;
        // The saved filters arrive after the dialog shows: act once they are there.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (name.isEmpty() && (!list || list->model()->rowCount() == 0))
            return;
        if (!name.isEmpty()) {
            dialog->findChild<QLineEdit*>(QStringLiteral("filterNameEdit"))->setText(name);
        } else {
            list->setCurrentIndex(list->model()->index(0, 0));
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* accept = buttons->button(name.isEmpty() ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        if (!accept->isEnabled())
            return;
        poll->stop();
        poll->deleteLater();
        QTest::mouseClick(accept, Qt::LeftButton);
    });
    poll->start();
}

// The subject tree, then the location tree: made in that order.
QList<client::core::CheckableEntityModel*> filterTrees(QWidget* widget)
{
    return widget->findChildren<client::core::CheckableEntityModel*>(QString(), Qt::FindDirectChildrenOnly);
}

QModelIndex itemOf(const client::core::CheckableEntityModel& model, db::EntityType type, int id,
                   const QModelIndex& parent = {})
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        const auto entity = model.getEntity(index);
        if (entity && entity->getType() == type && entity->getId() == id)
            return index;
        const QModelIndex inner = itemOf(model, type, id, index);
        if (inner.isValid())
            return inner;
    }
    return {};
}

// The section of the view's header with that text; -1 when none.
int sectionOf(const QTableView& view, Qt::Orientation orientation, const QString& text)
{
    const int count = orientation == Qt::Vertical ? view.model()->rowCount() : view.model()->columnCount();
    for (int i = 0; i < count; ++i) {
        if (view.model()->headerData(i, orientation).toString() == text)
            return i;
    }
    return -1;
}

// Selects exactly the cells named "<row header>@<column header>".
void selectCells(QTableView& view, const QStringList& cells)
{
    QItemSelection selection;
    for (const QString& cell : cells) {
        const QStringList parts = cell.split('@');
        const QModelIndex index = view.model()->index(sectionOf(view, Qt::Vertical, parts.at(0)),
                                                      sectionOf(view, Qt::Horizontal, parts.at(1)));
        QVERIFY2(index.isValid(), qPrintable(cell));
        selection.select(index, index);
    }
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace

class tst_AccessMapPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { program.closeMainWindow(); }

    void aCellChangedOnThePageIsStored();
    void aViewerSeesTheMapAndIsRefusedTheSave();
    void brokenSetsAreRefusedWithNothingStored_data();
    void brokenSetsAreRefusedWithNothingStored();
    void anUploadAskedForIsAnsweredOnceStored();
    void theExportWritesNamesAsText();
    void savedFiltersComeBackAfterReopening();
    void theOverviewFollowsTheSelection();
    void theOverviewFollowsAMenuEdit();
    void emptyGroupsAndZonesStayHiddenThroughFilters();
    void aGrantMadeElsewhereShowsAndWaitsForTheEditing();

private:
    // "<subject>@<location>:<profile>" of every stored privilege, sorted.
    QStringList storedPrivileges();
    int grant(int user, int zone, int profile);
    std::shared_ptr<DataSet> newPrivilege(int subject, int zone, int profile, int profiles = 1);

    fixtures::ScreenFixture screens{{{mapKey(), int(AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    int never = 0, always = 0, day = 0, ann = 0, hall = 0, lab = 0, staff = 0;
    fixtures::AllMessageBoxAnswers boxes{QMessageBox::Yes};
};

void tst_AccessMapPage::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Viewer, {{mapKey(), int(AdminPrivilegeAccessLevel::ReadAccess)}});
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    const auto profile = [&](const QString& name, int number) {
        auto p = std::static_pointer_cast<db::TimeProfile>(store.create(db::EntityType::TimeProfile));
        p->setName(name);
        p->setNumber(number);
        p->setColor(int(qRgb(200, 200, 200)));
        set->addEntities({p}, DataSet::createdTag + db::TimeProfile::typeName);
        return p;
    };
    const auto zone = [&](const QString& name) {
        auto z = std::static_pointer_cast<db::AccessZone>(store.create(db::EntityType::AccessZone));
        z->setName(name);
        set->addEntities({z}, DataSet::createdTag + db::AccessZone::typeName);
        return z;
    };
    // "Never" and "Always" are the ones the backend seeds on its first run.
    const auto builtIn = [&](int number) {
        for (const auto& stored : screens.stored<db::TimeProfile>()) {
            if (stored->getIsBuiltIn() && stored->getNumber() == number)
                return stored;
        }
        return std::shared_ptr<db::TimeProfile>();
    };
    const auto n = builtIn(0);
    const auto a = builtIn(1);
    QVERIFY(n && a);
    const auto d = profile(QStringLiteral("Day shift"), 2);
    const auto h = zone(QStringLiteral("Hall"));
    const auto l = zone(Formula);
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    auto group = std::static_pointer_cast<db::AccessGroup>(store.create(db::EntityType::AccessGroup));
    group->setName(QStringLiteral("Staff"));
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    store.persistDataSet(set);
    never = n->getId(), always = a->getId(), day = d->getId(), hall = h->getId(), lab = l->getId();
    ann = user->getId(), staff = group->getId();
    grant(ann, hall, always);
}

void tst_AccessMapPage::cleanupTestCase()
{
    program.stop();
}

int tst_AccessMapPage::grant(int user, int zone, int profile)
{
    auto set = newPrivilege(user, zone, profile);
    const auto ids = screens.store().persistDataSet(set);
    return ids.value(db::EntityType::AccessPrivilege).first();
}

std::shared_ptr<DataSet> tst_AccessMapPage::newPrivilege(int subject, int zone, int profile, int profiles)
{
    auto set = std::make_shared<DataSet>();
    auto privilege = std::make_shared<db::AccessPrivilege>(false, nullptr, -1);
    set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
    DataSet::RelationSet links{RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), subject, -1)};
    if (zone)
        links << RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), zone, -1);
    const QList<int> choices{profile, always, day};
    for (int i = 0; i < profiles; ++i)
        links << RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), choices.at(i), -1);
    set->addRelations(links, DataSet::createdTag);
    return set;
}

QStringList tst_AccessMapPage::storedPrivileges()
{
    const auto nameOf = [this](db::EntityType type, int id) {
        for (const auto& e : screens.storedEntities(type)) {
            if (e->getId() != id)
                continue;
            if (auto user = std::dynamic_pointer_cast<db::User>(e))
                return user->getDisplayName();
            if (auto group = std::dynamic_pointer_cast<db::AccessGroup>(e))
                return group->getName();
            if (auto zone = std::dynamic_pointer_cast<db::AccessZone>(e))
                return zone->getName();
            if (auto profile = std::dynamic_pointer_cast<db::TimeProfile>(e))
                return profile->getName();
        }
        return QStringLiteral("?");
    };
    QList<int> ids;
    for (const auto& p : screens.stored<db::AccessPrivilege>())
        ids << p->getId();
    const auto users = screens.storedRelated(db::HandleType::UserPrivilegesRelation_UserHandle, ids);
    const auto groups = screens.storedRelated(db::HandleType::AccessGroupPrivilegesRelation_AccessGroupHandle, ids);
    const auto zones = screens.storedRelated(db::HandleType::ZonePrivilegesRelation_ZoneHandle, ids);
    const auto profiles = screens.storedRelated(db::HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle, ids);
    QStringList out;
    for (const int id : ids) {
        const QString subject = users.contains(id) ? nameOf(db::EntityType::User, users.value(id).value(0))
                                                   : nameOf(db::EntityType::AccessGroup, groups.value(id).value(0));
        out << subject + '@' + nameOf(db::EntityType::AccessZone, zones.value(id).value(0)) + ':'
                + nameOf(db::EntityType::TimeProfile, profiles.value(id).value(0));
    }
    out.sort();
    return out;
}

void tst_AccessMapPage::aCellChangedOnThePageIsStored()
{
    const QStringList before = storedPrivileges();
    auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
    QVERIFY(page);
    auto* widget = dynamic_cast<client::AccessMapWidget*>(page->mapWidget());
    QVERIFY(widget);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() >= 2, Patience);
    // Ann, then Staff; Hall, then the zone with the formula name.
    QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Ann"));
    int hallColumn = -1;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Hall"))
            hallColumn = c;
    }
    QVERIFY(hallColumn >= 0);
    QCOMPARE(view->model()->index(0, hallColumn).data().toString(), QStringLiteral("Always"));

    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("access-map"));
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), Patience);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->mapWidget()->isEditorOpen(), Patience);

    // Staff at Hall gets the day shift: with only Staff's row editable, a
    // selection over the whole column leaves Ann's cell; then Ann's goes to never.
    const auto choose = [view](const QList<int>& rows, int column, const QString& entry) {
        view->selectionModel()->clearSelection();
        for (const int row : rows)
            view->selectionModel()->select(view->model()->index(row, column), QItemSelectionModel::Select);
        pickInNextMenu(entry);
        emit view->customContextMenuRequested(view->visualRect(view->model()->index(rows.first(), column)).center());
        return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, Patience);
    };
    widget->tableModel()->setRowFilter({{staff, int(db::EntityType::AccessGroup), 0, {}}});
    QVERIFY(choose({0, 1}, hallColumn, QStringLiteral("Day shift")));
    QCOMPARE(view->model()->index(0, hallColumn).data().toString(), QStringLiteral("Always"));
    widget->tableModel()->clearRowFilter();
    QVERIFY(choose({0}, hallColumn, QStringLiteral("(Never)")));
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(1, hallColumn).data().toString(), QStringLiteral("Day shift"),
                              Patience);
    QCOMPARE(view->model()->index(0, hallColumn).data().toString(), QStringLiteral("Never"));
    QVERIFY(widget->tableModel()->hasChanges());

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QStringList expected = before;
    expected.removeAll(QStringLiteral("Ann@Hall:Always"));
    expected << QStringLiteral("Staff@Hall:Day shift");
    expected.sort();
    QTRY_COMPARE_WITH_TIMEOUT(storedPrivileges(), expected, Patience);
    // The backend names the operator who saved the cell as its grantor; the
    // fixture's own privileges have none.
    QList<int> ids;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        ids << privilege->getId();
    QStringList grantors;
    const auto granted = screens.storedRelated(db::HandleType::AccessPrivilegeGrantorRelation_GrantorHandle, ids);
    for (const auto& admins : granted) {
        for (const auto& e : screens.storedEntities(db::EntityType::Administrator)) {
            if (admins.contains(e->getId()))
                grantors << std::static_pointer_cast<db::Administrator>(e)->getUsername();
        }
    }
    QCOMPARE(grantors, QStringList{fixtures::Clerk});
    QTRY_VERIFY_WITH_TIMEOUT(!page->mapWidget()->isEditorOpen(), Patience);
    // The stored map comes back with the new privilege, its id included.
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->index(1, hallColumn).data().toString() == QStringLiteral("Day shift")
                                 && !widget->tableModel()->hasChanges(),
                             Patience);
    // The menu is made afresh on every load: three profiles, a separator and "Revert".
    auto* menu = view->findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 5);

    // Put back for the other cases.
    const auto current = screens.stored<db::AccessPrivilege>();
    auto undo = std::make_shared<DataSet>();
    undo->addEntities(DataSet::EntitySet(current.begin(), current.end()),
                      DataSet::deletedTag + db::AccessPrivilege::typeName);
    screens.store().persistDataSet(undo);
    grant(ann, hall, always);
}

void tst_AccessMapPage::aViewerSeesTheMapAndIsRefusedTheSave()
{
    const QStringList before = storedPrivileges();
    auto* page = program.openLoadedPage<client::AccessMapPage>(Viewer, "Access control", "Access map");
    QVERIFY(page);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QTRY_VERIFY_WITH_TIMEOUT(view && view->model()->rowCount() >= 2, Patience);
    auto* editor = page->findChild<client::EditorComponent*>();
    QVERIFY(editor);
    QVERIFY(editor->isHidden());
    // The grid opens no menu for him.
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(0, 0)).center());
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
    // What the page would send, sent anyway.
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessMapPage(
                 newPrivilege(ann, lab, day), callerContext(), false, nullptr)),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(storedPrivileges(), before);
}

void tst_AccessMapPage::brokenSetsAreRefusedWithNothingStored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no location") << "no location";
    QTest::newRow("two time profiles") << "two profiles";
    QTest::newRow("two privileges for one cell") << "twice";
    QTest::newRow("a stored privilege rewritten") << "rewritten";
    QTest::newRow("another kind of record") << "group";
}

void tst_AccessMapPage::brokenSetsAreRefusedWithNothingStored()
{
    QFETCH(QString, kind);
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const QStringList before = storedPrivileges();
    std::shared_ptr<DataSet> set;
    if (kind == "no location")
        set = newPrivilege(ann, 0, day);
    else if (kind == "two profiles")
        set = newPrivilege(ann, lab, day, 2);
    else if (kind == "twice") {
        set = newPrivilege(ann, lab, day);
        auto second = std::make_shared<db::AccessPrivilege>(false, nullptr, -2);
        set->addEntities({second}, DataSet::createdTag + db::AccessPrivilege::typeName);
        set->addRelations({RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), ann, -2),
                           RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lab, -2),
                           RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), always, -2)},
                          DataSet::createdTag);
    } else if (kind == "rewritten") {
        set = std::make_shared<DataSet>();
        const auto stored = screens.stored<db::AccessPrivilege>().first();
        set->addEntities({stored}, DataSet::updatedTag + db::AccessPrivilege::typeName);
        set->addRelations({RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lab, stored->getId())},
                          DataSet::createdTag);
    } else {
        set = newPrivilege(ann, lab, day);
        auto group = std::static_pointer_cast<db::AccessGroup>(screens.store().create(db::EntityType::AccessGroup));
        group->setName(QStringLiteral("Sneaked"));
        set->addEntities({group}, DataSet::createdTag + db::AccessGroup::typeName);
    }
    const QString failure = failureOf(
        facade<common::IAccessControlAPIService>()->saveDataForAccessMapPage(set, callerContext(), false, nullptr));
    QVERIFY2(!failure.isEmpty(), "the set was taken");
    QCOMPARE(storedPrivileges(), before);
    QCOMPARE(screens.stored<db::AccessGroup>().size(), 1);
}

void tst_AccessMapPage::anUploadAskedForIsAnsweredOnceStored()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    const QStringList before = storedPrivileges();
    common::CallbackHolder holder;
    QList<common::UploadRequestResult> answers;
    const auto callback = common::Callback<common::UploadRequestResult>::create(
        &holder, [&answers](common::UploadRequestResult result) { answers << result; }, qApp);
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessMapPage(
                 newPrivilege(ann, lab, day), callerContext(), true, callback)),
             QString());
    // No controller is stored: nothing to upload, and the upload is done.
    QTRY_COMPARE(answers, QList<common::UploadRequestResult>{common::UploadRequestResult::Finished});
    QStringList expected = before;
    expected << QStringLiteral("Ann@") + Formula + QStringLiteral(":Day shift");
    expected.sort();
    QCOMPARE(storedPrivileges(), expected);

    // Taken back for the export's case.
    for (const auto& privilege : screens.stored<db::AccessPrivilege>()) {
        if (screens.storedRelated(db::HandleType::ZonePrivilegesRelation_ZoneHandle, {privilege->getId()})
                .value(privilege->getId())
                .value(0)
            == lab) {
            auto undo = std::make_shared<DataSet>();
            undo->addEntities({privilege}, DataSet::deletedTag + db::AccessPrivilege::typeName);
            screens.store().persistDataSet(undo);
        }
    }
}

void tst_AccessMapPage::theExportWritesNamesAsText()
{
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    // Only Ann and the formula zone, in that order; an unknown type is passed over.
    common::AccessMapHeaders subjects, locations;
    subjects.setHeaders({{ann, QStringLiteral("User")}, {staff, QStringLiteral("NoSuchType")}});
    locations.setHeaders({{lab, QStringLiteral("AccessZone")}, {hall, QStringLiteral("AccessZone")}});
    const auto file = resultOf(facade<common::IAccessControlAPIService>()->exportAccessMap(
        QDateTime(), common::ExportFormats(), subjects, locations, client::AccessMapPage::ExportTheme,
        callerContext()));
    const auto document = backend::XlsxDocument::fromBytes(file.data_);
    QCOMPARE(document.sheets.size(), 1);
    const auto& sheet = document.sheets.first();
    QCOMPARE(sheet.cell(1, 2).value.toString(), Formula);
    QVERIFY(!sheet.cell(1, 2).formula);
    QCOMPARE(sheet.cell(1, 3).value.toString(), QStringLiteral("Hall"));
    QCOMPARE(sheet.cell(2, 1).value.toString(), QStringLiteral("Ann"));
    QCOMPARE(sheet.cell(2, 2).value.toString(), QStringLiteral("Never"));
    QCOMPARE(sheet.cell(2, 3).value.toString(), QStringLiteral("Always"));
    QVERIFY(sheet.cell(3, 1).value.isNull());
}

// Staff at Hall saved as a named filter of the map with "Show empty
// zones/groups" off, the trees reset, the page opened afresh and the filter
// loaded again; a new window starts with the docked widget's filters.
void tst_AccessMapPage::savedFiltersComeBackAfterReopening()
{
    const auto open = [this] {
        auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
        auto* widget = page ? dynamic_cast<client::AccessMapWidget*>(page->mapWidget()) : nullptr;
        if (widget)
            (void)QTest::qWaitFor([widget] { return filterTrees(widget).size() == 2; }, Patience);
        return widget;
    };
    auto* widget = open();
    QVERIFY(widget);
    auto trees = filterTrees(widget);
    QCOMPARE(trees.size(), 2);
    const QModelIndex staffItem = itemOf(*trees[0], db::EntityType::AccessGroup, staff);
    const QModelIndex hallItem = itemOf(*trees[1], db::EntityType::AccessZone, hall);
    QVERIFY(staffItem.isValid() && hallItem.isValid());
    trees[0]->setChecked(staffItem, true);
    trees[1]->setChecked(hallItem, true);
    auto* showEmpty = widget->findChild<QCheckBox*>(QStringLiteral("emptyEntityChekbox"));
    showEmpty->setChecked(false);
    auto* view = widget->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QVERIFY(view->isRowHidden(0)); // Ann: only Staff is shown

    answerNextFilterDialog(QStringLiteral("Staff at the hall"));
    QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("saveFilterButton")), Qt::LeftButton);
    const auto storedFilter = [this] {
        for (const auto& filter : screens.stored<db::SavedFilter>()) {
            if (filter->getName() == QStringLiteral("Staff at the hall")
                && filter->getFilterType() == db::SavedFilterFilterType::AccessMap)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(storedFilter(), Patience);

    // A new window: the same checks as the docked widget.
    const auto mapWidgets = [] {
        QSet<client::AccessMapWidget*> all;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* map : top->findChildren<client::AccessMapWidget*>())
                all << map;
        }
        return all;
    };
    const auto before = mapWidgets();
    QTest::mouseClick(widget->findChild<QToolButton*>(QStringLiteral("openInNewWindowButton")), Qt::LeftButton);
    client::AccessMapWidget* external = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (auto* map : mapWidgets() - before) {
                if (filterTrees(map).size() == 2)
                    external = map;
            }
            return external != nullptr;
        }(),
        Patience);
    QTRY_COMPARE_WITH_TIMEOUT(filterTrees(external)[0]->getCheckedEntityIds(), QList<int>{staff}, Patience);
    QCOMPARE(filterTrees(external)[1]->getCheckedEntityIds(), QList<int>{hall});
    QVERIFY(!external->findChild<QCheckBox*>(QStringLiteral("emptyEntityChekbox"))->isChecked());
    external->window()->close();

    QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("resetFilterButton")), Qt::LeftButton);
    QVERIFY(trees[0]->getCheckedEntityIds().isEmpty() && trees[1]->getCheckedEntityIds().isEmpty());
    QVERIFY(!view->isRowHidden(0));

    program.closeMainWindow();
    widget = open();
    QVERIFY(widget);
    trees = filterTrees(widget);
    QVERIFY(trees[0]->getCheckedEntityIds().isEmpty());
    answerNextFilterDialog(QString());
    QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("manageFilterButton")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(trees[0]->getCheckedEntityIds(), QList<int>{staff}, Patience);
    QCOMPARE(trees[1]->getCheckedEntityIds(), QList<int>{hall});
    QVERIFY(widget->findChild<QTableView*>(QStringLiteral("accessMapTableView"))->isRowHidden(0));
}

// Ann may pass the hall always; Staff at the hall and both at the formula
// zone never. The frame below the grid shows the profile the selected cells
// share; its button opens and folds the week, and stays so while the frame
// follows the selection.
void tst_AccessMapPage::theOverviewFollowsTheSelection()
{
    auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
    QVERIFY(page);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible() && sectionOf(*view, Qt::Vertical, QStringLiteral("Staff")) >= 0,
                             Patience);
    auto* frame = page->findChild<QFrame*>(QStringLiteral("previewFrame"));
    auto* toggle = page->findChild<QPushButton*>(QStringLiteral("hideButton"));
    auto* wrapper = page->findChild<QFrame*>(QStringLiteral("hideButtonWrapper"));
    auto* overview = page->findChild<client::TimeProfileRulesOverview*>();
    QVERIFY(frame && toggle && wrapper && overview);
    QCOMPARE(overview->parentWidget(), static_cast<QWidget*>(frame));
    QCOMPARE(overview->minimumHeight(), 200);
    QCOMPARE(overview->maximumHeight(), 300);
    QVERIFY(!frame->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Show overview"));
    QCOMPARE(toggle->property("state").toString(), QStringLiteral("collapsed"));
    QCOMPARE(wrapper->property("state").toString(), QStringLiteral("expanded"));

    const QString annHall = QStringLiteral("Ann@Hall"), staffHall = QStringLiteral("Staff@Hall");
    const QString annLab = QStringLiteral("Ann@") + Formula, staffLab = QStringLiteral("Staff@") + Formula;
    struct Step
    {
        const char* what;
        QStringList cells;
        bool clickToggle;
        bool frameShown;
        bool weekShown;
        QStringList legend{}; // checked when given
    };
    const QList<Step> steps{
        {"one profile shows the frame, the week still folded", {annHall}, false, true, false},
        {"the button opens the week on the profile's rules",
         {annHall},
         true,
         true,
         true,
         {"Access denied", "Access always granted"}},
        {"two profiles hide the frame", {annHall, staffHall}, false, false, true},
        {"cells of one profile show it again, the week open", {staffHall, annLab}, false, true, true},
        {"the profile shown, selected again", {staffLab}, false, true, true},
        {"the button folds the week", {staffLab}, true, true, false},
        {"no cell hides the frame", {}, false, false, false},
    };
    for (const Step& step : steps) {
        if (step.clickToggle)
            QTest::mouseClick(toggle, Qt::LeftButton);
        else
            selectCells(*view, step.cells);
        QVERIFY2(frame->isVisible() == step.frameShown, step.what);
        QVERIFY2(overview->isVisibleTo(frame) == step.weekShown, step.what);
        const QString state = step.weekShown ? QStringLiteral("expanded") : QStringLiteral("collapsed");
        QVERIFY2(toggle->property("state").toString() == state, step.what);
        QVERIFY2(toggle->text() == (step.weekShown ? QStringLiteral("Hide overview") : QStringLiteral("Show overview")),
                 step.what);
        if (!step.legend.isEmpty()) {
            QCOMPARE(legendOf(*overview), step.legend);
            takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("access-map-overview"));
        }
    }
    QCOMPARE(wrapper->property("state").toString(), QStringLiteral("collapsed"));
}

// A cell changed through the menu moves the overview with it: a mixed
// selection hidden, then made one profile, shows the frame again.
void tst_AccessMapPage::theOverviewFollowsAMenuEdit()
{
    const QStringList before = storedPrivileges();
    auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
    QVERIFY(page);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QTRY_VERIFY_WITH_TIMEOUT(view && sectionOf(*view, Qt::Vertical, QStringLiteral("Staff")) >= 0, Patience);
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    QTRY_VERIFY_WITH_TIMEOUT(edit && edit->isVisible(), Patience);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->mapWidget()->isEditorOpen(), Patience);
    auto* frame = page->findChild<QFrame*>(QStringLiteral("previewFrame"));
    QVERIFY(frame);

    selectCells(*view, {QStringLiteral("Ann@Hall"), QStringLiteral("Staff@Hall")});
    QVERIFY(!frame->isVisible());
    pickInNextMenu(QStringLiteral("(Never)"));
    emit view->customContextMenuRequested(view->visualRect(view->selectionModel()->selectedIndexes().first()).center());
    QTRY_VERIFY_WITH_TIMEOUT(frame->isVisible(), Patience);
    const QModelIndex annHall = view->model()->index(sectionOf(*view, Qt::Vertical, QStringLiteral("Ann")),
                                                     sectionOf(*view, Qt::Horizontal, QStringLiteral("Hall")));
    QCOMPARE(annHall.data().toString(), QStringLiteral("Never"));

    // Nothing of it is kept.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("revertButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->mapWidget()->isEditorOpen(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->index(annHall.row(), annHall.column()).data().toString(),
                              QStringLiteral("Always"), Patience);
    QCOMPARE(storedPrivileges(), before);
}

// Staff has no members and neither zone has a door: with empty ones not
// shown they stay hidden whatever the trees check, and come back with the
// switch.
void tst_AccessMapPage::emptyGroupsAndZonesStayHiddenThroughFilters()
{
    auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
    auto* widget = page ? dynamic_cast<client::AccessMapWidget*>(page->mapWidget()) : nullptr;
    QVERIFY(widget);
    QTRY_COMPARE_WITH_TIMEOUT(filterTrees(widget).size(), 2, Patience);
    auto* view = widget->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    auto* showEmpty = widget->findChild<QCheckBox*>(QStringLiteral("emptyEntityChekbox"));
    QVERIFY(view && showEmpty);
    // The page shows its widget once loaded.
    QTRY_VERIFY_WITH_TIMEOUT(showEmpty->isVisible(), Patience);
    const int annRow = sectionOf(*view, Qt::Vertical, QStringLiteral("Ann"));
    const int staffRow = sectionOf(*view, Qt::Vertical, QStringLiteral("Staff"));
    const int hallColumn = sectionOf(*view, Qt::Horizontal, QStringLiteral("Hall"));
    QVERIFY(annRow >= 0 && staffRow >= 0 && hallColumn >= 0);
    const auto trees = filterTrees(widget);
    const QModelIndex annItem = itemOf(*trees[0], db::EntityType::User, ann);
    const QModelIndex staffItem = itemOf(*trees[0], db::EntityType::AccessGroup, staff);
    QVERIFY(annItem.isValid() && staffItem.isValid());
    auto* reset = widget->findChild<QPushButton*>(QStringLiteral("resetFilterButton"));

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool annHidden, staffHidden, hallHidden;
    };
    const QList<Step> steps{
        {"empty ones not shown", [&] { showEmpty->setChecked(false); }, false, true, true},
        {"the trees reset", [&] { QTest::mouseClick(reset, Qt::LeftButton); }, false, true, true},
        {"Staff checked", [&] { trees[0]->setChecked(staffItem, true); }, true, true, true},
        {"empty ones shown", [&] { showEmpty->setChecked(true); }, true, false, false},
        {"Ann checked as well, empty ones not shown",
         [&] {
             trees[0]->setChecked(annItem, true);
             showEmpty->setChecked(false);
         },
         false, true, true},
        {"the trees reset, empty ones shown",
         [&] {
             QTest::mouseClick(reset, Qt::LeftButton);
             showEmpty->setChecked(true);
         },
         false, false, false},
    };
    for (const Step& step : steps) {
        step.act();
        QVERIFY2(view->isRowHidden(annRow) == step.annHidden, step.what);
        QVERIFY2(view->isRowHidden(staffRow) == step.staffHidden, step.what);
        QVERIFY2(view->isColumnHidden(hallColumn) == step.hallHidden, step.what);
    }
}

// Another operator's grants reach the open map; while the map is edited they wait, and the revert shows them.
void tst_AccessMapPage::aGrantMadeElsewhereShowsAndWaitsForTheEditing()
{
    auto* page = program.openLoadedPage<client::AccessMapPage>(fixtures::Clerk, "Access control", "Access map");
    QVERIFY(page);
    auto* view = page->findChild<QTableView*>(QStringLiteral("accessMapTableView"));
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount() >= 2, Patience);
    const auto annAtLab = [view] {
        return view->model()
            ->index(sectionOf(*view, Qt::Vertical, QStringLiteral("Ann")), sectionOf(*view, Qt::Horizontal, Formula))
            .data()
            .toString();
    };
    QVERIFY(annAtLab() != QStringLiteral("Day shift"));
    const int granted = grant(ann, lab, day);
    QTRY_COMPARE_WITH_TIMEOUT(annAtLab(), QStringLiteral("Day shift"), Patience);

    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->mapWidget()->isEditorOpen(), Patience);
    auto removal = std::make_shared<DataSet>();
    for (const auto& privilege : screens.stored<db::AccessPrivilege>()) {
        if (privilege->getId() == granted)
            removal->addEntities({privilege}, DataSet::deletedTag + db::AccessPrivilege::typeName);
    }
    screens.store().persistDataSet(removal);
    QTest::qWait(1000);
    QVERIFY(page->mapWidget()->isEditorOpen());
    QCOMPARE(annAtLab(), QStringLiteral("Day shift"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("revertButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->mapWidget()->isEditorOpen(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(annAtLab() != QStringLiteral("Day shift"), Patience);
}

QTEST_MAIN(tst_AccessMapPage)
#include "tst_AccessMapPage.moc"
