// The multicard page, built through a row of the test's own since the
// program binds none, over the in-process backend: which locations it lists,
// a rule saved after the rule dialog's three checks, a refused save that
// keeps the edits, a new rule's dialog cancelled leaving nothing to save,
// and "disable all" asked first. While the page reloads
// after a save, a screen reader's press of Edit is refused and the rule made
// in the dialog carries its stored id.
#include "ContainerWindowServices.h"
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "ScreenReaderPress.h"
#include "StoreSeeding.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "accesscontrol/MultiCardPage.h"
#include "accesscontrol/MulticardGroupsDialog.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "models/CheckableEntityModel.h"
#include "registration/ProviderProtocol.h"
#include "selectors/EntitySelector.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AdvancedControlAPIServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigReaderRelation.h"
#include "sarvik/db/MulticardConfigRulesRelation.h"
#include "sarvik/db/MulticardConfigZoneRelation.h"
#include "sarvik/db/MulticardGroupRulesRelation.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds. It is an upper bound: the waits that take it return as soon as their condition
// holds, so only a failing case uses it up.
constexpr int Patience = 10000;

using fixtures::fresh;

// The key order is the relation's own and has to be kept by the caller: door before reader, zone
// before door, rule before configuration. The last argument is passed when the relation carries
// data such as a direction; otherwise a default one is made.
template <typename R>
void link(DataSet& set, int first, int second, std::shared_ptr<R> relation = std::make_shared<R>())
{
    // The tag joins the "created" mark with the relation's type name, so the relation enters the
    // set as a new one of its type.
    set.addRelations({RelationWithKeys(relation, first, second)}, DataSet::createdTag + R::typeName);
}

// Reads column 0 of the top-level rows. Sorting makes the result independent of the model's row
// order, so expected lists are written in alphabetical order.
QStringList rowTexts(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    texts.sort();
    return texts;
}

// Ticks or unticks one entry of a selector as a user's choice would. The selector must not be null
// and its model must be a CheckableEntityModel, since the cast is unchecked. A failed QVERIFY2
// leaves this helper alone; the calling case runs on, already marked as failed.
void check(client::core::EntitySelector* selector, const QString& text, bool checked)
{
    auto* model = static_cast<client::core::CheckableEntityModel*>(selector->model());
    // A group reads with its member count, "Staff (0)".
    QModelIndex row = fixtures::rowReading(model, text);
    // "Staff" is tried as it stands, then as "Staff (0)". The fallback fits the seeded groups
    // because they have no members; a group with two members would not be found by it.
    if (!row.isValid())
        row = fixtures::rowReading(model, text + QStringLiteral(" (0)"));
    QVERIFY2(row.isValid(), qPrintable(text + QStringLiteral(" not among ") + rowTexts(model).join(',')));
    model->setChecked(row, checked);
}

// Goes through the named wrapper to tell one selector from others under the same owner. Gives null
// when the wrapper or a selector inside it is missing, which check() does not accept.
client::core::EntitySelector* selectorIn(QWidget* owner, const QString& wrapper)
{
    auto* frame = owner->findChild<QWidget*>(wrapper);
    return frame ? frame->findChild<client::core::EntitySelector*>() : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each
// case. The page is new for each case but the store lives for the whole run, so what one case
// saves is there for the next ones.
class tst_MultiCardPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void zonesAndTheReadersNoZoneStandsForAreListed();
    // Leaves two rules and one exception group stored for "Yard".
    void aRuleIsSavedAfterTheDialogsThreeChecks();
    // Must leave "Hall out" without a configuration: the last case compares that reader's complete
    // list of rules and expects its own alone.
    void aRefusedSaveKeepsTheEdits();
    void cancelOnANewRuleLeavesNothingToSave();
    void disableAllAsksFirst();
    void nothingIsPressedWhileTheSaveReloads();

private:
    // Gives null when the page could not be made or did not initialize in time. The pointer is
    // borrowed; the member below owns the page.
    client::MultiCardPage* openPage();
    bool selectLocation(const QString& text);
    // The master list of the locations.
    QAbstractItemView* locations() const;
    bool startEditing();
    // Runs the rule dialog from the view's New button.
    void addRule(const std::function<void(client::MulticardGroupsDialog&)>& steps);
    // Reads the store rather than the page, so it shows what was really saved.
    QStringList storedRules(const QString& readerName);
    // Gives 0 when the reader has no configuration.
    int configOf(int readerId);

    // Declared before the page, so it is destroyed after it and the page never outlives the
    // backend it talks to.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IMultiCardPage>().getKey(), int(Level::FullAccess)}}};
    std::unique_ptr<client::MultiCardPage> page;
    // Read at the moment a question is asked, because the lambda below captures this object and
    // not the value. A case can therefore change it between two clicks.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
    // Names to stored ids, filled at the end of initTestCase() and unchanged afterwards.
    QMap<QString, int> readers;
    QMap<QString, int> groups;
    int zone = 0;
};

void tst_MultiCardPage::initTestCase()
{
    screens.start();
    // The seeding below needs a running store, so nothing is attempted without one.
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    fixtures::useContainerWindowServices(false);
    // The program binds no creator for the page; this is what one would be.
    client::registration::bindPage<common::IMultiCardPage, client::MultiCardPage, qorb::common::AsyncTaskService,
                                   client::registration::Proxy<common::IAdvancedControlAPIService>>();

    // Entities and relations gather in one set and are persisted together. fresh() has to come
    // before link(), which takes the ids of both ends.
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    auto acu = fresh<db::ACU>(store, *set);
    acu->setName(QStringLiteral("Main"));
    auto hall = fresh<db::AccessZone>(store, *set);
    hall->setName(QStringLiteral("Hall"));
    // name, reader direction, the door's zone direction (0: no zone), whether the reader has a door
    struct Row
    {
        QString name;
        db::DoorReaderRelationDirection direction;
        int zoneDirection;
        bool door;
    };
    // Four readers, one for each way of being listed or not. "Yard" has a door without a zone and
    // is listed by itself. "Hall in" is an In reader on a door with zone direction 1, so the hall
    // stands for it. "Hall out" has the same zone direction but is an Out reader, so it keeps its
    // own row. "Loose" has no door and is not listed. The result is three rows: Hall, Hall out,
    // Yard.
    const QList<Row> rows{{QStringLiteral("Yard"), db::DoorReaderRelationDirection::In, 0, true},
                          {QStringLiteral("Hall in"), db::DoorReaderRelationDirection::In, 1, true},
                          {QStringLiteral("Hall out"), db::DoorReaderRelationDirection::Out, 1, true},
                          {QStringLiteral("Loose"), db::DoorReaderRelationDirection::In, 0, false}};
    QList<std::shared_ptr<db::Reader>> made;
    for (const Row& row : rows) {
        auto reader = fresh<db::Reader>(store, *set);
        reader->setDerivedName(row.name);
        link<db::ReaderACURelation>(*set, reader->getId(), acu->getId());
        made << reader;
        // "Loose" ends here, with its ACU relation but no door. It is already in the list of made
        // readers, which keeps that list in step with the rows.
        if (!row.door)
            continue;
        auto door = fresh<db::Door>(store, *set);
        // Door and reader share the name, so a location reads the same whichever of the two its
        // text comes from.
        door->setName(row.name);
        auto reading = std::make_shared<db::DoorReaderRelation>();
        reading->setDirection(row.direction);
        link<db::DoorReaderRelation>(*set, door->getId(), reader->getId(), reading);
        if (row.zoneDirection != 0) {
            auto entering = std::make_shared<db::ZoneDoorRelation>();
            entering->setDirection(db::ZoneDoorRelationDirection(row.zoneDirection));
            link<db::ZoneDoorRelation>(*set, hall->getId(), door->getId(), entering);
        }
    }
    // The groups get no members, which is what makes them read with "(0)" in the selectors.
    QList<std::shared_ptr<db::AccessGroup>> madeGroups;
    for (const QString& name : {QStringLiteral("Staff"), QStringLiteral("Guards"), QStringLiteral("Cleaners")}) {
        auto group = fresh<db::AccessGroup>(store, *set);
        group->setName(name);
        madeGroups << group;
    }
    store.persistDataSet(set);
    // Index i means the same reader in both lists, since the loop above appends one reader for
    // each row before it can skip the rest.
    for (int i = 0; i < rows.size(); ++i)
        readers.insert(rows.at(i).name, made.at(i)->getId());
    for (const auto& group : madeGroups)
        groups.insert(group->getName(), group->getId());
    zone = hall->getId();
}

void tst_MultiCardPage::cleanupTestCase()
{
    // The page goes first, while the backend it uses is still running.
    page.reset();
    screens.stop();
}

void tst_MultiCardPage::init()
{
    // Counts and emptiness checks on the asked questions are then about the current case alone,
    // and a case that stopped while the answer was No does not pass it on.
    questions.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_MultiCardPage::cleanup()
{
    page.reset();
    // Runs the event loop briefly so that events left over from the deleted page are handled
    // before the next case starts.
    QTest::qWait(20);
}

// The acting user is set before the page is created, and the page is initialized after it is
// shown. Returning only once it reports itself initialized lets the cases look up its widgets and
// lists straight away.
client::MultiCardPage* tst_MultiCardPage::openPage()
{
    screens.actAs(screens.clerk);
    page.reset(dynamic_cast<client::MultiCardPage*>(screens.page<common::IMultiCardPage>()));
    if (!page)
        return nullptr;
    page->resize(1200, 800);
    page->show();
    page->initialize(db::SavedPage());
    if (!QTest::qWaitFor([this] { return page->isInitialized(); }, Patience))
        return nullptr;
    return page.get();
}

// Selects through the selection model instead of a click, so the row need not be scrolled into
// view. False means that the location is not listed or the page did not follow in time.
bool tst_MultiCardPage::selectLocation(const QString& text)
{
    QAbstractItemView* list = locations();
    const QModelIndex row = list ? fixtures::rowReading(list->model(), text) : QModelIndex();
    if (!row.isValid())
        return false;
    list->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* header = page->findChild<QLabel*>(QStringLiteral("groupsHeader"));
    // The header ending in the location's name is the sign that the page has taken the selection
    // in; without this wait a case could start editing the location shown before.
    return QTest::qWaitFor([header, text] { return header->text().endsWith(text); }, Patience);
}

// Finds the list by its content: the first item view with a row reading exactly "Hall". A row
// "Hall out" does not count. The zone must therefore stay in the seeded data, and the result is
// null while no view shows it.
QAbstractItemView* tst_MultiCardPage::locations() const
{
    for (auto* view : page->findChildren<QAbstractItemView*>()) {
        if (view->model() && rowTexts(view->model()).contains(QStringLiteral("Hall")))
            return view;
    }
    return nullptr;
}

// Has to succeed before addRule(), which requires an enabled New button. The click only asks for
// editing, so the result waits for the editor to be open.
bool tst_MultiCardPage::startEditing()
{
    auto* editor = page->findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    auto* edit = editor ? editor->findChild<QPushButton*>(QStringLiteral("editButton")) : nullptr;
    if (!edit)
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    return QTest::qWaitFor([editor] { return editor->isEditorOpen(); }, Patience);
}

// The steps must end by closing the dialog with OK or Cancel, or the final wait runs out. A failed
// check inside the steps returns from the steps only, and one in this method returns from this
// method only; the calling case carries on in both situations.
void tst_MultiCardPage::addRule(const std::function<void(client::MulticardGroupsDialog&)>& steps)
{
    client::SmartToolBar* bar = fixtures::toolBarIn(page.get(), QStringLiteral("toolbarWrapper"));
    QVERIFY(bar);
    QToolButton* add = bar->getToolButton(1);
    QVERIFY(add && add->isEnabled());
    // Needed beside the check for open dialogs: that list is also empty before the dialog has
    // opened, so by itself it would end the wait too early.
    bool ran = false;
    // A click before the dialog has loaded and taken its locks is lost.
    ::inNextDialog<client::MulticardGroupsDialog>(
        [&](client::MulticardGroupsDialog& dialog) {
            steps(dialog);
            ran = true;
        },
        [](client::MulticardGroupsDialog& dialog) {
            const auto* box = dialog.findChild<QDialogButtonBox*>();
            return dialog.isInitialized() && box && box->button(QDialogButtonBox::Ok)->isEnabled();
        });
    // The steps are registered before this click, so they are in place when the dialog appears.
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran && client::UIFactory::openedDialogs.isEmpty(), Patience);
}

int tst_MultiCardPage::configOf(int readerId)
{
    // A reader without a relation yields an empty list from value(), not an error. With several
    // configurations the first one counts.
    const auto linked =
        screens.storedRelated(db::MulticardConfigReaderRelation::MulticardConfigHandle, {readerId}).value(readerId);
    return linked.isEmpty() ? 0 : linked.first();
}

// "name:min:groups" of the rules of the reader's stored configuration, sorted.
QStringList tst_MultiCardPage::storedRules(const QString& readerName)
{
    // Without a configuration this is 0, which matches no rule's owner, so the result is an empty
    // list.
    const int config = configOf(readers.value(readerName));
    QStringList texts;
    for (const auto& rule : screens.stored<db::MulticardRuleGroupMinimum>()) {
        const auto owners =
            screens.storedRelated(db::MulticardConfigRulesRelation::ConfigHandle, {rule->getId()}).value(rule->getId());
        // Compares the whole list of owners: a rule with no configuration, or with a second one
        // beside this, is left out.
        if (owners != QList<int>{config})
            continue;
        QStringList names;
        const auto members =
            screens.storedRelated(db::MulticardGroupRulesRelation::GroupsHandle, {rule->getId()}).value(rule->getId());
        for (const int id : members)
            names << groups.key(id);
        // Fixes the order of the groups within one text, as the sort at the end does for the
        // rules.
        names.sort();
        // A rule "Pairs" with minimum 2 and the group Staff reads "Pairs:2:Staff".
        texts << QStringLiteral("%1:%2:%3").arg(rule->getName()).arg(rule->getMinimum()).arg(names.join(','));
    }
    texts.sort();
    return texts;
}

// Comparing the complete list proves the absences too: neither "Hall in" nor "Loose" may appear.
void tst_MultiCardPage::zonesAndTheReadersNoZoneStandsForAreListed()
{
    QVERIFY(openPage());
    QAbstractItemView* list = locations();
    QVERIFY(list);
    // The reader leading into the hall is the hall's; the one leaving it and the one without a zone are their own.
    QCOMPARE(rowTexts(list->model()),
             QStringList({QStringLiteral("Hall"), QStringLiteral("Hall out"), QStringLiteral("Yard")}));
}

void tst_MultiCardPage::aRuleIsSavedAfterTheDialogsThreeChecks()
{
    QVERIFY(openPage());
    QVERIFY(selectLocation(QStringLiteral("Yard")));
    QVERIFY(startEditing());
    addRule([&](client::MulticardGroupsDialog& dialog) {
        SCREEN_CHILD(QLineEdit, name, &dialog, "nameLineEdit");
        SCREEN_CHILD(QSpinBox, minimum, &dialog, "minSpinBox");
        // The defaults of a new rule. The second rule below keeps both, which is why it is stored
        // as "Multicard rule:1:Cleaners".
        QCOMPARE(name->text(), QStringLiteral("Multicard rule"));
        QCOMPARE(minimum->value(), 1);
        name->setText(QStringLiteral("Pairs"));
        minimum->setValue(2);
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Staff"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // Has to precede the second dialog: its third refusal depends on Guards being an exception by
    // then. Like the first rule, the exception is not saved yet, so the dialog's checks work on
    // the page's unsaved edits.
    check(selectorIn(page.get(), QStringLiteral("exceptionsSelectorWrapper")), QStringLiteral("Guards"), true);

    addRule([&](client::MulticardGroupsDialog& dialog) {
        auto* members = dialog.findChild<client::core::EntitySelector*>();
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        SCREEN_CHILD(QLabel, validation, &dialog, "validationLabel");
        struct Attempt
        {
            QString group;
            QString refusal;
        };
        // No group at all is refused first. Staff already belongs to "Pairs" from the first
        // dialog, and Guards was ticked as an exception on the page.
        const QList<Attempt> attempts{
            {QString(), QStringLiteral("At least one group required")},
            {QStringLiteral("Staff"), QStringLiteral("Groups can only be assigned to one rule in a mutlicard config")},
            {QStringLiteral("Guards"),
             QStringLiteral("A group can not be in a rule and in an exception at the same time")},
        };
        for (const Attempt& attempt : attempts) {
            if (!attempt.group.isEmpty())
                check(members, attempt.group, true);
            QTest::mouseClick(ok, Qt::LeftButton);
            // A refused OK leaves the dialog open with the reason in its label, so the same dialog
            // serves all the attempts.
            QVERIFY(dialog.isVisible());
            QCOMPARE(validation->text(), attempt.refusal);
            // Each attempt must hold its own group alone. With Staff still ticked, the attempt
            // with Guards would break two rules at once and the expected text would no longer be
            // certain.
            if (!attempt.group.isEmpty())
                check(members, attempt.group, false);
        }
        // Cleaners is in no rule and no exception, so this OK is accepted and closes the dialog.
        check(members, QStringLiteral("Cleaners"), true);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    auto* editor = page->findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // The save is finished some time after the click, so the store is read again and again until
    // both rules are there.
    QTRY_COMPARE_WITH_TIMEOUT(
        storedRules(QStringLiteral("Yard")),
        QStringList({QStringLiteral("Multicard rule:1:Cleaners"), QStringLiteral("Pairs:2:Staff")}), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen(), Patience);
    const auto exceptions = screens.stored<db::MulticardRuleExceptionGroup>();
    // Counts the exceptions of the whole store, so it relies on no earlier case having saved one.
    QCOMPARE(exceptions.size(), 1);
    // The three refusals were shown in the dialog's label; none of them, nor the save, opened a
    // message box.
    QVERIFY(questions.asked.isEmpty());
}

void tst_MultiCardPage::aRefusedSaveKeepsTheEdits()
{
    QVERIFY(openPage());
    QVERIFY(selectLocation(QStringLiteral("Hall out")));
    QVERIFY(startEditing());
    addRule([&](client::MulticardGroupsDialog& dialog) {
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Staff"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    addRule([&](client::MulticardGroupsDialog& dialog) {
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Guards"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // Behind the dialog's back, as a hostile client could: the second rule shares the first one's group.
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("groupsTreeView"));
    // Both rules are valid at this point, one with Staff and one with Guards, so the refusal can
    // come only from the change made next.
    QCOMPARE(tree->model()->rowCount(), 2);
    // This is the object the page's own model holds, not a copy from the store. Changing it alters
    // the page's unsaved edits without passing the dialog's checks.
    const auto second = std::dynamic_pointer_cast<db::MulticardRuleGroupMinimum>(
        static_cast<client::core::EntityModel*>(tree->model())->getEntity(tree->model()->index(1, 0)));
    QVERIFY(second);
    for (const auto& group : second->getGroups<1>())
        second->removeGroup(group.first, group.second);
    // Takes the first group of the rule in row 0, after which both rules hold that one group.
    second->addGroup(std::dynamic_pointer_cast<db::MulticardRuleGroupMinimum>(
                         static_cast<client::core::EntityModel*>(tree->model())->getEntity(tree->model()->index(0, 0)))
                         ->getGroups()
                         .first());

    auto* editor = page->findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Error"));
    QVERIFY(questions.asked.first().text.startsWith(QStringLiteral("Failed to save changes.")));
    // Gives a late closing of the editor or a reload time to happen, so the checks below would
    // notice it.
    QTest::qWait(100);
    QVERIFY(editor->isEditorOpen());
    QCOMPARE(tree->model()->rowCount(), 2);
    // Nothing was stored in part: not even the configuration that would have carried the rules.
    QCOMPARE(configOf(readers.value(QStringLiteral("Hall out"))), 0);
}

// Cancel on a new rule's dialog adds nothing to the page's store: the location's rules stay as they were, and the Save
// that follows stores no rule.
void tst_MultiCardPage::cancelOnANewRuleLeavesNothingToSave()
{
    // Sorted ids of the rules of all configurations, so that two readings can be compared whatever
    // order the store returns.
    const auto storedIds = [this] {
        QList<int> ids;
        for (const auto& rule : screens.stored<db::MulticardRuleGroupMinimum>())
            ids << rule->getId();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const QList<int> before = storedIds();
    QVERIFY(openPage());
    QVERIFY(selectLocation(QStringLiteral("Yard")));
    QVERIFY(startEditing());
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("groupsTreeView"));
    // Compared with itself later instead of with a fixed number, so the case holds whether or not
    // "Yard" already has saved rules.
    const int shown = tree->model()->rowCount();
    addRule([&](client::MulticardGroupsDialog& dialog) {
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Guards"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(tree->model()->rowCount(), shown);

    auto* editor = page->findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // Waiting for the pending task as well means the save has run its course; comparing the ids
    // earlier could miss a rule stored late.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen() && !page->getHasPendingManagedTask(), Patience);
    QCOMPARE(storedIds(), before);
    QVERIFY(questions.asked.isEmpty());
}

// The rule is put into the store directly and before the page is opened, so the page loads it with
// everything else. It also guarantees a configuration to disable when this case runs alone.
void tst_MultiCardPage::disableAllAsksFirst()
{
    // The hall's own rule, stored beside what the other cases saved.
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    auto config = fresh<db::MulticardConfig>(store, *set);
    config->setName(QStringLiteral("Hall multicard config"));
    auto rule = fresh<db::MulticardRuleGroupMinimum>(store, *set);
    rule->setName(QStringLiteral("Cleaning pairs"));
    rule->setMinimum(2);
    link<db::MulticardConfigZoneRelation>(*set, config->getId(), zone);
    link<db::MulticardConfigRulesRelation>(*set, rule->getId(), config->getId());
    link<db::MulticardGroupRulesRelation>(*set, rule->getId(), groups.value(QStringLiteral("Cleaners")));
    store.persistDataSet(set);

    QVERIFY(openPage());
    QToolButton* bulk = fixtures::pageButton(page.get(), QStringLiteral("disable all"));
    QVERIFY(bulk);
    QTRY_VERIFY_WITH_TIMEOUT(bulk->isEnabled(), Patience);
    // The emptiness test matters because all_of is true for an empty list: a store without
    // configurations would otherwise count as disabled.
    const auto disabled = [this] {
        const auto configs = screens.stored<db::MulticardConfig>();
        return !configs.isEmpty()
            && std::all_of(configs.begin(), configs.end(), [](const auto& config) { return config->getIsDisabled(); });
    };
    answer = QMessageBox::No;
    QTest::mouseClick(bulk, Qt::LeftButton);
    // Checked without a wait, so the question has to be asked during the click itself.
    QCOMPARE(questions.asked.size(), 1);
    // Time for a disabling sent in spite of the No to reach the store before it is read.
    QTest::qWait(100);
    QVERIFY(!disabled());

    answer = QMessageBox::Yes;
    QTest::mouseClick(bulk, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(disabled(), Patience);
    // The same button now offers the opposite action, which shows that the page has followed the
    // change in the store.
    QTRY_COMPARE_WITH_TIMEOUT(bulk->text(), QStringLiteral("enable all"), Patience);
}

// The page closes its editor after the save and reloads. Meanwhile the rule
// made in the dialog carries its stored id and Edit takes no press, however
// pressed; after the reload a second rule joins the stored configuration.
void tst_MultiCardPage::nothingIsPressedWhileTheSaveReloads()
{
    // Catches the answers to the page's data request. Nothing is held until hold() is called, so
    // the first load below goes through normally.
    fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForMulticardPage> reload;
    QVERIFY(openPage());
    QVERIFY(selectLocation(QStringLiteral("Hall out")));
    QVERIFY(startEditing());
    addRule([&](client::MulticardGroupsDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Night pairs"));
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Cleaners"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    auto* editor = page->findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    // Must come before the click on Save, or the reload that follows the save could be answered
    // before it is held.
    reload.hold();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // A waiting answer proves that the save is over and the page has asked for its data again; the
    // page stays in that state until release().
    QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
    // A plain comparison is enough here, since the reload is asked for after the save. That the
    // list has one entry relies on the earlier refused save having stored nothing for this reader.
    QCOMPARE(storedRules(QStringLiteral("Hall out")), QStringList{QStringLiteral("Night pairs:1:Cleaners")});
    int stored = 0;
    for (const auto& rule : screens.stored<db::MulticardRuleGroupMinimum>()) {
        if (rule->getName() == QStringLiteral("Night pairs"))
            stored = rule->getId();
    }
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("groupsTreeView"));
    // The new data is still held back, so the id in the page's model must have come from the save
    // itself.
    QCOMPARE(static_cast<client::core::EntityModel*>(tree->model())->getEntity(tree->model()->index(0, 0))->getId(),
             stored);

    auto* edit = editor->findChild<QPushButton*>(QStringLiteral("editButton"));
    // Three sides of the same refusal: the button reports itself disabled to assistive tools,
    // their press causes no click, and the editor has noted no request to open.
    QVERIFY(!fixtures::accessiblyEnabled(edit));
    QVERIFY(!fixtures::accessiblePressClicks(edit));
    QVERIFY(!editor->isEditRequested());
    reload.release();
    // The page takes input once it has taken the reload in.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask() && page->isEnabled(), Patience);
    // The refused press was dropped and not kept for later, so the editor stays closed after the
    // reload.
    QVERIFY(!editor->isEditorOpen());

    // The same press that was refused above works now, so the refusal was due to the reload and
    // not to the way of pressing.
    QVERIFY(fixtures::accessiblePressClicks(edit));
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen(), Patience);
    addRule([&](client::MulticardGroupsDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Day pairs"));
        check(dialog.findChild<client::core::EntitySelector*>(), QStringLiteral("Staff"), true);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // storedRules() reads a single configuration, so both names appear only if the second save
    // extended the existing one. Had "Night pairs" been stored again as a new rule there, the list
    // would have three entries.
    QTRY_COMPARE_WITH_TIMEOUT(
        storedRules(QStringLiteral("Hall out")),
        QStringList({QStringLiteral("Day pairs:1:Staff"), QStringLiteral("Night pairs:1:Cleaners")}), Patience);
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_MultiCardPage)
#include "tst_MultiCardPage.moc"
