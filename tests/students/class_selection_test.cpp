// ">>" of a whole class into a family, on the file and on the server: every
// student gets the family's mark and one document row (a row he has already
// is kept), the class's mark follows, a student of another family refuses
// the whole command with nothing written, and on the server the command costs
// a few statements, not a few per student.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "datamodel/families.h"
#include "platform/data/errors.h"
#include "platform/data/traffic.h"
#include "students/membership.h"

namespace vel::test {

class ClassSelectionOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(ClassSelectionOn);

namespace {

constexpr int kClass = 30;

QString longName(int i)
{
    return QStringLiteral("CONSTANTINESCU-ŢÂRĂNUŞ ŞTEFĂNIŢĂ-ALEXANDRU-ÎNGERAŞ %1").arg(i, 2, 10, QLatin1Char('0'));
}

struct ClassOfThirty : DmRulesFixture {
    qint64 cls = 0, other = 0;
    QList<qint64> students;
    explicit ClassOfThirty(data::Engine e) : DmRulesFixture(e)
    {
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"sort4", "-"}});
        other = addRow("clase", {{"clasa", "12B"}, {"nivel", "LIC"}, {"sort", 513}, {"sort4", "-"}});
        for (int i = 0; i < kClass; ++i)
            students << addRow("elevi", {{"nume elev", longName(i)}, {"cod clasa", cls}, {"sort4", "-"}});
        // One already in the family with his row, one of another class.
        setColumn(students[7], "l");
        addRow("lic", {{"cod elev", students[7]}});
        students << addRow("elevi", {{"nume elev", longName(99)}, {"cod clasa", other}, {"sort4", "-"}});
    }
    void setColumn(qint64 student, const QString& v)
    {
        data::Table t("w", &d.datele2000);
        t.setTableName("elevi");
        t.open();
        ASSERT_TRUE(t.locate("cod", student));
        setRow(t, {{"Sort4", v}});
    }
    QString column(const char* table, qint64 key, const char* field)
    {
        for (const QVariantMap& row : tableRows(d.datele2000, QString::fromLatin1(table))) {
            if (row.value("cod").toLongLong() != key) continue;
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return it.value().toString();
        }
        return "(lipseşte)";
    }
    QList<qint64> licRows()
    {
        QList<qint64> out;
        for (const QVariantMap& row : tableRows(d.datele2000, "lic")) out << row.value("cod elev").toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_P(ClassSelectionOn, AClassIntoLicGetsItsMarksAndOneRowEachInAFewStatements)
{
    ClassOfThirty f(GetParam());
    const model::DocumentFamily& lic = *model::documentFamily("lic");
    // The students twice over, as a selection of the class and then its rows may give them.
    QList<qint64> chosen = f.students;
    chosen << f.students.mid(0, 5);
    const qint64 before = data::postgresTraffic().roundTrips;
    students::selectIntoFamily(f.d, lic, chosen);
    const qint64 trips = data::postgresTraffic().roundTrips - before;
    if (GetParam() == data::Engine::Postgres) {
        EXPECT_LE(trips, 25);
    }
    QList<qint64> expected = f.students;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(f.licRows(), expected);
    for (qint64 s : std::as_const(f.students)) EXPECT_EQ(f.column("elevi", s, "Sort4"), "l") << s;
    EXPECT_EQ(f.column("clase", f.cls, "Sort4"), "l");
    EXPECT_EQ(f.column("clase", f.other, "Sort4"), "l");
    // Again: nothing new.
    students::selectIntoFamily(f.d, lic, f.students);
    EXPECT_EQ(f.licRows(), expected);
}

TEST_P(ClassSelectionOn, AStudentOfAnotherFamilyRefusesTheWholeClassWithNothingWritten)
{
    ClassOfThirty f(GetParam());
    f.setColumn(f.students[20], "x");
    const QList<qint64> rowsBefore = f.licRows();
    try {
        students::selectIntoFamily(f.d, *model::documentFamily("lic"), f.students);
        ADD_FAILURE() << "selected";
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.message(), longName(20) + QStringLiteral(" face parte deja din alt modul (Sort4 = „x”) şi nu poate fi "
                                                              "selectat(ă)."));
    }
    EXPECT_EQ(f.licRows(), rowsBefore);
    EXPECT_EQ(f.column("elevi", f.students[0], "Sort4"), "-");
    EXPECT_EQ(f.column("clase", f.cls, "Sort4"), "-");
    // A student gone from the records is named by his code.
    f.setColumn(f.students[20], "-");
    QList<qint64> withGone = f.students;
    withGone.insert(3, 999999);
    try {
        students::selectIntoFamily(f.d, *model::documentFamily("lic"), withGone);
        ADD_FAILURE() << "selected";
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Elevul/cursantul cu codul 999999 nu mai există."));
    }
    EXPECT_EQ(f.licRows(), rowsBefore);
}

}  // namespace vel::test
