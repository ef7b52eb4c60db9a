// The explanation of a kind of message as the page shows it: the blocks of text in reading order, the
// same sections as the window's help and brivox-asm --explica. Each block: tag, text, class; a list
// ('ul') has its items instead of a text.
export function blocosExplicacao(e) {
  const b = [
    {tag: 'p', texto: `${e.codigo} (${e.tipo}): ${e.modelo}`, classe: 'modelo'},
    {tag: 'h3', texto: 'O que significa'},
    {tag: 'p', texto: e.significado},
    {tag: 'h3', texto: 'Causas comuns'},
    {tag: 'ul', itens: e.causas},
    {tag: 'h3', texto: 'O que fazer'},
    {tag: 'p', texto: e.comoResolver},
    {tag: 'h3', texto: 'Exemplos'},
  ];
  if (e.semExemplos) b.push({tag: 'p', texto: e.semExemplos});
  for (const g of e.grupos) {
    b.push({tag: 'p', texto: g.maquinas + ':', classe: 'maquinas'});
    for (const [rotulo, programa, nota] of [['Errado:', g.errado, g.notaErrado], ['Corrigido:', g.corrigido, g.notaCorrigido]]) {
      b.push({tag: 'p', texto: rotulo, classe: 'rotulo-programa'}, {tag: 'pre', texto: programa});
      if (nota) b.push({tag: 'p', texto: nota, classe: 'nota'});
    }
  }
  return b;
}

// The blocks as elements; every text goes in as text.
export function elementosExplicacao(e) {
  return blocosExplicacao(e).map(({tag, texto, classe, itens}) => {
    const el = document.createElement(tag);
    if (classe) el.className = classe;
    if (itens) el.append(...itens.map((t) => Object.assign(document.createElement('li'), {textContent: t})));
    else el.textContent = texto;
    return el;
  });
}
