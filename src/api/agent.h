#pragma once

#include "enumtexts.h"
#include "jsoncoding.h"
#include "schedule.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

class Agent;

// Agents are shared: the one instance in the application state's list is changed in place by the
// execution, scheduling and chat code, and screens follow its change signals. Every holder keeps
// an AgentPtr; QML sees the raw pointer through properties and list models (never hand one out
// as the return value of a Q_INVOKABLE, which would give QML ownership of it). Agents are made
// and changed on the main thread.
using AgentPtr = QSharedPointer<Agent>;

// One agent of the user, as the service describes it, plus the local runtime data, schedule and
// next scheduled start. Two agents are equal when their ids are equal; the id is also the hash.
class Agent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString goal READ goal WRITE setGoal NOTIFY goalChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString chatbotChannelId READ chatbotChannelId CONSTANT)
    Q_PROPERTY(qint64 createdAt READ createdAt CONSTANT)
    Q_PROPERTY(qint64 latestBuiltAt READ latestBuiltAt WRITE setLatestBuiltAt NOTIFY latestBuiltAtChanged)
    Q_PROPERTY(QString notes READ notesText NOTIFY notesChanged)
    Q_PROPERTY(QString domainName READ domainName NOTIFY domainChanged)
    Q_PROPERTY(QString language READ language NOTIFY contextChanged)
    Q_PROPERTY(QString blockchain READ blockchain NOTIFY contextChanged)
    Q_PROPERTY(Schedules::Schedule schedule READ schedule WRITE setSchedule NOTIFY scheduleChanged)
    Q_PROPERTY(qint64 scheduledAt READ scheduledAt WRITE setScheduledAt NOTIFY scheduledAtChanged)

public:
    // The service sends the status as an integer; any other value fails the whole response.
    enum class Status { Draft = 0, Ready = 1, Building = 2, Running = 3, BuildFailed = 4, Cloning = 5 };
    Q_ENUM(Status)
    // The case names of the statuses, as the record's description writes them.
    friend constexpr auto enumTexts(Status)
    {
        return EnumTexts::table<Status>({{Status::Draft, "draft"},
                                         {Status::Ready, "ready"},
                                         {Status::Building, "building"},
                                         {Status::Running, "running"},
                                         {Status::BuildFailed, "buildFailed"},
                                         {Status::Cloning, "cloning"}});
    }

    struct Domain {
        qint64 id = 0;
        QString name;
        static Domain fromJson(const Json::ObjectReader &reader);
        bool operator==(const Domain &) const = default;
    };

    struct Context {
        QString language;                  // a language name as the service sends it
        std::optional<QString> blockchain; // the blockchain the agent is set up for
        static Context fromJson(const Json::ObjectReader &reader);
        bool operator==(const Context &) const = default;
    };

    // The kinds of platform on which the service reports the agent can run.
    struct PlatformSupports {
        bool cloud = false;
        bool desktop = false;
        bool mobile = false;
        static PlatformSupports fromJson(const Json::ObjectReader &reader);
        bool operator==(const PlatformSupports &) const = default;
    };

    // The agent's files (name to download URL), environment, secrets and artifact names. Sent by
    // the agent runtime request, never inside the agent object. Map keys are kept exactly as sent.
    struct Runtime {
        QMap<QString, QString> files;
        QMap<QString, QString> env;
        QMap<QString, QString> secrets;
        QStringList artifacts;
        static Runtime fromJson(const Json::ObjectReader &reader);
        // For log lines: files and env in full, secret names with masked values, artifacts.
        QString description() const;
        bool operator==(const Runtime &) const = default;
    };

    explicit Agent(QObject *parent = nullptr);

    // Decodes one agent from the service's JSON. Runtime data, schedule and scheduled start are
    // not read: they start empty, `None` and 0.
    static AgentPtr fromJson(const Json::ObjectReader &reader);
    // The fields the service sends; `create` makes an agent from them without JSON.
    struct Fields {
        qint64 id = 0;
        QString name;
        QString goal;
        Status status = Status::Draft;
        QString chatbotChannelId;
        qint64 createdAt = 0;
        qint64 latestBuiltAt = 0;
        std::optional<QString> notes;
        std::optional<Domain> domain;
        std::optional<Context> context;
        std::optional<PlatformSupports> platformSupports;
    };
    static AgentPtr create(const Fields &fields);

    qint64 id() const { return m_fields.id; }
    QString name() const { return m_fields.name; }
    QString goal() const { return m_fields.goal; }
    Status status() const { return m_fields.status; }
    QString chatbotChannelId() const { return m_fields.chatbotChannelId; }
    qint64 createdAt() const { return m_fields.createdAt; }
    qint64 latestBuiltAt() const { return m_fields.latestBuiltAt; }
    std::optional<QString> notes() const { return m_fields.notes; }
    std::optional<Domain> domain() const { return m_fields.domain; }
    std::optional<Context> context() const { return m_fields.context; }
    std::optional<PlatformSupports> platformSupports() const { return m_fields.platformSupports; }
    const Runtime &runtime() const { return m_runtime; }
    Schedule schedule() const { return m_schedule; }
    qint64 scheduledAt() const { return m_scheduledAt; }

    QString notesText() const { return m_fields.notes.value_or(QString()); }
    QString domainName() const { return m_fields.domain ? m_fields.domain->name : QString(); }
    QString language() const { return m_fields.context ? m_fields.context->language : QString(); }
    QString blockchain() const;

    void setName(const QString &name);
    void setGoal(const QString &goal);
    void setStatus(Status status);
    void setLatestBuiltAt(qint64 latestBuiltAt);
    void setNotes(const std::optional<QString> &notes);
    void setDomain(const std::optional<Domain> &domain);
    void setContext(const std::optional<Context> &context);
    void setPlatformSupports(const std::optional<PlatformSupports> &platformSupports);
    void setRuntime(const Runtime &runtime);
    void setSchedule(Schedule schedule);
    void setScheduledAt(qint64 scheduledAt);

    // The status of a service integer, or none for a value that is not one of the six.
    static std::optional<Status> statusFromValue(qint64 value);

    // For log lines: the service's fields, schedule and scheduled start, the domain's name and
    // the runtime (secret values masked).
    QString description() const;

    bool operator==(const Agent &other) const { return id() == other.id(); }

signals:
    void nameChanged();
    void goalChanged();
    void statusChanged();
    void latestBuiltAtChanged();
    void notesChanged();
    void domainChanged();
    void contextChanged();
    void platformSupportsChanged();
    void runtimeChanged();
    void scheduleChanged();
    void scheduledAtChanged();

private:
    Fields m_fields;
    Runtime m_runtime;
    Schedule m_schedule = Schedule::None;
    qint64 m_scheduledAt = 0;
};

inline size_t qHash(const Agent &agent, size_t seed = 0)
{
    return qHash(agent.id(), seed);
}

namespace Json
{
template <> struct Decoder<Agent::Status> {
    static Agent::Status decode(const Value &value, const std::string &path, KeyStyle style);
};
// Agents decode into shared instances: `reader.required<AgentPtr>("agent")`.
template <> struct Decoder<AgentPtr> {
    static AgentPtr decode(const Value &value, const std::string &path, KeyStyle style)
    {
        return Agent::fromJson(ObjectReader(value, path, style));
    }
};
} // namespace Json
