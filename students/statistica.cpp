/*
 * Counts the students of each class by sex, residence and age and shows the counts in an export
 * grid. A run computes the ages from the birth texts and stores them in "elevi1", tells the
 * warnings, then opens the counting query in the data module's shared query and puts the grid
 * window over it. The ages must be written first, because the query joins "elevi1" and counts on
 * its "varsta". The query's column names and the grid's field names have to match, so both lists
 * change together.
 */
#include "statistica.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include "F_excel_elevi.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scaling.h"

namespace vel::students {

namespace {

// Stored when no age can be worked out. It lies above kLastAge, so it matches none of the age
// columns.
constexpr int kNoAge = 100;
// Both ends are included: 20 ages, with five columns apiece (a total and four combinations), make
// 100 age columns. The query and the grid loop over the same range.
constexpr int kFirstAge = 4, kLastAge = 23;

// The order is shared with combos in statisticsSql and captions in statisticsColumns, which are
// read with the same index; reordering one list alone breaks the match between names, conditions
// and captions.
const char* const kCombos[] = {"_baieti_urban", "_baieti_rural", "_fete_urban", "_fete_rural"};

// Pads to two digits: 4 gives "v04", 23 gives "v23".
QString ageColumn(int a) { return QStringLiteral("v%1").arg(a, 2, 10, QLatin1Char('0')); }

// Tstatistica: the wait window while the ages are computed.
class Tstatistica : public ui::Form {
public:
    Tstatistica()
    {
        setObjectName(QStringLiteral("statistica"));
        setCaption(QStringLiteral("Statistica"));
        // CustomizeWindowHint drops the default title bar buttons, so the window has a title but
        // offers no close button while the work runs.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* box = new QVBoxLayout(this);
        box->addWidget(new QLabel(QStringLiteral("Se calculează vârsta elevilor. Aşteptaţi ..."), this));
        resize(360, 80);
        centreOnScreen();
    }
};

}  // namespace

// Reads the text by position: day at 0, month at 3, a four-digit year at 6, as in "15.09.2010".
// Gives -1 when the year cannot be read; day and month are not checked. A birth year after today's
// gives a negative number too, which computeAges treats the same way.
int ageFromBirthText(const QString& t, const QDate& today)
{
    bool ok = false;
    const int year = t.mid(6, 4).toInt(&ok);
    // The length test is needed because "01.02.98" yields "98", a valid number that would make an
    // age of some 1900 years.
    if (!ok || t.mid(6, 4).trimmed().size() != 4) return -1;
    // Month goes before day, both with two digits, so comparing the texts compares the dates. For
    // "15.09.2010" on 14 September 2024, "09.14" < "09.15" takes one off and gives 13; a day later
    // it is 14.
    const QString b = t.mid(3, 2) + QLatin1Char('.') + t.mid(0, 2);
    const QString now = today.toString(QStringLiteral("MM.dd"));
    return today.year() - year - (now < b ? 1 : 0);
}

QString ageWarning(const QString& name, const QString& level, const QString& className)
{
    return QStringLiteral("Pentru elevul ") + (name.isEmpty() ? QStringLiteral("-fără nume-") : name) +
           QStringLiteral(" din clasa ") + level + className +
           QStringLiteral(" nu se poate extrage data naşterii. Este posibil să nu aibă CNP-ul corect introdus.\n"
                          "Vârsta lui va fi setată automat la 100 de ani, iar elevul nu va fi luat în calcul pentru statistică.");
}

// Writes the ages in one transaction and returns the warnings in class and name order, so that no
// message box opens while it runs. The inner join passes over students whose class key matches no
// class: they get neither an age nor a warning.
QStringList computeAges(model::Tdm& dm, const QDate& today)
{
    data::Database& db = dm.datele2000;
    data::Query students(QStringLiteral("q_varsta"), &db);
    students.setSql(QStringLiteral(
        "SELECT e.\"cod\" AS cod, e.\"cod clasa\" AS cls, e.\"nume elev\" AS nume, e.\"data nastere\" AS dn,"
        " c.\"nivel\" AS nivel, c.\"clasa\" AS clasa FROM clase c JOIN elevi e ON e.\"cod clasa\" = c.\"cod\""
        " ORDER BY c.\"sort\", c.\"clasa\" COLLATE RO, c.\"cod\", e.\"nume elev\" COLLATE RO, e.\"cod\""));
    QStringList warnings;
    db.transaction([&] {
        students.open();
        data::Table companions(QStringLiteral("t_varsta"), &db);
        companions.setTableName(QStringLiteral("elevi1"));
        companions.open();
        // Student key to the key of his row in "elevi1", read once to spare a search per student.
        // The contains test keeps the first row met when a student has several; a plain insert
        // would keep the last.
        QHash<qint64, qint64> companionOf;
        for (companions.first(); !companions.eof(); companions.next()) {
            const qint64 elev = companions.fieldByName(QStringLiteral("cod_elev")).asInteger();
            if (!companionOf.contains(elev)) companionOf.insert(elev, companions.fieldByName(QStringLiteral("cod")).asInteger());
        }
        int n = 0;
        for (students.first(); !students.eof(); students.next()) {
            const qint64 cod = students.fieldByName(QStringLiteral("cod")).asInteger();
            int age = ageFromBirthText(students.fieldByName(QStringLiteral("dn")).asString(), today);
            if (age < 0) {
                age = kNoAge;
                warnings << ageWarning(students.fieldByName(QStringLiteral("nume")).asString(),
                                       students.fieldByName(QStringLiteral("nivel")).asString(),
                                       students.fieldByName(QStringLiteral("clasa")).asString());
            }
            const auto found = companionOf.constFind(cod);
            // A student without a companion row gets a new one with his own key and his class's;
            // otherwise the existing row is edited. Both ways meet at the writing of the age.
            if (found == companionOf.constEnd()) {
                companions.append();
                companions.fieldByName(QStringLiteral("cod_elev")).setAsInteger(cod);
                companions.fieldByName(QStringLiteral("cod_clasa")).setAsInteger(students.fieldByName(QStringLiteral("cls")).asInteger());
            } else {
                // A row that can no longer be located is passed over, not created again.
                if (!companions.locate(QStringLiteral("cod"), *found)) continue;
                data::Field& v = companions.fieldByName(QStringLiteral("varsta"));
                // An age that is already right is not written again. Null is tested first, so that
                // whatever number a null reads as is not taken for a stored age.
                if (!v.isNull() && v.asInteger() == age) continue;
                companions.edit();
            }
            companions.fieldByName(QStringLiteral("varsta")).setAsInteger(age);
            companions.post();
            // Remembers the new row, so that the student would be found, not appended again, if
            // the query returned him twice. Nothing may be inserted into the hash before this
            // test, as that could invalidate the iterator.
            if (found == companionOf.constEnd()) companionOf.insert(cod, companions.fieldByName(QStringLiteral("cod")).asInteger());
            // Counts written rows, since the skipped ones never get here. Every 200th lets the
            // windows repaint; user input is held back so that no other command starts inside the
            // transaction.
            if (++n % 200 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        companions.close();
        students.close();
    });
    return warnings;
}

// Builds one row per level and class name. The inner joins leave out classes without students and
// students without a row in "elevi1", which is why computeAges has to run before.
QString statisticsSql()
{
    // A null "sex" or "mediu" makes the condition unknown and falls to ELSE 0, so such a student
    // is in "elevi" but in neither half, and boys plus girls can come to less than the total.
    auto count = [](const QString& cond, const QString& name) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS %2").arg(cond, name);
    };
    const QString boy = QStringLiteral("e.\"sex\" = 'M'"), girl = QStringLiteral("e.\"sex\" = 'F'");
    const QString urban = QStringLiteral("e.\"mediu\" = 'URBAN'"), rural = QStringLiteral("e.\"mediu\" = 'RURAL'");
    const QString combos[4] = {boy + QStringLiteral(" AND ") + urban, boy + QStringLiteral(" AND ") + rural,
                               girl + QStringLiteral(" AND ") + urban, girl + QStringLiteral(" AND ") + rural};
    QStringList cols{QStringLiteral("c.\"sort\" / 100 AS cod_nivel"),
                     levelNameSql(QStringLiteral("c.\"nivel\"")) + QStringLiteral(" AS nivel"),
                     QStringLiteral("c.\"clasa\" AS clasa"), QStringLiteral("COUNT(*) AS elevi"),
                     count(boy, QStringLiteral("baieti")), count(girl, QStringLiteral("fete")),
                     count(urban, QStringLiteral("urban")), count(rural, QStringLiteral("rural"))};
    for (int i = 0; i < 4; ++i) cols << count(combos[i], QStringLiteral("baieti_urban baieti_rural fete_urban fete_rural").split(' ')[i]);
    // Age 4 adds "v04", then "v04_baieti_urban" to "v04_fete_rural", the names statisticsColumns
    // builds in its own loop.
    for (int a = kFirstAge; a <= kLastAge; ++a) {
        const QString age = QStringLiteral("e1.\"varsta\" = %1").arg(a);
        cols << count(age, ageColumn(a));
        for (int i = 0; i < 4; ++i) cols << count(age + QStringLiteral(" AND ") + combos[i], ageColumn(a) + QLatin1String(kCombos[i]));
    }
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM clase c JOIN elevi e ON c.\"cod\" = e.\"cod clasa\" JOIN elevi1 e1 ON e.\"cod\" = e1.\"cod_elev\""
                          " GROUP BY c.\"sort\" / 100, c.\"nivel\", c.\"clasa\""
                          " ORDER BY c.\"sort\" / 100, c.\"nivel\", c.\"clasa\"");
}

// Built on the first call and shared afterwards. Hidden columns still matter: "nivel" is the field
// statisticsSpec groups the export by.
const QList<workbook::ExportColumn>& statisticsColumns()
{
    static const QList<workbook::ExportColumn> cols = [] {
        auto col = [](const QString& caption, const QString& field, bool visible = true) {
            return workbook::ExportColumn{caption, field, visible};
        };
        QList<workbook::ExportColumn> c{
            col(QStringLiteral("Cod nivel"), QStringLiteral("cod_nivel"), false),
            col(QStringLiteral("Nivel"), QStringLiteral("nivel"), false),
            col(QStringLiteral("Clasa"), QStringLiteral("clasa")),
            col(QStringLiteral("Total ELEVI"), QStringLiteral("elevi")),
            col(QStringLiteral("Total BAIETI"), QStringLiteral("baieti")),
            col(QStringLiteral("Total FETE"), QStringLiteral("fete")),
            col(QStringLiteral("Total URBAN"), QStringLiteral("urban")),
            col(QStringLiteral("Total RURAL"), QStringLiteral("rural")),
            col(QStringLiteral("Baieti urban"), QStringLiteral("baieti_urban")),
            col(QStringLiteral("Baieti rural"), QStringLiteral("baieti_rural")),
            col(QStringLiteral("Fete urban"), QStringLiteral("fete_urban")),
            col(QStringLiteral("Fete rural"), QStringLiteral("fete_rural")),
        };
        const char* const captions[] = {" ani Baieti urban", " ani Baieti rural", " ani fete urban", " ani Fete rural"};
        for (int a = kFirstAge; a <= kLastAge; ++a) {
            c << col(QString::number(a) + QStringLiteral(" ani"), ageColumn(a));
            for (int i = 0; i < 4; ++i) {
                QString caption = QString::number(a) + QString::fromUtf8(captions[i]);
                // Age 4 alone has the capital letter here; the other ages take the list's
                // spelling, as in "5 ani fete urban".
                if (a == 4 && i == 2) caption = QStringLiteral("4 ani Fete urban");
                c << col(caption, ageColumn(a) + QLatin1String(kCombos[i]));
            }
        }
        c << col(QStringLiteral("Sex (M/F)"), QStringLiteral("sex"), false);
        return c;
    }();
    return cols;
}

namespace {

ui::ExportGridSpec statisticsSpec()
{
    ui::ExportGridSpec s;
    s.caption = QStringLiteral("Export Excel statistică elevi");
    s.size = QSize(1200, 727);
    s.columns = statisticsColumns();
    s.excelButton = QStringLiteral("Deschide Excel");
    s.previewButton.clear();
    s.exportOptions.values = workbook::ExportValues::NativeValues;
    s.exportOptions.groupField = QStringLiteral("nivel");
    // Sums the visible columns except the class name, which is text: 109 footers, of which 100 are
    // for ages.
    for (const workbook::ExportColumn& c : s.columns)
        if (c.visible && c.field != QLatin1String("clasa")) s.exportOptions.footers << workbook::FooterSum{c.field};
    return s;
}

}  // namespace

Texcel_statistica::Texcel_statistica(model::Tdm& dm, QWidget* parent)
    : ui::ExcelExportGrid(&dm.ds_q, statisticsSpec(), parent), dm_(dm)
{
    setObjectName(QStringLiteral("excel_statistica"));
    // Designed 1200 x 727: the grid window made that size fits its screen
    // (the base does it), so a screen of 1024 x 768 shows it whole, its
    // buttons too; only its grid scrolls.
    centreOnScreen();
}

// Activation can come more than once, and scaling again would compound: 125 percent applied twice
// makes about 156. The flag is set even when nothing was scaled, so a later change of the
// percentage does not touch this window.
void Texcel_statistica::formActivate()
{
    if (!scaled_ && procent_scalare > 0 && procent_scalare != 100) ui::scaleWidget(this, procent_scalare, 100);
    scaled_ = true;
}

void Texcel_statistica::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    // The query belongs to the data module and is only borrowed by the window, so it is closed
    // here for its next user.
    dm_.q.close();
}

// An exception from computeAges goes on to the caller before the shared query is touched and
// before any warning is told.
void runStatistics(model::Tdm& dm, QWidget* parent, const QDate& today, const std::function<void(Texcel_statistica&)>& show)
{
    cod_document.clear();
    {
        data::Query count(QStringLiteral("q_total"), &dm.datele2000);
        // Counts all rows of "elevi", with or without a class, so this total can be higher than
        // the sum of the grid's rows.
        count.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM elevi"));
        count.open();
        text_total_elevi = QStringLiteral("Total elevi: ") + QString::number(count.fieldByName(QStringLiteral("n")).asInteger());
        count.close();
    }
    QStringList warnings;
    {
        // The block ends the wait window's life before the first warning box opens.
        Tstatistica wait;
        wait.show();
        // Gives the wait window a chance to paint before the long computation holds up the event
        // loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            warnings = computeAges(dm, today);
        } catch (...) {
            // Override cursors are stacked, so the one set above must be taken off on the failing
            // path as well, or the wait cursor would stay on the whole application.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    for (const QString& w : warnings) ui::MsgBox::warning(parent, {}, w);

    data::Query& q = dm.q;
    // The shared query may still be open with another statement, so it is closed before its
    // database and text are replaced.
    q.close();
    q.setDatabase(&dm.datele2000);
    q.setSql(statisticsSql());
    q.open();
    Texcel_statistica w(dm, parent);
    if (show) {
        show(w);
        // A callback need not close the window, so the query is closed here and not left to
        // formClose.
        q.close();
    } else {
        w.showModal();
    }
}

}  // namespace vel::students
