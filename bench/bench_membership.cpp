// Figures of the students' membership in the document families: ">>" over a
// class of 40 into the high-school diploma family and "<<" out of it, and a
// search by a part of a name over 10 school years of 2,000 students each.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "students/membership.h"
#include "students/student_search.h"

using namespace vel;

namespace {

void report(const char* what, double ms, long count)
{
    std::printf("[file] %-66s %10.3f ms  (%ld)\n", what, ms, count);
}

// A year of `classes` classes of `per` students.
QList<qint64> fill(data::Database& db, int classes, int per)
{
    // Holds the code of class 0 followed by the codes of its students. Later classes are written
    // but not returned.
    QList<qint64> first;
    // One transaction spans the whole year, so the rows are not committed one by one.
    db.transaction([&] {
        data::Table c("b_clase", &db), e("b_elevi", &db);
        c.setTableName(QStringLiteral("clase"));
        e.setTableName(QStringLiteral("elevi"));
        c.open();
        e.open();
        for (int k = 0; k < classes; ++k) {
            c.append();
            c.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("12%1").arg(k));
            c.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
            c.post();
            // Read after the post because each student row below stores this code in "cod clasa".
            const qint64 cls = c.fieldByName(QStringLiteral("cod")).asInteger();
            if (k == 0) first << cls;
            for (int i = 0; i < per; ++i) {
                e.append();
                e.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1 %2").arg(k).arg(i));
                // The class and student numbers give 8 zero-padded digits: k = 7, i = 1 makes
                // 5050100007001, 13 characters. The codes stay distinct while a class has at most
                // 1000 students.
                e.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("50501%1").arg(k * 1000 + i, 8, 10, QLatin1Char('0')));
                e.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
                e.post();
                if (k == 0) first << e.fieldByName(QStringLiteral("cod")).asInteger();
            }
        }
    });
    return first;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    model::ensureInstallationRoot(tmp.path());
    folder_program = tmp.path();
    const QString data = QDir(tmp.path()).filePath(QStringLiteral("Data"));
    model::Tdm d;
    d.bindToInstallation(tmp.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse}) db->open();
    // Returns 41 codes, the class and its 40 students; both operations below take student codes
    // only.
    QList<qint64> cls = fill(d.datele2000, 1, 40);
    cls.removeFirst();  // the class
    const model::DocumentFamily& lic = *model::documentFamily(QStringLiteral("lic"));
    QElapsedTimer t;
    t.start();
    students::selectIntoFamily(d, lic, cls);
    report("\">>\" over a class of 40 into the lic family", double(t.nsecsElapsed()) / 1e6, cls.size());
    // Restarted after the report, so that printing is not timed. "<<" needs the rows that ">>" has
    // just put into the family.
    t.restart();
    students::deselectFromFamily(d, lic, cls);
    report("\"<<\" over a class of 40 out of the lic family", double(t.nsecsElapsed()) / 1e6, cls.size());

    QStringList years;
    for (int y = 2012; y < 2022; ++y) {
        // The second year keeps two digits: 2012 gives "2012-13".
        const QString name = QStringLiteral("%1-%2").arg(y).arg((y + 1) % 100, 2, 10, QLatin1Char('0'));
        years << name;
        QDir().mkpath(QDir(data).filePath(name));
        data::Database db(QStringLiteral("an"));
        db.setFolder(QDir(data).filePath(name));
        db.open(true);
        // Copied before the fill, which opens "clase" and "elevi" but does not create them.
        db.copyFrom(d.datele2000);
        fill(db, 80, 25);
        db.close();
    }
    students::YearAccess access;
    // The callbacks hold years and data by reference, so both must outlive the search.
    access.years = [&] { return years; };
    access.openYear = [] { return QStringLiteral("2000"); };
    access.bind = [&](data::Database& db, const QString& y) { db.setFolder(QDir(data).filePath(y)); };
    t.restart();
    // Of the names fill wrote, this part fits class 7's students 1 and 10 to 19: 11 a year, 110
    // over the ten years.
    const students::SearchResult r = students::searchAllYears(d, access, {.nume = QStringLiteral("ELEV 7 1")}, QStringLiteral("elv"));
    report("search by name over 10 school years of 2,000 students", double(t.nsecsElapsed()) / 1e6, r.matches.size());
    d.closeAll();
    return 0;
}
