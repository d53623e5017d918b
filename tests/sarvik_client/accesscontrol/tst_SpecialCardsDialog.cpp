// The special cards dialog as the operator meets it: made by the program's
// row in the session of the real main window over the in-process backend,
// cards handed over as the card reader hands them, and judged by what the
// store holds.
#include "DeskCardReading.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "accesscontrol/SpecialCardsDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/User.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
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
using State = db::CardStatusState;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString& Keeper = fixtures::Clerk;
const QString Watcher = QStringLiteral("watcher");
const QString Rival = QStringLiteral("rival");
const QString Outsider = QStringLiteral("outsider");
// Upper bound in milliseconds for each wait. The waits process events and return as soon as their
// condition holds, so only a failing check uses up the full ten seconds.
constexpr int Patience = 10000;

// The one privilege the operators differ in: the fixture is built with it at full access, the
// watcher gets it at read access, the rival at full access, and the outsider has no entry for it.
QString specialKey()
{
    return common::Privilege::to(common::SpecialPrivilege::PublishJokerCard).getKey();
}

// The name is the widget's object name, so renaming a widget in the dialog has to be followed
// here. The search goes through all descendants and gives null when the name or the type does not
// match.
template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// Null covers two cases, no button box and a box without that button. The read-only test counts on
// the second, because there a missing Save button is as good as a hidden one.
QPushButton* boxButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = childOf<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(which) : nullptr;
}

// The cast succeeds only while the table shows an EntityModel directly. With a proxy model in
// between it would yield null, and the row numbers used below would no longer fit getEntity.
client::core::EntityModel* listed(QWidget& dialog)
{
    return qobject_cast<client::core::EntityModel*>(childOf<QTableView>(dialog, "cardsTableView")->model());
}

QList<int> listedIds(QWidget& dialog)
{
    QList<int> ids;
    auto* model = listed(dialog);
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->getEntity(model->index(row, 0))->getId();
    // Sorted so that the result does not depend on the order in which the table happens to show
    // the cards.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The delete button in the card's row.
QAbstractButton* removeButtonOf(QWidget& dialog, int cardId)
{
    auto* view = childOf<QTableView>(dialog, "cardsTableView");
    auto* model = listed(dialog);
    for (int row = 0; row < model->rowCount(); ++row) {
        // Rows are matched by entity id, since a card's position in the table is not known to the
        // tests.
        if (model->getEntity(model->index(row, 0))->getId() != cardId)
            continue;
        // The widget in the fourth column may be set only after events have been processed, so it
        // is polled for. The assignment inside the condition keeps the pointer found by the last
        // poll; it is still null if time runs out.
        QWidget* editor = nullptr;
        (void)QTest::qWaitFor([&] { return (editor = view->indexWidget(model->index(row, 3))) != nullptr; }, Patience);
        // The cell holds a container widget, not the button itself, so the button is looked up by
        // type among its descendants.
        return editor ? editor->findChild<QAbstractButton*>() : nullptr;
    }
    return nullptr;
}

} // namespace

// All tests share one store and one program, started once, while the main window is opened by each
// test and closed after it. Cards stay in the store from test to test, so each test uses its own
// range of card numbers and checks only for its own ids, never for the total list.
class tst_SpecialCardsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around every test function and, for facadesRefuse, around
    // every data row.
    void init();
    void cleanup();

    void aCardReadBecomesSpecialAndOneIsTakenOutOfService();
    void aDisasterCardTriggersTheChosenPlan();
    void aWatcherSeesTheCardsReadOnly();
    void anotherOperatorsLockIsNamedAndTheLaterSaveWinsFieldByField();
    void facadesRefuse_data();
    void facadesRefuse();

private:
    // Asked for anew on each call, because the main window lives only from openMainWindow to the
    // next cleanup.
    QWidget* context() const { return program.mainWindow()->widget(); }
    // Opens the dialog through the program's row and returns once it has closed.
    void runDialog(std::function<void(client::SpecialCardsDialog&)> steps, bool waitForSave = true);
    // Clicks Save and waits for the dialog to disappear. It does not show that the store has the
    // change, so the tests check that afterwards.
    void save(client::SpecialCardsDialog& dialog);
    int storeUser(const QString& name);
    // Writes a card straight to the store, past the dialog and the service. An owner of 0 means no
    // owner; an empty function or state leaves the card without a card type or a status, which is
    // how the tests make a free card.
    int storeCard(const QString& number, int ownerId, std::optional<Function> function, std::optional<State> state);
    int storePlan(const QString& name);
    // Null when the card has no card type, which is the normal state of a free card before it is
    // saved as special.
    std::shared_ptr<db::CardType> typeOf(int cardId);
    // Empty when the card has no status linked to it or the linked one can't be loaded.
    std::optional<State> stateOf(int cardId);
    // Gives 0 for a card without an owner, matching the value storeCard takes for that.
    int ownerOf(int cardId);
    std::shared_ptr<db::Card> storedCard(int cardId);

    // Must be declared before program, which is constructed from it; members are built in the
    // order of declaration and destroyed in reverse.
    fixtures::ScreenFixture screens{{{specialKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Read each time a box asks, so a test can change it between two clicks, for example No first
    // and Yes afterwards.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Runs once, while the next message box is waiting for its answer. A test uses it to let
    // something happen at exactly that moment.
    std::function<void()> beforeAnswer;
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) {
        // The hook is emptied before it runs, so a further box can't start it a second time. The
        // answer is read only after it, which lets the hook choose the answer to the very box that
        // triggered it.
        if (beforeAnswer)
            std::exchange(beforeAnswer, {})();
        return answer;
    }};
    // Ids of the user and the plan that initTestCase stores; both stay 0 when the backend did not
    // start.
    int ivy = 0;
    int plan = 0;
};

void tst_SpecialCardsDialog::initTestCase()
{
    program.start();
    // Everything below needs a running backend, so nothing is stored without one.
    if (!screens.isStarted())
        return;
    screens.addOperator(Watcher, {{specialKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{specialKey(), int(Level::FullAccess)}});
    screens.addOperator(Outsider, {});
    ivy = storeUser(QStringLiteral("Ivy"));
    plan = storePlan(QStringLiteral("Flood"));
}

void tst_SpecialCardsDialog::cleanupTestCase()
{
    program.stop();
}

void tst_SpecialCardsDialog::init()
{
    // Tests count the boxes asked and look at the first one, so the boxes of an earlier test must
    // not remain in the list.
    questions.asked.clear();
    answer = QMessageBox::Yes;
    beforeAnswer = {};
}

void tst_SpecialCardsDialog::cleanup()
{
    // Called after a failed test too, so the next one can open a main window for a different
    // operator.
    program.closeMainWindow();
}

// The steps are registered before the dialog is opened, because exec() blocks until the dialog
// closes and they have to run inside its event loop. They must therefore close the dialog
// themselves, by saving or cancelling. A failing check inside them leaves only the steps, not the
// test that called runDialog.
void tst_SpecialCardsDialog::runDialog(std::function<void(client::SpecialCardsDialog&)> steps, bool waitForSave)
{
    // Shared, so the flag stays valid for the callback however long that is kept. It is set before
    // the steps start, so a check that fails halfway still counts as having run.
    auto ran = std::make_shared<bool>(false);
    inNextDialog<client::SpecialCardsDialog>(
        [ran, steps](client::SpecialCardsDialog& dialog) {
            *ran = true;
            steps(dialog);
        },
        [waitForSave](client::SpecialCardsDialog& dialog) {
            // Decides when the steps may begin: the dialog has finished initialising and, unless
            // told otherwise, Save is enabled. The watcher's test passes false, as it expects no
            // usable Save button and would otherwise wait in vain.
            QPushButton* saveButton = boxButton(dialog, QDialogButtonBox::Save);
            return dialog.isInitialized() && (!waitForSave || (saveButton && saveButton->isEnabled()));
        });
    client::UIFactory::openDialog<common::ISpecialCardsDialog>(context(), {QMap<QString, QVariant>()},
                                                               [](common::ISpecialCardsDialog* dialog) {
                                                                   dialog->dialog()->setModal(true);
                                                                   dialog->dialog()->exec();
                                                               });
    // Both conditions are needed: an empty list of open dialogs alone would also be true before
    // the dialog had appeared.
    QTRY_VERIFY_WITH_TIMEOUT(*ran && client::UIFactory::openedDialogs.isEmpty(), Patience);
}

void tst_SpecialCardsDialog::save(client::SpecialCardsDialog& dialog)
{
    QPushButton* saveButton = boxButton(dialog, QDialogButtonBox::Save);
    QVERIFY(saveButton);
    QTest::mouseClick(saveButton, Qt::LeftButton);
    // Closing is waited for rather than expected at once, since the click may only start the save.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), Patience);
}

int tst_SpecialCardsDialog::storeUser(const QString& name)
{
    backend::StoreEntityService& store = screens.store();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    user->setFirstName(name);
    auto data = std::make_shared<DataSet>();
    data->addEntities({user}, DataSet::createdTag + db::User::typeName);
    // Persisting returns, per entity type, a map from the id used in the data set to the stored
    // one. If it maps 7 to 12, a user created with id 7 is returned as 12; without an entry the
    // entity's own id is used.
    return store.persistDataSet(data).value(db::EntityType::User).value(user->getId(), user->getId());
}

int tst_SpecialCardsDialog::storePlan(const QString& name)
{
    backend::StoreEntityService& store = screens.store();
    auto disasterPlan = std::static_pointer_cast<db::DisasterPlan>(store.create(db::EntityType::DisasterPlan));
    disasterPlan->setName(name);
    auto data = std::make_shared<DataSet>();
    // The tag is made of the created prefix and the type name, and tells the store to treat the
    // plan as new.
    data->addEntities({disasterPlan}, DataSet::createdTag + db::DisasterPlan::typeName);
    return store.persistDataSet(data)
        .value(db::EntityType::DisasterPlan)
        .value(disasterPlan->getId(), disasterPlan->getId());
}

int tst_SpecialCardsDialog::storeCard(const QString& number, int ownerId, std::optional<Function> function,
                                      std::optional<State> state)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(number);
    // Card, type, status and their relations travel in one data set, so the relations can refer to
    // the ids given by create() before anything is stored.
    auto set = std::make_shared<DataSet>();
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    // Without a function no card type is created at all, which differs from a card whose type is
    // UserCard.
    if (function) {
        auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
        type->setFunction(*function);
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
            DataSet::createdTag);
    }
    if (state) {
        auto status = std::static_pointer_cast<db::CardStatus>(store.create(db::EntityType::CardStatus));
        status->setState(*state);
        set->addEntities({status}, DataSet::createdTag + db::CardStatus::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId())},
            DataSet::createdTag);
    }
    // The key order differs from the relations above: here the owner comes first and the card
    // second.
    if (ownerId > 0)
        set->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ownerId, card->getId())},
                          DataSet::createdTag);
    return store.persistDataSet(set).value(db::EntityType::Card).value(card->getId(), card->getId());
}

std::shared_ptr<db::CardType> tst_SpecialCardsDialog::typeOf(int cardId)
{
    // The answer is keyed by the ids asked for, so a card without a type yields an empty list
    // here.
    const auto types =
        screens.storedRelated(db::HandleType::CardCardTypeRelation_CardTypeHandle, {cardId}).value(cardId);
    // Only the first type is looked at; a card is expected to have a single one.
    return types.isEmpty() ? nullptr
                           : std::static_pointer_cast<db::CardType>(screens.store().getById(
                               db::EntityType::CardType, types.first(), common::EntityQueryMethod::Current));
}

std::optional<State> tst_SpecialCardsDialog::stateOf(int cardId)
{
    const auto statuses =
        screens.storedRelated(db::HandleType::CardStatusRelation_StatusHandle, {cardId}).value(cardId);
    // No status is reported as empty rather than as some state, so a comparison with any real
    // state fails.
    if (statuses.isEmpty())
        return std::nullopt;
    const auto status = std::static_pointer_cast<db::CardStatus>(
        screens.store().getById(db::EntityType::CardStatus, statuses.first(), common::EntityQueryMethod::Current));
    return status ? std::optional<State>(status->getState()) : std::nullopt;
}

int tst_SpecialCardsDialog::ownerOf(int cardId)
{
    const auto owners = screens.storedRelated(db::HandleType::CardUserRelation_UserHandle, {cardId}).value(cardId);
    return owners.isEmpty() ? 0 : owners.first();
}

std::shared_ptr<db::Card> tst_SpecialCardsDialog::storedCard(int cardId)
{
    return std::static_pointer_cast<db::Card>(
        screens.store().getById(db::EntityType::Card, cardId, common::EntityQueryMethod::Current));
}

// A free card becomes an emergency card; Ivy's card is refused; a listed
// one taken out of service stays in the system as an unused card.
void tst_SpecialCardsDialog::aCardReadBecomesSpecialAndOneIsTakenOutOfService()
{
    // All three cards are stored before the dialog opens, so that it finds them when it loads: one
    // already special, one free and one that belongs to Ivy.
    const int emergency = storeCard(QStringLiteral("61001"), 0, Function::EmergencyCard, State::Active);
    const int free = storeCard(QStringLiteral("61002"), 0, std::nullopt, std::nullopt);
    const int ivysCard = storeCard(QStringLiteral("61003"), ivy, Function::UserCard, State::Active);
    QVERIFY(program.openMainWindow(Keeper));
    runDialog([&](client::SpecialCardsDialog& dialog) {
        QVERIFY(listedIds(dialog).contains(emergency));
        auto* types = childOf<QComboBox>(dialog, "cardTypeComboBox");
        // The test never picks a type, so the free card becomes what the first entry stands for.
        // If the order of the entries changed, the checks at the end would have to change too.
        QCOMPARE(types->itemText(0), QStringLiteral("Emergency card"));
        QVERIFY(!childOf<QComboBox>(dialog, "cbDisasterPlan")->isVisible());

        // True means that the reader handed the card over, not that the dialog accepted it. This
        // card is refused and the call still succeeds.
        QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), ivysCard));
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.last().title, QStringLiteral("Card issue"));
        QCOMPARE(questions.asked.last().text,
                 QStringLiteral("The card is already assigned to Ivy. It can not be used as an "
                                "emergency card. Please delete it first."));
        QCOMPARE(childOf<QLabel>(dialog, "validationLabel")->text(),
                 QStringLiteral("The card is already assigned to Ivy."));
        QVERIFY(!listedIds(dialog).contains(ivysCard));

        // The card shows up in the list at once, before anything has been saved.
        QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), free));
        QVERIFY(listedIds(dialog).contains(free));
        takeScreenPicture(&dialog, QStringLiteral("special-cards-dialog"));
        // Read again, it is special already.
        QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), free));
        QCOMPARE(questions.asked.last().text, QStringLiteral("The card is already used as a special card."));

        // The deletion is declined first, to show that the card stays listed, and then confirmed
        // with a second click on the same row.
        answer = QMessageBox::No;
        QAbstractButton* remove = removeButtonOf(dialog, emergency);
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(questions.asked.last().text,
                 QStringLiteral("Card will be deleted. Are you sure you want to continue?"));
        QVERIFY(listedIds(dialog).contains(emergency));
        answer = QMessageBox::Yes;
        // The button is looked up again instead of reusing the earlier pointer, as the table may
        // have replaced its cell widgets meanwhile.
        QTest::mouseClick(removeButtonOf(dialog, emergency), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!listedIds(dialog).contains(emergency), Patience);
        save(dialog);
    });
    // Polled, because the dialog may have closed before the store shows the new type. The null
    // check comes first, as the card has no type until then.
    QTRY_VERIFY_WITH_TIMEOUT(typeOf(free) && typeOf(free)->getFunction() == Function::EmergencyCard, Patience);
    QVERIFY(stateOf(free) == State::Active);
    // storeCard sets no valid-from.
    QVERIFY(storedCard(free)->getValidFrom().isValid());
    QVERIFY(storedCard(emergency));
    // Taking the card out of service turned its type from EmergencyCard to UserCard and its state
    // from Active to Unused; the card itself is still stored.
    QVERIFY(typeOf(emergency)->getFunction() == Function::UserCard);
    QVERIFY(stateOf(emergency) == State::Unused);
    // The refused card keeps both its owner and its type, so the refusal left no trace in the
    // store.
    QCOMPARE(ownerOf(ivysCard), ivy);
    QVERIFY(typeOf(ivysCard)->getFunction() == Function::UserCard);
}

void tst_SpecialCardsDialog::aDisasterCardTriggersTheChosenPlan()
{
    const int card = storeCard(QStringLiteral("62001"), 0, std::nullopt, std::nullopt);
    QVERIFY(program.openMainWindow(Keeper));
    runDialog([&](client::SpecialCardsDialog& dialog) {
        auto* types = childOf<QComboBox>(dialog, "cardTypeComboBox");
        // Found by the function stored as item data, not by the visible text; findData gives -1
        // when there is no such entry.
        const int disaster = types->findData(int(Function::DisasterCard));
        QVERIFY(disaster >= 0);
        // Type and plan are chosen before the card is handed over, so that both are set when the
        // dialog lists it. Choosing the disaster type is also what makes the plan box visible.
        types->setCurrentIndex(disaster);
        auto* plans = childOf<QComboBox>(dialog, "cbDisasterPlan");
        QVERIFY(plans->isVisible());
        plans->setCurrentIndex(plans->findData(plan));
        QVERIFY(fixtures::presentStoredCard(dialog, screens.store(), card));
        auto* model = listed(dialog);
        int row = 0;
        while (model->getEntity(model->index(row, 0))->getId() != card)
            ++row;
        // The second column describes the use of the card and includes the plan's name, so a wrong
        // plan would already show here, before saving.
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Disaster card for Flood"));
        save(dialog);
    });
    QTRY_VERIFY_WITH_TIMEOUT(typeOf(card) && typeOf(card)->getFunction() == Function::DisasterCard, Patience);
    // The plan is linked to the card's type and not to the card, so the query takes the id of the
    // type.
    const auto triggered = screens.storedRelated(
        db::HandleType::DisasterPlansSpecialCardsRelation_DisasterPlanToTriggerHandle, {typeOf(card)->getId()});
    QCOMPARE(triggered.value(typeOf(card)->getId()), QList<int>{plan});
}

void tst_SpecialCardsDialog::aWatcherSeesTheCardsReadOnly()
{
    const int emergency = storeCard(QStringLiteral("63001"), 0, Function::EmergencyCard, State::Active);
    QVERIFY(program.openMainWindow(Watcher));
    runDialog(
        [&](client::SpecialCardsDialog& dialog) {
            QVERIFY(listedIds(dialog).contains(emergency));
            // An absent button and a hidden one are both accepted.
            QVERIFY(!boxButton(dialog, QDialogButtonBox::Save)
                    || !boxButton(dialog, QDialogButtonBox::Save)->isVisible());
            QVERIFY(!fixtures::cardReader(dialog)->isEnabled());
            QVERIFY(!childOf<QComboBox>(dialog, "cardTypeComboBox")->isEnabled());
            QVERIFY2(childOf<QLabel>(dialog, "validationLabel")->text().startsWith(QLatin1String("Read-only")),
                     qPrintable(childOf<QLabel>(dialog, "validationLabel")->text()));
            // The disabled reader takes no card, and a card handed over
            // anyway changes nothing.
            const int before = listed(dialog)->rowCount();
            // Stored while the dialog is open, so it can't have been among the cards the dialog
            // loaded.
            const int free = storeCard(QStringLiteral("63002"), 0, std::nullopt, std::nullopt);
            QVERIFY(!fixtures::presentStoredCard(dialog, screens.store(), free));
            // The signal is emitted directly, going round the disabled reader, to show that the
            // dialog itself ignores the card and not just the widget in front of it.
            emit fixtures::cardReader(dialog)->onCardSelected(storedCard(free));
            QCOMPARE(listed(dialog)->rowCount(), before);
            QVERIFY(childOf<QLabel>(dialog, "validationLabel")->text().startsWith(QLatin1String("Read-only")));
            // The dialog runs modally and this operator can't save, so Cancel is what ends
            // runDialog.
            QTest::mouseClick(boxButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        },
        false);
    // Checked without waiting, since no change to the store is expected.
    QVERIFY(typeOf(emergency)->getFunction() == Function::EmergencyCard);
}

// The rival holds the card set while he saves the valid-to of a listed
// card; told who he is, the operator retries, takes the card out of
// service and saves: the rival's field stays, the operator's change lands.
void tst_SpecialCardsDialog::anotherOperatorsLockIsNamedAndTheLaterSaveWinsFieldByField()
{
    const int card = storeCard(QStringLiteral("64001"), 0, Function::EmergencyCard, State::Active);
    // Given in UTC and compared in UTC at the end, so the result does not depend on the time zone
    // of the machine.
    const QDateTime until(QDate(2030, 5, 1), QTime(12, 0), Qt::UTC);
    QVERIFY(program.openMainWindow(Keeper));
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    // The lock covers the set of cards as a whole rather than a single card, so it stands in the
    // operator's way whichever card he wants to change.
    const QMap<common::LockableResource, common::ResourceLockType> cardsLocked{
        {{common::LockableResource::EntitySetKind, db::EntityType::Card, -1}, common::ResourceLockType::Write}};
    const auto locks = facade<common::IResourceLockService>();
    // The lock has to be held before the dialog is opened, otherwise no box would name the rival
    // and the hook below would not run in time.
    QVERIFY(resultOf(locks->acquireLocks(cardsLocked, rival)));
    // A successful save makes this string empty, so the starting text tells a hook that never ran
    // from one that saved.
    QString rivalsSave = QStringLiteral("not saved");
    // Runs inside the box that names the rival. The order matters: he saves while he still holds
    // the lock, then releases it, and only then is Retry answered, so the retry finds the cards
    // free.
    beforeAnswer = [&] {
        auto stored = storedCard(card);
        stored->setValidTo(until);
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({stored}, DataSet::updatedTag + db::Card::typeName);
        rivalsSave = failureOf(
            facade<common::IAccessControlAPIService>()->saveDataForSpecialCardsDialog(changes, rival, false, nullptr));
        failureOf(locks->releaseLocks(cardsLocked, rival));
        answer = QMessageBox::Retry;
    };
    runDialog([&](client::SpecialCardsDialog& dialog) {
        // The steps start only once Save is enabled, thus after the retry, so the box about the
        // lock must already be in the list.
        QVERIFY(!questions.asked.isEmpty());
        QVERIFY2(questions.asked.first().text.contains(Rival), qPrintable(questions.asked.first().text));
        QCOMPARE(rivalsSave, QString());
        // The hook left the answer at Retry; the deletion question needs a Yes.
        answer = QMessageBox::Yes;
        QTest::mouseClick(removeButtonOf(dialog, card), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!listedIds(dialog).contains(card), Patience);
        save(dialog);
    });
    QTRY_VERIFY_WITH_TIMEOUT(stateOf(card) == State::Unused, Patience);
    QVERIFY(typeOf(card)->getFunction() == Function::UserCard);
    // The operator's save changed type and state without writing back an old valid-to over the
    // rival's.
    QCOMPARE(storedCard(card)->getValidTo().toUTC(), until);
}

// Each row names the operator, the kind of request and a part of the expected failure text; an
// empty failure means the call must succeed. In the rows with Keeper the operator has full access,
// so the refusal comes from the content and not from a missing privilege.
void tst_SpecialCardsDialog::facadesRefuse_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("failure");
    QTest::newRow("reading, no privilege") << Outsider << QStringLiteral("read") << QStringLiteral("-1: Access denied");
    QTest::newRow("reading, read access") << Watcher << QStringLiteral("read") << QString();
    QTest::newRow("saving, read access") << Watcher << QStringLiteral("special") << QStringLiteral("-1: Access denied");
    QTest::newRow("saving, no privilege")
        << Outsider << QStringLiteral("special") << QStringLiteral("-1: Access denied");
    QTest::newRow("an owned card made special")
        << Keeper << QStringLiteral("owned") << QStringLiteral("The card is already assigned to Ivy.");
    QTest::newRow("an owner given") << Keeper << QStringLiteral("owner")
                                    << QStringLiteral(
                                           "Only special cards with their card types and statuses can be saved here.");
}

// What the dialog would send, sent anyway: refused, nothing stored.
void tst_SpecialCardsDialog::facadesRefuse()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, request);
    QFETCH(QString, failure);
    // Counts the rows, because this function runs once per row against the same store. The first
    // row uses the numbers 65002 and 65003, the second 65004 and 65005, so no number comes twice.
    static int serial = 0;
    ++serial;
    const int free = storeCard(QString::number(65000 + serial * 2), 0, std::nullopt, std::nullopt);
    const int owned = storeCard(QString::number(65001 + serial * 2), ivy, Function::UserCard, std::nullopt);
    const auto caller = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const auto service = facade<common::IAccessControlAPIService>();
    QString answered;
    if (request == QLatin1String("read")) {
        answered = failureOf(service->getDataForSpecialCardsDialog(caller));
    } else {
        // Only "special" aims at the free card. Both "owned" and "owner" try to turn Ivy's card
        // into an emergency card.
        const int target = request == QLatin1String("special") ? free : owned;
        auto type = std::static_pointer_cast<db::CardType>(screens.store().create(db::EntityType::CardType));
        type->setFunction(Function::EmergencyCard);
        auto changes = std::make_shared<DataSet>();
        changes->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        changes->addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), target, type->getId())},
                              DataSet::createdTag + db::CardCardTypeRelation::typeName);
        // Adds an owner for the free card on top of the new type for Ivy's card. The expected
        // answer is then the one about what may be saved here, not the one about the card being
        // assigned.
        if (request == QLatin1String("owner"))
            changes->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ivy, free)},
                                  DataSet::createdTag + db::CardUserRelation::typeName);
        answered = failureOf(service->saveDataForSpecialCardsDialog(changes, caller, false, nullptr));
    }
    // An empty text is contained in every string, so expected success needs an exact comparison of
    // its own.
    if (failure.isEmpty())
        QCOMPARE(answered, QString());
    else
        QVERIFY2(answered.contains(failure), qPrintable(answered));
    // Checked for every row, including the permitted read: the free card still has neither type
    // nor owner, and Ivy's card is still her user card.
    QVERIFY(!typeOf(free));
    QCOMPARE(ownerOf(free), 0);
    QVERIFY(typeOf(owned)->getFunction() == Function::UserCard);
    QCOMPARE(ownerOf(owned), ivy);
}

// Supplies main() with an application object that can show widgets. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_SpecialCardsDialog)
#include "tst_SpecialCardsDialog.moc"
