// The event list of a site that has stored no event yet, from the main
// window's menu: the pager tells that none is listed, also after Refresh.

#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"

#include "monitor/EventListPageVexa.h"
#include "pages/EventListTableModel.h"
#include "widgets/TablePager.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Event.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

class tst_EmptyEventList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thePagerSaysNoneIsListed();

private:
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IEventListPage>().getKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
};

void tst_EmptyEventList::initTestCase()
{
    program.start();
}

void tst_EmptyEventList::cleanupTestCase()
{
    program.closeMainWindow();
    program.stop();
}

void tst_EmptyEventList::thePagerSaysNoneIsListed()
{
    QVERIFY(screens.isStarted());
    QVERIFY(screens.stored<db::Event>().isEmpty());
    auto* page = program.openLoadedPage<client::EventListPageVexa>(fixtures::Clerk, QStringLiteral("Monitor"),
                                                                   QStringLiteral("Event list"));
    QVERIFY(page);
    client::EventListTableModel* model = page->tableModel();
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    SCREEN_CHILD(QLabel, count, pager, "itemCountLabel");
    SCREEN_CHILD(QLabel, shown, pager, "fromToLabel");
    for (int load = 0; load < 2; ++load) {
        QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading() && model->rowCount() == 0, 30000);
        QTRY_COMPARE(count->text(), QStringLiteral("0 events"));
        QCOMPARE(shown->text(), QStringLiteral("0"));
        QToolButton* refresh = fixtures::pageButton(page, QStringLiteral("refresh"));
        QVERIFY(refresh);
        refresh->click();
    }
}

QTEST_MAIN(tst_EmptyEventList)
#include "tst_EmptyEventList.moc"
