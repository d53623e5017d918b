// A new user's save that the store refuses, as the operator meets it: the
// dialog of the program's row in the session of the real main window, typed
// into and saved with a click while another session (on SQLite another
// program) holds the store; judged by what the operator is told, the log and
// what the store holds once it is free again.
#include "HoldingSession.h"
#include "LogCapture.h"
#include "MessageBoxAnswers.h"
#include "ProgramScreens.h"

#include "users/AddUserDialogVexa.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/User.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::ModalMessageBox;

namespace {

constexpr int Patience = 10000;
// The save waits for SQLite's busy timeout, or reaches its wait on PostgreSQL; on a loaded machine longer.
constexpr int RefusalPatience = 60000;

QPushButton* saveButton(QWidget& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(QDialogButtonBox::Save) : nullptr;
}

void type(QWidget& dialog, const char* field, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY2(edit, field);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Every other session of the database ended, as a restarted server or a
// dropped link ends them; true once they are gone.
bool endEveryOtherSession(const HoldingSession& holder)
{
    return holder.count(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 60000)) FROM pg_stat_activity WHERE "
                                       "datname = current_database() AND pid <> pg_backend_pid()"))
        > 0;
}

} // namespace

class tst_UserSaveRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aRefusedSaveNamesItsCauseAndKeepsTheEdits_data();
    void aRefusedSaveNamesItsCauseAndKeepsTheEdits();

private:
    std::unique_ptr<client::AddUserDialogVexa> openNewUserDialog();
    int storedNamed(const QString& firstName);

    fixtures::ScreenFixture screens{{{common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    fixtures::AllMessageBoxAnswers told;
};

void tst_UserSaveRefusals::initTestCase()
{
    program.start();
}

void tst_UserSaveRefusals::cleanupTestCase()
{
    program.stop();
}

void tst_UserSaveRefusals::cleanup()
{
    // The test's own connection is among those the server may have ended.
    screens.store().connections().liveDatabase();
    program.closeMainWindow();
    told.asked.clear();
}

std::unique_ptr<client::AddUserDialogVexa> tst_UserSaveRefusals::openNewUserDialog()
{
    if (!program.openMainWindow(fixtures::Clerk))
        return nullptr;
    const QMap<QString, QVariant> args{{QStringLiteral("userId"), 0}};
    std::unique_ptr<client::AddUserDialogVexa> dialog(dynamic_cast<client::AddUserDialogVexa*>(
        fixtures::ScreenFixture::dialog<common::IAddUserDialog>(std::make_tuple(args))));
    if (!dialog)
        return nullptr;
    dialog->initialize();
    dialog->show();
    const QPointer<client::AddUserDialogVexa> alive(dialog.get());
    const bool ready = QTest::qWaitFor(
        [&] { return alive && dialog->isInitialized() && saveButton(*dialog) && saveButton(*dialog)->isEnabled(); },
        Patience);
    if (!alive)
        dialog.release(); // deleted itself: its loading failed
    if (!ready)
        return nullptr;
    dialog->setWindowTitle(QStringLiteral("New user")); // as the users page titles it once it is built
    return dialog;
}

int tst_UserSaveRefusals::storedNamed(const QString& firstName)
{
    screens.store().connections().liveDatabase(); // as in cleanup
    const auto users = screens.stored<db::User>();
    return int(std::count_if(users.begin(), users.end(),
                             [&firstName](const auto& user) { return user->getFirstName() == firstName; }));
}

void tst_UserSaveRefusals::aRefusedSaveNamesItsCauseAndKeepsTheEdits_data()
{
    QTest::addColumn<QString>("refusal"); // what the server does to the waiting save
    QTest::addColumn<QString>("cause"); // in the text the operator reads and in the log's line
    if (StoreTestDatabase::postgres()) {
        QTest::newRow("every session ended while the insert waits")
            << QStringLiteral("end sessions") << QStringLiteral("Database connection error --- ");
        QTest::newRow("the waiting insert cancelled")
            << QStringLiteral("cancel") << QStringLiteral("canceling statement due to user request");
    } else {
        QTest::newRow("another program holds the file past the busy timeout")
            << QString() << QStringLiteral("database is locked");
    }
}

// A user without a photo: no save of this dialog may be told as the photo's.
// The connection error is not the program's road back to the connection
// choice either: the store opens a new connection for the next save.
void tst_UserSaveRefusals::aRefusedSaveNamesItsCauseAndKeepsTheEdits()
{
    QFETCH(QString, refusal);
    QFETCH(QString, cause);
    const bool postgres = StoreTestDatabase::postgres();
    const int before = storedNamed(QStringLiteral("Hal")); // of the rows before
    auto dialog = openNewUserDialog();
    QVERIFY(dialog);
    type(*dialog, "firstName", QStringLiteral("Hal"));
    type(*dialog, "lastName", QStringLiteral("Held"));
    QSignalSpy roadBack(ProgramHarness::facade<common::IDatabaseControlService>()->getMeta(),
                        &common::details::IDatabaseControlServiceMeta::databaseConnectionError);
    {
        HoldingSession holder(screens.store().connections().connectionData());
        QVERIFY(holder.hold(QStringLiteral("e_user")));
        LogCapture log;
        QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
        if (postgres) {
            QTRY_VERIFY_WITH_TIMEOUT(holder.awaited(), RefusalPatience);
            if (refusal == QLatin1String("cancel"))
                holder.refuseWaiting(); // as an administrator may; the session lives on
            else
                QVERIFY(endEveryOtherSession(holder));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!told.asked.isEmpty(), RefusalPatience);
        QCOMPARE(told.asked.size(), 1);
        QCOMPARE(told.asked.first().icon, QMessageBox::Critical);
        QCOMPARE(told.asked.first().title, QStringLiteral("Error during saving"));
        QVERIFY2(told.asked.first().text.startsWith(QLatin1String("Error occurred during saving changes. (")),
                 qPrintable(told.asked.first().text));
        QVERIFY2(told.asked.first().text.contains(cause), qPrintable(told.asked.first().text));
        const QStringList lines = log.containing(QStringLiteral("The save of the dialog"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QLatin1String("The save of the dialog \"New user\" failed: "))
                     && lines.first().contains(cause),
                 qPrintable(lines.first()));
        holder.letGo();
    }
    QCOMPARE(roadBack.count(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("firstName"))->text(), QStringLiteral("Hal"));
    QCOMPARE(storedNamed(QStringLiteral("Hal")), before);

    told.asked.clear();
    QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->result() == QDialog::Accepted || !told.asked.isEmpty(), Patience);
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.asked.value(0).text));
    QCOMPARE(storedNamed(QStringLiteral("Hal")), before + 1);
}

QTEST_MAIN(tst_UserSaveRefusals)
#include "tst_UserSaveRefusals.moc"
