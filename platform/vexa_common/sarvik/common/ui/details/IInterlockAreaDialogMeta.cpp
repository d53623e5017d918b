/*
 * Constructs the interlock area dialog's signal object and forwards its optional parent to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IInterlockAreaDialogMeta.h"

namespace sarvik::common::details {

IInterlockAreaDialogMeta::IInterlockAreaDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IInterlockAreaDialogMeta::~IInterlockAreaDialogMeta() = default;

} // namespace sarvik::common::details
