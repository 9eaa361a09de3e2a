/*
 * Pictograms are painted from shapes on a 24 by 24 grid, but only when an icon is first painted or
 * measured. icon() hands out a cached DeferredIcon whose first use calls drawnIcon, which takes
 * the images drawAhead has left, waits for those still being drawn, or draws them itself. The
 * threads meet only in the Ahead store, under its mutex. Drawing ahead stays with QImage, and the
 * conversion to QPixmap is left to the first use, on the GUI thread.
 */
#include "icons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <condition_variable>
#include <mutex>

namespace vel::ui {

namespace {

const QColor ink(0x1f, 0x3a, 0x5f);
const QColor blue(0x2f, 0x6f, 0xb6);
const QColor green(0x2e, 0x8b, 0x57);
const QColor red(0xc0, 0x39, 0x2b);
const QColor paper(0xfb, 0xfc, 0xfe);
const QColor amber(0xe0, 0xa1, 0x2a);

// Painted with the pen and brush that are set; callers set Qt::NoPen first to get a flat shape
// without an outline.
void triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
}

// x is the middle, y the top of the head and s the scale; the figure is 15 * s high. With y = 3
// and s = 1.15 the head spans 3 to 9.9 and the body 11.05 to 20.25. The painter is left without a
// pen and with c as its brush.
void person(QPainter& p, qreal x, qreal y, qreal s, const QColor& c)
{
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(x - 3 * s, y, 6 * s, 6 * s));
    QPainterPath body;
    body.addRoundedRect(QRectF(x - 5.5 * s, y + 7 * s, 11 * s, 8 * s), 4 * s, 4 * s);
    p.drawPath(body);
}

void box(QPainter& p)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(amber);
    p.drawRect(QRectF(3.5, 11.5, 17, 9));
    p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
}

// Coordinates are grid units, which the caller's scale turns into pixels. Pen and brush carry over
// from one shape to the next, so a case sets them again wherever they change.
void draw(QPainter& p, Icon which)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case Icon::Classes:
        p.setPen(QPen(QColor(0x6b, 0x4f, 0x2a), 1.5));
        p.setBrush(QColor(0x2f, 0x5d, 0x3a));
        p.drawRect(QRectF(2.5, 3.5, 19, 13));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(5, 8), QPointF(13, 8));
        p.drawLine(QPointF(5, 11.5), QPointF(17, 11.5));
        p.setPen(QPen(QColor(0x6b, 0x4f, 0x2a), 1.5));
        p.drawLine(QPointF(7, 16.5), QPointF(5, 21.5));
        p.drawLine(QPointF(17, 16.5), QPointF(19, 21.5));
        break;
    case Icon::Students: person(p, 12, 3, 1.15, blue); break;
    case Icon::Staff:
        person(p, 8.5, 4, 0.95, QColor(0x6a, 0x8c, 0xb8));
        // Painted second, so this figure overlaps the one behind it.
        person(p, 15, 5, 1.05, blue);
        break;
    case Icon::Archive:
        box(p);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(10, 2, 4, 6));
        // The tip at 13 lies below the box's top edge at 11.5, so the arrow, painted after the
        // box, points into it.
        triangle(p, {6.5, 7.5}, {17.5, 7.5}, {12, 13});
        break;
    case Icon::Restore:
        box(p);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(10, 7, 4, 6));
        triangle(p, {6.5, 7.5}, {17.5, 7.5}, {12, 2});
        break;
    case Icon::Preview:
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 2.5, 12, 16));
        p.setPen(QPen(QColor(0x9a, 0xa6, 0xb5), 1));
        // Three lines, at 6, 9 and 12; the next would be at 15.
        for (int y = 6; y <= 14; y += 3) p.drawLine(QPointF(6, y), QPointF(13, y));
        p.setPen(QPen(ink, 2));
        // The alpha of 200 lets the page show faintly through the lens.
        p.setBrush(QColor(0xd6, 0xe8, 0xfa, 200));
        p.drawEllipse(QRectF(10, 10, 8, 8));
        p.drawLine(QPointF(17, 17), QPointF(21.5, 21.5));
        break;
    case Icon::Print:
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 2.5, 11, 7));
        p.setBrush(QColor(0x8f, 0x9c, 0xad));
        p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
        p.setBrush(paper);
        // Painted over the body, which ends at 17.5, so that the sheet seems to come out of it.
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawEllipse(QRectF(17, 10.5, 2.5, 2.5));
        break;
    case Icon::First:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(5, 6, 2.5, 12));
        triangle(p, {18, 6}, {18, 18}, {8, 12});
        break;
    case Icon::Prior:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {16, 6}, {16, 18}, {7, 12});
        break;
    case Icon::Next:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {8, 6}, {8, 18}, {17, 12});
        break;
    case Icon::Last:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {6, 6}, {6, 18}, {16, 12});
        p.drawRect(QRectF(16.5, 6, 2.5, 12));
        break;
    case Icon::Insert:
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(10.5, 5, 3, 14));
        p.drawRect(QRectF(5, 10.5, 14, 3));
        break;
    case Icon::Delete:
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawRect(QRectF(5, 10.5, 14, 3));
        break;
    case Icon::Edit:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {5, 16}, {19, 16}, {12, 7});
        break;
    case Icon::Post:
        p.setPen(QPen(green, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(5.5, 12.5), QPointF(10, 17), QPointF(18.5, 7)}));
        break;
    case Icon::Cancel:
        p.setPen(QPen(red, 2.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case Icon::Refresh: {
        p.setPen(QPen(blue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
        // from 60 to 340 degrees and leaves a gap of 80 on the right; the arrowhead sits on its
        // end at 60.
        p.drawArc(QRectF(5.5, 5.5, 13, 13), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        triangle(p, {13, 3}, {19, 5.5}, {14.5, 9.5});
        break;
    }
    case Icon::Up:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {6, 15}, {18, 15}, {12, 8});
        break;
    case Icon::Down:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        triangle(p, {6, 9}, {18, 9}, {12, 16});
        break;
    case Icon::Program:
        p.setPen(QPen(ink, 1));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(12, 18), QPointF(17.5, 6.5)}));
        break;
    }
}

}  // namespace

namespace {

// The icon as it has always been drawn: at 24 and 48 pixels. Images, which
// any thread may paint.
QList<QImage> drawnImages(Icon which)
{
    QList<QImage> out;
    // The larger size is drawn anew at scale 2, not enlarged from the smaller one, so its edges
    // stay sharp: a pen of 1.2 becomes 2.4 pixels wide.
    for (int size : {24, 48}) {
        QImage im(size, size, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.scale(size / 24.0, size / 24.0);
        draw(p, which);
        p.end();
        out << im;
    }
    return out;
}

// The icons drawn ahead, until their first use takes them. Never destroyed:
// a drawing thread may still hold it while the program ends.
struct Ahead {
    std::mutex m;
    std::condition_variable cv;
    QSet<int> drawing;
    QHash<int, QList<QImage>> done;
};

Ahead& ahead()
{
    // The language runs this initialisation once, even when two threads arrive here together.
    static Ahead* a = new Ahead;
    return *a;
}

QIcon drawnIcon(Icon which)
{
    QList<QImage> images;
    {
        Ahead& a = ahead();
        std::unique_lock lock(a.m);
        // Returns at once unless a thread is drawing this very icon; other icons in progress do
        // not hold it up.
        a.cv.wait(lock, [&] { return !a.drawing.contains(int(which)); });
        images = a.done.take(int(which));
    }
    // Empty when the icon was never drawn ahead or that drawing failed. The lock is released by
    // now, so drawing here blocks no other thread.
    if (images.isEmpty()) images = drawnImages(which);
    QIcon ic;
    for (const QImage& im : images) ic.addPixmap(QPixmap::fromImage(im));
    return ic;
}

// Stands in for an icon that does not exist yet: whatever needs its pixels or sizes goes through
// made(), which creates it on the first call.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    // A copy taken before the first use carries the function along and makes its own icon; one
    // taken later shares the finished icon.
    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    // Answers without making the icon, since a mere check for null would otherwise bring the
    // drawing forward.
    bool isNull() override { return done_ && icon_.isNull(); }

private:
    const QIcon& made()
    {
        if (!done_) {
            if (make_) icon_ = make_();
            // Set only after make_ has returned: if it throws, the next use tries again. An empty
            // function leaves a null icon.
            done_ = true;
        }
        return icon_;
    }
    std::function<QIcon()> make_;
    bool done_ = false;
    QIcon icon_;
};

}  // namespace

QIcon deferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIcon(std::move(make))); }

void drawAhead(Icon which)
{
    Ahead& a = ahead();
    {
        std::lock_guard lock(a.m);
        // Test and insert share one lock, so two threads cannot both start on the same icon.
        if (a.drawing.contains(int(which)) || a.done.contains(int(which))) return;
        a.drawing.insert(int(which));
    }
    QList<QImage> images;
    try {
        images = drawnImages(which);
    } catch (...) {
    }
    {
        std::lock_guard lock(a.m);
        a.drawing.remove(int(which));
        if (!images.isEmpty()) a.done.insert(int(which), images);
    }
    // Wakes all waiters, because they may be waiting for different icons; each checks its own.
    a.cv.notify_all();
}

QIcon icon(Icon which)
{
    // No lock guards this cache, so icon() belongs to the GUI thread, unlike drawAhead. Copies of
    // a QIcon share one engine, so an icon used on several buttons is drawn once.
    static QHash<int, QIcon> cache;
    const auto it = cache.constFind(int(which));
    if (it != cache.constEnd()) return *it;
    const QIcon ic = deferredIcon([which] { return drawnIcon(which); });
    cache.insert(int(which), ic);
    return ic;
}

}  // namespace vel::ui
