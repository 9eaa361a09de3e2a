/*
 * Shows the rows of the last salary statement in a modal grid from which they can be exported to a
 * workbook. showStatementExport creates the window; its constructor opens a separate query on the
 * "stat" table and hands it to the base grid, which takes headings and fields from
 * statementExportColumns. The query and its data source belong to the window, so the grid is
 * detached from them before they are destroyed.
 */
#include "F_excel_sf.h"

#include <QApplication>

#include "datamodel/globals.h"
#include "platform/ui/scaling.h"

namespace vel::masterdata {

// Pairs each heading with the field it shows, in the order of the columns. The list is built at
// the first call and then kept, so the returned reference stays valid after the call.
const QList<workbook::ExportColumn>& statementExportColumns()
{
    static const QList<workbook::ExportColumn> columns = {
        {QStringLiteral("Nr. crt."), QStringLiteral("cod")},
        {QStringLiteral("Funcţia"), QStringLiteral("functia")},
        {QStringLiteral("Nume"), QStringLiteral("name")},
        {QStringLiteral("IT"), QStringLiteral("it")},
        {QStringLiteral("Prenume"), QStringLiteral("pren")},
        {QStringLiteral("CNP"), QStringLiteral("cnp")},
        {QStringLiteral("Studii"), QStringLiteral("studii")},
        {QStringLiteral("Grad"), QStringLiteral("grad")},
        {QStringLiteral("Vech. învăţ."), QStringLiteral("vechinv")},
        {QStringLiteral("Vech. muncă"), QStringLiteral("vechmunca")},
        {QStringLiteral("Post total"), QStringLiteral("post total")},
        {QStringLiteral("Post bază"), QStringLiteral("post baza")},
        {QStringLiteral("Post cumul"), QStringLiteral("post cumul")},
        {QStringLiteral("Post PcO"), QStringLiteral("post po")},
        {QStringLiteral("Post vacante"), QStringLiteral("post vacante")},
        {QStringLiteral("Salar grilă"), QStringLiteral("salar inc")},
        {QStringLiteral("Fond total"), QStringLiteral("fond total")},
        {QStringLiteral("Fond bază"), QStringLiteral("fond baza")},
        {QStringLiteral("Fond cumul"), QStringLiteral("fond cumul")},
        {QStringLiteral("Fond PcO"), QStringLiteral("fond po")},
        {QStringLiteral("Fond vacante"), QStringLiteral("fond vacante")},
        {QStringLiteral("Noul sal. baza"), QStringLiteral("noul_sal_baza")},
        {QStringLiteral("Conducere"), QStringLiteral("cond")},
        {QStringLiteral("Vechime"), QStringLiteral("vechime")},
        {QStringLiteral("Stabilitate"), QStringLiteral("fidel")},
        {QStringLiteral("Titlu ştiinţific"), QStringLiteral("ts")},
        {QStringLiteral("Gradaţie merit"), QStringLiteral("gradmerit")},
        {QStringLiteral("Înv. special"), QStringLiteral("invspec")},
        {QStringLiteral("Diriginte / Învăţător"), QStringLiteral("dirig")},
        {QStringLiteral("Zonă"), QStringLiteral("zona")},
        {QStringLiteral("Predare simultană"), QStringLiteral("ps")},
        {QStringLiteral("Cond. grele de muncă"), QStringLiteral("cgm")},
        {QStringLiteral("Cond. peric. şi vătăm."), QStringLiteral("cpv")},
        {QStringLiteral("Noapte"), QStringLiteral("noapte")},
        {QStringLiteral("Prima instalare"), QStringLiteral("prima")},
        {QStringLiteral("Total BRUT"), QStringLiteral("total2")},
        {QStringLiteral("Cod statut"), QStringLiteral("cod statut"), false},
    };
    return columns;
}

namespace {

ui::ExportGridSpec statementSpec()
{
    ui::ExportGridSpec spec;
    spec.caption = QStringLiteral("Export Excel");
    spec.columns = statementExportColumns();
    spec.excelButton = QStringLiteral("Excel");
    spec.previewButton = QStringLiteral("Vizualizare");
    // Numbers go into the workbook as numbers, with the grid's formats.
    spec.exportOptions.values = workbook::ExportValues::NativeValues;
    return spec;
}

// Makes a name usable as an SQL identifier even with spaces or quotes in it: a"b becomes "a""b".
// It works on a copy because replace() changes the string in place.
QString quoted(const QString& ident)
{
    return QLatin1Char('"') + QString(ident).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

// The base class gets a null source because it is constructed before the members rows_ and
// source_. The real source is set at the end, once the query is open.
Texcel_sf::Texcel_sf(model::Tdm& dm, QWidget* parent)
    : ui::ExcelExportGrid(nullptr, statementSpec(), parent), rows_(QStringLiteral("q_excel_sf"), &dm.diverse)
{
    setObjectName(QStringLiteral("excel_sf"));
    // Its own cursor over the report table: every row of the last statement,
    // whichever category the data module's statement cursors stand on.
    rows_.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY \"cod\", \"cod statut\"")
                     .arg(quoted(dm.diverse.resolve(QStringLiteral("stat")).physical)));
    rows_.open();
    source_.setDataSet(&rows_);
    setSource(&source_);
}

// Members are destroyed before the base class, so without this the base grid would still point to
// source_ after it is gone.
Texcel_sf::~Texcel_sf()
{
    setSource(nullptr);
}

void Texcel_sf::formActivate()
{
    // Scaled once by the user-interface scale. Amounts carry no currency
    // symbol in this program, so there is none to take off.
    if (!scaled_ && procent_scalare > 0 && procent_scalare != 100) ui::scaleWidget(this, procent_scalare, 100);
    scaled_ = true;
}

void Texcel_sf::formClose(ui::CloseAction& action)
{
    rows_.close();
    action = ui::CloseAction::Free;
}

void showStatementExport(model::Tdm& dm, QWidget* parent)
{
    auto* w = new Texcel_sf(dm, parent);
    // The main window's command holds the busy cursor while it runs; the
    // user works in this window with the ordinary one.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    try {
        w->showModal();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace vel::masterdata
