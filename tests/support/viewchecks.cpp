#include "viewchecks.h"

#include "testpaths.h"
#include "viewtest.h"

#include "shell/theme/contrast.h"
#include "shell/theme/themefonts.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace halvo::test {

namespace {

// A pixel of slack for rounding.
constexpr qreal kSlack = 1.0;

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

bool isControl(const QQuickItem *item)
{
    // A scroll bar only while there is something to scroll.
    if (item->inherits("QQuickScrollBar"))
        return item->property("size").toReal() < 1.0;
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit");
}

// A control's check box, switch or radio mark.
bool isIndicator(const QQuickItem *item)
{
    const QQuickItem *parent = item->parentItem();
    return parent && parent->property("indicator").value<QQuickItem *>() == item;
}

// Whether the item and its parents are drawn at all.
bool drawn(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->opacity() <= 0.0)
            return false;
    }
    return true;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Where a text item's glyphs lie in its own coordinates. Its bounding rectangle leaves the
// padding out (a check box's label is padded past the box), so the glyphs are aligned again
// inside the padded area.
QRectF textRect(const QQuickItem *item)
{
    QRectF rect = item->boundingRect();
    const qreal left = item->property("leftPadding").toReal();
    const qreal right = item->property("rightPadding").toReal();
    const qreal top = item->property("topPadding").toReal();
    const qreal bottom = item->property("bottomPadding").toReal();
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return rect;
    const qreal width = item->width() - left - right;
    const qreal height = item->height() - top - bottom;
    const int h = item->property("effectiveHorizontalAlignment").toInt();
    const int v = item->property("verticalAlignment").toInt();
    const qreal x = (h & Qt::AlignRight) ? width - rect.width()
        : (h & Qt::AlignHCenter)         ? (width - rect.width()) / 2
                                         : 0;
    const qreal y = (v & Qt::AlignBottom) ? height - rect.height()
        : (v & Qt::AlignVCenter)          ? (height - rect.height()) / 2
                                          : 0;
    rect.moveTo(left + x, top + y);
    return rect;
}

// Where an item draws in the scene, cut by the items that clip it; empty when nothing shows.
QRectF paintedRect(const QQuickItem *item)
{
    QRectF rect = isText(item) ? item->mapRectToScene(textRect(item)) : sceneRect(item);
    if (isText(item) && (item->property("text").toString().trimmed().isEmpty()))
        return {};
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->clip())
            rect = rect.intersected(sceneRect(at));
    }
    return rect.width() > kSlack && rect.height() > kSlack ? rect : QRectF();
}

// The QML type names of an item, most derived first ("OrderCardFrame" for a
// "OrderCardFrame_QMLTYPE_12").
QStringList typeNames(const QQuickItem *item)
{
    QStringList names;
    for (const QMetaObject *meta = item->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        const qsizetype cut = name.indexOf(QLatin1String("_QML"));
        names << (cut < 0 ? name : name.left(cut));
    }
    return names;
}

bool isCard(const QQuickItem *item)
{
    if (item->inherits("QQuickPopupItem"))
        return true;
    static const QRegularExpression card(QStringLiteral("Card(Frame|Widget|View)?$"));
    for (const QString &name : typeNames(item)) {
        if (name.contains(card))
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item)
{
    QString text = typeNames(item).constFirst();
    if (!item->objectName().isEmpty())
        text += u'"' + item->objectName() + u'"';
    if (isText(item)) {
        QString shown = item->property("text").toString().left(40);
        // An icon font's glyph sits in the private use area and prints as nothing.
        if (shown.size() == 1 && shown.at(0).category() == QChar::Other_PrivateUse)
            shown = QStringLiteral("U+%1").arg(shown.at(0).unicode(), 4, 16, QLatin1Char('0'));
        text += QStringLiteral(" \"%1\"").arg(shown);
    }
    return text;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the texts and controls of a subtree draw, each with its item.
class Contents {
public:
    const QList<std::pair<const QQuickItem *, QRectF>> &of(const QQuickItem *item)
    {
        auto found = m_cache.find(item);
        if (found != m_cache.end())
            return *found;
        QList<std::pair<const QQuickItem *, QRectF>> rects;
        if (drawn(item)) {
            if (isText(item) || isControl(item) || isIndicator(item)) {
                if (const QRectF r = paintedRect(item); !r.isEmpty())
                    rects.append({item, r});
            }
            // A control's own parts (its label, its background) are the control.
            if (!isControl(item) && !isIndicator(item)) {
                for (const QQuickItem *child : item->childItems())
                    rects.append(of(child));
            }
        }
        return *m_cache.insert(item, rects);
    }

private:
    QHash<const QQuickItem *, QList<std::pair<const QQuickItem *, QRectF>>> m_cache;
};

bool overlaps(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > kSlack && common.height() > kSlack;
}

bool inside(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner);
}

// Whether an item is a view the user scrolls: what it cuts off is brought in by scrolling.
bool scrolls(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}

// Whether `item` lies inside `ancestor` in the visual tree (or is it).
bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// The card a text belongs to: its nearest ancestor that is a card, or null.
const QQuickItem *cardOf(const QQuickItem *item)
{
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
        if (isCard(at))
            return at;
    }
    return nullptr;
}

// A rectangle that draws something: a fill or a border.
bool drawsBox(const QQuickItem *item)
{
    if (!item->inherits("QQuickRectangle"))
        return false;
    if (item->property("color").value<QColor>().alpha() > 0)
        return true;
    const auto *border = item->property("border").value<QObject *>();
    return border && border->property("width").toReal() > 0
        && border->property("color").value<QColor>().alpha() > 0;
}

// Whether an item paints something of its own a text must not run into: a text, a control, a
// check mark, a picture, a shape or a box.
bool paints(const QQuickItem *item)
{
    return (isText(item) && !item->property("text").toString().trimmed().isEmpty()) || isControl(item)
        || isIndicator(item) || item->inherits("QQuickImageBase") || item->inherits("QQuickShape")
        || item->inherits("QQuickCanvasItem") || drawsBox(item);
}

// How a text is cut: the part of its glyphs an item around it clips away (up to its card or the
// nearest view that scrolls, whose edge the user scrolls past), or, when it is elided or drops
// lines, the room its whole text needs beside or below what it shows. Empty when the whole text
// shows.
struct Cut {
    bool cut = false;
    QRectF shown; // where its glyphs show, in the scene
    QRectF wanted; // where the rest of its text would go, in the scene
};

Cut cutOf(const QQuickItem *item, const QQuickItem *card)
{
    Cut cut;
    const QRectF whole = item->mapRectToScene(textRect(item));
    cut.shown = whole;
    for (const QQuickItem *at = item; at && !scrolls(at); at = at->parentItem()) {
        if (at->clip())
            cut.shown = cut.shown.intersected(sceneRect(at));
        if (at == card)
            break;
    }
    if (cut.shown.isEmpty())
        return {};
    if (cut.shown.width() < whole.width() - kSlack || cut.shown.height() < whole.height() - kSlack) {
        // What is clipped away, beside and below what shows.
        cut.cut = true;
        QRectF rest;
        const auto add = [&](const QRectF &part) {
            if (part.width() > kSlack && part.height() > kSlack)
                rest = rest.isNull() ? part : rest.united(part);
        };
        add(QRectF(QPointF(whole.left(), whole.top()), QPointF(cut.shown.left(), whole.bottom())));
        add(QRectF(QPointF(cut.shown.right(), whole.top()), QPointF(whole.right(), whole.bottom())));
        add(QRectF(QPointF(whole.left(), whole.top()), QPointF(whole.right(), cut.shown.top())));
        add(QRectF(QPointF(whole.left(), cut.shown.bottom()), QPointF(whole.right(), whole.bottom())));
        cut.wanted = rest;
        return cut;
    }
    if (!item->property("truncated").toBool())
        return {};
    cut.cut = true;
    const int lines = std::max(1, item->property("lineCount").toInt());
    if (item->property("wrapMode").toInt() != 0 && lines > 1) {
        // One line more, below the last.
        const qreal line = whole.height() / lines;
        cut.wanted = QRectF(item->mapToScene(QPointF(0, 0)).x(), whole.bottom(), item->width(), line);
        return cut;
    }
    // The width the whole line needs, on the side its alignment grows to.
    const qreal more = item->implicitWidth() - item->width();
    if (more <= kSlack) {
        cut.cut = false;
        return cut;
    }
    const int h = item->property("effectiveHorizontalAlignment").toInt();
    const QRectF band(whole.left(), whole.top(), whole.width(), whole.height());
    if (h & Qt::AlignRight)
        cut.wanted = band.adjusted(-more, 0, 0, 0);
    else if (h & Qt::AlignHCenter)
        cut.wanted = band.adjusted(-more / 2, 0, more / 2, 0);
    else
        cut.wanted = band.adjusted(0, 0, more, 0);
    return cut;
}

// What stands in the way of a cut text's whole text inside its card: the first item that paints
// where the rest would go and is neither the text, what holds it nor what it is drawn on, or null
// when nothing does. `clear` is false when the rest would not fit inside the card's edge.
const QQuickItem *inTheWay(const QQuickItem *item, const QQuickItem *card, const Cut &cut, bool *clear)
{
    // The card's edge with a little padding: a text may not run up to its border.
    constexpr qreal padding = 6.0;
    const QRectF room = card ? sceneRect(card).adjusted(padding, padding, -padding, -padding)
                             : sceneRect(item->window()->contentItem());
    const QRectF rest = cut.wanted.adjusted(kSlack, kSlack, -kSlack, -kSlack);
    *clear = room.contains(rest);
    if (!*clear)
        return nullptr;
    // The rest may not run up to another item either.
    constexpr qreal apart = 4.0;
    const QRectF reach = rest.adjusted(-apart, -apart, apart, apart);
    const QQuickItem *top = card ? card : item->window()->contentItem();
    for (const QQuickItem *other : itemTree(const_cast<QQuickItem *>(top))) {
        if (other == item || within(other, item) || within(item, other) || !paints(other) || !drawn(other))
            continue;
        const QRectF rect = paintedRect(other);
        if (rect.isEmpty() || rect.contains(cut.shown))
            continue; // not shown, or the ground the text is drawn on
        if (overlaps(rect, reach))
            return other;
    }
    return nullptr;
}

// Whether a text shows its whole text on hover: a tooltip on it or on an item that holds it,
// below its card, holds its text.
bool hasWholeTextTip(const QQuickItem *item, const QQuickItem *card)
{
    const QString text = item->property("text").toString().trimmed();
    for (const QQuickItem *at = item; at && at != card; at = at->parentItem()) {
        for (const QObject *child : at->children()) {
            if ((child->inherits("QQuickToolTipAttached") || child->inherits("QQuickToolTip"))
                && child->property("text").toString().contains(text))
                return true;
        }
    }
    return false;
}

// Whether a text draws an icon font's glyph.
bool isIconGlyph(const QQuickItem *item)
{
    const QString family = item->property("font").value<QFont>().family();
    return family == ThemeFonts::lucideFamily() || family == ThemeFonts::materialFamily();
}

// Whether an item is a page's bar: an application bar or a tool bar.
bool isBar(const QQuickItem *item)
{
    return item->inherits("QQuickToolBar");
}

// The tooltips shown in a window that cover a bar their item does not lie in. One line each.
QStringList tooltipsOverBars(QQuickItem *root)
{
    QStringList problems;
    const QList<QQuickItem *> items = itemTree(root);
    for (const QQuickItem *tip : items) {
        if (!tip->inherits("QQuickPopupItem") || !tip->parent() || !tip->parent()->inherits("QQuickToolTip")
            || !drawn(tip))
            continue;
        const auto *owner = tip->parent()->property("parent").value<QQuickItem *>();
        for (const QQuickItem *bar : items) {
            if (isBar(bar) && drawn(bar) && !(owner && within(owner, bar))
                && overlaps(sceneRect(tip), sceneRect(bar)))
                problems << QStringLiteral("ToolTip \"%1\" %2 covers %3 %4")
                                .arg(tip->parent()->property("text").toString().left(40),
                                    describe(sceneRect(tip)), describe(bar), describe(sceneRect(bar)));
        }
    }
    return problems;
}

// The popups shown in a window off whole pixels whose surface is drawn through a layer (a
// shadow): the layer's texture is sampled half a pixel off and draws a stray row along an edge.
// One line each.
QStringList layeredPopupsOffPixels(QQuickItem *root)
{
    QStringList problems;
    for (const QQuickItem *popup : itemTree(root)) {
        if (!popup->inherits("QQuickPopupItem") || !drawn(popup) || popup->scale() != 1.0)
            continue;
        const QPointF at = popup->mapToScene(QPointF(0, 0));
        if (at.x() == std::round(at.x()) && at.y() == std::round(at.y()))
            continue;
        const QList<QQuickItem *> children = popup->childItems();
        const bool layered = std::any_of(children.begin(), children.end(), [](const QQuickItem *child) {
            const auto *layer = child->property("layer").value<QObject *>();
            return child->isVisible() && layer && layer->property("enabled").toBool();
        });
        if (layered)
            problems << QStringLiteral("Popup \"%1\" lies at %2,%3, off whole pixels, and draws its surface "
                                       "through a layer")
                            .arg(popup->parent() ? popup->parent()->objectName() : QString())
                            .arg(at.x())
                            .arg(at.y());
    }
    return problems;
}

// The box a text is drawn in below its card (a badge, a chip, a pill), or null.
const QQuickItem *boxOf(const QQuickItem *item, const QQuickItem *card)
{
    for (const QQuickItem *at = item->parentItem(); at && at != card; at = at->parentItem()) {
        if (drawsBox(at))
            return at;
    }
    return nullptr;
}

// What draws a text: a text item, an input or an editor.
bool drawsText(const QQuickItem *item)
{
    return isText(item) || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// The item's opacity as drawn: its own times that of every item around it.
qreal drawnOpacity(const QQuickItem *item)
{
    qreal opacity = 1.0;
    for (const QQuickItem *at = item; at; at = at->parentItem())
        opacity *= at->opacity();
    return opacity;
}

// Where an input's or an editor's text lies: inside its padding.
QRectF inputRect(const QQuickItem *item)
{
    const qreal left = item->property("leftPadding").toReal();
    const qreal top = item->property("topPadding").toReal();
    const qreal width = std::min<qreal>(item->width() - left - item->property("rightPadding").toReal(),
        item->property("contentWidth").toReal());
    const qreal height = std::min<qreal>(item->height() - top - item->property("bottomPadding").toReal(),
        item->property("contentHeight").toReal());
    return item->mapRectToScene(QRectF(left, top, width, height));
}

double distance(const QColor &a, const QColor &b)
{
    const double r = a.redF() - b.redF(), g = a.greenF() - b.greenF(), bl = a.blueF() - b.blueF();
    return std::sqrt(r * r + g * g + bl * bl) * 255.0;
}

// The commonest colour of the pixels on the frame of `rect` (one pixel inside its edge): the
// ground a text is drawn on, its glyphs mostly inside.
QColor groundAround(const QImage &image, const QRect &rect, const QList<QRect> &hidden = {})
{
    QHash<int, std::pair<int, std::array<qint64, 3>>> bins;
    const auto take = [&](int x, int y) {
        if (std::any_of(hidden.cbegin(), hidden.cend(), [&](const QRect &over) {
                return over.contains(x, y);
            }))
            return;
        const QRgb pixel = image.pixel(x, y);
        const int key = (qRed(pixel) >> 3) << 10 | (qGreen(pixel) >> 3) << 5 | (qBlue(pixel) >> 3);
        auto &bin = bins[key];
        ++bin.first;
        bin.second[0] += qRed(pixel);
        bin.second[1] += qGreen(pixel);
        bin.second[2] += qBlue(pixel);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        take(x, rect.top());
        take(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        take(rect.left(), y);
        take(rect.right(), y);
    }
    if (bins.isEmpty())
        return {};
    const auto most = std::max_element(bins.cbegin(), bins.cend(), [](const auto &a, const auto &b) {
        return a.first < b.first;
    });
    const int n = most->first;
    return QColor(int(most->second[0] / n), int(most->second[1] / n), int(most->second[2] / n));
}

// Whether some pixel of `rect` is nearer `text` than half the way from `ground`: the text shows
// there, not an item drawn over it.
bool showsText(const QImage &image, const QRect &rect, const QColor &text, const QColor &ground)
{
    const double apart = distance(text, ground);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (distance(QColor(image.pixel(x, y)), text) < apart / 2)
                return true;
        }
    }
    return false;
}

// Whether `above` is drawn after `item`: by their stacking order (z, then the order of the
// siblings) where their ancestries part; an item's own children come after it unless their z is
// negative.
bool drawnOver(const QQuickItem *above, const QQuickItem *item)
{
    const auto ancestry = [](const QQuickItem *at) {
        QList<const QQuickItem *> items;
        for (; at; at = at->parentItem())
            items.prepend(at);
        return items;
    };
    const QList<const QQuickItem *> lower = ancestry(item);
    const QList<const QQuickItem *> upper = ancestry(above);
    qsizetype parted = 0;
    while (parted < lower.size() && parted < upper.size() && lower.at(parted) == upper.at(parted))
        ++parted;
    if (parted == 0 || parted == upper.size())
        return false; // another scene, or `above` holds `item`
    if (parted == lower.size())
        return upper.at(parted)->z() >= 0;
    const QQuickItem *mine = lower.at(parted);
    const QQuickItem *theirs = upper.at(parted);
    if (mine->z() != theirs->z())
        return theirs->z() > mine->z();
    const QList<QQuickItem *> siblings = lower.at(parted - 1)->childItems();
    return siblings.indexOf(const_cast<QQuickItem *>(theirs))
        > siblings.indexOf(const_cast<QQuickItem *>(mine));
}

// Whether an animation towards an end runs on the item or an item around it (a toast fading in):
// what the picture shows of it is on its way, not at rest.
bool inTransition(const QQuickItem *item)
{
    const auto runs = [](const QObject *holder, const auto &self) -> bool {
        for (const QObject *child : holder->children()) {
            if (qobject_cast<const QQuickItem *>(child))
                continue;
            const bool animation = child->inherits("QQuickAbstractAnimation");
            if (animation && child->property("loops").toInt() == -1)
                continue; // one that never ends (a spinner's) is the item's look at rest
            if (animation && child->property("running").toBool())
                return true;
            if (self(child, self))
                return true;
        }
        return false;
    };
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (runs(at, runs))
            return true;
    }
    return false;
}

// The filled rectangles of a window that hide or dim what lies under them (a toast, a bar, a
// scrim), with where they draw; one on its way in or out counts, whatever its opacity now.
QList<std::pair<const QQuickItem *, QRectF>> veils(QQuickItem *content)
{
    QList<std::pair<const QQuickItem *, QRectF>> found;
    for (const QQuickItem *item : itemTree(content)) {
        if (!item->inherits("QQuickRectangle") || !drawn(item))
            continue;
        const double alpha = item->property("color").value<QColor>().alphaF();
        if (alpha < 0.25 || (alpha * drawnOpacity(item) < 0.25 && !inTransition(item)))
            continue;
        if (const QRectF rect = paintedRect(item); !rect.isEmpty())
            found.append({item, rect});
    }
    return found;
}

} // namespace

QStringList textLayoutProblems(QQuickItem *root)
{
    QStringList problems;
    if (!root)
        return problems;
    Contents contents;
    for (QQuickItem *item : itemTree(root)) {
        if (!isText(item) || !drawn(item))
            continue;
        const QRectF text = paintedRect(item);
        if (text.isEmpty())
            continue;
        const QQuickItem *card = cardOf(item);
        if (card && !inside(text, sceneRect(card)))
            problems << QStringLiteral("%1 %2 reaches out of %3 %4")
                            .arg(describe(item), describe(text), describe(card), describe(sceneRect(card)));
        if (const QQuickItem *box = boxOf(item, card);
            box && card && !inside(paintedRect(box), sceneRect(card)))
            problems << QStringLiteral("%1 %2 around %3 reaches out of %4 %5")
                            .arg(describe(box), describe(paintedRect(box)), describe(item), describe(card),
                                describe(sceneRect(card)));
        // A text on its way in or out (a toast whose time ran out while the picture was taken)
        // is cut by what it slides under, not by its layout.
        if (const Cut cut = cutOf(item, card); cut.cut && !inTransition(item)) {
            bool clear = false;
            const QQuickItem *other = inTheWay(item, card, cut, &clear);
            // A text a fixed rule cuts at its width limit (ElidedText's widthLimit) stays cut.
            const qreal limit = item->property("widthLimit").toReal();
            if (limit > 0 && item->width() >= limit - kSlack)
                clear = false;
            if (clear && !other)
                problems << QStringLiteral("%1 %2 is cut while %3 has room for its whole text %4")
                                .arg(describe(item), describe(cut.shown),
                                    card ? describe(card) : QStringLiteral("the window"),
                                    describe(cut.wanted));
            else if (item->property("textFormat").toInt() == Qt::PlainText && !isIconGlyph(item)
                && !hasWholeTextTip(item, card))
                problems << QStringLiteral(
                    "%1 %2 is cut, and shows its whole text neither wrapped nor on hover")
                                .arg(describe(item), describe(cut.shown));
        }
        for (const QQuickItem *at = item; at && at != card && at->parentItem(); at = at->parentItem()) {
            if (at->parentItem()->inherits("QQuickOverlay"))
                break;
            for (const QQuickItem *sibling : at->parentItem()->childItems()) {
                // A sibling on another layer (a toast, a banner, a badge) is drawn over on purpose.
                if (sibling == at || sibling->z() != at->z() || sibling->inherits("QQuickOverlay"))
                    continue;
                for (const auto &[other, rect] : contents.of(sibling)) {
                    if (overlaps(text, rect))
                        problems << QStringLiteral("%1 %2 is drawn over %3 %4")
                                        .arg(describe(item), describe(text), describe(other), describe(rect));
                }
            }
        }
    }
    problems << tooltipsOverBars(root) << layeredPopupsOffPixels(root);
    problems.removeDuplicates();
    return problems;
}

void checkTextLayout(QQuickWindow &window, const QString &picture)
{
    const QStringList problems = textLayoutProblems(window.contentItem());
    QFile report(screenshotDir() + u'/' + picture + QStringLiteral(".layout.txt"));
    if (problems.isEmpty())
        report.remove();
    else if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        report.write((problems.join(u'\n') + u'\n').toUtf8());
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(picture + QStringLiteral(": texts out of place:\n") + problems.join(u'\n')),
            __FILE__, __LINE__);
}

QStringList contrastProblems(QQuickItem *root, const QImage &picture)
{
    QStringList problems;
    if (!root || !root->window() || picture.isNull())
        return problems;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const qreal scale = image.devicePixelRatio();
    QQuickItem *content = root->window()->contentItem();
    // Popups shown over the page, and those a modal popup's dim lies over (the page too).
    QList<QRectF> popups;
    QList<const QQuickItem *> dimmedPopups;
    bool dimmed = false;
    for (QQuickItem *item : itemTree(content)) {
        if (!item->inherits("QQuickOverlay"))
            continue;
        QList<QQuickItem *> layers = item->childItems();
        std::stable_sort(layers.begin(), layers.end(), [](const QQuickItem *a, const QQuickItem *b) {
            return a->z() < b->z();
        });
        for (QQuickItem *layer : layers) {
            if (!drawn(layer))
                continue;
            if (!layer->inherits("QQuickPopupItem")) {
                dimmed = true;
                dimmedPopups << nullptr;
                continue;
            }
            popups << sceneRect(layer);
            dimmedPopups << layer;
        }
    }
    // The rectangles that may lie over a text, found once a text does not read.
    std::optional<QList<std::pair<const QQuickItem *, QRectF>>> covers;
    // The popups drawn over the last dim.
    QList<const QQuickItem *> onTop;
    for (qsizetype i = dimmedPopups.size() - 1; i >= 0 && dimmedPopups.at(i); --i)
        onTop << dimmedPopups.at(i);
    for (QQuickItem *item : itemTree(root)) {
        if (!drawsText(item) || !drawn(item) || !item->isEnabled())
            continue;
        const QString text = item->property("text").toString().trimmed();
        if (text.isEmpty() || std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                return c.category() == QChar::Other_PrivateUse || c.isSpace();
            }))
            continue;
        const QFont font = item->property("font").value<QFont>();
        if (font.family() == ThemeFonts::lucideFamily() || font.family() == ThemeFonts::materialFamily())
            continue;
        const QQuickItem *popup = nullptr;
        for (const QQuickItem *at = item->parentItem(); at && !popup; at = at->parentItem()) {
            if (at->inherits("QQuickPopupItem"))
                popup = at;
        }
        const bool inPopup = popup != nullptr;
        if (dimmed && inPopup && !onTop.contains(popup))
            continue; // behind a dim

        QRectF area = isText(item) ? paintedRect(item) : inputRect(item);
        for (const QQuickItem *at = item; at && !isText(item); at = at->parentItem()) {
            if (at->clip())
                area = area.intersected(sceneRect(at));
        }
        if (!inPopup && (dimmed || std::any_of(popups.cbegin(), popups.cend(), [&](const QRectF &popup) {
                return popup.intersects(area);
            })))
            continue;
        const QRect pixels = QRectF(area.topLeft() * scale, area.bottomRight() * scale)
                                 .toAlignedRect()
                                 .intersected(image.rect());
        if (pixels.width() < 3 || pixels.height() < 3)
            continue;
        const QColor ground = groundAround(image, pixels);
        QColor color = item->property("color").value<QColor>();
        color.setAlphaF(float(color.alphaF() * drawnOpacity(item)));
        if (color.alphaF() < 0.05)
            continue; // drawn to be unseen
        const QColor drawnColor = Contrast::over(color, ground);
        if (distance(drawnColor, ground) >= 8 && !showsText(image, pixels, drawnColor, ground))
            continue;
        const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        const double needed = Contrast::minimumFor(pixelSize, font.weight());
        const double ratio = Contrast::ratio(drawnColor, ground);
        if (ratio >= needed - 0.005)
            continue;
        if (inTransition(item))
            continue;
        // Where another item lies over the text, or dims it, the pixels show that item: the text
        // is judged on the ground around the rest of it, and not at all when nothing is left.
        if (!covers)
            covers = veils(content);
        QList<QRect> hidden;
        for (const auto &[veil, rect] : std::as_const(*covers)) {
            if (rect.intersects(area) && drawnOver(veil, item))
                hidden << QRectF(rect.topLeft() * scale, rect.bottomRight() * scale).toAlignedRect();
        }
        if (std::any_of(hidden.cbegin(), hidden.cend(), [&](const QRect &over) {
                return over.contains(pixels);
            }))
            continue;
        const QColor open = hidden.isEmpty() ? ground : groundAround(image, pixels, hidden);
        if (!open.isValid())
            continue;
        const QColor openColor = Contrast::over(color, open);
        const double openRatio = Contrast::ratio(openColor, open);
        if (openRatio >= needed - 0.005)
            continue;
        problems << QStringLiteral("%1 %2: %3:1 (needs %4:1), %5 on %6")
                        .arg(describe(item), describe(area), QString::number(openRatio, 'f', 2),
                            QString::number(needed, 'f', 1), color.name(QColor::HexArgb), open.name());
    }
    return problems;
}

void checkContrast(QQuickWindow &window, const QImage &picture, const QString &file)
{
    const QStringList problems = contrastProblems(window.contentItem(), picture);
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(file + QStringLiteral(": texts that do not read:\n") + problems.join(u'\n')),
            __FILE__, __LINE__);
}

QList<QQuickItem *> itemsShowing(QQuickItem *root, const QString &text)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    for (QQuickItem *item : itemTree(root->window() ? root->window()->contentItem() : root)) {
        if (drawn(item) && item->property("text").toString().contains(text))
            found << item;
    }
    return found;
}

QStringList markupTextItems(QQuickItem *root, const QString &marker)
{
    QStringList found;
    for (const QQuickItem *item : itemsShowing(root, marker)) {
        const QVariant format = item->property("textFormat");
        // Text.PlainText is 0; inputs without a text format are plain.
        if (format.isValid() && format.toInt() != 0)
            found << describe(item) + QStringLiteral(" has text format ") + QString::number(format.toInt());
    }
    return found;
}

} // namespace halvo::test
