// The add/edit user dialog as the operator meets it: made by the program's
// row in the session of the real main window over the in-process backend,
// driven by typing and clicks, and judged by what the store holds. Its card
// and fingerprint panel is tested in tst_AddUserDialogCards.cpp.
#include "ActiveAccessibility.h"
#include "ReaderQuestions.h"
#include "AddUserDialogFixture.h"
#include "ProgramHarness.h"
#include "ScreenPicture.h"

#include "NextDialog.h"
#include "injection/InjectorHelper.h"
#include "users/SelectOrCaptureImageDialog.h"

#include "changecheck/RevertButton.h"

#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/ImageLabel.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/db/User.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using namespace ProgramHarness;
using namespace adduserdialog;
using common::DataSet;

// Opens the dialog through the fixture, types and clicks in widgets found by object name, and
// compares labels, the dialog's result and the stored rows with what is expected. Qt Test runs the
// slots in the order they are declared, with init and cleanup around each test function and each
// data row. The tests steer message boxes through the fixture: answer is set before the click that
// raises a question, and questions.asked is read afterwards. Saves reach the store some time after
// the click, so a stored result is polled for up to Patience, while tests that expect no write
// wait briefly before they look.
class tst_AddUserDialog : public QObject, public AddUserDialogFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }

    void aNewUserStartsWithDefaults();
    void aReaderAsksEveryEndOfTheDialog();
    void inputsTheDialogRefuses_data();
    void inputsTheDialogRefuses();
    void aNewUserIsStoredWithFieldsDepartmentAndNextUserId();
    void refusedSavesAreExplained_data();
    void refusedSavesAreExplained();
    void saveAndContinueAsksForTheNext();
    void anEditedUserKeepsWhatWasNotChanged();
    void aPhotoFromAFileIsStored();
    void aReaderSeesTheUserReadOnly();
    void anotherOperatorsLockIsNamedAndTheLaterSaveWinsFieldByField();
    void deactivatingAStoredUserIsConfirmed();
    void closingAChangedDialogAsks_data();
    void closingAChangedDialogAsks();
};

void tst_AddUserDialog::aNewUserStartsWithDefaults()
{
    // Zero and a negative id must both open a new, unsaved user; -3 would catch a check that
    // compares with zero alone.
    for (const int userId : {0, -3}) {
        auto dialog = openDialog(Editor, userId);
        QVERIFY(dialog);
        QVERIFY(dialog->getEditedUser() && !dialog->getEditedUser()->isPersistent());
        QVERIFY(dialog->getEditedUser()->getIsActive());
        const QString pin = childOf<QLineEdit>(*dialog, "pinCodeEdit")->text();
        // The proposed PIN has no fixed value, so its shape is tested: exactly four digits, for
        // instance 0473, which also meets the dialog's own rule of 4 to 8 digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(pin).hasMatch(), qPrintable(pin));
        QCOMPARE(childOf<QDateEdit>(*dialog, "validityFrom")->date(), QDate::currentDate());
        // A dialog opened on 5 March 2026 proposes 5 March 2026 to 5 March 2029.
        QCOMPARE(childOf<QDateEdit>(*dialog, "validityTo")->date(), QDate::currentDate().addYears(3));
        QVERIFY(!childOf<QCheckBox>(*dialog, "undefinedCheckbox")->isChecked());
        QCOMPARE(childOf<QLabel>(*dialog, "userId")->text(), QStringLiteral("(not available yet)"));
        QVERIFY(childOf<QPushButton>(*dialog, "nextButton")->isVisible());
        QVERIFY(childOf<QPushButton>(*dialog, "nextButton")->isEnabled());
        auto* department = childOf<QComboBox>(*dialog, "department");
        QCOMPARE(department->itemText(0), QStringLiteral("None"));
        // Item data 0 stands for no department. anEditedUserKeepsWhatWasNotChanged selects it to
        // take a user out of his department.
        QCOMPARE(department->itemData(0).toInt(), 0);
        // The sub-department follows its parent, indented.
        QCOMPARE(department->findData(lab), department->findData(office) + 1);
        // One leading space marks one level below the parent.
        QCOMPARE(department->itemText(department->findData(lab)), QStringLiteral(" Lab"));

        // The displayed name follows the name fields until the operator rewrites it.
        retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Cyd"));
        retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Cole"));
        QCOMPARE(childOf<QLineEdit>(*dialog, "displayName")->text(), QStringLiteral("Cyd Cole"));
        // Both passes show the same dialog, so one picture is enough.
        if (userId == 0)
            takeScreenPicture(dialog.get(), QStringLiteral("user-dialog"));
        retype(childOf<QLineEdit>(*dialog, "displayName"), QStringLiteral("The Boss"));
        // Were the displayed name still following the name fields, it would now read "Cy Cole".
        retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Cy"));
        QCOMPARE(childOf<QLineEdit>(*dialog, "displayName")->text(), QStringLiteral("The Boss"));
        dialog->reject();
    }
}

// Every object of the dialog, its fields, lists and tables, read as a screen
// reader reads it, at and just outside each range, in each of its tabs.
void tst_AddUserDialog::aReaderAsksEveryEndOfTheDialog()
{
    // Declared before the dialog so that it outlives it, since locals are destroyed in reverse
    // order.
    const fixtures::ActiveAccessibility accessibility;
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Cyd"));
    fixtures::ReaderQuestions reader;
    reader.askAll(QAccessible::queryAccessibleInterface(dialog.get()));
    // The search goes through all levels, so a tab widget nested in another is visited too. A page
    // that is not current is hidden, hence each one is brought forward before it is asked.
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Lets the pending show and layout events of the new page run before its widgets are
            // asked where they are and what they show.
            QCoreApplication::processEvents();
            reader.askAll(QAccessible::queryAccessibleInterface(tabs->currentWidget()));
        }
    }
    // The wrong answers are collected and printed together, so one failing run lists them all.
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
    // Guards against an empty walk: had the reader met nothing, its list of wrong answers would be
    // empty as well.
    QVERIFY(reader.roles.contains(QAccessible::EditableText));
}

void tst_AddUserDialog::inputsTheDialogRefuses_data()
{
    // The text column is empty in the two date rows, because the test body works out those dates
    // itself.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("e-mail") << "email"
                            << "ann@"
                            << "Invalid email format.";
    QTest::newRow("phone") << "phone"
                           << "call me"
                           << "Invalid phone number";
    // One letter is just under the lower limit of 2; the next row, with 51 letters, is just over
    // the upper limit of 50.
    QTest::newRow("first name of one letter") << "firstName"
                                              << "A"
                                              << "User must have a name between 2 and 50 characters.";
    QTest::newRow("last name of 51 letters")
        << "lastName" << QString(51, QLatin1Char('x')) << "User must have a name between 2 and 50 characters.";
    // A displayed name needs three characters where a first or last name needs two, so "Ab" fails
    // here though it would pass as a first name.
    QTest::newRow("displayed name of two letters") << "displayName"
                                                   << "Ab"
                                                   << "User must have a displayname between 3 and 50 characters.";
    QTest::newRow("PIN of three digits") << "pinCodeEdit"
                                         << "123"
                                         << "PIN must contain 4-8 digits.";
    // The length of four is allowed, so this row tests the digits rule alone, as the row before
    // tests the length alone.
    QTest::newRow("PIN with a letter") << "pinCodeEdit"
                                       << "12a4"
                                       << "PIN must contain 4-8 digits.";
    // The test sets "to" to the same day as "from": equal dates are refused, so the end must be
    // strictly later.
    QTest::newRow("to not after from") << "validityTo"
                                       << ""
                                       << "Validity is invalid.";
    QTest::newRow("born tomorrow") << "birthDate"
                                   << ""
                                   << "Invalid birth date.";
}

// Each refusal keeps the dialog open with its message and stores nothing.
void tst_AddUserDialog::inputsTheDialogRefuses()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Counted before the dialog opens and compared at the end, so the test does not depend on how
    // many users earlier tests have stored.
    const int usersBefore = screens.stored<db::User>().size();
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    // Valid names go in first so that the field of the row is the one thing wrong. A row that
    // tests a name field overwrites it below, as "A" replaces "Dora".
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Dora"));
    retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Dean"));
    if (field == QLatin1String("validityTo"))
        childOf<QDateEdit>(*dialog, "validityTo")->setDate(childOf<QDateEdit>(*dialog, "validityFrom")->date());
    else if (field == QLatin1String("birthDate"))
        childOf<QDateEdit>(*dialog, "birthDate")->setDate(QDate::currentDate().addDays(1));
    else
        retype(dialog->findChild<QLineEdit*>(field), text);

    // Clicked directly, and not through save, which the other tests use where the dialog is
    // expected to accept.
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    auto* label = childOf<QLabel>(*dialog, "validationLabel");
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), message, Patience);
    QVERIFY(dialog->isVisible());
    // Rejected is also the result of a dialog that has not finished yet, so this rules out an
    // accept and says nothing of a reject; the visibility check above covers that.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Gives a save sent by mistake time to reach the store; counting at once could miss it.
    QTest::qWait(50);
    QCOMPARE(screens.stored<db::User>().size(), usersBefore);
    dialog->reject();
}

void tst_AddUserDialog::aNewUserIsStoredWithFieldsDepartmentAndNextUserId()
{
    // The expected user id is worked out from the store: with 41 as the highest one in use, the
    // new user must get 42. It has to be read before the save, or Eve's own id would count.
    int highest = 0;
    for (const auto& user : screens.stored<db::User>())
        highest = std::max(highest, user->getUserId());
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Eve"));
    retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Early"));
    retype(childOf<QLineEdit>(*dialog, "jobTitle"), QStringLiteral("Chemist"));
    // Empty optional fields pass.
    retype(childOf<QLineEdit>(*dialog, "email"), QString());
    retype(childOf<QLineEdit>(*dialog, "pinCodeEdit"), QStringLiteral("24680"));
    retype(childOf<QLineEdit>(*dialog, "room"), QStringLiteral("B12"));
    selectData(childOf<QComboBox>(*dialog, "department"), lab);
    selectData(childOf<QComboBox>(*dialog, "accessGroup"), dayGroup);
    // "Undefined" means no end of validity: it disables the date field, and a null valid-to is
    // stored whatever date the field shows.
    childOf<QCheckBox>(*dialog, "undefinedCheckbox")->setChecked(true);
    QVERIFY(!childOf<QDateEdit>(*dialog, "validityTo")->isEnabled());
    childOf<QCheckBox>(*dialog, "handicappedCheckbox")->setChecked(true);
    QVERIFY(save(*dialog));

    std::shared_ptr<db::User> eve;
    // The assignment is part of the polled expression, so each try loads the user again and eve
    // holds the row that was found.
    QTRY_VERIFY_WITH_TIMEOUT((eve = storedUser(QStringLiteral("Eve"))) != nullptr, Patience);
    QCOMPARE(eve->getLastName(), QStringLiteral("Early"));
    // The displayed name was not typed; it is the one the dialog made from the two name fields.
    QCOMPARE(eve->getDisplayName(), QStringLiteral("Eve Early"));
    QCOMPARE(eve->getJobTitle(), QStringLiteral("Chemist"));
    QCOMPARE(eve->getRoom(), QStringLiteral("B12"));
    QVERIFY(eve->getIsActive());
    QVERIFY(eve->getIsHandicapped());
    QVERIFY(!eve->getIsGuest());
    // The date field has no time of day, so validity is stored from midnight at the start of that
    // day.
    QCOMPARE(eve->getValidFrom(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(eve->getValidTo().isNull());
    // The birth date was left alone and must be stored as missing, not as some default date.
    QVERIFY(!eve->getBirthDay().isValid());
    QCOMPARE(eve->getUserId(), highest + 1);
    // Whole lists are compared, so a second or repeated relation would fail as well as a missing
    // one.
    QCOMPARE(storedIds(db::HandleType::DepartmentUserRelation_DepartmentHandle, eve->getId()), QList<int>{lab});
    QCOMPARE(storedIds(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, eve->getId()), QList<int>{dayGroup});
    // Plain Save leaves this flag unset; saveAndContinueAsksForTheNext checks the opposite. Both
    // close with Accepted, so the flag is what tells them apart.
    QVERIFY(!dialog->isNextSet());
    QCOMPARE(dialog->getEditedUser()->getFirstName(), QStringLiteral("Eve"));
}

void tst_AddUserDialog::refusedSavesAreExplained_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Both texts get past the dialog's own checks, so the refusal comes from the store and is told
    // in a message box instead of in validationLabel.
    QTest::newRow("e-mail of another user") << "email"
                                            << "bob@example.com"
                                            << "Duplicated e-mail address"
                                            << "The given e-mail address is already used for another user.";
    QTest::newRow("external id of another user") << "externalIdEdit"
                                                 << "EXT-42"
                                                 << "Duplicated external id"
                                                 << "The given external id is already used for another user.";
}

// The store refuses; the operator is told why and keeps what he typed.
void tst_AddUserDialog::refusedSavesAreExplained()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Ole"));
    retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Olsen"));
    retype(dialog->findChild<QLineEdit*>(field), text);
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    // The question arrives after the store has answered, not during the click, so it is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().icon, QMessageBox::Critical);
    QCOMPARE(questions.asked.first().title, title);
    QCOMPARE(questions.asked.first().text, message);
    QVERIFY(dialog->isVisible());
    // The refused text must stay in its field, so that the operator can correct it without typing
    // the rest again.
    QCOMPARE(dialog->findChild<QLineEdit*>(field)->text(), text);
    QVERIFY(!storedUser(QStringLiteral("Ole")));
    dialog->reject();
}

void tst_AddUserDialog::saveAndContinueAsksForTheNext()
{
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Finn"));
    retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Ford"));
    QTest::mouseClick(childOf<QPushButton>(*dialog, "nextButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    QVERIFY(dialog->isNextSet());
    // The result says that the dialog accepted; the user's row may follow a little later.
    QTRY_VERIFY_WITH_TIMEOUT(storedUser(QStringLiteral("Finn")), Patience);

    // An edited user has no "Save and continue".
    auto edit = openDialog(Editor, ann);
    QVERIFY(edit);
    QVERIFY(!childOf<QPushButton>(*edit, "nextButton")->isVisible());
    edit->reject();
}

void tst_AddUserDialog::anEditedUserKeepsWhatWasNotChanged()
{
    auto dialog = openDialog(Editor, ann);
    QVERIFY(dialog);
    QCOMPARE(childOf<QLineEdit>(*dialog, "firstName")->text(), QStringLiteral("Ann"));
    // This is the number shown to operators, not the database id held in ann; the two are compared
    // separately after the save.
    QCOMPARE(childOf<QLabel>(*dialog, "userId")->text(), QStringLiteral("41"));
    QCOMPARE(childOf<QComboBox>(*dialog, "department")->currentData().toInt(), office);
    // No valid-to: "Undefined", and "to" three years after "from".
    QVERIFY(childOf<QCheckBox>(*dialog, "undefinedCheckbox")->isChecked());
    QVERIFY(!childOf<QDateEdit>(*dialog, "validityTo")->isEnabled());
    // The stored validity starts on 1 January 2026, so the disabled field shows 1 January 2029.
    // That date is for display and must not be saved, as the null valid-to below confirms.
    QCOMPARE(childOf<QDateEdit>(*dialog, "validityTo")->date(), QDate(2029, 1, 1));
    // The operator may not see PINs: the field stays empty, and so does the stored PIN's secret.
    auto* pin = childOf<QLineEdit>(*dialog, "pinCodeEdit");
    QVERIFY(pin->text().isEmpty());
    QCOMPARE(pin->placeholderText(), QStringLiteral("PIN hidden"));

    // The displayed name follows the first name it was made of.
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Anna"));
    // Data 0 is the "None" entry: saving it must delete the department relation, which the last
    // check of this test looks for.
    selectData(childOf<QComboBox>(*dialog, "department"), 0);
    QVERIFY(save(*dialog));
    std::shared_ptr<db::User> anna;
    QTRY_VERIFY_WITH_TIMEOUT((anna = storedUser(QStringLiteral("Anna"))) != nullptr, Patience);
    QCOMPARE(anna->getId(), ann);
    // The old displayed name matched first and last name, so it still follows them: "Ann Able"
    // becomes "Anna Able".
    QCOMPARE(anna->getDisplayName(), QStringLiteral("Anna Able"));
    // The PIN field was empty during the save because its value was hidden. An empty hidden field
    // must not overwrite the stored PIN.
    QCOMPARE(anna->getPin(), QStringLiteral("4711"));
    QCOMPARE(anna->getPhone(), QStringLiteral("+36 1 234 5678"));
    QCOMPARE(anna->getUserId(), 41);
    QCOMPARE(anna->getValidFrom(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // The 2029 date shown in the disabled field has not been taken over.
    QVERIFY(anna->getValidTo().isNull());
    QVERIFY(storedIds(db::HandleType::DepartmentUserRelation_DepartmentHandle, ann).isEmpty());
}

// The photo dialog reads the file the operator picks; the dialog sends it
// as JPEG with the save.
void tst_AddUserDialog::aPhotoFromAFileIsStored()
{
    // Deletes the folder and the photo when the test ends, so it has to live until the photo
    // dialog has read the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QImage picture(40, 50, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path));
    // The table is static and shared by the whole program, so a replaced row would stay in force
    // for the later tests.
    auto& rows = client::UIFactory::dialogBindings;
    // A copy, not a reference: the entry itself is overwritten below, and the guard needs the old
    // value to put back. The guard also runs when a failing QVERIFY leaves the test early.
    const auto programRow = rows[typeid(common::ISelectOrCaptureImageDialog)];
    const auto restore =
        qScopeGuard([&rows, programRow] { rows[typeid(common::ISelectOrCaptureImageDialog)] = programRow; });
    // The program's row with a file of the test's: it takes the same pack.
    rows[typeid(common::ISelectOrCaptureImageDialog)] = [this, path](const qorb::any& pack) -> common::IDialogBase* {
        qorb::any_cast<std::tuple<>>(pack);
        return new client::SelectOrCaptureImageDialog(screens.bundle(), screens.tasks(),
                                                      std::make_shared<fixtures::ChosenFile>(path));
    };

    auto dialog = openDialog(Editor, bob);
    QVERIFY(dialog);
    QVERIFY(!dialog->getImage());
    // Set up before the click on the photo label, since that click is what brings up the photo
    // dialog. The first function works the dialog; the second tells when it is ready to be worked.
    inNextDialog<client::SelectOrCaptureImageDialog>(
        [](client::SelectOrCaptureImageDialog& photo) {
            QTest::mouseClick(childOf<QPushButton>(photo, "uploadButton"), Qt::LeftButton);
            QTest::mouseClick(button(photo, QDialogButtonBox::Save), Qt::LeftButton);
        },
        [](client::SelectOrCaptureImageDialog& photo) {
            QPushButton* saveButton = button(photo, QDialogButtonBox::Save);
            // The button is tested for null first, because a dialog may have no Save button, as
            // aReaderSeesTheUserReadOnly shows for the user dialog.
            return photo.isInitialized() && saveButton && saveButton->isEnabled();
        });
    auto* photoLabel = dialog->findChild<client::ImageLabel*>(QStringLiteral("photoLabel"));
    QVERIFY(photoLabel && photoLabel->isEnabled());
    QTest::mouseClick(photoLabel, Qt::LeftButton);
    // An empty getImage means that no new photo was picked, so a value here shows that the photo
    // dialog's choice has come back.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->getImage().has_value(), Patience);
    QCOMPARE(dialog->getImage()->size(), QSize(40, 50));
    QVERIFY(save(*dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!storedUser(QStringLiteral("Bob"))->getPhotoUrl().isEmpty(), Patience);
    // Closed before Bob is opened again, so that two editors do not hold him at once and the photo
    // seen next has to come from the store.
    dialog.reset();

    // Opened again, the dialog shows the stored photo, and keeps it unless changed.
    auto again = openDialog(Editor, bob);
    QVERIFY(again);
    auto* shown = again->findChild<client::ImageLabel*>(QStringLiteral("photoLabel"));
    // The stored photo is loaded after the dialog opens; until then the label shows its text in
    // place of a picture.
    QTRY_VERIFY_WITH_TIMEOUT(!shown->getShowTextAlways(), Patience);
    QCOMPARE(shown->getImage().size(), QSize(40, 50));
    // Stored as JPEG: near the colour, not exactly it.
    const QColor centre = shown->getImage().toImage().pixelColor(20, 25);
    const QColor green(Qt::darkGreen);
    // The differences of the three channels are added up. Dark green is (0, 128, 0), so a centre
    // of (1, 126, 2) gives 1 + 2 + 2 = 5 and passes.
    QVERIFY(qAbs(centre.red() - green.red()) + qAbs(centre.green() - green.green()) + qAbs(centre.blue() - green.blue())
            < 12);
    // The photo is on show yet does not count as a new one, so saving now would not replace the
    // stored picture.
    QVERIFY(!again->getImage());
}

void tst_AddUserDialog::aReaderSeesTheUserReadOnly()
{
    // Read before the dialog opens, to be compared with the row after it has closed.
    const auto before = storedUser(QStringLiteral("Bob"));
    QVERIFY(before);
    auto dialog = openDialog(Reader, bob, true);
    QVERIFY(dialog);
    // The field's name is passed as the failure message, so a failing run says which field was
    // left enabled.
    for (const char* name : {"firstName", "lastName", "displayName", "email", "phone", "pinCodeEdit", "room"})
        QVERIFY2(!childOf<QLineEdit>(*dialog, name)->isEnabled(), name);
    for (const char* name : {"department", "accessGroup", "gender", "language"})
        QVERIFY2(!childOf<QComboBox>(*dialog, name)->isEnabled(), name);
    QVERIFY(!childOf<QPushButton>(*dialog, "activateButton")->isEnabled());
    QVERIFY(!childOf<QCheckBox>(*dialog, "handicappedCheckbox")->isEnabled());
    QVERIFY(!childOf<QPushButton>(*dialog, "nextButton")->isVisible());
    // A read-only dialog has no Save button at all, not a disabled one; OK takes its place.
    QVERIFY(!button(*dialog, QDialogButtonBox::Save));
    auto* notice = childOf<QLabel>(*dialog, "readOnlyLabel");
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(QStringLiteral("reading only")), qPrintable(notice->text()));

    // OK closes without telling the opener that something was saved.
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), Patience);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    const auto after = storedUser(QStringLiteral("Bob"));
    QCOMPARE(after->getDisplayName(), before->getDisplayName());
}

void tst_AddUserDialog::anotherOperatorsLockIsNamedAndTheLaterSaveWinsFieldByField()
{
    // The rival gets a session of his own, so the lock and the save below are made under his name
    // and not the editor's.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const QMap<common::LockableResource, common::ResourceLockType> bobLocked{
        {{common::LockableResource::EntityKind, db::EntityType::User, bob}, common::ResourceLockType::Write}};
    const auto locks = facade<common::IResourceLockService>();
    // The editor of the earlier test lets go of the user as it closes, which may still be on its way.
    QTRY_VERIFY_WITH_TIMEOUT(resultOf(locks->acquireLocks(bobLocked, rival)), Patience);

    // Told who holds the user, the operator waits until the rival has saved
    // the job title and let go, then retries.
    QString rivalsSave = QStringLiteral("not saved");
    // The rival saves from his own workstation: the facades serve him meanwhile.
    beforeAnswer = [&] {
        // Kept so that the facades can be handed back to the editor once the rival is done.
        const auto editor =
            client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
        fixtures::ScreenFixture::serveFacades(rival);
        // Loaded afresh from the store, so the job title is the one field in which the rival's
        // copy differs.
        auto bobNow = storedUser(QStringLiteral("Bob"));
        bobNow->setJobTitle(QStringLiteral("Driver"));
        auto changes = std::make_shared<DataSet>();
        // The tag joined with the type name files the entity under updates of users, so the save
        // changes Bob's row instead of adding one.
        changes->addEntities({bobNow}, DataSet::updatedTag + db::User::typeName);
        rivalsSave = failureOf(facade<common::IUsersAPIService>()->saveDataForEditUserDialog(
            changes, std::nullopt, rival, false, nullptr, false));
        // Released after the save and before the answer: a retry that still found the lock would
        // be turned away again.
        failureOf(locks->releaseLocks(bobLocked, rival));
        // Must come before the dialog goes on, or the editor's retry and his later save would run
        // under the rival's context.
        fixtures::ScreenFixture::serveFacades(editor);
        answer = QMessageBox::Retry;
    };
    // A starting value: beforeAnswer changes it to Retry once the rival has let go.
    answer = QMessageBox::Ok;
    // The question, the rival's save and the retry all take place inside this call, so their
    // outcome can be checked as soon as it returns.
    auto dialog = openDialog(Editor, bob);
    QVERIFY(dialog);
    QVERIFY(!questions.asked.isEmpty());
    QCOMPARE(questions.asked.first().title, QStringLiteral("Read-only mode"));
    QVERIFY2(questions.asked.first().text.contains(Rival), qPrintable(questions.asked.first().text));
    // failureOf gives an empty text on success. Had beforeAnswer not run, the text would still be
    // "not saved" and fail here.
    QCOMPARE(rivalsSave, QString());

    retype(childOf<QLineEdit>(*dialog, "phone"), QStringLiteral("+36 30 111 2222"));
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedUser(QStringLiteral("Bob"))->getPhone(), QStringLiteral("+36 30 111 2222"),
                              Patience);
    // The editor typed a phone number and nothing else, so his later save must leave the rival's
    // job title in place.
    QCOMPARE(storedUser(QStringLiteral("Bob"))->getJobTitle(), QStringLiteral("Driver"));
}

void tst_AddUserDialog::deactivatingAStoredUserIsConfirmed()
{
    // A user of its own, so that the users shared by the other tests stay active.
    const int max = storeUser(QStringLiteral("Max"));
    auto dialog = openDialog(Editor, max);
    QVERIFY(dialog);
    auto* status = childOf<QLabel>(*dialog, "statusLabel");
    QVERIFY(!status->isVisible());
    // Changes the state within the dialog; the stored user stays active until a confirmed save.
    QTest::mouseClick(childOf<QPushButton>(*dialog, "activateButton"), Qt::LeftButton);
    QVERIFY(status->isVisible());
    // The tooltip names what the next click would do, so for a deactivated user it reads "Enable".
    QCOMPARE(childOf<QPushButton>(*dialog, "activateButton")->toolTip(), QStringLiteral("Enable"));

    answer = QMessageBox::No;
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    // Checked without waiting: the question has been asked and answered by the time the click
    // returns.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Deactivation of user"));
    QTest::qWait(50);
    // "No" calls off the whole save, not just the deactivation: the dialog stays open and can be
    // saved again below.
    QVERIFY(dialog->isVisible());
    QVERIFY(storedUser(QStringLiteral("Max"))->getIsActive());

    answer = QMessageBox::Yes;
    // The same dialog with the same pending change; the answer is all that differs from the first
    // try.
    QVERIFY(save(*dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!storedUser(QStringLiteral("Max"))->getIsActive(), Patience);
}

void tst_AddUserDialog::closingAChangedDialogAsks_data()
{
    QTest::addColumn<QString>("change"); // "name", "card number" or none
    QTest::addColumn<int>("key"); // Escape, or 0 for the Cancel button
    QTest::addColumn<bool>("discard"); // the answer

    // In the two unchanged rows the discard value has no effect, because no question comes up to
    // be answered.
    QTest::newRow("unchanged, Escape") << QString() << int(Qt::Key_Escape) << false;
    QTest::newRow("unchanged, Cancel") << QString() << 0 << false;
    QTest::newRow("a name, Escape, kept") << QStringLiteral("name") << int(Qt::Key_Escape) << false;
    QTest::newRow("a name, Escape, dropped") << QStringLiteral("name") << int(Qt::Key_Escape) << true;
    QTest::newRow("a name, Cancel, kept") << QStringLiteral("name") << 0 << false;
    // A number typed into the manual card field counts as an unsaved change even though it has not
    // been added as a card.
    QTest::newRow("a typed card number, Escape, kept") << QStringLiteral("card number") << int(Qt::Key_Escape) << false;
}

void tst_AddUserDialog::closingAChangedDialogAsks()
{
    QFETCH(QString, change);
    QFETCH(int, key);
    QFETCH(bool, discard);
    const int usersBefore = screens.stored<db::User>().size();
    // A QVERIFY or QCOMPARE that fails inside this function leaves the function and not the test,
    // so the checks after the call still run. The returned flag shows whether the page opened a
    // dialog at all.
    const bool opened = inNewUserDialogOfThePage([&](client::AddUserDialogVexa& dialog) {
        if (change == QLatin1String("name")) {
            auto* first = childOf<QLineEdit>(dialog, "firstName");
            retype(first, QStringLiteral("Ned"));
            // Its revert button is a picture, named for assistive tools.
            auto* revert = first->findChild<client::RevertButton*>();
            // The button belongs to the field it reverts and is visible because the typed name
            // differs from the original one.
            QVERIFY(revert && revert->isVisible());
            QCOMPARE(QAccessible::queryAccessibleInterface(revert)->text(QAccessible::Name),
                     QStringLiteral("Revert changes"));
        } else if (change == QLatin1String("card number")) {
            childOf<QRadioButton>(dialog, "radioButtonManual")->setChecked(true);
            retype(childOf<QLineEdit>(dialog, "manualCardInput"), QStringLiteral("4711"));
        }
        // Set before the key or click, because the question is answered while that event is being
        // handled.
        answer = discard ? QMessageBox::Yes : QMessageBox::No;
        // The key goes to the window, not to a chosen widget, so Qt passes it through whatever has
        // the focus, as with a real key press.
        if (key)
            QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
        else
            QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        if (change.isEmpty()) {
            QVERIFY(questions.asked.isEmpty());
            QTRY_VERIFY(!dialog.isVisible());
            return;
        }
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QStringLiteral("New user"));
        QCOMPARE(questions.asked.first().text, QStringLiteral("Are you sure you want to discard unsaved changes?"));
        if (discard) {
            QTRY_VERIFY(!dialog.isVisible());
            return;
        }
        // Refused at once: nothing waits on a later turn.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QVERIFY(opened);
    // Holds for every row: whether the changes are kept or dropped, closing must not store the
    // user.
    QCOMPARE(screens.stored<db::User>().size(), usersBefore);
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_AddUserDialog)
#include "tst_AddUserDialog.moc"
