#!/usr/bin/env python3
"""A local stand-in for the game's web service, on 127.0.0.1 only.

It answers every endpoint the game calls in the service's reply grammar,
keeps what it is sent under --datos (lap times, ghost laps, results) and
serves plain site, help and ranking pages. Point the game at it with
[Configuracion] URL=http://127.0.0.1:<puerto>/zvkonline/ in Brakkon.ini.

Tests script it through <datos>/guion.json, read on every request: a map
from an endpoint name (the last part of the path, "subirtiempo.php") to
  {"respuesta": text, "estado": code, "demora": seconds, "cortar": bytes}
("respuesta" in Latin-1 code points; "cortar" sends only that many bytes
of a reply announced whole, then drops the connection). Every request is
appended to <datos>/peticiones.json, one JSON object per line: method,
path, raw query, query pairs, form fields and files (name, file name,
type, size, MD5). Text is the request's bytes read as Latin-1.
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
FIN = "FFIINN"
# A header without a message of the day or home-page visits (no empty
# field, so no "##" appears in it).
CABECERA = "@@brakkon#1#1#0# #0# #@@"

_candado = threading.Lock()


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


class Servicio:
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
        aviso = "Tiempo subido: " + milisegundos_a_texto(rec) if mejor else "El tiempo no mejora el anterior"
        return CABECERA + INTERROGACION + aviso + INTERROGACION + record + ("^^^" if mejor else "") + FIN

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
        fijas = {
            "leerpartidas.php": CABECERA + "$$$$" + FIN,
            "publicarpartida.php": CABECERA + "&&1#" + FIN,
            "borrarpartida.php": "OK",
            "partidaexistente.php": "OK",
            "nohemosconectado.php": "OK",
            "linkcircuito.php": "[]",
            "comprobarjugador.php": "OOKK",
            "conectarjugador.php": CABECERA + "OOOKKK" + FIN,
            "leercampeonatos.php": "$$$$" + FIN,
            "borrarjugador.php": INTERROGACION + "Jugador borrado" + INTERROGACION,
            "subirtiemposulka.php": INTERROGACION + "Tiempo recibido" + INTERROGACION + FIN,
            "generar_firma.php": "OK",
            "chat.php": "#CHAT##FCHAT#",
            "crearcampeonato.php": "&&1#" + FIN,
            "leercampeonatossulka.php": CABECERA + "$$$$" + FIN,
            "registrarusuariosulka.php": "##REGISTRADO##" + FIN,
            "ranks.php": "<<<<<<",
        }
        return fijas.get(endpoint)

    # ---- pages ----

    def pagina(self, endpoint, c):
        if endpoint == "ranking.php":
            circuito = c.get("Circuito", "")
            tiempos = self.leer_json("tiempos.json", {}).get(circuito, {})
            filas = "".join("<tr><td>%d</td><td>%s</td><td>%s</td></tr>" % (i + 1, html.escape(t["jugador"]),
                            milisegundos_a_texto(t["rec"]))
                            for i, t in enumerate(sorted(tiempos.values(), key=lambda t: t["rec"])))
            return "<html><body><h1>Ranking %s</h1><table>%s</table></body></html>" % (html.escape(circuito), filas)
        if endpoint == "resultados.php":
            filas = "".join("<li>%s</li>" % html.escape(json.dumps(r)) for r in
                            self.leer_json("resultados.json", []) + self.leer_json("posiciones.json", []))
            return "<html><body><h1>Resultados</h1><ul>%s</ul></body></html>" % filas
        # Every other address is a plain page of the site or the help site.
        titulo = html.escape(endpoint or "inicio")
        return "<html><body><h1>%s</h1><p>Servicio local de Brakkon.</p></body></html>" % titulo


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

    def atender(self, cuerpo):
        s = self.servicio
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
        guion = s.leer_json("guion.json", {}).get(endpoint)
        estado, cortar, tipo_respuesta = 200, None, "text/plain; charset=windows-1252"
        if guion is not None:
            time.sleep(float(guion.get("demora", 0)))
            texto = guion.get("respuesta", "")
            estado = int(guion.get("estado", 200))
            cortar = guion.get("cortar")
        else:
            base = "http://%s/zvkonline/" % self.headers.get("Host", "127.0.0.1")
            texto = servicio_campeonatos.respuesta(s, endpoint, todos, consulta, base)
            if texto is None:
                texto = s.respuesta(endpoint, todos, ficheros)
            if texto is None:
                texto = servicio_campeonatos.pagina(s, endpoint, todos)
            if texto is None:
                texto = s.pagina(endpoint, todos)
                tipo_respuesta = "text/html; charset=windows-1252"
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
            while sys.stdin.buffer.read(4096):
                pass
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
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
