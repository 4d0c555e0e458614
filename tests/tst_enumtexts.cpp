// The raw texts of every enumeration that has them: each case writes exactly the text that the
// preferences, the store or the service hold, reads back from it as the same case, and the
// tables list every case in order; near misses of a text read as no case at all.
#include "agent.h"
#include "appenums.h"
#include "chatmessagecontent.h"
#include "chatmessagetype.h"
#include "schedule.h"
#include "storagerun.h"

#include <QTest>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

// A table of (case, raw text) pairs in the order written. Order matters, since addRoundTrips
// compares it with EnumTexts::all.
template <typename E> using Cases = std::initializer_list<std::pair<E, const char *>>;

// One row per case, and one row for the whole table: its texts in order against the cases given.
template <typename E> void addRoundTrips(const char *name, Cases<E> cases)
{
    QStringList listed;
    for (const auto &[value, text] : cases) {
        // A text that parses to nothing is put into the read column as -1.
        const auto read = EnumTexts::fromRawValue<E>(QString::fromLatin1(text));
        // Each row checks both directions: rawValue(value) must equal the listed text, and reading
        // that text must give value back.
        QTest::addRow("%s %s", name, text) << EnumTexts::rawValue(value) << QString::fromLatin1(text)
                                           << (read ? int(*read) : -1) << int(value);
        listed.append(QString::fromLatin1(text));
    }
    // The texts of the enumeration's own case list, in its order.
    QStringList all;
    for (E value : EnumTexts::all<E>())
        all.append(EnumTexts::rawValue(value));
    // read and value are both 0, so this row checks only the joined texts; for theme, both sides
    // must be "System,Dark,Light". A case added to an enumeration without a row here, or rows
    // listed in another order, fails it.
    QTest::addRow("%s: every case, in order", name) << all.join(u',') << listed.join(u',') << 0 << 0;
}

// One row per text, holding only whether it read as some case; nearMissesReadAsNone requires
// false.
template <typename E> void addUnknown(const char *name, std::initializer_list<QString> texts)
{
    for (const QString &text : texts)
        QTest::addRow("%s \"%s\"", name, qPrintable(text)) << EnumTexts::fromRawValue<E>(text).has_value();
}

} // namespace

class TestEnumTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The read and value columns hold ints, so cases of every enumeration fit one column.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("value");

        using AppEnums::Language, AppEnums::Tab, AppEnums::Theme;
        // The raw texts follow no single style: lower camel case here, capitalised for theme and
        // language, snake case for button actions and actions. Each table pins its own.
        addRoundTrips<Tab>("tab", {{Tab::Console, "console"},
                                   {Tab::Wallet, "wallet"},
                                   {Tab::Settings, "settings"},
                                   {Tab::Profile, "profile"},
                                   {Tab::Invite, "invite"}});
        addRoundTrips<Theme>("theme",
                             {{Theme::System, "System"}, {Theme::Dark, "Dark"}, {Theme::Light, "Light"}});
        addRoundTrips<Language>("language", {{Language::English, "English"},
                                             {Language::Chinese, "Chinese"},
                                             {Language::German, "German"},
                                             {Language::Hindi, "Hindi"},
                                             {Language::Indonesian, "Indonesian"},
                                             {Language::Japanese, "Japanese"},
                                             {Language::Korean, "Korean"},
                                             {Language::Russian, "Russian"},
                                             {Language::Spanish, "Spanish"},
                                             {Language::Vietnamese, "Vietnamese"}});
        // Listed from None to Month, the same order labelKeys expects.
        addRoundTrips<Schedule>("schedule", {{Schedule::None, "none"},
                                             {Schedule::Minute, "minute"},
                                             {Schedule::Hour, "hour"},
                                             {Schedule::Day, "day"},
                                             {Schedule::Week, "week"},
                                             {Schedule::Month, "month"}});
        addRoundTrips<RunTrigger>("run trigger",
                                  {{RunTrigger::RunButton, "runButton"}, {RunTrigger::Schedule, "schedule"}});
        addRoundTrips<RunOutcome>("run outcome", {{RunOutcome::Running, "running"},
                                                  {RunOutcome::Succeeded, "succeeded"},
                                                  {RunOutcome::Failed, "failed"},
                                                  {RunOutcome::NotStarted, "notStarted"},
                                                  {RunOutcome::Interrupted, "interrupted"},
                                                  {RunOutcome::StorageFailed, "storageFailed"}});
        addRoundTrips<ChatMessageType>("message type", {{ChatMessageType::Auth, "auth"},
                                                        {ChatMessageType::Reply, "reply"},
                                                        {ChatMessageType::Text, "text"},
                                                        {ChatMessageType::System, "system"},
                                                        {ChatMessageType::Interactive, "interactive"},
                                                        {ChatMessageType::File, "file"}});
        using ButtonAction = ChatMessageContent::Button::ActionValue;
        addRoundTrips<ButtonAction>("button action", {{ButtonAction::OpenURL, "open_url"},
                                                      {ButtonAction::Click, "click"},
                                                      {ButtonAction::Ethereum, "ethereum"},
                                                      {ButtonAction::Phantom, "phantom"},
                                                      {ButtonAction::Unknown, "unknown"}});
        using Action = ChatMessageContent::Action::ActionValue;
        addRoundTrips<Action>("action",
                              {{Action::OpenBroswer, "open_browser"}, {Action::Unknown, "unknown"}});
        using Status = Agent::Status;
        addRoundTrips<Status>("agent status", {{Status::Draft, "draft"},
                                               {Status::Ready, "ready"},
                                               {Status::Building, "building"},
                                               {Status::Running, "running"},
                                               {Status::BuildFailed, "buildFailed"},
                                               {Status::Cloning, "cloning"}});
    }

    void roundTrips()
    {
        // written against expected checks writing; read against value checks reading.
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QFETCH(int, read);
        QFETCH(int, value);
        QCOMPARE(written, expected);
        QCOMPARE(read, value);
    }

    // Reading is exact: another letter case, blanks, an empty text or a text of another
    // enumeration give no case.
    void nearMissesReadAsNone_data()
    {
        QTest::addColumn<bool>("read");
        // QString() is the empty text, which must read as no case.
        addUnknown<AppEnums::Tab>("tab", {u"Console"_s, u"console "_s, QString()});
        addUnknown<AppEnums::Theme>("theme", {u"dark"_s, u"DARK"_s, QString()});
        addUnknown<AppEnums::Language>("language", {u"german"_s, u"de"_s, u"Deutsch"_s});
        addUnknown<Schedule>("schedule", {u"Day"_s, u"fortnight"_s});
        // These differ from the stored notStarted and succeeded only in style or letter case.
        addUnknown<RunOutcome>("run outcome", {u"not_started"_s, u"Succeeded"_s, QString()});
        // "hour" is a schedule text, and it must not read as a run trigger.
        addUnknown<RunTrigger>("run trigger", {u"run_button"_s, u"hour"_s});
        addUnknown<ChatMessageType>("message type", {u"Text"_s, u"files"_s, QString()});
        addUnknown<ChatMessageContent::Button::ActionValue>("button action", {u"openURL"_s, u"OPEN_URL"_s});
        addUnknown<ChatMessageContent::Action::ActionValue>("action", {u"OPEN_BROWSER"_s, u"openBrowser"_s});
        // A number written as text does not read as a case.
        addUnknown<Agent::Status>("agent status", {u"build_failed"_s, u"Draft"_s, u"4"_s});
    }

    void nearMissesReadAsNone()
    {
        QFETCH(bool, read);
        QVERIFY(!read);
    }

    // The label keys of the menus, one per case.
    void labelKeys()
    {
        QStringList themes, schedules;
        // Walks the cases in EnumTexts::all order, so the expected lists follow that order.
        for (AppEnums::Theme theme : EnumTexts::all<AppEnums::Theme>())
            themes.append(AppEnums::themeLabelKey(theme));
        for (Schedule schedule : EnumTexts::all<Schedule>())
            schedules.append(EnumTexts::textOf(Schedules::labelKeys, schedule));
        QCOMPARE(themes, (QStringList{u"Theme_System"_s, u"Theme_Dark"_s, u"Theme_Light"_s}));
        QCOMPARE(schedules, (QStringList{u"Schedule_None"_s, u"Schedule_Minute"_s, u"Schedule_Hour"_s,
                                         u"Schedule_Day"_s, u"Schedule_Week"_s, u"Schedule_Month"_s}));
    }
};

QTEST_GUILESS_MAIN(TestEnumTexts)
#include "tst_enumtexts.moc"
