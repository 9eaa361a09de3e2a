// The unique register of study documents: one row per student of the list
// in its order, over as many pages as it takes, each with its header and
// whole; a
// template that does not read gives the loading message, then the preview's.

#include <gtest/gtest.h>

#include "documents/template_fixture.h"
#include "page_check.h"
#include "students/registru_unic.h"

namespace vel::test {
namespace {

TEST(RegistruUnic, ThePreviewShowsARowPerStudentOfTheListInItsOrder)
{
    TemplateFixture f;
    QStringList names;
    for (int i = 0; i < 45; ++i) {
        // One name as long as real ones come, with its diacritics.
        const QString name = i == 3 ? QString("POPESCU-ŢĂRAN ŞTEFANIA ANA")
                                    : QString("ELEV %1 %2").arg(QChar('A' + i % 26)).arg(i, 2, 10, QChar('0'));
        const qint64 cod = f.addStudent({name, "M", false, QString("18502301234%1").arg(i, 2, 10, QChar('0')), "", ""});
        f.addRow("elevi1", {{"cod_elev", cod}});
        data::Table t("w", &f.d.datele2000);
        t.setTableName("elevi");
        t.open();
        t.last();
        t.edit();
        t.fieldByName("unic").setAsString(QString::number(100 + i));
        t.post();
        names << name;
    }
    f.openCursors();
    f.d.t_elevi.moveBy(7);
    const QString current = f.d.t_elevi.fieldByName("nume elev").asString();

    report::PreparedReport shown;
    students::singleRegisterPreview(f.d, nullptr, [&](const report::PreparedReport& r) { shown = r; }, f.dir.path());
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
    ASSERT_GE(shown.pageCount(), 2);

    // The list's order: by name within the class.
    QStringList expected = names;
    std::sort(expected.begin(), expected.end());
    QStringList rows, numbers;
    for (const report::PreparedPage& p : shown.pages) {
        EXPECT_TRUE(p.find("titlu"));
        EXPECT_EQ(p.findAll("cap2").size(), 1);
        for (const report::PageItem* it : p.findAll("nume")) rows << it->text;
        for (const report::PageItem* it : p.findAll("unic")) numbers << it->text;
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(numbers.size(), 45);
    EXPECT_EQ(shown.pages.back().find("pagina")->text,
              QString("Pagina %1 din %1").arg(shown.pageCount()));
    EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), current);
    // Every page whole on the plain sheet.
    const QStringList whole = reportFaults(shown, Paper::Plain);
    EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
}

TEST(RegistruUnic, ADamagedTemplateGivesTheLoadingThenThePreviewMessage)
{
    TemplateFixture f;
    f.addStudent({"ANDREI ANA", "F", false, "2850230123456", "", ""});
    f.openCursors();
    f.writeRootFile("r_unic_gim_FR.fr3", "<layout name=\"r_unic_gim_FR\" version=\"99\">\n<page>\n<band kind=\"nu\"/>\n</page></layout>");
    int previews = 0;
    students::singleRegisterPreview(f.d, nullptr, [&](const report::PreparedReport&) { ++previews; }, f.dir.path());
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(f.boxes.count(), 2);
    EXPECT_EQ(f.boxes.shown()[0].caption, "Operatie esuata: Incarcare raport FR3.");
    EXPECT_TRUE(f.boxes.shown()[0].text.startsWith("Macheta „r_unic_gim_FR.fr3”, linia 3:")) << f.boxes.shown()[0].text.toStdString();
    EXPECT_EQ(f.boxes.shown()[1].caption, "Operatie esuata: Previzualizare raport.");
}

}  // namespace
}  // namespace vel::test
