#pragma once
// What the pinned door tiles' tests share: a controller with the doors
// "Lobby", "Vault" (in a protected zone), "Dock" and "Yard", and "Shed",
// which reaches no controller; a terminal; a monitor profile of the tests'
// own that links the lobby, the dock and the yard, and the built-in one a
// fresh site has, which links none; the operators of each set of rights; the
// stored order of a profile's doors; and a strip of tiles in a window of its
// own. On both databases.
#include "ScreenFixture.h"

#include "monitoring/PinnedDoorsWidget.h"

#include "qorb/common/TaskManager.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::db {
class ACU;
}

namespace pinneddoors {

constexpr int Patience = 10000;
extern const QString Serial;
extern const QString Keyholder;
extern const QString Viewer;
extern const QString Keeper;
extern const QString Restricted;
extern const QString HalfKeyholder; // the protected right at read access only

std::shared_ptr<sarvik::common::IMonitorAPIService> monitor();

// A strip in a window of its own, initialised and loaded.
struct Strip
{
    QWidget window;
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks;
    sarvik::client::PinnedDoorsWidget* widget = nullptr;

    explicit Strip(std::optional<int> profileId);
    ~Strip();

    // Built, and listening to the changes.
    bool load();
    sarvik::client::PinnedDoorsModel* model() const { return widget->getModel(); }
    // The tile ids, left to right.
    QList<int> tiles() const;
    QPoint centreOf(int doorId) const;
    QString toolTipOf(int doorId) const;
    // Right-clicks the door's tile and picks the entry (none: closes the
    // menu); the entries the menu offered.
    QStringList openMenu(int doorId, const QString& pick = QString());
    // Drops the tile onto another as the view hands a drop to its model:
    // the offscreen platform runs no drag of its own.
    void drop(int doorId, int ontoDoorId);
    bool idle() const;
};

struct StoredDoor
{
    int door = 0;
    int status = 0;
};

class PinnedDoorsFixture
{
protected:
    PinnedDoorsFixture();

    // From initTestCase: the site stored, and the session's scope entered.
    void start();
    void stop();
    // From init: the clerk acting, the test's profile linking the lobby, the
    // dock and the yard, the built-in one none.
    void begin();

    // Without a reader (none: the door reaches no controller).
    StoredDoor storeDoor(const QString& name, bool protectedZone, bool reader = true);
    void removeDoor(int doorId);
    // Each of the test's own profile unless another is given (0: the test's).
    // The profile's doors by their stored order.
    QList<int> storedOrder(int profile = 0);
    int storedLinkCount(int doorId);
    // At positions 0, 1, 2... unless given.
    void storeOrder(const QList<int>& doors, const QList<int>& positions = {}, int profile = 0);
    QList<int> storedPositions(int profile = 0);
    int profileOr(int profile) const { return profile ? profile : profileId; }
    void actAs(const QString& name);

    fixtures::ScreenFixture screens;
    std::shared_ptr<sarvik::db::ACU> controller;
    StoredDoor lobby;
    StoredDoor vault;
    StoredDoor dock;
    StoredDoor yard;
    StoredDoor shed;
    int terminalId = 0;
    int profileId = 0;
    // The profile a fresh site has, the dock's, which links no doors and shows all.
    int builtInProfileId = 0;
};

} // namespace pinneddoors
