#!/usr/bin/env python3
"""Writes a realistic assembly source of N lines for one machine, to standard output.

    gen_source.py N MACHINE [--seed S]
    gen_source.py --max-bytes B MACHINE [--seed S]     (as many lines as fit in B bytes)

MACHINE is torvik, pelvo, kostil or virlo. The source mixes every instruction group of the
machine (on VIRLO every addressing mode), bare values, DB/DW/DAB/DAW with strings and arrays,
comments and blank lines. About 900 labels are each defined once and referenced from every block;
each block restarts with ORG so that the code stays inside the machine's memory. The source
assembles without any error: the generator lays the program out first (it knows every line's
size), then chooses the references so that every value, branch displacement and address fits.
"""

import argparse
import bisect
import random
import sys

ROTULOS = 900


class Linha:
    """One source line: its size in bytes and a function that writes its text once the labels
    have their addresses. A label defined on the line is added in front of the text."""

    def __init__(self, tamanho, texto, codigo=True):
        self.tamanho = tamanho
        self.texto = texto  # callable(ctx) -> str
        self.codigo = codigo  # may carry a label definition
        self.rotulo = None
        self.endereco = 0


def fixa(t, tamanho=0, codigo=False):
    return Linha(tamanho, lambda ctx: t, codigo)


COMENTARIOS = [
    "; laço principal: soma os elementos da tabela",
    ";; rotina de serviço, não altera o acumulador",
    "; --- dados de teste ---",
    "; ponteiros para a área de trabalho; ver o manual",
    "\t; comentário recuado com 'aspas' e ponto; e vírgula",
]
CAUDAS = ["", "", "", " ; soma", "\t; desvia se zero", " ;contador", " ; 'aspas' ; e mais"]
TEXTOS = ["'Olá, mundo'", "'A B'", "'x;y'", "'Fim do programa.'", "'0123456789'", "'Tabela: valores'"]
SEPARADORES = [", ", ",", " ", "\t", " , "]


class Gerador:
    """What every machine shares: blocks, directives, comments, labels and references."""

    memoria = 256
    bloco_max = 240  # bytes of one block, below the memory end
    valor_solto = 1
    largura_valor = (0, 255)

    def __init__(self, rng):
        self.rng = rng
        self.bloco = 0

    # ---- the layout: one block after the other, each opened by ORG
    def inicio_bloco(self, b):
        return (b % 4) * 8

    def org(self, endereco):
        forma = self.rng.choice(["ORG {0}", "\tORG H{0:X}", "        org {0}", "ORG\t{0}"])
        return fixa(forma.format(endereco))

    def linha_qualquer(self):
        r = self.rng.random()
        if r < 0.06:
            return fixa("")
        if r < 0.11:
            return fixa(self.rng.choice(COMENTARIOS))
        if r < 0.14:
            return Linha(0, lambda ctx: "", True)  # a label alone on its line (or a blank line)
        if r < 0.24:
            return self.diretiva()
        if r < 0.28:
            return self.valor_solto_linha()
        return self.instrucao()

    # ---- data
    def diretiva(self):
        rng = self.rng
        k = rng.randrange(8)
        if k == 0:
            v = rng.randrange(256)
            forma = rng.choice(["DB {0}", "db H{0:X}", "DB '{1}'", "DB -{2}"])
            return Linha(1, lambda ctx: forma.format(v, chr(rng.randrange(33, 127)).replace("'", "a"), v % 100))
        if k == 1 and self.memoria <= 256:  # an address of a 16-bit machine needs DW
            return Linha(1, lambda ctx: "DB " + ctx.ref_byte())
        if k == 2:
            v = rng.randrange(-32768, 65536)
            return Linha(2, lambda ctx: rng.choice(["DW {0}", "dw {0}"]).format(v))
        if k in (1, 3):
            return Linha(2, lambda ctx: "DW " + ctx.ref_endereco())
        if k == 4:
            partes, tam = [], 0
            for _ in range(rng.randrange(1, 4)):
                if rng.random() < 0.5:
                    t = rng.choice(TEXTOS)
                    partes.append(t)
                    tam += len(t) - 2
                else:
                    partes.append(str(rng.randrange(-128, 256)))
                    tam += 1
            texto = "DAB " + ", ".join(partes)
            return Linha(tam, lambda ctx: texto)
        if k == 5:
            n = rng.randrange(1, 9)
            forma = rng.choice(["DAB [{0}]", "dab [{0}]", "DAB [$0{0}]", "DAB [0x{0:x}]"])
            return Linha(n, lambda ctx: forma.format(n))
        if k == 6:
            partes, tam = [], 0
            for _ in range(rng.randrange(1, 4)):
                if rng.random() < 0.4:
                    t = rng.choice(TEXTOS[:4])
                    partes.append(t)
                    tam += 2 * (len(t) - 2)
                else:
                    partes.append(rng.choice([str(rng.randrange(-32768, 65536)), "H%X" % rng.randrange(65536)]))
                    tam += 2
            texto = "DAW " + ", ".join(partes)
            return Linha(tam, lambda ctx: texto)
        n = rng.randrange(1, 5)
        return Linha(2 * n, lambda ctx: "DAW [%d]" % n)

    def valor_solto_linha(self):
        lo, hi = self.largura_valor
        v = self.rng.randrange(lo, hi + 1)
        forma = self.rng.choice(["{0}", "\t{0}", "H{1:X}"]) if v >= 0 else "{0}"
        return Linha(self.valor_solto, lambda ctx: forma.format(v, v))

    def sem_operando(self, mnemonicos):
        m = self.rng.choice(mnemonicos)
        return Linha(1, lambda ctx: "\t" + m + self.cauda())

    def sep(self):
        return self.rng.choice(SEPARADORES)

    def cauda(self):
        return self.rng.choice(CAUDAS)


class Contexto:
    """Chooses the labels that a line refers to, once every label has its address."""

    def __init__(self, rng, enderecos, memoria):
        self.rng = rng
        self.nomes = sorted(enderecos)
        self.enderecos = enderecos
        self.memoria = memoria
        self.proximo = 0
        self.linha = None
        self.por_endereco = {}
        for n, a in enderecos.items():
            self.por_endereco.setdefault(a, []).append(n)
        self.ordem = sorted(self.por_endereco)

    def rotulo(self):
        # Round robin, so that every block names labels from all over the program.
        n = self.nomes[self.proximo % len(self.nomes)]
        self.proximo += 7
        return n

    def ref(self, maximo):
        """A symbol expression whose value lies in 0..maximo."""
        n = self.rotulo()
        v = self.enderecos[n]
        r = self.rng.random()
        if r < 0.2 and v + 3 <= maximo:
            return n + "+3"
        if r < 0.3 and v - 1 >= 0:
            return n + "-1"
        if r < 0.35 and v + 16 <= maximo:
            return n + "+H10"
        if r < 0.5:
            return n.lower()
        return n

    def ref_byte(self):
        return self.ref(255)

    def ref_endereco(self):
        return self.ref(min(self.memoria - 1, 65535))

    def perto(self, origem, para_tras=False):
        """The nearest label within a signed 8-bit displacement of origem, or None. Backwards
        (para_tras) the label must lie 1 to 127 bytes before origem."""
        i = bisect.bisect_left(self.ordem, origem)
        melhores = []
        if i > 0:
            melhores.append(self.ordem[i - 1])
        if not para_tras and i < len(self.ordem):
            melhores.append(self.ordem[i])
        for a in sorted(melhores, key=lambda a: abs(a - origem)):
            if (para_tras and 1 <= origem - a <= 127) or (not para_tras and -128 <= a - origem <= 127):
                return self.por_endereco[a][0]
        return None


# ---- the machines ---------------------------------------------------------------------------


class Torvik(Gerador):
    simples = ["NOP", "NOT", "HLT"]
    com_endereco = ["STA", "LDA", "ADD", "OR", "AND", "JMP", "JN", "JZ"]

    def operando(self, ctx):
        r = self.rng.random()
        if r < 0.6:
            return ctx.ref_byte()
        v = self.rng.randrange(256)
        return self.rng.choice(["{0}", "H{0:X}", "#{0}", "h{0:x}"]).format(v)

    def instrucao(self):
        rng = self.rng
        if rng.random() < 0.25:
            return self.sem_operando(self.simples)
        m = rng.choice(self.com_endereco)
        minuscula = rng.random() < 0.1
        def texto(ctx):
            t = "%s %s%s" % (m, self.operando(ctx), self.cauda())
            return t.lower() if minuscula and "'" not in t else t
        return Linha(2, texto)


class Pelvo(Torvik):
    simples = ["NOP", "NOT", "SHR", "SHL", "ROR", "ROL", "HLT"]
    com_endereco = ["STA", "LDA", "ADD", "OR", "AND", "SUB", "JMP", "JN", "JP", "JV", "JNV", "JZ", "JNZ",
                    "JC", "JNC", "JB", "JNB"]


class Kostil(Gerador):
    memoria_op = ["STR", "LDR", "ADD", "OR", "AND", "SUB"]
    desvios = ["JMP", "JN", "JZ", "JC", "JSR"]
    registro = ["NOT", "NEG", "SHR"]

    def valor(self, ctx):
        if self.rng.random() < 0.6:
            return ctx.ref_byte()
        return self.rng.choice(["{0}", "H{0:X}"]).format(self.rng.randrange(256))

    def instrucao(self):
        rng = self.rng
        r = rng.random()
        if r < 0.1:
            return self.sem_operando(["NOP", "HLT"])
        if r < 0.25:
            m, reg = rng.choice(self.registro), rng.choice("ABX")
            return Linha(1, lambda ctx: "%s %s%s" % (m, reg, self.cauda()))
        if r < 0.75:
            m, reg, modo = rng.choice(self.memoria_op), rng.choice("ABX"), rng.randrange(4)
            def texto(ctx):
                if modo == 0:  # immediate
                    v = rng.choice(["#%d" % rng.randrange(256), "#H%X" % rng.randrange(256),
                                    "#'%s'" % chr(rng.randrange(65, 91))])
                    return "%s %s%s%s" % (m, reg, self.sep(), v)
                letra = ["", "", "I", "X"][modo]
                t = "%s %s%s%s" % (m, reg, self.sep(), self.valor(ctx))
                return t + (self.sep() + letra if letra else "") + self.cauda()
            return Linha(2, texto)
        m, modo = rng.choice(self.desvios), rng.choice(["", "", "I", "X"])
        return Linha(2, lambda ctx: "%s %s%s%s" % (m, self.valor(ctx), self.sep() + modo if modo else "",
                                                   self.cauda()))


class Virlo(Gerador):
    memoria = 65536
    bloco_max = 300
    valor_solto = 2
    largura_valor = (-32768, 65535)
    ramos = ["BR", "BNE", "BEQ", "BPL", "BMI", "BVC", "BVS", "BCC", "BCS", "BGE", "BLT", "BGT", "BLE", "BHI", "BLS"]
    um_operando = ["CLR", "NOT", "INC", "DEC", "NEG", "TST", "ROR", "ROL", "ASR", "ASL", "ADC", "SBC"]
    dois_operandos = ["MOV", "ADD", "SUB", "CMP", "AND", "OR"]

    def inicio_bloco(self, b):
        return 256 + (b % 180) * 320

    def reg(self):
        return "R%d" % self.rng.randrange(8)

    # The addressing modes: (needs an extra word, is immediate, text of register n).
    FORMAS = [
        (False, False, lambda ctx, rng, n: "R%d" % n),                      # 0 register
        (False, False, lambda ctx, rng, n: "(R%d)+" % n),                   # 1 post-increment
        (False, False, lambda ctx, rng, n: "-(R%d)" % n),                   # 2 pre-decrement
        (True, False, lambda ctx, rng, n: "%s(R%d)" % (rng.choice(["10", "-2", "H1F", "0"]), n)),  # 3
        (False, False, lambda ctx, rng, n: "(R%d)" % n),                    # 4 indirect
        (False, False, lambda ctx, rng, n: "((R%d)+)" % n),                 # 5
        (False, False, lambda ctx, rng, n: "(-(R%d))" % n),                 # 6
        (True, False, lambda ctx, rng, n: "(%d(R%d))" % (rng.randrange(0, 64), n)),  # 7
        (True, False, lambda ctx, rng, n: "%s(R7)" % ctx.ref_endereco()),   # relative to the counter
        (True, False, lambda ctx, rng, n: "(%s(R7))" % ctx.rotulo()),
        (True, False, lambda ctx, rng, n: ctx.ref_endereco()),              # absolute
        (True, False, lambda ctx, rng, n: "%d" % rng.randrange(0, 65536)),
        (True, False, lambda ctx, rng, n: "H%X" % rng.randrange(65536)),
        (True, True, lambda ctx, rng, n: "#%d" % rng.randrange(-32768, 65536)),  # immediate
        (True, True, lambda ctx, rng, n: "#H%X" % rng.randrange(65536)),
        (True, True, lambda ctx, rng, n: "#'%s'" % chr(rng.randrange(65, 91))),
    ]

    def operando(self, permite_modo0=True, permite_caractere=True, permite_imediato=True):
        """(needs an extra word, text builder) of an operand in a random addressing mode."""
        rng = self.rng
        while True:
            k = rng.randrange(len(self.FORMAS))
            if (k == 0 and not permite_modo0) or (k >= 13 and not permite_imediato) or \
                    (k == 15 and not permite_caractere):
                continue
            extra, _, f = self.FORMAS[k]
            n = rng.randrange(8)
            return extra, lambda ctx: f(ctx, rng, n)

    def instrucao(self):
        rng = self.rng
        r = rng.random()
        if r < 0.05:
            return self.sem_operando(["NOP", "HLT"])
        if r < 0.09:
            m = rng.choice(["CCC", "SCC"])
            flags = rng.sample("NZVC", rng.randrange(0, 5))
            return Linha(1, lambda ctx: (m + " " + self.sep().join(flags)).rstrip())
        if r < 0.11:
            reg = self.reg()
            return Linha(1, lambda ctx: "RTS " + reg)
        if r < 0.21:
            m = rng.choice(self.ramos)
            linha = Linha(2, None)
            def ramo(ctx):
                alvo = ctx.perto(linha.endereco + 2)
                return "%s %s" % (m, alvo if alvo else rng.choice(["5", "-4", "#3", "H10"]))
            linha.texto = ramo
            return linha
        if r < 0.24:
            reg = self.reg()
            linha = Linha(2, None)
            def sob(ctx):
                alvo = ctx.perto(linha.endereco + 2, para_tras=True)
                return "SOB %s%s%s" % (reg, self.sep(), alvo if alvo else str(rng.randrange(0, 100)))
            linha.texto = sob
            return linha
        if r < 0.45:
            m = rng.choice(self.um_operando + ["JMP"])
            extra, op = self.operando(permite_modo0=(m != "JMP"))
            return Linha(4 if extra else 2, lambda ctx: "%s %s%s" % (m, op(ctx), self.cauda()))
        if r < 0.5:
            link = self.reg()
            extra, op = self.operando(permite_modo0=False, permite_caractere=False)
            return Linha(4 if extra else 2, lambda ctx: "JSR %s%s%s" % (link, self.sep(), op(ctx)))
        m = rng.choice(self.dois_operandos)
        e1, fonte = self.operando()
        e2, destino = self.operando(permite_imediato=False)
        minuscula = rng.random() < 0.1
        def texto(ctx):
            t = "%s %s%s%s%s" % (m, fonte(ctx), self.sep(), destino(ctx), self.cauda())
            return t.lower() if minuscula and "'" not in t else t
        return Linha(2 + 2 * e1 + 2 * e2, texto)


MAQUINAS = {"torvik": Torvik, "pelvo": Pelvo, "kostil": Kostil, "virlo": Virlo}


def gera(n, maquina, seed):
    rng = random.Random(seed)
    g = MAQUINAS[maquina](rng)
    linhas = [fixa("; Programa de teste gerado para %s: %d linhas" % (maquina.upper(), n))]
    bloco, usado, inicio = 0, 0, 0
    while len(linhas) < n:
        if len(linhas) == 1 or usado >= g.bloco_max - 8:
            inicio, usado = g.inicio_bloco(bloco), 0
            bloco += 1
            linhas.append(g.org(inicio))
            continue
        l = g.linha_qualquer()
        # The last address stays free, so that a label alone at the block's end still names memory.
        if usado + l.tamanho > min(g.bloco_max, g.memoria - 1 - inicio):
            usado = g.bloco_max  # close the block; the line is dropped
            continue
        l.endereco = inicio + usado
        usado += l.tamanho
        linhas.append(l)
    linhas = linhas[:n]

    # Labels on lines spread over the whole source; each defined once.
    candidatas = [i for i, l in enumerate(linhas) if l.codigo]
    k = min(ROTULOS, max(1, len(candidatas) // 3))
    enderecos = {}
    for j in range(k):
        i = candidatas[(j * len(candidatas)) // k]
        nome = "L%03d" % j if j % 5 else "ROT_%d" % j
        linhas[i].rotulo = nome
        enderecos[nome] = linhas[i].endereco

    ctx = Contexto(rng, enderecos, g.memoria)
    saida = []
    for l in linhas:
        ctx.linha = l
        t = l.texto(ctx)
        if l.rotulo:
            t = l.rotulo + (":\t" if rng.random() < 0.5 else ": ") + t.lstrip("\t ")
        saida.append(t)
    return saida


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("linhas", nargs="?", type=int, help="number of lines")
    p.add_argument("maquina", choices=sorted(MAQUINAS), type=str.lower)
    p.add_argument("--max-bytes", type=int, help="as many lines as fit in this many bytes")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    if (a.linhas is None) == (a.max_bytes is None):
        p.error("give either N or --max-bytes")

    def texto(n):
        return "".join(s + "\n" for s in gera(n, a.maquina, a.seed)).encode("cp1252")

    if a.linhas is not None:
        dados = texto(a.linhas)
    else:
        n = max(2, a.max_bytes // 12)
        dados = texto(n)
        while len(dados) < a.max_bytes:  # grow, then shrink to the last count that fits
            n = n * 3 // 2
            dados = texto(n)
        while len(dados) > a.max_bytes:
            n = max(1, n - max(1, (len(dados) - a.max_bytes) // 30))
            dados = texto(n)
    sys.stdout.buffer.write(dados)


if __name__ == "__main__":
    main()
