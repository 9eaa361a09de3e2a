// "Importă Europass" of the level-4 form, driven as a secretary would: the
// dialog lists the school years on record, the chosen year's classes and
// students of the family, and OK copies the 21 supplement texts of the
// student chosen into the current student's row, asking before it overwrites
// texts, leaving the series, number, sizes and chapter flags alone.

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/qualification4/F_cal4.h"
#include "documents/europass/F_importsuplimente.h"
#include "platform/data/database.h"

namespace vel::test {

using ui::Answer;

class SupplementCopy : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        const qint64 cls = addClass("XII T", "Sort8", "4", {"ALBU ANA", "BALAN ION"}, "cal4");
        (void)cls;
        ana = idOf("ALBU ANA");
        addRow(d->datele2000, "cal4_supliment",
               {{"cod_elev", ana}, {"seria", "AB"}, {"nr", "123"}, {"titlu", "VECHI"}, {"dim baza", 9}, {"cap4", true}});
        // Two earlier years, copies of this one; the later has a student with
        // a supplement, one without, and a class of level 3.
        data = QDir(dir.path()).filePath("Data");
        for (const char* y : {"2021-22", "2023-24"}) {
            QDir().mkpath(QDir(data).filePath(y));
            data::Database copy("copy");
            copy.setFolder(QDir(data).filePath(y));
            copy.open(true);
            copy.copyFrom(d->datele2000);
            if (QLatin1String(y) == "2023-24") {
                const qint64 e = addRow(copy, "clase", {{"clasa", "XI E"}, {"nivel", "LIC"}, {"Sort8", "4"}});
                const qint64 radu = addRow(copy, "elevi", {{"nume elev", "POPA RADU"}, {"cod clasa", e}, {"Sort8", "4"}});
                addRow(copy, "elevi", {{"nume elev", "FARA SUPLIMENT"}, {"cod clasa", e}, {"Sort8", "4"}});
                QVariantMap row{{"cod_elev", radu}, {"seria", "ZZ"}, {"nr", "999"}, {"dim baza", 12}, {"cap4", false}};
                for (int i = 0; i < qualification::supplementTexts().size(); ++i)
                    row.insert(qualification::supplementTexts()[i], QStringLiteral("v%1").arg(i + 1));
                addRow(copy, "cal4_supliment", row);
                const qint64 z = addRow(copy, "clase", {{"clasa", "X Z"}, {"nivel", "SP"}, {"Sort8", "3"}});
                addRow(copy, "elevi", {{"nume elev", "POPESCU ZENO"}, {"cod clasa", z}, {"Sort8", "3"}});
            }
            copy.close();
        }
        students::YearAccess years;
        years.years = [] { return QStringList{"2023-24", "Matricol", "2021-22", "2023-24"}; };
        years.openYear = [] { return QStringLiteral("2023-24"); };
        years.bind = [folder = data](data::Database& db, const QString& y) { db.setFolder(QDir(folder).filePath(y)); };
        qualification::supplementYearAccess() = [years] { return years; };
    }
    void TearDown() override
    {
        ui::Form::modalHook = nullptr;
        qualification::supplementYearAccess() = nullptr;
        EntryForms::TearDown();
    }
    qint64 idOf(const QString& name) { return valueOf("elevi", name, "cod").toLongLong(); }
    // A field of the student's supplement row; "<no row>" without one.
    QString supplement(const QString& name, const QString& field)
    {
        data::Table t("s", &d->datele2000);
        t.setTableName("cal4_supliment");
        t.open();
        if (!t.locate("cod_elev", idOf(name))) return QStringLiteral("<no row>");
        return t.fieldByName(field).asString();
    }
    // Opens the dialog from the form, picks the year, the class and the
    // student of that year, answers the questions and presses OK; what the
    // dialog listed.
    QStringList copyFrom(forms::EntryForm* f, const QString& year, const QString& klass, const QString& student,
                         QList<Answer> answers = {})
    {
        QStringList listed;
        ui::Form::modalHook = [&](ui::Form& w) {
            auto* dlg = qobject_cast<qualification::Timportsuplimente*>(&w);
            if (!dlg) return;
            dlg->FormActivate();
            for (int i = 0; i < dlg->ListBox1->count(); ++i) listed << dlg->ListBox1->item(i)->text();
            const auto items = dlg->ListBox1->findItems(year, Qt::MatchExactly);
            if (items.isEmpty()) return;
            dlg->ListBox1->setCurrentItem(items.first());
            dlg->ListBox1Click();
            if (!d->t_clase_supliment.active()) return;  // the year could not be read
            for (d->t_clase_supliment.first(); !d->t_clase_supliment.eof(); d->t_clase_supliment.next())
                listed << "clasa " + d->t_clase_supliment.fieldByName("clasa").asString();
            if (!d->t_clase_supliment.locate("clasa", klass)) return;
            if (!student.isEmpty() && !d->t_elevi_supliment.locate("nume elev", student)) return;
            for (Answer a : answers) boxes.answer(a);
            dlg->OKBtn->click();
        };
        boxes.clear();
        f->button("Button62")->click();
        ui::Form::modalHook = nullptr;
        return listed;
    }
    QString data;
    qint64 ana = 0;
};

TEST_F(SupplementCopy, OkCopiesTheTwentyOneTextsAndLeavesTheRest)
{
    auto* f = open<qualification::Tcal4>("c4");
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    const QString folder = QDir::currentPath(), cap4 = supplement("ALBU ANA", "cap4");
    const QStringList listed = copyFrom(f, "2023-24", "XI E", "POPA RADU", {Answer::Yes});
    // The years as they exist, once and in order; the family's classes of the year only.
    EXPECT_EQ(listed, (QStringList{"2021-22", "2023-24", "clasa XI E", "clasa XII T"}));
    EXPECT_TRUE(boxes.texts().join('\n').contains("are deja texte completate")) << boxes.texts().join('\n').toStdString();
    for (int i = 0; i < qualification::supplementTexts().size(); ++i)
        EXPECT_EQ(supplement("ALBU ANA", qualification::supplementTexts()[i]), QStringLiteral("v%1").arg(i + 1))
            << qualification::supplementTexts()[i].toStdString();
    EXPECT_EQ(supplement("ALBU ANA", "seria"), "AB");
    EXPECT_EQ(supplement("ALBU ANA", "nr"), "123");
    EXPECT_EQ(supplement("ALBU ANA", "dim baza"), "9");
    EXPECT_EQ(supplement("ALBU ANA", "cap4"), cap4);
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "XII T");
    EXPECT_EQ(QDir::currentPath(), folder);
    // The earlier year is only read.
    EXPECT_TRUE(d->database_suplimente.isOpen());

    // A student without a supplement row gets one, without a question.
    goTo(*d, "BALAN ION");
    copyFrom(f, "2023-24", "XI E", "POPA RADU");
    EXPECT_EQ(supplement("BALAN ION", "titlu"), "v1");
    EXPECT_EQ(supplement("BALAN ION", "informatii_suplimentare"), "v21");
    EXPECT_EQ(supplement("BALAN ION", "seria"), "");
}

TEST_F(SupplementCopy, TheCopyIsRefusedOrDeclinedWithoutChangingAnything)
{
    auto* f = open<qualification::Tcal4>("c4");
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    struct Case {
        const char *klass, *student;
        QList<Answer> answers;
        const char* told;
    } cases[] = {
        {"XI E", "FARA SUPLIMENT", {}, "Elevul ales nu are supliment completat; nu s-a copiat nimic."},
        {"XI E", "POPA RADU", {Answer::No}, "are deja texte completate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        copyFrom(f, "2023-24", c.klass, c.student, c.answers);
        EXPECT_TRUE(boxes.texts().join('\n').contains(c.told)) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(supplement("ALBU ANA", "titlu"), "VECHI");
        EXPECT_EQ(supplement("ALBU ANA", "acces"), "");
    }
    // A view-only user is refused before the dialog.
    doar_citire = true;
    bool shown = false;
    ui::Form::modalHook = [&](ui::Form&) { shown = true; };
    boxes.clear();
    f->button("Button62")->click();
    doar_citire = false;
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

// A year whose database is damaged, or holds none of the program's tables,
// is named in a plain message; its lists stay empty and nothing is copied.
TEST_F(SupplementCopy, ADamagedYearIsNamedInsteadOfTheEnginesText)
{
    {
        QFile damaged(QDir(QDir(data).filePath("2021-22")).filePath(data::Database::fileName()));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'x'));
    }
    QDir().mkpath(QDir(data).filePath("2022-23"));
    {
        data::Database bare("bare");
        bare.setFolder(QDir(data).filePath("2022-23"));
        bare.open(true);
        bare.close();
    }
    students::YearAccess years = qualification::supplementYearAccess()();
    years.years = [] { return QStringList{"2021-22", "2022-23", "2023-24"}; };
    qualification::supplementYearAccess() = [years] { return years; };

    auto* f = open<qualification::Tcal4>("c4");
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    for (const char* year : {"2021-22", "2022-23"}) {
        SCOPED_TRACE(year);
        const QStringList listed = copyFrom(f, year, "XI E", "POPA RADU", {Answer::Yes});
        const QString told = boxes.texts().join('\n');
        EXPECT_TRUE(told.contains(QStringLiteral("Datele anului şcolar %1 nu pot fi citite").arg(year))) << told.toStdString();
        for (const char* raw : {"file is not a database", "no such table", "database disk image"})
            EXPECT_FALSE(told.contains(raw)) << told.toStdString();
        EXPECT_FALSE(listed.contains("clasa XI E"));
        EXPECT_EQ(supplement("ALBU ANA", "titlu"), "VECHI");
    }
    // A sound year still opens after them.
    copyFrom(f, "2023-24", "XI E", "POPA RADU", {Answer::Yes});
    EXPECT_EQ(supplement("ALBU ANA", "titlu"), "v1");
}

TEST_F(SupplementCopy, EachCodeHasItsTablesAndOtherCodesNone)
{
    struct Case {
        const char* code;
        data::Table model::Tdm::*source;
        data::Table model::Tdm::*target;
    } cases[] = {
        {"c3", &model::Tdm::t_cal3_supliment_import, &model::Tdm::t_cal3_supliment},
        {"c4", &model::Tdm::t_cal4_supliment_import, &model::Tdm::t_cal4_supliment},
        {"c5", &model::Tdm::t_cal5_supliment_import, &model::Tdm::t_cal5_supliment},
    };
    for (const Case& c : cases) {
        const qualification::SupplementTables t = qualification::supplementTables(*d, c.code);
        EXPECT_EQ(t.source, &((*d).*c.source)) << c.code;
        EXPECT_EQ(t.target, &((*d).*c.target)) << c.code;
    }
    EXPECT_EQ(qualification::supplementTables(*d, "lic").source, nullptr);
    EXPECT_EQ(qualification::supplementTexts().size(), 21);
}

}  // namespace vel::test
