#pragma once
// What the controller editor's tests share: the program in the editor's
// operator's session, its message boxes kept and answered, the editor
// opened as the program opens it, and controllers stored and read back.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QDialog;
class QPushButton;
class QWidget;

namespace sarvik::client {
class WizardDialogBase;
}

namespace controllereditor {

constexpr int Patience = 15000;

using Args = QMap<QString, QVariant>;

// The wiring as the store holds it: input number -> (door name, direction).
using Wiring = QMap<int, QPair<QString, int>>;

QString controllersPageKey();
sarvik::client::WizardDialogBase* wizardOf(QDialog& dialog);
QWidget* currentPage(sarvik::client::WizardDialogBase* wizard);
QPushButton* button(QDialog& dialog, const char* name);
// Runs the steps in the next controller editor once its stages are built; a
// failed step closes it, so that its modal loop ends.
void inNextEditor(std::function<void(QDialog&)> steps);
// Opens the editor through the factory and returns once it has closed.
void openEditor(QWidget* context, const Args& args);

class ControllerEditorFixture
{
protected:
    // From initTestCase: the program.
    void start();
    void stop();
    // From init: no controller stored, no question asked yet, and the editor's
    // operator's main window open.
    void begin();
    void end();

    QWidget* context() const;
    // A stored controller with four one-way doors, "<name> - Door 1" to 4,
    // one reader each on inputs 1 to 4, facing in; its id.
    int storeController(const QString& name, const QString& serial, const QString& ip);
    std::shared_ptr<sarvik::db::ACU> storedController(const QString& name);
    Wiring storedWiring(int acuId);

    fixtures::ScreenFixture screens{{{controllersPageKey(), int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Every message box kept and answered from answers by its title (Ok when
    // it names no answer).
    QMap<QString, QMessageBox::StandardButton> answers;
    fixtures::AllMessageBoxAnswers questions{[this](const sarvik::client::ModalMessageBox::Request& request) {
        return answers.value(request.title, QMessageBox::Ok);
    }};
};

} // namespace controllereditor
