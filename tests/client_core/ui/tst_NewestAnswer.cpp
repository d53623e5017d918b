#include "ui/NewestAnswer.h"

#include <QtTest>

#include <optional>

using sarvik::client::core::NewestAnswer;

class NewestAnswerTest : public QObject
{
    Q_OBJECT

private slots:
    // Answers arriving out of order: only the last request's is taken.
    void onlyTheLastRequestIsNewest()
    {
        NewestAnswer answers;
        const auto first = answers.next();
        QVERIFY(first.isNewest());
        const auto second = answers.next();
        QVERIFY(!first.isNewest());
        QVERIFY(second.isNewest());
        // Looking at the newest request asks none.
        QVERIFY(answers.current().isNewest());
        QVERIFY(second.isNewest());
    }

    // A clear or a change of filters drops every answer still awaited.
    void outdatingDropsEveryTicket()
    {
        NewestAnswer answers;
        const auto asked = answers.next();
        const auto looked = answers.current();
        answers.outdate();
        QVERIFY(!asked.isNewest());
        QVERIFY(!looked.isNewest());
        QVERIFY(answers.current().isNewest());
    }

    // An answer that arrives after its owner went is never taken.
    void aTicketOutlivingItsOwnerIsNotNewest()
    {
        std::optional<NewestAnswer::Ticket> ticket;
        {
            NewestAnswer answers;
            ticket = answers.next();
            QVERIFY(ticket->isNewest());
        }
        QVERIFY(!ticket->isNewest());
        QVERIFY(!NewestAnswer::Ticket().isNewest());
    }
};

QTEST_GUILESS_MAIN(NewestAnswerTest)
#include "tst_NewestAnswer.moc"
