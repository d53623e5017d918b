#pragma once

#include "porvane_client_core_export.h"

#include <QAccessibleWidget>
#include <QWidgetList>

class QAbstractScrollArea;

namespace sarvik::client {

// What assistive tools read of a scroll area that has no face of its own (a
// QScrollArea, a QGraphicsView): its viewport, then each scroll bar and the
// corner widget while they show. Qt's face reads an index it is asked for
// without a check, and the bars come and go with the content and the size,
// so a reader's index from before a change read outside the list; here it
// reads no child.
class PORVANE_CLIENT_CORE_EXPORT ScrollAreaAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area);

    // The factory (installed by AccessibleFactories): the interface of a
    // scroll area of Qt's kinds that have no face of their own, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QAbstractScrollArea* area() const;
    // The widgets read as children, in their order.
    QWidgetList children() const;
};

} // namespace sarvik::client
