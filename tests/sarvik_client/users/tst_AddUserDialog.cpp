// The add/edit user dialog as the operator meets it: made by the program's
// row in the session of the real main window over the in-process backend,
// driven by typing and clicks, and judged by what the store holds.
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "NextDialog.h"
#include "injection/InjectorHelper.h"
#include "users/AddUserDialogVexa.h"
#include "users/SelectOrCaptureImageDialog.h"
#include "users/UsersAndDepartmentsPage.h"

#include "changecheck/RevertButton.h"
#include "helpers/CardHelper.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/FileDialogHandler.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/ImageLabel.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace {

const QString& Editor = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
constexpr int Patience = 10000;

QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = childOf<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(which) : nullptr;
}

void selectData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// A press and release of the left button at the middle of the widget, sent to
// its window as the mouse does: what covers the widget there takes it.
void clickAsTheMouse(QWidget* widget)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// Keys typed into the window, reaching the widget that has the focus.
void typeIntoWindow(QWidget* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The dialog with a card reader that holds a typed number until it is added.
class TypedCardDialog : public client::AddUserDialogVexa
{
public:
    using AddUserDialogVexa::AddUserDialogVexa;
    bool typed = true;
    int addsStarted = 0;

protected:
    bool hasPendingCardNumber() override { return typed; }
    void addPendingCardNumber() override
    {
        ++addsStarted;
        typed = false;
    }
};

} // namespace

class tst_AddUserDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aNewUserStartsWithDefaults();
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
    void cardsTakenAndGivenBack();
    void aCardTakenFromAnotherOwnerAndPutBackStaysHis();
    void fingerprintsFollowTheReader();
    void aFingerOnTheDeskReaderIsSavedWithTheUserOnce();
    void aTemporaryCardIsRecycledOnceTheUserIsSaved();
    void aTypedCardNumberIsAddedBeforeTheSave_data();
    void aTypedCardNumberIsAddedBeforeTheSave();
    void deactivatingAStoredUserIsConfirmed();
    void aCardReadInTheDialogIsSavedWithTheUser_data();
    void aCardReadInTheDialogIsSavedWithTheUser();
    void theCardPanelTakesClicksAndTyping();
    void closingAChangedDialogAsks_data();
    void closingAChangedDialogAsks();

private:
    // The steps in the dialog that the "New user" button of the users page
    // opens (modal, as the program runs it), once its card panel is built;
    // the dialog is closed afterwards when the steps left it open.
    bool inNewUserDialogOfThePage(const std::function<void(client::AddUserDialogVexa&)>& steps);
    // The operator's main window, opened when another one is open or none.
    bool openWindow(const QString& operatorName);
    // In that window the dialog on the user (0: a new one), once it is built
    // and its Save (OK when readOnly) is enabled; owned by the caller.
    std::unique_ptr<client::AddUserDialogVexa> openDialog(const QString& operatorName, int userId,
                                                          bool readOnly = false);
    bool save(client::AddUserDialogVexa& dialog);
    // The dialog's card panel reads at desk reader 1 from now on.
    bool readAtTheDesk(client::AddUserDialogVexa& dialog);
    std::shared_ptr<db::User> storedUser(const QString& firstName);
    QList<int> storedIds(db::HandleType handle, int ownerId);
    std::shared_ptr<db::Card> storeCard(const QString& number, int ownerId,
                                        db::CardTypeFunction function = db::CardTypeFunction::UserCard);
    // A user the dialog can save as loaded; its id.
    int storeUser(const QString& firstName);

    // Card numbers shown, PINs not.
    fixtures::ScreenFixture screens{{{usersPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)},
                                     {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(),
                                      int(db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    QString windowOperator;
    QList<ModalMessageBox::Request> questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::function<void()> beforeAnswer;
    int office = 0;
    int lab = 0;
    int dayGroup = 0;
    int ann = 0;
    int bob = 0;
};

void tst_AddUserDialog::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{usersPageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{usersPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});

    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    auto officeDepartment = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    officeDepartment->setName(QStringLiteral("Office"));
    auto labDepartment = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    labDepartment->setName(QStringLiteral("Lab"));
    auto day = std::static_pointer_cast<db::AccessGroup>(store.create(db::EntityType::AccessGroup));
    day->setName(QStringLiteral("Day"));
    const auto newUser = [&store](const QString& first, const QString& last, int number) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setFirstName(first);
        user->setLastName(last);
        user->setDisplayName(first + QLatin1Char(' ') + last);
        user->setUserId(number);
        user->setPin(QStringLiteral("4711"));
        user->setPhone(QStringLiteral("+36 1 234 5678"));
        user->setValidFrom(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        return user;
    };
    auto annUser = newUser(QStringLiteral("Ann"), QStringLiteral("Able"), 41);
    auto bobUser = newUser(QStringLiteral("Bob"), QStringLiteral("Baker"), 42);
    bobUser->setEmail(QStringLiteral("bob@example.com"));
    bobUser->setExternalId(QStringLiteral("EXT-42"));
    set->addEntities({officeDepartment, labDepartment}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({day}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({annUser, bobUser}, DataSet::createdTag + db::User::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(),
                                        officeDepartment->getId(), labDepartment->getId()),
                       RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), labDepartment->getId(),
                                        officeDepartment->getId())},
                      DataSet::createdTag);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), annUser->getId(), officeDepartment->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
    office = officeDepartment->getId();
    lab = labDepartment->getId();
    dayGroup = day->getId();
    ann = annUser->getId();
    bob = bobUser->getId();

    client::AsyncMessageBox::setHandler([this](const ModalMessageBox::Request& request) {
        questions << request;
        return QMessageBox::Ok;
    });
    ModalMessageBox::setHandler([this](const ModalMessageBox::Request& request) {
        questions << request;
        // Once: the hook may set the answer.
        if (const auto hook = std::exchange(beforeAnswer, nullptr))
            hook();
        return answer;
    });
}

void tst_AddUserDialog::cleanupTestCase()
{
    ModalMessageBox::setHandler({});
    client::AsyncMessageBox::setHandler({});
    program.stop();
}

void tst_AddUserDialog::init()
{
    questions.clear();
    answer = QMessageBox::Yes;
    beforeAnswer = nullptr;
}

void tst_AddUserDialog::cleanup()
{
    program.closeMainWindow();
    windowOperator.clear();
}

bool tst_AddUserDialog::openWindow(const QString& operatorName)
{
    if (windowOperator == operatorName)
        return true;
    program.closeMainWindow();
    if (!program.openMainWindow(operatorName))
        return false;
    windowOperator = operatorName;
    return true;
}

std::unique_ptr<client::AddUserDialogVexa> tst_AddUserDialog::openDialog(const QString& operatorName, int userId,
                                                                         bool readOnly)
{
    if (!openWindow(operatorName))
        return nullptr;
    const QMap<QString, QVariant> args{{QStringLiteral("userId"), userId}};
    auto* made = fixtures::ScreenFixture::dialog<common::IAddUserDialog>(std::make_tuple(args));
    std::unique_ptr<client::AddUserDialogVexa> dialog(dynamic_cast<client::AddUserDialogVexa*>(made));
    if (!dialog)
        return nullptr;
    dialog->initialize();
    dialog->show();
    // A dialog whose loading failed deletes itself.
    const QPointer<client::AddUserDialogVexa> alive(dialog.get());
    QPushButton* ok = nullptr;
    const bool ready = QTest::qWaitFor(
        [&] {
            if (!alive || !dialog->isInitialized())
                return false;
            ok = button(*dialog, readOnly ? QDialogButtonBox::Ok : QDialogButtonBox::Save);
            return ok && ok->isEnabled();
        },
        Patience);
    if (!alive) {
        qWarning() << "The dialog went while loading";
        dialog.release();
        return nullptr;
    }
    return ready ? std::move(dialog) : nullptr;
}

bool tst_AddUserDialog::save(client::AddUserDialogVexa& dialog)
{
    QPushButton* saveButton = button(dialog, QDialogButtonBox::Save);
    if (!saveButton)
        return false;
    QTest::mouseClick(saveButton, Qt::LeftButton);
    if (QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; }, Patience))
        return true;
    qWarning() << "Not saved:" << childOf<QLabel>(dialog, "validationLabel")->text();
    for (const auto& question : qAsConst(questions))
        qWarning() << question.title << question.text;
    return false;
}

std::shared_ptr<db::User> tst_AddUserDialog::storedUser(const QString& firstName)
{
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getFirstName() == firstName)
            return user;
    }
    return nullptr;
}

QList<int> tst_AddUserDialog::storedIds(db::HandleType handle, int ownerId)
{
    return screens.storedRelated(handle, {ownerId}).value(ownerId);
}

int tst_AddUserDialog::storeUser(const QString& firstName)
{
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setFirstName(firstName);
    user->setLastName(QStringLiteral("Lane"));
    user->setDisplayName(firstName + QStringLiteral(" Lane"));
    user->setValidFrom(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    auto set = std::make_shared<DataSet>();
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    screens.store().persistDataSet(set);
    return user->getId();
}

std::shared_ptr<db::Card> tst_AddUserDialog::storeCard(const QString& number, int ownerId,
                                                       db::CardTypeFunction function)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(number);
    auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
    type->setFunction(function);
    auto set = std::make_shared<DataSet>();
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
                      DataSet::createdTag);
    if (ownerId > 0)
        set->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ownerId, card->getId())},
                          DataSet::createdTag);
    store.persistDataSet(set);
    return card;
}

void tst_AddUserDialog::aNewUserStartsWithDefaults()
{
    for (const int userId : {0, -3}) {
        auto dialog = openDialog(Editor, userId);
        QVERIFY(dialog);
        QVERIFY(dialog->getEditedUser() && !dialog->getEditedUser()->isPersistent());
        QVERIFY(dialog->getEditedUser()->getIsActive());
        const QString pin = childOf<QLineEdit>(*dialog, "pinCodeEdit")->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(pin).hasMatch(), qPrintable(pin));
        QCOMPARE(childOf<QDateEdit>(*dialog, "validityFrom")->date(), QDate::currentDate());
        QCOMPARE(childOf<QDateEdit>(*dialog, "validityTo")->date(), QDate::currentDate().addYears(3));
        QVERIFY(!childOf<QCheckBox>(*dialog, "undefinedCheckbox")->isChecked());
        QCOMPARE(childOf<QLabel>(*dialog, "userId")->text(), QStringLiteral("(not available yet)"));
        QVERIFY(childOf<QPushButton>(*dialog, "nextButton")->isVisible());
        QVERIFY(childOf<QPushButton>(*dialog, "nextButton")->isEnabled());
        auto* department = childOf<QComboBox>(*dialog, "department");
        QCOMPARE(department->itemText(0), QStringLiteral("None"));
        QCOMPARE(department->itemData(0).toInt(), 0);
        // The sub-department follows its parent, indented.
        QCOMPARE(department->findData(lab), department->findData(office) + 1);
        QCOMPARE(department->itemText(department->findData(lab)), QStringLiteral(" Lab"));

        // The displayed name follows the name fields until the operator rewrites it.
        retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Cyd"));
        retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Cole"));
        QCOMPARE(childOf<QLineEdit>(*dialog, "displayName")->text(), QStringLiteral("Cyd Cole"));
        if (userId == 0)
            takeScreenPicture(dialog.get(), QStringLiteral("user-dialog"));
        retype(childOf<QLineEdit>(*dialog, "displayName"), QStringLiteral("The Boss"));
        retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Cy"));
        QCOMPARE(childOf<QLineEdit>(*dialog, "displayName")->text(), QStringLiteral("The Boss"));
        dialog->reject();
    }
}

void tst_AddUserDialog::inputsTheDialogRefuses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("e-mail") << "email"
                            << "ann@"
                            << "Invalid email format.";
    QTest::newRow("phone") << "phone"
                           << "call me"
                           << "Invalid phone number";
    QTest::newRow("first name of one letter") << "firstName"
                                              << "A"
                                              << "User must have a name between 2 and 50 characters.";
    QTest::newRow("last name of 51 letters")
        << "lastName" << QString(51, QLatin1Char('x')) << "User must have a name between 2 and 50 characters.";
    QTest::newRow("displayed name of two letters") << "displayName"
                                                   << "Ab"
                                                   << "User must have a displayname between 3 and 50 characters.";
    QTest::newRow("PIN of three digits") << "pinCodeEdit"
                                         << "123"
                                         << "PIN must contain 4-8 digits.";
    QTest::newRow("PIN with a letter") << "pinCodeEdit"
                                       << "12a4"
                                       << "PIN must contain 4-8 digits.";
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
    const int usersBefore = screens.stored<db::User>().size();
    auto dialog = openDialog(Editor, 0);
    QVERIFY(dialog);
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Dora"));
    retype(childOf<QLineEdit>(*dialog, "lastName"), QStringLiteral("Dean"));
    if (field == QLatin1String("validityTo"))
        childOf<QDateEdit>(*dialog, "validityTo")->setDate(childOf<QDateEdit>(*dialog, "validityFrom")->date());
    else if (field == QLatin1String("birthDate"))
        childOf<QDateEdit>(*dialog, "birthDate")->setDate(QDate::currentDate().addDays(1));
    else
        retype(dialog->findChild<QLineEdit*>(field), text);

    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    auto* label = childOf<QLabel>(*dialog, "validationLabel");
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), message, Patience);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QTest::qWait(50);
    QCOMPARE(screens.stored<db::User>().size(), usersBefore);
    dialog->reject();
}

void tst_AddUserDialog::aNewUserIsStoredWithFieldsDepartmentAndNextUserId()
{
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
    childOf<QCheckBox>(*dialog, "undefinedCheckbox")->setChecked(true);
    QVERIFY(!childOf<QDateEdit>(*dialog, "validityTo")->isEnabled());
    childOf<QCheckBox>(*dialog, "handicappedCheckbox")->setChecked(true);
    QVERIFY(save(*dialog));

    std::shared_ptr<db::User> eve;
    QTRY_VERIFY_WITH_TIMEOUT((eve = storedUser(QStringLiteral("Eve"))) != nullptr, Patience);
    QCOMPARE(eve->getLastName(), QStringLiteral("Early"));
    QCOMPARE(eve->getDisplayName(), QStringLiteral("Eve Early"));
    QCOMPARE(eve->getJobTitle(), QStringLiteral("Chemist"));
    QCOMPARE(eve->getRoom(), QStringLiteral("B12"));
    QVERIFY(eve->getIsActive());
    QVERIFY(eve->getIsHandicapped());
    QVERIFY(!eve->getIsGuest());
    QCOMPARE(eve->getValidFrom(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(eve->getValidTo().isNull());
    QVERIFY(!eve->getBirthDay().isValid());
    QCOMPARE(eve->getUserId(), highest + 1);
    QCOMPARE(storedIds(db::HandleType::DepartmentUserRelation_DepartmentHandle, eve->getId()), QList<int>{lab});
    QCOMPARE(storedIds(db::HandleType::AccessGroupUserRelation_AccessGroupHandle, eve->getId()), QList<int>{dayGroup});
    QVERIFY(!dialog->isNextSet());
    QCOMPARE(dialog->getEditedUser()->getFirstName(), QStringLiteral("Eve"));
}

void tst_AddUserDialog::refusedSavesAreExplained_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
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
    QTRY_VERIFY_WITH_TIMEOUT(!questions.isEmpty(), Patience);
    QCOMPARE(questions.first().icon, QMessageBox::Critical);
    QCOMPARE(questions.first().title, title);
    QCOMPARE(questions.first().text, message);
    QVERIFY(dialog->isVisible());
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
    QCOMPARE(childOf<QLabel>(*dialog, "userId")->text(), QStringLiteral("41"));
    QCOMPARE(childOf<QComboBox>(*dialog, "department")->currentData().toInt(), office);
    // No valid-to: "Undefined", and "to" three years after "from".
    QVERIFY(childOf<QCheckBox>(*dialog, "undefinedCheckbox")->isChecked());
    QVERIFY(!childOf<QDateEdit>(*dialog, "validityTo")->isEnabled());
    QCOMPARE(childOf<QDateEdit>(*dialog, "validityTo")->date(), QDate(2029, 1, 1));
    // The operator may not see PINs: the field stays empty, and so does the stored PIN's secret.
    auto* pin = childOf<QLineEdit>(*dialog, "pinCodeEdit");
    QVERIFY(pin->text().isEmpty());
    QCOMPARE(pin->placeholderText(), QStringLiteral("PIN hidden"));

    // The displayed name follows the first name it was made of.
    retype(childOf<QLineEdit>(*dialog, "firstName"), QStringLiteral("Anna"));
    selectData(childOf<QComboBox>(*dialog, "department"), 0);
    QVERIFY(save(*dialog));
    std::shared_ptr<db::User> anna;
    QTRY_VERIFY_WITH_TIMEOUT((anna = storedUser(QStringLiteral("Anna"))) != nullptr, Patience);
    QCOMPARE(anna->getId(), ann);
    QCOMPARE(anna->getDisplayName(), QStringLiteral("Anna Able"));
    QCOMPARE(anna->getPin(), QStringLiteral("4711"));
    QCOMPARE(anna->getPhone(), QStringLiteral("+36 1 234 5678"));
    QCOMPARE(anna->getUserId(), 41);
    QCOMPARE(anna->getValidFrom(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    QVERIFY(anna->getValidTo().isNull());
    QVERIFY(storedIds(db::HandleType::DepartmentUserRelation_DepartmentHandle, ann).isEmpty());
}

// The photo dialog reads the file the operator picks; the dialog sends it
// as JPEG with the save.
void tst_AddUserDialog::aPhotoFromAFileIsStored()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    QImage picture(40, 50, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path));
    auto& rows = client::UIFactory::dialogBindings;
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
    inNextDialog<client::SelectOrCaptureImageDialog>(
        [](client::SelectOrCaptureImageDialog& photo) {
            QTest::mouseClick(childOf<QPushButton>(photo, "uploadButton"), Qt::LeftButton);
            QTest::mouseClick(button(photo, QDialogButtonBox::Save), Qt::LeftButton);
        },
        [](client::SelectOrCaptureImageDialog& photo) {
            QPushButton* saveButton = button(photo, QDialogButtonBox::Save);
            return photo.isInitialized() && saveButton && saveButton->isEnabled();
        });
    auto* photoLabel = dialog->findChild<client::ImageLabel*>(QStringLiteral("photoLabel"));
    QVERIFY(photoLabel && photoLabel->isEnabled());
    QTest::mouseClick(photoLabel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->getImage().has_value(), Patience);
    QCOMPARE(dialog->getImage()->size(), QSize(40, 50));
    QVERIFY(save(*dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!storedUser(QStringLiteral("Bob"))->getPhotoUrl().isEmpty(), Patience);
    dialog.reset();

    // Opened again, the dialog shows the stored photo, and keeps it unless changed.
    auto again = openDialog(Editor, bob);
    QVERIFY(again);
    auto* shown = again->findChild<client::ImageLabel*>(QStringLiteral("photoLabel"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->getShowTextAlways(), Patience);
    QCOMPARE(shown->getImage().size(), QSize(40, 50));
    // Stored as JPEG: near the colour, not exactly it.
    const QColor centre = shown->getImage().toImage().pixelColor(20, 25);
    const QColor green(Qt::darkGreen);
    QVERIFY(qAbs(centre.red() - green.red()) + qAbs(centre.green() - green.green()) + qAbs(centre.blue() - green.blue())
            < 12);
    QVERIFY(!again->getImage());
}

void tst_AddUserDialog::aReaderSeesTheUserReadOnly()
{
    const auto before = storedUser(QStringLiteral("Bob"));
    QVERIFY(before);
    auto dialog = openDialog(Reader, bob, true);
    QVERIFY(dialog);
    for (const char* name : {"firstName", "lastName", "displayName", "email", "phone", "pinCodeEdit", "room"})
        QVERIFY2(!childOf<QLineEdit>(*dialog, name)->isEnabled(), name);
    for (const char* name : {"department", "accessGroup", "gender", "language"})
        QVERIFY2(!childOf<QComboBox>(*dialog, name)->isEnabled(), name);
    QVERIFY(!childOf<QPushButton>(*dialog, "activateButton")->isEnabled());
    QVERIFY(!childOf<QCheckBox>(*dialog, "handicappedCheckbox")->isEnabled());
    QVERIFY(!childOf<QPushButton>(*dialog, "nextButton")->isVisible());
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
        const auto editor =
            client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
        fixtures::ScreenFixture::serveFacades(rival);
        auto bobNow = storedUser(QStringLiteral("Bob"));
        bobNow->setJobTitle(QStringLiteral("Driver"));
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({bobNow}, DataSet::updatedTag + db::User::typeName);
        rivalsSave = failureOf(facade<common::IUsersAPIService>()->saveDataForEditUserDialog(
            changes, std::nullopt, rival, false, nullptr, false));
        failureOf(locks->releaseLocks(bobLocked, rival));
        fixtures::ScreenFixture::serveFacades(editor);
        answer = QMessageBox::Retry;
    };
    answer = QMessageBox::Ok;
    auto dialog = openDialog(Editor, bob);
    QVERIFY(dialog);
    QVERIFY(!questions.isEmpty());
    QCOMPARE(questions.first().title, QStringLiteral("Read-only mode"));
    QVERIFY2(questions.first().text.contains(Rival), qPrintable(questions.first().text));
    QCOMPARE(rivalsSave, QString());

    retype(childOf<QLineEdit>(*dialog, "phone"), QStringLiteral("+36 30 111 2222"));
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedUser(QStringLiteral("Bob"))->getPhone(), QStringLiteral("+36 30 111 2222"),
                              Patience);
    QCOMPARE(storedUser(QStringLiteral("Bob"))->getJobTitle(), QStringLiteral("Driver"));
}

// The card reader's slots, called as the reader calls them.
void tst_AddUserDialog::cardsTakenAndGivenBack()
{
    const int dan = storeUser(QStringLiteral("Dan"));
    const auto kept = storeCard(QStringLiteral("7001"), dan);
    const auto dropped = storeCard(QStringLiteral("7002"), dan);
    auto dialog = openDialog(Editor, dan);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 2, Patience);
    QCOMPARE(dialog->getCardList().size(), 2);

    // A number already in the list is refused, even on another card.
    auto twin = std::make_shared<db::Card>();
    twin->setNumber(QStringLiteral("7001"));
    dialog->onCardSelected(twin);
    QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(),
             QStringLiteral("The card is already assigned to the current user."));
    QCOMPARE(dialog->getCardList().size(), 2);

    auto fresh = std::make_shared<db::Card>();
    fresh->setNumber(QStringLiteral("7003"));
    dialog->onCardSelected(fresh);
    QCOMPARE(dialog->getCardList().size(), 3);
    QCOMPARE(table->model()->rowCount(), 3);

    // Removing the selected rows takes them out of the table as well.
    table->selectionModel()->clear();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString().contains(QStringLiteral("7002")))
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    dialog->onRemoveCard();
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(dialog->getCardList().size(), 2);

    // A card of the user taken out and read again stays his.
    const auto list = dialog->getCardList();
    const auto again = *std::find_if(list.cbegin(), list.cend(),
                                     [](const auto& card) { return card->getNumber() == QLatin1String("7001"); });
    dialog->onCardDeselected(again);
    QCOMPARE(dialog->getCardList().size(), 1);
    dialog->onCardSelected(again);
    QCOMPARE(dialog->getCardList().size(), 2);
    QVERIFY(save(*dialog));

    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::CardUserRelation_CardsHandle, dan).size(), 2, Patience);
    QList<int> owned = storedIds(db::HandleType::CardUserRelation_CardsHandle, dan);
    QVERIFY(owned.contains(kept->getId()));
    QVERIFY(!owned.contains(dropped->getId()));
    // The dropped card is not deleted, only taken from its owner.
    const auto cards = screens.stored<db::Card>();
    QVERIFY(
        std::any_of(cards.cbegin(), cards.cend(), [&](const auto& card) { return card->getId() == dropped->getId(); }));
    const auto added = std::find_if(cards.cbegin(), cards.cend(),
                                    [](const auto& card) { return card->getNumber() == QLatin1String("7003"); });
    QVERIFY(added != cards.cend());
    QVERIFY(owned.contains((*added)->getId()));
    QVERIFY((*added)->getValidTo().isNull());
}

void tst_AddUserDialog::aCardTakenFromAnotherOwnerAndPutBackStaysHis()
{
    const int gil = storeUser(QStringLiteral("Gil"));
    const int hal = storeUser(QStringLiteral("Hal"));
    const auto halsCard = storeCard(QStringLiteral("8001"), hal);
    auto dialog = openDialog(Editor, gil);
    QVERIFY(dialog);
    const auto cards = facade<common::IUsersAPIService>();
    // The card as the reader would bring it: loaded with its owner.
    const auto held = resultOf(cards->getDataForEditUserDialog(
        hal, client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext()));
    QVERIFY(held);
    const auto card = held->get<db::Card>(halsCard->getId());
    QVERIFY(card);
    answer = QMessageBox::Ok;
    dialog->onCardSelected(card);
    QCOMPARE(dialog->getCardList().size(), 1);
    dialog->onCardDeselected(card);
    QVERIFY(dialog->getCardList().isEmpty());
    QVERIFY(save(*dialog));
    QTest::qWait(100);
    QCOMPARE(storedIds(db::HandleType::CardUserRelation_CardsHandle, hal), QList<int>{halsCard->getId()});
    QVERIFY(storedIds(db::HandleType::CardUserRelation_CardsHandle, gil).isEmpty());
    const auto stored = screens.stored<db::Card>();
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(),
                        [&](const auto& each) { return each->getId() == halsCard->getId(); }));
}

void tst_AddUserDialog::fingerprintsFollowTheReader()
{
    const int ivy = storeUser(QStringLiteral("Ivy"));
    auto dialog = openDialog(Editor, ivy);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    auto kept = std::make_shared<common::FingerprintData>();
    kept->data_ = QByteArray("left thumb");
    auto dropped = std::make_shared<common::FingerprintData>();
    dropped->data_ = QByteArray("right thumb");
    dialog->onFingerprintSelected(kept);
    dialog->onFingerprintSelected(dropped);
    QCOMPARE(table->model()->rowCount(), 2);
    dialog->onFingerprintDeselected(dropped);
    QCOMPARE(table->model()->rowCount(), 1);
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, ivy).size(), 1,
                              Patience);
    const auto templates = screens.stored<db::FingerprintTemplate>();
    QCOMPARE(templates.size(), 1);
    QCOMPARE(templates.first()->getData(), QString::fromLatin1(QByteArray("left thumb").toBase64()));
}

bool tst_AddUserDialog::readAtTheDesk(client::AddUserDialogVexa& dialog)
{
    auto* readers = childOf<QComboBox>(dialog, "readerComboBox");
    if (!readers || !QTest::qWaitFor([&] { return readers->findData(1) >= 0; }, Patience))
        return false;
    childOf<QRadioButton>(dialog, "radioButtonReader")->setChecked(true);
    readers->setCurrentIndex(readers->findData(1));
    QTest::mouseClick(childOf<QPushButton>(dialog, "readButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !dialog.hasPendingManagedTask(); }, Patience);
}

// A finger on the simulated desk reader: a failed scan is told, a good one
// becomes the user's row and template; the same finger is refused for the
// next user.
void tst_AddUserDialog::aFingerOnTheDeskReaderIsSavedWithTheUserOnce()
{
    auto& simulator = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
    const QByteArray finger = backend::DeviceSimulator::fingerTemplate(QStringLiteral("Kim's left index"));
    const int kim = storeUser(QStringLiteral("Kim"));
    auto dialog = openDialog(Editor, kim);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    auto* told = childOf<QLabel>(*dialog, "cardNumberLabel");
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(told->text(), QStringLiteral("Scan failed, try again."), Patience);
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, finger));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, Patience);
    QCOMPARE(told->text(), QStringLiteral("Fingerprint OK"));
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Fingerprint"));
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, kim).size(), 1,
                              Patience);
    const int stored = storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, kim).first();
    const auto templates = screens.stored<db::FingerprintTemplate>();
    const auto kept = std::find_if(templates.cbegin(), templates.cend(),
                                   [stored](const auto& each) { return each->getId() == stored; });
    QVERIFY(kept != templates.cend());
    QCOMPARE((*kept)->getData(), QString::fromLatin1(finger.toBase64()));
    dialog.reset();

    const int lou = storeUser(QStringLiteral("Lou"));
    dialog = openDialog(Editor, lou);
    QVERIFY(dialog);
    questions.clear();
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, finger));
    QTRY_COMPARE_WITH_TIMEOUT(questions.size(), 1, Patience);
    QCOMPARE(questions.first().text, QStringLiteral("This fingerprint has already been registered."));
    QCOMPARE(childOf<QLabel>(*dialog, "cardNumberLabel")->text(), QStringLiteral("Already exists"));
    QCOMPARE(childOf<QTableView>(*dialog, "tableView")->model()->rowCount(), 0);
}

// The recycling is asked for once, and only after the user was saved; its
// outcome is told either way.
void tst_AddUserDialog::aTemporaryCardIsRecycledOnceTheUserIsSaved()
{
    const int joe = storeUser(QStringLiteral("Joe"));
    storeCard(QStringLiteral("9001"), joe, db::CardTypeFunction::TemporaryCard);
    auto dialog = openDialog(Editor, joe);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, Patience);
    dialog->onOperationCalled(client::uihelper::Menu::RecycleCard, table->model()->index(0, 4));
    QVERIFY(dialog->getCardList().isEmpty());
    questions.clear();
    QVERIFY(save(*dialog));
    const auto recycleTold = [this] {
        return std::count_if(questions.cbegin(), questions.cend(),
                             [](const auto& question) { return question.title == QLatin1String("Recycle card"); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(recycleTold(), 1, Patience);
    QTest::qWait(100);
    QCOMPARE(recycleTold(), 1);
}

void tst_AddUserDialog::aTypedCardNumberIsAddedBeforeTheSave_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("refused");
    QTest::newRow("added, then saved") << true << false;
    QTest::newRow("refused: stays open, and a later card waits for Save") << true << true;
    QTest::newRow("not added: saved without") << false << false;
}

// Yes adds the typed number first and saves once, when that card is in.
void tst_AddUserDialog::aTypedCardNumberIsAddedBeforeTheSave()
{
    QFETCH(bool, add);
    QFETCH(bool, refused);
    static int round = 0;
    const QString name = QStringLiteral("Kim%1").arg(QChar(u'a' + round++));
    const int userId = storeUser(name);
    const auto own = storeCard(QStringLiteral("91%1").arg(round, 2, 10, QLatin1Char('0')), userId);
    QVERIFY(openWindow(Editor));
    const QMap<QString, QVariant> args{{QStringLiteral("userId"), userId}};
    std::unique_ptr<TypedCardDialog> dialog(new TypedCardDialog(
        screens.bundle(), screens.tasks(), facade<common::IUploadFileService>(), facade<common::IUsersAPIService>(),
        facade<common::IMonitorAPIService>(), facade<common::IGetCardService>(),
        client::InjectorHelper::getInstance()->get<common::ISerialPortService>(), args));
    dialog->initialize();
    dialog->show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized() && button(*dialog, QDialogButtonBox::Save)->isEnabled(), Patience);
    answer = add ? QMessageBox::Yes : QMessageBox::No;
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(questions.size(), 1, Patience);
    QCOMPARE(questions.first().title, QStringLiteral("Cards under editing"));
    QCOMPARE(dialog->addsStarted, add ? 1 : 0);
    if (!add) {
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
        return;
    }
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());
    if (refused) {
        auto twin = std::make_shared<db::Card>();
        twin->setNumber(own->getNumber());
        dialog->onCardSelected(twin);
        QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(),
                 QStringLiteral("The card is already assigned to the current user."));
    }
    auto fresh = std::make_shared<db::Card>();
    fresh->setNumber(QStringLiteral("92%1").arg(round, 2, 10, QLatin1Char('0')));
    dialog->onCardSelected(fresh);
    if (refused) {
        QTest::qWait(100);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(save(*dialog));
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::CardUserRelation_CardsHandle, userId).size(), 2, Patience);
}

void tst_AddUserDialog::deactivatingAStoredUserIsConfirmed()
{
    const int max = storeUser(QStringLiteral("Max"));
    auto dialog = openDialog(Editor, max);
    QVERIFY(dialog);
    auto* status = childOf<QLabel>(*dialog, "statusLabel");
    QVERIFY(!status->isVisible());
    QTest::mouseClick(childOf<QPushButton>(*dialog, "activateButton"), Qt::LeftButton);
    QVERIFY(status->isVisible());
    QCOMPARE(childOf<QPushButton>(*dialog, "activateButton")->toolTip(), QStringLiteral("Enable"));

    answer = QMessageBox::No;
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().title, QStringLiteral("Deactivation of user"));
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());
    QVERIFY(storedUser(QStringLiteral("Max"))->getIsActive());

    answer = QMessageBox::Yes;
    QVERIFY(save(*dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!storedUser(QStringLiteral("Max"))->getIsActive(), Patience);
}

void tst_AddUserDialog::aCardReadInTheDialogIsSavedWithTheUser_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("held to the desk reader") << QStringLiteral("desk");
    QTest::newRow("typed, added by Save") << QStringLiteral("typed");
    QTest::newRow("typed wrongly: no save waits for it") << QStringLiteral("wrong");
}

// The dialog's own card reader: what it reads becomes a card row and is
// stored with the user.
void tst_AddUserDialog::aCardReadInTheDialogIsSavedWithTheUser()
{
    QFETCH(QString, how);
    static int round = 0;
    const QString name = QStringLiteral("Lea%1").arg(QChar(u'a' + round++));
    const int userId = storeUser(name);
    const quint64 number = 93000 + round;
    auto dialog = openDialog(Editor, userId);
    QVERIFY(dialog);
    auto* readers = childOf<QComboBox>(*dialog, "readerComboBox");
    QVERIFY(readers);
    QTRY_VERIFY_WITH_TIMEOUT(readers->count() > 0, Patience);
    const auto readAtTheDesk = [&] {
        childOf<QRadioButton>(*dialog, "radioButtonReader")->setChecked(true);
        readers->setCurrentIndex(readers->findData(1));
        QTest::mouseClick(childOf<QPushButton>(*dialog, "readButton"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !dialog->hasPendingManagedTask(); }, Patience));
        auto& simulator = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
        QVERIFY(simulator.presentCard(1, number));
        QTRY_COMPARE_WITH_TIMEOUT(dialog->getCardList().size(), 1, Patience);
    };
    if (how == QLatin1String("desk")) {
        readAtTheDesk();
        QVERIFY(save(*dialog));
    } else {
        childOf<QRadioButton>(*dialog, "radioButtonManual")->setChecked(true);
        auto* input = childOf<QLineEdit>(*dialog, "manualCardInput");
        const auto format = client::CardHelper::getFormatValues().first();
        auto* formats = childOf<QComboBox>(*dialog, "inputFormatComboBox");
        formats->setCurrentIndex(formats->findData(int(format)));
        const QString typed = how == QLatin1String("typed")
            ? client::CardHelper::formattedFromNumber(
                client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(), format, number)
            : QStringLiteral("no number");
        QTest::keyClicks(input, typed);
        answer = QMessageBox::Yes;
        QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().text, QStringLiteral("Do you want to add the entered card number?"));
        if (how == QLatin1String("wrong")) {
            QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(), QStringLiteral("Invalid card format."));
            // A card read afterwards is only added; saving stays the operator's.
            input->clear();
            readAtTheDesk();
            QTest::qWait(100);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY(save(*dialog));
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    }
    QList<int> cards;
    QTRY_VERIFY_WITH_TIMEOUT((cards = storedIds(db::HandleType::CardUserRelation_CardsHandle, userId)).size() == 1,
                             Patience);
    QStringList numbers;
    for (const auto& card : screens.stored<db::Card>()) {
        if (cards.contains(card->getId()))
            numbers << card->getNumber();
    }
    QCOMPARE(numbers, QStringList{QString::number(number)});
}

bool tst_AddUserDialog::inNewUserDialogOfThePage(const std::function<void(client::AddUserDialogVexa&)>& steps)
{
    program.closeMainWindow();
    windowOperator.clear();
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(Editor, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    if (!page)
        return false;
    windowOperator = Editor;
    QWidget* frame = program.mainWindow()->widget();
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame))
        return false;
    auto* wrapper = page->findChild<QFrame*>(QStringLiteral("tableToolbarWrapper"));
    auto* bar = wrapper ? wrapper->findChild<client::SmartToolBar*>() : nullptr;
    QToolButton* newUser = bar ? bar->getToolButton(client::uihelper::Add) : nullptr;
    if (!newUser || !QTest::qWaitFor([newUser] { return newUser->isVisible() && newUser->isEnabled(); }, Patience))
        return false;
    bool ran = false;
    inNextDialog<client::AddUserDialogVexa>(
        [&](client::AddUserDialogVexa& dialog) {
            ran = true;
            const QPointer<client::AddUserDialogVexa> alive(&dialog);
            steps(dialog);
            if (alive && alive->isVisible()) {
                answer = QMessageBox::Yes;
                alive->reject();
            }
        },
        [](client::AddUserDialogVexa& dialog) {
            auto* save = button(dialog, QDialogButtonBox::Save);
            auto* formats = childOf<QComboBox>(dialog, "inputFormatComboBox");
            return dialog.isInitialized() && save && save->isEnabled() && formats && formats->count() > 0
                && QTest::qWaitForWindowExposed(&dialog);
        });
    clickAsTheMouse(newUser);
    return QTest::qWaitFor([&ran] { return ran; }, Patience);
}

// Clicked and typed into through the window, as a mouse and a keyboard do;
// the format box explains its entries.
void tst_AddUserDialog::theCardPanelTakesClicksAndTyping()
{
    const auto format = common::CardDisplayFormat::F2h10d4h10d;
    const quint64 number = (188u << 16) | 24911u;
    const bool opened = inNewUserDialogOfThePage([&](client::AddUserDialogVexa& dialog) {
        auto* manual = childOf<QRadioButton>(dialog, "radioButtonManual");
        auto* reader = childOf<QRadioButton>(dialog, "radioButtonReader");
        auto* formats = childOf<QComboBox>(dialog, "inputFormatComboBox");
        auto* input = childOf<QLineEdit>(dialog, "manualCardInput");
        QVERIFY(manual && reader && formats && input);
        auto* scroll = childOf<QScrollArea>(dialog, "scrollArea");
        scroll->ensureWidgetVisible(reader);
        clickAsTheMouse(reader);
        clickAsTheMouse(manual);
        QTRY_VERIFY(manual->isChecked());
        QTRY_VERIFY(input->isVisible());
        scroll->ensureWidgetVisible(input);

        QCOMPARE(formats->itemText(formats->findData(int(common::CardDisplayFormat::F6h10d))),
                 QStringLiteral("6h10d (0012345678)"));
        QCOMPARE(
            formats->itemData(formats->findData(int(common::CardDisplayFormat::F6h10d)), Qt::ToolTipRole).toString(),
            QStringLiteral("One decimal number of up to 10 digits: the card code's last 6 hexadecimal "
                           "digits. Example: 0012345678"));
        const int wanted = formats->findData(int(format));
        QCOMPARE(formats->itemText(wanted), QStringLiteral("2h10d4h10d (188,24910)"));
        QCOMPARE(formats->itemData(wanted, Qt::ToolTipRole).toString(),
                 QStringLiteral("Two decimal numbers separated by a comma: up to 3 digits for the card code's 2 "
                                "hexadecimal digits before its last 4 hexadecimal digits, then up to 5 digits "
                                "for those last 4 hexadecimal digits. Example: 188,24910"));
        for (int item = 0; item < formats->count(); ++item)
            QVERIFY2(!formats->itemData(item, Qt::ToolTipRole).toString().isEmpty(),
                     qPrintable(formats->itemText(item)));

        clickAsTheMouse(formats);
        QAbstractItemView* popup = formats->view();
        QTRY_VERIFY(popup->isVisible());
        popup->setCurrentIndex(popup->model()->index(wanted, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(formats->currentData().toInt(), int(format));
        QCOMPARE(formats->toolTip(), formats->itemData(wanted, Qt::ToolTipRole).toString());

        clickAsTheMouse(input);
        QTRY_VERIFY(input->hasFocus());
        typeIntoWindow(&dialog, QStringLiteral("188,24911"));
        QCOMPARE(input->text(), QStringLiteral("188,24911"));

        retype(childOf<QLineEdit>(dialog, "firstName"), QStringLiteral("Mia"));
        retype(childOf<QLineEdit>(dialog, "lastName"), QStringLiteral("Moss"));
        answer = QMessageBox::Yes;
        QVERIFY(save(dialog));
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().text, QStringLiteral("Do you want to add the entered card number?"));
    });
    QVERIFY(opened);
    QVERIFY(!QTest::currentTestFailed());
    std::shared_ptr<db::User> mia;
    QTRY_VERIFY_WITH_TIMEOUT(mia = storedUser(QStringLiteral("Mia")), Patience);
    QList<int> cards;
    QTRY_VERIFY_WITH_TIMEOUT(
        (cards = storedIds(db::HandleType::CardUserRelation_CardsHandle, mia->getId())).size() == 1, Patience);
    for (const auto& card : screens.stored<db::Card>()) {
        if (card->getId() == cards.first())
            QCOMPARE(card->getNumber(), QString::number(number));
    }
}

void tst_AddUserDialog::closingAChangedDialogAsks_data()
{
    QTest::addColumn<QString>("change"); // "name", "card number" or none
    QTest::addColumn<int>("key"); // Escape, or 0 for the Cancel button
    QTest::addColumn<bool>("discard"); // the answer

    QTest::newRow("unchanged, Escape") << QString() << int(Qt::Key_Escape) << false;
    QTest::newRow("unchanged, Cancel") << QString() << 0 << false;
    QTest::newRow("a name, Escape, kept") << QStringLiteral("name") << int(Qt::Key_Escape) << false;
    QTest::newRow("a name, Escape, dropped") << QStringLiteral("name") << int(Qt::Key_Escape) << true;
    QTest::newRow("a name, Cancel, kept") << QStringLiteral("name") << 0 << false;
    QTest::newRow("a typed card number, Escape, kept") << QStringLiteral("card number") << int(Qt::Key_Escape) << false;
}

void tst_AddUserDialog::closingAChangedDialogAsks()
{
    QFETCH(QString, change);
    QFETCH(int, key);
    QFETCH(bool, discard);
    const int usersBefore = screens.stored<db::User>().size();
    const bool opened = inNewUserDialogOfThePage([&](client::AddUserDialogVexa& dialog) {
        if (change == QLatin1String("name")) {
            auto* first = childOf<QLineEdit>(dialog, "firstName");
            retype(first, QStringLiteral("Ned"));
            // Its revert button is a picture, named for assistive tools.
            auto* revert = first->findChild<client::RevertButton*>();
            QVERIFY(revert && revert->isVisible());
            QCOMPARE(QAccessible::queryAccessibleInterface(revert)->text(QAccessible::Name),
                     QStringLiteral("Revert changes"));
        } else if (change == QLatin1String("card number")) {
            childOf<QRadioButton>(dialog, "radioButtonManual")->setChecked(true);
            retype(childOf<QLineEdit>(dialog, "manualCardInput"), QStringLiteral("4711"));
        }
        answer = discard ? QMessageBox::Yes : QMessageBox::No;
        if (key)
            QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
        else
            QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        if (change.isEmpty()) {
            QVERIFY(questions.isEmpty());
            QTRY_VERIFY(!dialog.isVisible());
            return;
        }
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().title, QStringLiteral("New user"));
        QCOMPARE(questions.first().text, QStringLiteral("Are you sure you want to discard unsaved changes?"));
        if (discard) {
            QTRY_VERIFY(!dialog.isVisible());
            return;
        }
        // Refused at once: nothing waits on a later turn.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QVERIFY(opened);
    QCOMPARE(screens.stored<db::User>().size(), usersBefore);
}

QTEST_MAIN(tst_AddUserDialog)
#include "tst_AddUserDialog.moc"
