#include "mainwindow/private/WindowSaves.h"

#include "helpers/uihelper.h"
#include "ui/DiscardedAtTheEnd.h"
#include "ui/UIComponentBase.h"

#include "qorb/common/AsyncTask.h"

#include <QPointer>

namespace sarvik::client {

WindowSaves::WindowSaves(QWidget& window) : saves(UIComponentBase::savesRunningWithin(window)) {}

void WindowSaves::whenEnded(QObject* context, std::function<void(bool stored)> then) const
{
    struct Waiting
    {
        int left;
        bool stored = true;
        std::function<void(bool)> then;
    };
    const auto waiting = std::make_shared<Waiting>(Waiting{int(saves.size()), true, std::move(then)});
    for (const auto& save : saves) {
        save.first->onEnded(context, [context, waiting](const std::shared_ptr<qorb::common::AsyncTask>&, bool stored) {
            waiting->stored = waiting->stored && stored;
            if (--waiting->left == 0)
                uihelper::whenNoModalWindow(context, [waiting] { waiting->then(waiting->stored); });
        });
    }
}

void WindowSaves::nameStored() const
{
    for (const auto& save : saves)
        DiscardedAtTheEnd::nameStored(save.second);
}

} // namespace sarvik::client
