/*
 * Constructs the doors and maps page's signal object, with the parent handled by IPageBaseMeta.
 */
#include "sarvik/common/ui/details/IDoorsAndMapsPageMeta.h"

namespace sarvik::common::details {

IDoorsAndMapsPageMeta::IDoorsAndMapsPageMeta(QObject* parent) : IPageBaseMeta(parent) {}

IDoorsAndMapsPageMeta::~IDoorsAndMapsPageMeta() = default;

} // namespace sarvik::common::details
