// The attestation window opened from the students form on its student, its
// settings groups and "Azi", the preview of the current records; and the
// students form's import, export and statistics commands wired to their
// windows.

#include <QDate>
#include <QGroupBox>
#include <QPushButton>

#include "students/F_excel_elevi.h"
#include "students/f_adev.h"
#include "students/imports.h"
#include "students_fixture.h"

namespace vel::test {

using students::Televi;

TEST_F(StudentsForm, TheAttestationOpensOnTheStudentAndPreviewsItsRecords)
{
    for (const QString& c : {Televi::kImportGeneral, Televi::kImportSpecific, Televi::kImportWorkbook, Televi::kExport,
                             QString("Statisticaelevi1Click")})
        EXPECT_TRUE(w->hasCommand(c)) << c.toStdString();

    Televi* f = open();
    ASSERT_NE(f, nullptr);
    addStudent(f, "POPA", "ANA", "");
    boxes.clear();
    f->Button13Click();
    settle();
    students::Tadev* a = students::adev.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->caption(), "Adeverinta >>> " + field("nume elev"));
    EXPECT_FALSE(a->GroupBox1->isEnabled());
    EXPECT_FALSE(a->GroupBox2->isEnabled());

    // The student's number and dates, "Azi" for the issue date.
    a->DBNavigator3->click(ui::NavButton::Edit);
    EXPECT_TRUE(a->GroupBox2->isEnabled());
    a->Button19Click();
    set("nr adev", "17");
    a->DBNavigator3->click(ui::NavButton::Post);
    EXPECT_FALSE(a->GroupBox2->isEnabled());
    EXPECT_EQ(field("data elib adev"), QDate::currentDate().toString("dd.MM.yyyy"));

    // The settings: finished, by "clasa".
    a->DBNavigator2->click(ui::NavButton::Edit);
    EXPECT_TRUE(a->GroupBox1->isEnabled());
    d->t_diverse.fieldByName("inscris").setAsString("a finalizat");
    d->t_diversebis.fieldByName("anul").setAsString("clasa");
    a->DBNavigator2->click(ui::NavButton::Post);
    EXPECT_FALSE(a->GroupBox1->isEnabled());

    report::PreparedReport shown;
    a->previewer = [&](const report::PreparedReport& p) { shown = p; };
    a->Button1->click();
    ASSERT_EQ(shown.pageCount(), 1);
    const report::PageItem* number = shown.pages[0].find("numar2");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "Nr. 17 din " + QDate::currentDate().toString("dd.MM.yyyy"));
    const report::PageItem* body = shown.pages[0].find("corp1");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->text.contains(", a finalizat clasa a IX-a, la ")) << body->text.toStdString();
    EXPECT_TRUE(body->text.contains("POPA  ANA")) << body->text.toStdString();
    a->Button3->click();
    settle();
    EXPECT_FALSE(students::adev);
}

}  // namespace vel::test
