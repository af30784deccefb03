/*
 * Builds the management report's block for one declaration. Its index entry is read by key, its
 * own database is opened, the summary is computed there, and a read-only snapshot supplies the
 * counts and sums the summary lacks. Those gather into Contagens, from which Declarante,
 * Quantidades and Valores fill the block's identity, quantity and value rows. Summary amounts and
 * the database's accumulated-income sums are added with Valor::somaVerificada before formatting. A
 * failure to connect or to read becomes a message in falha and a cleared block, while anything
 * thrown while reading first goes through RelancaSomaExcedida with the declaration named.
 */
#include "relatorios/LeituraRelatoGerencial.h"

#include <QDateTime>
#include <QMap>

#include <cstdint>
#include <memory>

#include "nucleo/colecoes/ConexaoDeclaracaoPropria.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Ni.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "relatorios/ValorColuna.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "relatorios/SomasRelatorio.h"
#include "relatorios/TextosRelatorio.h"

using namespace SomasRelatorio;
namespace T = TextosRelatorio;

namespace {

// Reads the first field of the first row (fields count from 1), giving 0 when there is no row or
// the field is null.
int64_t Conta(bd::Transacao& t, const QString& sql) {
  bd::Consulta c(t, sql);
  c.abre();
  return c.eof() || c.campo(1).nulo() ? 0 : c.campo(1).inteiro64();
}

QString Q(TMonetario& m) { return m.GetValorMonetario().formata(2, true); }
QString Q(Valor v) { return v.formata(2, true); }
// Adds the database's own sum to a summary amount before formatting, so both sources show as one
// total.
QString Q(TMonetario& m, Valor v) { return Q(Valor::somaVerificada(m.GetValorMonetario(), v)); }

// What the declaration's database counts and sums beyond its summary.
struct Contagens {
  // Counts the accumulated-income rows of kinds 1 and 2 only, while the five sums beside them take
  // rows of every kind.
  int64_t rraDeclarante = 0, rraJustica = 0;
  Valor rendime, retido, molestia, deducoes, custas;
  int64_t linhasDeclarante = 0, fundos = 0, linhasFundos = 0;
  // Indexed by process kind minus one, for kinds 1 to 3.
  int64_t processos[3] = {0, 0, 0}, linhasProcessos[3] = {0, 0, 0};
  int64_t pagamentos = 0, beneficiariosExterior = 0;
  // Used as a sorted set of codes: only the keys matter, duplicates collapse, and the codes list
  // in key order.
  QMap<QString, bool> codigos;
};

// The RRA rows by kind: counts and the year's sums.
void LeRra(bd::Transacao& t, Contagens& c) {
  // Gives one row per kind; the deductions column adds the DEDUCAO_PO and DEDUCAO_PA terms, and
  // each other sum covers a single column.
  bd::Consulta rra(t, QStringLiteral("SELECT IN_TIPO_RRA, COUNT(*), SUM(%1), SUM(%2), SUM(%3), SUM(%4 + %5), "
                                     "SUM(%6) FROM RRA_ITEM GROUP BY IN_TIPO_RRA ORDER BY IN_TIPO_RRA")
                          .arg(Ano(QStringLiteral("VL_RENDIME"), 12), Ano(QStringLiteral("VL_RETIDO"), 12),
                               Ano(QStringLiteral("VL_MOLESTIA"), 12), Ano(QStringLiteral("VL_DEDUCAO_PO"), 12),
                               Ano(QStringLiteral("VL_DEDUCAO_PA"), 12), Ano(QStringLiteral("VL_CUSTAS"), 12)));
  for (rra.abre(); !rra.eof(); rra.proximo()) {
    const QString tipo = rra.campo(1).texto();
    if (tipo == QLatin1String("1")) c.rraDeclarante = rra.campo(2).inteiro64();
    if (tipo == QLatin1String("2")) c.rraJustica = rra.campo(2).inteiro64();
    // The sums of every kind accumulate through somaVerificada, even though only kinds 1 and 2 are
    // counted.
    auto v = [&](int i) { return ValorColuna(rra.campo(i)); };
    c.rendime = Valor::somaVerificada(c.rendime, v(3));
    c.retido = Valor::somaVerificada(c.retido, v(4));
    c.molestia = Valor::somaVerificada(c.molestia, v(5));
    c.deducoes = Valor::somaVerificada(c.deducoes, v(6));
    c.custas = Valor::somaVerificada(c.custas, v(7));
  }
}

Contagens LeContagens(bd::Transacao& t, const TTolv& tolv) {
  Contagens c;
  LeRra(t, c);
  c.linhasDeclarante = Conta(t, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_FONTE_DK = 1"));
  // Funds are counted only when GetInAdmFC is set, but their lines are counted either way.
  c.fundos =
      tolv.GetInAdmFC() ? Conta(t, QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = 0")) : 0;
  c.linhasFundos = Conta(t, QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS DI JOIN FONTES FO ON "
                                           "FO.FONTE_DK = DI.E_FONTE_DK WHERE FO.FONTE_DK > 1 AND FO.IN_TIPO = 0"));
  {
    // For each process kind above '0', counts the sources of that kind and, through the correlated
    // subquery, the lines belonging to any source of the same kind.
    bd::Consulta p(t, QStringLiteral("SELECT FO.TIPO_PROCESSO, COUNT(*), (SELECT COUNT(*) FROM TOLV_ITENS DI "
                                     "WHERE DI.E_FONTE_DK IN (SELECT F2.FONTE_DK FROM FONTES F2 WHERE F2.FONTE_DK > 1 "
                                     "AND F2.TIPO_PROCESSO = FO.TIPO_PROCESSO)) FROM FONTES FO "
                                     "WHERE FO.FONTE_DK > 1 AND FO.TIPO_PROCESSO > '0' GROUP BY FO.TIPO_PROCESSO"));
    for (p.abre(); !p.eof(); p.proximo()) {
      const int k = p.campo(1).texto().toInt();
      // Kinds outside 1 to 3 are skipped, so they cannot index past the arrays.
      if (k < 1 || k > 3) continue;
      c.processos[k - 1] = p.campo(2).inteiro64();
      c.linhasProcessos[k - 1] = p.campo(3).inteiro64();
    }
  }
  c.pagamentos = Conta(t, QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA"));
  // Payees abroad are counted only when GetInRemessa is set, while payments are counted
  // regardless.
  c.beneficiariosExterior = tolv.GetInRemessa() != 0 ? Conta(t, QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")) : 0;
  {
    // Takes the codes from the lines and from the payments abroad, with the numeric retention code
    // cast to text so both sides of the union are texts.
    bd::Consulta cod(t, QStringLiteral("SELECT DISTINCT TRIB_TRIBU FROM TOLV_ITENS UNION "
                                       "SELECT DISTINCT CAST(TVRE_CD_RETENCAO AS VARCHAR(4)) FROM TB_VALOR_REMESSA"));
    for (cod.abre(); !cod.eof(); cod.proximo())
      if (!cod.campo(1).nulo() && !cod.campo(1).texto().trimmed().isEmpty())
        c.codigos.insert(cod.campo(1).texto().trimmed(), true);
  }
  // Any accumulated-income row of kind 1 or 2 adds the code "1889" to the list; rows of other
  // kinds do not.
  if (c.rraDeclarante + c.rraJustica > 0) c.codigos.insert(QStringLiteral("1889"), true);
  return c;
}

std::vector<BlocosRelatorio::Par> Declarante(TTolv& tolv, bool pessoa, bool apostrofoViraBranco) {
  const int tipoNi = tolv.GetContribuinte().GetTipo();
  QString tituloSituacao = pessoa ? QStringLiteral("Encerramento de espólio/saída definitiva do país:")
                                  : QStringLiteral("Extinção:");
  // For a person in a special situation, event types 1 and 2 narrow the title; any other type
  // keeps the joint title.
  if (tolv.GetSituacaoEspecial() && pessoa) {
    if (tolv.GetTipoEvento() == 1) tituloSituacao = QStringLiteral("Encerramento de espólio:");
    if (tolv.GetTipoEvento() == 2) tituloSituacao = QStringLiteral("Saída definitiva do país:");
  }
  const T::Responsavel resp = T::DoResponsavel(tolv.GetResponsavel(), apostrofoViraBranco);
  const QDateTime gravacao = tolv.GetDataGeracao();
  QString dataGravacao;
  // An invalid date, or one in year 1900 or earlier, leaves the recording date blank. A time of
  // exactly midnight prints the date alone, without the time.
  if (gravacao.isValid() && gravacao.date().year() > 1900)
    dataGravacao = gravacao.time() == QTime(0, 0) ? gravacao.toString(QStringLiteral("dd/MM/yyyy"))
                                                   : gravacao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  std::vector<BlocosRelatorio::Par> d = {
      {T::TituloNumero(tipoNi, true), tolv.GetContribuinte().GetNiFormatado()},
      {T::TituloNome(tipoNi, true), tolv.GetContribuinte().GetNome().GetValor()},
      {QStringLiteral("Ano-calendário:"), tolv.GetAnoCalendario()},
      {QStringLiteral("Tipo:"), tolv.GetTipoDeclaracao() == QLatin1String("R") ? QStringLiteral("Retificadora")
                                                                                : QStringLiteral("Original")},
      {tituloSituacao, tolv.GetSituacaoEspecial() ? QStringLiteral("Sim") : QStringLiteral("Não")}};
  // Only a company's block carries the CPF of its responsible person.
  if (!pessoa) d.push_back({QStringLiteral("CPF do responsável perante CNPJ:"), tolv.GetRespCnpj().GetNiFormatado()});
  // A responsible person without a CPF leaves the row blank rather than printing a lone separator.
  d.push_back({QStringLiteral("Responsável pelo preenchimento:"),
               resp.cpf.isEmpty() ? QString() : resp.cpf + QStringLiteral(" - ") + resp.nome});
  d.push_back({QStringLiteral("Data de gravação:"), dataGravacao});
  return d;
}

std::vector<BlocosRelatorio::Quantidade> Quantidades(TTolv& tolv, const Contagens& c, bool pessoa) {
  TResumo& resumo = tolv.GetResumoGeral();
  std::vector<BlocosRelatorio::Quantidade> q;
  q.push_back({QStringLiteral("Declarante"), QString(), QString(), true});
  q.push_back({QStringLiteral("Beneficiários"), QString(), Quantidade(c.linhasDeclarante)});
  q.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(), Quantidade(c.rraDeclarante)});
  // The fund and justice rows appear only for a company; the justice accumulated-income count
  // shows only when GetInAdvogado is set, and is zero otherwise.
  if (!pessoa) {
    q.push_back({QStringLiteral("Fundos ou clubes de investimento"), Quantidade(c.fundos), Quantidade(c.linhasFundos)});
    q.push_back({QStringLiteral("Justiça"), QString(), QString(), true});
    const char* const kJustica[] = {"Federal", "Trabalho", "Estadual/Distrito Federal"};
    for (int k = 0; k < 3; ++k)
      q.push_back({QString::fromUtf8(kJustica[k]), Quantidade(c.processos[k]), Quantidade(c.linhasProcessos[k])});
    q.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(),
                 Quantidade(tolv.GetInAdvogado() ? c.rraJustica : 0)});
  }
  q.push_back({QStringLiteral("Pagamento a residentes ou domiciliados no exterior"), Quantidade(c.pagamentos),
               Quantidade(c.beneficiariosExterior)});
  const bool saude = tolv.GetInPlanoSaude() != 0;
  // The summary keeps these counts as monetary values, so their ten-thousandths divided by
  // Valor::kEscala give whole numbers. Holders and dependants add into a single count.
  q.push_back({QStringLiteral("Plano privado de assistência a saúde"),
               Quantidade(saude ? resumo.GetQtdeOperadoras().GetValorMonetario().dezMilesimos() / Valor::kEscala : 0),
               Quantidade(saude ? (resumo.GetQtdeTitulares().GetValorMonetario().dezMilesimos() +
                                   resumo.GetQtdeDependentes().GetValorMonetario().dezMilesimos()) /
                                      Valor::kEscala
                                : 0) +
                   QStringLiteral(" (titulares/dependentes)")});
  return q;
}

void Valores(TTolv& tolv, const Contagens& c, BlocoGerencial& b) {
  TResumo& resumo = tolv.GetResumoGeral();
  // The first four totals join the summary's figure to the database's accumulated-income sum:
  // income, deductions (both deduction columns), tax withheld, and serious illness under exempt
  // income. Court costs come from the database alone.
  b.totais = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetTotRend(), c.rendime)},
              {QStringLiteral("Deduções:"), Q(resumo.GetTotDed(), c.deducoes)},
              {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetTotIrrf(), c.retido)},
              {QStringLiteral("Rendimentos isentos:"), Q(resumo.GetIsentos(), c.molestia)},
              {QStringLiteral("Despesa com ação judicial"), Q(c.custas)}};
  b.suspensos = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetTotRendSubjud())},
                 {QStringLiteral("Deduções:"), Q(resumo.GetTotDedSubjud())},
                 {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetTotIrrfSubjud())},
                 {QStringLiteral("Depósito judicial:"), Q(resumo.GetTotDepSubjud())}};
  b.compensacao = {{QStringLiteral("Ano-calendário:"), Q(resumo.GetTotAnoAtu())},
                   {QStringLiteral("Anos anteriores:"), Q(resumo.GetTotAnoAnt())}};
  // The abroad and health flags follow the declaration's markers, while their values are filled
  // either way.
  b.temExterior = tolv.GetInRemessa() != 0;
  b.exterior = {{QStringLiteral("Rendimentos tributáveis:"), Q(resumo.GetRemessa())},
                {QStringLiteral("Imposto retido na fonte:"), Q(resumo.GetRetidoRemessa())}};
  b.temSaude = tolv.GetInPlanoSaude() != 0;
  b.saude = {{QStringLiteral("Valor pago:"),
              Q(resumo.GetValorTitulares(), resumo.GetValorDependentes().GetValorMonetario())}};
  // Each code is followed by a space, in the map's sorted order, so the text ends in a space
  // whenever any code is present.
  for (auto it = c.codigos.keyBegin(); it != c.codigos.keyEnd(); ++it) b.codigos += *it + u' ';
}

}  // namespace

QStringList LeituraRelatoGerencial::Chaves() {
  QStringList chaves;
  // The keys are read in a snapshot transaction of their own on the index database, committed once
  // every key is taken.
  bd::Transacao t(*TColecao::GetBancoIndice(), bd::OpcoesTransacao::retratoLeitura());
  bd::Consulta c(t, QStringLiteral("SELECT TOLV_DK FROM TOLVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
  for (c.abre(); !c.eof(); c.proximo()) chaves << c.campo(1).texto();
  t.commit();
  return chaves;
}

bool LeituraRelatoGerencial::Le(TColecaoTolv& indice, const QString& chave, BlocoGerencial& b, QString& falha,
                                bool apostrofoViraBranco) {
  // Cleared first, so a declaration the index does not list returns false with an empty block and
  // an empty falha.
  b = BlocoGerencial();
  falha.clear();
  TErros erros(false);
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.SetTolvDK(chave);
  if (!indice.LeTolv(tolv)) return false;
  // The full path serves only to name the file in the failure messages.
  const QString arquivo = Pastas::dados() + u'/' + tolv.GetArquivo();
  std::unique_ptr<ConexaoDeclaracaoPropria> conexao;
  try {
    conexao = std::make_unique<ConexaoDeclaracaoPropria>(tolv.GetArquivo());
  } catch (const bd::ErroBanco& e) {
    falha = QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") + arquivo +
            QStringLiteral(". Mensagem retornada: ") + e.mensagem();
    return false;
  }
  // Connected: what fails now is the reading, and is told as such. A sum past the largest amount
  // leaves the report, which cannot be whole: named as the user knows the declaration.
  try {
    try {
      bd::Transacao t(conexao->Conexao(), bd::OpcoesTransacao::retratoLeitura());
      // The summary is computed on the declaration's connection before the counts, since
      // Quantidades and Valores read both.
      tolv.GetResumoGeral().Calcula(conexao->Conexao());
      b.pessoa = tolv.GetContribuinte().GetTipo() == kNiCpf;
      const Contagens c = LeContagens(t, tolv);
      // Committed before the blocks are built, since those read only the summary, the counts and
      // the declaration's own fields.
      t.commit();
      b.declarante = Declarante(tolv, b.pessoa, apostrofoViraBranco);
      b.quantidades = Quantidades(tolv, c, b.pessoa);
      Valores(tolv, c, b);
      return true;
    } catch (...) {
      // Every exception from the reading passes through here with the declaration named by number,
      // name and year. A database error that leaves this handler is caught by the outer one.
      RelancaSomaExcedida(tolv.GetContribuinte().GetNiFormatado() + QStringLiteral(" - ") +
                          tolv.GetContribuinte().GetNome().GetValor() + QStringLiteral(", ano-calendário ") +
                          tolv.GetAnoCalendario());
    }
  } catch (const bd::ErroBanco& e) {
    falha = QStringLiteral("Não foi possível ler a declaração do banco de dados ") + arquivo +
            QStringLiteral(". Mensagem retornada: ") + e.mensagem();
  }
  // Reached only when the block was not finished: it is cleared again so that no half-filled rows
  // from the attempt are returned.
  b = BlocoGerencial();
  return false;
}
