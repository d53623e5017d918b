// The controller upload columns: names with serials, and the status and
// warnings of each controller as the upload reports arrive.
#include "models/CustomRoles.h"
#include "models/columns/ACUDetailsColumn.h"
#include "models/columns/ACUUploadStatusColumn.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::WarningTextRole;
using client::core::ACUDetailsColumn;
using client::core::ACUUploadStatusColumn;

namespace {

// The entity stands alone here, outside any entity manager, because both columns are asked about
// it directly. Tests choose the id themselves, and setStatusMessage and setWarnings address a
// controller by that id.
std::shared_ptr<db::ACU> controller(int id, const QString& name, const QString& serial)
{
    auto entity = std::make_shared<db::ACU>(true, nullptr, id);
    entity->setName(name);
    entity->setSerial(serial);
    return entity;
}

} // namespace

class ACUColumnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void details();
    void statusFollowsTheReports();
};

void ACUColumnsTest::details()
{
    ACUDetailsColumn column;
    QCOMPARE(column.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Uploads"));
    const auto lobby = controller(1, QStringLiteral("Lobby"), QStringLiteral("SN-0042"));
    // Name and serial are joined with " - " only when both are present and differ. The rows below
    // cover equal, missing name and missing serial.
    QCOMPARE(column.data(lobby, Qt::DisplayRole).toString(), QStringLiteral("Lobby - SN-0042"));
    // Found by discovery, named by its serial: told once.
    QCOMPARE(column.data(controller(2, "VX-00B2", "VX-00B2"), Qt::DisplayRole).toString(), QStringLiteral("VX-00B2"));
    QCOMPARE(column.data(controller(3, QString(), "VX-00B3"), Qt::DisplayRole).toString(), QStringLiteral("VX-00B3"));
    QCOMPARE(column.data(controller(4, "Garage", QString()), Qt::DisplayRole).toString(), QStringLiteral("Garage"));
    QVERIFY(!column.data(lobby, Qt::ToolTipRole).isValid());
    // No row and a row of another kind both read "-" here, whereas the status column answers a
    // null row with an invalid value.
    QCOMPARE(column.data(nullptr, Qt::DisplayRole).toString(), QStringLiteral("-"));
    QCOMPARE(column.data(std::make_shared<db::User>(), Qt::DisplayRole).toString(), QStringLiteral("-"));
}

void ACUColumnsTest::statusFollowsTheReports()
{
    const auto lobby = controller(1, QStringLiteral("Lobby"), QStringLiteral("A"));
    const auto garage = controller(2, QStringLiteral("Garage"), QStringLiteral("B"));
    const auto other = controller(3, QStringLiteral("Other"), QStringLiteral("C"));
    // The list holds the controllers being uploaded. Lobby is in it twice to show that a duplicate
    // does no harm, and the third controller is left out so that it reads "-".
    ACUUploadStatusColumn column({lobby, garage, lobby});
    auto status = [&](const std::shared_ptr<db::ACU>& acu) { return column.data(acu, Qt::DisplayRole).toString(); };
    auto warning = [&](const std::shared_ptr<db::ACU>& acu) { return column.data(acu, WarningTextRole); };

    QCOMPARE(column.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Status"));
    QCOMPARE(status(lobby), QStringLiteral("Starting upload..."));
    QCOMPARE(status(garage), QStringLiteral("Starting upload..."));
    QCOMPARE(status(other), QStringLiteral("-"));
    QVERIFY(!warning(lobby).isValid());

    column.setStatusMessage(1, QStringLiteral("50%"));
    // The last message for an id replaces the earlier one, so "50%" is gone.
    column.setStatusMessage(1, QStringLiteral("Done"));
    // Id 3 was not in the constructor's list, yet its message is kept. An empty message counts as
    // a message: the cell turns from "-" to empty text.
    column.setStatusMessage(3, QString());
    QCOMPARE(status(lobby), QStringLiteral("Done"));
    QCOMPARE(status(other), QString());

    column.setWarnings(2, {QStringLiteral("Door 1 offline"), QStringLiteral("Clock skew")});
    QCOMPARE(warning(garage).toString(), QStringLiteral("Door 1 offline\nClock skew"));
    // An empty list clears the warnings, and the role becomes invalid again instead of giving an
    // empty string. The status text is held apart from the warnings and stays as it was.
    column.setWarnings(2, {});
    QVERIFY(!warning(garage).isValid());
    QCOMPARE(status(garage), QStringLiteral("Starting upload..."));

    QVERIFY(!column.data(nullptr, Qt::DisplayRole).isValid());
    QVERIFY(!column.data(lobby, Qt::ToolTipRole).isValid());
}

QTEST_MAIN(ACUColumnsTest)
#include "tst_ACUColumns.moc"
