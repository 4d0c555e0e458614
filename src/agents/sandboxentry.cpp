#include "sandboxentry.h"

#include "agentnetwork.h"

#include <fcntl.h>
#include <linux/keyctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace
{

[[noreturn]] void failInChild(const char *message) noexcept
{
    (void)!::write(2, message, __builtin_strlen(message));
    ::_exit(127);
}

} // namespace

SandboxEntry::SandboxEntry(std::shared_ptr<const AgentNetwork> network)
    : m_network(std::move(network))
{}

int SandboxEntry::pass(const QByteArray &content)
{
    Descriptor file(::memfd_create("sandbox", MFD_CLOEXEC));
    if (!file.valid() || ::write(file.get(), content.constData(), size_t(content.size())) != content.size() ||
        ::lseek(file.get(), 0, SEEK_SET) != 0)
        return -1;
    m_passed.push_back(std::move(file));
    return m_passed.back().get();
}

void SandboxEntry::enter() const noexcept
{
    if (m_network && !m_network->join())
        failInChild("sandbox: the agents' network could not be joined\n");
    // Best effort: where the kernel has no keyrings there is nothing to hide, and the filter
    // refuses the key calls inside in any case.
    ::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr);
    // The descriptors stay open across exec for the sandbox program, and for it alone: it is
    // the only program this child runs. Each is read from its start, also when the same command
    // is launched again.
    for (const Descriptor &file : m_passed) {
        if (::fcntl(file.get(), F_SETFD, 0) != 0 || ::lseek(file.get(), 0, SEEK_SET) != 0)
            failInChild("sandbox: a descriptor could not be passed\n");
    }
}
