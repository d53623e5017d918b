#pragma once

#include "porvane_client_core_export.h"
#include "text/ModalMessageBox.h"

#include <QMessageBox>

#include <functional>

namespace sarvik::client {

// Message boxes that do not block: shown, and deleted when closed. A
// question reports its answer through a callback. Tests replace the boxes
// with a handler that answers at once.
class PORVANE_CLIENT_CORE_EXPORT AsyncMessageBox
{
public:
    using Request = ModalMessageBox::Request;
    using Handler = std::function<QMessageBox::StandardButton(const Request&)>;
    using AnswerCallback = std::function<void(QMessageBox::StandardButton)>;

    AsyncMessageBox() = delete;

    // Each returns the box shown (it deletes itself when closed), or null
    // when a handler took the request.
    static QMessageBox* critical(QWidget* parent, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox* information(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox* warning(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The callback gets the button pressed (NoButton when the box was closed
    // without one); with a handler installed it is called before returning.
    static QMessageBox* question(QWidget* parent, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                 AnswerCallback onAnswer = {});

    // Installs a handler that receives every request instead of a box (an
    // empty one restores the boxes) and returns the one it replaced. Main
    // thread only.
    static Handler setHandler(Handler handler);

    // The whole request, for what the shorthands leave out (the text format).
    static QMessageBox* show(const Request& request, const AnswerCallback& onAnswer);
};

} // namespace sarvik::client
