#pragma once
// The register editor open on the fixture's student, its tables prepared as
// the opening prepares them, with school years of the given classes; the
// boxes scripted, the editor driven as a user would.

#include <QApplication>
#include <QStringList>

#include "datamodel/globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "register/F_matricol.h"
#include "register/F_matricol_date_generale.h"
#include "register/F_matricol_situatie.h"
#include "register/stocare.h"
#include "register_fixture.h"
#include "ui/ui_fixture.h"

namespace vel::test {

struct EditorFixture : RegisterFixture {
    reg::Tmatricol* f = nullptr;

    explicit EditorFixture(const QStringList& classes = {"IX", "X"}, data::Engine e = data::Engine::Sqlite)
        : RegisterFixture(e)
    {
        scoala_noastra = "LICEUL TEORETIC NR. 1";
        reg::matricol1(d);
        reg::matricola(d);
        int y = 2020;
        for (const QString& c : classes) {
            d.t_matricol_a.append();
            d.t_matricol_a.fieldByName("Clasa").setAsString(c);
            d.t_matricol_a.fieldByName("An scolar").setAsString(QString("%1-%2").arg(y).arg(y + 1));
            d.t_matricol_a.post();
            ++y;
        }
        d.t_matricol_a.first();
    }
    ~EditorFixture() { close(); }

    reg::Tmatricol& open()
    {
        cod_document = "matr";
        f = new reg::Tmatricol(d);
        return *f;
    }
    void close()
    {
        if (f && !f->isReleased()) f->close();
        f = nullptr;
        settle();
    }
    reg::SchoolRecordPage& note() { return *f->pagina<reg::SchoolRecordPage>(); }
    reg::GeneralDataPage& ani() { return *f->pagina<reg::GeneralDataPage>(); }
    ui::DBGrid& grid() { return *note().DBGrid2; }
    void showGrades() { f->PageControl1->setCurrentIndex(1); }
    // The editor shown and active on its grades, as a user types into them.
    reg::Tmatricol& openOnGrades()
    {
        reg::Tmatricol& m = open();
        m.show();
        QApplication::setActiveWindow(m.window());
        showGrades();
        return m;
    }
    // The subjects down the grades grid, in its order.
    QStringList subjects()
    {
        QStringList out;
        for (int r = 0; r < grid().dataModel()->rowCount(); ++r) out << grid().cellText(r, 0);
        return out;
    }
    void showYears() { f->PageControl1->setCurrentIndex(0); }
    // Ticks these school years (1 to 13) for a print, the others not.
    void tick(const QList<int>& years)
    {
        std::vector<std::pair<const char*, QVariant>> v;
        static QByteArray names[14];
        for (int k = 1; k <= 13; ++k) {
            names[k] = QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
            v.push_back({names[k].constData(), years.contains(k)});
        }
        set(v);
    }

    // Puts the grades cursor (and the grid) on a subject.
    int goTo(const QString& disc)
    {
        EXPECT_TRUE(d.t_matricol.locate("Disc", disc)) << disc.toStdString();
        return d.t_matricol.recNo() - 1;
    }
    // A grade as stored, by subject and year.
    QString stored(const QString& disc, int year)
    {
        data::Table t("w", &d.foimatricole);
        t.setTableName(kRegCnp);
        t.open();
        if (!t.locate("Disc", disc)) return "<none>";
        return t.fieldByName(QString("An%1").arg(year)).asString();
    }
    // The student's sheet holds only these three subjects, graded in every
    // year (a new sheet comes with subjects of its own).
    void threeGradedSubjects() { gradedSubjects({"Limba şi literatura română", "Matematică", "Fizică"}); }
    // Every subject a national college's mathematics-informatics class
    // studies over its four years, its optional courses with their long
    // names among them: more rows than a page, or a column of the A3 sheet,
    // holds.
    void nationalCollegeSubjects()
    {
        gradedSubjects({"Limba şi literatura română", "Limba engleză", "Limba franceză", "Limba latină",
                        "Matematică", "Informatică", "Tehnologia informaţiei şi a comunicaţiilor", "Fizică",
                        "Chimie", "Biologie", "Istorie", "Geografie", "Logică, argumentare şi comunicare",
                        "Psihologie", "Economie", "Filosofie", "Educaţie antreprenorială", "Religie ortodoxă",
                        "Educaţie fizică şi sport", "Educaţie muzicală", "Educaţie plastică",
                        "Consiliere şi orientare", "Educaţie socială: gândire critică şi drepturile copilului",
                        "Educaţie socială: educaţie interculturală",
                        "Educaţie socială: educaţie pentru cetăţenie democratică",
                        "Educaţie socială: educaţie economico-financiară", "Istoria evreilor. Holocaustul",
                        "Opţional: Programare orientată pe obiecte în limbajul C++",
                        "Opţional: Baze de date şi aplicaţii web", "Opţional: Matematică aplicată în economie",
                        "Opţional: Fizică aplicată în tehnică", "Opţional: Chimie organică aplicată",
                        "Opţional: Geometrie în spaţiu", "Opţional: Literatură universală",
                        "Opţional: Comunicare profesională în limba engleză",
                        "Opţional: Istoria şi tradiţiile minorităţilor",
                        "Opţional: Educaţie pentru sănătate",
                        "Opţional: Educaţie ecologică şi de protecţie a mediului",
                        "Opţional: Astronomie", "Opţional: Statistică şi probabilităţi",
                        "Opţional: Algoritmi şi structuri de date", "Opţional: Teoria grafurilor",
                        "Opţional: Analiză matematică aplicată", "Opţional: Dezbateri, oratorie şi retorică",
                        "Opţional: Educaţie juridică", "Opţional: Cultură civică europeană"});
    }
    // A student of a national college as its secretary fills the sheet:
    // the college's full name with its town, its locality and county
    // printed, the fiscal code, a 26-character name and a 38-character
    // director with his title, and every subject of its four years.
    void nationalCollege()
    {
        scoala_noastra = QStringLiteral("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
        set({{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "CÂMPULUNG MOLDOVENESC"}, {"jud scoala", "SUCEAVA"},
             {"jud", true}, {"cif_da_nu", true}, {"cif", "4319878100"}, {"bis:it_da_nu", true}, {"dirsec fm", true},
             {"secr", true}, {"director", "PROF. DR. ŞTEFĂNESCU-ŢĂRAN MARIA-IOANA"},
             {"secretar", "GHEORGHIU-DUMITRESCU ANA"}});
        setRow(d.t_elevi, {{"nume", "ŞTEFĂNESCU-ŢĂRAN"}, {"it", "I."}, {"pren", "ANA-IOANA"}, {"sex", "F"},
                           {"loc nastere", "SÂNGEORZ-BĂI"}, {"jud nastere", "BISTRIŢA-NĂSĂUD"}, {"tara", "ROMÂNIA"}});
        // Every school year at the college, in the longest filière, profile
        // and specialisation the class form offers, every cell written.
        data::Table& ani = d.t_matricol_a;
        for (ani.first(); !ani.eof(); ani.next())
            setRow(ani, {{"Scoala", scoala_noastra},
                         {"Forma inv", "FRECVENŢĂ REDUSĂ"},
                         {"Profil", "VOCAŢIONALĂ / PEDAGOGIC / INSTRUCTOR PENTRU ACTIVITĂŢI EXTRAŞCOLARE"},
                         {"pagina", "1234"},
                         {"matricol", "12345/2020"},
                         {"volum", "XIV"}});
        ani.first();
        nationalCollegeSubjects();
    }
    void gradedSubjects(std::initializer_list<const char*> subjects)
    {
        data::Table t("w", &d.foimatricole);
        t.setTableName(kRegCnp);
        t.open();
        while (!t.isEmpty()) {
            t.first();
            t.deleteRecord();
        }
        int cod = 10000;
        for (const char* disc : subjects) {
            t.append();
            t.fieldByName("cod").setAsInteger(cod);
            cod += 10000;
            t.fieldByName("Disc").setAsString(QString::fromUtf8(disc));
            for (int k = 1; k <= 13; ++k) t.fieldByName(QString("An%1").arg(k)).setAsString(QString("%1,50").arg(k % 5 + 5));
            t.post();
        }
    }
    void setGrade(const QString& disc, int year, const QString& text)
    {
        data::Table t("w", &d.foimatricole);
        t.setTableName(kRegCnp);
        t.open();
        ASSERT_TRUE(t.locate("Disc", disc));
        t.edit();
        t.fieldByName(QString("An%1").arg(year)).setAsString(text);
        t.post();
        if (d.t_matricol.active()) d.t_matricol.refresh();
    }
    QStringList titles(ui::DBGrid& g)
    {
        QStringList out;
        for (int c = 0; c < g.columnCount(); ++c) out << g.model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    QStringList fields(ui::DBGrid& g)
    {
        QStringList out;
        for (int c = 0; c < g.columnCount(); ++c) out << g.columnField(c);
        return out;
    }
    QVariant classField(const QString& name) { return recordField("clase", "cod", cls, name); }
    QVariant studentField(const QString& name) { return recordField("elevi", "cod", student, name); }
    // The student's details record.
    QVariant extraField(const QString& name) { return recordField("elevi1", "cod_elev", student, name); }
    void setClassFields(const QVariantMap& values)
    {
        data::Table c("c", &d.datele2000);
        c.setTableName("clase");
        c.open();
        c.locate("cod", cls);
        c.edit();
        for (auto it = values.begin(); it != values.end(); ++it) c.fieldByName(it.key()).setValue(it.value());
        c.post();
        d.t_clase.refresh();
    }
};

}  // namespace vel::test
