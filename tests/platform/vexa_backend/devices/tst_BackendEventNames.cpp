// Every event code the simulated controllers leave, from a card decision,
// a code at the keypad, a door sensor, an alarm, an AUX input, a bag
// check's end or a remote command, reads what happened, not a bare number
// of its group.
#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/LiveEventSink.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/db/EventCode.h"

#include <QRegularExpression>
#include <QtTest>

using namespace sarvik;
using backend::AccessDecider;
using backend::DeviceGateway;

class tst_BackendEventNames : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeTheDevicesLeaveSaysWhatHappened_data();
    void everyCodeTheDevicesLeaveSaysWhatHappened();
};

void tst_BackendEventNames::everyCodeTheDevicesLeaveSaysWhatHappened_data()
{
    QTest::addColumn<int>("code");
    const auto row = [](const QString& source, db::EventCode code) {
        QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(source).arg(int(code)))) << int(code);
    };
    // Every decision but the wait for a PIN, which stores no event.
    for (int outcome = 0; outcome <= int(AccessDecider::Outcome::SupercodeRefused); ++outcome) {
        AccessDecider::Decision decision;
        decision.outcome = AccessDecider::Outcome(outcome);
        if (decision.outcome != AccessDecider::Outcome::WaitingForPin)
            row(QStringLiteral("decision %1").arg(outcome), decision.code());
    }
    using Kind = DeviceGateway::LiveEventKind;
    for (int kind = 0; kind <= int(Kind::BagcheckTimedOut); ++kind) {
        for (const int input : {1, 2}) {
            DeviceGateway::LiveEvent event;
            event.kind = Kind(kind);
            event.input = input;
            row(QStringLiteral("live event %1, input %2").arg(kind).arg(input), backend::LiveEventSink::codeOf(event));
        }
    }
    using Command = DeviceGateway::DoorCommand;
    for (int command = 0; command <= int(Command::MasterlockOff); ++command) {
        for (const std::optional<int>& direction :
             {std::optional<int>(), std::optional<int>(1), std::optional<int>(-1)})
            row(QStringLiteral("command %1, direction %2").arg(command).arg(direction.value_or(0)),
                backend::RemoteDoorCommands::eventCodeOf(Command(command), direction));
    }
}

void tst_BackendEventNames::everyCodeTheDevicesLeaveSaysWhatHappened()
{
    QFETCH(int, code);
    // "Event 44", "Open/close event 432", "External I/O event 1910"...
    static const QRegularExpression numbered(QStringLiteral("^(.* )?[Ee]vent \\d+$"));
    QVERIFY(code != int(db::EventCode::Undefined));
    const QString name = db::getDescription(db::EventCode(code));
    QVERIFY2(!numbered.match(name).hasMatch(), qPrintable(name));
}

QTEST_GUILESS_MAIN(tst_BackendEventNames)
#include "tst_BackendEventNames.moc"
