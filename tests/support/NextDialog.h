#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs the steps in the next visible top-level Dialog once it shows (and,
// with ready given, once ready answers true); a failed step rejects it, so
// that its modal loop ends. Gives up after patienceMs.
template <typename Dialog>
void inNextDialog(int patienceMs, std::function<void(Dialog&)> steps, std::function<bool(Dialog&)> ready = {})
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QTimer::singleShot(patienceMs, timer, [timer] { timer->deleteLater(); });
    QObject::connect(timer, &QTimer::timeout, [timer, steps, ready] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(top);
            if (!dialog || !dialog->isVisible() || (ready && !ready(*dialog)))
                continue;
            timer->stop();
            timer->deleteLater();
            const QPointer<Dialog> alive(dialog);
            steps(*dialog);
            if (QTest::currentTestFailed() && alive)
                alive->reject();
            return;
        }
    });
    timer->start();
}
