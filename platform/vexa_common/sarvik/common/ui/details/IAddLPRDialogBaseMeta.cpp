/*
 * Constructs the plate-reader dialog's signal object; its signals are all inherited ones.
 */
#include "sarvik/common/ui/details/IAddLPRDialogBaseMeta.h"

namespace sarvik::common::details {

IAddLPRDialogBaseMeta::IAddLPRDialogBaseMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAddLPRDialogBaseMeta::~IAddLPRDialogBaseMeta() = default;

} // namespace sarvik::common::details
