// The controller editor as the operator meets it: opened through the UI
// factory as the program opens it, over the in-process backend, driven
// through its stages, and judged by what the store holds.
#include "ControllerEditorFixture.h"
#include "ScreenPicture.h"
#include "ScreenReaderPress.h"

#include "settings/controllereditor/DoorBasicsWidget.h"

#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "wizard/WizardDialogBase.h"
#include "wizard/WizardDialogStage.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using namespace controllereditor;
using common::DataSet;

namespace {

// The operator added once for the whole run. The read-only test opens his session under this name
// and then looks for the same text in the message the editor shows.
const QString Rival = QStringLiteral("rival");

// Reads the names from the wizard at the moment of the call. The list of stages follows the door
// mode and the names typed so far, so a test that wants to compare states has to take a copy
// before the next change.
QStringList stageNames(client::WizardDialogBase* wizard)
{
    QStringList names;
    for (int i = 0; i < wizard->count(); ++i)
        names << wizard->getStageName(i);
    return names;
}

// Types into the field and ends the edit as the operator does, with Enter.
void type(QDialog& dialog, const char* field, const QString& text)
{
    // The search goes through the whole dialog and takes the first widget of that name. It
    // therefore suits fields that occur once; for a field that is repeated, such as a door's name,
    // the tests search from the door line or the current page instead.
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    // By default a failed check returns from this helper only. The test is marked as failed, but
    // the caller goes on with its next line.
    QVERIFY2(edit, field);
    // The field is emptied first, so that the text replaces a default or stored value and is not
    // added to it. Key events are used instead of setText, so the field reacts as it does to real
    // typing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Enter);
}

// Finds the entry by the mode number it carries, not by its label or position; findData gives -1
// for a mode that is not offered. The modes used here: 8 is four one-way doors, 2 is one two-way
// door, 5 is two two-way doors, 4 is a two-way door and a one-way door.
void chooseDoorMode(QDialog& dialog, int mode)
{
    auto* modes = dialog.findChild<QComboBox*>(QStringLiteral("doorConfigComboBox"));
    QVERIFY(modes);
    const int index = modes->findData(mode);
    QVERIFY(index >= 0);
    modes->setCurrentIndex(index);
}

// Next until the last stage, then Finish.
void finish(QDialog& dialog)
{
    client::WizardDialogBase* wizard = wizardOf(dialog);
    QVERIFY(wizard);
    // The number of stages is read again on every turn. A controller with four doors has 2 + 4 + 3
    // = 9 stages, so it takes eight clicks from the first one; the limit of 20 leaves room for
    // that and still ends the loop if the wizard never reaches its last stage.
    for (int guard = 0; guard < 20 && wizard->getCurrentStageIndex() < wizard->count() - 1; ++guard) {
        const int before = wizard->getCurrentStageIndex();
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        // Each click must move on by exactly one stage. A stage that refuses its input leaves the
        // index where it was, and the failure then names that stage; Finish is not clicked in that
        // case.
        QVERIFY2(wizard->getCurrentStageIndex() == before + 1,
                 qPrintable(QStringLiteral("stuck on %1").arg(wizard->getStageName(before))));
    }
    QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
}

} // namespace

// The tests share one pattern: inNextEditor is given the steps first, then openEditor opens the
// dialog they run in. Locals captured by reference carry what was seen out of the steps, and they
// are compared after openEditor returns, because a failed check inside the steps leaves only the
// lambda.
class tst_ControllerEditorDialog : public QObject, public ControllerEditorFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first two once around the whole run, init and cleanup
    // around every test function and every row of its data. A slot ending in _data fills the table
    // for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wizardCreatesAControllerThroughDoorModes();
    void provideLaterSavesWithoutInitialisation();
    void doNotDisturbOnADisabledAuxInputIsRefused();
    void atMostTwoFingerprintReaders_data();
    void atMostTwoFingerprintReaders();
    void movedStoredReaderIsReplacedUnmovedKept();
    void duplicateSerialReturnsToTheControllerStageAndTheStoreIsRestored();
    void renameRenamesOnlyThisControllersMatchingDoors();
    void pageArgumentsPickTheFirstStage_data();
    void pageArgumentsPickTheFirstStage();
    void anotherOperatorsEditorIsReadOnlyNamingHim();
    void closingByHandAsksFirst_data();
    void closingByHandAsksFirst();
    void returnOnTheClosingQuestionKeepsTheEditor();
    void laterSaveWinsFieldByField();
    void storedPortsAreShownAsTheyAre_data();
    void storedPortsAreShownAsTheyAre();

private:
    // Input number -> reader id.
    QMap<int, int> readersByInput(int acuId);
    int storedCount(db::EntityType type);
};

void tst_ControllerEditorDialog::initTestCase()
{
    start();
    // Without a started program there is nothing to add the operator to.
    if (!screens.isStarted())
        return;
    // The account has to exist before the read-only test opens a session for it. It gets full
    // access under one page key, that of the controllers page.
    screens.addOperator(Rival, {{controllersPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});
}

void tst_ControllerEditorDialog::cleanupTestCase()
{
    stop();
}

// The tests count everything stored, for example one controller and two doors, so they hold only
// if a test finds no controllers left by the one before it.
void tst_ControllerEditorDialog::init()
{
    begin();
}

// Qt Test calls this after a failed test as well, so what init began is ended whichever way the
// test went.
void tst_ControllerEditorDialog::cleanup()
{
    end();
}

// Asks for the current reader relations of one controller and turns them round, so that the input
// number leads to the reader. A controller without readers gives an empty map. The keys come out
// in ascending order, which the comparison with inputs 1, 2 and 4 relies on.
QMap<int, int> tst_ControllerEditorDialog::readersByInput(int acuId)
{
    QMap<int, int> readers;
    const auto links = screens.store()
                           .getRelationsOf(db::ReaderACURelation::ReadersHandle, {acuId},
                                           common::RelationQueryMethod::Current, Current)
                           .value(acuId);
    // The cast needs no check at run time, because the query asked for this one kind of relation.
    for (const auto& [reader, relation] : links)
        readers.insert(std::static_pointer_cast<db::ReaderACURelation>(relation)->getNumber(), reader->getId());
    return readers;
}

// Counts across the whole store, not for one controller: two controllers with four doors each give
// 8.
int tst_ControllerEditorDialog::storedCount(db::EntityType type)
{
    return screens.storedEntities(type).size();
}

// A new controller through every stage: renamed, given a serial and network
// settings, its doors taken from four one-way doors to one two-way door and
// then to two two-way doors, the second door renamed and its reader set, an
// AUX input enabled, the battery changed. The store then holds
// exactly that controller, its two doors, four readers with their card types
// and its power supply, and its initialisation is followed as a task.
void tst_ControllerEditorDialog::wizardCreatesAControllerThroughDoorModes()
{
    QStringList stagesAfter8, stagesAfter2, stagesAtEnd;
    int defaultCapacity = 0;
    inNextEditor([&](QDialog& dialog) {
        client::WizardDialogBase* wizard = wizardOf(dialog);
        QCOMPARE(wizard->getCurrentStageIndex(), 0);
        // Taken before the name is typed, so the four door stages still carry the default name, as
        // in "Controller - Door 1". The later copies show "Gate house" instead.
        stagesAfter8 = stageNames(wizard);
        type(dialog, "controllerNameEdit", QStringLiteral("Gate house"));
        // Typed in lower case on purpose of the comparison below: the store and the task name are
        // expected to hold VX-00C1.
        type(dialog, "serialEdit", QStringLiteral("vx-00c1"));
        type(dialog, "ipAddressLabelEdit", QStringLiteral("10.0.7.20"));
        type(dialog, "subnetMaskEdit", QStringLiteral("255.255.255.0"));
        type(dialog, "defaultGatewayEdit", QStringLiteral("10.0.7.1"));
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-controller"));
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        QCOMPARE(wizard->getCurrentStageIndex(), 1);
        chooseDoorMode(dialog, 2);
        stagesAfter2 = stageNames(wizard);
        chooseDoorMode(dialog, 5);
        const auto doorLines = dialog.findChildren<client::DoorBasicsWidget*>();
        QCOMPARE(doorLines.size(), 4);
        QVERIFY(doorLines.at(1)->isVisibleTo(&dialog));
        QVERIFY(!doorLines.at(2)->isVisibleTo(&dialog));
        // Searched from the second line, because every door line has a field of this name and a
        // search from the dialog would take the first.
        auto* secondName = doorLines.at(1)->findChild<QLineEdit*>(QStringLiteral("doorNameEdit"));
        secondName->selectAll();
        QTest::keyClick(secondName, Qt::Key_Delete);
        QTest::keyClicks(secondName, QStringLiteral("Back gate"));
        QTest::keyClick(secondName, Qt::Key_Enter);
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-doors"));
        // Has to follow the Enter above, which ends the edit: the second door's stage is expected
        // under its new name.
        stagesAtEnd = stageNames(wizard);
        // The second door's stage: its primary reader stops reporting unknown cards.
        for (int stage = 0; stage < 2; ++stage)
            QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        // From Doors at index 1, two clicks lead past the first door's stage at index 2 to the
        // second door's at index 3.
        QCOMPARE(wizard->getStageName(wizard->getCurrentStageIndex()), QStringLiteral("Door (Back gate)"));
        // Searching the current page makes sure that the box belongs to this door and not to
        // another door's page. The first match is taken; the check on input 2 below confirms which
        // reader it set.
        auto* unknownCards = currentPage(wizard)->findChild<QCheckBox*>(QStringLiteral("readerUnknownCardCheckBox"));
        QVERIFY(unknownCards);
        unknownCards->setChecked(true);
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-door"));
        // The AUX stage: input 1 normally open.
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        QCOMPARE(wizard->getStageName(wizard->getCurrentStageIndex()), QStringLiteral("AUX Settings"));
        const auto inputs = currentPage(wizard)->findChildren<QComboBox*>(QStringLiteral("inputComboBox"));
        QVERIFY(!inputs.isEmpty());
        // The first box belongs to input 1, as the stored value read through getAuxInput1Config
        // shows. The entry is again chosen by its data, not its position.
        inputs.first()->setCurrentIndex(inputs.first()->findData(1));
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-aux"));
        // The power supply: a new controller's default battery, then a larger one.
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        auto* capacity = currentPage(wizard)->findChild<QSpinBox*>(QStringLiteral("batteryCapacitySpinBox"));
        QVERIFY(capacity);
        // Must be read before the new value is set, or the default could no longer be compared.
        defaultCapacity = capacity->value();
        capacity->setValue(12);
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-power-supply"));
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        takeScreenPicture(&dialog, QStringLiteral("controller-editor-installation-guide"));
        // The installation guide is already the last stage, so finish makes no Next click here and
        // goes straight to Finish.
        finish(dialog);
    });
    // Without an id among the arguments the editor starts on a new controller.
    openEditor(context(), {});

    const QStringList fixed{QStringLiteral("AUX Settings"), QStringLiteral("Power supply"),
                            QStringLiteral("Installation guide")};
    // Builds the expected order: two leading stages, one for each door, three closing ones. That
    // makes 9 names for four doors, 6 for one and 7 for two.
    const auto withDoors = [&fixed](const QStringList& doors) {
        return QStringList{QStringLiteral("Controller"), QStringLiteral("Doors")} + doors + fixed;
    };
    QCOMPARE(stagesAfter8,
             withDoors({QStringLiteral("Door (Controller - Door 1)"), QStringLiteral("Door (Controller - Door 2)"),
                        QStringLiteral("Door (Controller - Door 3)"), QStringLiteral("Door (Controller - Door 4)")}));
    QCOMPARE(stagesAfter2, withDoors({QStringLiteral("Door (Gate house - Door 1)")}));
    QCOMPARE(stagesAtEnd,
             withDoors({QStringLiteral("Door (Gate house - Door 1)"), QStringLiteral("Door (Back gate)")}));

    // The save may reach the store after the editor is done, so the test waits for it. If the
    // controller never appears the test ends here, and the pointer read next is not null.
    QTRY_VERIFY_WITH_TIMEOUT(storedController(QStringLiteral("Gate house")), Patience);
    const auto acu = storedController(QStringLiteral("Gate house"));
    QCOMPARE(acu->getSerial(), QStringLiteral("VX-00C1"));
    QCOMPARE(int(acu->getDoorMode()), 5);
    QCOMPARE(QHostAddress(quint32(acu->getIpAddress())).toString(), QStringLiteral("10.0.7.20"));
    const int in = int(db::DoorReaderRelationDirection::In);
    const int out = int(db::DoorReaderRelationDirection::Out);
    const QString first = QStringLiteral("Gate house - Door 1");
    const QString second = QStringLiteral("Back gate");
    // Each input number leads to a door's name and a direction. In mode 5 the first door has the
    // outer inputs 1 and 4 and the second door the inner ones 2 and 3, so the doors are not wired
    // in neighbouring pairs.
    QCOMPARE(storedWiring(acu->getId()),
             (Wiring{{1, {first, in}}, {2, {second, in}}, {3, {second, out}}, {4, {first, out}}}));
    QCOMPARE(acu->getAuxInput1Config(), 1);
    const QMap<int, int> readers = readersByInput(acu->getId());
    // Input 2 is the entry reader of the second door. Comparing the flag for every reader also
    // proves that the other three were left unchanged.
    for (const auto& reader : screens.stored<db::Reader>())
        QCOMPARE(reader->getDontReportUnknownCards(), reader->getId() == readers.value(2));
    // The counts show that nothing is left of the modes tried on the way: four doors became one
    // and then two, and only the final two are stored.
    QCOMPARE(storedCount(db::EntityType::ACU), 1);
    QCOMPARE(storedCount(db::EntityType::Door), 2);
    QCOMPARE(storedCount(db::EntityType::Reader), 4);
    QCOMPARE(storedCount(db::EntityType::CardType), 4);
    const auto power = screens.stored<db::PowerSupplyUnit>();
    // The size is checked first, because taking the first element of an empty list is not allowed.
    QCOMPARE(power.size(), 1);
    QCOMPARE(defaultCapacity, 7);
    QCOMPARE(power.first()->getBatteryCapacity(), 12);

    const auto tasks = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>()->getTasks();
    // The registry may hold other tasks, so one match is enough. The serial in the name ties the
    // task to this controller.
    QVERIFY(std::any_of(tasks.cbegin(), tasks.cend(), [](const auto& entry) {
        return entry->getTaskName() == QLatin1String("Initialize controller: VX-00C1");
    }));
}

// Network settings a new controller passes the Controller stage with.
void typeNetwork(QDialog& dialog, const QString& address)
{
    type(dialog, "ipAddressLabelEdit", address);
    type(dialog, "subnetMaskEdit", QStringLiteral("255.255.255.0"));
    type(dialog, "defaultGatewayEdit", address.section(QLatin1Char('.'), 0, 2) + QStringLiteral(".1"));
}

// Matches an initialisation task for any serial, so one started by another test counts too. The
// caller therefore compares the answer with an earlier one and does not expect false.
bool initialisationFollowed()
{
    const auto tasks = client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>()->getTasks();
    return std::any_of(tasks.cbegin(), tasks.cend(), [](const auto& entry) {
        return entry->getTaskName().startsWith(QLatin1String("Initialize controller:"));
    });
}

// A controller configured in advance is saved without a serial, and the
// operator is told that it is not initialised until it has one.
void tst_ControllerEditorDialog::provideLaterSavesWithoutInitialisation()
{
    const bool followedBefore = initialisationFollowed();
    inNextEditor([&](QDialog& dialog) {
        type(dialog, "controllerNameEdit", QStringLiteral("Spare"));
        // Ticked in place of typing a serial. The network settings are still filled in, as the
        // Controller stage has to be passed before Finish can be reached.
        dialog.findChild<QCheckBox*>(QStringLiteral("provideLaterCheckBox"))->setChecked(true);
        typeNetwork(dialog, QStringLiteral("10.0.14.20"));
        finish(dialog);
    });
    openEditor(context(), {});

    QTRY_VERIFY_WITH_TIMEOUT(storedController(QStringLiteral("Spare")), Patience);
    QCOMPARE(storedController(QStringLiteral("Spare"))->getSerial(), QString());
    QVERIFY(std::any_of(questions.asked.cbegin(), questions.asked.cend(),
                        [](const auto& q) { return q.title == "Unfinished controller settings"; }));
    QCOMPARE(initialisationFollowed(), followedBefore);
}

// A reader set to do not disturb on AUX input 2 while that input is disabled:
// finishing is refused, the wizard shows the AUX stage, nothing is saved.
void tst_ControllerEditorDialog::doNotDisturbOnADisabledAuxInputIsRefused()
{
    const int id = storeController(QStringLiteral("Quiet"), QStringLiteral("VX-00C9"), QStringLiteral("10.0.15.20"));
    QString stageShown;
    inNextEditor([&](QDialog& dialog) {
        client::WizardDialogBase* wizard = wizardOf(dialog);
        // Page 2 counts from zero: Controller is 0, Doors is 1, and the first door's stage is 2.
        QCOMPARE(wizard->getStageName(wizard->getCurrentStageIndex()), QStringLiteral("Door (Quiet - Door 1)"));
        auto* quiet = currentPage(wizard)->findChild<QComboBox*>(QStringLiteral("doNotDisturbComboBox"));
        QVERIFY(quiet);
        // The value 2 stands for AUX input 2. The input itself is not touched, so it stays
        // disabled as stored, and the two settings contradict each other.
        quiet->setCurrentIndex(quiet->findData(2));
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
        // The stage is read only after the message has come, since the move to the AUX stage
        // belongs to the same refusal.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(questions.asked.cbegin(), questions.asked.cend(),
                                             [](const auto& q) { return q.title == "AUX Input error"; }),
                                 Patience);
        stageShown = wizard->getStageName(wizard->getCurrentStageIndex());
        // A refused Finish leaves the editor open, so the steps have to close it themselves.
        dialog.reject();
    });
    openEditor(context(), {{QStringLiteral("id"), id}, {QStringLiteral("page"), 2}});

    QCOMPARE(stageShown, QStringLiteral("AUX Settings"));
    const auto readers = screens.stored<db::Reader>();
    // Zero is the setting the readers had before; the 2 chosen in the editor must not have reached
    // any of them.
    QVERIFY(std::all_of(readers.cbegin(), readers.cend(),
                        [](const auto& reader) { return int(reader->getDoNotDisturbConfig()) == 0; }));
}

void tst_ControllerEditorDialog::atMostTwoFingerprintReaders_data()
{
    QTest::addColumn<int>("fingerprints");
    QTest::addColumn<bool>("refused");
    // The two rows sit on either side of the limit: the last number allowed and the first one
    // refused.
    QTest::newRow("two") << 2 << false;
    QTest::newRow("three") << 3 << true;
}

// The Doors stage lets the operator on with two fingerprint readers, not three.
void tst_ControllerEditorDialog::atMostTwoFingerprintReaders()
{
    QFETCH(int, fingerprints);
    QFETCH(bool, refused);
    const int id = storeController(QStringLiteral("Prints"), QStringLiteral("VX-00F2"), QStringLiteral("10.0.16.20"));
    auto set = std::make_shared<DataSet>();
    const QMap<int, int> readers = readersByInput(id);
    for (const auto& reader : screens.stored<db::Reader>()) {
        // Looks up the input from the reader's id, the reverse of how the map is built. With
        // fingerprints at 2, the readers of inputs 1 and 2 are changed and those of 3 and 4 are
        // skipped.
        if (readers.key(reader->getId()) > fingerprints)
            continue;
        reader->setKind(db::ReaderKind::Fingerprint);
        set->addEntities({reader}, DataSet::updatedTag + db::Reader::typeName);
    }
    // Stored before the editor opens, so that it loads the fingerprint readers as existing
    // settings.
    screens.store().persistDataSet(set);
    QString stageAfterNext;
    inNextEditor([&](QDialog& dialog) {
        client::WizardDialogBase* wizard = wizardOf(dialog);
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        stageAfterNext = wizard->getStageName(wizard->getCurrentStageIndex());
        dialog.reject();
    });
    openEditor(context(), {{QStringLiteral("id"), id}, {QStringLiteral("pageId"), QStringLiteral("door_config")}});

    const QString limit = QStringLiteral("Maximum 2 fingerprint readers are supported.");
    QCOMPARE(stageAfterNext, refused ? QStringLiteral("Doors") : QStringLiteral("Door (Prints - Door 1)"));
    // Comparing with the expected flag checks both directions: the message must appear for three
    // readers and must not appear for two.
    QCOMPARE(std::any_of(questions.asked.cbegin(), questions.asked.cend(),
                         [&](const auto& q) { return q.text.contains(limit); }),
             refused);
}

// From four one-way doors to one two-way door and a one-way door: the reader
// of input 4 now serves door 1 and is saved as a new reader on the same
// input; the readers of inputs 1 and 2 keep their identity; input 3 and the
// doors left without readers go.
void tst_ControllerEditorDialog::movedStoredReaderIsReplacedUnmovedKept()
{
    const int id = storeController(QStringLiteral("East"), QStringLiteral("VX-00E1"), QStringLiteral("10.0.8.20"));
    // The ids have to be noted before the editor saves; afterwards the replaced reader can no
    // longer be told from a kept one.
    const QMap<int, int> before = readersByInput(id);
    QCOMPARE(before.size(), 4);
    inNextEditor([&](QDialog& dialog) {
        QCOMPARE(wizardOf(dialog)->getCurrentStageIndex(), 1);
        chooseDoorMode(dialog, 4);
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
    });
    openEditor(context(), {{QStringLiteral("id"), id}, {QStringLiteral("pageId"), QStringLiteral("door_config")}});

    const int in = int(db::DoorReaderRelationDirection::In);
    const int out = int(db::DoorReaderRelationDirection::Out);
    // Waits for the wiring and not for the controller's name, because "East" is in the store
    // before the save and waiting for it would end at once.
    QTRY_COMPARE_WITH_TIMEOUT(storedWiring(id),
                              (Wiring{{1, {QStringLiteral("East - Door 1"), in}},
                                      {2, {QStringLiteral("East - Door 2"), in}},
                                      {4, {QStringLiteral("East - Door 1"), out}}}),
                              Patience);
    const QMap<int, int> after = readersByInput(id);
    QCOMPARE(after.keys(), (QList<int>{1, 2, 4}));
    // Inputs 1 and 2 unmoved: the same readers; input 4 moved: a new one.
    QCOMPARE(after.value(1), before.value(1));
    QCOMPARE(after.value(2), before.value(2));
    // Input 4 is still in use but must not lead to any of the four earlier ids, not even the one
    // that was on input 3.
    QVERIFY(!before.values().contains(after.value(4)));
    // Two readers kept and one new make three, so the old readers of inputs 3 and 4 are both gone.
    QCOMPARE(storedCount(db::EntityType::Reader), 3);
    QCOMPARE(storedCount(db::EntityType::Door), 2);
    QCOMPARE(int(storedController(QStringLiteral("East"))->getDoorMode()), 4);
}

// A serial another controller has: the operator is told, lands on the
// Controller stage with his edits, and the store is as before. The store the
// editor tidied for the failed save is put back: choosing four doors again
// and another serial saves the four doors.
void tst_ControllerEditorDialog::duplicateSerialReturnsToTheControllerStageAndTheStoreIsRestored()
{
    // Holds the serial that the new controller will try to take. Its four doors and four readers
    // also count in the totals at the end.
    storeController(QStringLiteral("Taken"), QStringLiteral("VX-00D1"), QStringLiteral("10.0.9.20"));
    QString nameAfterFailure;
    int stageAfterFailure = -1;
    inNextEditor([&](QDialog& dialog) {
        client::WizardDialogBase* wizard = wizardOf(dialog);
        type(dialog, "controllerNameEdit", QStringLiteral("Twin"));
        type(dialog, "serialEdit", QStringLiteral("VX-00D1"));
        type(dialog, "ipAddressLabelEdit", QStringLiteral("10.0.9.21"));
        type(dialog, "subnetMaskEdit", QStringLiteral("255.255.255.0"));
        type(dialog, "defaultGatewayEdit", QStringLiteral("10.0.9.1"));
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        chooseDoorMode(dialog, 2);
        finish(dialog);
        // The refusal comes back from the save after Finish is clicked, so both the message and
        // the return to the first stage are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(questions.asked.cbegin(), questions.asked.cend(),
                                             [](const auto& q) { return q.title == "Controller already exists"; }),
                                 Patience);
        QTRY_COMPARE_WITH_TIMEOUT(wizard->getCurrentStageIndex(), 0, Patience);
        QVERIFY(dialog.isVisible());
        stageAfterFailure = wizard->getCurrentStageIndex();
        nameAfterFailure = dialog.findChild<QLineEdit*>(QStringLiteral("controllerNameEdit"))->text();
        // Nothing of the failed attempt may be stored, even though the wizard went through all its
        // stages.
        QCOMPARE(storedController(QStringLiteral("Twin")), nullptr);

        // Only the serial is typed again. The second attempt runs in the same dialog and depends
        // on the name and network settings having been kept.
        type(dialog, "serialEdit", QStringLiteral("VX-00D2"));
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        chooseDoorMode(dialog, 8);
        finish(dialog);
    });
    openEditor(context(), {});

    QCOMPARE(stageAfterFailure, 0);
    QCOMPARE(nameAfterFailure, QStringLiteral("Twin"));
    QTRY_VERIFY_WITH_TIMEOUT(storedController(QStringLiteral("Twin")), Patience);
    const auto twin = storedController(QStringLiteral("Twin"));
    QCOMPARE(twin->getSerial(), QStringLiteral("VX-00D2"));
    const int in = int(db::DoorReaderRelationDirection::In);
    QCOMPARE(storedWiring(twin->getId()),
             (Wiring{{1, {QStringLiteral("Twin - Door 1"), in}},
                     {2, {QStringLiteral("Twin - Door 2"), in}},
                     {3, {QStringLiteral("Twin - Door 3"), in}},
                     {4, {QStringLiteral("Twin - Door 4"), in}}}));
    // Four doors of "Taken" and four of "Twin". A door left behind by the failed save would raise
    // the number.
    QCOMPARE(storedCount(db::EntityType::Door), 8);
    QCOMPARE(storedCount(db::EntityType::Reader), 8);
}

// Renaming "North" to "South" renames the doors of this controller whose
// names begin with "North"; a door that only contains it, and the doors of
// another controller, keep their names.
void tst_ControllerEditorDialog::renameRenamesOnlyThisControllersMatchingDoors()
{
    const int id = storeController(QStringLiteral("North"), QStringLiteral("VX-00A1"), QStringLiteral("10.0.10.20"));
    // Its doors also begin with "North", so matching by the beginning of the name alone would
    // rename them too. They keep their names only if the renaming stays within one controller.
    storeController(QStringLiteral("North annex"), QStringLiteral("VX-00A2"), QStringLiteral("10.0.10.21"));
    inNextEditor([&](QDialog& dialog) {
        const auto doorLines = dialog.findChildren<client::DoorBasicsWidget*>();
        QCOMPARE(doorLines.size(), 4);
        QTest::mouseClick(button(dialog, "nextButton"), Qt::LeftButton);
        // The third door is renamed before the controller. By the time "North" becomes "South",
        // its name contains the old one but no longer begins with it.
        auto* third = doorLines.at(2)->findChild<QLineEdit*>(QStringLiteral("doorNameEdit"));
        third->selectAll();
        QTest::keyClick(third, Qt::Key_Delete);
        QTest::keyClicks(third, QStringLiteral("Lobby of North"));
        QTest::keyClick(third, Qt::Key_Enter);
        QTest::mouseClick(button(dialog, "previousButton"), Qt::LeftButton);
        type(dialog, "controllerNameEdit", QStringLiteral("South"));
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
    });
    openEditor(context(), {{QStringLiteral("id"), id}});

    QTRY_VERIFY_WITH_TIMEOUT(storedController(QStringLiteral("South")), Patience);
    QStringList names;
    for (const auto& door : screens.stored<db::Door>())
        names << door->getName();
    // The store's order is not part of the test, so the names are sorted. "South - Door 3" does
    // not occur, because that door is now "Lobby of North".
    names.sort();
    QCOMPARE(names,
             (QStringList{QStringLiteral("Lobby of North"), QStringLiteral("North annex - Door 1"),
                          QStringLiteral("North annex - Door 2"), QStringLiteral("North annex - Door 3"),
                          QStringLiteral("North annex - Door 4"), QStringLiteral("South - Door 1"),
                          QStringLiteral("South - Door 2"), QStringLiteral("South - Door 4")}));
}

void tst_ControllerEditorDialog::pageArgumentsPickTheFirstStage_data()
{
    QTest::addColumn<Args>("args");
    QTest::addColumn<QString>("stage");
    QTest::newRow("none") << Args{} << QStringLiteral("Controller");
    // With four doors the stages run Controller 0, Doors 1, the doors 2 to 5, AUX 6 and Power
    // supply 7. A page number for the power supply would shift with the number of doors, while the
    // name in a later row finds it anyway.
    QTest::newRow("page 2") << Args{{QStringLiteral("page"), 2}} << QStringLiteral("Door (West - Door 1)");
    QTest::newRow("pageId wins over page")
        << Args{{QStringLiteral("page"), 2}, {QStringLiteral("pageId"), QStringLiteral("door_config")}}
        << QStringLiteral("Doors");
    QTest::newRow("power supply after the door stages")
        << Args{{QStringLiteral("pageId"), QStringLiteral("power_supply")}} << QStringLiteral("Power supply");
    // Differs from the known name only in its capitals, and the editor falls back to its first
    // stage.
    QTest::newRow("names match exactly") << Args{{QStringLiteral("pageId"), QStringLiteral("Door_Config")}}
                                         << QStringLiteral("Controller");
}

void tst_ControllerEditorDialog::pageArgumentsPickTheFirstStage()
{
    QFETCH(Args, args);
    QFETCH(QString, stage);
    // Every row stores its own controller, so the id is not known when the table is filled and is
    // added here.
    args.insert(QStringLiteral("id"),
                storeController(QStringLiteral("West"), QStringLiteral("VX-00B1"), QStringLiteral("10.0.11.20")));
    QString shown;
    inNextEditor([&](QDialog& dialog) {
        client::WizardDialogBase* wizard = wizardOf(dialog);
        shown = wizard->getStageName(wizard->getCurrentStageIndex());
        dialog.reject();
    });
    openEditor(context(), args);
    QCOMPARE(shown, stage);
}

// Another operator holds the controller, its doors and readers: the editor
// says who, once, and cannot be finished.
void tst_ControllerEditorDialog::anotherOperatorsEditorIsReadOnlyNamingHim()
{
    const int id = storeController(QStringLiteral("Held"), QStringLiteral("VX-00F1"), QStringLiteral("10.0.12.20"));
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = facade<common::IResourceLockService>();
    QMap<common::LockableResource, common::ResourceLockType> held{
        {{common::LockableResource::EntityKind, db::EntityType::ACU, id}, common::ResourceLockType::Write}};
    for (const db::EntityType type : {db::EntityType::Door, db::EntityType::Reader}) {
        for (const auto& entity : screens.storedEntities(type))
            held.insert({common::LockableResource::EntityKind, type, entity->getId()}, common::ResourceLockType::Write);
    }
    // One controller, four doors and four readers. The number makes sure that the whole set is
    // locked before the editor is opened.
    QCOMPARE(held.size(), 9);
    QVERIFY(resultOf(locks->acquireLocks(held, rival)));
    // Starts as true, so that steps which end early on a failed check also fail the check after
    // the editor.
    bool finishShown = true;
    inNextEditor([&](QDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(questions.asked.cbegin(), questions.asked.cend(),
                                             [](const auto& q) { return q.title == "Read-only mode"; }),
                                 Patience);
        type(dialog, "controllerNameEdit", QStringLiteral("Stolen"));
        // Hiding the button or disabling it both count as not being able to finish.
        finishShown = button(dialog, "finishButton")->isVisible() && button(dialog, "finishButton")->isEnabled();
        dialog.reject();
    });
    openEditor(context(), {{QStringLiteral("id"), id}});
    // Released before the checks below, each of which may end the test, and with the same map and
    // caller that took the locks. An empty text means that the release succeeded.
    QCOMPARE(failureOf(locks->releaseLocks(held, rival)), QString());

    const auto readOnly = std::find_if(questions.asked.cbegin(), questions.asked.cend(),
                                       [](const auto& q) { return q.title == "Read-only mode"; });
    // Must come before the text is read, since the end of the list may not be dereferenced.
    QVERIFY(readOnly != questions.asked.cend());
    // Nine locks are held by the same operator, yet his name may appear only once.
    QVERIFY2(readOnly->text.count(Rival) == 1, qPrintable(readOnly->text));
    QVERIFY(!finishShown);
    QVERIFY(storedController(QStringLiteral("Held")));
}

void tst_ControllerEditorDialog::closingByHandAsksFirst_data()
{
    QTest::addColumn<QString>("typed"); // into Notes, the cursor left there; empty: nothing changed
    QTest::addColumn<QString>("way");
    // Two texts and four ways of closing give eight rows, each named after both, such as "typing,
    // Escape".
    for (const QString& typed : {QString(), QStringLiteral("Key at the front desk")}) {
        for (const char* way : {"Escape", "title bar", "accessible Cancel", "mouse Cancel"}) {
            const QString row = QStringLiteral("%1, %2").arg(typed.isEmpty() ? "unchanged" : "typing", way);
            QTest::newRow(qPrintable(row)) << typed << way;
        }
    }
}

// However an editor is closed by hand, changed or not and with the cursor
// still in a field, it asks first: No keeps it open with what was typed, Yes
// closes it unsaved.
void tst_ControllerEditorDialog::closingByHandAsksFirst()
{
    QFETCH(QString, typed);
    QFETCH(QString, way);
    const int id =
        storeController(QStringLiteral("Main building"), QStringLiteral("VX-00E1"), QStringLiteral("10.0.13.20"));
    const auto close = [&way](QDialog& dialog, QWidget* notes) {
        if (way == QLatin1String("Escape")) {
            // Sent to the field and not to the dialog, since that is where the cursor is; the key
            // has to find its way from there to the editor.
            QTest::keyClick(notes, Qt::Key_Escape);
        } else if (way == QLatin1String("title bar")) {
            // What the window system sends for the title bar's close button.
            QCloseEvent request;
            QApplication::sendEvent(dialog.windowHandle(), &request);
        } else if (way == QLatin1String("accessible Cancel")) {
            QVERIFY(fixtures::pressThroughAccessibleAction(button(dialog, "discardButton")));
        } else {
            QTest::mouseClick(button(dialog, "discardButton"), Qt::LeftButton);
        }
    };
    // Counts only questions with exactly this title and text, so another message cannot pass for
    // the closing question.
    const auto asked = [this] {
        return int(std::count_if(questions.asked.cbegin(), questions.asked.cend(), [](const auto& question) {
            return question.title == "Closing wizard"
                && question.text == "Are you sure you want to discard unsaved changes?";
        }));
    };
    // Set on the last line of the steps. A failed check leaves them earlier, and the flag then
    // stays false.
    bool closed = false;
    inNextEditor([&](QDialog& dialog) {
        auto* notes = currentPage(wizardOf(dialog))->findChild<QLineEdit*>(QStringLiteral("notesEditor"));
        QVERIFY(notes);
        // The helper used elsewhere ends an edit with Enter; here the edit must still be open when
        // the closing starts.
        QVERIFY(fixtures::typeAndStay(notes, typed, false));
        // The answer is looked up by the question's title, so it has to be in place before the
        // editor is asked to close.
        answers[QStringLiteral("Closing wizard")] = QMessageBox::No;
        close(dialog, notes);
        QTRY_COMPARE(asked(), 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(notes->text(), typed);
        answers[QStringLiteral("Closing wizard")] = QMessageBox::Yes;
        close(dialog, notes);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), Patience);
        closed = true;
    });
    openEditor(context(),
               {{QStringLiteral("id"), id}, {QStringLiteral("pageId"), QStringLiteral("controller_settings")}});

    QVERIFY(closed);
    // Two attempts, two questions: neither way of closing may ask twice for one attempt.
    QCOMPARE(asked(), 2);
    QCOMPARE(storedController(QStringLiteral("Main building"))->getComment(), QString());
}

// The question shown as the operator meets it: Escape, then Return out of
// habit, keeps the editor and what was typed; only Yes pressed closes it.
void tst_ControllerEditorDialog::returnOnTheClosingQuestionKeepsTheEditor()
{
    const int id =
        storeController(QStringLiteral("Main building"), QStringLiteral("VX-00E1"), QStringLiteral("10.0.13.20"));
    // The poll below looks for a QMessageBox on the screen and presses its buttons, so this test
    // needs real boxes, set up before the editor opens.
    const fixtures::MessageBoxAnswers real(fixtures::realBoxes);
    // Presses the key on what has the focus in the question, once it shows.
    const auto onQuestion = [this](std::function<void(QMessageBox&)> answer) {
        // The click that closes the editor may not return until the question is answered. The
        // answer is therefore prepared beforehand and given from a timer, which runs while the
        // question is waiting.
        auto* poll = new QTimer(this);
        // The timer and the answer are captured by value, because they are used after this
        // function has returned. With the timer as context, the connection ends when it is
        // deleted.
        connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->windowTitle() != QLatin1String("Closing wizard"))
                return;
            // Stopped before answering, since the answer may process events while it waits; a
            // timer still running would then answer again. It is deleted later because its own
            // signal is being handled.
            poll->stop();
            poll->deleteLater();
            answer(*box);
        });
        poll->start(10);
    };
    bool closed = false;
    inNextEditor([&](QDialog& dialog) {
        auto* notes = currentPage(wizardOf(dialog))->findChild<QLineEdit*>(QStringLiteral("notesEditor"));
        QVERIFY(notes);
        QVERIFY(fixtures::typeAndStay(notes, QStringLiteral("Key at the front desk"), false));
        onQuestion([](QMessageBox& box) {
            // A box can be visible before one of its buttons has the focus. The test waits for
            // that, so that Return goes to the button an operator would press without looking.
            QTRY_VERIFY(box.focusWidget());
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(notes, Qt::Key_Escape);
        // The editor may itself be the active modal widget once the question is gone, so either no
        // modal widget or the editor means that the question was closed.
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(notes->text(), QStringLiteral("Key at the front desk"));
        onQuestion([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); });
        QTest::keyClick(notes, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), Patience);
        closed = true;
    });
    openEditor(context(),
               {{QStringLiteral("id"), id}, {QStringLiteral("pageId"), QStringLiteral("controller_settings")}});

    QVERIFY(closed);
    QCOMPARE(storedController(QStringLiteral("Main building"))->getComment(), QString());
}

// A change saved elsewhere while the editor is open survives the editor's
// save of other fields; a field both changed takes the editor's later value.
void tst_ControllerEditorDialog::laterSaveWinsFieldByField()
{
    const int id = storeController(QStringLiteral("Shared"), QStringLiteral("VX-0011"), QStringLiteral("10.0.13.20"));
    inNextEditor([&](QDialog& dialog) {
        type(dialog, "notesEditor", QStringLiteral("editor's note"));
        // Changed by the editor alone. The note is changed on both sides and the name only
        // elsewhere, which gives one field for each of the three cases.
        type(dialog, "customHostEdit", QStringLiteral("gate.example.com"));
        // Meanwhile another workstation stores a name and a note.
        auto elsewhere = storedController(QStringLiteral("Shared"));
        elsewhere->setName(QStringLiteral("Shared and renamed"));
        elsewhere->setComment(QStringLiteral("other note"));
        auto set = std::make_shared<DataSet>();
        set->addEntities({elsewhere}, DataSet::updatedTag + db::ACU::typeName);
        // Has to lie between the editor's loading and its Finish, so that the editor saves from
        // values that are older than the store's.
        screens.store().persistDataSet(set);
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
    });
    openEditor(context(), {{QStringLiteral("id"), id}});

    // Waits for the one field that only the editor writes. The new name is in the store before
    // Finish is clicked, so it could not show that the editor has saved.
    QTRY_COMPARE_WITH_TIMEOUT(screens.stored<db::ACU>().first()->getCustomHost(), QStringLiteral("gate.example.com"),
                              Patience);
    // Finding the controller under this name proves that the editor did not write back the old
    // name it had loaded.
    const auto acu = storedController(QStringLiteral("Shared and renamed"));
    QVERIFY(acu);
    QCOMPARE(acu->getComment(), QStringLiteral("editor's note"));
}

void tst_ControllerEditorDialog::storedPortsAreShownAsTheyAre_data()
{
    QTest::addColumn<int>("udpPort");
    QTest::addColumn<int>("servicePort");
    QTest::addColumn<QString>("refusal");
    const QString udp = QStringLiteral("The UDP port must be from 1 to 65535.");
    // Both ports are out of range here and the UDP message is expected, so that port is judged
    // first. The last row has a valid UDP port and reaches the message for the service port.
    QTest::newRow("none stored") << 0 << 0 << udp;
    QTest::newRow("above the port range") << 70000 << 6001 << udp;
    QTest::newRow("no service port") << 6000 << 0 << QStringLiteral("The service port must be from 1 to 65535.");
}

// Ports no controller can have show as stored, not as the boxes' bounds,
// and Finish says what is wrong and saves nothing; "Default port" then
// gives both the settings' ports, which are saved.
void tst_ControllerEditorDialog::storedPortsAreShownAsTheyAre()
{
    QFETCH(int, udpPort);
    QFETCH(int, servicePort);
    QFETCH(QString, refusal);
    const int id = storeController(QStringLiteral("Ports"), QStringLiteral("VX-00P1"), QStringLiteral("10.0.17.20"));
    auto acu = storedController(QStringLiteral("Ports"));
    acu->setUdpPort(udpPort);
    acu->setServicePort(servicePort);
    auto set = std::make_shared<DataSet>();
    set->addEntities({acu}, DataSet::updatedTag + db::ACU::typeName);
    // Written straight to the store, because the editor refuses such values and could not be used
    // to set them up.
    screens.store().persistDataSet(set);
    QStringList shown;
    QString refused;
    inNextEditor([&](QDialog& dialog) {
        auto* udp = dialog.findChild<QSpinBox*>(QStringLiteral("controllerPortSpinBox"));
        auto* service = dialog.findChild<QSpinBox*>(QStringLiteral("servicePortSpinBox"));
        // The text is compared and not the value, as it is what the operator reads: the second row
        // must show "70000" and "6001".
        shown << udp->text() << service->text();
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
        refused = wizardOf(dialog)->getHostValidationLabel()->text();
        QVERIFY(dialog.isVisible());
        // Read while the editor is still open after the refused Finish; the store must hold the
        // port it was given above.
        QCOMPARE(storedController(QStringLiteral("Ports"))->getUdpPort(), udpPort);
        dialog.findChild<QCheckBox*>(QStringLiteral("defaultPortCheckBox"))->setChecked(true);
        QCOMPARE(udp->text(), QStringLiteral("5000"));
        QCOMPARE(service->text(), QStringLiteral("80"));
        QTest::mouseClick(button(dialog, "finishButton"), Qt::LeftButton);
    });
    openEditor(context(), {{QStringLiteral("id"), id}});

    QCOMPARE(shown, (QStringList{QString::number(udpPort), QString::number(servicePort)}));
    QCOMPARE(refused, refusal);
    // No row starts with 5000, so the wait cannot end before the second Finish has been saved.
    QTRY_COMPARE_WITH_TIMEOUT(storedController(QStringLiteral("Ports"))->getUdpPort(), 5000, Patience);
    QCOMPARE(storedController(QStringLiteral("Ports"))->getServicePort(), 80);
}

// Creates the QApplication that the dialogs need and runs the slots. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_ControllerEditorDialog)
#include "tst_ControllerEditorDialog.moc"
