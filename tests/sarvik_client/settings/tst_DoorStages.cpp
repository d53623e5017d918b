// The wizard's door stages and the door basics widget on a small entity manager: what each edit writes into the
// entities, the validation rules, the reader columns and the questions.
#include "MessageBoxAnswers.h"

#include "settings/controllereditor/DoorBasicsWidget.h"
#include "settings/controllereditor/DoorSettingsStage.h"
#include "settings/controllereditor/PowerSupplyStage.h"

#include "../../client_core/session/FakeSettingsCache.h"
#include "../../client_core/widgets/TestServices.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/TimeComboBox.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaggedTaskManager.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/Truck_LPRChannel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace sarvik;

namespace {

// Searches the whole tree below the parent by object name. A missing name ends the run at once
// with that name in the output, so callers use the result without a check; renaming a widget in a
// form therefore means changing it here too.
template <typename W>
W* child(QWidget* parent, const char* name)
{
    W* widget = parent->findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// Takes a row, not a data value: in the door kinds {0, 2, 3, 4} the tripod is row 2 but has the
// data 3. It relies on the box using a standard item model, which is what QComboBox has by
// default.
bool itemEnabled(QComboBox* box, int index)
{
    const auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model->item(index)->isEnabled();
}

// The values in listed order, so comparing the list checks both what is offered and in which
// order.
QList<int> itemData(QComboBox* box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data.append(box->itemData(i).toInt());
    return data;
}

using Key = db::SettingsDataKey;
using Direction = db::DoorReaderRelationDirection;
using client::DoorSettingsStage;

// A controller with one door in a small entity manager, and the services a stage is built with.
struct Fixture
{
    // Built over a second, empty manager, so the entities in it are those the fixture and the test
    // add.
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<qorb::common::AsyncTaskService> service = std::make_shared<qorb::common::AsyncTaskService>();
    // Built from the service, so it must stay declared after it: members are initialised in the
    // order of declaration.
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled> root{service};
    // The stages are given the address of this label and of root. The fixture therefore has to
    // outlive them, which holds in the tests because it is declared first.
    QLabel validationLabel;
    std::shared_ptr<db::ACU> acu;
    std::shared_ptr<db::Door> door;
    // Counts over all types, so no two entities share an id: the controller gets 1, the door 2 and
    // the first thing a test adds 3.
    int nextId = 1;

    Fixture()
    {
        manager->setAsOwnerOfEntities(true);
        // The global defaults, chosen to differ from what the tests put into the entities, so that
        // a value on the page shows where it came from. The alerts come to 1 + 2 + 16 = 19.
        settings->values = {
            {Key::OpenTooLongTime, 30},       {Key::RelayDelay, 3000},       {Key::DefaultAlerts, 1 | 2 | 16},
            {Key::DefaultReaderKind, 3},      {Key::DefaultReaderMode, 1},   {Key::HandicapRelayDelay, 2000},
            {Key::ThreatcodeEnabled, false},  {Key::SupercodeEnabled, true}, {Key::BruteforceProtectionEnabled, false},
            {Key::PassThroughDetection, true}};
        acu = make<db::ACU>();
        // With 1 an input is listed plainly; with 0 the do-not-disturb list marks it as disabled.
        acu->setAuxInput1Config(1);
        acu->setAuxInput2Config(1);
        door = make<db::Door>();
        door->setName(QStringLiteral("Front"));
        door->setPrimaryRelayCode(1);
        door->setSecondaryRelayCode(2);
        door->setHasSensor(true);
        door->setDefaultAlerts(true);
        // On the three times -1 stands for "use the global setting". The page shows 3000, 2000 and
        // 30 for them, but the door keeps -1 until the operator turns the defaults off.
        door->setRelayDelay(-1);
        door->setRelayDelayHandicap(-1);
        door->setLongDoorTime(-1);
    }

    // Creates an entity with the next id and adds it to the manager under its type, so that a
    // stage working on that manager can find it.
    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }

    // The port is kept on the relation to the controller, the direction on the relation to the
    // door. The door lists its readers in the order of these calls, which a test can use to list
    // the second port first.
    std::shared_ptr<db::Reader> addReader(int port, db::ReaderKind kind, Direction direction)
    {
        auto reader = make<db::Reader>();
        reader->setKind(kind);
        reader->setMode(db::ReaderMode::Card);
        reader->setAcu(acu, std::make_shared<db::ReaderACURelation>(port));
        door->addReader(reader, std::make_shared<db::DoorReaderRelation>(direction));
        return reader;
    }

    // Entering the page is what fills it from the entities, so whatever a test wants shown has to
    // be set before this call, or followed by another onPageEnter().
    std::unique_ptr<DoorSettingsStage> stage()
    {
        auto page = std::make_unique<DoorSettingsStage>(service, settings, &root, manager, acu, door, &validationLabel);
        page->onPageEnter();
        return page;
    }

    // Looks the reader up among the door's pairs of reader and relation. A reader the door does
    // not have gives 0.
    Direction directionOf(const std::shared_ptr<db::Reader>& reader) const
    {
        for (const auto& [entry, relation] : door->getReaders<1>()) {
            if (entry == reader)
                return relation->getDirection();
        }
        return Direction(0);
    }
};

// The pages are never put on the screen, so isVisible() would be false throughout. isVisibleTo()
// tells whether the widget would be seen if the page were, which depends only on what has been
// hidden between the two.
bool shown(QWidget* page, const char* name)
{
    return child<QWidget>(page, name)->isVisibleTo(page);
}

// The message of the first failing rule, or nothing.
QString validationMessage(client::WizardPageBase* page)
{
    // The rules have to be run first, as the error read next is the outcome of that run.
    page->getValidator()->validate(true);
    return page->getValidator()->getMostImportantValidationError();
}

// Selects by data value as an operator's choice would, with the change signal sent. Choosing the
// value already selected sends nothing, and a value that is not offered gives index -1 and clears
// the selection.
template <typename Box>
void choose(Box* box, int data)
{
    box->setCurrentIndex(box->findData(data));
}

} // namespace

// Each stage test builds its own Fixture, so no entity passes from one test to another. What they
// share is the session's settings, which the widgets get through the injector.
class DoorStagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // door basics widget
    void basicsHeadersAndKinds();
    void basicsOneWayDoorCannotBeTripod();
    void basicsPushedValuesDoNotEcho();
    void basicsNameOnlyWhenEditingFinishes();
    void basicsOperatorKindChange_data();
    void basicsOperatorKindChange();

    // door settings stage
    void stageReaderColumns_data();
    void stageReaderColumns();
    void stageReloadReaders();
    void stageNameAndRule_data();
    void stageNameAndRule();
    void stageGateTakesBuiltInSensor();
    void stageTripodTimeframe();
    void stageVehicleEntryPoint_data();
    void stageVehicleEntryPoint();
    void stageNoSensorClearsAlertsAndBeeps();
    void stageCustomAlertsWithoutSensor();
    void stageOpeningTimes();
    void stageDirectionsStayOpposite();
    void stageRolesStayOpposite_data();
    void stageRolesStayOpposite();
    void stageReaderKinds();
    void stageReaderOnTheDefaults();
    void stageDoNotDisturbInputs();
    void stageSelectors();

    // power supply stage
    void powerSupplyEdits();
    void powerSupplyType();
    void powerSupplyTestFrequency_data();
    void powerSupplyTestFrequency();
    void powerSupplyTestRules();
    void powerSupplyMissing();

private:
    std::shared_ptr<db::PowerSupplyUnit> addPowerSupply(Fixture& f);
    // Handed out by the injector, apart from the settings a Fixture passes to its stage. It
    // carries the first day of the week, which the battery test's list of days follows.
    std::shared_ptr<FakeSettingsCache> sessionSettings = std::make_shared<FakeSettingsCache>();
};

void DoorStagesTest::initTestCase()
{
    // The signal spies store the arguments of signals as variants, which needs these types to be
    // known to the meta-type system.
    qRegisterMetaType<db::DoorKind>();
    qRegisterMetaType<db::DoorFingerprintSettings>();
    // The week starts on Sunday, so the listed position and the stored day differ.
    sessionSettings->values[Key::FirstDayOfWeek] = 7;
    // The order counts: the instance is put in place first, then any earlier injector is dropped,
    // so that the next call builds a new one with the binding given here.
    fixtures::Given<client::core::ISettingsCache>::instance = sessionSettings;
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) { fixtures::bindGiven<client::core::ISettingsCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void DoorStagesTest::cleanupTestCase()
{
    // The injector goes before the settings it hands out.
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
}

void DoorStagesTest::basicsHeadersAndKinds()
{
    // The first argument is the door's number, as the two headers show.
    client::DoorBasicsWidget widget(3, true, nullptr);
    QCOMPARE(child<QLabel>(&widget, "doorNameLabel")->text(), QStringLiteral("Door #3 - Name"));
    QCOMPARE(child<QLabel>(&widget, "doorKindLabel")->text(), QStringLiteral("Door #3 - Kind"));
    auto* kinds = child<QComboBox>(&widget, "doorKindComboBox");
    // The value 1 is missing from the list: that kind is not offered. The list stays the same for
    // one-way and two-way doors; only the state and text of the tripod's row change.
    QCOMPARE(itemData(kinds), (QList<int>{0, 2, 3, 4}));

    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    QCOMPARE(child<QLabel>(&widget, "doorTypeInfoLabel")->text(), QStringLiteral("Two-way"));
    QCOMPARE(itemData(kinds), (QList<int>{0, 2, 3, 4}));
    QVERIFY(itemEnabled(kinds, 2));
    // Row 2 is the tripod. It carries the plain name here, since the door has the two readers a
    // tripod needs.
    QCOMPARE(kinds->itemText(2), QStringLiteral("Tripod"));
    QVERIFY(!kinds->itemIcon(2).isNull());
    widget.onDoorKindChanged(db::DoorKind::Barrier);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Barrier));
    QCOMPARE(child<QLabel>(&widget, "iconLabel")->property("type").toString(), QStringLiteral("barrier"));
}

void DoorStagesTest::basicsOneWayDoorCannotBeTripod()
{
    client::DoorBasicsWidget widget(1, true, nullptr);
    // Tells the owner that the widget has replaced a kind it was given, so that the owner's door
    // does not stay a tripod.
    QSignalSpy corrected(&widget, &client::DoorBasicsWidget::doorKindCorrected);
    auto* kinds = child<QComboBox>(&widget, "doorKindComboBox");
    auto* vehicle = child<QCheckBox>(&widget, "doorVEPCheckBox");

    // pushed as a tripod while one-way
    widget.onDoorTypeChanged(QStringLiteral("One-way"));
    QCOMPARE(kinds->itemText(2), QStringLiteral("Tripod (needs 2 readers)"));
    QVERIFY(!itemEnabled(kinds, 2));
    // The disabled row only stops the operator. A value pushed from outside gets past it, so the
    // widget has to turn it into an ordinary door itself and report that once.
    widget.onDoorKindChanged(db::DoorKind::Tripod);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Door));
    QCOMPARE(corrected.count(), 1);
    QCOMPARE(int(corrected.at(0).at(0).value<db::DoorKind>()), int(db::DoorKind::Door));
    QVERIFY(!vehicle->isEnabled());

    // a two-way tripod that loses a reader
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Tripod);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Tripod));
    // Clears the earlier correction, so the count below belongs to the lost reader alone.
    corrected.clear();
    widget.onDoorTypeChanged(QStringLiteral("One-way"));
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Door));
    QCOMPARE(corrected.count(), 1);
    QVERIFY(!itemEnabled(kinds, 2));
}

// The owner's values go in through the on... slots. If they came back out as changes, the owner
// would take its own update for an edit by the operator. The LPR channel is set so that a question
// about the vehicle mark would be possible here.
void DoorStagesTest::basicsPushedValuesDoNotEcho()
{
    client::DoorBasicsWidget widget(2, true, nullptr);
    widget.setHasLprChannel(true);
    QSignalSpy name(&widget, &client::DoorBasicsWidget::doorNameChanged);
    QSignalSpy vehicle(&widget, &client::DoorBasicsWidget::doorVEPChanged);
    QSignalSpy fingerprint(&widget, &client::DoorBasicsWidget::doorFingerprintSettingsChanged);
    // Catches any message box, so that an unwanted question shows up as an entry and does not hold
    // up the test.
    const fixtures::MessageBoxAnswers answers{QMessageBox::Yes};

    widget.onDoorNameChanged(QStringLiteral("Front"));
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Gate);
    widget.onDoorVEPChanged(true);
    widget.onDoorVEPChanged(false);
    widget.onDoorFingerprintSettingsChanged(db::DoorFingerprintSettings(1));
    QCOMPARE(widget.getDoorName(), QStringLiteral("Front"));
    QVERIFY(!widget.isVehicleEntryPoint());
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    QCOMPARE(name.count() + vehicle.count() + fingerprint.count(), 0);
    QVERIFY(answers.asked.isEmpty());
    // The fingerprint box is hidden for this door, and the pushed value 1 then reads back as 0.
    QCOMPARE(int(widget.getFingerprintSettings()), 0);
    QVERIFY(widget.getFingerprintComboBox()->isHidden());
}

void DoorStagesTest::basicsNameOnlyWhenEditingFinishes()
{
    client::DoorBasicsWidget widget(1, false, nullptr);
    QSignalSpy name(&widget, &client::DoorBasicsWidget::doorNameChanged);
    auto* edit = child<QLineEdit>(&widget, "doorNameEdit");
    // Typing alone must send nothing, or the door would be renamed with each key. Return ends the
    // editing and sends the text once, with the blanks at both ends kept.
    QTest::keyClicks(edit, QStringLiteral(" Gate A "));
    QCOMPARE(name.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.at(0).at(0).toString(), QStringLiteral(" Gate A "));
}

// The question comes only where a tripod would cost a door with an LPR channel its vehicle mark.
// In the last row "No" keeps the mark, but the kind is still changed to tripod; the settings stage
// differs here and goes back to the earlier kind.
void DoorStagesTest::basicsOperatorKindChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lpr");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("markKept");

    // Nothing is asked in the first two rows, so their answer has no effect.
    QTest::newRow("gate keeps the mark") << 2 << true << int(QMessageBox::Yes) << false << true;
    QTest::newRow("tripod without LPR") << 3 << false << int(QMessageBox::Yes) << false << false;
    QTest::newRow("tripod with LPR, yes") << 3 << true << int(QMessageBox::Yes) << true << false;
    QTest::newRow("tripod with LPR, no") << 3 << true << int(QMessageBox::No) << true << true;
}

void DoorStagesTest::basicsOperatorKindChange()
{
    QFETCH(int, kind);
    QFETCH(bool, lpr);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, markKept);

    client::DoorBasicsWidget widget(1, true, nullptr);
    widget.setHasLprChannel(lpr);
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Door);
    widget.onDoorVEPChanged(true);
    // Starts after the values are pushed, so it sees only the choice made below.
    QSignalSpy kinds(&widget, &client::DoorBasicsWidget::doorKindChanged);
    const fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};

    auto* box = child<QComboBox>(&widget, "doorKindComboBox");
    // The box is changed directly, as the operator would do it, and not through
    // onDoorKindChanged(), which sends no signal.
    box->setCurrentIndex(box->findData(kind));
    QCOMPARE(kinds.count(), 1);
    QCOMPARE(int(kinds.at(0).at(0).value<db::DoorKind>()), kind);
    QCOMPARE(answers.asked.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answers.asked.first().title, QStringLiteral("Unmark as vehicle entry point?"));
        QVERIFY(answers.asked.first().text.startsWith(QStringLiteral("An LPR")));
    }
    QCOMPARE(widget.isVehicleEntryPoint(), markKept);
    // The vehicle box is closed to a tripod whatever the answer was, so after "No" the mark stays
    // set in a box that can no longer be clicked.
    QCOMPARE(child<QCheckBox>(&widget, "doorVEPCheckBox")->isEnabled(), kind != 3);
    QCOMPARE(child<QLabel>(&widget, "iconLabel")->property("type").toString(),
             kind == 3 ? QStringLiteral("tripod") : QStringLiteral("gate"));
}

// The left column goes by port, not by the order in the door. In the last row the card reader on
// port 2 is listed first, yet the left column shows "Reader 1" with kind 3, the keyboard reader on
// port 1. In the second row the only reader is on port 3 while the primary relay is 1, hence the
// warning.
void DoorStagesTest::stageReaderColumns_data()
{
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QString>("relays");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("portWarning");
    QTest::addColumn<int>("leftKind");
    QTest::addColumn<QString>("right");

    // The first listed reader is a card reader, the second one has a keyboard.
    QTest::newRow("one reader") << QList<int>{1} << "R1 (primary)"
                                << "Reader 1" << false << 2 << "";
    QTest::newRow("one reader off the primary relay") << QList<int>{3} << "R1 (primary)"
                                                      << "Reader 3" << true << 2 << "";
    QTest::newRow("two readers") << QList<int>{1, 2} << "R1 (primary) R2 (mirror)"
                                 << "Reader 1" << false << 2 << "Reader 2";
    QTest::newRow("secondary listed first") << QList<int>{2, 1} << "R1 (primary) R2 (mirror)"
                                            << "Reader 1" << false << 3 << "Reader 2";
}

void DoorStagesTest::stageReaderColumns()
{
    QFETCH(QList<int>, ports);
    QFETCH(QString, relays);
    QFETCH(QString, left);
    QFETCH(bool, portWarning);
    QFETCH(int, leftKind);
    QFETCH(QString, right);

    Fixture f;
    f.addReader(ports.at(0), db::ReaderKind::CardReader, Direction::In);
    // The second reader is added only where the row names a second port; a door with one reader
    // counts as one-way.
    if (ports.size() > 1)
        f.addReader(ports.at(1), db::ReaderKind::CardReaderKeyboard, Direction::Out);
    const auto stage = f.stage();
    const bool twoWay = ports.size() > 1;

    QCOMPARE(child<QLabel>(stage.get(), "relaysInfoLabel")->text(), relays);
    QCOMPARE(child<QLabel>(stage.get(), "readerHeader")->text(), left);
    QCOMPARE(shown(stage.get(), "readerPort1WarningWrapper"), portWarning);
    QCOMPARE(child<QComboBox>(stage.get(), "readerKindComboBox")->currentData().toInt(), leftKind);
    QCOMPARE(child<QLabel>(stage.get(), "readerHeader_2")->text(), right);
    QCOMPARE(shown(stage.get(), "reader2Wrapper"), twoWay);
    // The tutorial takes the place of the missing second column, so exactly one of the two is
    // there.
    QCOMPARE(stage->findChild<client::PlaceholderTutorial*>()->isVisibleTo(stage.get()), !twoWay);

    auto* kinds = child<QComboBox>(stage.get(), "doorKindComboBox");
    QCOMPARE(itemData(kinds), (QList<int>{0, 2, 3, 4}));
    // The stage works out from its readers whether the door is two-way and passes that on to the
    // embedded door basics, which then open or close the tripod's row.
    QCOMPARE(itemEnabled(kinds, 2), twoWay);
    QCOMPARE(kinds->itemText(2), twoWay ? QStringLiteral("Tripod") : QStringLiteral("Tripod (needs 2 readers)"));
    QCOMPARE(kinds->currentData().toInt(), 0);
}

// A reader added to the door while the page is open shows only after reloadReaders(). The edit at
// the end makes sure that the new column writes into the new reader and is not merely visible.
void DoorStagesTest::stageReloadReaders()
{
    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto stage = f.stage();
    QVERIFY(!shown(stage.get(), "reader2Wrapper"));

    const auto added = f.addReader(2, db::ReaderKind::CardReaderKeyboard, Direction::Out);
    stage->reloadReaders();
    QVERIFY(shown(stage.get(), "reader2Wrapper"));
    QVERIFY(!stage->findChild<client::PlaceholderTutorial*>()->isVisibleTo(stage.get()));
    stage->onPageEnter();
    choose(child<QComboBox>(stage.get(), "readerKindComboBox_2"), int(db::ReaderKind::CardReader));
    QCOMPARE(int(added->getKind()), int(db::ReaderKind::CardReader));
}

// The bounds are tested from both sides: 100 characters pass and 101 fail, and the empty name
// fails at the lower end. Blanks count as characters and are not trimmed.
void DoorStagesTest::stageNameAndRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("ordinary") << "Back door" << true;
    QTest::newRow("blanks kept") << " Back " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("100 characters") << QString(100, QLatin1Char('x')) << true;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('x')) << false;
}

// Writing and checking are separate: an invalid name goes into the door as well, and only the
// validator objects. The reader's derived name follows at once, for example "Back door-[In]".
void DoorStagesTest::stageNameAndRule()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);

    Fixture f;
    const auto reader = f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto stage = f.stage();
    QSignalSpy dataChanged(stage.get(), &DoorSettingsStage::doorDataChanged);
    auto* edit = child<QLineEdit>(stage.get(), "nameEdit");
    // The field holds "Front" from the page entry, so it is emptied before the new name is typed.
    // Neither this nor the typing is reported, which is why the count below is 1.
    edit->clear();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(f.door->getName(), name);
    QCOMPARE(reader->getDerivedName(), name + QStringLiteral("-[In]"));
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(validationMessage(stage.get()),
             valid ? QString() : QStringLiteral("Door name must be between 1 and 100 characters."));
}

// In the sensor box 0 stands for no sensor, 1 for a separate one and 3 for the built-in one. A
// gate moves the choice from 1 to 3 and closes 1; going back to an ordinary door opens 1 again.
void DoorStagesTest::stageGateTakesBuiltInSensor()
{
    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto stage = f.stage();
    auto* sensors = child<QComboBox>(stage.get(), "openingSensorComboBox");
    QCOMPARE(sensors->currentData().toInt(), 1);

    choose(child<QComboBox>(stage.get(), "doorKindComboBox"), int(db::DoorKind::Gate));
    QCOMPARE(int(f.door->getKind()), int(db::DoorKind::Gate));
    QCOMPARE(sensors->currentData().toInt(), 3);
    QVERIFY(!itemEnabled(sensors, sensors->findData(1)));
    // The built-in sensor sets both flags, so code that asks only whether there is a sensor still
    // gets yes.
    QVERIFY(f.door->getHasSensor() && f.door->getHasBuiltInSensor());

    choose(child<QComboBox>(stage.get(), "doorKindComboBox"), int(db::DoorKind::Door));
    QVERIFY(itemEnabled(sensors, sensors->findData(1)));
}

// Only a tripod has its own pass-through time on this page. Choosing that kind turns the custom
// time on, and leaving it turns the flag off and puts the stored time back to 0.
void DoorStagesTest::stageTripodTimeframe()
{
    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    f.addReader(2, db::ReaderKind::CardReader, Direction::Out);
    const auto stage = f.stage();
    auto* kinds = child<QComboBox>(stage.get(), "doorKindComboBox");
    auto* timeframe = child<QSpinBox>(stage.get(), "passThroughDetectionTimerSpinBox");
    QVERIFY(!shown(stage.get(), "passThroughDetectionTimerSpinBox"));

    choose(kinds, int(db::DoorKind::Tripod));
    QVERIFY(f.door->getUseCustomPassThroughDetectionTimer());
    QCOMPARE(child<QLabel>(stage.get(), "relaysInfoLabel")->text(), QStringLiteral("R1 (inwards) R2 (outwards)"));
    QVERIFY(shown(stage.get(), "passThroughDetectionTimerSpinBox"));
    // The start value; from here on each edit of the box goes straight into the door, as the 4500
    // below does.
    QCOMPARE(timeframe->value(), 3000);
    QVERIFY(!child<QCheckBox>(stage.get(), "forcedOpenAlertCheckBox")->isEnabled());
    timeframe->setValue(4500);
    QCOMPARE(f.door->getCustomPassThroughDetectionTimer(), 4500);

    choose(kinds, int(db::DoorKind::Barrier));
    // The box still takes a value set by code, but for a barrier the page must not write it: the
    // door's time stays 0 and not 5000.
    timeframe->setValue(5000);
    QCOMPARE(f.door->getCustomPassThroughDetectionTimer(), 0);
    QVERIFY(!f.door->getUseCustomPassThroughDetectionTimer());

    // The bistable door is never offered and has no opening times.
    f.door->setKind(db::DoorKind::Bistable);
    stage->onPageEnter();
    QCOMPARE(kinds->currentIndex(), -1);
    QVERIFY(!shown(stage.get(), "openingTimeSpinBox"));
    choose(kinds, int(db::DoorKind::Door));
    QVERIFY(shown(stage.get(), "openingTimeSpinBox"));
}

// The two titles stand for two cases. Without an LPR channel the mark is simply removed and the
// operator is told, so Ok is the only answer. With one the operator decides: "Yes" makes the door
// a tripod (3) without the mark, "No" leaves it an ordinary door (0) with it.
void DoorStagesTest::stageVehicleEntryPoint_data()
{
    QTest::addColumn<bool>("lpr");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("vehicle");

    QTest::newRow("no LPR") << false << int(QMessageBox::Ok) << "Door settings has been changed" << 3 << false;
    QTest::newRow("LPR, yes") << true << int(QMessageBox::Yes) << "Unmark as vehicle entry point?" << 3 << false;
    QTest::newRow("LPR, no") << true << int(QMessageBox::No) << "Unmark as vehicle entry point?" << 0 << true;
}

void DoorStagesTest::stageVehicleEntryPoint()
{
    QFETCH(bool, lpr);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(int, kind);
    QFETCH(bool, vehicle);

    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto second = f.addReader(2, db::ReaderKind::CardReader, Direction::Out);
    // The channel is put on the second reader, so looking at the first one alone would miss it.
    if (lpr)
        second->addLprChannel(f.make<db::Truck_LPRChannel>());
    f.door->setIsUsableByVehicle(true);
    const auto stage = f.stage();
    // In place before the kind is chosen, because the message comes up during that choice.
    const fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};

    auto* kinds = child<QComboBox>(stage.get(), "doorKindComboBox");
    choose(kinds, int(db::DoorKind::Tripod));
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, asked);
    QVERIFY2(
        answers.asked.first().text.startsWith(QStringLiteral("Tripod is not allowed to be a vehicle entry point.")),
        qPrintable(answers.asked.first().text));
    QCOMPARE(int(f.door->getKind()), kind);
    // After "No" the box has to go back to 0 with the door, or it would show a tripod that was
    // never stored.
    QCOMPARE(kinds->currentData().toInt(), kind);
    QCOMPARE(f.door->getIsUsableByVehicle(), vehicle);
}

void DoorStagesTest::stageNoSensorClearsAlertsAndBeeps()
{
    Fixture f;
    const auto reader = f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    reader->setBeepConfig(db::ReaderBeepConfig(3));
    f.door->setDefaultAlerts(false);
    // Comes to 11. Without a sensor the parts 1 and 2, forced open and open too long, cannot be
    // detected and are dropped; 8 has nothing to do with the sensor and must stay.
    f.door->setAlertsMask(db::DoorAlertsMask(1 | 2 | 8));
    f.door->setLongDoorTime(45);
    f.door->setDefaultPassThroughDetectionEnabled(false);
    f.door->setIsPassThroughDetectionEnabled(false);
    const auto stage = f.stage();
    auto* forcedOpen = child<QCheckBox>(stage.get(), "forcedOpenAlertCheckBox");
    auto* openTooLong = child<QCheckBox>(stage.get(), "openTooLongAlertCheckBox");
    QVERIFY(forcedOpen->isChecked() && openTooLong->isChecked());
    QCOMPARE(child<QSpinBox>(stage.get(), "openTooLongSpinBox")->value(), 45);
    QVERIFY(child<QCheckBox>(stage.get(), "forcedOpenBeepCheckbox")->isChecked());

    // A single choice has to undo everything that depends on the sensor: both flags, the two
    // alerts, the custom pass-through setting and the reader's beeps.
    choose(child<QComboBox>(stage.get(), "openingSensorComboBox"), 0);
    QVERIFY(!f.door->getHasSensor() && !f.door->getHasBuiltInSensor());
    QVERIFY(!forcedOpen->isChecked() && !forcedOpen->isEnabled());
    QVERIFY(!openTooLong->isChecked() && !openTooLong->isEnabled());
    QCOMPARE(int(f.door->getAlertsMask()), 8);
    // The door had its own setting, switched off; it now goes back to following the global one.
    QVERIFY(f.door->getDefaultPassThroughDetectionEnabled());
    QCOMPARE(int(reader->getBeepConfig()), 0);
}

void DoorStagesTest::stageCustomAlertsWithoutSensor()
{
    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    f.door->setHasSensor(false);
    const auto stage = f.stage();
    // Entering the page must not write: the door still holds -1, although the page can show the
    // global time.
    QCOMPARE(f.door->getLongDoorTime(), -1);
    auto* defaults = child<QCheckBox>(stage.get(), "defaultAlertsCheckbox");
    QVERIFY(defaults->isChecked());
    QVERIFY(!child<QWidget>(stage.get(), "customAlertsFrame")->isEnabled());

    // Leaving the defaults copies them into the door as a starting point. Of the global 1 + 2 + 16
    // only 16 is left, since this door has no sensor, and the open-too-long time turns from -1
    // into the global 30.
    defaults->setChecked(false);
    QVERIFY(!f.door->getDefaultAlerts());
    QCOMPARE(int(f.door->getAlertsMask()), 16);
    QVERIFY(child<QWidget>(stage.get(), "customAlertsFrame")->isEnabled());
    QCOMPARE(f.door->getLongDoorTime(), 30);

    child<QCheckBox>(stage.get(), "lostCardAlertCheckBox")->setChecked(true);
    // The new alert is added to what is set already: 16 + 32 = 48.
    QCOMPARE(int(f.door->getAlertsMask()), 16 | 32);
}

// With the defaults on the boxes show the global times, closed to editing, while the door holds -1
// for both. Turning them off writes real times into the door, and turning them on again writes -1.
void DoorStagesTest::stageOpeningTimes()
{
    Fixture f;
    f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto stage = f.stage();
    auto* defaults = child<QCheckBox>(stage.get(), "defaultOpeningTimeCheckbox");
    auto* opening = child<QSpinBox>(stage.get(), "openingTimeSpinBox");
    auto* disabledUsers = child<QSpinBox>(stage.get(), "openingForDisabledSpinBox");
    QVERIFY(defaults->isChecked());
    QCOMPARE(opening->value(), 3000);
    QCOMPARE(disabledUsers->value(), 2000);
    QVERIFY(!opening->isEnabled());

    // Disabled users never get less time than the others.
    defaults->setChecked(false);
    QCOMPARE(f.door->getRelayDelay(), 3000);
    QCOMPARE(f.door->getRelayDelayHandicap(), 3000);
    QVERIFY(opening->isEnabled() && disabledUsers->isEnabled());
    opening->setValue(4000);
    QCOMPARE(f.door->getRelayDelay(), 4000);

    defaults->setChecked(true);
    QCOMPARE(f.door->getRelayDelay(), -1);
    QCOMPARE(f.door->getRelayDelayHandicap(), -1);
    defaults->setChecked(false);
    // The page remembers the operator's 4000 while the defaults are on, and does not start again
    // from the global 3000.
    QCOMPARE(f.door->getRelayDelay(), 4000);

    // On entry the state of the check box comes from the door: a stored 4000 means that the
    // defaults are off, and the entry must not overwrite it.
    stage->onPageEnter();
    QVERIFY(!defaults->isChecked());
    QCOMPARE(opening->value(), 4000);
    QCOMPARE(f.door->getRelayDelay(), 4000);
}

// The left reader is the one that takes fingerprints, so the door's fingerprint setting has to
// turn with its direction: inwards at first, outwards after the swap, then inwards again.
void DoorStagesTest::stageDirectionsStayOpposite()
{
    Fixture f;
    const auto primary = f.addReader(1, db::ReaderKind::Fingerprint, Direction::In);
    const auto secondary = f.addReader(2, db::ReaderKind::CardReader, Direction::Out);
    f.door->setKind(db::DoorKind::Tripod);
    f.door->setFingerprintSettings(db::DoorFingerprintSettings::FingerprintInwards);
    const auto stage = f.stage();
    QSignalSpy roles(stage.get(), &DoorSettingsStage::doorRoleChanged);
    QSignalSpy data(stage.get(), &DoorSettingsStage::doorDataChanged);
    QCOMPARE(roles.count(), 0);

    // One click changes both relations, both derived names, the fingerprint setting and the text
    // on the relays, but is reported as one change of the data and one of the roles.
    child<QRadioButton>(stage.get(), "directionOutRadioButton")->setChecked(true);
    QVERIFY(child<QRadioButton>(stage.get(), "directionInRadioButton_2")->isChecked());
    QCOMPARE(int(f.directionOf(primary)), int(Direction::Out));
    QCOMPARE(int(f.directionOf(secondary)), int(Direction::In));
    QCOMPARE(primary->getDerivedName(), QStringLiteral("Front-[Out]"));
    QCOMPARE(secondary->getDerivedName(), QStringLiteral("Front-[In]"));
    QCOMPARE(int(f.door->getFingerprintSettings()), int(db::DoorFingerprintSettings::FingerprintOutwards));
    QCOMPARE(data.count(), 1);
    QCOMPARE(roles.count(), 1);
    QCOMPARE(child<QLabel>(stage.get(), "relaysInfoLabel")->text(), QStringLiteral("R2 (inwards) R1 (outwards)"));
    // The columns keep their readers whatever order the door lists them in now.
    choose(child<QComboBox>(stage.get(), "readerRoleComboBox"), int(db::ReaderRole::Entrance));
    QCOMPARE(int(primary->getRole()), int(db::ReaderRole::Entrance));
    QCOMPARE(int(secondary->getRole()), int(db::ReaderRole::Exit));

    child<QRadioButton>(stage.get(), "directionOutRadioButton_2")->setChecked(true);
    QCOMPARE(int(f.directionOf(primary)), int(Direction::In));
    QCOMPARE(int(f.directionOf(secondary)), int(Direction::Out));
    QCOMPARE(int(f.door->getFingerprintSettings()), int(db::DoorFingerprintSettings::FingerprintInwards));
    // One for each direction change and one for the role chosen between them.
    QCOMPARE(roles.count(), 3);
    // The swaps must replace the relations and not add new ones, or the door would list a reader
    // twice.
    QCOMPARE(f.door->getReaders().size(), 2);
}

// Entrance and Exit exclude each other on the two sides, while General is set on both. With one
// reader there is no other side, so the 0 in the last row is never compared.
void DoorStagesTest::stageRolesStayOpposite_data()
{
    QTest::addColumn<int>("readers");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("otherRole");

    QTest::newRow("entrance") << 2 << int(db::ReaderRole::Entrance) << int(db::ReaderRole::Exit);
    QTest::newRow("exit") << 2 << int(db::ReaderRole::Exit) << int(db::ReaderRole::Entrance);
    QTest::newRow("general") << 2 << int(db::ReaderRole::General) << int(db::ReaderRole::General);
    QTest::newRow("one reader") << 1 << int(db::ReaderRole::Entrance) << 0;
}

void DoorStagesTest::stageRolesStayOpposite()
{
    QFETCH(int, readers);
    QFETCH(int, role);
    QFETCH(int, otherRole);

    Fixture f;
    const auto first = f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    const auto second = readers > 1 ? f.addReader(2, db::ReaderKind::CardReader, Direction::Out) : nullptr;
    // The stored role is always another than the one to be chosen. Otherwise the box would already
    // stand on it, and the choice would send no signal and prove nothing.
    const auto stored = role == int(db::ReaderRole::Exit) ? db::ReaderRole::Entrance : db::ReaderRole::Exit;
    first->setRole(stored);
    if (second)
        second->setRole(db::ReaderRole(-int(stored)));
    const auto stage = f.stage();
    QSignalSpy roles(stage.get(), &DoorSettingsStage::doorRoleChanged);

    choose(child<QComboBox>(stage.get(), "readerRoleComboBox"), role);
    QCOMPARE(int(first->getRole()), role);
    if (second)
        QCOMPARE(int(second->getRole()), otherRole);
    // Both readers may change, yet the choice is reported once.
    QCOMPARE(roles.count(), 1);
}

void DoorStagesTest::stageReaderKinds()
{
    Fixture f;
    const auto fingerprint = f.addReader(1, db::ReaderKind::Fingerprint, Direction::In);
    const auto card = f.addReader(2, db::ReaderKind::CardReaderKeyboard, Direction::Out);
    // Defaults are not open to a fingerprint reader, so the page has to clear this flag as it is
    // entered and not just show the box unchecked.
    fingerprint->setDefaultReaderSettings(true);
    const auto stage = f.stage();

    // A fingerprint reader is offered only the fingerprint kinds, and no defaults.
    auto* leftKinds = child<QComboBox>(stage.get(), "readerKindComboBox");
    QCOMPARE(itemData(leftKinds), (QList<int>{4, 5}));
    auto* leftDefaults = child<QCheckBox>(stage.get(), "defaultReaderCheckBox");
    QVERIFY(!leftDefaults->isChecked() && !leftDefaults->isEnabled());
    QVERIFY(!fingerprint->getDefaultReaderSettings());
    auto* leftModes = child<QComboBox>(stage.get(), "readerModeComboBox");
    // The mode is the same value as for a card reader; only its text names the finger in place of
    // the card.
    QCOMPARE(leftModes->itemText(leftModes->findData(int(db::ReaderMode::CardPin))),
             QStringLiteral("Fingerprint + PIN"));
    QCOMPARE(itemData(leftModes), (QList<int>{0, 1, 2, 3, 6}));
    // This reader's kind has no keyboard, so the fields for modes and codes are hidden in its
    // column, while the right column still shows them.
    QVERIFY(!shown(stage.get(), "readerModeComboBox") && !shown(stage.get(), "supercodeComboBox"));

    auto* rightKinds = child<QComboBox>(stage.get(), "readerKindComboBox_2");
    QCOMPARE(itemData(rightKinds), (QList<int>{2, 3}));
    QVERIFY(shown(stage.get(), "readerModeComboBox_2") && shown(stage.get(), "threatcodeComboBox_2"));
    auto* mandatory = child<QCheckBox>(stage.get(), "mandatoryActivityCodeCheckBox_2");
    QVERIFY(!mandatory->isEnabled());

    // A kind without keyboard hides what needs one.
    choose(rightKinds, int(db::ReaderKind::CardReader));
    QCOMPARE(int(card->getKind()), int(db::ReaderKind::CardReader));
    QVERIFY(!shown(stage.get(), "readerModeComboBox_2") && !shown(stage.get(), "supercodeComboBox_2")
            && !shown(stage.get(), "mandatoryActivityCodeCheckBox_2"));

    // The defaults bring the global kind and mode.
    choose(child<QComboBox>(stage.get(), "readerModeComboBox_2"), int(db::ReaderMode::CardOrUserIdPin));
    // Taking the defaults writes them into the reader: the kind goes from card reader (2) to the
    // global 3, the mode to the global 1, and the kind can no longer be chosen.
    child<QCheckBox>(stage.get(), "defaultReaderCheckBox_2")->setChecked(true);
    QVERIFY(card->getDefaultReaderSettings());
    QCOMPARE(int(card->getKind()), 3);
    QCOMPARE(int(card->getMode()), 1);
    QVERIFY(!rightKinds->isEnabled());
}

// Made a card reader in "Card" while those were the defaults; the
// settings now say card reader + keyboard in mode 1.
void DoorStagesTest::stageReaderOnTheDefaults()
{
    Fixture f;
    const auto reader = f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    // Set without touching the kind, so the reader still holds 2 while the settings say 3. For a
    // reader on the defaults the page has to go by the settings.
    reader->setDefaultReaderSettings(true);
    const auto stage = f.stage();

    auto* kinds = child<QComboBox>(stage.get(), "readerKindComboBox");
    auto* modes = child<QComboBox>(stage.get(), "readerModeComboBox");
    QCOMPARE(kinds->currentData().toInt(), 3);
    QCOMPARE(modes->currentData().toInt(), 1);
    QVERIFY(!kinds->isEnabled() && !modes->isEnabled());
    // What a keypad takes shows, as for the kind shown.
    QVERIFY(shown(stage.get(), "readerModeComboBox") && shown(stage.get(), "supercodeComboBox")
            && shown(stage.get(), "threatcodeComboBox") && shown(stage.get(), "mandatoryActivityCodeCheckBox"));
}

// Input 1 belongs to the bag check and cannot be chosen. Input 2 is switched off at the
// controller, which only marks its text: it can still be chosen and passes the rules.
void DoorStagesTest::stageDoNotDisturbInputs()
{
    Fixture f;
    const auto reader = f.addReader(1, db::ReaderKind::CardReader, Direction::In);
    auto bagcheck = f.make<db::BagcheckConfig>();
    bagcheck->setReleaseMode(db::AuxInputValue::AuxInput1);
    reader->setBagcheckConfig(bagcheck);
    f.acu->setAuxInput2Config(0);
    const auto stage = f.stage();
    QSignalSpy data(stage.get(), &DoorSettingsStage::doorDataChanged);

    auto* box = child<QComboBox>(stage.get(), "doNotDisturbComboBox");
    QCOMPARE(box->itemText(1), QStringLiteral("AUX Input 1 - used"));
    QVERIFY(!itemEnabled(box, 1));
    QCOMPARE(box->itemText(2), QStringLiteral("AUX Input 2 - disabled"));
    QVERIFY(itemEnabled(box, 2));
    choose(box, 2);
    QCOMPARE(int(reader->getDoNotDisturbConfig()), 2);
    QCOMPARE(data.count(), 1);
    QCOMPARE(validationMessage(stage.get()), QString());

    // The disabled mark follows the controller at the next entry.
    f.acu->setAuxInput2Config(1);
    stage->onPageEnter();
    QCOMPARE(box->itemText(2), QStringLiteral("AUX Input 2"));
    QCOMPARE(box->itemText(1), QStringLiteral("AUX Input 1 - used"));
}

// In these boxes -1 stands for the global setting, 0 for off and 1 for on. The first entry names
// the state the global setting has at present, on for the supercode and off for the threat code.
void DoorStagesTest::stageSelectors()
{
    Fixture f;
    const auto reader = f.addReader(1, db::ReaderKind::CardReaderKeyboard, Direction::In);
    reader->setDefaultSupercodeEnabled(true);
    const auto stage = f.stage();
    auto* supercode = child<QComboBox>(stage.get(), "supercodeComboBox");
    QCOMPARE(supercode->itemText(0), QStringLiteral("Default settings (Enabled)"));
    QCOMPARE(itemData(supercode), (QList<int>{-1, 0, 1}));
    QCOMPARE(child<QComboBox>(stage.get(), "threatcodeComboBox")->itemText(0),
             QStringLiteral("Default settings (Disabled)"));
    QCOMPARE(supercode->currentData().toInt(), -1);

    choose(supercode, 0);
    QVERIFY(!reader->getDefaultSupercodeEnabled() && !reader->getIsSupercodeEnabled());
    choose(supercode, -1);
    // Going back to the default also copies the global state into the reader's own flag, which
    // turns from off to on here.
    QVERIFY(reader->getDefaultSupercodeEnabled() && reader->getIsSupercodeEnabled());
    choose(child<QComboBox>(stage.get(), "threatcodeComboBox"), 1);
    QVERIFY(!reader->getDefaultThreatcodeEnabled() && reader->getIsThreatcodeEnabled());
}

// Gives the controller a unit with a battery installed ten days ago and good for two years, tested
// every second week on day 7. The stage is handed only the controller, so this has to run before
// the stage is built.
std::shared_ptr<db::PowerSupplyUnit> DoorStagesTest::addPowerSupply(Fixture& f)
{
    auto unit = f.make<db::PowerSupplyUnit>();
    unit->setIsSarvikPSU(true);
    unit->setBatteryCapacity(7);
    unit->setBatteryInstallationDate(QDate::currentDate().addDays(-10));
    unit->setBatteryExpirationDate(QDate::currentDate().addYears(2));
    unit->setTestBatteryFrequency(2);
    unit->setTestBatteryDayOfWeek(7);
    unit->setTestBatteryTime(QTime(22, 0));
    f.acu->setPowerSupply(unit);
    return unit;
}

void DoorStagesTest::powerSupplyEdits()
{
    Fixture f;
    const auto unit = addPowerSupply(f);
    // This stage fills itself as it is built; no page entry is needed before its widgets can be
    // read.
    client::PowerSupplyStage stage(f.service, &f.root, f.manager, f.acu, &f.validationLabel);

    auto* days = child<QComboBox>(&stage, "batteryTestFrequencyComboBox");
    // The week starts on day 7 in the session's settings, so position and value differ: day 7 is
    // at position 0 and day 1 at position 1. Storing the position in place of the value would show
    // up in the checks below.
    QCOMPARE(itemData(days), (QList<int>{7, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(days->currentIndex(), 0);
    choose(days, 1);
    QCOMPARE(days->currentIndex(), 1);
    QCOMPARE(unit->getTestBatteryDayOfWeek(), 1);

    child<QSpinBox>(&stage, "batteryCapacitySpinBox")->setValue(12);
    QCOMPARE(unit->getBatteryCapacity(), 12);
    child<client::TimeComboBox>(&stage, "batteryTestTimeEdit")->setTime(QTime(3, 30));
    QCOMPARE(unit->getTestBatteryTime(), QTime(3, 30));
    child<QSpinBox>(&stage, "testFrequencySpinBox")->setValue(4);
    QCOMPARE(unit->getTestBatteryFrequency(), 4);

    const QDate expiration = unit->getBatteryExpirationDate();
    // The battery was installed ten days ago, so the button makes a visible change. It must leave
    // the expiry date alone, which is why that is read beforehand.
    QTest::mouseClick(child<QPushButton>(&stage, "useCurrentDateButton"), Qt::LeftButton);
    QCOMPARE(unit->getBatteryInstallationDate(), QDate::currentDate());
    QCOMPARE(unit->getBatteryExpirationDate(), expiration);

    auto* expirationEdit = child<QDateEdit>(&stage, "expirationDateEdit");
    QVERIFY(!shown(&stage, "expiredWarningWrapper"));
    expirationEdit->setDate(QDate::currentDate().addDays(-1));
    QCOMPARE(unit->getBatteryExpirationDate(), QDate::currentDate().addDays(-1));
    QVERIFY(shown(&stage, "expiredWarningWrapper"));
    // The boundary: a battery that expires today has not expired yet, one that expired yesterday
    // has.
    expirationEdit->setDate(QDate::currentDate());
    QVERIFY(!shown(&stage, "expiredWarningWrapper"));

    // A second stage on the same unit, to show that the warning also comes up for a date already
    // in the past when the page is built, and not only after an edit.
    unit->setBatteryExpirationDate(QDate::currentDate().addDays(-1));
    client::PowerSupplyStage expired(f.service, &f.root, f.manager, f.acu, &f.validationLabel);
    QVERIFY(shown(&expired, "expiredWarningWrapper"));
}

void DoorStagesTest::powerSupplyType()
{
    Fixture f;
    const auto unit = addPowerSupply(f);
    client::PowerSupplyStage stage(f.service, &f.root, f.manager, f.acu, &f.validationLabel);
    auto* type = child<QComboBox>(&stage, "supplyTypeComboBox");
    auto* test = child<QCheckBox>(&stage, "enableTestCheckBox");

    // In the type box 0 is a Sarvik unit and 1 any other. The battery test is offered only for the
    // first, so changing to 1 hides its frame and stores the frequency 0, which means no test.
    choose(type, 1);
    QVERIFY(!unit->getIsSarvikPSU());
    QVERIFY(!shown(&stage, "testBatteryFrame"));
    QVERIFY(!test->isChecked());
    QCOMPARE(unit->getTestBatteryFrequency(), 0);
    QCOMPARE(child<QLabel>(&stage, "psuNoteLabel")->text(),
             QStringLiteral("Note: non Sarvik PSU will not report status"));

    choose(type, 0);
    QVERIFY(unit->getIsSarvikPSU());
    QVERIFY(shown(&stage, "testBatteryFrame"));
    QVERIFY(test->isChecked());
    // The two weeks come back although the unit held 0 in between, so the page keeps the earlier
    // frequency itself.
    QCOMPARE(unit->getTestBatteryFrequency(), 2);
    QVERIFY(child<QComboBox>(&stage, "batteryTestFrequencyComboBox")->isEnabled());
}

// A stored 0 cannot be shown as a number of weeks: the box then reads 1 and is disabled, and the
// check box tells it from a real 1. The suffix has a singular and a plural form.
void DoorStagesTest::powerSupplyTestFrequency_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("testing");
    QTest::addColumn<int>("shownWeeks");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("no test") << 0 << false << 1 << " week";
    QTest::newRow("every week") << 1 << true << 1 << " week";
    QTest::newRow("every other week") << 2 << true << 2 << " weeks";
}

void DoorStagesTest::powerSupplyTestFrequency()
{
    QFETCH(int, stored);
    QFETCH(bool, testing);
    QFETCH(int, shownWeeks);
    QFETCH(QString, suffix);

    Fixture f;
    const auto unit = addPowerSupply(f);
    unit->setTestBatteryFrequency(stored);
    client::PowerSupplyStage stage(f.service, &f.root, f.manager, f.acu, &f.validationLabel);
    auto* weeks = child<QSpinBox>(&stage, "testFrequencySpinBox");
    QCOMPARE(child<QCheckBox>(&stage, "enableTestCheckBox")->isChecked(), testing);
    QCOMPARE(weeks->value(), shownWeeks);
    QCOMPARE(weeks->suffix(), suffix);
    QCOMPARE(weeks->isEnabled(), testing);
    QCOMPARE(child<QComboBox>(&stage, "batteryTestFrequencyComboBox")->isEnabled(), testing);
    // Showing 1 for a stored 0 must not write the 1 back, or opening the page would switch the
    // test on.
    QCOMPARE(unit->getTestBatteryFrequency(), stored);
}

void DoorStagesTest::powerSupplyTestRules()
{
    Fixture f;
    const auto unit = addPowerSupply(f);
    // With 0 no day is chosen, which the rules refuse as long as the test is on.
    unit->setTestBatteryDayOfWeek(0);
    client::PowerSupplyStage stage(f.service, &f.root, f.manager, f.acu, &f.validationLabel);
    QCOMPARE(validationMessage(&stage), QStringLiteral("No test frequency selected."));
    // Turning the test off ends the need for a day, so the same unit now passes, with the
    // frequency stored as 0.
    child<QCheckBox>(&stage, "enableTestCheckBox")->setChecked(false);
    QCOMPARE(validationMessage(&stage), QString());
    QCOMPARE(unit->getTestBatteryFrequency(), 0);
}

// A controller without a power supply still gets the page. Its fields are disabled, and the rules
// find nothing to object to, so the wizard is not held up by it.
void DoorStagesTest::powerSupplyMissing()
{
    Fixture f;
    client::PowerSupplyStage stage(f.service, &f.root, f.manager, f.acu, &f.validationLabel);
    QVERIFY(!child<QComboBox>(&stage, "supplyTypeComboBox")->isEnabled());
    QVERIFY(!child<QWidget>(&stage, "testBatteryFrame")->isEnabled());
    QCOMPARE(validationMessage(&stage), QString());
}

QTEST_MAIN(DoorStagesTest)
#include "tst_DoorStages.moc"
