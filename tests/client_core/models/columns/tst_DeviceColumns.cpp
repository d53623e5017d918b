// The device list columns: type and serial of controllers and terminals, a
// page's user data, reader reservation for a disaster plan, special-card
// functions and the terminal warnings.
#include "ColumnFixture.h"

#include "models/CustomRoles.h"
#include "models/columns/DeviceSerialColumn.h"
#include "models/columns/DeviceTypeColumn.h"
#include "models/columns/IsReaderReservedForDisasterPlanColumn.h"
#include "models/columns/SpecialCardInfoColumn.h"
#include "models/columns/TerminalStatusColumn.h"
#include "models/columns/UserDataColumn.h"

#include "sarvik/common/ui/IDisasterPlanTab.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TerminalStatus.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHostAddress>
#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;
using columntest::ColumnFixture;

namespace {

// Stands in for the tab that knows which plan is being edited. The tests write plan directly, and
// it is null until they do. The column gets a bare pointer to this object, so declare the tab
// before the column to let it live longer.
class PlanTab : public common::IDisasterPlanTab
{
public:
    std::shared_ptr<db::DisasterPlan> plan;
    std::shared_ptr<db::DisasterPlan> getDisasterPlan() const override { return plan; }
};

int ipv4(const char* text)
{
    return int(QHostAddress(QLatin1String(text)).toIPv4Address());
}

// Plays the system's password hash for TerminalStatusColumn. A terminal given the same value
// matches; "abc" or "other" is a mismatch.
const QString hash = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");

} // namespace

// Qt Test finds the slots by name and runs a test once per row of the slot with the same name plus
// _data. Rename such a pair together, or the test loses its rows and its QFETCH calls have nothing
// to read.
class DeviceColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void mixedDeviceListShowsEachRowsOwnTypeAndSerial();
    void rowsWithoutEntityAreEmptyInEveryColumn();
    void readerReservation_data();
    void readerReservation();
    void specialCardFunction_data();
    void specialCardFunction();
    void terminalWarnings_data();
    void terminalWarnings();
    void warningsLeadWithTheirTitleAndKeepTheirOrder();
};

// One column object serves rows of different kinds, so the kind has to be worked out from the
// entity on each call. The door is the row that has neither a type nor a serial.
void DeviceColumnsTest::mixedDeviceListShowsEachRowsOwnTypeAndSerial()
{
    ColumnFixture store;
    auto acu = store.make<db::ACU>();
    acu->setAcuType(db::ACUAcuType::M2);
    acu->setSerial(QStringLiteral("M2-0042"));
    auto terminal = store.make<db::WorktimeTerminal>();
    terminal->setTerminalType(db::WorktimeTerminalTerminalType::AttendanceFingerprint);
    terminal->setSerial(QStringLiteral("T-7"));
    auto door = store.make<db::Door>();
    door->setUserData(QStringLiteral("Failed"));
    acu->setUserData(QStringLiteral("Done"));

    DeviceTypeColumn type(QStringLiteral("Type"));
    DeviceSerialColumn serial(QStringLiteral("Serial"));
    UserDataColumn status(QStringLiteral("Status"));
    QCOMPARE(type.data(acu, Qt::DisplayRole), QVariant(QStringLiteral("Sarvik K. M2")));
    QCOMPARE(type.data(terminal, Qt::DisplayRole),
             QVariant(QStringLiteral("Attendance terminal with fingerprint reader")));
    QCOMPARE(serial.data(acu, Qt::DisplayRole), QVariant(QStringLiteral("M2-0042")));
    QCOMPARE(serial.data(terminal, Qt::DisplayRole), QVariant(QStringLiteral("T-7")));
    // No answer means an invalid QVariant here, which is not the same as an empty text.
    QVERIFY(!type.data(door, Qt::DisplayRole).isValid());
    QVERIFY(!serial.data(door, Qt::DisplayRole).isValid());
    QVERIFY(!type.data(acu, Qt::ToolTipRole).isValid());
    // User data shows for any kind of entity.
    QCOMPARE(status.data(door, Qt::DisplayRole), QVariant(QStringLiteral("Failed")));
    QCOMPARE(status.data(acu, Qt::DisplayRole), QVariant(QStringLiteral("Done")));
}

// Passes a null entity to all six columns under three roles. The plan tab has no plan either, so
// the reservation column meets both gaps at once.
void DeviceColumnsTest::rowsWithoutEntityAreEmptyInEveryColumn()
{
    PlanTab tab;
    DeviceTypeColumn type{QString()};
    DeviceSerialColumn serial{QString()};
    UserDataColumn userData{QString()};
    IsReaderReservedForDisasterPlanColumn reserved(QString(), &tab);
    SpecialCardInfoColumn card{QString()};
    TerminalStatusColumn terminal(QString(), hash);
    const QList<EntityModelColumn*> columns{&type, &serial, &userData, &reserved, &card, &terminal};
    for (EntityModelColumn* column : columns) {
        // The roles come from different enumerations, and a braced list in a range-for needs one
        // element type, hence the casts to int.
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(client::WarningTextRole)})
            QVERIFY2(!column->data(nullptr, role).isValid(), column->metaObject()->className());
    }
    // Sortability belongs to the column and not to a row, so it can be asked without any entity.
    // The reservation and the terminal warnings refuse sorting.
    QVERIFY(!reserved.isSortable());
    QVERIFY(!terminal.isSortable());
    QVERIFY(type.isSortable());
}

void DeviceColumnsTest::readerReservation_data()
{
    QTest::addColumn<bool>("codeEnabled");
    QTest::addColumn<QString>("triggers"); // "", "edited" or "other"
    QTest::addColumn<QVariant>("expected");

    // The disabled code is decided before the plan: this reader also points to another plan, which
    // would read "used" if the code were enabled.
    QTest::newRow("code disabled, plan set") << false << "other" << QVariant(QStringLiteral("not allowed"));
    // A reader that already triggers the edited plan is not taken by someone else, so the cell
    // stays blank, just as for a reader that triggers nothing.
    QTest::newRow("triggers the edited plan") << true << "edited" << QVariant(QString(""));
    QTest::newRow("triggers another plan") << true << "other" << QVariant(QStringLiteral("used"));
    QTest::newRow("triggers nothing") << true << "" << QVariant(QString(""));
}

void DeviceColumnsTest::readerReservation()
{
    QFETCH(bool, codeEnabled);
    QFETCH(QString, triggers);
    QFETCH(QVariant, expected);

    ColumnFixture store;
    PlanTab tab;
    tab.plan = store.make<db::DisasterPlan>();
    auto other = store.make<db::DisasterPlan>();
    auto reader = store.make<db::Reader>();
    reader->setIsThreatcodeEnabled(codeEnabled);
    // An empty word leaves the relation unset. For "edited" the reader gets the very object the
    // tab returns; for "other" it gets a second plan from the same store.
    if (!triggers.isEmpty())
        reader->setDisasterPlanToTriggerByCode(triggers == "edited" ? tab.plan : other);

    IsReaderReservedForDisasterPlanColumn column(QStringLiteral("Emergency code"), &tab);
    const QVariant shown = column.data(reader, Qt::DisplayRole);
    QCOMPARE(shown, expected);
    // A free reader answers with a valid, empty text. This keeps it apart from a row without an
    // entity, where the column gives no value at all.
    QVERIFY(shown.isValid());
}

void DeviceColumnsTest::specialCardFunction_data()
{
    // The columns build on one another: function and hasPlan take effect only when hasType is
    // true, because the plan hangs on the card type and not on the card. The 0 in the first row is
    // therefore never read.
    QTest::addColumn<bool>("hasType");
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("hasPlan");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no card type") << false << 0 << false << "No function";
    QTest::newRow("disaster card with plan") << true << 12 << true << "Disaster card for Fire drill";
    QTest::newRow("disaster card without plan") << true << 12 << false << "Disaster card";
    // Same plan as in the disaster card row, but function 11 gives the bare title. The plan's name
    // is appended for the disaster function 12 only.
    QTest::newRow("master card ignores a plan") << true << 11 << true << "Master card";
}

void DeviceColumnsTest::specialCardFunction()
{
    QFETCH(bool, hasType);
    QFETCH(int, function);
    QFETCH(bool, hasPlan);
    QFETCH(QString, expected);

    ColumnFixture store;
    auto card = store.make<db::Card>();
    if (hasType) {
        auto cardType = store.make<db::CardType>();
        cardType->setFunction(db::CardTypeFunction(function));
        card->setCardType(cardType);
        if (hasPlan) {
            auto plan = store.make<db::DisasterPlan>();
            plan->setName(QStringLiteral("Fire drill"));
            cardType->setDisasterPlanToTrigger(plan);
        }
    }
    SpecialCardInfoColumn column(QStringLiteral("Function"));
    QCOMPARE(column.data(card, Qt::DisplayRole), QVariant(expected));
}

// The warnings column lists the bare sentences in the order they must appear; the test adds the
// title and the bullets itself. The texts are compared word for word, so a new wording in the
// column has to be repeated here.
void DeviceColumnsTest::terminalWarnings_data()
{
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<QString>("passwordHash");
    QTest::addColumn<int>("httpStatus"); // -1: no current status
    QTest::addColumn<QString>("customHost");
    QTest::addColumn<QString>("lastKnown");
    QTest::addColumn<QStringList>("warnings");

    const QString notInitialized = QStringLiteral(
        "Terminal is not yet initialized. Use 'Replace' or 'Reset and upload' to do the initialization.");
    const QString password = QStringLiteral(
        "Terminal's password is different than the system password. Try 'Reset and upload' to resolve this issue.");
    const QString moved = QStringLiteral("Terminal seems to be at address: 10.0.0.99");

    // Status 1 is a current status that adds no warning. The rows with -1 have no status object,
    // which must be just as quiet.
    QTest::newRow("healthy") << true << hash << 1 << ""
                             << "10.0.0.5" << QStringList();
    // An empty hash differs from the system's one too, yet it counts as "not known" and gives no
    // password warning.
    QTest::newRow("empty password hash") << true << "" << -1 << ""
                                         << "10.0.0.5" << QStringList();
    QTest::newRow("other password") << true << "abc" << -1 << ""
                                    << "10.0.0.5" << QStringList{password};
    QTest::newRow("moved") << true << hash << -1 << ""
                           << "10.0.0.99" << QStringList{moved};
    // Same addresses as in the row above. With a host name set, the difference between them is no
    // longer reported.
    QTest::newRow("custom host hides the move") << true << hash << -1 << "terminal.local"
                                                << "10.0.0.99" << QStringList();
    // The addresses differ here as well, but a terminal that is not initialised gets no address
    // warning. Its HTTP status is still judged, and that sentence follows the one about
    // initialisation.
    QTest::newRow("not initialised: no address warning, HTTP still")
        << false << hash << 4 << ""
        << "10.0.0.99"
        << QStringList{notInitialized, QStringLiteral("Terminal is unable to connect to the HTTP socket.")};
    QTest::newRow("authentication") << true << hash << 2 << ""
                                    << "10.0.0.5"
                                    << QStringList{
                                           QStringLiteral("Terminal is unable to authenticate to the HTTP socket.")};
    QTest::newRow("ssl") << true << hash << 3 << ""
                         << "10.0.0.5"
                         << QStringList{QStringLiteral("Terminal is unable to establish an SSL connection.")};
}

void DeviceColumnsTest::terminalWarnings()
{
    QFETCH(bool, initialized);
    QFETCH(QString, passwordHash);
    QFETCH(int, httpStatus);
    QFETCH(QString, customHost);
    QFETCH(QString, lastKnown);
    QFETCH(QStringList, warnings);

    ColumnFixture store;
    auto terminal = store.make<db::WorktimeTerminal>();
    terminal->setIsInitialized(initialized);
    terminal->setPasswordHash(passwordHash);
    terminal->setCustomHost(customHost);
    terminal->setIpAddress(ipv4("10.0.0.5"));
    terminal->setLastKnownIpAddress(ipv4(lastKnown.toLatin1().constData()));
    // For -1 the terminal keeps no current status, so the column has to cope with the missing
    // relation.
    if (httpStatus >= 0) {
        auto status = store.make<db::TerminalStatus>();
        status->setHttpStatus(db::TerminalStatusHttpStatus(httpStatus));
        terminal->setCurrentStatus(status);
    }

    TerminalStatusColumn column(QStringLiteral("Status"), hash);
    const QVariant text = column.data(terminal, client::WarningTextRole);
    // The warnings are given under their own role. The display text stays without a value even
    // when there are warnings.
    QVERIFY(!column.data(terminal, Qt::DisplayRole).isValid());
    // Without warnings the column must return nothing, not a lone "Warnings:" title. The
    // unexpected text is printed if it does.
    if (warnings.isEmpty()) {
        QVERIFY2(!text.isValid(), qPrintable(text.toString()));
        return;
    }
    // Rebuilds the whole text, one line per warning below the title. The row with the
    // uninitialised terminal thus expects three lines.
    QStringList lines{QStringLiteral("Warnings:")};
    for (const QString& warning : warnings)
        lines << QStringLiteral(" \u2022 ") + warning;
    QCOMPARE(text.toString(), lines.join('\n'));
}

// Makes five conditions true at once to pin the order: password, missing firmware, newer firmware,
// HTTP status, address.
void DeviceColumnsTest::warningsLeadWithTheirTitleAndKeepTheirOrder()
{
    ColumnFixture store;
    auto terminal = store.make<db::WorktimeTerminal>();
    // Needed for the last line: the address is not compared while the terminal is uninitialised.
    terminal->setIsInitialized(true);
    terminal->setPasswordHash(QStringLiteral("other"));
    // The two firmware flags are independent, and each brings its own sentence.
    terminal->setHasServiceFirmware(true);
    terminal->setNeedsFirmwareUpgrade(true);
    terminal->setIpAddress(ipv4("192.168.1.10"));
    terminal->setLastKnownIpAddress(ipv4("192.168.1.77"));
    auto status = store.make<db::TerminalStatus>();
    status->setHttpStatus(db::TerminalStatusHttpStatus::SslFailed);
    terminal->setCurrentStatus(status);

    TerminalStatusColumn column(QStringLiteral("Status"), hash);
    const QStringList lines = column.data(terminal, client::WarningTextRole).toString().split('\n');
    // One title and five warnings. A failing QCOMPARE leaves the test, so checking the size first
    // also keeps the indexes below within the list.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.first(), QStringLiteral("Warnings:"));
    QVERIFY(lines[1].startsWith(" \u2022 Terminal's password"));
    QCOMPARE(lines[2], QStringLiteral(" \u2022 Unable to load firmware. Please upgrade firmware."));
    QCOMPARE(lines[3], QStringLiteral(" \u2022 New firmware version is available."));
    QCOMPARE(lines[4], QStringLiteral(" \u2022 Terminal is unable to establish an SSL connection."));
    QCOMPARE(lines[5], QStringLiteral(" \u2022 Terminal seems to be at address: 192.168.1.77"));
}

// Runs with a QCoreApplication and no GUI, so these tests must not create pixmaps. A test that
// needs an icon would have to switch to QTEST_MAIN.
QTEST_GUILESS_MAIN(DeviceColumnsTest)
#include "tst_DeviceColumns.moc"
