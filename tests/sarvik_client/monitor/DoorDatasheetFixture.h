#pragma once
// What the door datasheet's tests share: the program with a controller of two
// doors, "Front" (readers 1 and 2) and "Back", on both databases; doors made
// to measure; the sheet opened as the door helper opens it for every caller;
// the settings; and reading the sheet's labels, tables and rows. Modal
// questions are kept and answered Ok.
#include "MessageBoxAnswers.h"
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderRole.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace sarvik::client {
class DoorDatasheet;
}

namespace doordatasheet {

constexpr int Patience = 20000;
// Reads the controllers page and the event list, changes privileges.
extern const QString Viewer;

QString key(const sarvik::common::Privilege& privilege);

// What a test stores in one write: new entities with their ids, and links.
class Fill
{
public:
    explicit Fill(sarvik::backend::StoreEntityService& store) : store(store) {}

    template <typename E>
    std::shared_ptr<E> add()
    {
        auto entity = std::static_pointer_cast<E>(store.create(E::type));
        set->addEntities({entity}, sarvik::common::DataSet::createdTag + entity->getTypeName());
        return entity;
    }
    template <typename R>
    std::shared_ptr<R> link(int first, int second, std::shared_ptr<R> record = std::make_shared<R>())
    {
        set->addRelations({sarvik::common::RelationWithKeys(record, first, second)},
                          sarvik::common::DataSet::createdTag);
        return record;
    }
    void store_() { store.persistDataSet(set); }

private:
    sarvik::backend::StoreEntityService& store;
    std::shared_ptr<sarvik::common::DataSet> set = std::make_shared<sarvik::common::DataSet>();
};

struct ReaderSpec
{
    int direction = 1;
    sarvik::db::ReaderKind kind = sarvik::db::ReaderKind::CardReader;
    sarvik::db::ReaderRole role = sarvik::db::ReaderRole::General;
};
struct ZoneSpec
{
    QString name;
    int direction = 0;
};

QLabel* label(QWidget* sheet, const char* name);
QString text(QWidget* sheet, const char* name);
// The texts of one column of a view's model, row by row.
QStringList column(QAbstractItemView* view, int index);
// The texts of the special-feature rows in one grid, the "(none)" placeholder included when shown.
QStringList featureTexts(QWidget* sheet, const char* layoutName);
bool isShown(QWidget* sheet, const char* name);

class DoorDatasheetFixture
{
protected:
    // From initTestCase: the program, the controller stored and the viewer.
    void start();
    void stop();
    // From cleanup: the sheets' windows closed, nothing asked.
    void end();

    int doorNamed(const QString& name);
    int makeDoor(const QString& name, const QList<ReaderSpec>& readers, const QList<ZoneSpec>& zones,
                 const std::function<void(sarvik::db::Door&)>& edit = {});
    // Opens the sheet as the door helper does for every caller, and waits until it is filled.
    sarvik::client::DoorDatasheet* openSheet(int doorId, const QString& as = fixtures::Warden);
    int settingValue(sarvik::db::SettingsDataKey key);
    void setSettings(const QMap<sarvik::db::SettingsDataKey, QVariant>& values);
    std::shared_ptr<sarvik::db::Door> storedDoor(int id);

    fixtures::ScreenFixture screens{{{key(sarvik::common::Privilege::of<sarvik::common::IDoorsAndMapsPage>()),
                                      int(sarvik::db::AdminPrivilegeAccessLevel::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    fixtures::MessageBoxAnswers boxes;
    // Another workstation on the same database.
    std::unique_ptr<OtherWorkstation> otherWorkstation;
    int front = 0;
    QString loggedIn;
};

} // namespace doordatasheet

Q_DECLARE_METATYPE(QList<doordatasheet::ZoneSpec>)
Q_DECLARE_METATYPE(QList<doordatasheet::ReaderSpec>)
