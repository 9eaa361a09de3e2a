#pragma once
// A student's membership in the document families, as the selection window,
// the class move and the removal from the records change it. Everything here
// works by keys on the school-year database, one transaction per command, so
// that marks, document rows and class keys change together or not at all;
// the data module's cursors are refreshed by the caller afterwards.
//
// The rules kept:
// - a family's membership is its code in the student's column ("Sort1" …
//   "Sort18"); a student holds at most one code per column;
// - a class's mark follows its members: after a change it holds the code of
//   a member of that column (the code just written when a member holds it,
//   else the mark it had while a member still holds that, else the code
//   most members hold), "-" when no member holds any;
// - a document table shared by several families ("bac", "form") keeps one
//   row per student for all of them: a selection appends a row only when the
//   student has none there, a removal deletes it only when no other family
//   of that table still holds the student.

#include <QList>
#include <QString>
#include <QStringList>

namespace vel::data {
class Database;
}
namespace vel::model {
class Tdm;
struct DocumentFamily;
}  // namespace vel::model

namespace vel::students {

// "Sort1" … "Sort18".
QStringList membershipColumns();

// The class's mark in one membership column set from its members, preferring
// `preferred` when a member holds it.
void followClassMark(data::Database& year, qint64 cls, const QString& column, const QString& preferred = {});

// Into the family: the family's code in the student's column, a document row
// with the fields the family writes, the class's mark. A student whose
// column holds another family's code is refused (data::DataError, nothing
// changed); one who holds this family's code already is left as he is.
void selectIntoFamily(model::Tdm& dm, const model::DocumentFamily& f, qint64 student);
// Every student of the list in one transaction: one failure changes nothing.
void selectIntoFamily(model::Tdm& dm, const model::DocumentFamily& f, const QList<qint64>& students);

// Out of the family: "-" in the column, the family's document row of the
// student deleted (the current one when the family's cursor stands on it)
// unless another family of a shared table still holds him, and the mark of
// the student's class.
void deselectFromFamily(model::Tdm& dm, const model::DocumentFamily& f, qint64 student);
void deselectFromFamily(model::Tdm& dm, const model::DocumentFamily& f, const QList<qint64>& students);

// The student's class key, or -1 when there is no such student.
qint64 classOfStudent(data::Database& year, qint64 student);
// The student's membership columns that hold a code, with the code.
QList<QPair<QString, QString>> membershipsOf(data::Database& year, qint64 student);

// The student moved to another class of the year with every membership: the
// new class takes the student's codes, the old one keeps each only while
// another of its students holds it. Moving a student to its own class is
// refused with data::DataError.
void moveToClass(data::Database& year, qint64 student, qint64 newClass);
// The marks of both classes after the student went from `oldClass` to
// `newClass` by other means (an import): the new class takes his codes, the
// old one keeps each only while another of its students holds it. A key of
// -1 is no class.
void classMarksFollowMove(data::Database& year, qint64 student, qint64 oldClass, qint64 newClass);
inline const QString kSameClassRefusal =
    QStringLiteral("Elevul/cursantul este deja în această clasă/grupă. Alegeţi altă clasă/grupă.");

// The student's membership in every family ended (its document rows
// deleted, its columns "-", the old class's marks following) and the student
// moved into the reserve class, which must be of level "REZERVA".
void moveToReserve(data::Database& year, qint64 student, qint64 reserveClass);

}  // namespace vel::students
