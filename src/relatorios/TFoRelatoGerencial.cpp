#include "relatorios/TFoRelatoGerencial.h"

#include <QMap>

#include <algorithm>
#include <memory>

#include "nucleo/ConexaoDeclaracaoPropria.h"
#include "nucleo/Erros.h"
#include "nucleo/Ni.h"
#include "nucleo/TColecao.h"
#include "nucleo/TColecaoTolv.h"
#include "nucleo/TResumo.h"
#include "nucleo/TTolv.h"
#include "nucleo/Valor.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Pastas.h"
#include "relatorios/SaidaRelatorio.h"
#include "relatorios/SomasRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using namespace SomasRelatorio;
namespace B = BlocosRelatorio;
namespace T = TextosRelatorio;

namespace {

int64_t Conta(bd::Transacao& t, const QString& sql) {
  bd::Consulta c(t, sql);
  c.abre();
  return c.eof() || c.campo(1).nulo() ? 0 : c.campo(1).inteiro64();
}

QString Q(TMonetario& m) { return m.GetValorMonetario().formata(2, true); }
QString Q(Valor v) { return v.formata(2, true); }

// Clears a band rebuilt for each declaration.
void Limpa(Banda& banda) {
  banda.itens().clear();
  banda.setAltura(0);
}

}  // namespace

TFoRelatoGerencial::TFoRelatoGerencial(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoGerencial"), QStringLiteral("Relatório gerencial"),
                                    QPageLayout::Portrait, false, false, false}) {}

void TFoRelatoGerencial::ImprimirRelatorioGerencial(TColecaoTolv& indice, bool visualiza, const MostraAviso& aviso) {
  const TTolv nenhuma;
  ExecutaRelatorio<TFoRelatoGerencial>(aviso, nenhuma, indice, visualiza);
}

bool TFoRelatoGerencial::LeDeclaracao(const QString& chave, Bloco& b) {
  b = Bloco();
  TErros erros(false);
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.SetTolvDK(chave);
  if (!Indice().LeTolv(tolv)) return false;
  const QString caminho = Pastas::dados() + u'/' + tolv.GetArquivo();
  try {
    ConexaoDeclaracaoPropria conexao(tolv.GetArquivo());
    bd::Transacao t(conexao.Conexao(), bd::OpcoesTransacao::retratoLeitura());
    TResumo& resumo = tolv.GetResumoGeral();
    resumo.Calcula(conexao.Conexao());

    const int tipoNi = tolv.GetContribuinte().GetTipo();
    b.pessoa = tipoNi == kNiCpf;
    // The RRA rows by kind: counts and the year's sums.
    int64_t rraDeclarante = 0, rraJustica = 0;
    Valor rendime, retido, molestia, deducoes, custas;
    {
      bd::Consulta rra(t, QStringLiteral("SELECT IN_TIPO_RRA, COUNT(*), SUM(%1), SUM(%2), SUM(%3), SUM(%4 + %5), "
                                         "SUM(%6) FROM RRA_ITEM GROUP BY IN_TIPO_RRA ORDER BY IN_TIPO_RRA")
                              .arg(Ano(QStringLiteral("VL_RENDIME"), 12), Ano(QStringLiteral("VL_RETIDO"), 12),
                                   Ano(QStringLiteral("VL_MOLESTIA"), 12), Ano(QStringLiteral("VL_DEDUCAO_PO"), 12),
                                   Ano(QStringLiteral("VL_DEDUCAO_PA"), 12), Ano(QStringLiteral("VL_CUSTAS"), 12)));
      for (rra.abre(); !rra.eof(); rra.proximo()) {
        const QString tipo = rra.campo(1).texto();
        if (tipo == QLatin1String("1")) rraDeclarante = rra.campo(2).inteiro64();
        if (tipo == QLatin1String("2")) rraJustica = rra.campo(2).inteiro64();
        auto v = [&](int i) { return Valor::deDezMilesimos(rra.campo(i).nulo() ? 0 : rra.campo(i).dezMilesimos()); };
        rendime += v(3);
        retido += v(4);
        molestia += v(5);
        deducoes += v(6);
        custas += v(7);
      }
    }
    const int64_t linhasDeclarante =
        Conta(t, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_FONTE_DK = 1"));
    const int64_t fundos =
        tolv.GetInAdmFC() ? Conta(t, QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = 0")) : 0;
    const int64_t linhasFundos = Conta(t, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS DI JOIN FONTES FO ON "
                                                         "FO.FONTE_DK = DI.E_FONTE_DK WHERE FO.FONTE_DK > 1 AND FO.IN_TIPO = 0"));
    int64_t processos[3] = {0, 0, 0}, linhasProcessos[3] = {0, 0, 0};
    {
      bd::Consulta p(t, QStringLiteral("SELECT FO.TIPO_PROCESSO, COUNT(*), (SELECT COUNT(*) FROM TOLV_ITENS DI "
                                       "WHERE DI.E_FONTE_DK IN (SELECT F2.FONTE_DK FROM FONTES F2 WHERE F2.FONTE_DK > 1 "
                                       "AND F2.TIPO_PROCESSO = FO.TIPO_PROCESSO)) FROM FONTES FO "
                                       "WHERE FO.FONTE_DK > 1 AND FO.TIPO_PROCESSO > '0' GROUP BY FO.TIPO_PROCESSO"));
      for (p.abre(); !p.eof(); p.proximo()) {
        const int k = p.campo(1).texto().toInt();
        if (k < 1 || k > 3) continue;
        processos[k - 1] = p.campo(2).inteiro64();
        linhasProcessos[k - 1] = p.campo(3).inteiro64();
      }
    }
    const bool remessa = tolv.GetInRemessa() != 0;
    const int64_t pagamentos = Conta(t, QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA"));
    const int64_t beneficiariosExterior = remessa ? Conta(t, QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")) : 0;
    QMap<QString, bool> codigos;
    {
      bd::Consulta c(t, QStringLiteral("SELECT DISTINCT TRIB_TRIBU FROM TOLV_ITENS UNION "
                                       "SELECT DISTINCT CAST(TVRE_CD_RETENCAO AS VARCHAR(4)) FROM TB_VALOR_REMESSA"));
      for (c.abre(); !c.eof(); c.proximo())
        if (!c.campo(1).nulo() && !c.campo(1).texto().trimmed().isEmpty()) codigos.insert(c.campo(1).texto().trimmed(), true);
    }
    if (rraDeclarante + rraJustica > 0) codigos.insert(QStringLiteral("1889"), true);
    t.commit();

    // The declarant.
    QString tituloSituacao = b.pessoa ? QStringLiteral("Encerramento de espólio/saída definitiva do país:")
                                      : QStringLiteral("Extinção:");
    if (tolv.GetSituacaoEspecial() && b.pessoa) {
      if (tolv.GetTipoEvento() == 1) tituloSituacao = QStringLiteral("Encerramento de espólio:");
      if (tolv.GetTipoEvento() == 2) tituloSituacao = QStringLiteral("Saída definitiva do país:");
    }
    const T::Responsavel resp = T::DoResponsavel(tolv.GetResponsavel());
    const QDateTime gravacao = tolv.GetDataGeracao();
    QString dataGravacao;
    if (gravacao.isValid() && gravacao.date().year() > 1900)
      dataGravacao = gravacao.time() == QTime(0, 0) ? gravacao.toString(QStringLiteral("dd/MM/yyyy"))
                                                     : gravacao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    b.declarante = {{T::TituloNumero(tipoNi, true), tolv.GetContribuinte().GetNiFormatado()},
                    {T::TituloNome(tipoNi, true), tolv.GetContribuinte().GetNome().GetValor()},
                    {QStringLiteral("Ano-calendário:"), tolv.GetAnoCalendario()},
                    {QStringLiteral("Tipo:"), tolv.GetTipoDeclaracao() == QLatin1String("R")
                                                  ? QStringLiteral("Retificadora")
                                                  : QStringLiteral("Original")},
                    {tituloSituacao, tolv.GetSituacaoEspecial() ? QStringLiteral("Sim") : QStringLiteral("Não")}};
    if (!b.pessoa)
      b.declarante.push_back({QStringLiteral("CPF do responsável perante CNPJ:"), tolv.GetRespCnpj().GetNiFormatado()});
    b.declarante.push_back({QStringLiteral("Responsável pelo preenchimento:"),
                            resp.cpf.isEmpty() ? QString() : resp.cpf + QStringLiteral(" - ") + resp.nome});
    b.declarante.push_back({QStringLiteral("Data de gravação:"), dataGravacao});

    // The quantities table.
    b.quantidades.push_back({QStringLiteral("Declarante"), QString(), QString(), true});
    b.quantidades.push_back({QStringLiteral("Beneficiários"), QString(), Quantidade(linhasDeclarante)});
    b.quantidades.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(), Quantidade(rraDeclarante)});
    if (!b.pessoa) {
      b.quantidades.push_back({QStringLiteral("Fundos ou clubes de investimento"), Quantidade(fundos), Quantidade(linhasFundos)});
      b.quantidades.push_back({QStringLiteral("Justiça"), QString(), QString(), true});
      const char* const kJustica[] = {"Federal", "Trabalho", "Estadual/Distrito Federal"};
      for (int k = 0; k < 3; ++k)
        b.quantidades.push_back({QString::fromUtf8(kJustica[k]), Quantidade(processos[k]), Quantidade(linhasProcessos[k])});
      b.quantidades.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(),
                               Quantidade(tolv.GetInAdvogado() ? rraJustica : 0)});
    }
    b.quantidades.push_back({QStringLiteral("Pagamento a residentes ou domiciliados no exterior"), Quantidade(pagamentos),
                             Quantidade(beneficiariosExterior)});
    const bool saude = tolv.GetInPlanoSaude() != 0;
    b.quantidades.push_back(
        {QStringLiteral("Plano privado de assistência a saúde"),
         Quantidade(saude ? resumo.GetQtdeOperadoras().GetValorMonetario().dezMilesimos() / Valor::kEscala : 0),
         Quantidade(saude ? (resumo.GetQtdeTitulares().GetValorMonetario().dezMilesimos() +
                             resumo.GetQtdeDependentes().GetValorMonetario().dezMilesimos()) /
                                Valor::kEscala
                          : 0) +
             QStringLiteral(" (titulares/dependentes)")});

    // The amounts.
    b.totais = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetTotRend().GetValorMonetario() + rendime)},
                {QStringLiteral("Deduções:"), Q(resumo.GetTotDed().GetValorMonetario() + deducoes)},
                {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetTotIrrf().GetValorMonetario() + retido)},
                {QStringLiteral("Rendimentos isentos:"), Q(resumo.GetIsentos().GetValorMonetario() + molestia)},
                {QStringLiteral("Despesa com ação judicial"), Q(custas)}};
    b.suspensos = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetTotRendSubjud())},
                   {QStringLiteral("Deduções:"), Q(resumo.GetTotDedSubjud())},
                   {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetTotIrrfSubjud())},
                   {QStringLiteral("Depósito judicial:"), Q(resumo.GetTotDepSubjud())}};
    b.compensacao = {{QStringLiteral("Ano-calendário:"), Q(resumo.GetTotAnoAtu())},
                     {QStringLiteral("Anos anteriores:"), Q(resumo.GetTotAnoAnt())}};
    b.temExterior = remessa;
    b.exterior = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetRemessa())},
                  {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetRetidoRemessa())}};
    b.temSaude = saude;
    b.saude = {{QStringLiteral("Valor pago:"),
                Q(resumo.GetValorTitulares().GetValorMonetario() + resumo.GetValorDependentes().GetValorMonetario())}};
    for (auto it = codigos.keyBegin(); it != codigos.keyEnd(); ++it) b.codigos += *it + u' ';
    return true;
  } catch (const bd::ErroBanco& e) {
    Avisa().Exibe(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") + caminho +
                      QStringLiteral(". Mensagem retornada: ") + e.mensagem(),
                  TipoAviso::Erro);
    return false;
  }
}

void TFoRelatoGerencial::Monta() {
  m_chaves.clear();
  {
    bd::Transacao t(*TColecao::GetBancoIndice(), bd::OpcoesTransacao::retratoLeitura());
    bd::Consulta c(t, QStringLiteral("SELECT TOLV_DK FROM TOLVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    for (c.abre(); !c.eof(); c.proximo()) m_chaves << c.campo(1).texto();
    t.commit();
  }
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // QRBCabecPagina: the logo and the title.
  Banda& cabecalho = rel.cabecalhoPagina();
  const QImage logo = SaidaRelatorio() ? SaidaRelatorio()->Logo() : QImage();
  if (!logo.isNull() && logo.height() > 0) cabecalho.imagem(QRectF(0, 0, 40.0 * logo.width() / logo.height(), 40), logo);
  cabecalho.setFonte(FonteRelatorio(14, true));
  cabecalho.texto(QRectF(0, 0, largura, 40), GetModelo().titulo, Qt::AlignCenter);
  cabecalho.linha(QPointF(0, 44), QPointF(largura, 44));
  cabecalho.setAltura(50);
  B::RodapeDecimoTerceiro(MontaRodape(false), largura, [] { return true; });

  // A declaration that cannot be read ends the report there, its pages kept: the user is told
  // which file failed and prints again once it is mended.
  rel.proximoRegistro = [this] {
    if (m_proxima >= m_chaves.size()) return false;
    if (LeDeclaracao(m_chaves[m_proxima++], m_atual)) return true;
    m_proxima = int(m_chaves.size());
    return false;
  };
  rel.setImprimeSeVazio(false);
  // QRBand1: the declarant and the quantities. The declarant's number, then its name in a band
  // of its own that grows with the name's lines, then the rest of the block below it.
  const qreal kTitulo = 290;
  Banda& declaracao = rel.detalhe();
  declaracao.antesDeImprimir = [this, &declaracao, largura, kTitulo] {
    Limpa(declaracao);
    const B::Par& numero = m_atual.declarante.front();
    declaracao.setFonte(FonteRelatorio(8, true));
    declaracao.texto(QRectF(0, 4, kTitulo, B::kLinha), numero.first);
    declaracao.setFonte(FonteRelatorio(8));
    declaracao.texto(QRectF(kTitulo, 4, largura - kTitulo, B::kLinha), numero.second);
    declaracao.setAltura(4 + B::kLinha);
    return true;
  };
  Banda& nome = declaracao.adicionaFilha(B::kLinha);
  nome.setFonte(FonteRelatorio(8, true));
  nome.campo(QRectF(0, 0, kTitulo, B::kLinha), [this] { return m_atual.declarante[1].first; },
             Qt::AlignLeft | Qt::AlignTop);
  nome.setFonte(FonteRelatorio(8));
  relatorio::ItemBanda& valorNome = nome.campo(QRectF(kTitulo, 0, largura - kTitulo, B::kLinha),
                                              [this] { return m_atual.declarante[1].second; },
                                              Qt::AlignLeft | Qt::AlignTop);
  valorNome.quebraLinha = valorNome.cresce = true;
  Banda& dados = declaracao.adicionaFilha(0);
  dados.antesDeImprimir = [this, &dados, largura, kTitulo] {
    Limpa(dados);
    qreal y = 0;
    for (size_t i = 2; i < m_atual.declarante.size(); ++i) {
      const B::Par& par = m_atual.declarante[i];
      dados.setFonte(FonteRelatorio(8, true));
      dados.texto(QRectF(0, y, kTitulo, B::kLinha), par.first);
      dados.setFonte(FonteRelatorio(8));
      relatorio::ItemBanda& v = dados.texto(QRectF(kTitulo, y, largura - kTitulo, B::kLinha), par.second);
      v.quebraLinha = true;
      y += B::kLinha;
    }
    Banda tabela(Banda::Tipo::Filha, 0);
    B::TabelaQuantidades(tabela, largura, m_atual.quantidades);
    for (relatorio::ItemBanda item : tabela.itens()) {
      item.area.translate(0, y);
      dados.itens().push_back(item);
    }
    dados.setAltura(y + tabela.altura());
    return true;
  };
  // qrchldbndChildBand1 to 5: each block on its own condition, one under the other.
  auto filha = [&](std::function<void(Banda&)> monta) -> Banda& {
    Banda& b = declaracao.adicionaFilha(0);
    b.antesDeImprimir = [&b, monta] {
      Limpa(b);
      monta(b);
      return b.altura() > 0;
    };
    return b;
  };
  // The "R$" of the declaration's amounts in one column: before the widest amount of the block.
  auto coluna = [this, largura](Banda& b, qreal x, qreal y, const QString& titulo, const std::vector<B::Par>& pares) {
    qreal maisLarga = 0;
    for (const auto* lista : {&m_atual.totais, &m_atual.suspensos, &m_atual.compensacao, &m_atual.exterior, &m_atual.saude})
      for (const B::Par& par : *lista) maisLarga = std::max(maisLarga, B::LarguraTexto(FonteRelatorio(8), par.second));
    return B::Coluna(b, x, y, largura / 2 - 10, titulo, pares, true, maisLarga);
  };
  filha([this, coluna, largura](Banda& b) {
    const qreal h = std::max(coluna(b, 0, 4, QStringLiteral("Totais"), m_atual.totais),
                             coluna(b, largura / 2, 4, QStringLiteral("Tributação com exigibilidade suspensa"),
                                    m_atual.suspensos));
    b.setAltura(h + 8);
  });
  filha([this, coluna](Banda& b) {
    b.setAltura(coluna(b, 0, 2, QStringLiteral("Compensação de imposto por decisão judicial"), m_atual.compensacao) + 4);
  });
  filha([this, coluna](Banda& b) {
    if (m_atual.temExterior)
      b.setAltura(
          coluna(b, 0, 2, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), m_atual.exterior) + 4);
  });
  filha([this, coluna](Banda& b) {
    if (m_atual.temSaude) b.setAltura(coluna(b, 0, 2, QStringLiteral("Operadoras - Plano de saúde"), m_atual.saude) + 4);
  });
  // The codes, always.
  filha([this, largura](Banda& b) {
    B::Titulo(b, largura, QStringLiteral("Códigos de receita"));
    b.setFonte(FonteRelatorio(8));
    relatorio::ItemBanda& c = b.texto(QRectF(0, 22, largura, B::kLinha), m_atual.codigos, Qt::AlignLeft | Qt::AlignTop);
    c.quebraLinha = c.cresce = true;
    b.setAltura(22 + B::kLinha + 2);
  });
  // The rule that ends the declaration's block, under however many lines the codes took.
  Banda& fim = declaracao.adicionaFilha(6);
  fim.linha(QPointF(0, 2), QPointF(largura, 2));
}

void TFoRelatoGerencial::Reinicia() { m_proxima = 0; }
