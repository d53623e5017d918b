/*
 * Builds the application-modal waiting dialog in code and controls how it can be closed. The
 * Cancel button does not close it directly but calls serverLost on the application; cancel() is
 * what enables the parent and closes. The cancelled flag links cancel() and reject(), so that each
 * close passes through once.
 */
#include "dialogs/ReconnectDialog.h"

#include "session/SarvikApplicationBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace sarvik::client {

ReconnectDialog::ReconnectDialog(const QString& text, QWidget* parent, bool cancellable,
                                 std::function<void()> onDestroyed)
    : QDialog(parent), parentWidget(parent), cancellable(cancellable), onDestroyed(std::move(onDestroyed))
{
    // Has to come first, since it creates the label that the next line fills.
    setupUi();
    label->setText(text);
    setWindowTitle(tr("Reconnecting..."));
    // Without the close button the title bar offers no way around Cancel. Changing window flags
    // hides a visible widget, so this belongs here, before the dialog is shown.
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    setWindowModality(Qt::ApplicationModal);
}

ReconnectDialog::~ReconnectDialog()
{
    if (onDestroyed)
        onDestroyed();
}

void ReconnectDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__ReconnectDialog"));
    resize(320, 160);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(320, 120);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    verticalLayout->addWidget(label);

    auto* progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximumHeight(20);
    // With minimum and maximum both 0 the bar shows a moving busy state instead of a percentage.
    progressBar->setMaximum(0);
    progressBar->setValue(-1);
    progressBar->setTextVisible(false);
    progressBar->setAccessibleName(tr("Reconnecting"));
    verticalLayout->addWidget(progressBar);

    auto* verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    const QMargins margins = horizontalLayout2->contentsMargins();
    horizontalLayout2->setContentsMargins(0, 0, margins.right(), margins.bottom());
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cancelButton->setFixedSize(100, 30);
    horizontalLayout2->addWidget(cancelButton);
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout2->addLayout(horizontalLayout2);
    verticalLayout->addLayout(verticalLayout2);

    // Cancel tells the application that the connection is lost.
    if (auto* application = core::SarvikApplicationBase::getInstance())
        connect(cancelButton, &QPushButton::clicked, application, &core::SarvikApplicationBase::serverLost);
}

void ReconnectDialog::setText(const QString& text)
{
    label->setText(text);
}

void ReconnectDialog::cancel()
{
    // Done before the cancelled check, so a repeated call still enables the parent.
    if (parentWidget)
        parentWidget->setEnabled(true);
    if (cancelled)
        return;
    // Must be set before reject(), which would otherwise call cancel() again or ignore the
    // request.
    cancelled = true;
    reject();
}

// The first Escape on a cancellable dialog goes to cancel(), which sets the flag and comes back
// here to close. cancel() called from code closes the dialog even when it is not cancellable.
void ReconnectDialog::reject()
{
    if (cancelled)
        QDialog::reject();
    else if (cancellable)
        cancel();
}

} // namespace sarvik::client
