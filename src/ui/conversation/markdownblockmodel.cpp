/*
 * Gives QML a markdown text as a list model, one row per block that MarkdownConverter makes, with
 * roles for the block's type, HTML, code, language and plain text. Setting the markdown or the
 * link colour converts the whole text again and resets the model. Between classBegin and
 * componentComplete no conversion runs, so properties set in QML cost one conversion at
 * completion. count and plainText are signalled only when their values change.
 */
#include "markdownblockmodel.h"

#include "environment.h"
#include "linkpolicy.h"
#include "markdownconverter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

MarkdownBlockModel::MarkdownBlockModel(QObject *parent)
    : QAbstractListModel(parent)
{}

void MarkdownBlockModel::setMarkdown(const QString &markdown)
{
    if (markdown == m_markdown)
        return;
    m_markdown = markdown;
    rebuild();
    Q_EMIT markdownChanged();
}

void MarkdownBlockModel::setLinkColor(const QColor &color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    rebuild();
    Q_EMIT linkColorChanged();
}

void MarkdownBlockModel::rebuild()
{
    if (!m_complete)
        return;
    // Captured before the reset so that the signals below fire only on a real change.
    const int before = count();
    const QString textBefore = plainText();
    beginResetModel();
    m_blocks = MarkdownConverter::convert(m_markdown, m_linkColor);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
    if (plainText() != textBefore)
        Q_EMIT plainTextChanged();
}

QString MarkdownBlockModel::plainText() const
{
    QStringList texts;
    texts.reserve(m_blocks.size());
    for (const Block &block : m_blocks)
        texts.append(block.text);
    // Blocks "a" and "b" give "a\nb"; no blocks give an empty string.
    return texts.join(QLatin1Char('\n'));
}

int MarkdownBlockModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant MarkdownBlockModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Block &block = m_blocks.at(index.row());
    switch (role) {
    case BlockTypeRole:
        return block.type;
    case HtmlRole:
        return block.html;
    case CodeRole:
        return block.code;
    case LanguageRole:
        return block.language;
    case TextRole:
        return block.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> MarkdownBlockModel::roleNames() const
{
    return {{BlockTypeRole, "blockType"},
            {HtmlRole, "html"},
            {CodeRole, "code"},
            {LanguageRole, "language"},
            {TextRole, "plainText"}};
}

bool MarkdownBlockModel::openLink(const QString &link) const
{
    // Parsed in strict mode. The answer is whatever LinkPolicy::open returns.
    return LinkPolicy::open(QUrl(link, QUrl::StrictMode), LinkPolicy::Source::Markdown,
                            !Environment::isPro());
}

void MarkdownBlockModel::copyText(const QString &text) const
{
    // Nothing is copied when no clipboard is returned.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void MarkdownBlockModel::classBegin()
{
    // From here until componentComplete, the setters store their values without converting.
    m_complete = false;
}

void MarkdownBlockModel::componentComplete()
{
    m_complete = true;
    // One conversion with the final property values.
    rebuild();
}
