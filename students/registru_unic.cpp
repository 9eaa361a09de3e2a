/*
 * Loads the register's template from the installation root, binds the students' data set and, when
 * there is one, the companion set to it, and prepares the pages. One entry returns the pages and
 * lets errors pass to its caller. The other takes both cursors from the data module, tells
 * data::DataError in message boxes and hands the pages to a callback or to the preview window.
 */
#include "registru_unic.h"

#include <optional>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"

namespace vel::students {

namespace {

const QString kLoadCaption = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
const QString kPreviewCaption = QStringLiteral("Operatie esuata: Previzualizare raport.");

QString rootOr(const QString& root) { return root.isEmpty() ? model::defaultInstallationRoot() : root; }

report::PreparedReport prepareOver(const report::Layout& tpl, data::DataSet& elevi, data::DataSet* elevi1)
{
    report::Bindings b;
    b.add(QStringLiteral("elevi"), &elevi);
    // Null is allowed for this second set alone; the name "elevi1" then stays unbound.
    if (elevi1) b.add(QStringLiteral("elevi1"), elevi1);
    return report::prepare(tpl, b);
}

}  // namespace

report::PreparedReport singleRegisterPages(data::DataSet& elevi, data::DataSet* elevi1, const QString& installationRoot)
{
    const report::Layout tpl = printing::loadInstalledTemplate(rootOr(installationRoot), kRegistruUnicTemplate);
    return prepareOver(tpl, elevi, elevi1);
}

void singleRegisterPreview(model::Tdm& dm, QWidget* parent,
                         const std::function<void(const report::PreparedReport&)>& show,
                         const QString& installationRoot)
{
    const QString root = rootOr(installationRoot);
    // Stays empty when loading fails, which is how the second step knows it has nothing to
    // prepare. Two try blocks let each step report under its own caption.
    std::optional<report::Layout> tpl;
    try {
        tpl = printing::loadInstalledTemplate(root, kRegistruUnicTemplate);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kLoadCaption, e.message());
    }
    try {
        if (!tpl)
            throw report::ReportError(
                QStringLiteral("Raportul „%1” nu a fost încărcat: nu există nimic de previzualizat.").arg(kRegistruUnicTemplate));
        const report::PreparedReport pages = prepareOver(*tpl, dm.t_elevi, &dm.t_elevi1);
        // The pages are a local object, so a callback that wants them after it returns must keep a
        // copy.
        if (show) show(pages);
        else
            report::showPreview(pages, printing::blankPicturesFolder(root), QStringLiteral("Registru unic acte de studii"),
                                parent, [parent](const QString& t) { ui::MsgBox::warning(parent, kPreviewCaption, t); });
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
    }
}

}  // namespace vel::students
