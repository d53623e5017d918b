// The two desk dialogs that read cards one after another, as the operator
// meets them: the recycle desk and the batch card assignment, made by the
// program's rows in the session of the real main window over the in-process
// backend. Cards are read as the card reader hands them over; what counts
// is what the store holds afterwards.
#include "DeskCardReading.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/BatchCardAssignDialog.h"
#include "users/RecycleDialog.h"
#include "users/UsersAndDepartmentsPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "models/EntityModel.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBatchCardAssignDialog.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IRecycleDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <optional>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Function = db::CardTypeFunction;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Write access to the users page and the card list.
const QString& Editor = fixtures::Clerk;
// Read access to both.
const QString Viewer = QStringLiteral("viewer");
// Neither.
const QString Outsider = QStringLiteral("outsider");
// Milliseconds, as the QTRY macros take them. It is an upper bound: a wait ends as soon as its
// condition holds, so only a failing check costs the full ten seconds.
constexpr int Patience = 10000;

// The key is derived from the page's interface type, so what the fixture grants cannot drift from
// the interface it is meant for.
QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

QString cardListKey()
{
    return common::Privilege::of<common::ICardListPage>().getKey();
}

// Gives null both when the dialog has no child called "buttonBox" and when the box lacks that
// standard button. runDialog relies on this to tell a dialog without an OK button from one whose
// button is still disabled.
QPushButton* boxButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// Searches the whole widget tree below the dialog and matches on type and object name together.
// Most callers use the result at once, so the name passed must be the object name the dialog
// really gives that widget.
template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// Must be called while the dialog is open and its OK button enabled. A failed QVERIFY or QTRY
// returns from this helper only, not from the steps that called it, so callers place it last and
// check the store after the dialog has closed.
void acceptAndWait(QDialog& dialog)
{
    QPushButton* ok = boxButton(dialog, QDialogButtonBox::Ok);
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), Patience);
}

// Opens the dialog through the program's row and returns once it has closed.
template <typename I, typename Dialog>
void runDialog(QWidget* context, typename I::Arguments args, std::function<void(Dialog&)> steps)
{
    // Shared rather than a local bool, because the handler keeps its own copy of the pointer and
    // may write through it while exec() is still running further down.
    auto ran = std::make_shared<bool>(false);
    // The steps have to be registered before the dialog opens: exec() below does not return until
    // the dialog closes, so code placed after it would find no dialog to work on.
    inNextDialog<Dialog>(
        [ran, steps](Dialog& dialog) {
            *ran = true;
            steps(dialog);
        },
        [](Dialog& dialog) {
            // Ready means initialized and, where there is an OK button, that it is enabled. A
            // dialog with no OK button counts as ready as soon as it is initialized.
            QPushButton* ok = boxButton(dialog, QDialogButtonBox::Ok);
            return dialog.isInitialized() && (!ok || ok->isEnabled());
        });
    // exec() blocks here while the registered steps run from its event loop. The steps must
    // therefore end by closing the dialog, with OK or Cancel, or this call never comes back.
    client::UIFactory::openDialog<I>(context, args, [](I* dialog) {
        dialog->dialog()->setModal(true);
        dialog->dialog()->exec();
    });
    // Waits for the factory's own list and not just for exec(), so that a test which calls
    // runDialog twice starts its second dialog with none left open.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    // Without this check, a dialog that closed by itself would skip every check inside the steps
    // and the test would still pass.
    QVERIFY2(*ran, "The dialog closed before it was ready");
}

int rows(QWidget& dialog)
{
    return childOf<QTableView>(dialog, "tableView")->model()->rowCount();
}

} // namespace

// The fixtures are members and so live through all tests, while init() and cleanup() only open and
// close the main window. Each test therefore stores its own users and cards, with card numbers
// from a range of its own: 41000 for refusals, 42001 on for recycling, 45001 on for batch
// assignment. A new test should take an unused range.
class tst_CardDeskDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recycleRefusesCardsThatAreNotTakenBack_data();
    void recycleRefusesCardsThatAreNotTakenBack();
    void recycleTakesListedCardsBackAndDeactivatesTheirGuests();
    void recycleWithoutDeactivationKeepsGuestsWhoStillHoldCards();
    void recycleServiceRefusesEmergencyAndOrdinaryCards_data();
    void recycleServiceRefusesEmergencyAndOrdinaryCards();
    void batchAssignHandsCardsOutInTurnAskingBeforeReassigning();
    void batchAssignTellsWhichCardTheServiceRefused();
    void batchAssignOpensFromTheUsersPage();
    void batchAssignWithoutUsersClosesItself();
    void facadesRefuseWithoutThePrivilege_data();
    void facadesRefuseWithoutThePrivilege();

private:
    // Usable only while a main window is open, that is between init() and cleanup().
    QWidget* context() const { return program.mainWindow()->widget(); }
    int storeUser(const QString& name, bool guest = false);
    // A card of the number; no card type when function is empty; owned when ownerId > 0.
    int storeCard(const QString& number, int ownerId, std::optional<Function> function);
    // The card's current owner, 0 for none.
    int ownerOf(int cardId);
    std::optional<Function> functionOf(int cardId);
    std::shared_ptr<db::Card> storedCard(int cardId);
    bool isActive(int userId);
    void present(client::DialogBase& dialog, int cardId);

    // Declared before program, which is constructed from it. Members are built in declaration
    // order and destroyed in reverse, so swapping the two would hand program an object that does
    // not exist yet.
    fixtures::ScreenFixture screens{
        {{usersPageKey(), int(Level::FullAccess)}, {cardListKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // The button given to the next question. The lambda below reads it when a question is asked,
    // not when it is installed, so a test can change it between two cards.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Answers each message box without showing it to anyone and records the request in asked,
    // which the tests read for title, text and count.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
};

void tst_CardDeskDialogs::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    // These two operators serve only the facade tests at the end. The dialog tests all run in the
    // Editor's session that init() opens.
    screens.addOperator(Viewer, {{usersPageKey(), int(Level::ReadAccess)}, {cardListKey(), int(Level::ReadAccess)}});
    screens.addOperator(Outsider, {});
}

void tst_CardDeskDialogs::cleanupTestCase()
{
    program.stop();
}

void tst_CardDeskDialogs::init()
{
    // Tests compare absolute counts such as asked.size() being 1, so questions left from an
    // earlier test or data row would break them. The answer is reset for the same reason, since
    // the batch test switches it to Cancel on the way.
    questions.asked.clear();
    answer = QMessageBox::Ok;
    QVERIFY(program.openMainWindow(Editor));
}

void tst_CardDeskDialogs::cleanup()
{
    // Qt Test calls this after a failed test too, so one failure does not leave its window open
    // for the next test.
    program.closeMainWindow();
}

int tst_CardDeskDialogs::storeUser(const QString& name, bool guest)
{
    backend::StoreEntityService& store = screens.store();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    user->setFirstName(name);
    user->setIsGuest(guest);
    // Users start active, so a later inactive state can only come from the recycling under test.
    user->setIsActive(true);
    auto data = std::make_shared<DataSet>();
    // An entity is filed under the created tag joined with its type name; the relations in
    // storeCard are filed under the bare tag.
    data->addEntities({user}, DataSet::createdTag + db::User::typeName);
    // The save returns, per entity type, a map from the id used in the data set to the stored id.
    // If the user has no entry there, the id it already carries is returned.
    return store.persistDataSet(data).value(db::EntityType::User).value(user->getId(), user->getId());
}

int tst_CardDeskDialogs::storeCard(const QString& number, int ownerId, std::optional<Function> function)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(number);
    // Both ends of the validity are set on purpose: the batch assignment test later expects them
    // to be null, which proves something only if they had values before.
    card->setValidFrom(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    card->setValidTo(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    auto set = std::make_shared<DataSet>();
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    // Each card with a function gets a card type of its own. When a test changes the type of one
    // card, no other test card changes with it.
    if (function) {
        auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
        type->setFunction(*function);
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        // Card first, card type second. Both ids are still those from before the save, which is
        // why the card, its type and the link travel in one data set and are resolved together.
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
            DataSet::createdTag);
    }
    // Here the order is the other way round: the owner is the first key and the card the second.
    // The owner id must be a stored one, as storeUser returns it.
    if (ownerId > 0)
        set->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ownerId, card->getId())},
                          DataSet::createdTag);
    return store.persistDataSet(set).value(db::EntityType::Card).value(card->getId(), card->getId());
}

int tst_CardDeskDialogs::ownerOf(int cardId)
{
    // Asks for the users related to this one card and takes the first. A card that is missing from
    // the store gives 0 just like a card without owner, so a test that needs the card to survive
    // checks storedCard as well.
    const auto owners = screens.storedRelated(db::HandleType::CardUserRelation_UserHandle, {cardId}).value(cardId);
    return owners.isEmpty() ? 0 : owners.first();
}

std::optional<Function> tst_CardDeskDialogs::functionOf(int cardId)
{
    // Two steps: the related card type's id, then the type itself. The result is empty if either
    // is not found, so an empty value means "no usable card type" rather than strictly "no
    // relation".
    const auto types =
        screens.storedRelated(db::HandleType::CardCardTypeRelation_CardTypeHandle, {cardId}).value(cardId);
    if (types.isEmpty())
        return std::nullopt;
    const auto type = std::static_pointer_cast<db::CardType>(
        screens.store().getById(db::EntityType::CardType, types.first(), common::EntityQueryMethod::Current));
    return type ? std::optional<Function>(type->getFunction()) : std::nullopt;
}

std::shared_ptr<db::Card> tst_CardDeskDialogs::storedCard(int cardId)
{
    return std::static_pointer_cast<db::Card>(
        screens.store().getById(db::EntityType::Card, cardId, common::EntityQueryMethod::Current));
}

bool tst_CardDeskDialogs::isActive(int userId)
{
    // Read anew from the store on each call. A user who is not found counts as inactive.
    const auto user = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, userId, common::EntityQueryMethod::Current));
    return user && user->getIsActive();
}

void tst_CardDeskDialogs::present(client::DialogBase& dialog, int cardId)
{
    // On failure QVERIFY leaves this helper only and the calling steps go on; their next check on
    // questions or rows runs against a card that was not read.
    QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), cardId));
}

// -- recycle desk --

void tst_CardDeskDialogs::recycleRefusesCardsThatAreNotTakenBack_data()
{
    QTest::addColumn<bool>("guestOwner");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<int>("function"); // -1: no card type
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString notGuest = QStringLiteral("This card is not a guest card or temporary card!");
    const QString unknown = QStringLiteral("This card is unknown.");
    // The rows cover two different refusals, and even the titles differ ("Can't" against
    // "Cannot"), so both strings must be kept letter for letter. This one is refused because the
    // owner is no guest and the card is not a temporary one.
    QTest::newRow("an employee's ordinary card")
        << false << true << int(Function::UserCard) << "Can't recycle card" << notGuest;
    QTest::newRow("an emergency card") << false << false << int(Function::EmergencyCard) << "Can't recycle card"
                                       << notGuest;
    // A guest owner is not enough: the disaster function outweighs it.
    QTest::newRow("a guest's disaster card")
        << true << true << int(Function::DisasterCard) << "Can't recycle card" << notGuest;
    QTest::newRow("a guest's card without card type") << true << true << -1 << "Cannot recycle card" << unknown;
    // A temporary card is normally taken back, but here there is no owner to take it from, so it
    // is reported as unknown. guestOwner has no effect in a row where owned is false.
    QTest::newRow("a temporary card of nobody")
        << false << false << int(Function::TemporaryCard) << "Cannot recycle card" << unknown;
}

void tst_CardDeskDialogs::recycleRefusesCardsThatAreNotTakenBack()
{
    QFETCH(bool, guestOwner);
    QFETCH(bool, owned);
    QFETCH(int, function);
    QFETCH(QString, title);
    QFETCH(QString, text);
    static int serial = 0;
    const int owner = owned ? storeUser(QStringLiteral("Refused %1").arg(++serial), guestOwner) : 0;
    const int card = storeCard(QString::number(41000 + serial), owner,
                               function < 0 ? std::nullopt : std::optional<Function>(Function(function)));
    runDialog<common::IRecycleDialog, client::RecycleDialog>(context(), {}, [&](client::RecycleDialog& dialog) {
        present(dialog, card);
        // Checked without waiting: the recycle desk is expected to have judged the card by the
        // time present() returns. The batch dialog's tests wait for their questions instead.
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, title);
        QCOMPARE(questions.asked.first().text, text);
        QCOMPARE(rows(dialog), 0);
        // Nothing is listed, so there is nothing to accept; Cancel ends exec() and lets runDialog
        // finish.
        QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(ownerOf(card), owner);
}

// A card read twice is listed once; one dropped from the list can be read
// again. A guest's ordinary card is taken back too.
void tst_CardDeskDialogs::recycleTakesListedCardsBackAndDeactivatesTheirGuests()
{
    const int gia = storeUser(QStringLiteral("Gia"), true);
    // Emil is no guest. His temporary card is recyclable all the same, and he must stay active
    // afterwards although the box for deactivating guests is ticked.
    const int emil = storeUser(QStringLiteral("Emil"));
    const int visitorCard = storeCard(QStringLiteral("42001"), gia, Function::VisitorCard);
    const int guestsOwnCard = storeCard(QStringLiteral("42002"), gia, Function::UserCard);
    const int temporary = storeCard(QStringLiteral("42003"), emil, Function::TemporaryCard);
    runDialog<common::IRecycleDialog, client::RecycleDialog>(context(), {}, [&](client::RecycleDialog& dialog) {
        QCOMPARE(childOf<QLabel>(dialog, "recycleCardsHeader")->text(), QStringLiteral("Recycle cards"));
        // Nobody here may upload at once: the choice is not offered.
        QVERIFY(!childOf<QCheckBox>(dialog, "cbxUploadImmediately")->isVisible());
        QVERIFY(childOf<QCheckBox>(dialog, "deactivateGuestsCheckBox")->isChecked());
        present(dialog, visitorCard);
        present(dialog, temporary);
        // The second reading of the same card must raise one question and leave the list at two
        // rows, not three.
        present(dialog, visitorCard);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Card already recycled"));
        QCOMPARE(questions.asked.first().text, QStringLiteral("This card has already been recycled recently."));
        QCOMPARE(rows(dialog), 2);

        auto* view = childOf<QTableView>(dialog, "tableView");
        auto* listed = qobject_cast<client::core::EntityModel*>(view->model());
        QVERIFY(listed);
        int row = 0;
        // The row is looked up by entity id, so the test does not depend on how the list is
        // sorted. If the card is not listed, row ends at rowCount(), the index is invalid,
        // indexWidget() gives null and the next check fails.
        while (row < listed->rowCount() && listed->getEntity(listed->index(row, 0))->getId() != temporary)
            ++row;
        // Column 5 carries an embedded widget with the button that drops the row.
        QWidget* editor = view->indexWidget(listed->index(row, 5));
        QVERIFY(editor);
        auto* remove = editor->findChild<QAbstractButton*>();
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rows(dialog), 1, Patience);
        // Once dropped, the card must be accepted like a new one: the list goes from one row back
        // to two and no "already recycled" question is added.
        present(dialog, temporary);
        QCOMPARE(rows(dialog), 2);
        present(dialog, guestsOwnCard);
        // This card has the ordinary user function and is accepted only because Gia is a guest;
        // the same function with an employee as owner is refused in the data rows above. On
        // failure the message shows the unexpected question.
        QVERIFY2(questions.asked.size() == 1, qPrintable(questions.asked.last().text));
        QCOMPARE(rows(dialog), 3);
        takeScreenPicture(&dialog, QStringLiteral("recycle-dialog"));
        acceptAndWait(dialog);
    });
    // The store may be written after the dialog has closed, so the first card is waited for. The
    // others are then compared at once, which expects one recycling to release all its cards
    // together.
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf(visitorCard), 0, Patience);
    QCOMPARE(ownerOf(guestsOwnCard), 0);
    QCOMPARE(ownerOf(temporary), 0);
    QVERIFY(!isActive(gia));
    QVERIFY(isActive(emil));
    // Recycling removes the owner, not the card, which must still be found in the store.
    QVERIFY(storedCard(visitorCard));
}

// Unticked, the dialog deactivates nobody; the service still deactivates a
// guest it leaves without any card.
void tst_CardDeskDialogs::recycleWithoutDeactivationKeepsGuestsWhoStillHoldCards()
{
    const int hal = storeUser(QStringLiteral("Hal"), true);
    const int first = storeCard(QStringLiteral("43001"), hal, Function::VisitorCard);
    // Hal holds two cards so that the two halves of the test differ: after the first recycling one
    // card is left and he stays active, after the second none is left and he does not.
    const int second = storeCard(QStringLiteral("43002"), hal, Function::SeasonTicket);
    runDialog<common::IRecycleDialog, client::RecycleDialog>(context(), {}, [&](client::RecycleDialog& dialog) {
        childOf<QCheckBox>(dialog, "deactivateGuestsCheckBox")->setChecked(false);
        present(dialog, first);
        QCOMPARE(rows(dialog), 1);
        acceptAndWait(dialog);
    });
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf(first), 0, Patience);
    QCOMPARE(ownerOf(second), hal);
    QVERIFY(isActive(hal));

    runDialog<common::IRecycleDialog, client::RecycleDialog>(context(), {}, [&](client::RecycleDialog& dialog) {
        childOf<QCheckBox>(dialog, "deactivateGuestsCheckBox")->setChecked(false);
        present(dialog, second);
        acceptAndWait(dialog);
    });
    // The box was unticked again, so this deactivation comes from the service and not from the
    // dialog's choice.
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf(second), 0, Patience);
    QVERIFY(!isActive(hal));
}

void tst_CardDeskDialogs::recycleServiceRefusesEmergencyAndOrdinaryCards_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("guestOwner");
    QTest::addColumn<QString>("refusal");
    // A guest owner would make an ordinary card acceptable, so these two rows show that the card's
    // function is refused regardless of the owner, with a message different from the one for
    // ordinary cards.
    QTest::newRow("a guest's emergency card")
        << int(Function::EmergencyCard) << true << "Emergency and disaster cards are not recycled";
    QTest::newRow("a guest's disaster card")
        << int(Function::DisasterCard) << true << "Emergency and disaster cards are not recycled";
    QTest::newRow("an employee's ordinary card")
        << int(Function::UserCard) << false << "Only guest and temporary cards are recycled";
}

// What the dialog refuses, sent anyway together with a card that may be
// recycled: nothing changes.
void tst_CardDeskDialogs::recycleServiceRefusesEmergencyAndOrdinaryCards()
{
    QFETCH(int, function);
    QFETCH(bool, guestOwner);
    QFETCH(QString, refusal);
    static int serial = 0;
    ++serial;
    const int owner = storeUser(QStringLiteral("Kept %1").arg(serial), guestOwner);
    const int guest = storeUser(QStringLiteral("Guest %1").arg(serial), true);
    // Doubling the serial keeps the pairs apart: row 1 uses 44002 and 44003, row 2 uses 44004 and
    // 44005.
    const int refused = storeCard(QString::number(44000 + serial * 2), owner, Function(function));
    const int fine = storeCard(QString::number(44001 + serial * 2), guest, Function::VisitorCard);
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // The acceptable card is sent first. A service that handled cards one by one would already
    // have released it when it met the refused one, so the owner checks below prove that the call
    // is all or nothing.
    const QString failure = failureOf(
        facade<common::IMonitorAPIService>()->recycleCards({fine, refused}, auth->getCallerContext(), false, nullptr));
    QVERIFY2(failure.contains(refusal), qPrintable(failure));
    QCOMPARE(ownerOf(refused), owner);
    QCOMPARE(ownerOf(fine), guest);
    QVERIFY(isActive(guest));
}

// -- batch card assignment --

void tst_CardDeskDialogs::batchAssignHandsCardsOutInTurnAskingBeforeReassigning()
{
    const int ann = storeUser(QStringLiteral("Ann"));
    const int bob = storeUser(QStringLiteral("Bob"));
    const int dora = storeUser(QStringLiteral("Dora"));
    // Neither owner nor card type: the simplest card to hand out, and it must come out with the
    // user function.
    const int free = storeCard(QStringLiteral("45001"), 0, std::nullopt);
    const int dorasCard = storeCard(QStringLiteral("45002"), dora, Function::TemporaryCard);
    const int emergency = storeCard(QStringLiteral("45003"), 0, Function::EmergencyCard);
    // The order of the ids is the order of handing out: Ann gets the first accepted card, Bob the
    // second.
    runDialog<common::IBatchCardAssignDialog, client::BatchCardAssignDialog>(
        context(), {QList<int>{ann, bob}}, [&](client::BatchCardAssignDialog& dialog) {
            auto* header = childOf<QLabel>(dialog, "headerLabel");
            auto* next = childOf<QLabel>(dialog, "userNameLabel");
            QCOMPARE(header->text(), QStringLiteral("Assigning 2 cards, 2 remaining."));
            QCOMPARE(next->text(), QStringLiteral("Assign next card to: Ann"));

            // An emergency card is refused even though the standing answer is OK, and it does not
            // use up Ann's turn: the header still says 2 remaining.
            present(dialog, emergency);
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
            QCOMPARE(questions.asked.last().title, QStringLiteral("Card issue"));
            QCOMPARE(questions.asked.last().text, QStringLiteral("The card is already used as an Emergency card."));
            QCOMPARE(header->text(), QStringLiteral("Assigning 2 cards, 2 remaining."));

            present(dialog, free);
            QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("Assigning 2 cards, 1 remaining."), Patience);
            QCOMPARE(next->text(), QStringLiteral("Assign next card to: Bob"));
            // Bob is next now, but this card was just given to Ann. The reading must end in a
            // question and must not advance the list, which the header and row checks after the
            // next card confirm.
            present(dialog, free);
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 2, Patience);
            QCOMPARE(questions.asked.last().title, QStringLiteral("Card already assigned"));

            // Set before the card is read, because the answer is taken at the moment the question
            // comes up.
            answer = QMessageBox::Cancel;
            present(dialog, dorasCard);
            QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 3, Patience);
            QCOMPARE(questions.asked.last().title, QStringLiteral("Card already assigned to user"));
            QCOMPARE(questions.asked.last().text,
                     QStringLiteral("This card is already assigned to Dora. It will be reassigned to Bob."));
            QCOMPARE(header->text(), QStringLiteral("Assigning 2 cards, 1 remaining."));
            // Only Ann's assignment is listed; the declined reassignment left no row and Bob is
            // still waiting.
            QCOMPARE(rows(dialog), 1);
            takeScreenPicture(&dialog, QStringLiteral("batch-card-assign-dialog"));

            answer = QMessageBox::Ok;
            // The declined card can be read again. This time the reassignment is confirmed and
            // Bob, the last user, gets it.
            present(dialog, dorasCard);
            QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("Assigning 2 cards, 0 remaining."), Patience);
            QCOMPARE(rows(dialog), 2);
            // With 0 remaining there is nobody to name, and the reader is switched off so that no
            // further card can be taken in.
            QVERIFY(!next->isVisible());
            QVERIFY(!fixtures::cardReader(dialog)->isEnabled());
            acceptAndWait(dialog);
        });
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf(free), ann, Patience);
    QCOMPARE(ownerOf(dorasCard), bob);
    // Both cards end as user cards, from different starts: one had no card type, the other was a
    // temporary card.
    QCOMPARE(functionOf(free), std::optional<Function>(Function::UserCard));
    QCOMPARE(functionOf(dorasCard), std::optional<Function>(Function::UserCard));
    // storeCard gave this card a start and an end, so null values show that the assignment cleared
    // them.
    QVERIFY(storedCard(dorasCard)->getValidFrom().isNull());
    QVERIFY(storedCard(dorasCard)->getValidTo().isNull());
    QCOMPARE(ownerOf(emergency), 0);
    QCOMPARE(functionOf(emergency), std::optional<Function>(Function::EmergencyCard));
}

// A card that a temporary card stands in for keeps its owner: the refusal
// names the card, in the display the operator may see (here none), and
// the dialog stays open with its assignment.
void tst_CardDeskDialogs::batchAssignTellsWhichCardTheServiceRefused()
{
    const int eve = storeUser(QStringLiteral("Eve"));
    const int fred = storeUser(QStringLiteral("Fred"));
    const int replaced = storeCard(QStringLiteral("45501"), fred, Function::UserCard);
    const int standIn = storeCard(QStringLiteral("45502"), fred, Function::TemporaryCard);
    auto link = std::make_shared<DataSet>();
    link->addRelations({RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), standIn, replaced)},
                       DataSet::createdTag);
    screens.store().persistDataSet(link);
    runDialog<common::IBatchCardAssignDialog, client::BatchCardAssignDialog>(
        context(), {QList<int>{eve}}, [&](client::BatchCardAssignDialog& dialog) {
            present(dialog, replaced);
            QTRY_COMPARE_WITH_TIMEOUT(childOf<QLabel>(dialog, "headerLabel")->text(),
                                      QStringLiteral("Assigning 1 cards, 0 remaining."), Patience);
            // Fred already owns the card, so reading it may have raised a question of its own.
            // Clearing the list leaves only what the save brings up.
            questions.asked.clear();
            // Clicked directly instead of through acceptAndWait, which would wait for the dialog
            // to close; here it has to stay open.
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
            QCOMPARE(questions.asked.last().title, QStringLiteral("Card is replaced"));
            QCOMPARE(questions.asked.last().text,
                     QStringLiteral("Cannot change the owner of a replaced card. Card number: ********"));
            QVERIFY(dialog.isVisible());
            QCOMPARE(rows(dialog), 1);
            // The assignment cannot be saved, so Cancel is the way out that lets exec() return.
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        });
    QCOMPARE(ownerOf(replaced), fred);
}

// The page's "Assign cards" on the selected user: the dialog under that
// title, one card, and the user holds it.
void tst_CardDeskDialogs::batchAssignOpensFromTheUsersPage()
{
    const int cyd = storeUser(QStringLiteral("Cyd"));
    const int card = storeCard(QStringLiteral("46001"), 0, std::nullopt);
    // The user and the card are stored first, so that the page finds Cyd when it loads. The window
    // from init() is closed because the page is opened in a new one, which cleanup() then closes.
    program.closeMainWindow();
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(Editor, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    QVERIFY(page);
    auto* members = page->findChild<QTableView*>(QStringLiteral("members"));
    QVERIFY(members);
    const QAbstractItemModel* model = members->model();
    int row = -1;
    // Looks for the name in column 1 and keeps the last match; row stays -1 when no line contains
    // it.
    for (int each = 0; each < model->rowCount(); ++each) {
        if (model->index(each, 1).data().toString().contains(QLatin1String("Cyd")))
            row = each;
    }
    QVERIFY(row >= 0);
    members->selectRow(row);
    QAction* assign = nullptr;
    client::AdditionalToolButton* menu = nullptr;
    // The page may hold several of these buttons, so the one whose menu contains the entry is
    // remembered together with the action.
    for (auto* more : page->findChildren<client::AdditionalToolButton*>()) {
        for (QAction* candidate : more->getPopupMenuActions()) {
            if (candidate->text() == QLatin1String("Assign cards")) {
                assign = candidate;
                menu = more;
            }
        }
    }
    QVERIFY(assign);
    // The entry is chosen from the page's "more" menu, once it is enabled.
    const auto previous = client::AdditionalToolButton::setMenuRunner(
        [assign](QMenu&, const QPoint&) { return assign->isEnabled() ? assign : nullptr; });
    // Puts the previous runner back on every way out, including a failed check that returns early.
    // Otherwise later menus would call a lambda holding an action of a page that is gone.
    const auto restore = qScopeGuard([previous] { client::AdditionalToolButton::setMenuRunner(previous); });
    bool ran = false;
    // runDialog does not fit here, since the page opens the dialog itself and not this test. The
    // handler still has to be in place before the menu is triggered.
    inNextDialog<client::BatchCardAssignDialog>(
        [&](client::BatchCardAssignDialog& dialog) {
            ran = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Assign cards"));
            QCOMPARE(childOf<QLabel>(dialog, "userNameLabel")->text(), QStringLiteral("Assign next card to: Cyd"));
            present(dialog, card);
            QTRY_COMPARE_WITH_TIMEOUT(childOf<QLabel>(dialog, "headerLabel")->text(),
                                      QStringLiteral("Assigning 1 cards, 0 remaining."), Patience);
            QVERIFY(!fixtures::cardReader(dialog)->isEnabled());
            acceptAndWait(dialog);
        },
        [](client::BatchCardAssignDialog& dialog) { return dialog.isInitialized(); });
    // Queued, so the menu and the dialog behind it start from the event loop that the next line
    // runs, not inside this call.
    QMetaObject::invokeMethod(menu, "showPopup", Qt::QueuedConnection);
    // Both conditions are needed: the list of opened dialogs is also empty before the dialog
    // appears, so on its own it would end the wait too early.
    QTRY_VERIFY_WITH_TIMEOUT(ran && client::UIFactory::openedDialogs.isEmpty(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf(card), cyd, Patience);
}

void tst_CardDeskDialogs::batchAssignWithoutUsersClosesItself()
{
    // Starts at -1, which is neither Rejected (0) nor Accepted (1), so the final comparison also
    // shows that exec() really ran and returned.
    int result = -1;
    client::UIFactory::openDialog<common::IBatchCardAssignDialog>(
        context(), {QList<int>()},
        [&result](common::IBatchCardAssignDialog* dialog) { result = dialog->dialog()->exec(); });
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(result, int(QDialog::Rejected));
}

// -- facades --

void tst_CardDeskDialogs::facadesRefuseWithoutThePrivilege_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("refused");
    QTest::newRow("recycle data, no privilege") << Outsider << "getDataForRecycleDialog" << true;
    // Reading the dialogs' data needs no more than read access; the rows for recycling and saving
    // show that the same operator may not change anything.
    QTest::newRow("recycle data, read access") << Viewer << "getDataForRecycleDialog" << false;
    QTest::newRow("batch data, no privilege") << Outsider << "getDataForBatchCardAssignDialog" << true;
    QTest::newRow("batch data, read access") << Viewer << "getDataForBatchCardAssignDialog" << false;
    QTest::newRow("recycling, read access") << Viewer << "recycleCards" << true;
    QTest::newRow("recycling, no privilege") << Outsider << "recycleCards" << true;
    QTest::newRow("batch save, read access") << Viewer << "saveDataForEditUserDialog" << true;
}

void tst_CardDeskDialogs::facadesRefuseWithoutThePrivilege()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, method);
    QFETCH(bool, refused);
    static int serial = 0;
    ++serial;
    const int guest = storeUser(QStringLiteral("Asked %1").arg(serial), true);
    // A guest's visitor card is one that may be recycled, so a refusal here comes from the missing
    // privilege and not from the kind of card.
    const int card = storeCard(QString::number(47000 + serial), guest, Function::VisitorCard);
    // This is the session of the operator named in the row, not the Editor's. The changing calls
    // receive its caller context as an argument; the two that fetch data take none.
    const auto caller = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const auto users = facade<common::IUsersAPIService>();
    QString failure;
    if (method == QLatin1String("getDataForRecycleDialog")) {
        failure = failureOf(users->getDataForRecycleDialog());
    } else if (method == QLatin1String("getDataForBatchCardAssignDialog")) {
        failure = failureOf(users->getDataForBatchCardAssignDialog({guest}));
    } else if (method == QLatin1String("recycleCards")) {
        failure = failureOf(facade<common::IMonitorAPIService>()->recycleCards({card}, caller, false, nullptr));
    } else {
        // The change would take the card away from the guest, so the owner check at the end would
        // notice a save that got through despite the refusal.
        auto changes = std::make_shared<DataSet>();
        changes->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), guest, card)},
                              DataSet::deletedTag + db::CardUserRelation::typeName);
        failure = failureOf(users->saveDataForEditUserDialog(changes, std::nullopt, caller, false, nullptr, false));
    }
    // failureOf gives an empty text when the call succeeds. A refusal is compared whole, code
    // included, so failing for some other reason does not pass as a missing privilege.
    if (refused)
        QCOMPARE(failure, QStringLiteral("-1: Access denied"));
    else
        QCOMPARE(failure, QString());
    // Holds for the permitted rows as well, because those only fetch data.
    QCOMPARE(ownerOf(card), guest);
    QVERIFY(isActive(guest));
}

// Supplies main() with the application object that widgets need. The moc file included after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_CardDeskDialogs)
#include "tst_CardDeskDialogs.moc"
