#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <typeindex>

class QFrame;
class QLabel;
class QLayout;
class QPushButton;

namespace sarvik::client {

namespace core {
class IAdminPreferenceCache;
class IMainWindow;
} // namespace core

// The bar of getting-started hints a page shows: one hint at a time with a
// counter and arrows, "Acknowledged" for the session and "Do not show
// again" for good. Hints are chosen by the page's interface type and an
// optional sub key (a tab or mode of the page).
class PORVANE_CLIENT_CORE_EXPORT InfoBar : public QWidget
{
    Q_OBJECT

public:
    enum ColorOption { Orange = 0, Blue = 1 };

    struct InfoText
    {
        // 0 for the dashboard's welcome, else 1, 2, 3 ... in list order.
        int index;
        QString text;
        ColorOption colorOption;
    };

    // Adds a bar for PageInterface's hints to a vertical box layout at row
    // (answering the bar) or to a grid layout at (row, column) (answering
    // null; the bar leaves the grid when dismissed). Null and nothing added
    // when every hint was acknowledged. The main window keeps what was
    // acknowledged for the session.
    template <typename PageInterface>
    static InfoBar* createFor(std::shared_ptr<core::IAdminPreferenceCache> preferences,
                              std::shared_ptr<core::IMainWindow> mainWindow, QLayout* layout, QWidget* parent,
                              const QString& subKey = QString(), int row = 0, int column = 0)
    {
        return createInfoBar({std::move(preferences), std::move(mainWindow)}, layout, parent, typeid(PageInterface),
                             subKey, row, column);
    }

    static bool shouldShow(core::IMainWindow& mainWindow, std::type_index pageType, const QString& subKey);
    // Every hint of the key, acknowledged or not.
    static QList<InfoText> getInfoText(std::type_index pageType, const QString& subKey);
    static QString getInfoBarKey(std::type_index pageType, const QString& subKey);
    static bool isAcknowledged(core::IMainWindow& mainWindow, std::type_index pageType, const QString& subKey,
                               int index);

    void setColor(ColorOption option);

signals:
    // The last hint was acknowledged; the bar has hidden itself.
    void dismissed();

private slots:
    void onAcknowledge();
    void onDontShow();
    void onNavigation();

private:
    struct Services
    {
        std::shared_ptr<core::IAdminPreferenceCache> preferences;
        std::shared_ptr<core::IMainWindow> mainWindow;
    };

    static InfoBar* createInfoBar(Services services, QLayout* layout, QWidget* parent, std::type_index pageType,
                                  const QString& subKey, int row, int column);

    InfoBar(Services services, QWidget* parent, std::type_index pageType, const QString& subKey);

    void setupUi();
    bool isAcknowledged(int index);
    void loadInfoText();

    QLabel* iconLabel = nullptr;
    QFrame* contentFrame = nullptr;
    QFrame* navigationFrame = nullptr;
    QPushButton* previousButton = nullptr;
    QLabel* navigationLabel = nullptr;
    QPushButton* nextButton = nullptr;
    QLabel* contentLabel = nullptr;
    QPushButton* acknowledgedButton = nullptr;
    QPushButton* notAgainButton = nullptr;
    std::shared_ptr<core::IAdminPreferenceCache> preferences;
    std::shared_ptr<core::IMainWindow> mainWindow;
    std::type_index pageType;
    QString subKey;
    int currentPosition = 0;
    QList<InfoText> hints;
};

} // namespace sarvik::client
