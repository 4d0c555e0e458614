/*
 * Decodes agents and their nested records from the service's JSON, keeps each agent as a shared
 * QObject whose setters emit a change signal only on a real change, and formats agents for log
 * lines. fromJson reads the service fields into a Fields value and hands it to create. Runtime
 * data, schedule and scheduled start are set afterwards through their setters. The Status decoder
 * at the end maps the service integer through statusFromValue and fails the decoding for any value
 * outside the enum.
 */
#include "agent.h"

#include <QStringList>

Agent::Domain Agent::Domain::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<qint64>("id"), reader.required<QString>("name")};
}

Agent::Context Agent::Context::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<QString>("language"), reader.optional<std::optional<QString>>("blockchain")};
}

Agent::PlatformSupports Agent::PlatformSupports::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<bool>("cloud"), reader.required<bool>("desktop"),
            reader.required<bool>("mobile")};
}

Agent::Runtime Agent::Runtime::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<QMap<QString, QString>>("files"), reader.required<QMap<QString, QString>>("env"),
            reader.required<QMap<QString, QString>>("secrets"), reader.required<QStringList>("artifacts")};
}

static QString mapText(const QMap<QString, QString> &map, bool maskValues)
{
    // QMap iterates in key order, so the text is stable for equal maps. For example, {"B": "2",
    // "A": "1"} masked gives "[A: ***, B: ***]", and an empty map gives "[]".
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(it.key() + QStringLiteral(": ") + (maskValues ? QStringLiteral("***") : it.value()));
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString Agent::Runtime::description() const
{
    // Only the secrets map is masked, so secret values never reach a log line; artifact names are
    // joined as they are.
    return QStringLiteral("Runtime(files: %1, env: %2, secrets: %3, artifacts: [%4])")
        .arg(mapText(files, false), mapText(env, false), mapText(secrets, true),
             artifacts.join(QStringLiteral(", ")));
}

Agent::Agent(QObject *parent)
    : QObject(parent)
{}

AgentPtr Agent::create(const Fields &fields)
{
    // The agent has no QObject parent, so the shared pointer alone owns it. Fields are copied
    // wholesale without signals, since nothing can be connected to a new object yet.
    AgentPtr agent(new Agent);
    agent->m_fields = fields;
    return agent;
}

AgentPtr Agent::fromJson(const Json::ObjectReader &reader)
{
    Fields fields;
    fields.id = reader.required<qint64>("id");
    fields.name = reader.required<QString>("name");
    fields.goal = reader.required<QString>("goal");
    // Status goes through the Decoder<Agent::Status> specialization below, so an unknown integer
    // fails the whole agent.
    fields.status = reader.required<Status>("status");
    fields.chatbotChannelId = reader.required<QString>("chatbotChannelId");
    fields.createdAt = reader.required<qint64>("createdAt");
    fields.latestBuiltAt = reader.optional<qint64>("latestBuiltAt");
    fields.notes = reader.optional<std::optional<QString>>("notes");
    fields.domain = reader.optional<std::optional<Domain>>("domain");
    fields.context = reader.optional<std::optional<Context>>("context");
    fields.platformSupports = reader.optional<std::optional<PlatformSupports>>("platformSupports");
    return create(fields);
}

QString Agent::blockchain() const
{
    // Gives an empty string both when there is no context and when the context has no blockchain.
    return m_fields.context ? m_fields.context->blockchain.value_or(QString()) : QString();
}

// Assigns and signals only when the value changes.
template <typename T, typename Signal>
static void assign(Agent *agent, T &field, const T &value, Signal changed)
{
    // Optionals compare equal when both are empty, and Runtime uses its defaulted ==. Setting an
    // identical value, for example the same runtime maps again, emits nothing.
    if (field == value)
        return;
    field = value;
    // `changed` is a pointer to a signal member, invoked on the given agent.
    emit(agent->*changed)();
}

void Agent::setName(const QString &name)
{
    assign(this, m_fields.name, name, &Agent::nameChanged);
}

void Agent::setGoal(const QString &goal)
{
    assign(this, m_fields.goal, goal, &Agent::goalChanged);
}

void Agent::setStatus(Status status)
{
    assign(this, m_fields.status, status, &Agent::statusChanged);
}

void Agent::setLatestBuiltAt(qint64 latestBuiltAt)
{
    assign(this, m_fields.latestBuiltAt, latestBuiltAt, &Agent::latestBuiltAtChanged);
}

void Agent::setNotes(const std::optional<QString> &notes)
{
    assign(this, m_fields.notes, notes, &Agent::notesChanged);
}

void Agent::setDomain(const std::optional<Domain> &domain)
{
    assign(this, m_fields.domain, domain, &Agent::domainChanged);
}

void Agent::setContext(const std::optional<Context> &context)
{
    assign(this, m_fields.context, context, &Agent::contextChanged);
}

void Agent::setPlatformSupports(const std::optional<PlatformSupports> &platformSupports)
{
    assign(this, m_fields.platformSupports, platformSupports, &Agent::platformSupportsChanged);
}

void Agent::setRuntime(const Runtime &runtime)
{
    assign(this, m_runtime, runtime, &Agent::runtimeChanged);
}

void Agent::setSchedule(Schedule schedule)
{
    assign(this, m_schedule, schedule, &Agent::scheduleChanged);
}

void Agent::setScheduledAt(qint64 scheduledAt)
{
    assign(this, m_scheduledAt, scheduledAt, &Agent::scheduledAtChanged);
}

std::optional<Agent::Status> Agent::statusFromValue(qint64 value)
{
    // Relies on Draft through Cloning being 0 to 5 without gaps. For example, 3 gives Running,
    // while 6 or -1 give none.
    if (value < qint64(Status::Draft) || value > qint64(Status::Cloning))
        return std::nullopt;
    return Status(value);
}

QString Agent::description() const
{
    const QStringList fields{
        QStringLiteral("id: %1").arg(id()),
        QStringLiteral("name: ") + name(),
        QStringLiteral("goal: ") + goal(),
        QStringLiteral("notes: ") + notesText(),
        QStringLiteral("status: ") + EnumTexts::rawValue(status()),
        QStringLiteral("chatbotChannelId: ") + chatbotChannelId(),
        QStringLiteral("createdAt: %1").arg(createdAt()),
        QStringLiteral("schedule: ") + Schedules::rawValue(schedule()),
        QStringLiteral("scheduledAt: %1").arg(scheduledAt()),
        QStringLiteral("latestBuiltAt: %1").arg(latestBuiltAt()),
    };
    // The domain name and the runtime description follow the joined field list on their own lines.
    return QStringLiteral("        \n") + fields.join(QStringLiteral(",\n")) + QStringLiteral("\ndomain: ") +
           domainName() + QStringLiteral("\nruntime: ") + m_runtime.description() +
           QStringLiteral("\nlatestBuiltAt: %1\n").arg(latestBuiltAt());
}

namespace Json
{
Agent::Status Decoder<Agent::Status>::decode(const Value &value, const std::string &path, KeyStyle style)
{
    // The value is decoded as an integer first, so a non-integer fails inside Decoder<qint64> with
    // that decoder's message.
    const auto status = Agent::statusFromValue(Decoder<qint64>::decode(value, path, style));
    // An integer outside the enum fails here, and the message carries the JSON text: 7 gives
    // "unknown agent status 7". The dereference below relies on fail not returning.
    if (!status)
        fail(path, QStringLiteral("unknown agent status %1").arg(QString::fromStdString(value.dump())));
    return *status;
}
} // namespace Json
