/*
 * Draws a fixed page for measuring how a printer places and sizes things, and hands it prepared to
 * a print function. The frame, guides and texts go into one title band, while the two marks that
 * start outside the frame go on the page itself.
 */
#include "R_printerr.h"

namespace vel::printing {

using namespace report;

Layout printerTestLayout()
{
    Layout layout(QStringLiteral("Testare printer"));
    DesignPage& page = layout.addPage(PageSetup::a4(Orientation::Landscape, 10), QStringLiteral("QuickRep1"));
    const FontSpec arial{QStringLiteral("Arial"), 10};
    page.font = arial;
    Band& band = page.addBand(BandKind::Title, QStringLiteral("TitleBand1"), 190.5);

    const Pen frame{3 * mmPerDesignPixel, LineStyle::Solid};
    const Pen dashed{mmPerDesignPixel, LineStyle::Dash};
    const Pen dotted{mmPerDesignPixel, LineStyle::Dot};

    auto note = [&](const char* name, double l, double t, double w, double h, const QString& text) {
        Item it = Item::memo(QLatin1String(name), l, t, w, h, text, arial);
        it.align = HAlign::Center;
        band.items.push_back(it);
    };
    // Relies on note() having just appended its item: back() is that memo, which then gets its
    // border.
    auto boxed = [&](const char* name, double l, double t, double w, double h, const QString& text) {
        note(name, l, t, w, h, text);
        band.items.back().frameSides = FrameAll;
        band.items.back().framePen = Pen{mmPerDesignPixel};
    };
    auto label = [&](const char* name, double l, double t, const QString& text) {
        band.items.push_back(Item::label(QLatin1String(name), l, t, text, arial));
    };

    // Set at the band's corner, the frame starts at the 10 mm margins, so a printer that shifts
    // and scales nothing gives about 10 for SUS and STANGA, 190 for INALTIME and 270 for LATIME.
    band.items.push_back(Item::rectangle(QStringLiteral("chenar"), 0, 0, 270.0, 189.97, frame));
    band.items.push_back(Item::line(QStringLiteral("ghid_orizontal"), 0, 110.2, 269.08, 0, dashed));
    band.items.push_back(Item::line(QStringLiteral("ghid_vertical"), 131.37, 0, 0, 189.97, dashed));

    const QString edge = QStringLiteral("(distanta de la marginea paginii la marginea chenarului)");
    // These four captions are the same words as the labels beside the dialog's boxes, which is how
    // the user matches a distance to its box; change them together.
    label("sus", 82.55, 4.23, QStringLiteral("SUS"));
    note("sus_nota", 71.97, 10.58, 32.01, 17.2, edge);
    label("stanga", 10.58, 82.55, QStringLiteral("STANGA"));
    note("stanga_nota", 2.12, 88.9, 40.48, 14.29, edge);
    label("inaltime", 124.88, 46.57, QStringLiteral("INALTIME"));
    note("inaltime_nota", 116.42, 52.92, 34.13, 17.2,
         QStringLiteral("(distanta dintre marginea de sus si marginea de jos a chenarului)"));
    label("latime", 205.32, 104.51, QStringLiteral("LATIME"));
    note("latime_nota", 192.62, 110.86, 38.36, 17.2,
         QStringLiteral("(distanta dintre marginea din stanga si marginea din dreapta a chenarului)"));
    boxed("test", 29.63, 131.23, 61.65, 4.5, QStringLiteral("Acesta este testul de imprimanta."));
    boxed("instructiuni", 29.63, 141.82, 61.65, 19.31,
          QStringLiteral("Masurati cele 4 distante cat mai precis (zecimi de milimetru) si introduceti valorile "
                         "obtinute in campurile respective de pe formular."));

    // From the paper's edges to the frame, beside the two edge distances.
    page.items.push_back(Item::line(QStringLiteral("semn_sus"), 96.44, 2.12, 0, 12.96 - 2.12, dotted));
    // The last two numbers are extents, not an end point: the mark starts at 2.12 mm and is 17.19
    // mm long, so it ends at 19.31 mm.
    page.items.push_back(Item::line(QStringLiteral("semn_stanga"), 2.12, 94.32, 19.31 - 2.12, 0, dotted));
    return layout;
}

// The function must not be empty, since calling an empty std::function throws; the dialog puts its
// default in first. Errors from preparing or printing pass to the caller.
void printPrinterTest(const std::function<void(const PreparedReport&)>& print)
{
    print(prepare(printerTestLayout()));
}

}  // namespace vel::printing
