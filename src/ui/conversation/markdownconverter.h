#pragma once

#include "markdownblockmodel.h"

#include <QColor>
#include <QList>
#include <QString>

// Turns a chat text into the blocks of MarkdownBlockModel with cmark-gfm (autolinks,
// strikethrough, tables, tag filter, task lists; single line breaks kept; raw HTML left out).
// Whatever Qt's rich text cannot draw is mapped to something it can: struck text to <s>, task
// list boxes to ☐/☑ characters. Work and output stay bounded for any input: the text is cut at
// maxSourceLength, deeper nesting than maxDepth is drawn flat, tables keep at most
// maxTableColumns columns and maxTableRows rows, and after maxBlocks blocks the rest of the
// text joins the last block.
class MarkdownConverter
{
public:
    static constexpr qsizetype maxSourceLength = 32 * 1024;
    static constexpr int maxDepth = 16;
    static constexpr int maxTableColumns = 64;
    static constexpr int maxTableRows = 500;
    static constexpr int maxBlocks = 64;

    static QList<MarkdownBlockModel::Block> convert(const QString &markdown, const QColor &linkColor = {});
};
