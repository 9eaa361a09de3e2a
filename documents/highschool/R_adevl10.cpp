/*
 * Builds two attestation pages by writing text straight into the named items of a ready layout.
 * Both fills go the same way: open the settings, put the layout into the result, then copy values
 * from the settings record and the student's row, the second model also from the certificate and
 * class rows. The first model gathers the student's data into one composed sentence, while the
 * second spreads them over separate items and single-character boxes. Rows are read where the
 * cursors stand, so the student has to be current before either fill is called.
 */
#include "R_adevl10.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/fill.h"

namespace vel::documents::highschool {

namespace {

using printing::fields::text;
using printing::fields::flag;

// Both fills call this before their first read, so they work whether or not a window already has
// the settings open. A table that is already open is left alone. The student, class and
// certificate tables are not opened here.
void openSettings(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis})
        if (!t->active()) t->open();
}

// Character k (from 1) of a code after a blank, as the code boxes print it;
// past the code's end the blank alone.
QString boxText(const QString& code, int k) { return QLatin1Char(' ') + code.mid(k - 1, 1); }

// Left without closing punctuation, since the second model adds a comma or a full stop depending
// on whether a purpose follows.
const QString kRequest = QStringLiteral("Prezenta adeverinţă se eliberează la cererea ______________________________________");

}  // namespace

report::Layout Tadevl10() { return printing::documentLayout(QStringLiteral("highschool"), QStringLiteral("Tadevl10")); }

report::Layout Tadevl102()
{
    return printing::documentLayout(QStringLiteral("highschool"), QStringLiteral("Tadevl102"));
}

QString adevL10Paragraph(const QString& sex, const QString& name, const QString& cnp, const QString& birthDate,
                         const QString& birthPlace, const QString& birthCounty, const QString& father,
                         const QString& mother, const QString& graduationYear)
{
    const bool male = sex == QLatin1String("M");
    // Picks the form for the student's sex. The blanks belong to the pieces: "elevul " brings its
    // own because the name follows at once, while "fiul" has none because " lui " begins with one.
    // For "F" the sentence ends in "absolventă a ciclului inferior al liceului în anul" and the
    // year.
    auto word = [male](const char* m, const char* f) { return QString::fromUtf8(male ? m : f); };
    // Every piece is printed, an empty datum leaving its place empty.
    return QStringLiteral("        Prin prezenta, se adevereşte că ") + word("elevul ", "eleva ") + name +
           QStringLiteral(", ") + QStringLiteral("având C.N.P. ") + cnp + QStringLiteral(", ") +
           word("născut", "născută") + QStringLiteral(" la data de ") + birthDate + QStringLiteral(", ") +
           QStringLiteral("în localitatea ") + birthPlace + QStringLiteral(", ") + QStringLiteral("judeţul ") +
           birthCounty + QStringLiteral(", ") + word("fiul", "fiica") + QStringLiteral(" lui ") + father +
           QStringLiteral(" şi ") + word("al ", "a ") + mother + QStringLiteral(", este ") +
           word("absolvent al", "absolventă a") + QStringLiteral(" ciclului inferior al liceului în anul ") +
           graduationYear + QStringLiteral(".");
}

printing::FillResult CreareAdevL10(model::Tdm& dm, const QString& ourSchool)
{
    openSettings(dm);
    printing::FillResult r;
    // The result owns the layout and l only refers to it, so whatever is written through l leaves
    // with r.
    r.layout = std::make_unique<report::Layout>(Tadevl10());
    report::Layout& l = *r.layout;
    data::DataSet& s = dm.t_diverse;
    data::DataSet& e = dm.t_elevi;
    l.at(QStringLiteral("QRLabel1")).text = text(s, "minister");
    l.at(QStringLiteral("scoala")).text = ourSchool;
    l.at(QStringLiteral("loc")).text = text(s, "loc scoala") + QStringLiteral(", ") + text(s, "jud scoala");
    l.at(QStringLiteral("adresa")).text = text(s, "Adr scoala");
    l.at(QStringLiteral("sirues")).text = text(s, "sirues");
    l.at(QStringLiteral("tel")).text = text(s, "Tel");
    // The year here is "an abs" of the student's row; the second model takes its year from the
    // certificate row instead.
    l.at(QStringLiteral("text1")).text =
        adevL10Paragraph(text(e, "sex"), text(e, "nume elev"), text(e, "cnp"), text(e, "data nastere"),
                         text(e, "loc nastere"), text(e, "jud nastere"), text(e, "tata"), text(e, "mama"),
                         text(e, "an abs"));
    l.at(QStringLiteral("text2")).text = QStringLiteral(
        "        Se eliberează prezenta spre a-i servi la depunerea dosarului pentru continuarea studiilor în ciclul "
        "superior al liceului.");
    return r;
}

printing::FillResult CreareAdevL10_2(model::Tdm& dm, const QString& ourSchool)
{
    openSettings(dm);
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadevl102());
    report::Layout& l = *r.layout;
    data::DataSet& s = dm.t_diverse;
    data::DataSet& e = dm.t_elevi;
    // The certificate row supplies the number, date, level, year, examination and purpose; the
    // name, CNP and birth data still come from the student's row.
    data::DataSet& doc = dm.t_l10;
    auto set = [&l](const QString& name, const QString& value) { l.at(name).text = value; };

    set(QStringLiteral("minister"), text(s, "minister"));
    const QString nr = text(doc, "nr adev2"), date = text(doc, "data adev2");
    set(QStringLiteral("QRLabel21"), printing::attestationNumberLine(nr, date));
    set(QStringLiteral("scoala"), ourSchool);
    set(QStringLiteral("director"), text(s, "director"));
    set(QStringLiteral("secretar"), text(s, "secretar"));

    // One code row prints: the fiscal code after "CIF:", or the school code.
    const bool cif = flag(s, "cif_da_nu");
    report::Item& caption = l.at(QStringLiteral("QRLabel13"));
    if (cif) {
        // Only this branch sets the alignment; for the SIRUES code the caption keeps the one the
        // layout gives it.
        caption.align = report::HAlign::Right;
        caption.text = QStringLiteral("CIF:");
    } else {
        caption.text = QStringLiteral("Codul SIRUES:");
    }
    // Both codes are written to their boxes in either case, and enabled alone decides which row
    // shows. The characters start at the first box: with "12345678", ci3 gets " 3", ci8 gets " 8",
    // and ci9 and ci10 get the blank alone. Characters after the tenth have no box.
    const QString fiscal = text(s, "cif"), sirues = text(s, "Sirues");
    for (int k = 1; k <= 10; ++k) {
        report::Item& box = l.at(QStringLiteral("ci%1").arg(k));
        box.text = boxText(fiscal, k);
        box.enabled = cif;
    }
    // The condition is the reverse of the one above, so exactly one of the two rows is enabled.
    for (int k = 1; k <= 9; ++k) {
        report::Item& box = l.at(QStringLiteral("s%1").arg(k));
        box.text = boxText(sirues, k);
        box.enabled = !cif;
    }

    const QString cnp = text(e, "cnp");
    // No blank goes before the character here, unlike the code boxes. A CNP shorter than 13
    // characters leaves the last boxes empty, since mid() past the end gives an empty string.
    for (int k = 1; k <= 13; ++k) set(QStringLiteral("c%1").arg(k), cnp.mid(k - 1, 1));
    set(QStringLiteral("nume"), text(e, "nume elev"));
    set(QStringLiteral("nascut"), text(e, "sex") == QLatin1String("M") ? QString() : QStringLiteral("ă"));
    set(QStringLiteral("loc_n"), text(e, "loc nastere") + QStringLiteral(", ") + text(e, "jud nastere"));
    set(QStringLiteral("data_n"), text(e, "data nastere"));
    set(QStringLiteral("liceal"), text(doc, "invatamant"));
    set(QStringLiteral("spec"), text(dm.t_clase, "specializare"));
    set(QStringLiteral("scoala1"), ourSchool);
    set(QStringLiteral("loc"), text(s, "loc scoala"));
    set(QStringLiteral("jud"), text(s, "jud scoala"));
    set(QStringLiteral("an_abs"), text(doc, "an abs"));
    set(QStringLiteral("examen"), text(doc, "examen"));
    set(QStringLiteral("absolvire"), text(doc, "data absolvire"));
    set(QStringLiteral("cererea"), text(doc, "cererea"));

    // One flag rules both the purpose item and the end of the request line. When set, the line
    // ends in a comma and the purpose follows; otherwise it ends in a full stop and the purpose,
    // though filled in, is disabled.
    const bool purpose = flag(doc, "opt_adev_l102");
    report::Item& pentru = l.at(QStringLiteral("pentru"));
    pentru.text = text(doc, "servi2");
    pentru.enabled = purpose;
    set(QStringLiteral("text3"), kRequest + (purpose ? QStringLiteral(",") : QStringLiteral(".")));
    set(QStringLiteral("secr"), flag(s, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,"));
    return r;
}

}  // namespace vel::documents::highschool
