/*
 * Describes, for each of the four certificates and for either a level or an average, which
 * spreadsheet columns an exam-result import reads, which fields they go to, and the Romanian texts
 * that go with it. competenceImport builds that description from its two arguments alone.
 * runCompetenceImport then adds which students to search, taken from the form's tables and the
 * global display mode, and hands everything to the shared import routine. The column numbers and
 * the column letters in the instructions are written separately, so a column that moves must be
 * changed in both.
 */
#include "documents/competences/competence_import.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/competences/competence_form.h"
#include "platform/data/dataset.h"

namespace vel::competences {

namespace {

using forms::ImportCell;
using forms::ImportColumn;

// Columns count from 0, so 1 is the sheet's column B; column A belongs to the CNP and is not
// listed. The cell kind is left out and keeps ImportColumn's default.
QList<ImportColumn> text(std::initializer_list<std::pair<int, const char*>> l)
{
    QList<ImportColumn> r;
    for (const auto& [column, field] : l) r << ImportColumn{column, QString::fromLatin1(field)};
    return r;
}

// The average is read from column B as a mark into "media", and the pairs given follow it. An
// empty list, as for Ccl1 and Ccd, leaves the average alone.
QList<ImportColumn> averageThen(std::initializer_list<std::pair<int, const char*>> l)
{
    return QList<ImportColumn>{{1, QStringLiteral("media"), ImportCell::Mark}} + text(l);
}

// The CNP line is fixed at column A, so the lines passed in must describe the columns from B on.
QString instructions(const QStringList& columnLines)
{
    QStringList lines{QStringLiteral("   Pentru a importa datele de examen parcurgeţi următoarele etape:"), QString(),
                      QStringLiteral("   1. Creaţi o tabelă Excel (.xls) cu următoarele coloane:"),
                      QStringLiteral("        - CNP (coloana A)")};
    lines << columnLines << QStringLiteral("   2. Completaţi tabelul cu datele de examen.") << QString()
          << QStringLiteral("   Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");
    return lines.join(QLatin1Char('\n'));
}

// Column C fits both kinds: "materna" is column 2 after the level and after the average alike.
const QStringList kMotherTongue = {
    QStringLiteral("        - LIMBA MATERNĂ (coloana C) ATENŢIE, se introduce numai denumirea scurtă,"),
    QStringLiteral("          de ex. MAGHIARĂ, GERMANĂ etc.")};
// The letter is a parameter because the language moves with the kind: H (7) after the six level
// columns, C (2) after the average.
QStringList modernLanguage(char column)
{
    return {QStringLiteral("        - LIMBA MODERNĂ (coloana %1) ATENŢIE, se introduce numai denumirea scurtă,")
                .arg(QLatin1Char(column)),
            QStringLiteral("          de ex. ENGLEZĂ, FRANCEZĂ, GERMANĂ etc.")};
}

}  // namespace

forms::ResultImport competenceImport(Member m, ResultKind kind)
{
    forms::ResultImport s;
    QStringList lines;
    const bool level = kind == ResultKind::Level;
    switch (m) {
    case Member::Ccl1:
        s.table = QStringLiteral("Ccl1");
        s.columns = level ? text({{1, "nivel1"}}) : averageThen({});
        lines << (level ? QStringLiteral("        - NIVELUL (coloana B)")
                        : QStringLiteral("        - MEDIA LIMBA ROMÂNĂ (coloana B)"));
        break;
    case Member::Ccl2:
        s.table = QStringLiteral("Ccl2");
        s.columns = level ? text({{1, "nivel2"}, {2, "materna"}}) : averageThen({{2, "materna"}});
        lines << (level ? QStringLiteral("        - NIVELUL (coloana B)")
                        : QStringLiteral("        - MEDIA LIMBA MATERNĂ (coloana B)"))
              << kMotherTongue;
        break;
    case Member::Ccl3:
        s.table = QStringLiteral("Ccl3");
        // Columns B to F fill the five skill levels and G the overall level; each is taken from
        // the sheet, none is worked out from the others here.
        if (level) {
            s.columns = text({{1, "niv1"}, {2, "niv2"}, {3, "niv3"}, {4, "niv4"}, {5, "niv5"}, {6, "nivel"}, {7, "moderna"}});
            lines << QStringLiteral("        - ITA (coloana B)") << QStringLiteral("        - ITC (coloana C) ")
                  << QStringLiteral("        - PMS (coloana D)") << QStringLiteral("        - PMO (coloana E)")
                  << QStringLiteral("        - IO (coloana F)") << QStringLiteral("        - NIVEL UNIC (coloana G)")
                  << modernLanguage('H');
        } else {
            s.columns = averageThen({{2, "moderna"}});
            lines << QStringLiteral("        - MEDIA LIMBA MODERNĂ (coloana B)") << modernLanguage('C');
        }
        break;
    case Member::Ccd:
        s.table = QStringLiteral("Ccd");
        if (level) {
            s.columns = text({{1, "nivel4"}, {2, "puncte"}});
            lines << QStringLiteral("        - NIVELUL COMPETENŢE DIGITALE (coloana B) ATENŢIE, se introduce numai "
                                    "denumirea scurtă,")
                  << QStringLiteral("          de ex. AVANSAT, MEDIU, EXPERIMENTAT etc.")
                  << QStringLiteral("        - PUNCTELE COMPETENŢE DIGITALE (coloana C)");
        } else {
            s.columns = averageThen({});
            lines << QStringLiteral("        - MEDIA COMPETENŢE DIGITALE (coloana B)");
        }
        break;
    }
    s.instructions = instructions(lines);
    // The %1 stays unfilled, since nothing here knows which table will be copied. The two wordings
    // differ only in their diacritics.
    s.overwriteQuestion =
        level ? QStringLiteral("Datele din tabela %1 vor fi copiate prin suprascriere in baza de date a programului "
                               "Velmora.\n\nContinuati?")
              : QStringLiteral("Datele din tabela %1 vor fi copiate prin suprascriere în baza de date a programului "
                               "Velmora.\n\nContinuaţi?");
    return s;
}

bool runCompetenceImport(Tcompetence& form, ResultKind kind)
{
    model::Tdm& dm = form.dm();
    forms::ResultImport s = competenceImport(form.info().member, kind);
    // The students the form lists: its family, and the class it shows.
    if (dm.t_elevi.filtered()) s.studentFilter = dm.t_elevi.filter();
    // By class, the class-and-name index goes with the current class's code. The code is read only
    // when the class table is open and has a row; otherwise -1 is passed. Without the class view
    // no class code is set and the students are indexed by name.
    if (afisare_pe_clase) {
        s.studentIndex = QStringLiteral("i_codclasa_nume");
        s.classCode = dm.t_clase.active() && !dm.t_clase.isEmpty()
                          ? dm.t_clase.fieldByName(QStringLiteral("cod")).asInteger()
                          : -1;
    } else {
        s.studentIndex = QStringLiteral("i_nume");
    }
    return forms::runResultImport(form, s, form.documentRow());
}

}  // namespace vel::competences
