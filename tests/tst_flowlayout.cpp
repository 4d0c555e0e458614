// The wrapping row of interactive buttons: where its items go and the height it asks for.
#include "flowlayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTest>

#include <memory>

// Links the static QML module so that fromQml can import it and create FlowLayout by name.
Q_IMPORT_QML_PLUGIN(Velmoran_UI_ConversationPlugin)

using Sizes = QList<QSizeF>;
using Points = QList<QPointF>;

class TestFlowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesItems_data()
    {
        // Each row gives spacing, width, item sizes, the expected positions and the implicit
        // height.
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("width"); // 0: no width given
        QTest::addColumn<Sizes>("items");
        QTest::addColumn<Points>("positions");
        QTest::addColumn<qreal>("height");

        const Sizes forty{{40, 20}, {40, 20}, {40, 20}};
        // 40+8+40 = 88 fits in 100, so the second item is at x 48. The third would end at 136, so
        // it wraps to y 20+8 = 28, and the height is 28+20 = 48.
        QTest::newRow("two fit, the third wraps")
            << 8.0 << 100.0 << forty << Points{{0, 0}, {48, 0}, {0, 28}} << 48.0;
        // 50+8+50 = 108 is more than 100, so each item opens a line: y 0, 28, 56, and a height of
        // 56+20 = 76.
        QTest::newRow("none fits after another") << 8.0 << 100.0 << Sizes{{50, 20}, {50, 20}, {50, 20}}
                                                 << Points{{0, 0}, {0, 28}, {0, 56}} << 76.0;
        // With width 0 nothing fits, so even the first item goes one spacing below the top: y 8,
        // 36, 64, and a height of 84.
        QTest::newRow("no width: a line each, the first spacing below the top")
            << 8.0 << 0.0 << forty << Points{{0, 8}, {0, 36}, {0, 64}} << 84.0;
        // The 150-wide item sits at y 8 though it overflows, the next at 8+20+8 = 36, and the
        // height is 36+10 = 46.
        QTest::newRow("a wide first item starts below the top and overflows")
            << 8.0 << 100.0 << Sizes{{150, 20}, {30, 10}} << Points{{0, 8}, {0, 36}} << 46.0;
        // 45+10+45 = 100 equals the width, so the second item stays. The line is as tall as its
        // tallest item, 30, so the third goes to 30+10 = 40, and the height is 45.
        QTest::newRow("an exact fit stays on the line")
            << 10.0 << 100.0 << Sizes{{45, 10}, {45, 30}, {1, 5}} << Points{{0, 0}, {55, 0}, {0, 40}} << 45.0;
        QTest::newRow("no items") << 8.0 << 100.0 << Sizes{} << Points{} << 0.0;
    }

    void placesItems()
    {
        QFETCH(qreal, spacing);
        QFETCH(qreal, width);
        QFETCH(Sizes, items);
        QFETCH(Points, positions);
        QFETCH(qreal, height);

        FlowLayout layout;
        layout.setSpacing(spacing);
        layout.setWidth(width);
        // A hidden item takes no place.
        auto *hidden = new QQuickItem(&layout);
        hidden->setSize({30, 30});
        hidden->setVisible(false);
        QList<QQuickItem *> children;
        for (const QSizeF &size : items) {
            auto *item = new QQuickItem(&layout);
            item->setSize(size);
            children.append(item);
        }
        // Runs the pending layout pass now instead of waiting for a frame.
        layout.ensurePolished();

        for (qsizetype i = 0; i < children.size(); ++i)
            QCOMPARE(children.at(i)->position(), positions.at(i));
        QCOMPARE(layout.implicitHeight(), height);

        // Measuring alone walks the same way.
        const FlowLayout::Placement measured = FlowLayout::place(items, width, spacing);
        // The reported width is the given width, not the items' extent.
        QCOMPARE(measured.size, QSizeF(width, height));
        QCOMPARE(measured.positions, positions);
    }

    // A narrower layout, a grown item or a new spacing places the items again.
    void followsChanges()
    {
        FlowLayout layout;
        layout.setSpacing(8);
        layout.setWidth(100);
        auto *first = new QQuickItem(&layout);
        auto *second = new QQuickItem(&layout);
        first->setSize({40, 20});
        second->setSize({40, 20});
        layout.ensurePolished();
        QCOMPARE(second->position(), QPointF(48, 0));

        // 48+40 = 88 is more than 80, so the second item wraps to y 28.
        layout.setWidth(80);
        layout.ensurePolished();
        QCOMPARE(second->position(), QPointF(0, 28));
        QCOMPARE(layout.implicitHeight(), 48.0);

        layout.setWidth(200);
        second->setHeight(30);
        // With width 200 and spacing 4, the second item is at 40+4 = 44 on the first line, whose
        // height is the taller item's 30.
        layout.setSpacing(4);
        layout.ensurePolished();
        QCOMPARE(second->position(), QPointF(44, 0));
        QCOMPARE(layout.implicitHeight(), 30.0);
        QCOMPARE(layout.implicitWidth(), 40.0);
    }

    // As the conversation uses it: buttons made by a Repeater, which itself takes no place.
    void fromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Velmoran.UI.Conversation\n"
                          "FlowLayout { width: 100; spacing: 8\n"
                          "  Repeater { model: 3; Item { width: 40; height: 20 } } }",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *layout = qobject_cast<FlowLayout *>(object.get());
        QVERIFY(layout);
        layout->ensurePolished();
        Points positions;
        // The Repeater is itself a child item. It is skipped here and must not have taken a place,
        // so the three items match the first placesItems row.
        for (QQuickItem *child : layout->childItems()) {
            if (!child->inherits("QQuickRepeater"))
                positions.append(child->position());
        }
        QCOMPARE(positions, (Points{{0, 0}, {48, 0}, {0, 28}}));
        QCOMPARE(layout->implicitHeight(), 48.0);
    }
};

// Creates a full application object, unlike the GUI-less tests, since Quick items and QML are
// used.
QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
