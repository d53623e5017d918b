#pragma once

#include "porvane_client_core_export.h"

#include <QDrag>

class QMimeData;

namespace sarvik::client {

// A drag of entity rows that always moves: the drop target does the moving
// itself, so what exec reports back is of no use to the source.
class PORVANE_CLIENT_CORE_EXPORT DecoratedDrag : public QDrag
{
    Q_OBJECT

public:
    explicit DecoratedDrag(QObject* dragSource);
    ~DecoratedDrag() override;

    // Runs the drag as a move. dragStarted comes before it, dropped only
    // when a target took the data.
    void exec();

Q_SIGNALS:
    void dragStarted(QMimeData* data);
    void dropped(QMimeData* data);
};

} // namespace sarvik::client
