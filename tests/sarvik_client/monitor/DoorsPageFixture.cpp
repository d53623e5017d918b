#include "DoorsPageFixture.h"

#include "helpers/ClientClock.h"
#include "monitor/DoorsAndMapsPage.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/db/Door.h"

using namespace sarvik;
using client::AsyncMessageBox;
using client::ModalMessageBox;

namespace doorspage {

const QString Serial = QStringLiteral("DM-1");
const QString MonitorMenu = QStringLiteral("Monitor");
const QString PageItem = QStringLiteral("Doors and maps");

namespace {

const char* Installation = R"({"controllers": [{"serial": "DM-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]},
                                                          {"name": "Vault", "readers": [2]}]}]})";

} // namespace

void DoorsPageFixture::start()
{
    clock = std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    program.installSite(Installation);
}

void DoorsPageFixture::stop()
{
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void DoorsPageFixture::begin()
{
    questions.asked.clear();
    notes.asked.clear();
    answers.clear();
}

client::DoorsAndMapsPage* DoorsPageFixture::openPage(const QString& operatorName)
{
    return program.openLoadedPage<client::DoorsAndMapsPage>(operatorName, MonitorMenu, PageItem);
}

int DoorsPageFixture::doorNamed(const QString& name)
{
    for (const auto& door : screens.stored<db::Door>())
        if (door->getName() == name)
            return door->getId();
    return 0;
}

} // namespace doorspage
