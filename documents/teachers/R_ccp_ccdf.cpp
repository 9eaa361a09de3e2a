/*
 * Fills the fronts of two training-house documents, each a stub and a body on one sheet, from a
 * table of label positions. A Creare function gathers the composed texts with captionsOf, adds its
 * own, and hands them with its table and side settings to fillFront, which places the labels,
 * switches the optional ones off, offsets the page and collects the missing fields. The tables,
 * the caption keys and the label names in the loops refer to one another by plain strings, so a
 * rename has to be made in all of them. fillFront also writes the globals text_lucru and
 * decalaj_cotor.
 */
#include "documents/teachers/R_ccp_ccdf.h"

#include "datamodel/globals.h"
#include "datamodel/M_dm.h"
#include "documents/teachers/R_cpppf.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/text_rules.h"

namespace vel::documents::teachers {

using namespace printing;

namespace {

// These keys join a composed(...) entry in a table to the text stored under the same key in the
// captions. Both documents use the honorific and the credits; the issue year and the two programme
// lines are composed for the attestation alone.
constexpr const char* kHonorific = "onorific";
constexpr const char* kCredits = "credite";
constexpr const char* kIssueYear = "an elib";
constexpr const char* kProgram1 = "program rand 1";
constexpr const char* kProgram2 = "program rand 2";

// Positions in millimetres on the certificate's blank: stub, then body.
const Placement ccpLabels[] = {
    {"furnizor_s", 18.0, 48.2, "furnizor_d", 141.0, 55.8, fieldOf("doc", "furnizor")},
    {"dl_s", 24.3, 67.5, "dl_d", 130.2, 80.7, composed(kHonorific)},
    {"nume_s", 35.5, 67.2, "nume_d", 142.6, 79.1, fieldOf("elevi", "nume elev"), inDiverse("ccd nume s"),
     inDiverse("ccd nume d")},
    {"functia_s", 42.9, 84.1, "functia_d", 230.5, 86.8, fieldOf("doc", "functie"), inDiverse("ccd functia s"),
     inDiverse("ccd functia d")},
    {"spec_s", 37.8, 90.2, "spec_d", 147.1, 93.1, fieldOf("doc", "specialitate"), inDiverse("ccd spec s"),
     inDiverse("ccd spec d")},
    {"unitate_s", 34.4, 95.2, "unitate_d", 117.7, 98.7, fieldOf("doc", "unitate"), inDiverse("ccd unitate s"),
     inDiverse("ccd unitate d")},
    {"program_s", 16.4, 124.1, "program_d", 120.9, 121.7, fieldOf("doc", "program"), inDiverse("ccd program s"),
     inDiverse("ccd program d")},
    {"perioada_s", 16.9, 106.6, "perioada_d", 121.2, 109.3, fieldOf("doc", "perioada"), inDiverse("ccd perioada s"),
     inDiverse("ccd perioada d")},
    {"credite_s", 65.9, 157.2, "credite_d", 192.1, 151.1, composed(kCredits)},
    {"c1s", 28.0, 75.9, "c1d", 135.7, 87.3, composed("cnp1")},
    {"c2s", 32.8, 75.9, "c2d", 140.0, 87.3, composed("cnp2")},
    {"c3s", 37.3, 75.9, "c3d", 144.2, 87.3, composed("cnp3")},
    {"c4s", 42.3, 75.9, "c4d", 149.0, 87.3, composed("cnp4")},
    {"c5s", 46.8, 75.9, "c5d", 153.7, 87.3, composed("cnp5")},
    {"c6s", 51.3, 75.9, "c6d", 158.5, 87.3, composed("cnp6")},
    {"c7s", 56.4, 75.9, "c7d", 163.0, 87.3, composed("cnp7")},
    {"c8s", 60.6, 75.9, "c8d", 167.7, 87.3, composed("cnp8")},
    {"c9s", 65.4, 75.9, "c9d", 172.2, 87.3, composed("cnp9")},
    {"c10s", 69.8, 75.9, "c10d", 177.5, 87.3, composed("cnp10")},
    {"c11s", 74.3, 75.9, "c11d", 182.0, 87.3, composed("cnp11")},
    {"c12s", 79.1, 75.9, "c12d", 187.1, 87.3, composed("cnp12")},
    {"c13s", 84.1, 75.9, "c13d", 191.3, 87.3, composed("cnp13")},
    {"nr_s", 21.4, 187.1, "nr_d", 155.6, 178.1, fieldOf("doc", "nr inreg")},
    {"an_s", 43.7, 187.1, "an_d", 188.1, 178.9, fieldOf("doc", "an elib")},
    {"luna_s", 58.5, 187.3, "luna_d", 209.6, 178.9, fieldOf("doc", "luna elib")},
    {"zi_s", 82.8, 187.6, "zi_d", 262.5, 178.9, fieldOf("doc", "zi elib")},
    {"nr_decizie_s", 22.8, 152.7, "nr_decizie_d", 213.5, 136.8, fieldOf("doc", "nr_decizie")},
    {"data_decizie_s", 60.1, 152.4, "data_decizie_d", 254.0, 136.8, fieldOf("doc", "data_decizie")},
    {"director_s", 12.7, 174.6, "director_d", 151.9, 167.0, fieldOf("doc", "director")},
};

// Stub labels stand for both halves, as stub and body show the same data. The first CNP box stands
// for the whole number, because captionsOf leaves it empty only when the CNP is empty.
const MissingCheck ccpMissing[] = {
    {"nume_s", "Cursanti : NUME"},       {"c1s", "Cursanti : CNP"},
    {"functia_s", "Cursanti : FUNCTIA"}, {"spec_s", "Cursanti : SPECIALITATEA"},
    {"unitate_s", "Cursanti : UNITATEA DE INVATAMANT"},
    {"program_s", "Cursanti : PROGRAM"}, {"perioada_s", "Cursanti : PERIOADA"},
    {"credite_s", "NR. CREDITE"},        {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable ccpTable{ccpLabels, {}, {}, ccpMissing};

// The attestation's blank; the director takes the programme's sizes.
const Placement afcLabels[] = {
    {"furnizor_s", 42.1, 25.1, "furnizor_d", 170.9, 37.0, fieldOf("doc", "furnizor")},
    {"dl_s", 24.6, 66.9, "dl_d", 129.4, 86.8, composed(kHonorific)},
    {"nume_s", 41.0, 66.7, "nume_d", 149.0, 86.0, fieldOf("elevi", "nume elev"), inDiverse("afc nume s"),
     inDiverse("afc nume d")},
    {"functia_s", 40.5, 81.5, "functia_d", 230.5, 93.4, fieldOf("doc", "functie"), inDiverse("afc functia s"),
     inDiverse("afc functia d")},
    {"spec_s", 35.2, 87.3, "spec_d", 145.5, 99.0, fieldOf("doc", "specialitate"), inDiverse("afc spec s"),
     inDiverse("afc spec d")},
    {"unitate_s", 33.6, 93.1, "unitate_d", 120.7, 104.8, fieldOf("doc", "unitate"), inDiverse("afc unitate s"),
     inDiverse("afc unitate d")},
    // The programme whole on the stub, over two lines on the body.
    {"program_s", 19.3, 109.8, "program_d1", 194.5, 111.5, fieldOf("doc", "program"), inDiverse("afc program s"),
     inDiverse("afc program d"), true, 0, composed(kProgram1)},
    {nullptr, 0, 0, "program_d2", 120.7, 117.5, composed(kProgram2), designSize, inDiverse("afc program d")},
    {"director_s", 30.7, 174.4, "director_d", 152.4, 161.7, fieldOf("doc", "director"), inDiverse("afc program s"),
     inDiverse("afc program d")},
    {"perioada_s", 36.8, 139.7, "perioada_d", 212.7, 129.9, fieldOf("doc", "perioada"), inDiverse("afc perioada s"),
     inDiverse("afc perioada d")},
    {"credite_s", 65.9, 152.7, "credite_d", 190.5, 141.8, composed(kCredits)},
    {"decizie_s", 26.7, 127.5, "decizie_d", 213.3, 123.0, fieldOf("doc", "decizie")},
    {"data_s", 65.4, 128.1, "data_d", 245.8, 123.3, fieldOf("doc", "data decizie")},
    {"categorie_s", 33.3, 133.9, "categorie_d", 138.1, 129.9, fieldOf("doc", "CATEGORIE")},
    {"durata_s", 65.4, 134.1, "durata_d", 169.3, 129.9, fieldOf("doc", "durata")},
    {"c1s", 30.4, 74.3, "c1d", 134.1, 93.4, composed("cnp1")},
    {"c2s", 35.2, 74.3, "c2d", 138.6, 93.4, composed("cnp2")},
    {"c3s", 39.7, 74.3, "c3d", 143.4, 93.4, composed("cnp3")},
    {"c4s", 44.5, 74.3, "c4d", 147.9, 93.4, composed("cnp4")},
    {"c5s", 48.9, 74.3, "c5d", 152.7, 93.4, composed("cnp5")},
    {"c6s", 53.7, 74.3, "c6d", 157.4, 93.4, composed("cnp6")},
    {"c7s", 58.2, 74.3, "c7d", 162.2, 93.4, composed("cnp7")},
    {"c8s", 63.2, 74.3, "c8d", 167.0, 93.4, composed("cnp8")},
    {"c9s", 67.5, 74.3, "c9d", 171.7, 93.4, composed("cnp9")},
    {"c10s", 72.2, 74.3, "c10d", 176.2, 93.4, composed("cnp10")},
    {"c11s", 77.0, 74.3, "c11d", 180.7, 93.4, composed("cnp11")},
    {"c12s", 81.5, 74.3, "c12d", 185.7, 93.4, composed("cnp12")},
    {"c13s", 86.0, 74.3, "c13d", 190.2, 93.4, composed("cnp13")},
    {"nr_s", 28.8, 181.2, "nr_d", 124.6, 173.3, fieldOf("doc", "nr inreg")},
    {"an_s", 47.4, 185.5, "an_d", 146.3, 177.8, composed(kIssueYear)},
    {"luna_s", 64.0, 185.5, "luna_d", 153.7, 177.8, fieldOf("doc", "luna elib")},
    {"zi_s", 86.3, 185.5, "zi_d", 193.7, 177.5, fieldOf("doc", "zi elib")},
};

// The certificate's nine checks plus the duration and the category, which have labels on the
// attestation alone.
const MissingCheck afcMissing[] = {
    {"nume_s", "Cursanti : NUME"},       {"c1s", "Cursanti : CNP"},
    {"functia_s", "Cursanti : FUNCTIA"}, {"spec_s", "Cursanti : SPECIALITATEA"},
    {"unitate_s", "Cursanti : UNITATEA DE INVATAMANT"},
    {"program_s", "Cursanti : PROGRAM"}, {"perioada_s", "Cursanti : PERIOADA"},
    {"credite_s", "NR. CREDITE"},        {"nr_s", "NUMAR INREGISTRARE"},
    {"durata_s", "DURATA"},              {"categorie_s", "CATEGORIE"},
};

const SideTable afcTable{afcLabels, {}, {}, afcMissing};

// No stub offset, no scale and no corner of the calibration: the page
// margins are the print offsets (the attestation's top 1.5 mm higher).
const SideSettings ccpSide{nullptr, 0, "ccd left", "ccd top", "boldf ccd", 0, 0, false};
const SideSettings afcSide{nullptr, 0, "afc left", "afc top", "boldf afc", 0, -1.5, false};

// Thirteen keys, to match the loop bound in captionsOf and the cnp1 to cnp13 entries of both
// tables. A shorter array would be read past its end.
constexpr const char* kCnpKeys[] = {"cnp1", "cnp2", "cnp3", "cnp4",  "cnp5",  "cnp6", "cnp7",
                                    "cnp8", "cnp9", "cnp10", "cnp11", "cnp12", "cnp13"};
// Year, month and day on stub and body, switched on or off together; both tables use these same
// label names.
constexpr const char* kIssueDate[] = {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"};

// What both fronts compose: the row's credits as a number, the CNP a
// character a box, the row and the trainee.
CaptionSource captionsOf(data::DataSet& trainee, data::DataSet& row, const QString& honorific)
{
    CaptionSource c;
    // "elevi" and "doc" are the names that fieldOf uses in the tables. "doc" stands for whichever
    // document row the caller passes, so both tables can name their fields in the same way.
    c.row(QStringLiteral("elevi"), &trainee).row(QStringLiteral("doc"), &row).text(kHonorific, honorific);
    const QString cnp = fields::text(trainee, "cnp");
    // A CNP of 10 characters fills boxes 1 to 10 and gives boxes 11 to 13 an empty text;
    // characters beyond the thirteenth are dropped.
    for (int k = 0; k < 13; ++k) c.text(kCnpKeys[k], k < cnp.size() ? QString(cnp[k]) : QString());
    // The field is looked up only on an open table that has a row; otherwise the pointer stays
    // null and the credits are empty.
    const bool hasRow = row.active() && !row.isEmpty();
    const data::Field* credits = hasRow ? &row.fieldByName(QStringLiteral("nr_credite")) : nullptr;
    // A null value gives an empty text, whereas a stored 0 is printed as "0".
    c.text(kCredits, credits && !credits->isNull() ? QString::number(credits->asInteger()) : QString());
    return c;
}

// One side filled at its own places, the page offset by the print offset
// alone; the blank at the sheet's corner or, where the blank moves with the
// band, left at the band's origin.
FillResult fillFront(model::Tdm& dm, data::DataSet& row, report::Layout design, const SideTable& table,
                     const SideSettings& side, CaptionSource captions, bool blankAtCorner)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    FillResult r{std::make_unique<report::Layout>(std::move(design)), {}, {}};
    // text_lucru is a global that still holds the previous document's list; it is emptied here and
    // receives this one's at the end.
    text_lucru.clear();
    BlankFill fill(*r.layout, Calibration{});
    fill.beginSide(side, settings);
    // Another shared global, reset before the labels are placed because neither document has a
    // stub offset.
    decalaj_cotor = 0;
    fill.place(table, captions, settings);
    data::DataSet& trainee = dm.t_elevi;
    // Only the exact value "NU" hides the CNP; an empty field prints it.
    const bool printCnp = fields::text(trainee, "cnpdanu") != QLatin1String("NU");
    // Counts from 1 because the labels are named c1s to c13s and c1d to c13d. Their captions are
    // already set, and only the printing of the boxes is switched.
    for (int k = 1; k <= 13; ++k) {
        fill.setEnabled(QStringLiteral("c%1s").arg(k), printCnp);
        fill.setEnabled(QStringLiteral("c%1d").arg(k), printCnp);
    }
    // "data" is read here as a yes/no flag of the document row; without it none of the six date
    // labels prints.
    for (const char* name : kIssueDate) fill.setEnabled(QString::fromLatin1(name), fields::flag(row, "data"));
    // The side supplies both the constants and the names of the settings that hold the user's
    // offsets, such as "ccd left" and "ccd top". The attestation names the image to be put at the
    // corner, the certificate does not.
    fill.pageOffset(side.leftConstant, side.topConstant, settings.number(QString::fromLatin1(side.offsetLeft)),
                    settings.number(QString::fromLatin1(side.offsetTop)),
                    blankAtCorner ? QStringLiteral("QRImage1") : QString());
    // Has to follow the placing of the labels, since it examines the filled layout and not the
    // records.
    fill.missing().requireAll(fill.layout(), table.missing);
    r.missing = fill.missing().text();
    // The list goes out twice, in the result and in the global, and both must hold the same text.
    text_lucru = r.missing;
    return r;
}

}  // namespace

// The words come back without their initial d: "omnul", "oamna", "omnişoara". Marriage matters
// only when the sex is not "M", and an empty sex gets a feminine form.
QString ccpHonorific(const QString& sex, bool married)
{
    if (sex == QLatin1String("M")) return QStringLiteral("omnul");
    return married ? QStringLiteral("oamna") : QStringLiteral("omnişoara");
}

// Judges by the first digit of the CNP: 2, 4, 6 or 8 gives "oamna", an odd digit gives "omnul". An
// empty CNP, a letter or a 0 gives "omnul" too, the opposite of ccpHonorific, where unknown data
// ends in a feminine form.
QString afcHonorific(const QString& cnp)
{
    const QChar first = cnp.isEmpty() ? QChar() : cnp[0];
    return first.isDigit() && first.digitValue() % 2 == 0 && first != QLatin1Char('0') ? QStringLiteral("oamna")
                                                                                        : QStringLiteral("omnul");
}

report::Layout Tccp_ccdf() { return documentLayout(QStringLiteral("teachers"), QStringLiteral("Tccp_ccdf")); }
report::Layout Tafc_ccdf() { return documentLayout(QStringLiteral("teachers"), QStringLiteral("Tafc_ccdf")); }
const SideTable& ccpfTable() { return ccpTable; }
const SideTable& afcfTable() { return afcTable; }

// The overloads without an argument fill from the data module that cpppData() returns.
FillResult CreareCcp_ccdf() { return CreareCcp_ccdf(cpppData()); }
FillResult CreareAfc_ccdf() { return CreareAfc_ccdf(cpppData()); }

// The honorific comes from the trainee's sex and the "cas" flag, not from the CNP as on the
// attestation. All other composed texts are those of captionsOf.
FillResult CreareCcp_ccdf(model::Tdm& dm)
{
    data::DataSet& trainee = dm.t_elevi;
    CaptionSource c = captionsOf(trainee, dm.t_ccp_ccd,
                                 ccpHonorific(fields::text(trainee, "sex"), fields::flag(trainee, "cas")));
    // The blank moves with the band.
    return fillFront(dm, dm.t_ccp_ccd, Tccp_ccdf(), ccpTable, ccpSide, std::move(c), false);
}

// Adds three texts of its own to the common captions before filling: the two programme lines and
// the shortened year. They must be set before fillFront, which takes the captions over and places
// them.
FillResult CreareAfc_ccdf(model::Tdm& dm)
{
    data::DataSet& trainee = dm.t_elevi;
    data::DataSet& row = dm.t_afc_ccd;
    CaptionSource c = captionsOf(trainee, row, afcHonorific(fields::text(trainee, "cnp")));
    const QString program = fields::text(row, "program");
    // Pozitia1 chooses where to cut and twoLines makes the cut. The body's program_d1 and
    // program_d2 take the halves, while the stub reads the uncut field.
    const TwoLines lines = twoLines(program, TmainTextSplit::Pozitia1(program, 25, 3));
    // The certificate prints "an elib" as stored; here it goes through twoDigitYear, which is why
    // the table has a composed entry for it.
    c.text(kProgram1, lines.first).text(kProgram2, lines.second).text(kIssueYear, twoDigitYear(fields::text(row, "an elib")));
    return fillFront(dm, row, Tafc_ccdf(), afcTable, afcSide, std::move(c), true);
}

}  // namespace vel::documents::teachers
