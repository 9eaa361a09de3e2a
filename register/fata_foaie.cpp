/*
 * Fills the items of a register sheet template with the data of one student and of the school.
 * ActMatricolFata_FR drives the work: it takes the tables from the form's data module, reads them
 * at their current rows and writes by item name through TemplateMemos. The text helpers
 * (dateInWords, inspectorat, the box splitters, numberedRow, profileHeading) depend on their
 * arguments alone, while the others read a data set or write to the template. The student must
 * therefore be the current row before the call, and the printed years are numbered before anything
 * is filled in.
 */
#include "fata_foaie.h"

#include "F_matricol.h"
#include "campuri_foaie.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "deschidere.h"
#include "platform/data/errors.h"
#include "printing/template_memos.h"
#include "students/student_rules.h"
#include "tiparire_foaie.h"

namespace vel::reg {

namespace {

// ş and ș (Ş and Ș) alike.
QString cedilla(QString s)
{
    // The result holds the cedilla forms, so a literal compared with it must be spelled with Ş or
    // ş too.
    s.replace(QChar(0x0218), QChar(0x015E));
    s.replace(QChar(0x0219), QChar(0x015F));
    return s;
}

// One annex line: when the student's `column` holds one of `values`, `text` is printed with the
// series and number read from `table`. The table is a pointer to member, so the static list of
// rules can serve whatever data module is passed.
struct AnnexRule {
    const char* column;
    QStringList values;
    data::Table model::Tdm::*table;
    const char* text;
};

}  // namespace

// `which` is the suffix of the field names: 1 reads "dom1", "loc1", "str1" and so on. Without the
// "dom" flag the text is empty; with it, the address ends in a comma.
QString domiciliu(data::DataSet& elev, int which)
{
    const QByteArray n = QByteArray::number(which);
    auto f = [&](const char* base) { return textField(elev, (QByteArray(base) + n).constData()); };
    if (!boolField(elev, (QByteArray("dom") + n).constData())) return {};
    students::Address a;
    a.loc = f("loc");
    a.jud = f("jud");
    a.str = f("str");
    a.nr = f("nr");
    a.bl = f("bl");
    a.sc = f("sc");
    a.et = f("et");
    a.ap = f("ap");
    return students::composeAddress(a) + QLatin1Char(',');
}

// Needs the school years' table open, otherwise it does nothing. Numbering is skipped in view-only
// mode as well.
void numberPrintedYears(Tmatricol& f)
{
    data::Table& ani = f.dm().t_matricol_a;
    if (!ani.active()) return;
    // Rows held by their stored numbers would leave the selection if they
    // were numbered again: they keep them.
    if (!f.isViewOnly() && !yearsByNumber(ani)) numberYears(ani);
    // The cursor ends on the first year whether or not the rows were numbered.
    ani.first();
}

// Pairs a template item with the setting that holds its font size; "pagina", "matricol" and
// "volum" share "dim nr", so changing that setting resizes all three.
void yearSizes(printing::TemplateMemos& m, data::DataSet& diverse)
{
    static const std::pair<const char*, const char*> kSizes[] = {
        {"scoala", "dim scoala"}, {"pagina", "dim nr"}, {"matricol", "dim nr"},      {"volum", "dim nr"},
        {"clasa", "dim an"},      {"forma", "dim forma"}, {"an", "dim an scolar"}, {"profilulet", "dim spec"}};
    for (const auto& [item, setting] : kSizes) m.font_size(QString::fromLatin1(item), numericField(diverse, setting));
}

// The school's name is the global scoala_noastra, not a field of `diverse`. With "jud" off, the
// visibility of the inspectorate line is left as the template has it.
void schoolHeading(printing::TemplateMemos& m, data::DataSet& diverse)
{
    m.text(QStringLiteral("minister"), textField(diverse, "minister"));
    m.text(QStringLiteral("inspectorat"), inspectorat(textField(diverse, "loc scoala"), textField(diverse, "jud scoala")));
    if (boolField(diverse, "jud")) m.visible_da(QStringLiteral("inspectorat"));
    m.text(QStringLiteral("scoala1"), scoala_noastra);
    m.text(QStringLiteral("localitatea1"), textField(diverse, "loc scoala"));
}

// Joins surname, optional "it" and first name with single blanks. The blank after "it" is added
// even when that field is empty, which then gives two in a row.
QString numeElev(model::Tdm& dm)
{
    data::Table& elev = dm.t_elevi;
    QString nume = textField(elev, "nume") + QLatin1Char(' ');
    if (boolField(dm.t_diversebis, "it_da_nu")) nume += textField(elev, "it") + QLatin1Char(' ');
    return nume + textField(elev, "pren");
}

// The template carries two rows of boxes, ci1 to ci10 and s1 to s9. One is filled and the other
// hidden, so both branches must cover the same item names. The caption is set only for the SIRUES
// code.
void schoolCodeBoxes(printing::TemplateMemos& m, data::DataSet& diverse)
{
    if (boolField(diverse, "cif_da_nu")) {
        const QStringList boxes = rightBoxes(textField(diverse, "cif"), 10);
        for (int k = 1; k <= 10; ++k) m.text(QStringLiteral("ci%1").arg(k), boxes[k - 1]);
        for (int k = 1; k <= 9; ++k) m.visible_nu(QStringLiteral("s%1").arg(k));
    } else {
        m.text(QStringLiteral("cif_sirues"), QStringLiteral("Codul SIRUES:"));
        const QStringList boxes = leftBoxes(textField(diverse, "sirues"), 9);
        for (int k = 1; k <= 9; ++k) m.text(QStringLiteral("s%1").arg(k), boxes[k - 1]);
        for (int k = 1; k <= 10; ++k) m.visible_nu(QStringLiteral("ci%1").arg(k));
    }
}

// "NU" in "cnpdanu" splits an empty code, so all 13 boxes are still written, as empty texts, and
// no template text stays in them.
void cnpCellBoxes(printing::TemplateMemos& m, data::DataSet& elev)
{
    const bool faraCnp = textField(elev, "cnpdanu") == QLatin1String("NU");
    const QStringList cnp = leftBoxes(faraCnp ? QString() : textField(elev, "cnp"), 13);
    for (int k = 1; k <= 13; ++k) m.text(QStringLiteral("c%1").arg(k), cnp[k - 1]);
}

// An invalid date stands for a closed or empty table, an absent field or a null value; numberedRow
// prints it as a line of underscores.
QDate sheetDate(data::DataSet& elev)
{
    if (!elev.active() || elev.isEmpty()) return {};
    data::Field* d = elev.findField(QStringLiteral("data_fm"));
    return d && !d->isNull() ? d->asDateTime().date() : QDate();
}

// Reads by position: day at 0, month at 3, year at 6; the separators are not checked. "05", "03"
// become "5 MARTIE", followed by the year. A day that is not a number, an empty date included,
// throws DataError.
QString dateInWords(const QString& dataNastere)
{
    static const char* const kLuni[] = {"IANUARIE", "FEBRUARIE", "MARTIE",     "APRILIE",   "MAI",       "IUNIE",
                                        "IULIE",    "AUGUST",    "SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE"};
    const QString zi = dataNastere.mid(0, 2), luna = dataNastere.mid(3, 2), an = dataNastere.mid(6, 4);
    bool ok = false;
    const int day = zi.trimmed().toInt(&ok);
    if (!ok) throw data::DataError(QStringLiteral("Data naşterii „%1” nu începe cu ziua.").arg(dataNastere));
    // A month outside "01" to "12" matches no name and is printed as it was stored.
    QString month = luna;
    for (int m = 1; m <= 12; ++m)
        if (luna == QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))) month = QString::fromLatin1(kLuni[m - 1]);
    // Below 10 only the day's second character prints ("05" as "5").
    const QString dayText = day < 10 ? zi.mid(1, 1) : zi;
    return dayText + QLatin1Char(' ') + month + QLatin1Char(' ') + an;
}

// Only the capital, written in upper case with either form of Ş, gets the municipal title; any
// other place gets the county one with `judScoala` appended unchanged.
QString inspectorat(const QString& locScoala, const QString& judScoala)
{
    if (cedilla(locScoala) == QStringLiteral("BUCUREŞTI"))
        return QStringLiteral("INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI");
    return QStringLiteral("INSPECTORATUL ŞCOLAR JUDEŢEAN ") + judScoala;
}

// Aligns the code to the right and pads with "-". Seven characters in ten boxes: k = 3 gives at =
// 0, a dash, and k = 4 gives at = 1, the first character. A longer code loses its leading
// characters. The list has exactly `boxes` entries, which callers index without checking.
QStringList rightBoxes(const QString& code, int boxes)
{
    QStringList out;
    const int l = int(code.size());
    for (int k = 1; k <= boxes; ++k) {
        const int at = l - boxes + k;
        out << (at < 1 ? QStringLiteral("-") : code.mid(at - 1, 1));
    }
    return out;
}

// Aligns to the left: past the end mid() gives an empty text, so five characters in nine boxes
// leave four empty. Characters beyond `boxes` are dropped.
QStringList leftBoxes(const QString& code, int boxes)
{
    QStringList out;
    for (int k = 0; k < boxes; ++k) out << code.mid(k, 1);
    return out;
}

QString numberedRow(const QString& nr, const QDate& data)
{
    return QStringLiteral("Nr. ") + (nr.isEmpty() ? QStringLiteral("______") : nr) + QStringLiteral(" din ") +
           (data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("_______________"));
}

// The order matters: profileHeading tells the types apart by their index, so a new one must not be
// put among the first three unless it takes their heading.
const QStringList& sheetKinds()
{
    static const QStringList kTipuri = {
        QStringLiteral("pentru clasele I-IV"),
        QStringLiteral("pentru clasele V-VIII"),
        QStringLiteral("pentru clasele I-VIII"),
        QStringLiteral("pentru clasele IX-XII (XIII)"),
        QStringLiteral("pentru absolvenţii învăţământului profesional"),
        QStringLiteral("pentru absolvenţii programului „A doua şansă”"),
        QStringLiteral("pentru absolvenţii învăţământului postliceal"),
        QStringLiteral("pentru absolvenţii şcolii de maiştri"),
        QStringLiteral("pentru absolvenţii şcolii postliceale"),
        QStringLiteral("pentru absolvenţii şcolii profesionale"),
        QStringLiteral("pentru absolvenţii şcolii de ucenici"),
        QStringLiteral("pentru absolvenţii şcolii de arte şi meserii"),
        QStringLiteral("pentru absolvenţii anului de completare")};
    return kTipuri;
}

// The type must match an entry of sheetKinds exactly. "pentru clasele V-VIII" has index 1 and
// gives "Observaţii"; an unknown type gives an empty text, on which the caller leaves the
// template's headings alone.
QString profileHeading(const QString& tip)
{
    // The first three types are of the primary and lower-secondary years.
    const int i = int(sheetKinds().indexOf(tip));
    if (i < 0) return {};
    return i < 3 ? QStringLiteral("Observaţii") : QStringLiteral("Filieră/Profil/Specializare/Calificare profesională");
}

// Changes the template in place and moves to no other student. A birth date that dateInWords
// refuses throws out of here with the earlier items already filled.
void ActMatricolFata_FR(report::Layout& tpl, Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    printing::TemplateMemos m(tpl);
    data::Table& elev = dm.t_elevi;
    data::Table& extra = dm.t_elevi1;
    data::Table& diverse = dm.t_diverse;

    // 1. The printed years numbered 1, 2, 3 ….
    numberPrintedYears(f);

    // 2. Font sizes.
    m.font_size(QStringLiteral("continuare"), numericField(diverse, "dim scoala"));
    yearSizes(m, diverse);
    // The address sizes come from the student's own row, unlike the sizes above, which are the
    // school's settings.
    m.font_size(QStringLiteral("dom_elev"), numericField(extra, "dim_dom_elev"));
    m.font_size(QStringLiteral("dom_parinti"), numericField(extra, "dim_dom_parinti"));

    // 3-5. Ministry, inspectorate, our school.
    schoolHeading(m, diverse);

    // 6-7. The name and both addresses.
    m.text(QStringLiteral("nume1"), numeElev(dm));
    m.text(QStringLiteral("domiciliu1"), domiciliu(elev, 1));
    m.text(QStringLiteral("domiciliu2"), domiciliu(elev, 2));

    // 8. The school's fiscal code or its SIRUES code, a character a box.
    schoolCodeBoxes(m, diverse);

    // 9. Birth date in words and birthplace.
    QString locul = dateInWords(textField(elev, "data nastere")) + QStringLiteral("    ") + textField(elev, "loc nastere");
    // The county brings its own comma, so none is left hanging when the field is empty.
    if (const QString jud = textField(elev, "jud nastere"); !jud.isEmpty()) locul += QStringLiteral(",  ") + jud;
    m.text(QStringLiteral("data_locul"), locul);

    // 10. The personal numeric code, a digit a box.
    cnpCellBoxes(m, elev);

    // 11. Number and date of the register sheet.
    m.text(QStringLiteral("nr"), numberedRow(textField(extra, "nr_matr"), sheetDate(elev)));

    // 12. The annex line, by the student's memberships: a later rule wins.
    if (!boolField(diverse, "anexa fm")) {
        // Emptied explicitly, so that the template's own text is not printed.
        m.text(QStringLiteral("anexa_la"), QString());
    } else {
        static const AnnexRule kReguli[] = {
            {"Sort1", {QStringLiteral("c")}, &model::Tdm::t_cap,
             "Anexă la Diploma de absolvire a învăţământului gimnazial, Seria  "},
            {"Sort1", {QStringLiteral("b")}, &model::Tdm::t_bac, "Anexă la Diploma de Bacalaureat, Seria  "},
            {"Sort2", {QStringLiteral("c5"), QStringLiteral("pl"), QStringLiteral("sm")}, &model::Tdm::t_form,
             "Anexă la Certificatul de calificare nivel 5, Seria  "},
            {"Sort2", {QStringLiteral("sp")}, &model::Tdm::t_form,
             "Anexă la Certificatul de absolvire a Şcolii profesionale, Seria  "},
            {"Sort2", {QStringLiteral("su")}, &model::Tdm::t_form,
             "Anexă la Certificatul de absolvire a Şcolii de ucenici, Seria  "},
        };
        // The loop has no break, which is what lets a later rule win: a student with "b" in Sort1
        // and "sp" in Sort2 first gets the Bacalaureat line, then the Şcolii profesionale one over
        // it.
        for (const AnnexRule& r : kReguli) {
            if (!r.values.contains(textField(elev, r.column))) continue;
            data::Table& doc = dm.*r.table;
            // A table found closed is opened just for this reading and closed again; one already
            // open keeps its state and is read at its current row.
            const bool opened = !doc.active();
            if (opened) doc.open();
            QString serie = textField(doc, "Serie diploma"), numar = textField(doc, "nr diploma");
            if (opened) doc.close();
            if (serie.isEmpty()) serie = QStringLiteral("____");
            if (numar.isEmpty()) numar = QStringLiteral("____________");
            m.text(QStringLiteral("anexa_la"), QString::fromUtf8(r.text) + serie + QStringLiteral("  Nr.  ") + numar);
        }
    }

    // 13. The type line and the heading of the profile column, over the
    // table and over its rows that go on to the next page.
    const QString tip = textField(diverse, "tip fm");
    m.text(QStringLiteral("pentru"), tip);
    if (const QString antet = profileHeading(tip); !antet.isEmpty())
        for (const QString& head : {QStringLiteral("profilul"), QStringLiteral("cap_profil")}) {
            m.text(head, antet);
            // "Filieră/Profil/Specializare/Calificare" has no blank to break
            // at: in a narrow head it takes the size at which it stays whole.
            m.fit(head, 6);
        }

    // 14. The continuation under the head of the school years' table.
    if (const QString cont = textField(extra, "continuare"); !cont.isEmpty()) {
        m.text(QStringLiteral("cont_antet"), cont);
        // The band is looked up because a template may not have it; the text alone is then set.
        // Without a continuation its visibility is not touched.
        if (report::Band* b = tpl.band(QStringLiteral("Child4"))) b->visible = true;
    }
}

}  // namespace vel::reg
