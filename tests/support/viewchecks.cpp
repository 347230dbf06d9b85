#include "viewchecks.h"

#include "viewtest.h"

#include <QHash>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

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
        const QQuickItem *card = nullptr;
        for (const QQuickItem *at = item->parentItem(); at && !card; at = at->parentItem()) {
            if (isCard(at))
                card = at;
        }
        if (card && !inside(text, sceneRect(card)))
            problems << QStringLiteral("%1 %2 reaches out of %3 %4")
                            .arg(describe(item), describe(text), describe(card), describe(sceneRect(card)));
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
    problems.removeDuplicates();
    return problems;
}

void checkTextLayout(QQuickWindow &window, const QString &picture)
{
    const QStringList problems = textLayoutProblems(window.contentItem());
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(picture + QStringLiteral(": texts out of place:\n") + problems.join(u'\n')),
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
