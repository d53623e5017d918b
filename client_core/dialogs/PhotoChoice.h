#pragma once

#include "porvane_client_core_export.h"

#include <QImage>
#include <QString>

#include <functional>

class QObject;

namespace sarvik::client {

// The photo dialog a person's dialog opens over itself.
class PORVANE_CLIENT_CORE_EXPORT PhotoChoice
{
public:
    PhotoChoice() = delete;

    // Shows `current` (null for none); once the operator accepts, `picked`
    // gets the image chosen and whether that differs from having none.
    static void open(QObject* owner, const QString& title, const QImage& current,
                     std::function<void(const QImage& picked, bool changed)> picked);
};

} // namespace sarvik::client
