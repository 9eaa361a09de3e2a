// The admission form's recalculation of a class, on the file and on the
// server: every student of the class ends with the averages that the rule of
// one student's row writes from his marks (the mother tongue counted where
// ticked, the final average where an aptitude test is taken and left as it
// was where none is), no student of another class changes, and on the server
// a class of 30 costs the statements a class of 5 does.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "datamodel/rules.h"
#include "documents/admission/averages.h"
#include "documents/admission/tu_rules.h"
#include "platform/data/traffic.h"

namespace vel::test {

class TuClassRecalculationOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(TuClassRecalculationOn);

namespace {

// The marks and options of a lower-secondary student, as a school types
// them: the averages stored before are those of an older version.
struct Marks {
    double rom, mat, mother;
    const char* motherName;  // nullptr: no mother tongue
    double med58;
    const char* formula;  // nullptr: no aptitude test
    double aptitude;
};
const Marks kMarks[] = {
    {8.29, 7.53, 0, nullptr, 9.47, nullptr, 0},
    {9.65, 8.35, 9.9, "GERMANĂ - MATER", 9.12, nullptr, 0},
    {7.05, 6.4, 0, nullptr, 8.5, "1", 9.5},
    {10, 9.95, 9.85, "MAGHIARĂ", 9.99, "2", 10},
    {0, 0, 0, nullptr, 6.83, "3", 7.25},
    {5.55, 4.45, 0, nullptr, 7.01, nullptr, 0},
};
constexpr size_t kKinds = sizeof kMarks / sizeof kMarks[0];

QString longName(int i)
{
    return QStringLiteral("CONSTANTINESCU-ŢÂRĂNUŞ ŞTEFĂNIŢĂ-ALEXANDRU-ÎNGERAŞ %1").arg(i, 2, 10, QLatin1Char('0'));
}

const QStringList kAverages = {QStringLiteral("med8"), QStringLiteral("medadmlic"), QStringLiteral("medfinadmlic")};

struct AdmissionClasses : DmRulesFixture {
    explicit AdmissionClasses(data::Engine e) : DmRulesFixture(e) {}

    QList<qint64> gimClass(const QString& name, int students)
    {
        const qint64 cls = addRow("clase", {{"clasa", name},
                                            {"nivel", "GIM"},
                                            {"forma inv", "ZI"},
                                            {"sort", model::classSortKey(QStringLiteral("GIM"), name)}});
        classes << cls;
        QList<qint64> out;
        for (int i = 0; i < students; ++i) {
            const Marks& m = kMarks[size_t(i) % kKinds];
            QVariantMap row{{"nume elev", longName(i)}, {"cod clasa", cls},   {"rom28", m.rom},
                            {"mat28", m.mat},           {"med58", m.med58},  {"med8", 1.11},
                            {"medadmlic", 2.22},        {"medfinadmlic", 4.44}};
            if (m.motherName) {
                row.insert("m8check", true);
                row.insert("m8nume", QString::fromUtf8(m.motherName));
                row.insert("m28", m.mother);
            }
            if (m.formula) {
                row.insert("m9check", true);
                row.insert("m9nume", m.formula);
                row.insert("apt28", m.aptitude);
            }
            out << addRow("elevi", row);
        }
        return out;
    }

    // The class's students as the form lists them.
    std::unique_ptr<data::Table> listed(qint64 cls)
    {
        auto e = std::make_unique<data::Table>("adm", &d.datele2000);
        e->setTableName("elevi");
        e->setIndexName("i_codclasa_nume");
        e->setFilter(QStringLiteral("\"cod clasa\"=%1").arg(cls));
        e->setFiltered(true);
        e->open();
        return e;
    }

    // The averages of each student as stored.
    QHash<qint64, QVariantList> stored()
    {
        QHash<qint64, QVariantList> out;
        for (const QVariantMap& r : tableRows(d.datele2000, "elevi")) {
            QVariantList v;
            for (const QString& f : kAverages) v << r.value(f).toDouble();
            out.insert(r.value("cod").toLongLong(), v);
        }
        return out;
    }

    // The averages the rule of one student's row writes from his marks, left
    // unwritten.
    QHash<qint64, QVariantList> ruleOfTheRow(const QList<qint64>& students)
    {
        QHash<qint64, QVariantList> out;
        data::Table e("row", &d.datele2000);
        e.setTableName("elevi");
        e.open();
        for (qint64 s : students) {
            EXPECT_TRUE(e.locate("cod", s));
            e.edit();
            admission::computeEnAverage(e);
            QVariantList v;
            for (const QString& f : kAverages) v << e.fieldByName(f).asFloat();
            e.cancel();
            out.insert(s, v);
        }
        return out;
    }

    QList<qint64> classes;
};

}  // namespace

TEST_P(TuClassRecalculationOn, EveryStudentOfTheClassGetsWhatHisOwnRowGivesInAFixedNumberOfStatements)
{
    AdmissionClasses f(GetParam());
    const QList<qint64> five = f.gimClass("08A", 5), thirty = f.gimClass("08B", 30);
    const QHash<qint64, QVariantList> before = f.stored();
    const QHash<qint64, QVariantList> expected = f.ruleOfTheRow(five + thirty);

    // The hand-reckoned averages of the first three kinds of student: plain,
    // with a mother tongue, with an aptitude test (formula 1); the one with
    // no test keeps the final average it had.
    const QVariantList reckoned[] = {{7.91, 8.22, 4.44}, {9.3, 9.26, 4.44}, {6.72, 7.07, 8.89}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected.value(five[i]), reckoned[i]) << i;

    qint64 trips[2] = {};
    int written[2] = {};
    for (int k = 0; k < 2; ++k) {
        const auto e = f.listed(f.classes[k]);
        const qint64 at = data::postgresTraffic().roundTrips;
        written[k] = admission::recalculateListed(*e);
        trips[k] = data::postgresTraffic().roundTrips - at;
        const QHash<qint64, QVariantList> now = f.stored();
        for (qint64 s : five + thirty) {
            const bool done = k == 1 || five.contains(s);
            EXPECT_EQ(now.value(s), done ? expected.value(s) : before.value(s)) << "class " << k << ", student " << s;
        }
    }
    EXPECT_EQ(written[0], 5);
    EXPECT_EQ(written[1], 30);
    if (GetParam() == data::Engine::Postgres) {
        EXPECT_EQ(trips[0], trips[1]);
        EXPECT_LE(trips[1], 7);
    }
}

TEST_P(TuClassRecalculationOn, AFailureOnTheWayLeavesTheClassAsItWas)
{
    AdmissionClasses f(GetParam());
    const QList<qint64> students = f.gimClass("08A", 30);
    const QHash<qint64, QVariantList> before = f.stored();
    const auto e = f.listed(f.classes[0]);
    EXPECT_ANY_THROW(f.d.datele2000.transaction([&] {
        admission::recalculateListed(*e);
        throw data::DataError(QStringLiteral("întrerupt"));
    }));
    EXPECT_EQ(f.stored(), before);
}

}  // namespace vel::test
