/*
 * Fills the store once, then lets tests drive the user dialog with real key and mouse events and
 * read the result back from the store. A dialog is reached in two ways: created directly over an
 * operator's main window, or opened by the users page's own button, where the test's steps run
 * while the dialog is modal. Both ways share windowOperator, which names whose main window is open
 * and must change together with that window. Loading and saving go on in the background, so the
 * methods poll for a visible sign of completion for up to Patience milliseconds. The start method
 * comes first, with begin and end around each test.
 */
#include "AddUserDialogFixture.h"

#include "NextDialog.h"
#include "helpers/uihelper.h"
#include "text/AsyncMessageBox.h"
#include "users/UsersAndDepartmentsPage.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <utility>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace adduserdialog {

QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// Key events go through the field's validator and emit textEdited, which setText would not do. The
// deletion is a key press of its own, so an empty text leaves the field empty.
void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Gives nullptr when the dialog has no button box yet or the box lacks that button, so callers can
// poll with it while the dialog is being built.
QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = childOf<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(which) : nullptr;
}

// Data the combo box does not offer gives index -1, which clears the selection rather than failing
// here.
void selectData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// The window must have been shown, since windowHandle() is null before the native window exists.
// The point is mapped to window coordinates: a widget of 40 by 20 pixels at (100, 50) has its
// centre at (19, 9) and is clicked at (119, 59).
void clickAsTheMouse(QWidget* widget)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// Text must stay within Latin-1; toLatin1 turns other characters into 0.
void typeIntoWindow(QWidget* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

void AddUserDialogFixture::start()
{
    program.start();
    // The store and the operators below need the started screens, so nothing is stored without
    // them.
    if (!screens.isStarted())
        return;
    // Reader may only look at the users page, while Rival has the same full access to it as
    // Editor.
    screens.addOperator(Reader, {{usersPageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{usersPageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});

    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // The entity type passed to create must match the cast, because static_pointer_cast does not
    // check it.
    auto officeDepartment = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    officeDepartment->setName(QStringLiteral("Office"));
    auto labDepartment = std::static_pointer_cast<db::Department>(store.create(db::EntityType::Department));
    labDepartment->setName(QStringLiteral("Lab"));
    auto day = std::static_pointer_cast<db::AccessGroup>(store.create(db::EntityType::AccessGroup));
    day->setName(QStringLiteral("Day"));
    // Both users share PIN, phone and start date; they differ in name, number and in what is added
    // to one of them below.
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
    // Ann becomes a member of Office; Bob has no department but carries an e-mail address and an
    // external ID, so together they cover both states of these fields.
    auto annUser = newUser(QStringLiteral("Ann"), QStringLiteral("Able"), 41);
    auto bobUser = newUser(QStringLiteral("Bob"), QStringLiteral("Baker"), 42);
    bobUser->setEmail(QStringLiteral("bob@example.com"));
    bobUser->setExternalId(QStringLiteral("EXT-42"));
    set->addEntities({officeDepartment, labDepartment}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({day}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({annUser, bobUser}, DataSet::createdTag + db::User::typeName);
    // The hierarchy is stored from both ends, with the keys swapped: Office to Lab as its
    // subdepartment, Lab to Office as its parent. Changing one relation without the other would
    // make the two directions disagree.
    set->addRelations({RelationWithKeys(std::make_shared<db::DepartmentSubDepartmentsRelation>(),
                                        officeDepartment->getId(), labDepartment->getId()),
                       RelationWithKeys(std::make_shared<db::DepartmentParentRelation>(), labDepartment->getId(),
                                        officeDepartment->getId())},
                      DataSet::createdTag);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), annUser->getId(), officeDepartment->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
    // The ids are read once the set has been persisted, and tests refer to the stored entities by
    // them.
    office = officeDepartment->getId();
    lab = labDepartment->getId();
    dayGroup = day->getId();
    ann = annUser->getId();
    bob = bobUser->getId();
}

void AddUserDialogFixture::stop()
{
    program.stop();
}

void AddUserDialogFixture::begin()
{
    // Undoes what the previous test set. A hook it left unused would otherwise fire at this test's
    // first message box.
    questions.asked.clear();
    answer = QMessageBox::Yes;
    beforeAnswer = nullptr;
}

void AddUserDialogFixture::end()
{
    program.closeMainWindow();
    // Cleared together with the window; otherwise openWindow would take the closed window for an
    // open one.
    windowOperator.clear();
}

bool AddUserDialogFixture::openWindow(const QString& operatorName)
{
    // A window already open for this operator is reused, so several dialogs in one test can share
    // it.
    if (windowOperator == operatorName)
        return true;
    program.closeMainWindow();
    if (!program.openMainWindow(operatorName))
        return false;
    windowOperator = operatorName;
    return true;
}

// Gives nullptr when the window does not open, the dialog is of another class, its loading fails
// or its button is not enabled in time. Loading goes on after initialize, so the wait needs a
// running event loop.
std::unique_ptr<client::AddUserDialogVexa> AddUserDialogFixture::openDialog(const QString& operatorName, int userId,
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
    // The order of checks matters: a dialog that deleted itself must not be touched, so alive
    // comes first. The button is looked up on every poll, as it may not exist at the start.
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
        // The dialog has already been deleted, so ownership is given up without a delete; letting
        // the pointer run out of scope would delete it twice.
        dialog.release();
        return nullptr;
    }
    // On a timeout the dialog still exists and is destroyed here with its pointer.
    return ready ? std::move(dialog) : nullptr;
}

// Success is the dialog's Accepted result, not the click itself: a disabled button ignores the
// click and the wait then times out.
bool AddUserDialogFixture::save(client::AddUserDialogVexa& dialog)
{
    QPushButton* saveButton = button(dialog, QDialogButtonBox::Save);
    if (!saveButton)
        return false;
    QTest::mouseClick(saveButton, Qt::LeftButton);
    if (QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; }, Patience))
        return true;
    // The validation text and the message boxes kept since begin are logged, so a failed test
    // shows what held the save back.
    qWarning() << "Not saved:" << childOf<QLabel>(dialog, "validationLabel")->text();
    for (const auto& question : qAsConst(questions.asked))
        qWarning() << question.title << question.text;
    return false;
}

// Returns the first match, so users a test looks up this way need distinct first names.
std::shared_ptr<db::User> AddUserDialogFixture::storedUser(const QString& firstName)
{
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getFirstName() == firstName)
            return user;
    }
    return nullptr;
}

// An owner without related entities gives an empty list.
QList<int> AddUserDialogFixture::storedIds(db::HandleType handle, int ownerId)
{
    return screens.storedRelated(handle, {ownerId}).value(ownerId);
}

int AddUserDialogFixture::storeUser(const QString& firstName)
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

// Creates a card type of its own for the card, so changing the function of one card's type leaves
// other cards alone.
std::shared_ptr<db::Card> AddUserDialogFixture::storeCard(const QString& number, int ownerId,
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
    // An ownerId of 0 leaves the card without an owner. The user's key comes first in this
    // relation and the card's second.
    if (ownerId > 0)
        set->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ownerId, card->getId())},
                          DataSet::createdTag);
    store.persistDataSet(set);
    return card;
}

// The reader list fills after the dialog is built, hence the wait for the entry whose data is 1.
// True means that the dialog's tasks have ended, not that a card was read.
bool AddUserDialogFixture::readAtTheDesk(client::AddUserDialogVexa& dialog)
{
    auto* readers = childOf<QComboBox>(dialog, "readerComboBox");
    if (!readers || !QTest::qWaitFor([&] { return readers->findData(1) >= 0; }, Patience))
        return false;
    childOf<QRadioButton>(dialog, "radioButtonReader")->setChecked(true);
    readers->setCurrentIndex(readers->findData(1));
    QTest::mouseClick(childOf<QPushButton>(dialog, "readButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !dialog.hasPendingManagedTask(); }, Patience);
}

bool AddUserDialogFixture::inNewUserDialogOfThePage(const std::function<void(client::AddUserDialogVexa&)>& steps)
{
    // Starts from a closed window, because the page is opened together with a main window of its
    // own.
    program.closeMainWindow();
    windowOperator.clear();
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(Editor, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    if (!page)
        return false;
    // Recorded so that a later openWindow for Editor reuses this window.
    windowOperator = Editor;
    QWidget* frame = program.mainWindow()->widget();
    frame->show();
    // The click below goes to the native window, which has to be on screen to take it.
    if (!QTest::qWaitForWindowExposed(frame))
        return false;
    auto* wrapper = page->findChild<QFrame*>(QStringLiteral("tableToolbarWrapper"));
    auto* bar = wrapper ? wrapper->findChild<client::SmartToolBar*>() : nullptr;
    QToolButton* newUser = bar ? bar->getToolButton(client::uihelper::Add) : nullptr;
    if (!newUser || !QTest::qWaitFor([newUser] { return newUser->isVisible() && newUser->isEnabled(); }, Patience))
        return false;
    bool ran = false;
    // Arranged before the click, because the modal dialog runs its own event loop and the click
    // may not return until it closes. The first function runs the steps, the second tells when the
    // dialog is ready for them.
    inNextDialog<client::AddUserDialogVexa>(
        [&](client::AddUserDialogVexa& dialog) {
            ran = true;
            // The steps may close the dialog or cause its deletion, so it is checked through a
            // guarded pointer afterwards.
            const QPointer<client::AddUserDialogVexa> alive(&dialog);
            steps(dialog);
            if (alive && alive->isVisible()) {
                // The steps may have left another answer; Yes confirms a question raised while the
                // dialog is being rejected.
                answer = QMessageBox::Yes;
                alive->reject();
            }
        },
        [](client::AddUserDialogVexa& dialog) {
            auto* save = button(dialog, QDialogButtonBox::Save);
            auto* formats = childOf<QComboBox>(dialog, "inputFormatComboBox");
            // A filled format list shows that the card panel is built. The wait for exposure
            // stands last, so it is reached only when the cheaper checks hold.
            return dialog.isInitialized() && save && save->isEnabled() && formats && formats->count() > 0
                && QTest::qWaitForWindowExposed(&dialog);
        });
    clickAsTheMouse(newUser);
    // Tells whether the steps ran; what they found is for the test's own checks.
    return QTest::qWaitFor([&ran] { return ran; }, Patience);
}

} // namespace adduserdialog
