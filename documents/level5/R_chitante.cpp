/*
 * Turns a receipt into a filled page in two steps: receiptOf or cancelledReceipt makes a plain
 * ReceiptText, and BuildReceipt writes it into both copies of the layout. The page thus depends on
 * the record only through that struct, with the school's address and telephone read from the
 * settings.
 */
#include "documents/level5/R_chitante.h"

#include "datamodel/M_dm.h"
#include "documents/level5/chitante_calc.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::level5 {

using printing::fields::text;

report::Layout Tchitante() { return printing::documentLayout(QStringLiteral("level5"), QStringLiteral("Tchitante")); }

ReceiptText receiptOf(data::DataSet& c)
{
    ReceiptText r;
    // Without a current row suma stays unset, which BuildReceipt tells apart from a sum of 0.
    if (!c.active() || c.isEmpty()) return r;
    r.serie = text(c, "serie");
    r.nr = text(c, "nr");
    r.data = text(c, "data");
    r.dela = text(c, "dela");
    r.regcom = text(c, "regcom");
    r.cui = text(c, "cui");
    r.adresa = text(c, "adresa");
    r.repr = text(c, "repr");
    const data::Field& sum = c.fieldByName(QStringLiteral("suma"));
    // An empty sum on an existing receipt becomes 0 bani, not "none", so its figures are printed
    // as zero.
    r.suma = sum.isNull() ? 0 : baniFromLei(sum.asFloat());
    return r;
}

// The flag makes BuildReceipt blank the date and the sums; the payer's texts stay empty because
// they are never set here.
ReceiptText cancelledReceipt(const QString& serie, const QString& nr)
{
    ReceiptText r;
    r.serie = serie;
    r.nr = nr;
    r.cancelled = true;
    return r;
}

printing::FillResult BuildReceipt(model::Tdm& dm, const QString& ourSchool, const ReceiptText& receipt)
{
    if (!dm.t_diverse.active()) dm.t_diverse.open();
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tchitante());
    report::Layout& l = *r.layout;
    const bool cancelled = receipt.cancelled;
    const QString ron = QStringLiteral(" RON");
    // With no sum at all only " RON" is left in the figures; a cancelled receipt loses that too.
    const QString figures = cancelled ? QString() : (receipt.suma ? amountInDigits(*receipt.suma) : QString()) + ron;
    // The whole division drops the bani: 25075 bani gives the words for 250.
    const QString words = cancelled ? QString() : amountInWords(receipt.suma.value_or(0) / 100) + ron;
    const struct {
        const char* name;
        QString text;
    } items[] = {
        {"scoala", ourSchool},
        {"adresa", text(dm.t_diverse, "adr scoala")},
        {"telefon", QStringLiteral("Tel./Fax: ") + text(dm.t_diverse, "tel")},
        {"seria", QStringLiteral("Seria ") + receipt.serie},
        {"nr", QStringLiteral("Nr. ") + receipt.nr},
        {"data", cancelled ? QString() : QStringLiteral("Data ") + receipt.data},
        {"dela", receipt.dela},
        {"rc", receipt.regcom},
        {"cui", receipt.cui},
        {"adr", receipt.adresa},
        {"suma", figures},
        {"adica", words},
        {"repr", receipt.repr},
    };
    // The two copies carry the same texts; the lower one's names end in "1".
    for (const auto& it : items)
        for (const QString& name : {QString::fromLatin1(it.name), QString::fromLatin1(it.name) + QLatin1Char('1')})
            l.at(name).text = it.text;
    // Set in both cases, so the marks do not depend on the design's own state.
    for (const char* mark : {"QRLabel1", "QRLabel2"}) l.at(QString::fromLatin1(mark)).enabled = cancelled;
    return r;
}

}  // namespace vel::level5
