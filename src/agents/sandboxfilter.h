#pragma once

#include <QByteArray>

// The system call filter of every sandboxed process, as a compiled BPF program for the sandbox
// program's `--seccomp`: what an agent has no use for and an attacker does. The kernel key
// store (keyctl, add_key, request_key), new user namespaces (clone and unshare with
// CLONE_NEWUSER; clone3, whose flags a filter cannot read, reports ENOSYS so that the C library
// falls back to clone), io_uring, perf_event_open, bpf, userfaultfd, the kernel log, module and
// kexec calls, handle-based opens, and the terminal ioctls that inject input (TIOCSTI,
// TIOCLINUX) fail with EPERM. Processes of the sandbox stay traceable by one another only: the
// process namespace hides everything outside.
namespace SandboxFilter
{
// The program, built once; empty when the filter library could not build it.
const QByteArray &program();
} // namespace SandboxFilter
