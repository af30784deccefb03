/*
 * Builds the landscape "Declaração completa" report: the declarant's lines with their monthly
 * series, then each annex's lines, the income received cumulatively (RRA), the payments abroad and
 * the health plan holders with their dependants. Monta builds, once, the page heading and a tree
 * of child bands under the detail band, each guarded by an antesDeImprimir test on m_registro, and
 * installs ProximoRegistro as the record source. Each call to ProximoRegistro loads one record
 * into member fields, and the guards and field closures read those fields when the bands print.
 * The sources are walked strictly in order (lines, annexes, RRA, payments, plans), and sticky end
 * flags skip the exhausted ones; Reinicia must run before a walk to rewind every source.
 */
#include "relatorios/TFoRelatoDeclaracaoDed.h"

#include <QDate>

#include <algorithm>

#include "nucleo/valores/Cnpj.h"
#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/MonetarioTotal.h"
#include "nucleo/valores/RendimentosIsentos.h"
#include "nucleo/valores/SerieMensal.h"
#include "nucleo/valores/SubJudice.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TNatureza.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/LeituraDeclaracaoCompleta.h"
#include "plataforma/relatorio/SubDetalhe.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;

namespace {

constexpr qreal kAlturaTexto = 12;
constexpr qreal kLinhaTexto = 16;
constexpr qreal kLarguraTotal = 124;
const Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// Month titles for columns 1..12 of every series block, indexed k - 1.
const QStringList kMeses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                            QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                            QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};

// A monthly figure above one billion reais prints at 7 points instead of 8 (see PreencheSerie).
const Valor kLimiteFonte = Valor::deReais(1'000'000'000);

// Every amount in the report is formatted here with two decimal places.
QString Dinheiro(Valor v) { return v.formata(2, true); }

// A number stored by its base, completed by its check digits and formatted; a number stored whole
// (its check digits were wrong) is formatted as it is.
QString CpfFormatado(const QString& numero) {
  const QString n = numero.trimmed();
  // A blank number yields an empty text, so the formatter is never given an empty string.
  if (n.isEmpty()) return {};
  // For example, a 9-character base gets the check digits from CalculaDVCpf appended before
  // formatting; any other length goes to FormataCpf unchanged.
  return TCpf::FormataCpf(n.size() == 9 ? n + TCpf::CalculaDVCpf(n) : n);
}
// Same rule as CpfFormatado, with the 12-character CNPJ base completed by CalculaDVCnpj.
QString CnpjFormatado(const QString& numero) {
  const QString n = numero.trimmed();
  if (n.isEmpty()) return {};
  return TCnpj::FormataCnpj(n.size() == 12 ? n + TCnpj::CalculaDVCnpj(n) : n);
}

// Splits a name into at most two pieces of porLinha characters, and anything past 2 × porLinha is
// not kept. With 75, a 160-character name gives characters 0–74 and 75–149.
QStringList DuasLinhas(const QString& nome, int porLinha) {
  QStringList r{nome.left(porLinha)};
  if (nome.size() > porLinha) r << nome.mid(porLinha, porLinha);
  return r;
}

// Sets the band's current font (8 points, bold on request) before adding a fixed text, so the item
// takes that font. The returned item is kept by callers that later change its text, visibility or
// position.
ItemBanda& Texto(Banda& banda, const QRectF& area, const QString& texto, bool negrito = false,
                 Qt::Alignment alinhamento = kEsquerda) {
  banda.setFonte(FonteRelatorio(8, negrito));
  return banda.texto(area, texto, alinhamento);
}

// Like Texto, but the text comes from valor, which is called when the band prints. The closures
// therefore read member fields as the current record left them.
ItemBanda& Campo(Banda& banda, const QRectF& area, std::function<QString()> valor, bool negrito = false,
                 Qt::Alignment alinhamento = kEsquerda) {
  banda.setFonte(FonteRelatorio(8, negrito));
  return banda.campo(area, std::move(valor), alinhamento);
}

// Pairs of relation code and description for a payer and its beneficiary abroad, searched by
// TextoRelacao.
const QString kRelacoes[][2] = {
    {QStringLiteral("500"), QStringLiteral("Fonte pagadora é matriz da beneficiária no exterior.")},
    {QStringLiteral("510"), QStringLiteral("Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior.")},
    {QStringLiteral("520"),
     QStringLiteral("A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do "
                    "art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.")},
    {QStringLiteral("530"),
     QStringLiteral("A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do "
                    "art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.")},
    {QStringLiteral("540"),
     QStringLiteral("A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo "
                    "comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou "
                    "jurídica.")},
    {QStringLiteral("550"),
     QStringLiteral("A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma "
                    "terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos §§ "
                    "1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.")},
    {QStringLiteral("560"),
     QStringLiteral("A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, "
                    "distribuidor ou concessionário nas operações com bens, serviços e direitos.")},
    {QStringLiteral("570"), QStringLiteral("A fonte pagadora e a beneficiária mantém acordo de atuação conjunta.")},
    {QStringLiteral("900"), QStringLiteral("Não há relação entre a fonte pagadora e a beneficiária no exterior.")},
};

QString AnsFormatado(const QString& ans) {
  const QString a = ans.trimmed();
  // A six-character registry number gets a hyphen before its last character, so "123456" prints as
  // "12345-6". Any other length prints trimmed and as it is.
  return a.size() == 6 ? a.left(5) + u'-' + a.mid(5) : a;
}

}  // namespace

QString TFoRelatoDeclaracaoDed::TextoRelacao(const QString& codigo) {
  bool numero = false;
  codigo.trimmed().toInt(&numero);
  // Numeric codes are normalised through toInt, so " 0510 " matches "510". A non-numeric or blank
  // code is read as "900".
  const QString c = numero ? QString::number(codigo.trimmed().toInt()) : QStringLiteral("900");
  for (const auto& r : kRelacoes)
    if (r[0] == c) return r[1];
  // A numeric code missing from the table, such as "42", gives an empty description.
  return {};
}

TFoRelatoDeclaracaoDed::TFoRelatoDeclaracaoDed(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoDeclaracaoDed"), QStringLiteral("Declaração completa"),
                                    QPageLayout::Landscape, true, true}) {}

TFoRelatoDeclaracaoDed::~TFoRelatoDeclaracaoDed() {
  // The statements end before the report's snapshot.
  m_fontes.reset();
  m_linhasAtuais = nullptr;
  m_linhaAnexo.reset();
}

// Asking for data creates the statement set through Fontes if it does not exist yet.
bool TFoRelatoDeclaracaoDed::SemDados() { return !Fontes().TemDados(); }

// The statement set is created from Leitura() on first use and kept. Reinicia, SemDados and every
// Proximo* reach it only through here.
LeituraDeclaracaoCompleta& TFoRelatoDeclaracaoDed::Fontes() {
  if (!m_fontes) m_fontes = std::make_unique<LeituraDeclaracaoCompleta>(Leitura());
  return *m_fontes;
}

// The child bands are added in the order MontaLinha, MontaRra, MontaRemessa, MontaPlanoSaude,
// which is their print order within a record. Only the bands whose guard accepts the current
// record print.
void TFoRelatoDeclaracaoDed::Monta() {
  relatorio::Relatorio& rel = Relatorio();
  MontaCabecalho({TextosRelatorio::RegraEvento::B, false, false});
  MontaBandaDeclarante();
  MontaCabecalhoSecao();
  MontaRodape();
  // The last page of a batch is filled like any other: an entry that runs past it goes on at the
  // start of the next batch.
  rel.setLotePaginas(kLote, relatorio::Relatorio::CorteLote::PaginaCheia);
  // A second line buffer for annex lines, so walking an annex does not load into the declarant's
  // own Linha().
  m_linhaAnexo = std::make_unique<TTolvItem>(Tolv(), Anexo());
  // The detail band itself takes no room; all content lives in its child bands.
  rel.detalhe().setAltura(0);
  MontaLinha();
  MontaRra();
  MontaRemessa();
  MontaPlanoSaude();
  // The report asks this closure for each record. A true result means the member fields now
  // describe the next record to print.
  rel.proximoRegistro = [this] { return ProximoRegistro(); };
  // The largest figures print smaller rather than past their boxes; the names smaller down to a
  // legible size, then over more lines.
  BlocosRelatorio::AjustaArvore(rel.detalhe(), 5);
  for (const Nome& n : m_nomes) BlocosRelatorio::TextoLongoQueCresce(*n.banda, *n.item, n.fonte);
  // The list only serves the setup above; clearing it leaves no item pointers behind.
  m_nomes.clear();
}

// ---------------------------------------------------------------------------------------------
// Bands

void TFoRelatoDeclaracaoDed::MontaCabecalhoSecao() {
  // A zero-height child of the page heading, rebuilt on every page from m_secao, m_tituloSecao and
  // m_identificacao as the walk last set them.
  Banda& banda = Relatorio().cabecalhoPagina().adicionaFilha(0);
  const qreal largura = Relatorio().areaUtil().width();
  // Built again on each page from the section it stands in.
  banda.antesDeImprimir = [this, &banda, largura] {
    // Before the first annex, RRA, payment or operator, the pages carry no section heading.
    if (m_secao == Secao::Nenhuma) return false;
    // The items are added again on each page, so the old ones must be cleared or they would pile
    // up.
    banda.itens().clear();
    Texto(banda, QRectF(0, 2, largura, kLinhaTexto), m_tituloSecao, true);
    // Title line only: 2 + 16 + 3 = 21 units.
    qreal altura = 2 + kLinhaTexto + 3;
    // Annex identification is titles, number and name, with the name in one or more lines from
    // index 3 on. A fund gives 4 or 5 entries, a process gives 4.
    if (m_secao == Secao::Anexo && m_identificacao.size() >= 4) {
      // number title, name title, number, name (in lines)
      Texto(banda, QRectF(0, 20, 190, kLinhaTexto), m_identificacao[0], true);
      Texto(banda, QRectF(200, 20, largura - 200, kLinhaTexto), m_identificacao[1], true);
      Texto(banda, QRectF(0, 36, 190, kLinhaTexto), m_identificacao[2]);
      // A line too long for its room prints smaller, or wraps.
      qreal y = 36;
      // Each name line starts where the previous one ended; TextoLongo returns the height it used.
      for (int i = 3; i < m_identificacao.size(); ++i)
        y += BlocosRelatorio::TextoLongo(banda, QRectF(200, y, largura - 200, kLinhaTexto), m_identificacao[i],
                                         FonteRelatorio(8));
      // At least 36 + 16 + 4 = 56 units, even when the name took no height.
      altura = std::max(y, 36 + kLinhaTexto) + 4;
    } else if (m_secao == Secao::Operadora) {
      qreal y = 20;
      for (const QString& linha : std::as_const(m_identificacao))
        y += BlocosRelatorio::TextoLongo(banda, QRectF(0, y, largura, kLinhaTexto), linha, FonteRelatorio(8));
      altura = y + 6;
    }
    // The rule sits 2 units above the band's bottom edge.
    banda.linha(QPointF(0, altura - 2), QPointF(largura, altura - 2));
    banda.setAltura(altura);
    return true;
  };
}

// Adds to banda a grid of titles at topo and one row of legend plus 14 values per legend. The rows
// are created at y 0 and only placed and shown by PreencheSerie.
TFoRelatoDeclaracaoDed::Bloco& TFoRelatoDeclaracaoDed::CriaBloco(Banda& banda, qreal topo, const QStringList& legendas) {
  auto bloco = std::make_unique<Bloco>();
  bloco->banda = &banda;
  bloco->topo = topo;
  const qreal largura = Relatorio().areaUtil().width();
  // Column width c; for a 1000-unit page, c = floor((1000 − 124) / 13) = 67.
  const qreal c = std::floor((largura - kLarguraTotal) / 13);
  // Months fill 0 to 12c, Total follows at 12c with width 124, and the 13th comes after the Total.
  // So the print order is Jan…Dez, Total, 13º.
  const auto coluna = [c](int k) {  // k 1..12 months, 13 the 13th, 14 the total
    if (k <= 12) return QRectF((k - 1) * c, 0, c, kAlturaTexto);
    if (k == 13) return QRectF(12 * c + kLarguraTotal, 0, c, kAlturaTexto);
    return QRectF(12 * c, 0, kLarguraTotal, kAlturaTexto);
  };
  for (int k = 1; k <= 12; ++k)
    bloco->titulos.push_back(&Texto(banda, coluna(k).translated(0, topo), kMeses[k - 1], true, kDireita));
  bloco->titulos.push_back(&Texto(banda, coluna(14).translated(0, topo), QStringLiteral("Total"), true, kDireita));
  // The 13th's title is kept apart from titulos so it can be hidden without touching the others.
  bloco->titulo13 = &Texto(banda, coluna(13).translated(0, topo), QStringLiteral("13º"), true, kDireita);
  for (const QString& legenda : legendas) {
    LinhaSerie linha;
    linha.legenda = &Texto(banda, QRectF(5, 0, largura - 5, kAlturaTexto), legenda, true);
    // Value slots: 0–11 the months, 12 the 13th, 13 the Total.
    for (int k = 1; k <= 14; ++k) linha.valores[size_t(k - 1)] = &Texto(banda, coluna(k), QString(), false, kDireita);
    bloco->linhas.push_back(linha);
  }
  // Blocks are owned through unique_ptr, so the reference returned stays valid when m_blocos
  // grows.
  m_blocos.push_back(std::move(bloco));
  return *m_blocos.back();
}

void TFoRelatoDeclaracaoDed::MontaLinha() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& detalhe = rel.detalhe();
  // Shared guard for the bands that print only for a declaration or annex line.
  const auto emLinha = [this] { return m_registro == Registro::Linha; };

  // QRBDetalhe: the line's heading, in a band of its own that grows with the name's lines and
  // stays with the line's taxable series below it.
  Banda& cabecalho = detalhe.adicionaFilha(22);
  // The heading stays on the page of the series band that follows it.
  cabecalho.setMantemComSeguinte(true);
  cabecalho.antesDeImprimir = emLinha;
  Texto(cabecalho, QRectF(0, 4, 90, kLinhaTexto), QStringLiteral("Código receita"), true);
  m_codigo = &Texto(cabecalho, QRectF(90, 4, 50, kLinhaTexto), QString());
  m_tituloNumero = &Texto(cabecalho, QRectF(150, 4, 40, kLinhaTexto), QString(), true);
  m_numero = &Texto(cabecalho, QRectF(190, 4, 130, kLinhaTexto), QString());
  m_tituloNome = &Texto(cabecalho, QRectF(330, 4, 110, kLinhaTexto), QString(), true);
  m_nome = &Texto(cabecalho, QRectF(440, 4, largura - 440, kLinhaTexto), QString());
  // A name of 141 or more characters starts at 7 points. Monta hands it to TextoLongoQueCresce so
  // it can shrink or wrap further.
  m_nomes.push_back({&cabecalho, m_nome, [this] { return FonteRelatorio(m_nome->texto.size() >= 141 ? 7 : 8); }});
  // The height is set per record by FechaBlocos from the rows actually filled.
  Banda& linha = detalhe.adicionaFilha(0);
  linha.antesDeImprimir = emLinha;
  // Legend order fixes the row numbers 1–7 used by PreencheLinha (1 income … 6 tax withheld, 7
  // serious illness).
  m_tributaveis = &CriaBloco(linha, 0,
                             {QStringLiteral("Rendimentos tributáveis"), QStringLiteral("Previdência oficial"),
                              QStringLiteral("Previdência privada/Fapi"), QStringLiteral("Dependentes"),
                              QStringLiteral("Pensão alimentícia"), QStringLiteral("Imposto retido"),
                              QStringLiteral("Pensão/aposentadoria por moléstia grave")});
  // The report date shares the line of the serious-illness legend. It is moved there only when
  // that row prints.
  m_tituloLaudo = &Texto(linha, QRectF(330, 0, 160, kAlturaTexto), QStringLiteral("Data atribuída pelo laudo"), true);
  m_laudo = &Texto(linha, QRectF(490, 0, 100, kAlturaTexto), QString());

  const auto bandaTitulada = [&](const QString& titulo) -> Banda& {
    Banda& b = detalhe.adicionaFilha(0);
    Texto(b, QRectF(0, 2, largura, kLinhaTexto), titulo, true);
    return b;
  };
  // Each of these blocks starts at 18, below its title line drawn at y 2.
  Banda& compensacao = bandaTitulada(QStringLiteral("Compensação por decisão judicial"));
  compensacao.antesDeImprimir = [this] { return m_registro == Registro::Linha && m_compensacao; };
  m_compensacaoBloco =
      &CriaBloco(compensacao, 18, {QStringLiteral("Ano-calendário"), QStringLiteral("Anos anteriores")});

  Banda& subJudice = bandaTitulada(QStringLiteral("Tributação com exigibilidade suspensa"));
  subJudice.antesDeImprimir = [this] { return m_registro == Registro::Linha && m_subJudice; };
  m_subJudiceBloco = &CriaBloco(subJudice, 18,
                                {QStringLiteral("Rendimentos"), QStringLiteral("Previdência oficial"),
                                 QStringLiteral("Prev. privada/Fapi"), QStringLiteral("Dependentes"),
                                 QStringLiteral("Pensão alimentícia"), QStringLiteral("IRRF"),
                                 QStringLiteral("Depósito judicial")});

  Banda& isentos = bandaTitulada(QStringLiteral("Rendimentos isentos"));
  // Its annual rows (bandaLucrosDividendosValores) may be all it heads: it stays on their page.
  isentos.setMantemComSeguinte(true);
  m_isentosBloco = &CriaBloco(isentos, 18,
                              {QStringLiteral("Parcela de isenção aposent. 65 anos"), QStringLiteral("Bolsa médico-residente"),
                               QStringLiteral("Diárias e ajuda de custo"),
                               QStringLiteral("Indenização e rescisão de contrato (PDV)"), QStringLiteral("Abono pecuniário"),
                               QStringLiteral("Voluntário copa")});
  // Besides the guard, sets which column titles show for the current line's code.
  isentos.antesDeImprimir = [this] {
    if (m_registro != Registro::Linha || !m_isentos) return false;
    const QString& codigo = m_linhaAtual->GetCodigoRetencao().GetCodigo();
    // For codes 3223 and 3579 the month titles and the Total title are hidden (titulos holds
    // both); code 3556 hides only the 13th.
    const bool semMeses = codigo == u"3223" || codigo == u"3579";
    for (ItemBanda* t : m_isentosBloco->titulos) t->visivel = !semMeses;
    m_isentosBloco->titulo13->visivel = !semMeses && codigo != u"3556";
    return true;
  };

  // bandaLucrosDividendosValores
  Banda& lucros = detalhe.adicionaFilha(23);
  // The annual exempt rows print in the same records as the exempt block, since both guards test
  // m_isentos.
  m_bandaLucros = &lucros;
  m_lucros[0] = &Texto(lucros, QRectF(5, 3, 300, kLinhaTexto), QStringLiteral("Lucros e dividendos pagos a partir de 1996"), true);
  m_lucros[1] = &Texto(lucros, QRectF(310, 3, 150, kLinhaTexto), QString(), false, kDireita);
  m_lucros[2] = &Texto(lucros, QRectF(5, 23, 300, kLinhaTexto), QStringLiteral("Valores pagos a titular ou sócio "), true);
  m_lucros[3] = &Texto(lucros, QRectF(310, 23, 150, kLinhaTexto), QString(), false, kDireita);
  m_outros[0] = &Texto(lucros, QRectF(5, 3, 60, kLinhaTexto), QStringLiteral("Outros"), true);
  m_outros[1] = &Texto(lucros, QRectF(70, 3, 380, kLinhaTexto), QString());
  m_outros[2] = &Texto(lucros, QRectF(460, 3, 150, kLinhaTexto), QString(), false, kDireita);
  lucros.antesDeImprimir = [this, &lucros] {
    if (m_registro != Registro::Linha || !m_isentos) return false;
    // Labels (even indices) show whenever the dividend rows apply; an amount shows only when
    // PreencheLinha gave it text.
    for (int i = 0; i < 4; ++i) m_lucros[size_t(i)]->visivel = m_lucrosVisiveis && (i % 2 == 0 || !m_lucros[size_t(i)]->texto.isEmpty());
    // With the two dividend rows shown, "Outros" drops from y 3 to 43 and the band grows from 23
    // to 75.
    const qreal y = m_lucrosVisiveis ? 43 : 3;
    for (ItemBanda* o : m_outros) o->area.moveTop(y);
    lucros.setAltura(m_lucrosVisiveis ? 75 : 23);
    return true;
  };
}

void TFoRelatoDeclaracaoDed::MontaRra() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& detalhe = rel.detalhe();
  // QRSubDetail2: the process and its lawyer.
  // The process, the beneficiary and the nature head the months: they stay on the page of the first.
  Banda& processo = detalhe.adicionaFilha(38);
  processo.setMantemComSeguinte(true);
  // The process heading prints only when the process key differs from the previous RRA record's
  // (see ProximoRra).
  processo.antesDeImprimir = [this] { return m_registro == Registro::Rra && m_imprimeProcesso; };
  Texto(processo, QRectF(0, 4, 240, kLinhaTexto), QStringLiteral("Número do processo/requerimento"), true);
  // Index 0 and 1 of m_processoRra are the number and name titles on the first row. Indices 2–4
  // (process, lawyer number, lawyer name) fill the second row.
  Campo(processo, QRectF(250, 4, 160, kLinhaTexto), [this] { return m_processoRra.value(0); }, true);
  Campo(processo, QRectF(420, 4, largura - 420, kLinhaTexto), [this] { return m_processoRra.value(1); }, true);
  Campo(processo, QRectF(0, 20, 240, kLinhaTexto), [this] { return m_processoRra.value(2); });
  Campo(processo, QRectF(250, 20, 160, kLinhaTexto), [this] { return m_processoRra.value(3); });
  // The lawyer's name gets the same shrink-or-wrap treatment as the other names.
  m_nomes.push_back(
      {&processo, &Campo(processo, QRectF(420, 20, largura - 420, kLinhaTexto), [this] { return m_processoRra.value(4); })});
  // QRSubDetailBenef
  Banda& beneficiario = detalhe.adicionaFilha(22);
  beneficiario.setMantemComSeguinte(true);
  // Printed once per run of records with the same formatted beneficiary CPF.
  beneficiario.antesDeImprimir = [this] { return m_registro == Registro::Rra && m_imprimeBeneficiario; };
  Texto(beneficiario, QRectF(0, 4, 90, kLinhaTexto), QStringLiteral("Código receita"), true);
  // RRA lines always carry code 1889, so the code is a fixed text here.
  Texto(beneficiario, QRectF(90, 4, 40, kLinhaTexto), QStringLiteral("1889"));
  Texto(beneficiario, QRectF(140, 4, 110, kLinhaTexto), QStringLiteral("CPF/Beneficiário"), true);
  Campo(beneficiario, QRectF(250, 4, 120, kLinhaTexto), [this] { return m_beneficiarioRra.value(0); });
  Texto(beneficiario, QRectF(380, 4, 40, kLinhaTexto), QStringLiteral("Nome"), true);
  m_nomes.push_back({&beneficiario, &Campo(beneficiario, QRectF(420, 4, largura - 420, kLinhaTexto),
                                           [this] { return m_beneficiarioRra.value(1); })});
  // QRSubDetail4: the nature and the column titles.
  Banda& natureza = detalhe.adicionaFilha(52);
  // The nature and column titles print for every RRA record and stay with its first month.
  natureza.setMantemComSeguinte(true);
  natureza.antesDeImprimir = [this] { return m_registro == Registro::Rra; };
  Texto(natureza, QRectF(0, 2, 320, kLinhaTexto), QStringLiteral("Natureza do rendimento recebido acumuladamente:"), true);
  Campo(natureza, QRectF(320, 2, largura - 320, kLinhaTexto), [this] { return m_naturezaRra; });
  const qreal x0 = 110;
  // Seven equal columns right of a 110-unit label column. For a 1000-unit page each is (1000 −
  // 110) / 7 ≈ 127.
  const qreal c = (largura - x0) / 7;
  const QStringList titulos = {QStringLiteral("Rendimento"),  QStringLiteral("tributável"),
                               QStringLiteral("Rendimento isento"), QStringLiteral("(moléstia grave)"),
                               QStringLiteral("Previdência"), QStringLiteral("oficial"),
                               QStringLiteral("Pensão"),      QStringLiteral("alimentícia"),
                               QStringLiteral("Imposto"),     QStringLiteral("retido"),
                               QStringLiteral("Despesa com"), QStringLiteral("ação judicial"),
                               QStringLiteral("Qtde de"),     QStringLiteral("meses")};
  for (int i = 0; i < 7; ++i) {
    Texto(natureza, QRectF(x0 + i * c, 20, c, kAlturaTexto), titulos[2 * i], true, kDireita);
    Texto(natureza, QRectF(x0 + i * c, 33, c, kAlturaTexto), titulos[2 * i + 1], true, kDireita);
  }
  // Column 6, the count of months, prints with one decimal; the others with two.
  const auto linhaValores = [&](Banda& b, const std::function<const std::array<Valor, 7>&()>& valores) {
    for (int i = 0; i < 7; ++i)
      Campo(
          b, QRectF(x0 + i * c, 1, c, kAlturaTexto),
          [valores, i] { return valores()[size_t(i)].formata(i == 6 ? 1 : 2, true); }, false, kDireita);
  };
  // One band per month, printed only when that month had some positive value (MesRra::imprime, set
  // in ProximoRra).
  for (int m = 0; m < 12; ++m) {
    Banda& mes = detalhe.adicionaFilha(14);
    mes.antesDeImprimir = [this, m] { return m_registro == Registro::Rra && m_mesesRra[size_t(m)].imprime; };
    Texto(mes, QRectF(0, 1, x0, kAlturaTexto), NomeMes(m + 1));
    linhaValores(mes, [this, m]() -> const std::array<Valor, 7>& { return m_mesesRra[size_t(m)].valores; });
  }
  // The total row prints for every RRA record, even when no month printed.
  Banda& total = detalhe.adicionaFilha(20);
  total.antesDeImprimir = [this] { return m_registro == Registro::Rra; };
  Texto(total, QRectF(0, 1, x0, kAlturaTexto), QStringLiteral("Total"), true);
  linhaValores(total, [this]() -> const std::array<Valor, 7>& { return m_totalRra; });
}

void TFoRelatoDeclaracaoDed::MontaRemessa() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // QRBRemessa with its column titles (ChildBand2) below, on the page of the first payment.
  Banda& remessa = rel.detalhe().adicionaFilha(102);
  // The payee heading stays with its column titles and the first payment.
  remessa.setMantemComSeguinte(true);
  Campo(remessa, QRectF(0, 4, 110, kLinhaTexto), [this] { return m_remessa.value(0); }, true);
  Campo(remessa, QRectF(110, 4, 150, kLinhaTexto), [this] { return m_remessa.value(2); });
  Campo(remessa, QRectF(270, 4, 120, kLinhaTexto), [this] { return m_remessa.value(1); }, true);
  Campo(remessa, QRectF(390, 4, largura - 390, kLinhaTexto), [this] { return m_remessa.value(3); });
  Campo(remessa, QRectF(390, 20, largura - 390, kLinhaTexto), [this] { return m_remessa.value(4); });
  Texto(remessa, QRectF(0, 40, 40, kLinhaTexto), QStringLiteral("País"), true);
  Campo(remessa, QRectF(40, 40, 220, kLinhaTexto), [this] { return m_remessa.value(5); });
  Texto(remessa, QRectF(270, 40, 40, kLinhaTexto), QStringLiteral("NIF"), true);
  Campo(remessa, QRectF(310, 40, 300, kLinhaTexto), [this] { return m_remessa.value(6); });
  ItemBanda& tituloMotivo = Texto(remessa, QRectF(0, 60, 230, kLinhaTexto), QStringLiteral("Motivo de não preenchimento do NIF:"), true);
  ItemBanda& motivo = Campo(remessa, QRectF(230, 60, 400, kLinhaTexto), [this] { return m_remessa.value(7); });
  ItemBanda& tituloRelacao =
      Texto(remessa, QRectF(0, 83, 230, kLinhaTexto), QStringLiteral("Relação fonte pagadora/beneficiário:"), true,
            Qt::AlignLeft | Qt::AlignTop);
  ItemBanda& relacao = Campo(remessa, QRectF(230, 83, largura - 230, kLinhaTexto), [this] { return m_remessa.value(8); });
  // The relation text can run to several lines, and the band grows with it.
  relacao.quebraLinha = true;
  relacao.cresce = true;
  relacao.alinhamento = Qt::AlignLeft | Qt::AlignTop;
  // ChildBand2
  Banda& titulos = remessa.adicionaFilha(18);
  titulos.setMantemComSeguinte(true);
  const QStringList nomes = {QStringLiteral("Data"),            QStringLiteral("Código receita"),
                             QStringLiteral("Tipo rendimento"), QStringLiteral("Forma tributação"),
                             QStringLiteral("Valor pago em R$"), QStringLiteral("IRRF")};
  // Column edges; each column is drawn 6 units narrower than its gap, and the last ends at the
  // page width.
  const std::array<qreal, 7> x = {0, 80, 380, 620, 830, 940, largura};
  for (int i = 0; i < 6; ++i)
    Texto(titulos, QRectF(x[size_t(i)], 2, x[size_t(i) + 1] - x[size_t(i)] - 6, kLinhaTexto), nomes[i], true,
          i >= 4 ? kDireita : kEsquerda);
  // The heading's height depends on the payee. Without a waiver reason that row hides and the
  // relation moves from y 83 up to 63. For an individual (flag "1") the relation hides too. An
  // individual without a reason gives 102 − 20 − 20 = 62.
  remessa.antesDeImprimir = [this, &remessa, &tituloMotivo, &motivo, &tituloRelacao, &relacao] {
    if (m_registro != Registro::Remessa) return false;
    const bool comMotivo = !m_remessa.value(7).isEmpty();
    const bool pessoa = m_remessa.value(9) == u"1";
    tituloMotivo.visivel = motivo.visivel = comMotivo;
    const qreal y = comMotivo ? 83 : 63;
    tituloRelacao.area.moveTop(y);
    relacao.area.moveTop(y);
    tituloRelacao.visivel = relacao.visivel = !pessoa;
    remessa.setAltura(102 - (comMotivo ? 0 : 20) - (pessoa ? 20 : 0));
    return true;
  };
  // QRSDRemessa: the beneficiary's payments.
  relatorio::SubDetalhe& pagamentos = rel.adicionaSubDetalhe([this] {
    // Each call draws the next payment of m_remessaAtual, and false ends the sub-detail. Outside a
    // payment record it ends at once.
    LeituraDeclaracaoCompleta::Pagamento p;
    if (m_registro != Registro::Remessa || !Fontes().ProximoPagamento(m_remessaAtual, p)) return false;
    // An invalid date prints empty. Code and description are joined with a hyphen, and amounts are
    // prefixed with "R$ ".
    m_pagamento = {p.data.isValid() ? p.data.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                   p.codigoRetencao + u'-' + p.retencao,
                   p.codigoRendimento + u'-' + p.rendimento,
                   p.codigoTributacao + u'-' + p.tributacao,
                   QStringLiteral("R$ ") + Dinheiro(p.valor),
                   QStringLiteral("R$ ") + Dinheiro(p.irrf)};
    return true;
  });
  Banda& pagamento = pagamentos.detalhe();
  pagamento.setAltura(kLinhaTexto);
  for (int i = 0; i < 6; ++i) {
    ItemBanda& item = Campo(
        pagamento, QRectF(x[size_t(i)], 1, x[size_t(i) + 1] - x[size_t(i)] - 6, kAlturaTexto),
        [this, i] { return m_pagamento.value(i); }, false, (i >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    // A long description wraps inside its column and the row grows.
    if (i >= 1 && i <= 3) {
      item.fonte = FonteRelatorio(7);
      item.quebraLinha = item.cresce = true;
    }
  }
  BlocosRelatorio::AjustaArvore(pagamento, 5);
}

void TFoRelatoDeclaracaoDed::MontaPlanoSaude() {
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // QRBTitularPlanoSaude
  Banda& titular = rel.detalhe().adicionaFilha(40);
  // Holder band, printed for each Titular record; indices 0–2 of m_titular are CPF, name and
  // amount.
  titular.antesDeImprimir = [this] { return m_registro == Registro::Titular; };
  Texto(titular, QRectF(0, 4, 150, kLinhaTexto), QStringLiteral("CPF do titular"), true);
  Texto(titular, QRectF(150, 4, 450, kLinhaTexto), QStringLiteral("Nome do titular"), true);
  Texto(titular, QRectF(600, 4, 260, kLinhaTexto), QStringLiteral("Valor pago no ano referente ao titular"), true);
  for (int i = 0; i < 3; ++i) {
    const std::array<qreal, 4> x = {0, 150, 600, 860};
    ItemBanda& valor = Campo(titular, QRectF(x[size_t(i)], 20, x[size_t(i) + 1] - x[size_t(i)] - 6, kLinhaTexto),
                             [this, i] { return m_titular.value(i); });
    if (i == 1) m_nomes.push_back({&titular, &valor});
  }
  // QRSubDetail1 with its titles (ChildBand1) when the holder has dependants.
  relatorio::SubDetalhe& dependentes = rel.adicionaSubDetalhe([this] {
    // Draws the current holder's dependants one per call, until ProximoDependente runs out.
    LeituraDeclaracaoCompleta::Dependente d;
    if (m_registro != Registro::Titular || !Fontes().ProximoDependente(m_titularAtual, d)) return false;
    const QString nascimento = d.nascimento.trimmed();
    // Birth date stored as eight characters year-month-day, for example "20050317" prints as
    // "17/03/2005"; any other length prints empty.
    m_dependente = {CpfFormatado(d.cpf), d.nome,
                    nascimento.size() == 8 ? nascimento.mid(6, 2) + u'/' + nascimento.mid(4, 2) + u'/' + nascimento.left(4)
                                           : QString(),
                    d.relacao, QStringLiteral("R$ ") + Dinheiro(d.valor)};
    return true;
  });
  // Dependant columns start at 20, indented under the holder's.
  const std::array<qreal, 6> x = {20, 160, 540, 660, 860, largura};
  const QStringList nomes = {QStringLiteral("CPF do dependente"), QStringLiteral("Nome do dependente"),
                             QStringLiteral("Data de nascimento"), QStringLiteral("Relação de dependência"),
                             QStringLiteral("Valor pago no ano")};
  // The titles print with the first dependant only; a holder without dependants gets none.
  Banda& titulos = dependentes.cabecalho();
  titulos.setAltura(18);
  titulos.setMantemComSeguinte(true);
  Banda& dependente = dependentes.detalhe();
  dependente.setAltura(kLinhaTexto);
  for (int i = 0; i < 5; ++i) {
    const QRectF area(x[size_t(i)], 2, x[size_t(i) + 1] - x[size_t(i)] - 6, kAlturaTexto);
    Texto(titulos, area, nomes[i], true);
    // Each value sits one unit above its title's y, in the detail band.
    ItemBanda& valor = Campo(dependente, area.translated(0, -1), [this, i] { return m_dependente.value(i); });
    if (i == 1) m_nomes.push_back({&dependente, &valor});
  }
  BlocosRelatorio::AjustaArvore(dependente, 5);
}

// ---------------------------------------------------------------------------------------------
// Series

void TFoRelatoDeclaracaoDed::LimpaSeries() {
  // Moves each block's cursor just below its titles (topo + 12 + 4): 16 for the taxable block, 34
  // for those whose titles sit at 18.
  for (auto& bloco : m_blocos) {
    bloco->posicao = bloco->topo + kAlturaTexto + 4;
    for (LinhaSerie& l : bloco->linhas) {
      // Every row starts hidden, so a row that PreencheSerie does not fill this record does not
      // print.
      l.legenda->visivel = false;
      for (ItemBanda* v : l.valores) v->visivel = false;
    }
  }
  // The report date shows only when the serious-illness row is filled.
  m_tituloLaudo->visivel = m_laudo->visivel = false;
}

void TFoRelatoDeclaracaoDed::PreencheSerie(Bloco& bloco, int linha, bool com13, const TSerieMensal& serie) {
  std::array<const TMonetario*, 13> meses{};
  // Collects all thirteen months, the 13th included, for the general overload below.
  for (int m = 1; m <= 13; ++m) meses[size_t(m - 1)] = &serie.Mes(m);
  PreencheSerie(bloco, linha, com13, serie.Total(), meses);
}

void TFoRelatoDeclaracaoDed::PreencheSerie(Bloco& bloco, int linha, bool com13, const TMonetarioTotal& total,
                                           const std::array<const TMonetario*, 13>& meses) {
  // linha is 1-based, matching the legends given to CriaBloco.
  LinhaSerie& l = bloco.linhas[size_t(linha - 1)];
  l.legenda->area.moveTop(bloco.posicao);
  l.legenda->visivel = true;
  // The legend takes one row and its values the next, so each filled row adds 24 to the cursor.
  // Rows therefore stack in the order they are filled, not by their number.
  bloco.posicao += kAlturaTexto;
  for (int m = 1; m <= 13; ++m) {
    ItemBanda& v = *l.valores[size_t(m - 1)];
    // Without a 13th the item stays hidden, as LimpaSeries left it.
    if (m == 13 && !com13) continue;
    const Valor valor = meses[size_t(m - 1)]->GetValorMonetario();
    v.area.moveTop(bloco.posicao);
    v.visivel = true;
    // A column's text is formatted again only when its value differs from the last one written
    // there.
    if (l.escritos[size_t(m - 1)] != valor) {
      v.texto = Dinheiro(valor);
      l.escritos[size_t(m - 1)] = valor;
    }
    // The font size is set on every call, so an item used earlier for a large value returns to 8
    // points.
    v.fonte.setPointSizeF(valor > kLimiteFonte ? 7 : 8);
  }
  ItemBanda& t = *l.valores[13];
  t.area.moveTop(bloco.posicao);
  t.visivel = true;
  // The total is always rewritten, from the total's own formatting rather than Dinheiro.
  t.texto = total.GetFormatado();
  bloco.posicao += kAlturaTexto;
}

void TFoRelatoDeclaracaoDed::PreencheLinha(TTolvItem& linha) {
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  const int tipo = beneficiario.GetTipo();
  const bool empresa = tipo == kNiCnpj;
  m_codigo->texto = codigo.GetCodigo();
  m_tituloNumero->texto = tipo == kNiCpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
  m_tituloNome->texto = tipo == kNiCpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial");
  m_numero->texto = beneficiario.GetNiFormatado();
  m_nome->texto = beneficiario.GetNome().GetValor();
  // A 13th is shown only for a CPF beneficiary whose retention code has one.
  m_com13 = tipo == kNiCpf && codigo.GetDecimoTerceiro();
  // The exempt block's 13th title follows its own rule, in its band's guard.
  for (Bloco* b : {m_tributaveis, m_subJudiceBloco, m_compensacaoBloco}) b->titulo13->visivel = m_com13;

  // Exempt income.
  TRendimentosIsentos& isentos = linha.GetIsentos();
  const bool declaranteEmpresa = TipoNi() == kNiCnpj;
  // Exempt income counts when any exempt series or any of the three annual amounts is non-zero.
  m_isentos = !(isentos.EstaVazio() && isentos.GetAnualLucrosDiv96().EhZero() && isentos.GetAnualTitularSocio().EhZero() &&
                isentos.GetAnualOutros().EhZero());
  if (m_isentos) {
    using S = TRendimentosIsentos;
    // Row numbers follow the legends: 1 age-65 share, 2 medical residency grant, 3 allowances, 4
    // PDV, 5 cash bonus, 6 volunteer.
    if (codigo.GetIsentoRip65()) PreencheSerie(*m_isentosBloco, 1, m_com13, isentos.GetSerie(S::kRip65));
    if (codigo.GetIsentoDac()) PreencheSerie(*m_isentosBloco, 3, false, isentos.GetSerie(S::kDac));
    if (codigo.GetIsentoPdv()) PreencheSerie(*m_isentosBloco, 4, false, isentos.GetSerie(S::kPdv));
    if (codigo.GetIsentoAp()) PreencheSerie(*m_isentosBloco, 5, false, isentos.GetSerie(S::kAp));
    // The volunteer and grant rows, and the dividend amounts below, require a CNPJ declarant; the
    // volunteer row also requires GetInCopa.
    if (codigo.GetIsentoCopa() && Tolv().GetInCopa() && declaranteEmpresa)
      PreencheSerie(*m_isentosBloco, 6, false, isentos.GetSerie(S::kCopa));
    if (codigo.GetIsentoBolsa() && declaranteEmpresa)
      PreencheSerie(*m_isentosBloco, 2, m_com13, isentos.GetSerie(S::kBolsa));
    const bool lucros = codigo.GetIsentoLucroTitular() && declaranteEmpresa;
    m_lucros[1]->texto = lucros ? Dinheiro(isentos.GetAnualLucrosDiv96().GetValorMonetario()) : QString();
    m_lucros[3]->texto = lucros ? Dinheiro(isentos.GetAnualTitularSocio().GetValorMonetario()) : QString();
    const bool outros = codigo.GetIsentoOutros();
    m_outros[1]->texto = outros ? isentos.GetAnualEspecificarOutros().GetValor() : QString();
    m_outros[2]->texto = outros ? Dinheiro(isentos.GetAnualOutros().GetValorMonetario()) : QString();
    const TNatureza* natureza = Tolv().GetNatureza();
    const int naturezaCodigo = natureza ? natureza->GetCodigo() : -1;
    // Dividend rows apply for code 0561 from a declarant that is not a CPF, unless the nature code
    // is 1 or 2. A missing nature gives −1 and qualifies.
    m_lucrosVisiveis = TipoNi() != kNiCpf && codigo.GetCodigo() == u"0561" && naturezaCodigo != 1 && naturezaCodigo != 2;
  }

  // Taxable series.
  TRendimentosTributaveis& t = linha.GetTributaveis();
  using R = TRendimentosTributaveis;
  PreencheSerie(*m_tributaveis, 1, m_com13, t.GetSerie(R::kRendimento));
  // Income and tax withheld always print. The four deductions print only for a beneficiary that is
  // not a CNPJ and whose code allows each one.
  if (!empresa) {
    if (codigo.GetDeducaoPO()) PreencheSerie(*m_tributaveis, 2, m_com13, t.GetSerie(R::kDeducaoPO));
    if (codigo.GetDeducaoPP()) PreencheSerie(*m_tributaveis, 3, m_com13, t.GetSerie(R::kDeducaoPP));
    if (codigo.GetDeducaoDP()) PreencheSerie(*m_tributaveis, 4, m_com13, t.GetSerie(R::kDeducaoDP));
    if (codigo.GetDeducaoPA()) PreencheSerie(*m_tributaveis, 5, m_com13, t.GetSerie(R::kDeducaoPA));
  }
  PreencheSerie(*m_tributaveis, 6, m_com13, t.GetSerie(R::kRetido));
  const TSerieMensal& molestia = t.GetSerie(R::kMolestia);
  // The serious-illness row prints only when its total plus the 13th is positive.
  if ((molestia.Total().GetValorMonetario() + molestia.Mes(13).GetValorMonetario()) > Valor()) {
    const qreal y = m_tributaveis->posicao;
    PreencheSerie(*m_tributaveis, 7, m_com13, molestia);
    m_tituloLaudo->area.moveTop(y);
    m_laudo->area.moveTop(y);
    const QString laudo = linha.GetDataLaudo().GetValor();
    // That placeholder date prints blank.
    m_laudo->texto = laudo == u"30/12/1899" ? QString() : laudo;
    m_tituloLaudo->visivel = m_laudo->visivel = true;
  }

  // Judicial compensation.
  TCompensacao& compensacao = linha.GetCompensacao();
  // The compensation block prints only when the line has some compensation.
  m_compensacao = !compensacao.EstaVazio();
  if (m_compensacao) {
    PreencheSerie(*m_compensacaoBloco, 1, m_com13, compensacao.GetSerieAnoAtual());
    PreencheSerie(*m_compensacaoBloco, 2, m_com13, compensacao.GetSerieAnoAnterior());
  }
  // Judicial deposits alone are suspended income too: they print with their block.
  TSubJudice& subJudice = linha.GetSubJudice();
  // Reset for each line, since PreencheSubJudice is the only place that sets it.
  m_subJudice = false;
  if (!subJudice.EstaVazio() || !subJudice.GetDepositos().EstaVazia()) PreencheSubJudice(linha);
}

void TFoRelatoDeclaracaoDed::PreencheSubJudice(TTolvItem& linha) {
  m_subJudice = true;
  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  TSubJudice& s = linha.GetSubJudice();
  using R = TRendimentosTributaveis;
  // Rows are filled in the order 1, 2, 4, 5, 3, 6, 7. Because rows stack by call order, dependants
  // print above private pension here, unlike in the taxable block.
  PreencheSerie(*m_subJudiceBloco, 1, m_com13, s.GetSerie(R::kRendimento));
  if (linha.GetBeneficiario().GetTipo() != kNiCnpj) {
    if (codigo.GetDeducaoPO()) PreencheSerie(*m_subJudiceBloco, 2, m_com13, s.GetSerie(R::kDeducaoPO));
    if (codigo.GetDeducaoDP()) PreencheSerie(*m_subJudiceBloco, 4, m_com13, s.GetSerie(R::kDeducaoDP));
    if (codigo.GetDeducaoPA()) PreencheSerie(*m_subJudiceBloco, 5, m_com13, s.GetSerie(R::kDeducaoPA));
    if (codigo.GetDeducaoPP()) PreencheSerie(*m_subJudiceBloco, 3, m_com13, s.GetSerie(R::kDeducaoPP));
  }
  PreencheSerie(*m_subJudiceBloco, 6, m_com13, s.GetSerie(R::kRetido));
  // The deposits row is always filled in this block.
  PreencheSerie(*m_subJudiceBloco, 7, m_com13, s.GetDepositos());
}

void TFoRelatoDeclaracaoDed::FechaBlocos() {
  // Each band's height is its cursor plus 4. It is set for every block, whether or not that
  // block's band prints this record.
  for (auto& bloco : m_blocos) bloco->banda->setAltura(bloco->posicao + 4);
}

// ---------------------------------------------------------------------------------------------
// The walk

void TFoRelatoDeclaracaoDed::Reinicia() {
  // Rewinds every source so ProximoRegistro starts again from the declarant's lines.
  m_secao = Secao::Nenhuma;
  m_faseDeclarante = true;
  // The declarant's collection is walked with Linha() as its buffer; the annexes switch both
  // pointers.
  m_linhasAtuais = &Linhas();
  m_linhaAtual = &Linha();
  Linhas().CarregaPrimeiro(Linha());
  m_anexosAbertos = m_anexoEmCurso = m_fimAnexos = false;
  // Rewinds the RRA, payment and plan statements; their end flags are cleared below.
  Fontes().Reinicia();
  m_fimRra = false;
  m_tipoRra.clear();
  m_fimRemessas = false;
  m_remessasImpressas = 0;
  m_fimPlanos = false;
  m_operadoraAtual = 0;
}

bool TFoRelatoDeclaracaoDed::ProximoRegistro() {
  // First call only: a declaration with no lines still yields one record, so the first page's
  // heading prints.
  if (m_faseDeclarante) {
    m_faseDeclarante = false;
    if (Linhas().NoFim()) {
      // The first page's heading and declarant block only.
      m_registro = Registro::Inicio;
      return true;
    }
  }
  // One record per line of the current collection (the declarant's, then each annex's). The series
  // are cleared, filled and sized in that order before the bands read them.
  if (m_linhasAtuais && !m_linhasAtuais->NoFim()) {
    m_registro = Registro::Linha;
    LimpaSeries();
    PreencheLinha(*m_linhaAtual);
    FechaBlocos();
    // Loading the next line now lets NoFim tell the following call whether any remain.
    m_linhasAtuais->CarregaProximo(*m_linhaAtual);
    return true;
  }
  // Sources are tried in a fixed order. Each returns false once exhausted and sets its end flag,
  // so later calls fall straight through to the next.
  return ProximoAnexo() || ProximoRra() || ProximaRemessa() || ProximoPlano();
}

bool TFoRelatoDeclaracaoDed::ProximoAnexo() {
  if (m_fimAnexos) return false;
  TAnexoFC& anexo = Anexo();
  // On the first call, opens the annex collection for printing and loads the first annex.
  if (!m_anexosAbertos) {
    m_anexosAbertos = true;
    m_anexos = &Tolv().GetColecaoAnexo();
    m_anexos->AbreFontesImpressao();
    m_anexos->CarregaPrimeiro(anexo);
  }
  for (;;) {
    // Past the last annex, m_linhasAtuais is cleared so ProximoRegistro stops looking for lines.
    if (m_anexos->NoFim()) {
      m_fimAnexos = true;
      m_linhasAtuais = nullptr;
      return false;
    }
    // An annex just loaded is shown. One already in course has printed all its lines, so it is
    // cleared and the next is loaded.
    if (!m_anexoEmCurso) break;
    // The annex's lines are over.
    m_anexoEmCurso = false;
    m_linhasAtuais = nullptr;
    anexo.LimpaAnexo();
    anexo.SetFonteDK(QString());
    m_anexos->CarregaProximo(anexo);
  }
  m_anexoEmCurso = true;
  m_secao = Secao::Anexo;
  TDeclaranteAnexo& id = anexo.GetIdentificacao();
  // A fund gives CNPJ and name titles, its number and its name in up to two 75-character lines.
  if (id.GetTipoIdentificacao() == TAnexoFC::kFundo) {
    m_tituloSecao = QStringLiteral("Fundo ou clube de investimentos");
    m_identificacao = QStringList{QStringLiteral("CNPJ"), QStringLiteral("Nome empresarial"), id.GetNiFormatado()} +
                      DuasLinhas(id.GetNome().GetValor(), 75);
  } else {
    // Each process names its own number and lawyer.
    const TAdvogadoAnexo& advogado = anexo.GetAdvogado();
    // A lawyer without digits counts as type 0, which selects the combined CPF/CNPJ titles.
    const int tipo = advogado.GetNiDigitos().isEmpty() ? 0 : advogado.GetTipo();
    const QString tituloAdvogado = tipo == kNiCpf    ? QStringLiteral("CPF")
                                   : tipo != 0       ? QStringLiteral("CNPJ")
                                                     : QStringLiteral("CPF/CNPJ");
    const QString tituloNome = tipo == kNiCpf    ? QStringLiteral("Advogado")
                               : tipo != 0       ? QStringLiteral("Escritório de advocacia")
                                                 : QStringLiteral("Advogado/Escritório de advocacia");
    m_tituloSecao = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal : ") +
                    TAnexoFC::DescricaoJustica(anexo.GetTipoProcesso());
    const QString numeroAdvogado = advogado.GetNiFormatado();
    const QString nomeAdvogado = advogado.GetNome().GetValor();
    m_identificacao = {QStringLiteral("Número do processo"), tituloAdvogado + QStringLiteral("    ") + tituloNome,
                       id.GetNiFormatado(),
                       (numeroAdvogado + u' ' + nomeAdvogado).trimmed()};
  }
  // Every annex starts on a new page, whose heading shows the identification set above.
  Relatorio().quebraPagina();
  TColecaoTolvItem& linhas = anexo.GetItens();
  // The annex's lines are walked by key and load into the annex buffer, which becomes the current
  // line.
  linhas.SetOrdem(TColecaoTolvItem::kPorChave);
  linhas.SetModoLista(true);
  linhas.CarregaPrimeiro(*m_linhaAnexo);
  m_linhasAtuais = &linhas;
  m_linhaAtual = m_linhaAnexo.get();
  // No detail band built here accepts this record; the new page's section heading carries the
  // annex.
  m_registro = Registro::Anexo;
  return true;
}

bool TFoRelatoDeclaracaoDed::ProximoRra() {
  if (m_fimRra) return false;
  LeituraDeclaracaoCompleta::Rra r;
  if (!Fontes().ProximoRra(r)) {
    m_fimRra = true;
    return false;
  }
  const QString tipo = r.tipo.trimmed();
  // A change of RRA type (declarant or justice) starts a new page. It also resets both comparison
  // keys, so the first process and beneficiary headings of the new type print.
  if (tipo != m_tipoRra) {
    m_beneficiarioAnterior = QStringLiteral("\x01");
    m_chaveProcesso = QStringLiteral("\x01");
    m_tipoRra = tipo;
    Relatorio().quebraPagina();
  }
  m_secao = Secao::Rra;
  // Type "1" is the declarant's RRA; any other type is titled as justice.
  m_tituloSecao = tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                               : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
  const QString& processo = r.processo;
  const QString nrAdvogado = r.nrAdvogado.trimmed();
  const QString& nmAdvogado = r.nmAdvogado;
  // The process heading repeats only when process, lawyer number, lawyer name or type changes
  // between consecutive records.
  const QString chave = processo + u'\x1f' + nrAdvogado + u'\x1f' + nmAdvogado + u'\x1f' + tipo;
  m_imprimeProcesso = chave != m_chaveProcesso;
  m_chaveProcesso = chave;
  // A 9-character lawyer number is taken as a CPF base. Any other non-empty number is taken as a
  // CNPJ, and an empty one gets the combined titles.
  if (nrAdvogado.size() == 9)
    m_processoRra = {QStringLiteral("CPF advogado"), QStringLiteral("Advogado"), processo, CpfFormatado(nrAdvogado),
                     nmAdvogado};
  else if (!nrAdvogado.isEmpty())
    m_processoRra = {QStringLiteral("CNPJ advogado"), QStringLiteral("Escritório de advocacia"), processo,
                     CnpjFormatado(nrAdvogado), nmAdvogado};
  else
    m_processoRra = {QStringLiteral("CPF/CNPJ advogado"), QStringLiteral("Advogado/Escritório de advocacia"), processo,
                     QString(), nmAdvogado};
  const QString beneficiario = CpfFormatado(r.nrPfPj);
  m_imprimeBeneficiario = beneficiario != m_beneficiarioAnterior;
  m_beneficiarioAnterior = beneficiario;
  m_beneficiarioRra = {beneficiario, r.nome};
  m_naturezaRra = r.natureza;
  // Column totals are rebuilt for each record from its twelve months.
  m_totalRra.fill(Valor());
  for (int m = 0; m < 12; ++m) {
    MesRra& mes = m_mesesRra[size_t(m)];
    mes.imprime = false;
    for (int s = 0; s < 7; ++s) {
      const Valor v = r.meses[size_t(m)][size_t(s)];
      mes.valores[size_t(s)] = v;
      m_totalRra[size_t(s)] = Valor::somaVerificada(m_totalRra[size_t(s)], v);
      // A month prints when any of its seven columns is positive.
      if (v > Valor()) mes.imprime = true;
    }
  }
  m_registro = Registro::Rra;
  return true;
}

bool TFoRelatoDeclaracaoDed::ProximaRemessa() {
  if (m_fimRemessas) return false;
  LeituraDeclaracaoCompleta::Remessa r;
  if (!Fontes().ProximaRemessa(r)) {
    m_fimRemessas = true;
    return false;
  }
  // Only the first payment abroad breaks the page; later payees follow on the same pages.
  if (m_remessasImpressas == 0) Relatorio().quebraPagina();
  m_secao = Secao::Remessa;
  m_tituloSecao = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");
  const bool pessoa = r.tipo.trimmed() == u"1";
  const QStringList nome = DuasLinhas(r.nome, 75);
  QString motivo;
  if (r.dispensaBeneficiario.trimmed() == u"S") motivo = QStringLiteral("Beneficiário dispensado do NIF");
  // When both waivers are "S", the country's reason is the one shown.
  if (r.dispensaPais.trimmed() == u"S") motivo = QStringLiteral("País não exige NIF");
  const QString& numero = r.ni;
  m_remessa = {pessoa ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"),
               pessoa ? QStringLiteral("Nome:") : QStringLiteral("Nome empresarial:"),
               pessoa ? CpfFormatado(numero) : CnpjFormatado(numero),
               nome.value(0),
               nome.value(1),
               r.pais,
               r.nif,
               motivo,
               TextoRelacao(r.relacao),
               pessoa ? QStringLiteral("1") : QStringLiteral("2")};
  // The payee's id selects its payments in the sub-detail.
  m_remessaAtual = r.id;
  ++m_remessasImpressas;
  m_registro = Registro::Remessa;
  return true;
}

bool TFoRelatoDeclaracaoDed::ProximoPlano() {
  if (m_fimPlanos) return false;
  LeituraDeclaracaoCompleta::Titular t;
  if (!Fontes().ProximoTitular(t)) {
    m_fimPlanos = true;
    return false;
  }
  const int operadora = t.operadora;
  m_registro = Registro::Titular;
  // A new operator, or arriving from another section, starts a new page with the operator's
  // heading.
  if (operadora != m_operadoraAtual || m_secao != Secao::Operadora) {
    m_operadoraAtual = operadora;
    m_secao = Secao::Operadora;
    m_tituloSecao = QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial");
    m_identificacao = {QStringLiteral("CNPJ: ") + CnpjFormatado(t.cnpjOperadora),
                       QStringLiteral("Nome empresarial da operadora: ") + t.nomeOperadora,
                       QStringLiteral("ANS: ") + AnsFormatado(t.ans)};
    Relatorio().quebraPagina();
    // An operator without holders: its heading only.
    if (!t.temTitular) m_registro = Registro::Operadora;
  }
  // Holder fields are filled only for a Titular record; an operator without holders leaves them as
  // they were.
  if (m_registro == Registro::Titular) {
    m_titularAtual = t.id;
    m_titular = {CpfFormatado(t.cpf), t.nome, QStringLiteral("R$ ") + Dinheiro(t.valor)};
  }
  return true;
}
