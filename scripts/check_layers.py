#!/usr/bin/env python3
"""Fails when an include line or a plug-in library link goes up the layers.

The plug-in's folders are layered in the order of TESSRIN_PLUGIN_FOLDERS in
cmake/TessrinFolders.cmake, lowest first: a folder may include and link only
the folders before it, and a folder of PLUGIN_ONLY_FOR only when it is named
there (the features never reach into the frame). The top-level parts follow
the table below. Both are the folder table of ARCHITECTURE.md.

The window-free folders (WINDOW_FREE) reach no GUI header (wx's or the
toolkit's) and no chart library, neither directly nor through a header of
another part; their code names no command event (wx's GUI library builds it)
and waits in no loop of its own. They link nothing that is or links a GUI
library. A link is read through the CMake variables it names, its generator
expressions and the ALIAS names of targets; one that cannot be followed fails.

Nor do they declare a class of a part they may not include (a forward
declaration is an include by other means).

Usage: check_layers.py [source root]   (default: the folder above scripts/)
"""

import os
import re
import sys

# What each top-level part may include besides itself, system and toolkit
# headers.
TOP_LEVEL = {
    "tradeapi/include": [],
    "tradeapi/wire": ["tradeapi/include"],
    "tradeapi/client": ["tradeapi/include", "tradeapi/wire"],
    "tradeapi/sim": ["tradeapi/include", "tradeapi/wire"],
    "chartlib": [],
    # The host's chart viewer control draws chartlib's charts.
    "pelmora/sdk/base": [],
    "pelmora/sdk": ["pelmora/sdk/base", "chartlib"],
    "pelmora/app": ["pelmora/sdk", "pelmora/sdk/base", "chartlib"],
    "platform": [],
    "platform/fakes": ["platform"],
    "varnel": ["platform"],
}

# Plug-in folders that only the named folders above them may include: the
# features reach the plug-in object through common/IClientPlugin.h, never
# through the frame that sits below them; only the composition root wires
# the frame's parts.
PLUGIN_ONLY_FOR = {
    "frame": ["app"],
}

# What the plug-in's folders may include outside the plug-in.
PLUGIN_OUTSIDE = {
    "db": [],
    "connection": ["tradeapi/include", "pelmora/sdk/base"],
}

# The record database and the connection to the market never see a window.
WINDOW_FREE = ["db", "connection"]

# The wxWidgets headers of the non-GUI libraries (base, net, xml); every
# other wx/ header belongs to a GUI library.
WX_NON_GUI = {
    "afterstd", "any", "anystr", "archive", "arrimpl.cpp", "arrstr", "atomic", "base64", "beforestd",
    "buffer", "build", "chartype", "checkeddelete", "chkconf", "clntdata", "cmdargs", "cmdline", "confbase",
    "config", "containr", "convauto", "cpp", "crt", "datetime", "datstrm", "debug", "defs", "dir",
    "dlimpexp", "dlist", "dynarray", "dynlib", "dynload", "encconv", "event", "eventfilter", "evtloop",
    "evtloopsrc", "except", "features", "ffile", "file", "fileconf", "filefn", "filename", "filesys",
    "flags", "fontenc", "fs_arc", "fs_filter", "fs_mem", "fs_zip", "hash", "hashmap", "hashset", "init",
    "intl", "iosfwrap", "ioswrap", "ipc", "ipcbase", "kbdstate", "language", "link", "list", "localedefs",
    "log", "longlong", "math", "memconf", "memory", "memtext", "mimetype", "module", "msgout", "msgqueue",
    "mstream", "numformatter", "object", "platform", "platinfo", "power", "process", "protocol/ftp",
    "protocol/http", "protocol/log", "protocol/protocol", "ptr_scpd", "ptr_shrd", "recguard", "regex",
    "rtti", "sckaddr", "sckipc", "sckstrm", "scopedarray", "scopedptr", "scopeguard", "secretstore",
    "sharedptr", "snglinst", "socket", "sstream", "stack", "stackwalk", "stdpaths", "stdstream",
    "stopwatch", "strconv", "stream", "string", "stringimpl", "stringops", "strvararg", "sysopt",
    "tarstrm", "textbuf", "textfile", "thread", "thrimpl", "time", "timer", "tls", "tokenzr", "tracker",
    "translation", "txtstrm", "typeinfo", "types", "unichar", "uri", "url", "ustring", "utils", "variant",
    "variantbase", "vector", "versioninfo", "volume", "weakref", "webrequest", "wfstream", "wxcrt",
    "wxcrtbase", "wxcrtvararg", "xlocale", "xml/xml", "xti", "xtictor", "xtihandler", "xtiprop", "xtistrm",
    "xtitypes", "zipstrm", "zstream",
}
PLUGIN_OUTSIDE_DEFAULT = ["tradeapi/include", "pelmora/sdk", "pelmora/sdk/base", "chartlib", "platform"]

# Headers of the toolkit under wx's GUI library and of the display.
GUI_TOOLKIT_HEADERS = ("gtk/", "gdk/", "gdk-pixbuf/", "gdkx.h", "pango/", "cairo", "atk/", "X11/", "GL/", "webkit2/")

# What window-free code must not name, with the reason.
WINDOW_FREE_CODE = [
    (
        re.compile(
            r"\b(?:wxSafeYield|wxYield|wxYieldIfNeeded|YieldFor|Yield|ShowModal|wxEventLoop|wxGUIEventLoop"
            r"|wxModalEventLoop|wxEventLoopActivator|DispatchTimeout"
            # wxBase's own loop, built by hand from the active one or the application's steps.
            r"|wxEventLoopBase|MainLoop|Dispatch|Pending|ProcessPendingEvents)\b"
        ),
        "waits in a loop of its own",
    ),
    (
        re.compile(r"\b(?:wxCommandEvent\w*|EVT_COMMAND\w*)\b"),
        "a command event, which wx's GUI library builds",
    ),
]

# A system library of the GUI toolkit or the display, by the names it is
# found or linked by.
GUI_SYSTEM_LIBRARY = re.compile(
    r"gtk|gdk|cairo|pango|webkit|[xX]11|xcb|Xext|wx_gtk|(?:^|lib|[^A-Za-z])E?GL(?:$|[^A-Za-z])"
)

# Where an include name is looked for after the including file's own folder.
INCLUDE_ROOTS = [
    "plugins/tessrin",
    "pelmora/sdk/include",
    "pelmora/sdk/base/include",
    "tradeapi/include",
    "platform/include",
    "platform/fakes",
    "chartlib/include",
    "tradeapi/wire",
    "tradeapi/sim",
    "tradeapi/client",
    "pelmora/app",
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
PLUGIN_PREFIX = "plugins/tessrin/"


def plugin_folders(root):
    """The plug-in folders in layer order, from cmake/TessrinFolders.cmake."""
    path = os.path.join(root, "cmake", "TessrinFolders.cmake")
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    match = re.search(r"set\(TESSRIN_PLUGIN_FOLDERS\s+([^)]*)\)", text)
    if not match:
        raise SystemExit(f"{path}: no TESSRIN_PLUGIN_FOLDERS")
    return match.group(1).split()


def part_of(relative):
    """The layered part a repository file belongs to; None for others."""
    if relative.startswith(PLUGIN_PREFIX):
        rest = relative[len(PLUGIN_PREFIX):].split("/")
        return PLUGIN_PREFIX + rest[0] if len(rest) > 1 else None
    for part in sorted(TOP_LEVEL, key=len, reverse=True):
        if relative.startswith(part + "/"):
            return part
    return None


def resolve(root, including, name):
    """The repository path an include names, or None (system headers)."""
    candidates = [os.path.join(os.path.dirname(including), name)]
    candidates += [os.path.join(base, name) for base in INCLUDE_ROOTS]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return os.path.normpath(candidate).replace(os.sep, "/")
    return None


def allowed_parts(part, folders):
    """The parts `part` may include, itself included."""
    if part.startswith(PLUGIN_PREFIX):
        folder = part[len(PLUGIN_PREFIX):]
        if folder not in folders:
            return None
        below = [
            name
            for name in folders[: folders.index(folder) + 1]
            if name == folder or folder in PLUGIN_ONLY_FOR.get(name, [folder])
        ]
        outside = PLUGIN_OUTSIDE.get(folder, PLUGIN_OUTSIDE_DEFAULT)
        return {PLUGIN_PREFIX + name for name in below} | set(outside)
    return {part} | set(TOP_LEVEL[part])


def source_files(root):
    for top in ["plugins/tessrin"] + sorted({p.split("/")[0] for p in TOP_LEVEL}):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def include_errors(root, folders):
    errors = []
    for relative in source_files(root):
        part = part_of(relative)
        if part is None:
            continue
        allowed = allowed_parts(part, folders)
        if allowed is None:
            errors.append(f"{relative}: folder {part} is not in TESSRIN_PLUGIN_FOLDERS")
            continue
        with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as stream:
            for number, line in enumerate(stream, 1):
                match = INCLUDE_LINE.match(line)
                if not match:
                    continue
                target = resolve(root, relative, match.group(1))
                target_part = part_of(target) if target else None
                if target_part and target_part not in allowed:
                    errors.append(f"{relative}:{number}: {part} includes {match.group(1)} of {target_part}")
    return errors


def gui_header(name):
    """Why an include name is one a window-free folder must not reach, or None."""
    if name.startswith("wx/"):
        stem = name[len("wx/"):]
        stem = stem[: -len(".h")] if stem.endswith(".h") else stem
        return None if stem in WX_NON_GUI else "a wx GUI header"
    if name.startswith("chartlib/"):
        return "the chart library"
    if name.startswith(GUI_TOOLKIT_HEADERS):
        return "a header of the GUI toolkit"
    return None


CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def read_code(root, relative):
    """A source file's lines, and the same lines with comments and literals blanked."""
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as stream:
        text = stream.read()
    code = CODE_NOISE.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)
    return text.split("\n"), code.split("\n")


def window_free_code(line):
    """What a blanked line of code names that window-free code must not: (name, reason) pairs."""
    return [(match.group(0), reason) for pattern, reason in WINDOW_FREE_CODE for match in pattern.finditer(line)]


def reached_gui(root, relative, seen):
    """What a repository file, or one it includes outside the plug-in, has of the GUI: (what, through) pairs."""
    if relative in seen:
        return seen[relative]
    seen[relative] = []
    found = []
    lines, code = read_code(root, relative)
    for line, blanked in zip(lines, code):
        found += [(f"{name} ({reason})", relative) for name, reason in window_free_code(blanked)]
        match = INCLUDE_LINE.match(line)
        if not match:
            continue
        name = match.group(1)
        if gui_header(name):
            found.append((name, relative))
            continue
        target = resolve(root, relative, name)
        if target is None:
            continue
        if part_of(target) == "chartlib":
            found.append((name, relative))
        elif not target.startswith(PLUGIN_PREFIX):
            found.extend(reached_gui(root, target, seen))
    seen[relative] = list(dict.fromkeys(found))
    return seen[relative]


def window_free_errors(root):
    """The window-free folders reach no GUI header and no chart library, through other parts either, and
    their code names nothing of the GUI and runs no loop."""
    errors = []
    seen = {}
    for relative in source_files(root):
        part = part_of(relative)
        if part not in {PLUGIN_PREFIX + folder for folder in WINDOW_FREE}:
            continue
        lines, code = read_code(root, relative)
        for number, (line, blanked) in enumerate(zip(lines, code), 1):
            for name, reason in window_free_code(blanked):
                errors.append(f"{relative}:{number}: {part} uses {name}: {reason}")
            match = INCLUDE_LINE.match(line)
            if not match:
                continue
            name = match.group(1)
            if gui_header(name):
                errors.append(f"{relative}:{number}: {part} includes {name}, {gui_header(name)}")
                continue
            target = resolve(root, relative, name)
            if target is None or target.startswith(PLUGIN_PREFIX) or part_of(target) == "chartlib":
                continue  # plug-in files are checked themselves, the chart library by the layers
            for reached, through in reached_gui(root, target, seen):
                errors.append(f"{relative}:{number}: {part} reaches {reached} through {through}")
    return errors


CLASS_DEFINITION = re.compile(
    r"\b(?:class|struct)\s+(?:[A-Z][A-Z0-9_]*\s+)?(?:\w+::)*(\w+)\s*(?:final\s*)?(?:\{|:(?!:))"
)
CLASS_DECLARATION = re.compile(r"\b(?:class|struct)\s+(?:\w+::)*(\w+)\s*[;*&]")


def class_code(root, relative):
    """A file's blanked lines, scoped enumerations read as plain ones."""
    return [re.sub(r"\benum\s+(?:class|struct)\b", "enum", line) for line in read_code(root, relative)[1]]


def declaration_errors(root, folders):
    """A window-free folder declares (forward, or as `class X*`) no class of a part it may not include.
    Elsewhere a feature's class may pass down as an opaque pointer (IClientPlugin::GetChartViewMgr)."""
    homes = {}
    files = [(relative, part_of(relative)) for relative in source_files(root)]
    for relative, part in files:
        if part is not None:
            for line in class_code(root, relative):
                for match in CLASS_DEFINITION.finditer(line):
                    homes.setdefault(match.group(1), set()).add(part)
    errors = []
    window_free = {PLUGIN_PREFIX + folder for folder in WINDOW_FREE}
    for relative, part in files:
        if part not in window_free:
            continue
        allowed = allowed_parts(part, folders)
        for number, line in enumerate(class_code(root, relative), 1):
            for match in CLASS_DECLARATION.finditer(line):
                home = homes.get(match.group(1), set())
                if home and not home & allowed:
                    errors.append(
                        f"{relative}:{number}: {part} declares class {match.group(1)} of {' '.join(sorted(home))}"
                    )
    return errors


def cmake_files(root):
    for folder, subfolders, names in os.walk(root):
        if folder == root:
            # Build folders hold CMake's own files; they are no sources.
            subfolders[:] = [name for name in subfolders if not name.startswith(("build", "."))]
        for name in sorted(names):
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                yield os.path.join(folder, name)


CMAKE_COMMAND = re.compile(r"\b(\w+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", re.S)


def cmake_commands(path):
    """(command, arguments, line) of each command of a CMake file, comments dropped."""
    with open(path, encoding="utf-8") as stream:
        text = "".join(re.sub(r"#.*", "", line) if '"' not in line else line for line in stream)
    for match in CMAKE_COMMAND.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        yield match.group(1).lower(), [a.strip('"') for a in match.group(2).split()], line


# Where the names a library is sought by end in find_library(); the options of pkg_check_modules().
FIND_OPTIONS = re.compile(r"^(?:HINTS|PATHS|PATH_SUFFIXES|DOC|REQUIRED|OPTIONAL|NAMES_PER_DIR|NO_\w+|ENV|VALIDATOR)$")
PKG_OPTIONS = {"REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL", "NO_CMAKE_PATH", "NO_CMAKE_ENVIRONMENT_PATH"}
PKG_SUFFIXES = ("LIBRARIES", "LINK_LIBRARIES", "LDFLAGS", "LIBRARY_DIRS", "STATIC_LIBRARIES", "STATIC_LDFLAGS")


class CMakeLinks:
    """What the repository's CMake files say about variables, found libraries, aliases and links."""

    def __init__(self, root):
        self.values = {}  # variable -> what set() and list(APPEND) give it
        self.found = {}  # variable or PkgConfig:: target of a system library -> the names it was sought by
        self.aliases = {}  # ALIAS name -> target
        self.links = []  # (CMake file, line, target item, linked items)
        self.directory_links = []  # (CMake file, line) of link_libraries()
        for path in cmake_files(root):
            where = os.path.relpath(path, root)
            for command, arguments, line in cmake_commands(path):
                self.read(where, command, arguments, line)

    def read(self, where, command, arguments, line):
        if command == "link_libraries":
            self.directory_links.append((where, line))
        if not arguments:
            return
        if command == "set":
            self.values.setdefault(arguments[0], []).extend(
                a for a in arguments[1:] if a not in ("PARENT_SCOPE", "CACHE", "INTERNAL", "FORCE")
            )
        elif command == "list" and len(arguments) > 1 and arguments[0] == "APPEND":
            self.values.setdefault(arguments[1], []).extend(arguments[2:])
        elif command in ("find_library", "find_program", "find_path", "find_file"):
            names = arguments[1:]
            if "NAMES" in names:
                names = names[names.index("NAMES") + 1 :]
            ends = [at for at, name in enumerate(names) if FIND_OPTIONS.match(name)]
            self.found.setdefault(arguments[0], []).extend(names[: ends[0]] if ends else names)
        elif command in ("pkg_check_modules", "pkg_search_module"):
            modules = [a for a in arguments[1:] if a not in PKG_OPTIONS]
            for suffix in PKG_SUFFIXES:
                self.found.setdefault(f"{arguments[0]}_{suffix}", []).extend(modules)
            self.found.setdefault(f"PkgConfig::{arguments[0]}", []).extend(modules)
        elif command in ("add_library", "add_executable") and len(arguments) > 2 and arguments[1] == "ALIAS":
            self.aliases[arguments[0]] = arguments[2]
        elif command in ("target_link_libraries", "target_link_options"):
            self.links.append((where, line, arguments[0], arguments[1:]))
        elif (
            command == "set_property"
            and arguments[0] == "TARGET"
            and "PROPERTY" in arguments
            and len(arguments) > arguments.index("PROPERTY") + 1
            and arguments[arguments.index("PROPERTY") + 1] in ("LINK_LIBRARIES", "INTERFACE_LINK_LIBRARIES")
        ):
            at = arguments.index("PROPERTY")
            for target in arguments[1:at]:
                if target not in ("APPEND", "APPEND_STRING"):
                    self.links.append((where, line, target, arguments[at + 2 :]))

    def expand(self, item, depth=0):
        """The names a link item stands for, and the variables that could not be followed. A library found
        on the system stands for the names it was sought by, each marked with a leading '='."""
        match = VARIABLE.search(item)
        if not match:
            return self.names_in(item), []
        name = match.group(1)
        if name in self.found and item == match.group(0):
            return ["=" + sought for sought in self.found[name]], []
        if name not in self.values or depth > 10:
            return [], [name]
        names, unknown = [], []
        for value in self.values[name] or [""]:
            more, lost = self.expand(item[: match.start()] + value + item[match.end() :], depth + 1)
            names += more
            unknown += lost
        return names, unknown

    def names_in(self, item):
        """The library names of an item without variables: a generator expression names those in it; an
        ALIAS stands for its target."""
        if item in self.found:
            return ["=" + sought for sought in self.found[item]]
        names = re.findall(r"[\w.+-]+(?:::[\w.+-]+)*", item) if "$<" in item else [item]
        return [self.aliases.get(name, name) for name in names]

    def graph(self):
        """Each target named by a link command -> the names it links, and the unfollowed variables."""
        graph, lost = {}, []
        for where, line, target_item, items in self.links:
            targets, unknown = self.expand(target_item)
            lost += [(where, line, None, name) for name in unknown]
            for target in targets:
                for item in items:
                    if item in LINK_KEYWORDS:
                        continue
                    names, unknown = self.expand(item)
                    graph.setdefault(target, []).extend((name, where, line) for name in names)
                    lost += [(where, line, target, name) for name in unknown]
        return graph, lost


VARIABLE = re.compile(r"\$\{(\w+)\}")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES", "BEFORE"}


def gui_library(name):
    """Whether a linked name is a GUI library itself (our targets are judged by what they link)."""
    if name.startswith("wx::"):
        return name != "wx::base"
    if name.startswith("="):
        return bool(GUI_SYSTEM_LIBRARY.search(name[1:]))
    return name.startswith("-l") and bool(GUI_SYSTEM_LIBRARY.search(name))


def shown(name):
    return name[1:] if name.startswith("=") else name


def gui_path(graph, name, trail=()):
    """The names through which `name` reaches a GUI library, that library last; empty when it reaches none."""
    if gui_library(name):
        return [name]
    if name in trail:
        return []
    for linked, _, _ in graph.get(name, []):
        path = gui_path(graph, linked, trail + (name,))
        if path:
            return [name] + path
    return []


def link_errors(root, folders):
    """Each tessrin_<folder> links only folders before it, directly or through libraries outside the
    plug-in, and the window-free ones nothing that is or links a GUI library."""
    links = CMakeLinks(root)
    errors = [
        f"{where}:{line}: link_libraries links every target of the folder"
        for where, line in links.directory_links
        if where.startswith(PLUGIN_PREFIX)
    ]
    graph, lost = links.graph()
    plugin_targets = {"tessrin_" + folder for folder in folders}
    for where, line, target, name in lost:
        # Elsewhere a target named through a variable is a function's or a
        # loop's own program, never a plug-in library.
        if target is None and where.startswith(PLUGIN_PREFIX):
            errors.append(f"{where}:{line}: a target is named through ${{{name}}}, which is not followed")
        elif target in plugin_targets:
            errors.append(f"{where}:{line}: {target} links through ${{{name}}}, which is not followed")
    for target in sorted(plugin_targets & set(graph)):
        folder = target[len("tessrin_") :]
        for linked, where, line in graph[target]:
            for other, through in plugin_links(graph, linked, plugin_targets):
                errors += link_error(where, line, folder, other, through, folders)
            path = gui_path(graph, linked) if folder in WINDOW_FREE else []
            if path:
                via = f" (through {' '.join(shown(n) for n in path[:-1])})" if len(path) > 1 else ""
                errors.append(f"{where}:{line}: {target} links {shown(path[-1])}{via}, which is not window-free")
    return errors


def plugin_links(graph, name, plugin_targets, trail=()):
    """The plug-in libraries a linked name is or reaches through targets outside the plug-in: (library,
    the names between) pairs."""
    if name in plugin_targets:
        return [(name, trail)]
    if name in trail:
        return []
    found = []
    for linked, _, _ in graph.get(name, []):
        found += plugin_links(graph, linked, plugin_targets, trail + (name,))
    return found


def link_error(where, line, folder, linked, through, folders):
    """What is wrong with tessrin_<folder> linking `linked` (through the names `through`)."""
    other = linked[len("tessrin_") :]
    if other == folder:
        return []
    if folders.index(other) > folders.index(folder) or folder not in PLUGIN_ONLY_FOR.get(other, [folder]):
        via = f" (through {' '.join(through)})" if through else ""
        return [f"{where}:{line}: tessrin_{folder} links tessrin_{other}{via}"]
    return []


def link_cycle_workarounds(root):
    """Repeated or grouped static libraries only hide a cycle."""
    errors = []
    for path in cmake_files(root):
        with open(path, encoding="utf-8") as stream:
            for number, line in enumerate(stream, 1):
                code = line.split("#", 1)[0]
                if "LINK_INTERFACE_MULTIPLICITY" in code or "--start-group" in code:
                    errors.append(f"{os.path.relpath(path, root)}:{number}: links around a cycle")
    return errors


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    folders = plugin_folders(root)
    errors = (
        include_errors(root, folders)
        + window_free_errors(root)
        + declaration_errors(root, folders)
        + link_errors(root, folders)
        + link_cycle_workarounds(root)
    )
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} dependencies go against the layers (order: {' '.join(folders)})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
