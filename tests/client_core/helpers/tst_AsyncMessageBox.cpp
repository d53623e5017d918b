#include "MessageBoxAnswers.h"

#include "text/AsyncMessageBox.h"

#include <QAbstractButton>
#include <QPointer>
#include <QtTest>

using sarvik::client::AsyncMessageBox;

class AsyncMessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // The box does not block; the button pressed reaches the callback and
    // the box goes away.
    void questionReportsTheButtonPressed()
    {
        std::optional<QMessageBox::StandardButton> answer;
        QPointer<QMessageBox> box = AsyncMessageBox::question(
            nullptr, "Leave", "Save changes?", QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
            [&answer](QMessageBox::StandardButton button) { answer = button; });
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QVERIFY(!answer);

        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        QCOMPARE(answer, std::optional<QMessageBox::StandardButton>(QMessageBox::Yes));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!box);
    }

    // Tests answer through the handler; nothing is shown.
    void handlerAnswers()
    {
        fixtures::AsyncMessageBoxAnswers answers(QMessageBox::No);
        std::optional<QMessageBox::StandardButton> answer;
        QMessageBox* box = AsyncMessageBox::question(
            nullptr, "Leave", "Save changes?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
            [&answer](QMessageBox::StandardButton button) { answer = button; });
        AsyncMessageBox::warning(nullptr, "Careful", "Text");
        QVERIFY(!box);
        QCOMPARE(answer, std::optional<QMessageBox::StandardButton>(QMessageBox::No));
        QCOMPARE(answers.asked.size(), 2);
        QCOMPARE(answers.asked[0].icon, QMessageBox::Question);
        QCOMPARE(answers.asked[1].icon, QMessageBox::Warning);
        QCOMPARE(answers.asked[1].title, QStringLiteral("Careful"));
    }
};

QTEST_MAIN(AsyncMessageBoxTest)
#include "tst_AsyncMessageBox.moc"
