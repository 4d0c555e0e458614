#pragma once

#include "agenterror.h"
#include "apierror.h"
#include "ziperror.h"

#include <variant>

// A failure of a workspace or package operation: a local execution error, a download that did
// not complete, or an archive that could not be unpacked.
using WorkspaceError = std::variant<AgentError, APIError, ZipError>;

inline QString describe(const WorkspaceError &error)
{
    return std::visit([](const auto &e) { return e.description(); }, error);
}
