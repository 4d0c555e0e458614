// Chat texts as Markdown blocks: the split into text, code, table and quote blocks, the rich
// text Qt can draw, the links that may be opened, and hostile texts.
#include "markdownblockmodel.h"
#include "markdownconverter.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Velmoran_UI_ConversationPlugin)

using namespace Qt::StringLiterals;
using Block = MarkdownBlockModel::Block;
using Types = QList<int>;

Q_DECLARE_METATYPE(Types)

namespace
{

Types typesOf(const QList<Block> &blocks)
{
    Types types;
    for (const Block &block : blocks)
        types.append(block.type);
    return types;
}

QString allHtml(const QList<Block> &blocks)
{
    QString html;
    for (const Block &block : blocks)
        html += block.html + block.code;
    return html;
}

} // namespace

class TestMarkdown : public QObject
{
    Q_OBJECT

private:
    // Records the links handed to the system instead of opening them.
    TestSupport::OpenedUrls m_links{
        {u"http"_s, u"https"_s, u"mailto"_s, u"file"_s, u"javascript"_s, u"ftp"_s}};

private Q_SLOTS:

    void splitsBlocks_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<Types>("types");

        using M = MarkdownBlockModel;
        QTest::newRow("paragraphs and lists are one text block")
            << u"# Title\n\nSome *text*.\n\n- one\n- two\n\n1. first"_s << Types{M::TextBlock};
        QTest::newRow("code between texts") << u"Before\n\n```python\nprint(1)\n```\n\nAfter"_s
                                            << Types{M::TextBlock, M::CodeBlock, M::TextBlock};
        QTest::newRow("table and quote") << u"| a | b |\n|---|--:|\n| 1 | 2 |\n\n> quoted\n> text\n\nend"_s
                                         << Types{M::TableBlock, M::QuoteBlock, M::TextBlock};
        QTest::newRow("indented code") << u"    let x = 1;"_s << Types{M::CodeBlock};
        QTest::newRow("code inside a list stays in the text")
            << u"- item\n\n  ```\n  code\n  ```"_s << Types{M::TextBlock};
        QTest::newRow("empty") << QString() << Types{};
        QTest::newRow("raw HTML only") << u"<div>\nhidden\n</div>"_s << Types{};
    }

    void splitsBlocks()
    {
        QFETCH(QString, markdown);
        QFETCH(Types, types);
        QCOMPARE(typesOf(MarkdownConverter::convert(markdown)), types);
    }

    void codeBlock()
    {
        const QList<Block> blocks =
            MarkdownConverter::convert(u"```c++ linenos\nint a = 1 < 2;\n\nreturn;\n```"_s);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().code, u"int a = 1 < 2;\n\nreturn;"_s);
        QCOMPARE(blocks.first().language, u"c++"_s);
        QVERIFY(blocks.first().html.isEmpty());
    }

    void richText_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        QTest::newRow("single line break kept")
            << u"one\ntwo"_s << QStringList{u"one<br/>two"_s} << QStringList{};
        QTest::newRow("strikethrough as <s>")
            << u"~~gone~~"_s << QStringList{u"<s>gone</s>"_s} << QStringList{u"<del>"_s};
        QTest::newRow("task list boxes as characters")
            << u"- [x] done\n- [ ] open"_s << QStringList{u"☑ done"_s, u"☐ open"_s}
            << QStringList{u"<input"_s, u"[x]"_s};
        QTest::newRow("text escaped")
            << u"a < b & \"c\" `<i>`"_s
            << QStringList{u"a &lt; b &amp; &quot;c&quot;"_s, u"<code>&lt;i&gt;</code>"_s}
            << QStringList{u"<i>"_s};
        QTest::newRow("raw HTML and scripts left out")
            << u"Hi <script>alert(1)</script> <img src=x onerror=alert(1)>\n\n<iframe src=\"https://e.org\"></iframe>"_s
            << QStringList{u"Hi "_s} << QStringList{u"<script"_s, u"<img"_s, u"onerror"_s, u"<iframe"_s};
        QTest::newRow("web link") << u"[site](https://example.org/a?b=1&c=2)"_s
                                  << QStringList{u"<a href=\"https://example.org/a?b=1&amp;c=2\">site</a>"_s}
                                  << QStringList{};
        QTest::newRow("autolinks") << u"see www.example.org or mail ada@example.org"_s
                                   << QStringList{u"href=\"http://www.example.org\""_s,
                                                  u"href=\"mailto:ada@example.org\""_s}
                                   << QStringList{};
        QTest::newRow("other schemes stay text")
            << u"[a](javascript:alert(1)) [b](file:///etc/passwd) [c](velmoran://x)"_s
            << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"<a"_s, u"javascript"_s, u"file:"_s};
        QTest::newRow("images show their text only")
            << u"![a cat](https://example.org/cat.png)"_s << QStringList{u"a cat"_s}
            << QStringList{u"<img"_s, u"cat.png"_s};
        QTest::newRow("table cells and alignment")
            << u"| h1 | h2 |\n|:-:|--:|\n| x | y |"_s
            << QStringList{u"<th align=\"center\">h1</th>"_s, u"<td align=\"right\">y</td>"_s}
            << QStringList{};
        QTest::newRow("right-to-left text kept")
            << u"שלום **עולם**"_s << QStringList{u"שלום <b>עולם</b>"_s} << QStringList{};
        QTest::newRow("tight list without paragraphs")
            << u"- a\n- b"_s << QStringList{u"<ul><li>a</li><li>b</li></ul>"_s} << QStringList{u"<p>"_s};
    }

    void richText()
    {
        QFETCH(QString, markdown);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString html = allHtml(MarkdownConverter::convert(markdown));
        for (const QString &part : present)
            QVERIFY2(html.contains(part), qPrintable(html));
        for (const QString &part : absent)
            QVERIFY2(!html.contains(part), qPrintable(html));
    }

    // What a screen reader is given: the text as a sighted reader sees it, never the markup.
    void plainText_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("expected");

        QTest::newRow("emphasis and strike")
            << u"Hello **probe** *reader* ~~old~~ ***both***"_s << u"Hello probe reader old both"_s;
        QTest::newRow("inline code") << u"Call `run()` now"_s << u"Call run() now"_s;
        QTest::newRow("code block") << u"Text\n\n```python\ncode line one\ncode line two\n```"_s
                                    << u"Text\ncode line one\ncode line two"_s;
        QTest::newRow("table rows, cells apart")
            << u"| a | b |\n|---|:-:|\n| 1 | **2** |"_s << u"a, b\n1, 2"_s;
        QTest::newRow("links show their text")
            << u"[site](https://example.org) and [bad](javascript:x) and www.example.org"_s
            << u"site and bad and www.example.org"_s;
        QTest::newRow("bullet list") << u"- one\n- *two*\n  - nested"_s << u"• one\n• two\n• nested"_s;
        QTest::newRow("ordered list from its start") << u"3. three\n4. four"_s << u"3. three\n4. four"_s;
        QTest::newRow("task list") << u"- [x] done\n- [ ] open"_s << u"• ☑ done\n• ☐ open"_s;
        QTest::newRow("headings, quotes and breaks")
            << u"# Title\n\nline\nnext\n\n> quoted"_s << u"Title\nline\nnext\nquoted"_s;
        QTest::newRow("raw HTML left out") << u"<b>x</b> y\n\n<div>\nhidden\n</div>"_s << u"x y"_s;
        QTest::newRow("all kinds in one message")
            << u"Hello **probe** reader\n\n```\ncode line one\n```\n\n| a | b |\n|---|---|"_s
            << u"Hello probe reader\ncode line one\na, b"_s;
    }

    void plainText()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, expected);
        MarkdownBlockModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &MarkdownBlockModel::plainTextChanged);
        model.setMarkdown(markdown);
        QCOMPARE(model.plainText(), expected);
        QCOMPARE(changed.size(), 1);
        QStringList byBlock;
        for (int row = 0; row < model.rowCount(); ++row)
            byBlock.append(model.index(row).data(MarkdownBlockModel::TextRole).toString());
        QCOMPARE(byBlock.join(u'\n'), expected);
    }

    void linkColour()
    {
        const QString html =
            allHtml(MarkdownConverter::convert(u"<https://e.org>"_s, QColor(0x12, 0x34, 0x56)));
        QVERIFY2(html.contains(u"<a href=\"https://e.org\" style=\"color:#123456\">"_s), qPrintable(html));
    }

    // Texts no model should choke on: each is converted without a crash, into bounded output.
    void hostileText_data()
    {
        QTest::addColumn<QString>("markdown");

        QTest::newRow("1 MB of text") << QString(u"word **bold** [l](https://e.org)\n"_s).repeated(32 * 1024);
        QTest::newRow("deeply nested lists") << QString(u"- "_s).repeated(10000) + u"deep"_s;
        QTest::newRow("deeply nested quotes") << QString(u">"_s).repeated(20000) + u" deep"_s;
        QTest::newRow("deeply nested emphasis")
            << QString(u"*_"_s).repeated(5000) + u"x"_s + QString(u"_*"_s).repeated(5000);
        QTest::newRow("nested brackets")
            << QString(u"["_s).repeated(20000) + QString(u"](x)"_s).repeated(100);
        QTest::newRow("1,000 columns") << QString(u"|c"_s).repeated(1000) + u"|\n"_s +
                                              QString(u"|-"_s).repeated(1000) + u"|\n"_s +
                                              QString(u"|v"_s).repeated(1000) + u"|\n"_s;
        QTest::newRow("many rows") << u"|a|\n|-|\n"_s + QString(u"|v|\n"_s).repeated(5000);
        QTest::newRow("many code blocks") << QString(u"```\nx\n```\n"_s).repeated(3000);
        QTest::newRow("unclosed fence at the cut") << u"```\n"_s + QString(u"code\n"_s).repeated(100000);
        QTest::newRow("replacement characters and controls")
            << QString(u"\uFFFD\u0000\u202E\u200F"_s).repeated(10000);
        QTest::newRow("surrogate pair at the cut")
            << QString(u"😀"_s).repeated(MarkdownConverter::maxSourceLength);
    }

    void hostileText()
    {
        QFETCH(QString, markdown);
        const QList<Block> blocks = MarkdownConverter::convert(markdown);
        QVERIFY(blocks.size() <= MarkdownConverter::maxBlocks);
        const QString html = allHtml(blocks);
        // Output grows with the kept text only, not with the input.
        QVERIFY2(html.size() < 40 * MarkdownConverter::maxSourceLength,
                 qPrintable(QString::number(html.size())));
        QVERIFY(html.count(u"<ul>"_s) <= MarkdownConverter::maxDepth);
        QVERIFY(html.count(u"<blockquote>"_s) <= MarkdownConverter::maxDepth);
        QVERIFY(html.count(u"<td>"_s) <=
                MarkdownConverter::maxTableColumns * MarkdownConverter::maxTableRows);
        QVERIFY(!html.contains(QChar(0)));
    }

    void cutsLongTextAtALineEnd()
    {
        const QString line = u"0123456789 abcdefghij\n"_s;
        const QList<Block> blocks = MarkdownConverter::convert(line.repeated(10000));
        QCOMPARE(blocks.size(), 1);
        const QString html = blocks.first().html;
        QVERIFY(html.endsWith(u"<p>…</p>"_s));
        QVERIFY(!html.contains(u"<br/>…"_s));
        QVERIFY(html.count(u"abcdefghij"_s) <= MarkdownConverter::maxSourceLength / line.size());
    }

    void model()
    {
        MarkdownBlockModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &MarkdownBlockModel::countChanged);
        model.setMarkdown(u"Text\n\n```js\nx()\n```"_s);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(counted.size(), 1);
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(MarkdownBlockModel::BlockTypeRole), QByteArray("blockType"));
        const QModelIndex code = model.index(1);
        QCOMPARE(code.data(MarkdownBlockModel::BlockTypeRole).toInt(), int(MarkdownBlockModel::CodeBlock));
        QCOMPARE(code.data(MarkdownBlockModel::CodeRole).toString(), u"x()"_s);
        QCOMPARE(code.data(MarkdownBlockModel::LanguageRole).toString(), u"js"_s);
        QVERIFY(model.index(0).data(MarkdownBlockModel::HtmlRole).toString().contains(u"Text"_s));

        model.setMarkdown(model.markdown());
        QCOMPARE(reset.size(), 1);
        model.setLinkColor(Qt::red);
        QCOMPARE(reset.size(), 2);
        QCOMPARE(counted.size(), 1);
    }

    // Made in QML, the text is parsed once all properties are set, and the block types are
    // there for a DelegateChooser.
    void fromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Velmoran.UI.Conversation\n"
            "MarkdownBlockModel { markdown: \"[a](https://e.org)\\n\\n    code\"; linkColor: \"#ff0000\"\n"
            "  readonly property int codeType: MarkdownBlockModel.CodeBlock }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *model = qobject_cast<MarkdownBlockModel *>(object.get());
        QVERIFY(model);
        const QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->count(), 2);
        QVERIFY(model->blocks().first().html.contains(u"color:#ff0000"_s));
        QCOMPARE(object->property("codeType").toInt(), int(MarkdownBlockModel::CodeBlock));
    }

    void opensOnlyWebAndMailLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");

        QTest::newRow("https") << u"https://example.org/x"_s << true;
        QTest::newRow("http") << u"http://example.org"_s << true;
        QTest::newRow("mailto") << u"mailto:ada@example.org"_s << true;
        QTest::newRow("upper-case scheme") << u"HTTPS://example.org"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("ftp") << u"ftp://example.org"_s << false;
        QTest::newRow("no host") << u"https:///path"_s << false;
        QTest::newRow("relative") << u"/etc/passwd"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void opensOnlyWebAndMailLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        m_links.opened.clear();
        MarkdownBlockModel model;
        QCOMPARE(model.openLink(link), opened);
        QCOMPARE(m_links.opened.size(), opened ? 1 : 0);
    }
};

QTEST_MAIN(TestMarkdown)
#include "tst_markdown.moc"
