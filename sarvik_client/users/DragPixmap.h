#pragma once

#include <QPixmap>
#include <QString>

namespace sarvik::client::users {

// The icon and the label of a drag on a transparent ground.
QPixmap dragPixmap(const QString& label, const QString& iconPath);

} // namespace sarvik::client::users
