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
    s.replace(QChar(0x0218), QChar(0x015E));
    s.replace(QChar(0x0219), QChar(0x015F));
    return s;
}

struct RegulaAnexa {
    const char* column;
    QStringList values;
    data::Table model::Tdm::*table;
    const char* text;
};

}  // namespace

QString domiciliu(data::DataSet& elev, int which)
{
    const QByteArray n = QByteArray::number(which);
    auto f = [&](const char* base) { return campText(elev, (QByteArray(base) + n).constData()); };
    if (!campBool(elev, (QByteArray("dom") + n).constData())) return {};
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

void numeroteazaAniiTipariti(Tmatricol& f)
{
    data::Table& ani = f.dm().t_matricol_a;
    if (!ani.active()) return;
    // Rows held by their stored numbers would leave the selection if they
    // were numbered again: they keep them.
    if (!f.doarVizualizare() && !aniDupaNumar(ani)) numeroteazaAnii(ani);
    ani.first();
}

void dimensiuniAni(printing::TemplateMemos& m, data::DataSet& diverse)
{
    static const std::pair<const char*, const char*> kSizes[] = {
        {"scoala", "dim scoala"}, {"pagina", "dim nr"}, {"matricol", "dim nr"},      {"volum", "dim nr"},
        {"clasa", "dim an"},      {"forma", "dim forma"}, {"an", "dim an scolar"}, {"profilulet", "dim spec"}};
    for (const auto& [item, setting] : kSizes) m.font_size(QString::fromLatin1(item), campNumar(diverse, setting));
}

void antetScoala(printing::TemplateMemos& m, data::DataSet& diverse)
{
    m.text(QStringLiteral("minister"), campText(diverse, "minister"));
    m.text(QStringLiteral("inspectorat"), inspectorat(campText(diverse, "loc scoala"), campText(diverse, "jud scoala")));
    if (campBool(diverse, "jud")) m.visible_da(QStringLiteral("inspectorat"));
    m.text(QStringLiteral("scoala1"), scoala_noastra);
    m.text(QStringLiteral("localitatea1"), campText(diverse, "loc scoala"));
}

QString numeElev(model::Tdm& dm)
{
    data::Table& elev = dm.t_elevi;
    QString nume = campText(elev, "nume") + QLatin1Char(' ');
    if (campBool(dm.t_diversebis, "it_da_nu")) nume += campText(elev, "it") + QLatin1Char(' ');
    return nume + campText(elev, "pren");
}

void casuteCodScoala(printing::TemplateMemos& m, data::DataSet& diverse)
{
    if (campBool(diverse, "cif_da_nu")) {
        const QStringList boxes = casuteDreapta(campText(diverse, "cif"), 10);
        for (int k = 1; k <= 10; ++k) m.text(QStringLiteral("ci%1").arg(k), boxes[k - 1]);
        for (int k = 1; k <= 9; ++k) m.visible_nu(QStringLiteral("s%1").arg(k));
    } else {
        m.text(QStringLiteral("cif_sirues"), QStringLiteral("Codul SIRUES:"));
        const QStringList boxes = casuteStanga(campText(diverse, "sirues"), 9);
        for (int k = 1; k <= 9; ++k) m.text(QStringLiteral("s%1").arg(k), boxes[k - 1]);
        for (int k = 1; k <= 10; ++k) m.visible_nu(QStringLiteral("ci%1").arg(k));
    }
}

void casuteCnp(printing::TemplateMemos& m, data::DataSet& elev)
{
    const bool faraCnp = campText(elev, "cnpdanu") == QLatin1String("NU");
    const QStringList cnp = casuteStanga(faraCnp ? QString() : campText(elev, "cnp"), 13);
    for (int k = 1; k <= 13; ++k) m.text(QStringLiteral("c%1").arg(k), cnp[k - 1]);
}

QDate dataFoaie(data::DataSet& elev)
{
    if (!elev.active() || elev.isEmpty()) return {};
    data::Field* d = elev.findField(QStringLiteral("data_fm"));
    return d && !d->isNull() ? d->asDateTime().date() : QDate();
}

QString dataInLitere(const QString& dataNastere)
{
    static const char* const kLuni[] = {"IANUARIE", "FEBRUARIE", "MARTIE",     "APRILIE",   "MAI",       "IUNIE",
                                        "IULIE",    "AUGUST",    "SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE"};
    const QString zi = dataNastere.mid(0, 2), luna = dataNastere.mid(3, 2), an = dataNastere.mid(6, 4);
    bool ok = false;
    const int day = zi.trimmed().toInt(&ok);
    if (!ok) throw data::DataError(QStringLiteral("Data naşterii „%1” nu începe cu ziua.").arg(dataNastere));
    QString month = luna;
    for (int m = 1; m <= 12; ++m)
        if (luna == QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))) month = QString::fromLatin1(kLuni[m - 1]);
    // Below 10 only the day's second character prints ("05" as "5").
    const QString dayText = day < 10 ? zi.mid(1, 1) : zi;
    return dayText + QLatin1Char(' ') + month + QLatin1Char(' ') + an;
}

QString inspectorat(const QString& locScoala, const QString& judScoala)
{
    if (cedilla(locScoala) == QStringLiteral("BUCUREŞTI"))
        return QStringLiteral("INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI");
    return QStringLiteral("INSPECTORATUL ŞCOLAR JUDEŢEAN ") + judScoala;
}

QStringList casuteDreapta(const QString& code, int boxes)
{
    QStringList out;
    const int l = int(code.size());
    for (int k = 1; k <= boxes; ++k) {
        const int at = l - boxes + k;
        out << (at < 1 ? QStringLiteral("-") : code.mid(at - 1, 1));
    }
    return out;
}

QStringList casuteStanga(const QString& code, int boxes)
{
    QStringList out;
    for (int k = 0; k < boxes; ++k) out << code.mid(k, 1);
    return out;
}

QString randNumar(const QString& nr, const QDate& data)
{
    return QStringLiteral("Nr. ") + (nr.isEmpty() ? QStringLiteral("______") : nr) + QStringLiteral(" din ") +
           (data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("_______________"));
}

const QStringList& tipuriFoaie()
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

QString antetProfil(const QString& tip)
{
    // The first three types are of the primary and lower-secondary years.
    const int i = int(tipuriFoaie().indexOf(tip));
    if (i < 0) return {};
    return i < 3 ? QStringLiteral("Observaţii") : QStringLiteral("Filieră/Profil/Specializare/Calificare profesională");
}

void ActMatricolFata_FR(report::Layout& tpl, Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    printing::TemplateMemos m(tpl);
    data::Table& elev = dm.t_elevi;
    data::Table& extra = dm.t_elevi1;
    data::Table& diverse = dm.t_diverse;

    // 1. The printed years numbered 1, 2, 3 ….
    numeroteazaAniiTipariti(f);

    // 2. Font sizes.
    m.font_size(QStringLiteral("continuare"), campNumar(diverse, "dim scoala"));
    dimensiuniAni(m, diverse);
    m.font_size(QStringLiteral("dom_elev"), campNumar(extra, "dim_dom_elev"));
    m.font_size(QStringLiteral("dom_parinti"), campNumar(extra, "dim_dom_parinti"));

    // 3-5. Ministry, inspectorate, our school.
    antetScoala(m, diverse);

    // 6-7. The name and both addresses.
    m.text(QStringLiteral("nume1"), numeElev(dm));
    m.text(QStringLiteral("domiciliu1"), domiciliu(elev, 1));
    m.text(QStringLiteral("domiciliu2"), domiciliu(elev, 2));

    // 8. The school's fiscal code or its SIRUES code, a character a box.
    casuteCodScoala(m, diverse);

    // 9. Birth date in words and birthplace.
    QString locul = dataInLitere(campText(elev, "data nastere")) + QStringLiteral("    ") + campText(elev, "loc nastere");
    if (const QString jud = campText(elev, "jud nastere"); !jud.isEmpty()) locul += QStringLiteral(",  ") + jud;
    m.text(QStringLiteral("data_locul"), locul);

    // 10. The personal numeric code, a digit a box.
    casuteCnp(m, elev);

    // 11. Number and date of the register sheet.
    m.text(QStringLiteral("nr"), randNumar(campText(extra, "nr_matr"), dataFoaie(elev)));

    // 12. The annex line, by the student's memberships: a later rule wins.
    if (!campBool(diverse, "anexa fm")) {
        m.text(QStringLiteral("anexa_la"), QString());
    } else {
        static const RegulaAnexa kReguli[] = {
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
        for (const RegulaAnexa& r : kReguli) {
            if (!r.values.contains(campText(elev, r.column))) continue;
            data::Table& doc = dm.*r.table;
            const bool opened = !doc.active();
            if (opened) doc.open();
            QString serie = campText(doc, "Serie diploma"), numar = campText(doc, "nr diploma");
            if (opened) doc.close();
            if (serie.isEmpty()) serie = QStringLiteral("____");
            if (numar.isEmpty()) numar = QStringLiteral("____________");
            m.text(QStringLiteral("anexa_la"), QString::fromUtf8(r.text) + serie + QStringLiteral("  Nr.  ") + numar);
        }
    }

    // 13. The type line and the heading of the profile column, over the
    // table and over its rows that go on to the next page.
    const QString tip = campText(diverse, "tip fm");
    m.text(QStringLiteral("pentru"), tip);
    if (const QString antet = antetProfil(tip); !antet.isEmpty())
        for (const QString& head : {QStringLiteral("profilul"), QStringLiteral("cap_profil")}) {
            m.text(head, antet);
            // "Filieră/Profil/Specializare/Calificare" has no blank to break
            // at: in a narrow head it takes the size at which it stays whole.
            m.fit(head, 6);
        }

    // 14. The continuation under the head of the school years' table.
    if (const QString cont = campText(extra, "continuare"); !cont.isEmpty()) {
        m.text(QStringLiteral("cont_antet"), cont);
        if (report::Band* b = tpl.band(QStringLiteral("Child4"))) b->visible = true;
    }
}

}  // namespace vel::reg
