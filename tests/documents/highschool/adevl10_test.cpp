// The two attestations of the lower-cycle certificate family: the wording for
// a boy and for a girl, the fixed text, the school lines, the code rows and
// the request sentence, and every fixed text whole on its line of the page.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/highschool/R_adevl10.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::highschool;

namespace {

// Puts one class, one student and his l10 row in the tables, linked by the keys addRow returns,
// and sets the school's data on top. The tests that loop over cases build a new one in every pass,
// so that an edit made through set does not carry over into the next case.
struct Attestation : DmRulesFixture {
    qint64 cls = 0, student = 0;

    Attestation()
    {
        // The class goes in first because its key is stored in the student's "cod clasa". Its
        // specializare is the text the second model shows in "spec".
        cls = addRow("clase", {{"clasa", "10A"}, {"nivel", "LIC"}, {"specializare", "MATEMATICA-INFORMATICA"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ION"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"data nastere", "28.02.1985"}, {"loc nastere", "BALS"},
                                   {"jud nastere", "OLT"}, {"tata", "VASILE"}, {"mama", "MARIA"}, {"an abs", "2021"}});
        // The row belongs to the student through "cod elev". With opt_adev_l102 true the second
        // model shows "pentru" with the servi2 text, until a test clears the flag.
        addRow("l10", {{"cod elev", student}, {"invatamant", "LICEAL"}, {"an abs", "2021"},
                       {"data absolvire", "20.06.2021"}, {"examen", "EXAMEN DE ABSOLVIRE"}, {"cererea", "PĂRINTELUI"},
                       {"servi2", "Dosarul de înscriere."}, {"opt_adev_l102", true}});
        // The tables open after the inserts, so the new rows are there when they are read, and one
        // that is already active is left as it is. t_diverse has to be open before set can edit
        // it.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_l10})
            if (!t->active()) t->open();
        set(d.t_diverse, {{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"},
                          {"adr scoala", "STR. UNIRII 1"}, {"sirues", "123456789"}, {"tel", "0251123456"},
                          {"director", "IONESCU DAN"}, {"secretar", "POP ANA"}, {"cif", "4417214"},
                          {"cif_da_nu", false}, {"secr", true}});
    }

    // Changes the table's current record, so a test that has moved the table changes the row it
    // moved to. The field names pass through fromUtf8.
    static void set(data::Table& t, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        // Values are assigned between edit and post, so the whole list goes into the record as one
        // change.
        t.edit();
        for (const auto& [name, v] : values) t.fieldByName(QString::fromUtf8(name)).setValue(v);
        t.post();
    }
    // Reads the text from the filled layout, before any printing. An item that is disabled still
    // gives its text here, so what reaches the paper has to be checked in the PDF.
    QString at(const FillResult& r, const char* item) { return r.layout->at(item).text; }
};

// Prepares the filled layout with its own bindings and exports it. The file name is fixed, so two
// results exported into the same directory share one path and must be read one after the other.
QString pdfOf(const FillResult& r, const TempDir& dir)
{
    const QString path = dir.file("adev.pdf");
    exportPdf(prepare(*r.layout, r.bindings), path);
    return path;
}

// Every text item that shows a text of the layout's own on one line does so
// whole: its text fits the width it has.
void expectFixedTextsFit(const Layout& design)
{
    // Looks at the first page's bands only. Empty memos are passed over because they have no text
    // to measure, and those 7 or higher because they may hold several lines.
    for (const Band& b : design.pages().front().bands)
        for (const Item& it : b.items)
            if (it.isText() && !it.text.isEmpty() && it.kind == ItemKind::Memo && it.height < 7) {
                // The 0.01 absorbs rounding in the measured width.
                EXPECT_LE(textWidth(it.font, it.text), it.width + 0.01) << it.name.toStdString();
            }
}

}  // namespace

// Only an exact "M" gives the masculine wording: the empty sex and the small "m" both come out
// feminine. The fragments are looked up inside "text1", then the whole sentence is compared once
// through adevL10Paragraph, which takes its data as plain arguments and needs no tables.
TEST(L10Attestation, TheParagraphInTheWordingOfTheStudentsSex)
{
    struct Case {
        const char* sex;
        QStringList words;  // elevul/eleva, născut/ă, fiul/fiica, al/a, absolvent al/absolventă a
    } cases[] = {
        {"M", {"elevul POPESCU ION", "născut la", "fiul lui", "şi al MARIA", "este absolvent al ciclului"}},
        {"F", {"eleva POPESCU ION", "născută la", "fiica lui", "şi a MARIA", "este absolventă a ciclului"}},
        {"", {"eleva POPESCU ION", "născută la", "fiica lui", "şi a MARIA", "este absolventă a ciclului"}},
        {"m", {"eleva POPESCU ION", "născută la", "fiica lui", "şi a MARIA", "este absolventă a ciclului"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        Attestation a;
        // The edit comes before the fill, which takes the sex from the current student.
        Attestation::set(a.d.t_elevi, {{"sex", c.sex}});
        const FillResult r = CreareAdevL10(a.d, "LICEUL NOSTRU");
        const QString t = a.at(r, "text1");
        for (const QString& w : c.words) EXPECT_TRUE(t.contains(w)) << w.toStdString() << " in " << t.toStdString();
    }
    EXPECT_EQ(adevL10Paragraph("M", "POPESCU ION", "1850230123456", "28.02.1985", "BALS", "OLT", "VASILE", "MARIA",
                               "2021"),
              "        Prin prezenta, se adevereşte că elevul POPESCU ION, având C.N.P. 1850230123456, născut la "
              "data de 28.02.1985, în localitatea BALS, judeţul OLT, fiul lui VASILE şi al MARIA, este absolvent al "
              "ciclului inferior al liceului în anul 2021.");
    // An empty datum keeps its place between the words around it.
    EXPECT_TRUE(adevL10Paragraph("M", "X", "", "", "", "", "", "", "").contains(" lui  şi al , este "));
}

TEST(L10Attestation, TheSchoolLinesTheFixedTextAndThePage)
{
    Attestation a;
    const FillResult r = CreareAdevL10(a.d, "LICEUL NOSTRU");
    EXPECT_EQ(a.at(r, "QRLabel1"), "MINISTERUL EDUCAŢIEI");
    EXPECT_EQ(a.at(r, "scoala"), "LICEUL NOSTRU");
    EXPECT_EQ(a.at(r, "loc"), "CRAIOVA, DOLJ");
    EXPECT_EQ(a.at(r, "adresa"), "STR. UNIRII 1");
    EXPECT_EQ(a.at(r, "sirues"), "123456789");
    EXPECT_EQ(a.at(r, "tel"), "0251123456");
    EXPECT_EQ(a.at(r, "text2"),
              "        Se eliberează prezenta spre a-i servi la depunerea dosarului pentru continuarea studiilor în "
              "ciclul superior al liceului.");
    EXPECT_EQ(r.missing, "");

    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(r, dir));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
    // Words are compared whole, with the punctuation attached to them, which is why the list has
    // "1850230123456," with its comma and "liceului." with its full stop.
    const QStringList words = pdf.texts(0);
    for (const char* w : {"MINISTERUL", "NOSTRU", "DOLJ", "SIRUES:", "123456789", "0251123456", "1850230123456,",
                          "VASILE", "superior", "liceului.", "DIRECTOR,", "ŞEF,", "Ţ", "Nr."})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w;
    // The ministry on the page itself, at its top left; the school under the top margin.
    const QList<PdfWord> ministry = pdf.find("MINISTERUL");
    // Stops the test here when the word is not found, since the next line reads the first element.
    ASSERT_FALSE(ministry.isEmpty());
    EXPECT_NEAR(ministry[0].mm.left(), 15, 0.5);
    const QList<PdfWord> school = pdf.find("LICEUL");
    ASSERT_FALSE(school.isEmpty());
    EXPECT_NEAR(school[0].mm.left(), 15, 0.5);

    // Without the school's place, the place line shows the comma alone.
    Attestation::set(a.d.t_diverse, {{"loc scoala", ""}, {"jud scoala", ""}});
    // The fill result is a temporary, but at returns the text by value, so the comparison does not
    // depend on the layout living on.
    EXPECT_EQ(a.at(CreareAdevL10(a.d, "LICEUL NOSTRU"), "loc"), ", ");
}

// Both results are read after the second fill. The first must still name its own student, so the
// two cannot share one layout.
TEST(L10Attestation, EveryCallShowsTheCurrentStudent)
{
    Attestation a;
    const qint64 other = a.addRow("elevi", {{"nume elev", "RUS ANA"}, {"cod clasa", a.cls}, {"sex", "F"}});
    // The table was opened before this row was added, so it is read again before locate looks for
    // the new student.
    a.d.t_elevi.refresh();
    a.d.t_elevi.locate("cod", a.student);
    const FillResult first = CreareAdevL10(a.d, "L");
    a.d.t_elevi.locate("cod", other);
    const FillResult second = CreareAdevL10(a.d, "L");
    EXPECT_TRUE(a.at(first, "text1").contains("elevul POPESCU ION"));
    EXPECT_TRUE(a.at(second, "text1").contains("eleva RUS ANA"));
}

TEST(L10AttestationModel2, TheStudentsDataOverTheBlankLines)
{
    for (const char* sex : {"M", "F", ""}) {
        SCOPED_TRACE(sex);
        Attestation a;
        Attestation::set(a.d.t_elevi, {{"sex", sex}});
        const FillResult r = CreareAdevL10_2(a.d, "LICEUL NOSTRU");
        // The item holds just the ending: nothing for "M", "ă" for "F" and for an empty sex.
        EXPECT_EQ(a.at(r, "nascut"), QString(sex) == "M" ? "" : "ă");
        EXPECT_EQ(a.at(r, "minister"), "MINISTERUL EDUCAŢIEI");
        EXPECT_EQ(a.at(r, "scoala"), "LICEUL NOSTRU");
        EXPECT_EQ(a.at(r, "scoala1"), "LICEUL NOSTRU");
        EXPECT_EQ(a.at(r, "nume"), "POPESCU ION");
        EXPECT_EQ(a.at(r, "loc_n"), "BALS, OLT");
        EXPECT_EQ(a.at(r, "data_n"), "28.02.1985");
        EXPECT_EQ(a.at(r, "liceal"), "LICEAL");
        EXPECT_EQ(a.at(r, "spec"), "MATEMATICA-INFORMATICA");
        EXPECT_EQ(a.at(r, "loc"), "CRAIOVA");
        EXPECT_EQ(a.at(r, "jud"), "DOLJ");
        EXPECT_EQ(a.at(r, "an_abs"), "2021");
        EXPECT_EQ(a.at(r, "examen"), "EXAMEN DE ABSOLVIRE");
        EXPECT_EQ(a.at(r, "absolvire"), "20.06.2021");
        EXPECT_EQ(a.at(r, "cererea"), "PĂRINTELUI");
        EXPECT_EQ(a.at(r, "director"), "IONESCU DAN");
        EXPECT_EQ(a.at(r, "secretar"), "POP ANA");
        EXPECT_EQ(a.at(r, "secr"), "SECRETAR ŞEF,");
        // One digit of the C.N.P. goes in each box: c1 takes "1", c2 takes "8" and c13 the closing
        // "6".
        for (int k = 1; k <= 13; ++k) EXPECT_EQ(a.at(r, QString("c%1").arg(k).toLatin1()), QString("1850230123456").mid(k - 1, 1));
    }
}

// Number and date fall back to their blanks independently of each other. The second half follows
// two flags: opt_adev_l102 switches "pentru" and the mark ending the request, and secr chooses
// between "SECRETAR ŞEF," and "SECRETAR,".
TEST(L10AttestationModel2, NumberAndDateRequestAndSecretary)
{
    struct Case {
        const char* nr;
        const char* date;
        const char* line;
    } cases[] = {
        {"", "", "Nr. ______ / ____________"},
        {"17", "", "Nr. 17 / ____________"},
        {"17", "01.09.2026", "Nr. 17 / 01.09.2026"},
        {"", "01.09.2026", "Nr. ______ / 01.09.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Attestation a;
        Attestation::set(a.d.t_l10, {{"nr adev2", c.nr}, {"data adev2", c.date}});
        EXPECT_EQ(a.at(CreareAdevL10_2(a.d, "L"), "QRLabel21"), c.line);
    }
    Attestation a;
    const QString request = "Prezenta adeverinţă se eliberează la cererea ______________________________________";
    FillResult r = CreareAdevL10_2(a.d, "L");
    EXPECT_TRUE(r.layout->at("pentru").enabled);
    EXPECT_EQ(a.at(r, "pentru"), "Dosarul de înscriere.");
    // The sentence ends in a comma while "pentru" continues it, and in a full stop once that item
    // is disabled.
    EXPECT_EQ(a.at(r, "text3"), request + ",");
    Attestation::set(a.d.t_l10, {{"opt_adev_l102", false}});
    Attestation::set(a.d.t_diverse, {{"secr", false}});
    r = CreareAdevL10_2(a.d, "L");
    EXPECT_FALSE(r.layout->at("pentru").enabled);
    EXPECT_EQ(a.at(r, "text3"), request + ".");
    EXPECT_EQ(a.at(r, "secr"), "SECRETAR,");
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(r, dir));
    // The l10 row still holds the servi2 text, so its absence from the PDF comes from the disabled
    // item.
    EXPECT_TRUE(pdf.find("Dosarul").isEmpty());
}

TEST(L10AttestationModel2, TheFiscalCodeOrTheSchoolCodeRow)
{
    for (bool cif : {false, true}) {
        SCOPED_TRACE(cif ? "CIF" : "SIRUES");
        Attestation a;
        Attestation::set(a.d.t_diverse, {{"cif_da_nu", cif}});
        const FillResult r = CreareAdevL10_2(a.d, "L");
        const Item& caption = r.layout->at("QRLabel13");
        EXPECT_EQ(caption.text, cif ? "CIF:" : "Codul SIRUES:");
        EXPECT_EQ(caption.align, cif ? HAlign::Right : HAlign::Left);
        // Both code rows are filled whichever is chosen, and cif_da_nu decides which is enabled.
        // Every box text starts with a space: for "4417214", ci1 holds " 4", ci7 holds " 4", and
        // ci8 to ci10 hold the space alone.
        for (int k = 1; k <= 10; ++k) {
            const Item& box = r.layout->at(QString("ci%1").arg(k));
            EXPECT_EQ(box.enabled, cif);
            // A code shorter than the row leaves its last boxes with a blank.
            EXPECT_EQ(box.text, " " + QString("4417214").mid(k - 1, 1)) << k;
        }
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(r.layout->at(QString("s%1").arg(k)).enabled, !cif);
            EXPECT_EQ(r.layout->at(QString("s%1").arg(k)).text, " " + QString("123456789").mid(k - 1, 1));
        }
        TempDir dir;
        const PdfText pdf = pdfText(pdfOf(r, dir));
        // Only one code row prints: the fiscal code's 4s, or the school code's 9.
        EXPECT_EQ(pdf.find("9").isEmpty(), cif);
        EXPECT_EQ(!pdf.find("CIF:").isEmpty(), cif);
    }
}

TEST(L10AttestationModel2, EveryFixedTextWholeOnItsLine)
{
    // The designs are measured as constructed, before any data is filled in, so this covers their
    // own captions and not the student's texts.
    expectFixedTextsFit(Tadevl102());
    expectFixedTextsFit(Tadevl10());
    Attestation a;
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(CreareAdevL10_2(a.d, "LICEUL NOSTRU"), dir));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    const QStringList words = pdf.texts(0);
    for (const char* w : {"DE", "ABSOLVIRE", "STUDIILOR", "(unitatea", "învăţământ)", "adevereşte", "CNP",
                          "meseria/specializarea/", "profesională", "judeţul", "absolvirii:", "DIRECTOR,",
                          "4)", "Titularul", "instituţia."})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(words.contains("L.S."));
    // The student's name centred over its blank line, above the line's text.
    const QList<PdfWord> name = pdf.find("POPESCU");
    ASSERT_FALSE(name.isEmpty());
    // The blank line starts at 15 + 59.27 = 74.27 mm. A name set flush left would begin there, so
    // a centred one must begin further right.
    EXPECT_GT(name[0].mm.left(), 15 + 59.27);
    // The expected top is 10 + 71.97 = 81.97 mm, give or take 1 mm.
    EXPECT_NEAR(name[0].mm.top(), 10 + 71.97, 1.0);
}

}  // namespace vel::test
