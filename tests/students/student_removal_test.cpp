// Every way a student leaves the records takes every row that names him: a
// student with a row in each table of the school year that names students
// (the competence rows an import writes whatever his marks say among them),
// his register and his portfolio, removed through the students form, the
// class delete, the removal from the records and the move into a reserve
// class; nothing of him is left, and his classmate keeps all of hers.

#include <QPushButton>

#include "datamodel/catalog.h"
#include "students/F_schimbscoala.h"
#include "students/membership.h"
#include "students_fixture.h"

namespace vel::test {

using ui::Answer;
using ui::NavButton;

namespace {

const QString kCnp = "1850230123456";
const QString kClassmateCnp = "2860415123457";

// The tables of the school year that name a student, read from the catalogue,
// and the field that does; the receipts stay in the books.
QList<std::pair<QString, QString>> namingTables()
{
    QList<std::pair<QString, QString>> out;
    for (const data::TableDef& def : model::schoolYearTables()) {
        if (def.name.startsWith("chitante", Qt::CaseInsensitive)) continue;
        for (const char* key : {"cod elev", "cod_elev"})
            if (def.field(key)) out.push_back({def.name, key});
    }
    return out;
}

}  // namespace

class StudentRemoval : public StudentsForm {
protected:
    qint64 student = 0, classmate = 0, reserve = 0;

    void SetUp() override
    {
        StudentsForm::SetUp();
        data::Database& y = d->datele2000;
        // He holds only "lic"; rows of every other family name him all the same.
        y.exec("UPDATE \"clase\" SET \"sort4\"='l' WHERE \"cod\"=?", {cls});
        student = appendRow(y, "elevi", {{"nume elev", "POP ION"}, {"cod clasa", cls}, {"cnp", kCnp}, {"sort4", "l"}});
        classmate = appendRow(y, "elevi", {{"nume elev", "RUS ANA"}, {"cod clasa", cls2}, {"cnp", kClassmateCnp}});
        for (const auto& [table, field] : namingTables())
            for (qint64 s : {student, classmate}) appendRow(y, table, {{field, s}});
        reserve = appendRow(y, "clase", {{"clasa", "XX"}, {"nivel", "REZERVA"}, {"sort", 1414}});
        data::Database note("note"), cap("cap");
        note.setFolder(dir.file("rezerva/matricol"));
        cap.setFolder(dir.file("rezerva/portofoliu"));
        note.open();
        cap.open();
        for (const QString& cnp : {kCnp, kClassmateCnp}) {
            d->foimatricole.createTableFrom(note, "0", cnp);
            d->foimatricole.createTableFrom(note, "0a", cnp + "a");
            d->portofoliu.createTableFrom(cap, "0cap2", cnp + "cap2");
            d->portofoliu.createTableFrom(cap, "0cap5", cnp + "cap5");
        }
    }

    // The tables that still hold a row naming `s`.
    QStringList naming(qint64 s)
    {
        QStringList out;
        for (const auto& [table, field] : namingTables())
            for (const QVariantMap& r : tableRows(d->datele2000, table))
                if (r.value(field).toLongLong() == s) {
                    out << table;
                    break;
                }
        return out;
    }
    QStringList ownTables(const QString& cnp)
    {
        QStringList out;
        for (const QString& t : {cnp, cnp + "a"})
            if (d->foimatricole.tableExists(t)) out << t;
        for (const QString& t : {cnp + "cap2", cnp + "cap5"})
            if (d->portofoliu.tableExists(t)) out << t;
        return out;
    }
    bool inRecords(qint64 s) { return valueOf(s, "cod").isValid(); }
    QVariant valueOf(qint64 s, const char* field)
    {
        for (const QVariantMap& r : tableRows(d->datele2000, "elevi"))
            if (r.value("cod").toLongLong() == s) return r.value(QString::fromLatin1(field));
        return {};
    }
    // The students form on the student's class, the student current.
    students::Televi* onStudent()
    {
        students::Televi* f = open();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(d->t_clase.locate("cod", cls));
        EXPECT_TRUE(d->t_elevi.locate("cod", student));
        return f;
    }
};

struct RemovalPath {
    const char* name;
    bool staysInRecords;  // the reserve class: his companion row, events and tables stay
};
const RemovalPath kPaths[] = {
    {"students_form", false},
    {"class_delete", false},
    {"removal_from_the_records", false},
    {"reserve_class", true},
};

class StudentRemovalBy : public StudentRemoval, public ::testing::WithParamInterface<RemovalPath> {};
INSTANTIATE_TEST_SUITE_P(Paths, StudentRemovalBy, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StudentRemovalBy, LeavesNoRowThatNamesTheStudent)
{
    ASSERT_GE(namingTables().size(), 30);  // every family's table, the supplements, "elevi1", "miscare"
    const QStringList all = naming(classmate);
    ASSERT_EQ(naming(student), all);

    const QString path = QString::fromLatin1(GetParam().name);
    if (path == "students_form") {
        students::Televi* f = onStudent();
        ASSERT_NE(f, nullptr);
        boxes.answers({Answer::Yes, Answer::Yes});
        f->DBNavigator1->click(NavButton::Delete);
    } else if (path == "class_delete") {
        // The classmate is in the other class: the class goes with him alone.
        cod_document = "cls";
        d->t_clase.open();
        d->t_elevi.open();
        ASSERT_TRUE(d->t_clase.locate("cod", cls));
        boxes.answers({Answer::Yes});
        d->t_clase.deleteRecord();
    } else if (path == "removal_from_the_records") {
        onStudent();
        boxes.answers({Answer::Yes, Answer::Yes});
        auto* r = new students::Tschimbscoala(*d);
        r->OKBtn->click();
    } else {
        students::moveToReserve(d->datele2000, student, reserve);
    }
    settle();
    EXPECT_EQ(boxes.pendingAnswers(), 0);
    EXPECT_EQ(inRecords(student), GetParam().staysInRecords);
    if (GetParam().staysInRecords) {
        EXPECT_EQ(naming(student), (QStringList{"elevi1", "miscare"}));
        EXPECT_EQ(valueOf(student, "cod clasa").toLongLong(), reserve);
        EXPECT_EQ(ownTables(kCnp).size(), 4);
    } else {
        EXPECT_EQ(naming(student), QStringList());
        EXPECT_EQ(ownTables(kCnp), QStringList());
    }
    EXPECT_TRUE(inRecords(classmate));
    EXPECT_EQ(naming(classmate), all);
    EXPECT_EQ(ownTables(kClassmateCnp).size(), 4);
}

}  // namespace vel::test
