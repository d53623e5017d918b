#include "text/ModalMessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <utility>

namespace sarvik::client {

namespace {

ModalMessageBox::Handler& installedHandler()
{
    static ModalMessageBox::Handler handler;
    return handler;
}

QMessageBox::StandardButton showBox(const ModalMessageBox::Request& request)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    box.setTextFormat(request.textFormat);
    box.setDefaultButton(request.defaultButton);
    for (auto it = request.buttonTexts.begin(); it != request.buttonTexts.end(); ++it) {
        if (QAbstractButton* button = box.button(it.key()))
            button->setText(it.value());
    }
    if (!request.confirmationCheckBox.isEmpty()) {
        auto* checkBox = new QCheckBox(request.confirmationCheckBox, &box);
        box.setCheckBox(checkBox);
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
            yes->setEnabled(false);
            QObject::connect(checkBox, &QCheckBox::stateChanged, yes,
                             [yes](int state) { yes->setEnabled(state == Qt::Checked); });
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton ModalMessageBox::ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    Request request;
    request.icon = icon;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return exec(request);
}

QMessageBox::StandardButton ModalMessageBox::exec(const Request& request)
{
    const Handler& handler = installedHandler();
    return handler ? handler(request) : showBox(request);
}

ModalMessageBox::Handler ModalMessageBox::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

} // namespace sarvik::client
