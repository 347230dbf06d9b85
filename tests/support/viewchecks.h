#pragma once

// Checks of what a window draws, for the view tests: where its texts lie and how they take the
// text they show.

#include <QList>
#include <QString>
#include <QStringList>

class QImage;
class QQuickItem;
class QQuickWindow;

namespace halvo::test {

// The texts of a window that are drawn where they do not belong: a visible text item that
// reaches out of its card (an item whose type is a card, or a popup), whose box (the badge, chip
// or pill it is drawn in) reaches out of it, or that is drawn over the text, the control or the
// check mark of a sibling on the same layer (z) as the text or as any item around it inside its
// card. And the texts that are cut (elided, lines dropped, or clipped by an item that does not
// scroll): cut while their card has room for the whole text (nothing painted where the rest
// would go, inside the card's edge; not a text cut at the `widthLimit` it declares, a fixed
// rule's), or cut without a tooltip that holds the whole text where it is data (a plain-text
// item: a name, an address, an e-mail, a note). And a tooltip that covers a page's bar its item
// does not lie in, and a popup off whole pixels that draws its surface through a layer (a
// shadow: it draws a stray row along an edge). One line per problem, naming the items and the
// text; empty when every text lies well.
QStringList textLayoutProblems(QQuickItem *root);
// Fails the running test when textLayoutProblems finds any in the window, and writes them beside
// the picture in the screenshot folder as `picture` with ".layout.txt" appended (none when every
// text lies well); `picture` names the picture in the message.
void checkTextLayout(QQuickWindow &window, const QString &picture);

// The visible texts of a window's picture that do not reach the contrast they need (4.5:1, 3:1
// for large text) against the pixels under them: the text's colour, blended as drawn, against the
// commonest colour around its glyphs. Icon glyphs, disabled controls, texts under another item (a
// filled rectangle drawn over them: a toast, a scrim), behind a modal popup's dim or in a
// transition (a toast fading in) are left out.
// One line per text, naming it, its text, the ratio and the two colours.
QStringList contrastProblems(QQuickItem *root, const QImage &picture);
// Fails the running test when contrastProblems finds any in the picture of the window; `file`
// names the picture in the message.
void checkContrast(QQuickWindow &window, const QImage &picture, const QString &file);

// The visible items below `root` (popups of its window included) whose text holds `text`.
QList<QQuickItem *> itemsShowing(QQuickItem *root, const QString &text);
// The visible text items below `root` (popups of its window included) that show `marker` and
// read it as markup (any text format but plain text). One line per item; empty when every one
// draws it literally.
QStringList markupTextItems(QQuickItem *root, const QString &marker);

} // namespace halvo::test
