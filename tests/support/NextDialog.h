#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs the steps in the next visible top-level Dialog once it shows (and,
// with ready given, once ready answers true); a failed step rejects it, so
// that its modal loop ends. It keeps looking while the test row that armed
// it runs: a dialog that a loaded machine shows late is still answered, and
// none of a later row is taken for it.
template <typename Dialog>
void inNextDialog(std::function<void(Dialog&)> steps, std::function<bool(Dialog&)> ready = {})
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    const QByteArray function(QTest::currentTestFunction());
    const QByteArray row(QTest::currentDataTag());
    QObject::connect(timer, &QTimer::timeout, [timer, steps, ready, function, row] {
        if (function != QTest::currentTestFunction() || row != QTest::currentDataTag()) {
            timer->deleteLater();
            return;
        }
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

// Rejects each dialog of the type that shows while it watches, and tells whether one did: for a dialog that
// must not show.
template <typename Dialog>
class UnwantedDialog
{
public:
    UnwantedDialog()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) {
                    seen = true;
                    dialog->reject();
                }
            }
        });
        timer.start(10);
    }
    void stop() { timer.stop(); }
    bool shown() const { return seen; }

private:
    QTimer timer;
    bool seen = false;
};

// The next file dialog takes the path (a file, or with a folder's path the
// folder) and is accepted; seen first reads the dialog. The path is typed into
// the dialog's name field as a user would: selectFile leaves that field alone
// while it has the focus, which a dialog shown on a loaded machine may
// already have given it.
inline void answerFileDialog(const QString& path, std::function<void(QFileDialog&)> seen = {})
{
    inNextDialog<QFileDialog>([path, seen](QFileDialog& dialog) {
        if (seen)
            seen(dialog);
        const QFileInfo target(path);
        const bool folder = target.isDir();
        dialog.setDirectory(folder ? target.absoluteFilePath() : target.absolutePath());
        dialog.selectFile(path);
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(folder ? target.absoluteFilePath() : target.fileName());
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}
