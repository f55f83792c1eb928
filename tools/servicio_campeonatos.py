"""Championships and sponsored events of the local web service stand-in.

Championships: "crearcampeonato.php" takes the name and the password in the
POST body (a password in the address is refused) and gives the new code
after "&&"; every new championship gets one race on the sample circuit,
dated today. "leercampeonatos.php" lists them without their keys;
"comprobarclavecampeonato.php" says whether a key opens a championship
("##CLAVEOK##" or "##CLAVEMAL##"). Pages: the administration page (logged
in by the POST "camp=..&pass=..&act=log"), the information pages and the
standings.

Sponsored events: one event of the day ("leercampeonatossulka.php") on the
sample circuit, with its banner, the sponsor's account check
("validarsulka.php": account "piloto" with password "clave"), the
registration, and the sponsor's per-driver notice ("avisosulka.php") and
results address ("resultadossulka.php") that the race's end posts to.
"""
import datetime
import html
import threading

FIN = "FFIINN"
CABECERA = "@@brakkon#1#1#0# #0# #@@"
CIRCUITO = "Brakkonring"
CUENTA = ("piloto", "clave")
_candado = threading.Lock()


def _hoy():
    return datetime.date.today().strftime("%Y-%m-%d")


def _campeonatos(s):
    return s.leer_json("campeonatos.json", {})


def _crear(s, c, consulta):
    if "pass" in consulta:  # a password never travels in the address
        return "ERROR" + FIN
    nombre, clave = c.get("nombre", "").strip(), c.get("pass", "")
    if not nombre or not clave:
        return "ERROR" + FIN
    with _candado:
        todos = _campeonatos(s)
        codigo = "C%d" % (len(todos) + 1)
        todos[codigo] = {"nombre": nombre, "clave": clave,
                         "carreras": [{"circuito": CIRCUITO, "nombre": "Carrera 1", "fecha": _hoy(), "numero": 1}]}
        s.grabar_json("campeonatos.json", todos)
    return "&&%s#%s" % (codigo, FIN)


def _lista(s):
    # Codigo#Nombre#Clave#SNSNSS#Publicidad#{#{N#texto#url#url#url#N#resultados#{@{ races %%
    partes = []
    for codigo, ch in _campeonatos(s).items():
        # A race's sessions: laps and minutes of practice and qualifying, and
        # the race's laps (a race stored with its own keeps them).
        carreras = "".join(
            "%s#%s#%d#%d#%d#%d#%d#%s#%d####050020030001000060201}@}" % (
                r["circuito"], r["nombre"], r.get("vueltas_practica", 2), r.get("minutos_practica", 10),
                r.get("vueltas_clasificacion", 2), r.get("minutos_clasificacion", 10), r.get("vueltas", 5),
                r["fecha"], r["numero"])
            for r in ch["carreras"])
        partes.append("%s#%s##SNSNSS##{#{N#####N##{@{%s%%%%" % (codigo, ch["nombre"], carreras))
    return "$$" + "".join(partes) + "$$" + FIN


def _clave(s, c):
    ch = _campeonatos(s).get(c.get("camp", ""))
    return "##CLAVEOK##" if ch and ch["clave"] == c.get("pass", "") else "##CLAVEMAL##"


def _evento(base):
    campos = ["SK1", base + "imagenes/banner.bmp", "S", "Carrera patrocinada de hoy en " + CIRCUITO,
              base + "validarsulka.php", base + "registrosulka.php", base + "avisosulka.php",
              base + "resultadossulka.php", "SNSNNS", "R", "0", "7", CIRCUITO,
              "Copa Sulka", "2", "10", "2", "10", "5", "1020", "30", "405060"]
    return "#".join(campos) + "#201201050100201201%%"


def _validar(c):
    if (c.get("nick", ""), c.get("contrasena", "")) == CUENTA:
        return "<valido>1</valido><nil>Piloto Sulka</nil>"
    return "<valido>0</valido><![CDATA[Usuario o clave incorrectos.|Revise sus datos.]]>"


def respuesta(s, endpoint, c, consulta, base):
    """The reply of a championship endpoint, or None when it is not one."""
    if endpoint == "crearcampeonato.php":
        return _crear(s, c, consulta)
    if endpoint == "leercampeonatos.php":
        return _lista(s)
    if endpoint == "comprobarclavecampeonato.php":
        return _clave(s, c)
    if endpoint == "leercampeonatossulka.php":
        return CABECERA + "$$" + _evento(base) + "$$" + FIN
    if endpoint == "validarsulka.php":
        return _validar(c)
    if endpoint == "registrarusuariosulka.php":
        return "##REGISTRADO####CREDITO##$$83456$$" + FIN
    return None


def pagina(s, endpoint, c):
    """A championship page of the site, or None."""
    todos = _campeonatos(s)
    if endpoint == "admincampeonato.php":
        ch = todos.get(c.get("camp", ""))
        if c.get("act") == "log" and ch and ch["clave"] == c.get("pass", ""):
            filas = "".join("<li>%s: %s (%s)</li>" % (html.escape(r["nombre"]), html.escape(r["circuito"]), r["fecha"])
                            for r in ch["carreras"])
            return ("<html><body><h1>Administrar %s</h1><p>Sesi\u00f3n iniciada como administrador.</p>"
                    "<ul>%s</ul></body></html>" % (html.escape(ch["nombre"]), filas))
        return "<html><body><h1>Administrar campeonato</h1><p>Identif\u00edquese.</p></body></html>"
    if endpoint in ("campeonatos.php", "campeonatos_pro.php"):
        filas = "".join("<li>%s</li>" % html.escape(ch["nombre"]) for ch in todos.values())
        return "<html><body><h1>Campeonatos</h1><ul>%s</ul></body></html>" % filas
    if endpoint == "clasificacion.php":
        ch = todos.get(c.get("Codigo", ""))
        titulo = html.escape(ch["nombre"]) if ch else "Campeonato desconocido"
        filas = "".join("<tr><td>%s</td><td>%s</td></tr>" % (html.escape(r.get("JU", "")), html.escape(r.get("TT", "")))
                        for r in s.leer_json("resultados.json", []) if r.get("CO") == c.get("Codigo"))
        return ("<html><body><h1>Clasificaci\u00f3n %s</h1><p>Carrera %s</p><table>%s</table></body></html>"
                % (titulo, html.escape(c.get("Carrera", "")), filas))
    return None
