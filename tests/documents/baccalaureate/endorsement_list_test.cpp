// The endorsement list of the baccalaureate attestations: its header, one
// row per student of the family in the order of the attestation numbers as
// text, and the signature places below.

#include <QDir>

#include "export_place.h"
#include "documents/baccalaureate/endorsement_list.h"
#include "documents/entry_fixture.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

class EndorsementList : public EntryForms {
protected:
    void student(qint64 cls, const char* surname, const char* first, const QVariantMap& bac, const char* sort1 = "b")
    {
        const qint64 id = addRow(d->datele2000, "elevi",
                                 {{"nume", surname}, {"pren", first}, {"it", "I."}, {"cod clasa", cls}, {"Sort1", sort1}});
        QVariantMap row = bac;
        row.insert("cod elev", id);
        addRow(d->datele2000, "bac", row);
    }
};

TEST_F(EndorsementList, HeaderRowsInNumberOrderAndSignatures)
{
    ExportFolder place(dir.path());
    const qint64 a = addRow(d->datele2000, "clase", {{"clasa", "XII A"}, {"Sort1", "b"}});
    const qint64 b = addRow(d->datele2000, "clase", {{"clasa", "XII B"}, {"Sort1", "b"}});
    student(a, "POP", "ANA", {{"nr adev1", "9"}, {"data adev1", "01.07.2026"}, {"promotia", "2026"}, {"Media bac", 9.5}});
    student(b, "RUS", "DAN", {{"nr adev1", "10"}, {"promotia", "2026"}});
    student(b, "ENE", "ION", {{"nr adev1", "1"}}, "-");  // not of the family

    for (const auto& [number, line] : {std::pair<QString, QString>{"15", "NR. 15 Data ____________"},
                                      std::pair<QString, QString>{"", "Nr. ______ Data ____________"}}) {
        const QString path =
            documents::baccalaureate::certificateEndorsementSheet(*d, {"LICEUL NOSTRU", number, {}, 2026});
        // Where every export goes; the second beside the first, which the user keeps.
        EXPECT_EQ(path, QDir(dir.path()).absoluteFilePath(number.isEmpty() ? "excel (2).xlsx" : "excel.xlsx"));
        const workbook::Sheet s = workbook::Workbook::load(path).sheet(0);
        EXPECT_EQ(s.text("A1"), "UNITATEA DE ÎNVĂŢĂMÂNT LICEUL NOSTRU");
        EXPECT_EQ(s.text("A5"), line);
        EXPECT_TRUE(s.text("A7").endsWith("NAŢIONAL DE BACALAUREAT 2026"));
        EXPECT_EQ(s.text("B10"), "Numele Absolventului");
        // In the order of the numbers: 9 before 10.
        EXPECT_EQ(s.text("B11"), "POP");
        EXPECT_EQ(s.text("E11"), "9/01.07.2026");
        EXPECT_EQ(s.text("B12"), "RUS");
        EXPECT_EQ(s.text("E12"), "10/");
        EXPECT_EQ(s.text("A12"), "2");
        EXPECT_EQ(s.text("A11"), "1");
        EXPECT_EQ(s.text("B13"), "");
        EXPECT_EQ(s.text("B15"), "DIRECTOR,");
        EXPECT_EQ(s.text("E15"), "SECRETAR,");
        EXPECT_EQ(s.text("B17"), "L.S.");
    }
    // Without a year given, the title names the end of the session's school year.
    data::Table set("s", &d->diverse);
    set.setTableName("Diverse");
    set.open();
    set.edit();
    set.fieldByName("sesiune").setAsString("2030-31");
    set.post();
    d->t_diverse.close();
    const workbook::Sheet s =
        workbook::Workbook::load(documents::baccalaureate::certificateEndorsementSheet(*d, {"LICEUL NOSTRU", {}, {}, 0}))
            .sheet(0);
    EXPECT_TRUE(s.text("A7").endsWith("BACALAUREAT 2031")) << s.text("A7").toStdString();
}

}  // namespace vel::test
