// The log-in window's screens under the program's style sheet, over the
// program's in-process backend: each drawn whole in the column's place, and
// Return on a language flag standing for the screen's own button.
#include "LoginSite.h"
#include "LoginWindowProbe.h"
#include "ProgramHarness.h"
#include "ScreenPicture.h"

#include "app/ClientConstants.h"
#include "ui_VexaLoginDialog.h"

#include "sarvik/common/IAuthenticationService.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QtTest>

#include <memory>

using namespace sarvik;

namespace {

const QString Admin = QStringLiteral("keeper");
const QString Password = QStringLiteral("Keeper-Secret-1");

} // namespace

class tst_LoginScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyScreenOfTheColumnIsDrawnWhole_data();
    void everyScreenOfTheColumnIsDrawnWhole();
    void returnOnAFlagPressesTheScreensButton_data();
    void returnOnAFlagPressesTheScreensButton();

private:
    LoginSite site;
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
};

void tst_LoginScreens::initTestCase()
{
    QVERIFY(site.home.isValid());
    if (const QString missing = site.open(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // The first log-in makes the administrator; later ones are checked.
    ProgramHarness::resultOf(
        ProgramHarness::facade<common::IAuthenticationService>()->login(Admin, Password, std::nullopt, std::nullopt));
}

void tst_LoginScreens::cleanupTestCase()
{
    window.reset();
    QVERIFY(site.close());
}

void tst_LoginScreens::init()
{
    language = QLocale::English;
    window = std::make_unique<LoginWindowProbe>(&language);
}

void tst_LoginScreens::cleanup()
{
    window.reset();
}

void tst_LoginScreens::everyScreenOfTheColumnIsDrawnWhole_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("log-in") << QStringLiteral("log-in");
    QTest::newRow("token request") << QStringLiteral("request");
    QTest::newRow("token sent") << QStringLiteral("token");
    QTest::newRow("password changed") << QStringLiteral("changed");
}

// Under the program's style sheet, as the window is drawn: the column keeps
// the log-in screen's middle at its own width, every shown row gets the height it needs, one
// below the other inside the page, clear of the logo, and the flat "Forgot
// password?" draws its text within its own edges.
void tst_LoginScreens::everyScreenOfTheColumnIsDrawnWhole()
{
    QFETCH(QString, screen);
    qApp->setStyleSheet(programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    client::Ui::VexaLoginDialog* ui = window->form();
    ui->btnForgotPass->show();
    QCoreApplication::processEvents();
    const auto inPage = [ui](QWidget* widget) { return QRect(widget->mapTo(ui->page1, QPoint()), widget->size()); };
    const QRect loginField = inPage(ui->tfUserName);

    if (screen != QLatin1String("log-in"))
        window->showPasswordResetForm();
    if (screen == QLatin1String("token") || screen == QLatin1String("changed"))
        client::makeTokenSentCallback(window.get())(nullptr);
    if (screen == QLatin1String("changed"))
        client::makePasswordChangedCallback(window.get())(nullptr);
    QCoreApplication::processEvents();

    // The token screen's column is wider; it grows about its own middle.
    const int width = screen == QLatin1String("token") ? 500 : 300;
    QCOMPARE(ui->centerFrame->width(), width);
    QCOMPARE(inPage(ui->tfUserName).center().x(), loginField.center().x());
    QCOMPARE(inPage(ui->tfUserName).width(), loginField.width() + width - 300);
    QCOMPARE(window->size(), QSize(940, 660));
    int bottom = 0;
    for (QWidget* row :
         QList<QWidget*>{ui->loginLabel, ui->connectionName, ui->usernameLabel, ui->tfUserName, ui->passwordLabel,
                         ui->tfPassword, ui->passAgainLabel, ui->tfPassAgain, ui->emailLabel, ui->tfEmail,
                         ui->tokenLabel, ui->tfToken, ui->btnForgotPass, ui->loginChangeDbFrame,
                         ui->resetPasswordLoginFrame, ui->changePasswordLoginFrame, ui->errorLabel}) {
        if (!row->isVisible())
            continue;
        const QRect drawn = inPage(row);
        QVERIFY2(drawn.height() >= row->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1: %2 of %3 px")
                                .arg(row->objectName())
                                .arg(drawn.height())
                                .arg(row->minimumSizeHint().height())));
        QVERIFY2(drawn.top() >= bottom, qPrintable(row->objectName()));
        QVERIFY2(ui->page1->rect().contains(drawn), qPrintable(row->objectName()));
        QVERIFY2(!drawn.intersects(inPage(ui->logoFrame)), qPrintable(row->objectName()));
        bottom = drawn.bottom() + 1;
    }
    if (ui->btnForgotPass->isVisible()) {
        QStyleOptionButton option;
        option.initFrom(ui->btnForgotPass);
        option.text = ui->btnForgotPass->text();
        const QRect contents =
            ui->btnForgotPass->style()->subElementRect(QStyle::SE_PushButtonContents, &option, ui->btnForgotPass);
        QVERIFY2(ui->btnForgotPass->rect().contains(contents),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(contents.x())
                                .arg(contents.y())
                                .arg(contents.width())
                                .arg(contents.height())));
        QVERIFY(contents.width() >= ui->btnForgotPass->fontMetrics().horizontalAdvance(option.text));
    }
}

void tst_LoginScreens::returnOnAFlagPressesTheScreensButton_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("log-in") << QStringLiteral("log-in");
    QTest::newRow("token request") << QStringLiteral("request");
    QTest::newRow("token sent") << QStringLiteral("token");
}

// A flag reached by Tab is a button like the others, but Return there does
// what the screen's own button does, and the language stays.
void tst_LoginScreens::returnOnAFlagPressesTheScreensButton()
{
    QFETCH(QString, screen);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    client::Ui::VexaLoginDialog* ui = window->form();
    // A name nobody has: the refusal counts towards no lock-out of the others' tests.
    QTest::keyClicks(ui->tfUserName, screen == QLatin1String("log-in") ? QStringLiteral("stranger") : Admin);
    if (screen == QLatin1String("log-in")) {
        QTest::keyClicks(ui->tfPassword, QStringLiteral("not-it"));
    } else {
        window->showPasswordResetForm();
        QTest::keyClicks(ui->tfEmail, QStringLiteral("keeper@example.com"));
    }
    if (screen == QLatin1String("token")) {
        client::makeTokenSentCallback(window.get())(nullptr);
        ui->errorLabel->clear();
        QTest::keyClicks(ui->tfToken, QStringLiteral("not-a-token"));
        QTest::keyClicks(ui->tfPassword, QStringLiteral("New-Secret-9"));
        QTest::keyClicks(ui->tfPassAgain, QStringLiteral("New-Secret-9"));
    }
    QPushButton* hungarian = nullptr;
    for (QPushButton* flag : ui->languageFrame->findChildren<QPushButton*>()) {
        if (flag->property("login-flag-icon") == QStringLiteral("hu"))
            hungarian = flag;
    }
    QVERIFY(hungarian);
    QApplication::setActiveWindow(window.get());
    hungarian->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(hungarian->hasFocus());

    QTest::keyClick(hungarian, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->errorLabel->text().isEmpty(), 20000);
    QVERIFY(window->languagesSet.isEmpty());
    QCOMPARE(language, QLocale::English);
    QCOMPARE(hungarian->property("login-flag-selected").toString(), QStringLiteral("false"));
}

QTEST_MAIN(tst_LoginScreens)
#include "tst_LoginScreens.moc"
