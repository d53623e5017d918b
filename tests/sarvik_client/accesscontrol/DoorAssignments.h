#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace fixtures {
class ScreenFixture;
}

// "Door:Profile[from-to]" for every stored assignment of the doors (id ->
// name), sorted, the times as stored; a profile no longer stored reads "".
QStringList storedDoorAssignments(fixtures::ScreenFixture& screens, const QMap<int, QString>& doors);
