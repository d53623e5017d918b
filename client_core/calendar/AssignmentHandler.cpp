/*
 * Ties each handler to its manager as a QObject child, so Qt deletes them together.
 */
#include "calendar/AssignmentHandler.h"

namespace sarvik::client {

AssignmentHandler::AssignmentHandler(AssignmentManager* manager)
    : QObject(manager), manager_(manager), parentWidget_(manager->parentWidget())
{
}

AssignmentHandler::~AssignmentHandler() = default;

} // namespace sarvik::client
