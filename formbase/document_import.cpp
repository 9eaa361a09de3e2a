/*
 * Checks a worksheet's rows and writes them into a document table, matching people by CNP. Reading
 * comes first and collects faults as text, so the import can stop before it opens any table. The
 * people are then indexed by CNP and the document rows by person, and each sheet row passes
 * through both indexes to the row it edits. Cells, fields and kinds are matched purely by
 * position, so they must keep the order of the declared columns. The last two functions put the
 * user's questions, the wait cursor and the closing message around this work.
 */
#include "formbase/document_import.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <utility>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "formbase/entry_form.h"
#include "formbase/import_headings.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

namespace vel::forms {

// Returns nothing both for an empty text and for a bad one; only *empty tells them apart. "7,50"
// gives 7.5; "10,5" fits the pattern but fails the range test; "-1" and "100" already fail the
// pattern.
std::optional<double> parseImportMark(const QString& text, bool* empty)
{
    const QString t = text.trimmed();
    if (empty) *empty = t.isEmpty();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}([.,]\\d+)?$"));
    if (!re.match(t).hasMatch()) return std::nullopt;
    QString dotted = t;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = dotted.toDouble(&ok);
    if (!ok || v < 0 || v > 10) return std::nullopt;
    return v;
}

// With errors present the counts are left out, since the import stopped before writing.
QString DocumentImportResult::summary() const
{
    if (!errors.isEmpty())
        return QStringLiteral("Fişierul are date greşite; nu s-a importat nimic.\n\n") + errors.join(QLatin1Char('\n'));
    QString s = QStringLiteral("Import terminat.\n\nRânduri citite: %1\nÎnregistrări actualizate: %2").arg(rows).arg(updated);
    if (!skipped.isEmpty()) s += QStringLiteral("\n\n") + skippedRowsText(skipped, SkipsWording::WithCnp);
    if (!notFound.isEmpty())
        s += QStringLiteral("\n\nCNP-uri negăsite (%1):\n").arg(notFound.size()) + notFound.join(QLatin1Char('\n'));
    return s;
}

QString importCellText(const workbook::Sheet& sheet, int row, const ImportColumn& column)
{
    QString text = sheet.text(row, column.column).trimmed();
    for (const int c : column.joined) text += QLatin1Char(' ') + sheet.text(row, c).trimmed();
    // Joined cells that are empty still add their blank, so the ends are trimmed again before
    // characters are counted.
    if (!column.joined.isEmpty()) text = text.trimmed();
    // With "AB 1234567", from 0 and length 2 give "AB", while from 3 and length -1 give "1234567".
    // A cell shorter than from gives an empty text.
    if (column.from > 0 || column.length >= 0) text = text.mid(column.from, column.length).trimmed();
    return text;
}

QList<ImportRow> readImportRows(const workbook::Sheet& sheet, int cnpColumn, const QList<ImportColumn>& columns,
                                QStringList& errors)
{
    requireHeadings(sheet, examWorkbook(cnpColumn));
    QList<ImportRow> rows;
    // Index 0 holds the headings. The first blank CNP cell ends the reading, so rows below a gap
    // are not read.
    for (int row = 1;; ++row) {
        const QString cell = sheet.text(row, cnpColumn);
        if (cell.trimmed().isEmpty()) break;
        ImportRow x{row + 1, model::importCnp(cell), {}};
        // A row with a bad CNP is still checked to its end and returned, so that one pass lists
        // every fault. Callers must look at errors before they use the rows.
        if (x.cnp.isEmpty()) errors << QStringLiteral("Rândul %1: %2.").arg(x.number).arg(model::importCnpFault(cell));
        for (const ImportColumn& c : columns) {
            const QString text = importCellText(sheet, row, c);
            bool empty = false;
            const bool mark = c.kind == ImportCell::Mark || c.kind == ImportCell::KeptMark;
            // An empty mark is accepted here; what it does to the field is decided when the row is
            // written. Text and Whole cells are never refused.
            if (mark && !parseImportMark(text, &empty) && !empty)
                errors << QStringLiteral("Rândul %1, coloana %2: \"%3\" nu este o notă de la 0 la 10.")
                              .arg(x.number)
                              .arg(workbook::columnName(c.column), text);
            // One cell is added per declared column, even when empty or faulty, which keeps
            // cells[i] paired with columns[i].
            x.cells << text;
        }
        rows << x;
    }
    return rows;
}

void writeImportCell(data::Field& f, ImportCell kind, const QString& cell)
{
    if (kind == ImportCell::Mark || kind == ImportCell::KeptMark) {
        // The result is dereferenced unchecked, so the cell must already have passed the mark
        // check in readImportRows and must not be empty.
        f.setAsFloat(*parseImportMark(cell));
    } else if (kind == ImportCell::Whole) {
        // One to four digits are written, such as "12"; "12,5", "x" or "12345" leave the field
        // untouched.
        static const QRegularExpression whole(QStringLiteral("^\\d{1,4}$"));
        if (whole.match(cell).hasMatch()) f.setAsInteger(cell.toInt());
    } else {
        // A size of 0 is taken as no limit, and the text is then written whole.
        f.setAsString(f.size() > 0 ? cell.left(f.size()) : cell);
    }
}

// The field pointers belong to doc, so they are kept beside it and live no longer than it does.
// Entry i of fields and of kinds describes the same declared column.
struct ImportTarget::Rows {
    data::Table doc;
    QHash<qint64, data::Bookmark> firstRow;
    QList<data::Field*> fields;
    QList<ImportCell> kinds;
    std::optional<qint64> appended;  // the person of a row in insert
    Rows(data::Database& db, const QString& table) : doc(QStringLiteral("t_import_") + table, &db) {}
};

ImportTarget::ImportTarget(data::Database& db, const QString& table, const QList<ImportColumn>& columns)
    : d_(std::make_unique<Rows>(db, table))
{
    data::Table& doc = d_->doc;
    doc.setTableName(table);
    doc.open();
    const data::Field& owner = doc.fieldByName(QStringLiteral("cod elev"));
    for (doc.first(); !doc.eof(); doc.next()) {
        const qint64 id = owner.asInteger();
        // A person with several rows keeps the bookmark of the first; later ones are never written
        // through goToRowOf.
        if (!d_->firstRow.contains(id)) d_->firstRow.insert(id, doc.bookmark());
    }
    for (const ImportColumn& c : columns) {
        d_->fields << &doc.fieldByName(c.field);
        d_->kinds << c.kind;
    }
}

// A row left in edit by a failure is dropped, never stored by the close.
ImportTarget::~ImportTarget()
{
    // An exception leaving a destructor would end the program, above all while another error is
    // already unwinding, so a failing cancel is swallowed.
    try {
        if (d_->doc.editing()) d_->doc.cancel();
    } catch (...) {
    }
}

bool ImportTarget::goToRowOf(qint64 person)
{
    const auto at = d_->firstRow.constFind(person);
    // The cursor stays where it was, so a caller that ignores false would edit another person's
    // row.
    if (at == d_->firstRow.constEnd()) return false;
    d_->doc.gotoBookmark(*at);
    return true;
}

void ImportTarget::appendRowOf(qint64 person)
{
    d_->doc.append();
    d_->doc.fieldByName(QStringLiteral("cod elev")).setAsInteger(person);
    d_->appended = person;
}

void ImportTarget::store()
{
    d_->doc.post();
    // The bookmark is taken after the post, when the new row is stored. Emptying appended keeps a
    // later store() of an ordinary edit from changing the index.
    if (d_->appended) d_->firstRow.insert(*std::exchange(d_->appended, std::nullopt), d_->doc.bookmark());
}

data::Table& ImportTarget::table() { return d_->doc; }
data::Field& ImportTarget::field(int column) { return *d_->fields[column]; }

// The row must already be in edit or insert, and cells needs an entry for each declared column.
void ImportTarget::write(const QStringList& cells, bool emptyClears)
{
    for (int i = 0; i < d_->fields.size(); ++i) {
        data::Field& f = *d_->fields[i];
        const QString& cell = cells[i];
        // With emptyClears set, an empty cell clears a Text or Mark field but leaves Whole and
        // KeptMark as they were.
        if (!cell.isEmpty()) writeImportCell(f, d_->kinds[i], cell);
        else if (emptyClears && d_->kinds[i] != ImportCell::Whole && d_->kinds[i] != ImportCell::KeptMark) f.clear();
    }
}

QHash<QString, CnpHolder> studentsByCnp(data::Table& students, const QString& membershipColumn,
                                        const std::function<bool(const QString& code)>& isMember)
{
    QHash<QString, CnpHolder> byCnp;
    const data::Field& cnp = students.fieldByName(QStringLiteral("cnp"));
    const data::Field& cod = students.fieldByName(QStringLiteral("cod"));
    const data::Field& code = students.fieldByName(membershipColumn);
    for (students.first(); !students.eof(); students.next()) {
        // A CNP seen for the first time gets a default entry, whose first of -1 marks it as new.
        CnpHolder& h = byCnp[cnp.asString()];
        const bool member = isMember(code.asString());
        // This must come before the two tests below, as it resets member and other. If cod 5 is no
        // member and cod 9 with the same CNP is one, the entry ends as first 5, firstIsMember
        // false, member 9, other true.
        if (h.first < 0) h = {cod.asInteger(), member, -1, false};
        if (!member) h.other = true;
        else if (h.member < 0) h.member = cod.asInteger();
    }
    return byCnp;
}

DocumentImportResult importDocumentRows(data::Database& db, const workbook::Sheet& sheet, const DocumentImport& spec)
{
    DocumentImportResult r;
    const QList<ImportRow> rows = readImportRows(sheet, spec.cnpColumn, spec.columns, r.errors);
    if (!r.errors.isEmpty()) return r;
    r.rows = int(rows.size());
    if (rows.isEmpty()) return r;

    // Every person of the school year by CNP, the first in stored order.
    data::Table students(QStringLiteral("t_import_elevi"), &db);
    students.setTableName(QStringLiteral("elevi"));
    students.open();
    const QHash<QString, CnpHolder> byCnp =
        studentsByCnp(students, spec.membershipColumn, [&spec](const QString& code) { return spec.isMember(code); });
    students.close();

    // Built before the transaction starts, so it outlives it: if a row fails, the exception leaves
    // the transaction first and the destructor then cancels the pending edit.
    ImportTarget doc(db, spec.table, spec.columns);

    db.transaction([&] {
        for (const ImportRow& x : rows) {
            const auto person = byCnp.constFind(x.cnp);
            if (person == byCnp.constEnd()) {
                r.notFound << QStringLiteral("rândul %1: %2").arg(x.number).arg(x.cnp);
                continue;
            }
            // The first person with the CNP decides alone; member and other are not consulted
            // here.
            if (!person->firstIsMember) {
                r.skipped << ImportSkip{x.number, x.cnp, QStringLiteral("elevul nu este înscris la acest act de studii")};
                continue;
            }
            if (!doc.goToRowOf(person->first)) {
                r.skipped << ImportSkip{x.number, x.cnp, QStringLiteral("elevul nu are înregistrare pentru acest act")};
                continue;
            }
            // If a CNP stands twice in the sheet, the later row is written over the earlier one
            // and updated counts both.
            doc.table().edit();
            doc.write(x.cells);
            if (spec.beforePost) spec.beforePost(doc.table());
            doc.table().post();
            ++r.updated;
        }
    });
    return r;
}

void runImportFrame(EntryForm& form, const QString& instructions, const QString& overwriteQuestion,
                    const std::function<ImportOutcome(const workbook::Sheet&)>& work, data::Table& documentTable,
                    const std::function<void()>& after)
{
    if (doar_citire) {
        ui::MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    if (form.anyEditing()) return;
    const QString overwrite = !overwriteQuestion.isEmpty()
                                  ? overwriteQuestion
                                  : QStringLiteral("Datele din tabela %1 vor fi copiate prin suprascriere in baza de "
                                                   "date a programului Velmora.\n\nContinuati?");
    const std::optional<workbook::Sheet> sheet =
        form.importSheet(instructions, QStringLiteral("Fisiere Excel (*.xls *.xlsx)"), overwrite);
    // Either the user backed out or the workbook could not be loaded, which importSheet has
    // already reported.
    if (!sheet) return;
    ImportOutcome r;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = work(*sheet);
        // Qt stacks override cursors, so each path restores once, and does so before a message box
        // opens.
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox::warning(&form, QString(),
                            QStringLiteral("Importul nu s-a făcut; nu s-a modificat nimic.\n\n") +
                                QString::fromUtf8(e.what()));
        return;
    }
    // This stands outside the try, so an error here is not reported as an import that changed
    // nothing.
    if (after) after();
    // A refresh is needed because importDocumentRows writes through a cursor of its own, not
    // through the form's table.
    if (documentTable.active()) documentTable.refresh();
    if (r.warning) ui::MsgBox::warning(&form, QString(), r.text);
    else ui::MsgBox::information(&form, QString(), r.text);
}

void runDocumentImport(EntryForm& form, const DocumentImport& spec, const QString& instructions,
                       data::Table& documentTable)
{
    runImportFrame(
        form, instructions, spec.overwriteQuestion,
        [&](const workbook::Sheet& sheet) {
            const DocumentImportResult r = importDocumentRows(form.dm().datele2000, sheet, spec);
            // Only refused sheets give a warning; skipped rows and unknown CNPs still end in an
            // information box.
            return ImportOutcome{r.summary(), !r.written()};
        },
        documentTable);
}

}  // namespace vel::forms
