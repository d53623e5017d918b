/*
 * Wraps the delivery of an event: first a mouse press on a widget is checked for the back and
 * forward buttons, then the event is delivered, and an exception from its handler is logged and
 * turned into false. History steps leave as signals of one shared guard object, so code that wants
 * them needs no link to the widget that was pressed.
 */
#include "mainwindow/EventGuard.h"

#include "ClientLogging.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/RemoteException.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <QThread>

#include <exception>
#include <typeinfo>

namespace sarvik::client {

namespace {

void announceHistoryButton(const QObject* receiver, const QEvent* event)
{
    // A press from the window system passes here twice, for the window and
    // then for the widget under the pointer: one step, the widget's.
    if (event->type() != QEvent::MouseButtonPress || !receiver || !receiver->isWidgetType())
        return;
    switch (static_cast<const QMouseEvent*>(event)->button()) {
    case Qt::BackButton:
        emit EventGuard::instance()->historyBack();
        break;
    case Qt::ForwardButton:
        emit EventGuard::instance()->historyForward();
        break;
    default:
        break;
    }
}

QByteArray objectNameOf(const QObject* receiver)
{
    return receiver ? receiver->objectName().toLocal8Bit() : QByteArray();
}

const char* objectTypeNameOf(const QObject* receiver)
{
    // Through the reference typeid names the object's real class, not QObject; the null test must
    // come first, as typeid of a dereferenced null pointer throws.
    return receiver ? typeid(*receiver).name() : "null";
}

} // namespace

EventGuard* EventGuard::instance()
{
    // The first caller may be any thread that delivers events; the guard
    // belongs to the application's thread all the same.
    static EventGuard* const guard = [] {
        // The static's initialiser runs once, even when several threads arrive together.
        // moveToThread must be called from the thread the object lives in, which here is the one
        // that has just created it.
        auto* created = new EventGuard;
        if (QCoreApplication::instance())
            created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return guard;
}

bool EventGuard::notify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    // Announced before delivery, so the history step is signalled even if the handler then throws.
    announceHistoryButton(receiver, event);
    try {
        return deliver();
    } catch (const common::APIException& e) {
        // The specific types are listed ahead of std::exception because the first matching handler
        // wins, and these two log details of their own.
        qCCritical(lcSarvikClient, "API-level error (%d) occurred: %s - thread: %s", e.getCode().first,
                   e.getInfo().toUtf8().constData(), describeCurrentThread().toUtf8().constData());
    } catch (const common::RemoteException& e) {
        qCCritical(lcSarvikClient, "Remote error occurred: %s - thread: %s", e.what(),
                   describeCurrentThread().toUtf8().constData());
    } catch (const std::exception& e) {
        qCCritical(lcSarvikClient, "Error %s sending event %s to object %s (%s) - thread: %s", e.what(),
                   typeid(*event).name(), objectNameOf(receiver).constData(), objectTypeNameOf(receiver),
                   describeCurrentThread().toUtf8().constData());
    } catch (...) {
        qCCritical(lcSarvikClient, "Error <unknown> sending event %s to object %s (%s) - thread: %s",
                   typeid(*event).name(), objectNameOf(receiver).constData(), objectTypeNameOf(receiver),
                   describeCurrentThread().toUtf8().constData());
    }
    return false;
}

QString EventGuard::describeCurrentThread()
{
    QString text;
    QTextStream stream(&text);
    QThread* thread = QThread::currentThread();
    // Gives the thread's address and object name, followed by "main thread" for the application's
    // own thread.
    stream << static_cast<const void*>(thread) << ' ' << thread->objectName();
    if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread())
        stream << "main thread";
    stream.flush();
    return text;
}

} // namespace sarvik::client
