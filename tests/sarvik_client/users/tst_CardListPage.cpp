// The card list page as the operator meets it: opened from the Users menu of
// the real main window over the in-process backend, its filters checked in
// the selectors' models, its header clicked, its pager turned, its actions
// run from the tool bar, and judged by the rows the page shows and what the
// store holds.
#include "FilterEntries.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/CardListPageVexa.h"

#include "dialogs/ExportFormatSelectorDialog.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CardListTableModel.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskEntry.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IPublishCardDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;
using Function = db::CardTypeFunction;
using State = db::CardStatusState;

namespace {

const QString& Editor = fixtures::Clerk; // the page at level 2, card numbers shown
const QString Reader = QStringLiteral("reader"); // the page at level 1
const QString Blind = QStringLiteral("blind"); // the page at level 2, no card numbers
const QString Stranger = QStringLiteral("stranger"); // no privilege
const QString Watcher = QStringLiteral("watcher"); // as the editor, the special cards at level 1
// Limit in milliseconds for one wait; the waits return as soon as their condition holds.
constexpr int Patience = 10000;
// Counted from 0. The exported sheet counts from 1 and has the owner in column 4.
constexpr int OwnerColumn = 3;

QString pageKey()
{
    return common::Privilege::of<common::ICardListPage>().getKey();
}

QString numbersKey()
{
    return common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey();
}

// The openers of the more button beyond the page's own.
QString publishKey()
{
    return common::Privilege::fromKey(QStringLiteral("IPublishCardsPage")).getKey();
}

QString specialCardsKey()
{
    return common::Privilege::to(common::SpecialPrivilege::PublishJokerCard).getKey();
}

// One stored card of the fixture.
struct CardSpec
{
    QString number;
    QString owner; // empty: none
    Function function;
    State state;
};

// Ann: Office, Day. Bob: Lab, Night. Cyd: no department (Lab left), Day.
// Dan: Office (Lab left), no group. Vera: a visitor in neither.
const QList<CardSpec>& listed()
{
    // Listed in the order the page shows them before a header is clicked, which allNumbers()
    // passes on. Ten cards have an owner (Ann 2, Bob 5, Cyd, Dan and Vera 1 each) and two have
    // none; the paging test counts on this split.
    static const QList<CardSpec> cards{
        {"1001", "Ann", Function::UserCard, State::Active}, {"1002", "Ann", Function::UserCard, State::Inactive},
        {"1003", "Bob", Function::UserCard, State::Lost},   {"1004", "Cyd", Function::UserCard, State::Active},
        {"1005", "Dan", Function::UserCard, State::Active}, {"1006", "", Function::EmergencyCard, State::Active},
        {"1007", "", Function::UserCard, State::Unused},    {"1008", "Vera", Function::VisitorCard, State::Active},
        {"1009", "Bob", Function::UserCard, State::Active}, {"1010", "Bob", Function::UserCard, State::Active},
        {"1011", "Bob", Function::UserCard, State::Active}, {"1012", "Bob", Function::UserCard, State::Active},
    };
    return cards;
}

QStringList allNumbers()
{
    QStringList numbers;
    for (const auto& card : listed())
        numbers << card.number;
    return numbers;
}

QTableView* table(QWidget* page)
{
    return page->findChild<QTableView*>(QStringLiteral("tableView"));
}

client::CardListTableModel* cards(QWidget* page)
{
    // The view shows a proxy, so the table model with the card ids is one step behind it. The
    // answer is null when the view has a model of another kind.
    auto* proxy = qobject_cast<QAbstractProxyModel*>(table(page)->model());
    return proxy ? qobject_cast<client::CardListTableModel*>(proxy->sourceModel()) : nullptr;
}

// The stored numbers of the cards, by id.
QMap<int, QString> numberOf;

// A column's texts in the order the table shows them; the card number column
// as stored, not as the display format shows it.
QStringList shownColumn(QWidget* page, int column = 0)
{
    QStringList texts;
    auto* proxy = qobject_cast<QAbstractProxyModel*>(table(page)->model());
    // Walks the proxy's rows, so the result follows the order on screen and not that of the source
    // model.
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, column);
        // The number column goes from the proxy row to the source row to the card's id and from
        // there to numberOf. An operator without the number right sees the same asterisks in each
        // row, yet the cards stay distinguishable here. A card that did not pass through
        // storeCard() gives an empty string.
        texts << (column == 0 ? numberOf.value(cards(page)->indexToId(proxy->mapToSource(index)))
                              : index.data().toString());
    }
    return texts;
}

// The number column as the operator reads it.
QStringList shownTexts(QWidget* page)
{
    QStringList texts;
    const QAbstractItemModel* model = table(page)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

bool idle(client::CardListPageBase* page)
{
    // Both conditions matter: a page with a reload under way does not take clicks. Answers false
    // after the time limit, which callers either check or leave to the comparison that follows.
    return QTest::qWaitFor([page] { return !page->getHasPendingManagedTask() && page->isEnabled(); }, Patience);
}

void typeNumber(client::CardListPageBase* page, const QString& text)
{
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("cardNumberFilter"));
    // setText does not ask a validator and does not emit editingFinished, unlike typing and
    // leaving the field. The signal is therefore emitted by hand to start the reload, and text
    // that could not be typed gets through as well.
    field->setText(text);
    emit field->editingFinished();
    idle(page); // the page takes clicks again once the reload is in
}

// Selects the rows of the numbers, in the order given.
void selectNumbers(QWidget* page, const QStringList& numbers)
{
    QTableView* view = table(page);
    // The selection is built up row by row without replacing it, so what was selected before has
    // to go first.
    view->clearSelection();
    const QStringList shown = shownColumn(page);
    for (const QString& number : numbers) {
        // A number that is not shown is skipped without notice; the tests wait for the rows they
        // need before they select.
        const int row = shown.indexOf(number);
        if (row >= 0)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

client::SmartToolBar* cardBar(QWidget* page)
{
    // Null when the frame or the bar is missing, which the reader's case checks before it uses the
    // bar.
    auto* frame = page->findChild<QFrame*>(QStringLiteral("toolbarWrapper"));
    return frame ? frame->findChild<client::SmartToolBar*>() : nullptr;
}

QStringList moreEntries(QWidget* page)
{
    QStringList texts;
    // Collects the entries of each more button on the page without opening a menu, whether an
    // entry is enabled or not.
    for (auto* more : page->findChildren<client::AdditionalToolButton*>()) {
        for (QAction* action : more->getPopupMenuActions())
            texts << action->text();
    }
    return texts;
}

void clickHeader(QWidget* page, int column)
{
    QHeaderView* header = table(page)->horizontalHeader();
    // The middle of the section in viewport coordinates: a section at 200 that is 80 wide is
    // clicked at 240. Away from its edges the click sorts and does not grab the resize handle.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The filter entries a case checks: the wrapper of the selector and the entry.
using Checks = QList<QPair<QString, QString>>;

} // namespace

class tst_CardListPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithEveryCard();
    void filtersGiveThePlainRows_data();
    void filtersGiveThePlainRows();
    void aQuotedNumberTextMatchesNothingAndChangesNothing();
    void headerAndPagerAskTheStoreForTheirPage();
    void aLateAnswerOfAnOlderReloadIsNotShown();
    void savedFiltersComeBackOnReopening();
    void withoutTheNumberRightNumbersAreHidden();
    void aReaderGetsNoActionsAndTheFacadeRefusesThem_data();
    void aReaderGetsNoActionsAndTheFacadeRefusesThem();
    void toolBarFollowsTheSelection();
    void activationAndLossReachTheStore();
    void removalReachesTheStoreAndReplacedCardsAreRefused();
    void specialCardsAreOfferedAtLevelTwoOnly();
    void eachOpenerOpensItsDialog_data();
    void eachOpenerOpensItsDialog();
    void exportWritesTheFilteredCards();
    void theUploadFollowsTheUploadRight_data();
    void theUploadFollowsTheUploadRight();
    // Last: the generated cards join every later list.
    void theHiddenGeneratorStoresUsersWithCards_data();
    void theHiddenGeneratorStoresUsersWithCards();

private:
    client::CardListPageBase* openPage(const QString& operatorName);
    // Stores a card with its type and state; answers its id.
    int storeCard(const CardSpec& spec);
    int storedState(int cardId);
    bool stored(int cardId);

    // Declared before program, which is constructed from it, and so destroyed after it. The levels
    // given here are those of Editor; initTestCase() adds Reader, Blind, Stranger and Watcher.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)},
                                     {numbersKey(), int(Level::FullAccess)},
                                     {publishKey(), int(Level::FullAccess)},
                                     {specialCardsKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Ids by name, first those from create and, after the first persistDataSet, the stored ones.
    // types goes through the same change.
    QMap<QString, int> users;
    QMap<Function, int> types;
    // The button the message boxes are answered with. init() sets it back to Yes, as some cases
    // change it.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The case's answer where it is offered.
    fixtures::AllMessageBoxAnswers boxes{[this](const ModalMessageBox::Request& request) {
        // A box that does not offer the wanted button, such as a plain notice, is answered with
        // Ok.
        return request.buttons.testFlag(answer) ? answer : QMessageBox::Ok;
    }};
    QTemporaryDir folder;
};

void tst_CardListPage::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(Level::ReadAccess)}, {numbersKey(), int(Level::FullAccess)}});
    screens.addOperator(Blind, {{pageKey(), int(Level::FullAccess)}});
    screens.addOperator(Stranger, {});
    // Differs from Editor in the level of the special cards alone, so a missing "Special cards"
    // entry comes from that level.
    screens.addOperator(Watcher,
                        {{pageKey(), int(Level::FullAccess)},
                         {numbersKey(), int(Level::FullAccess)},
                         {publishKey(), int(Level::FullAccess)},
                         {specialCardsKey(), int(Level::ReadAccess)}});

    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    // Creates a department or an access group; any other type would fall into the second cast,
    // which is unchecked. The entity joins the set and the answer is its id from before saving.
    const auto named = [&](db::EntityType type, const QString& name) {
        auto entity = store.create(type);
        if (type == db::EntityType::Department)
            std::static_pointer_cast<db::Department>(entity)->setName(name);
        else
            std::static_pointer_cast<db::AccessGroup>(entity)->setName(name);
        set->addEntities({entity}, DataSet::createdTag + entity->getTypeName());
        return entity->getId();
    };
    const int office = named(db::EntityType::Department, QStringLiteral("Office"));
    const int lab = named(db::EntityType::Department, QStringLiteral("Lab"));
    const int day = named(db::EntityType::AccessGroup, QStringLiteral("Day"));
    const int night = named(db::EntityType::AccessGroup, QStringLiteral("Night"));
    for (const QString& name : QStringList{"Ann", "Bob", "Cyd", "Dan", "Vera"}) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(name);
        user->setIsActive(true);
        user->setIsGuest(name == QLatin1String("Vera"));
        set->addEntities({user}, DataSet::createdTag + db::User::typeName);
        users[name] = user->getId();
    }
    for (const Function function :
         {Function::UserCard, Function::VisitorCard, Function::TemporaryCard, Function::EmergencyCard}) {
        auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
        type->setKind(db::CardTypeKind::Card);
        type->setFunction(function);
        set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
        types[function] = type->getId();
    }
    // Reads users at the moment of the call. The relations of the first set get the ids from
    // create, those of the later sets the stored ids, because the map is rewritten in between.
    const auto member = [&](const std::shared_ptr<db::Relation>& relation, const QString& user, int to) {
        return RelationWithKeys(relation, users[user], to);
    };
    set->addRelations({member(std::make_shared<db::DepartmentUserRelation>(), "Ann", office),
                       member(std::make_shared<db::DepartmentUserRelation>(), "Bob", lab),
                       member(std::make_shared<db::DepartmentUserRelation>(), "Cyd", lab),
                       member(std::make_shared<db::DepartmentUserRelation>(), "Dan", lab),
                       member(std::make_shared<db::AccessGroupUserRelation>(), "Ann", day),
                       member(std::make_shared<db::AccessGroupUserRelation>(), "Bob", night),
                       member(std::make_shared<db::AccessGroupUserRelation>(), "Cyd", day)},
                      DataSet::createdTag);
    const auto ids = store.persistDataSet(set);
    // persistDataSet answers, per entity type, which stored id each new id became. An id without
    // an entry is kept as it is.
    for (auto it = users.begin(); it != users.end(); ++it)
        it.value() = ids.value(db::EntityType::User).value(it.value(), it.value());
    for (auto it = types.begin(); it != types.end(); ++it)
        it.value() = ids.value(db::EntityType::CardType).value(it.value(), it.value());
    // Cyd and Dan leave Lab, Dan for Office.
    const auto department = [&ids](int id) { return ids.value(db::EntityType::Department).value(id, id); };
    // Cyd and Dan were saved as members of Lab and are taken out in a second save, so the store
    // has seen memberships that ended. The "Lab" filter must then give Bob's cards alone, without
    // 1004 and 1005.
    auto moves = std::make_shared<DataSet>();
    moves->addRelations({member(std::make_shared<db::DepartmentUserRelation>(), "Cyd", department(lab)),
                         member(std::make_shared<db::DepartmentUserRelation>(), "Dan", department(lab))},
                        DataSet::deletedTag);
    store.persistDataSet(moves);
    // A fresh set, so that the deletions just saved are not sent a second time.
    moves = std::make_shared<DataSet>();
    moves->addRelations({member(std::make_shared<db::DepartmentUserRelation>(), "Dan", department(office))},
                        DataSet::createdTag);
    store.persistDataSet(moves);
    // Comes last: storeCard() takes the stored ids of owners and card types from the maps.
    for (const auto& card : listed())
        storeCard(card);
}

void tst_CardListPage::cleanupTestCase()
{
    program.stop();
}

void tst_CardListPage::init()
{
    // Boxes shown in an earlier test would otherwise be counted in this one.
    boxes.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_CardListPage::cleanup()
{
    program.closeMainWindow();
}

int tst_CardListPage::storeCard(const CardSpec& spec)
{
    backend::StoreEntityService& store = screens.store();
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(spec.number);
    card->setFormattedNumberData(spec.number);
    auto status = std::static_pointer_cast<db::CardStatus>(store.create(db::EntityType::CardStatus));
    status->setState(spec.state);
    auto set = std::make_shared<DataSet>();
    set->addEntities({card}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({status}, DataSet::createdTag + db::CardStatus::typeName);
    // The status and type relations take the card as first key; the owner relation below takes the
    // user first. A function with no entry in types would give 0 as the type's id, since
    // operator[] inserts a default.
    DataSet::RelationSet links{
        RelationWithKeys(std::make_shared<db::CardStatusRelation>(), card->getId(), status->getId()),
        RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), types[spec.function])};
    if (!spec.owner.isEmpty())
        links << RelationWithKeys(std::make_shared<db::CardUserRelation>(), users[spec.owner], card->getId());
    set->addRelations(links, DataSet::createdTag);
    const auto ids = store.persistDataSet(set);
    const int id = ids.value(db::EntityType::Card).value(card->getId(), card->getId());
    // Kept for shownColumn(), which translates ids back into these numbers. Cards stored by single
    // tests are added too, so the map grows over the run.
    numberOf.insert(id, spec.number);
    return id;
}

int tst_CardListPage::storedState(int cardId)
{
    // Goes from the card to its status id and then to the status itself, reading the store and not
    // the page. Answers 0 when the card has no status or the status is not found.
    const auto links = screens.storedRelated(db::HandleType::CardStatusRelation_StatusHandle, {cardId});
    if (links.value(cardId).isEmpty())
        return 0;
    for (const auto& status : screens.stored<db::CardStatus>()) {
        if (status->getId() == links.value(cardId).first())
            return int(status->getState());
    }
    return 0;
}

bool tst_CardListPage::stored(int cardId)
{
    for (const auto& card : screens.stored<db::Card>()) {
        if (card->getId() == cardId)
            return true;
    }
    return false;
}

// Gives a page that has rows and takes clicks, or null when opening, the first rows or the end of
// the loading does not come in time. The wait for a row means that it cannot serve an operator
// whose list is empty.
client::CardListPageBase* tst_CardListPage::openPage(const QString& operatorName)
{
    auto* page = program.openLoadedPage<client::CardListPageVexa>(operatorName, QStringLiteral("Users"),
                                                                  QStringLiteral("Card list"));
    // The first query starts once the page is initialised; every operator here sees some cards.
    if (!page || !QTest::qWaitFor([page] { return table(page)->model()->rowCount() > 0; }, Patience) || !idle(page))
        return nullptr;
    return page;
}

void tst_CardListPage::opensFromTheMenuWithEveryCard()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
    QCOMPARE(shownColumn(page, OwnerColumn).mid(0, 3), (QStringList{"Ann", "Ann", "Bob"}));
    // The product's grid: no visitor filters, two card functions.
    QVERIFY(!page->findChild<QFrame*>(QStringLiteral("visitorSelectorWrapper"))->isVisibleTo(page));
    QCOMPARE(fixtures::filterIn(page, QStringLiteral("functionSelectorWrapper"))->rowCount(), 2);
    QCOMPARE(page->findChild<client::TablePager*>()->getItemCount(), listed().size());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("card-list"));
}

void tst_CardListPage::filtersGiveThePlainRows_data()
{
    QTest::addColumn<Checks>("checks"); // wrapper, entry
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("expected");
    const QString user = QStringLiteral("userSelectorWrapper");
    const QString group = QStringLiteral("accessGroupWrapper");
    const QString department = QStringLiteral("departmentWrapper");
    const QString function = QStringLiteral("functionSelectorWrapper");
    const QString state = QStringLiteral("stateSelectorWrapper");
    QTest::newRow("a user") << Checks{{user, "Ann"}} << "" << QStringList{"1001", "1002"};
    QTest::newRow("a group") << Checks{{group, "Day"}} << "" << QStringList{"1001", "1002", "1004"};
    // Dan and Vera have no group. 1006 and 1007 have no owner at all and are left out: the entry
    // asks for owners without a group, not for cards without an owner.
    QTest::newRow("users not in groups") << Checks{{group, "(Users not in groups)"}} << ""
                                         << QStringList{"1005", "1008"};
    // Entries of one selector add up: Night brings Bob's five cards, the other entry those of Dan
    // and Vera.
    QTest::newRow("a group or none") << Checks{{group, "Night"}, {group, "(Users not in groups)"}} << ""
                                     << QStringList{"1003", "1005", "1008", "1009", "1010", "1011", "1012"};
    // Dan's 1005 belongs here because he moved to Office after the first save.
    QTest::newRow("a department") << Checks{{department, "Office"}} << "" << QStringList{"1001", "1002", "1005"};
    // Cyd counts as without a department after leaving Lab; Vera was never given one.
    QTest::newRow("users not in departments")
        << Checks{{department, "(Users not in departments)"}} << "" << QStringList{"1004", "1008"};
    QTest::newRow("a department some owners left")
        << Checks{{department, "Lab"}} << "" << QStringList{"1003", "1009", "1010", "1011", "1012"};
    // Different selectors narrow each other: Day has Ann and Cyd, Office has Ann and Dan, so Ann's
    // cards remain.
    QTest::newRow("a group and a department")
        << Checks{{group, "Day"}, {department, "Office"}} << "" << QStringList{"1001", "1002"};
    QTest::newRow("emergency cards") << Checks{{function, "Emergency card"}} << "" << QStringList{"1006"};
    QTest::newRow("lost cards") << Checks{{state, "Lost"}} << "" << QStringList{"1003"};
    QTest::newRow("unused or inactive") << Checks{{state, "Unused"}, {state, "Inactive"}} << ""
                                        << QStringList{"1002", "1007"};
    // The digits have to stand together: 1001 has a 1, a 0 and a 1 but not side by side, so it is
    // not listed.
    QTest::newRow("part of a number") << Checks{} << "101" << QStringList{"1010", "1011", "1012"};
    // 100 fits 1001 to 1009; of these 1003 and 1009 are Bob's.
    QTest::newRow("a number and a user") << Checks{{user, "Bob"}} << "100" << QStringList{"1003", "1009"};
}

void tst_CardListPage::filtersGiveThePlainRows()
{
    QFETCH(Checks, checks);
    QFETCH(QString, number);
    QFETCH(QStringList, expected);
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    for (const auto& entry : checks) {
        QVERIFY(fixtures::checkFilterEntry(page, entry.first, entry.second));
        // Each entry starts a reload of its own, and the next can be checked once that one is in.
        QVERIFY(idle(page));
    }
    if (!number.isEmpty())
        typeNumber(page, number);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), expected, Patience);
    // The pager has to show the filtered total, not the twelve stored cards.
    QCOMPARE(page->findChild<client::TablePager*>()->getItemCount(), expected.size());

    // The reset button clears them all.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("resetFiltersButton")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
    QVERIFY(page->findChild<QLineEdit*>(QStringLiteral("cardNumberFilter"))->text().isEmpty());
}

// Only digits, points and commas can be typed; whatever comes in all the same
// reaches the store as a bound value.
void tst_CardListPage::aQuotedNumberTextMatchesNothingAndChangesNothing()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("cardNumberFilter"));
    // Typed keys are limited to what the field accepts: the quotes and the semicolon are dropped
    // and 100 is left.
    QTest::keyClicks(field, QStringLiteral("1'0\"0;"));
    QCOMPARE(field->text(), QStringLiteral("100"));
    field->clear();

    const int before = screens.stored<db::Card>().size();
    const QString hostile = QStringLiteral("1' OR '1'='1\"; DELETE FROM card; --");
    // Goes in through setText, past the check on typed keys. It must match no card, and the card
    // count taken before shows that nothing was deleted.
    typeNumber(page, hostile);
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<client::TablePager*>()->getItemCount(), 0, Patience);
    QVERIFY(shownColumn(page).isEmpty());
    QCOMPARE(screens.stored<db::Card>().size(), before);
    typeNumber(page, QString());
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
}

// Owner descending in pages of ten: the first page holds the named owners,
// the second the cards without one.
void tst_CardListPage::headerAndPagerAskTheStoreForTheirPage()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    auto* pager = page->findChild<client::TablePager*>();
    // Twelve cards in pages of ten leave two for the second page.
    pager->findChild<QPushButton*>(QStringLiteral("pageSizeButton10"))->click();
    QVERIFY(idle(page));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers().mid(0, 10), Patience);

    // Kind is not sorted by the store: its page stays what it was.
    clickHeader(page, 1);
    QVERIFY(idle(page));
    QCOMPARE(shownColumn(page), allNumbers().mid(0, 10));

    clickHeader(page, OwnerColumn);
    QVERIFY(idle(page));
    // The first click on the column sorts ascending, the second turns it round. The wait between
    // them is needed because the page takes no click during a reload.
    clickHeader(page, OwnerColumn);
    QVERIFY(idle(page));
    QCOMPARE(table(page)->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorting just the ten rows loaded before, 1001 to 1010, would give Bob three times and two
    // empty owners. Bob five times and no empty owner shows that all twelve cards were sorted
    // before the page was cut.
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page, OwnerColumn),
                              (QStringList{"Vera", "Dan", "Cyd", "Bob", "Bob", "Bob", "Bob", "Bob", "Ann", "Ann"}),
                              Patience);
    // Pages count from 1, so 2 is the last one here.
    pager->setCurrentPage(2);
    QVERIFY(idle(page));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"1006", "1007"}), Patience);
    QCOMPARE(shownColumn(page, OwnerColumn), (QStringList{"", ""}));
    // The operator's choice is kept for the next tests: the largest size again.
    pager->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^pageSizeButton"))).last()->click();
    QVERIFY(idle(page));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page).size(), listed().size(), Patience);
}

// Two reloads asked one after the other may answer in either order: the
// rows of the newer one stay.
void tst_CardListPage::aLateAnswerOfAnOlderReloadIsNotShown()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    auto* field = page->findChild<QLineEdit*>(QStringLiteral("cardNumberFilter"));
    field->setText(QStringLiteral("1001"));
    // Starts while the field holds 1001; the second reload starts with 1002 before this one is
    // waited for, so the two are under way together.
    const auto older = page->reloadData();
    field->setText(QStringLiteral("1002"));
    const auto newer = page->reloadData();
    QCOMPARE(failureOf(newer), QString());
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), QStringList{"1002"}, Patience);
    // The overtaken reload must not count as failed either.
    QCOMPARE(failureOf(older), QString());
    // Leaves a late answer time to arrive before the rows are compared again; without the pause
    // the check could pass too early.
    QTest::qWait(200);
    QCOMPARE(shownColumn(page), QStringList{"1002"});
    QCOMPARE(page->findChild<client::TablePager*>()->getItemCount(), 1);
}

void tst_CardListPage::savedFiltersComeBackOnReopening()
{
    client::CardListPageBase* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QVERIFY(fixtures::checkFilterEntry(page, QStringLiteral("accessGroupWrapper"), QStringLiteral("Day")));
    QVERIFY(idle(page));
    typeNumber(page, QStringLiteral("100"));
    // Ann and Cyd are in Day; with 100 in the number this leaves 1001, 1002 and 1004, while Bob's
    // 1003 and 1009 fall out by the group.
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"1001", "1002", "1004"}), Patience);

    // The new page may take the old one's address: follow the old one itself.
    const QPointer<client::CardListPageBase> first(page);
    QVERIFY(program.openMenu(QStringLiteral("Access control"), QStringLiteral("Access groups")));
    // Waits until another page has taken the place of the card list and finished loading.
    // Otherwise the next wait could take the old card list for the reopened one.
    QVERIFY(QTest::qWaitFor(
        [&] {
            auto current = program.mainWindow()->currentPage();
            return current && current->isInitialized() && !current->getHasPendingManagedTask()
                && !dynamic_cast<client::CardListPageBase*>(current.get());
        },
        Patience));
    QVERIFY(program.openMenu(QStringLiteral("Users"), QStringLiteral("Card list")));
    client::CardListPageBase* again = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            auto current = program.mainWindow()->currentPage();
            // Set on each try, so that after the wait it points to the page that met the
            // condition.
            again = current ? dynamic_cast<client::CardListPageBase*>(current.get()) : nullptr;
            return again && again->isInitialized();
        },
        Patience));
    // first is null once the old page is deleted, and then a new page at the same address still
    // passes.
    QVERIFY(again != first.data());
    QVERIFY(idle(again));
    // The saved filters must be back in the widgets and applied to the rows; checking one of the
    // two alone would miss a page that shows a filter without using it.
    QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("cardNumberFilter"))->text(), QStringLiteral("100"));
    QCOMPARE(fixtures::filterIn(again, QStringLiteral("accessGroupWrapper"))->getCheckedEntityIds().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(again), (QStringList{"1001", "1002", "1004"}), Patience);
}

void tst_CardListPage::withoutTheNumberRightNumbersAreHidden()
{
    client::CardListPageBase* page = openPage(Blind);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page).size(), listed().size(), Patience);
    for (const QString& shown : shownTexts(page))
        QCOMPARE(shown, QStringLiteral("********"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("exportButton"))->isVisibleTo(page));
    // The context menu of a row offers no copy.
    QTableView* view = table(page);
    // Stays -1 when no menu comes up, so 0 means that a menu was there and had no entries.
    int offered = -1;
    // Armed before the request, because the result is checked right after the emit: the menu has
    // to run its own event loop meanwhile. The timer fires inside that loop, counts the entries
    // and closes the menu.
    QTimer::singleShot(100, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered = menu->actions().size();
            menu->close();
        }
    });
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(offered, 0);

    // The same row for an operator who may see numbers offers it.
    page = openPage(Editor);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
    // The page was opened anew for another operator, so the view of the former page must not be
    // used any longer.
    view = table(page);
    QString copy;
    QTimer::singleShot(100, [&copy] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // value(0) gives null for an empty list, which leaves copy empty and lets the
            // comparison fail instead of the access.
            copy = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            menu->close();
        }
    });
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(copy, QStringLiteral("Copy card number to clipboard"));
}

void tst_CardListPage::aReaderGetsNoActionsAndTheFacadeRefusesThem_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the page at level 1 is refused") << Reader << false;
    QTest::newRow("no privilege is refused") << Stranger << false;
    QTest::newRow("the page at level 2 may") << Editor << true;
}

void tst_CardListPage::aReaderGetsNoActionsAndTheFacadeRefusesThem()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, allowed);
    // The screen is looked at for Reader, who may open the page without acting on it; Stranger has
    // no right to it at all.
    if (operatorName == Reader) {
        client::CardListPageBase* page = openPage(Reader);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
        QVERIFY(cardBar(page));
        QVERIFY(cardBar(page)->getToolButtons().isEmpty());
        QCOMPARE(moreEntries(page), QStringList{"Card history"});
        QVERIFY(page->getToolButton(client::uihelper::CardQuery));
    }
    // Whatever a screen offers, the facade checks the level itself.
    const common::CallerContext context = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const auto users = facade<common::IUsersAPIService>();
    const int card = storeCard({"3001", "Ann", Function::UserCard, State::Active});
    // The false after the card list asks for deactivation. For Editor the card goes from Active to
    // Inactive, then Lost, then away; for the refused operators it has to stay Active after each
    // call.
    QCOMPARE(failureOf(users->activateCards({card}, false, context, false, nullptr)).isEmpty(), allowed);
    QCOMPARE(storedState(card), int(allowed ? State::Inactive : State::Active));
    QCOMPARE(failureOf(users->markCardsLost({card}, true, context, false, nullptr)).isEmpty(), allowed);
    QCOMPARE(storedState(card), int(allowed ? State::Lost : State::Active));
    QCOMPARE(failureOf(users->removeCards({card}, context, false, nullptr)).isEmpty(), allowed);
    QCOMPARE(stored(card), !allowed);
    // A refused operator leaves the card behind. Editor removes it, since the test that follows
    // compares the list with allNumbers() and would find 3001 in it.
    if (stored(card)) {
        const common::CallerContext editor = fixtures::ScreenFixture::openSession(Editor)->getCallerContext();
        QCOMPARE(failureOf(users->removeCards({card}, editor, false, nullptr)), QString());
    }
}

void tst_CardListPage::toolBarFollowsTheSelection()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), allNumbers(), Patience);
    client::SmartToolBar* bar = cardBar(page);
    QVERIFY(bar);
    using client::uihelper::Menu;
    // Empty for an enabled button, otherwise the tooltip, where the bar puts why the button is
    // disabled.
    const auto reason = [bar](int id) {
        QToolButton* button = bar->getToolButton(id);
        return button->isEnabled() ? QString() : button->toolTip();
    };
    QCOMPARE(reason(Menu::Deactivate), QStringLiteral("No card selected"));
    QCOMPARE(reason(Menu::Delete2), QStringLiteral("No card selected"));
    QCOMPARE(reason(Menu::MarkAsLost2), QStringLiteral("No card selected"));
    // 1006 is an emergency card and 1007 an unused one. Both bar deactivation, and the unused card
    // is the reason given.
    selectNumbers(page, {"1006", "1007"});
    QCOMPARE(reason(Menu::Deactivate), QStringLiteral("Selection contains an unused card"));
    QCOMPARE(reason(Menu::MarkAsLost2), QStringLiteral("Selection contains an unused card"));
    // Alone, the emergency card bars deactivation but not removal.
    selectNumbers(page, {"1006"});
    QCOMPARE(reason(Menu::Deactivate), QStringLiteral("Selection contains an emergency card"));
    QCOMPARE(reason(Menu::Delete2), QString());
    // The inactive 1002 is selected before the active 1001, although it stands below it. The label
    // says "activate", so the order of selection decides and not the order of the rows.
    selectNumbers(page, {"1002", "1001"});
    QCOMPARE(bar->getToolButton(Menu::Deactivate)->text(), QStringLiteral("activate"));
    // Lost counts as not active, so both labels offer the way back.
    selectNumbers(page, {"1003"});
    QCOMPARE(bar->getToolButton(Menu::Deactivate)->text(), QStringLiteral("activate"));
    QCOMPARE(bar->getToolButton(Menu::MarkAsLost2)->text(), QStringLiteral("mark as found"));
    selectNumbers(page, {"1001"});
    QCOMPARE(bar->getToolButton(Menu::Deactivate)->text(), QStringLiteral("deactivate"));
    QCOMPARE(bar->getToolButton(Menu::MarkAsLost2)->text(), QStringLiteral("mark as lost"));
    QVERIFY(moreEntries(page).contains(QStringLiteral("Card history")));
}

// Mixed selections follow the first card; a loss survives deactivation.
void tst_CardListPage::activationAndLossReachTheStore()
{
    // These cards stay in the store. Slots run in the order of their declaration, so a test that
    // compares the list with allNumbers() has to stand before this one.
    const int active = storeCard({"7001", "Cyd", Function::UserCard, State::Active});
    const int inactive = storeCard({"7002", "Cyd", Function::UserCard, State::Inactive});
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    typeNumber(page, QStringLiteral("700"));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"7001", "7002"}), Patience);
    client::SmartToolBar* bar = cardBar(page);
    using client::uihelper::Menu;

    // 7001 comes first and is active, so the action is to deactivate. 7002 is inactive already and
    // has to stay that way, not be switched over.
    selectNumbers(page, {"7001", "7002"});
    bar->getToolButton(Menu::Deactivate)->click();
    QTRY_COMPARE_WITH_TIMEOUT(storedState(active), int(State::Inactive), Patience);
    QCOMPARE(storedState(inactive), int(State::Inactive));
    QVERIFY(idle(page));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page, 7), (QStringList{"Inactive", "Inactive"}), Patience);
    // The reload keeps the selection, and the label follows the new state.
    QTRY_COMPARE_WITH_TIMEOUT(bar->getToolButton(Menu::Deactivate)->text(), QStringLiteral("activate"), Patience);

    // Same selection, now both inactive: one click activates the two together.
    bar->getToolButton(Menu::Deactivate)->click();
    QTRY_COMPARE_WITH_TIMEOUT(storedState(active), int(State::Active), Patience);
    QCOMPARE(storedState(inactive), int(State::Active));
    QVERIFY(idle(page));

    selectNumbers(page, {"7002"});
    bar->getToolButton(Menu::MarkAsLost2)->click();
    QTRY_COMPARE_WITH_TIMEOUT(storedState(inactive), int(State::Lost), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(bar->getToolButton(Menu::MarkAsLost2)->text(), QStringLiteral("mark as found"), Patience);
    QVERIFY(idle(page));
    // 7002 was active before its loss but comes back Inactive; finding a card does not activate
    // it.
    bar->getToolButton(Menu::MarkAsLost2)->click();
    QTRY_COMPARE_WITH_TIMEOUT(storedState(inactive), int(State::Inactive), Patience);
    QCOMPARE(storedState(active), int(State::Active));
    // None of these actions asks for confirmation, unlike the removal.
    QVERIFY(boxes.asked.isEmpty());
}

void tst_CardListPage::removalReachesTheStoreAndReplacedCardsAreRefused()
{
    const int removed = storeCard({"7101", "Bob", Function::UserCard, State::Active});
    const int replaced = storeCard({"7102", "Bob", Function::UserCard, State::Active});
    const int temporary = storeCard({"7103", "Bob", Function::TemporaryCard, State::Active});
    auto set = std::make_shared<DataSet>();
    // The temporary card is the first key and the card it stands in for the second. 7102 is
    // thereby replaced, which is what bars its removal.
    set->addRelations({RelationWithKeys(std::make_shared<db::CardReplacedCardRelation>(), temporary, replaced)},
                      DataSet::createdTag);
    screens.store().persistDataSet(set);

    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    typeNumber(page, QStringLiteral("710"));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"7101", "7102", "7103"}), Patience);
    QToolButton* remove = cardBar(page)->getToolButton(client::uihelper::Delete2);

    // No: nothing goes.
    answer = QMessageBox::No;
    QVERIFY(idle(page));
    selectNumbers(page, {"7101"});
    remove->click();
    // The box is answered within the click, so it can be counted at once.
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Card(s) will be deleted. Are you sure you want to continue?"));
    QVERIFY(idle(page));
    QVERIFY(stored(removed));

    answer = QMessageBox::Yes;
    boxes.asked.clear();
    // The No left 7101 in place and selected, so the same button is pressed again without a new
    // selection.
    remove->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stored(removed), Patience);
    QVERIFY(idle(page));
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"7102", "7103"}), Patience);
    // The link to the owner has to end along with the card.
    QVERIFY(screens.storedRelated(db::HandleType::CardUserRelation_UserHandle, {removed}).value(removed).isEmpty());

    boxes.asked.clear();
    // The store's notice of the removal may reload the page once more; a press during it is refused.
    QVERIFY(idle(page));
    // The refusal names the card as the page displays it and not by its stored number, so the text
    // is taken from the row at the same position.
    const QString formatted = shownTexts(page).value(shownColumn(page).indexOf(QStringLiteral("7102")));
    selectNumbers(page, {"7102"});
    remove->click();
    // The confirmation comes first and is answered with Yes, so the refusal is searched for among
    // the boxes and not taken from the front.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(boxes.asked.cbegin(), boxes.asked.cend(),
                                         [](const auto& box) {
                                             return box.title == QLatin1String("Warning")
                                                 && box.text.startsWith("Some cards are replaced");
                                         }),
                             Patience);
    const auto refusal = std::find_if(boxes.asked.cbegin(), boxes.asked.cend(),
                                      [](const auto& box) { return box.text.startsWith("Some cards are replaced"); });
    QCOMPARE(refusal->text,
             QStringLiteral("Some cards are replaced with a temporary card at the moment, and cannot be "
                            "removed: \n%1 \nPlease recycle the temporary cards first")
                 .arg(formatted));
    QVERIFY(stored(replaced));
}

// Reading the special cards is not publishing them: no opener at level 1.
void tst_CardListPage::specialCardsAreOfferedAtLevelTwoOnly()
{
    for (const QString& as : {Watcher, Editor}) {
        client::CardListPageBase* page = openPage(as);
        QVERIFY(page);
        const QStringList entries = moreEntries(page);
        QVERIFY2(entries.contains(QStringLiteral("Temporary card")), qPrintable(entries.join(", ")));
        QCOMPARE(entries.contains(QStringLiteral("Special cards")), as == Editor);
        program.closeMainWindow();
    }
}

void tst_CardListPage::eachOpenerOpensItsDialog_data()
{
    QTest::addColumn<QString>("entry"); // the entry of the more button, or the tool button's text
    QTest::addColumn<QString>("selected"); // the card number selected first, or none
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<int>("context"); // the publish context, -1 for other dialogs
    QTest::addColumn<QString>("owner"); // the display name the publish dialog shows
    QTest::addColumn<int>("closeWith");
    using Context = common::IPublishCardDialog::PublishContext;
    // The owner is Ann because card 1001, selected first, is hers: the dialog takes the person
    // over from the selected card.
    QTest::newRow("temporary card") << "Temporary card"
                                    << "1001"
                                    << "sarvik::client::PublishCardDialog" << int(Context::TemporaryCard) << "Ann"
                                    << int(QDialogButtonBox::Cancel);
    QTest::newRow("new visitor") << "New visitor"
                                 << ""
                                 << "sarvik::client::PublishCardDialog" << int(Context::NewVisitor) << ""
                                 << int(QDialogButtonBox::Cancel);
    QTest::newRow("recycle") << "Recycle cards"
                             << ""
                             << "sarvik::client::RecycleDialog" << -1 << "" << int(QDialogButtonBox::Cancel);
    QTest::newRow("special cards") << "Special cards"
                                   << ""
                                   << "sarvik::client::SpecialCardsDialog" << -1 << "" << int(QDialogButtonBox::Cancel);
    QTest::newRow("card history") << "Card history"
                                  << "1003"
                                  << "sarvik::client::CardHistoryDialog" << -1 << "" << int(QDialogButtonBox::Ok);
    QTest::newRow("card query") << "Card query"
                                << ""
                                << "sarvik::client::CardQueryDialog" << -1 << "" << int(QDialogButtonBox::Close);
}

namespace {

// Looks through all button boxes of the dialog, because a dialog may contain more than one. Null
// when none has the button.
QPushButton* closingButton(QDialog& dialog, int which)
{
    for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* button = box->button(QDialogButtonBox::StandardButton(which)))
            return button;
    }
    return nullptr;
}

} // namespace

// Every opener reaches its real dialog through the program's factory row: a
// tuple that does not match the row would leave the dialog unopened.
void tst_CardListPage::eachOpenerOpensItsDialog()
{
    QFETCH(QString, entry);
    QFETCH(QString, selected);
    QFETCH(QString, dialogClass);
    QFETCH(int, context);
    QFETCH(QString, owner);
    QFETCH(int, closeWith);
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    if (!selected.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(shownColumn(page).contains(selected), Patience);
        selectNumbers(page, {selected});
    }

    // One copy of what the dialog showed. context stays -1 for a dialog that is no publish dialog,
    // which is the value such rows expect.
    struct Seen
    {
        QString className;
        QString title;
        int context = -1;
        QString owner{};
    };
    // The optional is empty until the callback has read the dialog, so has_value() is what the
    // test waits for.
    auto seen = std::make_shared<std::optional<Seen>>();
    inNextDialog<QDialog>(
        [seen, context, owner, closeWith](QDialog& dialog) {
            Seen found{QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle()};
            // A cross-cast from the dialog to the interface, null for the other dialogs.
            if (auto* publish = dynamic_cast<common::IPublishCardDialog*>(&dialog)) {
                found.context = int(publish->getContext());
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("displayNameEdit"));
                // The name may be filled in after the dialog is ready, so it is waited for where
                // one is expected. Without the second condition the "New visitor" row, whose name
                // is empty, would wait the full ten seconds. The outcome is dropped, since the
                // owner is compared later.
                if (name && !owner.isEmpty())
                    (void)QTest::qWaitFor([name] { return !name->text().isEmpty(); }, Patience);
                found.owner = name ? name->text() : QString();
            }
            *seen = found;
            // Rejecting is the way out when the expected button is missing; a modal dialog left
            // open would block the test.
            if (QPushButton* button = closingButton(dialog, closeWith))
                button->click();
            else
                dialog.reject();
        },
        // Ok stays disabled while the dialog takes its locks: a click then is lost.
        [closeWith](QDialog& dialog) {
            const QPushButton* button = closingButton(dialog, closeWith);
            // A missing button counts as ready. Otherwise the callback would not run and the
            // fallback that rejects the dialog would not be reached.
            return !dialog.windowTitle().isEmpty() && (!button || button->isEnabled());
        });
    // The card query has a tool button of its own, the other dialogs are entries of a more button.
    if (entry == QLatin1String("Card query")) {
        QToolButton* query = page->getToolButton(client::uihelper::CardQuery);
        QVERIFY(query);
        query->click();
    } else {
        QAction* action = nullptr;
        client::AdditionalToolButton* button = nullptr;
        for (auto* more : page->findChildren<client::AdditionalToolButton*>()) {
            for (QAction* offered : more->getPopupMenuActions()) {
                // The button is kept with the action, because the click has to go to the more
                // button that offers this entry.
                if (offered->text() == entry) {
                    action = offered;
                    button = more;
                }
            }
        }
        QVERIFY2(action, qPrintable(entry));
        // The operator opens the additional operations and picks the entry.
        const auto previous = client::AdditionalToolButton::setMenuRunner(
            [action](QMenu&, const QPoint&) { return action->isEnabled() ? action : nullptr; });
        // The runner set above answers for the menu, giving null for a disabled entry, so such an
        // entry opens no dialog and the wait below fails.
        QTest::mouseClick(button, Qt::LeftButton);
        client::AdditionalToolButton::setMenuRunner(previous);
    }
    // Twice the usual limit, as the callback may itself spend up to one limit waiting for the
    // name.
    QTRY_VERIFY_WITH_TIMEOUT(seen->has_value(), Patience * 2);
    QCOMPARE((*seen)->className, dialogClass);
    // Each dialog carries the text of its entry as window title.
    QCOMPARE((*seen)->title, entry);
    QCOMPARE((*seen)->context, context);
    if (!owner.isEmpty())
        QCOMPARE((*seen)->owner, owner);
    // The dialog is gone and the page still answers.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), Patience);
    QVERIFY(idle(page));
}

void tst_CardListPage::exportWritesTheFilteredCards()
{
    client::CardListPageBase* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(fixtures::checkFilterEntry(page, QStringLiteral("departmentWrapper"), QStringLiteral("Office")));
    QVERIFY(idle(page));
    // Ann and Dan are in Office. The cards left over from earlier tests belong to Cyd and Bob, so
    // they do not appear here.
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), (QStringList{"1001", "1002", "1005"}), Patience);

    const QString path = folder.filePath(QStringLiteral("cards.xlsx"));
    QFile::remove(path);
    // The program's own save dialog asks for the path.
    answerFileDialog(path);
    bool offered = false;
    // Both answers, the path and the format, are set up before the export button is clicked, so
    // that no dialog comes up without one waiting.
    inNextDialog<client::ExportFormatSelectorDialog>(
        [&offered](client::ExportFormatSelectorDialog& dialog) {
            offered = true;
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        },
        [](client::ExportFormatSelectorDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return box && box->button(QDialogButtonBox::Ok) && box->button(QDialogButtonBox::Ok)->isEnabled();
        });
    page->findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(offered, Patience);
    // Finds the export by the start of its task name and gives null until it has ended. It is
    // called again for the task's exception.
    const auto ended = [this] {
        for (const auto& entry : screens.bundle()->taskRegistry()->getTasks()) {
            if (entry->getTaskName().startsWith(QLatin1String("Export")) && entry->getTask()->isEnded())
                return entry;
        }
        return std::shared_ptr<client::core::TaskEntry>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), Patience);
    // Reports the task's own error text, if it has one, before the missing file would be noticed.
    const auto failure = common::APIException::extractFromExceptionPtr(ended()->getTask()->getStoredException());
    QVERIFY2(!failure, failure ? qPrintable(failure->second) : "");
    // The file is written on the main thread after the task ends; the
    // question that offers to open it comes once it is there.
    const auto saved = [this] {
        for (const auto& request : boxes.asked) {
            if (request.title == QLatin1String("Export"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(saved(), Patience);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const backend::XlsxDocument document = backend::XlsxDocument::fromBytes(file.readAll());
    QCOMPARE(document.sheets.size(), 1);
    const auto& sheet = document.sheets.first();
    // Rows and columns of the sheet count from 1, and row 1 has the headings.
    QCOMPARE(sheet.cell(1, 1).value.toString(), QStringLiteral("Card number"));
    QCOMPARE(sheet.cell(1, 4).value.toString(), QStringLiteral("Owner"));
    // The numbers in the export's card format (zero-padded decimal by default), rows in the shown order.
    QStringList numbers;
    QStringList owners;
    for (auto row = sheet.rows.begin(); row != sheet.rows.end(); ++row) {
        if (row.key() == 1)
            continue; // the header
        QString number = sheet.cell(row.key(), 1).value.toString();
        // Removes the padding, so 0000001001 is compared as 1001 whatever width the format pads
        // to. A number made of zeros alone would end up empty; none is exported here.
        while (number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        numbers << number;
        owners << sheet.cell(row.key(), 4).value.toString();
    }
    QCOMPARE(owners, (QStringList{"Ann", "Ann", "Dan"}));
    QCOMPARE(numbers, (QStringList{"1001", "1002", "1005"}));
}

void tst_CardListPage::theUploadFollowsTheUploadRight_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("number"); // of a card of the case's own
    QTest::addColumn<bool>("uploads");
    QTest::newRow("without the upload right nothing is asked") << Editor << "7201" << false;
    QTest::newRow("with it the upload is asked for") << QString(fixtures::Warden) << "7202" << true;
}

// With a controller stored an upload is asked for; that controller is on no
// network, so the upload fails and the operator is told.
void tst_CardListPage::theUploadFollowsTheUploadRight()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, number);
    QFETCH(bool, uploads);
    // The first row stores the controller, the second finds it, so both run against the same one.
    if (screens.stored<db::ACU>().isEmpty()) {
        auto acu = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
        acu->setName(QStringLiteral("Gate"));
        auto set = std::make_shared<DataSet>();
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
        screens.store().persistDataSet(set);
    }
    // Each row has a card of its own, because the action changes its state. Typing the full number
    // leaves that card alone in the list.
    const int id = storeCard({number, "Cyd", Function::UserCard, State::Active});
    client::CardListPageBase* page = openPage(operatorName);
    QVERIFY(page);
    typeNumber(page, number);
    QTRY_COMPARE_WITH_TIMEOUT(shownColumn(page), QStringList{number}, Patience);
    selectNumbers(page, {number});
    // Boxes from opening the page are dropped, so that what is counted stems from the click.
    boxes.asked.clear();
    cardBar(page)->getToolButton(client::uihelper::Deactivate)->click();
    QTRY_COMPARE_WITH_TIMEOUT(storedState(id), int(State::Inactive), Patience);
    QVERIFY(idle(page));
    // A lambda because more boxes may come while the waits run: it reads the list anew each time.
    const auto titles = [this] {
        QStringList shown;
        for (const auto& box : boxes.asked)
            shown << box.title;
        return shown;
    };
    if (uploads)
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{"Upload failed"}, Patience);
    // Gives an unexpected box time to appear. In the case without the right nothing else would
    // wait for it, and with the right a second message would show up too.
    QTest::qWait(100);
    QCOMPARE(titles(), uploads ? QStringList{"Upload failed"} : QStringList{});
}

void tst_CardListPage::theHiddenGeneratorStoresUsersWithCards_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("made");
    QTest::newRow("Nope sends nothing") << Editor << int(QMessageBox::No) << 0;
    QTest::newRow("closing the box sends nothing") << Editor << int(QMessageBox::Cancel) << 0;
    QTest::newRow("the page at level 1 is refused") << Reader << int(QMessageBox::Yes) << 0;
    // Stays the last row: the users it stores remain, and each row begins by checking that there
    // are none.
    QTest::newRow("PLS stores them") << Editor << int(QMessageBox::Yes) << 169;
}

void tst_CardListPage::theHiddenGeneratorStoresUsersWithCards()
{
    QFETCH(QString, operatorName);
    QFETCH(int, answer);
    QFETCH(int, made);
    // The last name "Test" tells the generated users from those of initTestCase(), which are given
    // a display name only.
    const auto testUsers = [this] {
        QList<std::shared_ptr<db::User>> found;
        for (const auto& user : screens.stored<db::User>()) {
            if (user->getLastName() == QLatin1String("Test"))
                found << user;
        }
        return found;
    };
    QVERIFY(testUsers().isEmpty());
    client::CardListPageBase* page = openPage(operatorName);
    QVERIFY(page);
    // this-> is needed, as the fetched column has the same name.
    this->answer = QMessageBox::StandardButton(answer);
    // Called by its name through the meta object; a name that is not found gives false and fails
    // here.
    QVERIFY(QMetaObject::invokeMethod(page, "generateTestCards"));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Say PLS"));
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Ya surely wanna gen lotza cardz?"));
    QCOMPARE(boxes.asked.first().buttonTexts.value(QMessageBox::Yes), QStringLiteral("PLS"));
    QCOMPARE(boxes.asked.first().buttonTexts.value(QMessageBox::No), QStringLiteral("Nope"));
    QVERIFY(idle(page));
    // The reader is asked like the editor, but answering Yes ends in a refusal, reported in a
    // further box.
    if (operatorName == Reader)
        QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.last().text, QStringLiteral("Generation failed. :("), Patience);
    QCOMPARE(testUsers().size(), made);
    if (!made)
        return;

    // Each user holds one card, numbered as the user is named, of a card type of its own.
    QMap<int, qulonglong> numberOfUser;
    for (const auto& user : testUsers()) {
        QVERIFY(user->getFirstName().startsWith(QLatin1String("User")));
        // First names are "User" and a number, so mid(4) leaves the number: "User512" gives 512.
        numberOfUser.insert(user->getId(), user->getFirstName().mid(4).toULongLong());
    }
    QList<int> cardIds;
    for (const auto& card : screens.stored<db::Card>())
        cardIds << card->getId();
    // Asked for all stored cards in one go and keyed by card id, so the loop below needs no
    // further query per card.
    const auto owners = screens.storedRelated(db::HandleType::CardUserRelation_UserHandle, cardIds);
    const auto types = screens.storedRelated(db::HandleType::CardCardTypeRelation_CardTypeHandle, cardIds);
    QList<qulonglong> numbers;
    QSet<int> typeIds;
    for (const auto& card : screens.stored<db::Card>()) {
        const QList<int> owner = owners.value(card->getId());
        // Passes over cards without an owner or with an owner of the fixture; what remains are the
        // generated cards.
        if (owner.size() != 1 || !numberOfUser.contains(owner.first()))
            continue;
        QCOMPARE(card->getNumber().toULongLong(), numberOfUser.value(owner.first()));
        numbers << numberOfUser.value(owner.first());
        QCOMPARE(types.value(card->getId()).size(), 1);
        typeIds << types.value(card->getId()).first();
    }
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers.size(), made);
    // As many different types as cards, so no type is shared.
    QCOMPARE(typeIds.size(), made);
    QVERIFY(numbers.first() >= 1 && numbers.first() <= 14999999);
    // The 169 numbers form one run: starting at 500 they would end at 668. Together with the count
    // above and the check for duplicates below this leaves no gap.
    QCOMPARE(numbers.last(), numbers.first() + made - 1);
    QCOMPARE(QSet<qulonglong>(numbers.cbegin(), numbers.cend()).size(), made);
    // The fixture's own types are skipped: three of its four have another function.
    for (const auto& type : screens.stored<db::CardType>()) {
        if (typeIds.contains(type->getId())) {
            QCOMPARE(int(type->getFunction()), int(Function::UserCard));
            QCOMPARE(int(type->getKind()), int(db::CardTypeKind::Card));
        }
    }
}

QTEST_MAIN(tst_CardListPage)
#include "tst_CardListPage.moc"
