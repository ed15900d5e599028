#!/usr/bin/env python3
"""Fails when an #include runs against the layers of the program.

The allowed directions, lowest layer first. A file may include files of its own layer and
of the layers below it, never above:

    platform  <-  text  <-  device  <-  controls  <-  pages  <-  app

Within every layer, files in a ui/ folder are widgets (library orvan_ui); every other file
is core (orvan_core). A core file never includes a widget file. The filter library stands
alone: it includes only itself, and nothing of the program includes it.

Within pages/, each page or dialog family has its topic folder (pages/channel, pages/eq, ...)
and includes only its own topic and pages/common, the part they share; pages/common includes
no topic.

Besides the layers, no two folders may include each other, directly or through others
(no folder cycle), at the level of the topic folders (device/link, controls/graph/ui, ...).
Inside device/, the protocol (device/protocol: frame layout, CRC, frame scanning, reply
decoding, frame and payload building) is the lowest floor: it includes only itself, never
the link, the transports or any other part of the program, so it stays free of state and
of any way to the unit. Every other device folder may build on it.

Tests and benchmarks may include anything.
"""
import os
import re
import sys

LAYERS = ["platform", "text", "device", "controls", "pages", "app"]
STANDALONE = ["filter"]
# Folders that include nothing of the program but themselves.
SELF_CONTAINED = ["device/protocol"]
PAGES_COMMON = "common"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    top = path.split("/", 1)[0]
    if top in LAYERS:
        return LAYERS.index(top)
    return None


def is_ui(path):
    return "/ui/" in "/" + os.path.dirname(path) + "/"


def page_topic(path):
    parts = path.split("/")
    if parts[0] != "pages" or len(parts) < 3:
        return None
    return parts[1]


def main(root):
    problems = []
    edges = {}
    for top in LAYERS + STANDALONE:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp", ".c", ".inc")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    if "/" not in target:
                        continue  # a file of the same folder
                    ttop = target.split("/", 1)[0]
                    if ttop not in LAYERS + STANDALONE:
                        continue
                    if not os.path.exists(os.path.join(root, target)):
                        problems.append(f"{rel}: includes {target}, which does not exist")
                        continue
                    if top in STANDALONE or ttop in STANDALONE:
                        if top != ttop:
                            problems.append(f"{rel}: {top}/ and {ttop}/ share nothing")
                        continue
                    own = next((d for d in SELF_CONTAINED if rel.startswith(d + "/")), None)
                    if own and not target.startswith(own + "/"):
                        problems.append(f"{rel}: includes {target}, but {own}/ includes only itself")
                    if layer_of(target) > layer_of(rel):
                        problems.append(f"{rel}: includes {target} of a higher layer ({ttop}/ above {top}/)")
                    if is_ui(target) and not is_ui(rel):
                        problems.append(f"{rel}: a core file includes the widget file {target}")
                    src_topic, dst_topic = page_topic(rel), page_topic(target)
                    if src_topic and dst_topic and dst_topic not in (src_topic, PAGES_COMMON):
                        problems.append(f"{rel}: pages/{src_topic}/ includes {target} of another page topic")
                    a, b = os.path.dirname(rel), os.path.dirname(target)
                    if a != b:
                        edges.setdefault(a, set()).add(b)
    # Folder cycles.
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                problems.append("folder cycle: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print("layers: every include runs downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
