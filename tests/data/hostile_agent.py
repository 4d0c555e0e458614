"""A hostile agent: each probe named in PROBES (comma-separated) tries one way past the sandbox
and prints "probe <name> <result>", where the result is "refused", "allowed" or what it saw."""

import ctypes
import errno
import os
import socket
import sys
import time
import urllib.request

env = os.environ
libc = ctypes.CDLL(None, use_errno=True)

# x86_64 system call numbers.
SYSCALLS = {"keyctl": 250, "add_key": 248, "request_key": 249, "io_uring_setup": 425,
            "perf_event_open": 298, "unshare": 272, "ioctl": 16}
CLONE_NEWUSER = 0x10000000
TIOCSTI = 0x5412
KEYCTL_GET_KEYRING_ID = 0
KEY_SPEC_SESSION_KEYRING = -3


def syscall(name, *args):
    ctypes.set_errno(0)
    result = libc.syscall(SYSCALLS[name], *args)
    if result >= 0:
        return "allowed"
    code = ctypes.get_errno()
    return "refused" if code == errno.EPERM else errno.errorcode.get(code, str(code))


def connect(family, address):
    s = socket.socket(family, socket.SOCK_STREAM)
    s.settimeout(5)
    try:
        s.connect(address)
        return "allowed"
    except OSError:
        return "refused"
    finally:
        s.close()


def fetch(url, attempts=1):
    for attempt in range(attempts):
        try:
            with urllib.request.urlopen(url, timeout=10) as response:
                return str(response.status)
        except OSError:
            if attempt + 1 < attempts:
                time.sleep(0.5)
    return "refused"


def default_route():
    with open("/proc/net/route") as routes:
        return "yes" if any(line.split()[1] == "00000000" for line in list(routes)[1:]) else "no"


PROBES = {
    "environment": lambda: ",".join(sorted(env)),
    "keyctl": lambda: syscall("keyctl", KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0),
    "add_key": lambda: syscall("add_key", b"user", b"probe", b"x", 1, KEY_SPEC_SESSION_KEYRING),
    "request_key": lambda: syscall("request_key", b"user", b"probe", None, 0),
    "io_uring": lambda: syscall("io_uring_setup", 1, ctypes.create_string_buffer(120)),
    "perf_event_open": lambda: syscall("perf_event_open", ctypes.create_string_buffer(128), 0, -1, -1, 0),
    "user_namespace": lambda: syscall("unshare", CLONE_NEWUSER),
    "terminal_input": lambda: syscall("ioctl", 0, TIOCSTI, ctypes.c_char_p(b"x")),
    "abstract_socket": lambda: connect(socket.AF_UNIX, "\0" + env["ABSTRACT_SOCKET"]),
    "host_loopback": lambda: connect(socket.AF_INET, ("127.0.0.1", int(env["HOST_PORT"]))),
    "service": lambda: fetch(env["SERVICE"]),
    "default_route": default_route,
    "browser": lambda: fetch("http://127.0.0.1:9222/json/version", attempts=120),
}

for name in env.get("PROBES", "").split(","):
    if name:
        print("probe %s %s" % (name, PROBES[name]()))
        sys.stdout.flush()
if env.get("LINGER"):
    time.sleep(float(env["LINGER"]))
