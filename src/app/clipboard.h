#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The system clipboard for the screens: one plain text at a time.
class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Clears the clipboard, then puts `text` on it as its only content, of the plain-text type.
    Q_INVOKABLE void setText(const QString &text);
    // The plain text on the clipboard now.
    Q_INVOKABLE QString text() const;
};
