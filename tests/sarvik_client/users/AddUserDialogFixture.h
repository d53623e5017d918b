#pragma once
// What the user dialog's tests share: the program with two departments, an
// access group and two users stored, its message boxes kept and answered,
// the dialog opened in an operator's main window or by the users page, and
// users and cards stored and read back.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"

#include "users/AddUserDialogVexa.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/HandleType.h"

#include <QDialogButtonBox>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sarvik::db {
class Card;
class User;
} // namespace sarvik::db

namespace adduserdialog {

inline const QString& Editor = fixtures::Clerk;
inline const QString Reader = QStringLiteral("reader");
inline const QString Rival = QStringLiteral("rival");
constexpr int Patience = 10000;

QString usersPageKey();

template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

void retype(QLineEdit* field, const QString& text);
QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which);
void selectData(QComboBox* combo, const QVariant& data);
// A press and release of the left button at the middle of the widget, sent to
// its window as the mouse does: what covers the widget there takes it.
void clickAsTheMouse(QWidget* widget);
// Keys typed into the window, reaching the widget that has the focus.
void typeIntoWindow(QWidget* window, const QString& text);

class AddUserDialogFixture
{
protected:
    // From initTestCase: the program, its operators and stored entities.
    void start();
    void stop();
    // From init: no question kept, Yes the answer and no hook before it.
    void begin();
    // From cleanup: the main window closed.
    void end();

    // The steps in the dialog that the "New user" button of the users page
    // opens (modal, as the program runs it), once its card panel is built;
    // the dialog is closed afterwards when the steps left it open.
    bool inNewUserDialogOfThePage(const std::function<void(sarvik::client::AddUserDialogVexa&)>& steps);
    // The operator's main window, opened when another one is open or none.
    bool openWindow(const QString& operatorName);
    // In that window the dialog on the user (0: a new one), once it is built
    // and its Save (OK when readOnly) is enabled; owned by the caller.
    std::unique_ptr<sarvik::client::AddUserDialogVexa> openDialog(const QString& operatorName, int userId,
                                                                  bool readOnly = false);
    bool save(sarvik::client::AddUserDialogVexa& dialog);
    // The dialog's card panel reads at desk reader 1 from now on.
    bool readAtTheDesk(sarvik::client::AddUserDialogVexa& dialog);
    std::shared_ptr<sarvik::db::User> storedUser(const QString& firstName);
    QList<int> storedIds(sarvik::db::HandleType handle, int ownerId);
    std::shared_ptr<sarvik::db::Card>
    storeCard(const QString& number, int ownerId,
              sarvik::db::CardTypeFunction function = sarvik::db::CardTypeFunction::UserCard);
    // A user the dialog can save as loaded; its id.
    int storeUser(const QString& firstName);

    // Card numbers shown, PINs not.
    fixtures::ScreenFixture screens{
        {{usersPageKey(), int(sarvik::db::AdminPrivilegeAccessLevel::FullAccess)},
         {sarvik::common::Privilege::to(sarvik::common::SpecialPrivilege::ViewCardNumbers).getKey(),
          int(sarvik::db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    QString windowOperator;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::function<void()> beforeAnswer;
    fixtures::AllMessageBoxAnswers questions{[this](const sarvik::client::ModalMessageBox::Request&) {
        // Once: the hook may set the answer.
        if (const auto hook = std::exchange(beforeAnswer, nullptr))
            hook();
        return answer;
    }};
    int office = 0;
    int lab = 0;
    int dayGroup = 0;
    int ann = 0;
    int bob = 0;
};

} // namespace adduserdialog
