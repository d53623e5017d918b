#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QMessageBox>

#include <functional>

namespace sarvik::client {

// Every modal message box of the core library goes through here, so that
// tests answer it instead of a person: a replaced handler receives the
// request and returns the button "pressed".
//
// A question runs its own event loop, and the code that asked goes on in its
// widget when it returns: a widget is deleted through deleteLaterOnceAnswered,
// which waits for the questions that stand on it.
class PORVANE_CLIENT_CORE_EXPORT ModalMessageBox
{
public:
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        // NoButton: none; Return then gives what Escape gives (Cancel, No, or
        // the only button), never the answer that acts, and the focus starts there.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Own labels for some of the buttons; the answer stays the standard button.
        QMap<QMessageBox::StandardButton, QString> buttonTexts = {};
        // When set, a check box with this text stands under the text, and the
        // Yes button stays disabled while it is not ticked: a handler's Yes
        // means the operator ticked it.
        QString confirmationCheckBox = {};
        // PlainText for a text that carries stored names, which must never be read as markup.
        Qt::TextFormat textFormat = Qt::AutoText;
    };
    using Handler = std::function<QMessageBox::StandardButton(const Request&)>;

    ModalMessageBox() = delete;

    // Shows the box and waits for the answer; Escape or closing the box
    // gives its escape button, or NoButton. NoButton too when the box went
    // with its parent meanwhile.
    static QMessageBox::StandardButton exec(const Request& request);
    // The same for a box of only an icon, a title, a text and its buttons.
    static QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Installs a handler (an empty one restores the real box) and returns
    // the one it replaced. Main thread only.
    static Handler setHandler(Handler handler);

    // Whether a question, shown or answered by the handler, stands on the
    // widget or on a widget within it now.
    static bool isAskingWithin(const QWidget* widget);
    // Hides the widget and deletes it later (deleteLater): at once, or once
    // the last question standing on it or within it has returned.
    static void deleteLaterOnceAnswered(QWidget* widget);
};

} // namespace sarvik::client
