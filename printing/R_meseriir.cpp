/*
 * Builds a one-page layout whose three texts name a data set and a field instead of holding words,
 * then binds that data set's name to a live cursor. The name "meserii" in the items must match the
 * one given to the bindings, or the texts have no source.
 */
#include "R_meseriir.h"

#include "platform/data/dataset.h"

namespace vel::printing {

using namespace report;

Layout tradeSheetLayout()
{
    Layout layout(QStringLiteral("Tmeseriir"));
    DesignPage& page = layout.addPage(PageSetup::a4(Orientation::Landscape, 10), QStringLiteral("QuickRep1"));
    const FontSpec narrow{QStringLiteral("Arial Narrow"), 12};
    page.font = narrow;
    Band& band = page.addBand(BandKind::Title, QStringLiteral("QRBand1"), 188.9);

    FontSpec title = narrow;
    title.bold = title.italic = true;
    Item name = Item::label(QStringLiteral("QRDBText1"), 6.35, 14.8, {}, title);
    name.height = 5.3;
    name.wordWrap = true;
    name.dataSet = QStringLiteral("meserii");
    name.field = QStringLiteral("nume meserie");
    band.items.push_back(name);

    // The two boxes stand side by side: this one ends at 6.35 + 175.2 = 181.55 mm, the next starts
    // at 186.3 mm, and both end at 182 mm, inside the band's 188.9.
    Item full = Item::memo(QStringLiteral("QRDBRichText1"), 6.35, 29.6, 175.2, 152.4, {}, narrow);
    full.dataSet = QStringLiteral("meserii");
    full.field = QStringLiteral("comp1");
    band.items.push_back(full);

    Item shortened = Item::memo(QStringLiteral("QRDBRichText2"), 186.3, 29.6, 90.5, 152.4, {}, narrow);
    shortened.dataSet = QStringLiteral("meserii");
    shortened.field = QStringLiteral("comp2");
    band.items.push_back(shortened);
    return layout;
}

FillResult tradeSheet(data::DataSet& meserii)
{
    FillResult r;
    r.layout = std::make_unique<Layout>(tradeSheetLayout());
    r.bindings.add(QStringLiteral("meserii"), &meserii);
    return r;
}

void registerTradeSheet(PrintRegistry& registry, std::function<data::DataSet*()> meserii)
{
    registry.setDirect(QStringLiteral("mes"), [meserii]() -> FillResult {
        // The cursor is asked for at each call, not at registration, so it may appear later;
        // without one the result is empty and has no layout.
        data::DataSet* ds = meserii ? meserii() : nullptr;
        if (!ds) return {};
        return tradeSheet(*ds);
    });
}

}  // namespace vel::printing
