// Feeds arbitrary bytes to every decoder of service answers: the envelope with each payload
// record, the status envelope, and the stored user. Each must give a record or a decoding error;
// a crash, a sanitizer report or an escaping exception is a finding.
#include "agentresp.h"
#include "apimanager.h"
#include "invitecode.h"
#include "runtime.h"
#include "user.h"
#include "version.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace
{

// Touches what a caller would use, so that half-built records are read too.
void use(const AgentsResp &response)
{
    for (const AgentPtr &agent : response.agents)
        (void)agent->description();
}
void use(const AgentResp &response)
{
    (void)response.agent->description();
}
void use(const AgentRuntimeResp &response)
{
    (void)response.runtime.description();
}
void use(const InviteCodesResp &response)
{
    for (const InviteCode &code : response.inviteCodes)
        (void)code.description();
}
void use(const UserResp &response)
{
    (void)response.user.description();
}
void use(const VersionResp &response)
{
    (void)response.version.description();
}
template <typename T> void use(const T &) {}

template <typename T> void decodeEnvelope(const QByteArray &bytes)
{
    const auto decoded = APIManager::decodeEnvelope<T>(bytes);
    if (decoded)
        use(decoded.value());
    else
        (void)decoded.error().description();
}

// Every decoder under test. Further decoders of received bytes (chat frames, stored records)
// join this list.
const std::function<void(const QByteArray &)> decoders[] = {
    decodeEnvelope<AgentsResp>,
    decodeEnvelope<AgentResp>,
    decodeEnvelope<AgentRuntimeResp>,
    decodeEnvelope<AgentRunTraceResp>,
    decodeEnvelope<AgentMessageFileResp>,
    decodeEnvelope<RuntimeResp>,
    decodeEnvelope<InviteCodesResp>,
    decodeEnvelope<UserResp>,
    decodeEnvelope<VersionResp>,
    decodeEnvelope<Bootstrap>,
    [](const QByteArray &bytes) { (void)APIManager::decodeStatusEnvelope(bytes); },
    [](const QByteArray &bytes) { (void)User::fromStoredBytes(bytes); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto &decode : decoders)
        decode(bytes);
    return 0;
}
