// The card query dialog as the card list opens it, in the program's main
// window over the in-process backend: a card held to the simulator's desk
// or serial reader, or typed, shows its owner, state and issuer.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "monitoring/AbstractMonitoringWidget.h"
#include "session/IAuthContext.h"
#include "users/CardQueryDialog.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/ICardQueryDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds a wait may last at most. A condition met earlier ends its wait at once, so a high
// value costs time in failing runs only.
constexpr int Patience = 10000;
// Login names of the operators that initTestCase adds beside the fixture's own: one with the card
// list, one with the users page, one with no privilege. The cases that need both pages log in as
// fixtures::Clerk.
const QString CardsOnly = QStringLiteral("cardsonly");
const QString UsersOnly = QStringLiteral("usersonly");
const QString Nobody = QStringLiteral("nobody");
// The simulator knows a serial reader by this name: the same string adds the reader and later
// presents a card to it.
const QString Port = QStringLiteral("ttyUSB0");
// One number for each situation under test. initTestCase stores all of them except UnknownCard,
// which has to stay out of the store because a data row relies on its lookup finding nothing.
const quint64 AnnsCard = 5000001;
const quint64 UnusedCard = 5000002;
const quint64 EmergencyCard = 5000003;
const quint64 TicketCard = 5000004;
const quint64 ReturnedCard = 5000005;
const quint64 UnknownCard = 5999999;

// The string form of a privilege, as the operators' privilege maps take it for their keys.
QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

// The simulator of the backend running in this process. The result is dereferenced unchecked, so
// call it after program.start() has succeeded; initTestCase returns early and init() skips the
// case otherwise.
backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// Looks through the whole tree below the parent for an object of type T with this object name, and
// gives null when there is none. The names are those of the dialog's own widgets, so a widget
// renamed there has to be renamed here too.
template <typename T>
T* childOf(QObject& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

// A label that does not exist yields a text such as "(no firstNameText)", so a failed comparison
// prints which widget was missing instead of ending in a null dereference.
QString text(QObject& dialog, const char* name)
{
    auto* label = childOf<QLabel>(dialog, name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

} // namespace

// The cases share one backend and one set of stored cards, filled once in initTestCase, so a case
// that changes a stored entity has to put it back. Each case that needs the dialog makes its own
// through openDialog, while the main window stays open until a case asks for another operator.
class tst_CardQueryDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aCardShowsItsOwnerStateAndIssuer_data();
    void aCardShowsItsOwnerStateAndIssuer();
    void cardsWithoutAnOwnerToShow_data();
    void cardsWithoutAnOwnerToShow();
    void aSeasonTicketShowsTheUsesLeft();
    void anUnusedCardShowsItsLastUser();
    void aChangeElsewhereIsShownAtOnce();
    void personalDataNeedsTheUsersPage();
    void theLookupIsAuthorised_data();
    void theLookupIsAuthorised();

private:
    std::unique_ptr<client::CardQueryDialog> openDialog(const QString& operatorName);
    void select(client::CardQueryDialog& dialog, const QString& how, quint64 number);
    std::shared_ptr<db::Card> storeCard(DataSet& set, quint64 number, db::CardTypeFunction function,
                                        db::CardStatusState state);
    QString typed(quint64 number) const;

    // The rights given to the fixture: read access to the card list and the users page, and the
    // right to see card numbers. This member has to stay above program, which is constructed from
    // it and must be destroyed before it.
    fixtures::ScreenFixture screens{
        {{key(common::Privilege::of<common::ICardListPage>()), int(Level::ReadAccess)},
         {key(common::Privilege::of<common::IUsersAndDepartmentsPage>()), int(Level::ReadAccess)},
         {key(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers)), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // The operator of the main window now open. It is empty at first, so the first call of
    // openDialog opens a window whoever is asked for.
    QString windowOperator;
    // Collects the title and text of the message boxes the dialog asks for, so a case can tell
    // both which box came and that none did.
    fixtures::MessageBoxAnswers questions;
    // Read from the stored administrator in initTestCase, so the expected issuer does not repeat a
    // name that the fixture decides on.
    QString issuerName;
    // The stored id of Ann's card, for the cases that ask the users service directly by card id
    // and not by card number.
    int annsCardId = 0;
};

// Fills one DataSet with people, cards and links, persists it, and then ends one card's link in a
// second step. The fields the cases read later, issuerName and annsCardId, are set here as well.
void tst_CardQueryDialog::initTestCase()
{
    program.start();
    // Without a backend there is nothing to fill; init() then skips the cases one by one.
    if (!screens.isStarted())
        return;
    screens.addOperator(CardsOnly, {{key(common::Privilege::of<common::ICardListPage>()), int(Level::ReadAccess)}});
    screens.addOperator(UsersOnly,
                        {{key(common::Privilege::of<common::IUsersAndDepartmentsPage>()), int(Level::ReadAccess)}});
    screens.addOperator(Nobody, {});
    simulator().addSerialReader(Port);

    backend::StoreEntityService& store = screens.store();
    // Relations below refer to entities by getId() before anything is persisted. That is why the
    // entities come from the store's create() and are not simply constructed.
    auto set = std::make_shared<DataSet>();
    const auto make = [&store](db::EntityType type) { return store.create(type); };
    auto office = std::static_pointer_cast<db::Department>(make(db::EntityType::Department));
    office->setName(QStringLiteral("Office"));
    auto day = std::static_pointer_cast<db::AccessGroup>(make(db::EntityType::AccessGroup));
    day->setName(QStringLiteral("Day"));
    auto ann = std::static_pointer_cast<db::User>(make(db::EntityType::User));
    ann->setFirstName(QStringLiteral("Ann"));
    ann->setLastName(QStringLiteral("Able"));
    ann->setDisplayName(QStringLiteral("Ann Able"));
    // Markup on purpose: the owner case checks that the label shows the tags as characters.
    ann->setJobTitle(QStringLiteral("<b>Clerk</b>"));
    ann->setPhone(QStringLiteral("+36 1 234 5678"));
    // Gus is a guest holding the season ticket. His rule allows 10 entries, and the relation to it
    // further down keeps his own count of those left.
    auto gus = std::static_pointer_cast<db::User>(make(db::EntityType::User));
    gus->setFirstName(QStringLiteral("Gus"));
    gus->setDisplayName(QStringLiteral("Gus"));
    gus->setIsGuest(true);
    auto rule = std::static_pointer_cast<db::TicketRule>(make(db::EntityType::TicketRule));
    rule->setEntryLimit(10);
    // The tag for entities joins the operation and the type name, so each type is added in a call
    // of its own. Relations take the bare operation tag and can be mixed in one call.
    set->addEntities({office}, DataSet::createdTag + db::Department::typeName);
    set->addEntities({day}, DataSet::createdTag + db::AccessGroup::typeName);
    set->addEntities({ann, gus}, DataSet::createdTag + db::User::typeName);
    set->addEntities({rule}, DataSet::createdTag + db::TicketRule::typeName);
    // The pointers are kept where a link needs the card's id. The unused card gets no link at all,
    // which makes it the card that was never owned.
    const auto annsCard = storeCard(*set, AnnsCard, db::CardTypeFunction::UserCard, db::CardStatusState::Active);
    storeCard(*set, UnusedCard, db::CardTypeFunction::UserCard, db::CardStatusState::Unused);
    const auto emergency =
        storeCard(*set, EmergencyCard, db::CardTypeFunction::EmergencyCard, db::CardStatusState::Active);
    const auto ticket = storeCard(*set, TicketCard, db::CardTypeFunction::SeasonTicket, db::CardStatusState::Active);
    // The count left belongs to the link between rule and user, not to the rule: 3 here and the
    // rule's limit of 10 give the "3/10" that the season ticket case expects.
    auto uses = std::make_shared<db::TicketRuleUsersRelation>();
    uses->setRemainingEntryCount(3);
    std::shared_ptr<db::Administrator> warden;
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == fixtures::Warden)
            warden = admin;
    }
    // A failed check in initTestCase makes Qt Test run none of the cases, so they need not ask
    // again whether the issuer was found.
    QVERIFY(warden);
    issuerName = warden->getFullName();
    // The order of the two ids is fixed for each relation and cannot be told from its name:
    // DepartmentUserRelation takes the user first, TicketRuleUsersRelation the rule first. Both
    // are plain numbers, so the compiler does not notice a swap. The emergency card is linked to
    // Ann deliberately, since its case has to show that her data stay hidden although she holds
    // it.
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), ann->getId(), office->getId()),
         RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), ann->getId(), day->getId()),
         RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann->getId(), annsCard->getId()),
         RelationWithKeys(std::make_shared<db::CardUserRelation>(), ann->getId(), emergency->getId()),
         RelationWithKeys(std::make_shared<db::CardUserRelation>(), gus->getId(), ticket->getId()),
         RelationWithKeys(uses, rule->getId(), gus->getId()),
         RelationWithKeys(std::make_shared<db::CardIssuerRelation>(), annsCard->getId(), warden->getId())},
        DataSet::createdTag);
    // This card is stored as Unused but starts with a link to Ann. The link object is kept in a
    // variable because the same link is removed again after the first persist.
    const auto returned = storeCard(*set, ReturnedCard, db::CardTypeFunction::UserCard, db::CardStatusState::Unused);
    const RelationWithKeys returnedLink(std::make_shared<db::CardUserRelation>(), ann->getId(), returned->getId());
    set->addRelations({returnedLink}, DataSet::createdTag);
    store.persistDataSet(set);
    annsCardId = annsCard->getId();
    // Ann gave that card back.
    auto ended = std::make_shared<DataSet>();
    // The link has to be stored before it is ended, hence the second DataSet. Leaving the link out
    // altogether would make this card the same case as UnusedCard, with no last user to show.
    ended->addRelations({returnedLink}, DataSet::deletedTag);
    store.persistDataSet(ended);
}

void tst_CardQueryDialog::cleanupTestCase()
{
    program.stop();
}

void tst_CardQueryDialog::init()
{
    // A skip in init() keeps Qt Test from running the case itself, so no case here checks for the
    // backend again.
    if (!screens.isStarted())
        QSKIP("No backend.");
    // The cases compare the number of boxes and look at the first one, so boxes of an earlier case
    // must be gone.
    questions.asked.clear();
}

void tst_CardQueryDialog::cleanup()
{
    // A message box nobody expected often explains why a label was never filled, so the boxes are
    // printed with the failure. qAsConst keeps the loop from detaching the shared container.
    if (QTest::currentTestFailed()) {
        for (const auto& question : qAsConst(questions.asked))
            qWarning() << question.title << question.text;
    }
}

// Puts a card, its type and its status into the caller's set without persisting anything; the
// caller does that once its links are added. Function and state are entities of their own, tied to
// the card by relations, which is why one card takes three entities and two links.
std::shared_ptr<db::Card> tst_CardQueryDialog::storeCard(DataSet& set, quint64 number, db::CardTypeFunction function,
                                                         db::CardStatusState state)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    // The card keeps its number as decimal text, so 5000001 becomes "5000001".
    card->setNumber(QString::number(number));
    auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
    type->setFunction(function);
    auto status = std::static_pointer_cast<db::CardStatus>(store.create(db::EntityType::CardStatus));
    status->setState(state);
    set.addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set.addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    set.addEntities({status}, DataSet::createdTag + db::CardStatus::typeName);
    set.addRelations({RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId()),
                      RelationWithKeys(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId())},
                     DataSet::createdTag);
    return card;
}

// Makes the dialog for the given operator and waits until a card can be selected in it. It returns
// null on failure instead of using QVERIFY, whose bare return fits void functions only, so callers
// have to check the result.
std::unique_ptr<client::CardQueryDialog> tst_CardQueryDialog::openDialog(const QString& operatorName)
{
    // The dialog works for the operator logged in to the main window. Changing the operator
    // therefore means closing the window and opening a new one, while cases with the same operator
    // in a row save that time.
    if (windowOperator != operatorName) {
        program.closeMainWindow();
        if (!program.openMainWindow(operatorName))
            return nullptr;
        windowOperator = operatorName;
    }
    // The dialog is asked for by its interface and takes no arguments, hence the empty tuple. The
    // cast below gets to the concrete class, and the unique_ptr destroys the dialog when the case
    // ends, also after a failed check.
    auto* made = fixtures::ScreenFixture::dialog<common::ICardQueryDialog>(std::tuple<>());
    std::unique_ptr<client::CardQueryDialog> dialog(dynamic_cast<client::CardQueryDialog*>(made));
    if (!dialog)
        return nullptr;
    dialog->initialize();
    dialog->show();
    // Being initialized is not enough: select() finds a reader by its item data, and in an empty
    // list findData gives -1, which would leave no reader chosen.
    const bool ready = QTest::qWaitFor(
        [&dialog] {
            auto* readers = childOf<QComboBox>(*dialog, "readerComboBox");
            return dialog->isInitialized() && readers && readers->count() > 0;
        },
        Patience);
    // The move is needed because the conditional expression builds a new unique_ptr, and a named
    // one cannot be copied into it. If the wait ran out, the dialog is destroyed on return.
    return ready ? std::move(dialog) : nullptr;
}

// Writes the number the way an operator would type it in the first known format. select() sets the
// dialog to that same format; with two different ones the dialog would read the text as another
// number or refuse it.
QString tst_CardQueryDialog::typed(quint64 number) const
{
    const auto format = client::CardHelper::getFormatValues().first();
    return client::CardHelper::formattedFromNumber(
        client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(), format, number);
}

// The card reaches the dialog as the operator brings it: held to the desk
// or serial reader, or typed and added with Return.
void tst_CardQueryDialog::select(client::CardQueryDialog& dialog, const QString& how, quint64 number)
{
    auto* readers = childOf<QComboBox>(dialog, "readerComboBox");
    auto* read = childOf<QPushButton>(dialog, "readButton");
    if (how == QLatin1String("typed")) {
        // Manual mode comes first, then the format, then the text. An earlier call may have left
        // the dialog in reader mode.
        childOf<QRadioButton>(dialog, "radioButtonManual")->setChecked(true);
        auto* formats = childOf<QComboBox>(dialog, "inputFormatComboBox");
        // The items carry the format as an int in their data, so the lookup depends neither on
        // their order nor on their translated texts.
        formats->setCurrentIndex(formats->findData(int(client::CardHelper::getFormatValues().first())));
        auto* input = childOf<QLineEdit>(dialog, "manualCardInput");
        input->setFocus();
        QTest::keyClicks(input, typed(number));
        // Return hands over the typed card, so this branch ends here and needs no button.
        QTest::keyClick(input, Qt::Key_Return);
        return;
    }
    childOf<QRadioButton>(dialog, "radioButtonReader")->setChecked(true);
    const bool desk = how == QLatin1String("desk");
    // The item data are 1 for the desk reader, the same id that presentCard takes below, and -1
    // for the serial reader, which presentCard knows by its port name instead.
    readers->setCurrentIndex(readers->findData(desk ? 1 : -1));
    QTest::mouseClick(read, Qt::LeftButton);
    // The click on the read button may start a managed task. The card is held to the reader once
    // no task is pending, as a card presented too early could pass before the dialog listens.
    QVERIFY(QTest::qWaitFor([&dialog] { return !dialog.hasPendingManagedTask(); }, Patience));
    // A failed check returns from select() alone. The case is marked as failed but goes on to its
    // own wait.
    QVERIFY(desk ? simulator().presentCard(1, number) : simulator().presentCard(Port, number));
}

// Three ways to bring the same card, which have to end in the same display.
void tst_CardQueryDialog::aCardShowsItsOwnerStateAndIssuer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("desk reader") << QStringLiteral("desk");
    QTest::newRow("serial reader") << QStringLiteral("serial");
    QTest::newRow("typed") << QStringLiteral("typed");
}

void tst_CardQueryDialog::aCardShowsItsOwnerStateAndIssuer()
{
    QFETCH(QString, how);
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    SCREEN_CHILD(QStackedWidget, pages, dialog.get(), "stackedWidget");
    // Page 1 is shown while there is no card to show and page 0 holds a card's data. Checking both
    // before and after proves that the selection turned the page.
    QCOMPARE(pages->currentIndex(), 1);
    select(*dialog, how, AnnsCard);
    // The first name is waited for because the answer arrives later. The other labels are compared
    // straight after it, so they have to be filled in the same step.
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Ann"), Patience);
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(childOf<QWidget>(*dialog, "personalInfoWrapper")->isVisible());
    QCOMPARE(text(*dialog, "lastNameText"), QStringLiteral("Able"));
    QCOMPARE(text(*dialog, "displayNameText"), QStringLiteral("Ann Able"));
    QCOMPARE(text(*dialog, "departmentText"), QStringLiteral("Office"));
    QCOMPARE(text(*dialog, "accessGroupText"), QStringLiteral("Day"));
    // A stored name is text, not markup.
    QCOMPARE(text(*dialog, "jobTitleText"), QStringLiteral("<b>Clerk</b>"));
    // QLabel::text() returns the string as it was set, tags included, in either format. The
    // comparison of texts alone would thus pass for a label that draws the word in bold.
    QCOMPARE(childOf<QLabel>(*dialog, "jobTitleText")->textFormat(), Qt::PlainText);
    QCOMPARE(text(*dialog, "statusText"), QStringLiteral("Active"));
    QCOMPARE(text(*dialog, "cardTypeText"), QStringLiteral("User card"));
    QCOMPARE(text(*dialog, "issuedOnHeader"), QStringLiteral("Issued on"));
    // The issue time comes from the moment the test data were stored, so the check is that there
    // is one, not what it reads.
    QVERIFY(!text(*dialog, "issuedOnText").isEmpty());
    QCOMPARE(text(*dialog, "issuedByText"), issuerName);
    QVERIFY(childOf<QLabel>(*dialog, "issuedByText")->isVisible());
    QVERIFY(!childOf<QWidget>(*dialog, "ticketFrame")->isVisible());
    QVERIFY(questions.asked.isEmpty());
    if (how == QLatin1String("desk"))
        takeScreenPicture(dialog.get(), QStringLiteral("card-query-dialog"));
}

// An empty title stands for a card that brings up no message box. The last column is the page of
// the stacked widget expected afterwards.
void tst_CardQueryDialog::cardsWithoutAnOwnerToShow_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("page");
    QTest::newRow("not in the database") << UnknownCard << QStringLiteral("Unknown card")
                                         << QStringLiteral("This card is unused or not in the database.") << 1;
    QTest::newRow("unused, never owned") << UnusedCard << QStringLiteral("Unused card")
                                         << QStringLiteral("This card is not currently used") << 1;
    // The store links this card to Ann, so an empty owner block here is the dialog's decision and
    // not a lack of data.
    QTest::newRow("emergency card") << EmergencyCard << QString() << QString() << 0;
}

void tst_CardQueryDialog::cardsWithoutAnOwnerToShow()
{
    QFETCH(quint64, number);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, page);
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    // An owner shown first must not stay behind for the next card.
    select(*dialog, QStringLiteral("typed"), AnnsCard);
    // Without this wait the check for a hidden owner block at the end could pass simply because
    // Ann had never been shown.
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Ann"), Patience);
    select(*dialog, QStringLiteral("typed"), number);
    // The two kinds of row signal their end differently: by the recorded message box, or by the
    // card type appearing on the page.
    if (!title.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
        QCOMPARE(questions.asked.first().title, title);
        QCOMPARE(questions.asked.first().text, message);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "cardTypeText"), QStringLiteral("Emergency card"), Patience);
        QVERIFY(questions.asked.isEmpty());
    }
    // For the unknown card this is a step back: Ann's data had turned the dialog to page 0, and it
    // has to return to page 1.
    QCOMPARE(childOf<QStackedWidget>(*dialog, "stackedWidget")->currentIndex(), page);
    QVERIFY(!childOf<QWidget>(*dialog, "personalInfoWrapper")->isVisible());
    QVERIFY(!childOf<QWidget>(*dialog, "ticketFrame")->isVisible());
}

void tst_CardQueryDialog::aSeasonTicketShowsTheUsesLeft()
{
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    select(*dialog, QStringLiteral("desk"), TicketCard);
    QTRY_VERIFY_WITH_TIMEOUT(childOf<QWidget>(*dialog, "ticketFrame")->isVisible(), Patience);
    // The 3 comes from Gus's link to the ticket rule and the 10 from the rule's entry limit.
    QCOMPARE(text(*dialog, "usesLeftLabel"), QStringLiteral("Uses remaining: 3/10"));
    QCOMPARE(text(*dialog, "firstNameText"), QStringLiteral("Gus"));
    // A guest has no job block.
    QVERIFY(!childOf<QWidget>(*dialog, "jobWrapper")->isVisible());

    // The ticket's passages: the monitoring list in the ticket block, for
    // the holder and the two passage codes only, made once.
    int gus = 0;
    // The id was local to initTestCase, so it is looked up again by the display name.
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == QStringLiteral("Gus"))
            gus = user->getId();
    }
    auto* passages = dialog->findChild<client::core::AbstractMonitoringWidget*>();
    QVERIFY(passages);
    QVERIFY(childOf<QWidget>(*dialog, "ticketInformationWrapper")->isAncestorOf(passages));
    QCOMPARE(passages->getFilterUserIds(), QList<int>{gus});
    // The parentheses around the list keep the preprocessor from taking its comma as the end of a
    // macro argument.
    QCOMPARE(passages->getFilterEventCodes(), (QList<int>{int(db::EventCode::Event140), int(db::EventCode::Event141)}));
    select(*dialog, QStringLiteral("desk"), AnnsCard);
    // The frame has to be seen hidden in between; otherwise the next wait would be met by the
    // first showing of the ticket, and the count of lists would say nothing about a second one.
    QTRY_VERIFY_WITH_TIMEOUT(!childOf<QWidget>(*dialog, "ticketFrame")->isVisible(), Patience);
    select(*dialog, QStringLiteral("desk"), TicketCard);
    QTRY_VERIFY_WITH_TIMEOUT(childOf<QWidget>(*dialog, "ticketFrame")->isVisible(), Patience);
    QCOMPARE(dialog->findChildren<client::core::AbstractMonitoringWidget*>().size(), 1);
}

// Uses the card whose link to Ann was ended. In contrast to UnusedCard, which brings up a box and
// page 1, it has a past owner and so opens the card page.
void tst_CardQueryDialog::anUnusedCardShowsItsLastUser()
{
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    select(*dialog, QStringLiteral("typed"), ReturnedCard);
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Ann"), Patience);
    QCOMPARE(childOf<QStackedWidget>(*dialog, "stackedWidget")->currentIndex(), 0);
    QCOMPARE(text(*dialog, "statusText"), QStringLiteral("Unused"));
    // The stored function of this card is UserCard. While the card is unused, the type label says
    // so instead of naming the function.
    QCOMPARE(text(*dialog, "cardTypeText"), QStringLiteral("Unused"));
    QCOMPARE(text(*dialog, "issuedOnHeader"), QStringLiteral("Unused since"));
    QVERIFY(childOf<QLabel>(*dialog, "lastUseLabel")->isVisible());
    QCOMPARE(text(*dialog, "lastUseLabel"),
             QStringLiteral("This card is unused. This is the last user it was assigned to."));
    // No issuer recorded: none shown.
    QVERIFY(!childOf<QLabel>(*dialog, "issuedByText")->isVisible());
    QVERIFY(questions.asked.isEmpty());
}

void tst_CardQueryDialog::aChangeElsewhereIsShownAtOnce()
{
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    select(*dialog, QStringLiteral("typed"), AnnsCard);
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Ann"), Patience);
    // Writes the new name straight to the store, as a change made by someone else would arrive;
    // nobody touches the dialog. The display name is left alone, so the first name label is the
    // one to watch.
    const auto rename = [this](const QString& from, const QString& to) {
        for (const auto& user : screens.stored<db::User>()) {
            if (user->getFirstName() != from)
                continue;
            user->setFirstName(to);
            auto changes = std::make_shared<DataSet>();
            changes->addEntities({user}, DataSet::updatedTag + db::User::typeName);
            screens.store().persistDataSet(changes);
        }
    };
    rename(QStringLiteral("Ann"), QStringLiteral("Anna"));
    // The guard also runs when the comparison below fails and leaves the case early. Without it
    // the other cases, which wait for "Ann", would fail as well.
    const auto restore = qScopeGuard([&] { rename(QStringLiteral("Anna"), QStringLiteral("Ann")); });
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Anna"), Patience);
}

// The operator has the card list but neither the users page nor the right to see card numbers. He
// can still select a card and sees the owner's name, but not the details.
void tst_CardQueryDialog::personalDataNeedsTheUsersPage()
{
    auto dialog = openDialog(CardsOnly);
    QVERIFY(dialog);
    QVERIFY(childOf<QWidget>(*dialog, "sarvik__client__CardSelectorWidget")->isEnabled());
    select(*dialog, QStringLiteral("desk"), AnnsCard);
    QTRY_COMPARE_WITH_TIMEOUT(text(*dialog, "firstNameText"), QStringLiteral("Ann"), Patience);
    for (const char* name : {"departmentText", "jobTitleText", "accessGroupText"})
        QCOMPARE(text(*dialog, name), QStringLiteral("(Hidden)"));

    // The backend withholds them too.
    const auto context = fixtures::ScreenFixture::openSession(CardsOnly)->getCallerContext();
    // Asks the service with the same operator's rights, because "(Hidden)" in the labels does not
    // show whether the data had been sent to the client.
    const auto data = resultOf(facade<common::IUsersAPIService>()->getUserForCardQueryDialog(annsCardId, context));
    const auto users = data->getEntitiesOfType<db::User>();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first()->getFirstName(), QStringLiteral("Ann"));
    // Ann was stored with a job title and a phone number, so empty fields here mean they were
    // withheld. Her department and access group are left out of the answer as whole entities.
    QVERIFY(users.first()->getJobTitle().isEmpty());
    QVERIFY(users.first()->getPhone().isEmpty());
    QVERIFY(data->getEntitiesOfType<db::Department>().isEmpty());
    QVERIFY(data->getEntitiesOfType<db::AccessGroup>().isEmpty());
}

// Either page is enough for the lookup; an operator with neither is refused.
void tst_CardQueryDialog::theLookupIsAuthorised_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("card list") << CardsOnly << true;
    QTest::newRow("users page") << UsersOnly << true;
    QTest::newRow("neither") << Nobody << false;
}

void tst_CardQueryDialog::theLookupIsAuthorised()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, allowed);
    const auto context = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    // The failure text is empty when the call succeeded, so comparing its emptiness with the
    // expectation covers the allowed and the refused rows in one line.
    const QString failure =
        failureOf(facade<common::IUsersAPIService>()->getUserForCardQueryDialog(annsCardId, context));
    QCOMPARE(failure.isEmpty(), allowed);
    // A card no one stored is no card to tell about.
    if (allowed)
        QVERIFY(!failureOf(facade<common::IUsersAPIService>()->getUserForCardQueryDialog(-5, context)).isEmpty());
}

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_CardQueryDialog)
#include "tst_CardQueryDialog.moc"
