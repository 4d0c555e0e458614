// The account and settings screens in a real window: the sign-in screen's two states, the
// copied sign-in link and "Cancel"; the hidden environment switch; the wallet's amounts in the
// interface language's number style; the invite page's free and used codes and the clipboard;
// the settings menus, a live switch to German and the dark theme on a light system.
#include "agentsmanager.h"
#include "appstate.h"
#include "clipboard.h"
#include "environmentswitch.h"
#include "invitecodelistmodel.h"
#include "secretvault.h"
#include "testsupport.h"
#include "translations.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include "qmlplugins.h"

// The HTTP requests answered while it exists, as the network layer logs them.
class HttpLog
{
public:
    // Clears lines left by an earlier log, turns on the debug output of the velmoran.http category
    // and chains the handler, so messages of other categories still reach the previous handler.
    HttpLog()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("velmoran.http.debug=true"));
        s_previous = qInstallMessageHandler(&HttpLog::record);
    }
    // Restores the handler and the filter rules as they were before; the lines and the previous
    // handler are static and shared by every instance.
    ~HttpLog()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    // Whether a request of `path` was answered (or failed): the layer logs a line when it sends
    // a request and another when the request ends.
    bool answered(const QString &path) const
    {
        // Matching is by substring, so lines of any request whose path contains `path` count as
        // well; two lines mean the send and the end.
        return std::count_if(s_lines.cbegin(), s_lines.cend(),
                             [&path](const QString &line) { return line.contains(path); }) >= 2;
    }

private:
    // Static because a QtMessageHandler is a plain function pointer, which can reach only static
    // members.
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "velmoran.http") == 0)
            s_lines.append(message);
        else
            s_previous(type, context, message);
    }

    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

class TestAccountScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;
    // The URLs the program asks the desktop to open.
    TestSupport::OpenedUrls m_urls{{QStringLiteral("http"), QStringLiteral("https")}};
    // Rebuilt by show() for each test and dropped by cleanup(), in the order translations, engine,
    // state.
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<Translations> m_translations;
    // Owned by the engine; it is no longer valid once the engine is reset.
    QQuickWindow *m_window = nullptr;
    // Exit statuses recorded by the replacement exitProgram set in initTestCase.
    QList<int> m_exits;

    // The signed-in user; id 7 matches the user_id of the seeded invite codes, and the
    // five-decimal balance shows the wallet's rounding to four places.
    static User ada()
    {
        User user;
        user.id = 7;
        user.email = QStringLiteral("ada@example.com");
        user.balance = Decimal::fromString(QStringLiteral("1234.56789"));
        user.points = Decimal::fromString(QStringLiteral("1000"));
        user.accessToken = QStringLiteral("dev-token-ada");
        return user;
    }

    // A fresh state (of the given environment, with the user signed in when given) and a window
    // showing one screen of `module`.
    bool show(const QString &module, const QString &screen, bool production = false,
              std::optional<User> user = std::nullopt)
    {
        // Translations refer to the state and the engine, so they go first, then the engine with
        // its window, then the state, all before TestSupport::isolate runs for the requested
        // environment.
        m_translations.reset();
        m_engine.reset();
        m_state.reset();
        TestSupport::isolate(production);
        m_state = std::make_unique<AppState>(production);
        // The user is set before the engine loads, so the screen is signed in from its first
        // frame.
        if (user)
            m_state->updateUser(*user);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_translations = std::make_unique<Translations>(m_state.get(), m_engine.get());
        // For module "Velmoran.UI.SignIn" and screen "LoginView" this imports that module and
        // fills a 1056 by 640 window with a LoginView; the window's locale follows
        // AppState.localeIdentifier, so number formats change with the language.
        const QString qml =
            QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nimport Velmoran.App\n"
                           "import %1\n"
                           "ApplicationWindow { width: 1056; height: 640; visible: true\n"
                           "  locale: Qt.locale(AppState.localeIdentifier)\n"
                           "  %2 { anchors.fill: parent } }")
                .arg(module, screen);
        // Modules are looked up under qrc:/, where the program's QML modules are embedded.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->loadData(qml.toUtf8());
        // A QML error leaves no root object, and the caller's QVERIFY then fails.
        if (m_engine->rootObjects().isEmpty())
            return false;
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        // Waits until the window is exposed, so clicks land on a rendered scene.
        return m_window && QTest::qWaitForWindowExposed(m_window);
    }

    // Every item of the window's visual tree (delegates of repeaters have no QObject parent, so
    // they are found through their visual parents).
    QList<QQuickItem *> allItems() const
    {
        // Breadth first over the visual children (childItems), not the QObject children.
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending = {m_window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            found.append(next);
            pending.append(next->childItems());
        }
        return found;
    }

    QList<QQuickItem *> items(const QString &name) const
    {
        QList<QQuickItem *> named;
        for (QQuickItem *candidate : allItems()) {
            if (candidate->objectName() == name)
                named.append(candidate);
        }
        return named;
    }

    QQuickItem *item(const QString &name) const
    {
        const QList<QQuickItem *> named = items(name);
        // With several matches the first in breadth-first order is returned; null when there is
        // none.
        return named.isEmpty() ? nullptr : named.first();
    }

    // Accepts null, so a missing item reads as not shown.
    static bool shown(const QQuickItem *item) { return item && item->isVisible(); }

    // QVERIFY here returns from this helper only: the failure is recorded but the calling test
    // goes on.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        // Clicks the centre in scene coordinates, so the click reaches whichever item is topmost
        // at that point.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // The texts of every visible text item of the window.
    QStringList visibleTexts() const
    {
        QStringList texts;
        for (QQuickItem *candidate : allItems()) {
            const QString text = candidate->property("text").toString();
            // Only items inheriting QQuickText count, which includes the labels inside buttons;
            // isVisible is false when the item or any ancestor is hidden, and empty texts are
            // skipped.
            if (candidate->inherits("QQuickText") && candidate->isVisible() && !text.isEmpty())
                texts << text;
        }
        return texts;
    }

    static QString menuItemText(QObject *menu, int index)
    {
        QQuickItem *menuItem = nullptr;
        // itemAt is invoked through the meta-object on the QML menu; an index with no item leaves
        // menuItem null and gives an empty text.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, menuItem), Q_ARG(int, index));
        return menuItem ? menuItem->property("text").toString() : QString();
    }

    static QStringList menuTexts(QObject *menu)
    {
        QStringList texts;
        // count is read from the menu again on each pass.
        for (int i = 0; i < menu->property("count").toInt(); ++i)
            texts << menuItemText(menu, i);
        return texts;
    }

    // Opens the menu of a settings row with the mouse and picks the item at `index`.
    void choose(const QString &rowName, int index)
    {
        // The row must hold descendants named "menuButton" and "menu"; findChild searches the
        // QObject children recursively.
        QQuickItem *row = item(rowName);
        QVERIFY(row);
        auto *button = row->findChild<QQuickItem *>(QStringLiteral("menuButton"));
        auto *menu = row->findChild<QObject *>(QStringLiteral("menu"));
        QVERIFY(button && menu);
        click(button);
        // The menu opens asynchronously, so this waits for opened before looking up the item.
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *menuItem = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, menuItem), Q_ARG(int, index));
        QVERIFY(menuItem);
        click(menuItem);
        // Waits until the menu has closed, so the chosen value is applied before the caller checks
        // it.
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    // Empty when there is no toast.
    QString toastText() const { return m_state->toastMessage() ? m_state->toastMessage()->text : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        // The vault is loaded once for all tests.
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
        // Replaces ending the program with a recorder, so the environment switch can run without
        // ending the test process.
        EnvironmentSwitch::exitProgram = [this](int status) { m_exits.append(status); };
    }

    void cleanup()
    {
        // Same order as in show(); opened URLs and exit statuses are cleared so each test counts
        // from zero.
        m_translations.reset();
        m_engine.reset();
        m_state.reset();
        m_urls.opened.clear();
        m_exits.clear();
    }

    void signInScreenStatesAndCancel()
    {
        // The default, non-production environment shows the dev badge.
        QVERIFY(show(QStringLiteral("Velmoran.UI.SignIn"), QStringLiteral("LoginView")));
        QVERIFY(shown(item(QStringLiteral("signInButton"))));
        QVERIFY(!shown(item(QStringLiteral("cancelSignInButton"))));
        QVERIFY(!shown(item(QStringLiteral("signInBusy"))));
        QVERIFY(shown(item(QStringLiteral("devBadge"))));

        // Signing in opens exactly one URL and switches the screen to its busy state, with Cancel
        // in place of the sign-in button.
        click(item(QStringLiteral("signInButton")));
        QTRY_VERIFY(m_state->signInPending());
        QCOMPARE(m_urls.opened.size(), 1);
        QTRY_VERIFY(shown(item(QStringLiteral("signInBusy"))));
        QVERIFY(shown(item(QStringLiteral("cancelSignInButton"))));
        QVERIFY(!shown(item(QStringLiteral("signInButton"))));

        // The link for a browser elsewhere: exactly the URL the browser was sent to.
        click(item(QStringLiteral("copySignInLinkButton")));
        // The clipboard must hold the fully encoded form of the URL the desktop was asked to open,
        // which is also the string the state reports.
        QCOMPARE(Clipboard().text(), m_urls.opened.first().toString(QUrl::FullyEncoded));
        QCOMPARE(Clipboard().text(), m_state->signInURL());
        QCOMPARE(toastText(), QStringLiteral("Sign-in link copied"));

        // The state value of the request about to be cancelled, kept to replay a late browser
        // answer for it.
        const QString pendingState = m_state->webSignInAuthReq()->state;
        click(item(QStringLiteral("cancelSignInButton")));
        QTRY_VERIFY(shown(item(QStringLiteral("signInButton"))));
        QVERIFY(!m_state->signInPending());

        // The browser answers after all: nobody is signed in and no code is exchanged. The answer
        // to the next sign-in, given after it, is the only exchange the service sees.
        m_service->clearReceived();
        m_state->handleCallbackURL(
            QUrl(QStringLiteral("velmoran://dev.velmoran.app?state=%1&code=abc").arg(pendingState)));
        click(item(QStringLiteral("signInButton")));
        QTRY_VERIFY(m_state->signInPending());
        m_state->handleCallbackURL(QUrl(QStringLiteral("velmoran://dev.velmoran.app?state=%1&code=probe")
                                            .arg(m_state->webSignInAuthReq()->state)));
        QTRY_VERIFY(!m_state->signInPending());
        const QList<DevRequest> exchanges =
            m_service->receivedOn(QStringLiteral("/api/v1/session/oauth2/token"));
        // One exchange only, carrying "probe"; the late answer with "abc" made none.
        QCOMPARE(exchanges.size(), 1);
        QCOMPARE(QString::fromStdString(exchanges.first().json().value("code", "")), QStringLiteral("probe"));
        QVERIFY(!m_state->signedIn());
    }

    void noDevBadgeInProduction()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.SignIn"), QStringLiteral("LoginView"), true));
        QVERIFY(item(QStringLiteral("signInButton")));
        QVERIFY(!shown(item(QStringLiteral("devBadge"))));
    }

    // Started in production; seven clicks on the mark store nothing and exit nothing, the eighth
    // stores "Dev" as the environment and calls exitProgram with status 0.
    void eighthClickOnTheMarkSwitchesEnvironment()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.SignIn"), QStringLiteral("LoginView"), true));
        QQuickItem *mark = item(QStringLiteral("productMark"));
        for (int i = 0; i < 7; ++i)
            click(mark);
        QVERIFY(m_exits.isEmpty());
        QCOMPARE(QSettings().value(QStringLiteral("environment")), QVariant());
        click(mark);
        QCOMPARE(m_exits, QList<int>{0});
        QCOMPARE(QSettings().value(QStringLiteral("environment")).toString(), QStringLiteral("Dev"));
    }

    void walletFormatsAmountsInTheLanguage()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.Account"), QStringLiteral("WalletView")));
        const auto amounts = items(QStringLiteral("amount"));
        // Two items named "amount": the balance first, the points second.
        QCOMPARE(amounts.size(), 2);
        // Without a user the amount is empty, not zero.
        QCOMPARE(amounts.at(0)->property("text").toString(), QString());
        m_state->updateUser(ada());
        // English style with four decimals: 1234.56789 rounds to 1,234.5679 and 1000 is padded to
        // 1,000.0000.
        QCOMPARE(amounts.at(0)->property("text").toString(), QStringLiteral("1,234.5679"));
        QCOMPARE(amounts.at(1)->property("text").toString(), QStringLiteral("1,000.0000"));
        QVERIFY(visibleTexts().contains(QStringLiteral("USD")));
        QVERIFY(visibleTexts().contains(QStringLiteral("Transaction history")));

        m_state->setLanguage(AppEnums::Language::German);
        // German swaps the separators; it takes effect with no event processing, through the
        // window's locale binding.
        QCOMPARE(amounts.at(0)->property("text").toString(), QStringLiteral("1.234,5679"));
        QCOMPARE(amounts.at(1)->property("text").toString(), QStringLiteral("1.000,0000"));
        QVERIFY(visibleTexts().contains(QStringLiteral("Transaktionsverlauf")));

        // The history and usage links answer clicks without any effect.
        const auto before = m_state->tab();
        const QStringList links = {QStringLiteral("Zahlungsverlauf"), QStringLiteral("Nutzung anzeigen"),
                                   QStringLiteral("Transaktionsverlauf")};
        // Searches QObject children here, not allItems(); the links are found by their German
        // texts, as the language is now German.
        for (QQuickItem *candidate : m_window->findChildren<QQuickItem *>()) {
            if (candidate->inherits("QQuickAbstractButton") &&
                links.contains(candidate->property("text").toString()))
                click(candidate);
        }
        QCOMPARE(m_state->tab(), before);
        QVERIFY(m_urls.opened.isEmpty());
        QVERIFY(!m_state->toastMessage());
    }

    void inviteCodesFreeUsedAndCopied()
    {
        // Three codes of user 7: invite_user_id 0 is checked below as free and 42 as used; the
        // third holds markup to check that it shows as plain text.
        m_service->state()["invite_codes"] =
            nlohmann::json::parse("[{\"user_id\":7,\"code\":\"FREE-0001\",\"invite_user_id\":0},"
                                  "{\"user_id\":7,\"code\":\"USED-0042\",\"invite_user_id\":42},"
                                  "{\"user_id\":7,\"code\":\"<b>bold</b>\",\"invite_user_id\":0}]");
        QVERIFY(show(QStringLiteral("Velmoran.UI.Account"), QStringLiteral("InviteView"), false, ada()));
        auto *model = item(QStringLiteral("inviteView"))->findChild<InviteCodeListModel *>();
        QVERIFY(model);
        // Checks the model's signals and invariants while its rows arrive, and reports breaches as
        // QtTest failures.
        const QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Right after show() the request is still under way, so the loading indicator is visible.
        QVERIFY(shown(item(QStringLiteral("inviteCodesLoading"))));
        QTRY_COMPARE(items(QStringLiteral("inviteCode")).size(), 3);
        QVERIFY(!shown(item(QStringLiteral("inviteCodesLoading"))));

        const auto codes = items(QStringLiteral("inviteCode"));
        const auto copyButtons = items(QStringLiteral("copyInviteCode"));
        QCOMPARE(codes.at(0)->property("text").toString(), QStringLiteral("FREE-0001"));
        QCOMPARE(codes.at(1)->property("text").toString(), QStringLiteral("USED-0042"));
        QCOMPARE(codes.at(2)->property("text").toString(), QStringLiteral("<b>bold</b>"));
        // PlainText keeps the markup from being rendered.
        QCOMPARE(codes.at(2)->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(!codes.at(0)->property("font").value<QFont>().strikeOut());
        // A used code is struck out, drawn in another colour and has no copy button, while both
        // free codes keep theirs.
        QVERIFY(codes.at(1)->property("font").value<QFont>().strikeOut());
        QVERIFY(codes.at(0)->property("color").value<QColor>() !=
                codes.at(1)->property("color").value<QColor>());
        QVERIFY(shown(copyButtons.at(0)));
        QVERIFY(!shown(copyButtons.at(1)));
        QVERIFY(shown(copyButtons.at(2)));

        click(copyButtons.at(0));
        QCOMPARE(Clipboard().text(), QStringLiteral("FREE-0001"));
        QCOMPARE(toastText(), QStringLiteral("Copied"));
        QVERIFY(!m_state->toastMessage()->isError);

        // The toast is in the language current at the time of the copy; English is set back before
        // the test ends.
        m_state->setLanguage(AppEnums::Language::Japanese);
        click(copyButtons.at(2));
        QCOMPARE(Clipboard().text(), QStringLiteral("<b>bold</b>"));
        QCOMPARE(toastText(), QStringLiteral("コピーしました"));
        m_state->setLanguage(AppEnums::Language::English);
    }

    void failedInviteRequestKeepsTheBusyIndicator()
    {
        // The invite-codes request is answered with DevService's Garbage setting; the log is
        // created before show() so the request's lines are captured.
        m_service->setFault(QStringLiteral("/v1/user/invite_codes"), DevService::Fault::Garbage);
        HttpLog http;
        QVERIFY(show(QStringLiteral("Velmoran.UI.Account"), QStringLiteral("InviteView"), false, ada()));
        // The answer is read and handled in one go once it has arrived.
        QTRY_VERIFY(http.answered("/v1/user/invite_codes"));
        // Cleared once the answer is in, so later requests get normal answers.
        m_service->clearFaults();
        // After an answer that can't be used the indicator stays, no code is listed and no toast
        // appears.
        QVERIFY(shown(item(QStringLiteral("inviteCodesLoading"))));
        QVERIFY(items(QStringLiteral("inviteCode")).isEmpty());
        QVERIFY(!m_state->toastMessage());
    }

    void settingsMenusListTheChoices()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.Settings"), QStringLiteral("SettingsView")));
        auto *themeButton =
            item(QStringLiteral("themeRow"))->findChild<QQuickItem *>(QStringLiteral("menuButton"));
        auto *languageButton =
            item(QStringLiteral("languageRow"))->findChild<QQuickItem *>(QStringLiteral("menuButton"));
        // With fresh settings the theme reads "System" and the language "English".
        QCOMPARE(themeButton->property("text").toString(), QStringLiteral("System"));
        QCOMPARE(languageButton->property("text").toString(), QStringLiteral("English"));

        auto *themeMenu = item(QStringLiteral("themeRow"))->findChild<QObject *>(QStringLiteral("menu"));
        // Menu order System, Dark, Light: darkThemeOnALightSystemAndBack picks index 1 for Dark
        // and 0 for System.
        QCOMPARE(menuTexts(themeMenu), (QStringList{"System", "Dark", "Light"}));

        auto *languageMenu =
            item(QStringLiteral("languageRow"))->findChild<QObject *>(QStringLiteral("menu"));
        const QStringList languages = menuTexts(languageMenu);
        // Ten languages, each given in its own name with the English name in brackets; index 2 is
        // German, which switchingToGermanTranslatesEverythingAtOnce picks.
        QCOMPARE(languages.size(), 10);
        QCOMPARE(languages.first(), QStringLiteral("English (English)"));
        QCOMPARE(languages.at(2), QStringLiteral("Deutsch (German)"));
        QCOMPARE(languages.at(3), QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940 (Hindi)"));
        QCOMPARE(languages.last(), QStringLiteral("Ti\u1EBFng Vi\u1EC7t (Vietnamese)"));

        QCOMPARE(item(QStringLiteral("version"))->property("text").toString(), QStringLiteral("1.0.0"));

        // The current value again: nothing is stored, nothing notified.
        QSignalSpy languageChanged(m_state.get(), &AppState::languageChanged);
        // Index 0 is English, the current language, so picking it must emit no languageChanged and
        // write no language preference.
        choose(QStringLiteral("languageRow"), 0);
        QCOMPARE(languageChanged.size(), 0);
        QVERIFY(!QSettings().contains(m_state->preferenceKey(QStringLiteral("language"))));
    }

    // "Isolate agents" is on where the trial sandbox works and asks before it turns off; where
    // the trial fails, the switch is off and out of reach and the notice gives the reason.
    void isolationSettingAndFallbackNotice()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.Settings"), QStringLiteral("SettingsView")));
        AgentSandbox *sandbox = m_state->runs()->sandbox();
        // The sandbox's trial starts by itself; this waits up to 20 seconds for it to finish.
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->tried(), 20000);
        QVERIFY(sandbox->available() && sandbox->enabled());
        auto *toggle =
            item(QStringLiteral("isolationRow"))->findChild<QQuickItem *>(QStringLiteral("switch"));
        auto *confirmation = m_window->findChild<QObject *>(QStringLiteral("isolationConfirmation"));
        QVERIFY(toggle && confirmation);
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(!shown(item(QStringLiteral("isolationNotice"))));

        // Turning it off waits for the confirmation; cancelled, it stays on.
        click(toggle);
        QTRY_VERIFY(confirmation->property("opened").toBool());
        // While the confirmation is open the switch still reads on and the sandbox stays enabled.
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(sandbox->enabled());
        click(confirmation->findChild<QQuickItem *>(QStringLiteral("alertCancel")));
        QTRY_VERIFY(!confirmation->property("visible").toBool());
        QVERIFY(sandbox->enabled() && toggle->property("checked").toBool());

        click(toggle);
        QTRY_VERIFY(confirmation->property("opened").toBool());
        click(confirmation->findChild<QQuickItem *>(QStringLiteral("alertAccept")));
        QTRY_VERIFY(!sandbox->enabled());
        QVERIFY(!toggle->property("checked").toBool());
        // The off state is stored in the settings under "isolateAgents".
        QVERIFY(!QSettings().value(QStringLiteral("isolateAgents")).toBool());
        // Turning it on again needs no confirmation.
        click(toggle);
        QTRY_VERIFY(sandbox->enabled());
        QVERIFY(!confirmation->property("visible").toBool());

        // A script that prints a permission error and exits with 1 becomes the sandbox program; it
        // is made readable and executable by its owner only.
        QTemporaryDir bin;
        const QString refusing = bin.filePath(QStringLiteral("bwrap"));
        QFile script(refusing);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho 'bwrap: setting up uid map: Permission denied' >&2\nexit 1\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        sandbox->setProgram(refusing);
        // Until the trial answers, the switch shows the setting and can change it.
        QTRY_VERIFY(toggle->isEnabled() && toggle->property("checked").toBool());
        QVERIFY(!shown(item(QStringLiteral("isolationNotice"))));
        // The new program is only tried once a trial is started; the notice then gives a fixed
        // text followed by the program's error output.
        sandbox->startTrial();
        QTRY_VERIFY_WITH_TIMEOUT(shown(item(QStringLiteral("isolationNotice"))), 20000);
        QCOMPARE(item(QStringLiteral("isolationNotice"))->property("text").toString(),
                 QStringLiteral("Agents run without isolation on this system: "
                                "bwrap: setting up uid map: Permission denied"));
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(!toggle->isEnabled());
        // The default program name is set back so later trials use it.
        sandbox->setProgram(QStringLiteral("bwrap"));

        // Where the agents' own network cannot be made, isolation stays on and the notice says
        // that isolated agents share this computer's network.
        QFile stack(bin.filePath(QStringLiteral("pasta")));
        QVERIFY(stack.open(QIODevice::WriteOnly));
        stack.write("#!/bin/sh\necho 'Failed to open tun socket in namespace' >&2\nexit 1\n");
        stack.close();
        stack.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        // A second script that fails the same way takes the place of the network stack, while the
        // sandbox program itself works again.
        sandbox->setNetworkStack(stack.fileName());
        sandbox->startTrial();
        QTRY_COMPARE_WITH_TIMEOUT(item(QStringLiteral("isolationNotice"))->property("text").toString(),
                                  QStringLiteral("Isolated agents share this computer's network: "
                                                 "Failed to open tun socket in namespace"),
                                  20000);
        QVERIFY(shown(item(QStringLiteral("isolationNotice"))));
        // Only the network part failed, so the switch stays enabled and on.
        QVERIFY(toggle->isEnabled() && toggle->property("checked").toBool());
        // Defaults set back, and a last trial awaited, so no trial is running when the test ends.
        sandbox->setNetworkStack(QStringLiteral("pasta"));
        sandbox->startTrial();
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->tried(), 20000);
    }

    void switchingToGermanTranslatesEverythingAtOnce()
    {
        QVERIFY(show(QStringLiteral("Velmoran.UI.Settings"), QStringLiteral("SettingsView")));
        const QStringList english = visibleTexts();
        for (const char *text : {"Settings", "Theme", "System", "Language", "English", "Version", "1.0.0"})
            QVERIFY2(english.contains(QLatin1String(text)), text);
        // Index 2 of the language menu is German.
        choose(QStringLiteral("languageRow"), 2);
        QCOMPARE(m_state->language(), AppEnums::Language::German);
        const QStringList german = visibleTexts();
        // Same count, so no text appeared or disappeared in the switch.
        QCOMPARE(german.size(), english.size());
        // Every text changed at once, but for the words German shares with English.
        const QStringList sameInGerman{"1.0.0", "System", "Version"};
        for (const QString &text : english)
            QVERIFY2(sameInGerman.contains(text) || !german.contains(text), qPrintable(text));
        for (const char *text : {"Einstellungen", "Design", "Sprache", "Deutsch"})
            QVERIFY2(german.contains(QLatin1String(text)), text);

        // The next start is in German.
        AppState nextStart(false);
        QCOMPARE(nextStart.language(), AppEnums::Language::German);
    }

    void darkThemeOnALightSystemAndBack()
    {
        // A white palette makes the system look light, so the System theme gives a light page.
        QGuiApplication::setPalette(QPalette(Qt::white));
        QVERIFY(show(QStringLiteral("Velmoran.UI.Settings"), QStringLiteral("SettingsView")));
        QQuickItem *page = item(QStringLiteral("settingsView"));
        auto background = [page] { return page->property("color").value<QColor>(); };
        // lightnessF runs from 0 to 1; above 0.5 counts as light, below as dark.
        QVERIFY(background().lightnessF() > 0.5);

        choose(QStringLiteral("themeRow"), 1);
        QCOMPARE(m_state->theme(), AppEnums::Theme::Dark);
        QVERIFY(background().lightnessF() < 0.5);
        QCOMPARE(item(QStringLiteral("themeRow"))
                     ->findChild<QQuickItem *>(QStringLiteral("menuButton"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Dark"));

        // Back on System, the page follows the light palette again.
        choose(QStringLiteral("themeRow"), 0);
        QCOMPARE(m_state->theme(), AppEnums::Theme::System);
        QVERIFY(background().lightnessF() > 0.5);
    }
};

QTEST_MAIN(TestAccountScreens)
#include "tst_ui_account.moc"
