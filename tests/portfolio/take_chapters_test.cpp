// Chapters II to IV taken from the school years: fixture years before and
// after 2014-15 and after 2021-22, the current one among them, hold the
// portfolio's student (by CNP) in classes of several kinds with rows in the
// document tables, some without series or number; each button gives exactly
// the rows of its tables in year and step order, read back from the chapter
// tables. A table missing from a year loses only its own rows, a year that
// cannot be read is named, the confirmation's No changes nothing, and the
// current year, the class and the student stay where they were.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <map>
#include <memory>

#include "datamodel/globals.h"
#include "platform/ui/controls.h"
#include "portfolio/preluare.h"
#include "portfolio_fixture.h"

namespace vel::test {

namespace {

const QString kScoala = QStringLiteral("Liceul Tehnologic Nr. 1");
const QString kCurrent = QStringLiteral("2023-24");  // the data module's open year

// Four trades: competences of two CRLF lines, with an empty line and a
// Ctrl-Z, one line of 200 characters, none.
const QString kComp1 = QStringLiteral("Montează instalaţii\r\nRepară aparate\r\n");
const QString kComp2 = QStringLiteral("Sudează\n\nTaie") + QChar(26) + QStringLiteral("ignorat\n");
const QString kComp3 = QString(200, QLatin1Char('x'));

struct PortfolioTake : PortfolioFixture {
    std::map<QString, std::unique_ptr<data::Database>> years;
    qint64 electrician = 0, sudor = 0, lacatus = 0, bucatar = 0;
    QString dataFolder;

    void SetUp() override
    {
        PortfolioFixture::SetUp();
        scoala_noastra = kScoala;
        dataFolder = QDir(dir.path()).filePath("Data");
        electrician = addRow(d->diverse, "meserii", {{"nume meserie", "Electrician"}, {"comp1", kComp1}});
        sudor = addRow(d->diverse, "meserii", {{"nume meserie", "Sudor"}, {"comp1", kComp2}});
        lacatus = addRow(d->diverse, "meserii", {{"nume meserie", QString::fromUtf8("Lăcătuş")}, {"comp1", kComp3}});
        bucatar = addRow(d->diverse, "meserii", {{"nume meserie", QString::fromUtf8("Bucătar")}});
        setSettings({{"prep", "ajutor"}, {"lucrator", false}, {"port bac", true}});

        // 2010-11: an attestation class without competences, old texts.
        {
            data::Database& y = year("2010-11");
            const qint64 c = addRow(y, "clase", {{"clasa", "IX"}, {"nivel", "LIC"}, {"tipap", "FARA"},
                                                  {"cod meserie", electrician}, {"cod meserie1", sudor}});
            // Another student first: the CNP, not the position, finds ours.
            const qint64 other = addRow(y, "elevi", {{"nume elev", "X"}, {"cod clasa", c}, {"cnp", kPortCnp2}});
            addRow(y, "lic", {{"cod elev", other}, {"serie diploma", "Z"}, {"nr diploma", "999"}});
            const qint64 s = addRow(y, "elevi",
                                    {{"nume elev", "ALBU ANA"}, {"cod clasa", c}, {"cnp", kPortCnp}, {"sort2", "at"},
                                     {"sort3", "a1"}, {"cod meserie", lacatus}});
            doc(y, "sam", s, "AB", "1");
            doc(y, "cal1", s, "C1", "2");
            doc(y, "anc", s, {}, "3");  // no series: no row
            doc(y, "cal2", s, "N", {});  // no number: no row
            doc(y, "lic", s, "L1", "100");
            doc(y, "lic", s, "L2", "200");  // only the first counts
            doc(y, "cal3", s, "K3", "7", "3");
            doc(y, "cal4", s, "Q4", "44");
            doc(y, "form", s, "F", "10");
            doc(y, "form1", s, "G", "11");
            doc(y, "alsp", s, "P", "6");  // chapter III only with "Sort17" "alsp"
        }
        // 2012-13: a year whose database cannot be read.
        {
            QDir().mkpath(QDir(dataFolder).filePath("2012-13"));
            QFile f(QDir(dataFolder).filePath("2012-13/" + data::Database::fileName()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        }
        // 2014-15: a post-secondary class, new texts, the language
        // attestations' table missing.
        {
            data::Database& y = year("2014-15");
            const qint64 c =
                addRow(y, "clase", {{"clasa", "XIII"}, {"nivel", "SPL"}, {"tipap", "CU"}, {"cod meserie", sudor}});
            const qint64 s = addRow(y, "elevi",
                                    {{"nume elev", "ALBU ANA"}, {"cod clasa", c}, {"cnp", kPortCnp}, {"sort2", "pl"},
                                     {"sort17", "alsp"}, {"cod meserie", bucatar}});
            doc(y, "cal2", s, "N2", "22");
            doc(y, "cal3", s, "M3", "8", "x");  // not a whole number: no period
            doc(y, "lic", s, "L3", "300");
            doc(y, "bac", s, "B", "14");
            doc(y, "form", s, "S", "12");
            doc(y, "alsp", s, "R", "13");
            y.dropTable("acl");
        }
        // 2022-23: a level-5 student of a foremen class, a trade without competences.
        {
            data::Database& y = year("2022-23");
            const qint64 c =
                addRow(y, "clase", {{"clasa", "M1"}, {"nivel", "SM"}, {"tipap", "CU"}, {"cod meserie", bucatar}});
            const qint64 s =
                addRow(y, "elevi", {{"nume elev", "ALBU ANA"}, {"cod clasa", c}, {"cnp", kPortCnp}, {"sort2", "c5"}});
            doc(y, "ccd", s, "D", "17");
            doc(y, "gim", s, "GI", "16");
            doc(y, "form", s, "V", "15");
        }
        // Before 2003-04 and after the current year: never read.
        for (const char* name : {"2002-03", "2024-25"}) {
            data::Database& y = year(name);
            const qint64 c = addRow(y, "clase", {{"clasa", "IX"}, {"nivel", "LIC"}, {"tipap", "CU"}});
            const qint64 s = addRow(y, "elevi", {{"nume elev", "ALBU ANA"}, {"cod clasa", c}, {"cnp", kPortCnp}});
            doc(y, "lic", s, "NU", "1");
        }
        // The current year: the open database, an attestation class with competences.
        setField(d->datele2000, "clase", cls, "cod meserie", electrician);
        setField(d->datele2000, "elevi", albu, "sort2", "at");
        doc(d->datele2000, "form", albu, "H", "18");
        doc(d->datele2000, "form1", albu, "J", {});
        for (auto& [name, db] : years) db->close();

        port::accesAni.years = [] {
            return QStringList{"2000", "notes", "2024-25", "2002-03", "2010-11", "2012-13", "2014-15",
                               "2019-20", "2022-23", "2023-24"};
        };
        port::accesAni.openYear = [] { return kCurrent; };
        port::accesAni.bind = [this](data::Database& db, const QString& y) {
            db.setFolder(QDir(dataFolder).filePath(y));
        };
        d->t_clase.refresh();
        d->t_elevi.refresh();
        goTo(cls, albu);
    }
    void TearDown() override
    {
        port::accesAni = {};
        years.clear();
        PortfolioFixture::TearDown();
    }

    // A school year's database in its folder, from the template.
    data::Database& year(const QString& name)
    {
        const QString folder = QDir(dataFolder).filePath(name);
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(QDir(dir.path()).filePath(model::templateFolder(model::DbKind::SchoolYear) + "/" +
                                                          data::Database::fileName()),
                                QDir(folder).filePath(data::Database::fileName())));
        auto db = std::make_unique<data::Database>(name);
        db->setFolder(folder);
        db->open();
        return *(years[name] = std::move(db));
    }
    void doc(data::Database& db, const QString& table, qint64 student, const QVariant& serie, const QVariant& nr,
             const QVariant& durata = {})
    {
        QVariantMap m{{"cod elev", student}, {"serie diploma", serie}, {"nr diploma", nr}};
        if (durata.isValid()) m.insert("durata", durata);
        addRow(db, table, m);
    }
    void setField(data::Database& db, const QString& table, qint64 cod, const QString& field, const QVariant& v)
    {
        data::Table t("w", &db);
        t.setTableName(table);
        t.open();
        ASSERT_TRUE(t.locate("cod", cod));
        t.edit();
        t.fieldByName(field).setValue(v);
        t.post();
    }
    void setSettings(const QVariantMap& values)
    {
        d->t_diverse.edit();
        for (auto it = values.begin(); it != values.end(); ++it) d->t_diverse.fieldByName(it.key()).setValue(it.value());
        d->t_diverse.post();
    }

    // Presses a take button on the open portfolio, answering the confirmation.
    void take(QPushButton* port::Tportofoliu::*button, ui::Answer answer = ui::Answer::Yes,
              std::function<void(port::Tportofoliu&)> after = {})
    {
        openWith([&](port::Tportofoliu& p) {
            boxes.answers({answer});
            (p.*button)->click();
            if (after) after(p);
        });
    }
};

QString cut(const QString& s, int width) { return s.left(width); }

const QString kSam = cut(QStringLiteral("Certificat de absolvire a Şcolii de arte şi meserii"), 50);
const QString kAlsp = QStringLiteral("Atestat de predare a unei limbi străine în învăţământul primar");
const QString kBacSupl = QStringLiteral("Diploma de Bacalaureat + supliment descriptiv la diploma de bacalaureat");
const QString kCcd = QStringLiteral("Certificat de competenţe digitale + supliment descriptiv al certificatului");

QString row(const QStringList& cells) { return cells.join('|'); }
QString r2(const QString& niveduc, const QString& per, const QString& act, const QString& sernum)
{
    return row({niveduc, per, cut(act, 50), sernum, kScoala});
}
QString r3(const QString& nivcal, const QString& per, const QString& cert, const QString& sernum)
{
    return row({cut(nivcal, 20), per, cut(cert, 50), sernum, kScoala});
}

const QStringList kCap2 = {
    // 2010-11
    r2("Şcoala de arte şi meserii", "2009-2011", kSam, "AB 1"),
    r2("Şcoala de arte şi meserii", "2009-2011", "Certificat de calificare profesională nivel 1", "C1 2"),
    r2("Liceu", "2007-2011", "Certificat de calificare profesională nivel 3", "K3 7"),
    r2("Şcoala postliceală", "2007-2011", "Certificat de calificare profesională nivel 4", "Q4 44"),
    r2("Liceu", "2007-2011", "Certificat de absolvire a liceului", "L1 100"),
    r2("Liceu", "2007-2011", kAlsp, "P 6"),
    r2("Liceu", "2007-2011", "Atestat de competenţe profesionale", "F 10"),
    r2("Liceu", "2007-2011", "Atestat de competenţe profesionale", "G 11"),
    // 2014-15 (no "acl")
    r2("Anul de completare", "2014-2015", "Certificat de calificare profesională nivel 2", "N2 22"),
    r2("Şcoala profesională", "2011-2015", "Certificat de calificare profesională nivel 3", "M3 8"),
    r2("Liceu", "2011-2015", "Diploma de absolvire a liceului", "L3 300"),
    r2("Liceu", "2011-2015", kBacSupl, "B 14"),
    r2("Liceu", "2011-2015", kAlsp, "R 13"),
    r2("Şcoala postliceală", "2012-2015", "Certificat de competenţe profesionale", "S 12"),
    // 2022-23
    r2("Liceu", "2019-2023", kCcd, "D 17"),
    r2("Gimnaziu", "2019-2023", "Diplomă de absolvire a învăţământului gimnazial", "GI 16"),
    r2("Şcoala de maiştri", "2020-2023", "Certificat de calificare profesională nivel5", "V 15"),
    // 2023-24, the current year
    r2("Liceu", "2020-2024", "Certificat de competenţe profesionale", "H 18"),
};

const QStringList kCap3 = {
    // 2010-11: an attestation without competences gives none; "alsp" without "Sort17" none
    r3("Nivelul 1 de calificare", "2009-2011", "Certificat de calificare profesională nivel 1", "C1 2"),
    r3("Nivelul 3 de calificare", "2008-2011", "Certificat de calificare profesională nivel 3", "K3 7"),
    r3("Nivelul 4 de calificare", "2007-2011", "Certificat de calificare profesională nivel 4", "Q4 44"),
    // 2014-15: a "durata" that is not a whole number gives no period
    r3("Nivelul 2 de calificare", "2014-2015", "Certificat de calificare profesională nivel 2", "N2 22"),
    r3("Nivelul 3 de calificare", "", "Certificat de calificare profesională nivel 3", "M3 8"),
    r3("Şcoala postliceală", "2012-2015", "Certificat de competenţe profesionale", "S 12"),
    r3("Liceu", "2011-2015", kAlsp, "R 13"),
    // 2022-23
    r3("Nivelul 5 de calificare", "2020-2023", "Certificat de calificare profesională nivel 5", "V 15"),
    // 2023-24
    r3("Nivelul 3 de calificare", "2020-2024", "Certificat de competenţe profesionale", "H 18"),
};

const QStringList kCap4 = {
    // 2010-11
    row({"Lucrător ajutor Electrician", "Montează instalaţii", "Certificat de calificare profesională nivel 1"}),
    row({"", "Repară aparate", ""}),
    row({"Electrician", "Montează instalaţii", "Certificat de calificare profesională nivel 3"}),
    row({"", "Repară aparate", ""}),
    row({"Lăcătuş", QString(150, 'x'), "Certificat de calificare profesională nivel 4"}),
    row({"", "Electrician", "Atestat de competenţe profesionale"}),
    row({"", "Sudor", "Atestat de competenţe profesionale"}),
    // 2014-15
    row({"Sudor", "Sudează", "Certificat de calificare profesională nivel 2"}),
    row({"", "", ""}),
    row({"", "Taie", ""}),
    row({"Sudor", "Sudează", "Certificat de calificare profesională nivel 3"}),
    row({"", "", ""}),
    row({"", "Taie", ""}),
    row({"Sudor", "Sudează", "Certificat de competenţe profesionale"}),
    row({"", "", ""}),
    row({"", "Taie", ""}),
    // 2022-23
    row({"Bucătar", "", "Certificat de calificare profesională nivel 5"}),
    // 2023-24
    row({"Electrician", "Montează instalaţii", "Certificat de competenţe profesionale"}),
    row({"", "Repară aparate", ""}),
};

TEST_F(PortfolioTake, EachButtonGivesTheRowsOfItsTablesInYearAndStepOrder)
{
    const struct {
        QPushButton* port::Tportofoliu::*button;
        int chapter;
        const QStringList* rows;
        QStringList failed;  // the chapters naming the missing table
    } cases[] = {
        {&port::Tportofoliu::Button12, 2, &kCap2, {"II"}},
        {&port::Tportofoliu::Button13, 3, &kCap3, {"III"}},
        {&port::Tportofoliu::Button14, 4, &kCap4, {}},
    };
    // Rows typed by hand before: replaced.
    makePortfolio(kPortCnp, 1);
    for (const auto& c : cases) {
        boxes.clear();
        int progress = -1, maximum = -1;
        take(c.button, ui::Answer::Yes, [&](port::Tportofoliu& p) {
            progress = p.ProgressBar1->value();
            maximum = p.ProgressBar1->maximum();
        });
        EXPECT_EQ(rowsOf(chapter(kPortCnp, c.chapter), c.chapter), *c.rows) << c.chapter;
        // Six school years from 2003-04 to the current one are on record.
        EXPECT_EQ(maximum, 6) << c.chapter;
        EXPECT_EQ(progress, maximum) << c.chapter;
        // The confirmation names the chapter; then the years and steps that failed.
        ASSERT_EQ(boxes.count(), 2) << c.chapter;
        EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Capitolul %1 al portofoliului va fi înlocuit")
                                                    .arg(port::capitol(c.chapter).roman)));
        const QString failures = boxes.texts()[1];
        EXPECT_TRUE(failures.contains("2012-13: ")) << failures.toStdString();
        EXPECT_FALSE(failures.contains("2019-20")) << failures.toStdString();  // on record, without a database
        for (const QString& roman : c.failed)
            EXPECT_TRUE(failures.contains("2014-15, cap. " + roman + ": tabela „acl” lipseşte")) << failures.toStdString();
        EXPECT_EQ(failures.count("tabela „acl”"), c.failed.size()) << failures.toStdString();
        EXPECT_EQ(port::tipap_port, "CU");  // of the last year that found the student
        EXPECT_EQ(port::an_scolar_port, kCurrent);
    }
}

TEST_F(PortfolioTake, AllChaptersAtOnceReplaceTheThreeAndLeaveChapterV)
{
    makePortfolio(kPortCnp, 3);
    const QStringList cap5 = rowsOf(chapter(kPortCnp, 5), 5);
    take(&port::Tportofoliu::Button16);
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 2), 2), kCap2);
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 3), 3), kCap3);
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 4), 4), kCap4);
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 5), 5), cap5);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Capitolele II, III şi IV ale portofoliului vor fi înlocuite"));
    // The missing table is named once for each chapter that reads it.
    EXPECT_EQ(boxes.texts()[1].count("tabela „acl”"), 2);
}

TEST_F(PortfolioTake, NoChangesNothingAndTheCurrentYearClassAndStudentStay)
{
    makePortfolio(kPortCnp, 3);
    QList<QStringList> before;
    for (int n = 2; n <= 4; ++n) before << rowsOf(chapter(kPortCnp, n), n);
    take(&port::Tportofoliu::Button16, ui::Answer::No);
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(rowsOf(chapter(kPortCnp, n), n), before[n - 2]);
    EXPECT_EQ(boxes.count(), 1);

    // A walk, then the window as it was: the current year open, its class
    // and student current, the students limited to the class.
    const QString folder = d->datele2000.folder();
    goTo(cls2, costea);
    take(&port::Tportofoliu::Button16);
    EXPECT_TRUE(d->datele2000.isOpen());
    EXPECT_EQ(d->datele2000.folder(), folder);
    EXPECT_EQ(d->t_clase.fieldByName("cod").asInteger(), cls2);
    EXPECT_EQ(d->t_elevi.fieldByName("cod").asInteger(), costea);
    EXPECT_EQ(d->t_elevi.recordCount(), 1);
}

TEST_F(PortfolioTake, AStudentInNoYearEmptiesTheChaptersAndAYearWithoutDatabasesNamesNothing)
{
    // Every year but the current one without a database: nothing named.
    port::accesAni.years = [] { return QStringList{"2005-06", "2023-24"}; };
    makePortfolio(kPortCnp3, 2);
    goTo(cls2, costea);
    take(&port::Tportofoliu::Button16);
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(count(kPortCnp3, n), 0) << n;
    EXPECT_EQ(count(kPortCnp3, 5), 2);
    EXPECT_EQ(boxes.count(), 1);  // the confirmation alone
}

TEST_F(PortfolioTake, TheYearsReadAreTheSchoolYearsOnRecordUpToTheCurrentOne)
{
    const QStringList onRecord = {"2000", "2025-26", "2003-04", "2002-03", "../x", "2021-22", "2023-24",
                                  "2021-22", "2022-23", "2010-12", "notes"};
    EXPECT_EQ(port::yearsToTakeOver(onRecord, "2023-24"), (QStringList{"2003-04", "2021-22", "2022-23", "2023-24"}));
    EXPECT_EQ(port::yearsToTakeOver(onRecord, "2010-11"), (QStringList{"2003-04"}));
    EXPECT_TRUE(port::yearsToTakeOver(onRecord, "2000").isEmpty());  // the template year reads none
}

TEST(PortfolioCompetences, SplitIntoLinesAsStored)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"unu", {"unu"}},
        {"unu\r\ndoi\r\n", {"unu", "doi"}},
        {"unu\n\ndoi", {"unu", "", "doi"}},
        {"unu\n\n", {"unu", ""}},
        {"\n", {""}},
        {"\nunu", {"", "unu"}},
        {"u\rnu\r\n", {"unu"}},
        {QString("unu\ndoi") + QChar(26) + "trei\npatru", {"unu", "doi"}},
        {QString(QChar(26)) + "unu", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(port::splitCompetences(c.text), c.lines) << c.text.toStdString();
}

TEST(PortfolioCompetences, TheLevelOneNameChangesTheCaseOfPlainLettersOnly)
{
    const struct {
        const char* prep;
        bool lucrator;
        const char* name;
    } cases[] = {
        {"ajutor", true, "LUCRĂTOR AJUTOR Zidar"},
        {"în ajutor", true, "LUCRĂTOR îN AJUTOR Zidar"},
        {"AJUTOR", false, "Lucrător ajutor Zidar"},
        {"ÎN AJUTOR", false, "Lucrător În ajutor Zidar"},
        {"", true, "LUCRĂTOR  Zidar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(port::levelOneName(QString::fromUtf8(c.prep), c.lucrator, "Zidar"), QString::fromUtf8(c.name))
            << c.prep;
}

}  // namespace
}  // namespace vel::test
