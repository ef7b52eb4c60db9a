#!/usr/bin/env python3
"""Random-input run of the desktop program: keys, clicks and lines of assembly for a given time.

Runs the real program on an X display that already has a window manager (scripts/macaco.sh brings one
up), confined with bubblewrap so that only a scratch folder can be written: random typing in a file
dialog may save anywhere it likes and still touch nothing else. A clean exit (status 0) restarts the
program; a death by a signal, an exit with an error status, or 10 s without an answer to
_NET_WM_PING (which only a running event loop gives) once its first window is up is a failure, logged with the seed and the last
50 events so that it can be replayed. Exit status: 0 no failure, 1 failures, 2 the run could not be
set up.
"""

import argparse
import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from Xlib import X, display, error, protocol

RAIZ = Path(__file__).resolve().parent.parent
# The folders inside the scratch folder that the confined program may write.
ESCRITAS = ("casa", "trabalho", "tmp", "run")
ESPERA_RESPOSTA = 10.0  # seconds without an answer that count as a stall
ESPERA_INICIO = 30.0  # seconds a (re)started program may take to show its first window
INTERVALO_PING = 1.0
ULTIMOS = 50

TECLAS = (
    [chr(c) for c in range(ord("a"), ord("z") + 1)]
    + ["Return", "Escape", "Tab", "shift+Tab", "Up", "Down", "Left", "Right", "Home", "End",
       "Prior", "Next", "BackSpace", "Delete", "space", "F9", "F1", "F10",
       "ctrl+v", "ctrl+z", "ctrl+y", "ctrl+s", "ctrl+a", "ctrl+n", "ctrl+m", "ctrl+c", "ctrl+x",
       "ctrl+d", "ctrl+h", "ctrl+f", "ctrl+o", "ctrl+plus", "ctrl+minus", "ctrl+0", "ctrl+Home",
       "ctrl+End", "ctrl+shift+s", "alt+a", "alt+e", "alt+v", "alt+u", "alt+F4", "shift+Down",
       "shift+End", "Menu"]
)
# Enter and Esc come more often than other keys, so the dialogs that other events open get answered.
TECLAS_FREQUENTES = ["Escape", "Return", "Escape", "Tab"]
ESTRANHOS = ["→", "漢", "😀", "é", "ç", "€", "\u0301", "\u202e", "ﬁ", "Ω", "\t", "'", '"', ";", ",", "#",
             "(", ")", "+", "-", "@", "$", "h", "0x", "\\"]


def linhas_de_exemplo():
    """Lines of the example programs and test sources, as typed text."""
    linhas = []
    for pasta in (RAIZ / "examples", RAIZ / "tests" / "data"):
        for f in sorted(pasta.rglob("*")):
            if f.suffix.lower() not in (".ped", ".kod", ".vid", ".txt") or not f.is_file():
                continue
            dados = f.read_bytes()
            try:
                texto = dados.decode("utf-8")
            except UnicodeDecodeError:
                texto = dados.decode("cp1252", errors="replace")
            linhas += [l.rstrip("\r") for l in texto.split("\n") if l.strip() and len(l) <= 100]
    return linhas or ["inicio: lda 5", " ORG 10", " DB 1, 2", "MOV R0, R1"]


class Macaco:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.semente)
        self.linhas = linhas_de_exemplo()
        self.ultimos = collections.deque(maxlen=ULTIMOS)
        self.eventos = 0
        self.reinicios = 0
        self.quedas = []  # (description, log path)
        self.travamentos = 0
        self.saidas_com_erro = 0
        self.processo = None
        self.pings = 0
        self.numero_falha = 0
        self.d = display.Display(args.display)
        self.raiz = self.d.screen().root
        # Answers to _NET_WM_PING come back to the root window; clients send them with either
        # structure mask, so both are selected.
        self.raiz.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.atomo = {n: self.d.intern_atom(n) for n in (
            "_NET_CLIENT_LIST", "WM_PROTOCOLS", "_NET_WM_PING", "_NET_FRAME_EXTENTS")}
        self.pasta = Path(args.pasta)
        self.trabalho = self.pasta / "trabalho"
        self.registros = self.pasta / "registros"

    # --- the confined program -------------------------------------------------------------------
    def prepara_pasta(self):
        for sub in ESCRITAS + ("registros",):
            (self.pasta / sub).mkdir(parents=True, exist_ok=True)
        os.chmod(self.pasta / "run", 0o700)
        for f in sorted((RAIZ / "examples").glob("*")):
            shutil.copy(f, self.trabalho / f.name)

    def ambiente(self):
        casa = self.pasta / "casa"
        amb = {
            "PATH": "/usr/bin:/bin", "HOME": str(casa), "DISPLAY": self.args.display,
            "XDG_CONFIG_HOME": str(casa / ".config"), "XDG_DATA_HOME": str(casa / ".local" / "share"),
            "XDG_CACHE_HOME": str(casa / ".cache"), "XDG_RUNTIME_DIR": str(self.pasta / "run"),
            "TMPDIR": str(self.pasta / "tmp"), "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        # XAUTHORITY reaches the display; the sanitizers' options let a replay run an instrumented build.
        for nome in ("XAUTHORITY", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if nome in os.environ:
                amb[nome] = os.environ[nome]
        return amb

    def confinado(self, comando):
        # Only the program's own folders are writable; the logs beside them are not, so random input
        # in a file dialog cannot delete them.
        gravaveis = []
        for sub in ESCRITAS:
            caminho = str(self.pasta / sub)
            gravaveis += ["--bind", caminho, caminho]
        return ["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc"] + gravaveis + [
                "--bind", "/tmp/.X11-unix", "/tmp/.X11-unix",
                "--chdir", str(self.trabalho), "--unshare-pid", "--die-with-parent", "--new-session", "--"] + comando

    def verifica_confinamento(self):
        """Writes inside the scratch folder must work and writes anywhere else must fail."""
        fora = [str(RAIZ / ".macaco-sonda"), "/tmp/.macaco-sonda", str(Path.home() / ".macaco-sonda"),
                "/.macaco-sonda", str(self.registros / ".macaco-sonda")]
        script = 'echo x > "$1" || exit 3; shift; for f in "$@"; do if echo x > "$f"; then echo "$f"; exit 4; fi 2>/dev/null; done'
        r = subprocess.run(self.confinado(["/bin/sh", "-c", script, "sonda", str(self.trabalho / "sonda")] + fora),
                           env=self.ambiente(), capture_output=True, text=True)
        if r.returncode != 0:
            if r.returncode == 4:  # the probe got out: take its file away again
                Path(r.stdout.strip()).unlink(missing_ok=True)
            raise SystemExit(f"macaco: o confinamento falhou (status {r.returncode}): {r.stdout}{r.stderr}")
        (self.trabalho / "sonda").unlink()

    def inicia(self):
        self.processo = subprocess.Popen(self.confinado([str(Path(self.args.programa).resolve())]),
                                         env=self.ambiente(), stdout=subprocess.DEVNULL,
                                         stderr=open(self.registros / "stderr.txt", "ab"))
        self.anota(f"inicia pid {self.processo.pid}")
        # Answers are asked of windows, so the clock of a stall starts once the first one is there; a
        # loaded machine can take more than the answer's limit just to load the libraries.
        inicio = time.monotonic()
        while not self.janelas(visiveis=False) and self.processo.poll() is None:
            if time.monotonic() - inicio > ESPERA_INICIO:
                break  # no window yet: the pings find none to answer, and that is a stall
            time.sleep(0.05)
        demora = time.monotonic() - inicio
        if demora > 2:
            self.anota(f"janela em {demora:.1f} s")

    def encerra(self):
        if self.processo and self.processo.poll() is None:
            self.processo.kill()
            self.processo.wait()
        self.processo = None

    # --- the program's windows ------------------------------------------------------------------
    def janelas(self, visiveis=True):
        """Top-level windows of the program with their frames on the screen; with visiveis, only those
        shown (a minimised window is unmapped, but it still answers a ping)."""
        resultado = []
        try:
            prop = self.raiz.get_full_property(self.atomo["_NET_CLIENT_LIST"], X.AnyPropertyType)
            for wid in (prop.value if prop else []):
                w = self.d.create_resource_object("window", wid)
                if visiveis and w.get_attributes().map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                pos = w.translate_coords(self.raiz, 0, 0)
                x, y = -pos.x, -pos.y
                esq = dir_ = cima = baixo = 0
                ext = w.get_full_property(self.atomo["_NET_FRAME_EXTENTS"], X.AnyPropertyType)
                if ext and len(ext.value) == 4:
                    esq, dir_, cima, baixo = ext.value
                resultado.append((w, (x - esq, y - cima, g.width + esq + dir_, g.height + cima + baixo)))
        except error.XError:
            pass  # a window went away meanwhile
        return resultado

    def responde(self):
        """Pings the program's windows; True when an answer comes within the limit.

        Every window is pinged, and again each second with the windows of that moment: a dialog that
        closes while its ping is on the way never answers, and that is no stall."""
        inicio = time.monotonic()
        limite = inicio + ESPERA_RESPOSTA
        esperados = set()
        proximo_envio = inicio
        while time.monotonic() < limite:
            if self.processo.poll() is not None:
                return True  # it ended; the caller sees how
            if time.monotonic() >= proximo_envio:
                for janela, _ in self.janelas(visiveis=False):
                    self.pings += 1
                    esperados.add(self.pings)  # not from the events' generator: pings leave the sequence alone
                    ev = protocol.event.ClientMessage(
                        window=janela, client_type=self.atomo["WM_PROTOCOLS"],
                        data=(32, [self.atomo["_NET_WM_PING"], self.pings, janela.id, 0, 0]))
                    try:
                        janela.send_event(ev, event_mask=X.NoEventMask)
                    except error.XError:
                        pass
                self.d.flush()
                proximo_envio = time.monotonic() + 1.0
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == self.atomo["WM_PROTOCOLS"]
                        and e.data[1][0] == self.atomo["_NET_WM_PING"] and e.data[1][1] in esperados):
                    demora = time.monotonic() - inicio
                    if demora > 1:
                        self.anota(f"resposta em {demora:.1f} s")
                    return True
            time.sleep(0.01)
        return False

    def pilhas(self):
        """The stacks of the program's threads, by gdb, for the log of a stall."""
        if not shutil.which("gdb") or not self.processo:
            return ""
        programa = str(Path(self.args.programa).resolve())
        pids = []
        for p in Path("/proc").iterdir():
            try:
                if p.name.isdigit() and os.readlink(p / "exe") == programa and self.descende(int(p.name)):
                    pids.append(p.name)
            except OSError:
                pass
        saida = ""
        for pid in pids:
            try:
                r = subprocess.run(["gdb", "-p", pid, "-batch", "-ex", "thread apply all bt"],
                                   capture_output=True, text=True, timeout=60)
                saida += r.stdout
            except subprocess.TimeoutExpired:
                saida += f"gdb não terminou para o pid {pid}\n"
        return saida

    def descende(self, pid):
        """Whether the process descends from the sandbox this run started."""
        while pid > 1:
            if pid == self.processo.pid:
                return True
            try:
                campos = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
                pid = int(campos[1])
            except (OSError, IndexError, ValueError):
                return False
        return False

    # --- random events --------------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.args.display},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def linha_mexida(self):
        linha = self.rng.choice(self.linhas)
        for _ in range(self.rng.randint(1, 3)):
            p = self.rng.randint(0, len(linha))
            escolha = self.rng.random()
            if escolha < 0.4:
                linha = linha[:p] + self.rng.choice(ESTRANHOS) + linha[p:]
            elif escolha < 0.7:
                linha = linha[:p] + linha[p + 1:]
            else:
                linha = linha[:p] + linha[p:p + 3] * 2 + linha[p + 3:]
        return linha

    def proximo_evento(self):
        r = self.rng.random()
        if r < 0.45:
            tecla = self.rng.choice(TECLAS_FREQUENTES if self.rng.random() < 0.15 else TECLAS)
            return ("tecla", tecla)
        if r < 0.72:
            js = self.janelas()
            if not js:
                # All minimised (a click on a title bar button does it): bring one back.
                todas = self.janelas(visiveis=False)
                return ("restaura", todas[0][0].id) if todas else ("tecla", "Escape")
            _, (x, y, w, h) = self.rng.choice(js)
            botao = self.rng.choice([1, 1, 1, 1, 3, 4, 5])  # left mostly; right menus and the wheel
            return ("clique", x + self.rng.randrange(max(w, 1)), y + self.rng.randrange(max(h, 1)), botao)
        linha = self.rng.choice(self.linhas) if self.rng.random() < 0.6 else self.linha_mexida()
        return ("linha", linha)

    def envia(self, ev):
        if ev[0] == "tecla":
            self.xdotool("key", "--clearmodifiers", ev[1])
        elif ev[0] == "restaura":
            self.xdotool("windowactivate", str(ev[1]))
        elif ev[0] == "clique":
            self.xdotool("mousemove", str(ev[1]), str(ev[2]), "click", str(ev[3]))
        else:
            self.xdotool("type", "--delay", "2", "--", ev[1])
            self.xdotool("key", "Return")

    def anota(self, texto):
        self.ultimos.append(f"{time.monotonic() - self.t0:9.3f} {texto}")

    # --- the run --------------------------------------------------------------------------------
    def falha(self, descricao, pilhas=""):
        self.numero_falha += 1
        caminho = self.registros / f"falha-{self.numero_falha}.txt"
        caminho.write_text(f"{descricao}\nsemente: {self.args.semente}\nevento número: {self.eventos}\n"
                           f"últimos {len(self.ultimos)} eventos (segundos desde o início, evento):\n"
                           + "\n".join(self.ultimos) + "\n"
                           + (f"\npilhas do programa:\n{pilhas}" if pilhas else ""), encoding="utf-8")
        print(f"macaco: {descricao}; semente {self.args.semente}; eventos em {caminho}", flush=True)
        return caminho

    def verifica_processo(self):
        """Restarts after an exit; returns False when the exit was a failure."""
        status = self.processo.poll()
        if status is None:
            return True
        self.processo = None
        if status == 0:
            self.reinicios += 1
            self.anota("saiu normalmente: reinicia")
            self.inicia()
            return True
        # bwrap reports a child killed by a signal as 128 plus the signal.
        if status > 128:
            nome = signal.Signals(status - 128).name if status - 128 in signal.valid_signals() else str(status - 128)
            self.quedas.append(self.falha(f"queda: o programa morreu pelo sinal {nome}"))
        else:
            self.saidas_com_erro += 1
            self.falha(f"o programa terminou com o status {status}")
        self.inicia()
        return False

    def roda(self):
        self.prepara_pasta()
        self.verifica_confinamento()
        self.t0 = time.monotonic()
        fim = self.t0 + self.args.tempo
        self.inicia()
        ultimo_ping = 0.0
        while time.monotonic() < fim:
            self.verifica_processo()
            if time.monotonic() - ultimo_ping >= INTERVALO_PING:
                if not self.responde():
                    self.travamentos += 1
                    self.falha(f"travamento: {ESPERA_RESPOSTA:.0f} s sem resposta", self.pilhas())
                    self.encerra()
                    self.inicia()
                ultimo_ping = time.monotonic()
                continue
            ev = self.proximo_evento()
            self.anota(repr(ev))
            self.eventos += 1
            try:
                self.envia(ev)
            except subprocess.TimeoutExpired:
                self.anota("xdotool não terminou")
        self.verifica_processo()
        # A last answer, so a stall in the final second is not missed.
        if self.processo and not self.responde():
            self.travamentos += 1
            self.falha(f"travamento: {ESPERA_RESPOSTA:.0f} s sem resposta", self.pilhas())
        self.encerra()
        falhas = len(self.quedas) + self.travamentos + self.saidas_com_erro
        print(f"macaco: {self.args.tempo:.0f} s, semente {self.args.semente}: {self.eventos} eventos enviados, "
              f"{self.reinicios} reinícios (saídas normais), {len(self.quedas)} quedas (sinal), "
              f"{self.travamentos} travamentos, {self.saidas_com_erro} saídas com erro", flush=True)
        return 1 if falhas else 0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--tempo", type=float, default=60, help="segundos de eventos (60)")
    p.add_argument("--semente", type=int, default=None, help="semente dos eventos (aleatória)")
    p.add_argument("--programa", default=str(RAIZ / "build" / "ui" / "brivox"))
    p.add_argument("--pasta", default=None, help="pasta de rascunho (nova em /tmp)")
    p.add_argument("--display", default=os.environ.get("DISPLAY"))
    args = p.parse_args()
    if not args.display:
        sys.exit("macaco: sem DISPLAY (use scripts/macaco.sh)")
    if args.semente is None:
        args.semente = random.SystemRandom().randrange(1 << 31)
    pasta_propria = args.pasta is None
    if pasta_propria:
        args.pasta = tempfile.mkdtemp(prefix="brivox-macaco-")
    if not shutil.which("bwrap") or not shutil.which("xdotool"):
        sys.exit("macaco: faltam bwrap ou xdotool")
    print(f"macaco: semente {args.semente}, pasta {args.pasta}", flush=True)
    resultado = Macaco(args).roda()
    # A scratch folder of its own goes when nothing failed; after a failure it holds the logs.
    if resultado == 0 and pasta_propria:
        shutil.rmtree(args.pasta, ignore_errors=True)
    sys.exit(resultado)


if __name__ == "__main__":
    main()
