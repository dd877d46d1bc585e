#!/usr/bin/env python3
# Counts mutable `static inline` data members declared in headers under src/ (one per declarator).
import re, sys, pathlib, collections
root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
per = collections.Counter()
for h in sorted(root.rglob("*.h")):
    text = h.read_text()
    text = re.sub(r"//[^\n]*", "", text)
    for m in re.finditer(r"\bstatic\s+inline\s+(?!constexpr\b)(?!const\b)([^;{(]*(?:\{[^}]*\}[^;{(]*)*);", text):
        decl = m.group(1)
        if re.match(r"[\w:<>,\s*&]+\s+\w+\s*\(", decl): continue  # a function
        depth = 0; n = 1
        for ch in decl:
            if ch in "{(<[": depth += 1
            elif ch in "})>]": depth -= 1
            elif ch == "," and depth == 0: n += 1
        per[str(h.relative_to(root))] += n
total = sum(per.values())
for f, n in per.most_common(): print(f"{n:4d} {f}")
print(f"total {total}")
