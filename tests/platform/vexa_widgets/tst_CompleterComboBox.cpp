/*
 * Drives an editable combo box that completes typed text against an entity model and maps the
 * chosen name to a key stored under a role. People supplies the three-row model and Form a real
 * window, since focus and the completer popup need one. The tests that type go through key events
 * and then read back the index, key, text and row count. In each test the model is declared before
 * the box, so it is destroyed after it.
 */
#include "sarvik/widgets/CompleterComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::widgets::CompleterComboBox;

namespace {

// The first role after Qt::UserRole, clear of the roles Qt uses for display; currentKey() is
// expected to read the id from it.
constexpr int idRole = Qt::UserRole + 1;

// People as an entity model lists them: the name shown, the id under the
// identifying role.
struct People
{
    People()
    {
        const QList<QPair<QString, int>> people = {{QStringLiteral("Anna Kovacs"), 11},
                                                   {QStringLiteral("Bela Nagy"), 12},
                                                   {QStringLiteral("Hanna Szabo"), 13}};
        for (const auto& person : people) {
            // The model takes ownership of the item in appendRow(), so nothing here deletes it.
            auto* item = new QStandardItem(person.first);
            item->setData(person.second, idRole);
            model.appendRow(item);
        }
    }

    QStandardItemModel model;
};

// A shown, active window with the box and a second field to leave it for.
struct Form
{
    // Members are initialised before this body runs, so both fields exist by now. Adding them to
    // the layout makes them children of the window, which then deletes them; they must not be
    // deleted separately.
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    CompleterComboBox* box = new CompleterComboBox;
    QLineEdit* other = new QLineEdit;
};

} // namespace

class CompleterComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void listsTheModelRowsInOrder()
    {
        People people;
        CompleterComboBox box;
        box.setCompleterModel(&people.model, idRole);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(0), QStringLiteral("Anna Kovacs"));
        QCOMPARE(box.itemText(2), QStringLiteral("Hanna Szabo"));
        QCOMPARE(box.completerRole(), idRole);
        QVERIFY(box.property(CompleterComboBox::markerPropertyName).isValid());

        // Added after the model was set: the box has to follow the live model, not a copy of its
        // rows taken at that time.
        people.model.appendRow(new QStandardItem(QStringLiteral("Zoltan Toth")));
        QCOMPARE(box.count(), 4);
        QCOMPARE(box.itemText(3), QStringLiteral("Zoltan Toth"));
    }

    void typedPartOfANameCompletesToItsRow()
    {
        People people;
        Form form;
        form.box->setCompleterModel(&people.model, idRole);
        // Clears the selection before the spy is attached, so that choosing row 2 is a real index
        // change and the reset itself is not recorded.
        form.box->setCurrentIndex(-1);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QSignalSpy chosen(form.box, QOverload<int>::of(&QComboBox::currentIndexChanged));

        form.box->setFocus();
        // Lower-case letters from the middle of "Hanna Szabo": the match must ignore case and must
        // not be tied to the start of the name.
        QTest::keyClicks(form.box, QStringLiteral("szab"));
        QAbstractItemView* popup = form.box->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // The popup lists only the matches, so its row 0 stands for row 2 of the model. Down
        // highlights that row and Return accepts it, and the box must translate it back to index 2
        // and key 13.
        QCOMPARE(popup->model()->rowCount(), 1);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);

        QCOMPARE(form.box->currentIndex(), 2);
        QCOMPARE(chosen.last().at(0).toInt(), 2);
        QCOMPARE(form.box->currentKey(), QVariant(13));
        QCOMPARE(form.box->editedText(), QStringLiteral("Hanna Szabo"));
    }

    void fullNameAndReturnChoosesTheRow()
    {
        People people;
        Form form;
        form.box->setCompleterModel(&people.model, idRole);
        form.box->setFocus();
        // The box starts on the first person, so its text must go before typing; otherwise the
        // keys would add to "Anna Kovacs".
        form.box->lineEdit()->clear();
        QTest::keyClicks(form.box->lineEdit(), QStringLiteral("bela nagy"));
        QTest::keyClick(form.box->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.box->currentIndex(), 1);
        // Return in an editable QComboBox can insert the text as a new item; the count shows that
        // the existing row was chosen instead.
        QCOMPARE(form.box->count(), 3);
    }

    void unknownText_data()
    {
        QTest::addColumn<bool>("allowNew");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("new entries allowed") << true << "Visitor Guest";
        // A refused text is replaced by the name of the row that was current before, here row 0.
        QTest::newRow("new entries refused") << false << "Anna Kovacs";
    }

    void unknownText()
    {
        QFETCH(bool, allowNew);
        QFETCH(QString, textAfter);
        People people;
        Form form;
        form.box->setCompleterModel(&people.model, idRole);
        form.box->setAllowNewEnries(allowNew);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.box->setFocus();
        form.box->lineEdit()->clear();
        QTest::keyClicks(form.box->lineEdit(), QStringLiteral("Visitor Guest"));
        QTest::keyClick(form.box->lineEdit(), Qt::Key_Return);

        QCOMPARE(form.box->editedText(), textAfter);
        // Even an allowed new text adds no row and leaves the index at 0, so editedText() and not
        // the index tells what was entered.
        QCOMPARE(form.box->currentIndex(), 0);
        QCOMPARE(form.box->count(), 3);
    }

    // The list is a widget of its own inside the box's popup: re-polishing
    // the box alone leaves it as it was.
    void updateAllRestylesTheList()
    {
        Form form;
        form.window.setStyleSheet(QStringLiteral("*[marked=\"true\"] QAbstractItemView { color: red; }"));
        // Qt does not re-evaluate a style sheet selector when a dynamic property changes, so the
        // rule for marked takes effect only after a re-polish.
        form.box->setProperty("marked", true);
        form.box->style()->unpolish(form.box);
        form.box->style()->polish(form.box);
        // The list must not be red yet, or the check after updateAll() would prove nothing.
        QVERIFY(form.box->view()->palette().color(QPalette::Text) != QColor(Qt::red));
        form.box->updateAll();
        QCOMPARE(form.box->view()->palette().color(QPalette::Text), QColor(Qt::red));
    }
};

QTEST_MAIN(CompleterComboBoxTest)
#include "tst_CompleterComboBox.moc"
