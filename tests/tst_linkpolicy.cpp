// The one link policy: which links from chat texts, chat buttons and the service may reach the
// browser or the mail program, and that only those are handed to the desktop.
#include "linkpolicy.h"
#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Source = LinkPolicy::Source;

Q_DECLARE_METATYPE(LinkPolicy::Source)

class TestLinkPolicy : public QObject
{
    Q_OBJECT

private:
    // The links handed to the desktop, instead of opened.
    TestSupport::OpenedUrls m_links{
        {u"http"_s, u"https"_s, u"mailto"_s, u"file"_s, u"javascript"_s, u"ftp"_s, u"smb"_s, u"velmoran"_s}};

private Q_SLOTS:
    // Each link against the three sources, in production and in development.
    void decidesBySource_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("development");
        // Whether a Markdown link, a chat button and a service link may open it.
        QTest::addColumn<bool>("markdown");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("service");

        QTest::newRow("https") << u"https://example.com/a?b=c"_s << false << true << true << true;
        QTest::newRow("https in development") << u"https://example.com/a"_s << true << true << true << true;
        QTest::newRow("upper-case scheme") << u"HTTPS://example.com"_s << false << true << true << true;
        QTest::newRow("http elsewhere") << u"http://example.com/x"_s << false << true << false << false;
        QTest::newRow("http elsewhere in development")
            << u"http://example.com/x"_s << true << true << false << false;
        QTest::newRow("http on loopback in production")
            << u"http://127.0.0.1/x"_s << false << true << false << false;
        QTest::newRow("http on loopback in development")
            << u"http://127.0.0.1:8931/x"_s << true << true << true << true;
        QTest::newRow("http on localhost in development")
            << u"http://localhost/x"_s << true << true << true << true;
        QTest::newRow("http on IPv6 loopback in development")
            << u"http://[::1]/x"_s << true << true << true << true;
        QTest::newRow("mailto") << u"mailto:ada@example.org"_s << false << true << false << false;
        QTest::newRow("mailto without recipient") << u"mailto:"_s << false << false << false << false;
        QTest::newRow("https without host") << u"https:relative"_s << true << false << false << false;
        QTest::newRow("https with empty host") << u"https:///path"_s << true << false << false << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << true << false << false << false;
        QTest::newRow("smb") << u"smb://host/share"_s << true << false << false << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << true << false << false << false;
        QTest::newRow("ftp") << u"ftp://example.com"_s << true << false << false << false;
        QTest::newRow("custom scheme") << u"velmoran://x?code=1"_s << true << false << false << false;
        QTest::newRow("relative") << u"/etc/passwd"_s << true << false << false << false;
        QTest::newRow("not a URL") << u"https://exa mple.com"_s << false << false << false << false;
        QTest::newRow("empty") << QString() << true << false << false << false;
    }

    void decidesBySource()
    {
        QFETCH(QString, link);
        QFETCH(bool, development);
        QFETCH(bool, markdown);
        QFETCH(bool, button);
        QFETCH(bool, service);
        const QUrl url(link, QUrl::StrictMode);
        QCOMPARE(LinkPolicy::isOpenable(url, Source::Markdown, development), markdown);
        QCOMPARE(LinkPolicy::isOpenable(url, Source::ChatButton, development), button);
        QCOMPARE(LinkPolicy::isOpenable(url, Source::Service, development), service);
    }

    // Opening hands exactly the openable links to the desktop, unchanged.
    void opensOnlyWhatItAllows_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("markdown mail") << Source::Markdown << u"mailto:ada@example.org"_s << true;
        QTest::newRow("button mail") << Source::ChatButton << u"mailto:ada@example.org"_s << false;
        QTest::newRow("service download") << Source::Service << u"https://example.com/v2.deb"_s << true;
        QTest::newRow("service file") << Source::Service << u"file:///etc/passwd"_s << false;
        QTest::newRow("button https") << Source::ChatButton << u"https://example.com/a?b=1#c"_s << true;
    }

    void opensOnlyWhatItAllows()
    {
        QFETCH(Source, source);
        QFETCH(QString, link);
        QFETCH(bool, opened);
        m_links.opened.clear();
        const QUrl url(link, QUrl::StrictMode);
        QCOMPARE(LinkPolicy::open(url, source, false), opened);
        QCOMPARE(m_links.opened, opened ? QList<QUrl>{url} : QList<QUrl>{});
    }
};

QTEST_MAIN(TestLinkPolicy)
#include "tst_linkpolicy.moc"
