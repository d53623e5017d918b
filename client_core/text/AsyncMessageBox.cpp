/*
 * Turns each call into a request and passes it to show, which either asks the installed handler or
 * puts up a window. The shorthands differ in the icon they fill in, and only question passes a
 * callback on. With a window, control returns before the operator has answered, so whatever
 * depends on the answer belongs in the callback. The handler is shared by the whole process, so a
 * temporary one is undone by putting back what setHandler returned.
 */
#include "text/AsyncMessageBox.h"

#include <QAbstractButton>

#include <utility>

namespace sarvik::client {

namespace {

AsyncMessageBox::Handler& installedHandler()
{
    // Created on first use, so a handler can be installed even while other statics are still being
    // initialized.
    static AsyncMessageBox::Handler handler;
    return handler;
}

AsyncMessageBox::Request makeRequest(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Filled by position: a field added to Request before defaultButton would shift these values.
    // The fields after it keep their defaults, so the text format is Qt::AutoText.
    return AsyncMessageBox::Request{icon, parent, title, text, buttons, defaultButton};
}

} // namespace

QMessageBox* AsyncMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(makeRequest(QMessageBox::Critical, parent, title, text, buttons, defaultButton), {});
}

QMessageBox* AsyncMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    return show(makeRequest(QMessageBox::Information, parent, title, text, buttons, defaultButton), {});
}

QMessageBox* AsyncMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return show(makeRequest(QMessageBox::Warning, parent, title, text, buttons, defaultButton), {});
}

QMessageBox* AsyncMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                       AnswerCallback onAnswer)
{
    return show(makeRequest(QMessageBox::Question, parent, title, text, buttons, defaultButton), onAnswer);
}

AsyncMessageBox::Handler AsyncMessageBox::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

QMessageBox* AsyncMessageBox::show(const Request& request, const AnswerCallback& onAnswer)
{
    if (const Handler& handler = installedHandler()) {
        const QMessageBox::StandardButton answer = handler(request);
        if (onAnswer)
            onAnswer(answer);
        return nullptr;
    }
    auto* box = new QMessageBox(request.icon, request.title, request.text, request.buttons, request.parent,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setTextFormat(request.textFormat);
    box->setDefaultButton(request.defaultButton);
    // Without a parent nothing else would delete the box. A caller that keeps the returned pointer
    // must expect it to dangle once the box is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (onAnswer) {
        // The box is also the connection's context, so the lambda cannot run after the box it
        // captured is gone. The answer is read from the clicked button, not from the int that
        // finished sends.
        QObject::connect(box, &QMessageBox::finished, box,
                         [box, onAnswer](int) { onAnswer(box->standardButton(box->clickedButton())); });
    }
    box->show();
    return box;
}

} // namespace sarvik::client
