/*
 * Sets up two open tables, students and schools, linked by the school code, for tests to bind
 * controls to through the two data sources. The constructor creates the tables, opens them, fills
 * them through the same add functions a test can call later, goes back to the first rows and only
 * then attaches the scroll counters, so both start at zero. The free functions stand apart from
 * the database: one sends keystrokes to a widget, the other lets queued work finish before a test
 * looks at the result.
 */
#pragma once
// A small school-year-like database for the data-aware controls: students
// with a name, a sex, a flag, an average and a school code, and the list of
// schools the code points to.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "testutil.h"

namespace vel::test {

// The order of the members matters. They are destroyed from the last to the first, so the data
// sources go before the tables they point to, the tables before the database, and the database
// before its folder.
struct StudentsDb {
    TempDir dir;
    data::Database db{QStringLiteral("test")};
    data::Table elevi{QStringLiteral("t_elevi")};
    data::Table scoli{QStringLiteral("t_scoli")};
    data::DataSource dsElevi{&elevi};
    data::DataSource dsScoli{&scoli};
    int scrolls = 0;       // afterScroll of the students
    int schoolScrolls = 0;  // afterScroll of the schools

    StudentsDb()
    {
        db.setFolder(dir.path());
        db.open(true);
        db.createTable(data::TableBuilder(QStringLiteral("elevi"))
                           .autoInc(QStringLiteral("cod"))
                           .str(QStringLiteral("nume"), 10)
                           .str(QStringLiteral("sex"), 1)
                           .boolean(QStringLiteral("activ"))
                           .str(QStringLiteral("bursa"), 2)
                           .flt(QStringLiteral("media"), QStringLiteral("0.00"))
                           .integer(QStringLiteral("cod scoala"))
                           .memo(QStringLiteral("obs")));
        db.createTable(data::TableBuilder(QStringLiteral("scoli"))
                           .integer(QStringLiteral("cod"))
                           .str(QStringLiteral("nume"), 30));
        elevi.setDatabase(&db);
        elevi.setTableName(QStringLiteral("elevi"));
        scoli.setDatabase(&db);
        scoli.setTableName(QStringLiteral("scoli"));
        elevi.open();
        scoli.open();
        addStudent("POPESCU", "M", true, "DA", 9.5, 2);
        addStudent("IONESCU", "F", false, "NU", 8.25, 1);
        addStudent("VASILE", "F", true, "DA", 7, 3);
        addSchool(1, "Liceul Teoretic");
        addSchool(2, "Colegiul Naţional");
        addSchool(3, "Şcoala Gimnazială nr. 5");
        elevi.first();
        scoli.first();
        // Attached after the filling and the return to the first row, whose moves would otherwise
        // be counted.
        elevi.afterScroll = [this](data::DataSet&) { ++scrolls; };
        scoli.afterScroll = [this](data::DataSet&) { ++schoolScrolls; };
    }

    // Appends and posts one row, which becomes the current one. The "cod" field is left to the
    // table's own numbering, and "scoala" should be the code of a school.
    void addStudent(const char* nume, const char* sex, bool activ, const char* bursa, double media, int scoala)
    {
        elevi.append();
        elevi.fieldByName(QStringLiteral("nume")).setAsString(QString::fromUtf8(nume));
        elevi.fieldByName(QStringLiteral("sex")).setAsString(QString::fromUtf8(sex));
        elevi.fieldByName(QStringLiteral("activ")).setAsBoolean(activ);
        elevi.fieldByName(QStringLiteral("bursa")).setAsString(QString::fromUtf8(bursa));
        elevi.fieldByName(QStringLiteral("media")).setAsFloat(media);
        elevi.fieldByName(QStringLiteral("cod scoala")).setAsInteger(scoala);
        elevi.post();
    }

    void addSchool(int cod, const char* nume)
    {
        scoli.append();
        scoli.fieldByName(QStringLiteral("cod")).setAsInteger(cod);
        scoli.fieldByName(QStringLiteral("nume")).setAsString(QString::fromUtf8(nume));
        scoli.post();
    }

    QString field(const char* name) { return elevi.fieldByName(QString::fromLatin1(name)).asString(); }
};

// Types text into a control key by key, as a user would (any letters,
// diacritics included).
inline void typeText(QWidget* w, const QString& text)
{
    // The character travels as the event's text and the key code stays unknown, so letters without
    // a key code of their own work too. The events go straight to the widget, whether it has the
    // focus or not.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Runs what the event loop has queued (deferred grid reads, deletions).
inline void settle()
{
    // Several rounds, because work done in one may queue more. Objects given to deleteLater are
    // asked for separately, since processEvents by itself may leave them waiting for an outer loop
    // to return.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace vel::test
