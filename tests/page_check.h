#pragma once
// Whether a prepared page comes out whole on the paper: every text fits its
// item (no wrapped line lost below it, no line wider than it), no two printed
// texts stand over each other, and everything lies on the sheet, at least
// 4 mm inside its edges on plain paper (where a printer cannot reach the
// edge). Each fault is one line naming the item and where it is, so that a
// test over many documents says exactly what to move.

#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/report/fit.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

enum class Paper { Blank, Plain };

namespace pagecheck {

constexpr double kPlainMargin = 4.0;  // mm a printer keeps from the edges of plain paper
constexpr double kTolerance = 0.05;   // mm of rounding in the positions
constexpr double kOverlap = 0.4;      // mm two texts may share (the air of their lines)
constexpr double kFrameAir = 0.3;     // mm a framed text keeps from its frame's sides

inline QString rstrip(QString s)
{
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

inline bool printsText(const report::PageItem& it)
{
    return it.isText() && !it.blank && !it.lines.join(QString()).trimmed().isEmpty();
}

using report::inkedWords;
using report::isRule;

// Whether what an item loses below it is the tail of a rule to write over.
inline bool onlyRulesLost(const report::PageItem& it) { return report::losesOnlyRules(it); }

// What the item puts on the paper: a shape or a framed text its rectangle,
// a text the union of its inked lines.
inline QRectF inked(const report::PageItem& it)
{
    if (!it.isText() || it.frameSides != report::FrameNone) return it.rect;
    QRectF all;
    for (const QRectF& r : inkedWords(it)) all = all.isNull() ? r : all.united(r);
    return all;
}

inline QString describe(const report::PageItem& it)
{
    return QStringLiteral("%1 „%2”").arg(it.name, it.text.simplified().left(60));
}

inline QString at(const QRectF& r)
{
    return QStringLiteral("%1, %2 to %3, %4 mm")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

}  // namespace pagecheck

// The faults of one page; `mayRun` names items whose text may run past
// their width (a line written over a dotted rule of the blank, say).
inline QStringList pageFaults(const report::PreparedPage& page, Paper paper, const QStringList& mayRun = {})
{
    using namespace pagecheck;
    QStringList faults;
    const double m = paper == Paper::Plain ? kPlainMargin : 0.0;
    const QRectF inside = QRectF(QPointF(0, 0), page.size).adjusted(m, m, -m, -m);
    std::vector<const report::PageItem*> texts;
    for (const report::PageItem& it : page.items) {
        if (it.blank) continue;  // the scanned blank itself, in the preview only
        const bool text = printsText(it);
        if (it.isText() && !text && it.frameSides == report::FrameNone) continue;  // nothing printed
        if (!it.isText() && it.rect.width() <= 0 && it.rect.height() <= 0) continue;
        const QRectF ink = inked(it);
        if (ink.left() < inside.left() - kTolerance || ink.top() < inside.top() - kTolerance ||
            ink.right() > inside.right() + kTolerance || ink.bottom() > inside.bottom() + kTolerance)
            faults << QStringLiteral("%1 at %2 lies outside %3")
                          .arg(describe(it), at(ink), paper == Paper::Plain ? QStringLiteral("the printable sheet")
                                                                            : QStringLiteral("the sheet"));
        if (!text) continue;
        texts.push_back(&it);
        if (it.lostLines > 0 && !onlyRulesLost(it))
            faults << QStringLiteral("%1 loses %2 of its %3 lines below its %4 mm")
                          .arg(describe(it))
                          .arg(it.lostLines)
                          .arg(it.lostLines + it.lines.size())
                          .arg(it.textBox().height(), 0, 'f', 1);
        // A framed text keeps off the sides of its frame: a letter on the
        // line is struck through by it.
        if (!it.rotation && (it.frameSides & (report::FrameLeft | report::FrameRight)))
            for (const QRectF& w : inkedWords(it, false))
                if (((it.frameSides & report::FrameLeft) && w.left() < it.rect.left() + kFrameAir) ||
                    ((it.frameSides & report::FrameRight) && w.right() > it.rect.right() - kFrameAir)) {
                    faults << QStringLiteral("%1 at %2 touches its frame at %3")
                                  .arg(describe(it), at(w), at(it.rect));
                    break;
                }
        const bool runs = std::any_of(mayRun.begin(), mayRun.end(),
                                      [&](const QString& n) { return n.compare(it.name, Qt::CaseInsensitive) == 0; });
        if (!runs && !it.rotation) {
            const double room = it.textBox().width() - 2 * it.gapX;
            bool wide = false;
            for (const QString& line : it.lines) {
                const double w = report::textWidth(it.font, rstrip(line).trimmed());
                if (w > room + 0.2) {
                    faults << QStringLiteral("%1 is %2 mm wide in its %3 mm")
                                  .arg(describe(it))
                                  .arg(w, 0, 'f', 1)
                                  .arg(room, 0, 'f', 1);
                    wide = true;
                    break;
                }
            }
            // A word wider than its item is broken inside itself: "(şase
            // 81%)" held together by its no-break space, say. A rule of dots
            // or underscores is meant to break where the item ends.
            static const QRegularExpression blanks(QStringLiteral("[ \t\r\n]+"));
            if (!wide)
                for (const QString& word : it.text.split(blanks, Qt::SkipEmptyParts)) {
                    const double w = report::textWidth(it.font, word);
                    if (w > room + 0.2 && !isRule(word)) {
                        faults << QStringLiteral("%1 breaks its word „%2” (%3 mm in %4 mm)")
                                      .arg(describe(it), word)
                                      .arg(w, 0, 'f', 1)
                                      .arg(room, 0, 'f', 1);
                        break;
                    }
                }
        }
    }
    for (size_t a = 0; a < texts.size(); ++a) {
        // Data written over a blank's rule of underscores or dots is how an
        // attestation fills its blanks: the rules themselves do not count.
        const std::vector<QRectF> la = inkedWords(*texts[a], false);
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const std::vector<QRectF> lb = inkedWords(*texts[b], false);
            bool over = false;
            for (const QRectF& ra : la) {
                for (const QRectF& rb : lb) {
                    const QRectF both = ra.intersected(rb);
                    if (both.width() > kOverlap && both.height() > kOverlap) {
                        over = true;
                        break;
                    }
                }
                if (over) break;
            }
            if (over)
                faults << QStringLiteral("%1 at %2 prints over %3 at %4")
                              .arg(describe(*texts[a]), at(inked(*texts[a])), describe(*texts[b]),
                                   at(inked(*texts[b])));
        }
    }
    return faults;
}

// The faults of every page, each line led by its page's number.
inline QStringList reportFaults(const report::PreparedReport& rep, Paper paper, const QStringList& mayRun = {})
{
    QStringList out;
    for (int p = 0; p < rep.pageCount(); ++p)
        for (const QString& f : pageFaults(rep.pages[size_t(p)], paper, mayRun))
            out << QStringLiteral("page %1: %2").arg(p + 1).arg(f);
    return out;
}

// With VEL_KEEP_PDF set, a document checked is also written to
// "<VEL_KEEP_PDF><what>.pdf", to be looked at.
inline void keepPdf(const report::PreparedReport& rep, const QString& what)
{
    if (!qEnvironmentVariableIsSet("VEL_KEEP_PDF")) return;
    QString name = what;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    report::exportPdf(rep, qEnvironmentVariable("VEL_KEEP_PDF") + name + QStringLiteral(".pdf"));
}

}  // namespace vel::test
