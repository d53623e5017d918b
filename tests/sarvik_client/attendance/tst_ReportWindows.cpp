// Reports that the report dialog shows in a window of their own, as a
// plug-in's daily activities: Export opens the window, clicked or pressed by
// a screen reader while a field is still being typed, and a window that
// cannot be made is told; in the clerk's session of the real main window.
#include "NextDialog.h"
#include "ReportDialogFixture.h"
#include "ScreenClicks.h"
#include "ScreenReaderPress.h"
#include "TestComponents.h"

#include "MessageBoxAnswers.h"

#include "attendance/WorktimeReportDialog.h"
#include "entitymanager/EntityManager.h"
#include "reports/UserDailyActivitiesReportProvider.h"
#include "reports/params/ReportSingleUserParamProvider.h"
#include "reports/params/ReportTimeDailyProvider.h"
#include "ui/PageContainerWidget.h"
#include "ui/UIFactory.h"

#include "sarvik/common/WorktimeDataFetcher.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/ui/IReportDialog.h"
#include "sarvik/common/ui/ITypedDockableWidgetBase.h"
#include "sarvik/common/ui/IUserDailyActivitiesReportWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;
using namespace reportdialog;
using client::WorktimeReportDialog;

namespace {

// The daily activities offered for batch export, as a plug-in may offer them.
class DailyActivitiesProvider : public client::UserDailyActivitiesReportProvider
{
public:
    using UserDailyActivitiesReportProvider::UserDailyActivitiesReportProvider;
    static inline bool offered = false;
};

// A window's content that does nothing of its own, under the window's header.
template <typename I, typename Meta>
class IdleWindow : public QWidget, public fixtures::IdleDockable<common::ITypedDockableWidgetBase<I, Meta>>
{
public:
    bool needContainerHeader() override { return true; }
};

// A plug-in's daily activities window: it keeps what it was made with.
class DailyActivitiesWindow
    : public IdleWindow<common::IUserDailyActivitiesReportWidget, common::details::IReportWidgetBaseMeta>
{
public:
    explicit DailyActivitiesWindow(std::shared_ptr<client::EntityManager> manager) : entities(std::move(manager))
    {
        made = this;
    }
    void setEditingEnabled(bool) override {}
    void setWorktimeDataFetcher(std::shared_ptr<common::WorktimeDataFetcher> given) override { fetcher = given; }

    std::shared_ptr<client::EntityManager> entities;
    std::shared_ptr<common::WorktimeDataFetcher> fetcher;
    static inline QPointer<DailyActivitiesWindow> made;
};

// Bound for the report's interface, yet no report.
class PlainWindow : public IdleWindow<common::IDockableWidgetBase, common::details::IDockableWidgetBaseMeta>
{
};

// The one user of a single-user report, checked as its list's box does.
void chooseUser(QWidget& dialog, const QString& name)
{
    QTRY_VERIFY(dialog.findChild<client::ReportSingleUserParamProvider*>());
    auto* users = dialog.findChild<client::ReportSingleUserParamProvider*>()->model();
    const QModelIndex row = fixtures::findRow(users, name);
    QVERIFY2(row.isValid(), qPrintable(name));
    QVERIFY(users->setData(row, Qt::Checked, Qt::CheckStateRole));
}

} // namespace

class tst_ReportWindows : public QObject, public ReportDialogFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }
    void aReportReadInAWindowOpensItsWindow_data();
    void aReportReadInAWindowOpensItsWindow();
    void aReportWindowThatCannotBeMadeIsTold_data();
    void aReportWindowThatCannotBeMadeIsTold();
};

void tst_ReportWindows::initTestCase()
{
    start([](common::IReportDialog* dialog) {
        if (DailyActivitiesProvider::offered)
            offer<DailyActivitiesProvider>(dialog);
    });
}

// Export opens the report's window, titled with its type, instead of asking
// for a file; the window reads the dialog's parameters through its fetcher,
// and the dialog stays open. A screen reader presses Export while the day
// is still being typed: the window reads the day typed.
void tst_ReportWindows::aReportReadInAWindowOpensItsWindow_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("day set, Export clicked") << false;
    QTest::newRow("day typed, Export pressed by a screen reader") << true;
}

void tst_ReportWindows::aReportReadInAWindowOpensItsWindow()
{
    QFETCH(bool, screenReader);
    using Window = DailyActivitiesWindow;
    DailyActivitiesProvider::offered = true;
    const auto restore = qScopeGuard([] {
        DailyActivitiesProvider::offered = false;
        client::UIFactory::dockableWidgetBindings.erase(typeid(common::IUserDailyActivitiesReportWidget));
    });
    client::UIFactory::dockableWidgetBindings[typeid(common::IUserDailyActivitiesReportWidget)] =
        [](client::UIFactory::WidgetTaskManager*, const qorb::any& args) -> common::IDockableWidgetBase* {
        return new Window(std::get<0>(qorb::any_cast<common::IUserDailyActivitiesReportWidget::Arguments>(args)));
    };
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QPointer<client::PageContainerWidget> window;
    bool fileAsked = false;
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        QVERIFY(typeNames(dialog).contains(QStringLiteral("Daily Activities")));
        auto* types = reportTypes(dialog);
        types->setCurrentIndex(types->findText(QStringLiteral("Daily Activities")));
        chooseUser(dialog, QStringLiteral("Ann"));
        // A day: the other types' time widgets may not be gone yet.
        QTRY_VERIFY(dialog.findChild<client::ReportTimeDailyProvider*>());
        auto* day = dialog.findChild<client::ReportTimeDailyProvider*>();
        QTRY_VERIFY(day->isVisible());
        QTest::mouseClick(day->findChild<QRadioButton*>(QStringLiteral("specificRadioButton")), Qt::LeftButton);
        auto* date = day->findChild<QDateEdit*>(QStringLiteral("dateSelector"));
        inNextDialog<QFileDialog>([&](QFileDialog& files) {
            fileAsked = true;
            files.reject();
        });
        if (screenReader) {
            // A year later, and then the year typed.
            date->setDate(Monday.addYears(1));
            QVERIFY(fixtures::typeAndStay(date, QString::number(Monday.year()), false));
            QVERIFY(
                fixtures::pressThroughAccessibleAction(dialog.findChild<QPushButton*>(QStringLiteral("exportButton"))));
        } else {
            date->setDate(Monday);
            clickButton(dialog, "exportButton");
        }
        QTRY_VERIFY_WITH_TIMEOUT(Window::made, Patience);
        window = qobject_cast<client::PageContainerWidget*>(Window::made->window());
        QVERIFY(window && window->isVisible());
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(!fileAsked);
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Daily activities"));
    const auto fetcher = Window::made->fetcher;
    QVERIFY(fetcher);
    QVERIFY(Window::made->entities);
    QCOMPARE(int(fetcher->params().reportType_), int(common::ReportTypes::UserDailyActivities));
    QCOMPARE(fetcher->params().userIds_, QList<int>{idOf.value(QStringLiteral("Ann"))});
    QCOMPARE(fetcher->params().startDate_, Monday);
    // Asked of the backend in the clerk's name: Ann's day as a workbook.
    const auto files = ProgramHarness::resultOf(fetcher->fetch());
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().data_.startsWith("PK"));
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window, Patience);
}

void tst_ReportWindows::aReportWindowThatCannotBeMadeIsTold_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("no window bound") << false;
    QTest::newRow("a window that shows no report") << true;
}

void tst_ReportWindows::aReportWindowThatCannotBeMadeIsTold()
{
    QFETCH(bool, bound);
    DailyActivitiesProvider::offered = true;
    const auto restore = qScopeGuard([] {
        DailyActivitiesProvider::offered = false;
        client::UIFactory::dockableWidgetBindings.erase(typeid(common::IUserDailyActivitiesReportWidget));
    });
    if (bound)
        client::UIFactory::dockableWidgetBindings[typeid(common::IUserDailyActivitiesReportWidget)] =
            [](client::UIFactory::WidgetTaskManager*, const qorb::any&) -> common::IDockableWidgetBase* {
            return new PlainWindow;
        };
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(runDialog({}, [&](WorktimeReportDialog& dialog) {
        auto* types = reportTypes(dialog);
        types->setCurrentIndex(types->findText(QStringLiteral("Daily Activities")));
        chooseUser(dialog, QStringLiteral("Ann"));
        clickButton(dialog, "exportButton");
        QTRY_VERIFY_WITH_TIMEOUT(!answers.asked.isEmpty(), Patience);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().text,
             QStringLiteral("This report cannot be shown: no report window is installed for it."));
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<client::PageContainerWidget*>(top) || !top->isVisible());
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_ReportWindows.moc"
