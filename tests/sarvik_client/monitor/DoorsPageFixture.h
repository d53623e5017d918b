#pragma once
// What the doors and maps page's tests share: the program with a simulated
// controller of two doors, "Front" and "Vault", on a manual clock, every
// question kept and answered and every message kept.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QString>

#include <memory>

namespace sarvik::backend {
class ManualClock;
}

namespace sarvik::client {
class DoorsAndMapsPage;
}

namespace doorspage {

constexpr int Patience = 20000;
extern const QString Serial;
extern const QString MonitorMenu;
extern const QString PageItem;

class DoorsPageFixture
{
protected:
    // From initTestCase: the program, the controller installed and added to
    // the simulator. Questions are answered from answers by their title (Yes
    // when none is set).
    void start();
    void stop();
    // From init: nothing asked or told yet.
    void begin();

    sarvik::client::DoorsAndMapsPage* openPage(const QString& operatorName);
    // The stored door's id; 0 when there is none.
    int doorNamed(const QString& name);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    std::shared_ptr<sarvik::backend::ManualClock> clock;
    QMap<QString, QMessageBox::StandardButton> answers;
    fixtures::MessageBoxAnswers questions{[this](const sarvik::client::ModalMessageBox::Request& request) {
        return answers.value(request.title, QMessageBox::Yes);
    }};
    fixtures::AsyncMessageBoxAnswers notes;
};

} // namespace doorspage
