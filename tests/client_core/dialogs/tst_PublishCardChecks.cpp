// The publish card dialog's checks before a save, on forms made here: each
// refusal with its reason, the questions a guest's (de)activation and a
// typed card number ask, and what the dialog is then told to do.
#include "MessageBoxAnswers.h"

#include "dialogs/PublishCardChecks.h"
#include "entitymanager/EntityManager.h"

#include "sarvik/db/Card.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"

#include <QWidget>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::EntityManager;
using client::PublishCardChecks;
using Context = PublishCardChecks::PublishContext;
using Form = PublishCardChecks::Form;

namespace {

// A guest with one card, a stored lorry, the built-in guest type and a
// custom one, in a manager of their own.
struct Site
{
    // Shared, because the checks take the manager as well. It is the one place where a typed
    // licence plate can be looked up.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    std::shared_ptr<db::User> guest;
    std::shared_ptr<db::Card> guestsCard;
    std::shared_ptr<db::Card> freeCard;
    std::shared_ptr<db::GuestType> builtIn;
    std::shared_ptr<db::GuestType> contractor;

    // Creates the entity under T::type and casts the base pointer back without a check, so T has
    // to be the class the manager builds for that type.
    template <typename T>
    std::shared_ptr<T> create()
    {
        return std::static_pointer_cast<T>(manager->create(T::type));
    }

    Site()
    {
        manager->setAsOwnerOfEntities(true);
        guest = create<db::User>();
        guest->setDisplayName(QStringLiteral("Gil"));
        guest->setIsGuest(true);
        // The guest starts inactive. Together with a selected card and activateUser false, this is
        // what brings up the "Activate guest" question further down.
        guest->setIsActive(false);
        guestsCard = create<db::Card>();
        guestsCard->setNumber(QStringLiteral("1001"));
        // This link makes 1001 the guest's one card, so recycling it leaves him without any and
        // asks "Deactivate guest". Card 2002 stays unlinked and can be handed out.
        guestsCard->setUser(guest);
        freeCard = create<db::Card>();
        freeCard->setNumber(QStringLiteral("2002"));
        // No member keeps the lorry, as the cases reach it through its plate alone. The typed
        // "abc-123" has to find the stored ABC123 despite case and hyphen, and being no guest's
        // vehicle is what then refuses it, while the unknown XYZ999 passes.
        auto lorry = create<db::Truck_Truck>();
        lorry->setLicensePlate(QStringLiteral("ABC123"));
        lorry->setIsGuest(false);
        builtIn = create<db::GuestType>();
        builtIn->setIsBuiltIn(true);
        contractor = create<db::GuestType>();
    }

    // A visitor's form that passes: the guest, named, nothing else set.
    Form visitorForm() const
    {
        // The form passes as it stands, so a case changes just what it is about and a refusal can
        // be traced to that change.
        Form form;
        form.context = Context::ChooseVisitor;
        form.visitor = true;
        form.user = guest;
        form.displayName = QStringLiteral("Gil Guest");
        // Loaded and current type start out equal, so the guest type is no change until a case
        // sets another one.
        form.loadedGuestType = contractor;
        form.currentGuestType = contractor;
        // This flag alone counts as a change. Without it the unchanged guest type would end in "No
        // change occurred".
        form.cardsAddedOrRemoved = true;
        // Activation is already chosen, so handing a card to the inactive guest raises no
        // question, as the last case shows.
        form.activateUser = true;
        return form;
    }
};

// One row of the test. The answer has to be given even where no box is expected, and there the
// empty list of titles shows that none came up.
struct Case
{
    const char* name;
    // Runs on the test's own site and form, after visitorForm() and before the check.
    std::function<void(Site&, Form&)> arrange;
    QMessageBox::StandardButton answer;
    // What the callback for a typed but not yet added card number returns when the checks call it.
    bool pendingCardNumber;
    // Expected.
    QStringList asked;
    // Empty when nothing refused the save, which is also when the pending card number has to be
    // asked about.
    QString error;
    // Not simply the opposite of an error: answering Yes to the typed card number stops the save
    // with an empty error and sets addPendingCardNumber instead.
    bool pass;
    bool addPendingCardNumber;
    // Unset when no question about the guest's state was asked, otherwise the state the answer
    // leads to. Yes to "Deactivate guest" gives false, Yes to "Activate guest" gives true.
    std::optional<bool> activateUser;
};

// The data function and the test both read this one list, so a row's index is enough to find it
// again.
const QList<Case>& cases()
{
    using B = QMessageBox;
    // Built at the first call and kept. The dates are computed inside the lambdas, so they are
    // relative to the moment a row runs.
    static const QList<Case> all{
        {"a visitor's form as it is", [](Site&, Form&) {}, B::No, false, {}, {}, true, false, {}},
        {"no person",
         [](Site&, Form& f) { f.user = nullptr; },
         B::No,
         false,
         {},
         "Save error - Invalid user",
         false,
         false,
         {}},
        {"a visitor without a name",
         [](Site&, Form& f) { f.displayName = QStringLiteral(" "); },
         B::No,
         false,
         {},
         "Visitors must have a name",
         false,
         false,
         {}},
        {"a card that ends before it starts",
         [](Site& s, Form& f) {
             // Both dates lie ahead, the start in two days and the end in one, so their order is
             // the sole reason to refuse.
             s.freeCard->setValidFrom(QDateTime::currentDateTime().addDays(2));
             s.freeCard->setValidTo(QDateTime::currentDateTime().addDays(1));
             f.cardRows = {{s.freeCard, false}};
         },
         B::No,
         false,
         {},
         "Invalid card validity",
         false,
         false,
         {}},
        {"a new card valid from yesterday",
         [](Site& s, Form& f) {
             // The true beside the card marks it as new. The guest's own card with the same start
             // passes further down, where the mark is false.
             s.freeCard->setValidFrom(QDateTime::currentDateTime().addDays(-1));
             f.cardRows = {{s.freeCard, true}};
         },
         B::No,
         false,
         {},
         "Card validity can't start in the past",
         false,
         false,
         {}},
        {"a temporary card recycled and handed out in one session",
         [](Site& s, Form& f) {
             f.context = Context::TemporaryCard;
             f.visitor = false;
             // The same card is both selected and recycled while its row is still there, which is
             // refused. The next case differs in the missing row and the answer, and passes
             // without a question.
             f.selectedCard = f.recycledCard = s.freeCard;
             f.cardRows = {{s.freeCard, true}};
         },
         B::Ok,
         false,
         {"Publishing error"},
         "Publishing error",
         false,
         false,
         {}},
        {"a temporary card handed out and recycled again, its row gone",
         [](Site& s, Form& f) {
             f.context = Context::TemporaryCard;
             f.visitor = false;
             f.selectedCard = f.recycledCard = s.freeCard;
         },
         B::No,
         false,
         {},
         {},
         true,
         false,
         {}},
        {"nothing changed",
         [](Site&, Form& f) { f.cardsAddedOrRemoved = false; },
         B::Ok,
         false,
         {"No change"},
         "No change occurred",
         false,
         false,
         {}},
        {"another guest type is a change",
         [](Site& s, Form& f) {
             // With the card flag off, contractor against builtIn is the one difference left. The
             // built-in type is accepted because the form has no card rows.
             f.cardsAddedOrRemoved = false;
             f.currentGuestType = s.builtIn;
         },
         B::No,
         false,
         {},
         {},
         true,
         false,
         {}},
        {"a card of the person's valid since yesterday",
         [](Site& s, Form& f) {
             // A start in the past is fine here, since the card is not marked as new.
             s.guestsCard->setValidFrom(QDateTime::currentDateTime().addDays(-1));
             f.cardRows = {{s.guestsCard, false}};
         },
         B::No,
         false,
         {},
         {},
         true,
         false,
         {}},
        {"a stored vehicle that is no guest's",
         [](Site&, Form& f) { f.licensePlate = QStringLiteral("abc-123"); },
         B::Ok,
         false,
         {"Not allowed to be guest vehicle"},
         "Not allowed to be guest vehicle",
         false,
         false,
         {}},
        {"an unknown vehicle",
         [](Site&, Form& f) { f.licensePlate = QStringLiteral("XYZ999"); },
         B::No,
         false,
         {},
         {},
         true,
         false,
         {}},
        {"the built-in guest type with cards",
         [](Site& s, Form& f) {
             // The type and the card row are needed together: the built-in type without cards
             // passed above.
             f.currentGuestType = s.builtIn;
             f.cardRows = {{s.guestsCard, false}};
         },
         B::No,
         false,
         {},
         "Unspecified guest type is not available for visitors with cards",
         false,
         false,
         {}},
        {"a typed card number, added", [](Site&, Form&) {}, B::Yes, true, {"Cards under editing"}, {}, false, true, {}},
        {"a typed card number, left", [](Site&, Form&) {}, B::No, true, {"Cards under editing"}, {}, true, false, {}},
        {"the guest's only card recycled, deactivated",
         [](Site& s, Form& f) { f.recycledCard = s.guestsCard; },
         B::Yes,
         false,
         {"Deactivate guest"},
         {},
         true,
         false,
         false},
        {"the guest's only card recycled, kept active",
         [](Site& s, Form& f) { f.recycledCard = s.guestsCard; },
         B::No,
         false,
         {"Deactivate guest"},
         {},
         true,
         false,
         true},
        {"a card for the inactive guest, activated",
         [](Site& s, Form& f) {
             // The guest is inactive and is to stay so, yet gets a card, so the checks ask. Yes
             // overrides the form's false with true.
             f.activateUser = false;
             f.selectedCard = s.freeCard;
         },
         B::Yes,
         false,
         {"Activate guest"},
         {},
         true,
         false,
         true},
        {"a card for the inactive guest, left inactive",
         [](Site& s, Form& f) {
             // No is not a refusal: the save goes on and the guest stays inactive.
             f.activateUser = false;
             f.selectedCard = s.freeCard;
         },
         B::No,
         false,
         {"Activate guest"},
         {},
         true,
         false,
         false},
        {"a card for the inactive guest to be activated anyway",
         [](Site& s, Form& f) { f.selectedCard = s.freeCard; },
         B::Yes,
         false,
         {},
         {},
         true,
         false,
         {}},
    };
    return all;
}

} // namespace

class tst_PublishCardChecks : public QObject
{
    Q_OBJECT

private slots:
    void eachCheckRefusesOrAsksAsTheFormSays_data();
    void eachCheckRefusesOrAsksAsTheFormSays();
};

void tst_PublishCardChecks::eachCheckRefusesOrAsksAsTheFormSays_data()
{
    // An int is a known metatype, so the row travels as an index rather than as a Case with its
    // std::function.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void tst_PublishCardChecks::eachCheckRefusesOrAsksAsTheFormSays()
{
    QFETCH(int, index);
    const Case& c = cases().at(index);
    // Made anew for a row, so what an arrange step does to the cards cannot reach the next one.
    Site site;
    Form form = site.visitorForm();
    c.arrange(site, form);
    QWidget dialog;
    bool askedForCardNumber = false;
    // The callback notes that it was asked and returns the row's value. It captures locals by
    // reference, which holds because check() runs while they are alive.
    const PublishCardChecks checks({&dialog, site.manager, [&] {
                                        askedForCardNumber = true;
                                        return c.pendingCardNumber;
                                    }});
    // Has to be in place before check(), since the boxes come up inside that call.
    fixtures::MessageBoxAnswers answers(c.answer);

    const PublishCardChecks::Outcome outcome = checks.check(form);

    // Titles are compared as a list, so a second box or another order fails as well as a missing
    // one.
    QStringList asked;
    for (const auto& request : qAsConst(answers.asked))
        asked << request.title;
    QCOMPARE(asked, c.asked);
    QCOMPARE(outcome.error, c.error);
    QCOMPARE(outcome.pass, c.pass);
    QCOMPARE(outcome.addPendingCardNumber, c.addPendingCardNumber);
    QCOMPARE(outcome.activateUser, c.activateUser);
    // The card selector is asked only once nothing refused the save.
    QCOMPARE(askedForCardNumber, c.error.isEmpty());
}

// The test makes a QWidget, which needs a full application object.
QTEST_MAIN(tst_PublishCardChecks)
#include "tst_PublishCardChecks.moc"
