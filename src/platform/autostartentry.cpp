#include "autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace AutostartEntry
{

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/velmoran.desktop");
}

bool exists()
{
    return QFileInfo::exists(filePath());
}

// Inside double quotes a desktop entry escapes '"', '`', '$' and '\' with a backslash; a literal
// '%' is written twice, since '%' starts a field code. Every backslash (the escaping ones and a
// literal one) is then written twice, as the value is also a string: a literal backslash
// becomes four.
QString execLine(const QString &executable)
{
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QStringLiteral("\\\\");
        if (c == u'%')
            quoted += u'%';
        quoted += c == u'\\' ? QStringLiteral("\\\\") : QString(c);
    }
    return u'"' + quoted + QStringLiteral("\" --hidden");
}

bool write(const QString &executable)
{
    // A line break would end the entry's line; no real program path has one.
    if (executable.contains(u'\n') || executable.contains(u'\r'))
        return false;
    if (!QDir().mkpath(QFileInfo(filePath()).absolutePath()))
        return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Velmoran\n"
                                         "Icon=velmoran\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execLine(executable));
    file.write(entry.toUtf8());
    return file.commit();
}

bool remove()
{
    return !exists() || QFile::remove(filePath());
}

} // namespace AutostartEntry
