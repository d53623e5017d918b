#pragma once

#include <QStringList>

namespace sarvik::client {
class RulesOverviewBase;
}

// The legend's texts; none before the overview showed a profile.
QStringList legendOf(const sarvik::client::RulesOverviewBase& overview);
