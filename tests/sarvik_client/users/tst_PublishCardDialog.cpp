// The publish card dialog as the operator meets it: made by the program's row
// in the session of the real main window over the in-process backend, a card
// typed into the card reader or "read" by its own signal, and judged by what
// the store holds.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/PublishCardDialog.h"

#include "text/AsyncMessageBox.h"
#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/CurrentCardRow.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IPublishCardDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeTicketRulesRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QMutex>
#include <QtTest>

#include <functional>
#include <memory>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Context = common::IPublishCardDialog::PublishContext;

namespace {

// Milliseconds, the upper limit for each wait on the dialog or the store; the waits end as soon as
// their condition holds.
constexpr int Patience = 10000;
const QString LongName = QString(60, QLatin1Char('L'));

// Makes the key from the page's name alone, so the page's interface needn't be included here.
QString pageKey(const char* page)
{
    return common::Privilege::fromKey(QLatin1String(page)).getKey();
}

// Null when the dialog has no such child. Many callers use the result at once, so a renamed widget
// shows up as a crash here, not as a failed comparison.
template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// Null while the dialog has no button box; ready() takes that as "form not built yet".
QPushButton* saveButton(QWidget& dialog)
{
    auto* box = childOf<QDialogButtonBox>(dialog, "buttonBox");
    return box ? box->button(QDialogButtonBox::Save) : nullptr;
}

QString validation(QWidget& dialog)
{
    return childOf<QLabel>(dialog, "validationLabel")->text();
}

// A card as the card reader hands it over: a number no store holds yet.
std::shared_ptr<db::Card> readCard(const QString& number)
{
    // Made outside the store, with id 0, so the save has to create it.
    auto card = std::make_shared<db::Card>(false, nullptr, 0);
    card->setNumber(number);
    return card;
}

// Emits the reader's own signal, bypassing its input and the backend's lookup. Callers check the
// rows or the message box straight after it, so the dialog must have reacted by the time it
// returns. A failed QVERIFY leaves this helper, not the calling test.
void present(QWidget& dialog, const std::shared_ptr<db::Card>& card)
{
    auto* reader = dialog.findChild<client::CardSelectorWidget*>();
    QVERIFY(reader);
    emit reader->onCardSelected(card);
}

// A card number typed into the card reader and added with its button: the
// reader asks the backend for the card, as the operator's typing does.
void typeCard(QWidget& dialog, quint64 number)
{
    auto* reader = dialog.findChild<client::CardSelectorWidget*>();
    QVERIFY(reader && reader->isVisible());
    // Manual input is chosen before the format and the number, in the order an operator would use
    // the reader.
    childOf<QRadioButton>(*reader, "radioButtonManual")->setChecked(true);
    const auto format = client::CardHelper::getFormatValues().first();
    auto* formats = childOf<QComboBox>(*reader, "inputFormatComboBox");
    // The entry is found by its stored value, not by its position, so the box may list the formats
    // in another order than CardHelper does.
    formats->setCurrentIndex(formats->findData(int(format)));
    auto* input = childOf<QLineEdit>(*reader, "manualCardInput");
    // The number is typed in the notation of the chosen format; plain digits might be read as a
    // different card.
    QTest::keyClicks(input,
                     client::CardHelper::formattedFromNumber(
                         client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(), format, number));
    QTest::mouseClick(childOf<QPushButton>(*reader, "manualAddButton"), Qt::LeftButton);
    // Added: the reader empties its input once the card has reached the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(input->text().isEmpty(), Patience);
}

// The card numbers of the rows, top to bottom.
QStringList rowNumbers(QWidget& dialog)
{
    QStringList numbers;
    auto* wrapper = childOf<QWidget>(dialog, "currentCardsWrapper");
    auto* layout = wrapper ? wrapper->findChild<QLayout*>(QStringLiteral("currentCardsLayout")) : nullptr;
    // Without the layout the loop doesn't start and the list stays empty, just as for a dialog
    // without cards.
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Spacers and nested layouts have no widget, and the cast of null gives null, so what
        // isn't a card row is skipped.
        if (auto* row = qobject_cast<client::CurrentCardRow*>(layout->itemAt(i)->widget()))
            numbers << row->getCard()->getNumber();
    }
    return numbers;
}

// The dialog with a card reader that holds a typed number until it is
// added; adding it reads the given card.
class TypedCardDialog : public client::PublishCardDialog
{
public:
    using PublishCardDialog::PublishCardDialog;
    // True from the start: the first accept finds a number waiting, without any typing.
    bool typed = true;
    int addsStarted = 0;
    // Must be set before the accept, since addPendingCardNumber() hands it to the dialog as it is.
    std::shared_ptr<db::Card> typedCard;

    using PublishCardDialog::handleSaveDataFailure;
    // As the photo dialog leaves it (the form unbuilt).
    void pickPhoto(const QImage& picked)
    {
        // All three are set together: the picture counts as changed and as a real one, not as the
        // placeholder.
        imageChanged = true;
        image = picked;
        imageIsPlaceholder = false;
    }

protected:
    bool hasPendingCardNumber() override { return typed; }
    void addPendingCardNumber() override
    {
        // The number stops being pending here, but the card arrives from the event loop after this
        // method has returned, like an answer from the backend. With the dialog as the timer's
        // context, nothing is delivered once the dialog is gone.
        ++addsStarted;
        typed = false;
        QTimer::singleShot(0, this, [this] { present(*this, typedCard); });
    }
};

// Written by whichever thread warns.
QMutex threadWarningsMutex;
// Hold threadWarningsMutex around each use: the message handler appends from whatever thread
// writes the message.
QStringList& threadWarnings()
{
    static QStringList seen;
    return seen;
}

// Kept outside the test class because the handler is a plain function pointer: its lambda can
// capture nothing.
QtMessageHandler previousHandler = nullptr;

} // namespace

class tst_PublishCardDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aNewCardsWrongValidityIsRefused_data();
    void aNewCardsWrongValidityIsRefused();
    // QtTest runs the slots in the order declared here, and the order matters. This test gives Ann
    // a second card, 7007, while the validity test above expects her to own just 1001; in turn, a
    // 7008 wrongly saved there would break the row check here.
    void aTemporaryCardReplacesTheOwnersCard();
    void aNewVisitorWithATicketRuleGetsACardAndTheWelcomeMail();
    void refusalsAreValidationMessages_data();
    void refusalsAreValidationMessages();
    void aCardReadWithoutAPersonIsRefused();
    void cardRowsFollowTheCardOrder();
    void aWaitingAcceptRunsOnceTheTypedCardIsAdded_data();
    void aWaitingAcceptRunsOnceTheTypedCardIsAdded();
    void saveFailuresAreExplained_data();
    void saveFailuresAreExplained();
    void recyclingATemporaryCardAloneIsAChange();
    void aCardForAnInactiveGuestActivatesThemAsAnswered_data();
    void aCardForAnInactiveGuestActivatesThemAsAnswered();

private:
    // Gives a dialog that is ready for input, or null after a warning or a failed cast; the caller
    // checks it with QVERIFY.
    std::unique_ptr<client::PublishCardDialog> openDialog(Context context, const QMap<QString, QVariant>& args);
    bool ready(client::PublishCardDialog& dialog);
    bool save(client::PublishCardDialog& dialog);
    std::shared_ptr<db::Card> storeCard(const QString& number, int ownerId, int function);
    int storeUser(const QString& firstName, const QString& displayName, bool guest, bool active = true);
    std::shared_ptr<db::Card> storedCard(const QString& number);
    // The stored state of the card's status, none without one.
    std::optional<db::CardStatusState> storedState(const std::shared_ptr<db::Card>& card);

    // The clerk's rights: full access to the publishing page, read access to the users page and to
    // card numbers. The fixture stands before program, which is built with a reference to it.
    fixtures::ScreenFixture screens{{{pageKey("IPublishCardsPage"), int(db::AdminPrivilegeAccessLevel::FullAccess)},
                                     {common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::ReadAccess)},
                                     {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(),
                                      int(db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Reads the answer when the box is asked, not when the test starts, so a test may still change
    // it between opening the dialog and saving. The boxes are also recorded in questions.asked.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
    // Ids of the shared guest type, ticket rule and two users, 0 until initTestCase() has stored
    // them.
    int day = 0;
    int dayRule = 0;
    int ann = 0;
    int bob = 0;
};

void tst_PublishCardDialog::initTestCase()
{
    program.start();
    // There is no store to fill without a started backend.
    if (!screens.isStarted())
        return;
    backend::StoreEntityService& store = screens.store();
    auto dayType = std::static_pointer_cast<db::GuestType>(store.create(db::EntityType::GuestType));
    dayType->setName(QStringLiteral("Day"));
    dayType->setDefaultValidityHours(8);
    auto unspecified = std::static_pointer_cast<db::GuestType>(store.create(db::EntityType::GuestType));
    unspecified->setName(QStringLiteral("Unspecified"));
    unspecified->setIsBuiltIn(true);
    unspecified->setDefaultValidityHours(-1);
    auto rule = std::static_pointer_cast<db::TicketRule>(store.create(db::EntityType::TicketRule));
    // This limit is seen again in the dialog, where the visitor test expects the type to be
    // offered as "Day (5)".
    rule->setEntryLimit(5);
    auto set = std::make_shared<DataSet>();
    set->addEntities({dayType, unspecified}, DataSet::createdTag + db::GuestType::typeName);
    set->addEntities({rule}, DataSet::createdTag + db::TicketRule::typeName);
    // The relation is built with the ids that create() has already given, so types, rule and
    // relation can be stored in one data set.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::GuestTypeTicketRulesRelation>(), dayType->getId(), rule->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
    day = dayType->getId();
    dayRule = rule->getId();
    ann = storeUser(QStringLiteral("Ann"), QStringLiteral("Ann Able"), false);
    storeCard(QStringLiteral("1001"), ann, int(db::CardTypeFunction::UserCard));
    bob = storeUser(QStringLiteral("Bob"), QStringLiteral("Bob Baker"), false);
    // Bob's four cards are stored as 200, 001, 050, 100, in none of the orders the dialog could
    // show by luck: cardRowsFollowTheCardOrder() expects 100, 200, 050, 001.
    storeCard(QStringLiteral("200"), bob, int(db::CardTypeFunction::UserCard));
    storeCard(QStringLiteral("001"), bob, -1);
    storeCard(QStringLiteral("050"), bob, int(db::CardTypeFunction::TemporaryCard));
    storeCard(QStringLiteral("100"), bob, int(db::CardTypeFunction::UserCard));
    // Opened last, so the session starts over a store that already holds the types, people and
    // cards.
    QVERIFY(program.openMainWindow(fixtures::Clerk));
}

void tst_PublishCardDialog::cleanupTestCase()
{
    program.stop();
}

void tst_PublishCardDialog::init()
{
    {
        // The block releases the mutex before the handler is installed. The handler locks the same
        // mutex, which isn't recursive, so a message written while it is held would block its own
        // thread.
        const QMutexLocker lock(&threadWarningsMutex);
        threadWarnings().clear();
    }
    previousHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            // Just this kind of text is collected; each message, collected or not, goes on to the
            // handler that was there before, so the log stays complete.
            if (text.contains(QLatin1String("in a different thread"))) {
                const QMutexLocker lock(&threadWarningsMutex);
                threadWarnings() << text;
            }
            if (previousHandler)
                previousHandler(type, context, text);
        });
    // The recorder lives as long as the test object. Tests compare the exact number of boxes, so
    // those of an earlier test must go.
    questions.asked.clear();
    answer = QMessageBox::Yes;
    QSettings settings;
    // Saving writes these keys, and a remembered guest type would be preselected in the next
    // dialog.
    for (const char* key : {"defaultGuestType", "SendEmail", "SendQRCode"})
        settings.remove(QLatin1String(key));
}

// No object of the dialog's is made on a worker thread for the window's one
// (Qt leaves it without a parent, and a debug build stops there).
void tst_PublishCardDialog::cleanup()
{
    // Put back first, so the handler is replaced even when the check below fails.
    qInstallMessageHandler(previousHandler);
    const QStringList seen = [] {
        const QMutexLocker lock(&threadWarningsMutex);
        // Takes the list and empties it in one step under the lock; the lock is released when the
        // lambda returns, before the check can print anything.
        return std::exchange(threadWarnings(), {});
    }();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char('\n'))));
}

int tst_PublishCardDialog::storeUser(const QString& firstName, const QString& displayName, bool guest, bool active)
{
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setFirstName(firstName);
    user->setLastName(QStringLiteral("Lane"));
    // The display name is independent of the first and last name, so tests can find a person by
    // it.
    user->setDisplayName(displayName);
    user->setIsGuest(guest);
    user->setIsActive(active);
    user->setValidFrom(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    auto set = std::make_shared<DataSet>();
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    screens.store().persistDataSet(set);
    return user->getId();
}

// function -1: a card without card type.
std::shared_ptr<db::Card> tst_PublishCardDialog::storeCard(const QString& number, int ownerId, int function)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(number);
    auto set = std::make_shared<DataSet>();
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    // Each typed card gets a card type of its own, so no two stored cards share one.
    if (function >= 0) {
        auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
        type->setFunction(db::CardTypeFunction(function));
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
            DataSet::createdTag);
    }
    // The keys follow the relation's sides: here the user comes first and the card second, while
    // for the card type above the card comes first. Swapped ids would link other entities that
    // happen to have those numbers.
    set->addRelations({RelationWithKeys(std::make_shared<db::CardUserRelation>(), ownerId, card->getId())},
                      DataSet::createdTag);
    store.persistDataSet(set);
    return card;
}

// Reads the store anew at each call. Null means that no such card is stored, which several tests
// use as proof that a refused dialog sent nothing.
std::shared_ptr<db::Card> tst_PublishCardDialog::storedCard(const QString& number)
{
    for (const auto& card : screens.stored<db::Card>()) {
        if (card->getNumber() == number)
            return card;
    }
    return nullptr;
}

std::optional<db::CardStatusState> tst_PublishCardDialog::storedState(const std::shared_ptr<db::Card>& card)
{
    // Goes from the card to the ids of its statuses and then looks for the first stored status
    // with one of them. A card without status leaves the list empty and ends at nullopt.
    const QList<int> statuses =
        screens.storedRelated(db::CardStatusRelation::StatusHandle, {card->getId()}).value(card->getId());
    for (const auto& status : screens.stored<db::CardStatus>()) {
        if (statuses.contains(status->getId()))
            return status->getState();
    }
    return std::nullopt;
}

std::unique_ptr<client::PublishCardDialog> tst_PublishCardDialog::openDialog(Context context,
                                                                             const QMap<QString, QVariant>& args)
{
    auto* made = fixtures::ScreenFixture::dialog<common::IPublishCardDialog>(std::make_tuple(context, args));
    // Null when the program's row for this interface makes some other dialog.
    std::unique_ptr<client::PublishCardDialog> dialog(dynamic_cast<client::PublishCardDialog*>(made));
    if (!dialog)
        return nullptr;
    // Tells whether the dialog still exists after the wait. The unique_ptr can't know that the
    // dialog deleted itself and would delete it a second time, hence the release below.
    const QPointer<client::PublishCardDialog> alive(dialog.get());
    if (ready(*dialog))
        return dialog;
    // A dialog whose loading failed deletes itself.
    if (!alive)
        dialog.release();
    return nullptr;
}

bool tst_PublishCardDialog::ready(client::PublishCardDialog& dialog)
{
    // A chosen person's data arrives after the form is built. The reload's task
    // stops counting as pending when its body ends, before the dialog's own
    // continuation has shown the person, so the test waits for that.
    QSignalSpy personShown(&dialog, &client::AbstractPublishCardDialog::initUiFinished);
    // Started after the spy has been connected: a person shown quickly would otherwise be missed
    // and the wait would run to its limit.
    dialog.initialize();
    dialog.show();
    const QPointer<client::PublishCardDialog> alive(&dialog);
    const bool built = QTest::qWaitFor(
        [&] {
            // The pointer is asked before the dialog is touched: a failed load may delete it while
            // the loop is waiting, and the condition then stays false.
            QPushButton* save = alive ? saveButton(dialog) : nullptr;
            if (!save || !save->isEnabled() || !dialog.isInitialized() || dialog.hasPendingManagedTask())
                return false;
            auto* chooser = childOf<QComboBox>(dialog, "userSelector");
            // A new visitor is typed in, not chosen, and an index of -1 means that nobody is
            // selected. In both cases no person's data is on its way and the form alone is enough.
            const bool personChosen = dialog.getContext() != Context::NewVisitor && chooser->currentIndex() >= 0;
            return !personChosen || !personShown.isEmpty();
        },
        Patience);
    if (!built)
        qWarning() << "The dialog did not open" << (alive ? validation(dialog) : QStringLiteral("(gone)"));
    // The form may have been complete and the dialog still be gone, so both are required.
    return built && alive;
}

bool tst_PublishCardDialog::save(client::PublishCardDialog& dialog)
{
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // The click merely starts the save; acceptance arrives through the event loop. On a timeout
    // the refusal text and the boxes asked are logged, since the caller sees no more than false.
    if (QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; }, Patience))
        return true;
    qWarning() << "Not saved:" << validation(dialog);
    for (const auto& question : qAsConst(questions.asked))
        qWarning() << question.title << question.text;
    return false;
}

// The new card's end moved before its start, or its start into the past:
// the dialog says so and sends nothing (the backend refuses the first too).
void tst_PublishCardDialog::aNewCardsWrongValidityIsRefused_data()
{
    QTest::addColumn<bool>("startInThePast");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ends before it starts") << false << QStringLiteral("Invalid card validity");
    QTest::newRow("starts yesterday") << true << QStringLiteral("Card validity can't start in the past");
}

void tst_PublishCardDialog::aNewCardsWrongValidityIsRefused()
{
    QFETCH(bool, startInThePast);
    QFETCH(QString, refusal);
    const auto dialog = openDialog(Context::TemporaryCard, {{QStringLiteral("userId"), ann}});
    QVERIFY(dialog);
    typeCard(*dialog, 7008);
    // Ann's own card stays in front and the typed one follows it.
    QCOMPARE(rowNumbers(*dialog), (QStringList{QStringLiteral("1001"), QStringLiteral("7008")}));
    QDateTimeEdit* from = nullptr;
    QDateTimeEdit* to = nullptr;
    // Each row has editors with the same object names, so they have to be looked up inside the row
    // of the new card and not in the dialog.
    for (auto* row : dialog->findChildren<client::CurrentCardRow*>()) {
        if (row->getCard()->getNumber() == QLatin1String("7008")) {
            from = childOf<QDateTimeEdit>(*row, "validFromEdit");
            to = childOf<QDateTimeEdit>(*row, "validToEdit");
        }
    }
    QVERIFY(from && to && to->isEnabled());
    // One day back puts the start in the past. In the other case the end is set 3600 seconds
    // before the start: with a start at 10:00 the card would end at 09:00.
    if (startInThePast)
        from->setDateTime(from->dateTime().addDays(-1));
    else
        to->setDateTime(from->dateTime().addSecs(-3600));
    QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(validation(*dialog), refusal, Patience);
    QVERIFY(dialog->result() != QDialog::Accepted);
    QVERIFY(dialog->isVisible());
    // The refusal is a line in the dialog, not a box, and the store must not know the card
    // afterwards.
    QVERIFY(questions.asked.isEmpty());
    QVERIFY(!storedCard(QStringLiteral("7008")));
    dialog->reject();
}

void tst_PublishCardDialog::aTemporaryCardReplacesTheOwnersCard()
{
    const auto dialog = openDialog(Context::TemporaryCard, {{QStringLiteral("userId"), ann}});
    QVERIFY(dialog);
    QCOMPARE(rowNumbers(*dialog), QStringList{QStringLiteral("1001")});
    typeCard(*dialog, 7007);
    QCOMPARE(rowNumbers(*dialog), (QStringList{QStringLiteral("1001"), QStringLiteral("7007")}));
    takeScreenPicture(dialog.get(), QStringLiteral("publish-card-dialog-temporary"));
    QVERIFY(save(*dialog));

    const auto temporary = storedCard(QStringLiteral("7007"));
    const auto own = storedCard(QStringLiteral("1001"));
    QVERIFY(temporary && own);
    // Ann has two cards now, so the list is searched for the new one and not compared as a whole.
    QCOMPARE(screens.storedRelated(db::CardUserRelation::CardsHandle, {ann}).value(ann).contains(temporary->getId()),
             true);
    // Nothing was clicked to choose the replaced card: the dialog itself has to pick Ann's 1001
    // for it.
    QCOMPARE(screens.storedRelated(db::CardReplacedCardRelation::ReplacedCardHandle, {temporary->getId()})
                 .value(temporary->getId()),
             QList<int>{own->getId()});
    const auto types = screens.storedRelated(db::CardCardTypeRelation::CardTypeHandle, {temporary->getId()});
    // Checked before first() is used below, which needs a list that isn't empty.
    QCOMPARE(types.value(temporary->getId()).size(), 1);
    bool temporaryFunction = false;
    for (const auto& type : screens.stored<db::CardType>()) {
        if (type->getId() == types.value(temporary->getId()).first())
            temporaryFunction = type->getFunction() == db::CardTypeFunction::TemporaryCard;
    }
    QVERIFY(temporaryFunction);
    QCOMPARE(storedState(temporary), std::optional(db::CardStatusState::Active));
}

void tst_PublishCardDialog::aNewVisitorWithATicketRuleGetsACardAndTheWelcomeMail()
{
    // No guest type given: the remembered default is offered.
    QSettings().setValue(QStringLiteral("defaultGuestType"), day);
    const auto dialog = openDialog(Context::NewVisitor, {});
    QVERIFY(dialog);
    SCREEN_CHILD(QComboBox, type, dialog.get(), "typeComboBox");
    // The name of the type followed by the 5 of its ticket rule's entry limit.
    QCOMPARE(type->currentText(), QStringLiteral("Day (5)"));
    SCREEN_CHILD(QLineEdit, first, dialog.get(), "firstNameEdit");
    SCREEN_CHILD(QLineEdit, last, dialog.get(), "lastNameEdit");
    SCREEN_CHILD(QLineEdit, display, dialog.get(), "displayNameEdit");
    SCREEN_CHILD(QLineEdit, email, dialog.get(), "emailEdit");
    SCREEN_CHILD(QCheckBox, mail, dialog.get(), "sendEmailCheckBox");
    QTest::keyClicks(first, QStringLiteral("Vera"));
    QTest::keyClicks(last, QStringLiteral("Visitor"));
    // The display name isn't typed; it has to follow from "Vera" and "Visitor".
    QCOMPARE(display->text(), QStringLiteral("Vera Visitor"));
    QTest::keyClicks(email, QStringLiteral("vera@example.com"));
    mail->setChecked(true);
    present(*dialog, readCard(QStringLiteral("8008")));
    QCOMPARE(rowNumbers(*dialog), QStringList{QStringLiteral("8008")});
    takeScreenPicture(dialog.get(), QStringLiteral("publish-card-dialog-visitor"));
    QVERIFY(save(*dialog));

    std::shared_ptr<db::User> visitor;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == QLatin1String("Vera Visitor"))
            visitor = user;
    }
    QVERIFY(visitor);
    QVERIFY(visitor->getIsGuest());
    QCOMPARE(visitor->getEmail(), QStringLiteral("vera@example.com"));
    QCOMPARE(
        screens.storedRelated(db::GuestTypeUsersRelation::GuestTypeHandle, {visitor->getId()}).value(visitor->getId()),
        QList<int>{day});
    // No ticket rule was chosen in the dialog: it comes from the guest type, to which
    // initTestCase() tied it.
    QCOMPARE(screens.storedRelated(db::TicketRuleUsersRelation::TicketRuleHandle, {visitor->getId()})
                 .value(visitor->getId()),
             QList<int>{dayRule});
    const auto card = storedCard(QStringLiteral("8008"));
    QVERIFY(card);
    QCOMPARE(screens.storedRelated(db::CardUserRelation::CardsHandle, {visitor->getId()}).value(visitor->getId()),
             QList<int>{card->getId()});
    // Listed and decided at the doors as active, as a card added to a user.
    QCOMPARE(storedState(card), std::optional(db::CardStatusState::Active));
    // The welcome mail was asked for, and the choices are kept for the next visitor.
    QCOMPARE(QSettings().value(QStringLiteral("SendEmail")).toBool(), true);
    QCOMPARE(QSettings().value(QStringLiteral("defaultGuestType")).toInt(), day);
}

// context, the displayed name typed and the message shown.
void tst_PublishCardDialog::refusalsAreValidationMessages_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("message");
    QTest::newRow("no person chosen") << int(Context::ChooseVisitor) << QString()
                                      << QStringLiteral("Save error - Invalid user");
    // The name rule takes the whole text: 60 letters hold 50, and are refused.
    QTest::newRow("a name longer than 50")
        << int(Context::NewVisitor) << LongName << QStringLiteral("Visitors must have a name");
    QTest::newRow("a new visitor without a name")
        << int(Context::NewVisitor) << QString() << QStringLiteral("Visitors must have a name");
}

void tst_PublishCardDialog::refusalsAreValidationMessages()
{
    QFETCH(int, context);
    QFETCH(QString, displayName);
    QFETCH(QString, message);
    const auto dialog = openDialog(Context(context), {});
    QVERIFY(dialog);
    // An empty name means that nothing is typed. That also keeps the row without a person away
    // from the field.
    if (!displayName.isEmpty())
        QTest::keyClicks(childOf<QLineEdit>(*dialog, "displayNameEdit"), displayName);
    // The check below waits for the text, since a refusal may arrive after the click has returned.
    QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(validation(*dialog), message, Patience);
    QVERIFY(dialog->result() != QDialog::Accepted);
    QVERIFY(dialog->isVisible());
}

void tst_PublishCardDialog::aCardReadWithoutAPersonIsRefused()
{
    const auto dialog = openDialog(Context::ChooseVisitor, {});
    QVERIFY(dialog);
    present(*dialog, readCard(QStringLiteral("9009")));
    // Compared without waiting: the box is asked and answered while the reader's signal is being
    // handled.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("No user selected"));
    QCOMPARE(questions.asked.first().text, QStringLiteral("Please select a user before reading a card"));
    QVERIFY(rowNumbers(*dialog).isEmpty());
}

void tst_PublishCardDialog::cardRowsFollowTheCardOrder()
{
    const auto dialog = openDialog(Context::TemporaryCard, {{QStringLiteral("userId"), bob}});
    QVERIFY(dialog);
    // The user cards 100 and 200 come first, then the temporary 050, and last 001, which has no
    // card type. Within the user cards the lower number leads, although 200 was stored before 100.
    QCOMPARE(rowNumbers(*dialog),
             (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("050"), QStringLiteral("001")}));
    // The first card of function 0 is the one to be replaced.
    const auto rows = dialog->findChildren<client::CurrentCardRow*>();
    // Each row is checked, so a second card selected for replacement fails as well as a missing
    // one.
    for (const auto* row : rows)
        QCOMPARE(row->isSelectedForReplace(), row->getCard()->getNumber() == QLatin1String("100"));
}

void tst_PublishCardDialog::aWaitingAcceptRunsOnceTheTypedCardIsAdded_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("a new card: saved") << false;
    // The visitor's own card read again: the dialog stays, and waits no more.
    QTest::newRow("a refused card: stays open") << true;
}

void tst_PublishCardDialog::aWaitingAcceptRunsOnceTheTypedCardIsAdded()
{
    QFETCH(bool, refused);
    const QString name = refused ? QStringLiteral("Rita") : QStringLiteral("Tia");
    // Built by hand instead of through openDialog(), because the program's row would make the
    // plain dialog without the typed number.
    auto dialog = std::make_unique<TypedCardDialog>(
        screens.bundle(), screens.tasks(), facade<common::IMonitorAPIService>(), facade<common::IUsersAPIService>(),
        facade<common::IUploadFileService>(), facade<common::IUploadAPIService>(), facade<common::IGetCardService>(),
        client::InjectorHelper::getInstance()->get<common::ISerialPortService>(), Context::NewVisitor,
        QMap<QString, QVariant>{{QStringLiteral("guestTypeId"), day}});
    const QString number = refused ? QStringLiteral("6116") : QStringLiteral("6006");
    dialog->typedCard = readCard(number);
    const QPointer<TypedCardDialog> alive(dialog.get());
    const bool opened = ready(*dialog);
    // The same ownership rule as in openDialog(): a dialog that deleted itself must not be deleted
    // again, and this has to be settled before the check below can leave the test.
    if (!alive)
        dialog.release();
    QVERIFY(opened);
    QTest::keyClicks(childOf<QLineEdit>(*dialog, "firstNameEdit"), name);
    QTest::keyClicks(childOf<QLineEdit>(*dialog, "lastNameEdit"), QStringLiteral("Typed"));
    if (refused) {
        // The card is added once beforehand, and then the card of that very row is set as the
        // typed one. The waiting accept thus reads a card the visitor already has.
        present(*dialog, readCard(number));
        dialog->typedCard = dialog->findChildren<client::CurrentCardRow*>().value(0)->getCard();
    }
    QTest::mouseClick(saveButton(*dialog), Qt::LeftButton);
    // The click finds a pending number and asks first; the answer is Yes, so adding starts once
    // and the save waits for it.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Cards under editing"));
    QCOMPARE(dialog->addsStarted, 1);
    if (!refused) {
        // There is no second click: the accept has to go on by itself when the typed card arrives.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
        QVERIFY(storedCard(number));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(validation(*dialog), QStringLiteral("The card is already assigned to the current user."),
                              Patience);
    // A later card read saves nothing by itself.
    present(*dialog, readCard(QStringLiteral("6226")));
    // Gives a wrongly remembered accept time to run; without the wait the checks below would pass
    // before it could do any harm.
    QTest::qWait(300);
    QVERIFY(dialog->result() != QDialog::Accepted);
    QVERIFY(!storedCard(QStringLiteral("6226")));
}

// code (0: no API exception), the exception's information, the box and
// whether the dialog closed.
void tst_PublishCardDialog::saveFailuresAreExplained_data()
{
    // Expected behind each text of the InvalidData rows, and those are the rows in which the
    // dialog closes.
    const QString suffix =
        QStringLiteral(" Another administrator may have modified the card during the recycling process.");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("photo"); // the save sent one
    // A code is a pair; its number fits the int column, and the test finds the whole code again by
    // it.
    const int invalidData = common::APIException::InvalidData.first;
    const int invalidOperation = common::APIException::InvalidOperation.first;
    QTest::newRow("not recyclable") << invalidData << "Unable to recycle card 5"
                                    << "Invalid card type"
                                    << QStringLiteral("Only guest and temporary cards can be recycled.") + suffix
                                    << true << false;
    // Differs from the row before by one small letter, so it shows that the comparison respects
    // case and falls back to the general text.
    QTest::newRow("a beginning in lower case matches nothing")
        << invalidData << "unable to recycle card 5"
        << "Invalid data" << QStringLiteral("Error saving data.") + suffix << true << false;
    QTest::newRow("no replaced card") << invalidData
                                      << "Cannot publish temporary cards without replacing an existing card."
                                      << "Invalid data"
                                      << QStringLiteral(
                                             "Cannot publish temporary cards without replacing an existing card.")
            + suffix << true << false;
    // The information itself is replaced by a short text here, while the row before shows its
    // information unchanged.
    QTest::newRow("a card that ends before it starts")
        << invalidData << "Cannot publish a card whose validity ends before it starts [7008]."
        << "Invalid data" << QStringLiteral("Invalid card validity") + suffix << true << false;
    QTest::newRow("empty details") << invalidData << ""
                                   << "Invalid data" << QStringLiteral("Error saving data.") + suffix << true << false;
    // The phrase stands at the end of the information and is recognized there. In the next row
    // more text follows it, so the same code is explained by the photo that was sent.
    QTest::newRow("duplicated e-mail") << invalidOperation << "Save refused: Duplicated e-mail address"
                                       << "Duplicated e-mail address"
                                       << "The given e-mail address is already used for another user." << false
                                       << false;
    QTest::newRow("e-mail in the middle is the photo")
        << invalidOperation << "Duplicated e-mail address, and more"
        << "Upload error"
        << "Error saving photo for visitor. Please check upload folder configuration." << false << true;
    QTest::newRow("without a photo, told as it is")
        << invalidOperation << "A database statement failed: database is locked"
        << "Error during saving"
        << "Error occurred during saving changes. (A database statement failed: database is locked)" << false << false;
    // A photo alone doesn't make an upload error: with this code the database's own text is shown,
    // after the description of the code.
    QTest::newRow("a lost connection, with a photo") << common::APIException::DbConnectionError.first
                                                     << "Preparing a statement failed: FATAL: terminating connection"
                                                     << "Error during saving"
                                                     << "Error occurred during saving changes. (Database connection "
                                                        "error --- Preparing a statement failed: FATAL: terminating "
                                                        "connection)"
                                                     << false << true;
    QTest::newRow("plate") << common::APIException::NotSupported.first << "plate"
                           << "Upload error"
                           << "License plate number already exists." << false << false;
    QTest::newRow("another code") << common::APIException::NotUnique.first << "Lock held"
                                  << "Error during saving"
                                  << "Error occurred during saving changes. (Lock held)" << false << false;
    // Code 0 is in none of the exceptions below, so a std::runtime_error is thrown and its "boom"
    // never reaches the box.
    QTest::newRow("no API exception") << 0 << "boom"
                                      << "Error during saving"
                                      << "Error occurred during saving changes. (Cannot extract exception)" << false
                                      << false;
}

void tst_PublishCardDialog::saveFailuresAreExplained()
{
    QFETCH(int, code);
    QFETCH(QString, info);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, closed);
    QFETCH(bool, photo);
    // Never initialized, so no form is built: the failure handler has to manage without its
    // widgets.
    TypedCardDialog dialog(
        screens.bundle(), screens.tasks(), facade<common::IMonitorAPIService>(), facade<common::IUsersAPIService>(),
        facade<common::IUploadFileService>(), facade<common::IUploadAPIService>(), facade<common::IGetCardService>(),
        client::InjectorHelper::getInstance()->get<common::ISerialPortService>(), Context::NewVisitor, {});
    // Shown so that isVisible() can tell afterwards whether the handler closed the dialog.
    dialog.show();
    if (photo)
        dialog.pickPhoto(QImage(8, 8, QImage::Format_RGB32));
    const auto failed = screens.tasks()->createTask([code, info](std::shared_ptr<qorb::common::AsyncTask>) {
        const QList<common::APIException::Code> codes{
            common::APIException::InvalidData, common::APIException::InvalidOperation,
            common::APIException::NotSupported, common::APIException::NotUnique,
            common::APIException::DbConnectionError};
        // An exception is thrown for these five codes; a new code in the table has to be added to
        // this list, or it ends as the runtime_error below.
        for (const auto& each : codes) {
            if (each.first == code)
                throw common::APIException(each, info);
        }
        throw std::runtime_error(info.toStdString());
    });
    failed->runSync(false);
    // The task has run to its failure by now and is handed over directly, so no save and no
    // backend take part.
    dialog.handleSaveDataFailure(failed);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, title);
    QCOMPARE(questions.asked.first().text, text);
    QCOMPARE(!dialog.isVisible(), closed);
}

// A temporary card recycled and nothing else done: that is the change, saved
// and recycled, not refused as none.
void tst_PublishCardDialog::recyclingATemporaryCardAloneIsAChange()
{
    // A person of her own, so the cards that other tests expect of Ann and Bob stay untouched.
    const int cyd = storeUser(QStringLiteral("Cyd"), QStringLiteral("Cyd Cole"), false);
    const int card = storeCard(QStringLiteral("060"), cyd, int(db::CardTypeFunction::TemporaryCard))->getId();
    const auto dialog = openDialog(Context::TemporaryCard, {{QStringLiteral("userId"), cyd}});
    QVERIFY(dialog);
    const auto rows = dialog->findChildren<client::CurrentCardRow*>();
    QCOMPARE(rows.size(), 1);
    auto* recycle = childOf<QPushButton>(*rows.first(), "recycleButton");
    QVERIFY(recycle);
    // The button may appear some time after the row, and a click on a hidden widget would do
    // nothing.
    QTRY_VERIFY(recycle->isVisible());
    QTest::mouseClick(recycle, Qt::LeftButton);
    QTRY_VERIFY(rowNumbers(*dialog).isEmpty());
    QVERIFY(save(*dialog));
    QVERIFY(questions.asked.isEmpty());
    // save() returns when the dialog is accepted; the card may leave its owner later than that, so
    // the store is asked repeatedly.
    QTRY_VERIFY_WITH_TIMEOUT(!screens.storedRelated(db::CardUserRelation::CardsHandle, {cyd}).value(cyd).contains(card),
                             Patience);
}

// A card handed to an inactive guest: the question's answer is what is
// stored.
void tst_PublishCardDialog::aCardForAnInactiveGuestActivatesThemAsAnswered_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("activate");
    QTest::newRow("activated") << QStringLiteral("8101") << true;
    QTest::newRow("left inactive") << QStringLiteral("8102") << false;
}

void tst_PublishCardDialog::aCardForAnInactiveGuestActivatesThemAsAnswered()
{
    QFETCH(QString, card);
    QFETCH(bool, activate);
    // The card number makes the display name differ between the two rows, and the last argument
    // stores the guest as inactive.
    const int guest = storeUser(QStringLiteral("Gus"), QStringLiteral("Gus ") + card, true, false);
    QSettings().setValue(QStringLiteral("defaultGuestType"), day);
    const auto dialog = openDialog(Context::ChooseVisitor, {{QStringLiteral("userId"), guest}});
    QVERIFY(dialog);
    present(*dialog, readCard(card));
    QCOMPARE(rowNumbers(*dialog), QStringList{card});
    // Set after the dialog is open and before the save, which is when the question comes.
    answer = activate ? QMessageBox::Yes : QMessageBox::No;
    QVERIFY(save(*dialog));

    QStringList asked;
    for (const auto& question : qAsConst(questions.asked))
        asked << question.title;
    // Exactly one box is expected, so an extra warning fails the test even if the guest is stored
    // correctly.
    QCOMPARE(asked, QStringList{QStringLiteral("Activate guest")});
    // Starts as the opposite of what is expected: if the guest isn't found in the store, the
    // comparison fails instead of passing by chance.
    bool active = !activate;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getId() == guest)
            active = user->getIsActive();
    }
    QCOMPARE(active, activate);
}

QTEST_MAIN(tst_PublishCardDialog)
#include "tst_PublishCardDialog.moc"
