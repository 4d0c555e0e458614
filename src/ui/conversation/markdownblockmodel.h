#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// One chat text, parsed as GitHub-flavoured Markdown and split into the blocks a conversation
// row draws one by one: runs of ordinary text as Qt rich text (for a read-only, selectable
// TextEdit), fenced and indented code as plain text with its language, tables and quotes as rich
// text of their own. Raw HTML in the text is never passed through; only web and mail links are
// made clickable.
class MarkdownBlockModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    // Colour of the links in the rich text; the text's default link colour while invalid.
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The whole text as a sighted reader sees it, without markup: what screen readers read.
    Q_PROPERTY(QString plainText READ plainText NOTIFY plainTextChanged)

public:
    enum BlockType {
        TextBlock,
        CodeBlock,
        TableBlock,
        QuoteBlock,
    };
    Q_ENUM(BlockType)

    enum Role {
        BlockTypeRole = Qt::UserRole + 1,
        HtmlRole,     // rich text of text, table and quote blocks
        CodeRole,     // the code of a code block, without its last line break
        LanguageRole, // first word of a code block's info string, or empty
        TextRole,     // the block's plain text, as shown (list marks, table cells one row a line)
    };
    Q_ENUM(Role)

    struct Block {
        BlockType type = TextBlock;
        QString html;
        QString code;
        QString language;
        QString text;

        bool operator==(const Block &) const = default;
    };

    explicit MarkdownBlockModel(QObject *parent = nullptr);

    QString markdown() const { return m_markdown; }
    void setMarkdown(const QString &markdown);
    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    int count() const { return int(m_blocks.size()); }
    QString plainText() const;
    const QList<Block> &blocks() const { return m_blocks; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens a link of the text in the system's browser or mail program when the link policy
    // allows it (LinkPolicy::Source::Markdown); false for every other link.
    Q_INVOKABLE bool openLink(const QString &link) const;
    // Puts a text (a code block's code) on the clipboard.
    Q_INVOKABLE void copyText(const QString &text) const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void markdownChanged();
    void linkColorChanged();
    void countChanged();
    void plainTextChanged();

private:
    void rebuild();

    QString m_markdown;
    QColor m_linkColor;
    QList<Block> m_blocks;
    // False while QML still sets the initial properties, so the text is parsed once.
    bool m_complete = true;
};
