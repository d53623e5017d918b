// A new user's first run of the program, in-process and offscreen, with the
// container, the backend and the application object wired as main wires
// them: the wizard makes the database, the first log-in makes the
// administrator (after one with a too short password and one with a name
// the operator editor refuses), the operator editor refuses his record on
// Ok, naming one lack at a time, and saves it completed, the password
// changes, log-out, a refused and a good log-in, and closing ends the event
// loop. VEXA_TEST_STORE=postgres makes the database on the test server
// instead; PORVANE_SCREENSHOT_DIR, when set, receives a picture of each
// screen on the way.

#include "ManualAnswers.h"
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ScreenClicks.h"
#include "StoreTestDatabase.h"

#include "app/ClientProgram.h"
#include "app/SarvikApplication.h"
#include "dialogs/DialogBase.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "login/VexaLoginDialog.h"
#include "mainwindow/MainWindow.h"
#include "session/IMainWindow.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using sarvik::client::SarvikApplication;

namespace {

const QString Operator = QStringLiteral("keeper");
const QString FirstPassword = QStringLiteral("First-Secret-1");
const QString NewPassword = QStringLiteral("Second-Secret-2");
const QString FullName = QStringLiteral("Kate Keeper");

template <typename T = QWidget>
T* child(QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Saves a picture of the widget when pictures are asked for.
void picture(QWidget* widget, const QString& name)
{
    const QByteArray folder = qgetenv("PORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QCoreApplication::processEvents();
    QVERIFY(widget->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Hands the next modal dialog of the type to the answer once it shows: a
// modal dialog runs its own event loop, out of the test's reach otherwise.
template <typename Dialog>
void whenModalShows(std::function<void(Dialog*)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        answer(dialog);
        // An answer the dialog refused must not leave the test waiting for
        // ever; a loaded machine may take long to hash a password.
        QTimer::singleShot(50000, dialog, [dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
    });
    poll->start(20);
}

// Answers the next file dialog with the path, as a person typing it would.
void answerNextFileDialog(const QString& path)
{
    whenModalShows<QFileDialog>([path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace

class tst_FirstRun : public QObject
{
    Q_OBJECT

public:
    tst_FirstRun(SarvikApplication& application, const QString& home) : application(application), home(home) {}

private slots:
    void initTestCase();
    void wizardCreatesTheDatabase();
    void firstLogInCreatesTheAdministrator();
    void theOperatorEditorRefusesTheFirstOperatorUntilComplete();
    void operatorChangesThePassword();
    void logOutReturnsToTheLogInDialog();
    void wrongPasswordIsRefused();
    void newPasswordLogsIn();
    void closingEndsTheEventLoop();

private:
    sarvik::client::VexaLoginDialog* dialog() const { return application.loginDialog(); }
    QWidget* mainWindow() const
    {
        const auto window = application.mainWindow();
        return window ? window->widget() : nullptr;
    }
    void logIn(const QString& password, const QString& name = Operator);
    // Clicks the window's enabled menu button of the role ("main-menu", "side-menu") and text.
    void clickMenu(const char* role, const QString& text);
    void createSqliteDatabase(QWidget* wizard);
    void describePostgreSqlDatabase(QWidget* wizard);

    SarvikApplication& application;
    QString home;
    StoreTestDatabase database;
    // Every message the program shows, the manual's offer among them.
    QStringList messages;
    // Every question the program asks is answered with its default, and remembered.
    fixtures::AllMessageBoxAnswers boxes{[this](const sarvik::client::ModalMessageBox::Request& request) {
        messages << request.text;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }};
    // The manual's offer declined and not asked again.
    fixtures::ManualAnswers manual{
        [this](QWidget*, const QString&, const QString& text, const QString&, const QString&, const QString&) {
            messages << text;
            return sarvik::client::MainWindow::ManualAnswer{false, true};
        }};
};

void tst_FirstRun::initTestCase()
{
    if (StoreTestDatabase::postgres()) {
        const QString reason = database.create();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
    }
}

void tst_FirstRun::wizardCreatesTheDatabase()
{
    // Nothing chosen yet: the first thing shown is the connection selector.
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    auto* pages = child<QStackedWidget>(dialog(), "stackedWidget");
    QTRY_COMPARE(pages->currentIndex(), 1);
    QWidget* wizard = child(dialog(), "connectionWizard");
    QVERIFY(wizard);
    QWidget* typeStage = child(wizard, "sarvik__client__DatabaseTypeStage");
    QVERIFY(typeStage && typeStage->isVisible());
    picture(dialog(), QStringLiteral("wizard-name"));

    QTest::keyClicks(child<QLineEdit>(typeStage, "lineEdit"), QStringLiteral("Site"));
    if (StoreTestDatabase::postgres())
        describePostgreSqlDatabase(wizard);
    else
        createSqliteDatabase(wizard);

    QTest::mouseClick(child<QPushButton>(wizard, "finishButton"), Qt::LeftButton);
    QTRY_COMPARE(pages->currentIndex(), 0);
    const auto chosen = sarvik::common::DatabaseHelper::getCurrentDatabaseConnection();
    QVERIFY(chosen);
    QCOMPARE(chosen->name_, QStringLiteral("Site"));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void tst_FirstRun::createSqliteDatabase(QWidget* wizard)
{
    QTest::mouseClick(child<QPushButton>(wizard, "nextButton"), Qt::LeftButton);
    QWidget* stage = child(wizard, "sarvik__client__DatabaseSQLiteStage");
    QTRY_VERIFY(stage && stage->isVisible());
    // Typed without the suffix: the file gets it.
    const QString typed = QDir(home).filePath(QStringLiteral("site"));
    answerNextFileDialog(typed);
    QTest::mouseClick(child<QPushButton>(stage, "createNewButton"), Qt::LeftButton);
    QTRY_COMPARE(child<QLineEdit>(stage, "lineEdit")->text(), typed + QStringLiteral(".db3"));
    QVERIFY(QFileInfo::exists(typed + QStringLiteral(".db3")));
    picture(dialog(), QStringLiteral("wizard-sqlite"));
}

void tst_FirstRun::describePostgreSqlDatabase(QWidget* wizard)
{
    QWidget* typeStage = child(wizard, "sarvik__client__DatabaseTypeStage");
    QTest::mouseClick(child<QRadioButton>(typeStage, "pgsqlRadioButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(wizard, "nextButton"), Qt::LeftButton);
    QWidget* stage = child(wizard, "sarvik__client__DatabasePostgreSQLStage");
    QTRY_VERIFY(stage && stage->isVisible());
    const auto server = database.data();
    child<QLineEdit>(stage, "lineEdit")->clear();
    QTest::keyClicks(child<QLineEdit>(stage, "lineEdit"), server.path_);
    child<QSpinBox>(stage, "spinBox")->setValue(server.port_);
    QTest::keyClicks(child<QLineEdit>(stage, "lineEdit_2"), server.username_);
    QTest::keyClicks(child<QLineEdit>(stage, "lineEdit_3"), server.password_);
    QTest::keyClicks(child<QLineEdit>(stage, "lineEdit_4"), server.databaseName_);
    QTest::mouseClick(child<QPushButton>(stage, "testConnectionButton"), Qt::LeftButton);
    QTRY_VERIFY(child(stage, "connectionOKLabel")->isVisible());
    picture(dialog(), QStringLiteral("wizard-postgresql"));
}

void tst_FirstRun::logIn(const QString& password, const QString& userName)
{
    auto* name = child<QLineEdit>(dialog(), "tfUserName");
    auto* secret = child<QLineEdit>(dialog(), "tfPassword");
    name->clear();
    secret->clear();
    QTest::keyClicks(name, userName);
    QTest::keyClicks(secret, password);
    QTest::mouseClick(child<QPushButton>(dialog(), "btnLogIn"), Qt::LeftButton);
}

void tst_FirstRun::firstLogInCreatesTheAdministrator()
{
    QTRY_VERIFY(dialog()->isVisible());
    QTRY_VERIFY(child<QPushButton>(dialog(), "btnLogIn")->isEnabled());
    picture(dialog(), QStringLiteral("login"));
    // A first password the administrator may not have: the refusal says so.
    logIn(QStringLiteral("abcd"));
    auto* error = child<QLabel>(dialog(), "errorLabel");
    QTRY_COMPARE_WITH_TIMEOUT(
        error->text(),
        QStringLiteral("The first log-in creates the administrator, whose password must be 5-50 characters long."),
        10000);
    QVERIFY(!application.mainWindow());
    // A first name the operator editor would refuse: refused here too, so
    // that his record can be edited later.
    error->clear();
    logIn(FirstPassword, QStringLiteral("ab"));
    QTRY_COMPARE_WITH_TIMEOUT(error->text(),
                              QStringLiteral("The first log-in creates the administrator, whose name must be 3-20 "
                                             "English letters and digits, starting with a letter."),
                              10000);
    QVERIFY(!application.mainWindow());
    logIn(FirstPassword);

    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), 20000);
    QTRY_VERIFY(!dialog()->isVisible());
    QTRY_COMPARE(child<QLabel>(mainWindow(), "operatorNameLabel")->text(), Operator);
    picture(mainWindow(), QStringLiteral("main-window"));
    // The first operator may do everything: all six main menus are offered.
    const auto menusShown = [this] {
        int shown = 0;
        for (auto* item : mainWindow()->findChildren<QPushButton*>())
            shown += item->property("main-menu").toString() == QLatin1String("item") && item->isVisible() ? 1 : 0;
        return shown;
    };
    QTRY_COMPARE(menusShown(), 6);
}

// The only operator, as the first log-in made him (a name and a password),
// opened from Settings > Operators: opening says nothing; Ok on the record as
// it is names the e-mail address, Ok once that is given the full name, and
// the record completed saves.
void tst_FirstRun::theOperatorEditorRefusesTheFirstOperatorUntilComplete()
{
    const auto before = application.mainWindow()->currentPage();
    clickMenu("main-menu", QStringLiteral("Settings"));
    // A click on the item while the menu's first page opens would be lost.
    QTRY_VERIFY_WITH_TIMEOUT(application.mainWindow()->currentPage() != before, 20000);
    clickMenu("side-menu", QStringLiteral("Operators"));
    // The page opens on the groups' tab.
    QWidget* operators = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((operators = child(mainWindow(), "sarvik__client__OperatorsTab")), 20000);
    auto* tabs = operators->parentWidget();
    while (tabs && !qobject_cast<QTabWidget*>(tabs))
        tabs = tabs->parentWidget();
    QVERIFY(tabs);
    auto* tabWidget = static_cast<QTabWidget*>(tabs);
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (tabWidget->widget(i) == operators || tabWidget->widget(i)->isAncestorOf(operators))
            QTest::mouseClick(tabWidget->tabBar(), Qt::LeftButton, {}, tabWidget->tabBar()->tabRect(i).center());
    }
    QTableView* list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = child<QTableView>(operators, "tableView")) && list->isVisible()
                                 && list->model()->rowCount() == 1,
                             20000);
    fixtures::clickRow(list, list->model()->index(0, 0));

    const QString noAddress = QStringLiteral("E-mail address must be in the format 'name@example.com'.");
    const QString noFullName = QStringLiteral("Full name must be a name between 2 and 50 characters.");
    int result = -1;
    QString saidAtOnce, saidOnOk, saidAfterTheAddress;
    bool refused = false;
    whenModalShows<QDialog>([&](QDialog* editor) {
        connect(editor, &QDialog::finished, [&result](int answer) { result = answer; });
        auto* component = dynamic_cast<sarvik::client::DialogBase*>(editor);
        QVERIFY(component);
        QTRY_VERIFY(component->isInitialized());
        auto* ok = child<QDialogButtonBox>(editor, "buttonBox")->button(QDialogButtonBox::Ok);
        // OK waits for the editing locks.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 20000);
        QCOMPARE(child<QLineEdit>(editor, "userName")->isEnabled(), false);
        auto* label = child<QLabel>(editor, "validationLabel");
        saidAtOnce = label->text();
        // Ok on the record exactly as the first log-in left it, refused with a warning.
        const auto refusedOk = [&] {
            const int told = messages.size();
            QTest::mouseClick(ok, Qt::LeftButton);
            const auto warned = [this, told] {
                return messages.mid(told).join(QLatin1Char('\n')).contains(QLatin1String("validation errors"));
            };
            return QTest::qWaitFor([&] { return !editor->isVisible() || warned(); }, 20000) && editor->isVisible();
        };
        refused = refusedOk();
        saidOnOk = label->text();
        if (!refused)
            return;
        QApplication::setActiveWindow(editor);
        QTest::keyClicks(child<QLineEdit>(editor, "emailAddress"), QStringLiteral("kate@example.com"));
        refused = refusedOk();
        saidAfterTheAddress = label->text();
        if (!refused)
            return;
        QTest::keyClicks(child<QLineEdit>(editor, "realName"), FullName);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QToolButton* edit = nullptr;
    for (auto* button : operators->findChildren<QToolButton*>()) {
        if (button->text() == QLatin1String("edit"))
            edit = button;
    }
    QVERIFY(edit);
    QTRY_VERIFY(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(result != -1, 60000);
    QCOMPARE(saidAtOnce, QString());
    QCOMPARE(saidOnOk, noAddress);
    QVERIFY(refused);
    QCOMPARE(saidAfterTheAddress, noFullName);
    QVERIFY2(result == QDialog::Accepted, qPrintable(messages.join(QLatin1Char('\n'))));
    QTRY_COMPARE(child<QLabel>(mainWindow(), "operatorNameLabel")->text(), FullName);
}

void tst_FirstRun::operatorChangesThePassword()
{
    QString shown;
    QString refusal;
    int result = -1;
    const int told = messages.size();
    whenModalShows<QDialog>([&shown, &refusal, &result](QDialog* dialog) {
        shown = dialog->objectName();
        connect(dialog, &QDialog::finished, [dialog, &refusal, &result](int answer) {
            refusal = child<QLabel>(dialog, "validationLabel")->text();
            result = answer;
        });
        // Typed only once the dialog has loaded the operator's data into it.
        auto* component = dynamic_cast<sarvik::client::DialogBase*>(dialog);
        QVERIFY(component);
        QTRY_VERIFY(component->isInitialized());
        // OK waits for the editing lock; a click before it is granted is lost.
        auto* ok = child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 20000);
        auto* fullName = child<QLineEdit>(dialog, "fullNameEdit");
        fullName->clear();
        QTest::keyClicks(fullName, FullName);
        QTest::keyClicks(child<QLineEdit>(dialog, "tbxOldPassword"), FirstPassword);
        QTest::keyClicks(child<QLineEdit>(dialog, "tbxNewPassword"), NewPassword);
        QTest::keyClicks(child<QLineEdit>(dialog, "tbxConfirm"), NewPassword);
        picture(dialog, QStringLiteral("change-password"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(mainWindow(), "adminPreferencesButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(result != -1, 60000);
    QCOMPARE(shown, QStringLiteral("sarvik__client__ChangePasswordDialog"));
    // Only what this dialog said: the earlier steps' warnings would name a refusal it never made.
    QVERIFY2(result == QDialog::Accepted,
             qPrintable(messages.mid(told).join(QLatin1Char('\n')) + QLatin1Char('\n') + refusal));
}

void tst_FirstRun::clickMenu(const char* role, const QString& text)
{
    QPushButton* found = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (auto* button : mainWindow()->findChildren<QPushButton*>()) {
                                     if (button->property(role).toString() == QLatin1String("item")
                                         && button->text() == text && button->isEnabled() && button->isVisible())
                                         found = button;
                                 }
                                 return found != nullptr;
                             }()),
                             20000);
    QTest::mouseClick(found, Qt::LeftButton);
}

void tst_FirstRun::logOutReturnsToTheLogInDialog()
{
    QPointer<QWidget> window(mainWindow());
    QSignalSpy loggedOut(&application, &SarvikApplication::loggedOut);
    QTest::mouseClick(child<QPushButton>(window, "logoutButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog()->isVisible(), 10000);
    QTRY_VERIFY(!window);
    QVERIFY(!application.mainWindow());
    // The session ends after the preference saves it started.
    QTRY_COMPARE_WITH_TIMEOUT(loggedOut.count(), 1, 10000);
}

void tst_FirstRun::wrongPasswordIsRefused()
{
    QTRY_VERIFY(child<QPushButton>(dialog(), "btnLogIn")->isEnabled());
    logIn(FirstPassword);
    auto* error = child<QLabel>(dialog(), "errorLabel");
    QTRY_VERIFY_WITH_TIMEOUT(!error->text().isEmpty(), 10000);
    QVERIFY(!application.mainWindow());
    QVERIFY(dialog()->isVisible());
}

void tst_FirstRun::newPasswordLogsIn()
{
    logIn(NewPassword);
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), 20000);
    QTRY_COMPARE(child<QLabel>(mainWindow(), "operatorNameLabel")->text(), FullName);
}

void tst_FirstRun::closingEndsTheEventLoop()
{
    QPointer<QWidget> window(mainWindow());
    QTimer::singleShot(0, window, [window] { window->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &application, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    QCOMPARE(application.exec(), 0);
    QVERIFY(!application.mainWindow());
}

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    ProgramHarness::prepare(home);
    // Other tests may run the program at the same time.
    QVector<char*> programArguments{argv[0], const_cast<char*>("--multipleinstances")};
    int programArgc = programArguments.size();
    sarvik::client::ClientProgram::prepare(programArgc, programArguments.data());
    std::optional<SarvikApplication> application;
    application.emplace(programArgc, programArguments.data());
    int result = 1;
    {
        tst_FirstRun test(*application, home.path());
        result = QTest::qExec(&test, argc, argv);
    }
    const int programResult = sarvik::client::ClientProgram::finish(application, 0);
    return result != 0 ? result : programResult;
}

#include "tst_FirstRun.moc"
