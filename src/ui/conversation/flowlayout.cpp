/*
 * Places the visible child items of a Qt Quick item in wrapping lines. Every event that can move
 * an item (a child added or removed, a child's width, height or visibility, the layout's own
 * width, the spacing, completion) only asks for a polish, so many changes in one frame cost one
 * layout. updatePolish then gathers the items, passes their sizes to the static place walk and
 * applies the positions and implicit size it returns.
 */
#include "flowlayout.h"

#include <algorithm>

FlowLayout::FlowLayout(QQuickItem *parent)
    : QQuickItem(parent)
{}

void FlowLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    polish();
    Q_EMIT spacingChanged();
}

FlowLayout::Placement FlowLayout::place(const QList<QSizeF> &itemSizes, qreal availableWidth, qreal spacing)
{
    Placement placement;
    placement.positions.reserve(itemSizes.size());
    qreal x = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    for (const QSizeF &size : itemSizes) {
        // The fit test uses x, which already includes the gap after the previous item. For
        // example, with sizes 40x10, 50x20, 30x10, width 100 and spacing 5, the items land at
        // (0,0), (45,0) and (0,25), and the height is 35.
        if (x + size.width() > availableWidth) {
            y += lineHeight + spacing;
            x = 0;
            lineHeight = 0;
        }
        placement.positions.append(QPointF(x, y));
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    placement.size = QSizeF(availableWidth, itemSizes.isEmpty() ? 0 : y + lineHeight);
    return placement;
}

// Hidden items and the Repeater that makes the items take no place.
QList<QQuickItem *> FlowLayout::laidOutItems() const
{
    QList<QQuickItem *> items;
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        // A Repeater is a child item but shows nothing itself.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            items.append(child);
    }
    return items;
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem *> items = laidOutItems();
    QList<QSizeF> sizes;
    sizes.reserve(items.size());
    qreal widest = 0;
    for (QQuickItem *item : items) {
        sizes.append(item->size());
        widest = std::max(widest, item->width());
    }
    const Placement placement = place(sizes, width(), m_spacing);
    for (qsizetype i = 0; i < items.size(); ++i)
        items.at(i)->setPosition(placement.positions.at(i));
    // The implicit width is the widest item, not the line width, so a parent sizing by it leaves
    // room for each item.
    setImplicitSize(widest, placement.size.height());
}

void FlowLayout::watch(QQuickItem *item)
{
    connect(item, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(item, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void FlowLayout::unwatch(QQuickItem *item)
{
    // Drops all three connections made in watch.
    disconnect(item, nullptr, this, nullptr);
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        unwatch(value.item);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // Only the width is an input. The height follows from the implicitHeight set here, so reacting
    // to it would only polish again.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}
