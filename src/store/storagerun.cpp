/*
 * Converts run triggers and outcomes to and from the texts the store holds. Each direction is a
 * linear search over a fixed table of value and text pairs: the rawValue functions look up a
 * value's text, and the FromRawValue functions look up the value for a text.
 */
#include "storagerun.h"

#include <array>

namespace RunValues
{

static constexpr std::array<std::pair<RunTrigger, const char *>, 2> triggerTexts{{
    {RunTrigger::RunButton, "runButton"},
    {RunTrigger::Schedule, "schedule"},
}};

static constexpr std::array<std::pair<RunOutcome, const char *>, 5> outcomeTexts{{
    {RunOutcome::Running, "running"},
    {RunOutcome::Succeeded, "succeeded"},
    {RunOutcome::Failed, "failed"},
    {RunOutcome::NotStarted, "notStarted"},
    {RunOutcome::Interrupted, "interrupted"},
}};

// Returns the text paired with the first entry equal to value, or a null text when no entry
// matches.
template <typename Enum, std::size_t N>
static QString textOf(const std::array<std::pair<Enum, const char *>, N> &texts, Enum value)
{
    for (const auto &[entry, text] : texts) {
        if (entry == value)
            return QString::fromLatin1(text);
    }
    return QString();
}

template <typename Enum, std::size_t N>
static std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char *>, N> &texts,
                                   const QString &text)
{
    // Matching is exact and case-sensitive: "schedule" gives RunTrigger::Schedule, while
    // "Schedule" gives none.
    for (const auto &[entry, raw] : texts) {
        if (text == QLatin1String(raw))
            return entry;
    }
    return std::nullopt;
}

QString rawValue(RunTrigger trigger)
{
    return textOf(triggerTexts, trigger);
}

QString rawValue(RunOutcome outcome)
{
    return textOf(outcomeTexts, outcome);
}

std::optional<RunTrigger> triggerFromRawValue(const QString &text)
{
    return valueOf(triggerTexts, text);
}

std::optional<RunOutcome> outcomeFromRawValue(const QString &text)
{
    return valueOf(outcomeTexts, text);
}

} // namespace RunValues
