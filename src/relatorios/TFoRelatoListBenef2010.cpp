/*
 * Builds the beneficiary list in landscape from the rows a LeituraListaBeneficiarios hands back:
 * beneficiary lines first, then accumulated-income (RRA) rows, then payees abroad, one detail
 * record each. The detail band is rebuilt for every record by the reading's phase. m_cabecalho
 * describes the part being listed; the section band under the page heading prints it on each page,
 * and the report's first record prints it itself. m_secao, m_fundo, m_tipoRra, m_processoRra and
 * m_advogadoRra detect group changes that start a page. m_notaPagina and m_tituloSemNota decide
 * whether a page's footer carries the thirteenth-salary note. Monta must create the reading before
 * Reinicia or SqlLinhas use it.
 */
#include "relatorios/TFoRelatoListBenef2010.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/Ni.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/UtilTexto.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/LeituraListaBeneficiarios.h"
#include "relatorios/SomasRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using namespace SomasRelatorio;
namespace B = BlocosRelatorio;
using L = TFoRelatoListBenef2010;

namespace {

// Captions indexed by value row, the same index as l.valores and the bit masks. The order must
// follow the row constants, and the array must hold at least kLinhasValor entries for the copy in
// MontaLinha.
const char* const kRotulos[] = {"Tributáveis", "Previdência oficial", "Prev. privada/Fapi", "Dependentes",
                                "Pensão alimentícia", "Imposto retido", "Pensão aposent. moléstia grave",
                                "Ano-calendário", "Anos anteriores",
                                "Rendimentos", "Previdência oficial", "Prev. privada/Fapi", "Dependentes",
                                "Pensão alimentícia", "IRRF", "Depósito judicial",
                                "Parcela de isenção aposent. 65 anos", "Bolsa médico-residente", "Diárias aj. custo",
                                "Indenização e rescisão de contrato (PDV)", "Abono pecuniário",
                                "Lucros e dividendos pagos a partir de 1996", "Valores pagos a titular ou sócio ",
                                "Voluntário copa", "Outros"};

// The mask of one value row; for example, row 3 gives 8. Rows must stay under 32.
constexpr uint32_t bit(int linha) { return 1u << linha; }
// One bit for each value row; with four rows it would be 0b1111.
constexpr uint32_t kTodas = (1u << L::kLinhasValor) - 1;
// Every row from kRip65 on. bit(kRip65) - 1 holds the rows below it, and its complement keeps the
// rest. With five rows and kRip65 = 3, the result is 0b11111 & ~0b00111 = 0b11000.
constexpr uint32_t kIsentas = kTodas & ~(bit(L::kRip65) - 1);
// Taxable income, tax withheld, the compensations and the suspended income, tax and deposits.
constexpr uint32_t kReduzida = bit(L::kTributaveis) | bit(L::kRetido) | bit(L::kAnoAtual) | bit(L::kAnosAnteriores) |
                               bit(L::kEsRendimentos) | bit(L::kEsIrrf) | bit(L::kEsDeposito);

// A caption in bold as wide as its text; returns where its value starts.
qreal Rotulo(Banda& b, qreal x, qreal y, const QString& texto) {
  // The width is measured in the bold font the caption prints in. The font stays bold on the band,
  // which is why Dado sets it back.
  b.setFonte(FonteRelatorio(8, true));
  const qreal largura = B::LarguraTexto(b.fonte(), texto) + 2;
  b.texto(QRectF(x, y, largura, B::kLinha), texto);
  // The value starts 4 points past the caption's box.
  return x + largura + 4;
}

// A value after its caption.
void Dado(Banda& b, qreal x, qreal y, qreal largura, const QString& texto) {
  b.setFonte(FonteRelatorio(8));
  b.texto(QRectF(x, y, largura, B::kLinha), texto);
}

// The columns of the payees abroad: a NIF of 30 digits, the name, two amount boxes, the country,
// the kind and a CNPJ.
std::array<qreal, 7> ColunasExterior(qreal largura) {
  // Fixed widths for the NIF (186), two amount boxes (the widest amount plus 4), the kind (40) and
  // the CNPJ (114). What remains goes 60% to the name and 40% to the country. For example, width
  // 800 and wQuantia 70 give fixas 480, so the name gets 192 and the country 128, and the seven
  // widths sum to 800.
  const qreal wQuantia = B::LarguraQuantia(FonteRelatorio(8)) + 4;
  const qreal fixas = 186 + 2 * wQuantia + 40 + 114;
  return {186, (largura - fixas) * 0.6, wQuantia, wQuantia, (largura - fixas) * 0.4, 40, 114};
}

// Only columns 2 and 3, the amounts, are right-aligned. The same rule serves the titles and the
// rows, so they line up.
Qt::Alignment AlinhamentoExterior(int coluna) {
  return coluna == 2 || coluna == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

TFoRelatoListBenef2010::TFoRelatoListBenef2010(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoListBenef2010"), QStringLiteral("Lista de beneficiários"),
                                    QPageLayout::Landscape, true, false}) {}

// Defaulted here, where LeituraListaBeneficiarios is a complete type for the unique_ptr to delete.
TFoRelatoListBenef2010::~TFoRelatoListBenef2010() = default;

// Empty until Monta has created the reading.
QString TFoRelatoListBenef2010::SqlLinhas() const { return m_leitura ? m_leitura->SqlLinhas() : QString(); }

// Returns the mask of value rows to print. The rules run in order, and a later match overrides an
// earlier one. The payer and beneficiary kinds decide first; then the section (0 fund, 1, 2 or 3)
// overrides them. A negative section, the declarant's own lines, keeps the kind rule. For example,
// a CPF payer with a CNPJ beneficiary gives kReduzida; the same line in section 0 without an
// exempt code gives only taxable and withheld.
uint32_t TFoRelatoListBenef2010::LinhasVisiveis(int tipoFonte, int secao, int tipoBeneficiario, bool codigoComIsentos) {
  uint32_t linhas = kTodas;
  if (tipoFonte == kNiCpf && tipoBeneficiario == kNiCpf) linhas = kTodas & ~bit(kLucros) & ~bit(kTitular);
  if (tipoFonte == kNiCpf && tipoBeneficiario == kNiCnpj) linhas = kReduzida;
  if (tipoFonte == kNiCnpj && tipoBeneficiario == kNiCpf) linhas = kTodas;
  if (tipoFonte == kNiCnpj && tipoBeneficiario == kNiCnpj) linhas = bit(kTributaveis) | bit(kRetido);
  if (secao == 0) linhas = codigoComIsentos ? kTodas : bit(kTributaveis) | bit(kRetido);
  if (secao == 1) linhas = kReduzida;
  // For a natural-person beneficiary in sections 2 and 3: every row except the exempt ones and the
  // serious-illness pension.
  if ((secao == 2 || secao == 3) && tipoBeneficiario == kNiCpf) linhas = kTodas & ~kIsentas & ~bit(kMolestia);
  if ((secao == 2 || secao == 3) && tipoBeneficiario == kNiCnpj) linhas = kReduzida;
  return linhas;
}

void TFoRelatoListBenef2010::Reinicia() {
  // Each preparation lists from the start: printing from the preview counts what it shows. The
  // window stays alive, and a stop is heard, while the database sorts the lines.
  m_leitura->Reinicia([this] { return Relatorio().continua(); });
  // Without these resets, a second pass would not see its first line, RRA row or payee abroad as a
  // new group, and would print no heading and start no page.
  m_tituloExterior = m_tituloSemNota = false;
  // A text a section number never equals, so the first line counts as a new section.
  m_secao = QStringLiteral("none");
  m_fundo.clear();
  m_tipoRra = QString();
  m_processoRra.clear();
  m_advogadoRra.clear();
  m_notaPagina = false;
  // Zero also tells the Monta methods that no record has printed yet, so the first record prints
  // its section's heading itself.
  m_quantidade = 0;
  m_cabecalho = Secao();
}

void TFoRelatoListBenef2010::Monta() {
  // Created here, before Reinicia runs for any preparation.
  m_leitura = std::make_unique<LeituraListaBeneficiarios>(Leitura(), Tolv());
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  Banda& cabecalho = MontaCabecalho({TextosRelatorio::RegraEvento::A, true, true});
  // Each page heading turns the note on; the section band and the first record's titles may turn
  // it off for that page.
  cabecalho.depoisDeImprimir = [this] { m_notaPagina = true; };
  // BandaFundo: the heading of the part being listed on every page of it.
  Banda& secao = cabecalho.adicionaFilha(0);
  // Rebuilt from m_cabecalho on every page. It is left out while the declarant's own lines are
  // listed.
  secao.antesDeImprimir = [this, &secao] {
    secao.itens().clear();
    if (m_cabecalho.parte == Secao::Parte::Declarante) return false;
    secao.setAltura(MontaSecao(secao));
    return true;
  };
  // The amounts of accumulated income and of payments abroad have no thirteenth salary: their
  // pages carry no note.
  secao.depoisDeImprimir = [this] {
    if (m_cabecalho.parte == Secao::Parte::Rra || m_cabecalho.parte == Secao::Parte::Exterior) m_notaPagina = false;
  };
  B::RodapeDecimoTerceiro(MontaRodape(), largura, [this] { return m_notaPagina; });

  // One master record per line, then per RRA row, then per payee abroad.
  rel.proximoRegistro = [this] { return m_leitura->Proximo(); };
  Banda& detalhe = rel.detalhe();
  // Cleared for every record; the Monta methods set its height and ask for a new page when a group
  // changes.
  detalhe.antesDeImprimir = [this, &detalhe] {
    detalhe.itens().clear();
    detalhe.setAltura(0);
    detalhe.setNovaPagina(false);
    switch (m_leitura->GetFase()) {
      case Lista::Fase::Linhas: MontaLinha(detalhe, m_leitura->GetLinha()); break;
      case Lista::Fase::Rra: MontaRra(detalhe, m_leitura->GetRra()); break;
      case Lista::Fase::Exterior: MontaExterior(detalhe, m_leitura->GetExterior()); break;
      case Lista::Fase::Fim: break;
    }
    // This count feeds the summary and marks the first record for the Monta methods.
    ++m_quantidade;
    return true;
  };
  // The RRA and abroad titles the first record carries take the note off its page.
  detalhe.depoisDeImprimir = [this] {
    // Reset after every record, so only the page of the first RRA or abroad title loses the note.
    if (m_tituloSemNota) m_notaPagina = false;
    m_tituloSemNota = false;
  };
  Banda& resumo = rel.resumo();
  resumo.setAltura(24);
  resumo.setFonte(FonteRelatorio(9, true));
  resumo.texto(QRectF(0, 4, 200, 16), QStringLiteral("Quantidade de beneficiários:"));
  resumo.campo(QRectF(200, 4, 200, 16), [this] { return SomasRelatorio::Quantidade(m_quantidade); });
}

// Draws the current part's heading into b and returns its height. The RRA part has a title alone.
// The abroad part adds the column titles. An annex prints either its fund (section 0) or its
// process and lawyer. Long names in an annex heading grow it past one line.
qreal TFoRelatoListBenef2010::MontaSecao(Banda& b) {
  const qreal largura = Relatorio().areaUtil().width();
  const Secao& c = m_cabecalho;
  const qreal y = 24;
  qreal fim = y + B::kLinha;
  if (c.parte == Secao::Parte::Rra) {
    B::Titulo(b, largura, QStringLiteral("Rendimentos recebidos acumuladamente - RRA - ") +
                              (c.tipoRra == QLatin1String("1") ? QStringLiteral("Declarante") : QStringLiteral("Justiça")));
    // The RRA process and lawyer print in the rows, not in the heading.
    return y;
  }
  if (c.parte == Secao::Parte::Exterior) {
    // GroupHeaderRemessa and BandaRemessa: the title and the column titles.
    B::Titulo(b, largura, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"));
    const char* const titulos[] = {"NIF", "Nome", "Valor", "IRRF", "País", "PF/PJ", "CPF/CNPJ"};
    const std::array<qreal, 7> larguras = ColunasExterior(largura);
    b.setFonte(FonteRelatorio(8, true));
    qreal x = 0;
    for (int i = 0; i < 7; ++i) {
      b.texto(QRectF(x + 4, y, larguras[size_t(i)] - 8, B::kLinha), QString::fromUtf8(titulos[i]), AlinhamentoExterior(i));
      x += larguras[size_t(i)];
    }
    return y + B::kLinha + 2;
  }
  if (c.secao == 0) {
    B::Titulo(b, largura, QStringLiteral("Fundo ou Clube de Investimento:"));
    Dado(b, Rotulo(b, 0, y, QStringLiteral("CNPJ:")), y, 130, NiFormatado(c.numeroFundo, c.tipoFundo));
    const qreal x = Rotulo(b, 200, y, QStringLiteral("Nome empresarial"));
    fim = std::max(fim, y + B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), c.nomeFundo, FonteRelatorio(8)));
  } else {
    B::Titulo(b, largura, QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:"));
    // Kind "1" is a CPF lawyer and "2" a CNPJ office. Any other kind gets the combined captions
    // with an empty number and name.
    const bool comAdvogado = c.tipoAdvogado == QLatin1String("1") || c.tipoAdvogado == QLatin1String("2");
    const QString titNi = c.tipoAdvogado == QLatin1String("2")   ? QStringLiteral("CNPJ")
                          : c.tipoAdvogado == QLatin1String("1") ? QStringLiteral("CPF")
                                                                 : QStringLiteral("CPF/CNPJ");
    const QString titNome = c.tipoAdvogado == QLatin1String("2")   ? QStringLiteral("Escritório de Advocacia")
                            : c.tipoAdvogado == QLatin1String("1") ? QStringLiteral("Advogado")
                                                                   : QStringLiteral("Advogado/Escritório de Advocacia");
    Dado(b, Rotulo(b, 0, y, QStringLiteral("Número do processo")), y, 150, c.numeroFundo);
    Dado(b, Rotulo(b, 270, y, titNi), y, 120, comAdvogado ? NiFormatado(c.niAdvogado, c.tipoAdvogado) : QString());
    const qreal x = Rotulo(b, 460, y, titNome);
    fim = std::max(fim, y + B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha),
                                          comAdvogado ? c.nomeAdvogado : QString(), FonteRelatorio(8)));
  }
  return fim + 4;
}

// Draws one beneficiary line: the heading when a group changes, the beneficiary, then up to four
// columns of visible amounts, and a rule.
void TFoRelatoListBenef2010::MontaLinha(Banda& b, const Lista::Linha& l) {
  const qreal largura = Relatorio().areaUtil().width();
  const QString& secao = l.secao;
  const QString& fundo = l.numeroFundo;
  const int s = secao.toInt();
  qreal y = 0;
  // A change of section text starts a group. For annex sections, so does a change of fund or
  // process number. Declarant lines change only with their section.
  if (secao != m_secao || (s >= 0 && fundo != m_fundo)) {
    // A new section, or a new fund or process, starts a page (nothing happens at a page's top),
    // whose heading prints the section's; the report's first line is on a page whose heading
    // printed before it was read, so it carries the section's heading itself.
    b.setNovaPagina(true);
    m_secao = secao;
    m_fundo = fundo;
    m_cabecalho = Secao();
    if (s >= 0) {
      m_cabecalho = {Secao::Parte::Anexo, s, l.tipoFundo, fundo, l.nomeFundo, l.tipoAdvogado, l.niAdvogado,
                     l.nomeAdvogado, {}};
      // y pushes the beneficiary below the heading this first record prints.
      if (m_quantidade == 0) y = MontaSecao(b);
    }
  }
  // PreencheBeneficiario
  const QString& tipoBenef = l.tipoBeneficiario;
  const QString beneficiario =
      NiFormatado(l.numeroBeneficiario, tipoBenef) + QStringLiteral(" - ") + l.nomeBeneficiario;
  b.setFonte(FonteRelatorio(8, true));
  b.texto(QRectF(0, y + 2, 200, B::kLinha), QStringLiteral("Rendimentos/Deduções/Imposto"));
  b.texto(QRectF(200, y + 2, 80, B::kLinha), QStringLiteral("Beneficiário: "));
  // Names of 101 characters or more drop to size 7 before wrapping.
  y += B::TextoLongo(b, QRectF(280, y + 2, largura - 280, B::kLinha), beneficiario,
                     FonteRelatorio(beneficiario.size() >= 101 ? 7 : 8)) +
       4;

  // This keeps the captions, masks and column ranges covering every value the line holds.
  static_assert(std::tuple_size_v<decltype(l.valores)> == kLinhasValor);
  const QString& descricao = l.descricaoOutros;
  // AjustaLinhas
  const int tipoFonte = s < 0 ? TipoNi() : l.tipoFundo.toInt();
  const uint32_t visiveis = LinhasVisiveis(tipoFonte, s, tipoBenef.toInt(), l.codigoComIsentos);
  // Made once: the captions come back on every line, and most amounts of a line are zero.
  static const auto* const rotulos = [] {
    auto* r = new std::array<QString, kLinhasValor>();
    for (size_t i = 0; i < r->size(); ++i) (*r)[i] = QString::fromUtf8(kRotulos[i]);
    return r;
  }();
  static const QString* const zero = new QString(Quantia(0));
  // The visible rows from de to ate inclusive, each with its caption and formatted amount.
  auto pares = [&](int de, int ate) {
    std::vector<B::Par> r;
    r.reserve(size_t(ate - de + 1));
    for (int i = de; i <= ate; ++i)
      if (visiveis & bit(i)) {
        const int64_t valor = l.valores[size_t(i)];
        r.push_back({(*rotulos)[size_t(i)], valor == 0 ? *zero : Quantia(valor)});
      }
    return r;
  };
  // The exempt captions are the longest, the compensation's the shortest.
  const qreal larguras[] = {0.27, 0.19, 0.21, 0.33};
  qreal altura = 0, x = 0;
  // Each column's rows must be contiguous in the row constants, as these inclusive ranges assume.
  const std::pair<int, int> faixas[] = {{kTributaveis, kMolestia}, {kAnoAtual, kAnosAnteriores},
                                        {kEsRendimentos, kEsDeposito}, {kRip65, kOutros}};
  static const QString titulos[] = {QStringLiteral("Rendimentos"), QStringLiteral("Compensação judicial"),
                                    QStringLiteral("Tributação com exigibilidade suspensa"),
                                    QStringLiteral("Rendimentos isentos")};
  for (int c = 0; c < 4; ++c) {
    const std::vector<B::Par> p = pares(faixas[c].first, faixas[c].second);
    const qreal coluna = larguras[c] * largura;
    // A column with no visible row adds no height but keeps its width, so the later columns stay
    // in place.
    qreal h = p.empty() ? 0 : B::Coluna(b, x, y, coluna - 10, titulos[c], p);
    // The other exempt income's description under its row, over as many lines as it takes.
    if (c == 3 && (visiveis & bit(kOutros)) && !descricao.isEmpty())
      h += B::TextoLongo(b, QRectF(x + 12, y + h, coluna - 22, B::kLinha), descricao, FonteRelatorio(8));
    // The tallest column sets the line's height.
    altura = std::max(altura, h);
    x += coluna;
  }
  b.linha(QPointF(0, y + altura + 3), QPointF(largura, y + altura + 3), 0.5);
  b.setAltura(y + altura + 6);
}

// Draws one RRA row. A new kind starts a page; a new process or lawyer prints the process block;
// then the beneficiary and seven amounts print in three columns.
void TFoRelatoListBenef2010::MontaRra(Banda& b, const Lista::Rra& r) {
  const qreal largura = Relatorio().areaUtil().width();
  const QString& tipo = r.tipo;
  const QString& processo = r.processo;
  const QString& advogado = r.advogado;
  qreal y = 0;
  // After Reinicia the kind is a null QString, so even a first row with an empty kind counts as
  // new.
  const bool novoTipo = m_tipoRra.isNull() || tipo != m_tipoRra;
  if (novoTipo) {
    // A new page, headed by the kind's title, as every page of the kind is.
    b.setNovaPagina(true);
    m_cabecalho = Secao();
    m_cabecalho.parte = Secao::Parte::Rra;
    m_cabecalho.tipoRra = tipo;
    if (m_quantidade == 0) {
      y = MontaSecao(b);
      m_tituloSemNota = true;
    }
    // Clearing these makes the first row of a kind print its process block.
    m_processoRra = QString();
    m_advogadoRra = QString();
  }
  if (novoTipo || processo != m_processoRra || advogado != m_advogadoRra) {
    // The process and lawyer heading, once per group of rows.
    QString titNi = QStringLiteral("CPF/CNPJ advogado"), titNome = QStringLiteral("Advogado/Escritório de advocacia"),
            numero;
    // A lawyer number longer than 9 digits is taken as a CNPJ base and gets its check digits. A
    // shorter one is padded to 9 and gets CPF check digits; "12345" becomes "000012345" and then
    // 11 digits.
    if (advogado.size() > 9) {
      titNi = QStringLiteral("CNPJ advogado");
      titNome = QStringLiteral("Escritório de advocacia");
      numero = TNiContribuinte::FormataNi(advogado + TCnpj::CalculaDVCnpj(advogado));
    } else if (!advogado.isEmpty()) {
      const QString base = QString(9 - advogado.size(), u'0') + advogado;
      titNi = QStringLiteral("CPF advogado");
      titNome = QStringLiteral("Advogado");
      numero = TNiContribuinte::FormataNi(base + TCpf::CalculaDVCpf(base));
    }
    Dado(b, Rotulo(b, 0, y + 2, QStringLiteral("Número do processo/requerimento")), y + 2, 150, processo);
    Dado(b, Rotulo(b, 400, y + 2, titNi), y + 2, 130, numero);
    y += B::kLinha + 2;
    const qreal x = Rotulo(b, 0, y, titNome);
    // The lawyer's name prints only when there is a lawyer number.
    y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), advogado.isEmpty() ? QString() : r.nomeAdvogado,
                       FonteRelatorio(8)) +
         4;
  }
  m_tipoRra = tipo;
  m_processoRra = processo;
  m_advogadoRra = advogado;
  // QRSubDetailBenef
  const QString cpf = PreencheZeros(r.cpf, 9);
  Dado(b, Rotulo(b, 0, y, QStringLiteral("Código receita")), y, 40, QStringLiteral("1889"));
  Dado(b, Rotulo(b, 130, y, QStringLiteral("CPF")), y, 110, TNiContribuinte::FormataNi(cpf + TCpf::CalculaDVCpf(cpf)));
  qreal x = Rotulo(b, 280, y, QStringLiteral("Nome"));
  y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), r.nome, FonteRelatorio(8));
  x = Rotulo(b, 0, y, QStringLiteral("Natureza:"));
  y += B::TextoLongo(b, QRectF(x, y, largura - x, B::kLinha), r.natureza, FonteRelatorio(8)) + 2;
  // Months come in ten-thousandths and show one decimal; 125000 gives 12.5.
  const std::pair<const char*, QString> valores[] = {
      {"Rendimento tributável", Quantia(r.rendimento)},
      {"Rendimento isento (moléstia grave)", Quantia(r.molestia)},
      {"Previdência oficial", Quantia(r.previdencia)},
      {"Pensão alimentícia", Quantia(r.pensao)},
      {"Despesa com ação judicial", Quantia(r.custas)},
      {"Imposto retido", Quantia(r.retido)},
      {"Quantidade de meses", Valor::deDezMilesimos(r.meses).formata(1, true)}};
  // Three columns: the longest caption whole beside the widest amount.
  const qreal coluna = largura / 3;
  const QFont normal = FonteRelatorio(8);
  const qreal wQuantia = B::LarguraQuantia(normal);
  for (int i = 0; i < 7; ++i) {
    // Seven values fill a three-column grid by i % 3 and i / 3. For example, i = 4 lands in column
    // 1, row 1, and i = 6 in column 0, row 2, hence the three rows added below.
    const qreal xc = coluna * (i % 3), topo = y + B::kLinha * (i / 3);
    b.setFonte(normal);
    b.texto(QRectF(xc + 6, topo, coluna - wQuantia - 20, B::kLinha), QString::fromUtf8(valores[i].first));
    // An amount wider than its box, less the margin, is drawn in a smaller font rather than
    // wrapped.
    b.setFonte(B::FonteQueCabe(normal, valores[i].second, wQuantia - B::kFolga));
    b.texto(QRectF(xc + coluna - wQuantia - 10, topo, wQuantia, B::kLinha), valores[i].second,
            Qt::AlignRight | Qt::AlignVCenter);
  }
  y += 3 * B::kLinha;
  b.linha(QPointF(0, y + 3), QPointF(largura, y + 3), 0.5);
  b.setAltura(y + 6);
}

// Draws one payee abroad as a row of seven columns under the abroad heading.
void TFoRelatoListBenef2010::MontaExterior(Banda& b, const Lista::Exterior& e) {
  const qreal largura = Relatorio().areaUtil().width();
  const std::array<qreal, 7> larguras = ColunasExterior(largura);
  qreal y = 0;
  // Set once per pass, so only the first payee abroad starts a page.
  if (!m_tituloExterior) {
    // GroupHeaderRemessa: a new page, headed by the title and the column titles, as every page
    // of the payees abroad is.
    m_tituloExterior = true;
    b.setNovaPagina(true);
    m_cabecalho = Secao();
    m_cabecalho.parte = Secao::Parte::Exterior;
    if (m_quantidade == 0) {
      y = MontaSecao(b);
      m_tituloSemNota = true;
    }
  }
  // BandaRemessaDetalhe
  const QString& ni = e.ni;
  QString pfPj, numero;
  // Kind "1" is a natural person with a CPF; any other kind is an entity with a CNPJ. Check digits
  // are appended, and the number is padded to 11 or 14 digits.
  if (e.tipo == QLatin1String("1")) {
    pfPj = QStringLiteral("PF");
    if (!ni.isEmpty()) numero = TNiContribuinte::FormataNi(PreencheZeros(ni + TCpf::CalculaDVCpf(ni), 11));
  } else {
    pfPj = QStringLiteral("PJ");
    if (!ni.isEmpty()) numero = TNiContribuinte::FormataNi(PreencheZeros(ni + TCnpj::CalculaDVCnpj(ni), 14));
  }
  const QString textos[] = {e.nif, e.nome, Quantia(e.valor), Quantia(e.irrf), e.pais, pfPj, numero};
  qreal x = 0, altura = B::kLinha;
  for (int i = 0; i < 7; ++i) {
    const QRectF area(x + 4, y, larguras[size_t(i)] - 8, B::kLinha);
    if (i == 2 || i == 3) {
      // An amount on one line, smaller when wider than its box.
      b.setFonte(B::FonteQueCabe(FonteRelatorio(8), textos[i], area.width() - B::kFolga));
      b.texto(area, textos[i], AlinhamentoExterior(i));
    } else {
      // Text columns wrap, and the tallest one sets the row's height; the amounts stay on one
      // line.
      altura = std::max(altura, B::TextoLongo(b, area, textos[i], FonteRelatorio(8), AlinhamentoExterior(i)));
    }
    x += larguras[size_t(i)];
  }
  b.setAltura(y + altura + 2);
}
