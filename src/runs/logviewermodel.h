#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QFile;

// The lines of a run log for the log viewer, read from the end: setting the file shows its last
// lines at once, and loadEarlier adds the part before them, one slice at a time, as the viewer
// scrolls up. Only what was loaded is held, never more than the memory limit, so a log of any
// size opens instantly. A log that is missing, empty, or shrank or vanished behind the program's
// back leaves what was read (or nothing) and says so in `notice`; nothing in the file can make
// it fail. Lines are decoded as UTF-8; a line longer than a slice is shown in slice-long pieces.
// Run logs lie in the agent's folder, where agent code may put anything in their place: the log
// is opened relative to that folder without following a link, and only a regular file is read.
class LogViewerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(Notice notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool atStart READ atStart NOTIFY rangeChanged)
    Q_PROPERTY(int count READ count NOTIFY rangeChanged)

public:
    enum Role { LineRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    // What the viewer should tell about the file besides its lines.
    enum class Notice { None, Missing, Empty, Changed, MemoryLimit, NotAFile };
    Q_ENUM(Notice)

    // How much is read per step.
    static constexpr qint64 sliceBytes = 64 * 1024;
    // How much of a log is held at most; earlier parts then stay on disk.
    static constexpr qint64 memoryLimitBytes = 32 * 1024 * 1024;

    explicit LogViewerModel(QObject *parent = nullptr);
    ~LogViewerModel() override;

    QString filePath() const { return m_filePath; }
    // Shows the end of another file (the same path reads it anew).
    void setFilePath(const QString &path);
    Notice notice() const { return m_notice; }
    // True when the first line of the file is loaded (or there is nothing to load).
    bool atStart() const { return m_start == 0; }
    int count() const { return int(m_lines.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the end of the file again, for a log that grew or changed.
    Q_INVOKABLE void reload();
    // Adds the slice before the loaded part at the top; the number of lines added (0 when the
    // start is reached, the file changed, or the memory limit is reached).
    Q_INVOKABLE int loadEarlier();
    // Opens the folder holding the log in the file manager.
    Q_INVOKABLE void openFolder() const;

Q_SIGNALS:
    void filePathChanged();
    void noticeChanged();
    void rangeChanged();

private:
    // The lines of the bytes [from, to) of the file, and where the first whole line starts.
    struct Slice {
        QStringList lines;
        qint64 start = 0;
    };
    std::optional<Slice> readSlice(qint64 from, qint64 to);
    // Opens the file anew and loads its last slice; the notice to give.
    Notice readEnd();
    void setNotice(Notice notice);

    QString m_filePath;
    // The file opened by the last reload, read until the next one.
    std::unique_ptr<QFile> m_file;
    QStringList m_lines;
    // The loaded bytes are [m_start, m_end) of the file as it was when its end was read.
    qint64 m_start = 0;
    qint64 m_end = 0;
    qint64 m_loadedBytes = 0;
    Notice m_notice = Notice::None;
};
