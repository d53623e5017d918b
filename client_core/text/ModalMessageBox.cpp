#include "text/ModalMessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

ModalMessageBox::Handler& installedHandler()
{
    static ModalMessageBox::Handler handler;
    return handler;
}

// The widgets the open questions stand on, the innermost last.
QList<QPointer<QWidget>>& questionParents()
{
    static QList<QPointer<QWidget>> parents;
    return parents;
}

// Widgets whose deletion waits for their questions.
QList<QPointer<QWidget>>& awaitingDeletion()
{
    static QList<QPointer<QWidget>> widgets;
    return widgets;
}

bool standsWithin(const QWidget* questionParent, const QWidget* widget)
{
    for (const QWidget* step = questionParent; step; step = step->parentWidget()) {
        if (step == widget)
            return true;
    }
    return false;
}

void deleteThoseAnswered()
{
    QList<QPointer<QWidget>>& waiting = awaitingDeletion();
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (*it && ModalMessageBox::isAskingWithin(*it)) {
            ++it;
            continue;
        }
        // After the question's loop has returned: the deletion comes once the
        // code that asked has returned too.
        if (*it)
            (*it)->deleteLater();
        it = waiting.erase(it);
    }
}

// One question, for the time it is open.
class Asking
{
public:
    explicit Asking(QWidget* parent) { questionParents().append(parent); }
    ~Asking()
    {
        questionParents().removeLast();
        deleteThoseAnswered();
    }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
};

// What Escape gives, found as the box finds it: Cancel; else the only button;
// else the only button of the reject role, or else of the no role.
QAbstractButton* escapeAnswer(const QMessageBox& box)
{
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        return cancel;
    const QList<QAbstractButton*> buttons = box.buttons();
    if (buttons.size() == 1)
        return buttons.first();
    for (const QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole}) {
        QList<QAbstractButton*> found;
        for (QAbstractButton* button : buttons) {
            if (box.buttonRole(button) == role)
                found << button;
        }
        if (found.size() == 1)
            return found.first();
    }
    return nullptr;
}

// A box without a default button would make its first button the default
// and give it the focus (Yes, Save): Return would answer what acts.
void setDefaultAnswer(QMessageBox& box, QMessageBox::StandardButton requested)
{
    if (requested != QMessageBox::NoButton)
        box.setDefaultButton(requested);
    else if (auto* safe = qobject_cast<QPushButton*>(escapeAnswer(box)))
        box.setDefaultButton(safe);
}

QMessageBox::StandardButton showBox(const ModalMessageBox::Request& request)
{
    // On the heap: a parent deleted while the box waits takes the box with it.
    const QPointer<QMessageBox> box =
        new QMessageBox(request.icon, request.title, request.text, request.buttons, request.parent);
    box->setTextFormat(request.textFormat);
    for (auto it = request.buttonTexts.begin(); it != request.buttonTexts.end(); ++it) {
        if (QAbstractButton* button = box->button(it.key()))
            button->setText(it.value());
    }
    setDefaultAnswer(*box, request.defaultButton);
    if (!request.confirmationCheckBox.isEmpty()) {
        auto* checkBox = new QCheckBox(request.confirmationCheckBox, box);
        box->setCheckBox(checkBox);
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            yes->setEnabled(false);
            QObject::connect(checkBox, &QCheckBox::stateChanged, yes,
                             [yes](int state) { yes->setEnabled(state == Qt::Checked); });
        }
    }
    const auto answer = static_cast<QMessageBox::StandardButton>(box->exec());
    if (!box)
        return QMessageBox::NoButton;
    delete box.data();
    return answer;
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
    const Asking asking(request.parent);
    const Handler& handler = installedHandler();
    return handler ? handler(request) : showBox(request);
}

ModalMessageBox::Handler ModalMessageBox::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

bool ModalMessageBox::isAskingWithin(const QWidget* widget)
{
    const QList<QPointer<QWidget>>& parents = questionParents();
    return std::any_of(parents.cbegin(), parents.cend(),
                       [widget](const QPointer<QWidget>& parent) { return standsWithin(parent, widget); });
}

void ModalMessageBox::deleteLaterOnceAnswered(QWidget* widget)
{
    if (!widget)
        return;
    if (!isAskingWithin(widget)) {
        widget->deleteLater();
        return;
    }
    widget->hide();
    if (!awaitingDeletion().contains(widget))
        awaitingDeletion().append(widget);
}

} // namespace sarvik::client
