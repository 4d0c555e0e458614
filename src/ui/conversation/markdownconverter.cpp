/*
 * Converts a chat text to the blocks of MarkdownBlockModel by parsing it with cmark-gfm and
 * walking the tree. convert() goes through the document's top-level nodes only: code blocks become
 * CodeBlock entries directly, tables and block quotes are each written by RichTextWriter into a
 * block of their own, and every other node's rich text is gathered into the TextBlock that comes
 * before the next such block. One RichTextWriter is shared across the whole call, and its plain
 * text accumulates between plainText() calls, so every pending text block is closed before a table
 * or quote is written. That keeps each block's plain text separate.
 */
#include "markdownconverter.h"

#include "environment.h"
#include "linkpolicy.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace
{

constexpr std::array<const char *, 5> kExtensions{"autolink", "strikethrough", "table", "tagfilter",
                                                  "tasklist"};
// Single line breaks inside a paragraph stay line breaks; raw HTML is left out (no UNSAFE).
constexpr int kParseOptions = CMARK_OPT_HARDBREAKS;

struct NodeDeleter {
    void operator()(cmark_node *node) const { cmark_node_free(node); }
};
struct ParserDeleter {
    void operator()(cmark_parser *parser) const { cmark_parser_free(parser); }
};
struct IterDeleter {
    void operator()(cmark_iter *iter) const { cmark_iter_free(iter); }
};
using NodePtr = std::unique_ptr<cmark_node, NodeDeleter>;

const std::vector<cmark_syntax_extension *> &syntaxExtensions()
{
    // Built once, on first use; the function-local static gives one initialisation even with
    // several threads. An extension that cannot be found is skipped, and parsing then goes on
    // without it.
    static const std::vector<cmark_syntax_extension *> extensions = [] {
        cmark_gfm_core_extensions_ensure_registered();
        std::vector<cmark_syntax_extension *> found;
        for (const char *name : kExtensions) {
            if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
                found.push_back(extension);
        }
        return found;
    }();
    return extensions;
}

NodePtr parse(const QByteArray &source)
{
    // The extensions are attached before anything is fed, so they apply to the whole text. The
    // parser is freed when the function returns, while the document it produced lives on in the
    // returned NodePtr.
    std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(kParseOptions));
    for (cmark_syntax_extension *extension : syntaxExtensions())
        cmark_parser_attach_syntax_extension(parser.get(), extension);
    cmark_parser_feed(parser.get(), source.constData(), size_t(source.size()));
    return NodePtr(cmark_parser_finish(parser.get()));
}

// The text up to the length limit, cut at a line end where one is near, with an ellipsis
// showing that more was there.
QString boundedSource(const QString &markdown)
{
    if (markdown.size() <= MarkdownConverter::maxSourceLength)
        return markdown;
    // Example: a 40000-character text whose last newline before index 32767 is at 30000 keeps its
    // first 30000 characters, without that newline. With no newline past 16384 it is cut at 32768,
    // or at 32767 when that would split a surrogate pair. The blank line before the ellipsis puts
    // the ellipsis in a paragraph of its own.
    qsizetype cut = MarkdownConverter::maxSourceLength;
    const qsizetype lineEnd = markdown.lastIndexOf(QLatin1Char('\n'), cut - 1);
    if (lineEnd > cut / 2)
        cut = lineEnd;
    else if (markdown.at(cut - 1).isHighSurrogate())
        --cut;
    return markdown.left(cut) + QStringLiteral("\n\n…");
}

QString literal(cmark_node *node)
{
    // A node with no literal gives an empty string instead of a conversion of a null pointer.
    const char *text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// Nodes of the extensions have type numbers given out at run time; they are known by name.
bool hasTypeName(cmark_node *node, const char *name)
{
    return qstrcmp(cmark_node_get_type_string(node), name) == 0;
}

// Nodes that writeLeaf() writes whole. The raw HTML types are listed so that their content falls
// to writeLeaf()'s default branch and is dropped. A code block nested inside a list or quote is a
// leaf here, while top-level code blocks never reach the writer.
bool isLeaf(cmark_node *node)
{
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_TEXT:
    case CMARK_NODE_SOFTBREAK:
    case CMARK_NODE_LINEBREAK:
    case CMARK_NODE_CODE:
    case CMARK_NODE_HTML_INLINE:
    case CMARK_NODE_HTML_BLOCK:
    case CMARK_NODE_CODE_BLOCK:
    case CMARK_NODE_THEMATIC_BREAK:
        return true;
    default:
        return false;
    }
}

// A code block's code without the line break that ends its last line.
QString codeText(cmark_node *node)
{
    QString code = literal(node);
    if (code.endsWith(QLatin1Char('\n')))
        code.chop(1);
    return code;
}

// Writes a node and everything below it as Qt rich text and, beside it, as the plain text a
// sighted reader sees (for screen readers: no markup, list marks as drawn, table cells one row a
// line), walking iteratively so that no depth of nesting can exhaust the stack.
class RichTextWriter
{
public:
    // Names the colour as #rrggbb inside an inline style on every link. With an invalid colour no
    // style is written, so the rich text's own link colour applies.
    explicit RichTextWriter(const QColor &linkColor)
        : m_linkStyle(linkColor.isValid() ? QStringLiteral(" style=\"color:%1\"").arg(linkColor.name())
                                          : QString())
    {}

    // The rich text of `root`; without its own tags when `withRootTags` is false. Its plain text
    // is added to what plainText() gives.
    QString html(cmark_node *root, bool withRootTags)
    {
        // Only the rich text and the list numbers start fresh on each call. The plain text keeps
        // accumulating until plainText() takes it.
        m_html.clear();
        m_itemNumbers.clear();
        std::unique_ptr<cmark_iter, IterDeleter> iter(cmark_iter_new(root));
        cmark_event_type event;
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            cmark_node *node = cmark_iter_get_node(iter.get());
            // Both events of the root are skipped, so a quote's children are written without the
            // surrounding <blockquote>.
            if (node == root && !withRootTags)
                continue;
            if (isLeaf(node)) {
                writeLeaf(node);
            } else if (event == CMARK_EVENT_ENTER) {
                // Nodes nested deeper than maxDepth get no tags, but their children are still
                // visited. Example: the 17th nested list writes its items without <ul>/<ol> of its
                // own. open() and close() are guarded by the same check, so every pushed list
                // number or link flag is popped again.
                ++m_depth;
                if (m_depth <= MarkdownConverter::maxDepth && !open(node)) {
                    // Left out with everything below it: continue after its end.
                    --m_depth;
                    // Resetting to the node's EXIT event makes the next event the one after the
                    // node's end, so close() is never called for a node that was left out.
                    cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);
                }
            } else {
                if (m_depth <= MarkdownConverter::maxDepth)
                    close(node);
                --m_depth;
            }
        }
        // Ends the last line so the next call's plain text starts on a fresh line.
        endLine();
        return std::exchange(m_html, QString());
    }

    // The plain text written since the last call, without its last line break.
    QString plainText()
    {
        QString text = std::exchange(m_text, QString());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }

private:
    // Ends the plain text's line unless it is empty or already ended.
    void endLine()
    {
        if (!m_text.isEmpty() && !m_text.endsWith(QLatin1Char('\n')))
            m_text += QLatin1Char('\n');
    }

    void writeLeaf(cmark_node *node)
    {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_TEXT:
            // Escaped only in the rich text. The plain text keeps the characters as the reader
            // sees them.
            m_html += literal(node).toHtmlEscaped();
            m_text += literal(node);
            break;
        case CMARK_NODE_SOFTBREAK:
        case CMARK_NODE_LINEBREAK:
            m_html += QLatin1String("<br/>");
            m_text += QLatin1Char('\n');
            break;
        case CMARK_NODE_CODE:
            m_html += QLatin1String("<code>") + literal(node).toHtmlEscaped() + QLatin1String("</code>");
            m_text += literal(node);
            break;
        case CMARK_NODE_CODE_BLOCK:
            m_html += QLatin1String("<pre>") + codeText(node).toHtmlEscaped() + QLatin1String("</pre>");
            endLine();
            m_text += codeText(node);
            endLine();
            break;
        case CMARK_NODE_THEMATIC_BREAK:
            m_html += QLatin1String("<hr/>");
            endLine();
            break;
        default: // raw HTML is not passed through
            break;
        }
    }

    // Writes the opening tags of a node; false when the node is to be left out.
    bool open(cmark_node *node)
    {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_PARAGRAPH:
            // Paragraphs of a tight list get no <p>, so the items have no paragraph spacing.
            // close() skips </p> on the same condition, and the plain-text line is still ended.
            if (!isInTightList(node))
                m_html += QLatin1String("<p>");
            return true;
        case CMARK_NODE_HEADING:
            m_html += QStringLiteral("<h%1>").arg(cmark_node_get_heading_level(node));
            return true;
        case CMARK_NODE_BLOCK_QUOTE:
            m_html += QLatin1String("<blockquote>");
            return true;
        case CMARK_NODE_LIST:
            openList(node);
            return true;
        case CMARK_NODE_ITEM:
            m_html += QLatin1String("<li>");
            endLine();
            // endLine() comes first so that every item's mark starts a line of its own in the
            // plain text.
            m_text += itemMark();
            // Task items are known by their type name; their box is drawn as a character, in both
            // the rich and the plain text.
            if (hasTypeName(node, "tasklist")) {
                const QString box = cmark_gfm_extensions_get_tasklist_item_checked(node)
                                        ? QStringLiteral("☑ ")
                                        : QStringLiteral("☐ ");
                m_html += box;
                m_text += box;
            }
            return true;
        case CMARK_NODE_EMPH:
            m_html += QLatin1String("<i>");
            return true;
        case CMARK_NODE_STRONG:
            m_html += QLatin1String("<b>");
            return true;
        case CMARK_NODE_LINK:
            openLink(node);
            return true;
        default:
            // Any other node, such as an image, writes no tags here unless it is an extension node
            // handled there. Its children, like an image's description, are still written as plain
            // text.
            return openExtensionNode(node);
        }
    }

    void close(cmark_node *node)
    {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_PARAGRAPH:
            if (!isInTightList(node))
                m_html += QLatin1String("</p>");
            endLine();
            break;
        case CMARK_NODE_HEADING:
            m_html += QStringLiteral("</h%1>").arg(cmark_node_get_heading_level(node));
            endLine();
            break;
        case CMARK_NODE_BLOCK_QUOTE:
            m_html += QLatin1String("</blockquote>");
            break;
        case CMARK_NODE_LIST:
            m_html += cmark_node_get_list_type(node) == CMARK_ORDERED_LIST ? QLatin1String("</ol>")
                                                                           : QLatin1String("</ul>");
            // Pairs with the push in openList() and keeps the number stack level with the open
            // lists.
            m_itemNumbers.pop_back();
            break;
        case CMARK_NODE_ITEM:
            m_html += QLatin1String("</li>");
            endLine();
            break;
        case CMARK_NODE_EMPH:
            m_html += QLatin1String("</i>");
            break;
        case CMARK_NODE_STRONG:
            m_html += QLatin1String("</b>");
            break;
        case CMARK_NODE_LINK:
            // Writes </a> only when openLink() wrote an <a> for this link. The link's text stays
            // either way.
            if (m_openLinks.back())
                m_html += QLatin1String("</a>");
            m_openLinks.pop_back();
            break;
        default:
            closeExtensionNode(node);
            break;
        }
    }

    // A list counts as tight when the parser found no blank lines between its items; only a
    // paragraph directly inside an item of such a list is affected.
    static bool isInTightList(cmark_node *paragraph)
    {
        cmark_node *item = cmark_node_parent(paragraph);
        if (!item || cmark_node_get_type(item) != CMARK_NODE_ITEM)
            return false;
        cmark_node *list = cmark_node_parent(item);
        return list && cmark_node_get_list_tight(list);
    }

    void openList(cmark_node *node)
    {
        if (cmark_node_get_list_type(node) != CMARK_ORDERED_LIST) {
            m_html += QLatin1String("<ul>");
            m_itemNumbers.push_back(0);
            return;
        }
        // Example: a list starting at 3 writes <ol start="3"> and gives its items the marks "3. ",
        // "4. " and so on; a start of 1 writes a plain <ol>.
        const int start = cmark_node_get_list_start(node);
        m_itemNumbers.push_back(start);
        m_html += start == 1 ? QStringLiteral("<ol>") : QStringLiteral("<ol start=\"%1\">").arg(start);
    }

    // The mark drawn before a list item: a bullet, or the item's number in an ordered list
    // (items of an unordered list count 0).
    QString itemMark()
    {
        if (m_itemNumbers.empty() || m_itemNumbers.back() == 0)
            return QStringLiteral("• ");
        // The number is taken and then advanced, so the next item of the same list gets the
        // following one.
        return QStringLiteral("%1. ").arg(m_itemNumbers.back()++);
    }

    // Only links that may be opened become links; the text of any other stays plain text.
    void openLink(cmark_node *node)
    {
        const char *address = cmark_node_get_url(node);
        // A missing address becomes an empty one, and strict parsing keeps malformed addresses
        // from being repaired into something else before the policy check.
        const QUrl url(QString::fromUtf8(address ? address : ""), QUrl::StrictMode);
        const bool openable =
            LinkPolicy::isOpenable(url, LinkPolicy::Source::Markdown, !Environment::isPro());
        if (openable)
            m_html += QStringLiteral("<a href=\"%1\"%2>")
                          .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), m_linkStyle);
        m_openLinks.push_back(openable);
    }

    bool openExtensionNode(cmark_node *node)
    {
        if (hasTypeName(node, "strikethrough")) {
            m_html += QLatin1String("<s>");
        } else if (hasTypeName(node, "table")) {
            // The alignment array belongs to the table node and stays valid while the document
            // does, which covers this whole walk.
            m_alignments = cmark_gfm_extensions_get_table_alignments(node);
            m_columns = cmark_gfm_extensions_get_table_columns(node);
            m_rows = 0;
            m_html += QLatin1String("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\">");
        } else if (hasTypeName(node, "table_header") || hasTypeName(node, "table_row")) {
            // The header counts as the first row. Example: with maxTableRows 500 the header and
            // 499 body rows are kept, and the 501st row is left out with its cells, as is every
            // row after it.
            if (++m_rows > MarkdownConverter::maxTableRows)
                return false;
            m_column = 0;
            m_html += QLatin1String("<tr>");
            endLine();
        } else if (hasTypeName(node, "table_cell")) {
            // Cells past the 64th of a row are left out. Cells before that are separated by ", "
            // in the plain text, so each row reads as one line.
            if (m_column >= MarkdownConverter::maxTableColumns)
                return false;
            if (m_column > 0)
                m_text += QLatin1String(", ");
            m_html += QLatin1Char('<');
            m_html += cellTag(node);
            m_html += alignment();
            m_html += QLatin1Char('>');
            ++m_column;
        }
        // Extension nodes not handled above write nothing and keep their children.
        return true;
    }

    void closeExtensionNode(cmark_node *node)
    {
        if (hasTypeName(node, "strikethrough"))
            m_html += QLatin1String("</s>");
        else if (hasTypeName(node, "table"))
            m_html += QLatin1String("</table>");
        else if (hasTypeName(node, "table_header") || hasTypeName(node, "table_row")) {
            m_html += QLatin1String("</tr>");
            endLine();
        } else if (hasTypeName(node, "table_cell"))
            m_html += QStringLiteral("</%1>").arg(cellTag(node));
    }

    static QLatin1String cellTag(cmark_node *cell)
    {
        cmark_node *row = cmark_node_parent(cell);
        return row && cmark_gfm_extensions_get_table_row_is_header(row) ? QLatin1String("th")
                                                                        : QLatin1String("td");
    }

    QLatin1String alignment() const
    {
        // m_column still holds the index of the cell being opened, since it is advanced only after
        // this call. Cells without a recorded alignment, or past the table's column count, get no
        // align attribute.
        if (!m_alignments || m_column >= m_columns)
            return QLatin1String("");
        switch (m_alignments[m_column]) {
        case 'l':
            return QLatin1String(" align=\"left\"");
        case 'c':
            return QLatin1String(" align=\"center\"");
        case 'r':
            return QLatin1String(" align=\"right\"");
        default:
            return QLatin1String("");
        }
    }

    const QString m_linkStyle;
    QString m_html;
    QString m_text;
    // The next number of each open list, innermost last; 0 for an unordered list.
    std::vector<int> m_itemNumbers;
    // Nesting depth of the non-leaf node being written, counted even past maxDepth.
    int m_depth = 0;
    // One flag per open link, innermost last: whether an <a> tag was written for it.
    std::vector<bool> m_openLinks;
    const uint8_t *m_alignments = nullptr;
    // Number of columns the table declares, which bounds the reads from m_alignments.
    int m_columns = 0;
    // Index of the next cell in the current row.
    int m_column = 0;
    // Rows of the current table seen so far, the header included.
    int m_rows = 0;
};

MarkdownBlockModel::Block codeBlock(cmark_node *node)
{
    const QString info = QString::fromUtf8(cmark_node_get_fence_info(node)).trimmed();
    MarkdownBlockModel::Block block;
    block.type = MarkdownBlockModel::CodeBlock;
    block.code = codeText(node);
    block.text = block.code;
    // The language is the first space-separated word of the info string. Example: "  python
    // title=x " is trimmed and gives "python"; an empty info string gives an empty language.
    block.language = info.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return block;
}

} // namespace

QList<MarkdownBlockModel::Block> MarkdownConverter::convert(const QString &markdown, const QColor &linkColor)
{
    // A text the parser cannot turn into a document gives no blocks at all.
    const NodePtr document = parse(boundedSource(markdown).toUtf8());
    if (!document)
        return {};
    RichTextWriter writer(linkColor);
    QList<MarkdownBlockModel::Block> blocks;
    QString text;
    // Called before every separate block so that the rich text and the plain text gathered so far
    // go into one text block; an empty run adds nothing.
    const auto endText = [&] {
        if (!text.isEmpty())
            blocks.append(
                {MarkdownBlockModel::TextBlock, std::exchange(text, QString()), {}, {}, writer.plainText()});
    };
    for (cmark_node *node = cmark_node_first_child(document.get()); node; node = cmark_node_next(node)) {
        // Room for this block and the text block before it; past that, all joins the text.
        const bool roomForBlock = blocks.size() + 2 < maxBlocks;
        if (roomForBlock && cmark_node_get_type(node) == CMARK_NODE_CODE_BLOCK) {
            endText();
            blocks.append(codeBlock(node));
        } else if (roomForBlock && hasTypeName(node, "table")) {
            endText();
            QString html = writer.html(node, true);
            blocks.append({MarkdownBlockModel::TableBlock, html, {}, {}, writer.plainText()});
        } else if (roomForBlock && cmark_node_get_type(node) == CMARK_NODE_BLOCK_QUOTE) {
            endText();
            QString html = writer.html(node, false);
            blocks.append({MarkdownBlockModel::QuoteBlock, html, {}, {}, writer.plainText()});
        } else {
            // Paragraphs, headings, lists, rules and nested code all end up in the running text
            // block.
            text += writer.html(node, true);
        }
    }
    // Flushes what is left after the last separate block.
    endText();
    return blocks;
}
