#pragma once
// What the card decision tests share: a configuration held as a controller
// receives it, and a backend whose store holds the installation "Main" that
// the tests upload to a simulated controller.
#include "BackendFixture.h"
#include "NamedRecords.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

Q_DECLARE_METATYPE(sarvik::backend::AccessDecider::Outcome)

namespace sarvik::backend {
class DeviceSimulator;
}

namespace carddecisions {

constexpr int Weekdays = 1 | 2 | 4 | 8 | 16, Saturday = 32, Sunday = 64, EveryDay = 127;
enum Reader { A = 1, B = 2, C = 3, D = 4, E = 5 };
enum User { Ann = 100, Bob = 101, Idle = 102, Gone = 103 };
constexpr int Front = 10, Back = 20;
constexpr int Office = 1, AtWork = 2, OffWork = 3;

// Monday 2024-01-01 and the days after it.
QDateTime at(int day, int hour, int minute = 0, int second = 0);
sarvik::backend::ControllerConfiguration::Interval always(int days);

// Front (A in, B out) opens on Saturday mornings, lets managers only on
// Sundays and Saturday afternoons until a manager came; Ann manages it.
// Back (C in, D out, E without a direction) is closed on Sundays, enter
// only on Saturday mornings, exit only in the afternoons. Staff may pass A
// in office hours (Mon-Fri 08:00-16:59), B when at work (falls back to
// allow), D when not at work (falls back to deny), C and E not at all. Bob's
// card 1007 is valid until Monday 09:00:00.
sarvik::backend::ControllerConfiguration heldFixture();

class CardDecisionFixture : public NamedRecords
{
protected:
    // From init: a fresh backend (skipping the test without a database) and
    // the installation stored.
    void begin();
    void end();

    sarvik::backend::DeviceSimulator& simulator() const;
    // Adds the controller and uploads the configuration to it directly.
    void uploadTo(const QString& serial, const sarvik::backend::ControllerConfiguration& held);
    // Uploads what waits for Main through the upload service and waits for
    // its end; the signals' names in their order.
    void uploadMain(QStringList* names = nullptr);

    std::unique_ptr<BackendFixture> fixture;

private:
    // Main (S-100): Front with readers A (in) and B (out), Back with C (in)
    // and D (out). Ann and Bob in "Staff" with cards 1001, 1002, Ann
    // managing Front; "Staff" may pass A in "Office hours" (Mon-Fri
    // 08:00-16:59); Carl (card 1003) may pass the "Yard" zone (Back) in it;
    // Back follows "Closed on Sundays".
    void storeInstallation();
};

} // namespace carddecisions
