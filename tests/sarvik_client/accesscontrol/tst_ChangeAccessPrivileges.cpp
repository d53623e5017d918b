// The "Add Privileges" dialog on a site as discovery leaves it: two
// controllers found and registered, each with four readers on doors named
// after it, one door renamed since. Opened from the access privileges page
// of the real main window, driven by typing and clicks, judged by what the
// store holds.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AccessPrivilegesPage.h"
#include "accesscontrol/ChangeAccessPrivileges.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "selectors/EntitySelector.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Prepares one site in a store that all the tests share, then opens the dialog afresh for every
// test and data row. initTestCase registers the controllers, renames a door and adds the user
// Solo; the tests rely on those names and on frontReader. Each test passes its steps to
// inAddPrivileges, which runs them while the dialog is open. The steps copy what they see into
// captured locals, and the test compares those once the dialog is gone. A check that fails inside
// the steps or a helper returns from that function only, so the locals start out with values that
// fail the later comparison.
constexpr int Patience = 10000;
// The serials also begin the names of the doors and readers: the third reader here is "VX-00B1 -
// Door 3-[In]".
const QString First = QStringLiteral("VX-00B1");
const QString Second = QStringLiteral("VX-00B2");
// The door of the second controller's first reader, renamed after discovery.
const QString Renamed = QStringLiteral("Front door");

QString pageKey()
{
    return common::Privilege::of<common::IAccessPrivilegesPage>().getKey();
}

common::ACUDiscoveryResponse found(const QString& serial, int host)
{
    common::ACUDiscoveryResponse response;
    response.serial_ = serial;
    response.ipAddress_ = QHostAddress(QStringLiteral("10.0.0.%1").arg(host));
    response.netmask_ = QHostAddress(QStringLiteral("255.255.255.0"));
    response.gateway_ = QHostAddress(QStringLiteral("10.0.0.1"));
    response.protocol_ = 1;
    response.selected_ = true;
    return response;
}

// Reads column 0 of the parent's direct children only. Without a parent it reads the top level,
// which is all there is in a completer's flat popup.
QStringList texts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QStringList out;
    for (int row = 0; row < model->rowCount(parent); ++row)
        out << model->index(row, 0, parent).data().toString();
    return out;
}

// Looks the field up by its object name. The selector itself must exist, as it is dereferenced
// here.
QLineEdit* searchField(client::core::EntitySelector* selector)
{
    return selector->findChild<QLineEdit*>(QStringLiteral("entitySelector"));
}

} // namespace

// Qt Test runs init and cleanup around each data row, but initTestCase and cleanupTestCase once.
// The main window is therefore new for each row, while the store keeps what earlier tests saved.
class tst_ChangeAccessPrivileges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readersAreListedByName();
    void readersAreFoundByTheirDoorsAndControllers_data();
    void readersAreFoundByTheirDoorsAndControllers();
    void onlyTheChosenReaderGetsThePrivilegeAlways();
    void countsReadInTheirPluralForms();
    void returnInTheSearchFieldsPressesNothing_data();
    void returnInTheSearchFieldsPressesNothing();
    void everyInputIsNamedForAccessibility();

private:
    // Opens "Add Privileges" from the page's tool bar and runs the steps in it.
    void inAddPrivileges(const std::function<void(client::ChangeAccessPrivileges&)>& steps);
    // Types the text into the selector's search field as the operator does;
    // the completer's popup rows then.
    QStringList typeInto(client::core::EntitySelector* selector, const QString& text);
    // Clicks the popup's row that reads the text.
    void pickOffered(client::core::EntitySelector* selector, const QString& text);
    QString doorOf(int readerId);

    // Declared before program, which is built from it and so has to be destroyed first.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // No where it is offered.
    fixtures::AllMessageBoxAnswers questions{[](const ModalMessageBox::Request& request) {
        // A Yes/No question gets No, a notice with only Ok gets Ok. Tests that expect no box at
        // all check that asked has stayed empty.
        return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }};
    QMap<QString, int> controllers;
    // Id of the renamed door's reader. 0 means not found, which initTestCase refuses.
    int frontReader = 0;
};

void tst_ChangeAccessPrivileges::initTestCase()
{
    program.start();
    // Everything below needs the running backend and its store.
    if (!screens.isStarted())
        return;
    // Registration is done in the Warden's session, whereas inAddPrivileges opens the page as the
    // Clerk.
    const auto warden = fixtures::ScreenFixture::openSession(fixtures::Warden);
    controllers = resultOf(facade<common::ISettingsAPIService>()->registerControllers(
        {found(First, 50), found(Second, 51)}, warden->getCallerContext()));
    QCOMPARE(controllers.size(), 2);

    // The controller editor renames a door and derives its readers' names anew.
    backend::StoreEntityService& store = screens.store();
    for (const auto& door : screens.stored<db::Door>()) {
        // Matches the full name "VX-00B2 - Door 1", so the other seven doors keep theirs.
        if (door->getName() != Second + QStringLiteral(" - Door 1"))
            continue;
        // The reader is found through the relation, not by its name, so the renaming cannot affect
        // the lookup. A door without a reader gives 0.
        frontReader = screens.storedRelated(db::HandleType::DoorReaderRelation_ReadersHandle, {door->getId()})
                          .value(door->getId())
                          .value(0);
        door->setName(Renamed);
        store.persist(db::EntityType::Door, door);
    }
    for (const auto& reader : screens.stored<db::Reader>()) {
        QVERIFY2(reader->getKind() != db::ReaderKind(0), "a discovered reader has a kind");
        if (reader->getId() == frontReader) {
            // Saving the door and saving the reader are two separate steps here. The tests look
            // for "Front door-[In]", the new door name with the same ending as the other readers'.
            reader->setDerivedName(Renamed + QStringLiteral("-[In]"));
            store.persist(db::EntityType::Reader, reader);
        }
    }
    // Still 0 if no door had the expected name or if that door had no reader.
    QVERIFY(frontReader);
    // The one user the tests pick under "Who?", where the popup offers it as "Solo (Users)".
    auto solo = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    solo->setDisplayName(QStringLiteral("Solo"));
    solo->setIsGuest(false);
    store.persist(db::EntityType::User, solo);
}

void tst_ChangeAccessPrivileges::cleanupTestCase()
{
    program.stop();
}

void tst_ChangeAccessPrivileges::init()
{
    // Leaves each row with only the boxes it caused itself.
    questions.asked.clear();
}

void tst_ChangeAccessPrivileges::cleanup()
{
    program.closeMainWindow();
}

// The steps are handed over before the click that opens the dialog. A failed check in them returns
// from the steps alone, so the dialog is still rejected afterwards.
void tst_ChangeAccessPrivileges::inAddPrivileges(const std::function<void(client::ChangeAccessPrivileges&)>& steps)
{
    auto* page = program.openLoadedPage<client::AccessPrivilegesPage>(fixtures::Clerk, QStringLiteral("Access control"),
                                                                      QStringLiteral("Access privileges"));
    QVERIFY(page);
    bool ran = false;
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            ran = true;
            steps(dialog);
            // Steps that pressed OK may have closed the dialog already; the others leave it open.
            if (dialog.isVisible())
                dialog.reject();
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    // A disabled button ignores the click, and the dialog would then never come.
    QTRY_VERIFY_WITH_TIMEOUT(page->getToolButton(client::uihelper::Add2)->isEnabled(), Patience);
    QTest::mouseClick(page->getToolButton(client::uihelper::Add2), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
}

// Clears the field first, so a second call starts a new search. An empty list means that no popup
// appeared within two seconds. That wait is shorter than Patience because for some inputs, such as
// an empty text, no popup is a normal outcome.
QStringList tst_ChangeAccessPrivileges::typeInto(client::core::EntitySelector* selector, const QString& text)
{
    QLineEdit* field = searchField(selector);
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QAbstractItemView* popup = field->completer()->popup();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 2000))
        return {};
    return texts(popup->model());
}

// Needs the popup that a preceding typeInto opened. The text must include the group, as in "Solo
// (Users)"; if no row reads so, the failure message lists the rows that were offered.
void tst_ChangeAccessPrivileges::pickOffered(client::core::EntitySelector* selector, const QString& text)
{
    QAbstractItemView* popup = searchField(selector)->completer()->popup();
    const QModelIndex row = fixtures::rowReading(popup->model(), text);
    QVERIFY2(row.isValid(), qPrintable(texts(popup->model()).join(QStringLiteral("; "))));
    fixtures::clickRow(popup, row);
}

// Goes from the reader to its door's id, then to the door as stored. If no door comes back the
// name is empty, so the caller's comparison fails.
QString tst_ChangeAccessPrivileges::doorOf(int readerId)
{
    const int door =
        screens.storedRelated(db::HandleType::DoorReaderRelation_DoorHandle, {readerId}).value(readerId).value(0);
    const auto entity = std::static_pointer_cast<db::Door>(
        screens.store().getById(db::EntityType::Door, door, common::EntityQueryMethod::Current));
    return entity ? entity->getName() : QString();
}

// Each reader by its door and direction, in the order of their names.
void tst_ChangeAccessPrivileges::readersAreListedByName()
{
    QStringList listed;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        // The dialog's selectors come as "Who?" at 0 and "Where?" at 1. value() gives null instead
        // of reading past the end when one is lacking.
        auto* where = dialog.findChildren<client::core::EntitySelector*>().value(1);
        QVERIFY(where);
        const QModelIndex readers = fixtures::findRow(where->model(), QStringLiteral("Readers"));
        QVERIFY(readers.isValid());
        listed = texts(where->model(), readers);
    });
    // Compared in order, unlike the search test. "Front door" sorts before "VX-", so the reader of
    // the second controller's Door 1 comes first and is missing from the end.
    QCOMPARE(listed,
             (QStringList{Renamed + "-[In]", First + " - Door 1-[In]", First + " - Door 2-[In]",
                          First + " - Door 3-[In]", First + " - Door 4-[In]", Second + " - Door 2-[In]",
                          Second + " - Door 3-[In]", Second + " - Door 4-[In]"}));
}

void tst_ChangeAccessPrivileges::readersAreFoundByTheirDoorsAndControllers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    // Typed in lower case, "door 3" has to find "Door 3" on both controllers. The popup adds the
    // group's name to each row.
    QTest::newRow("the door's name") << "door 3"
                                     << QStringList{First + " - Door 3-[In] (Readers)",
                                                    Second + " - Door 3-[In] (Readers)"};
    QTest::newRow("a renamed door's name") << "front" << QStringList{Renamed + "-[In] (Readers)"};
    // The renamed door's reader is still on the controller.
    QTest::newRow("the controller's name")
        << Second.toLower()
        << QStringList{Renamed + "-[In] (Readers)", Second + " - Door 2-[In] (Readers)",
                       Second + " - Door 3-[In] (Readers)", Second + " - Door 4-[In] (Readers)"};
}

void tst_ChangeAccessPrivileges::readersAreFoundByTheirDoorsAndControllers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QStringList shown;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        auto* where = dialog.findChildren<client::core::EntitySelector*>().value(1);
        shown = typeInto(where, typed);
    });
    // Only the set of rows matters here; readersAreListedByName checks the order.
    shown.sort();
    offered.sort();
    QCOMPARE(shown, offered);
}

// One reader picked by typing, the time profile left as offered: one
// privilege, at that reader, "Always".
void tst_ChangeAccessPrivileges::onlyTheChosenReaderGetsThePrivilegeAlways()
{
    // The store outlives each test, so the check is for one more than before and not for exactly
    // one.
    const int before = screens.stored<db::AccessPrivilege>().size();
    QString when;
    QStringList locations;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        const auto selectors = dialog.findChildren<client::core::EntitySelector*>();
        QCOMPARE(selectors.size(), 2);
        QVERIFY(typeInto(selectors[0], QStringLiteral("Sol")).contains(QStringLiteral("Solo (Users)")));
        pickOffered(selectors[0], QStringLiteral("Solo (Users)"));
        QVERIFY(!typeInto(selectors[1], QStringLiteral("Front")).isEmpty());
        pickOffered(selectors[1], Renamed + QStringLiteral("-[In] (Readers)"));
        // Read before anything touches the box, so it shows what the dialog offers by itself.
        when = dialog.findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"))->currentText();
        takeScreenPicture(&dialog, QStringLiteral("change-access-privileges"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addSelection")), Qt::LeftButton);
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("privileges"));
        for (int row = 0; row < table->model()->rowCount(); ++row)
            locations << table->model()->index(row, 1).data().toString();
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
        // The dialog may be deleted while the wait below runs events. The pointer then turns null,
        // where the reference would dangle.
        const QPointer<QDialog> open(&dialog);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The wait ends when the dialog is deleted or hidden, or when a message box came up. In
        // the last case the check on asked below fails with the box's text.
        QTRY_VERIFY2_WITH_TIMEOUT(!open || !open->isVisible() || !questions.asked.isEmpty(), "the save did not end",
                                  Patience);
    });
    QCOMPARE(when, QStringLiteral("Always"));
    QCOMPARE(locations, QStringList{Renamed + QStringLiteral("-[In]")});
    // value(0) yields an empty request when the list is empty, since the message may be built even
    // if the check passes.
    QVERIFY2(questions.asked.isEmpty(), qPrintable(questions.asked.value(0).text));
    const auto stored = screens.stored<db::AccessPrivilege>();
    QCOMPARE(stored.size(), before + 1);
    QList<int> ids;
    for (const auto& privilege : stored)
        ids << privilege->getId();
    // Takes the privilege with the highest id as the new one, which relies on the store giving out
    // rising ids. The size check above ensures that the list is not empty, so the iterator can be
    // dereferenced.
    const int made = *std::max_element(ids.begin(), ids.end());
    const auto readers = screens.storedRelated(db::HandleType::ReaderPrivilegesRelation_ReaderHandle, {made});
    // Compares the whole list, so a second reader on the privilege would fail as well.
    QCOMPARE(readers.value(made), QList<int>{frontReader});
    QCOMPARE(doorOf(frontReader), Renamed);
    const auto profiles =
        screens.storedRelated(db::HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle, {made}).value(made);
    // Must come before first(), which needs an element.
    QCOMPARE(profiles.size(), 1);
    const auto profile = std::static_pointer_cast<db::TimeProfile>(
        screens.store().getById(db::EntityType::TimeProfile, profiles.first(), common::EntityQueryMethod::Current));
    QCOMPARE(profile->getName(), QStringLiteral("Always"));
    QVERIFY(profile->getNumber() > 0);
}

// The header's count and the add button, for one and for more.
void tst_ChangeAccessPrivileges::countsReadInTheirPluralForms()
{
    // Collects the count and the button's text three times. The combinations are users times
    // readers: none at first, then 1 x 1 = 1, then 1 x 2 = 2. Zero takes the plural form.
    QStringList seen;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        const auto selectors = dialog.findChildren<client::core::EntitySelector*>();
        auto* who = selectors.value(0);
        auto* where = selectors.value(1);
        // Searched for within "Where?", so that the label found counts readers and not users.
        auto* count = where->findChild<QLabel*>(QStringLiteral("countLabel"));
        auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addSelection"));
        seen << count->text() << add->text();
        QVERIFY(!typeInto(who, QStringLiteral("Solo")).isEmpty());
        pickOffered(who, QStringLiteral("Solo (Users)"));
        QVERIFY(!typeInto(where, QStringLiteral("door 3")).isEmpty());
        pickOffered(where, First + QStringLiteral(" - Door 3-[In] (Readers)"));
        seen << count->text() << add->text();
        // Searches anew for the second reader; the first one stays chosen, which takes the count
        // from 1 to 2.
        QVERIFY(!typeInto(where, QStringLiteral("door 3")).isEmpty());
        pickOffered(where, Second + QStringLiteral(" - Door 3-[In] (Readers)"));
        seen << count->text() << add->text();
    });
    QCOMPARE(seen,
             (QStringList{"(0 items)", "Add selected items\nAll (0 combinations) will be added", "(1 item)",
                          "Add selected items\nAll (1 combination) will be added", "(2 items)",
                          "Add selected items\nAll (2 combinations) will be added"}));
}

// The number picks the selector, 0 for "Who?" and 1 for "Where?".
void tst_ChangeAccessPrivileges::returnInTheSearchFieldsPressesNothing_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty Where?") << 1 << QString();
    QTest::newRow("Where? finding nothing") << 1 << "no such door";
    QTest::newRow("Where? with its popup open") << 1 << "door";
    QTest::newRow("empty Who?") << 0 << QString();
}

// Return neither closes the dialog nor asks anything.
void tst_ChangeAccessPrivileges::returnInTheSearchFieldsPressesNothing()
{
    QFETCH(int, selector);
    QFETCH(QString, typed);
    bool open = false;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        auto* chosen = dialog.findChildren<client::core::EntitySelector*>().value(selector);
        QLineEdit* field = searchField(chosen);
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // A disabled OK could not be pressed by Return, and the test would then pass without
        // proving anything.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
        QTest::mouseClick(field, Qt::LeftButton);
        typeInto(chosen, typed);
        QAbstractItemView* popup = field->completer()->popup();
        // QTest sends the key to exactly the widget it is given. An open popup is where an
        // operator's Return would arrive, so it goes first, and otherwise the widget with the
        // focus gets it.
        QWidget* target = popup->isVisible() ? static_cast<QWidget*>(popup) : QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_Return);
        // Lets anything the key press queued take effect before the dialog is looked at.
        QCoreApplication::processEvents();
        // Has to be read inside the steps, because inAddPrivileges rejects the dialog right after
        // them.
        open = dialog.isVisible();
    });
    QVERIFY(open);
    QVERIFY2(questions.asked.isEmpty(), qPrintable(questions.asked.value(0).text));
}

// Screen readers and the GUI harness find an input by its name: its own, or
// that of a label it is the buddy of, which Qt relates only among siblings.
// A combo box reads its current item as its name.
void tst_ChangeAccessPrivileges::everyInputIsNamedForAccessibility()
{
    QStringList unnamed;
    QString when;
    inAddPrivileges([&](client::ChangeAccessPrivileges& dialog) {
        int inputs = 0;
        for (QWidget* input : dialog.findChildren<QWidget*>()) {
            const bool combo = qobject_cast<QComboBox*>(input);
            // A header view is itself an item view and would otherwise count as an input. Hidden
            // widgets are passed over too.
            if (!input->isVisible() || qobject_cast<QHeaderView*>(input)
                || !(combo || qobject_cast<QLineEdit*>(input) || qobject_cast<QAbstractItemView*>(input)))
                continue;
            ++inputs;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
            QVERIFY(face);
            const auto labels = face->relations(QAccessible::Label);
            // A combo box needs a label in any case, while line edits and item views also pass
            // with an accessible name of their own.
            if (labels.isEmpty() && (combo || input->accessibleName().isEmpty()))
                unnamed << QString::fromLatin1(input->metaObject()->className()) + QLatin1Char(' ')
                        + input->objectName();
            // Joins the label's name and the box's value, giving "When?=Always". If the label is
            // missing, the text stays empty and the last comparison fails.
            if (input->objectName() == QLatin1String("selectedTimeProfile") && !labels.isEmpty())
                when =
                    labels.first().first->text(QAccessible::Name) + QLatin1Char('=') + face->text(QAccessible::Value);
        }
        // Keeps the test from passing because the loop found few inputs or none.
        QVERIFY(inputs >= 5);
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QCOMPARE(when, QStringLiteral("When?=Always"));
}

QTEST_MAIN(tst_ChangeAccessPrivileges)
#include "tst_ChangeAccessPrivileges.moc"
