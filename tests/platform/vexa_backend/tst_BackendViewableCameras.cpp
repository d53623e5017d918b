// The cameras an operator may view from the event list: all current ones
// with a camera right, none without, and no answer without the page.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/db/Camera.h"

#include <QtTest>

using namespace sarvik;

namespace {

const QString Password = QStringLiteral("Camera-Secret-5");
const QString EventList = QStringLiteral("IEventListPage");
using Levels = QMap<QString, int>;

} // namespace

class tst_BackendViewableCameras : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyACameraRightShowsTheCurrentCameras_data();
    void onlyACameraRightShowsTheCurrentCameras();
    void theFacadeNeedsTheEventList_data();
    void theFacadeNeedsTheEventList();

private:
    std::shared_ptr<db::Camera> camera(const QString& name);

    std::unique_ptr<BackendFixture> fixture;
    QList<int> current;
};

void tst_BackendViewableCameras::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    current = {camera("Gate")->getId(), camera("Hall")->getId()};
    // A removed camera is no longer offered.
    fixture->runtime().store()->remove(db::EntityType::Camera, camera("Old"));
}

void tst_BackendViewableCameras::cleanup()
{
    fixture.reset();
    current.clear();
}

std::shared_ptr<db::Camera> tst_BackendViewableCameras::camera(const QString& name)
{
    auto& store = *fixture->runtime().store();
    auto entity = std::static_pointer_cast<db::Camera>(store.create(db::EntityType::Camera));
    entity->setName(name);
    store.persist(db::EntityType::Camera, entity);
    return entity;
}

void tst_BackendViewableCameras::onlyACameraRightShowsTheCurrentCameras_data()
{
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("sees");
    QTest::newRow("the event list alone") << Levels{{EventList, 2}} << false;
    QTest::newRow("the cameras page") << Levels{{EventList, 1}, {"ICamerasPage", 1}} << true;
    QTest::newRow("the surveillance page") << Levels{{EventList, 1}, {"ISurveillancePage", 1}} << true;
    QTest::newRow("any camera, restricted") << Levels{{EventList, 1}, {"ViewAnyCameras", 1}} << false;
    QTest::newRow("any camera, full") << Levels{{EventList, 1}, {"ViewAnyCameras", 2}} << true;
}

void tst_BackendViewableCameras::onlyACameraRightShowsTheCurrentCameras()
{
    QFETCH(Levels, levels);
    QFETCH(bool, sees);
    const auto caller = fixture->loggedInOperator(QStringLiteral("viewer"), Password, levels);
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QCOMPARE(BackendFixture::result(monitor->getViewableCameraIds(caller)), sees ? current : QList<int>());
}

void tst_BackendViewableCameras::theFacadeNeedsTheEventList_data()
{
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no privilege") << Levels() << false;
    QTest::newRow("the cameras page only") << Levels{{"ICamerasPage", 2}} << false;
    QTest::newRow("the event list") << Levels{{EventList, 1}} << true;
}

void tst_BackendViewableCameras::theFacadeNeedsTheEventList()
{
    QFETCH(Levels, levels);
    QFETCH(bool, allowed);
    const auto caller = fixture->loggedInOperator(QStringLiteral("clerk"), Password, levels);
    const auto rules = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    bool passed = false;
    try {
        passed = rules->getViewableCameraIds(caller);
    } catch (const common::AccessDeniedException&) {
        passed = false;
    }
    QCOMPARE(passed, allowed);
    // Without a session the backend itself refuses.
    const auto monitor = fixture->runtime().get<common::IMonitorAPIService>();
    QVERIFY(!BackendFixture::refusal([&] { BackendFixture::run(monitor->getViewableCameraIds({})); }).isEmpty());
}

QTEST_GUILESS_MAIN(tst_BackendViewableCameras)
#include "tst_BackendViewableCameras.moc"
