#pragma once
// What the user datasheet's tests share: the program with its operators and
// the users of the cases stored, every warning kept, the sheet opened in a
// window of its own, and what the sheet shows read from its widgets.
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"

#include "ui/PageContainerWidget.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QGridLayout;
class QWidget;

namespace sarvik::client {
class UserDatasheet;
}

namespace userdatasheet {

constexpr int Patience = 10000;
// Operators with chosen levels; the warden has every privilege.
inline const QString UsersReader = QStringLiteral("usersReader");
inline const QString Editor = QStringLiteral("editor");
inline const QString Outsider = QStringLiteral("outsider");
inline const QString NumberViewer = QStringLiteral("numbers");

// Where a widget sits in a grid: row, column, row span, column span.
QList<int> cellOf(QGridLayout* grid, QWidget* widget);
// The special-right lines by grid ("1".."3") and row, as "grid,row:text"
// ("-" for a placeholder); the lines of one kind come in the store's order.
QStringList specialRights(sarvik::client::UserDatasheet& sheet);
QString textOf(sarvik::client::UserDatasheet& sheet, const char* name);
// The sheet of a window of its own once filled.
sarvik::client::UserDatasheet* openSheet();
bool shown(sarvik::client::UserDatasheet& sheet, const char* name);

class UserDatasheetFixture
{
protected:
    // From initTestCase: the program, the operators and the users.
    // Rex, of the Guards: an anti-passback exception of his own (North) and of
    // his group (South), a multicard exception in the Vault, a random-checking
    // exception of the group in the Lobby.
    // Ada: in Kitchen and Staff, responsible for Hall, first-card user of seven
    // doors, one privilege of her own and one of Staff. Bob: no group. Vic: a
    // visitor of the Contractor type; Gus has that type without being a guest.
    // Del has been deleted.
    void start();
    void stop();
    // From init: every warning kept in warnings and answered.
    void begin();
    // From cleanup: the sheet's window and the main window closed.
    void end();

    // The sheet in a window of its own, opened as the event menu and the
    // monitoring dock open it, once built; logged runs once the operator has
    // logged in.
    sarvik::client::UserDatasheet* open(const QString& operatorName, const QMap<QString, QVariant>& args,
                                        const std::function<void()>& logged = {});
    sarvik::client::UserDatasheet* openUser(const QString& operatorName, const QString& name);
    void storeName(const QString& name, const QString& firstName);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    QMap<QString, int> ids; // users, the group, by name
    QPointer<sarvik::client::PageContainerWidget> window;
    // The texts of the warnings since begin.
    QStringList warnings() const { return boxes->texts(); }
    std::optional<fixtures::AsyncMessageBoxAnswers> boxes;
};

} // namespace userdatasheet
