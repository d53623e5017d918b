#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the doors and maps page.
class VEXA_COMMON_EXPORT IDoorsAndMapsPageMeta : public IPageBaseMeta
{
    Q_OBJECT

public:
    explicit IDoorsAndMapsPageMeta(QObject* parent = nullptr);
    ~IDoorsAndMapsPageMeta() override;

Q_SIGNALS:
    // Emitted by the map tabs while their map has unsaved edits.
    void unsavedChanges(bool isUnsaved);
};

} // namespace sarvik::common::details
