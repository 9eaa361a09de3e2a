#pragma once
// A prepared page read back from its PDF: every printed text item is there
// inside its rectangle, its characters in its lines' order, and the page
// holds no other text. The PDF's words are taken by where they stand, since
// tight character spacing makes the reader cut some words into pieces.

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "pdf_probe.h"
#include "platform/report/prepare.h"

namespace vel::test {

struct MemoPdfCheck {
    int memos = 0;
    QStringList faults;
};

inline MemoPdfCheck checkMemosInPdf(const PdfText& pdf, int page, const report::PreparedPage& prepared)
{
    constexpr double tol = 0.5;
    MemoPdfCheck out;
    QList<PdfWord> words;
    for (const PdfWord& w : pdf.words)
        if (w.page == page) words << w;
    QList<const report::PageItem*> memos;
    for (const report::PageItem& it : prepared.items)
        if (it.isText() && !it.lines.join("").trimmed().isEmpty()) memos << &it;
    QHash<const report::PageItem*, QList<PdfWord>> got;
    for (const PdfWord& w : words) {
        const report::PageItem* owner = nullptr;
        for (const report::PageItem* it : memos)
            if (it->rect.contains(w.mm.center()) && (!owner || it->lines.join("").contains(w.text))) owner = it;
        if (!owner) {
            out.faults << QString("„%1” printed outside every memo").arg(w.text);
            continue;
        }
        if (!owner->rect.adjusted(-tol, -tol, tol, tol).contains(w.mm))
            out.faults << QString("%1: „%2” reaches out of its memo").arg(owner->name, w.text);
        got[owner] << w;
    }
    for (const report::PageItem* it : memos) {
        QList<PdfWord> ws = got.value(it);
        auto line = [&](const PdfWord& w) { return int((w.mm.center().y() - it->rect.top()) / it->lineHeight); };
        std::sort(ws.begin(), ws.end(), [&](const PdfWord& a, const PdfWord& b) {
            return line(a) != line(b) ? line(a) < line(b) : a.mm.left() < b.mm.left();
        });
        QString printed;
        for (const PdfWord& w : ws) printed += w.text;
        printed.remove(QChar(0xA0)).remove(' ');
        if (printed != it->lines.join("").remove(' ').remove(QChar(0xA0)))
            out.faults << QString("%1: „%2” printed, „%3” expected").arg(it->name, printed, it->lines.join(" "));
        ++out.memos;
    }
    return out;
}

// Nothing of a text is lost: what a memo prints, with what its continuation
// ("<name>_continuare") prints after it, is its whole text.
inline QStringList textsCutShort(const report::PreparedPage& page)
{
    QStringList out;
    for (const report::PageItem& it : page.items) {
        if (!it.isText() || it.name.endsWith("_continuare")) continue;
        QString printed = it.lines.join("");
        if (const report::PageItem* rest = page.find(it.name + "_continuare")) printed += rest->lines.join("");
        auto bare = [](QString s) { return s.remove(' ').remove(QChar(0xA0)).remove('\n').remove('\r'); };
        if (bare(printed) != bare(it.text)) out << QString("%1: „%2” of „%3”").arg(it.name, printed, it.text);
    }
    return out;
}

}  // namespace vel::test
