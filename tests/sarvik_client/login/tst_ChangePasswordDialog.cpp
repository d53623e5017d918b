// The operator's settings and password dialog in a session of the program's
// in-process backend: how it opens, which new passwords it refuses, a taken
// e-mail address, a check of it that fails, and a password change that the
// next log-in uses.
#include "BackendFixture.h"
#include "MessageBoxAnswers.h"
#include "ScreenFixture.h"
#include "ProgramHarness.h"

#include "login/ChangePasswordDialog.h"

#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"

#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/Localizer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;
using client::ChangePasswordDialog;
using client::ModalMessageBox;
using Arguments = QMap<QString, QVariant>;

namespace {
// Known to both sides: initTestCase stores it for the added operator, and the tests hand it to the
// dialog as the old password.
const QString OperatorsPassword = QStringLiteral("Operators-Secret-4");
// Belongs to the operator "other" from initTestCase on, so the warden's dialog collides with it.
const QString TakenAddress = QStringLiteral("taken@example.org");
} // namespace

// All rows run against one started backend, and init puts the warden's session back before each of
// them. A test opens a dialog, waits until it is initialized, drives its fields and calls accept
// or reject, then waits for the dialog to be deleted so that none is left over for the next row.
// Qt Test runs the slots in the order declared here; changedPasswordLogsIn comes last because it
// replaces the clerk's stored password.
class tst_ChangePasswordDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void opening_data();
    void opening();
    void everyInputIsLabelled();
    void refusedNewPasswords_data();
    void refusedNewPasswords();
    void takenAddressKeepsTheDialogOpen();
    void aFailedAddressCheckNamesItsCause();
    void onlyOkStoresTheLanguage_data();
    void onlyOkStoresTheLanguage();
    void changedPasswordLogsIn();

private:
    // The result becomes null by itself once the closed dialog is deleted, which is how the tests
    // see that it is gone.
    QPointer<ChangePasswordDialog> open(const Arguments& arguments);
    static QLineEdit* field(QWidget* dialog, const char* name);
    static QString message(QWidget* dialog);

    fixtures::ScreenFixture backend;
    fixtures::MessageBoxAnswers boxes;
};

void tst_ChangePasswordDialog::initTestCase()
{
    backend.start();
    // A backend that did not start has no store to add the operator to.
    if (!backend.isStarted())
        return;
    BackendFixture::addOperator(backend.store(), QStringLiteral("other"), OperatorsPassword, {}, true, TakenAddress);
}

void tst_ChangePasswordDialog::cleanupTestCase()
{
    backend.stop();
}

// Runs before each data row, not just each function, so counts of asked boxes start from zero and
// a session chosen by an earlier test does not carry over.
void tst_ChangePasswordDialog::init()
{
    boxes.asked.clear();
    backend.actAs(backend.warden);
}

// Returns before the dialog is ready: callers wait for isInitialized() before they touch a field.
// The session must be chosen with actAs beforehand.
QPointer<ChangePasswordDialog> tst_ChangePasswordDialog::open(const Arguments& arguments)
{
    QPointer<ChangePasswordDialog> dialog(new ChangePasswordDialog(
        backend.bundle(), backend.tasks(), ProgramHarness::facade<common::IAuthenticationService>(), arguments));
    // Deletion goes through the event loop after accept or reject, so callers wait with
    // QTRY_VERIFY(!dialog) instead of checking at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->initialize();
    dialog->show();
    return dialog;
}

// The name must be that of an existing line edit, since findChild gives null for another and the
// callers use the result directly.
QLineEdit* tst_ChangePasswordDialog::field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QString tst_ChangePasswordDialog::message(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->text();
}

void tst_ChangePasswordDialog::opening_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<bool>("oldPasswordEditable");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("shown");

    const QString old = QStringLiteral("Known-Secret-1");
    QTest::newRow("plain") << Arguments{} << QString() << true << "fullNameEdit" << QString();
    QTest::newRow("old password known") << Arguments{{"OldPassword", old}} << old << false << "tbxNewPassword"
                                        << QString();
    // EmailStart outweighs the known password: the field stays empty and editable, and the focus
    // goes to the address.
    QTest::newRow("e-mail first") << Arguments{{"OldPassword", old}, {"EmailStart", true}} << QString() << true
                                  << "email" << QString();
    QTest::newRow("change required") << Arguments{{"OldPassword", old}, {"MustChangePassword", true}} << old << false
                                     << "tbxNewPassword" << QStringLiteral("You must change your password.");
}

void tst_ChangePasswordDialog::opening()
{
    QFETCH(Arguments, arguments);
    QFETCH(QString, oldPassword);
    QFETCH(bool, oldPasswordEditable);
    QFETCH(QString, focused);
    QFETCH(QString, shown);
    QPointer<ChangePasswordDialog> dialog = open(arguments);
    // Without an active window the application has no focus widget, and the focus comparison below
    // could not succeed.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_VERIFY(dialog->isInitialized());
    // Retried because the known password arrives after initialization; the enabled state is
    // compared only once the text is there.
    QTRY_COMPARE(field(dialog, "tbxOldPassword")->text(), oldPassword);
    QCOMPARE(field(dialog, "tbxOldPassword")->isEnabled(), oldPasswordEditable);
    // While nothing has the focus the comparison sees an empty name and tries again, instead of
    // dereferencing null.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focused);
    // Rows that expect no message leave the label unchecked.
    if (!shown.isEmpty())
        QCOMPARE(message(dialog), shown);
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

// Screen readers and keyboard users find each input by its label; a combo box
// would otherwise be named after its current item.
void tst_ChangePasswordDialog::everyInputIsLabelled()
{
    QPointer<ChangePasswordDialog> dialog = open({});
    QTRY_VERIFY(dialog->isInitialized());
    QMap<QWidget*, QString> labelOf;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->buddy())
            labelOf.insert(label->buddy(), label->text());
    }
    QList<QWidget*> inputs;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        // An editable combo box holds a line edit of its own. That inner edit is skipped, as the
        // combo box is what carries the label.
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            inputs.append(edit);
    }
    // Appended last on purpose: the check of the "Language" label below takes inputs.last().
    inputs.append(dialog->findChild<QComboBox*>(QStringLiteral("languageComboBox")));
    // Five line edits and the language box. The fixed count keeps the loop from passing over an
    // input that was not found, and must change when the dialog gains or loses one.
    QCOMPARE(inputs.size(), 6);
    for (QWidget* input : qAsConst(inputs)) {
        QVERIFY2(labelOf.contains(input), qPrintable(input->objectName()));
        QCOMPARE(input->accessibleName(), labelOf.value(input));
    }
    QCOMPARE(labelOf.value(inputs.last()), QStringLiteral("Language"));
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

void tst_ChangePasswordDialog::refusedNewPasswords_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("shown");
    QTest::newRow("required but empty") << true << QString() << QString()
                                        << QStringLiteral("You must change your password.");
    // Four characters, one below the lower limit of five; the confirmation matches, so only the
    // length can be refused.
    QTest::newRow("too short") << false << QStringLiteral("abcd") << QStringLiteral("abcd")
                               << QStringLiteral("Password must be 5-50 characters long.");
    QTest::newRow("confirmation differs")
        << false << QStringLiteral("Fresh-Secret-1") << QStringLiteral("Fresh-Secret-2")
        << QStringLiteral("The password and its confirmation must be the same.");
    QTest::newRow("the old one again") << false << OperatorsPassword << OperatorsPassword
                                       << QStringLiteral("A previous password cannot be used as new password");
}

void tst_ChangePasswordDialog::refusedNewPasswords()
{
    QFETCH(bool, required);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, shown);
    QPointer<ChangePasswordDialog> dialog =
        open({{"OldPassword", OperatorsPassword}, {"MustChangePassword", required}});
    QTRY_VERIFY(dialog->isInitialized());
    // The known password is filled in once the dialog has opened.
    QTRY_COMPARE(field(dialog, "tbxOldPassword")->text(), OperatorsPassword);
    // The name is the same in each row, which leaves the passwords as the only input that varies.
    QTest::keyClicks(field(dialog, "fullNameEdit"), QStringLiteral("Wanda Warden"));
    QTest::keyClicks(field(dialog, "tbxNewPassword"), newPassword);
    QTest::keyClicks(field(dialog, "tbxConfirm"), confirmation);
    dialog->accept();

    // Compared without a retry: these refusals must stand in the label when accept() returns,
    // unlike the address check, which answers later.
    QCOMPARE(message(dialog), shown);
    // Gives a wrongly started save or close time to happen; a deleted dialog would then show as a
    // null pointer in the next line.
    QTest::qWait(100);
    QVERIFY(dialog && dialog->isVisible());
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

void tst_ChangePasswordDialog::takenAddressKeepsTheDialogOpen()
{
    QPointer<ChangePasswordDialog> dialog = open({});
    QTRY_VERIFY(dialog->isInitialized());
    QTest::keyClicks(field(dialog, "fullNameEdit"), QStringLiteral("Wanda Warden"));
    // Replaces whatever address the dialog has loaded, where typed keys would be added to it.
    field(dialog, "email")->setText(TakenAddress);
    dialog->accept();

    // The answer comes from the backend after accept() has returned, so the message is awaited.
    QTRY_COMPARE(message(dialog), QStringLiteral("Another operator already has this email address."));
    QVERIFY(dialog->isVisible());
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

// The check itself fails, here for a session that ended behind the dialog: OK
// is refused with the failure's reason, not as a taken address, and another
// OK checks again.
void tst_ChangePasswordDialog::aFailedAddressCheckNamesItsCause()
{
    // A second session for the warden, so that the log-out below ends this one and not
    // backend.warden, which later tests act as.
    const auto session = fixtures::ScreenFixture::openSession(backend.wardenName);
    // The log-in made the facades serve it; the log-out below ends that.
    const auto served = qScopeGuard([this] { backend.serveFacades(backend.clerk->getCallerContext()); });
    backend.actAs(session);
    QPointer<ChangePasswordDialog> dialog = open({});
    QTRY_VERIFY(dialog->isInitialized());
    // Ended once the dialog holds its editing lock, so that only the check meets the end.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(), 20000);
    QTest::keyClicks(field(dialog, "fullNameEdit"), QStringLiteral("Wanda Warden"));
    const auto auth = ProgramHarness::facade<common::IAuthenticationService>();
    // An empty failure text means that the log-out succeeded; from here on the dialog works with
    // an ended session.
    QCOMPARE(ProgramHarness::failureOf(auth->logout(session->getCallerContext())), QString());

    const QString refusal = QStringLiteral("The e-mail address could not be checked.\nAuthentication required");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared before each attempt, as the second wait would otherwise be satisfied at once by
        // the message of the first.
        dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->clear();
        dialog->accept();
        QTRY_COMPARE(message(dialog), refusal);
        QVERIFY(dialog->isVisible());
    }
    // The failure is told in the label alone. value(0) yields an empty entry when nothing was
    // asked, so the failure text can be built in either case.
    QVERIFY2(boxes.asked.isEmpty(),
             qPrintable(boxes.asked.value(0).title + QLatin1Char(' ') + boxes.asked.value(0).text));
    dialog->reject();
    QTRY_VERIFY(!dialog);
}

// In a Hungarian session an operator without a stored language sees
// Hungarian chosen; Cancel stores nothing, OK stores what is chosen.
void tst_ChangePasswordDialog::onlyOkStoresTheLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("nothing stored, cancelled") << QString() << false << "Magyar" << QString();
    QTest::newRow("nothing stored, accepted") << QString() << true << "Magyar"
                                              << "Magyar";
    QTest::newRow("Polish stored, cancelled") << "Polski" << false << "Polski"
                                              << "Polski";
    QTest::newRow("English stored, accepted") << "English" << true << "English"
                                              << "English";
}

// Row "nothing stored, accepted", traced: the stored language is empty, the box shows "Magyar"
// from the session's locale, and after OK "Magyar" is stored. With "Polski" stored the locale is
// overruled.
void tst_ChangePasswordDialog::onlyOkStoresTheLanguage()
{
    QFETCH(QString, stored);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    QFETCH(QString, storedAfter);
    const QLocale previous = common::Localizer::getCurrentLocale();
    // Set before the dialog opens, because its preselection falls back on the session's locale.
    common::Localizer::setCurrentLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const auto preferences = client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    preferences->setLanguage(stored);

    QPointer<ChangePasswordDialog> dialog = open({});
    QTRY_VERIFY(dialog->isInitialized());
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("languageComboBox"))->currentText(), shown);
    // Showing a preselected language must not store it: the preference is still as the row set it.
    QCOMPARE(preferences->language(), stored);
    if (accepted) {
        QTest::keyClicks(field(dialog, "fullNameEdit"), QStringLiteral("Wanda Warden"));
        dialog->accept();
    } else {
        dialog->reject();
    }
    QTRY_VERIFY(!dialog);
    QTRY_COMPARE(preferences->language(), storedAfter);
    common::Localizer::setCurrentLocale(previous);
}

// Takes the whole path: the dialog changes the clerk's password in the backend, and a log-in with
// the new one proves that it was stored.
void tst_ChangePasswordDialog::changedPasswordLogsIn()
{
    backend.actAs(backend.clerk);
    const QString fresh = QStringLiteral("Clerk-Secret-8");
    QPointer<ChangePasswordDialog> dialog = open({{"OldPassword", OperatorsPassword}});
    QTRY_VERIFY(dialog->isInitialized());
    QTRY_COMPARE(field(dialog, "tbxOldPassword")->text(), OperatorsPassword);
    QTest::keyClicks(field(dialog, "fullNameEdit"), QStringLiteral("Carl Clerk"));
    field(dialog, "email")->setText(QStringLiteral("clerk@example.org"));
    QTest::keyClicks(field(dialog, "tbxNewPassword"), fresh);
    QTest::keyClicks(field(dialog, "tbxConfirm"), fresh);
    dialog->accept();

    // Unlike the refusals, a successful change closes the dialog by itself.
    QTRY_VERIFY(!dialog);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Password changed"));
    const auto auth = ProgramHarness::facade<common::IAuthenticationService>();
    // failureOf gives an empty text for a log-in that worked; the old password would not do here.
    QCOMPARE(ProgramHarness::failureOf(auth->login(fixtures::Clerk, fresh, std::nullopt, std::nullopt)), QString());
}

QTEST_MAIN(tst_ChangePasswordDialog)
#include "tst_ChangePasswordDialog.moc"
