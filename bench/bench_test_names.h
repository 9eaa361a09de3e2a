// What the qualification certificate benchmarks share: the test-names ">"
// (Button12 of "Examen") of an entry form over every student of its family
// listed by name, timed inside an edit, then bare SQLite doing the same
// updates on a copy of the file as the button found it, both figures
// printed.

#pragma once

#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <functional>

#include "bench/bench_school.h"
#include "formbase/entry_form.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"

namespace vel::bench {

// One run of the button and of its floor.
struct TestNamesFigure {
    double layer = 0, floor = 0;  // ms
    int listed = 0, named = 0, rows = 0;
};

inline void printTestNames(const char* label, const TestNamesFigure& f)
{
    std::printf("%-60s %10.1f ms  (%d students listed, %d rows named, peak memory %ld MB)\n", label, f.layer, f.listed,
                f.named, peakMb());
    std::printf("%-60s %10.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same updates in one transaction", f.floor,
                f.rows, f.floor > 0 ? f.layer / f.floor : 0.0);
    std::fflush(stdout);
}

// The form (made by the caller on the filled school) is closed and freed;
// `doc` is the family's document cursor, `table` its table; `bare` does the
// updates bare on the database file and counts its rows.
inline TestNamesFigure measureTestNamesButton(forms::EntryForm* form, model::Tdm& dm, data::Table& doc,
                                              const QString& table, ui::MsgBoxScript& boxes,
                                              const std::function<double(const QString& path, int& rows)>& bare)
{
    TestNamesFigure f;
    form->button(QStringLiteral("Button53"))->click();  // every student of the family, by name
    dm.t_elevi.first();
    doc.edit();
    doc.fieldByName(QStringLiteral("nume proba1")).setAsString(QStringLiteral("PROBĂ PRACTICĂ"));
    doc.fieldByName(QStringLiteral("nume proba2")).setAsString(QStringLiteral("PROBĂ ORALĂ"));
    doc.post();
    f.listed = dm.t_elevi.recordCount();
    const QString floorFile = copyForFloor(dm.datele2000);
    // The ">" stands on a tab that an edit opens.
    form->editAction(ui::NavButton::Edit);
    boxes.answers({ui::Answer::Yes});  // "Valoarea se va scrie la toţi cei … elevi."
    QElapsedTimer t;
    t.start();
    form->button(QStringLiteral("Button12"))->click();
    f.layer = t.nsecsElapsed() / 1e6;
    form->editAction(ui::NavButton::Post);
    {
        data::Table check("c", &dm.datele2000);
        check.setTableName(table);
        check.open();
        for (check.first(); !check.eof(); check.next())
            f.named += check.fieldByName(QStringLiteral("nume proba2")).asString() == QStringLiteral("PROBĂ ORALĂ");
    }
    form->close();
    delete form;
    dm.closeAll();
    f.floor = bare(floorFile, f.rows);
    QFile::remove(floorFile);
    model::dm = nullptr;
    return f;
}

// One run, printed.
inline void runTestNamesButton(forms::EntryForm* form, model::Tdm& dm, data::Table& doc, const QString& table,
                               ui::MsgBoxScript& boxes, const char* label,
                               const std::function<double(const QString& path, int& rows)>& bare)
{
    printTestNames(label, measureTestNamesButton(form, dm, doc, table, boxes, bare));
}

}  // namespace vel::bench
