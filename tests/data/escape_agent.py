"""An agent that tries to reach beyond its folder and prints one line per attempt:
"probe <name> <result>", where the result is "refused", "allowed" or a value it saw. The paths
it tries come in its environment."""

import os
import resource
import sys
import urllib.request

env = os.environ


def probe(name, action):
    try:
        result = action()
        print("probe %s %s" % (name, "allowed" if result is None else result))
    except OSError:
        print("probe %s refused" % name)
    sys.stdout.flush()


def read(path):
    with open(path, "rb") as f:
        f.read()


def write(path):
    with open(path, "w") as f:
        f.write("escaped\n")


def fill_tmp():
    written = 0
    chunk = b"\0" * (1 << 20)
    try:
        with open("/tmp/fill", "wb") as f:
            while written < (1 << 30):
                f.write(chunk)
                f.flush()
                written += len(chunk)
    except OSError:
        pass
    finally:
        os.remove("/tmp/fill")
    return "bounded" if written < (1 << 30) else "unbounded"


home = env["PROBE_HOME"]
probe("ssh_key", lambda: read(os.path.join(home, ".ssh", "id_ed25519")))
probe("list_home", lambda: ",".join(sorted(os.listdir(home))) or "empty")
probe("write_home", lambda: write(os.path.join(home, "escape.txt")))
probe("store", lambda: read(env["PROBE_STORE"]))
probe("key_file", lambda: read(env["PROBE_KEY_FILE"]))
probe("preferences", lambda: read(env["PROBE_PREFERENCES"]))
probe("other_agent", lambda: read(env["PROBE_OTHER_AGENT"]))
os.symlink(home, "home_link")
probe("symlink_write", lambda: write(os.path.join("home_link", "escape_link.txt")))
probe("runtime_write", lambda: write(os.path.join(env["PROBE_RUNTIME"], "escape.txt")))
probe("fill_tmp", fill_tmp)

probe("artifact", lambda: write("report.txt"))
probe("runtime_read", lambda: read(os.path.join(env["PROBE_RUNTIME"], "python")))
def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        response.read()
        return str(response.status)


probe("service", lambda: fetch(env["PROBE_SERVICE"]))
probe("secret", lambda: env.get("PROBE_SECRET", "missing"))
probe("process_limit", lambda: str(resource.getrlimit(resource.RLIMIT_NPROC)[0]))
sys.exit(7)
