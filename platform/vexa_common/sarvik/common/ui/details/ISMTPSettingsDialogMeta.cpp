/*
 * Constructs the SMTP settings dialog's signal object; it holds no settings and just extends
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/ISMTPSettingsDialogMeta.h"

namespace sarvik::common::details {

ISMTPSettingsDialogMeta::ISMTPSettingsDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ISMTPSettingsDialogMeta::~ISMTPSettingsDialogMeta() = default;

} // namespace sarvik::common::details
