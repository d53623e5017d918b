/*
 * Checks how ChangeTrackerLeaveBlocker decides whether a page may be left, and what it asks on the
 * way. A hand-set Tracker supplies the change state, and MessageBoxAnswers supplies the operator's
 * reply and records the question. The data-driven test feeds one reply per row and compares three
 * results of the same call: the returned permission, the save or revert signal, and the wording
 * and buttons of the box. Tracker, page, spies and prepared answer all have to exist before
 * isLeaveAllowed() runs, because the whole exchange happens inside that call.
 */
#include "MessageBoxAnswers.h"

#include "changecheck/ChangeTrackerLeaveBlocker.h"
#include "sarvik/common/ui/IChangeTracker.h"

#include <QWidget>
#include <QtTest>

using fixtures::MessageBoxAnswers;
using sarvik::client::ChangeTrackerLeaveBlocker;

namespace {

struct Tracker : sarvik::common::IChangeTracker
{
    bool hasChanges() const override { return changed; }
    // Invalid counts only together with changed, so setting invalid alone still describes an
    // untouched page.
    bool hasInvalidChanges() override { return changed && invalid; }
    void notifyChanged() override { changed = true; }
    void clearChanged() override { changed = false; }
    std::type_index interfaceType() const override { return typeid(void); }

    bool changed = false;
    bool invalid = false;
};

} // namespace

class ChangeTrackerLeaveBlockerTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutChangesAsksNothing()
    {
        Tracker tracker;
        QWidget page;
        ChangeTrackerLeaveBlocker blocker(&page, &tracker);
        // Cancel is the telling answer here: if a box did appear, leaving would be refused and the
        // next check would fail too.
        MessageBoxAnswers answers(QMessageBox::Cancel);
        QVERIFY(blocker.isLeaveAllowed());
        QVERIFY(answers.asked.isEmpty());
        QCOMPARE(blocker.getLeaveBlockerLifecycleObject(), &blocker);
    }

    void answers_data()
    {
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("reverts");

        QTest::newRow("save") << false << int(QMessageBox::Save) << true << 1 << 0;
        QTest::newRow("discard") << false << int(QMessageBox::Discard) << true << 0 << 1;
        QTest::newRow("cancel") << false << int(QMessageBox::Cancel) << false << 0 << 0;
        // NoButton stands for a box closed without a choice. It must count as a refusal, as Cancel
        // does, and request nothing.
        QTest::newRow("box closed") << false << int(QMessageBox::NoButton) << false << 0 << 0;
        // There is no invalid row with Save, because the box for invalid changes does not offer
        // that button.
        QTest::newRow("invalid, discard") << true << int(QMessageBox::Discard) << true << 0 << 1;
        QTest::newRow("invalid, cancel") << true << int(QMessageBox::Cancel) << false << 0 << 0;
    }

    void answers()
    {
        QFETCH(bool, invalid);
        QFETCH(int, answer);
        QFETCH(bool, allowed);
        QFETCH(int, saves);
        QFETCH(int, reverts);

        Tracker tracker;
        tracker.changed = true;
        tracker.invalid = invalid;
        QWidget page;
        ChangeTrackerLeaveBlocker blocker(&page, &tracker);
        QSignalSpy saveRequested(&blocker, &ChangeTrackerLeaveBlocker::saveRequested);
        QSignalSpy revertRequested(&blocker, &ChangeTrackerLeaveBlocker::revertRequested);
        MessageBoxAnswers answers(static_cast<QMessageBox::StandardButton>(answer));

        QCOMPARE(blocker.isLeaveAllowed(), allowed);
        QCOMPARE(saveRequested.count(), saves);
        QCOMPARE(revertRequested.count(), reverts);

        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(answers.asked.size(), 1);
        const auto& question = answers.asked.first();
        QCOMPARE(question.parent, &page);
        QCOMPARE(question.title, QStringLiteral("Unsaved changes"));
        QCOMPARE(question.defaultButton, QMessageBox::NoButton);
        if (invalid) {
            QCOMPARE(question.text,
                     QStringLiteral("There are invalid unsaved changes. Would you like to discard them?"));
            QCOMPARE(question.buttons, QMessageBox::Discard | QMessageBox::Cancel);
        } else {
            QCOMPARE(question.text,
                     QStringLiteral("There are unsaved changes. Would you like to save them before continuing?"));
            QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        }
    }
};

QTEST_MAIN(ChangeTrackerLeaveBlockerTest)
#include "tst_ChangeTrackerLeaveBlocker.moc"
