// The answers every test's questions stand on (tests/support): a test's
// answers nest in its fixture's, and each gives back what it found when it
// goes, never the real box where answers stood before it.
#include "MessageBoxAnswers.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <optional>

using fixtures::TakenBoxes;
using sarvik::client::AsyncMessageBox;
using sarvik::client::ModalMessageBox;

Q_DECLARE_METATYPE(fixtures::TakenBoxes)

namespace {

// A real box that shows answers Cancel: the test closes it at once.
constexpr QMessageBox::StandardButton RealBox = QMessageBox::Cancel;

QMessageBox::StandardButton askModal(const QString& title)
{
    // Closes the real box, should one show, rather than wait for a person.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(RealBox);
    });
    closer.start(10);
    return ModalMessageBox::ask(nullptr, QMessageBox::Question, title, QStringLiteral("Continue?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QMessageBox::StandardButton askAsync(const QString& title)
{
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QMessageBox* box =
        AsyncMessageBox::question(nullptr, title, QStringLiteral("Continue?"), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No, [&answer](QMessageBox::StandardButton button) { answer = button; });
    if (!box)
        return answer;
    box->close();
    return RealBox;
}

QString named(QMessageBox::StandardButton answer)
{
    const QMetaObject& box = QMessageBox::staticMetaObject;
    return QString::fromLatin1(box.enumerator(box.indexOfEnumerator("StandardButtons")).valueToKey(answer));
}

// Asks a question of each box the kind takes, the modal one first; the answers in that order.
QStringList ask(TakenBoxes taken, const QString& title)
{
    QStringList answers;
    if (taken != TakenBoxes::Async)
        answers << named(askModal(title));
    if (taken != TakenBoxes::Modal)
        answers << named(askAsync(title));
    return answers;
}

// What the kind's boxes give for one question each.
QStringList each(TakenBoxes taken, const QString& value)
{
    QStringList list{value};
    if (taken == TakenBoxes::Both)
        list << value;
    return list;
}

QStringList each(TakenBoxes taken, QMessageBox::StandardButton answer)
{
    return each(taken, named(answer));
}

template <TakenBoxes Taken>
void nestsFor()
{
    const fixtures::MessageBoxAnswersOf<Taken> outer(QMessageBox::Yes);
    {
        const fixtures::MessageBoxAnswersOf<Taken> inner([](const auto&) { return QMessageBox::No; });
        QCOMPARE(ask(Taken, QStringLiteral("inner")), each(Taken, QMessageBox::No));
        QCOMPARE(inner.titles(), each(Taken, QStringLiteral("inner")));
    }
    QCOMPARE(ask(Taken, QStringLiteral("outer")), each(Taken, QMessageBox::Yes));
    QCOMPARE(outer.titles(), each(Taken, QStringLiteral("outer")));

    // Held in an optional, as a fixture holds them from one case to the next:
    // replaced, then gone.
    std::optional<fixtures::MessageBoxAnswersOf<Taken>> held;
    held.emplace(QMessageBox::No);
    held.emplace(QMessageBox::Retry);
    QCOMPARE(ask(Taken, QStringLiteral("held")), each(Taken, QMessageBox::Retry));
    held.reset();
    QCOMPARE(ask(Taken, QStringLiteral("outer again")), each(Taken, QMessageBox::Yes));
}

template <TakenBoxes Taken>
void realBoxesFor()
{
    const fixtures::MessageBoxAnswersOf<Taken> outer(QMessageBox::Yes);
    {
        const fixtures::MessageBoxAnswersOf<Taken> real(fixtures::realBoxes);
        QCOMPARE(ask(Taken, QStringLiteral("real")), each(Taken, RealBox));
    }
    QCOMPARE(ask(Taken, QStringLiteral("outer")), each(Taken, QMessageBox::Yes));
    QCOMPARE(outer.titles(), each(Taken, QStringLiteral("outer")));
}

void dispatch(TakenBoxes taken, void (*modal)(), void (*async)(), void (*both)())
{
    switch (taken) {
    case TakenBoxes::Modal:
        return modal();
    case TakenBoxes::Async:
        return async();
    case TakenBoxes::Both:
        return both();
    }
}

} // namespace

class tst_MessageBoxAnswers : public QObject
{
    Q_OBJECT

private slots:
    void nestedAnswersGiveBackTheOuter_data() { kinds(); }
    void nestedAnswersGiveBackTheOuter();
    void realBoxesGiveBackTheAnswers_data() { kinds(); }
    void realBoxesGiveBackTheAnswers();
    void bothBoxesInTheOrderAsked();

private:
    static void kinds();
};

void tst_MessageBoxAnswers::kinds()
{
    QTest::addColumn<TakenBoxes>("taken");
    QTest::newRow("modal") << TakenBoxes::Modal;
    QTest::newRow("async") << TakenBoxes::Async;
    QTest::newRow("both") << TakenBoxes::Both;
}

// The inner answers go, and the outer ones answer again: not the real box,
// not the inner's.
void tst_MessageBoxAnswers::nestedAnswersGiveBackTheOuter()
{
    QFETCH(TakenBoxes, taken);
    dispatch(taken, &nestsFor<TakenBoxes::Modal>, &nestsFor<TakenBoxes::Async>, &nestsFor<TakenBoxes::Both>);
}

// A test of the real box within a fixture's answers gets it, and the
// fixture's answers after it.
void tst_MessageBoxAnswers::realBoxesGiveBackTheAnswers()
{
    QFETCH(TakenBoxes, taken);
    dispatch(taken, &realBoxesFor<TakenBoxes::Modal>, &realBoxesFor<TakenBoxes::Async>,
             &realBoxesFor<TakenBoxes::Both>);
}

// One list for both kinds, as a page's questions and its notes come.
void tst_MessageBoxAnswers::bothBoxesInTheOrderAsked()
{
    const fixtures::AllMessageBoxAnswers boxes(QMessageBox::Yes);
    askAsync(QStringLiteral("told"));
    askModal(QStringLiteral("asked"));
    askAsync(QStringLiteral("told again"));
    QCOMPARE(boxes.titles(), (QStringList{"told", "asked", "told again"}));
    QCOMPARE(boxes.asked.at(1).icon, QMessageBox::Question);
}

QTEST_MAIN(tst_MessageBoxAnswers)
#include "tst_MessageBoxAnswers.moc"
