// The application state: preference keys per environment, the stored user, language and
// theme, notifications, the text form, the web console links and the start-up bootstrap
// against the stand-in service.
#include "appstate.h"
#include "environment.h"
#include "helpers.h"
#include "runtimemessage.h"
#include "secretvault.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QSettings>

static User sampleUser()
{
    auto decoded = Json::decode<User>(
        R"({"id":7,"email":"ada@example.com","language":"en","balance":12.345,"level":3,"points":0.1,)"
        R"("access_token":"tok-ada"})",
        Json::KeyStyle::FromSnakeCase);
    return decoded.value();
}

class TestAppState : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;
    // Schemes that must never reach the browser are recorded too, should they be opened.
    TestSupport::OpenedUrls m_urls{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                    QStringLiteral("smb"), QStringLiteral("javascript"),
                                    QStringLiteral("velmoran")}};

    // Writes a preference straight to storage and syncs it, so an AppState built afterwards reads
    // the value from settings as it would after a restart.
    static void writeRaw(const QString &key, const QVariant &value)
    {
        QSettings settings;
        settings.setValue(key, value);
        settings.sync();
    }

private Q_SLOTS:
    // Runs once for the whole case. The service starts before any AppState exists, and the runtime
    // version is pinned low. The vault load is awaited because, until the key is loaded,
    // updateUser keeps the user only in memory (see keyArrivingLateSavesAndRefreshesTheUser), and
    // the tests that round-trip a user rely on it being written.
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        // The installed runtime is never older than this: the bootstrap tests start no installation.
        m_service->state()["bootstrap"]["runtime_version"] = "0.0.0";
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
    }

    // Runs before each test. It wipes every preference, the service's log of received requests,
    // any injected faults and the list of opened links, so counts such as received().size() == 1
    // start from zero in every test.
    void init()
    {
        QSettings().clear();
        m_service->clearReceived();
        m_service->clearFaults();
        m_urls.opened.clear();
    }

    void initialState()
    {
        // With nothing stored, a development state is signed out with English, System theme and
        // the Console tab, and description() prints them in this fixed indented layout.
        AppState state(false);
        QVERIFY(!state.user());
        QCOMPARE(state.language(), AppEnums::Language::English);
        QCOMPARE(state.theme(), AppEnums::Theme::System);
        QCOMPARE(state.tab(), AppEnums::Tab::Console);
        QVERIFY(!state.latestVersion());
        QVERIFY(!state.toastMessage());
        QCOMPARE(state.description(), QStringLiteral("\nUser:\n    No user\nLanguage:\n    English\nTheme:\n"
                                                     "    System\nTab:\n    console\n"));
    }

    // Only the exact string "Dev" selects development. An absent value and any other spelling,
    // lower case included, count as production.
    void environmentRule_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("isPro");
        QTest::newRow("missing") << QVariant() << true;
        QTest::newRow("Dev") << QVariant(QStringLiteral("Dev")) << false;
        QTest::newRow("dev in lower case is production") << QVariant(QStringLiteral("dev")) << true;
        QTest::newRow("Pro") << QVariant(QStringLiteral("Pro")) << true;
    }

    void environmentRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, isPro);
        // The row for a missing value writes nothing, leaving the settings that init cleared.
        if (stored.isValid())
            writeRaw(QStringLiteral("environment"), stored);
        // Environment keeps its decision once made. Resetting before the check makes it read the
        // stored value again, and resetting afterwards keeps this row's choice out of later tests.
        Environment::resetForTesting();
        QCOMPARE(Environment::isPro(), isPro);
        // The data directory ends differently per environment, with an extra suffix in
        // development.
        QVERIFY(Environment::dataDirectory().endsWith(isPro ? "/Velmoran" : "/Velmoran-Dev"));
        Environment::resetForTesting();
    }

    // Each environment keeps its own user, language and theme under its own keys.
    void preferenceKeysPerEnvironment()
    {
        // Development reads the unprefixed keys and production reads keys with a "pro_" prefix.
        // Writing language and theme unprefixed, and only the language with the prefix, lets each
        // instance show which set it reads.
        writeRaw(QStringLiteral("language"), QStringLiteral("German"));
        writeRaw(QStringLiteral("theme"), QStringLiteral("Dark"));
        writeRaw(QStringLiteral("pro_language"), QStringLiteral("Korean"));
        {
            // The inner scope destroys the development state before the production one is built,
            // so only one instance exists at a time.
            AppState development(false);
            development.updateUser(sampleUser());
            QCOMPARE(development.language(), AppEnums::Language::German);
            QCOMPARE(development.theme(), AppEnums::Theme::Dark);
        }
        AppState production(true);
        // The user that development stored under its own key is not visible to production.
        QVERIFY(!production.user());
        QCOMPARE(production.language(), AppEnums::Language::Korean);
        // No pro_theme is stored, so production falls back to System even though the development
        // theme is Dark.
        QCOMPARE(production.theme(), AppEnums::Theme::System);
        production.setTheme(AppEnums::Theme::Light);
        // The write from production touches only pro_theme; the unprefixed theme key still holds
        // Dark.
        QCOMPARE(QSettings().value(QStringLiteral("pro_theme")).toString(), QStringLiteral("Light"));
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toString(), QStringLiteral("Dark"));
    }

    void userRoundTrip()
    {
        // One instance saves the user and a fresh one reads it back, as after a restart.
        const User user = sampleUser();
        {
            AppState state(false);
            state.updateUser(user);
        }
        AppState restored(false);
        QVERIFY(restored.user());
        const User back = *restored.user();
        QCOMPARE(back.id, 7);
        QCOMPARE(back.email, QStringLiteral("ada@example.com"));
        QCOMPARE(back.language, QStringLiteral("en"));
        // Balance and points are compared as text, so any rounding on the way through storage
        // would show here.
        QCOMPARE(back.balance.toString(), QStringLiteral("12.345"));
        QCOMPARE(back.level, 3);
        QCOMPARE(back.points.toString(), QStringLiteral("0.1"));
        QCOMPARE(back.accessToken, QStringLiteral("tok-ada"));
        // The stored JSON uses the struct's field names, so the token appears as accessToken
        // rather than the service's snake_case access_token.
        const auto stored = Json::parse(QSettings().value(QStringLiteral("user")).toByteArray());
        QVERIFY(stored.ok());
        for (const char *key : {"id", "email", "language", "balance", "level", "points", "accessToken"})
            QVERIFY2(stored.value().contains(key), key);

        // clearUser removes the settings key as well as the in-memory user.
        restored.clearUser();
        QVERIFY(!restored.user());
        QVERIFY(!QSettings().contains(QStringLiteral("user")));
    }

    void unreadableStoredUser_data()
    {
        // The rows cover bytes that are not JSON, an empty value, JSON missing required fields,
        // and a required number given as null.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray("\x01\xff\xfe not json", 14);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("missing field") << QByteArray(R"({"id":1,"email":"a"})");
        QTest::newRow("null balance")
            << QByteArray(R"({"id":1,"email":"a","language":"en","balance":null,"level":1,"points":1})");
    }

    // An unreadable stored user leaves the state signed out. The stored bytes stay exactly as they
    // were and are neither cleared nor rewritten.
    void unreadableStoredUser()
    {
        QFETCH(QByteArray, bytes);
        writeRaw(QStringLiteral("user"), bytes);
        AppState state(false);
        QVERIFY(!state.user());
        QCOMPARE(QSettings().value(QStringLiteral("user")).toByteArray(), bytes);
    }

    void unknownLanguageAndTheme()
    {
        // Stored names are matched exactly. An unknown language and a theme in the wrong case both
        // fall back to the defaults, English and System.
        writeRaw(QStringLiteral("language"), QStringLiteral("Klingon"));
        writeRaw(QStringLiteral("theme"), QStringLiteral("dark"));
        AppState state(false);
        QCOMPARE(state.language(), AppEnums::Language::English);
        QCOMPARE(state.theme(), AppEnums::Theme::System);
    }

    void setLanguageWritesOnlyChanges()
    {
        // Setting the value already in effect neither emits languageChanged nor writes the key. A
        // real change does both, and the locale identifier follows: Japanese gives "ja".
        AppState state(false);
        QSignalSpy changed(&state, &AppState::languageChanged);
        state.setLanguage(AppEnums::Language::English);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QSettings().contains(QStringLiteral("language")));
        state.setLanguage(AppEnums::Language::Japanese);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("Japanese"));
        QCOMPARE(state.localeIdentifier(), QStringLiteral("ja"));
    }

    // A store notifies even when the value is the same.
    void storesAlwaysNotify()
    {
        AppState state(false);
        QSignalSpy tab(&state, &AppState::tabChanged);
        QSignalSpy user(&state, &AppState::userChanged);
        state.setTab(AppEnums::Tab::Console);
        state.setTab(AppEnums::Tab::Console);
        state.clearUser();
        // Unlike setLanguage, these stores signal on every call: two stores of the same tab give
        // two signals, and clearing a user that was never set still signals once.
        QCOMPARE(tab.count(), 2);
        QCOMPARE(user.count(), 1);
    }

    void languageNames_data()
    {
        // Each row ties a language to its locale identifier, the code points of its name in its
        // own script, and the raw string kept in settings.
        QTest::addColumn<AppEnums::Language>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<uint>>("codePoints");
        QTest::addColumn<QString>("raw"); // what stored preferences hold: never changes
        QTest::newRow("hindi") << AppEnums::Language::Hindi << "hi"
                               << QList<uint>{0x0939, 0x093F, 0x0928, 0x094D, 0x0926, 0x0940} << "Hindi";
        QTest::newRow("japanese") << AppEnums::Language::Japanese << "ja"
                                  << QList<uint>{0x65E5, 0x672C, 0x8A9E} << "Japanese";
        QTest::newRow("chinese") << AppEnums::Language::Chinese << "zh-Hans" << QList<uint>{0x4E2D, 0x6587}
                                 << "Chinese";
        QTest::newRow("russian") << AppEnums::Language::Russian << "ru"
                                 << QList<uint>{0x0440, 0x0443, 0x0441, 0x0441, 0x043A, 0x0438, 0x0439}
                                 << "Russian";
    }

    void languageNames()
    {
        QFETCH(AppEnums::Language, language);
        QFETCH(QString, locale);
        QFETCH(QList<uint>, codePoints);
        QFETCH(QString, raw);
        QCOMPARE(AppEnums::languageLocaleIdentifier(language), locale);
        // Comparing UCS-4 code points keeps the check independent of how this source file is
        // encoded.
        QCOMPARE(AppEnums::languageNativeName(language).toUcs4(), codePoints);
        QCOMPARE(AppEnums::languageRawValue(language), raw);
        // The raw value maps back to the same language, so a stored preference reads back
        // unchanged.
        QCOMPARE(AppEnums::languageFromRawValue(raw), language);
        // The full language list has ten entries.
        QCOMPARE(EnumTexts::all<AppEnums::Language>().size(), 10);
    }

    void consoleLinks()
    {
        // Each console link is the environment's console base URL followed by a fragment route.
        // Opening a link lands in m_urls, so the count shows that one link was opened per call.
        AppState state(false);
        state.openCreate();
        state.openWallet();
        QCOMPARE(m_urls.opened.size(), 2);
        QCOMPARE(m_urls.opened.at(0).toString(), Environment::consoleBaseURL().toString() + "/#/create");
        QCOMPARE(m_urls.opened.at(1).toString(), Environment::consoleBaseURL().toString() + "/#/wallet");
    }

    void isNewerVersion_data()
    {
        // Versions are split on dots and compared component by component as integers, with missing
        // trailing components counting as 0. So "1.2" equals "1.2.0", and "1.10" beats "1.9"
        // because 10 > 9.
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("1.10 above 1.9") << "1.10"
                                        << "1.9" << true;
        QTest::newRow("1.2 equals 1.2.0") << "1.2"
                                          << "1.2.0" << false;
        QTest::newRow("1.2.0 equals 1.2") << "1.2.0"
                                          << "1.2" << false;
        // A component that is not a whole number counts as 0, so "1.2-beta" compares as 1.0
        // against 1.0 and is not newer.
        QTest::newRow("beta component is 0") << "1.2-beta"
                                             << "1.0" << false;
        QTest::newRow("2 below 10") << "2"
                                    << "10" << false;
        QTest::newRow("10 above 9") << "10"
                                    << "9" << true;
        QTest::newRow("1.0.1 above 1.0") << "1.0.1"
                                         << "1.0" << true;
        // An empty string and a letter both compare as 0: 0 against 0 is not newer, and 0 against
        // 1 is not newer either.
        QTest::newRow("empty against 0") << ""
                                         << "0" << false;
        QTest::newRow("letter against 1") << "a"
                                          << "1" << false;
        // An empty component is kept in place as 0 rather than skipped, so "1..2" compares as
        // 1.0.2 against 1.0.1 and is newer.
        QTest::newRow("empty component kept") << "1..2"
                                              << "1.0.1" << true;
        // A leading sign is accepted, so +2 against -1 is 2 > -1.
        QTest::newRow("signs") << "+2"
                               << "-1" << true;
        // A component too large for the integer type counts as 0, giving 0 against 1.
        QTest::newRow("overflow counts as 0") << "99999999999999999999"
                                              << "1" << false;
        QTest::newRow("service latest 1.4 against 1.4.0") << "1.4"
                                                          << "1.4.0" << false;
        QTest::newRow("service latest 1.10.0 against 1.4.0") << "1.10.0"
                                                             << "1.4.0" << true;
    }

    void isNewerVersion()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(::isNewerVersion(candidate, current), newer);
    }

    void formatDateTimeIsLocal()
    {
        // A local date-time formats in local time. The same moment given as seconds since the
        // epoch gives the same text, so that overload converts back to local time too.
        const QDateTime local(QDate(2024, 2, 29), QTime(13, 5, 9));
        QCOMPARE(formatDateTime(local), QStringLiteral("2024-02-29 13:05:09"));
        QCOMPARE(formatDateTime(local.toSecsSinceEpoch()), QStringLiteral("2024-02-29 13:05:09"));
    }

    // The bootstrap sets the newer version once and never asks again; no version request when
    // the running version is current.
    void bootstrapVersionGuard()
    {
        // While the service's latest version is not newer than the running one, the bootstrap
        // requests no version details.
        AppState state(false);
        TestSupport::await(state.bootstrap());
        QVERIFY(!state.latestVersion());
        QVERIFY(m_service->receivedOn(QStringLiteral("/v1/app/version/5/1.0.0")).isEmpty());

        // Once the service reports a newer version, the bootstrap fetches that version's details
        // and sets latestVersion later. That is why the test waits on the signal after the
        // bootstrap future has completed.
        m_service->state()["bootstrap"]["latest_version"] = "1.10.0";
        QSignalSpy versionSet(&state, &AppState::latestVersionChanged);
        TestSupport::await(state.bootstrap());
        QVERIFY(versionSet.wait(5000));
        QCOMPARE(state.latestVersion()->code, QStringLiteral("1.10.0"));
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/app/version/5/1.10.0")).size(), 1);

        // A further bootstrap, with latestVersion already set, sends no second version request.
        // The pause gives any stray request time to arrive before the count is checked.
        TestSupport::await(state.bootstrap());
        QTest::qWait(200);
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/app/version/5/1.10.0")).size(), 1);

        // openDownload opens the download URL of the version found above.
        state.openDownload();
        QCOMPARE(m_urls.opened.size(), 1);
        QCOMPARE(m_urls.opened.first().toString(), state.latestVersion()->downloadUrl);
        // Puts the service's latest version back for the tests that follow.
        m_service->state()["bootstrap"]["latest_version"] = "1.0.0";
    }

    // Only web links reach the browser: https, and http to this machine in development.
    void opensOnlySafeLinks_data()
    {
        // Rows pair a URL and an environment with whether the link may be opened.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isPro");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/a?b=c" << true << true;
        QTest::newRow("https in development") << "https://example.com/a" << false << true;
        QTest::newRow("http on loopback in development") << "http://127.0.0.1:8931/x" << false << true;
        QTest::newRow("http on localhost in development") << "http://localhost/x" << false << true;
        QTest::newRow("http on IPv6 loopback in development") << "http://[::1]/x" << false << true;
        // Plain http passes only in development and only to a loopback host. The same loopback
        // address is refused in production.
        QTest::newRow("http on loopback in production") << "http://127.0.0.1/x" << true << false;
        QTest::newRow("http elsewhere in development") << "http://example.com/x" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("smb") << "smb://host/share" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        // An https URL with no host is refused, as are the file, smb, javascript and custom
        // schemes and the empty string.
        QTest::newRow("https without host") << "https:relative" << false << false;
        QTest::newRow("custom scheme") << "velmoran://x?code=1" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void opensOnlySafeLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, isPro);
        QFETCH(bool, opened);
        AppState state(isPro);
        // The return value says whether the link was opened, and the recorded count must agree, so
        // a refused link never goes further.
        QCOMPARE(state.openServiceLink(QUrl(url)), opened);
        QCOMPARE(m_urls.opened.size(), opened ? 1 : 0);
    }

    // The download link of a new version is a link from the service like any other.
    void openDownloadRefusesOtherSchemes()
    {
        // Keeps a copy of the service's versions to restore at the end, then gives every version a
        // file URL as its download link.
        const nlohmann::json versions = m_service->state()["versions"];
        for (auto &version : m_service->state()["versions"])
            version["download_url"] = "file:///etc/passwd";
        m_service->state()["bootstrap"]["latest_version"] = "1.10.0";
        AppState state(false);
        QSignalSpy versionSet(&state, &AppState::latestVersionChanged);
        TestSupport::await(state.bootstrap());
        QVERIFY(versionSet.wait(5000));
        // openDownload applies the same scheme rule as openServiceLink, so the file URL is not
        // opened.
        state.openDownload();
        QVERIFY(m_urls.opened.isEmpty());
        m_service->state()["bootstrap"]["latest_version"] = "1.0.0";
        m_service->state()["versions"] = versions;
    }

    // While an installation runs, activations start no second one.
    void bootstrapRuntimeGuard()
    {
        // A Downloading message marks an installation as under way. Even though the service then
        // asks for a newer runtime, the bootstrap starts nothing: the installer emits no
        // messageChanged, and the bootstrap request is the only request received.
        AppState state(false);
        RuntimeMessage running;
        running.state = RuntimeMessage::State::Downloading;
        running.version = QStringLiteral("9.9.9");
        state.runtimeInstaller()->setMessage(running);
        m_service->state()["bootstrap"]["runtime_version"] = "9.9.9";
        QSignalSpy runtime(state.runtimeInstaller(), &RuntimeInstaller::messageChanged);
        TestSupport::await(state.bootstrap());
        QTest::qWait(200);
        QCOMPARE(runtime.count(), 0);
        QCOMPARE(m_service->received().size(), 1);
        m_service->state()["bootstrap"]["runtime_version"] = "0.0.0";
    }

    // Broken answers change nothing and show nothing.
    void bootstrapFailuresAreSilent_data()
    {
        // Each row makes the bootstrap endpoint answer with something that cannot be read.
        QTest::addColumn<DevService::Fault>("fault");
        QTest::newRow("garbage") << DevService::Fault::Garbage;
        QTest::newRow("not json") << DevService::Fault::NotJson;
    }

    void bootstrapFailuresAreSilent()
    {
        QFETCH(DevService::Fault, fault);
        m_service->setFault(QStringLiteral("/v1/app/bootstrap"), fault);
        // The service state names a newer app and runtime, which would otherwise lead to a version
        // request and an installation. With a broken answer, the bootstrap is the only request,
        // and no runtime message, latest version or toast appears.
        m_service->state()["bootstrap"]["latest_version"] = "9.0.0";
        m_service->state()["bootstrap"]["runtime_version"] = "9.9.9";
        AppState state(false);
        TestSupport::await(state.bootstrap());
        QTest::qWait(200);
        QCOMPARE(m_service->received().size(), 1);
        QVERIFY(!state.runtimeInstaller()->message());
        QVERIFY(!state.latestVersion());
        QVERIFY(!state.toastMessage());
        m_service->state()["bootstrap"]["latest_version"] = "1.0.0";
        m_service->state()["bootstrap"]["runtime_version"] = "0.0.0";
    }

    void bootstrapWithoutAnswerChangesNothing()
    {
        // No answer ever comes, so the bootstrap is started without awaiting it. After the pause,
        // nothing has changed.
        m_service->setFault(QStringLiteral("/v1/app/bootstrap"), DevService::Fault::NoAnswer);
        AppState state(false);
        state.bootstrap();
        QTest::qWait(300);
        QVERIFY(!state.runtimeInstaller()->message());
        QVERIFY(!state.latestVersion());
        QVERIFY(!state.toastMessage());
    }

    void refreshUserKeepsCallersToken()
    {
        // refreshUser takes the user fields from the service but keeps the caller's access token,
        // even when the service's record for the first user carries a different token.
        AppState state(false);
        User user = sampleUser();
        user.accessToken = QStringLiteral("dev-token-ada");
        user.email = QStringLiteral("old@example.com");
        state.updateUser(user);
        m_service->state()["users"][0]["access_token"] = "something-else";
        TestSupport::await(state.refreshUser(user));
        QCOMPARE(state.user()->email, QStringLiteral("ada@example.com"));
        QCOMPARE(state.user()->accessToken, QStringLiteral("dev-token-ada"));
        // Removes the injected token from the service's user so later tests see the record as
        // before.
        m_service->state()["users"][0].erase("access_token");
    }

    void refreshUserFailureKeepsUser()
    {
        AppState state(false);
        // A refresh with the token "expired" leaves the user as it was, token and email alike, and
        // shows no toast.
        User expired = sampleUser();
        expired.accessToken = QStringLiteral("expired");
        state.updateUser(expired);
        TestSupport::await(state.refreshUser(expired));
        QVERIFY(state.user());
        QCOMPARE(state.user()->accessToken, QStringLiteral("expired"));
        QCOMPARE(state.user()->email, QStringLiteral("ada@example.com"));
        QVERIFY(!state.toastMessage());
    }

    void activationRunsBootstrapAndRefresh()
    {
        AppState state(false);
        User user = sampleUser();
        user.accessToken = QStringLiteral("dev-token-ada");
        state.updateUser(user);
        // Going inactive sends nothing. Becoming active starts one bootstrap and one user refresh,
        // at least two requests in all.
        state.handleScenePhase(Qt::ApplicationInactive);
        QTest::qWait(100);
        QVERIFY(m_service->received().isEmpty());
        state.handleScenePhase(Qt::ApplicationActive);
        QVERIFY(QTest::qWaitFor([&] { return m_service->received().size() >= 2; }, 5000));
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/app/bootstrap")).size(), 1);
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/user")).size(), 1);
    }

    void keyArrivingLateSavesAndRefreshesTheUser_data()
    {
        // false: the user signs in while the key is missing. true: an earlier instance saved the
        // user while the vault was loaded.
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("signed in while the key was missing") << false;
        QTest::newRow("stored user restored") << true;
    }

    // The secret key arrives after the window became active: a user that signed in meanwhile is
    // stored then, a stored user is restored, and either is refreshed from the service.
    void keyArrivingLateSavesAndRefreshesTheUser()
    {
        QFETCH(bool, storedBefore);
        User user = sampleUser();
        user.accessToken = QStringLiteral("dev-token-ada");
        user.email = QStringLiteral("old@example.com");
        if (storedBefore)
            AppState(false).updateUser(user);
        // Puts the vault back in its not-yet-loaded state. userRestoring is then true only when a
        // stored user is waiting for the key.
        SecretVault::shared().resetForTesting();
        AppState state(false);
        QCOMPARE(state.userRestoring(), storedBefore);
        state.handleScenePhase(Qt::ApplicationActive);
        if (!storedBefore) {
            // What a sign-in that completes now does.
            state.updateUser(user);
            // With the key missing, updateUser keeps the user in memory only; nothing is written
            // to settings yet.
            QVERIFY(!QSettings().contains(QStringLiteral("user")));
        }
        // Activation sends the bootstrap without the key, but the user refresh is held back until
        // the key arrives.
        QVERIFY(QTest::qWaitFor([&] { return !m_service->receivedOn(QStringLiteral("/v1/app/bootstrap")).isEmpty(); },
                                5000));
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/user")).size(), 0);

        // Loading the vault runs the deferred step. The user is stored or restored, then refreshed
        // once, the email coming back from the service, and userRestoring clears.
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
        QTRY_COMPARE(m_service->receivedOn(QStringLiteral("/v1/user")).size(), 1);
        QTRY_COMPARE(state.user()->email, QStringLiteral("ada@example.com"));
        QVERIFY(!state.userRestoring());
        // A fresh instance reads the refreshed user from settings, so the refreshed copy was also
        // written.
        const AppState restarted(false);
        QVERIFY(restarted.user());
        QCOMPARE(restarted.user()->email, QStringLiteral("ada@example.com"));
    }
};

QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
