#!/usr/bin/env python3
"""A local stand-in for the game's web service, on 127.0.0.1 only.

It answers every endpoint the game calls in the service's reply grammar,
keeps what it is sent under --datos (lap times, ghost laps, results) and
serves plain site, help and ranking pages. Point the game at it with
[Configuracion] URL=http://127.0.0.1:<puerto>/zvkonline/ in Brakkon.ini.

Tests script it through <datos>/guion.json, read on every request: a map
from an endpoint name (the last part of the path, "subirtiempo.php") to
  {"respuesta": text, "estado": code, "demora": seconds, "cortar": bytes,
   "tamano": bytes, "sin_fin": true, "goteo": seconds, "retener": name}
("respuesta" in Latin-1 code points; "retener" holds the reply until the
line "soltar <name>" comes on the standard input (with --vigilar-entrada),
a minute at most; "cortar" sends only that many bytes
of a reply announced whole, then drops the connection; "tamano" repeats
the text to that many bytes; "sin_fin" sends it over and over in chunks
until the client goes; "goteo" sends one byte at a time that many seconds
apart). Every request is
appended to <datos>/peticiones.json, one JSON object per line: method,
path, raw query, query pairs, form fields and files (name, file name,
type, size, MD5). Text is the request's bytes read as Latin-1.

<datos>/ajustes.json, also read on every request, switches on what the
service sends only now and then: {"version_actual": n} offers a download of
version n (as "[address]" with the notice) to a client that reports an
older "Ver"; {"circuitos_retirados": [ids]} and {"jugadores_borrados":
[names]} make a lap-time upload of that circuit or player (and a login of
that player) answer with the commands "##" (delete the circuit) and "$$"
(delete the player's profile); {"espera_chat": seconds} is how long a chat
poll is held. Any other address than the service's endpoints, the site's
pages and their pictures is answered 404.
"""
import argparse
import email.parser
import email.policy
import hashlib
import html
import json
import os
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import servicio_campeonatos  # noqa: E402  (beside this script)

INTERROGACION = "\u00bf\u00bf"  # the notice mark, bytes BF BF
CARPETA_SEMANA = "\u00b7^\u00b7"  # bytes B7 5E B7: a folder for the week's ghost follows, then "#"
VERSION = 112  # the version the service takes as current unless set otherwise
FIN = "FFIINN"
# A header without a message of the day or home-page visits (no empty
# field, so no "##" appears in it).
CABECERA = "@@brakkon#1#1#0# #0# #@@"

_candado = threading.Lock()
# Told when a chat line is added: held polls wake on it.
_chat_nuevo = threading.Condition(_candado)
# Names of held replies let go ("soltar <name>" on the standard input).
_soltados = set()
_soltar = threading.Condition()


def esperar_suelta(nombre, limite=60.0):
    with _soltar:
        _soltar.wait_for(lambda: nombre in _soltados, limite)
# The address of the client a handler thread is answering.
_hilo = threading.local()


def bmp(ancho, alto, pixel):
    """A 24-bit BMP of the size, pixel(x, y) -> (r, g, b)."""
    fila = (ancho * 3 + 3) // 4 * 4
    datos = bytearray()
    for y in range(alto - 1, -1, -1):
        linea = bytearray()
        for x in range(ancho):
            r, g, b = pixel(x, y)
            linea += bytes((b, g, r))
        datos += linea + bytes(fila - len(linea))
    cab = b"BM" + (54 + len(datos)).to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little")
    info = ((40).to_bytes(4, "little") + ancho.to_bytes(4, "little") + alto.to_bytes(4, "little") +
            (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(4) + len(datos).to_bytes(4, "little") +
            bytes(16))
    return cab + info + bytes(datos)


# Pictures of the site's pages, drawn here so the service needs no files.
IMAGENES = {
    "fondo.bmp": lambda: bmp(32, 32, lambda x, y: (90, 0, 0) if (x // 8 + y // 8) % 2 else (60, 0, 0)),
    "banner.bmp": lambda: bmp(468, 60, lambda x, y: (200, 40 + y * 3, 0) if x < 300 else (20, 20, 20 + x // 4)),
}


def latin1(b):
    return b.decode("latin-1")


def pares(texto):
    """Query or url-encoded body pairs, in order, bytes read as Latin-1."""
    if not texto:
        return []
    return [list(p) for p in urllib.parse.parse_qsl(texto, keep_blank_values=True, encoding="latin-1")]


def nombre_seguro(texto):
    """A bare file name from outside: path marks and odd characters go."""
    texto = texto.replace("\\", "/").split("/")[-1]
    texto = re.sub(r"[^A-Za-z0-9 ._\-]", "_", texto).strip(" .")
    return texto or "_"


def entero(texto):
    try:
        return int(texto)
    except ValueError:
        return 0


def milisegundos_a_texto(ms):
    ms = int(ms)
    return "%d:%02d.%03d" % (ms // 60000, ms // 1000 % 60, ms % 1000)


# Pages of the site and of the help site the game opens (last part of the path).
PAGINAS = {"", "index.php", "jugadores.php", "memberlist.php", "ucp.php", "tiempos.php", "ranking.php",
           "crecords.php", "circuitos.php", "log.php", "faq_es.php", "faq_en.php", "comparar.php", "registro.php",
           "resultados.php", "registrosulka.php", "zvkonline", "wiki", "campeonatos.php", "campeonatos_pro.php",
           "admincampeonato.php"}


def limpiar_chat(texto):
    """User text inside a chat reply: no mark of the chat's grammar can form.
    "#" goes as "*" (as the game's own addresses send it), "|" as "/", and a
    run of "@" as one, so no "##", "#CHAT#", "#FCHAT#", "|" or "@@" is left."""
    return re.sub("@+", "@", texto.replace("#", "*").replace("|", "/"))


class Servicio:
    @property
    def cliente(self):
        return getattr(_hilo, "cliente", "127.0.0.1")

    @property
    def base(self):
        """The address of the endpoints as the client reached them."""
        return getattr(_hilo, "base", "http://127.0.0.1/zvkonline/")

    def ajustes(self):
        return self.leer_json("ajustes.json", {})

    def descarga(self, c):
        """A download offer "[address]" for a client older than the current version."""
        actual = entero(str(self.ajustes().get("version_actual", VERSION)))
        ver = entero(c.get("Ver", "") or c.get("VerZVK", ""))
        if 0 < ver < actual:
            return "[%sdescargas/brakkon-%d.zip]" % (self.base, actual)
        return ""

    def ordenes(self, jugador, circuito=None):
        """The reply commands for a withdrawn circuit and a deleted player,
        each a whole token between blanks."""
        a = self.ajustes()
        r = ""
        if circuito is not None and circuito.upper() in [x.upper() for x in a.get("circuitos_retirados", [])]:
            r += " ## "
        if jugador and jugador.upper() in [x.upper() for x in a.get("jugadores_borrados", [])]:
            r += " $$ "
        return r

    def __init__(self, datos):
        self.datos = datos
        os.makedirs(datos, exist_ok=True)

    def ruta(self, *partes):
        return os.path.join(self.datos, *partes)

    def leer_json(self, nombre, defecto):
        try:
            with open(self.ruta(nombre), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return defecto

    def grabar_json(self, nombre, valor):
        tmp = self.ruta(nombre + ".tmp")
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(valor, f, indent=1)
        os.replace(tmp, self.ruta(nombre))

    def anotar(self, registro):
        with _candado:
            with open(self.ruta("peticiones.json"), "a", encoding="utf-8") as f:
                f.write(json.dumps(registro) + "\n")

    # ---- endpoints: (fields) -> reply text ----

    def subirtiempo(self, c):
        jugador, circuito = c.get("Jug", ""), c.get("IdC", "")
        if not jugador or not circuito:
            return CABECERA + "Faltan datos" + FIN
        with _candado:
            tiempos = self.leer_json("tiempos.json", {})
            lista = tiempos.setdefault(circuito, {})
            anterior = lista.get(jugador.upper())
            clave = c.get("Con", "")
            if anterior and anterior.get("clave") and anterior["clave"] != clave:
                return CABECERA + "\u00b7\u00b7\u00b7" + INTERROGACION + "Clave incorrecta" + INTERROGACION + FIN
            rec = entero(c.get("Rec", ""))
            if rec <= 0:
                return CABECERA + "Tiempo no v\u00e1lido" + FIN
            mejor = anterior is None or rec < int(anterior.get("rec", 1 << 40))
            if mejor:
                lista[jugador.upper()] = {"jugador": jugador, "rec": rec, "circuito": c.get("NCi", circuito),
                                          "clave": clave, "pais": c.get("Pa", ""), "escuderia": c.get("Es", "")}
                self.grabar_json("tiempos.json", tiempos)
            ganador = min(lista.values(), key=lambda t: t["rec"])
        r = ganador["rec"]
        record = "{%d:%d:%d#%s}" % (r // 60000, r // 1000 % 60, r % 1000, ganador["jugador"].upper())
        descarga = self.descarga(c)
        if descarga:
            aviso = "Hay una version nueva del juego./\u00bfDescargarla ahora?"
        else:
            aviso = "Tiempo subido: " + milisegundos_a_texto(rec) if mejor else "El tiempo no mejora el anterior"
        return (CABECERA + INTERROGACION + aviso + INTERROGACION + record + ("^^^" if mejor else "") +
                self.semana(c, jugador, circuito) + self.ordenes(jugador, circuito) + descarga + FIN)

    def semana(self, c, jugador, circuito):
        """Asks for the week's ghost (into the week's folder) when the upload
        brings a week time better than the one kept for that week."""
        tie, se = entero(c.get("Tie", "")), entero(c.get("Se", ""))
        if tie <= 0 or not (1 <= se <= 53):
            return ""
        carpeta = "semana%02d" % se
        with _candado:
            semanas = self.leer_json("semanas.json", {})
            lista = semanas.setdefault(circuito + "/" + carpeta, {})
            anterior = lista.get(jugador.upper())
            if anterior is not None and anterior <= tie:
                return ""
            lista[jugador.upper()] = tie
            self.grabar_json("semanas.json", semanas)
        return CARPETA_SEMANA + carpeta + "#"

    def borrartiempo(self, c):
        with _candado:
            tiempos = self.leer_json("tiempos.json", {})
            t = tiempos.get(c.get("Circuito", ""), {})
            actual = t.get(c.get("Jugador", "").upper())
            if actual and actual.get("clave") == c.get("Con", ""):
                del t[c.get("Jugador", "").upper()]
                self.grabar_json("tiempos.json", tiempos)
        return "OK"

    def subirfantasma(self, c, ficheros):
        ruta = c.get("ruta", "")
        partes = [nombre_seguro(p) for p in ruta.replace("\\", "/").split("/") if p not in ("", ".", "..")]
        if not partes or "vuelta" not in ficheros:
            return "ERROR"
        if partes[0] != "vueltas":  # ghost laps stay in their store
            partes.insert(0, "vueltas")
        destino = self.ruta(*partes)
        os.makedirs(os.path.dirname(destino), exist_ok=True)
        with open(destino, "wb") as f:
            f.write(ficheros["vuelta"])
        return "OK"

    # ---- games list ----

    def publicarpartida(self, c):
        """Keeps the hosted game under its address (the host's IP and port)."""
        servidor, puerto = c.get("Ser", ""), entero(c.get("Pue", ""))
        if not servidor or not (0 < puerto < 65536):
            return CABECERA + INTERROGACION + "Faltan datos de la partida" + INTERROGACION + FIN
        ident = "%s:%d" % (self.cliente, puerto)
        with _candado:
            partidas = self.leer_json("partidas.json", {})
            partida = dict(c)
            partida["IP"] = ident
            partida["visto"] = time.time()
            # The game's password never reaches the list: only whether it has one.
            partida["protegida"] = "S" if c.get("Con", "") else ""
            partida.pop("Con", None)
            partidas[ident] = partida
            self.grabar_json("partidas.json", partidas)
        return CABECERA + "&&" + ident + "#" + FIN

    def leerpartidas(self, c):
        partidas = self.leer_json("partidas.json", {})
        registros = []
        for ident, p in sorted(partidas.items()):
            g = lambda k, d="": str(p.get(k, d))
            campos = [""] * 41
            campos[1] = g("Ser")
            campos[2] = ident
            campos[3] = g("Cir")
            campos[4] = g("NJu", "0")
            campos[5] = g("Ses")
            campos[6] = g("Com")
            campos[7] = g("protegida")
            campos[8] = g("Cir")
            campos[10] = g("Jug").replace(" , ", ",")
            campos[11] = g("MJu", "0")
            campos[12] = g("EEC", "N")
            campos[13] = g("Ver", "0")
            campos[14] = g("PVo", "N")
            campos[15] = g("Lng")
            campos[16] = g("SVe")
            campos[17] = g("Arc", "N")
            campos[18] = g("Col", "N")
            campos[19] = g("SUB", "N")
            campos[20] = "N"
            campos[21] = g("Cam", "N")
            campos[23] = g("Me", "0")
            campos[25] = "0"
            campos[26] = g("Ru", "N")
            campos[27] = g("Ga", "N")
            for n, k in zip(range(28, 33), ("VP", "MP", "VC", "MC", "VR")):
                campos[n] = g(k, "0")
            campos[33] = g("Pub")
            campos[34] = g("NVa", "N")
            campos[35] = g("TVa")
            campos[36] = g("UVa")
            campos[37] = g("URe")
            campos[39] = g("MD5", "N")
            campos[40] = g("URs")
            # "#" and "$" would break the record: the list never carries them.
            limpio = [x.replace("#", "*").replace("$", "S") for x in campos[1:]]
            registros.append("#".join(limpio) + "#$@#")
        descarga = self.descarga(c)
        if descarga:
            # An older program is offered the new version instead of the list.
            return CABECERA + INTERROGACION + "Hay una version nueva del juego." + INTERROGACION + descarga + FIN
        return CABECERA + "$$" + "".join(registros) + "$$" + FIN

    def borrarpartida(self, c):
        ident = c.get("IP", "")
        with _candado:
            partidas = self.leer_json("partidas.json", {})
            if partidas.pop(ident, None) is None:
                return "NO"
            self.grabar_json("partidas.json", partidas)
        return "OK"

    def partidaexistente(self, c):
        """Whether the asking host's port answers from here."""
        import socket
        puerto = entero(c.get("port", ""))
        if not (0 < puerto < 65536):
            return "ERROR"
        try:
            with socket.create_connection((self.cliente, puerto), timeout=2):
                return "OK"
        except OSError:
            return "ERROR"

    # ---- web chat ----

    def chat(self, c):
        """Lines per room; a private line reaches only its sender and receiver.
        A sender whose account has a password must give its digest ("k")."""
        jugador, mensaje = c.get("j", ""), c.get("m", "")
        sala, destino = (c.get("l", "") or "ZVK").upper(), c.get("d", "")
        ahora = time.time()
        with _candado:
            estado = self.leer_json("chat.json", {"lineas": [], "vistos": {}, "salas": ["ZVK"]})
            if jugador:
                estado["vistos"][jugador] = ahora
            cuenta = self.cuentas().get(jugador.upper(), "")
            if mensaje and jugador and (not cuenta or cuenta == c.get("k", "")):
                if sala not in estado["salas"]:
                    estado["salas"].append(sala)
                hora = time.strftime("%H:%M", time.localtime(ahora))
                estado["lineas"].append([hora, jugador, mensaje, destino, sala])
                estado["lineas"] = estado["lineas"][-200:]
            self.grabar_json("chat.json", estado)
            _chat_nuevo.notify_all()
        # A poll is held until a new line comes or a while has passed (long
        # polling, as the service does); <datos>/ajustes.json "espera_chat" sets the while.
        espera = float(self.leer_json("ajustes.json", {}).get("espera_chat", 3))
        if not mensaje:
            antes = estado["lineas"]
            limite = time.monotonic() + espera
            with _chat_nuevo:
                while True:
                    nuevo = self.leer_json("chat.json", estado)
                    if nuevo["lineas"] != antes:
                        estado = nuevo
                        break
                    resta = limite - time.monotonic()
                    if resta <= 0:
                        break
                    _chat_nuevo.wait(resta)
        limpiar = limpiar_chat
        lineas = "".join("%s|%s|%s|%s##" % tuple(limpiar(x) for x in l[:4]) for l in estado["lineas"]
                         if l[4] == sala and (not l[3] or jugador in (l[1], l[3])))
        presentes = "".join(limpiar(j) + "##" for j, t in sorted(estado["vistos"].items()) if ahora - t < 120)
        salas = "".join(limpiar(x) + "##" for x in estado["salas"])
        return "#CHAT#@@" + lineas + "@@" + presentes + "@@" + salas + "#FCHAT#"

    def cuentas(self):
        """Player name (upper case) -> the digest its lap times were sent with."""
        r = {}
        for lista in self.leer_json("tiempos.json", {}).values():
            for nombre, t in lista.items():
                if t.get("clave"):
                    r[nombre] = t["clave"]
        return r

    def validarcuenta(self, c):
        """An outside account check: <valido>1</valido> for a known player and digest."""
        nick, clave = c.get("nick", ""), c.get("contrasena", "")
        if nick and self.cuentas().get(nick.upper()) == clave:
            return "<respuesta><valido>1</valido><nil>%s</nil></respuesta>" % html.escape(nick)
        return "<respuesta><valido>0</valido><![CDATA[Usuario o clave incorrectos|Revise sus datos]]></respuesta>"

    def guardar_lista(self, nombre, c):
        with _candado:
            lista = self.leer_json(nombre, [])
            lista.append(c)
            self.grabar_json(nombre, lista)

    def respuesta(self, endpoint, c, ficheros):
        if endpoint == "subirtiempo.php":
            return self.subirtiempo(c)
        if endpoint == "borrartiempo.php":
            return self.borrartiempo(c)
        if endpoint == "subirfantasma.php":
            return self.subirfantasma(c, ficheros)
        if endpoint == "subirposiciones.php":
            self.guardar_lista("posiciones.json", c)
            return "OK"
        if endpoint == "resultadoscampeonato.php":
            self.guardar_lista("resultados.json", c)
            return "OK" + FIN
        if endpoint == "ruedaprensa.php":
            self.guardar_lista("prensa.json", c)
            return "OK"
        if endpoint == "publicarpartida.php":
            return self.publicarpartida(c)
        if endpoint == "leerpartidas.php":
            return self.leerpartidas(c)
        if endpoint == "borrarpartida.php":
            return self.borrarpartida(c)
        if endpoint == "nohemosconectado.php":
            self.guardar_lista("noconectados.json", c)
            return "OK"
        if endpoint == "partidaexistente.php":
            return self.partidaexistente(c)
        if endpoint == "chat.php":
            return self.chat(c)
        if endpoint == "validarcuenta.php":
            return self.validarcuenta(c)
        if endpoint == "conectarjugador.php":
            return CABECERA + "OOOKKK" + self.ordenes(c.get("Jug", "")) + FIN
        if endpoint == "avisosulka.php":
            self.guardar_lista("avisos.json", c)
            return "OK"
        if endpoint == "resultadossulka.php" and c:
            self.guardar_lista("resultados_sulka.json", c)
            return "OK"
        fijas = {
            "linkcircuito.php": "[]",
            "comprobarjugador.php": "OOKK",
            "leercampeonatos.php": "$$$$" + FIN,
            "borrarjugador.php": INTERROGACION + "Jugador borrado" + INTERROGACION,
            "subirtiemposulka.php": INTERROGACION + "Tiempo recibido" + INTERROGACION + FIN,
            "generar_firma.php": "OK",
            "crearcampeonato.php": "&&1#" + FIN,
            "leercampeonatossulka.php": CABECERA + "$$$$" + FIN,
            "registrarusuariosulka.php": "##REGISTRADO##" + FIN,
            "ranks.php": "<<<<<<",
        }
        return fijas.get(endpoint)

    # ---- pages ----

    def pagina(self, endpoint, c):
        e = html.escape
        if endpoint in ("ranking.php", "tiempos.php"):
            circuito = c.get("Circuito", "")
            tiempos = self.leer_json("tiempos.json", {}).get(circuito, {})
            # The times page links each driver to his page; the ranking lists plain names.
            nombre = ((lambda t: "<a href=\"jugadores.php?nombre=%s&amp;publi=n\">%s</a>" % (
                urllib.parse.quote(t["jugador"], encoding="latin-1"), e(t["jugador"])))
                if endpoint == "tiempos.php" else (lambda t: e(t["jugador"])))
            filas = "".join("<tr><td>%d</td><td>%s</td><td>%s</td></tr>" % (i + 1, nombre(t), milisegundos_a_texto(t["rec"]))
                            for i, t in enumerate(sorted(tiempos.values(), key=lambda t: t["rec"])))
            return self.sitio("Ranking %s" % e(circuito),
                              "<table class=\"datos\"><tr><th>Pos</th><th>Piloto</th><th>Tiempo</th></tr>%s</table>" % filas)
        if endpoint == "jugadores.php":
            nombre = c.get("nombre", "")
            filas = "".join("<tr><td>%s</td><td>%s</td></tr>" % (e(cir), milisegundos_a_texto(l[nombre.upper()]["rec"]))
                            for cir, l in sorted(self.leer_json("tiempos.json", {}).items()) if nombre.upper() in l)
            return self.sitio("Piloto %s" % e(nombre),
                              "<table class=\"datos\"><tr><th>Circuito</th><th>Tiempo</th></tr>%s</table>" % filas)
        if endpoint == "resultados.php":
            filas = "".join("<li>%s</li>" % e(json.dumps(r)) for r in
                            self.leer_json("resultados.json", []) + self.leer_json("posiciones.json", []))
            return "<html><body><h1>Resultados</h1><ul>%s</ul></body></html>" % filas
        if endpoint == "resultadossulka.php":
            filas = "".join("<li>%s</li>" % e(json.dumps(r)) for r in self.leer_json("resultados_sulka.json", []))
            return "<html><body><h1>Resultados de la carrera patrocinada</h1><ul>%s</ul></body></html>" % filas
        if endpoint in PAGINAS:
            return self.sitio(e(endpoint or "inicio"), "<p>Servicio local de Brakkon.</p>")
        return None

    def sitio(self, titulo, cuerpo):
        """A page of the site: a title bar on a picture, the links of the site and the body."""
        enlaces = [("ranking.php?Circuito=MONZA&amp;publi=n", "ranking"), ("crecords.php?publi=n", "records"),
                   ("circuitos.php?publi=n", "circuitos"), ("/wiki/index.php?title=Tutorial", "ayuda"),
                   ("registro.php", "registrarse"), ("descargas/circuito.zip", "descargar zip"),
                   ("http://otro.invalid/", "otro sitio"), ("javascript:alert(1)", "script"),
                   ("file:///etc/passwd", "fichero")]
        menu = " | ".join("<a href=\"%s\">%s</a>" % x for x in enlaces)
        return ("<html><head><title>%s</title><style>"
                "body{margin:0;background-color:#101010;color:#E0E0E0;font-family:Verdana;font-size:13px}"
                ".cab{background-image:url(imagenes/fondo.bmp);padding:12px;color:white;font-size:22px;font-weight:bold}"
                ".menu{padding:6px;background-color:#303030}.menu a{color:#FFD000}"
                "table.datos{margin:10px;border-collapse:collapse}"
                "table.datos td,table.datos th{border:1px solid #606060;padding:3px 10px}"
                "table.datos th{background-color:#800000;color:white}a{color:#80C0FF}"
                "</style></head><body><div class=\"cab\">%s</div><div class=\"menu\">%s</div>%s"
                "<p style=\"padding:6px\">Brakkon &mdash; servicio local</p></body></html>" % (titulo, titulo, menu, cuerpo))


class Servidor(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that gave up (a time-out, a closing program) is no error here


class Manejador(BaseHTTPRequestHandler):
    servicio = None
    protocol_version = "HTTP/1.1"

    def log_message(self, formato, *args):
        pass  # requests may carry credentials: nothing is printed

    def do_GET(self):
        self.atender(b"")

    def do_POST(self):
        largo = int(self.headers.get("Content-Length", "0") or 0)
        self.atender(self.rfile.read(largo) if largo > 0 else b"")

    def enviar_a_goteo(self, datos, estado, sin_fin, pausa):
        """The reply in chunks: the whole text over and over while `sin_fin`,
        one byte every `pausa` seconds when `pausa` is set."""
        self.send_response(estado)
        self.send_header("Content-Type", "text/plain; charset=windows-1252")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        self.close_connection = True
        datos = datos or b"x"
        trozos = [datos[i:i + 1] for i in range(len(datos))] if pausa else [datos]
        try:
            while True:
                for trozo in trozos:
                    if pausa:
                        time.sleep(pausa)
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(trozo), trozo))
                    self.wfile.flush()
                if not sin_fin:
                    break
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up: that is what a test of its limits wants

    def atender(self, cuerpo):
        s = self.servicio
        _hilo.cliente = self.client_address[0]
        _hilo.base = "http://%s/zvkonline/" % self.headers.get("Host", "127.0.0.1")
        bruto = self.path.encode("latin-1", "replace")
        ruta_b, _, consulta_b = bruto.partition(b"?")
        ruta = latin1(urllib.parse.unquote_to_bytes(ruta_b))
        consulta = latin1(consulta_b)
        campos_consulta = pares(consulta)
        campos, ficheros, ficheros_reg = [], {}, []
        tipo = self.headers.get("Content-Type", "")
        if tipo.startswith("multipart/form-data"):
            mensaje = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + tipo.encode("latin-1") + b"\r\n\r\n" + cuerpo)
            for parte in mensaje.iter_parts():
                nombre = parte.get_param("name", header="content-disposition") or ""
                fichero = parte.get_filename()
                datos = parte.get_payload(decode=True) or b""
                if fichero is not None:
                    ficheros[nombre] = datos
                    ficheros_reg.append({"nombre": nombre, "fichero": fichero,
                                         "tipo": str(parte.get("Content-Type", "")), "tamano": len(datos),
                                         "md5": hashlib.md5(datos).hexdigest()})
                else:
                    campos.append([nombre, latin1(datos)])
        elif cuerpo:
            campos = pares(latin1(cuerpo))
        endpoint = ruta.rstrip("/").split("/")[-1]
        s.anotar({"metodo": self.command, "ruta": ruta, "consulta": consulta, "pares": campos_consulta,
                  "campos": campos, "ficheros": ficheros_reg, "tipo": tipo})

        todos = dict(campos_consulta)
        todos.update(dict(campos))
        if endpoint in IMAGENES and self.command == "GET":
            datos = IMAGENES[endpoint]()
            self.send_response(200)
            self.send_header("Content-Type", "image/bmp")
            self.send_header("Content-Length", str(len(datos)))
            self.end_headers()
            self.wfile.write(datos)
            return
        if "/descargas/" in ruta and self.command == "GET":
            # A download the service offers: a small archive of the name asked for.
            datos = b"PK\x05\x06" + bytes(18)
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(datos)))
            self.end_headers()
            self.wfile.write(datos)
            return
        guion = s.leer_json("guion.json", {}).get(endpoint)
        estado, cortar, tipo_respuesta = 200, None, "text/plain; charset=windows-1252"
        if guion is not None:
            if guion.get("retener"):
                esperar_suelta(guion["retener"])
            # A reply late by so many seconds of real time: what a client's
            # own time-outs are measured against.
            time.sleep(float(guion.get("demora", 0)))
            texto = guion.get("respuesta", "")
            estado = int(guion.get("estado", 200))
            cortar = guion.get("cortar")
            if guion.get("sin_fin") or guion.get("goteo"):
                self.enviar_a_goteo(texto.encode("latin-1", "replace"), estado, bool(guion.get("sin_fin")),
                                    float(guion.get("goteo", 0)))
                return
            if guion.get("tamano") is not None:
                largo = int(guion["tamano"])
                unidad = texto or "x"
                texto = (unidad * (largo // len(unidad) + 1))[:largo]
        else:
            texto = servicio_campeonatos.respuesta(s, endpoint, todos, consulta, s.base)
            if texto is None:
                texto = s.respuesta(endpoint, todos, ficheros)
            if texto is None:
                texto = servicio_campeonatos.pagina(s, endpoint, todos)
            if texto is None:
                texto = s.pagina(endpoint, todos)
                tipo_respuesta = "text/html; charset=windows-1252"
            if texto is None:
                # No endpoint or page of that name: a misspelt address is no answer.
                texto, estado = "<html><body><h1>404</h1></body></html>", 404
        datos = texto.encode("latin-1", "replace")
        self.send_response(estado)
        self.send_header("Content-Type", tipo_respuesta)
        self.send_header("Content-Length", str(len(datos)))
        self.end_headers()
        if cortar is not None:
            self.wfile.write(datos[:int(cortar)])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(datos)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--puerto", type=int, default=8765, help="port on 127.0.0.1 (0: any free one)")
    p.add_argument("--datos", default="servicio-datos", help="folder of the service's state")
    p.add_argument("--vigilar-entrada", action="store_true",
                   help="end when standard input closes (a test program that started it has gone)")
    a = p.parse_args()
    if a.vigilar_entrada:
        def vigilar():
            for linea in sys.stdin.buffer:
                partes = linea.decode("latin-1").split()
                if len(partes) == 2 and partes[0] == "soltar":
                    with _soltar:
                        _soltados.add(partes[1])
                        _soltar.notify_all()
            os._exit(0)
        threading.Thread(target=vigilar, daemon=True).start()
    Manejador.servicio = Servicio(a.datos)
    servidor = Servidor(("127.0.0.1", a.puerto), Manejador)
    puerto = servidor.server_address[1]
    try:
        # One write: a reader that takes the first line and goes away early
        # cannot break the second.
        sys.stdout.write("puerto %d\nURL=http://127.0.0.1:%d/zvkonline/\n" % (puerto, puerto))
        sys.stdout.flush()
    except OSError:
        pass
    try:
        # No shutdown() is ever asked for: the loop sleeps on its socket alone.
        servidor.serve_forever(poll_interval=None)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
