#pragma once

#include "ui/UIFactory.h"

#include <QDebug>
#include <QDialog>

#include <functional>

namespace sarvik::client {

// Opens a dialog of the profile screens by its interface once the owner's
// pending edits are saved or discarded. A dialog the program has no row for
// yet is logged, not thrown at the event loop.
template <typename I, typename Owner>
void openProfileDialog(Owner* owner, const qorb::any& args, std::function<void(I*)> initialized, const char* what)
{
    try {
        UIFactory::openDialogAfterSaveOrDiscard<I>(owner, args, std::move(initialized));
    } catch (const std::exception& error) {
        qWarning().noquote() << what << "is not available:" << error.what();
    }
}

// Runs the dialog modally under the title; true when it was accepted.
inline bool runModal(QDialog* window, const QString& title)
{
    window->setWindowTitle(title);
    window->setModal(true);
    return window->exec() == QDialog::Accepted;
}

} // namespace sarvik::client
