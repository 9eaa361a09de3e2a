#include "formbase/result_import.h"

#include <QApplication>
#include <QHash>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/entry_form.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"
#include "platform/ui/wait_cursor.h"

namespace vel::forms {

namespace {

struct Student {
    qint64 cod;
    QString name;
};

}  // namespace

QString ResultImportResult::summary() const
{
    if (!errors.isEmpty())
        return QStringLiteral("Fişierul are date greşite; nu s-a importat nimic.\n\n") + errors.join(QLatin1Char('\n'));
    QString s = QStringLiteral("Import terminat.\n\nRânduri citite: %1\nRânduri scrise: %2").arg(rows).arg(updated);
    if (!notFound.isEmpty()) {
        s += QStringLiteral("\n\nCNP-uri negăsite printre elevii căutaţi (%1):\n").arg(notFound.size()) +
             notFound.join(QLatin1Char('\n'));
        if (oneClass)
            s += QStringLiteral("\n(S-au căutat numai elevii clasei afişate; butonul \"!\" listează elevii tuturor "
                                "claselor.)");
    }
    if (!withoutRow.isEmpty())
        s += QStringLiteral("\n\nElevi fără înregistrare pentru acest act (%1):\n").arg(withoutRow.size()) +
             withoutRow.join(QLatin1Char('\n'));
    return s;
}

ResultImportResult importResults(data::Database& db, const workbook::Sheet& sheet, const ResultImport& spec)
{
    ResultImportResult r;
    r.oneClass = spec.classCode.has_value();
    const QList<ImportRow> rows = readImportRows(sheet, 0, spec.columns, r.errors);
    if (!r.errors.isEmpty()) return r;
    r.rows = int(rows.size());
    if (rows.isEmpty()) return r;

    // The students searched, the first of the list's order with each CNP.
    data::Table students(QStringLiteral("t_result_import_elevi"), &db);
    students.setTableName(QStringLiteral("elevi"));
    if (!spec.studentIndex.isEmpty()) students.setIndexName(spec.studentIndex);
    students.setFilter(spec.studentFilter);
    students.setFiltered(!spec.studentFilter.isEmpty());
    students.open();
    QHash<QString, Student> byCnp;
    {
        const data::Field& cnp = students.fieldByName(QStringLiteral("cnp"));
        const data::Field& cod = students.fieldByName(QStringLiteral("cod"));
        const data::Field& name = students.fieldByName(QStringLiteral("nume elev"));
        const data::Field& klass = students.fieldByName(QStringLiteral("cod clasa"));
        for (students.first(); !students.eof(); students.next()) {
            if (spec.classCode && klass.asInteger() != *spec.classCode) continue;
            const QString c = cnp.asString();
            if (!byCnp.contains(c)) byCnp.insert(c, {cod.asInteger(), name.asString()});
        }
    }
    students.close();

    ImportTarget doc(db, spec.table, spec.columns);

    db.transaction([&] {
        for (const ImportRow& x : rows) {
            const auto student = byCnp.constFind(x.cnp);
            if (student == byCnp.constEnd()) {
                r.notFound << QStringLiteral("rândul %1: %2").arg(x.number).arg(x.cnp);
                continue;
            }
            if (!doc.goToRowOf(student->cod)) {
                r.withoutRow << QStringLiteral("rândul %1: %2 %3").arg(x.number).arg(x.cnp, student->name);
                continue;
            }
            doc.table().edit();
            doc.write(x.cells, spec.emptyCell == EmptyCell::Clears);
            if (spec.written) spec.written(student->name);
            doc.table().post();
            ++r.updated;
        }
    });
    return r;
}

bool runResultImport(EntryForm& form, const ResultImport& spec, data::Table& documentTable)
{
    if (doar_citire) {
        ui::MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return false;
    }
    if (form.anyEditing()) return false;
    const std::optional<workbook::Sheet> sheet =
        form.importSheet(spec.instructions, QStringLiteral("Fisiere Excel (*.xls *.xlsx)"), spec.overwriteQuestion);
    if (!sheet) {
        if (documentTable.active()) documentTable.refresh();
        return false;
    }
    ResultImportResult r;
    try {
        ui::WaitCursor wait;  // for as long as the import writes, whatever way it ends
        r = importResults(form.dm().datele2000, *sheet, spec);
    } catch (const std::exception& e) {
        if (documentTable.active()) documentTable.refresh();
        ui::MsgBox::warning(&form, QString(),
                            QStringLiteral("Importul nu s-a făcut; nu s-a modificat nimic.\n\n") +
                                QString::fromUtf8(e.what()));
        return false;
    }
    if (documentTable.active()) documentTable.refresh();
    if (r.written()) ui::MsgBox::information(&form, QString(), r.summary());
    else ui::MsgBox::warning(&form, QString(), r.summary());
    return r.written() && r.updated > 0;
}

}  // namespace vel::forms
