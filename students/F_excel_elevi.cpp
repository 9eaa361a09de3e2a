/*
 * Exports the students to a workbook through a grid window fed by one joined query. exportStudents
 * first counts the students whose class no longer exists and warns about them, then loads the
 * shared query dm.q with the export SQL, opens it and only then builds the window on dm.ds_q. The
 * column list and the SQL are tied by name: each field a column shows must be an alias the query
 * selects, so the two have to be changed together. The level table serves both C++ and SQL, which
 * keeps the names the same in both.
 */
#include "F_excel_elevi.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scaling.h"

namespace vel::students {

namespace {

// Codes are compared whole, so "SP" and "SPL" do not clash and the order of the rows does not
// matter. Both texts are pasted between single quotes by levelNameSql, so neither may contain an
// apostrophe.
const std::pair<const char*, const char*> kLevels[] = {
    {"PRE", "PREŞCOLAR"},
    {"PRI", "PRIMAR"},
    {"GIM", "GIMNAZIAL"},
    {"SAM", "ŞCOALA DE ARTE ŞI MESERII"},
    {"AC", "ANUL DE COMPLETARE"},
    {"LIC", "LICEAL"},
    {"SPL", "ŞCOALA POSTLICEALĂ"},
    {"SM", "ŞCOALA DE MAIŞTRI"},
    {"SP", "ŞCOALA PROFESIONALĂ"},
    {"SU", "ŞCOALA DE UCENICI"},
    {"CCD", "CASA CORPULUI DIDACTIC"},
    {"DEF", "DEFINITIVAT"},
    {"REZERVA", "REZERVA"},
    {"REV", "REVALORIZARE"},
    {"CPPP", "PREGĂTIRE PSIHOPEDAGOGICĂ"},
};

workbook::ExportColumn col(const char* caption, const char* field, bool visible = true)
{
    return workbook::ExportColumn{QString::fromUtf8(caption), QString::fromUtf8(field), visible};
}

}  // namespace

QString levelName(const QString& code)
{
    // The match is exact and case-sensitive: "GIM" gives "GIMNAZIAL", while "gim" or an unknown
    // code comes back unchanged.
    for (const auto& [c, name] : kLevels)
        if (code == QLatin1String(c)) return QString::fromUtf8(name);
    return code;
}

QString levelNameSql(const QString& column)
{
    // For c."nivel" this builds CASE c."nivel" WHEN 'PRE' THEN 'PREŞCOLAR' and so on, ending in
    // ELSE c."nivel" END. An unknown code therefore stays as stored, as in levelName, and a null
    // stays null. The column is inserted as SQL text, so it must be a column expression and not
    // data.
    QString s = QStringLiteral("CASE %1").arg(column);
    for (const auto& [c, name] : kLevels) s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(c), QString::fromUtf8(name));
    return s + QStringLiteral(" ELSE %1 END").arg(column);
}

QString studentExportSql()
{
    // Every column named one by one, so that no column of a joined table
    // stands in for another of the same name.
    QStringList cols{
        QStringLiteral("c.\"sort\" / 100 AS cod_nivel"),
        QStringLiteral("c.\"cod\" AS cod_clasa_c"),
        QStringLiteral("e.\"cod\" AS cod"),
        QStringLiteral("e.\"cod clasa\" AS \"cod clasa\""),
        QStringLiteral("e1.\"cod_elev\" AS cod_elev"),
        QStringLiteral("c.\"clasa\" AS clasa"),
        levelNameSql(QStringLiteral("c.\"nivel\"")) + QStringLiteral(" AS nivel"),
        QStringLiteral("c.\"forma inv\" AS \"forma inv\""),
        QStringLiteral("e1.\"cnp_mama\" AS cnp_mama"),
        QStringLiteral("e1.\"cnp_tata\" AS cnp_tata"),
        QStringLiteral("e1.\"purtare58\" AS purtare58"),
        QStringLiteral("e1.\"purtare913\" AS purtare913"),
    };
    // Fields taken from "elevi" under their own names. The query may select more than the grid
    // lists, as with "med8", but a field listed in studentExportColumns must be selected here or
    // in cols.
    const char* const student[] = {
        "nr matricol", "reg matricol", "pagina", "unic", "an abs", "cnp", "nume elev", "nume", "it", "pren", "mama",
        "tata", "sex", "data nastere", "loc nastere", "jud nastere", "nationalitate", "religie", "mediu", "domiciliu1",
        "domiciliu2", "str1", "nr1", "bl1", "sc1", "et1", "ap1", "loc1", "jud1", "tara1", "cp1", "str2", "nr2", "bl2",
        "sc2", "et2", "ap2", "loc2", "jud2", "tara2", "cp2", "rom18", "mat18", "ig18", "m8nume", "m18", "rom28",
        "mat28", "ig28", "m28", "med78", "med8", "med58", "medadmlic", "med913", "med05", "med06", "med07", "med08",
        "med09", "med10", "med11", "med12", "med13",
    };
    // Both places take the same name, and the quotes are needed for names with spaces: e."nr
    // matricol" AS "nr matricol".
    for (const char* f : student) cols << QStringLiteral("e.\"%1\" AS \"%1\"").arg(QLatin1String(f));
    // The inner join drops students without an existing class, the ones checkDeletedClasses
    // counts; the left join keeps a student with no companion row, whose "elevi1" values are then
    // null. Sorting on the qualified c."nivel" uses the stored code, not the long name selected
    // under the alias nivel. The final e."cod" gives students of the same name a fixed order.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM elevi e JOIN clase c ON c.\"cod\" = e.\"cod clasa\""
                          " LEFT JOIN elevi1 e1 ON e1.\"cod_elev\" = e.\"cod\""
                          " ORDER BY cod_nivel, c.\"nivel\" COLLATE RO, c.\"clasa\" COLLATE RO,"
                          " e.\"nume elev\" COLLATE RO, e.\"cod\"");
}

const QList<workbook::ExportColumn>& studentExportColumns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Captions repeat, for example "Str." for both "str1" and "str2", so a column is
    // identified by its field and not its caption.
    static const QList<workbook::ExportColumn> cols{
        col("Cod nivel", "cod_nivel", false),
        col("Nivel", "nivel"),
        col("Clasa", "clasa"),
        col("CNP", "cnp"),
        col("Forma", "forma inv"),
        col("Nume complet", "nume elev"),
        col("Nume", "nume"),
        col("IT", "it"),
        col("Prenume", "pren"),
        col("Mama", "mama"),
        col("CNP mama", "cnp_mama"),
        col("Tata", "tata"),
        col("CNP tata", "cnp_tata"),
        col("Sex (M/F)", "sex"),
        col("Data nastere", "data nastere"),
        col("Loc nastere", "loc nastere"),
        col("Jud nastere", "jud nastere"),
        col("Nationalitate", "nationalitate"),
        col("Religie", "religie"),
        col("Mediu", "mediu"),
        col("Domiciliu elev", "domiciliu1"),
        col("Domiciliu parinti", "domiciliu2"),
        col("Str.", "str1"),
        col("Nr.", "nr1"),
        col("Bl.", "bl1"),
        col("Sc.", "sc1"),
        col("Et.", "et1"),
        col("Ap.", "ap1"),
        col("Loc.", "loc1"),
        col("Jud.", "jud1"),
        col("Tara", "tara1"),
        col("CP", "cp1"),
        col("Str.", "str2"),
        col("Nr.", "nr2"),
        col("Bl.", "bl2"),
        col("Sc.", "sc2"),
        col("Et.", "et2"),
        col("Ap.", "ap2"),
        col("Loc.", "loc2"),
        col("Jud.", "jud2"),
        col("Tara", "tara2"),
        col("CP", "cp2"),
        col("Nr. matricol", "nr matricol"),
        col("Reg. matricol", "reg matricol"),
        col("Pagina matricol", "pagina"),
        col("Nr unic", "unic"),
        col("An abs.", "an abs"),
        col("Rom Sem I", "rom18", false),
        col("Mat Sem I", "mat18", false),
        col("IG Sem I", "ig18", false),
        col("Lb. mat.", "m8nume", false),
        col("Materna Sem I", "m18", false),
        col("Rom Sem II", "rom28", false),
        col("Mat Sem II", "mat28", false),
        col("IG Sem II", "ig28", false),
        col("Materna Sem II", "m28", false),
        col("Media Teze Unice", "med78", false),
        col("Med. V", "med05"),
        col("Med. VI", "med06"),
        col("Med. VII", "med07"),
        col("Med. VIII", "med08"),
        col("Media V-VIII", "med58"),
        col("Purtare V-VIII", "purtare58"),
        col("Media admit. liceu", "medadmlic"),
        col("Med. IX", "med09"),
        col("Med. X", "med10"),
        col("Med. XI", "med11"),
        col("Med. XII", "med12"),
        col("Med. XIII", "med13"),
        col("Media IX-XII (XIII)", "med913"),
        col("Purtare IX-XII (XIII)", "purtare913"),
    };
    return cols;
}

OrphanCheck checkDeletedClasses(model::Tdm& dm)
{
    // A query of its own, so the check leaves the shared dm.q untouched.
    data::Query q(QStringLiteral("q_clase_sterse"), &dm.datele2000);
    // A null "cod clasa" equals no class, so NOT EXISTS holds and those students are counted too,
    // gathered in one group of their own.
    q.setSql(QStringLiteral("SELECT e.\"cod clasa\" AS cls, COUNT(*) AS n FROM elevi e"
                            " WHERE NOT EXISTS (SELECT 1 FROM clase c WHERE c.\"cod\" = e.\"cod clasa\")"
                            " GROUP BY e.\"cod clasa\" ORDER BY e.\"cod clasa\""));
    q.open();
    OrphanCheck out;
    for (q.first(); !q.eof(); q.next()) {
        out.students += int(q.fieldByName(QStringLiteral("n")).asInteger());
        const data::Field& cls = q.fieldByName(QStringLiteral("cls"));
        // Each group adds a bar, its label and a space, and the last bar is added after the loop:
        // classes 7 and 12 give "| cod 7 | cod 12 |".
        out.classes += QStringLiteral("| ") +
                       (cls.isNull() ? QStringLiteral("fără clasă") : QStringLiteral("cod ") + QString::number(cls.asInteger())) +
                       QLatin1Char(' ');
    }
    q.close();
    if (out.students > 0) out.classes += QLatin1Char('|');
    return out;
}

QString orphanWarning(const OrphanCheck& c)
{
    return QStringLiteral("Există ") + QString::number(c.students) +
           QStringLiteral(" elevi care sunt alocaţi unor clase care nu există (probabil au fost şterse).\n"
                          "Aceşti elevi nu vor apărea în tabelul Excel generat.\n"
                          "Clasele în cauză sunt următoarele:\n") +
           c.classes;
}

namespace {

ui::ExportGridSpec exportSpec()
{
    ui::ExportGridSpec s;
    s.caption = QStringLiteral("Export Excel ELEVI");
    s.columns = studentExportColumns();
    s.excelButton = QStringLiteral("Deschide Excel");
    s.previewButton.clear();
    s.fileName = QStringLiteral("excel.xls");
    s.exportOptions.values = workbook::ExportValues::DisplayedText;
    // Despite the type's name, the footer on "nume" is a count and not a sum.
    s.exportOptions.footers = {workbook::FooterSum{QStringLiteral("nume"), workbook::Summary::Count}};
    s.exportOptions.footerCaption.clear();
    return s;
}

}  // namespace

Texcel_elevi::Texcel_elevi(model::Tdm& dm, QWidget* parent) : ui::ExcelExportGrid(&dm.ds_q, exportSpec(), parent)
{
    setObjectName(QStringLiteral("excel_elevi"));
    setWindowState(windowState() | Qt::WindowMaximized);
    centreOnScreen();
}

void Texcel_elevi::formActivate()
{
    // Activation can happen many times while scaling multiplies the current size, so it is done
    // once: 125 percent applied twice would give about 156. The flag is set even when no scaling
    // was needed, so a later change of procent_scalare does not affect a window already activated.
    if (!scaled_ && procent_scalare > 0 && procent_scalare != 100) ui::scaleWidget(this, procent_scalare, 100);
    scaled_ = true;
}

void exportStudents(model::Tdm& dm, QWidget* parent, const std::function<void(Texcel_elevi&)>& show)
{
    const OrphanCheck orphans = checkDeletedClasses(dm);
    // The warning only informs; the export goes on without those students.
    if (orphans.students > 0) ui::MsgBox::warning(parent, {}, orphanWarning(orphans));
    data::Query& q = dm.q;
    // dm.q is shared and may still be open with another statement, so it is closed before its
    // database and SQL are replaced.
    q.close();
    q.setDatabase(&dm.datele2000);
    q.setSql(studentExportSql());
    q.open();
    // The window lives on the stack and is destroyed on return, so show must finish with it before
    // returning and must not keep the reference.
    Texcel_elevi w(dm, parent);
    if (show) show(w);
    else w.showModal();
    // The query stays open for its caller, as the main window's export of
    // the students screen shows it again.
}

}  // namespace vel::students
