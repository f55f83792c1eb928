"""Parses each HTML file given with html5lib in strict mode: exit 0 when
every file parses without a parse error, 1 with the first error, 2 when
html5lib is missing."""
import sys

try:
    import html5lib
except ImportError:
    sys.exit(2)

for ruta in sys.argv[1:]:
    with open(ruta, "rb") as f:
        datos = f.read()
    try:
        html5lib.HTMLParser(strict=True).parse(datos)
    except html5lib.html5parser.ParseError as e:
        print(f"{ruta}: {e}")
        sys.exit(1)
