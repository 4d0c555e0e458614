#include "accessibleenabledstate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace
{

// The item whose own (Qt Quick) interface is being made: while it is, the factory steps aside.
QObject *g_unwrapping = nullptr;

// Qt Quick's interface of one item, answered as it answers, except that the state also says
// "disabled" while the item is not enabled.
class EnabledStateInterface : public QAccessibleInterface
{
public:
    EnabledStateInterface(QQuickItem *item, QAccessibleInterface *inner)
        : m_item(item)
        , m_inner(inner)
        , m_innerId(QAccessible::uniqueId(inner))
    {
        m_connection = QObject::connect(item, &QQuickItem::enabledChanged, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        });
    }

    ~EnabledStateInterface() override
    {
        QObject::disconnect(m_connection);
        // Qt Quick's interface was filed in the cache under its own id; it goes with this one.
        QAccessible::deleteAccessibleInterface(m_innerId);
    }

    bool isValid() const override { return m_item && m_inner->isValid(); }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_inner->parent(); }
    QAccessibleInterface *child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return m_inner->interface_cast(type); }
    void virtual_hook(int id, void *data) override { m_inner->virtual_hook(id, data); }

    QAccessible::State state() const override
    {
        QAccessible::State state = m_inner->state();
        if (m_item && !m_item->isEnabled())
            state.disabled = true;
        return state;
    }

private:
    QPointer<QQuickItem> m_item;
    QAccessibleInterface *m_inner;
    QAccessible::Id m_innerId;
    QMetaObject::Connection m_connection;
};

QAccessibleInterface *enabledStateFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || object == g_unwrapping)
        return nullptr;
    // Qt Quick's own interface, made by its factory (this one steps aside meanwhile).
    QObject *const outer = std::exchange(g_unwrapping, object);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    g_unwrapping = outer;
    if (!inner)
        return nullptr;
    return new EnabledStateInterface(item, inner);
}

} // namespace

void AccessibleEnabledState::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(enabledStateFactory);
}
