/*
 * Provokes failures in a UI component and compares what the user is told; a last test carries a
 * row selection through its stored form. failedTask runs a task that throws the chosen exception
 * and returns it already ended, and the test passes it to one of the component's handlers. An
 * AsyncMessageBoxAnswers made beforehand records the boxes the handler asks for, and a
 * FakeMainWindow records its effects on the window. The data rows pair each kind of failure with
 * its expected text, so a new kind needs a throw in failedTask and its rows.
 */
#include "MessageBoxAnswers.h"
#include "TestComponents.h"

#include "ui/UIComponentBase.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ResourceLockedException.h"
#include "sarvik/db/CheckedItemArray.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace fixtures;
using sarvik::client::UIComponentBase;
using sarvik::common::APIException;

namespace {

// A component whose failures the tests provoke.
class FailingComponent : public QWidget, public UIComponentBase
{
public:
    FailingComponent(std::shared_ptr<FakeMainWindow> mainWindow, bool isDialog)
        : UIComponentBase(std::move(mainWindow)), isDialog(isDialog)
    {
    }

    // The component is its own widget, so an error label placed in it is found among its children.
    QWidget* uiComponentWidget() override { return this; }
    // The one difference between page and dialog here: whether the component is to go after a
    // failed load.
    bool deleteAfterError() const override { return isDialog; }
    std::type_index interfaceType() const override { return typeid(void); }
    sarvik::common::details::IChangeTrackerMeta* changeTrackerSignalObject() const override { return nullptr; }

    using UIComponentBase::handleLoadDataFailure;
    using UIComponentBase::handleSaveDataFailure;
    using UIComponentBase::onFailedLockHandler;
    using UIComponentBase::withFailureReason;

private:
    bool isDialog;
};

// Locked: refused for other operators' locks, held by info's ';'-separated names.
enum class Failure { Api, ResourceNotAvailable, Other, Denied, Locked };

// Info means something different per kind: the detail text of an API error, the holders' names for
// Locked, and nothing for Other and Denied.
TaskPtr failedTask(Failure failure, const QString& info = QStringLiteral("disk full"))
{
    static const auto service = std::make_shared<qorb::common::AsyncTaskService>();
    auto task = std::make_shared<qorb::common::AsyncTask>(service, [failure, info](TaskPtr) -> bool {
        if (failure == Failure::Other)
            throw std::logic_error("plain failure");
        if (failure == Failure::Denied)
            throw sarvik::common::AccessDeniedException(sarvik::common::AccessDeniedException::AccessDenied);
        // "Ann;Bob" gives two holders; an empty part between two separators stays as an empty
        // name.
        if (failure == Failure::Locked)
            throw sarvik::common::ResourceLockedException(info.split(QLatin1Char(';')));
        throw APIException(failure == Failure::Api ? APIException::InvalidData : APIException::ResourceNotAvailable,
                           info);
    });
    // Runs the body on the calling thread, so the task has ended when it is returned. The
    // exception stays stored in the task, where the handlers look for it.
    task->runSync(false);
    return task;
}

// Takes the expected text from the exception itself, so the rows test how it is embedded and not
// its wording.
QString apiMessage(const QString& info)
{
    return QString::fromUtf8(APIException(APIException::InvalidData, info).what());
}

} // namespace

// Needed for a Failure column in the data tables; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class UIComponentBaseTest : public QObject
{
    Q_OBJECT

private slots:
    // A page keeps an error placeholder, a dialog is deleted; an absent
    // server gets a text of its own and no placeholder.
    void loadFailure_data()
    {
        QTest::addColumn<bool>("isDialog");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");
        const QString generic = "Error occurred during loading data required to show this component.";
        QTest::newRow("page") << false << Failure::Api << generic + " (" + apiMessage("disk full") + ")";
        QTest::newRow("dialog") << true << Failure::Api << generic + " (" + apiMessage("disk full") + ")";
        // A std::logic_error is not one of the known exceptions: its own text, "plain failure", is
        // not shown.
        QTest::newRow("page, not an API error") << false << Failure::Other << generic + " (Cannot extract exception)";
        QTest::newRow("dialog, access refused") << true << Failure::Denied << generic + " (Access denied)";
        // Here the info "disk full" is left out as well, and the text is the same for page and
        // dialog.
        QTest::newRow("page, server absent") << false << Failure::ResourceNotAvailable << "Server is not available.";
        QTest::newRow("dialog, server absent") << true << Failure::ResourceNotAvailable << "Server is not available.";
    }
    void loadFailure()
    {
        QFETCH(bool, isDialog);
        QFETCH(Failure, failure);
        QFETCH(QString, text);
        AsyncMessageBoxAnswers boxes;
        auto mainWindow = std::make_shared<FakeMainWindow>();
        // Starts with painting switched off, as it may be during a load; the check below shows
        // that the failure handler turns it on again.
        mainWindow->window->setUpdatesEnabled(false);
        // On the heap and watched by a QPointer, because the handler may delete it; the pointer
        // then turns null.
        QPointer<FailingComponent> component = new FailingComponent(mainWindow, isDialog);

        component->handleLoadDataFailure(failedTask(failure));

        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.asked[0].title, QStringLiteral("Error during loading data"));
        QCOMPARE(boxes.asked[0].text, text);
        QVERIFY(mainWindow->window->updatesEnabled());
        const auto labels = component->findChildren<QLabel*>();
        // The label is made for a dialog too and goes with it, so the children are looked at
        // before the deferred deletion is sent.
        QCOMPARE(labels.size(), failure == Failure::ResourceNotAvailable ? 0 : 1);
        if (!labels.isEmpty()) {
            QCOMPARE(labels[0]->text(), QStringLiteral("Error loading component"));
            QCOMPARE(labels[0]->alignment(), Qt::AlignCenter);
        }
        // No event loop runs in the test, so a deleteLater() takes effect here at the earliest.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(component.isNull(), isDialog);
        // Frees a page; for a dialog already gone the pointer is null and this does nothing.
        delete component;
    }

    // A save refused for another operator's lock says who edits the record,
    // the names as stored.
    void saveFailure_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an API error") << Failure::Api << "X" << apiMessage("X");
        // Same exception code as an absent server, but in a save the info is kept, joined to the
        // code's text by dashes.
        QTest::newRow("a resource missing for another reason")
            << Failure::ResourceNotAvailable << "The profile no longer exists."
            << "Resource is not available --- The profile no longer exists.";
        // The markup in the second name checks that names reach the box unchanged; the plain text
        // format then shows them as typed.
        QTest::newRow("other operators' locks") << Failure::Locked << "Ann;<b>Bob</b>"
                                                << "The record is being edited by Ann, <b>Bob</b>.";
    }
    void saveFailure()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, info);
        QFETCH(QString, reason);
        AsyncMessageBoxAnswers boxes;
        auto mainWindow = std::make_shared<FakeMainWindow>();
        FailingComponent component(mainWindow, false);
        component.handleSaveDataFailure(failedTask(failure, info));

        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked[0].title, QStringLiteral("Error during saving"));
        QCOMPARE(boxes.asked[0].text, "Error occurred during saving changes. (" + reason + ")");
        QCOMPARE(boxes.asked[0].textFormat, Qt::PlainText);
        // The numeric code of the exception is not meant for the user and must not slip into the
        // text.
        QVERIFY(!boxes.asked[0].text.contains(QString::number(APIException::InvalidData.first)));
        // A failed save calls off, exactly once, the main window's action that waited for it.
        QCOMPARE(mainWindow->cancelledActions, 1);
    }

    // The reason is put on a line of its own here, not in brackets as in the box after a failed
    // save.
    void failureReasonNamesTheHolders()
    {
        const QString text = QStringLiteral("The user could not be saved.");
        QCOMPARE(FailingComponent::withFailureReason(text, failedTask(Failure::Locked, QStringLiteral("Ann"))),
                 text + "\nThe record is being edited by Ann.");
        QCOMPARE(FailingComponent::withFailureReason(text, failedTask(Failure::Api, QStringLiteral("X"))),
                 text + "\n" + apiMessage("X"));
    }

    void lockFailureNamesHolders_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("names");
        QTest::newRow("two holders") << Failure::ResourceNotAvailable << "anna;bob"
                                     << "anna, bob";
        // Three parts, the middle one empty: it is listed as it is, which gives two commas in a
        // row.
        QTest::newRow("empty name kept") << Failure::ResourceNotAvailable << "anna;;bob"
                                         << "anna, , bob";
        QTest::newRow("a refused save") << Failure::Locked << "anna;bob"
                                        << "anna, bob";
        // A null string, not an empty one, marks the rows in which no box may appear.
        QTest::newRow("other code") << Failure::Api << "anna" << QString();
        QTest::newRow("not an API error") << Failure::Other << "" << QString();
    }
    void lockFailureNamesHolders()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, details);
        QFETCH(QString, names);
        AsyncMessageBoxAnswers boxes;
        FailingComponent component(std::make_shared<FakeMainWindow>(), true);
        // Fetches the handler from the component and calls it at once with the ended task.
        component.onFailedLockHandler()(failedTask(failure, details));
        if (names.isNull()) {
            QVERIFY(boxes.asked.isEmpty());
            return;
        }
        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked[0].title, QStringLiteral("Resource not available"));
        QCOMPARE(boxes.asked[0].text,
                 "Some required resources are not available right now.\nPlease try again "
                 "later.\nEditing administrators are: "
                     + names);
    }

    void selectionRoundTrip_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("two rows") << QList<int>{1, 3};
        QTest::newRow("nothing selected") << QList<int>{};
    }
    void selectionRoundTrip()
    {
        QFETCH(QList<int>, rows);
        QStandardItemModel model(5, 3);
        QItemSelectionModel selection(&model);
        // Selecting one cell with the Rows flag takes in the whole row, as a row-wise table does.
        for (int row : rows)
            selection.select(model.index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        const sarvik::db::CheckedItemArray stored = UIComponentBase::selectedRowsToArray(selection);
        // One item per row and not per cell: rows 1 and 3 select six cells in three columns but
        // store two items.
        QCOMPARE(stored.getItems().size(), rows.size());

        // A second, empty selection on the same model, so whatever is selected in it comes from
        // the stored array.
        QItemSelectionModel restored(&model);
        UIComponentBase::selectRowsFromArray(restored, stored);
        QList<int> selected;
        // selectedRows() lists rows selected across all columns. Asking through column 2, though
        // column 1 was clicked, shows that whole rows came back.
        for (const QModelIndex& index : restored.selectedRows(2))
            selected << index.row();
        // The order of the selected rows is not promised, while the expected rows are ascending.
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, rows);
    }
};

QTEST_MAIN(UIComponentBaseTest)
#include "tst_UIComponentBase.moc"
