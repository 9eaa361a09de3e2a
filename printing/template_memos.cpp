/*
 * Changes the items of a report layout by name: their text, font, printing and visibility, and
 * shrinks fonts until long texts fit. The setters do nothing when memo() finds no item. The
 * fitting calls measure the text and font the item holds at that moment, so they belong after
 * text() and font_size().
 */
#include "template_memos.h"

#include <algorithm>
#include <cmath>

#include "platform/report/fit.h"
#include "platform/report/prepare.h"
#include "platform/report/textmetrics.h"

namespace vel::printing {

void TemplateMemos::text(const QString& name, const QString& text)
{
    if (report::Item* m = memo(name)) m->text = text;
}

void TemplateMemos::font_size(const QString& name, double size)
{
    // Whole points only: 9.8 becomes 9, while 0.7 becomes 0 and leaves the item's size alone. The
    // negated test also turns away NaN.
    const double points = std::trunc(size);
    if (!(points > 0)) return;
    if (report::Item* m = memo(name)) m->font.size = points;
}

// The blanks' smallest size is the fit rule's floor.
static_assert(kSmallestFitted == report::kFitFloor);

void fitFont(report::Item& m, double smallest)
{
    if (m.text.isEmpty() || m.width <= 0) return;
    // A framed text keeps off the lines of its frame, or they strike
    // through its first and last letters.
    const bool framed = m.frameSides & (report::FrameLeft | report::FrameRight);
    const double gap = framed ? std::max(m.gapX, kFrameAir) : m.gapX;
    // Only a text that loses no lines and whose full width fits between the gaps keeps its size:
    // at width 50 and gap 2, up to 46. One that fits only by wrapping goes on to fitText.
    if (!report::fitLines(m, m.text, m.width, m.height).cut() &&
        report::textWidth(m.font, m.text) <= m.width - 2 * gap)
        return;
    m.gapX = gap;
    const report::FittedText f = report::fitText(m, m.text, QSizeF(m.width, m.height), smallest);
    m.font.size = f.size;
    // Wrapping is only ever switched on here, since the fitted size may depend on it.
    m.wordWrap = m.wordWrap || f.wrap;
}

void fitToItem(report::Item& it)
{
    if (it.isText() && it.wordWrap && !it.autoSize && it.flowTo.isEmpty() && it.kind != report::ItemKind::CharBox)
        fitFont(it, kSmallestFitted);
}

void TemplateMemos::fit(const QString& name, double smallest)
{
    if (report::Item* m = memo(name)) fitFont(*m, smallest);
}

void TemplateMemos::fitFlow(const QString& name, double smallest)
{
    report::Item* giver = memo(name);
    if (!giver || giver->flowTo.isEmpty() || giver->text.isEmpty()) return;
    report::Item* receiver = memo(giver->flowTo);
    if (!receiver || receiver == giver) return;
    // The two laid out alone, as the page lays them out: what the
    // continuation receives is what the giver's lines leave.
    auto restIsCut = [&] {
        report::Layout alone(QStringLiteral("flow"));
        // Works on copies, so the trial layout leaves the real items untouched.
        alone.addPage(layout_.page().setup).items = {*giver, *receiver};
        const report::PreparedReport r = report::prepare(alone);
        if (r.pages.empty()) return false;
        const report::PageItem* rest = r.pages[0].find(receiver->name);
        if (!rest) return false;
        const double room = rest->textBox().width() - 2 * rest->gapX;
        return rest->lostLines > 0 || report::widestWord(rest->font, rest->text) > room;
    };
    // Both shrink together, keeping their difference: 10 and 9 with smallest 7 stop at 8 and 7,
    // even if the rest is still cut.
    while (std::min(giver->font.size, receiver->font.size) - 1 >= smallest && restIsCut()) {
        giver->font.size -= 1;
        receiver->font.size -= 1;
    }
}

void TemplateMemos::bold_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->setBold(true);
}

void TemplateMemos::bold_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->setBold(false);
}

void TemplateMemos::print_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->enabled = true;
}

void TemplateMemos::print_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->enabled = false;
}

void TemplateMemos::visible_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->visible = true;
}

void TemplateMemos::visible_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->visible = false;
}

report::Item* TemplateMemos::line(const QString& name)
{
    // An item of another kind counts as absent, so callers must expect null.
    report::Item* it = layout_.item(name);
    return it && it->kind == report::ItemKind::Line ? it : nullptr;
}

}  // namespace vel::printing
