#!/bin/bash
# Makes the GIFs of this folder with ImageMagick's encoder (Debian's
# imagemagick), not ours: the decoder's test reads them and checks every
# pixel against the patterns drawn here, which it computes on its own.
# Run by hand (the build never runs it); needs python3 and convert-im6.q16.
set -euo pipefail
cd "$(dirname "$0")"
IM=${IM:-convert-im6.q16}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# pam W H FILE EXPR: a PAM picture whose pixel (x, y) is colour EXPR of
# the eight below (an index 0..7), or transparent for -1.
pam() {
    python3 - "$@" <<'PY'
import sys
w, h, fichero, expr = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
P = [(255,0,0),(0,255,0),(0,0,255),(255,255,0),(0,255,255),(255,0,255),(255,255,255),(0,0,0)]
datos = bytearray()
for y in range(h):
    for x in range(w):
        i = eval(expr)
        datos += bytes(P[i] + (255,)) if i >= 0 else bytes((0, 0, 0, 0))
cab = f"P7\nWIDTH {w}\nHEIGHT {h}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
open(fichero, "wb").write(cab.encode() + datos)
PY
}

# Interlaced, one frame, eight colours shifting row by row.
pam 24 20 "$tmp/e.pam" "(x // 4 + y) % 8"
$IM "$tmp/e.pam" -alpha off -interlace GIF entrelazado.gif

# Two frames, each with its own four colours: local colour tables.
pam 24 20 "$tmp/l1.pam" "(x // 3 + y // 2) % 4"
pam 24 20 "$tmp/l2.pam" "4 + (x // 2 + y // 3) % 4"
$IM -delay 10 -dispose None "$tmp/l1.pam" -alpha off -delay 20 "$tmp/l2.pam" -alpha off paletas-locales.gif

# A frame with transparent pixels over a whole one: the first shows through.
pam 24 20 "$tmp/t1.pam" "(x + y) // 3 % 4"
pam 10 8 "$tmp/t2.pam" "-1 if (x + y) % 3 == 0 else 4 + x // 2 % 3"
$IM -delay 10 -dispose None -page 24x20+0+0 "$tmp/t1.pam" -page 24x20+6+5 "$tmp/t2.pam" transparencia.gif

# Disposal: a whole base kept, a patch cleared (background), a patch
# undone (previous), a last patch kept.
pam 24 20 "$tmp/d1.pam" "(x // 6 + y // 5) % 4"
pam 8 6 "$tmp/d2.pam" "4"
pam 6 6 "$tmp/d3.pam" "5"
pam 4 4 "$tmp/d4.pam" "6"
$IM -delay 10 -dispose None -page 24x20+0+0 "$tmp/d1.pam" \
    -dispose Background -page 24x20+2+2 "$tmp/d2.pam" \
    -dispose Previous -page 24x20+12+8 "$tmp/d3.pam" \
    -dispose None -page 24x20+0+14 "$tmp/d4.pam" disposicion.gif
