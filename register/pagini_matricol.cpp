// The page classes of the register editor, by page. A tab that gets its
// class adds one line here; the frame itself does not change.

#include "F_matricol_date_generale.h"
#include "F_matricol_echivalari.h"
#include "F_matricol_situatie.h"
#include "F_matricol_tiparire.h"
#include "pagina_matricol.h"

namespace vel::reg {

namespace {
template <class T>
FabricaPagina make()
{
    return [](Tmatricol& f) -> std::unique_ptr<RegisterPage> { return std::make_unique<T>(f); };
}
}  // namespace

const QList<QPair<QString, FabricaPagina>>& registerPages()
{
    static const QList<QPair<QString, FabricaPagina>> pages = {
        {QStringLiteral("TabSheet1"), make<GeneralDataPage>()},
        {QStringLiteral("TabSheet2"), make<SchoolRecordPage>()},
        {QStringLiteral("TabSheet6"), make<ContinuationPage>()},
        {QStringLiteral("TabSheet4"), make<EquivalencesPage>()},
        {QStringLiteral("TabSheet3"), make<RegisterSheetPage>()},
        {QStringLiteral("TabSheet5"), make<CertificatePage>()},
    };
    return pages;
}

}  // namespace vel::reg
