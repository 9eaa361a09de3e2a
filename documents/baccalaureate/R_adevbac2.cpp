/*
 * Fills attestation 2 from the current student, exam, class and settings rows. Almost everything
 * about the school hangs on one value, the code of the school graduated: zero means our school,
 * read from the settings, any other code is looked up in the schools table. That choice is made
 * once and then followed by the heading, the signatories, the code boxes and the lines on the
 * studies, so that they all speak of the same school. The layout holds two rows of code boxes, and
 * the row not used is switched off.
 */
#include "R_adevbac2.h"

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::baccalaureate {

namespace {

using detail::flag;
using detail::text;


// Copies of one schools row, which stay usable when the table moves on. A fresh object has all
// texts empty.
struct School {
    QString sirues, name, locality, county, director, secretary, cif;
};

// The schools table from its first row to the school with that code; it is
// left on that row. A code no row has gives an empty school.
School schoolOf(data::DataSet& schools, qint64 code)
{
    School s;
    if (!schools.active()) schools.open();
    // Rows are visited in table order, which moves the table's current row for everyone who shares
    // it; with no match it ends past the last row.
    for (schools.first(); !schools.eof(); schools.next()) {
        if (schools.fieldByName(QStringLiteral("cod")).asInteger() != code) continue;
        // The values go in by position, so their order has to be that of the struct's members. All
        // are strings, and a swapped pair would still compile.
        s = {text(schools, "sirues"), text(schools, "nume scoala"), text(schools, "loc scoala"),
             text(schools, "jud scoala"), text(schools, "director"), text(schools, "secretar"), text(schools, "cif")};
        // Leaves before next(), which keeps the table on the match; with duplicate codes the first
        // row wins.
        break;
    }
    return s;
}

}  // namespace

report::Layout Tadevbac2()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tadevbac2"));
}

printing::FillResult CreareAdevBac2(model::Tdm& dm, const QString& ourSchool)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadevbac2());
    report::Layout& l = *r.layout;
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    data::DataSet &settings = dm.t_diverse, &student = dm.t_elevi, &bac = dm.t_bac;
    if (!settings.active()) settings.open();

    const bool male = text(student, "sex") == QLatin1String("M");
    const QString codeText = text(bac, "cod scoala absolvita");
    // An empty or non-numeric text converts to 0 and so selects our own school.
    const qint64 code = codeText.toLongLong();

    set(QStringLiteral("minister"), text(settings, "minister"));
    const QString nr = text(bac, "nr adev2"), date = text(bac, "data adev2");
    set(QStringLiteral("QRLabel21"), printing::attestationNumberLine(nr, date));

    // The issuing school with its code and signatories.
    QString sirues;
    School other;
    if (code != 0) {
        // Looked up once and kept, because the code boxes and the school lines further down need
        // the same row.
        other = schoolOf(dm.t_scoli, code);
        sirues = other.sirues;
        set(QStringLiteral("scoala"), other.name + QLatin1Char(' ') + other.locality);
        set(QStringLiteral("director"), other.director);
        set(QStringLiteral("secretar"), other.secretary);
    } else {
        sirues = text(settings, "Sirues");
        set(QStringLiteral("scoala"), ourSchool);
        set(QStringLiteral("director"), text(settings, "director"));
        set(QStringLiteral("secretar"), text(settings, "secretar"));
    }

    // The code boxes: our fiscal code right-aligned in ten boxes (dashes in
    // the empty ones), or the SIRUES code from the first box.
    for (int k = 1; k <= 5; ++k) l.at(QStringLiteral("linia%1").arg(k)).enabled = false;
    // The record is tested before its field is read; without one the SIRUES boxes are used.
    if (settings.active() && !settings.isEmpty() && settings.fieldByName(QStringLiteral("cif_da_nu")).asBoolean()) {
        report::Item& caption = l.at(QStringLiteral("QRLabel13"));
        caption.text = QStringLiteral("CIF:");
        caption.align = report::HAlign::Right;
        // The code of the school named on the attestation, never ours beside
        // another school's name.
        const QString cif = code != 0 ? other.cif : text(settings, "cif");
        const int n = int(cif.size());
        for (int k = 1; k <= 10; ++k) {
            // Position in the code, counted from 1, that falls into box k. With 8 characters box 1
            // gives -1 and box 2 gives 0, both empty, box 3 shows the first character and box 10
            // the eighth. With 12 characters box 1 shows the third, and the first two are not
            // printed.
            const int at = n - 10 + k;
            report::Item& box = l.at(QStringLiteral("ci%1").arg(k));
            if (at >= 1) box.text = QLatin1Char(' ') + cif[at - 1];
            else if (k <= 5) {
                // An empty box among the first five gets its dash from the line item, switched off
                // above; from the sixth on, reached only by codes under five characters, the dash
                // is text.
                box.text.clear();
                l.at(QStringLiteral("linia%1").arg(k)).enabled = true;
            } else box.text = QStringLiteral(" -");
        }
        for (int k = 1; k <= 9; ++k) l.at(QStringLiteral("s%1").arg(k)).enabled = false;
    } else {
        set(QStringLiteral("QRLabel13"), QStringLiteral("Codul SIRUES:"));
        // Filled from the left: a short code leaves the last boxes blank, and characters after the
        // ninth are not printed.
        for (int k = 1; k <= 9; ++k)
            set(QStringLiteral("s%1").arg(k), QLatin1Char(' ') + (k <= sirues.size() ? QString(sirues[k - 1]) : QString()));
        for (int k = 1; k <= 10; ++k) l.at(QStringLiteral("ci%1").arg(k)).enabled = false;
    }

    const QString cnp = text(student, "cnp");
    // Every box is written, so a CNP shorter than 13 characters empties the remaining ones.
    for (int k = 1; k <= 13; ++k) set(QStringLiteral("c%1").arg(k), k <= cnp.size() ? QString(cnp[k - 1]) : QString());

    set(QStringLiteral("nume"), text(student, "nume elev"));
    set(QStringLiteral("nascut"), male ? QString() : QStringLiteral("ă"));
    set(QStringLiteral("loc_n"), text(student, "loc nastere") + QStringLiteral(", ") + text(student, "jud nastere"));
    set(QStringLiteral("data_n"), text(student, "data nastere"));
    set(QStringLiteral("liceal"), text(bac, "invatamant"));
    set(QStringLiteral("spec"), text(dm.t_clase, "specializare"));

    // The same test as for the heading. Here the locality has an item of its own, where the
    // heading joins it to the name.
    if (code != 0) {
        set(QStringLiteral("scoala1"), other.name);
        set(QStringLiteral("loc"), other.locality);
        set(QStringLiteral("jud"), other.county);
    } else {
        set(QStringLiteral("scoala1"), ourSchool);
        set(QStringLiteral("loc"), text(settings, "loc scoala"));
        set(QStringLiteral("jud"), text(settings, "jud scoala"));
    }
    set(QStringLiteral("an_abs"), text(student, "an abs"));
    set(QStringLiteral("examen"), text(student, "examen"));
    set(QStringLiteral("absolvire"), text(student, "data absolvire"));
    set(QStringLiteral("cererea"), text(student, "cererea"));
    set(QStringLiteral("pentru"), text(bac, "servi"));
    // Without a settings record the title falls back to the plain "SECRETAR,".
    const bool chief = settings.active() && !settings.isEmpty() && settings.fieldByName(QStringLiteral("secr")).asBoolean();
    set(QStringLiteral("secr"), chief ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,"));
    return r;
}

}  // namespace vel::documents::baccalaureate
