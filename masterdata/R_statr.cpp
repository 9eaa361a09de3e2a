/*
 * Turns the computed staffing statement of a month into a printable report and sends it to the
 * printer or the preview. ActStat drives the run: it reads settings, heading and format from the
 * data module, has the statement computed and read back as plain rows, lays these out as bands,
 * prepares the pages and hands them to the output. The column table decides position, source field
 * and number format for headings, employee lines and totals alike, so these stay aligned by column
 * index. Layout is built in millimetres for A4 landscape and enlarged afterwards when A3 is
 * chosen. Reading is kept apart from layout: statementLayout works only on the values passed to it
 * and touches no dataset.
 */
#include "R_statr.h"

#include "datamodel/globals.h"
#include "exact.h"
#include "platform/data/errors.h"
#include "stat_months.h"
#include "stat_statement.h"

namespace vel::masterdata {

using namespace report;

namespace {

// ---------------------------------------------------------------- the columns

enum class Kind { Text, Posts, Money };

// One printed column. The order in kColumns is the printed order, and other code addresses columns
// by index (the name at 2, the groups 7 to 11 and 13 to 16), so inserting a column means changing
// those numbers too. A null `sum` is allowed only before kFirstSum, because the totals use `sum`
// from there on without checking it.
struct Column {
    double width;     // mm on the A4 design
    const char* row;  // the column of "stat" on an employee line
    const char* sum;  // the column of "statsum" on a category line
    Kind kind;
};

// Columns 0 to 32 as printed. The table is 276 mm wide, so that enlarged by
// 141 % it still fits between the side margins of an A3 sheet.
const Column kColumns[] = {
    {5.0, "cod", nullptr, Kind::Text},
    {15.0, "functia", nullptr, Kind::Text},
    {27.0, "nume", nullptr, Kind::Text},  // "nume" over "cnp"
    {5.5, "studii", nullptr, Kind::Text},
    {5.0, "grad", nullptr, Kind::Text},
    {6.5, "vechinv", nullptr, Kind::Text},
    {6.5, "vechmunca", nullptr, Kind::Text},
    {7.0, "post total", "pt", Kind::Posts},
    {7.0, "post baza", "pb", Kind::Posts},
    {7.0, "post cumul", "pc", Kind::Posts},
    {7.0, "post po", "pp", Kind::Posts},
    {7.0, "post vacante", "pv", Kind::Posts},
    {8.5, "salar inc", "sal", Kind::Money},
    {8.5, "fond total", "ft", Kind::Money},
    {8.5, "fond baza", "fb", Kind::Money},
    {8.5, "fond cumul", "fc", Kind::Money},
    {8.5, "fond po", "fp", Kind::Money},
    {8.5, "cond", "cond", Kind::Money},
    {7.5, "invspec", "invspec", Kind::Money},
    {7.5, "gradmerit", "gm", Kind::Money},
    {7.5, "dirig", "dir", Kind::Money},
    {7.5, "fidel", "fidel", Kind::Money},
    {8.5, "noul_sal_baza", "noul_sal_baza", Kind::Money},
    {7.5, "vechime", "vech", Kind::Money},
    {7.5, "ts", "ts", Kind::Money},
    {7.5, "zona", "zona", Kind::Money},
    {7.5, "ps", "ps", Kind::Money},
    {7.5, "cp", "cp", Kind::Money},
    {7.5, "noapte", "noapte", Kind::Money},
    {9.0, "total1", "tot1", Kind::Money},
    {9.0, "total-25", "total-25", Kind::Money},
    {9.0, "total+15", "total+15", Kind::Money},
    {9.0, "total2", "tot2", Kind::Money},
};
// 33 at present. statementHeadings() must hold as many entries, since pageHeader indexes it with
// the same column number.
constexpr int kColumnCount = int(std::size(kColumns));
// Splits the table: columns 0 to 6 describe the person and give the totals lines room for their
// caption, the other 26 are summed. Lists of sums are indexed by c - kFirstSum, so column 7 is
// entry 0 and column 32 entry 25.
constexpr int kFirstSum = 7;  // the totals run under columns 7 to 32

// Left edge of column c, as the sum of the widths before it: columnLeft(7) is 5 + 15 + 27 + 5.5 +
// 5 + 6.5 + 6.5 = 70.5 mm. Passing kColumnCount gives the right edge of the last column.
double columnLeft(int c)
{
    double x = 0;
    for (int i = 0; i < c; ++i) x += kColumns[i].width;
    return x;
}

double tableWidth() { return columnLeft(kColumnCount); }

// ---------------------------------------------------------------- fonts and sizes (A4 design, mm)

const FontSpec kSchoolFont{QStringLiteral("Arial"), 8};
// Font sizes hold for the A4 design; for A3, enlarge() multiplies them along with the boxes, so
// 6.5 on an employee line becomes about 9.2.
const FontSpec kTitleFont{QStringLiteral("Arial"), 12, true};
const FontSpec kLabelFont{QStringLiteral("Arial"), 9, true};
const FontSpec kHeadingFont{QStringLiteral("Arial Narrow"), 5};
const FontSpec kNumberFont{QStringLiteral("Arial Narrow"), 5};
const FontSpec kRowFont{QStringLiteral("Arial Narrow"), 6.5};
const FontSpec kTotalFont{QStringLiteral("Arial Narrow"), 6};
const FontSpec kTotalLabelFont{QStringLiteral("Arial"), 7, true};
const FontSpec kFooterFont{QStringLiteral("Arial"), 8};

// The column headings start below the school lines, the title and the variant label, which take up
// the first 27 mm. The header band is 27 + 18 + 3.5 = 48.5 mm high, so moving one of these
// constants moves the band's end as well.
constexpr double kHeadingTop = 27;
constexpr double kHeadingHeight = 18;
constexpr double kGroupHeight = 5;  // "Numar posturi" and "Fond incadrare" over their columns
constexpr double kNumbersHeight = 3.5;
constexpr double kLineHeight = 5;  // category lines and the grand total

// The framed box used for headings, column numbers, employee values and totals alike. Neighbouring
// cells touch, since each starts at columnLeft(c) and is as wide as its column, so their frames
// form the grid of the table.
Item cell(const QString& name, double left, double top, double width, double height, const QString& text,
          const FontSpec& font, HAlign align)
{
    Item it = Item::memo(name, left, top, width, height, text, font);
    it.align = align;
    it.valign = VAlign::Center;
    it.gapX = 0.4;
    it.frameSides = FrameAll;
    it.framePen.width = 0.15;
    return it;
}

// Short codes (the number, studies, grade and the two seniority columns) are centred, the function
// and the name stand left, and the numbers from column 7 on stand right.
HAlign alignOf(int c)
{
    if (c == 0 || c == 3 || c == 4 || c == 5 || c == 6) return HAlign::Center;
    return kColumns[c].kind == Kind::Text ? HAlign::Left : HAlign::Right;
}

// ---------------------------------------------------------------- numbers

QString amount(const QVariant& v, Kind kind, bool grandTotal = false)
{
    // A null stays blank, while a stored zero goes through the formatter, so "no value" and "zero"
    // can be told apart in the data. Posts carry two decimals, money none. The thousands grouping
    // applies only to money in the grand total; `grandTotal` changes nothing for posts.
    if (v.isNull()) return {};
    if (kind == Kind::Posts) return formatStatNumber(v.toDouble(), QStringLiteral("0.00"));
    return formatStatNumber(v.toDouble(), grandTotal ? QStringLiteral("#,##0  ") : QStringLiteral("0"));
}

// Text of one cell of an employee line. tableRows() leaves null fields out of the map, so a lookup
// of an empty field gives an invalid value, which prints as blank.
QString rowText(const QVariantMap& row, int c)
{
    const Column& col = kColumns[c];
    // The one column fed by two fields: the name on the first line, the "cnp" below it. The row
    // height has to leave room for both lines.
    if (c == 2) return row.value(QStringLiteral("nume")).toString() + QLatin1Char('\n') + row.value(QStringLiteral("cnp")).toString();
    const QVariant v = row.value(QLatin1String(col.row));
    if (col.kind == Kind::Text) return v.isNull() ? QString() : v.toString();
    return amount(v, col.kind);
}

// ---------------------------------------------------------------- bands

Band band(BandKind kind, const QString& name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    return b;
}

// The header is a page header band, so the column headings and their numbers come with the table
// on each page. All positions are measured from the table's left edge; statementLayout shifts them
// to the middle later.
Band pageHeader(const StatementHeading& h, const QString& label)
{
    Band b = band(BandKind::PageHeader, QStringLiteral("Antet"), kHeadingTop + kHeadingHeight + kNumbersHeight);
    const QString schoolLines[] = {h.minister, h.inspectorat, h.school, h.address};
    const char* names[] = {"Minister", "Inspectorat", "Scoala", "Adresa"};
    for (int i = 0; i < 4; ++i) b.items.push_back(Item::label(QLatin1String(names[i]), 0, i * 3.6, schoolLines[i], kSchoolFont));

    Item antet = Item::memo(QStringLiteral("AntetDreapta"), tableWidth() - 80, 0, 80, 15, h.antet, kSchoolFont);
    antet.align = HAlign::Center;
    b.items.push_back(antet);

    Item title = Item::memo(QStringLiteral("Titlu"), 0, 15.5, tableWidth(), 6, statementTitle(h.date), kTitleFont);
    title.align = HAlign::Center;
    title.wordWrap = false;
    b.items.push_back(title);

    b.items.push_back(Item::label(QStringLiteral("Varianta"), 0, 22.5, label, kLabelFont));

    const QStringList& headings = statementHeadings();
    // A caption over several columns, from the left edge of `first` to the right edge of `last`.
    // "Numar posturi" over columns 7 to 11 starts at 70.5 mm and is 35 mm wide.
    auto group = [&](const QString& name, const QString& text, int first, int last) {
        b.items.push_back(cell(name, columnLeft(first), kHeadingTop, columnLeft(last + 1) - columnLeft(first),
                               kGroupHeight, text, kHeadingFont, HAlign::Center));
    };
    group(QStringLiteral("GrupPosturi"), QStringLiteral("Numar posturi"), 7, 11);
    group(QStringLiteral("GrupFond"), QStringLiteral("Fond incadrare"), 13, 16);
    for (int c = 0; c < kColumnCount; ++c) {
        // These ranges must match the two group() calls above. A grouped column starts 5 mm lower
        // and is 13 mm high instead of 18, so that its heading sits under the caption and still
        // ends level with the others.
        const bool grouped = (c >= 7 && c <= 11) || (c >= 13 && c <= 16);
        const double top = grouped ? kHeadingTop + kGroupHeight : kHeadingTop;
        const double height = grouped ? kHeadingHeight - kGroupHeight : kHeadingHeight;
        b.items.push_back(cell(QStringLiteral("Col%1").arg(c), columnLeft(c), top, kColumns[c].width, height,
                               headings[c], kHeadingFont, HAlign::Center));
        b.items.push_back(cell(QStringLiteral("Nr%1").arg(c), columnLeft(c), kHeadingTop + kHeadingHeight,
                               kColumns[c].width, kNumbersHeight, QString::number(c), kNumberFont, HAlign::Center));
    }
    return b;
}

Band pageFooter()
{
    Band b = band(BandKind::PageFooter, QStringLiteral("Subsol"), 15);
    b.items.push_back(Item::label(QStringLiteral("Raspundem"), 0, 1.5, kResponsibilityText, kFooterFont));
    b.items.push_back(Item::label(QStringLiteral("Director"), 20, 7, QStringLiteral("Director,"), kFooterFont));
    b.items.push_back(Item::label(QStringLiteral("Secretar"), 110, 7, QStringLiteral("Secretar şef / Secretar,"), kFooterFont));
    b.items.push_back(Item::label(QStringLiteral("Contabil"), 205, 7, QStringLiteral("Contabil şef / Contabil,"), kFooterFont));
    return b;
}

// A line of totals: its caption over columns 0 to 6, then the sums.
Band totalsLine(BandKind kind, const QString& name, const QString& caption, const QString& cellPrefix,
                const QStringList& sums)
{
    // `sums` needs one text for each column from kFirstSum to the last, 26 in all, in column
    // order; a shorter list would be read past its end.
    Band b = band(kind, name, kLineHeight);
    b.items.push_back(cell(name + QStringLiteral("Text"), 0, 0, columnLeft(kFirstSum), kLineHeight, caption,
                           kTotalLabelFont, HAlign::Left));
    for (int c = kFirstSum; c < kColumnCount; ++c)
        b.items.push_back(cell(cellPrefix + QString::number(c), columnLeft(c), 0, kColumns[c].width, kLineHeight,
                               sums[c - kFirstSum], kTotalFont, HAlign::Right));
    return b;
}

Band employeeLine(const QVariantMap& row, int index, double height)
{
    Band b = band(BandKind::Detail, QStringLiteral("Rand%1").arg(index), height);
    for (int c = 0; c < kColumnCount; ++c) {
        Item it = cell(QStringLiteral("Val%1").arg(c), columnLeft(c), 0, kColumns[c].width, height, rowText(row, c),
                       kRowFont, alignOf(c));
        // Ties the cell to its band's height. statementLayout sets the band height again after
        // enlarging, when the cell's own height has already been multiplied, so the frames must
        // follow the band and not the stored height.
        it.stretch = Stretch::BandHeight;
        b.items.push_back(it);
    }
    return b;
}

// Everything enlarged by the factor: bands, positions, sizes and fonts.
void enlarge(DesignPage& page, double f)
{
    // Applied to the items inside bands and to those placed directly on the page. The frame pen is
    // left alone, so lines stay 0.15 mm thick in both formats.
    auto item = [f](Item& it) {
        it.left *= f;
        it.top *= f;
        it.width *= f;
        it.height *= f;
        it.gapX *= f;
        it.gapY *= f;
        it.font.size *= f;
    };
    for (Band& b : page.bands) {
        b.height *= f;
        for (Item& it : b.items) item(it);
    }
    for (Item& it : page.items) item(it);
}

// Copies an open dataset into maps keyed by field name, so the dataset can be closed before layout
// starts. It walks the cursor from the first record to the end and leaves it there.
QList<QVariantMap> tableRows(data::DataSet& ds)
{
    QList<QVariantMap> rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantMap m;
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (!ds.field(i).isNull()) m.insert(ds.field(i).name(), ds.field(i).value());
        rows << m;
    }
    return rows;
}

// An SQL identifier in double quotes with inner quotes doubled: a"b becomes "a""b". It is needed
// because a table name cannot be passed as a query parameter.
QString quoted(const QString& ident) { return QLatin1Char('"') + QString(ident).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

}  // namespace

// Matches exactly, case included: "Print" gives no mode, and ActStat turns that into an error.
std::optional<StatMode> statModeFromText(const QString& text)
{
    if (text == QLatin1String("preview")) return StatMode::Preview;
    if (text == QLatin1String("print")) return StatMode::Print;
    return std::nullopt;
}

// One heading for each entry of kColumns, in the same order. The blanks inside the texts belong to
// the layout: headings are set in narrow, word-wrapped cells, and a blank is where a line can
// break, as in "Stu- dii".
const QStringList& statementHeadings()
{
    static const QStringList h = {
        QStringLiteral("Nr."),
        QStringLiteral("Functia"),
        QStringLiteral("Nume si prenume, CNP"),
        QStringLiteral("Stu- dii"),
        QStringLiteral("Gr ad"),
        QStringLiteral("Vech ime inv."),
        QStringLiteral("Vech. munca"),
        QStringLiteral("Total"),
        QStringLiteral("Baza"),
        QStringLiteral("Cumul"),
        QStringLiteral("PcO"),
        QStringLiteral("Vac."),
        QStringLiteral("Salar functie din grila"),
        QStringLiteral("Total"),
        QStringLiteral("Baza"),
        QStringLiteral("Cumul"),
        QStringLiteral("PcO"),
        QStringLiteral("Indemn. conducere"),
        QStringLiteral("    Spor       invatam.     special"),
        QStringLiteral("   Grad.        merit"),
        QStringLiteral("  Indemn.   dirigentie/   Invatator"),
        QStringLiteral("    Spor      stabilitate "),
        QStringLiteral("Salariu de   baza "),
        QStringLiteral("    Spor       vechime"),
        QStringLiteral("   Spor          titlu         ştiinţific"),
        QStringLiteral("   Spor         zona"),
        QStringLiteral("    Spor        predare   simultana"),
        QStringLiteral("    CFP"),
        QStringLiteral("    Spor        noapte"),
        QStringLiteral("   Total"),
        QStringLiteral("   Total         - 25%"),
        QStringLiteral("   Total          + 15%"),
        QStringLiteral("  Total           brut"),
    };
    return h;
}

QString statementTitle(const QString& date) { return QStringLiteral("STAT  DE  FUNCŢII  VALABIL  LA  ") + date; }

// Text above the table and in the caption of the grand total. For a statement by level it is the
// level itself. The switch has no default, so a newly added variant would also fall through to the
// level name.
QString variantLabel(Variant v, const QString& nivelSf)
{
    switch (v) {
    case Variant::Centralizator: return QStringLiteral("CENTRALIZATOR");
    case Variant::Toate: return QStringLiteral("SITUATIA GLOBALA");
    case Variant::Nivele: break;
    }
    return nivelSf;
}

// Maps the category code to its printed name. Any other code, the empty one included, gives a row
// of dashes, so the category's header and totals still print with a visible gap in place of the
// name.
QString categoryName(const QString& statut)
{
    if (statut == QLatin1String("A")) return QStringLiteral("DIDACTIC");
    if (statut == QLatin1String("B")) return QStringLiteral("DIDACTIC  AUXILIAR");
    if (statut == QLatin1String("C")) return QStringLiteral("NEDIDACTIC");
    return QStringLiteral("-----------------------");
}

// Reads the sums first and then, for each category, its employee rows, so the categories print in
// the order "statsum" delivers them. It does not compute anything; the tables must already hold
// the wanted month and variant, which computedStatement() sees to.
StatementContent readStatementContent(model::Tdm& dm, Variant v, const QString& nivelSf)
{
    StatementContent content;
    content.variant = v;
    content.nivelSf = nivelSf;
    // An own table object over "statsum" instead of dm.t_statsum, so reading does not move the
    // cursor of the data module's table.
    data::Table sums(QStringLiteral("statsum_print"), &dm.diverse);
    sums.setTableName(QStringLiteral("statsum"));
    sums.open();
    const QList<QVariantMap> sumRows = tableRows(sums);
    sums.close();

    // The query below is plain SQL, so the logical name "stat" has to be resolved to the physical
    // table name first.
    const QString stat = quoted(dm.diverse.resolve(QStringLiteral("stat")).physical);
    for (const QVariantMap& s : sumRows) {
        StatementCategory cat;
        cat.sums = s;
        const QString statut = s.value(QStringLiteral("statut")).toString();
        // A sums row without a category code is kept with its sums but gets no employee rows, as
        // there is no code to select them by.
        if (!statut.isEmpty()) {
            data::Query q(QStringLiteral("stat_print"), &dm.diverse);
            q.setSql(QStringLiteral("SELECT * FROM %1 WHERE \"cod statut\" = :statut ORDER BY \"cod\"").arg(stat));
            q.setParam(QStringLiteral("statut"), statut);
            q.open();
            cat.rows = tableRows(q);
            q.close();
        }
        content.categories << cat;
    }
    return content;
}

StatementContent computedStatement(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s)
{
    StatementContent content;
    // Computing and reading back share one transaction, so the content read is that of this very
    // computation. `content` is declared outside because the lambda fills it by reference.
    dm.diverse.transaction([&] {
        computeStatement(dm, luna, v, s);
        content = readStatementContent(dm, v, s.nivelSf);
    });
    return content;
}

StatementHeading readStatementHeading(model::Tdm& dm)
{
    StatementHeading h;
    data::DataSet& d = dm.t_diverse;
    // Opened if necessary and left open, unlike "antet" below, which is closed again if it was
    // opened here.
    if (!d.active()) d.open();
    auto text = [&](const char* name) { return d.fieldByName(QLatin1String(name)).asString(); };
    h.minister = text("minister");
    h.inspectorat = text("inspectorat");
    h.school = text("nume scoala");
    // The school name from the globals stands in when the settings record has none.
    if (h.school.isEmpty()) h.school = scoala_noastra;
    h.address = text("loc scoala") + QStringLiteral(", ") + text("adr scoala");
    h.date = text("data sf");

    data::DataSet& antet = dm.t_antet;
    const bool wasOpen = antet.active();
    if (!wasOpen) antet.open();
    // Takes the record the cursor stands on. When the table was already open, that is the heading
    // currently selected there; otherwise it is the record on which opening places the cursor.
    if (!antet.isEmpty()) h.antet = antet.fieldByName(QStringLiteral("antet")).asString();
    if (!wasOpen) antet.close();
    return h;
}

// Reads the current record of a dataset that must already be open; ActStat opens it beforehand.
StatementFormat readStatementFormat(data::DataSet& diverse)
{
    StatementFormat f;
    // Blanks and case are ignored, so " a3 " selects A3. Any other text, an empty one included,
    // means A4.
    f.a3 = diverse.fieldByName(QStringLiteral("format sf")).asString().trimmed().compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0;
    const qint64 h = diverse.fieldByName(QStringLiteral("height sf")).asInteger();
    // The editor's arrows keep it between 50 and 100; a record that never
    // went through them prints the designed height rather than lines of
    // nothing.
    f.rowHeight = h <= 0 ? StatementFormat::kDesignRowHeight : int(std::clamp<qint64>(h, 50, 100));
    return f;
}

// Builds the page in a fixed order: page header and footer, then for each category its header,
// employee lines and totals, and last the grand total. Enlarging, the row heights and the centring
// follow once all bands exist, because they work on the finished list.
Layout statementLayout(const StatementContent& content, const StatementHeading& heading, const StatementFormat& format)
{
    Layout layout(QStringLiteral("Tstatr"));
    DesignPage& page = layout.addPage(PageSetup::a4(Orientation::Landscape, 7), QStringLiteral("QuickRep1"));
    const QString label = variantLabel(content.variant, content.nivelSf);
    // The centralised variant prints only category lines. Its employee rows are still walked
    // below, because the grand total is added up from them.
    const bool detailLines = content.variant != Variant::Centralizator;

    page.bands.push_back(pageHeader(heading, label));
    page.bands.push_back(pageFooter());

    // Added up in Exact and converted once at the end, so that no rounding of intermediate double
    // sums builds up over many rows.
    std::vector<Exact> grand(size_t(kColumnCount - kFirstSum));
    int line = 0;
    for (int k = 0; k < content.categories.size(); ++k) {
        const StatementCategory& cat = content.categories[k];
        const QString name = categoryName(cat.sums.value(QStringLiteral("statut")).toString());
        Band header = band(BandKind::GroupHeader, QStringLiteral("Categorie%1").arg(k), kLineHeight);
        header.items.push_back(cell(QStringLiteral("Categorie"), 0, 0, tableWidth(), kLineHeight,
                                    QStringLiteral("PERSONAL   ") + name, kTotalLabelFont, HAlign::Left));
        page.bands.push_back(std::move(header));

        for (const QVariantMap& row : cat.rows) {
            for (int c = kFirstSum; c < kColumnCount; ++c)
                grand[size_t(c - kFirstSum)] += Exact::fromStored(row.value(QLatin1String(kColumns[c].row)));
            // `line` runs on across categories, so band names do not repeat: if the first category
            // has three rows, Rand0 to Rand2, the second starts at Rand3.
            if (detailLines) page.bands.push_back(employeeLine(row, line++, format.rowHeight * mmPerDesignPixel));
        }

        // Category totals come ready-made from "statsum" and are not added up from the rows
        // printed above them.
        QStringList sums;
        for (int c = kFirstSum; c < kColumnCount; ++c)
            sums << amount(cat.sums.value(QLatin1String(kColumns[c].sum)), kColumns[c].kind);
        page.bands.push_back(totalsLine(BandKind::GroupFooter, QStringLiteral("TotalCategorie%1").arg(k),
                                        QStringLiteral("TOTAL   ") + name, QStringLiteral("Suma"), sums));
    }

    QStringList totals;
    for (int c = kFirstSum; c < kColumnCount; ++c)
        totals << amount(grand[size_t(c - kFirstSum)].toStored(), kColumns[c].kind, true);
    page.bands.push_back(totalsLine(BandKind::Summary, QStringLiteral("TotalGeneral"), QStringLiteral("TOTAL   ") + label,
                                    QStringLiteral("General"), totals));

    // The factor is close to the ratio of A3 to A4 sides (420 / 297 = 1.414) but slightly below
    // it, so the table becomes 276 × 1.41 = 389.16 mm wide. With side margins of 15 mm, 390 mm
    // remain of the 420 mm long side, so wider columns or margins would no longer fit.
    if (format.a3) {
        enlarge(page, 1.41);
        page.setup.paperWidth = 297;
        page.setup.paperHeight = 420;
        page.setup.marginLeft = page.setup.marginRight = 15;
    }
    // The employee lines keep the set height in both formats.
    for (Band& b : page.bands)
        if (b.kind == BandKind::Detail) b.height = format.rowHeight * mmPerDesignPixel;
    // The table in the middle between the side margins.
    const double room = page.setup.size().width() - page.setup.marginLeft - page.setup.marginRight;
    // tableWidth() still gives the A4 width, so the factor is applied again here and must equal
    // the one passed to enlarge(). On A4 the room is 297 - 14 = 283 mm and the offset 3.5 mm; on
    // A3 it is 0.42 mm. The lower bound of 0 keeps a table that is too wide from starting left of
    // the margin.
    const double offset = std::max(0.0, (room - tableWidth() * (format.a3 ? 1.41 : 1.0)) / 2);
    for (Band& b : page.bands)
        for (Item& it : b.items) it.left += offset;
    return layout;
}

PreparedReport ActStat(model::Tdm& dm, const QString& variant, const QString& mode, const printing::Messages& messages,
                       const printing::Output& output)
{
    // In read-only mode the run ends before a table is opened or computed; the caller gets an
    // empty report, and the message appears only if a handler was given.
    if (doar_citire) {
        if (messages.inform) messages.inform(kReadOnlyRefusal);
        return {};
    }
    const std::optional<Variant> v = variantFromText(variant);
    const std::optional<StatMode> m = statModeFromText(mode);
    // Both texts are checked before any table is opened. The message shows them joined: variant
    // "x" with mode "print" is reported as "x/print".
    if (!v || !m) throw data::DataError(QStringLiteral("Varianta „%1” a statului de funcţii nu există.").arg(variant + QLatin1Char('/') + mode));

    if (!dm.t_diverse.active()) dm.t_diverse.open();
    const StatementSettings settings = readStatementSettings(dm.t_diverse);
    const StatementHeading heading = readStatementHeading(dm);
    const StatementFormat format = readStatementFormat(dm.t_diverse);

    // Closes the statement tables however the function is left, including by an exception while
    // computing, preparing or printing. It is declared after the settings are read, so an error up
    // to that point leaves the tables as they were.
    struct CloseReportTables {
        model::Tdm& dm;
        ~CloseReportTables()
        {
            dm.t_stat.close();
            dm.t_statsum.close();
        }
    } closeAfter{dm};

    const Layout layout = statementLayout(computedStatement(dm, luna_stat, *v, settings), heading, format);
    PreparedReport pages = prepare(layout);
    // The caller's output takes precedence; the standard one is used when the function for the
    // chosen mode is not set. Giving only `preview` therefore still prints through the standard
    // printer path.
    auto use = *m == StatMode::Print ? output.print : output.preview;
    if (!use) {
        const printing::Output standard = printing::standardOutput(messages);
        use = *m == StatMode::Print ? standard.print : standard.preview;
    }
    use(pages);
    // The pages are returned as well as sent out, so the caller can go on using the prepared
    // report.
    return pages;
}

}  // namespace vel::masterdata
