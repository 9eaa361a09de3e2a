// The main window's "Export Excel" on the students screen: the student list
// with its warning for students of deleted classes, in its window, written
// to the workbook; only on the computer that holds the data; afterwards the
// data folder is the current folder.

#include <QPushButton>

#include "export_place.h"
#include "platform/workbook/workbook.h"
#include "students/F_excel_elevi.h"
#include "students_fixture.h"

namespace vel::test {

using students::Televi;

TEST_F(StudentsForm, TheMainWindowsExportListsTheStudentsAndWarnsOfDeletedClasses)
{
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    addStudent(f, "POPA", "ANA", "");
    appendRow(d->datele2000, "elevi", {{"cod clasa", 999}, {"nume elev", "PIERDUT ION"}, {"nume", "PIERDUT"}});
    const int companions = rows(d->datele2000, "elevi1");
    ExportFolder place(dir.path());
    folder_date = dir.file("date");
    QDir().mkpath(folder_date);

    struct Case {
        const char* name;
        bool server;
        int windows;
        QString box;
    } cases[] = {
        {"not the server", false, 0, "Această opţiune este disponibilă numai pe server."},
        {"the server", true, 1,
         "Există 1 elevi care sunt alocaţi unor clase care nu există (probabil au fost şterse).\n"
         "Aceşti elevi nu vor apărea în tabelul Excel generat.\n"
         "Clasele în cauză sunt următoarele:\n| cod 999 |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculator_server = c.server;
        cod_document = "elv";
        QDir::setCurrent(dir.path());
        boxes.clear();
        place.opened.clear();
        QStringList captions, footers;
        ui::Form::modalHook = [&](ui::Form& form) {
            auto* list = qobject_cast<students::Texcel_elevi*>(&form);
            if (!list) return;
            captions << list->caption();
            footers << list->footerText(6);
            list->excelButton()->click();
            list->close();
        };
        w->ExportClick();
        settle();
        ui::Form::modalHook = nullptr;
        ASSERT_EQ(captions.size(), c.windows);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.lastText(), c.box);
        EXPECT_EQ(QDir(QDir::currentPath()), QDir(folder_date));
        if (c.windows == 0) {
            EXPECT_TRUE(place.opened.isEmpty());
            continue;
        }
        EXPECT_EQ(captions[0], "Export Excel ELEVI");
        EXPECT_EQ(footers[0], "1");
        ASSERT_EQ(place.opened.size(), 1);
        EXPECT_EQ(place.opened[0], QDir(dir.path()).absoluteFilePath("excel.xlsx"));
        const workbook::Sheet s = workbook::Workbook::load(place.opened[0]).sheet(0);
        QFile::remove(place.opened[0]);  // the next case's export takes the name again
        ASSERT_EQ(s.rowCount(), 3);  // captions, the one student of a class, the count
        EXPECT_EQ(s.text(1, 0), "LICEAL");
        EXPECT_EQ(s.text(1, 1), "09A");
        EXPECT_EQ(s.text(1, 5), "POPA");
        EXPECT_EQ(s.text(2, 5), "1");
    }
    // The export wrote nothing into the data; the form still stands on its student.
    EXPECT_EQ(rows(d->datele2000, "elevi1"), companions);
    EXPECT_EQ(field("nume"), "POPA");
}

}  // namespace vel::test
