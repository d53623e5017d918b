// The modal question as the operator meets it: what Return answers where no
// default button is asked for, and a question whose widget goes while it
// waits for its answer.
#include "MessageBoxAnswers.h"

#include "text/ModalMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using sarvik::client::ModalMessageBox;

Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

// Runs the step on the question once it shows.
void onceShown(QObject* context, std::function<void(QMessageBox&)> step)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step = std::move(step)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        step(*box);
    });
    poll->start(10);
}

ModalMessageBox::Request question(QWidget* parent, QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    return {QMessageBox::Question,
            parent,
            QStringLiteral("Closing wizard"),
            QStringLiteral("Are you sure you want to discard unsaved changes?"),
            buttons,
            defaultButton};
}

} // namespace

class tst_ModalMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void returnActsOnlyWhereADefaultIsAsked_data();
    void returnActsOnlyWhereADefaultIsAsked();
    void aWidgetGoesOnlyOnceItsQuestionsHaveReturned_data();
    void aWidgetGoesOnlyOnceItsQuestionsHaveReturned();
    void aQuestionWhoseParentIsDeletedReturnsNoAnswer();
};

void tst_ModalMessageBox::returnActsOnlyWhereADefaultIsAsked_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    using B = QMessageBox;
    QTest::newRow("discard: Yes and No") << B::StandardButtons(B::Yes | B::No) << B::NoButton << B::No;
    QTest::newRow("unsaved changes") << B::StandardButtons(B::Save | B::Discard | B::Cancel) << B::NoButton
                                     << B::Cancel;
    QTest::newRow("invalid changes") << B::StandardButtons(B::Discard | B::Cancel) << B::NoButton << B::Cancel;
    QTest::newRow("save or not") << B::StandardButtons(B::Save | B::No) << B::NoButton << B::No;
    QTest::newRow("only OK") << B::StandardButtons(B::Ok) << B::NoButton << B::Ok;
    QTest::newRow("Yes asked as the default") << B::StandardButtons(B::Yes | B::No) << B::Yes << B::Yes;
}

// Qt makes a box's first button its default where none is set, with the
// focus: Return out of habit would discard. The focus and Return stay on what
// Escape gives.
void tst_ModalMessageBox::returnActsOnlyWhereADefaultIsAsked()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QMessageBox::StandardButton, answer);
    QWidget editor;
    editor.show();
    QPointer<QWidget> focused;
    QPointer<QAbstractButton> expected;
    onceShown(this, [&](QMessageBox& box) {
        expected = box.button(answer);
        QTRY_VERIFY(box.focusWidget());
        focused = box.focusWidget();
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });

    QCOMPARE(ModalMessageBox::exec(question(&editor, buttons, defaultButton)), answer);
    QCOMPARE(focused.data(), static_cast<QWidget*>(expected.data()));
}

void tst_ModalMessageBox::aWidgetGoesOnlyOnceItsQuestionsHaveReturned_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("answered by the handler") << false;
}

// A page asks from within one of its widgets, and something deletes the page
// in the question's own loop (a posted deletion runs there): the page waits,
// hidden, until the code that asked has had its answer.
void tst_ModalMessageBox::aWidgetGoesOnlyOnceItsQuestionsHaveReturned()
{
    QFETCH(bool, shown);
    auto* page = new QWidget;
    auto* field = new QWidget(page);
    page->show();
    const QPointer<QWidget> watched(page);
    bool keptWhileAsking = false;
    const auto whileAsking = [&] {
        QVERIFY(ModalMessageBox::isAskingWithin(page));
        ModalMessageBox::deleteLaterOnceAnswered(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        keptWhileAsking = watched && watched->isHidden();
    };
    std::optional<fixtures::MessageBoxAnswers> answers;
    if (shown) {
        onceShown(this, [&](QMessageBox& box) {
            const QPointer<QMessageBox> open(&box);
            whileAsking();
            if (open)
                open->button(QMessageBox::No)->click();
        });
    } else {
        answers.emplace([&](const ModalMessageBox::Request&) {
            whileAsking();
            return QMessageBox::No;
        });
    }

    const QMessageBox::StandardButton answer =
        ModalMessageBox::exec(question(field, QMessageBox::Yes | QMessageBox::No));
    answers.reset();

    QCOMPARE(answer, QMessageBox::No);
    QVERIFY(keptWhileAsking);
    QVERIFY(watched);
    QVERIFY(!ModalMessageBox::isAskingWithin(page));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);
}

// Deleted outright, the parent takes the box with it: the question returns
// without an answer rather than freeing the box a second time.
void tst_ModalMessageBox::aQuestionWhoseParentIsDeletedReturnsNoAnswer()
{
    auto* page = new QWidget;
    page->show();
    onceShown(this, [page](QMessageBox&) { delete page; });

    QCOMPARE(ModalMessageBox::exec(question(page, QMessageBox::Yes | QMessageBox::No)), QMessageBox::NoButton);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_ModalMessageBox)
#include "tst_ModalMessageBox.moc"
