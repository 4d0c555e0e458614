/*
 * Writes and reads the system clipboard of the GUI application as plain text only.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void Clipboard::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto *data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data);
}

QString Clipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}
