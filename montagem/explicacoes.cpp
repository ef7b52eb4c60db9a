/*
 * Keeps the Portuguese explanations of the assembler's messages and turns them into plain text:
 * what a message means, its usual causes, what to do and, where a source program can cause it, a
 * wrong and a corrected program per machine. Constant arrays of causes and examples come first,
 * and catalogo ties them to message codes. A caller looks a code up with explicacao and passes the
 * entry to textoExplicacao, which groups equal examples across machines, wraps the paragraphs and
 * copies the programs line by line. programaErrado and programaCorrigido give the full source of
 * an example whose printed text may be an abbreviation. The data is constant and the functions
 * keep no state between calls.
 */
#include "montagem/explicacoes.hpp"

#include <array>
#include <string>
#include <vector>

#include "maquinas/registro.hpp"

namespace brivox {

namespace {

using C = CodigoMensagem;
using O = OrigemMensagem;
using Exemplo = ExemploExplicacao;

// The same wrong program and fix on every machine (directives, labels, literals).
constexpr std::array<Exemplo, 4> emTodas(std::string_view errado, std::string_view corrigido) {
    // The first member must equal the chave of a machine in maquinas(): gruposExemplos matches on
    // it, and an example with an unknown key would silently drop out of the text. The generators
    // geraErrado and geraCorrigido are left out here and so are null, which makes the two texts
    // the whole programs; exemplosA001 fills them in afterwards.
    return {{{"TORVIK", errado, corrigido},
             {"PELVO", errado, corrigido},
             {"KOSTIL", errado, corrigido},
             {"VIRLO", errado, corrigido}}};
}

// One program for the two accumulator machines, one for KOSTIL and one for VIRLO.
constexpr std::array<Exemplo, 4> porFamilia(std::string_view erradoAcumulador, std::string_view corrigidoAcumulador,
                                            std::string_view erradoKostil, std::string_view corrigidoKostil,
                                            std::string_view erradoVirlo, std::string_view corrigidoVirlo) {
    // TORVIK and PELVO receive the same two views, so gruposExemplos can print them under one
    // heading. That merging compares the texts, so a program changed for just one of the two would
    // split the group.
    return {{{"TORVIK", erradoAcumulador, corrigidoAcumulador},
             {"PELVO", erradoAcumulador, corrigidoAcumulador},
             {"KOSTIL", erradoKostil, corrigidoKostil},
             {"VIRLO", erradoVirlo, corrigidoVirlo}}};
}

// One program for the three 8-bit machines and one for VIRLO (memory limits).
constexpr std::array<Exemplo, 4> oitoEDezesseis(std::string_view errado8, std::string_view corrigido8,
                                                std::string_view errado16, std::string_view corrigido16) {
    // KOSTIL takes the 8-bit pair through its own slot of porFamilia, which leaves two different
    // programs for four machines: one printed for TORVIK, PELVO and KOSTIL, and one for VIRLO.
    return porFamilia(errado8, corrigido8, errado8, corrigido8, errado16, corrigido16);
}

// ---- Errors of a source line.

constexpr std::string_view causasE001[] = {
    "Texto copiado de um PDF, de uma página da web ou de um editor de textos, que troca o hífen (-) "
    "pelo sinal de menos tipográfico (−, U+2212).",
    "Símbolos como →, ≤, ≥ e ≠, letras gregas (π, Δ) ou emojis num nome, num valor ou num texto de "
    "DAB.",
};
// The wrong program holds the character U+2212, which looks almost like the hyphen of the
// corrected one. Retyping that line on a keyboard, or passing the source through a tool that
// normalizes punctuation, would make both programs right and the example empty.
constexpr auto exemplosE001 =
    emTodas("        db −5        ; copiado de um PDF\n", "        db -5        ; o hífen do teclado\n");

// ORG and the part after the + or - of an expression take numbers and no labels, so a label that
// would be correct as an operand appears here among the causes.
constexpr std::string_view causasE002[] = {
    "Hexadecimal à moda de outros montadores: 10h, 0x10 ou $10 (aqui, a letra H vem na frente: H10).",
    "Um rótulo em ORG (ORG INICIO): ORG só aceita um número.",
    "Outro rótulo depois do + ou do - de uma expressão (TABELA+I): ali só vale um número.",
    "Um item de DAB ou DAW que não é número nem texto entre apóstrofos (DAB 1, DOIS).",
    "Na VIRLO, um caractere entre apóstrofos sem '#' como operando (MOV 'A', R1): sem '#' ele seria um "
    "endereço, e um endereço é um número.",
};
// In this syntax h10 is 16, so the corrected program places the byte 7 at address 16. The same
// mistake in the operand of DB leads to E030 instead, because ORG and DB report a bad number with
// different messages.
constexpr auto exemplosE002 =
    emTodas("        org 10h\n        db 7\n", "        org h10      ; hexadecimal: H na frente\n        db 7\n");

constexpr std::string_view causasE003[] = {
    "Um rótulo depois do '#' (#TABELA) para ter o endereço dele: o imediato não aceita rótulos.",
    "Mais de um caractere entre os apóstrofos (#'ok').",
    "Hexadecimal escrito #0x10 ou #10h (aqui é #H10).",
};
// Only KOSTIL has an example, since the message belongs to its immediate operands; the meaning in
// catalogo tells how the other machines treat '#'. The corrected program goes through a byte: ptab
// is assembled with the address of tabela as its value, and loading ptab puts that address in X.
constexpr Exemplo exemplosE003[] = {
    {"KOSTIL",
     "        ldr x, #tabela   ; quer o endereço de tabela em X\n"
     "        hlt\n"
     "tabela: dab 1, 2, 3\n",
     "        ldr x, ptab      ; X recebe o byte guardado em ptab\n"
     "        hlt\n"
     "ptab:   db tabela        ; o endereço de tabela, como dado\n"
     "tabela: dab 1, 2, 3\n"},
};

// Accented letters and ç exist in Windows-1252, so they pass the character test behind E001 and
// are refused here by the rule for names. Symbols outside that set, such as π, belong to E001.
constexpr std::string_view causasE004[] = {
    "Letras acentuadas ou ç no nome (LAÇO:, INÍCIO:).",
    "Um dígito no começo do nome (1LACO:).",
    "Hífen, ponto ou outro sinal no nome (FIM-LACO:).",
};
// The misspelt name appears both where it is defined and where it is used, as in a real program,
// so the corrected version has to change both lines. Renaming only the definition would leave the
// jump without a target.
constexpr auto exemplosE004 = porFamilia(
    "laço:   lda 10\n        jmp laço\n", "laco:   lda 10\n        jmp laco\n", "laço:   ldr a, 10\n        jmp laço\n",
    "laco:   ldr a, 10\n        jmp laco\n", "laço:   inc r1\n        br laço\n", "laco:   inc r1\n        br laco\n");

// The last cause rests on names being compared without regard to case, which is also why E007
// tells the reader that upper and lower case do not matter.
constexpr std::string_view causasE005[] = {
    "Um trecho copiado e colado junto com o seu rótulo.",
    "Dois laços ou duas variáveis com o mesmo nome (LACO, I).",
    "O mesmo nome com maiúsculas e minúsculas diferentes: Total e TOTAL são o mesmo rótulo.",
};
// The second definition gets a new name and the second use follows it, so the corrected program
// adds 5 and 7. In the wrong one both uses mean the first valor, as the first definition wins, and
// the sum would be 5 + 5.
constexpr auto exemplosE005 =
    porFamilia("        lda valor\n        add valor\n        hlt\nvalor:  db 5\nvalor:  db 7\n",
               "        lda valor\n        add valor2\n        hlt\nvalor:  db 5\nvalor2: db 7\n",
               "        ldr a, valor\n        add a, valor\n        hlt\nvalor:  db 5\nvalor:  db 7\n",
               "        ldr a, valor\n        add a, valor2\n        hlt\nvalor:  db 5\nvalor2: db 7\n",
               "        mov valor, r1\n        add valor, r1\n        hlt\nvalor:  dw 5\nvalor:  dw 7\n",
               "        mov valor, r1\n        add valor2, r1\n        hlt\nvalor:  dw 5\nvalor2: dw 7\n");

// The operation is the first word that is not a label, and only a name with the colon attached
// counts as a label. The first two causes both follow from that rule.
constexpr std::string_view causasE006[] = {
    "Um rótulo sem os dois pontos (LACO LDA 10): LACO vira a operação, e o resto, operandos.",
    "Dois pontos separados do nome por um espaço (LACO : LDA 10): só o nome colado ao ':' é rótulo.",
    "Erro de digitação no mnemônico (LAD, ADDD).",
    "Uma instrução de outra máquina: SUB não existe na TORVIK, LDR só existe na KOSTIL, MOV só na VIRLO. "
    "Confira a máquina escolhida.",
};
// Without the colon, inicio is taken as the operation and the rest of the line as its operands.
// The label then does not exist, so the jump on the second line can bring E007 as well; the single
// colon of the corrected program removes both messages.
constexpr auto exemplosE006 =
    porFamilia("inicio  lda 10\n        jmp inicio\n", "inicio: lda 10\n        jmp inicio\n",
               "inicio  ldr a, 10\n        jmp inicio\n", "inicio: ldr a, 10\n        jmp inicio\n",
               "inicio  inc r1\n        br inicio\n", "inicio: inc r1\n        br inicio\n");

// This message is often the consequence of another. A label whose name was refused, or that lost
// its colon, does not exist for the lines that use it, so the third cause sends the reader to the
// messages about the definition.
constexpr std::string_view causasE007[] = {
    "Erro de digitação no nome do rótulo (TOTL no lugar de TOTAL).",
    "O rótulo nunca foi definido, ou foi definido sem ':' (então ele é uma operação, não um rótulo).",
    "A linha que define o rótulo tem erro (veja \"Símbolo mal formado\" e \"Símbolo Redefinido\").",
    "Um nome de registrador de outra máquina: A, B, X e I só são reservados na KOSTIL, e N, Z, V e C "
    "só na VIRLO; nas outras máquinas eles são nomes de rótulos.",
    "Uma expressão com um rótulo que não existe (TABELA+1 sem TABELA).",
};
// The only difference is totl against total. The data directive follows the machine, db for the
// 8-bit ones and dw for VIRLO, so that the corrected program loads a value of the size its
// instruction reads.
constexpr auto exemplosE007 = porFamilia(
    "        lda totl\n        hlt\ntotal:  db 0\n", "        lda total\n        hlt\ntotal:  db 0\n",
    "        ldr a, totl\n        hlt\ntotal:  db 0\n", "        ldr a, total\n        hlt\ntotal:  db 0\n",
    "        mov totl, r1\n        hlt\ntotal:  dw 0\n", "        mov total, r1\n        hlt\ntotal:  dw 0\n");

// The causes are split by machine because the same text can be valid on one and refused on
// another: #'A' is an immediate on KOSTIL, while TORVIK and PELVO have no immediate mode at all.
constexpr std::string_view causasE008[] = {
    "Na TORVIK e na PELVO, um caractere entre apóstrofos como operando (LDA 'A'): essas máquinas não têm "
    "modo imediato, e o operando é sempre um endereço.",
    "Hexadecimal com h no fim ou com 0x (LDA 10h, LDA 0x10): não é número nem nome.",
    "Na KOSTIL, um caractere sem '#' (LDR A, 'A').",
    "Na VIRLO, um rótulo depois de '#' (MOV #TABELA, R1), um deslocamento com rótulo num registrador que "
    "não é R7 (MOV TABELA(R1), R2), ou, em CCC e SCC, algo que não é as flags N, Z, V e C.",
    "Uma forma de registrador da VIRLO (R1, (R2)+) numa máquina de 8 bits.",
};
// There is no common remedy, so the three programs differ in kind. The accumulator machines must
// keep the character in a byte and name its address, KOSTIL needs just the '#', and VIRLO drops
// the '#' because a label is accepted there as an absolute address but not as an immediate.
constexpr auto exemplosE008 =
    porFamilia("        lda 'A'      ; quer o código de A\n        hlt\n",
               "        lda letra    ; o código de A, guardado em letra\n        hlt\nletra:  db 'A'\n",
               "        ldr a, 'A'   ; quer o código de A\n        hlt\n",
               "        ldr a, #'A'  ; imediato: o próprio código\n        hlt\n",
               "        mov #total, r1   ; quer o valor guardado em total\n        hlt\ntotal:  dw 5\n",
               "        mov total, r1    ; endereço absoluto: o valor guardado ali\n        hlt\ntotal:  dw 5\n");

constexpr std::string_view causasE009[] = {
    "Uma constante somada direto na instrução (ADD TOTAL, 1): nas máquinas de acumulador o operando é um "
    "único endereço.",
    "Mais de um registrador numa instrução de um registrador (NOT A, B na KOSTIL), ou operandos demais "
    "na VIRLO (CLR R1, R2, R3).",
    "Um comentário sem ';': as palavras dele viram operandos.",
    "Nas máquinas de 8 bits, a instrução sem o operando que ela pede (LDA sozinho).",
};
// The accumulator program moves the constant 1 to a byte of its own, um, since ADD takes a single
// address. The other two split one line with too many registers into one instruction per register.
constexpr auto exemplosE009 = porFamilia(
    "        lda total\n        add total, 1\n        hlt\ntotal:  db 5\n",
    "        lda total\n        add um       ; soma o byte guardado em um\n        hlt\ntotal:  db 5\num:     db 1\n",
    "        not a, b\n        hlt\n", "        not a\n        not b\n        hlt\n",
    "        clr r1, r2, r3\n        hlt\n", "        clr r1\n        clr r2\n        clr r3\n        hlt\n");

// Both causes end in the same test: the last byte of the instruction must not lie above 255 on the
// 8-bit machines or above 65535 on VIRLO.
constexpr std::string_view causasE010[] = {
    "Um ORG perto do fim da memória seguido de código.",
    "Um programa grande demais para os 256 bytes das máquinas de 8 bits.",
};
// The limits follow from the instruction sizes. jmp 0 takes two bytes: from 255 it would reach
// 256, from 254 it ends exactly at 255. mov #1, r1 takes four: from 65534 it would end at 65537,
// from 65532 it ends at 65535. Both corrected programs use the highest start that still fits.
constexpr auto exemplosE010 =
    oitoEDezesseis("        org 255\n        jmp 0\n", "        org 254\n        jmp 0\n",
                   "        org 65534\n        mov #1, r1\n", "        org 65532\n        mov #1, r1\n");

constexpr std::string_view causasE011[] = {
    "Dados escritos depois de um código que já ocupou a memória até o fim.",
    "Um ORG perto do fim da memória seguido de vários valores.",
};
// hlt takes one byte, so it must itself fit for this message to be the one shown. On the 8-bit
// machines it sits at 255 and the 7 would fall at 256; from 254 the 7 lands on 255. On VIRLO a
// loose value is a 16-bit word, so starting at 65533 leaves 65534 and 65535 for it.
constexpr auto exemplosE011 =
    oitoEDezesseis("        org 255\n        hlt\n        7\n", "        org 254\n        hlt\n        7\n",
                   "        org 65535\n        hlt\n        7\n", "        org 65533\n        hlt\n        7\n");

// Behind the first cause is the difference between a value and an address: on an accumulator
// machine -1 would be the place to read from, and there is no such place. On KOSTIL the immediate
// field is an unsigned byte, so a negative has to be written as its byte.
constexpr std::string_view causasE012[] = {
    "Um número negativo como operando de uma máquina de 8 bits (ADD -1, querendo somar -1): o operando "
    "é o endereço de onde vem o valor, não o valor.",
    "Um endereço maior que 255 numa máquina de 8 bits, ou uma expressão que sai da memória "
    "(TABELA+300).",
    "Na KOSTIL, um imediato negativo (#-1) ou maior que 255.",
    "Na VIRLO, uma constante que não cabe em 16 bits (#70000), ou uma expressão de rótulo negativa "
    "(TABELA-10 com TABELA abaixo de 10).",
};
// The KOSTIL program works because the sum is kept in 8 bits: 5 + 255 = 260, and 260 - 256 = 4,
// the same as 5 - 1. TORVIK and PELVO have no immediate, so their -1 goes into the byte menos1. On
// VIRLO 70000 is above 65535, while 7000 fits in the word.
constexpr auto exemplosE012 =
    porFamilia("        lda total\n        add -1       ; quer somar -1\n        hlt\ntotal:  db 5\n",
               "        lda total\n        add menos1   ; soma o byte guardado em menos1\n        hlt\n"
               "total:  db 5\nmenos1: db -1\n",
               "        ldr a, total\n        add a, #-1\n        hlt\ntotal:  db 5\n",
               "        ldr a, total\n        add a, #255  ; 255 é -1 em 8 bits\n        hlt\ntotal:  db 5\n",
               "        mov #70000, r1\n        hlt\n", "        mov #7000, r1    ; de -32768 a 65535\n        hlt\n");

constexpr std::string_view causasE013[] = {
    "Um registrador da VIRLO (R0, R1...) na KOSTIL.",
    "O registrador esquecido (LDR 10): o valor fica no lugar do registrador.",
    "Os operandos trocados de lugar (LDR TOTAL, A).",
};
// r1 is a register name on VIRLO only, and LDR exists on KOSTIL only, hence the single example. By
// the meaning in catalogo the wrong line is still assembled, with register A in the place of the
// bad name, but it counts as an error.
constexpr Exemplo exemplosE013[] = {
    {"KOSTIL", "        ldr r1, total\n        hlt\ntotal:  db 5\n",
     "        ldr a, total\n        hlt\ntotal:  db 5\n"},
};

// The first cause is the habit of numbering the modes. Direct mode has no letter at all, so
// leaving the last operand out is a correct way of writing it and not an omission.
constexpr std::string_view causasE014[] = {
    "O número do modo no lugar da letra (LDR A, TABELA, 3).",
    "Uma letra que não é I nem X (D para direto, que se escreve sem letra).",
};
// X holds 1, so the indexed load reads tabela + 1, the byte 6. In the wrong program the 3 is
// refused as a mode and the load is assembled in direct mode, which would read the 5 at tabela.
constexpr Exemplo exemplosE014[] = {
    {"KOSTIL", "        ldr x, #1\n        ldr a, tabela, 3\n        hlt\ntabela: dab 5, 6\n",
     "        ldr x, #1\n        ldr a, tabela, x   ; indexado: tabela + X\n        hlt\ntabela: dab 5, 6\n"},
};

constexpr std::string_view causasE015[] = {
    "Erro de digitação no nome do destino (JZ FIN no lugar de JZ FIM).",
    "O rótulo do destino não foi definido, ou foi definido sem ':'.",
};
// The jump uses fin and the label is fim. The name is also an operand that looks like a label, so
// E007 usually appears with this message for the same word.
constexpr Exemplo exemplosE015[] = {
    {"KOSTIL", "        ldr a, total\n        jz fin\n        add a, #1\nfim:    hlt\ntotal:  db 0\n",
     "        ldr a, total\n        jz fim\n        add a, #1\nfim:    hlt\ntotal:  db 0\n"},
};

constexpr std::string_view causasE016[] = {
    "Um '#' escrito por hábito antes do endereço de destino (JMP #0).",
};
// There is no ORG, so inicio is address 0 and both programs jump to the same place. The corrected
// one uses the label, which stays right if code is later put before the loop.
constexpr Exemplo exemplosE016[] = {
    {"KOSTIL", "inicio: add a, #1\n        jmp #0\n", "inicio: add a, #1\n        jmp inicio\n"},
};

// A missing operand and one too many give the same message, since the test is on the exact number
// the instruction asks for.
constexpr std::string_view causasE017[] = {
    "O estilo das máquinas de acumulador (ADD #1): na VIRLO as instruções de dois operandos dizem a "
    "origem e o destino.",
    "Dois registradores numa instrução de um operando (INC R1, R2).",
    "Um operando esquecido (MOV R1, BR sem destino, RTS sem registrador).",
};
// This message comes from writing the line and E018 from counting its size, so for instructions of
// one or two operands they appear together. The program here would show both, as would the one of
// E018.
constexpr Exemplo exemplosE017[] = {
    {"VIRLO", "        add #1\n        hlt\n", "        add #1, r0\n        hlt\n"},
};

// The causes nearly repeat those of E017 because the same line sets off both messages. BR, RTS and
// SOB are left out here: the count behind this message covers the two-operand instructions, JSR,
// JMP and the group CLR to SBC.
constexpr std::string_view causasE018[] = {
    "Dois registradores numa instrução de um operando (INC R1, R2).",
    "O estilo das máquinas de acumulador, com um só operando (ADD #1).",
    "Um operando esquecido (MOV R1, JMP sozinho).",
};
// INC takes one operand, so two registers need two lines. The size reserved for the wrong line is
// the largest the instruction can have, which keeps the labels after it at the same addresses in
// both passes.
constexpr Exemplo exemplosE018[] = {
    {"VIRLO", "        inc r1, r2\n        hlt\n", "        inc r1\n        inc r2\n        hlt\n"},
};

constexpr std::string_view causasE019[] = {
    "JMP com um registrador direto (JMP R1), querendo ir para o endereço que está nele.",
};
// ptr holds the address of fim as a word, and mov copies it to R1. jmp r1 would name the register
// itself, which is no place in memory; jmp (r1) goes to the address that R1 holds.
constexpr Exemplo exemplosE019[] = {
    {"VIRLO", "        mov ptr, r1      ; R1 = o endereço de fim\n        jmp r1\nfim:    hlt\nptr:    dw fim\n",
     "        mov ptr, r1      ; R1 = o endereço de fim\n        jmp (r1)         ; para o endereço que está em R1\n"
     "fim:    hlt\nptr:    dw fim\n"},
};

constexpr std::string_view causasE020[] = {
    "JSR com um registrador direto como destino (JSR R6, R1), querendo chamar a sub-rotina cujo "
    "endereço está nele.",
};
// The same pair of programs as for JMP, with a link register in front: R6 receives the return
// address, and rts r6 must name that same register to come back. Only the second operand changes,
// from r1 to (r1).
constexpr Exemplo exemplosE020[] = {
    {"VIRLO",
     "        mov ptr, r1      ; R1 = o endereço de rotina\n        jsr r6, r1\n        hlt\nrotina: inc r2\n        rts r6\nptr:    dw rotina\n",
     "        mov ptr, r1      ; R1 = o endereço de rotina\n        jsr r6, (r1)     ; a sub-rotina no endereço em R1\n        hlt\n"
     "rotina: inc r2\n        rts r6\nptr:    dw rotina\n"},
};

// The range is that of a signed byte, -128 to 127, counted from the end of the instruction. A
// plain number is taken as this displacement already, so BR 200 fails even when address 200 is
// close by.
constexpr std::string_view causasE021[] = {
    "O destino está longe demais: mais de 127 bytes à frente ou 128 atrás da instrução seguinte.",
    "Um endereço escrito como número (BR 200): o número já é o deslocamento, não o endereço.",
    "Um laço de SOB longo demais: o começo do laço a mais de 127 bytes antes do fim da instrução.",
};
// The displacement is the distance from the end of br to fim, which is the 200 reserved bytes,
// above the limit of 127. jmp carries a full address and has no such limit, at the price of a
// longer instruction.
constexpr Exemplo exemplosE021[] = {
    {"VIRLO", "        br fim\n        dab [200]\nfim:    hlt\n",
     "        jmp fim      ; JMP alcança toda a memória\n        dab [200]\nfim:    hlt\n"},
};

constexpr std::string_view causasE022[] = {
    "O R esquecido (JSR 6, ROTINA).",
    "O destino escrito primeiro (JSR ROTINA, R6).",
};
// The bare 6 is read as something other than a register, and R0 would be used in its place. The
// routine would then return through R6 with rts r6 while the return address was in R0, so the two
// instructions would no longer agree.
constexpr Exemplo exemplosE022[] = {
    {"VIRLO", "        jsr 6, rotina\n        hlt\nrotina: inc r1\n        rts r6\n",
     "        jsr r6, rotina\n        hlt\nrotina: inc r1\n        rts r6\n"},
};

constexpr std::string_view causasE023[] = {
    "O R esquecido (RTS 6, SOB 1, LACO).",
    "Um nome de outra máquina ou de outro montador (RTS PC).",
};
// Here the call is right and the return lacks the R. With R0 put in its place, the routine would
// go back to whatever R0 holds and not to the address that jsr kept in R6.
constexpr Exemplo exemplosE023[] = {
    {"VIRLO", "        jsr r6, rotina\n        hlt\nrotina: inc r1\n        rts 6\n",
     "        jsr r6, rotina\n        hlt\nrotina: inc r1\n        rts r6\n"},
};

constexpr std::string_view causasE024[] = {
    "ORG sem o endereço.",
    "Dois valores (ORG 10, 20), ou um comentário sem ';' depois do endereço.",
};
// The corrected program gives the one number that is asked for. In the wrong one the counter does
// not move, so the 7 would be assembled at address 0.
constexpr auto exemplosE024 = emTodas("        org\n        db 7\n", "        org 16\n        db 7\n");

constexpr std::string_view causasE025[] = {
    "Um endereço grande demais para os 256 bytes das máquinas de 8 bits (ORG H100, ORG 300).",
    "Um endereço negativo (ORG -1).",
    "Na VIRLO, um endereço além de 65535 (ORG H10000).",
};
// h100 is 256 and h10000 is 65536, each exactly one past the last address of its machines. The
// corrected values, hf0 = 240 and hf000 = 61440, leave 16 and 4096 bytes up to the end of memory.
constexpr auto exemplosE025 = oitoEDezesseis("        org h100\n        db 7\n", "        org hf0\n        db 7\n",
                                             "        org h10000\n        dw 7\n", "        org hf000\n        dw 7\n");

constexpr std::string_view causasE026[] = {
    "Um sinal de menos por engano (DAB [-3]).",
    "Uma conta feita de cabeça que deu negativa.",
};
// The org 16 keeps the example to this one message. With -3 the counter moves back from 16 to 13
// and the last byte works out as 16 - 3 - 1 = 12, still a valid address; starting from 0 the
// result would be negative, which is the case of E027.
constexpr auto exemplosE026 =
    emTodas("        org 16\ntabela: dab [-3]\n        db 7\n", "        org 16\ntabela: dab [3]\n        db 7\n");

// The last byte is the start plus the size minus one, which explains the third cause: an empty
// array at address 0 gives 0 + 0 - 1 = -1. At a higher address the same empty array gives a valid
// number and no message.
constexpr std::string_view causasE027[] = {
    "Um array grande demais para o espaço que resta depois do ORG.",
    "DAW conta dois bytes por elemento: DAW [200] ocupa 400 bytes, mais que a memória das máquinas de "
    "8 bits.",
    "Um array vazio (DAB [0], ou DAB sem operandos) no endereço 0: o último byte seria o -1.",
};
// On the 8-bit machines 250 + 10 - 1 = 259 is above 255, while 240 + 10 - 1 = 249 fits. On VIRLO
// the ten elements are words, 20 bytes: 65530 + 19 = 65549 is above 65535, and 65500 + 19 = 65519
// fits.
constexpr auto exemplosE027 =
    oitoEDezesseis("        org 250\n        dab [10]\n", "        org 240\n        dab [10]\n",
                   "        org 65530\n        daw [10]\n", "        org 65500\n        daw [10]\n");

// What is accepted between apostrophes depends on the directive: one character for DB and DW, one
// or more for DAB and DAW. An empty text is therefore refused in an array too.
constexpr std::string_view causasE028[] = {
    "O apóstrofo do fim esquecido (DAB 'texto).",
    "Um texto de várias letras em DB ou DW (DB 'ok'): eles guardam um só caractere; para um texto, use "
    "DAB.",
    "Um texto vazio ('') em DAB ou DAW.",
};
// The two programs differ by one closing apostrophe. DAB is used because with DB a text of several
// letters would be refused even when closed.
constexpr auto exemplosE028 = emTodas("        hlt\nmsg:    dab 'texto\n", "        hlt\nmsg:    dab 'texto'\n");

constexpr std::string_view causasE029[] = {
    "Uma lista de valores em DB ou DW (DB 1, 2, 3): para uma lista, use DAB ou DAW.",
    "DAB ou DAW sem nada depois.",
};
// Only the directive changes: DAB takes the same list and writes the three bytes that DB does not.
constexpr auto exemplosE029 = emTodas("        db 1, 2, 3\n", "        dab 1, 2, 3\n");

constexpr std::string_view causasE030[] = {
    "Hexadecimal com h no fim ou com 0x (DB 10h, DB 0x10): aqui é H10.",
    "Um rótulo que não existe (então vem também \"Uso de símbolo incorreto\").",
    "Um número com ponto decimal (DW 3.5): só há números inteiros.",
};
// The value meant is 16 in both programs. Inside the brackets of DAB and DAW the rule is the
// reverse, as F001 shows: there $10 or 0x10 is accepted and h10 is not.
constexpr auto exemplosE030 = emTodas("        db 10h\n", "        db h10\n");

constexpr std::string_view causasE031[] = {
    "Um valor de 16 bits em DB ou DAB (DB 300).",
    "Um negativo menor que -128 num byte, ou menor que -32768 numa palavra.",
};
// 300 is above 255, the largest value for a byte. As a word it is 1 x 256 + 44, which gives the
// bytes 01h and 2Ch, the high one first, as the comment in the program says.
constexpr auto exemplosE031 = emTodas("        db 300\n", "        dw 300       ; dois bytes: 01h e 2Ch\n");

constexpr std::string_view causasE032[] = {
    "Dados depois de um ORG ou de um código que já chegou ao fim da memória.",
    "Um DW no último endereço (255 nas máquinas de 8 bits, 65535 na VIRLO): a palavra precisa de dois "
    "bytes.",
};
// On the 8-bit machines the first byte still fits at 255 and the second would fall at 256, so
// starting one lower is enough. On VIRLO the word at 65535 would need 65536 for its second byte,
// and 65534 is the last address where a word fits.
constexpr auto exemplosE032 =
    oitoEDezesseis("        org 255\n        db 1\n        db 2\n", "        org 254\n        db 1\n        db 2\n",
                   "        org 65535\n        dw 1\n", "        org 65534\n        dw 1\n");

// ---- Warnings.

// rot1: to rotN:, a label a line, then a halt: more labels than the symbol table holds.
std::string rotulos(int n) {
    // Each label has its own number, so no name repeats and E005 stays out of the example. The
    // labels stand alone on their lines and take no memory, which is how a thousand of them can go
    // into a program for a machine with 256 bytes.
    std::string s;
    for (int i = 1; i <= n; ++i) s += "rot" + std::to_string(i) + ":\n";
    // The halt gives the program one instruction, and its line makes the total n + 1 lines: 1002
    // for n = 1001.
    return s + "        hlt\n";
}
// One label more than the 1000 the table holds. If that capacity changes, this number, the one
// below, the two abbreviated texts and the sentence in catalogo must change with it.
std::string rotulosDemais() { return rotulos(1001); }
// Exactly the capacity, so it shows that the limit itself is still accepted.
std::string rotulosQueCabem() { return rotulos(1000); }

constexpr std::string_view causasA001[] = {
    "Um programa gerado por outro programa, com um rótulo em cada linha.",
    "Rótulos em todas as linhas, mesmo nas que nunca são destino de desvio nem dado usado pelo nome.",
};
// This text is for reading and cannot be assembled, since the line of dots stands for the labels
// left out. Code that needs a real source must call programaErrado, which runs the generator
// instead.
constexpr std::string_view rotulosDemaisAbreviado =
    "rot1:\nrot2:\n...                  ; rot3: a rot1000:, um por linha\nrot1001:             ; o 1001º rótulo\n"
    "        hlt\n";
// The abbreviation has to describe what rotulosQueCabem builds. Nothing compares the two, so they
// must be kept in step by hand.
constexpr std::string_view rotulosQueCabemAbreviado =
    "rot1:\nrot2:\n...                  ; rot3: a rot999:, um por linha\nrot1000:\n        hlt\n";
// A lambda called on the spot lets the array be changed after emTodas has built it and still be
// constexpr.
constexpr std::array<Exemplo, 4> exemplosA001 = [] {
    auto r = emTodas(rotulosDemaisAbreviado, rotulosQueCabemAbreviado);
    // Every machine gets the same two functions. They are called only when the full program or its
    // line count is wanted, so the long strings are not built at start-up.
    for (auto& e : r) {
        e.geraErrado = rotulosDemais;
        e.geraCorrigido = rotulosQueCabem;
    }
    return r;
}();

constexpr std::string_view causasA002[] = {
    "Nomes curtos e naturais que coincidem com mnemônicos da máquina: ADD, AND, OR, NOT, INC, CLR. Só "
    "contam os da máquina escolhida: SUB é um bom nome na TORVIK.",
};
// The wrong programs assemble and work, since this is a warning: in the operand position add is
// read as a label. The corrected ones change the name in both places, the use and the definition.
constexpr auto exemplosA002 =
    porFamilia("        lda add\n        hlt\nadd:    db 5\n", "        lda soma\n        hlt\nsoma:   db 5\n",
               "        ldr a, add\n        hlt\nadd:    db 5\n", "        ldr a, soma\n        hlt\nsoma:   db 5\n",
               "        mov add, r1\n        hlt\nadd:    dw 5\n", "        mov soma, r1\n        hlt\nsoma:   dw 5\n");

constexpr std::string_view causasA003[] = {
    "Um valor de 16 bits numa máquina de 8 bits (300).",
    "Na VIRLO, um número que não cabe em 16 bits (70000).",
};
constexpr auto exemplosA003 =
    oitoEDezesseis("        300\n", "        dw 300       ; dois bytes: 01h e 2Ch\n", "        70000\n",
                   "        1            ; 70000 = 1 x 65536 + 4464\n        4464\n");

constexpr std::string_view causasA004[] = {
    "Um endereço guardado com DB, como se faz nas máquinas de 8 bits.",
};
// The program is short and starts at 0, so the address of dado is far below 255 and fits in the
// byte. That keeps the example to the warning; a higher address would add E031. dw stores all 16
// bits and gives neither.
constexpr Exemplo exemplosA004[] = {
    {"VIRLO", "        mov ptr, r1\n        hlt\nptr:    db dado\ndado:   dw 5\n",
     "        mov ptr, r1\n        hlt\nptr:    dw dado      ; o endereço inteiro, 16 bits\ndado:   dw 5\n"},
};

// ---- The note and the failures.

constexpr std::string_view causasN001[] = {
    "O programa não tem erros (avisos podem ter aparecido antes desta linha).",
};

// The first cause is easy to miss because H10 is right elsewhere. The count in brackets is read by
// a different rule, decimal or hexadecimal after $, x or 0x, and an empty pair of brackets is no
// number either.
constexpr std::string_view causasF001[] = {
    "A quantidade de DAB ou DAW em hexadecimal com H (DAB [H10]) ou vazia (DAB []): entre colchetes "
    "valem 16, +16, $10, x10 e 0x10.",
    "Um número grande demais (LDA 9999999999) ou com mais de oito dígitos hexadecimais.",
    "H sozinho como número (LDA H).",
};
// h10, $10, 0x10 and 16 are meant as the same sixteen bytes, but only the last three are read as a
// count. Unlike the E messages, this one stops the assembly at that line.
constexpr auto exemplosF001 = emTodas("        dab [h10]\n", "        dab [16]     ; ou [$10], ou [0x10]\n");

// From here on the messages come from files, options or the system. Their entries in catalogo have
// an empty list of examples, and semExemplos supplies the sentence that is printed instead.
constexpr std::string_view causasF002[] = {
    "A pasta não permite gravar: sem permissão, somente leitura, pendrive protegido.",
    "O disco, ou a cota do usuário, está cheio.",
    "Uma pasta com o nome do arquivo de saída.",
};
// The outputs take the name of the source with another extension, so a source already called
// prog.mem would be its own image and writing it would destroy the program.
constexpr std::string_view causasF003[] = {
    "Um fonte com a extensão de uma saída: .mem, .map ou .lst (prog.mem).",
    "No brivox-asm, -o ou --listing= com o nome do próprio fonte.",
};
constexpr std::string_view causasF004[] = {
    "No brivox-asm, --listing= com o nome da imagem (.mem) ou da listagem dos símbolos (.map).",
};
constexpr std::string_view causasF005[] = {
    "O caminho está errado, ou o arquivo não existe mais.",
    "Sem permissão de leitura.",
    "O caminho é de uma pasta, não de um arquivo.",
};
// The extension is replaced in the output name, so prog.ped and prog.kod both lead to prog.mem.
// The case is two outputs on one path; F003 and F011 are about an output landing on a source.
constexpr std::string_view causasF006[] = {
    "Fontes de mesmo nome e extensões diferentes na mesma pasta (prog.ped e prog.kod gravariam os dois "
    "prog.mem).",
    "O mesmo fonte dado duas vezes, talvez com caminhos diferentes (prog.vid e ./prog.vid).",
};
constexpr std::string_view causasF007[] = {
    "Um fonte enorme, de muitos megabytes, ou muitos fontes de uma vez com -j.",
    "Pouca memória livre no computador.",
};
constexpr std::string_view causasF008[] = {
    "O sistema recusou um recurso que a montagem pediu (uma tarefa, um arquivo aberto a mais).",
};
constexpr std::string_view causasF009[] = {
    "Um defeito do próprio montador, não do programa fonte.",
};
constexpr std::string_view causasF010[] = {
    "A saída foi redirecionada para um arquivo num disco cheio, ou para um dispositivo que não aceita "
    "escrita.",
};

// These arrays need not follow the order of catalogo, which refers to them by name. The comparison
// is made address by address, so one extra instruction near the start can shift, and so change,
// much of the image.
constexpr std::string_view causasE033[] = {
    "O programa do aluno faz outra coisa que o do professor: uma instrução, um operando ou um dado "
    "diferente.",
    "O mesmo programa com os dados ou o código em outros endereços (outro ORG, uma instrução a mais).",
    "A referência foi montada de outra versão do enunciado.",
};
// The machine comes from -m or, without it, from the extension of the source, which is why a
// source with the wrong extension can end up here although its program is right.
constexpr std::string_view causasE034[] = {
    "O fonte foi escrito para outra máquina (um .ped onde se pedia um .vid).",
    "A extensão do fonte escolheu outra máquina que a da referência: falta -m.",
};
constexpr std::string_view causasA005[] = {
    "O fonte tem erros, e sem erros não há imagem a comparar.",
    "A montagem do fonte falhou (arquivo ilegível, pasta, arquivo que não é texto).",
};
// Assembling prog.vid also writes prog.map, so a second source of that name would be overwritten
// by the symbol listing of the first. It differs from F003, where the source in danger is the one
// being assembled.
constexpr std::string_view causasF011[] = {
    "Um fonte com a extensão .map ou .lst ao lado de outro de mesmo nome (prog.vid e prog.map).",
    "Com --output-dir, um fonte que está na própria pasta das saídas.",
};
// The test is for null bytes. UTF-16 stores each plain Latin letter as that letter's byte and a
// zero byte, so a text file in that encoding fails it just as a binary does.
constexpr std::string_view causasF012[] = {
    "Um programa executável, uma imagem .mem ou um documento entregue no lugar do fonte.",
    "Um texto gravado em UTF-16 por um editor.",
};

// Each entry gives the code, the origin, the meaning, the causes, the remedy and the examples, in
// that order. The causes and examples are views of the arrays above, which must therefore stay in
// static storage. The origin and the examples go together: entries with O::programa have examples,
// the others an empty list, and textoExplicacao would print an empty section for an O::programa
// entry without any. A new message code needs an entry here, or explicacao returns null for it.
constexpr Explicacao catalogo[] = {
    {C::caractereForaDe1252, O::programa,
     "A linha tem, fora do comentário, um caractere que não existe no conjunto de 8 bits do montador "
     "(Windows-1252, o alfabeto latino com acentos). Ele seria trocado por '?' e a linha seria montada "
     "diferente do que foi escrito, por isso ela é um erro. A mensagem diz o primeiro desses caracteres "
     "da linha pelo seu número Unicode: U+2212, por exemplo, é o sinal de menos tipográfico. Depois do "
     "';', no comentário, qualquer caractere é aceito.",
     causasE001,
     "Troque o caractere por um do teclado: o hífen (-) no lugar do sinal de menos, nomes e textos sem "
     "esses símbolos; ou leve o texto para o comentário.",
     exemplosE001},
    {C::numeroInvalido, O::programa,
     "Onde o montador esperava um número, encontrou um texto que não é número na sintaxe dele. Os "
     "números são decimais (10, -5, +7) ou hexadecimais com a letra H na frente (H1F, h0a); um '#' na "
     "frente também é aceito. ORG, os itens de DAB e DAW que não são textos, e o que vem depois do + ou "
     "do - de uma expressão têm de ser números. A mensagem mostra o texto em maiúsculas.",
     causasE002,
     "Escreva o número na sintaxe do montador (H10 no lugar de 10h ou 0x10); em ORG, o endereço em "
     "número, não um rótulo.",
     exemplosE002},
    {C::imediatoMalFormado, O::programa,
     "Um operando da KOSTIL que começa com '#' (modo imediato: o próprio valor, não um endereço) não tem "
     "depois do '#' nem um número nem um único caractere entre apóstrofos. A mensagem mostra o que vem "
     "depois do '#'. Só a KOSTIL dá esta mensagem: na TORVIK e na PELVO o '#' faz parte do número, e na "
     "VIRLO um '#' com outra coisa é \"Operando mal formado\".",
     causasE003,
     "Depois do '#' escreva um número (#10, #H0A) ou um caractere (#'A'). Para usar o endereço de um "
     "rótulo, guarde-o num byte com DB ROTULO e leia esse byte.",
     exemplosE003},
    {C::simboloMalFormado, O::programa,
     "Um rótulo (o nome antes de ':') não segue a regra dos nomes: começa com uma letra de A a Z ou com "
     "'_', e continua só com letras de A a Z, dígitos e '_'; letras acentuadas e ç não valem. O rótulo "
     "não é definido, então as linhas que o usam dão outros erros; a instrução da linha é montada mesmo "
     "assim. A mensagem mostra o rótulo em maiúsculas.",
     causasE004,
     "Renomeie o rótulo com letras sem acento, dígitos e '_', começando por letra ou '_' (LACO, INICIO, "
     "FIM_LACO), e use o mesmo nome onde ele é usado.",
     exemplosE004},
    {C::simboloRedefinido, O::programa,
     "O rótulo já foi definido numa linha anterior. Vale a primeira definição: todo uso do nome aponta "
     "para ela. Apesar do texto da mensagem, a instrução da linha ainda é montada; mas a linha conta como "
     "erro, e nenhum arquivo é gravado.",
     causasE005, "Dê a cada rótulo um nome só dele e atualize os usos do segundo.", exemplosE005},
    {C::operacaoNaoIdentificada, O::programa,
     "A operação da linha (a primeira palavra que não é rótulo) não é instrução da máquina escolhida, "
     "nem diretiva (ORG, DB, DW, DAB, DAW), nem número. A linha não gera código e não ocupa memória; as "
     "palavras seguintes são lidas como operandos, e as que parecem rótulos podem dar também \"Uso de "
     "símbolo incorreto\". A mensagem mostra a operação em maiúsculas.",
     causasE006,
     "Ponha ':' logo depois do rótulo, corrija o mnemônico, ou escolha a máquina certa (na janela, no "
     "seletor de máquina; no brivox-asm, com -m ou pela extensão do arquivo).",
     exemplosE006},
    {C::usoSimboloIncorreto, O::programa,
     "Um operando tem a forma de um rótulo (começa com letra, '_' ou parêntese, e tem só letras, "
     "dígitos, '_', '+', '-' e parênteses), mas nenhum rótulo com esse nome foi definido no programa, e "
     "ele não é um registrador da máquina. A mensagem mostra o operando como foi digitado. A instrução "
     "que usa o operando pode relatá-lo outra vez com uma mensagem sua.",
     causasE007,
     "Defina o rótulo (NOME: no começo de uma linha) ou corrija o nome usado; maiúsculas e minúsculas não "
     "importam.",
     exemplosE007},
    {C::operandoMalFormado, O::programa,
     "O operando não é nenhuma das formas que a instrução aceita: nem número, nem rótulo definido (com "
     "ou sem + ou - número), nem, na VIRLO, um modo de endereçamento com registrador. Nas máquinas de 8 "
     "bits o operando é um endereço (ou, na KOSTIL, um imediato com '#'); um caractere sem '#' não tem "
     "valor ali. Na VIRLO o imediato '#' aceita só número ou caractere, e um deslocamento com rótulo só "
     "vale com R7. A mensagem mostra o operando em maiúsculas.",
     causasE008,
     "Escreva o operando numa forma aceita: um número (H10), um rótulo definido, ou o modo de "
     "endereçamento certo da máquina. Um valor que a instrução não aceita direto pode ser guardado com "
     "DB ou DW e usado pelo seu rótulo.",
     exemplosE008},
    {C::numeroOuTipoDeOperando, O::programa,
     "A instrução tem mais operandos do que aceita, ou, nas máquinas de 8 bits, falta o operando que ela "
     "pede. Com operandos demais nada é montado na linha e o contador de posição não avança: o código "
     "seguinte fica em endereços diferentes dos que os rótulos receberam. A linha conta como erro e "
     "nenhum arquivo é gravado.",
     causasE009,
     "Deixe só os operandos que a instrução aceita, uma instrução para cada coisa, e os comentários "
     "depois de ';'.",
     exemplosE009},
    {C::codigoUltrapassaMemoria, O::programa,
     "Os bytes da instrução (ou de um valor solto) passam do último endereço da memória da máquina: 255 "
     "nas máquinas de 8 bits, 65535 na VIRLO. O que passa do fim não entraria na imagem de memória.",
     causasE010, "Comece o trecho num endereço mais baixo (ORG), ou diminua o programa.", exemplosE010},
    {C::valorForaDaMemoria, O::programa,
     "Um valor solto (uma linha que é só um número) cairia num endereço além do fim da memória: depois "
     "de 255 nas máquinas de 8 bits, depois de 65535 na VIRLO. O valor não entra na imagem.",
     causasE011, "Comece os dados num endereço mais baixo (ORG), ou diminua o programa.", exemplosE011},
    {C::valorForaDaFaixaDaMaquina, O::programa,
     "O valor de um operando não cabe no campo da instrução. Nas máquinas de 8 bits um endereço (e, na "
     "KOSTIL, um imediato) vai de 0 a 255. Na VIRLO, um endereço dado por rótulo vai de 0 a 65535, e um "
     "número ou imediato de -32768 a 65535. O byte (ou a palavra) do operando não é gravado. Na KOSTIL, "
     "um imediato fora da faixa é relatado duas vezes.",
     causasE012,
     "Use um endereço dentro da memória. Para somar uma constante numa máquina de acumulador, guarde-a "
     "com DB e use o rótulo; na KOSTIL, um negativo imediato se escreve pelo seu byte (#255 é -1).",
     exemplosE012},
    {C::registradorInvalido, O::programa,
     "O primeiro operando de uma instrução da KOSTIL que usa registrador (LDR, STR, ADD, OR, AND, SUB, "
     "NOT, NEG e SHR) não é A, B nem X. A instrução é montada com o registrador A no lugar.",
     causasE013, "Comece pelo registrador: A, B ou X (LDR A, TOTAL).", exemplosE013},
    {C::modoInvalido, O::programa,
     "O último operando de uma instrução de memória ou de desvio da KOSTIL, que escolhe o modo de "
     "endereçamento, não é I (indireto) nem X (indexado). O modo direto se escreve sem letra, e o "
     "imediato com '#' no valor. A instrução é montada no modo direto.",
     causasE014, "Use I ou X depois do valor, ou nenhuma letra para o modo direto.", exemplosE014},
    {C::rotuloNaoDeclarado, O::programa,
     "O destino de um desvio da KOSTIL (JMP, JN, JZ, JC ou JSR) não é número nem rótulo definido no "
     "programa. O byte do destino não é gravado. Quase sempre vem junto com \"Uso de símbolo incorreto\" "
     "para o mesmo nome.",
     causasE015, "Defina o rótulo do destino ou corrija o nome.", exemplosE015},
    {C::imediatoEmDesvio, O::programa,
     "Um desvio da KOSTIL recebeu um destino com '#'. O destino é um endereço, e o modo imediato (o "
     "próprio valor) não tem sentido num desvio. A instrução é montada no modo direto, com o número como "
     "endereço.",
     causasE016, "Tire o '#': JMP 0, ou melhor, JMP com o rótulo do destino.", exemplosE016},
    {C::numeroDeOperandosDaInstrucao, O::programa,
     "Uma instrução da VIRLO recebeu um número de operandos diferente do que pede: dois para MOV, ADD, "
     "SUB, CMP, AND, OR, JSR e SOB; um para JMP, para CLR a SBC, para os desvios (BR a BLS) e para RTS. "
     "Nada é montado na linha, mas o espaço dela é reservado, e os rótulos seguintes não mudam. Nas "
     "instruções de um e de dois operandos vem junto \"Instrução com número inválido de operandos\".",
     causasE017,
     "Escreva os operandos que a instrução pede: a origem e o destino (ADD #1, R0), ou uma instrução para "
     "cada registrador (INC R1 e INC R2).",
     exemplosE017},
    {C::numeroDeOperandos, O::programa,
     "Ao contar o tamanho da linha, o montador achou uma instrução da VIRLO com o número errado de "
     "operandos: MOV, ADD, SUB, CMP, AND, OR e JSR pedem dois; JMP e CLR a SBC pedem um. O tamanho "
     "reservado é o maior da instrução, para que os rótulos seguintes não mudem. A mensagem aparece nas "
     "duas passagens, junto com \"Numero incorreto de operandos para instrução\".",
     causasE018,
     "Escreva os operandos que a instrução pede: uma instrução de um operando para cada registrador, a "
     "origem e o destino nas de dois.",
     exemplosE018},
    {C::modo0EmDesvio, O::programa,
     "JMP recebeu um registrador no modo 0 (R0 a R7 sozinho). Um registrador não é um lugar da memória "
     "para onde desviar. A instrução é montada assim mesmo, mas conta como erro.",
     causasE019,
     "Para desviar para o endereço guardado num registrador use o modo indireto, JMP (R1); para desviar "
     "para um rótulo, JMP ROTULO.",
     exemplosE019},
    {C::modo0EmSubrotina, O::programa,
     "O destino de JSR é um registrador no modo 0 (R0 a R7 sozinho). Um registrador não é um lugar da "
     "memória onde a sub-rotina possa estar. A instrução é montada assim mesmo, mas conta como erro.",
     causasE020,
     "Para chamar a sub-rotina cujo endereço está num registrador use o modo indireto, JSR R6, (R1); "
     "para chamar pelo nome, JSR R6, ROTINA.",
     exemplosE020},
    {C::desvioForaDaFaixa, O::programa,
     "O deslocamento de um desvio (BR a BLS) ou de SOB não cabe em 8 bits com sinal, de -128 a 127. Com "
     "um rótulo, o deslocamento é a distância em bytes do fim da instrução até o destino (no SOB, do "
     "começo do laço até o fim da instrução); um número escrito direto é o próprio deslocamento. O byte "
     "do deslocamento não é gravado.",
     causasE021,
     "Para ir longe use JMP ROTULO, que alcança toda a memória; num desvio condicional, inverta a "
     "condição e pule por cima de um JMP (BNE PERTO / JMP LONGE / PERTO: ...).",
     exemplosE021},
    {C::registradorDeLigacao, O::programa,
     "O primeiro operando de JSR, o registrador de ligação que guarda o endereço de volta, não é "
     "exatamente um de R0 a R7. A instrução é montada com R0 no lugar, e o destino é montado mesmo "
     "assim.",
     causasE022,
     "Primeiro o registrador de ligação, depois o destino (JSR R6, ROTINA); a sub-rotina volta com RTS e "
     "o mesmo registrador (RTS R6).",
     exemplosE022},
    {C::registradorIncorreto, O::programa,
     "O operando de RTS, ou o primeiro operando de SOB, não é exatamente um de R0 a R7. A instrução é "
     "montada com R0 no lugar.",
     causasE023, "Escreva o registrador com o R: RTS R6, SOB R1, LACO.", exemplosE023},
    {C::usoIncorretoOrg, O::programa,
     "ORG recebeu nenhum ou mais de um operando; ela pede exatamente um número, o endereço onde as "
     "linhas seguintes começam. O contador de posição fica onde estava. A mensagem aparece nas duas "
     "passagens.",
     causasE024, "Escreva ORG e um único número: ORG 16, ORG H80.", exemplosE024},
    {C::enderecoForaDaMemoria, O::programa,
     "O endereço de ORG não existe na memória da máquina: passa de 255 nas máquinas de 8 bits, de 65535 "
     "na VIRLO, ou é negativo. O contador de posição volta a 0.",
     causasE025,
     "Escolha um endereço dentro da memória: de 0 a 255 (H0 a HFF) nas máquinas de 8 bits, de 0 a 65535 "
     "(H0 a HFFFF) na VIRLO.",
     exemplosE025},
    {C::tamanhoArrayInvalido, O::programa,
     "A quantidade de elementos entre colchetes de DAB ou DAW é negativa. Nada é reservado, e o contador "
     "de posição recua esse tanto.",
     causasE026, "Use uma quantidade positiva: DAB [3] reserva três bytes zerados.", exemplosE026},
    {C::arrayForaDaMemoria, O::programa,
     "O último byte de DAB ou DAW cairia além do fim da memória; o endereço da mensagem é o desse último "
     "byte. O contador de posição volta a 0. Um array que não ocupa nenhum byte no endereço 0 também dá "
     "esta mensagem, com o endereço -1.",
     causasE027,
     "Diminua o array ou comece-o num endereço mais baixo; um array vazio pode simplesmente sair do "
     "programa.",
     exemplosE027},
    {C::especificacaoAscii, O::programa,
     "Um texto entre apóstrofos está mal escrito: em DAB e DAW falta o apóstrofo do fim, ou o texto é "
     "vazio; em DB e DW o texto tem mais de um caractere. Em DAB e DAW a mensagem aparece três vezes: na "
     "contagem de cada passagem e na gravação.",
     causasE028, "Feche o texto com um apóstrofo; para mais de um caractere, use DAB ou DAW.", exemplosE028},
    {C::numeroDeParametros, O::programa,
     "DB ou DW recebeu dois ou mais operandos (eles guardam um valor só, e gravam 0), ou DAB ou DAW não "
     "recebeu nenhum.",
     causasE029,
     "DB e DW com um valor; DAB e DAW com a lista de valores e textos, ou com a quantidade entre "
     "colchetes (DAB [4]).",
     exemplosE029},
    {C::especificacaoIncorreta, O::programa,
     "O operando de DB ou DW não é número, nem um caractere entre apóstrofos, nem um rótulo definido (com "
     "ou sem + ou - número). É gravado 0.",
     causasE030, "Escreva um número na sintaxe do montador (H10), um caractere ('A') ou um rótulo definido.",
     exemplosE030},
    {C::valorForaDaFaixa, O::programa,
     "Um valor de DB ou DAB não cabe num byte (-128 a 255), ou um de DW ou DAW não cabe numa palavra de "
     "16 bits (-32768 a 65535). Em DB e DW os bits baixos do valor ainda são gravados; em DAB e DAW o "
     "item é pulado, e os itens seguintes ficam um elemento antes do que foi contado.",
     causasE031, "Use DW ou DAW para valores de 16 bits, ou um valor que caiba.", exemplosE031},
    {C::reservaForaDaMemoria, O::programa,
     "DB ou DW cairia além do fim da memória da máquina (no DW, basta o segundo byte). O contador de "
     "posição volta a 0.",
     causasE032, "Comece os dados num endereço mais baixo.", exemplosE032},
    {C::imagemDiferente,
     O::execucao,
     "Com brivox-asm --compare, a imagem que o fonte gerou não é igual à imagem de referência: a "
     "mensagem diz em quantos endereços elas diferem, e o relato mostra os oito primeiros (o endereço, o "
     "valor esperado e o encontrado). Conta como erro para o status de saída.",
     causasE033,
     "Confira as instruções e os dados nos primeiros endereços que diferem; a listagem (--listing) mostra "
     "o que cada linha gerou e onde.",
     {}},
    {C::imagemDeOutraMaquina,
     O::execucao,
     "Com brivox-asm --compare, o fonte foi montado para uma máquina e a referência é de outra: as "
     "imagens não são comparáveis. Conta como erro para o status de saída.",
     causasE034,
     "Monte o fonte para a máquina da referência (-m), ou compare com a referência da sua máquina.",
     {}},
    {C::tabelaSimbolosCheia, O::programa,
     "O programa definiu mais rótulos do que a tabela de símbolos guarda (1000). O rótulo da mensagem e "
     "os seguintes não são definidos: os seus usos dão \"Uso de símbolo incorreto\", e uma segunda "
     "definição de um deles não é notada. É um aviso: sozinho não impede a gravação dos arquivos.",
     causasA001,
     "Use rótulos só onde há um desvio ou um dado usado pelo nome; numa tabela, um rótulo no começo e "
     "deslocamentos (TABELA+1, TABELA+2).",
     exemplosA001},
    {C::simboloEhMnemonico, O::programa,
     "Um rótulo tem o nome de uma instrução da máquina escolhida. O rótulo é definido e funciona, mas o "
     "programa fica difícil de ler, e um ':' esquecido transformaria o nome em instrução. É um aviso.",
     causasA002, "Dê ao rótulo outro nome (SOMA no lugar de ADD).", exemplosA002},
    {C::valorNaoRepresentavel, O::programa,
     "Um valor solto (uma linha que é só um número) não cabe na palavra da máquina: de -128 a 255 nas "
     "máquinas de 8 bits, de -32768 a 65535 na VIRLO. Nada é gravado, e o lugar fica com 0. É um aviso: "
     "os arquivos são gravados assim mesmo, com o 0.",
     causasA003,
     "Nas máquinas de 8 bits, guarde um valor de 16 bits com DW (dois bytes); na VIRLO, um valor maior "
     "vai em duas palavras.",
     exemplosA003},
    {C::ponteiro8Bits, O::programa,
     "Na VIRLO, DB recebeu um rótulo. Os endereços da VIRLO têm 16 bits e DB guarda só um byte; se o "
     "endereço passa de 255, vem também \"Valor fora da faixa\". Nas máquinas de 8 bits um endereço cabe "
     "num byte, e não há aviso.",
     causasA004, "Guarde um endereço com DW ROTULO.", exemplosA004},
    {C::naoComparado,
     O::execucao,
     "Com brivox-asm --compare, o fonte não foi comparado com a referência: só uma montagem sem erros "
     "gera imagem. Os erros, ou a falha, do fonte estão no relato.",
     causasA005,
     "Corrija os erros do fonte; a comparação vem na montagem seguinte.",
     {}},
    {C::codigoGerado,
     O::sucesso,
     "A montagem terminou sem nenhum erro. A imagem de memória (.mem) e a listagem dos símbolos (.map) "
     "foram gravadas: na janela, ao lado do fonte salvo (ou com o nome padrão da máquina na pasta atual, "
     "se o texto nunca foi salvo), e a barra de status diz onde; no brivox-asm, ao lado de cada fonte, "
     "a menos que --no-output peça para não gravar nada.",
     causasN001,
     "Nada a corrigir. Os avisos, se houver, merecem uma olhada; o mapa de memória mostra os bytes "
     "montados.",
     {}},
    {C::conversaoNumero, O::programa,
     "Um número tem a forma certa mas não tem valor de 32 bits: H sozinho, um hexadecimal com mais de "
     "oito dígitos, um decimal fora de -2147483648 a 2147483647, ou uma quantidade entre colchetes de DAB "
     "ou DAW que não é um inteiro (ali não vale o H). A montagem para nessa linha: as mensagens até ali "
     "ficam, e nada é gravado.",
     causasF001,
     "Entre colchetes, escreva a quantidade em decimal (DAB [16]) ou com $ ou 0x; nos outros lugares, "
     "números que caibam em 32 bits.",
     exemplosF001},
    {C::gravacaoArquivo,
     O::execucao,
     "A montagem não teve erros, mas um arquivo de saída (a imagem, a listagem dos símbolos ou a listagem "
     "da montagem) não pôde ser gravado; o fim da mensagem é o motivo dado pelo sistema. Um arquivo "
     "antigo de mesmo nome fica como estava.",
     causasF002,
     "Salve o fonte numa pasta em que você pode gravar (as saídas vão ao lado dele), libere espaço, ou, "
     "no brivox-asm, escolha outro nome com -o.",
     {}},
    {C::saidaSobreFonte,
     O::execucao,
     "Uma das saídas (a imagem .mem, a listagem .map ou a .lst) teria o caminho do próprio fonte, e "
     "gravá-la apagaria o programa. A montagem é recusada antes de começar.",
     causasF003,
     "Dê ao fonte uma extensão de fonte (.ped, .kod, .vid ou .txt), ou escolha outro nome de saída.",
     {}},
    {C::listagemSobreSaida,
     O::execucao,
     "O arquivo pedido para a listagem da montagem é a própria imagem ou a listagem dos símbolos da "
     "mesma montagem. A montagem é recusada antes de começar.",
     causasF004,
     "Dê à listagem outro nome; com --listing sozinho ela fica ao lado da imagem, com .lst.",
     {}},
    {C::leituraFonte,
     O::execucao,
     "O arquivo fonte não pôde ser lido; o fim da mensagem é o motivo dado pelo sistema.",
     causasF005,
     "Confira o nome e a pasta do arquivo, e se você pode lê-lo.",
     {}},
    {C::saidasEmConflito,
     O::execucao,
     "No brivox-asm com vários fontes, dois deles gravariam o mesmo arquivo de saída. Esses fontes não "
     "são montados, para que uma saída não apague a outra; os demais, sim.",
     causasF006,
     "Monte esses fontes em execuções separadas, ou renomeie um deles.",
     {}},
    {C::memoriaInsuficiente,
     O::execucao,
     "O sistema não deu a memória de que a montagem precisava; a montagem daquele fonte para ali.",
     causasF007,
     "Feche outros programas, monte menos fontes de uma vez (-j menor), ou divida o fonte.",
     {}},
    {C::falhaSistema,
     O::execucao,
     "Uma chamada ao sistema operacional falhou de um jeito que a montagem não pode contornar; o fim da "
     "mensagem é o motivo dado pelo sistema.",
     causasF008,
     "Tente de novo; se a falha se repetir, anote a mensagem e avise quem mantém o programa.",
     {}},
    {C::falhaInesperada,
     O::execucao,
     "Um erro interno do montador, que não vem do programa fonte. A montagem daquele fonte para ali.",
     causasF009,
     "Anote a mensagem e guarde o fonte que a causou, e avise quem mantém o programa.",
     {}},
    {C::saidaPadrao,
     O::execucao,
     "O brivox-asm não conseguiu escrever as mensagens na saída padrão (o terminal, um arquivo ou um "
     "pipe). O status de saída é 2, mesmo que as montagens não tenham tido erros.",
     causasF010,
     "Libere espaço, ou redirecione a saída para outro lugar.",
     {}},
    {C::saidaSobreOutroFonte,
     O::execucao,
     "No brivox-asm com vários fontes, uma saída deste fonte seria gravada sobre outro fonte da mesma "
     "execução. Este fonte não é montado; os outros, sim.",
     causasF011,
     "Renomeie um dos fontes, ou grave as saídas em outra pasta (--output-dir).",
     {}},
    {C::fonteNaoTexto,
     O::execucao,
     "O arquivo tem bytes nulos: não é um texto, e sim um programa, uma imagem ou um documento. Ele não "
     "é montado, linha a linha, como se fosse um fonte, e a janela não o abre.",
     causasF012,
     "Entregue, ou abra, o arquivo fonte (.ped, .kod, .vid ou .txt), gravado em UTF-8 ou Windows-1252.",
     {}},
};

// Pads to the given width in characters (UTF-8 continuation bytes take no column).
std::size_t colunas(std::string_view s) {
    // Returns how many characters the text has, not bytes: a UTF-8 continuation byte has the form
    // 10xxxxxx and is skipped. "laço" is five bytes and gives 4, as the second byte of the ç does
    // not count. Each code point counts as one column, whatever width a terminal gives it.
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The paragraph's words in lines of at most largura columns, each begun by recuo; the first line
// begun by primeiro instead (a bullet).
void acrescentaParagrafo(std::string& s, std::string_view texto, std::string_view primeiro, std::string_view recuo,
                         std::size_t largura) {
    // linha already holds the prefix, so its width counts against largura and the line is never an
    // empty string to test for.
    std::string linha(primeiro);
    // True while the current line has a prefix but no word yet. It decides both whether a space is
    // needed and whether the line may be broken.
    bool vazia = true;
    while (!texto.empty()) {
        const std::size_t fim = texto.find(' ');
        const std::string_view palavra = texto.substr(0, fim);
        // When no space is left, fim is npos: the substr above has taken the whole rest, and the
        // text must be emptied here, as npos + 1 would wrap to 0 and the loop would start over for
        // ever.
        texto = fim == std::string_view::npos ? std::string_view{} : texto.substr(fim + 1);
        // Two spaces in a row, or a leading one, give an empty word. Skipping it makes the output
        // have single spaces between words.
        if (palavra.empty()) continue;
        // The 1 is the space before the word. With largura 10 and the line "  - abc", 7 columns,
        // the word "de" gives 7 + 1 + 2 = 10 and stays, while "def" gives 11 and goes to the next
        // line. A word wider than the limit stays whole on a line of its own, since a line without
        // words is not broken.
        if (!vazia && colunas(linha) + 1 + colunas(palavra) > largura) {
            s += linha;
            s += '\n';
            linha = recuo;
            vazia = true;
        }
        if (!vazia) linha += ' ';
        linha += palavra;
        vazia = false;
    }
    // The last line is still pending when the loop ends. An empty text therefore gives one line
    // with just the prefix.
    s += linha;
    s += '\n';
}

// Copies a source program with an indent and no wrapping, because the line breaks and columns are
// part of the program. A final line without a newline gets one, and a program ending in a newline
// does not gain a blank line: "a\nb\n" gives two lines.
void acrescentaPrograma(std::string& s, std::string_view programa, std::string_view recuo) {
    while (!programa.empty()) {
        const std::size_t fim = programa.find('\n');
        s += recuo;
        s += programa.substr(0, fim);
        s += '\n';
        // Moves past the newline just copied. As in acrescentaParagrafo, npos needs its own case
        // so that the loop ends after a last line without a newline.
        programa = fim == std::string_view::npos ? std::string_view{} : programa.substr(fim + 1);
    }
}

// Counts the newline characters, so a last line without one would not be counted. The generators
// end each line with a newline, which makes the count exact for them.
std::size_t contaLinhas(const std::string& programa) {
    std::size_t n = 0;
    for (char c : programa) n += c == '\n';
    return n;
}

}  // namespace

// Searches the catalogue from the start and returns a pointer into it. The entry is constant and
// lives as long as the program, so the caller may keep the pointer and must not delete it.
const Explicacao* explicacao(CodigoMensagem codigo) {
    for (const Explicacao& e : catalogo)
        if (e.codigo == codigo) return &e;
    // Reached for a code without an entry; the caller has to test for null before using the
    // result.
    return nullptr;
}

// Gives the complete wrong program, fit to be assembled. The generator has priority because, where
// there is one, errado holds only the abbreviation for display.
std::string programaErrado(const ExemploExplicacao& e) { return e.geraErrado ? e.geraErrado() : std::string(e.errado); }

std::string programaCorrigido(const ExemploExplicacao& e) {
    // Decided by geraCorrigido alone, so an example may have a generator for one of its programs
    // and a plain text for the other.
    return e.geraCorrigido ? e.geraCorrigido() : std::string(e.corrigido);
}

// listaCodigos lays out its columns on the assumption that these names have at most six letters.
// There is no default case, so a compiler that checks switches over enumerations can point out a
// new kind that has no name yet.
std::string_view nomeTipo(TipoMensagem t) {
    switch (t) {
    case TipoMensagem::erro: return "erro";
    case TipoMensagem::aviso: return "aviso";
    case TipoMensagem::nota: return "nota";
    case TipoMensagem::falha: return "falha";
    }
    // Only a value outside the listed kinds gets here; the result is then an empty view.
    return {};
}

// Collects the examples that have the same wrong and corrected text into one group with several
// machines. The outer loop runs over the machines, so the groups follow the order of maquinas()
// and not that of the example array. The groups hold pointers into the examples of e, which have
// to outlive them; those of catalogo do.
std::vector<GrupoExemplos> gruposExemplos(const Explicacao& e) {
    std::vector<GrupoExemplos> grupos;
    for (const DescricaoMaquina* m : maquinas())
        for (const ExemploExplicacao& x : e.exemplos) {
            // An entry may have no example for this machine, as with the messages of KOSTIL or
            // VIRLO alone; the machine then appears in no group.
            if (x.maquina != m->chave) continue;
            // Only the last group is compared, so equal programs merge when their machines are
            // neighbours in maquinas(). If TORVIK, PELVO, KOSTIL and VIRLO come in that order,
            // E010 gives two groups, one of three machines and one of VIRLO. The test looks at the
            // texts and not at the generators, so examples with equal abbreviations must also have
            // equal generators.
            if (!grupos.empty() && grupos.back().exemplo->errado == x.errado &&
                grupos.back().exemplo->corrigido == x.corrigido)
                grupos.back().maquinas.push_back(x.maquina);
            else
                grupos.push_back({{x.maquina}, &x});
        }
    return grupos;
}

std::string nomesDoGrupo(const GrupoExemplos& g) {
    std::string s;
    for (std::size_t k = 0; k < g.maquinas.size(); ++k) {
        // The last name is joined by " e " and the ones before it by commas: three machines give
        // "TORVIK, PELVO e KOSTIL", two give "TORVIK e PELVO", and one gives just its name.
        if (k > 0) s += k + 1 == g.maquinas.size() ? " e " : ", ";
        s += g.maquinas[k];
    }
    return s;
}

// Gives the sentence that stands in for the examples, chosen by origin and not by looking whether
// the list is empty. An empty result means that the examples themselves are to be shown.
std::string_view semExemplos(const Explicacao& e) {
    switch (e.origem) {
    case OrigemMensagem::programa: break;
    case OrigemMensagem::sucesso:
        return "Todo programa corrigido dos exemplos das outras mensagens termina com esta linha.";
    case OrigemMensagem::execucao:
        return "Nenhum programa causa esta mensagem: ela vem dos arquivos, das opções ou do sistema, não das "
               "linhas do fonte.";
    }
    return {};
}

std::string notaAbreviado(const ExemploExplicacao& x, bool corrigido) {
    // A program without a generator is printed whole, so it needs no note. The test is made
    // separately for the wrong and the corrected program.
    if (!(corrigido ? x.geraCorrigido : x.geraErrado)) return {};
    // The number comes from running the generator and counting, not from a constant, so it follows
    // the generators: for A001 the wrong program gives 1002 lines, 1001 labels and the halt, and
    // the corrected one 1001.
    return "(programa abreviado: o inteiro tem " +
           std::to_string(contaLinhas(corrigido ? programaCorrigido(x) : programaErrado(x))) + " linhas)";
}

// Builds the whole explanation: a title with the code, kind and message model, then the sections
// on meaning, causes, remedy and examples. largura limits only the paragraphs; the title, the
// program lines and the notes are written as they are and may be wider. The title data comes from
// descricaoCodigo, so the wording of a message is not repeated in catalogo.
std::string textoExplicacao(const Explicacao& e, std::size_t largura) {
    const DescricaoCodigo& d = descricaoCodigo(e.codigo);
    std::string s;
    s += d.texto;
    s += " (";
    s += nomeTipo(d.tipo);
    s += "): ";
    s += d.modelo;
    s += "\n\nO que significa\n";
    acrescentaParagrafo(s, e.significado, "  ", "  ", largura);
    s += "\nCausas comuns\n";
    // The bullet and the indent of the following lines are both four columns wide, so a wrapped
    // cause lines up under its first word.
    for (const std::string_view causa : e.causas) acrescentaParagrafo(s, causa, "  - ", "    ", largura);
    s += "\nO que fazer\n";
    acrescentaParagrafo(s, e.comoResolver, "  ", "  ", largura);
    s += "\nExemplos\n";
    // For entries that do not come from a source program this sentence fills the section, and the
    // loop below adds nothing because their example list is empty.
    if (const std::string_view sem = semExemplos(e); !sem.empty()) acrescentaParagrafo(s, sem, "  ", "  ", largura);
    bool primeiro = true;
    for (const GrupoExemplos& g : gruposExemplos(e)) {
        if (!primeiro) s += '\n';  // a blank line between machines
        primeiro = false;
        s += "  " + nomesDoGrupo(g) + ":\n";
        // The wrong program comes first, then the corrected one, so that the two can be read as
        // before and after.
        for (const bool corrigido : {false, true}) {
            s += corrigido ? "    Corrigido:\n" : "    Errado:\n";
            // Takes the stored text and not programaErrado or programaCorrigido: for A001 those
            // would put about a thousand lines into the explanation.
            acrescentaPrograma(s, corrigido ? g.exemplo->corrigido : g.exemplo->errado, "      ");
            // Present only for abbreviated programs; it tells the reader how long the real one is.
            if (const std::string nota = notaAbreviado(*g.exemplo, corrigido); !nota.empty())
                s += "      " + nota + "\n";
        }
    }
    return s;
}

// Lists the messages of codigosMensagem(), one per line with code, kind and model. It does not
// consult catalogo, so a code appears here even if it has no explanation yet.
std::string listaCodigos() {
    std::string s;
    for (const DescricaoCodigo& d : codigosMensagem()) {
        s += d.texto;
        s += "  ";
        const std::string_view tipo = nomeTipo(d.tipo);
        s += tipo;
        // Fills the kind up to six columns: "falha" gets one space and "nota" two, so the models
        // start in the same column as long as the codes have equal length. The subtraction is
        // unsigned, so a kind longer than six letters would wrap to a huge count; nomeTipo has to
        // stay within that width.
        s.append(6 - tipo.size(), ' ');
        s += d.modelo;
        s += '\n';
    }
    return s;
}

}  // namespace brivox
