#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the style-sheet loader. Every rebuild emits
// globalRefreshStart, setApplicationStylesheet with the whole text, then
// globalRefreshEnd.
class PORVANE_CLIENT_CORE_EXPORT IStylesheetLoaderMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IStylesheetLoaderMeta(QObject* parent = nullptr);
    ~IStylesheetLoaderMeta() override;

signals:
    void globalRefreshStart();
    void globalRefreshEnd();
    // For listeners that re-read dynamic properties; the loader never emits it.
    void globalPropertyRefresh();
    void setApplicationStylesheet(const QString& styleSheet);
};

} // namespace sarvik::client::core::details
