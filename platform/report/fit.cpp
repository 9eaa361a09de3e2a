#include "fit.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "textmetrics.h"

namespace vel::report {

namespace {

// How much a measured line may pass its room: the rounding of positions.
constexpr double kWidthSlack = 0.05;

// The words of a text, parted at blanks as lines break.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The font's size in mm.
double emOf(const FontSpec& font) { return font.size * 25.4 / 72; }

}  // namespace

double widestWord(const FontSpec& font, const QString& text, bool rules)
{
    double w = 0;
    for (const QString& word : wordsOf(text))
        if (rules || !isRule(word)) w = std::max(w, textWidth(font, word));
    return w;
}

bool losesOnlyRules(const PageItem& it)
{
    if (it.lostLines <= 0) return true;
    const TextBlock all = breakText(it.font, it.text, it.textBox().width() - 2 * it.gapX, true);
    for (int k = int(all.lines.size()) - it.lostLines; k < all.lines.size(); ++k)
        for (const QString& word : wordsOf(all.lines[k]))
            if (!isRule(word)) return false;
    return true;
}

bool breaksAWord(const PageItem& it)
{
    if (!it.isText() || it.kind == ItemKind::CharBox || it.rotation || it.blank) return false;
    return widestWord(it.font, it.text, false) > it.textBox().width() - 2 * it.gapX + 0.2;
}

FittedText fitText(const Item& it, const QString& text, QSizeF box, double floor)
{
    const double room = box.width() - 2 * it.gapX;
    Item probe = it;
    // Whether the text fits at that size, broken so: every line shown, none
    // wider than the box, no word broken inside itself.
    auto attempt = [&](double size, bool wrap, FittedText& out) {
        probe.font.size = size;
        probe.wordWrap = wrap;
        FittedLines f = fitLines(probe, text, box.width(), box.height());
        bool fits = !f.cut();
        if (fits && wrap) fits = widestWord(probe.font, text) <= room + kWidthSlack;
        if (fits && !wrap)
            for (const QString& line : f.lines)
                if (textWidth(probe.font, line) > room + kWidthSlack) {
                    fits = false;
                    break;
                }
        out.size = size;
        out.wrap = wrap;
        out.lines = std::move(f);
        return fits;
    };
    const double own = it.font.size;
    const double least = std::min(floor, own);
    FittedText out;
    if (attempt(own, it.wordWrap, out)) return out;
    out.step = FitStep::Shrunk;
    for (double size = own - kFitStep; size >= least - 1e-9; size -= kFitStep)
        if (attempt(size, it.wordWrap, out)) return out;
    if (!it.wordWrap) {
        out.step = FitStep::Wrapped;
        for (double size = own; size >= least - 1e-9; size -= kFitStep)
            if (attempt(size, true, out)) return out;
    }
    attempt(least, true, out);
    out.step = FitStep::Unfit;
    return out;
}

bool isRule(const QString& word)
{
    static const QRegularExpression rule(QStringLiteral("^([._\\-…]{2,}[,;:.)]?|[.,;:])$"));
    return rule.match(word).hasMatch();
}

std::vector<QRectF> inkedWords(const PageItem& it, bool rules)
{
    std::vector<QRectF> out;
    const QRectF block = it.textRect();
    if (it.rotation) {
        out.push_back(block);
        return out;
    }
    const double em = emOf(it.font);
    for (int k = 0; k < it.lines.size(); ++k) {
        QString line = it.lines[k];
        while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const double w = textWidth(it.font, line);
        double x = block.left();
        if (it.align == HAlign::Right) x = block.right() - w;
        else if (it.align == HAlign::Center) x = block.left() + (block.width() - w) / 2;
        const double top = block.top() + k * it.lineHeight;
        int i = 0;
        while (i < line.size()) {
            if (line[i] == QLatin1Char(' ')) {
                ++i;
                continue;
            }
            int j = i;
            while (j < line.size() && line[j] != QLatin1Char(' ')) ++j;
            const QString word = line.mid(i, j - i);
            if (rules || !isRule(word)) {
                // Ink reaches well below the baseline only under letters
                // that have a tail (g, p, ş, ţ, a bracket…).
                static const QRegularExpression tails(QStringLiteral("[gjpqyQ()\\[\\]/@|şţșțŞŢȘȚ]"));
                const double bottom = word.contains(tails) ? 1.1 : 0.92;
                const double from = x + (i ? textWidth(it.font, line.left(i)) : 0);
                const double to = x + textWidth(it.font, line.left(j));
                out.push_back(QRectF(QPointF(from, top + 0.15 * em), QPointF(to, top + bottom * em)));
            }
            i = j;
        }
    }
    return out;
}

namespace {

// Air kept between a fitted text and the text it stops at (mm), and how
// much two inked words may share before they print over each other.
constexpr double kAir = 0.3;
constexpr double kShared = 0.4;

bool printsText(const PageItem& it)
{
    return it.isText() && !it.blank && !it.text.trimmed().isEmpty() && !it.lines.join(QString()).trimmed().isEmpty();
}

bool crosses(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.width() > kShared && both.height() > kShared;
}

// What a text prints, as the others keep clear of it and as the page check
// measures it: its words, less the rules written over. A frame is no text:
// the cells of a table touch each other's frames.
std::vector<QRectF> inkOf(const PageItem& it)
{
    if (it.rotation) return {it.textRect()};
    // A line without a rule to write over is one stretch of ink, measured
    // once: a page of a hundred cells costs a hundred measures, not one per
    // word.
    static const QRegularExpression rules(QStringLiteral("[._\\-…]{2}|(^| )[.,;:]( |$)"));
    for (const QString& line : it.lines)
        if (line.contains(rules)) return inkedWords(it, false);
    std::vector<QRectF> out;
    const QRectF block = it.textRect();
    const double em = emOf(it.font);
    for (int k = 0; k < it.lines.size(); ++k) {
        if (it.lines[k].trimmed().isEmpty()) continue;
        QString full = it.lines[k];
        while (!full.isEmpty() && full.back().isSpace()) full.chop(1);
        int lead = 0;
        while (lead < full.size() && full[lead].isSpace()) ++lead;
        // A justified line but the last reaches across the block.
        const bool across = it.align == HAlign::Justify && k + 1 < it.lines.size();
        const double w = across ? block.width() : textWidth(it.font, full);
        double x = block.left();
        if (it.align == HAlign::Right) x = block.right() - w;
        else if (it.align == HAlign::Center) x = block.left() + (block.width() - w) / 2;
        const double from = x + (lead && !across ? textWidth(it.font, full.left(lead)) : 0);
        const double top = block.top() + k * it.lineHeight;
        out.push_back(QRectF(QPointF(from, top + 0.15 * em), QPointF(x + w, top + 1.1 * em)));
    }
    return out;
}

bool eligible(const BandItem& b)
{
    const Item& it = *b.design;
    // A column laid out to no width (one the others' widths left no room
    // for) holds no text to fit.
    return b.fitted && it.isText() && it.kind != ItemKind::CharBox && !it.rotation && it.stretch != Stretch::BandHeight &&
           printsText(*b.placed) && (it.autoSize || b.placed->rect.width() > 1);
}

}  // namespace

void fitBand(std::vector<BandItem>& items, const QRectF& sheet)
{
    // Only what prints text counts; the ink of each as laid out.
    std::vector<size_t> texts;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].placed && printsText(*items[i].placed)) texts.push_back(i);
    if (texts.empty()) return;
    std::vector<std::vector<QRectF>> ink(items.size());
    for (size_t i : texts) ink[i] = inkOf(*items[i].placed);
    // In reading order: of two texts on each other the one that begins
    // first ends where the other begins, and the other keeps its place.
    std::stable_sort(texts.begin(), texts.end(), [&](size_t a, size_t b) {
        const QRectF& ra = items[a].placed->rect;
        const QRectF& rb = items[b].placed->rect;
        if (std::abs(ra.top() - rb.top()) > kShared) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    std::vector<size_t> rank(items.size(), 0);
    for (size_t k = 0; k < texts.size(); ++k) rank[texts[k]] = k;

    // Whether a text leaves the box its layout drew for it (a text that may
    // grow downwards only sideways; one whose width follows its text has no
    // such box).
    std::vector<char> overflows(items.size(), 0);
    for (size_t i : texts) {
        const Item& d = *items[i].design;
        if (d.autoSize || d.width <= 0) continue;
        const QRectF own(d.left, d.top, d.width, d.height);
        const bool grows = d.stretch != Stretch::None;
        for (const QRectF& r : ink[i])
            if (r.left() < own.left() - kShared || r.right() > own.right() + kShared ||
                (!grows && r.bottom() > own.bottom() + kShared))
                overflows[i] = 1;
    }

    for (size_t a : texts) {
        BandItem& b = items[a];
        if (!eligible(b)) continue;
        const Item& it = *b.design;
        PageItem& pi = *b.placed;
        QRectF limits = sheet;
        if (it.reachRight > 0) limits.setRight(std::min(limits.right(), it.reachRight));
        auto others = [&](auto&& each) {
            for (size_t o : texts)
                if (o != a)
                    for (const QRectF& r : ink[o]) each(r);
        };
        // As laid out: does it fit, stay on the sheet and clear of the rest?
        bool sound = fitText(it, pi.text, pi.textBox()).step == FitStep::Kept || it.autoSize;
        if (sound && it.stretch == Stretch::None && !it.autoSize) sound = losesOnlyRules(pi);
        if (sound)
            for (const QRectF& r : ink[a])
                if (r.left() < limits.left() - 0.05 || r.right() > limits.right() + 0.05 ||
                    r.bottom() > limits.bottom() + 0.05)
                    sound = false;
        // Of two texts on each other, the one that leaves the box its layout
        // drew yields to one that keeps to its own; of two alike, the one
        // that begins first. A text that cannot be fitted never yields.
        for (size_t o : texts) {
            if (!sound) break;
            if (o == a) continue;
            bool over = false;
            for (const QRectF& r : ink[a])
                for (const QRectF& q : ink[o]) over = over || crosses(r, q);
            if (!over) continue;
            const bool mine = overflows[a], theirs = overflows[o];
            const bool yields = !eligible(items[o]) || (mine && !theirs) || (mine == theirs && rank[a] < rank[o]);
            if (yields) sound = false;
        }
        if (sound) continue;

        // Data written over this text's own rules to write over is where
        // the text wants it: no edge of its box.
        std::vector<QRectF> rules;
        {
            const std::vector<QRectF> words = inkedWords(pi, false);
            for (const QRectF& r : inkedWords(pi, true))
                if (std::find(words.begin(), words.end(), r) == words.end()) rules.push_back(r);
        }
        auto obstacles = [&](auto&& each) {
            others([&](const QRectF& r) {
                for (const QRectF& rule : rules)
                    if (crosses(r, rule)) return;
                each(r);
            });
        };

        // The box: the item's, or where its size is open the room its
        // alignment leaves it, ended at the sheet and at the texts that
        // stand to its right on its first line or below it.
        const double em = emOf(it.font);
        const double top = pi.rect.top();
        QRectF box = pi.rect;
        if (it.autoSize) {
            if (it.align == HAlign::Right) box = QRectF(QPointF(limits.left(), top), QPointF(pi.rect.right(), limits.bottom()));
            else if (it.align == HAlign::Center) {
                const double c = pi.rect.center().x();
                const double half = std::min(c - limits.left(), limits.right() - c);
                box = QRectF(QPointF(c - half, top), QPointF(c + half, limits.bottom()));
            } else {
                box = QRectF(QPointF(pi.rect.left(), top), QPointF(limits.right(), limits.bottom()));
            }
        } else if (it.stretch == Stretch::Grow) {
            box.setBottom(limits.bottom());
        }
        box = box.intersected(QRectF(QPointF(limits.left(), top), limits.bottomRight()));
        const double textTop = pi.textRect().top();
        const double firstTop = textTop + 0.15 * em, firstBottom = textTop + 1.1 * em;
        // The edge the text holds to: its start, its end, or (centred) its
        // middle; a text on its first line beyond that edge ends the box.
        const bool centred = it.align == HAlign::Center;
        const double from = it.align == HAlign::Right ? box.right() : centred ? box.center().x() : box.left();
        obstacles([&](const QRectF& r) {
            if (!crosses(r, box)) return;
            const double shared = std::min(r.bottom(), firstBottom) - std::max(r.top(), firstTop);
            if (shared <= kShared) return;
            if (it.align != HAlign::Right && r.left() > from + (centred ? 0 : kShared))
                box.setRight(std::max(from, std::min(box.right(), r.left() - kAir)));
            else if (it.align != HAlign::Left && it.align != HAlign::Justify && r.right() < from - (centred ? 0 : kShared))
                box.setLeft(std::min(from, std::max(box.left(), r.right() + kAir)));
        });
        if (centred && it.autoSize) {
            const double half = std::min(from - box.left(), box.right() - from);
            box.setLeft(from - half);
            box.setRight(from + half);
        }
        // Below, the box ends where the ink of the text under it begins; the
        // last line's leading under its own ink may reach past that.
        FontSpec least = it.font;
        least.size = std::min(kFitFloor, it.font.size);
        const double leading = std::max(0.0, lineHeight(least) - 1.1 * emOf(least));
        obstacles([&](const QRectF& r) {
            if (!crosses(r, box) || r.top() < firstBottom - kShared) return;
            box.setBottom(std::max(box.top(), std::min(box.bottom(), r.top() + leading)));
        });

        const FittedText f = fitText(it, pi.text, box.size());
        pi.font.size = f.size;
        pi.lineHeight = f.lines.lineHeight;
        pi.lines = f.lines.lines.mid(0, f.lines.shown);
        pi.lostLines = int(f.lines.lines.size()) - f.lines.shown;
        pi.rect = box;
        if (it.autoSize || it.stretch == Stretch::Grow)
            pi.rect.setHeight(std::min(box.height(), std::max(it.height, pi.lines.size() * pi.lineHeight + 2 * it.gapY)));
        ink[a] = inkOf(pi);
    }
}

}  // namespace vel::report
