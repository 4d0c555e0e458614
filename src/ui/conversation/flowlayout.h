#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A wrapping row: the visible child items are placed left to right in their order at their own
// size, and a new line starts before an item that does not fit into the rest of the current
// line, also before the first one. The gap between neighbours on a line and between lines is
// `spacing`. The available width is the layout's width (0 while it has none, which gives every
// item a line of its own); `implicitHeight` is the height the items take at that width and
// `implicitWidth` the width of the widest item.
class FlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayout(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    struct Placement {
        QList<QPointF> positions; // top-left corner of each item, relative to the layout
        QSizeF size;              // width = the available width, height = the lines' height
    };
    // The walk shared by measuring and placing: item sizes in order and the available width.
    static Placement place(const QList<QSizeF> &itemSizes, qreal availableWidth, qreal spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;
    void updatePolish() override;

private:
    QList<QQuickItem *> laidOutItems() const;
    void watch(QQuickItem *item);
    void unwatch(QQuickItem *item);

    qreal m_spacing = 0;
};
