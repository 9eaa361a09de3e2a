#pragma once
// The grid export windows: a read-only grid over a data set, a button that
// writes every row of it into "excel.xlsx" in the current folder and opens
// that workbook with the desktop's spreadsheet program, and (for most of
// them) a print preview of the rows as a table. Each list of the program that
// can be exported is one of these with its own columns and caption: the
// window itself knows nothing of what it shows.
//
// The user may hide columns (the header's context menu) and resize them;
// what is hidden is neither printed nor exported, as both take what the grid
// shows.

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

#include "form.h"
#include "platform/report/layout.h"
#include "platform/report/prepare.h"
#include "platform/workbook/grid_export.h"

class QPushButton;
class QTableWidget;

namespace vel::data {
class DataSet;
class DataSource;
}  // namespace vel::data

namespace vel::ui {

class DBGrid;

// How the rows print: one table between the margins, its captions repeated
// at the top of every page; the title in the page's header zone and the page
// number in its footer zone, both inside the margins, on every page.
struct GridPrintOptions {
    QString title = QStringLiteral("Grid Raport");
    report::Orientation orientation = report::Orientation::Landscape;
    double margins = 20;  // mm, all round
    // Where the header zone begins, from the paper's top edge, and where the
    // footer zone ends, from its bottom edge (mm); each zone reaches the
    // margin. A zone of no height (at or past the margin) prints nothing.
    double header = 10;
    double footer = 10;
    // A table narrower than the page stands in its middle; a wider one is
    // narrowed to the page, its columns in proportion, and their texts wrap.
    bool centred = true;
    // The table of each page stands in the middle of the room between the
    // margins; a full page is full either way.
    bool centredVertically = true;
    report::FontSpec font{QStringLiteral("Arial"), 7};
    // The captions' cells are shaded grey (an invalid colour: not shaded).
    QColor shade = QColor(0xD9, 0xD9, 0xD9);
};

// The printed table of the rows: an A4 layout whose detail band walks the
// data set (bound under the name "grid"). Column widths follow the longest
// text of each column, measured over every row.
report::Layout gridPrintLayout(data::DataSet& ds, const QList<workbook::ExportColumn>& columns,
                               const GridPrintOptions& options = {});
// The layout prepared into pages; the cursor stands where it stood.
report::PreparedReport gridPrintPages(data::DataSet& ds, const QList<workbook::ExportColumn>& columns,
                                      const GridPrintOptions& options = {});

struct ExportGridSpec {
    QString caption;
    // The window's size as designed; it opens at that size, within the
    // screen's free area (see fitToScreen).
    QSize size = QSize(900, 600);
    QList<workbook::ExportColumn> columns;
    QString excelButton = QStringLiteral("Excel");
    QString previewButton = QStringLiteral("Vizualizare");  // empty: no print preview
    QString fileName = QStringLiteral("excel.xls");          // written as "excel.xlsx"
    workbook::ExportOptions exportOptions;
    GridPrintOptions print;
};

class ExcelExportGrid : public Form {
    Q_OBJECT
public:
    // A window that owns its data source hands it over with setSource once
    // the source is made.
    ExcelExportGrid(data::DataSource* source, ExportGridSpec spec, QWidget* parent = nullptr);
    ~ExcelExportGrid() override;

    void setSource(data::DataSource* source);
    data::DataSource* source() const { return source_; }

    DBGrid* grid() const { return grid_; }
    QPushButton* excelButton() const { return excel_; }
    QPushButton* previewButton() const { return preview_; }  // nullptr when the window has none
    const ExportGridSpec& spec() const { return spec_; }

    // The columns as the grid shows them now: a column the user hid is
    // marked hidden.
    QList<workbook::ExportColumn> shownColumns() const;
    void setColumnShown(int column, bool on);
    bool isColumnShown(int column) const;

    // "Excel": every row into the workbook, which the desktop then opens.
    // Returns its full path. An error (a workbook left open elsewhere, a
    // folder that cannot be written) reaches the caller; the buttons show it
    // in the exception box and the window stays open.
    QString exportToExcel();
    // "Vizualizare": the table of the rows in the preview.
    void previewGrid();

    // With a group field the grid shows each group's name before its rows
    // and, with footers, the group's sums after them (DBGrid::setGroups).
    // The footer under the grid (when the window is given footers): the count or
    // sum under each column, as it shows; empty under a column without one.
    QTableWidget* footer() const { return footer_; }
    QString footerText(int column) const;
    void refreshFooter();

    // Where the preview's pages go; by default the modal preview window.
    std::function<void(const report::PreparedReport&)> previewer;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showHeaderMenu(const QPoint& pos);
    // The footers' values as texts under their columns, whole numbers.
    QStringList sumTexts(const QList<double>& values) const;
    void applyShown();

    ExportGridSpec spec_;
    data::DataSource* source_;
    DBGrid* grid_ = nullptr;
    QPushButton* excel_ = nullptr;
    QPushButton* preview_ = nullptr;
    QTableWidget* footer_ = nullptr;
    QList<bool> shown_;  // kept here: a model reset shows every column of a view again
};

}  // namespace vel::ui
