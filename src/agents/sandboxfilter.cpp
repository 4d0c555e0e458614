/*
 * Builds the system call filter with libseccomp. Every call is allowed by default, refusing rules
 * are added, and the compiled BPF program is exported to an in-memory file and read back.
 * program() builds it on its first call and keeps the bytes for the life of the process. An empty
 * result means some step failed, and a warning is logged.
 */
#include "sandboxfilter.h"

#include "descriptor.h"

#include <QLoggingCategory>

#include <cerrno>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcAgents)

namespace
{

// Tested as one bit of the flags argument by the masked comparisons below.
constexpr unsigned long newUserNamespace = 0x10000000; // CLONE_NEWUSER

// Calls refused outright, by name so that a call this system's headers lack is skipped.
const char *const refusedCalls[] = {"keyctl",
                                    "add_key",
                                    "request_key",
                                    "io_uring_setup",
                                    "io_uring_enter",
                                    "io_uring_register",
                                    "perf_event_open",
                                    "bpf",
                                    "userfaultfd",
                                    "syslog",
                                    "uselib",
                                    "acct",
                                    "quotactl",
                                    "kexec_load",
                                    "kexec_file_load",
                                    "init_module",
                                    "finit_module",
                                    "delete_module",
                                    "open_by_handle_at",
                                    "name_to_handle_at",
                                    "move_pages",
                                    "lookup_dcookie",
                                    "fanotify_init"};

const unsigned long refusedTerminalRequests[] = {TIOCSTI, TIOCLINUX};

bool addRules(scmp_filter_ctx filter)
{
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    for (const char *name : refusedCalls) {
        // A name the library cannot resolve on this system gives __NR_SCMP_ERROR and is skipped. A
        // rule the library rejects fails the whole build.
        const int call = seccomp_syscall_resolve_name(name);
        if (call != __NR_SCMP_ERROR && seccomp_rule_add(filter, refuse, call, 0) != 0)
            return false;
    }
    for (unsigned long request : refusedTerminalRequests) {
        // Only the low 32 bits of the request are compared, so a request with extra high bits set
        // still matches.
        if (seccomp_rule_add(filter, refuse, SCMP_SYS(ioctl), 1,
                             SCMP_A1(SCMP_CMP_MASKED_EQ, 0xFFFFFFFFu, request)) != 0)
            return false;
    }
    // The rules are chained with &&, so the first one the library rejects skips the rest and fails
    // the build.
    return seccomp_rule_add(filter, refuse, SCMP_SYS(unshare), 1,
                            SCMP_A0(SCMP_CMP_MASKED_EQ, newUserNamespace, newUserNamespace)) == 0 &&
           seccomp_rule_add(filter, refuse, SCMP_SYS(clone), 1,
                            SCMP_A0(SCMP_CMP_MASKED_EQ, newUserNamespace, newUserNamespace)) == 0 &&
           seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
}

// Compiles the filter and reads the program back from an in-memory file.
QByteArray build()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return {};
    QByteArray program;
    const Descriptor file(::memfd_create("sandbox-filter", MFD_CLOEXEC));
    if (file.valid() && addRules(filter) && seccomp_export_bpf(filter, file.get()) == 0) {
        // The end offset gives the exported size; pread then reads from offset 0 wherever the file
        // offset stands, and a zero size or a short read leaves the program empty.
        const off_t size = ::lseek(file.get(), 0, SEEK_END);
        program.resize(size > 0 ? size : 0);
        if (size <= 0 || ::pread(file.get(), program.data(), size_t(size), 0) != size)
            program.clear();
    }
    // Released on every path once the context exists, whether or not the rules or the export
    // succeeded.
    seccomp_release(filter);
    if (program.isEmpty())
        qCWarning(lcAgents) << "The sandbox's system call filter could not be built";
    return program;
}

} // namespace

const QByteArray &SandboxFilter::program()
{
    // A function-local static is initialized once, on the first call, and C++ makes that
    // initialization thread-safe.
    static const QByteArray compiled = build();
    return compiled;
}
