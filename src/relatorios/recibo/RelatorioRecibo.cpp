/*
 * Lays out the printed delivery receipt from a checked ResultadoRecibo, plus the payment form that
 * goes with a fine notice. TFoRelatoRecibo builds one report whose page header repeats the
 * declarant's identification. A chain of detail bands prints the extract rows, and a sub-detail
 * prints the fund CNPJs five to a row. The summary chain then adds the responsible person, a new
 * page with the receipt number, pending years, the notice and the summons. The members
 * m_cabecalho, m_fundosEmCurso and m_linhaFundos are reset by aoIniciar, advanced by the fund
 * sub-detail, and read by the header and field callbacks while printing. ImprimirRecibos checks
 * each file, prints its receipt, and prints a FormularioJorb whenever the receipt carries a fine
 * notice.
 */
#include "relatorios/recibo/RelatorioRecibo.h"

#include <QDate>
#include <QImage>
#include <QPageSize>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "nucleo/configuracao/UtilSistema.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/NiContribuinte.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/recibo/TextosRecibo.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using relatorio::ItemBanda;
namespace T = TextosRecibo;
using E = ExtratoDeclaracao;

namespace {

// The A4 width of 210 mm minus the two 10 mm margins that Monta and FormularioJorb set.
constexpr qreal kLargura = 190;
// The height of one text row in millimetres. Most vertical steps below are multiples of it.
constexpr qreal kLinha = 4.6;
// Where the officer's lines stand in the notice block.
constexpr qreal kAuditorY = 185.2;
constexpr qreal kCargoY = 190.5;
constexpr qreal kAuditorX = 21.2;

// The band's font is set before each text is added, so an item's size and weight come from this
// call's arguments rather than from the previous call.
ItemBanda& Texto(Banda& b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 8, bool negrito = false,
                 Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, qreal h = kLinha) {
  b.setFonte(FonteRelatorio(pontos, negrito));
  return b.texto(QRectF(x, y, w, h), t, a);
}

// Top-aligned and wrapping, for texts that may take several lines inside a fixed height.
ItemBanda& Bloco(Banda& b, qreal x, qreal y, qreal w, qreal h, const QString& t, qreal pontos = 7.5) {
  ItemBanda& i = Texto(b, x, y, w, t, pontos, false, Qt::AlignLeft | Qt::AlignTop, h);
  i.quebraLinha = true;
  return i;
}

// A line of the declarant's name in 8 points: smaller down to a legible size, or over more lines,
// when too long for its room (a company's name may have no blank). Returns the height it takes,
// kLinha while it fits.
qreal LinhaNome(Banda& b, qreal x, qreal y, qreal w, const QString& t) {
  return BlocosRelatorio::TextoLongo(b, QRectF(x, y, w, kLinha), t, FonteRelatorio(8), Qt::AlignLeft | Qt::AlignVCenter,
                                     relatorio::Mm(1));
}

// Rounded to cents before formatting, so amounts kept in finer units print with two decimals.
QString Reais(Valor v) { return v.arredondado(2).formata(2, true); }

// The emblem of the notice and the summons, drawn here.
QImage Emblema() {
  // The circle is inset 6 px inside a 120 px square, and the pen is 6 px wide. The stroke spans 3
  // to 117 px, so it is never clipped at the image edges.
  QImage img(120, 120, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 60, 110), 6));
  p.setBrush(QColor(225, 232, 242));
  p.drawEllipse(QRectF(6, 6, 108, 108));
  p.setFont(FonteRelatorio(34, true));
  p.drawText(QRectF(6, 6, 108, 108), Qt::AlignCenter, QStringLiteral("BV"));
  return img;
}

// valor is a callable, so each amount is read when the band prints, not when it is built. moeda
// adds the "R$" column.
struct Linha {
  QString rotulo;
  std::function<QString()> valor;
  bool moeda = true;
};

// Rows of the extract under an optional heading; returns the height used.
qreal Linhas(Banda& b, qreal y, const QString& titulo, const std::vector<Linha>& linhas) {
  // The heading takes kLinha + 0.6. Each row then takes kLinha, and the function returns the y
  // below the last row, where the caller goes on.
  if (!titulo.isEmpty()) {
    Texto(b, 0, y, kLargura, titulo, 8.5, true);
    y += kLinha + 0.6;
  }
  for (const Linha& l : linhas) {
    Texto(b, 4, y, 120, l.rotulo);
    if (l.moeda) Texto(b, 140, y, 8, QStringLiteral("R$"));
    b.setFonte(FonteRelatorio(8));
    b.campo(QRectF(148, y, 40, kLinha), l.valor, Qt::AlignRight | Qt::AlignVCenter);
    y += kLinha;
  }
  return y;
}

}  // namespace

TFoRelatoRecibo::TFoRelatoRecibo(const ResultadoRecibo& resultado)
    : m_r(resultado), m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  // The whole layout is built here, so the report is ready to emit once construction returns.
  Monta();
}

TFoRelatoRecibo::~TFoRelatoRecibo() = default;

void TFoRelatoRecibo::Monta() {
  relatorio::Relatorio& rel = *m_relatorio;
  rel.setUnidade(relatorio::Relatorio::Unidade::Milimetro);
  rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
  rel.setTituloDocumento(QStringLiteral("Recibo de Entrega Tolv"));
  rel.setFrenteVerso(true);
  rel.setContaPaginas(true);
  // Printing the report again starts from the header shown, no fund list running and the first
  // fund row.
  rel.aoIniciar = [this] {
    m_cabecalho = true;
    m_fundosEmCurso = false;
    m_linhaFundos = 0;
  };
  MontaCabecalho();
  MontaExtrato();
  MontaResumo();

  // The footer: the count leaves out the page of the notice's end, which prints none.
  const bool avisos = m_r.Recibo.AutoInfracao || m_r.Recibo.Intimacao;
  Banda& rodape = rel.rodapePagina();
  rodape.setAltura(7);
  // With a notice or summons, the last page gets no footer, and the count below drops that page.
  // Example: five pages print "de 4" on pages one to four.
  rodape.antesDeImprimir = [&rel, avisos] {
    return !(avisos && rel.totalPaginas() > 0 && rel.numeroPagina() == rel.totalPaginas());
  };
  rodape.linha(QPointF(0, 1), QPointF(kLargura, 1), 0.2);
  Texto(rodape, 0, 2, 80, m_r.Recibo.Autenticacao);
  rodape.setFonte(FonteRelatorio(8));
  rodape.campo(QRectF(110, 2, 80, kLinha),
               [&rel, avisos] {
                 return QStringLiteral("Página: %1 de %2")
                     .arg(rel.numeroPagina())
                     .arg(rel.totalPaginas() - (avisos ? 1 : 0));
               },
               Qt::AlignRight | Qt::AlignVCenter);
}

qreal TFoRelatoRecibo::Identificacao(Banda& b, qreal y) {
  const E& e = m_r.Extrato;
  Texto(b, 0, y, 30, QStringLiteral("VANTOR"), 10, true);
  Texto(b, 0, y + 5, 30, QStringLiteral("BRENVALD"), 10, true);
  // The first name line takes 70 characters and any remainder goes on a second line.
  Texto(b, 0, y + 10, 128, T::kNomeOficial + QStringLiteral(" - Tolv ") + e.AnoEntrega, 9, true);
  Texto(b, 0, y + 15, 128, QStringLiteral("RECIBO DE ENTREGA"), 11, true);
  const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
  Texto(b, 130, y, 60, QStringLiteral("Exercício: ") + e.Exercicio, 8, false, direita);
  Texto(b, 130, y + 4.2, 60, QStringLiteral("Ano-Calendário: ") + e.AnoCalendario, 8, false, direita);
  Texto(b, 130, y + 8.4, 60, e.Retificadora ? QStringLiteral("Tipo: Retificadora") : QStringLiteral("Tipo: Original"),
        8, false, direita);
  QString situacao, data;
  // Only special situations print an event. Companies always show extinction; persons show estate
  // closure for event type "1" and definitive departure otherwise. When empty, both rows still
  // print, so the layout keeps its height.
  if (e.SituacaoEspecial) {
    situacao = e.PessoaJuridica ? QStringLiteral("Extinção")
               : e.TipoEvento == u"1" ? QStringLiteral("Encerramento de espólio")
                                      : QStringLiteral("Saída definitiva do país");
    data = (e.PessoaJuridica ? QStringLiteral("Data do evento: ") : QStringLiteral("Data do Evento: ")) + e.DataEvento;
  }
  Texto(b, 130, y + 12.6, 60, situacao, 8, false, direita);
  Texto(b, 130, y + 16.8, 60, data, 8, false, direita);
  y += 22;
  const QString nome2 = e.NomeDeclarante.mid(70);
  ItemBanda& moldura = b.retangulo(QRectF(0, y, kLargura, 0), QColor(), true);
  moldura.espessura = 0.2;
  Texto(b, 1, y + 0.5, 100, QStringLiteral("Identificação do Declarante"), 8, true);
  Texto(b, 1, y + 5, 18, e.PessoaJuridica ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"), 8, true);
  Texto(b, 30, y + 5, 60, TNiContribuinte::FormataNi(e.NiDeclarante));
  Texto(b, 1, y + 9.5, 29, e.PessoaJuridica ? QStringLiteral("Nome empresarial:") : QStringLiteral("Nome:"), 8, true);
  // The box grows under the lines a long name takes.
  qreal alto = 14.5 + LinhaNome(b, 30, y + 9.5, 159, e.NomeDeclarante.left(70)) - kLinha;
  if (!nome2.isEmpty()) alto += 4.5 + LinhaNome(b, 30, y + alto - 0.5, 159, nome2) - kLinha;
  moldura.area.setHeight(alto);
  return y + alto + 1;
}

void TFoRelatoRecibo::MontaCabecalho() {
  relatorio::Relatorio& rel = *m_relatorio;
  Banda& b = rel.cabecalhoPagina();
  // The identification is built once into the header band. The continuation bar sits just under it
  // and is shown or hidden per page.
  const qreal altura = Identificacao(b, 0);
  ItemBanda& continuacao =
      Texto(b, 1, altura + 0.5, kLargura - 2,
            QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos (continuação)"), 8.5, true);
  ItemBanda& moldura = b.retangulo(QRectF(0, altura, kLargura, kLinha + 1));
  moldura.espessura = 0.2;
  b.antesDeImprimir = [this, &rel, &b, &continuacao, &moldura, altura] {
    // Once the observation page has started, m_cabecalho is false and no further page header
    // prints. That page draws its own copy of the identification.
    if (!m_cabecalho) return false;
    const bool fundos = m_fundosEmCurso && rel.numeroPagina() > 1;
    continuacao.visivel = moldura.visivel = fundos;
    // The height grows by kLinha + 2 only when the continuation bar shows, so pages without it
    // keep just a 1 mm gap.
    b.setAltura(altura + (fundos ? kLinha + 2 : 1));
    return true;
  };
}

void TFoRelatoRecibo::MontaExtrato() {
  relatorio::Relatorio& rel = *m_relatorio;
  const E& e = m_r.Extrato;
  // Each row gets its own closure that reads the extract when it prints. e is captured by
  // reference and lives in m_r.
  const auto soma = [&e](E::Total t) { return [&e, t] { return Reais(e.Soma(t)); }; };
  const auto conta = [&e](E::Contagem c, bool milhares) {
    return [&e, c, milhares] {
      const QString n = QString::number(e.Contador(c));
      // With milhares the count goes through Valor with no decimals, for its formatting. The funds
      // block passes false and prints the plain number.
      return milhares ? Valor::deReais(e.Contador(c)).formata(0, true) : n;
    };
  };
  Banda& extrato = rel.detalhe();
  qreal y = 1;
  Texto(extrato, 0, y, kLargura, QStringLiteral("Extrato da declaração"), 10, true);
  y += 6;
  y = Linhas(extrato, y, {},
             {{QStringLiteral("01. Beneficiários PF  "), conta(E::BeneficiariosPF, true), false},
              {QStringLiteral("02. Beneficiários PJ  "), conta(E::BeneficiariosPJ, true), false}});
  y = Linhas(extrato, y + 1, QStringLiteral("Valores"),
             {{QStringLiteral("03. Rendimentos tributáveis  "), soma(E::Tributaveis)},
              {QStringLiteral("04. Previdência oficial"), soma(E::PrevidenciaOficial)},
              {QStringLiteral("05. Previdência privada/FAPI"), soma(E::PrevidenciaPrivada)},
              {QStringLiteral("06. Dependentes"), soma(E::Dependentes)},
              {QStringLiteral("07. Pensão alimentícia"), soma(E::PensaoAlimenticia)},
              {QStringLiteral("08. Imposto retido"), soma(E::ImpostoRetido)},
              {QStringLiteral("09. Rendimentos isentos e não tributáveis"), soma(E::Isentos)},
              {QStringLiteral("10. Despesas com ação judicial"), soma(E::DespesasAcaoJudicial)}});
  extrato.setAltura(y + 1);

  // Each section is a child of the previous band, so the sections print one after another in this
  // order.
  Banda& compensacao = extrato.adicionaFilha(0);
  y = Linhas(compensacao, 0, QStringLiteral("Compensação por Decisão Judicial"),
             {{QStringLiteral("11. Ano-calendário"), soma(E::CompensacaoAnoCalendario)},
              {QStringLiteral("12. Anos anteriores"), soma(E::CompensacaoAnosAnteriores)}});
  y = Linhas(compensacao, y + 1, QStringLiteral("Tributação com Exigibilidade Suspensa"),
             {{QStringLiteral("13. Rendimentos tributáveis  "), soma(E::TributaveisSuspensos)},
              {QStringLiteral("14. Previdencia oficial"), soma(E::PrevidenciaOficialSuspensa)},
              {QStringLiteral("15. Previdência privada/FAPI"), soma(E::PrevidenciaPrivadaSuspensa)},
              {QStringLiteral("16. Dependentes"), soma(E::DependentesSuspensos)},
              {QStringLiteral("17. Pensão alimentícia"), soma(E::PensaoSuspensa)},
              {QStringLiteral("18. IRRF"), soma(E::ImpostoSuspenso)},
              {QStringLiteral("19. Depósito judicial"), soma(E::DepositoJudicial)}});
  compensacao.setAltura(y + 1);

  Banda& saude = compensacao.adicionaFilha(0);
  y = Linhas(saude, 0, QStringLiteral("Plano Privado de Assistência à Saúde - Coletivo Empresarial"),
             {{QStringLiteral("20. Titulares"), conta(E::TitularesPlano, true), false},
              {QStringLiteral("21. Dependentes"), conta(E::DependentesPlano, true), false},
              {QStringLiteral("22. Valores pagos por titulares"), soma(E::PlanoTitulares)},
              {QStringLiteral("23. Valores pagos por dependentes"), soma(E::PlanoDependentes)}});
  saude.setAltura(y + 1);

  Banda& exterior = saude.adicionaFilha(0);
  y = Linhas(exterior, 0, QStringLiteral("Rendimentos de Residentes ou Domiciliados no Exterior"),
             {{QStringLiteral("24. Rendimentos pagos"), soma(E::ExteriorRendimentos)},
              {QStringLiteral("25. Imposto retido"),
               [&e] { return u' ' + Reais(e.Soma(E::ExteriorImposto)); }}});
  exterior.setAltura(y + 1);

  // Funds: companies of the natures that administer them.
  const bool fundos = e.PessoaJuridica && QStringLiteral("0348").contains(e.Natureza) && e.Natureza.size() == 1;
  Banda& blocoFundos = exterior.adicionaFilha(0);
  blocoFundos.setHabilitada(fundos);
  y = Linhas(blocoFundos, 0, QStringLiteral("Fundos ou Clubes de Investimentos"),
             {{QStringLiteral("26. Beneficiários PF"), conta(E::BeneficiariosPFFundos, false), false},
              {QStringLiteral("27. Beneficiários PJ"), conta(E::BeneficiariosPJFundos, false), false},
              {QStringLiteral("28. Rendimentos tributáveis"), soma(E::FundosTributaveis)},
              {QStringLiteral("29. Imposto retido"), soma(E::FundosImpostoRetido)},
              {QStringLiteral("30. Ano-calendário"), soma(E::FundosCompensacaoAnoCalendario)},
              {QStringLiteral("31. Anos anteriores"), soma(E::FundosCompensacaoAnosAnteriores)},
              {QStringLiteral("32. Rendimentos tributáveis"), soma(E::FundosTributaveisSuspensos)},
              {QStringLiteral("33. IRRF"), soma(E::FundosImpostoSuspenso)},
              {QStringLiteral("34. Depósito judicial"), soma(E::FundosDepositoJudicial)}});
  blocoFundos.setAltura(y + 1);

  // The fund list, five CNPJs a line.
  relatorio::SubDetalhe& lista = rel.adicionaSubDetalhe([this, fundos, &e] {
    // Called once per fund row. It returns true while rows remain, and m_linhaFundos then counts
    // the rows printed. Example: seven funds make two rows, so the callback is true twice and then
    // false, which clears m_fundosEmCurso for the header.
    if (!fundos || m_linhaFundos >= e.Fundos.size()) {
      m_fundosEmCurso = false;
      return false;
    }
    m_fundosEmCurso = true;
    ++m_linhaFundos;
    return true;
  });
  // Each run of the sub-detail starts at the first fund row.
  lista.aoIniciar = [this] { m_linhaFundos = 0; };
  Banda& titulo = lista.cabecalho();
  titulo.setAltura(kLinha + 2);
  titulo.retangulo(QRectF(0, 0.5, kLargura, kLinha + 1)).espessura = 0.2;
  Texto(titulo, 1, 1, kLargura - 2, QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos"), 8.5, true);
  Banda& linha = lista.detalhe();
  linha.setAltura(kLinha);
  for (int c = 0; c < E::kFundosPorLinha; ++c) {
    linha.setFonte(FonteRelatorio(8));
    // Five 37 mm columns, 38 mm apart from x = 1, end at 189 inside the 190 mm width.
    // m_linhaFundos - 1 is the row just counted; zero gives empty text.
    linha.campo(QRectF(1 + c * 38, 0, 37, kLinha),
                [this, &e, c] { return m_linhaFundos ? e.Fundos[m_linhaFundos - 1][size_t(c)] : QString(); });
  }
}

void TFoRelatoRecibo::MontaResumo() {
  relatorio::Relatorio& rel = *m_relatorio;
  const E& e = m_r.Extrato;
  const ReciboEntrega& rec = m_r.Recibo;
  Banda& resumo = rel.resumo();
  qreal y = 3;
  Texto(resumo, 0, y, 120, QStringLiteral("Dados da pessoa responsável pelo preenchimento da declaração"), 8.5, true);
  y += kLinha + 1;
  Texto(resumo, 0, y, 12, QStringLiteral("Nome:"), 8, true);
  Texto(resumo, 12, y, 82, e.NomeResponsavel);
  Texto(resumo, 0, y + kLinha, 12, QStringLiteral("CPF:"), 8, true);
  Texto(resumo, 12, y + kLinha, 60, e.CpfResponsavel);
  Texto(resumo, 0, y + 2 * kLinha, 12, QStringLiteral("DDD:"), 8, true);
  Texto(resumo, 12, y + 2 * kLinha, 20,
        e.DddResponsavel.isEmpty() ? QString() : u'(' + e.DddResponsavel + u')');
  Texto(resumo, 34, y + 2 * kLinha, 16, QStringLiteral("Telefone:"), 8, true);
  Texto(resumo, 50, y + 2 * kLinha, 24, T::Telefone(e.FoneResponsavel));
  Texto(resumo, 76, y + 2 * kLinha, 12, QStringLiteral("Ramal:"), 8, true);
  Texto(resumo, 88, y + 2 * kLinha, 20, e.RamalResponsavel);
  Texto(resumo, 0, y + 3 * kLinha, 12, QStringLiteral("Fax:"), 8, true);
  Texto(resumo, 12, y + 3 * kLinha, 24, T::Telefone(e.FaxResponsavel));
  Texto(resumo, 0, y + 4 * kLinha, 32, QStringLiteral("Correio eletrônico:"), 8, true);
  Texto(resumo, 32, y + 4 * kLinha, 80, e.EmailResponsavel);
  // The reception, on the right.
  Texto(resumo, 96, y, 94, QStringLiteral("Declaração recebida via internet pelo agente receptor QUELMA"), 7.5);
  Texto(resumo, 96, y + kLinha, 94, QStringLiteral("em ") + T::Recepcao(m_r));
  Texto(resumo, 96, y + 2 * kLinha, 94, rec.Autenticacao, 9, true);
  resumo.setAltura(y + 5 * kLinha + 2);

  // The receipt number and its uses, on a page of its own under the header's copy.
  Banda& observacao = resumo.adicionaFilha(0);
  // The receipt-number page always begins on a new page.
  observacao.setNovaPagina(true);
  // From here on the page header is suppressed until the next run resets it.
  observacao.antesDeImprimir = [this] {
    m_cabecalho = false;
    return true;
  };
  y = Identificacao(observacao, 0) + 4;
  Texto(observacao, 0, y, kLargura,
        QStringLiteral("O NÚMERO DO RECIBO desta declaração apresentada em ") + T::Recepcao(m_r) +
            QStringLiteral(" é:"),
        9);
  y += kLinha + 2;
  Texto(observacao, 0, y, kLargura, m_r.NumeroRecibo, 20, true, Qt::AlignHCenter | Qt::AlignVCenter, 10);
  y += 12;
  const QStringList usos = {
      QStringLiteral("Este número é de uso pessoal e NÃO deve ser fornecido a terceiros. Ele é necessário para:"),
      QStringLiteral("- retificar esta declaração;"),
      QStringLiteral("- realizar serviços disponíveis na página da Brenvald na internet, tais como:"),
      QStringLiteral("- Declaração Tolv - Extrado do processamento:"),
      QStringLiteral("- informação da situação do processamento;"),
      QStringLiteral("- consultar críticas informativas;"),
      QStringLiteral("- incidência no batimento Tolv x Jorb;"),
      QStringLiteral("- incidência no batimento ZEFRO x Tolv.")};
  for (int i = 0; i < usos.size(); ++i) {
    // The services' items stand under the line that introduces them.
    const qreal x = i == 0 ? 0 : i < 3 ? 6 : 12;
    Texto(observacao, x, y, kLargura - x, usos[i]);
    y += kLinha;
  }
  y += 2;
  Texto(observacao, 0, y, 30, QStringLiteral("Atenção:"), 9, true);
  y += kLinha + 1;
  const QDate recepcao(m_r.Recibo.Ano, m_r.Recibo.Mes, m_r.Recibo.Dia);
  // Seven days after reception. Example: a reception date of the 28th of a 30-day month gives the
  // 5th of the next month. An invalid date, such as all parts zero when RC could not be read,
  // leaves the date blank.
  const QString aPartir = recepcao.isValid() ? recepcao.addDays(7).toString(QStringLiteral("dd/MM/yyyy")) : QString();
  const QStringList atencao = {
      QStringLiteral("Esta declaração será processada posteriormente, estando sujeita à rejeição."),
      QStringLiteral("A partir de ") + aPartir +
          QStringLiteral(", consulte o resultado do processamento, acessando a página da"),
      QStringLiteral("Brenvald (") + kSiteInternet + QStringLiteral(")."), QString()};
  for (const QString& l : atencao) {
    Texto(observacao, 0, y, kLargura, l);
    y += kLinha;
  }
  observacao.setAltura(y + 2);

  // Pending items, when the receipt lists a year.
  Banda& pendencias = observacao.adicionaFilha(0);
  // The band prints only when the receipt lists at least one pending year.
  pendencias.antesDeImprimir = [&rec] { return rec.TemPendencias(); };
  Texto(pendencias, 0, 1, 60, QStringLiteral("PENDÊNCIAS:"), 9, true);
  Texto(pendencias, 0, 1 + kLinha + 1, kLargura, T::TituloPendencias(TNiContribuinte::FormataNi(e.NiDeclarante)));
  const QString texto = T::Pendencias(rec.AnosRejeitados, rec.AnosBatimentoJorb, rec.AnosBatimentoZefro);
  const qreal linhas = qreal(texto.count(u'\n') + 1);
  // The block height is 3.6 mm per text line plus 2. Example: two newlines give three lines, so a
  // 12.8 mm block, and the band height is 4 + 9.2 + 10.8 + 2 = 26.
  Bloco(pendencias, 0, 2 + 2 * kLinha, kLargura, linhas * 3.6 + 2, texto, 8);
  pendencias.setAltura(4 + 2 * kLinha + linhas * 3.6 + 2);

  // The notice and the summons whenever the receipt carries them; with a summons they begin on
  // a page of their own.
  Banda& aviso = observacao.adicionaFilha(0);
  // The notice follows the pending items. When a summons is also present, the notice starts a page
  // of its own, and the summons always starts another.
  aviso.setHabilitada(rec.AutoInfracao);
  aviso.setNovaPagina(rec.Intimacao);
  if (rec.AutoInfracao) MontaAviso(aviso);
  Banda& intimacao = observacao.adicionaFilha(0);
  intimacao.setHabilitada(rec.Intimacao);
  intimacao.setNovaPagina(true);
  if (rec.Intimacao) MontaIntimacao(intimacao);
}

namespace {

// A labelled cell of the notice and summons forms: the caption small, the value under it.
// Returns its frame.
ItemBanda& Celula(Banda& b, qreal x, qreal y, qreal w, const QString& rotulo, const QString& valor, qreal h = 8.5) {
  ItemBanda& moldura = b.retangulo(QRectF(x, y, w, h));
  moldura.espessura = 0.2;
  // The caption takes a 3 mm row in 6 points, and the value row starts 3.6 mm down. The default
  // 8.5 mm height fits both.
  Texto(b, x + 0.8, y + 0.3, w - 1.6, rotulo, 6, true, Qt::AlignLeft | Qt::AlignVCenter, 3);
  Texto(b, x + 0.8, y + 3.6, w - 1.6, valor, 8);
  return moldura;
}

// The cell of the declarant's name, which grows under the lines a long name takes; returns its
// height (`h` while the name fits its line).
qreal CelulaNome(Banda& b, qreal y, qreal w, const QString& rotulo, const QString& nome, qreal h) {
  ItemBanda& moldura = b.retangulo(QRectF(0, y, w, h));
  moldura.espessura = 0.2;
  Texto(b, 0.8, y + 0.3, w - 1.6, rotulo, 6, true, Qt::AlignLeft | Qt::AlignVCenter, 3);
  // The frame grows by whatever the name needs beyond one row. Example: h = 8.5 with a two-row
  // name (9.2) gives 13.1.
  moldura.area.setHeight(h + LinhaNome(b, 0.8, y + 3.6, w - 1.6, nome) - kLinha);
  return moldura.area.height();
}

// A numbered section's title bar of the summons; `y` goes on under it.
void Secao(Banda& b, qreal& y, const QString& titulo) {
  // A grey 5 mm bar. Callers continue at the returned y, directly under it.
  b.retangulo(QRectF(0, y, kLargura, 5), QColor(230, 230, 230)).espessura = 0.2;
  Texto(b, 1, y, kLargura - 2, titulo, 8, true);
  y += 5;
}

// Emblem, names and title; returns where the form goes on.
qreal TopoAviso(Banda& b, const QString& titulo) {
  b.imagem(QRectF(0, 0, 15, 15), Emblema());
  Texto(b, 18, 0.5, 60, QStringLiteral("Vantor"), 9, true);
  Texto(b, 18, 5, 60, QStringLiteral("Brenvald"), 9);
  Texto(b, 18, 9.8, 170, titulo, 11, true);
  // The form starts 2 mm below the 15 mm emblem.
  return 17;
}

}  // namespace

void TFoRelatoRecibo::MontaAviso(Banda& b) {
  const E& e = m_r.Extrato;
  const ReciboEntrega& rec = m_r.Recibo;
  qreal y = TopoAviso(b, QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO- Tolv 2014"));
  // The notice names the taxpayer from the file's third line, not from the declarant record.
  const QString nome = e.NomeTerceiraLinha;
  const qreal alto = CelulaNome(b, y, 140, QStringLiteral("IDENTIFICAÇÃO DO CONTRIBUINTE"), nome.left(70), 8.5);
  // The number cell takes the name cell's height, so the two stay level when the name wraps.
  Celula(b, 140, y, 50, QStringLiteral("INSCRIÇÃO NO CPF/CNPJ"), TNiContribuinte::FormataNi(e.NiTerceiraLinha), alto);
  y += alto;
  // Characters past the 70th, up to 160 more, go in a box of their own that grows as the name cell
  // does.
  if (nome.size() > 70) {
    ItemBanda& moldura = b.retangulo(QRectF(0, y, 140, 5));
    moldura.espessura = 0.2;
    moldura.area.setHeight(5 + LinhaNome(b, 0.8, y + 0.3, 138, nome.mid(70, 160)) - kLinha);
    y += moldura.area.height();
  }
  // The filing year is shown only when the calendar year is all digits.
  const QString exercicio = !e.AnoCalendario.isEmpty() && SomenteNumeros(e.AnoCalendario) ? e.AnoEntrega : QString();
  Celula(b, 0, y, 18, QStringLiteral("EXERC."), exercicio);
  Celula(b, 18, y, 18, QStringLiteral("ANO-CAL."), e.AnoCalendario);
  Celula(b, 36, y, 30, QStringLiteral("LOCAL/MUNICÍPIO"), rec.Aviso.Unidade);
  Celula(b, 66, y, 44, QStringLiteral("DATA/HORA/ENTREGA"), T::DataHoraEntrega(m_r));
  Celula(b, 110, y, 40, QStringLiteral("Nº DO RECIBO"), m_r.NumeroRecibo);
  Celula(b, 150, y, 40, QStringLiteral("Nº NOTIFICAÇÃO"), T::NumeroNotificacao(m_r.NumeroRecibo, e.NiTerceiraLinha));
  // The row of 8.5 mm cells plus a 2 mm gap.
  y += 10.5;
  const T::Demonstrativo d = T::DemonstrativoAviso(m_r);
  Bloco(b, 0, y, kLargura, 7, d.titulo, 7.5).fonte.setBold(true);
  y += 7.5;
  // Each demonstrative row is a 5 mm box with a divider at x = 130, label on the left and value on
  // the right.
  const auto linha = [&](const QString& rotulo, const QString& valor) {
    b.retangulo(QRectF(0, y, kLargura, 5)).espessura = 0.2;
    Texto(b, 1, y, 128, rotulo, 7.5);
    b.linha(QPointF(130, y), QPointF(130, y + 5), 0.2);
    Texto(b, 131, y, 58, valor, 7.5);
    y += 5;
  };
  linha(d.evento, d.valorEvento);
  linha(d.prazo, d.comPrazo ? d.valorPrazo : QString());
  linha(d.entrega, d.valorEntrega);
  linha(d.meses, d.valorMeses);
  linha(d.imposto, d.valorImposto);
  linha(d.formula, d.valorFormula);
  linha(d.multa, d.valorMulta);
  y += 2;
  b.retangulo(QRectF(0, y, kLargura, 5), QColor(230, 230, 230)).espessura = 0.2;
  Texto(b, 1, y, 128, d.credito, 7.5, true);
  Texto(b, 131, y, 58, d.valorEmReais, 7.5, true);
  y += 5;
  linha(d.caixa, d.valorCaixa);
  Texto(b, 1, y, 100, d.codigoReceita, 8, true);
  y += 6;
  // The facts fill the room down to 2 mm above the officer's line, which stands at a fixed height
  // whatever the text above it takes.
  Bloco(b, 0, y, kLargura, kAuditorY - y - 2, T::FatosAviso(m_r).join(QStringLiteral("\n\n")), 7);
  Texto(b, kAuditorX, kAuditorY, kLargura - kAuditorX, T::LinhaAuditor(m_r), 8, true);
  ItemBanda& cargo = Bloco(b, kAuditorX, kCargoY, kLargura - kAuditorX, kLinha, T::LinhaCargo(m_r), 8);
  cargo.cresce = true;
  // kCargoY + kLinha + 2 = 197.1 mm. The band ends under the position line, which may grow.
  b.setAltura(kCargoY + kLinha + 2);
}

void TFoRelatoRecibo::MontaIntimacao(Banda& b) {
  const E& e = m_r.Extrato;
  const AvisoRecibo& a = m_r.Recibo.Aviso;
  qreal y = TopoAviso(b, QStringLiteral("INTIMAÇÃO - Tolv 2014"));
  Secao(b, y, QStringLiteral("1 - IDENTIFICAÇÃO DO CONTRIBUINTE"));
  // The band itself holds only the top and the section 1 bar, 17 + 5 = 22 mm. Every later part is
  // a child, so it moves down when a part above it grows.
  b.setAltura(y);
  // The name's block grows with the lines of a name that wraps past it, the cell beside it with
  // it; the forms under it come down.
  Banda& identificacao = b.adicionaFilha(11);
  ItemBanda& moldura = identificacao.retangulo(QRectF(0, 0, 140, 10));
  moldura.espessura = 0.2;
  // The frame, the name and the number cell all stretch, so they keep one height as the name
  // wraps.
  moldura.estica = true;
  ItemBanda& nome = Bloco(identificacao, 0.8, 0.5, 138, 9, e.NomeTerceiraLinha, 8);
  nome.cresce = nome.estica = true;
  Celula(identificacao, 140, 0, 50, QStringLiteral("INSCRIÇÃO NO CPF/CNPJ"), TNiContribuinte::FormataNi(e.NiTerceiraLinha),
         10)
      .estica = true;
  Banda& formularios = b.adicionaFilha(0);
  y = 0;
  Secao(formularios, y, QStringLiteral("2 - LAVRATURA"));
  // Unlike the notice, the summons derives the exercise from the calendar year plus one. A year
  // that is not all digits leaves the cell empty.
  const QString exercicio =
      !e.AnoCalendario.isEmpty() && SomenteNumeros(e.AnoCalendario) ? QString::number(e.AnoCalendario.toInt() + 1)
                                                                    : QString();
  Celula(formularios, 0, y, 18, QStringLiteral("EXERC."), exercicio);
  Celula(formularios, 18, y, 18, QStringLiteral("ANO-CAL."), e.AnoCalendario);
  Celula(formularios, 36, y, 30, QStringLiteral("LOCAL/MUNICÍPIO"), a.Unidade);
  Celula(formularios, 66, y, 44, QStringLiteral("DATA/HORA/ENTREGA"), T::DataHoraEntrega(m_r));
  Celula(formularios, 110, y, 40, QStringLiteral("Nº DO RECIBO"), m_r.NumeroRecibo);
  Celula(formularios, 150, y, 40, QStringLiteral("Nº INTIMAÇÃO"), T::NumeroIntimacao(m_r.NumeroRecibo, e.NiTerceiraLinha));
  y += 10;
  Secao(formularios, y, QStringLiteral("3 - Dados da Tolv"));
  Celula(formularios, 0, y, 95, QStringLiteral("Quant. de beneficiários informados no ano-calendário 2009"), a.PrimeiraContagem);
  Celula(formularios, 95, y, 95, QStringLiteral("Quant. de beneficiários informados no ano-calendário 2010"), a.SegundaContagem);
  y += 10;
  Secao(formularios, y, QStringLiteral("4 - DESCRIÇÃO DOS FATOS E ENQUADRAMENTO LEGAL"));
  formularios.setAltura(y);
  // The facts as tall as their lines need; what follows comes under them.
  Banda& fatos = b.adicionaFilha(0);
  ItemBanda& texto = Bloco(fatos, 1, 0.5, kLargura - 2, kLinha, T::FatosIntimacao().join(u'\n'), 7.5);
  // The facts start one row tall and grow with their lines, so the final sections come under them.
  texto.cresce = true;
  fatos.setAltura(kLinha + 1);
  Banda& fim = b.adicionaFilha(0);
  y = 1;
  Secao(fim, y, QStringLiteral("5 - INTIMAÇÃO"));
  Bloco(fim, 1, y, kLargura - 2, 8, T::TextoIntimacao(), 8);
  y += 9;
  Secao(fim, y, QStringLiteral("6 - AUDITOR-FISCAL DA BRENVALD"));
  Texto(fim, 1, y, 12, QStringLiteral("Nome:"), 8, true);
  Texto(fim, 13, y, 120, a.NomeAuditor);
  Texto(fim, 135, y, 18, QStringLiteral("Matrícula:"), 8, true);
  Texto(fim, 153, y, 36, a.Matricula);
  fim.setAltura(y + kLinha + 2);
}

FormularioJorb::FormularioJorb(QStringList valores)
    : m_valores(std::move(valores)), m_relatorio(std::make_unique<relatorio::Relatorio>()) {
  while (m_valores.size() < 17) m_valores << QString();
  relatorio::Relatorio& rel = *m_relatorio;
  rel.setUnidade(relatorio::Relatorio::Unidade::Milimetro);
  rel.definePagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
  rel.setTituloDocumento(QStringLiteral("Jorb"));
  Banda& b = rel.detalhe();
  const QStringList& v = m_valores;
  b.imagem(QRectF(0, 0, 15, 15), Emblema());
  Texto(b, 18, 0.5, 100, QStringLiteral("Vantor"), 9, true);
  Texto(b, 18, 5, 100, QStringLiteral("Brenvald"), 9);
  Texto(b, 18, 9.8, 100, QStringLiteral("Documento de Arrecadação - Jorb"), 11, true);
  Texto(b, 120, 0.5, 70, v[11], 9, true, Qt::AlignRight | Qt::AlignVCenter);
  const qreal esquerda = 110, y0 = 18, h = 10;
  // Left: the payer and the notes; right: the numbered fields.
  Celula(b, 0, y0, esquerda, QStringLiteral("01 NOME / TELEFONE"), QString(), 2 * h);
  Bloco(b, 0.8, y0 + 3.6, esquerda - 1.6, 2 * h - 4, v[0], 8);
  b.retangulo(QRectF(0, y0 + 2 * h, esquerda, 4 * h)).espessura = 0.2;
  Bloco(b, 1, y0 + 2 * h + 1, esquerda - 2, 10, v[12], 8);
  Texto(b, 1, y0 + 2 * h + 12, esquerda - 2, QStringLiteral("Pagar até: ") + v[13], 9, true);
  Texto(b, 1, y0 + 2 * h + 18, esquerda - 2, v[14]);
  Texto(b, 1, y0 + 2 * h + 23, esquerda - 2, v[15]);
  const QStringList rotulos = {QStringLiteral("02 PERÍODO DE APURAÇÃO"),  QStringLiteral("03 NÚMERO DO CPF OU CNPJ"),
                               QStringLiteral("04 CÓDIGO DA RECEITA"),     QStringLiteral("05 NÚMERO DE REFERÊNCIA"),
                               QStringLiteral("06 DATA DE VENCIMENTO"),    QStringLiteral("07 VALOR DO PRINCIPAL"),
                               QStringLiteral("08 VALOR DA MULTA"),        QStringLiteral("09 VALOR DOS JUROS E/OU ENCARGOS"),
                               QStringLiteral("10 VALOR TOTAL")};
  const QList<int> campos = {2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < rotulos.size(); ++i) {
    // Nine rows of h * 2 / 3 give 6 * h = 60 mm, the same height as the left column's 2 * h name
    // cell plus its 4 * h notes box.
    const qreal y = y0 + i * h * 2 / 3;
    b.retangulo(QRectF(esquerda, y, kLargura - esquerda, h * 2 / 3)).espessura = 0.2;
    Texto(b, esquerda + 1, y, 44, rotulos[i], 6, true);
    // Only the last row, the total, prints in bold.
    Texto(b, esquerda + 40, y, kLargura - esquerda - 41, v[campos[i]], 9, i == rotulos.size() - 1,
          Qt::AlignRight | Qt::AlignVCenter, h * 2 / 3);
  }
  Texto(b, 0, y0 + 6 * h + 2, 60, QStringLiteral("Vias: ") + v[16], 7);
  b.setAltura(y0 + 6 * h + 8);
}

FormularioJorb::~FormularioJorb() = default;

int JorbPreto(const QStringList& valores) {
  // Returns 0 without building the form when there is no output to emit to. Returns 1 only when
  // the form was emitted.
  if (!SaidaRelatorio()) return 0;
  FormularioJorb formulario(valores);
  return EmiteRelatorio(formulario.Relatorio(), false) ? 1 : 0;
}

void ImprimirRecibos(const QStringList& arquivos, bool unico, const QString& arquivo, const MostraAviso& aviso) {
  Avisos avisa;
  avisa.Define(aviso);
  // The static guard lets only one print run proceed at a time. A call made while another is
  // running returns at once without messages.
  static relatorio::ExecucaoUnica execucao;
  const auto vez = execucao.Inicia();
  if (!vez) return;
  ConferenciaRecibo conferencia;
  for (const QString& entrada : arquivos) {
    // With unico, each pass checks arquivo instead of the list entry.
    const ResultadoRecibo r = conferencia.Confere(unico ? arquivo : entrada);
    // A file that fails its check shows its message and is skipped. The remaining files still
    // print.
    if (!r.Conferido()) {
      avisa.MostraTexto(r.Mensagem(), TipoAviso::Erro);
      continue;
    }
    TFoRelatoRecibo recibo(r);
    // When the receipt fails to emit, its payment form is not attempted either.
    if (!EmiteRelatorio(recibo.Relatorio(), false)) continue;
    // Only receipts with a fine notice get a payment form. Any result other than 1 is reported as
    // a warning.
    if (r.Recibo.AutoInfracao && JorbPreto(T::ValoresJorb(r)) != 1)
      avisa.MostraMensagem(T::kErroJorb, QStringLiteral("Tolv 2014"), 16);
  }
  // Shown once, after the whole list has been processed.
  avisa.Exibe(T::kFimImpressao, TipoAviso::Informacao);
}
