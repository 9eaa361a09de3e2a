// The receipt counters on both engines: the numbering rule, the refusals that
// leave the counters as they were, and two stations drawing at once.

#include <gtest/gtest.h>

#include <QSet>
#include <atomic>
#include <memory>
#include <thread>

#include "datamodel/chitante_numar.h"
#include "datamodel/templates.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "data/fixture.h"
#include "testutil.h"

namespace vel::test {

namespace {

data::TableDef diverseDef()
{
    for (const data::TableDef& t : model::tablesOf(model::DbKind::Reference))
        if (data::sameName(t.name, "Diverse")) return t;
    ADD_FAILURE() << "no table Diverse";
    return {};
}

}  // namespace

class ReceiptCounters : public EngineTest {
protected:
    std::unique_ptr<Store> store;
    data::Database db{"diverse"};

    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        store = std::make_unique<Store>(GetParam());
        bind(db);
        db.open(true);
        db.createTable(diverseDef());
    }

    // Another station's connection to the same database.
    void bind(data::Database& d) { store->bind(d); }

    void setCounters(const QVariant& serie, const QVariant& nr)
    {
        data::Table t("s", &db);
        t.setTableName("Diverse");
        t.open();
        t.edit();
        t.fieldByName("seria_cur").setValue(serie);
        t.fieldByName("nr_cur").setValue(nr);
        t.post();
    }
    QString counters()
    {
        data::Table t("s", &db);
        t.setTableName("Diverse");
        t.open();
        return t.fieldByName("seria_cur").asString() + " " + t.fieldByName("nr_cur").asString();
    }
};

TEST_P(ReceiptCounters, TheNextReceiptFollowsTheNumberingRule)
{
    struct Case {
        QVariant serie, nr;
        const char* receipt;  // series and number of the receipt
        const char* after;    // the counters left for the next one
    };
    const Case cases[] = {
        {"A", "0001", "A 0001", "A 0002"},
        {"A", "0007", "A 0007", "A 0008"},
        {"C", "0099", "C 0099", "C 0100"},
        {"C", "0999", "C 0999", "C 1000"},
        {"D", "7", "D 0007", "D 0008"},
        {"B", "9999", "B 9999", "B 10000"},
        // The end of a series: number 1 of the next one.
        {"B", "10000", "C 0001", "C 0002"},
        {"F", "10000", "G 0001", "G 0002"},
        {"e", "10000", "F 0001", "F 0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serie.toString().toStdString() + " " + c.nr.toString().toStdString());
        setCounters(c.serie, c.nr);
        const model::DrawnReceiptNumber n = model::drawReceiptNumber(db);
        EXPECT_EQ(n.serie + " " + n.nr(), c.receipt);
        EXPECT_EQ(counters(), c.after);
    }
}

TEST_P(ReceiptCounters, ANumberThatCannotBeDrawnLeavesTheCountersAlone)
{
    const char* const kNotSet = "Numărul chitanţei următoare nu este stabilit: completaţi seria şi numărul chitanţei "
                                "următoare înainte de a introduce o chitanţă.";
    struct Case {
        const char* serie;
        const char* nr;
        const char* error;
    };
    const Case cases[] = {
        {"G", "10000", "Seriile chitanţelor s-au terminat: după seria G nu mai urmează nicio serie."},
        {"X", "10000", "Seriile chitanţelor s-au terminat: după seria X nu mai urmează nicio serie."},
        {"A", "12a", "Numărul chitanţei următoare („12a”) nu este un număr întreg."},
        {"A", "-5", "Numărul chitanţei următoare („-5”) nu este un număr întreg."},
        // Not set yet: no receipt "A 0000".
        {"A", "", kNotSet},
        {"A", nullptr, kNotSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr ? c.nr : "NULL");
        setCounters(c.serie, c.nr ? QVariant(QString::fromUtf8(c.nr)) : QVariant());
        try {
            model::drawReceiptNumber(db);
            ADD_FAILURE() << "drawn";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.message(), QString(c.error));
        }
        EXPECT_EQ(counters(), QString(c.serie) + " " + (c.nr ? QString::fromUtf8(c.nr) : QString()));
    }

    db.exec("DELETE FROM \"Diverse\"");
    EXPECT_THROW(model::drawReceiptNumber(db), data::DataError);
}

TEST_P(ReceiptCounters, TwoStationsDrawingAtOnceNeverGetTheSameNumber)
{
    // Across the end of series A, so that the change of series is raced too.
    setCounters("A", "9900");
    constexpr int kDraws = 200;
    std::vector<model::DrawnReceiptNumber> drawn[2];
    QString failure[2];
    auto station = [&](int i) {
        try {
            data::Database own("diverse");
            bind(own);
            own.open();
            for (int k = 0; k < kDraws; ++k) drawn[i].push_back(model::drawReceiptNumber(own));
        } catch (const std::exception& e) {
            failure[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ(failure[0], "");
    EXPECT_EQ(failure[1], "");

    QSet<QString> all;
    for (const auto& list : drawn)
        for (const model::DrawnReceiptNumber& n : list) all.insert(n.serie + " " + n.nr());
    QSet<QString> expected;
    for (int k = 9900; k <= 9999; ++k) expected.insert(QString("A %1").arg(k));
    for (int k = 1; k <= 2 * kDraws - 100; ++k) expected.insert(QString("B %1").arg(k, 4, 10, QChar('0')));
    EXPECT_EQ(all.size(), 2 * kDraws);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counters(), "B 0301");
}

// A receipt drawn on one station while another edits the settings record the
// counters live in: the draw does not wait for the edit, and neither writes
// over the other. An edit of other fields is saved beside the drawn number;
// an edit of the counter itself, shown before the draw, is refused with its
// reason, and the drawn number stays the last one given.
TEST_P(ReceiptCounters, ANumberDrawnDuringAnotherStationsEditOfTheCountersIsNeverWrittenOver)
{
    if (GetParam() == data::Engine::Sqlite) GTEST_SKIP() << "a file has one station";
    setCounters("B", "0041");
    data::Database other("diverse");
    bind(other);
    other.open();
    data::Table edited("s", &db);
    edited.setTableName("Diverse");
    edited.open();

    edited.edit();
    edited.fieldByName("nume scoala").setAsString("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
    EXPECT_EQ(model::drawReceiptNumber(other).nr(), "0041");
    edited.post();
    EXPECT_EQ(counters(), "B 0042");

    edited.edit();
    EXPECT_EQ(edited.fieldByName("nr_cur").asString(), "0042");  // as the window shows it
    edited.fieldByName("nr_cur").setAsString("0100");
    EXPECT_EQ(model::drawReceiptNumber(other).nr(), "0042");
    try {
        edited.post();
        ADD_FAILURE() << "the counter read before the draw was saved over it";
    } catch (const data::DataError& e) {
        EXPECT_TRUE(e.message().startsWith("Înregistrarea a fost modificată între timp de pe altă staţie"))
            << e.message().toStdString();
    }
    edited.cancel();
    EXPECT_EQ(counters(), "B 0043");
}

VEL_ON_BOTH_ENGINES(ReceiptCounters);

}  // namespace vel::test
