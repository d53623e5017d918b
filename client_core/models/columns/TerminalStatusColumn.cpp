#include "models/columns/TerminalStatusColumn.h"

#include "models/CustomRoles.h"

#include "sarvik/db/TerminalStatus.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHostAddress>
#include <QStringList>

namespace sarvik::client::core {

TerminalStatusColumn::TerminalStatusColumn(const QString& header, const QString& systemPasswordHash, QObject* parent)
    : EntityModelColumn(header, parent), systemPasswordHash(systemPasswordHash)
{
}

QVariant TerminalStatusColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(entity);
    if (role != WarningTextRole || !terminal)
        return {};

    QStringList warnings;
    if (!terminal->getIsInitialized())
        warnings << tr(
            "Terminal is not yet initialized. Use 'Replace' or 'Reset and upload' to do the initialization.");
    const QString passwordHash = terminal->getPasswordHash();
    if (!passwordHash.isEmpty() && passwordHash != systemPasswordHash)
        warnings << tr("Terminal's password is different than the system password. Try 'Reset and upload' to resolve "
                       "this issue.");
    if (terminal->getHasServiceFirmware())
        warnings << tr("Unable to load firmware. Please upgrade firmware.");
    if (terminal->getNeedsFirmwareUpgrade())
        warnings << tr("New firmware version is available.");
    if (const auto status = terminal->getCurrentStatus()) {
        switch (status->getHttpStatus()) {
        case db::TerminalStatusHttpStatus::ConnectionFailed:
            warnings << tr("Terminal is unable to connect to the HTTP socket.");
            break;
        case db::TerminalStatusHttpStatus::AuthenticationFailed:
            warnings << tr("Terminal is unable to authenticate to the HTTP socket.");
            break;
        case db::TerminalStatusHttpStatus::SslFailed:
            warnings << tr("Terminal is unable to establish an SSL connection.");
            break;
        default:
            break;
        }
    }
    const auto configured = quint32(terminal->getIpAddress());
    const auto lastKnown = quint32(terminal->getLastKnownIpAddress());
    if (terminal->getIsInitialized() && terminal->getCustomHost().isEmpty() && configured != 0
        && lastKnown != configured)
        warnings << tr("Terminal seems to be at address: %1").arg(QHostAddress(lastKnown).toString());

    if (warnings.isEmpty())
        return {};
    for (QString& warning : warnings)
        warning.prepend(QStringLiteral(" \u2022 "));
    warnings.prepend(tr("Warnings:"));
    return warnings.join(QLatin1Char('\n'));
}

bool TerminalStatusColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core
