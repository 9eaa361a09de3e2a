/*
 * Fills the pass attestation of the German special session, whose results table has numbered cells
 * instead of named ones. CreareAdevGoethe opens the tables, writes the heading and paragraphs from
 * the settings, the student's row and the two schools found by code, then places the marks, with
 * the order of mathematics and history decided by the class profile. Marks pass through floatOf
 * and goetheMark, which drop the decimals of whole marks. The note on checking the data joins the
 * address from resultsSiteSetting with the exam year.
 */
#include "R_adev_goethe.h"

#include <QSettings>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "platform/os/paths.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/text_rules.h"

namespace vel::documents::baccalaureate {

using detail::flag;
using detail::text;

namespace {

// A closed table, an empty one and a null field all give 0, so a missing mark reaches goetheMark
// just as a stored 0 does.
double floatOf(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return 0;
    data::Field& f = ds.fieldByName(QString::fromUtf8(field));
    return f.isNull() ? 0 : f.asFloat();
}

// Places are compared as typed, but with either spelling of ş and ţ.
bool isBucharest(const QString& place) { return printing::sameRo(place, QStringLiteral("BUCUREŞTI")); }

}  // namespace

report::Layout Tadev_goethe()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tadev_goethe"));
}

QString resultsSiteSetting(const QString& installationRoot)
{
    const QString path = os::resolveCaseInsensitive(installationRoot, QStringLiteral("bacalaureat.ini"));
    QString site = QSettings(path, QSettings::IniFormat).value(QStringLiteral("rezultate/adresa")).toString().trimmed();
    if (site.isEmpty()) site = QStringLiteral("http://bacalaureat.edu.ro/");
    // The exam year and a closing slash are appended directly to this address in "obs". Without
    // the slash ensured here, 2026 would run into the last part of the address.
    if (!site.endsWith(QLatin1Char('/'))) site += QLatin1Char('/');
    return site;
}

// The test works on whole hundredths, which avoids comparing doubles. 9.00 is 900 and prints "9";
// 9.50 is 950, leaves 50, and keeps the usual text of the mark. A 0 also divides evenly but lies
// below 100, so it takes the usual text too.
QString goetheMark(double value)
{
    const printing::Mark m = printing::Mark::fromDouble(value);
    if (m.hundredths() % 100 == 0 && m.hundredths() >= 100 && m.hundredths() <= 1000)
        return QString::number(m.hundredths() / 100);
    return m.text();
}

printing::FillResult CreareAdevGoethe(model::Tdm& dm, const AdevGoetheContext& c)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadev_goethe());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    // Cell numbers are the layout's own: index 5 is the item "cell5". They do not follow the order
    // in which the cells are filled.
    auto cell = [&](int index, const QString& t) { l.at(QStringLiteral("cell%1").arg(index)).text = t; };
    data::DataSet &settings = dm.t_diverse, &s = dm.t_elevi, &bac = dm.t_bac, &cls = dm.t_clase;
    detail::openForFill(dm);

    set("sirues", QStringLiteral("COD SIRUES / COD FISCAL: ") + text(settings, "sirues") + QStringLiteral(" / ") +
                      text(settings, "cif"));
    set("scoala", QStringLiteral("UNITATEA DE ÎNVĂŢĂMÂNT: ") + c.ourSchool);
    set("director", text(settings, "director"));
    set("secretar", text(settings, "secretar"));
    // Our own school's place shapes "loc", while "jud" below follows the school the student
    // graduated from, so the two can name different places.
    const QString ourPlace = text(settings, "loc scoala");
    set("loc", isBucharest(ourPlace)
                   ? QStringLiteral("LOCALITATEA: BUCUREŞTI, ") + text(settings, "jud scoala")
                   : QStringLiteral("LOCALITATEA: ") + ourPlace);
    // The same school is used again in the opening paragraph, which keeps the heading and the text
    // in agreement.
    const detail::SchoolPlace graduated =
        detail::schoolPlace(dm, detail::number(bac, "Cod scoala absolvita"), c.ourSchool, c.ourSchoolGenitive);
    set("jud", isBucharest(graduated.locality) ? QStringLiteral("JUDEŢUL: MUNICIPIUL BUCUREŞTI")
                                               : QStringLiteral("JUDEŢUL: ") + graduated.county);
    set("isj", text(settings, "inspectorat"));
    set("nr", detail::passAttestationNumber(bac));

    set("text", detail::passAttestationOpening(s, bac, graduated) + QStringLiteral("SPECIALĂ ") + text(bac, "an examen") +
                    QStringLiteral(", cu următoarele rezultate:"));

    // The locality is always that of the row's exam school code, even when the context supplies
    // the name printed before it.
    const detail::SchoolPlace exam =
        detail::schoolPlace(dm, detail::number(bac, "Cod scoala examen"), c.ourSchool, c.ourSchoolGenitive);
    set("text1", QStringLiteral("Datele au fost verificate şi sunt în concordanţă cu cele înscrise în catalogul de "
                                "examen al Comisiei de examen de la ") +
                     c.examSchool.value_or(exam.name) + QLatin1Char(' ') + exam.locality +
                     QStringLiteral(".\nPrezenta adeverinţă se eliberează la cerere spre a-i servi la ") +
                     text(bac, "servi1") +
                     QStringLiteral(", până la eliberarea diplomei de bacalaureat, dar nu mai târziu de maximum 12 "
                                    "luni de la data eliberării adeverinţei."));
    set("obs", QStringLiteral("* datele pot fi verificate accesând ") + c.resultsSite + text(bac, "an examen") +
                   QLatin1Char('/'));

    // The profile's mandatory discipline, then the chosen one: mathematics
    // ("nota materna oral nr") for the real profiles, history ("nota materna
    // scris") for every other.
    const QString profile = text(cls, "profil");
    // The profile must match one of the two texts exactly; any other, an empty one included, puts
    // history first.
    const bool real = profile == QLatin1String("REAL") || profile == QLatin1String("REAL SPECIAL");
    const QString maths = QStringLiteral("Matematică"), history = QStringLiteral("Istorie");
    // Both marks are read whatever the profile, since both disciplines print; only their places
    // change.
    const QString mathsMark = goetheMark(floatOf(bac, "nota materna oral nr")),
                  historyMark = goetheMark(floatOf(bac, "nota materna scris"));
    // Cell 22 goes with mark cell 5, and 23 with 6, so these four lines must change together. For
    // REAL with mathematics 9 and history 8, cells 22 and 5 hold "Matematică" and "9", cells 23
    // and 6 "Istorie" and "8"; for other profiles the pairs trade places.
    cell(22, real ? maths : history);
    cell(23, real ? history : maths);
    cell(5, real ? mathsMark : historyMark);
    cell(6, real ? historyMark : mathsMark);
    cell(1, goetheMark(floatOf(bac, "nota rom oral nr")));
    cell(3, goetheMark(floatOf(bac, "nota rom scris")));
    // Cell 4, like cell 21 below, is emptied on purpose so that no text from the layout prints
    // there.
    cell(4, QString());
    cell(8, goetheMark(floatOf(bac, "media bac")));
    const QString romReal = text(s, "rom real");
    // Without "rom real" the subject cell stays blank, though the Romanian marks in cells 1 and 3
    // are written all the same.
    cell(19, romReal.isEmpty() ? QString() : QStringLiteral("Limba română (") + romReal + QLatin1Char(')'));
    cell(20, QStringLiteral("Limba germană"));
    cell(21, QString());
    set("VRLabel3", flag(settings, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,"));
    return r;
}

}  // namespace vel::documents::baccalaureate
