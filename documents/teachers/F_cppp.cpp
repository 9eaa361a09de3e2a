/*
 * Keeps the average of the current row in step with its marks and starts the workbook import. Both
 * recalculation methods work on dm().t_cppp and do nothing unless that row is already being
 * edited.
 */
#include "documents/teachers/F_cppp.h"

#include <QLineEdit>

#include "datamodel/M_dm.h"
#include "documents/teachers/cppp_average.h"
#include "platform/data/dataset.h"

namespace vel::teachers {

namespace {
QPointer<Tcppp> gForm;
}  // namespace

Tcppp::Tcppp(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, cpppSpec(), std::move(host), parent)
{
    gForm = this;
}

Tcppp::~Tcppp()
{
    if (gForm == this) gForm = nullptr;
}

Tcppp* openCppp() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Tcppp::MediaCppp()
{
    data::DataSet& row = dm().t_cppp;
    // Writing to a row that is not in edit state is avoided here; browsing past a trainee changes
    // nothing.
    if (!row.active() || !row.editing()) return;
    setRowAverage(row);
}

void Tcppp::DBEdit17Exit()
{
    data::DataSet& row = dm().t_cppp;
    if (!row.active() || !row.editing()) return;
    auto* fourth = control<QLineEdit>(QStringLiteral("DBEdit17"));
    // The 0 has to be written before MediaCppp, which computes from the row and not from the edit.
    if (fourth && fourth->text().trimmed().isEmpty()) row.fieldByName(QStringLiteral("nota proba4")).setAsFloat(0);
    MediaCppp();
}

void Tcppp::Button5Click() { forms::runDocumentImport(*this, cpppImport(), cpppImportInstructions(), dm().t_cppp); }

}  // namespace vel::teachers
