#pragma once

#include "porvane_client_core_export.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

namespace sarvik::client {

// An interface that says what Qt's own interface of the same widget says and
// does what it does, for the program's interfaces that check what Qt's reads
// unchecked. Qt's classes are not public: Qt's interface is made by Qt's
// factories, while the program's factory declines for that widget, and is
// kept beside this one; it goes with this one.
class PORVANE_CLIENT_CORE_EXPORT ForwardingAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ~ForwardingAccessible() override;
    ForwardingAccessible(const ForwardingAccessible&) = delete;
    ForwardingAccessible& operator=(const ForwardingAccessible&) = delete;

    // The factory of the plain ones, for Qt's faces that read a child's
    // index unchecked and have nothing more to check (a tab bar's), else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // Qt's interface of the object, made by the factories installed but the
    // program's own; null when there is none. A factory of the program's that
    // asks it declines while it does (declines()).
    static QAccessibleInterface* qtFaceOf(QObject* object);
    // True while qtFaceOf makes the object's interface.
    static bool declines(const QObject* object);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    // Takes Qt's interface, which this one then deletes.
    explicit ForwardingAccessible(QAccessibleInterface* qtFace);
    QAccessibleInterface* qtFace() const { return face; }

private:
    QAccessibleInterface* face;
    QAccessible::Id faceId;
    // Its own: at the end Qt's cache asks for it after it deleted Qt's interface.
    QPointer<QObject> widgetObject;
};

} // namespace sarvik::client
