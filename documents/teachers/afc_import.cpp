/*
 * Brings training data from a workbook into the trainees' document rows, in two sheet layouts that
 * share one column map, shifted to where each layout starts. The standard layout is only described
 * here and left to the form base to run. The regional one does its own work: it finds the group by
 * name, copies the rows into memory, then in one transaction marks the group, finds or creates
 * each trainee by CNP and writes his document row. The instruction texts take their column letters
 * from heading lists, which must keep step with the map.
 */
#include "documents/teachers/afc_import.h"

#include <QDateTime>
#include <QHash>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/families.h"
#include "formbase/entry_form.h"
#include "formbase/import_headings.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"
#include "students/imports.h"

namespace vel::teachers {

using forms::ImportCell;
using forms::ImportColumn;
using forms::ImportSkip;

namespace {

// The "afc" family has to be registered, since the pointer found is dereferenced at once.
const model::DocumentFamily& afcFamily() { return *model::documentFamily(QStringLiteral("afc")); }

// The training's columns, the same in both layouts from "FUNCTIE" to
// "SERIE SI NR."; `first` is the column of "FUNCTIE" (D or P).
QList<ImportColumn> trainingColumns(int first)
{
    // With first = 3 the map runs from D (3) to Q (16), with first = 15 from P (15) to AC (28). A
    // last cell "AB 1234567" gives the series "AB" and the number "1234567"; the character between
    // them is dropped.
    const int f = first;
    return {
        ImportColumn{f, QStringLiteral("functie")},
        ImportColumn{f + 1, QStringLiteral("specialitate")},
        ImportColumn{f + 2, QStringLiteral("unitate"), ImportCell::Text, {f + 3, f + 4}},
        ImportColumn{f + 5, QStringLiteral("program")},
        ImportColumn{f + 6, QStringLiteral("decizie")},
        ImportColumn{f + 7, QStringLiteral("data decizie")},
        ImportColumn{f + 8, QStringLiteral("CATEGORIE")},
        ImportColumn{f + 9, QStringLiteral("durata")},
        ImportColumn{f + 10, QStringLiteral("nr_credite"), ImportCell::Whole},
        ImportColumn{f + 11, QStringLiteral("perioada")},
        // f + 12: the type's name, not read. The series is the first two
        // characters, the number the fourth to the tenth.
        ImportColumn{f + 13, QStringLiteral("serie diploma"), ImportCell::Text, {}, 0, 2},
        ImportColumn{f + 13, QStringLiteral("nr diploma"), ImportCell::Text, {}, 3, 7},
    };
}

// The headings are kept in two lists because the layouts word the two decision columns between
// them differently: 6 + 2 + 6 headings cover the offsets 0 to 13 of the column map.
const QStringList kTrainingHeadings = {
    QStringLiteral("FUNCTIE"),          QStringLiteral("SPECIALITATE"), QStringLiteral("UNITATE"),
    QStringLiteral("LOCALITATE"),       QStringLiteral("JUDET"),        QStringLiteral("DENUMIRE PROGRAM"),
};
// "DENUMIRE TIP" stays listed although its column is not read; without it the letter shown for the
// series would be one too low.
const QStringList kTrainingTail = {QStringLiteral("CATEGORIE"), QStringLiteral("DURATA"), QStringLiteral("CREDITE"),
                                   QStringLiteral("PERIOADA"), QStringLiteral("DENUMIRE TIP"),
                                   QStringLiteral("SERIE SI NR.")};

// The instructions box: the headings one a line with their column letters.
QString instructions(const QString& sampleLine, const QStringList& headings)
{
    QString s = QStringLiteral("Pentru a putea importa datele de examen parcurgeti    urmatoarele etape:\n\n"
                               " 1. Creati o tabela Excel (.xls) cu urmatoarele coloane:\n") +
                sampleLine;
    // The letter comes from the heading's place in the list, so the list must name the sheet's
    // columns in order and without gaps.
    for (int c = 0; c < headings.size(); ++c) {
        // The one-digit CNP headings line up with the two-digit ones.
        const bool shortCnp = headings[c].startsWith(QLatin1String("CNP_")) && headings[c].size() == 5;
        // "CNP_9" has five characters and gets two spaces, "CNP_10" has six and gets one.
        s += QStringLiteral("   - ") + headings[c] + (shortCnp ? QStringLiteral("  ") : QStringLiteral(" ")) +
             QStringLiteral("(coloana ") + workbook::columnName(c) + QStringLiteral(")\n");
    }
    return s + QStringLiteral(" 2. Completaţi tabelul cu datele de examen.\n\n"
                              " Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");
}

// The regional layout's columns.
constexpr int kGroupRow = 1, kNameColumn = 1, kFirstCnpColumn = 2, kCnpDigits = 13, kRegionalFirst = 15;

// One data row copied out of the sheet, so that the writing loop no longer depends on the
// workbook. The cells keep the order of the column list with which the import target is built.
struct RegionalRow {
    int number;  // as the sheet numbers it, from 1
    QString name, cnp;
    QStringList cells;  // of trainingColumns(kRegionalFirst)
};

QString text(data::DataSet& t, const char* field) { return t.fieldByName(QLatin1String(field)).asString(); }

// Cuts the text to the field's declared size before storing it; a field that reports size 0 takes
// the text whole.
void setText(data::DataSet& t, const QString& field, const QString& value)
{
    data::Field& f = t.fieldByName(field);
    f.setAsString(f.size() > 0 ? value.left(f.size()) : value);
}

// A new trainee in the group, with what his CNP says of him as the students'
// form writes it: the sex and the birth date; and his companion row in
// "elevi1", which every person of the year has (the students' form and
// their import make one with each new student).
qint64 addTrainee(data::Table& students, data::Table& companions, qint64 group, const RegionalRow& x,
                  const model::StudentCnpOutcome& cnp, const model::DocumentFamily& family)
{
    students.append();
    students.fieldByName(QStringLiteral("cod clasa")).setAsInteger(group);
    setText(students, QStringLiteral("cnp"), x.cnp);
    setText(students, QStringLiteral("nume elev"), x.name);
    // The membership mark lets a later import find this person as a member instead of refusing him
    // as someone outside the family.
    setText(students, family.membershipColumn, family.membershipCode);
    if (cnp.sex) setText(students, QStringLiteral("sex"), *cnp.sex);
    if (cnp.birthText) {
        // The birth date is stored twice: as the text the CNP check gives, and in "datan" as a
        // date at midnight, the latter only when the text converts to a valid date.
        setText(students, QStringLiteral("data nastere"), *cnp.birthText);
        const std::optional<QDate> born = model::birthDateField(*cnp.birthText);
        if (born && born->isValid())
            students.fieldByName(QStringLiteral("datan")).setAsDateTime(QDateTime(*born, QTime(0, 0)));
    }
    students.post();
    // The key is not set here, so it is read back after the post; the companion row needs it to
    // point to the trainee.
    const qint64 cod = students.fieldByName(QStringLiteral("cod")).asInteger();
    companions.append();
    companions.fieldByName(QStringLiteral("cod_elev")).setAsInteger(cod);
    companions.fieldByName(QStringLiteral("cod_clasa")).setAsInteger(group);
    companions.post();
    return cod;
}

}  // namespace

forms::DocumentImport afcImport()
{
    // Column C, the name, is left out of the map because rows are matched by the CNP in B. A gives
    // the registration number, D to Q the training and R (17) the director.
    const model::DocumentFamily& f = afcFamily();
    forms::DocumentImport spec;
    spec.table = f.documentTable;
    spec.membershipColumn = f.membershipColumn;
    spec.membershipCode = f.membershipCode;
    spec.cnpColumn = 1;
    spec.columns << ImportColumn{0, QStringLiteral("nr inreg")} << trainingColumns(3)
                 << ImportColumn{17, QStringLiteral("director")};
    return spec;
}

QString afcImportInstructions()
{
    // Three headings come first, so "FUNCTIE" falls on index 3, the start passed to
    // trainingColumns; "DIRECTOR" closes the list at index 17, the column afcImport reads.
    QStringList headings = {QStringLiteral("NR. CRT."), QStringLiteral("CNP"), QStringLiteral("NUME SI PRENUME")};
    headings << kTrainingHeadings << QStringLiteral("NR. DECIZIE") << QStringLiteral("DATA DECIZIE") << kTrainingTail
             << QStringLiteral("DIRECTOR");
    return instructions(QStringLiteral("    (conform modelului de la întrebarea nr. 12 de pe site ") +
                            kAfcSampleWorkbookUrl + QStringLiteral(")\n"),
                        headings);
}

QString afcRegionalImportInstructions()
{
    // Two headings and thirteen CNP digits put "FUNCTIE" on index 15, which must equal
    // kRegionalFirst.
    QStringList headings = {QStringLiteral("GRUPA"), QStringLiteral("NUME SI PRENUME")};
    for (int i = 1; i <= kCnpDigits; ++i) headings << QStringLiteral("CNP_%1").arg(i);
    headings << kTrainingHeadings << QStringLiteral("DECIZIE NR.") << QStringLiteral("DECIZIE DATA") << kTrainingTail;
    return instructions({}, headings);
}

QString AfcRegionalResult::summary() const
{
    if (groupMissing) return QStringLiteral("Nu exista clasa/grupa ") + group;
    // The skipped rows are joined on after the arg chain, so a percent sign in their text is not
    // taken for a place marker.
    return QStringLiteral("Import terminat.\n\nGrupa: %1\nRânduri citite: %2\nCursanţi adăugaţi: %3\n"
                          "Înregistrări scrise: %4")
               .arg(group)
               .arg(rows)
               .arg(created)
               .arg(written) +
           (skipped.isEmpty() ? QString()
                              : QStringLiteral("\n\n") + forms::skippedRowsText(skipped, forms::SkipsWording::WithCnp));
}

AfcRegionalResult importAfcRegional(data::Database& db, const workbook::Sheet& sheet)
{
    const model::DocumentFamily& family = afcFamily();
    AfcRegionalResult r;
    // Row index 1 is the sheet's row 2, which is also the first data row. The group is read there
    // alone; column A of the following rows is not consulted.
    r.group = sheet.text(kGroupRow, 0).trimmed();

    data::Table groups(QStringLiteral("t_afc_import_clase"), &db);
    groups.setTableName(QStringLiteral("clase"));
    groups.open();
    qint64 group = -1;
    // Both the level and the exact name must match, and the first match wins. The sheet's name is
    // trimmed, the stored one is compared as it stands.
    for (groups.first(); !groups.eof(); groups.next())
        if (text(groups, "nivel") == QLatin1String("CCD") && text(groups, "clasa") == r.group) {
            group = groups.fieldByName(QStringLiteral("cod")).asInteger();
            break;
        }
    if (group < 0) {
        r.groupMissing = true;
        return r;
    }

    const QList<ImportColumn> columns = trainingColumns(kRegionalFirst);
    QList<RegionalRow> rows;
    // The first row with an empty or blank name ends the reading, so rows below a gap are neither
    // read nor counted.
    for (int row = 1;; ++row) {
        const QString name = sheet.text(row, kNameColumn).trimmed();
        if (name.isEmpty()) break;
        RegionalRow x{row + 1, name, {}, {}};
        // An empty digit cell adds nothing, which leaves a shorter CNP for the check in the
        // writing loop to judge.
        for (int c = 0; c < kCnpDigits; ++c) x.cnp += sheet.text(row, kFirstCnpColumn + c).trimmed();
        for (const ImportColumn& c : columns) x.cells << forms::importCellText(sheet, row, c);
        rows << x;
    }
    r.rows = int(rows.size());

    data::Table students(QStringLiteral("t_afc_import_elevi"), &db);
    students.setTableName(QStringLiteral("elevi"));
    students.open();
    // The map is built once, before the writing. The loop reads a negative member as "no member
    // has this CNP", and other as "someone outside the family has it".
    QHash<QString, forms::CnpHolder> byCnp = forms::studentsByCnp(
        students, family.membershipColumn, [&family](const QString& code) { return code == family.membershipCode; });

    forms::ImportTarget doc(db, family.documentTable, columns);
    data::Table companions(QStringLiteral("t_afc_import_elevi1"), &db);
    companions.setTableName(QStringLiteral("elevi1"));
    db.transaction([&] {
        companions.open();
        // The group joins the family, even when no trainee follows.
        if (!groups.locate(QStringLiteral("cod"), group)) throw data::DataError(QStringLiteral("grupa nu mai există"));
        // The edit applies to the current row, which is why the group is located again just before
        // it.
        groups.edit();
        setText(groups, family.membershipColumn, family.membershipCode);
        groups.post();

        for (const RegionalRow& x : rows) {
            // This check comes before the map is touched, because looking up a missing CNP with []
            // adds an entry for it.
            if (const QString fault = model::importCnpFault(x.cnp); !fault.isEmpty()) {
                r.skipped << ImportSkip{x.number, x.cnp, fault};
                continue;
            }
            // A reference, not a copy: the new trainee's key is stored back through it. If the
            // same new CNP stands on two rows, the second finds the trainee made by the first, so
            // created grows by one and written by two.
            forms::CnpHolder& k = byCnp[x.cnp];
            qint64 trainee = k.member;
            if (trainee < 0) {
                // This is reached only without a member, so when a member and an outsider share a
                // CNP, the member's row is written.
                if (k.other) {
                    r.skipped << ImportSkip{x.number, x.cnp,
                                            QStringLiteral("CNP-ul este al unei persoane înregistrate care nu este "
                                                           "cursant la acest act; nu a fost adăugată a doua oară")};
                    continue;
                }
                // The fuller check guards only the creation of a trainee; a member already
                // recorded is not put through it.
                const model::StudentCnpOutcome check = model::VerificareCNP(x.cnp);
                if (!check.message.isEmpty()) {
                    r.skipped << ImportSkip{x.number, x.cnp,
                                            QStringLiteral("CNP greşit: ") + check.message.trimmed().replace(
                                                                                  QLatin1Char('\n'), QLatin1Char(' '))};
                    continue;
                }
                // Only a new trainee takes the name and group from the sheet; for a member already
                // found, the import changes neither.
                trainee = k.member = addTrainee(students, companions, group, x, check, family);
                ++r.created;
            }
            // The target must be on the trainee's row, in edit or freshly appended, before the
            // cells are written and stored.
            if (doc.goToRowOf(trainee)) doc.table().edit();
            else doc.appendRowOf(trainee);
            doc.write(x.cells);
            doc.store();
            ++r.written;
        }
    });
    return r;
}

void runAfcImport(forms::EntryForm& form)
{
    forms::runDocumentImport(form, afcImport(), afcImportInstructions(), form.dm().t_afc_ccd);
}

void runAfcRegionalImport(forms::EntryForm& form)
{
    model::Tdm& dm = form.dm();
    bool added = false;
    forms::runImportFrame(
        form, afcRegionalImportInstructions(), {},
        [&](const workbook::Sheet& sheet) {
            const AfcRegionalResult r = importAfcRegional(dm.datele2000, sheet);
            // This is true even when no trainee was created, because the group's mark was written
            // all the same. It stays false if the import throws, and the refresh below is then
            // skipped.
            added = !r.groupMissing;
            return forms::ImportOutcome{r.summary(), r.groupMissing || !r.skipped.isEmpty()};
        },
        dm.t_afc_ccd,
        [&] {
            // The group's mark and the new trainees reach the lists.
            if (!added) return;
            if (dm.t_clase.active()) dm.t_clase.refresh();
            if (dm.t_elevi.active()) dm.t_elevi.refresh();
            form.writeStatus();
        });
}

}  // namespace vel::teachers
