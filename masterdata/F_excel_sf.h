#pragma once
// The export window of the staff-positions statement (Texcel_sf, "Export
// Excel"): the last computed statement (the report table "stat") in a grid,
// by "Nr. crt." and category, with its print preview and its export to
// "excel.xlsx". It shows what the last computation left, whatever the month
// and variant were, or nothing when no statement was ever computed.

#include <QList>

#include "datamodel/M_dm.h"
#include "platform/data/datasource.h"
#include "platform/ui/excel_export_grid.h"

namespace vel::masterdata {

// The grid's columns with their captions, "Cod statut" hidden.
const QList<workbook::ExportColumn>& statementExportColumns();

class Texcel_sf : public ui::ExcelExportGrid {
    Q_OBJECT
public:
    explicit Texcel_sf(model::Tdm& dm, QWidget* parent = nullptr);
    ~Texcel_sf() override;

    data::Query& rows() { return rows_; }

protected:
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;

private:
    data::Query rows_;
    data::DataSource source_;
    bool scaled_ = false;
};

// The editor's "EXCEL" button and the main window's "Export Excel" while the
// statement is open: the window, modal.
void showStatementExport(model::Tdm& dm, QWidget* parent = nullptr);

}  // namespace vel::masterdata
