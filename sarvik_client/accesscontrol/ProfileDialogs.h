#pragma once

#include <QDialog>

namespace sarvik::client {

// Runs the dialog modally under the title; true when it was accepted.
inline bool runModal(QDialog* window, const QString& title)
{
    window->setWindowTitle(title);
    window->setModal(true);
    return window->exec() == QDialog::Accepted;
}

} // namespace sarvik::client
