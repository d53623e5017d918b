#include "widgets/ForwardingAccessible.h"

#include <QColor>
#include <QRect>
#include <QWidget>

namespace sarvik::client {

namespace {

// The object whose Qt interface is being made.
const QObject* askedFor = nullptr;

} // namespace

// Qt's cache holds Qt's interface under an id of its own, which nothing
// hands out: this one replaces it as the object's.
ForwardingAccessible::ForwardingAccessible(QAccessibleInterface* qtFace)
    : face(qtFace), faceId(QAccessible::uniqueId(qtFace)), widgetObject(qtFace->object())
{
}

// At the end the cache may have deleted Qt's interface first.
ForwardingAccessible::~ForwardingAccessible()
{
    if (QAccessible::accessibleInterface(faceId) == face)
        QAccessible::deleteAccessibleInterface(faceId);
}

QAccessibleInterface* ForwardingAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("QTabBar") || declines(object))
        return nullptr;
    QAccessibleInterface* made = qtFaceOf(object);
    return made ? new ForwardingAccessible(made) : nullptr;
}

QAccessibleInterface* ForwardingAccessible::qtFaceOf(QObject* object)
{
    const QObject* before = askedFor;
    askedFor = object;
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
    askedFor = before;
    return made;
}

bool ForwardingAccessible::declines(const QObject* object)
{
    return object && object == askedFor;
}

bool ForwardingAccessible::isValid() const
{
    return face->isValid();
}

QObject* ForwardingAccessible::object() const
{
    return widgetObject;
}

QWindow* ForwardingAccessible::window() const
{
    return face->window();
}

QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
ForwardingAccessible::relations(QAccessible::Relation match) const
{
    return face->relations(match);
}

// As Qt's says it, with this interface for the widget: Qt's would ask the
// widget's interface, this one, which asks Qt's again, for ever.
QAccessibleInterface* ForwardingAccessible::focusChild() const
{
    const auto* widget = qobject_cast<const QWidget*>(object());
    if (!widget)
        return nullptr;
    auto* self = const_cast<ForwardingAccessible*>(this);
    if (widget->hasFocus())
        return self;
    QWidget* focused = widget->focusWidget();
    if (!focused || !(focused == widget || widget->isAncestorOf(focused)))
        return nullptr;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(focused);
    if (!shown || shown == self)
        return shown;
    QAccessibleInterface* deeper = shown->focusChild();
    return deeper ? deeper : shown;
}

QAccessibleInterface* ForwardingAccessible::childAt(int x, int y) const
{
    return face->childAt(x, y);
}

QAccessibleInterface* ForwardingAccessible::parent() const
{
    return face->parent();
}

QAccessibleInterface* ForwardingAccessible::child(int index) const
{
    return index >= 0 && index < childCount() ? face->child(index) : nullptr;
}

int ForwardingAccessible::childCount() const
{
    return face->childCount();
}

int ForwardingAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Qt's interfaces read the child's parent without a check.
    return child && child->parent() ? face->indexOfChild(child) : -1;
}

QString ForwardingAccessible::text(QAccessible::Text t) const
{
    return face->text(t);
}

void ForwardingAccessible::setText(QAccessible::Text t, const QString& text)
{
    face->setText(t, text);
}

QRect ForwardingAccessible::rect() const
{
    return face->rect();
}

QAccessible::Role ForwardingAccessible::role() const
{
    return face->role();
}

QAccessible::State ForwardingAccessible::state() const
{
    return face->state();
}

QColor ForwardingAccessible::foregroundColor() const
{
    return face->foregroundColor();
}

QColor ForwardingAccessible::backgroundColor() const
{
    return face->backgroundColor();
}

void* ForwardingAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface && face->actionInterface())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ForwardingAccessible::actionNames() const
{
    return face->actionInterface()->actionNames();
}

QString ForwardingAccessible::localizedActionName(const QString& name) const
{
    return face->actionInterface()->localizedActionName(name);
}

QString ForwardingAccessible::localizedActionDescription(const QString& name) const
{
    return face->actionInterface()->localizedActionDescription(name);
}

void ForwardingAccessible::doAction(const QString& actionName)
{
    face->actionInterface()->doAction(actionName);
}

QStringList ForwardingAccessible::keyBindingsForAction(const QString& actionName) const
{
    return face->actionInterface()->keyBindingsForAction(actionName);
}

} // namespace sarvik::client
