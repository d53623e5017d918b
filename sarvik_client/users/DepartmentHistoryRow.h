#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::db {
class Department;
class DepartmentUserRelation;
} // namespace sarvik::db

namespace sarvik::client {

// One row of a user's department history: a recorded assignment, or a
// filler for a stretch without a department. A recorded row keeps the very
// relation the entity manager holds, so that its days are written back to
// that assignment whatever the row's position.
class DepartmentHistoryRow
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::DepartmentHistoryDialog)

public:
    static const QString DayFormat;

    DepartmentHistoryRow() = default;
    static DepartmentHistoryRow recorded(std::shared_ptr<db::Department> department,
                                         std::shared_ptr<db::DepartmentUserRelation> relation);
    // Four or five column texts; the Operative from and to days are read
    // from the third and the fourth.
    static DepartmentHistoryRow filler(QStringList texts);

    bool isValid() const;
    bool isSynthesized() const { return synthesized; }
    QDate from() const;
    QDate to() const;
    void setFrom(const QDate& day);
    void setTo(const QDate& day);
    // When the assignment was recorded; none for a filler.
    QDateTime recordedTime() const;
    QStringList columnTexts() const;
    QString departmentPath() const { return path; }
    std::shared_ptr<db::Department> department() const { return owner; }
    std::shared_ptr<db::DepartmentUserRelation> relation() const { return held; }
    // After the assignment was written back under a new relation object.
    void setRelation(std::shared_ptr<db::DepartmentUserRelation> relation) { held = std::move(relation); }
    // The days differ from those of the held relation.
    bool differsFromRelation() const;

    static QString formatDay(const QDate& day);
    // "yyyy.MM.dd" read part by part; anything else gives no day.
    static QDate parseDay(const QString& text);

private:
    std::shared_ptr<db::Department> owner;
    std::shared_ptr<db::DepartmentUserRelation> held;
    QStringList texts;
    QDate fromDay;
    QDate toDay;
    QString path;
    bool synthesized = false;
};

} // namespace sarvik::client
