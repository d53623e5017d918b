// The log-in window over the program's in-process backend: password and
// automatic log-in, checked answers, closing, the language flags, the recent
// connections, the connection wizard, the forgotten-password screens and the
// log-in through an identity provider.
#include "LogCapture.h"
#include "LoginSite.h"
#include "LoginWindowProbe.h"
#include "LoopbackIdentityProvider.h"
#include "MessageBoxAnswers.h"
#include "OpenIdProviderProcess.h"
#include "ProgramHarness.h"
#include "ProviderBrowser.h"
#include "ScreenPicture.h"
#include "UnusedLocalPort.h"

#include "app/ClientConstants.h"
#include "login/DatabaseSQLiteStage.h"
#include "login/DatabaseTypeStage.h"
#include "login/FileDownloader.h"
#include "login/DatabasePostgreSQLStage.h"
#include "login/RecentDatabasesItem.h"
#include "ui_VexaLoginDialog.h"

#include "text/ModalMessageBox.h"
#include "wizard/WizardDialogBase.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/common/DatabaseHelper.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTranslator>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::ModalMessageBox;
using common::DatabaseHelper;
using common::DatabaseNode;
using common::DatabaseType;

namespace {

// The log-ins typed into the window and the direct one in configureIdentityProvider use the same
// name and password, so both reach one operator account. Changing either constant in one place
// only would turn later log-ins into refused ones.
const QString Admin = QStringLiteral("keeper");
const QString Password = QStringLiteral("Keeper-Secret-1");
// This plays two parts that must stay equal: configureIdentityProvider stores it on the operator
// as the external id, and the identity provider tests use it as the token's subject or as the name
// signed in with.
const QString ExternalId = QStringLiteral("keeper-at-provider");
// A log-in's, or a provider's round trip, on a loaded machine.
constexpr int Patience = 20000;

// Builds an entry in memory and leaves the saved list alone. The same name and path give an equal
// description again, which is how rowsFindTheirEntryAfterAReload deletes an entry that saveEntries
// stored from another object.
DatabaseNode sqliteEntry(const QString& name, const QString& path)
{
    DatabaseNode node;
    node.type_ = DatabaseType::SQLite3;
    node.connectionMode_ = common::ConnectionMode::None;
    node.name_ = name;
    node.path_ = path;
    return node;
}

} // namespace

// QTest::addColumn and QFETCH carry their values through the meta-type system, so the enumeration
// must be declared here before realIdentityProviderAttempts_data uses it. The macro specialises a
// Qt template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ProviderBrowser::Choice)

class tst_LoginWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once for the whole run, but init and cleanup
    // around each test function and, where there is a _data function, around each of its rows.
    // Rows therefore share the backend and the saved settings, but not a window.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration. This one stays ahead of the
    // refused log-ins because the first log-in at a newly opened site makes the administrator, and
    // the "wrong password" row needs that account to exist with the right password.
    void passwordLogInKeepsThePasswordUntilForgotten();
    void refusedLogInKeepsTheName_data();
    void refusedLogInKeepsTheName();
    void answersAreChecked_data();
    void answersAreChecked();
    void languageSwitchKeepsTypingAndMessage();
    void closingIsTheApplicationsDecision();
    void logInPageShowsItsPicturesWhenReached();
    void autoLogIn_data();
    void autoLogIn();

    void rowsFindTheirEntryAfterAReload();
    void rowOfAForgottenEntryConnectsNothing();
    void doubleClickConnects();
    void neverCreatedDefaultStaysListed();
    void connectionPasswordsStayOutOfTheSettingsFile();
    void selectedServerRowFillsItsConfiguration();
    void wizardChoosesAnSqliteFile();

    void forgottenPasswordFailures_data();
    void forgottenPasswordFailures();
    void forgottenPasswordScreens();
    void aScreensMessageEndsWithTheLogIn();

    void identityProviderLogIn_data();
    void identityProviderLogIn();
    void identityProviderPortIsChecked_data();
    void identityProviderPortIsChecked();
    void realIdentityProviderAttempts_data();
    void realIdentityProviderAttempts();

private:
    // Saves the entries, newest last, with empty files behind them.
    void saveEntries(const QStringList& names);
    // Pure name building: nothing is created, and the same name gives the same path again, so
    // tests can compare a chosen entry's path with it.
    QString fileFor(const QString& name) const;
    // The backend offers the provider (none for an empty issuer) and maps
    // its subject ExternalId to the first operator.
    void configureIdentityProvider(const QString& issuer, int replyPort);

    // Members are destroyed in reverse order, so the window goes before the language it points to
    // and before the site whose backend it uses. Keep this order when adding members.
    LoginSite site;
    // The window is handed the address of this variable, and a language switch writes through it.
    // languageSwitchKeepsTypingAndMessage reads the result here.
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
    // Yes where it is offered.
    fixtures::MessageBoxAnswers boxes{[](const ModalMessageBox::Request& request) {
        // A box offering Yes and No is answered with Yes, and one with a lone Ok with Ok, so a
        // modal box does not leave a test waiting for a person. The requests gather in
        // boxes.asked.
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }};
};

// The home directory is checked first because the entries' files are put there. The site's open
// returns an empty text on success and otherwise the reason, which becomes the skip message for
// all the tests.
void tst_LoginWindow::initTestCase()
{
    QVERIFY(site.home.isValid());
    if (const QString missing = site.open(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

// The window is taken down before the site closes, since it works over the backend running in this
// same process. Resetting an already empty pointer does nothing, so this also holds after a normal
// cleanup.
void tst_LoginWindow::cleanupTestCase()
{
    window.reset();
    QVERIFY(site.close());
}

// The language is set back before the window is built because the window receives a pointer to it.
// Without that, the Hungarian left by one test would be the starting language of the next. The
// recorded boxes are cleared so that a count covers one test alone.
void tst_LoginWindow::init()
{
    language = QLocale::English;
    boxes.asked.clear();
    window = std::make_unique<LoginWindowProbe>(&language);
}

void tst_LoginWindow::cleanup()
{
    window.reset();
}

QString tst_LoginWindow::fileFor(const QString& name) const
{
    return site.home.filePath(name + QStringLiteral(".db3"));
}

// Opening for writing creates an empty file, so an entry does not point at nothing when its row is
// selected. A failed QVERIFY marks the test as failed but returns from this helper only, and the
// calling test carries on.
void tst_LoginWindow::saveEntries(const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(fileFor(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        DatabaseHelper::persistDatabaseConnection(sqliteEntry(name, fileFor(name)));
    }
}

// Goes the whole way from typed fields through the button to the backend and back to the loggedIn
// signal, then reads what the window kept. The password outlives the log-in until the application
// asks for it to be forgotten.
void tst_LoginWindow::passwordLogInKeepsThePasswordUntilForgotten()
{
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    QTest::keyClicks(window->form()->tfUserName, Admin);
    QTest::keyClicks(window->form()->tfPassword, Password);
    QTest::mouseClick(window->form()->btnLogIn, Qt::LeftButton);

    // The answer arrives through the event loop after the click has returned, so the count is
    // polled. The getters below are filled by then and can be read directly.
    QTRY_COMPARE(loggedIn.count(), 1);
    QCOMPARE(window->getLoggedInName(), Admin);
    QVERIFY(!window->getLoginResponse().token_.isEmpty());
    QCOMPARE(window->getLoggedInPassword(), Password);
    // The name is also stored in the settings.
    QCOMPARE(QSettings().value(QStringLiteral("lastLoggedInAdmin")).toString(), Admin);
    QVERIFY(window->isConnectionOk());
    window->forgetLoggedInPassword();
    QCOMPARE(window->getLoggedInPassword(), QString());
}

// Both rows lead to the same message in the test below, so the refusal does not tell whether the
// name or the password was wrong.
void tst_LoginWindow::refusedLogInKeepsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << Admin << QStringLiteral("not-it");
    QTest::newRow("unknown operator") << QStringLiteral("stranger") << Password;
}

void tst_LoginWindow::refusedLogInKeepsTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    QTest::keyClicks(window->form()->tfUserName, name);
    QTest::keyClicks(window->form()->tfPassword, password);
    QTest::mouseClick(window->form()->btnLogIn, Qt::LeftButton);

    // Waiting for the text comes first: it shows that the refusal has arrived. Checked earlier,
    // the zero count below would hold simply because no answer had come yet.
    QTRY_COMPARE(window->form()->errorLabel->text(), QStringLiteral("Invalid username or password."));
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(window->form()->tfUserName->text(), name);
    // After a refusal the name stays for another try while the password field is emptied.
    QCOMPARE(window->form()->tfPassword->text(), QString());
    QVERIFY(!window->isConnectionOk());
    // The code is 1 for a log-in the backend refused. answersAreChecked expects 0 for an accepted
    // answer and negative codes for answers the window itself turns down.
    QCOMPARE(window->getConnectionError()->first, 1);
    QCOMPARE(window->getLoggedInPassword(), QString());
}

void tst_LoginWindow::answersAreChecked_data()
{
    QTest::addColumn<common::LoginResponse>("response");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // A complete answer that passes the checks. The refused rows copy it and spoil a single field,
    // so the code they get can come from that field alone.
    common::LoginResponse accepted;
    accepted.loginName_ = Admin;
    accepted.token_ = QStringLiteral("t0k3n");
    accepted.serverVersion_ = common::AppConfig::VersionNumber;

    common::LoginResponse otherVersion = accepted;
    // One appended digit is enough to differ: a version 1.2 would become 1.20. The comparison must
    // therefore be of the whole text, not of its beginning.
    otherVersion.serverVersion_ += QLatin1Char('0');
    QTest::newRow("other server version")
        << otherVersion << -3 << QStringLiteral("This client is incompatible with the server.");
    common::LoginResponse noToken = accepted;
    noToken.token_.clear();
    QTest::newRow("no token") << noToken << -6 << QStringLiteral("No authentication token received.");
    common::LoginResponse pluginMissing = accepted;
    // The entry pairs an identifier with a title, and the expected message shows the title,
    // "Camera views", rather than "cams".
    pluginMissing.requiredPlugins_ = {{QStringLiteral("cams"), QStringLiteral("Camera views")}};
    QTest::newRow("plug-in missing here")
        << pluginMissing << -4 << QStringLiteral("Plugin required to connect: Camera views");
    QTest::newRow("accepted") << accepted << 0 << QString();
}

void tst_LoginWindow::answersAreChecked()
{
    QFETCH(common::LoginResponse, response);
    QFETCH(int, code);
    QFETCH(QString, text);
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    // The answer is handed straight to the window without asking the backend, and it is judged
    // before the call returns. That is why the checks below do not poll.
    window->onLoginResponse(response);

    QCOMPARE(window->form()->errorLabel->text(), text);
    QCOMPARE(window->getConnectionError()->first, code);
    QCOMPARE(loggedIn.count(), code == 0 ? 1 : 0);
    // A refused answer must leave no name behind, although all the rows carry one in loginName_.
    QCOMPARE(window->getLoggedInName(), code == 0 ? Admin : QString());
    // An external log-in has no password to keep.
    QCOMPARE(window->getLoggedInPassword(), QString());
}

// Puts an error, a typed name and a typed password in place, switches the language through a flag
// and checks that all three are still there, then that the titles show the right product name.
void tst_LoginWindow::languageSwitchKeepsTypingAndMessage()
{
    common::LoginResponse noToken;
    noToken.serverVersion_ = common::AppConfig::VersionNumber;
    window->onLoginResponse(noToken);
    // The label is emptied while the window still remembers the error. Finding the text again
    // after the switch then proves that the window told the message anew, rather than that nobody
    // touched the label.
    window->form()->errorLabel->clear();
    QTest::keyClicks(window->form()->tfUserName, QStringLiteral("someone"));
    QTest::keyClicks(window->form()->tfPassword, QStringLiteral("typed"));

    // The search covers the whole window and not one page, so it finds both sets of flags. The
    // same list is used again below to count the selected ones.
    const QList<QPushButton*> flags = window->findChildren<QPushButton*>();
    QPushButton* hungarian = nullptr;
    for (QPushButton* flag : flags) {
        if (flag->property("login-flag-icon") == QStringLiteral("hu") && flag->parent() != nullptr) {
            hungarian = flag;
            break;
        }
    }
    QVERIFY(hungarian);
    QTest::mouseClick(hungarian, Qt::LeftButton);

    // The probe records the languages asked for. One click must give exactly one request, so a
    // second, repeated one would fail here.
    QCOMPARE(window->languagesSet, QList<QLocale::Language>{QLocale::Hungarian});
    QCOMPARE(language, QLocale::Hungarian);
    QCOMPARE(window->form()->tfUserName->text(), QStringLiteral("someone"));
    QCOMPARE(window->form()->tfPassword->text(), QStringLiteral("typed"));
    QCOMPARE(window->form()->errorLabel->text(), QStringLiteral("No authentication token received."));
    int selected = 0;
    for (QPushButton* flag : flags) {
        if (flag->property("login-flag-selected") == QStringLiteral("true")) {
            ++selected;
            QCOMPARE(flag->property("login-flag-icon").toString(), QStringLiteral("hu"));
        }
    }
    // The window has two Hungarian flags, and both must be marked although one was clicked. The
    // loop above also makes sure that no flag of another language is still marked.
    QCOMPARE(selected, 2);
    // The text passed in carries another product name than the one shown. The name must be
    // replaced and the number 9.8.7 kept, and the loop below checks the titles for the same
    // replacement.
    window->setVersion(QStringLiteral("Vexa 9.8.7"));
    QVERIFY(window->form()->dbchangeLevLabel->text().endsWith(QLatin1String("Porvane 9.8.7")));
    for (const QString& text :
         {window->windowTitle(), window->form()->loginLevLabel->text(), window->form()->dbchangeLevLabel->text()}) {
        QVERIFY2(!text.contains(QLatin1String("Vexa")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Porvane")), qPrintable(text));
    }
}

// Escape and the window's own close are both turned into a closeRequested signal, and the window
// stays open: two attempts, two signals. Once allowNextClose has been called, the next close goes
// through without asking, so the count remains 2.
void tst_LoginWindow::closingIsTheApplicationsDecision()
{
    QSignalSpy closeRequested(window.get(), &client::AbstractLoginDialog::closeRequested);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->close();
    QCOMPARE(closeRequested.count(), 2);
    QVERIFY(window->isVisible());

    window->allowNextClose();
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(closeRequested.count(), 2);
}

// A window opened on the selector styles the log-in page's pictures only
// once that page is reached; then they must be there.
void tst_LoginWindow::logInPageShowsItsPicturesWhenReached()
{
    // The style sheet is set before the window is shown and while the selector page is in front,
    // so the log-in page meets it for the first time in switchToLoginScreen.
    qApp->setStyleSheet(programStyleSheet());
    window->getMainStackedWidget()->setCurrentWidget(window->form()->page2);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->switchToLoginScreen();
    // Styling and layout are partly done through posted events. They have to run before the page
    // is grabbed, or the picture could show an unfinished page.
    QCoreApplication::processEvents();
    const QImage page = window->form()->page1->grab().toImage();
    const QImage logo = window->form()->logoFrame->grab().toImage();
    // The style sheet belongs to the whole application. It is taken off before the first check
    // because a failing check leaves the function at once and would hand the styled application to
    // the tests after it.
    qApp->setStyleSheet(QString());

    // The picture's innermost ring crosses the page's middle row 120 pixels
    // left of its right edge; elsewhere on that stretch is the plain colour.
    const QColor plain(QStringLiteral("#7452aa"));
    // Thirteen columns are looked at, six on either side of the expected spot. On a page 940
    // pixels wide they are 814 to 826 around 820, which leaves room for small differences in
    // drawing.
    int ringPixels = 0;
    for (int x = page.width() - 126; x <= page.width() - 114; ++x)
        ringPixels += page.pixelColor(x, page.height() / 2) != plain ? 1 : 0;
    QVERIFY(ringPixels > 0);
    // This is the counterpart of the ring check: 160 pixels from the edge the plain colour must
    // show. Without it, a page filled with any other colour would pass as having a ring.
    QCOMPARE(page.pixelColor(page.width() - 160, page.height() / 2), plain);
    // The logo's clock is drawn in the accent colour.
    int clockPixels = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x)
            clockPixels += logo.pixelColor(x, y) == QColor(QStringLiteral("#ffca22")) ? 1 : 0;
    }
    QVERIFY(clockPixels > 0);
}

// The column started is the value handleAutoLogin returns. It is true even with an empty password:
// the name is then filled in, but no log-in follows.
void tst_LoginWindow::autoLogIn_data()
{
    QTest::addColumn<bool>("sameConnection");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("started");
    QTest::newRow("chosen connection") << true << Password << true;
    QTest::newRow("no password: the field waits") << true << QString() << true;
    QTest::newRow("another connection first") << false << Password << false;
}

void tst_LoginWindow::autoLogIn()
{
    QFETCH(bool, sameConnection);
    QFETCH(QString, password);
    QFETCH(bool, started);
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    QSignalSpy switching(window.get(), &client::AbstractLoginDialog::goingToSelectDatabase);
    // The name of the first recent connection is taken as the chosen one. With the suffix added it
    // becomes a name without a row, which sends the window into its search for another connection.
    const QString first = window->getRecentDatabases().value(0).name_;
    const QString connection = sameConnection ? first : first + QStringLiteral("-elsewhere");
    const QString missing = QStringLiteral("No connection with name");
    if (!sameConnection)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(missing));
    const LogCapture log;

    QCOMPARE(window->handleAutoLogin({Admin, password, connection}), started);
    QCOMPARE(window->form()->tfUserName->text(), started ? Admin : QString());
    QCOMPARE(switching.count(), sameConnection ? 0 : 1);
    // Waiting for a signal makes sense only where one is due. The row without a password goes on
    // to the fixed wait below, which gives an unwanted log-in time to show itself.
    if (started && !password.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, Patience);
    // On the chosen connection no second log-in follows; another one is looked for once the switch has begun, and
    // without a row of it nothing more happens.
    if (sameConnection)
        QTest::qWait(150);
    else
        QTRY_VERIFY_WITH_TIMEOUT(!log.containing(missing).isEmpty(), Patience);
    // Counted again after the wait: a second log-in on the chosen connection would make it 2, and
    // any log-in in the other two rows would make it 1.
    QCOMPARE(loggedIn.count(), started && !password.isEmpty() ? 1 : 0);
}

// Checks that a row is tied to its entry and not to a position. If alpha, beta and gamma stand at
// 0, 1 and 2, removing alpha moves beta to 0 and gamma to 1, so a lookup by beta's old position
// would give gamma.
void tst_LoginWindow::rowsFindTheirEntryAfterAReload()
{
    saveEntries({QStringLiteral("gamma"), QStringLiteral("beta"), QStringLiteral("alpha")});
    window->switchToDatabaseSelector();
    QListWidget* list = window->form()->recentDatabasesList;
    const int betaRow = window->recentRowNamed(QStringLiteral("beta"));
    QVERIFY(betaRow >= 0);

    // The saved list changes under the rows: every position shifts.
    DatabaseHelper::deleteDatabaseConnection(sqliteEntry(QStringLiteral("alpha"), fileFor(QStringLiteral("alpha"))));
    window->loadRecentDatabases();
    // The row number was taken before the deletion and is still right here, because reloading the
    // entries leaves the rows in the list as they were.
    list->item(betaRow)->setSelected(true);

    QCOMPARE(window->getCurrentDatabase().name_, QStringLiteral("beta"));
    QCOMPARE(window->getCurrentDatabase().path_, fileFor(QStringLiteral("beta")));
}

// The row outlives its saved entry. Connecting through it must end in a warning, with no
// databaseSelected signal and without writing the entry back to the saved list.
void tst_LoginWindow::rowOfAForgottenEntryConnectsNothing()
{
    saveEntries({QStringLiteral("delta")});
    window->switchToDatabaseSelector();
    QListWidget* list = window->form()->recentDatabasesList;
    auto* row = qobject_cast<client::RecentDatabasesItem*>(
        list->itemWidget(list->item(window->recentRowNamed(QStringLiteral("delta")))));
    QVERIFY(row);
    // The entry to delete is the row's own copy, so it is certain that the row and the deletion
    // mean the same connection.
    DatabaseHelper::deleteDatabaseConnection(row->getDatabaseNode());
    window->loadRecentDatabases();
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no longer saved")));
    row->doConnect();
    QCOMPARE(selected.count(), 0);
    const auto saved = DatabaseHelper::getRecentDatabaseConnections();
    QVERIFY(std::none_of(saved.begin(), saved.end(),
                         [](const DatabaseNode& node) { return node.name_ == QLatin1String("delta"); }));
}

void tst_LoginWindow::doubleClickConnects()
{
    saveEntries({QStringLiteral("epsilon"), QStringLiteral("zeta")});
    window->switchToDatabaseSelector();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QListWidget* list = window->form()->recentDatabasesList;
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);
    // The rectangle is in viewport coordinates and depends on the layout, so the window has been
    // shown first and the clicks go to the viewport, not to the list itself.
    const QRect rect = list->visualItemRect(list->item(window->recentRowNamed(QStringLiteral("epsilon"))));
    // The press of a double click comes first; it only selects.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(selected.count(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());

    QCOMPARE(selected.count(), 1);
    QCOMPARE(window->getCurrentDatabase().name_, QStringLiteral("epsilon"));
    QVERIFY(window->getCurrentDatabase().chosen_);
    // The choice has to arrive in two places, the window's current entry and the helper's saved
    // current connection, which the program reads on its own.
    QCOMPARE(DatabaseHelper::getCurrentDatabaseConnection()->name_, QStringLiteral("epsilon"));
}

// The pre-listed default database has no file until its first use: choosing
// its row neither complains nor forgets it.
void tst_LoginWindow::neverCreatedDefaultStaysListed()
{
    const DatabaseNode local = DatabaseHelper::defaultDatabaseConnection();
    // A precondition of the test: if an earlier test had created the file, the row would no longer
    // be announced as one still to be created.
    QVERIFY(!QFileInfo::exists(local.path_));
    DatabaseHelper::persistDatabaseConnection(local);
    window->switchToDatabaseSelector();
    QListWidget* list = window->form()->recentDatabasesList;
    const int row = window->recentRowNamed(local.name_);
    QVERIFY(row >= 0);
    QCOMPARE(list->item(row)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Local database, vexa.sqlite (will be created)"));

    // Selecting from code triggers the same handling as a click on the row. That handling must
    // raise no message box, and the entry must remain both in the saved list and among the rows.
    list->item(row)->setSelected(true);
    QCOMPARE(boxes.asked.size(), 0);
    const auto saved = DatabaseHelper::getRecentDatabaseConnections();
    QVERIFY(std::any_of(saved.begin(), saved.end(),
                        [&local](const DatabaseNode& node) { return node.path_ == local.path_; }));
    QVERIFY(window->recentRowNamed(local.name_) >= 0);

    // The rows follow a language switch.
    QTranslator hungarian;
    QVERIFY(hungarian.load(QStringLiteral(":/translations/porvane_hu.qm")));
    // The translator is installed just around the switch, so that the window fetches its texts in
    // Hungarian while the tests that follow find English again. The row keeps the text it was
    // given during the switch.
    QCoreApplication::installTranslator(&hungarian);
    window->changeLanguage(QLocale::Hungarian);
    QCoreApplication::removeTranslator(&hungarian);
    // The row is looked up by name once more, so the check does not depend on the rows keeping
    // their places through the switch.
    QCOMPARE(list->item(window->recentRowNamed(local.name_))->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Helyi adatbázis, vexa.sqlite (még létrejön)"));
    // The saved list outlives the window, so the entry is removed for the sake of the later tests.
    DatabaseHelper::deleteDatabaseConnection(local);
}

void tst_LoginWindow::connectionPasswordsStayOutOfTheSettingsFile()
{
    const QString secret = QStringLiteral("Server-Secret-77");
    DatabaseNode server;
    server.type_ = DatabaseType::PostgreSQL;
    server.connectionMode_ = common::ConnectionMode::None;
    server.name_ = QStringLiteral("server");
    server.path_ = QStringLiteral("db.example.org");
    server.port_ = 5433;
    server.username_ = QStringLiteral("porvane");
    server.password_ = secret;
    server.databaseName_ = QStringLiteral("site");
    DatabaseHelper::persistDatabaseConnection(server);
    window->switchToDatabaseSelector();
    QListWidget* list = window->form()->recentDatabasesList;
    auto* row = qobject_cast<client::RecentDatabasesItem*>(
        list->itemWidget(list->item(window->recentRowNamed(QStringLiteral("server")))));
    QVERIFY(row);
    QCOMPARE(row->contextActions().size(), 1);
    // Connecting makes the entry the current one. Its password must come back in full below, so
    // keeping it out of the settings file does not mean losing it.
    row->doConnect();

    QCOMPARE(window->getCurrentDatabase().password_, secret);
    QSettings settings;
    // QSettings may hold changes in memory for a while. The sync writes them out, so that the raw
    // file read next is up to date.
    settings.sync();
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The host must be found first. It proves that the entry really was written to this file;
    // otherwise the missing password would prove nothing.
    QVERIFY(stored.contains("db.example.org"));
    QVERIFY(!stored.contains(secret.toUtf8()));
}

// The server's configuration stage and the hidden connection pages are built
// on this first selection: both must take the entry.
void tst_LoginWindow::selectedServerRowFillsItsConfiguration()
{
    DatabaseNode server;
    server.type_ = DatabaseType::PostgreSQL;
    server.connectionMode_ = common::ConnectionMode::None;
    server.name_ = QStringLiteral("office");
    server.path_ = QStringLiteral("pg.example.org");
    // The port differs from PostgreSQL's usual 5432, so a field left at its default cannot pass
    // for one filled from the entry.
    server.port_ = 5434;
    server.username_ = QStringLiteral("clerk");
    server.password_ = QStringLiteral("Pg-Secret-3");
    server.databaseName_ = QStringLiteral("gates");
    DatabaseHelper::persistDatabaseConnection(server);
    window->switchToDatabaseSelector();
    // Makes sure the stage does not exist yet. If it were built earlier, the test would no longer
    // cover the case of a stage created and filled in a single step.
    QVERIFY(!window->findChild<client::DatabasePostgreSQLStage*>());
    QListWidget* list = window->form()->recentDatabasesList;
    list->item(window->recentRowNamed(server.name_))->setSelected(true);

    auto* stage = window->findChild<client::DatabasePostgreSQLStage*>();
    QVERIFY(stage);
    QCOMPARE(stage->getHost(), server.path_);
    QCOMPARE(stage->getPort(), server.port_);
    QCOMPARE(stage->getUsername(), server.username_);
    QCOMPARE(stage->getPassword(), server.password_);
    QCOMPARE(stage->getDatabaseName(), server.databaseName_);
    // These edits are separate from the stage's fields and are checked as well, because filling
    // one set does not fill the other.
    QCOMPARE(window->getPgHostEdit()->text(), server.path_);
    QCOMPARE(window->getPgDatabaseEdit()->text(), server.databaseName_);
    QCOMPARE(window->getCurrentDatabase().name_, server.name_);
    DatabaseHelper::deleteDatabaseConnection(server);
}

// First runs into the empty name, which keeps the wizard on stage 0, then supplies a name and a
// file and finishes. The result must reach the signal, the saved current connection and the log-in
// page's label.
void tst_LoginWindow::wizardChoosesAnSqliteFile()
{
    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);
    client::WizardDialogBase* wizard = window->connectionWizard;
    QVERIFY(wizard);
    wizard->onNextButtonClicked();
    QTRY_COMPARE(window->form()->connectionTestResult->text(), QStringLiteral("Name can't be empty"));
    QCOMPARE(wizard->getCurrentStageIndex(), 0);

    QFile file(fileFor(QStringLiteral("fresh")));
    // Opening the file for writing creates it, so the wizard is given the path of an existing,
    // empty file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    window->databaseTypeStage->setConnectionName(QStringLiteral("fresh site"));
    window->sqliteStage->setDatabasePath(file.fileName());
    wizard->onNextButtonClicked();
    // Moving on is not finished when the button handler returns, so the stage is polled. Finishing
    // before stage 1 is reached would act on the wrong stage.
    QTRY_COMPARE(wizard->getCurrentStageIndex(), 1);
    wizard->onFinishButtonClicked();

    QTRY_COMPARE(selected.count(), 1);
    const DatabaseNode chosen = *DatabaseHelper::getCurrentDatabaseConnection();
    QCOMPARE(chosen.name_, QStringLiteral("fresh site"));
    QCOMPARE(chosen.type_, DatabaseType::SQLite3);
    QCOMPARE(chosen.path_, file.fileName());
    QCOMPARE(window->getCurrentDatabase().name_, QStringLiteral("fresh site"));
    QVERIFY(window->form()->connectionName->text().endsWith(QLatin1String("fresh site")));
}

void tst_LoginWindow::forgottenPasswordFailures_data()
{
    // Chooses the screen: true stays on the request for a token, false goes on to the screen where
    // token and new password are entered. The request row leaves the other inputs empty because
    // that screen does not use them.
    QTest::addColumn<bool>("tokenRequest");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("passwordAgain");
    QTest::addColumn<QString>("text");
    QTest::newRow("no mail server") << true << QString() << QString()
                                    << QStringLiteral("Unable to send e-mail. Password has not been changed.");
    QTest::newRow("passwords differ") << false << QStringLiteral("abc") << QStringLiteral("Other-Secret-9")
                                      << QStringLiteral("The given passwords do not match");
    QTest::newRow("unknown token") << false << QStringLiteral("abc") << QStringLiteral("New-Secret-9")
                                   << QStringLiteral("The given token not found");
}

void tst_LoginWindow::forgottenPasswordFailures()
{
    QFETCH(bool, tokenRequest);
    QFETCH(QString, token);
    QFETCH(QString, passwordAgain);
    QFETCH(QString, text);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    client::Ui::VexaLoginDialog* ui = window->form();
    window->showPasswordResetForm();
    // The name and address are typed once the form is shown and before the token screen follows.
    // The token and passwords come after that change, because it empties those fields.
    QTest::keyClicks(ui->tfUserName, Admin);
    QTest::keyClicks(ui->tfEmail, QStringLiteral("keeper@example.org"));
    if (!tokenRequest) {
        client::makeTokenSentCallback(window.get())(nullptr);
        QTest::keyClicks(ui->tfToken, token);
        QTest::keyClicks(ui->tfPassword, QStringLiteral("New-Secret-9"));
        QTest::keyClicks(ui->tfPassAgain, passwordAgain);
    }
    // The token screen opens with a message of its own. Clearing it leaves the label empty, so the
    // text awaited below can only come from this attempt.
    ui->errorLabel->clear();
    // Return in the name field stands for the button of the screen being shown, so one line serves
    // both kinds of row.
    QTest::keyClick(ui->tfUserName, Qt::Key_Return);

    QTRY_COMPARE(ui->errorLabel->text(), text);
    // A failure stays on its own screen and keeps what was typed, unlike a refused log-in, which
    // empties the password.
    QCOMPARE(ui->resetPasswordLoginFrame->isVisible(), tokenRequest);
    QCOMPARE(ui->changePasswordLoginFrame->isVisible(), !tokenRequest);
    QCOMPARE(ui->tfUserName->text(), Admin);
    QCOMPARE(ui->tfToken->text(), token);
    QCOMPARE(ui->tfPassAgain->text(), passwordAgain);
}

void tst_LoginWindow::forgottenPasswordScreens()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    client::Ui::VexaLoginDialog* ui = window->form();
    window->showPasswordResetForm();
    QTest::keyClicks(ui->tfUserName, Admin);
    // These leftovers are typed before the token screen appears. Their absence below shows that
    // the change of screen emptied the fields, while the name survived it.
    QTest::keyClicks(ui->tfPassword, QStringLiteral("stale"));
    QTest::keyClicks(ui->tfToken, QStringLiteral("stale"));

    // Calling the callback directly brings the window to the state after a sent token, so no mail
    // server is needed. The password change further down is played the same way.
    client::makeTokenSentCallback(window.get())(nullptr);
    QCOMPARE(ui->errorLabel->text(), QStringLiteral("Your token was sent to your email address."));
    QCOMPARE(ui->centerFrame->maximumWidth(), 500);
    QVERIFY(ui->tfToken->isVisible() && ui->tfPassAgain->isVisible() && !ui->tfEmail->isVisible());
    QCOMPARE(ui->tfPassword->text(), QString());
    QCOMPARE(ui->tfToken->text(), QString());
    QCOMPARE(ui->tfUserName->text(), Admin);

    QTest::keyClicks(ui->tfPassword, QStringLiteral("New-Secret-9"));
    client::makePasswordChangedCallback(window.get())(nullptr);
    QCOMPARE(ui->errorLabel->text(), QStringLiteral("Password changed succesfully"));
    QCOMPARE(ui->centerFrame->maximumWidth(), 300);
    QVERIFY(!ui->changePasswordLoginFrame->isVisible() && !ui->tfToken->isVisible());
    QVERIFY(ui->btnLogIn->isVisible() && ui->btnForgotPass->isVisible());
    // The password chosen on the token screen is carried over to the log-in screen, so the
    // operator need not type it again.
    QCOMPARE(ui->tfPassword->text(), QStringLiteral("New-Secret-9"));

    window->showPasswordResetForm();
    // Going back by the button ends the reset: the old message disappears, but the name remains.
    QTest::mouseClick(ui->switchToLoginButton, Qt::LeftButton);
    QCOMPARE(ui->errorLabel->text(), QString());
    QCOMPARE(ui->tfUserName->text(), Admin);
    QVERIFY(!ui->resetPasswordLoginFrame->isVisible());
}

// The log-out tells the window the session's language again: the message of a
// screen left by logging in is not told once more.
void tst_LoginWindow::aScreensMessageEndsWithTheLogIn()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    client::Ui::VexaLoginDialog* ui = window->form();
    window->showPasswordResetForm();
    client::makeTokenSentCallback(window.get())(nullptr);
    client::makePasswordChangedCallback(window.get())(nullptr);
    QCOMPARE(ui->errorLabel->text(), QStringLiteral("Password changed succesfully"));
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    QTest::keyClicks(ui->tfUserName, Admin);
    QTest::keyClicks(ui->tfPassword, Password);
    QTest::mouseClick(ui->btnLogIn, Qt::LeftButton);
    QTRY_COMPARE(loggedIn.count(), 1);

    // A language switch shows the remembered message again, as languageSwitchKeepsTypingAndMessage
    // relies on. After a successful log-in there must be none left to show.
    window->changeLanguage(QLocale::English);
    QCOMPARE(ui->errorLabel->text(), QString());
}

// Except for the first row, each spoils one thing in the provider's answer: the audience, the
// error it returns, or whether the token endpoint answers at all.
void tst_LoginWindow::identityProviderLogIn_data()
{
    QTest::addColumn<QString>("audience");
    QTest::addColumn<QString>("tokenError");
    QTest::addColumn<bool>("tokenSilent");
    // Empty when the operator is logged in.
    QTest::addColumn<QString>("refusal");
    const QString client = QStringLiteral("porvane-desktop");
    QTest::newRow("an ID token for this client") << client << QString() << false << QString();
    QTest::newRow("an ID token for another client") << QStringLiteral("other-client") << QString() << false
                                                    << QStringLiteral("Unknown error occurred during the connection.");
    QTest::newRow("the code refused at the token endpoint")
        << client << QStringLiteral("invalid_grant") << false
        << QStringLiteral("The identity provider refused the log-in (invalid_grant).");
    QTest::newRow("a refusal that is no error code")
        << client << QStringLiteral("<b>denied</b>") << false
        << QStringLiteral("The identity provider refused the log-in (invalid_response).");
    QTest::newRow("no answer at the token endpoint")
        << client << QString() << true << QStringLiteral("Cannot connect to auth server.");
}

void tst_LoginWindow::identityProviderLogIn()
{
    QFETCH(QString, audience);
    QFETCH(QString, tokenError);
    QFETCH(bool, tokenSilent);
    QFETCH(QString, refusal);
    // A string that would hardly turn up by chance, so that finding it in the log at the end means
    // the token itself was written there.
    const QByteArray accessToken = "Provider-Issued-Token-4711";
    LoopbackIdentityProvider provider(accessToken);
    QVERIFY(provider.isListening());
    provider.tokenError = tokenError;
    provider.tokenSilent = tokenSilent;
    if (tokenSilent)
        window->tokenExchangeTimeoutMs = 200;
    const quint16 replyPort = unusedLocalPort();
    configureIdentityProvider(provider.issuer(), replyPort);
    // The token's times are taken from the backend's own clock, so they agree with it even if it
    // differs from the machine's. The token is issued at that moment and runs out 300 seconds
    // later.
    const qint64 now =
        client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->clock()->now().toSecsSinceEpoch();
    provider.idTokenClaims = {{QStringLiteral("iss"), provider.issuer()},
                              {QStringLiteral("aud"), audience},
                              {QStringLiteral("sub"), ExternalId},
                              {QStringLiteral("iat"), now},
                              {QStringLiteral("exp"), now + 300}};
    window->loadLoginProviders();
    QTRY_VERIFY(!window->oidcProviderData.isEmpty());
    const QJsonObject offered = QJsonDocument::fromJson(window->oidcProviderData.toUtf8()).object();
    QCOMPARE(offered.value(QStringLiteral("url")).toString(), provider.discoveryUrl());
    QCOMPARE(offered.value(QStringLiteral("port")).toInt(), int(replyPort));
    QVERIFY(window->fileDownloader->ignorableSslErrors().isEmpty());

    // The browser follows the provider's log-in page back to the reply handler.
    QNetworkAccessManager browserNetwork;
    QUrl authorizationPage;
    // Starts as true, so the check below also fails if the browser was never opened and the
    // connection never tried.
    bool answersElsewhere = true;
    // The function refers to local variables of this test. They are gone when cleanup destroys the
    // window, so nothing may open the browser after the test has returned.
    window->browser = [&](const QUrl& url) {
        authorizationPage = url;
        // The redirect names 127.0.0.1; the handler answers nowhere else.
        QTcpSocket elsewhere;
        elsewhere.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), replyPort);
        answersElsewhere = elsewhere.waitForConnected(2000);
        QNetworkRequest request(url);
        // Lets the request follow the provider's redirect to the reply port as a browser would.
        // This policy accepts http to http but refuses a step from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        browserNetwork.get(request);
    };
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);
    const LogCapture log;
    window->doOIDCLogin();

    // A request for /token means that the redirect has arrived and its code is being exchanged.
    // From here on, the page address and answersElsewhere are set and can be checked.
    QTRY_VERIFY(provider.requestedPaths.contains(QStringLiteral("/token")));
    QVERIFY(!answersElsewhere);
    const QUrlQuery asked(authorizationPage);
    QCOMPARE(asked.queryItemValue(QStringLiteral("client_id")), QStringLiteral("porvane-desktop"));
    // The scopes are separated by spaces, which are encoded in the address, so the value is fully
    // decoded before it is compared.
    QCOMPARE(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("openid profile roles"));
    // The attempt's own nonce, asked for when it started.
    const QString nonce = asked.queryItemValue(QStringLiteral("nonce"), QUrl::FullyDecoded);
    // The nonce loaded earlier must not be used for this attempt. The window has to fetch fresh
    // provider data, and the next check compares the nonce with that fresh copy.
    QVERIFY(nonce != offered.value(QStringLiteral("nonce")).toString());
    QCOMPARE(
        nonce,
        QJsonDocument::fromJson(window->oidcProviderData.toUtf8()).object().value(QStringLiteral("nonce")).toString());
    if (refusal.isEmpty()) {
        QTRY_COMPARE(loggedIn.count(), 1);
        QCOMPARE(window->getLoginResponse().loginName_, Admin);
        QCOMPARE(window->getLoggedInPassword(), QString());
        QVERIFY(window->isConnectionOk());
    } else {
        QTRY_COMPARE(window->form()->errorLabel->text(), refusal);
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(!window->isConnectionOk());
    }
    // The loop normally has nothing to go through. Any message found contains the token, so the
    // check inside fails at once and prints that message.
    for (const QString& message : log.containing(QString::fromLatin1(accessToken)))
        QVERIFY2(!message.contains(QString::fromLatin1(accessToken)), qPrintable(message));
    // The provider is a setting of the shared backend and would otherwise still be offered to the
    // next row.
    configureIdentityProvider(QString(), 0);
}

void tst_LoginWindow::configureIdentityProvider(const QString& issuer, int replyPort)
{
    const auto authentication = ProgramHarness::facade<common::IAuthenticationService>();
    // Changing settings needs a session, so this logs in through the service itself and leaves the
    // window alone. The log-in also makes sure that the operator exists before the lookup below.
    const auto session = ProgramHarness::resultOf(authentication->login(Admin, Password, std::nullopt, std::nullopt));
    const QJsonArray providers{QJsonObject{{QStringLiteral("issuer"), issuer},
                                           {QStringLiteral("clientId"), QStringLiteral("porvane-desktop")},
                                           {QStringLiteral("port"), replyPort}}};
    // No issuer means an empty setting, not a list holding one entry without an address. That is
    // what the calls at the end of the tests use to withdraw the provider.
    const QString text =
        issuer.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(providers).toJson(QJsonDocument::Compact));
    // failureOf gives the error's text, and an empty one stands for success, so a refused setting
    // appears in the test's output with its reason.
    QCOMPARE(ProgramHarness::failureOf(ProgramHarness::facade<common::ISettingsService>()->setValues(
                 {{db::SettingsDataKey::OpenIdProviders, text}}, ProgramHarness::contextOf(session), false)),
             QString());
    auto& store = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->store();
    const auto admin = std::static_pointer_cast<db::Administrator>(store.getOne(
        db::EntityType::Administrator, common::Predicate(common::Predicate::Equal, db::Administrator::Username, Admin),
        common::EntityQueryMethod::Current));
    QVERIFY(admin);
    // The external id is written directly into the store. Without it, a valid token would name a
    // subject that belongs to no operator.
    admin->setExternalId(ExternalId);
    store.update(db::EntityType::Administrator, admin);
}

void tst_LoginWindow::identityProviderPortIsChecked_data()
{
    QTest::addColumn<int>("port");
    // Held by another program, which would get the provider's redirect.
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("warning");
    const QString outOfRange = QStringLiteral("reply port is out of range");
    QTest::newRow("none") << 0 << false << outOfRange;
    QTest::newRow("negative") << -80 << false << outOfRange;
    // 65536 + 8080 is 73616, which cut down to 16 bits becomes 8080, a perfectly usable port. The
    // range must therefore be checked before the number is narrowed. In the same way, -80 would
    // turn into 65456.
    QTest::newRow("past the range") << 65536 + 8080 << false << outOfRange;
    // The 0 is replaced in the test by the port that the other server actually got.
    QTest::newRow("held by another program") << 0 << true << QStringLiteral("reply port cannot be listened on");
}

void tst_LoginWindow::identityProviderPortIsChecked()
{
    QFETCH(int, port);
    QFETCH(bool, held);
    QFETCH(QString, warning);
    QTcpServer otherProgram;
    if (held) {
        // With no port named, the system picks a free one, which stays taken for as long as this
        // server object lives.
        QVERIFY(otherProgram.listen(QHostAddress::LocalHost));
        port = otherProgram.serverPort();
    }
    LoopbackIdentityProvider provider("unused");
    configureIdentityProvider(provider.issuer(), port);
    bool browserOpened = false;
    window->browser = [&](const QUrl&) { browserOpened = true; };
    // Both kinds of row show the operator the same message, so the warning in the log is what
    // tells an impossible port from an occupied one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    window->doOIDCLogin();

    QTRY_COMPARE(window->form()->errorLabel->text(), QStringLiteral("Cannot connect to auth server."));
    QCOMPARE(window->getConnectionError()->first, -2);
    QVERIFY(!browserOpened);
    // Leaves a moment for a late request to arrive before the next line claims that none was made.
    QTest::qWait(50);
    QVERIFY(!provider.requestedPaths.contains(QStringLiteral("/authorize")));
    // A port out of range is turned down before the provider is contacted at all. An occupied one
    // is noticed later, when some request has already been made, so the list is empty exactly when
    // the port was not held.
    QCOMPARE(provider.requestedPaths.isEmpty(), !held);
    configureIdentityProvider(QString(), 0);
}

void tst_LoginWindow::realIdentityProviderAttempts_data()
{
    using Choice = ProviderBrowser::Choice;
    QTest::addColumn<Choice>("firstChoice");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("refusal");
    // Another name at the provider is no operator here: the backend uses
    // the attempt's nonce up and refuses it.
    QTest::newRow("signed in under another name") << Choice::SignIn << QStringLiteral("somebody-else")
                                                  << QStringLiteral("Unknown error occurred during the connection.");
    QTest::newRow("cancelled at the provider")
        << Choice::Cancel << QString() << QStringLiteral("The identity provider refused the log-in (access_denied).");
}

// Against a provider package that requires PKCE of a desktop client, with
// its own log-in page: a refused attempt is shown, and the next attempt in
// the same window logs the operator in.
void tst_LoginWindow::realIdentityProviderAttempts()
{
    QFETCH(ProviderBrowser::Choice, firstChoice);
    QFETCH(QString, firstName);
    QFETCH(QString, refusal);
    // The same port goes to the provider process and into the backend's setting, because the
    // provider must send the browser back to where the window is listening.
    const quint16 replyPort = unusedLocalPort();
    OpenIdProviderProcess provider(QStringLiteral("porvane-desktop"), replyPort);
    REQUIRE_OPENID_PROVIDER(provider);
    configureIdentityProvider(provider.issuer(), replyPort);
    ProviderBrowser browser(QUrl(provider.issuer()));
    // The browser function holds references to these two variables. Changing them before the
    // second attempt is enough to make it act differently, without installing a new function.
    ProviderBrowser::Choice choice = firstChoice;
    QString name = firstName;
    window->browser = [&](const QUrl& url) { browser.open(url, choice, name); };
    // The log-in page has been open a while.
    window->loadLoginProviders();
    QTRY_VERIFY_WITH_TIMEOUT(!window->oidcProviderData.isEmpty(), Patience);
    QSignalSpy loggedIn(window.get(), &client::AbstractLoginDialog::loggedIn);

    window->doOIDCLogin();
    // The wait ends on success or on failure, so a browser that fails does not use up the whole
    // time limit. The check after it then tells the two apart.
    QTRY_VERIFY2_WITH_TIMEOUT(browser.arrived || !browser.failure.isEmpty(), qPrintable(browser.failure), Patience);
    QVERIFY2(browser.failure.isEmpty(), qPrintable(browser.failure));
    QTRY_COMPARE_WITH_TIMEOUT(window->form()->errorLabel->text(), refusal, Patience);
    QCOMPARE(loggedIn.count(), 0);
    QVERIFY(!window->isConnectionOk());
    // The refusal leaves the operator on the window's first page, from which the next attempt can
    // be started directly.
    QCOMPARE(window->getMainStackedWidget()->currentIndex(), 0);

    // The person signs out at the provider and in again under the right name.
    browser.forgetSession();
    choice = ProviderBrowser::Choice::SignIn;
    name = ExternalId;
    // This must be set back before the next attempt. Left true from the first one, it would end
    // the following wait at once.
    browser.arrived = false;
    window->doOIDCLogin();
    QTRY_VERIFY2_WITH_TIMEOUT(browser.arrived || !browser.failure.isEmpty(), qPrintable(browser.failure), Patience);
    QVERIFY2(browser.failure.isEmpty(), qPrintable(browser.failure));
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, Patience);
    QCOMPARE(window->getLoginResponse().loginName_, Admin);
    // The first attempt's refusal must be gone once the second has succeeded.
    QCOMPARE(window->form()->errorLabel->text(), QString());
    QVERIFY(window->isConnectionOk());
    configureIdentityProvider(QString(), 0);
}

// Supplies a main function with a QApplication, which the widgets need. The include after it
// brings in the meta-object code for the class, necessary because a Q_OBJECT class is defined in a
// source file here and not in a header.
QTEST_MAIN(tst_LoginWindow)
#include "tst_LoginWindow.moc"
