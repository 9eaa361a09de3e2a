/*
 * Fills the two attestations of a qualification level by writing texts from the current rows into
 * named objects of a layout. Both fills open the tables, load the level's design, resolve the
 * issuing school once and share its code and signatures; the first completes its page, the second
 * stops at the frame. Callers add the second one's paragraph, for which attestationStudentText
 * gives the opening, and can ask unsetAttestationMarks beforehand what is still blank. A school
 * lookup moves dm.t_scoli, so a value read straight from that table belongs right after its own
 * lookup.
 */
#include "documents/qualification/attestations.h"

#include "datamodel/M_dm.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/fill.h"
#include "printing/missing_data.h"
#include "printing/text_helpers.h"

namespace vel::qualification {

using printing::fields::flag;
using printing::fields::text;

namespace {

QString settingText(model::Tdm& dm, const char* field) { return text(dm.t_diverse, field); }

// Spreads a code over boxes named prefix1 to prefixN, one character in each. With count 3 and the
// code "12" the boxes get "1", "2" and an empty text; characters beyond count are left out. Short
// codes blank the remaining boxes, so no sample text of the design stays in them.
void writeBoxes(report::Layout& l, const char* prefix, int count, const QString& code)
{
    for (int k = 1; k <= count; ++k)
        l.at(QString::fromLatin1(prefix) + QString::number(k)).text = k <= code.size() ? QString(code[k - 1]) : QString();
}

}  // namespace

IssuingSchool issuingSchool(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool)
{
    // toLongLong gives 0 for an empty or unreadable text too, so a row without a code takes the
    // branch of our own school.
    const qint64 code = text(*level.row, "cod scoala absolvita").toLongLong();
    // The name is the caller's argument; locality, code and signatories come from the settings
    // record.
    if (code == 0)
        return {ourSchool, settingText(dm, "loc scoala"), settingText(dm, level.fiscalCode ? "cif" : "sirues"),
                settingText(dm, "director"), settingText(dm, "secretar")};
    // The result carries no SIRUES code or secretary, so these two are read from the schools table
    // itself. That is why the not-found return has to come first: without a match the table's
    // current row is not the wanted school's.
    const printing::School s = schoolOfRow(dm, *level.row, "cod scoala absolvita", ourSchool);
    if (!s.found) return {};
    // The lookup leaves the schools table on the school's row.
    return {s.name, s.locality, level.fiscalCode ? s.fiscalCode : text(dm.t_scoli, "sirues"), s.director,
            text(dm.t_scoli, "secretar")};
}

// Only an exact "M" gives the masculine form; a blank sex falls through to the feminine ones,
// where alone the marriage flag counts. The trailing blank is part of the text, since the name is
// appended directly.
QString attestationHonorific(const QString& sex, bool married)
{
    if (sex == QLatin1String("M")) return QStringLiteral("domnul ");
    return married ? QStringLiteral("doamna ") : QStringLiteral("domnişoara ");
}

QString attestationStudentText(data::DataSet& student)
{
    // The same exact test as in attestationHonorific, so "domnul" goes with "născut" and both
    // feminine forms with "născută".
    const bool male = text(student, "sex") == QLatin1String("M");
    return QStringLiteral("Prin prezenta se adevereşte că ") +
           attestationHonorific(text(student, "sex"), flag(student, "cas")) + text(student, "nume elev") +
           QStringLiteral(", născut") + (male ? QString() : QStringLiteral("ă")) + QStringLiteral(" la data de ") +
           text(student, "data nastere") + QStringLiteral(", în localitatea ") + text(student, "loc nastere") +
           QStringLiteral(", judeţul ") + text(student, "jud nastere") + QStringLiteral(", având CNP ") +
           text(student, "cnp");
}

QString unsetAttestationMarks(data::DataSet& row, int tests)
{
    printing::MissingFields missing;
    // A test without a name is skipped. With tests = 2 and only "nume proba1" filled, "nota
    // proba1" is checked and "nota proba2" is not.
    for (int k = 1; k <= tests; ++k)
        if (!text(row, QStringLiteral("nume proba%1").arg(k).toLatin1().constData()).isEmpty())
            printing::requireValue(missing, row, QStringLiteral("nota proba%1").arg(k),
                                   QStringLiteral("NOTA PROBA %1").arg(k));
    // The average is checked whatever the tests gave, even with tests = 0.
    printing::requireValue(missing, row, QStringLiteral("media"), QStringLiteral("MEDIA"));
    return missing.text();
}

namespace {

// Both designs must have the objects "scoala", "director", "secretar" and "secr", as both fills
// come through here.
void writeSignatures(model::Tdm& dm, report::Layout& l, const IssuingSchool& issuing)
{
    l.at(QStringLiteral("scoala")).text = issuing.name + QLatin1Char(' ') + issuing.locality;
    l.at(QStringLiteral("director")).text = issuing.director;
    l.at(QStringLiteral("secretar")).text = issuing.secretary;
    l.at(QStringLiteral("secr")).text =
        flag(dm.t_diverse, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,");
}

}  // namespace

printing::FillResult fillAttestation1(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool)
{
    openForCal3Fill(dm);
    printing::FillResult r;
    // The result owns the layout on the heap, so the reference l stays good while r is filled and
    // the layout is handed on with r.
    r.layout = std::make_unique<report::Layout>(level.layout1());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &student = dm.t_elevi, &row = *level.row;

    set("minister", settingText(dm, "minister"));
    set("QRLabel21", printing::attestationNumberLine(text(row, "nr adev1"), text(row, "data adev1")));
    const IssuingSchool issuing = issuingSchool(dm, level, ourSchool);
    writeSignatures(dm, l, issuing);
    writeBoxes(l, "s", level.codeBoxes, issuing.code);
    writeBoxes(l, "c", 13, text(student, "cnp"));

    set("nume", text(student, "nume elev"));
    set("nascut", text(student, "sex") == QLatin1String("M") ? QString() : QStringLiteral("ă"));
    set("loc_n", text(student, "loc nastere") + QStringLiteral(", ") + text(student, "jud nastere"));
    set("data_n", text(student, "data nastere"));
    set("liceal", text(row, "invatamant"));
    set("spec", printing::tradeOf(student, dm.t_meserii2).name);
    // Looks up the same code as issuingSchool did, because IssuingSchool keeps no county and "jud"
    // needs one.
    const printing::School graduated = schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    set("scoala1", graduated.name);
    set("loc", graduated.locality);
    set("jud", graduated.county);
    set("an_abs", text(row, "an abs"));
    set("examen", text(row, "examen"));
    set("absolvire", text(row, "data abs"));
    set("cererea", text(row, "cererea"));
    set("pentru", text(row, "servi1"));

    const printing::Settings settings(&dm.t_diverse, &dm.t_diversebis);
    // Without a stored size the optional is empty and the trade keeps the size of the design.
    if (const auto size = settings.bisFontSize(QString::fromLatin1(level.tradeFontSize)))
        l.at(QStringLiteral("spec")).font.size = *size;
    return r;
}

printing::FillResult fillAttestation2Frame(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool)
{
    openForCal3Fill(dm);
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(level.layout2());
    report::Layout& l = *r.layout;
    data::DataSet& row = *level.row;
    l.at(QStringLiteral("minister")).text = settingText(dm, "minister");
    l.at(QStringLiteral("adresa")).text = settingText(dm, "adr scoala");
    l.at(QStringLiteral("QRLabel21")).text = printing::attestationNumberLine(text(row, "nr adev2"), text(row, "data adev2"));
    const IssuingSchool issuing = issuingSchool(dm, level, ourSchool);
    // The label hangs on the same switch that chose the code in issuingSchool; the two have to
    // change together.
    l.at(QStringLiteral("sirues")).text = (level.fiscalCode ? QStringLiteral("CIF  ") : QStringLiteral("COD SIRUES  ")) + issuing.code;
    writeSignatures(dm, l, issuing);
    l.at(QStringLiteral("text1")).text =
        QStringLiteral("Prezenta adeverinţă se eliberează la cerere spre a-i servi la ") + text(row, "servi2") +
        QStringLiteral(", până la eliberarea Certificatului de competenţe profesionale, dar nu mai târziu de maximum "
                       "12 luni de la data eliberării adeverinţei.");
    return r;
}

}  // namespace vel::qualification
