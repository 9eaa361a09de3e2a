/*
 * Prepares the stored data that a diploma print reads, and offers helpers to add to it. The
 * constructor writes our school's settings, two other schools and one class, whose code it keeps
 * in classCode. addStudent then hangs a student on that class and a lic row on the student, each
 * linked by the code of the row before. Once the students are in, openCursors opens the module's
 * tables and goes to the first class and the first student.
 */
#pragma once
// A data module on a fresh installation with one class of students, their
// diploma rows, our school and two other schools, for the template prints.

#include <gtest/gtest.h>

#include <QDir>

#include "datamodel/dm_fixture.h"
#include "datamodel/globals.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progress.h"

namespace vel::test {

// What varies between students in these prints. The members' order matters to callers that fill it
// with a braced list.
struct TemplateStudent {
    QString name, sex;
    bool married = false;
    QString cnp;
    QString scAbs, scElib;
    bool issueDate = true;
};

struct TemplateFixture : DmRulesFixture {
    ui::MsgBoxScript boxes;
    qint64 classCode = 0;

    TemplateFixture()
    {
        // The same name goes into the global and into the settings, so both agree on which school
        // is ours.
        scoala_noastra = "LICEUL TEORETIC MIHAI EMINESCU";
        setSettings({{"nume scoala", scoala_noastra},
                     {"loc scoala", "SUCEAVA"},
                     {"jud scoala", "SUCEAVA"},
                     {"director", "POPA ION"},
                     {"secretar", "RUSU ANA"},
                     {"cif", "4328761"},
                     {"ro", true},
                     {"boldf lic", true}},
                    false);
        setSettings({{"tip_localitate", "MUNICIPIUL"}, {"tip_judet", "JUDEŢUL"}, {"secretar_sef", "ENE MARIA"}}, true);
        // Schools are written to d.diverse, named explicitly, unlike the class and the students,
        // which go where addRow writes by default.
        addRow("scoli", {{"nume scoala", "COLEGIUL NATIONAL PETRU RARES"},
                         {"loc scoala", "PIATRA NEAMT"},
                         {"jud scoala", "NEAMT"},
                         {"director", "LUPU DAN"},
                         {"secretar", "MARIN IOANA"},
                         {"cif", "12345678"},
                         {"tip_localitate", "ORAŞUL"},
                         {"tip_judet", "JUD."}},
               &d.diverse);
        // This school has no director, secretary, tip_localitate or tip_judet given, unlike the
        // first.
        addRow("scoli", {{"nume scoala", "LICEUL NR 2"}, {"loc scoala", "VATRA DORNEI"}, {"jud scoala", "SUCEAVA"},
                         {"cif", "8765432101"}, {"secr", true}, {"secretar_sef", "STAN EMIL"}},
               &d.diverse);
        classCode = addRow("clase", {{"clasa", "12A"},
                                     {"nivel", "LIC"},
                                     {"filiera", "TEORETICĂ"},
                                     {"profil", "REAL"},
                                     {"specializare", "MATEMATICĂ-INFORMATICĂ"},
                                     {"sort4", "l"}});
    }

    // Settings of "Diverse" (bis: of "diversebis"), posted.
    void setSettings(std::initializer_list<std::pair<const char*, QVariant>> values, bool bis)
    {
        // A cursor of its own, so the module's t_diverse and t_diversebis are not moved or put
        // into edit.
        data::Table t("w", &d.diverse);
        t.setTableName(bis ? "diversebis" : "Diverse");
        t.open();
        t.edit();
        for (const auto& [n, v] : values) t.fieldByName(QString::fromLatin1(n)).setValue(v);
        t.post();
    }

    qint64 addStudent(const TemplateStudent& s, const QString& anAbs = "2022")
    {
        // The code returned here ties the lic row below to this student.
        const qint64 cod = addRow("elevi", {{"nume elev", s.name},
                                            {"cod clasa", classCode},
                                            {"sex", s.sex},
                                            {"cas", s.married},
                                            {"cnp", s.cnp},
                                            {"cnpdanu", "DA"},
                                            {"an abs", anAbs},
                                            {"sort4", "l"}});
        // The registration number is "10" followed by the student's code, so code 7 gives "107"
        // and no two students share one. issueDate sets only the "data" flag; day, month and year
        // are written either way.
        addRow("lic", {{"cod elev", cod},
                       {"sc abs", s.scAbs},
                       {"sc_elib", s.scElib},
                       {"nr inreg", QString("10%1").arg(cod)},
                       {"data", s.issueDate},
                       {"zi elib", "15"},
                       {"luna elib", "IULIE"},
                       {"an elib", "2022"}});
        return cod;
    }

    // The cursors a form of the family keeps open, on the first class.
    void openCursors()
    {
        // Tables already active are skipped, so a second call only returns to the first rows.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_lic, &d.t_elevi1})
            if (!t->active()) t->open();
        d.t_clase.first();
        d.t_elevi.first();
    }

    // A file of the installation root, written as given.
    void writeRootFile(const QString& name, const QByteArray& content)
    {
        QFile f(QDir(dir.path()).filePath(name));
        // A failed assertion leaves only this function, not the calling test, and it requires the
        // void return type. The file is closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

}  // namespace vel::test
