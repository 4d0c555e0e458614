#!/usr/bin/python3
"""Every QML module the program can load resolves from a declared package.

Starts from the `import` lines of the QML files under src/ and follows what the system's modules
load in turn: the imports and dependencies their qmldir files name, the imports of their own QML
files, and their implementation modules (`impl`, `quickimpl`), which their plug-ins load at run
time (the fallback file and folder dialogs live there). Optional imports (other styles) and style
variants (`+Material` folders) are not loaded with the Basic style, nor are the files for the
visual designer (`designer` folders); they are left out.

Each module must resolve in the system's QML folder, and the package that installs it must be
named in scripts/packages.txt and in the Debian package's Depends (packaging/CMakeLists.txt), not
merely arrive as a dependency of another package.

Usage: qml_imports.py SOURCE_DIR
"""

import pathlib
import re
import subprocess
import sys

IMPORT = re.compile(r'^\s*import\s+([A-Za-z_][\w.]*)', re.MULTILINE)
QMLDIR_IMPORT = re.compile(r'^\s*(?:default\s+import|import|depends)\s+([A-Za-z_][\w.]*)', re.MULTILINE)
IMPLEMENTATION_FOLDERS = {'impl', 'quickimpl'}


def qml_folder():
    return pathlib.Path(subprocess.run(['qtpaths6', '--query', 'QT_INSTALL_QML'], check=True,
                                       capture_output=True, text=True).stdout.strip())


def own_modules(source):
    """The URIs of the QML modules the build makes."""
    modules = set()
    for cmake in source.rglob('CMakeLists.txt'):
        modules.update(re.findall(r'\bURI\s+([\w.]+)', cmake.read_text()))
    return modules


def imports_of(files):
    found = set()
    for path in files:
        found.update(IMPORT.findall(path.read_text(errors='replace')))
    return found


def module_files(folder):
    """The QML files of the module in `folder` and its implementation modules, without style
    variants and without other modules nested in it."""
    files, implementations = [], []
    for entry in sorted(folder.iterdir()):
        if entry.is_dir():
            if entry.name.startswith('+') or entry.name == 'designer':
                continue
            if (entry / 'qmldir').exists():
                if entry.name in IMPLEMENTATION_FOLDERS:
                    implementations.append(entry)
                continue
            nested, nested_implementations = module_files(entry)
            files += nested
            implementations += nested_implementations
        elif entry.suffix == '.qml':
            files.append(entry)
    return files, implementations


def resolve(start, system, skip):
    """Maps every module reachable from `start` to its qmldir, or None when it does not resolve."""
    resolved, pending = {}, list(start)
    while pending:
        module = pending.pop()
        if module in resolved or module in skip:
            continue
        qmldir = system.joinpath(*module.split('.')) / 'qmldir'
        resolved[module] = qmldir if qmldir.exists() else None
        if resolved[module] is None:
            continue
        pending += QMLDIR_IMPORT.findall(qmldir.read_text())
        files, implementations = module_files(qmldir.parent)
        pending += imports_of(files)
        for folder in implementations:
            implementation = '.'.join(folder.relative_to(system).parts)
            pending.append(implementation)
    return resolved


def owners(paths):
    """The package that installed each file, asked in one go (dpkg reads its lists per call)."""
    answer = subprocess.run(['dpkg', '-S', *map(str, paths)], capture_output=True, text=True).stdout
    found = {}
    for line in answer.splitlines():
        package, _, path = line.partition(': ')
        found[path] = package.split(':')[0]
    return found


def declared_packages(source):
    lines = (source / 'scripts' / 'packages.txt').read_text().splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def depends_of_package(source):
    text = (source / 'packaging' / 'CMakeLists.txt').read_text()
    block = re.search(r'CPACK_DEBIAN_PACKAGE_DEPENDS(.*?)\)', text, re.DOTALL).group(1)
    return [word for word in re.findall(r'[a-z0-9][a-z0-9.+-]+', block)]


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    own = own_modules(source / 'src')
    start = imports_of(source.joinpath('src').rglob('*.qml'))
    resolved = resolve(start, qml_folder(), own)
    failures = [f'{module} does not resolve' for module, qmldir in sorted(resolved.items()) if qmldir is None]
    present = {module: qmldir for module, qmldir in resolved.items() if qmldir is not None}
    installed = owners(present.values())
    packaged = {module: installed.get(str(qmldir)) for module, qmldir in present.items()}
    for name, packages in (('scripts/packages.txt', declared_packages(source)),
                           ('the package Depends', depends_of_package(source))):
        for module, package in sorted(packaged.items()):
            if package not in packages:
                failures.append(f'{module} comes from {package}, which {name} does not name')
    print(f'{len(resolved)} QML modules checked')
    for failure in failures:
        print('FAIL:', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
