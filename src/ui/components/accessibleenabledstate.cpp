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

// Whether `item` is a text field that shows its text masked, as a hidden password. Qt 6.4 gives
// such a field's text to every client of the accessibility bus in the clear.
bool isMasked(const QObject *item)
{
    const QVariant echoMode = item->property("echoMode");
    return echoMode.isValid() && echoMode.toInt() != 0; // anything but TextInput.Normal
}

// Qt Quick's interface of one item, answered as it answers, except that the state also says
// "disabled" while the item is not enabled, and that a masked field is a password field whose
// text is empty for as long as it is masked.
class EnabledStateInterface : public QAccessibleInterface, public QAccessibleTextInterface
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
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value && masked() ? QString() : m_inner->text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return m_inner->textInterface() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return m_inner->interface_cast(type);
    }
    void virtual_hook(int id, void *data) override { m_inner->virtual_hook(id, data); }

    QAccessible::State state() const override
    {
        QAccessible::State state = m_inner->state();
        if (m_item && !m_item->isEnabled())
            state.disabled = true;
        if (masked())
            state.passwordEdit = true;
        return state;
    }

    // The text of the item, or none while it is masked.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (!masked())
            innerText()->selection(index, start, end);
    }
    int selectionCount() const override { return masked() ? 0 : innerText()->selectionCount(); }
    void addSelection(int start, int end) override
    {
        if (!masked())
            innerText()->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (!masked())
            innerText()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (!masked())
            innerText()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return masked() ? 0 : innerText()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        if (!masked())
            innerText()->setCursorPosition(position);
    }
    QString text(int start, int end) const override
    {
        return masked() ? QString() : innerText()->text(start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        *start = *end = -1;
        return masked() ? QString() : innerText()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        *start = *end = -1;
        return masked() ? QString() : innerText()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        *start = *end = -1;
        return masked() ? QString() : innerText()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return masked() ? 0 : innerText()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return masked() ? QRect() : innerText()->characterRect(offset);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return masked() ? -1 : innerText()->offsetAtPoint(point);
    }
    void scrollToSubstring(int start, int end) override
    {
        if (!masked())
            innerText()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = 0;
        return masked() ? QString() : innerText()->attributes(offset, start, end);
    }

private:
    bool masked() const { return m_item && isMasked(m_item); }
    // Asked only where Qt Quick's interface has a text interface.
    QAccessibleTextInterface *innerText() const { return m_inner->textInterface(); }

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
