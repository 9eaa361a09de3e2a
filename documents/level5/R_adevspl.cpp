/*
 * Fills the two attestation layouts from the current rows of the data module. Each Creare function
 * first opens the data sets it reads, takes a fresh layout, then writes texts into items found by
 * name and returns the layout in a FillResult. The first attestation takes its heading from a
 * school looked up for the row and spreads that school's code over boxes through codeBoxes; the
 * second heads with our school and turns the marks into words through splAttestationMark. The item
 * names used here must exist in the designs, and the cursors must already stand on the student
 * wanted.
 */
#include "documents/level5/R_adevspl.h"

#include <QVariant>

#include "datamodel/M_dm.h"
#include "documents/qualification/attestations.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/text_helpers.h"

namespace vel::level5 {

using printing::fields::flag;
using printing::fields::text;

namespace {

// Where the fiscal code's label ends when it stands right-aligned before
// the boxes.
constexpr double kCifLabelRight = 25.7;

QString settingText(model::Tdm& dm, const char* field) { return text(dm.t_diverse, field); }

QString secretaryTitle(model::Tdm& dm)
{
    return flag(dm.t_diverse, "secr") ? QStringLiteral("SECRETAR ŞEF,") : QStringLiteral("SECRETAR,");
}

// The attestations on the family's row; the code boxes follow the setting.
qualification::AttestationLevel level5Attestations(model::Tdm& dm)
{
    // The settings record is read at this moment, so t_diverse has to be open before the call;
    // CreareAdevSpl2 therefore runs openForFill first.
    return {&dm.t_form, &Tadevspl2, &Tadevspl3, flag(dm.t_diverse, "cif_da_nu"), 10, "cal5_calif_adev1"};
}

// Runs before anything is read. The trades are opened on top of the shared set because tradeOf
// looks up the class's trade in t_meserii; a set that is already open is left alone.
void openForFill(model::Tdm& dm)
{
    qualification::openForCal3Fill(dm);
    if (!dm.t_meserii.active()) dm.t_meserii.open();
}

// Takes the design as a function so that each fill gets a layout of its own, owned by the result;
// texts and visibility changed for one student do not carry over to the next.
printing::FillResult fresh(report::Layout (*design)())
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(design());
    return r;
}

}  // namespace

report::Layout Tadevspl2() { return printing::documentLayout(QStringLiteral("level5"), QStringLiteral("Tadevspl2")); }
report::Layout Tadevspl3() { return printing::documentLayout(QStringLiteral("level5"), QStringLiteral("Tadevspl3")); }

// Only the array for the chosen kind of code is filled; the other stays empty, and with a SIRUES
// code no box is struck. A SIRUES code starts in the first box and is cut after nine characters.
CodeBoxes codeBoxes(const QString& code, bool fiscal)
{
    CodeBoxes b;
    if (!fiscal) {
        for (int k = 0; k < 9; ++k) b.sirues[k] = k < code.size() ? QString(code[k]) : QString();
        return b;
    }
    // Right-aligned in the ten boxes: box k holds character L - 10 + k.
    const int length = int(code.size());
    // An 8-character code has p = -1 and 0 for k = 1 and 2, so those boxes are struck, and k = 3
    // takes the first character. With 4 characters boxes 1 to 5 are struck, box 6 shows "-" and 7
    // to 10 hold the code. An empty code strikes five and dashes five; one longer than ten loses
    // its leading characters.
    for (int k = 1; k <= 10; ++k) {
        const int p = length - 10 + k;
        if (p >= 1) b.fiscal[k - 1] = QString(code[p - 1]);
        else if (k <= 5) b.struck[k - 1] = true;
        else b.fiscal[k - 1] = QStringLiteral("-");
    }
    return b;
}

// Serves the three tests and the average alike. A null is made 0 explicitly, so a missing mark
// still prints as a mark and never as an empty text.
QString splAttestationMark(const QVariant& stored)
{
    const double v = stored.isNull() ? 0.0 : stored.toDouble();
    return printing::NotaInLitere(printing::Mark::fromDouble(v));
}

printing::FillResult CreareAdevSpl2(model::Tdm& dm, const QString& ourSchool)
{
    openForFill(dm);
    printing::FillResult r = fresh(&Tadevspl2);
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &student = dm.t_elevi, &row = dm.t_form;
    const qualification::AttestationLevel level = level5Attestations(dm);

    set("minister", settingText(dm, "minister"));
    // Only the stored value "M" counts as male; any other value, an empty one included, gets the
    // feminine ending "ă" in "nascut" below.
    const bool male = text(student, "sex") == QLatin1String("M");
    set("QRLabel21", printing::attestationNumberLine(text(row, "nr adev1"), text(row, "data adev1")));

    // The heading school with its signatories and its own code, SIRUES or
    // fiscal; a code that names no school leaves them empty.
    const qualification::IssuingSchool heading = qualification::issuingSchool(dm, level, ourSchool);
    set("scoala", heading.name.isEmpty() ? QString() : heading.name + QLatin1Char(' ') + heading.locality);
    set("director", heading.director);
    set("secretar", heading.secretary);

    // The heading's code and level.fiscalCode must go together: the same flag chooses how the code
    // is spread, which row of boxes is visible and which caption stands before them.
    const CodeBoxes boxes = codeBoxes(heading.code, level.fiscalCode);
    report::Item& caption = l.at(QStringLiteral("QRLabel13"));
    // Both rows of boxes lie on the same places, so each is shown or hidden explicitly; leaving
    // this to the design would let one row print over the other.
    for (int k = 1; k <= 10; ++k) {
        report::Item& box = l.at(QStringLiteral("ci%1").arg(k));
        box.text = boxes.fiscal[k - 1];
        box.visible = level.fiscalCode;
    }
    for (int k = 1; k <= 9; ++k) {
        report::Item& box = l.at(QStringLiteral("s%1").arg(k));
        box.text = boxes.sirues[k - 1];
        box.visible = !level.fiscalCode;
    }
    // The strike lines cover the first five fiscal boxes only. For a SIRUES code struck is all
    // false, which hides them.
    for (int k = 1; k <= 5; ++k) l.at(QStringLiteral("linia%1").arg(k)).visible = boxes.struck[k - 1];
    // The fiscal label is shorter than the SIRUES one, so it is pushed right against the boxes:
    // automatic sizing goes off, the width runs from the label's left edge to kCifLabelRight, and
    // the text is right-aligned in it. The other branch keeps the design's geometry.
    if (level.fiscalCode) {
        caption.text = QStringLiteral("CIF:");
        caption.autoSize = false;
        caption.width = kCifLabelRight - caption.left;
        caption.align = report::HAlign::Right;
    } else {
        caption.text = QStringLiteral("Codul SIRUES:");
    }

    const QString cnp = text(student, "cnp");
    // A CNP shorter than 13 characters leaves the last boxes empty, and the size test keeps the
    // index within the string.
    for (int k = 1; k <= 13; ++k) l.at(QStringLiteral("c%1").arg(k)).text = k <= cnp.size() ? QString(cnp[k - 1]) : QString();

    set("nume", text(student, "nume elev"));
    set("nascut", male ? QString() : QStringLiteral("ă"));
    set("loc_n", text(student, "loc nastere") + QStringLiteral(", ") + text(student, "jud nastere"));
    set("data_n", text(student, "data nastere"));
    set("liceal", text(row, "invatamant"));
    set("spec", printing::tradeOf(dm.t_clase, dm.t_meserii).name);
    // The school the student finished, found by its own code on the row; it need not be the
    // heading school above.
    const printing::School attended = qualification::schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    set("scoala1", attended.name);
    set("loc", attended.locality);
    set("jud", attended.county);
    set("an_abs", text(row, "an abs"));
    set("examen", text(row, "examen"));
    // One tick governs both the purpose text and its label QRLabel28, so an unticked purpose
    // leaves no label standing without a text.
    const bool purpose = flag(row, "opt adev spl1");
    set("pentru", purpose ? text(row, "servi") : QString());
    l.at(QStringLiteral("QRLabel28")).visible = purpose;
    set("absolvire", text(row, "data absolvire"));
    set("cererea", text(row, "cererea"));
    set("secr", secretaryTitle(dm));

    const printing::Settings settings(&dm.t_diverse, &dm.t_diversebis);
    // Without a size in the settings the trade keeps the font size of the design.
    if (const auto size = settings.bisFontSize(QString::fromLatin1(level.tradeFontSize)))
        l.at(QStringLiteral("spec")).font.size = *size;
    return r;
}

// Writes most of the attestation as one running sentence in the item "text", so the spaces and
// commas belong to the literals between the values; an empty field leaves its surrounding words in
// place.
printing::FillResult CreareAdevSpl3(model::Tdm& dm, const QString& ourSchool)
{
    openForFill(dm);
    printing::FillResult r = fresh(&Tadevspl3);
    report::Layout& l = *r.layout;
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    data::DataSet &student = dm.t_elevi, &row = dm.t_form;

    set(QStringLiteral("minister"), settingText(dm, "minister"));
    set(QStringLiteral("adresa"), settingText(dm, "adr scoala"));
    set(QStringLiteral("QRLabel21"), printing::attestationNumberLine(text(row, "nr adev2"), text(row, "data adev2")));
    // The heading always names our school.
    set(QStringLiteral("sirues"), flag(dm.t_diverse, "cif_da_nu")
                                      ? QStringLiteral("CIF: ") + settingText(dm, "cif")
                                      : QStringLiteral("COD SIRUES: ") + settingText(dm, "sirues"));
    set(QStringLiteral("scoala"), ourSchool + QLatin1Char(' ') + settingText(dm, "loc scoala"));
    set(QStringLiteral("director"), settingText(dm, "director"));
    set(QStringLiteral("secretar"), settingText(dm, "secretar"));

    // g is the school finished and e the school where the exam was held; the sentence names both,
    // even when they are the same.
    const printing::School g = qualification::schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    const printing::School e = qualification::schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    set(QStringLiteral("text"),
        qualification::attestationStudentText(student) + QStringLiteral(", a absolvit învăţământul postliceal") +
            QStringLiteral(", promoţia ") + text(student, "an abs") + QStringLiteral(", specializarea ") +
            printing::tradeOf(dm.t_clase, dm.t_meserii).name + QStringLiteral(", la ") + g.name +
            QStringLiteral(", din localitatea ") + g.locality + QStringLiteral(", judeţul ") + g.county +
            QStringLiteral(" şi a promovat examenul din sesiunea ") + text(row, "sesiune examen") + QLatin1Char(' ') +
            text(row, "an examen") + QStringLiteral(", susţinut la ") + e.name + QStringLiteral(", din localitatea ") +
            e.locality + QStringLiteral(", judeţul ") + e.county + QStringLiteral(", cu următoarele rezultate:"));

    // Hands over the raw value instead of a text, so that splAttestationMark can tell a null. With
    // no current row it gives an invalid QVariant, which also counts as null and so as 0.
    auto stored = [&](const QString& field) {
        return row.active() && !row.isEmpty() ? row.fieldByName(field).value() : QVariant();
    };
    for (int k = 1; k <= 3; ++k) {
        // The Latin-1 bytes are a temporary that lives until the end of this statement, long
        // enough for the call; the pointer must not be kept. A test without a name prints nothing,
        // whatever mark is stored for it.
        const QString name = text(row, QStringLiteral("nume proba%1").arg(k).toLatin1().constData());
        set(QStringLiteral("p%1").arg(k),
            name.isEmpty() ? QString()
                           : name + QLatin1Char(' ') + splAttestationMark(stored(QStringLiteral("nota proba%1").arg(k))));
    }
    set(QStringLiteral("m"), QStringLiteral("Media generală ") + splAttestationMark(stored(QStringLiteral("media"))));
    r.missing = qualification::unsetAttestationMarks(row, 3);
    set(QStringLiteral("text1"),
        flag(row, "opt adev spl2")
            ? QStringLiteral("Prezenta adeverinţă se eliberează la cerere spre a-i servi la ") + text(row, "servi1") +
                  QStringLiteral(", până la eliberarea Certificatului de competenţe profesionale, dar nu mai târziu "
                                 "de maximum 12 luni de la data eliberării adeverinţei.")
            : QString());
    set(QStringLiteral("secr"), secretaryTitle(dm));
    return r;
}

}  // namespace vel::level5
