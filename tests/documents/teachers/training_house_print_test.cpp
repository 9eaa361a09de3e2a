// The fronts of the training house's two documents on their blanks: every
// label where the blank has it, read back from the PDF, moved by the print
// offset alone (neither the calibration nor the stub offset takes part);
// the honorifics, the programme over two body lines, the issue date as the
// row says, the CNP boxes, and the missing-fields lists.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/placement_probe.h"
#include "documents/teachers/R_ccp_ccdf.h"
#include "pdf_probe.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::teachers;

namespace {

// Holds one class, one married woman as its student and one row for her in each of ccp_ccd and
// afc_ccd, so both documents can be filled from the same person. The tests create it as a local
// variable rather than through TEST_F, which lets one test build it anew for a separate block.
struct TrainingHousePrint : DmRulesFixture {
    TrainingHousePrint()
    {
        // The module is also reached through this global pointer, so it has to be set before a
        // document is filled.
        model::dm = &d;
        const qint64 ccp = addRow("clase", {{"clasa", "G1"}, {"nivel", "CCD"}, {"Sort1", "d"}, {"Sort3", "a"}});
        const qint64 t = addRow("elevi", {{"nume elev", "POPESCU MARIA"}, {"cod clasa", ccp}, {"sex", "F"},
                                          {"cas", true}, {"cnp", "2850312123456"}, {"Sort1", "d"}, {"Sort3", "a"}});
        // Fields that both tables name alike. The decision is kept apart below because its columns
        // differ: nr_decizie and data_decizie in one, decizie and "data decizie" in the other.
        const std::pair<const char*, QVariant> common[] = {
            {"cod elev", t},          {"furnizor", "CCD DOLJ"},   {"functie", "PROF"},    {"specialitate", "ISTORIE"},
            {"unitate", "LICEUL 1"},  {"program", "MENTORAT"},    {"perioada", "2026"},  {"nr_credite", 15},
            {"nr inreg", "12"},       {"data", true},             {"zi elib", "3"},      {"luna elib", "MAI"},
            {"an elib", "2026"},      {"director", "POP ION"},
        };
        QVariantMap row;
        for (const auto& [k, v] : common) row.insert(k, v);
        QVariantMap ccpRow = row, afcRow = row;
        ccpRow.insert("nr_decizie", "77");
        ccpRow.insert("data_decizie", "01.02.2026");
        afcRow.insert("decizie", "88");
        afcRow.insert("data decizie", "02.03.2026");
        afcRow.insert("CATEGORIE", "A");
        afcRow.insert("durata", "40");
        addRow("ccp_ccd", ccpRow);
        addRow("afc_ccd", afcRow);
        // The cursors are opened only after the rows are in, and one that is already active is
        // left as it stands.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_ccp_ccd, &d.t_afc_ccd})
            if (!t->active()) t->open();
        // A calibration and stub offsets that would show if they moved anything.
        set({{"Width", 268}, {"Height", 193}, {"Left", 3}, {"Top", 9}, {"ccd left", -3.5}, {"ccd top", 2},
             {"ccd cotor", 2}, {"afc left", 2}, {"afc top", 1.5}, {"afc cotor", 2}, {"boldf ccd", false},
             {"boldf afc", false}});
    }
    // Runs before the inherited d is destroyed, so the global never points to a dead module. It
    // also means two of these fixtures must not overlap: the end of one would clear the pointer
    // the other relies on.
    ~TrainingHousePrint() { model::dm = nullptr; }
};

}  // namespace

TEST(TrainingHouseFronts, EveryLabelAtItsOwnPlaceMovedByThePrintOffsetInThePdf)
{
    TrainingHousePrint f;
    // One document: how to fill it, the margins expected from the settings, and its labels, each
    // with a stub place, a body place and a single text for both. For afc the expected top margin
    // is 0 although "afc top" holds 1.5; only its left offset shows.
    struct Side {
        const char* name;
        std::function<FillResult()> fill;
        double ml, mt;
        // True when the blank's image must stay at the left edge of the sheet whatever the margin
        // is.
        bool blankAtCorner;
        std::vector<Row> rows;
    } sides[] = {
        {"ccp", [&] { return CreareCcp_ccdf(f.d); }, -3.5, 2, false,
         {{"furnizor_s", 18.0, 48.2, "furnizor_d", 141.0, 55.8, "CCD DOLJ"},
          {"dl_s", 24.3, 67.5, "dl_d", 130.2, 80.7, "oamna"},
          {"nume_s", 35.5, 67.2, "nume_d", 142.6, 79.1, "POPESCU MARIA"},
          {"functia_s", 42.9, 84.1, "functia_d", 230.5, 86.8, "PROF"},
          {"spec_s", 37.8, 90.2, "spec_d", 147.1, 93.1, "ISTORIE"},
          {"unitate_s", 34.4, 95.2, "unitate_d", 117.7, 98.7, "LICEUL 1"},
          {"perioada_s", 16.9, 106.6, "perioada_d", 121.2, 109.3, "2026"},
          {"program_s", 16.4, 124.1, "program_d", 120.9, 121.7, "MENTORAT"},
          {"nr_decizie_s", 22.8, 152.7, "nr_decizie_d", 213.5, 136.8, "77"},
          {"data_decizie_s", 60.1, 152.4, "data_decizie_d", 254.0, 136.8, "01.02.2026"},
          {"credite_s", 65.9, 157.2, "credite_d", 192.1, 151.1, "15"},
          {"director_s", 12.7, 174.6, "director_d", 151.9, 167.0, "POP ION"},
          {"nr_s", 21.4, 187.1, "nr_d", 155.6, 178.1, "12"},
          {"an_s", 43.7, 187.1, "an_d", 188.1, 178.9, "2026"},
          {"luna_s", 58.5, 187.3, "luna_d", 209.6, 178.9, "MAI"},
          {"zi_s", 82.8, 187.6, "zi_d", 262.5, 178.9, "3"},
          {"c1s", 28.0, 75.9, "c1d", 135.7, 87.3, "2"},
          {"c13s", 84.1, 75.9, "c13d", 191.3, 87.3, "6"}}},
        {"afc", [&] { return CreareAfc_ccdf(f.d); }, 2, 0, true,
         {{"furnizor_s", 42.1, 25.1, "furnizor_d", 170.9, 37.0, "CCD DOLJ"},
          {"dl_s", 24.6, 66.9, "dl_d", 129.4, 86.8, "oamna"},
          {"nume_s", 41.0, 66.7, "nume_d", 149.0, 86.0, "POPESCU MARIA"},
          {"functia_s", 40.5, 81.5, "functia_d", 230.5, 93.4, "PROF"},
          {"spec_s", 35.2, 87.3, "spec_d", 145.5, 99.0, "ISTORIE"},
          {"unitate_s", 33.6, 93.1, "unitate_d", 120.7, 104.8, "LICEUL 1"},
          {"program_s", 19.3, 109.8, "program_d1", 194.5, 111.5, "MENTORAT"},
          {"decizie_s", 26.7, 127.5, "decizie_d", 213.3, 123.0, "88"},
          {"data_s", 65.4, 128.1, "data_d", 245.8, 123.3, "02.03.2026"},
          {"categorie_s", 33.3, 133.9, "categorie_d", 138.1, 129.9, "A"},
          {"durata_s", 65.4, 134.1, "durata_d", 169.3, 129.9, "40"},
          {"perioada_s", 36.8, 139.7, "perioada_d", 212.7, 129.9, "2026"},
          {"credite_s", 65.9, 152.7, "credite_d", 190.5, 141.8, "15"},
          {"director_s", 30.7, 174.4, "director_d", 152.4, 161.7, "POP ION"},
          {"nr_s", 28.8, 181.2, "nr_d", 124.6, 173.3, "12"},
          {"an_s", 47.4, 185.5, "an_d", 146.3, 177.8, "26"},
          {"luna_s", 64.0, 185.5, "luna_d", 153.7, 177.8, "MAI"},
          {"zi_s", 86.3, 185.5, "zi_d", 193.7, 177.5, "3"},
          {"c1s", 30.4, 74.3, "c1d", 134.1, 93.4, "2"},
          {"c13s", 86.0, 74.3, "c13d", 190.2, 93.4, "6"}}},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        FillResult r = s.fill();
        // Stops the test here, since everything below dereferences the layout.
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        EXPECT_NEAR(r.layout->page().setup.marginLeft, s.ml, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, s.mt, 1e-9);
        // With a left margin of 2 the afc image sits at -2, and the two cancel out to 0 on the
        // sheet. The ccp image keeps 0 and so moves with its margin of -3.5.
        EXPECT_NEAR(r.layout->at("QRImage1").left, s.blankAtCorner ? -s.ml : 0, 1e-9);
        // A newly built design, untouched by the fill, serves as the reference for the
        // expectations. Wrapping the literal in QString makes this a comparison of contents, not
        // of pointers.
        const Layout design = s.name == QString("ccp") ? Tccp_ccdf() : Tafc_ccdf();
        QList<Expected> expected;
        // Each row is checked twice, on the stub and on the body. In the layout the item must keep
        // its own coordinates, because the offset belongs to the margins and not to the items.
        for (const Row& row : s.rows)
            for (const auto& [name, x, y] : {std::tuple{row.stub, row.xs, row.ys}, std::tuple{row.body, row.xd, row.yd}}) {
                const Item& it = r.layout->at(name);
                EXPECT_EQ(it.text, QString::fromUtf8(row.text)) << name;
                EXPECT_NEAR(it.left, x, 1e-9) << name;
                EXPECT_NEAR(it.top, y, 1e-9) << name;
                // On the page the margin is added: furnizor_s of ccp, at 18.0 and 48.2, is
                // expected at 14.5 and 50.2.
                expected << expectation(design, name, QString::fromUtf8(row.text), QPointF(s.ml + x, s.mt + y));
            }
        TempDir dir;
        expectPage(pdfOf(r, dir, QString(s.name) + ".pdf"), expected, false);
    }
}

TEST(TrainingHouseFronts, HonorificsProgrammeIssueDateCnpAndMissingFields)
{
    // The two documents choose the word from different data. In these cases ccp looks at the sex
    // and the marriage flag, and only a capital "M" gives "omnul"; "m" and an empty sex fall to
    // the feminine forms. For afc the first digit of the CNP decides: 1 and 5 give "omnul", 2, 4,
    // 6 and 8 give "oamna", and so does an unmarried woman. An empty CNP gives "omnul".
    struct Honorific {
        const char *sex, *cnp;
        bool married;
        const char *ccp, *afc;
    } honorifics[] = {
        {"M", "1850312123456", true, "omnul", "omnul"},       {"F", "2850312123456", false, "omnişoara", "oamna"},
        {"m", "4850312123456", true, "oamna", "oamna"},       {"", "8850312123456", false, "omnişoara", "oamna"},
        {"F", "6850312123456", true, "oamna", "oamna"},       {"F", "5850312123456", true, "oamna", "omnul"},
        {"F", "", true, "oamna", "omnul"},
    };
    for (const Honorific& h : honorifics) {
        SCOPED_TRACE(h.cnp);
        EXPECT_EQ(ccpHonorific(h.sex, h.married), QString::fromUtf8(h.ccp));
        EXPECT_EQ(afcHonorific(h.cnp), QString::fromUtf8(h.afc));
    }
    {
        // Six four-letter words: the first two on the first body line.
        TrainingHousePrint f;
        // With "data" false the issue date items must be switched off, though the row still holds
        // day, month and year.
        f.setRow(f.d.t_afc_ccd, {{"program", "AAAA BBBB CCCC DDDD EEEE FFFF"}, {"data", false}});
        // "NU" in cnpdanu switches the CNP boxes off, but their texts are filled all the same. The
        // number has seven digits, so box 7 gets the last one, 2, and box 8 stays empty.
        f.setRow(f.d.t_elevi, {{"cnpdanu", "NU"}, {"cnp", "2850312"}});
        FillResult r = CreareAfc_ccdf(f.d);
        EXPECT_EQ(r.layout->at("program_d1").text, "AAAA BBBB");
        EXPECT_EQ(r.layout->at("program_d2").text, "CCCC DDDD EEEE FFFF");
        // The stub keeps the whole programme on one line; only the body splits it.
        EXPECT_EQ(r.layout->at("program_s").text, "AAAA BBBB CCCC DDDD EEEE FFFF");
        for (const char* item : {"an_s", "an_d", "luna_s", "zi_d"}) EXPECT_FALSE(r.layout->at(item).enabled) << item;
        EXPECT_FALSE(r.layout->at("c1s").enabled);
        EXPECT_EQ(r.layout->at("c7d").text, "2");
        EXPECT_EQ(r.layout->at("c8d").text, "");
        // Neither the short CNP nor the switched-off date counts as a missing field.
        EXPECT_EQ(r.missing, "");
        // The director takes the programme's sizes.
        f.set({{"afc program d", 9}});
        // The document is filled again because the layout already in r was made with the earlier
        // size.
        r = CreareAfc_ccdf(f.d);
        for (const char* item : {"program_d1", "program_d2", "director_d"}) EXPECT_EQ(r.layout->at(item).font.size, 9) << item;
    }
    {
        // A new fixture, so the shortened CNP and the font size set above do not reach these
        // checks.
        TrainingHousePrint f;
        f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}});
        // An empty text and a null number must both be reported, here through nr_credite.
        f.setRow(f.d.t_ccp_ccd, {{"functie", ""}, {"program", ""}, {"nr_credite", QVariant()}, {"nr inreg", ""}});
        f.setRow(f.d.t_afc_ccd, {{"durata", ""}, {"CATEGORIE", ""}});
        // Each entry ends with a line break, the last one too, and the whole string is compared,
        // so the order counts as well.
        EXPECT_EQ(CreareCcp_ccdf(f.d).missing,
                  "Cursanti : NUME\nCursanti : CNP\nCursanti : FUNCTIA\nCursanti : PROGRAM\nNR. CREDITE\n"
                  "NUMAR INREGISTRARE\n");
        // The name and the CNP come from the shared student row and are missing here too, while
        // functie and program were emptied only in ccp_ccd. DURATA precedes CATEGORIE.
        EXPECT_EQ(CreareAfc_ccdf(f.d).missing, "Cursanti : NUME\nCursanti : CNP\nDURATA\nCATEGORIE\n");
        // Bold by the flag, italics kept.
        f.set({{"boldf ccd", true}});
        FillResult r = CreareCcp_ccdf(f.d);
        EXPECT_TRUE(r.layout->at("spec_d").font.bold);
        // The name is empty by now; the check reads the item's font, which does not depend on its
        // text.
        EXPECT_TRUE(r.layout->at("nume_d").font.italic);
    }
}

}  // namespace vel::test
