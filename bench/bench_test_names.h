// What the qualification certificate benchmarks share: the test-names ">"
// (Button12 of "Examen") of an entry form over every student of its family
// listed by name, timed inside an edit, then bare SQLite doing the same
// updates on the same file, both figures printed.

#pragma once

#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <functional>

#include "bench/bench_school.h"
#include "documents/common/entry_form.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"

namespace vel::bench {

// The form (made by the caller on the filled school) is closed and freed;
// `doc` is the family's document cursor, `table` its table; `bare` does the
// updates bare on the database file and counts its rows.
inline void runTestNamesButton(forms::EntryForm* form, model::Tdm& dm, data::Table& doc, const QString& table,
                               ui::MsgBoxScript& boxes, const char* label,
                               const std::function<double(const QString& path, int& rows)>& bare)
{
    form->button(QStringLiteral("Button53"))->click();  // every student of the family, by name
    dm.t_elevi.first();
    doc.edit();
    doc.fieldByName(QStringLiteral("nume proba1")).setAsString(QStringLiteral("PROBĂ PRACTICĂ"));
    doc.fieldByName(QStringLiteral("nume proba2")).setAsString(QStringLiteral("PROBĂ ORALĂ"));
    doc.post();
    const int listed = dm.t_elevi.recordCount();
    // The ">" stands on a tab that an edit opens.
    form->editAction(ui::NavButton::Edit);
    boxes.answers({ui::Answer::Yes});  // "Valoarea se va scrie la toţi cei … elevi."
    QElapsedTimer t;
    t.start();
    form->button(QStringLiteral("Button12"))->click();
    const double layer = t.nsecsElapsed() / 1e6;
    form->editAction(ui::NavButton::Post);
    int named = 0;
    {
        data::Table check("c", &dm.datele2000);
        check.setTableName(table);
        check.open();
        for (check.first(); !check.eof(); check.next())
            named += check.fieldByName(QStringLiteral("nume proba2")).asString() == QStringLiteral("PROBĂ ORALĂ");
    }
    std::printf("%-60s %10.1f ms  (%d students listed, %d rows named, peak memory %ld MB)\n", label, layer, listed,
                named, peakMb());
    form->close();
    delete form;
    const QString path = dm.datele2000.filePath();
    dm.closeAll();
    int rows = 0;
    const double floor = bare(path, rows);
    std::printf("%-60s %10.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same updates in one transaction", floor,
                rows, floor > 0 ? layer / floor : 0.0);
    model::dm = nullptr;
}

}  // namespace vel::bench
