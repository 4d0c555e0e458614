/*
 * Gives each AgentError kind its user-facing text from a constant table of four kind-and-text
 * pairs, which description looks up by the error's kind.
 */
#include "agenterror.h"

#include "enumtexts.h"

QString AgentError::description() const
{
    static constexpr auto descriptions =
        EnumTexts::table<Kind>({{Kind::InvalidVelmoranDirectory, "Invalid Velmoran Directory"},
                                {Kind::InvalidAgentFile, "Invalid Agent File"},
                                {Kind::InvalidEnvtFile, "Invalid Env File"},
                                {Kind::Unknown, "Unknown error"}});
    return EnumTexts::textOf(descriptions, m_kind);
}
