/*
 * Copies the name, description and page shortcut into the object, so the caller's arguments need
 * not outlive it.
 */
#include "helpers/DashboardShortcut.h"

namespace sarvik::client {

DashboardShortcut::DashboardShortcut(const QString& name, const QString& description,
                                     const common::PageShortcut& shortcut)
    : _name(name), _description(description), _shortcut(shortcut)
{
}

} // namespace sarvik::client
