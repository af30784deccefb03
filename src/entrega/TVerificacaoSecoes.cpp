/*
 * Checks one loaded declaration section by section in a fixed order: identification, responsible
 * persons, beneficiaries, accumulated income, health plans, funds, processes and remittances. One
 * finding list is shared by every section and emptied after each one is reported. A section with
 * findings gets a "10" title followed by its rows; a clean one gets a "20" title. Sections after a
 * stop request are skipped. The markers and facts read at the start decide which optional sections
 * and closing titles appear.
 */
#include "entrega/TVerificacaoSecoes.h"

#include "entrega/ChecagensDeclaracao.h"
#include "entrega/IQuadroSecoes.h"
#include "entrega/TVerificacaoTolvItem.h"
#include "entrega/VerificacaoPlanosSaude.h"
#include "entrega/VerificacaoSecoesComplementares.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TLinhasVerificacao.h"
#include "nucleo/modelo/TTolv.h"

namespace {

// The item counter is reported every 100 items: for example, at 100, 200 and so on, plus after any
// finding and at the end of the walk.
constexpr int kIntervaloContador = 100;
const QString kFimDeclaracao = QString(18, u' ');

}  // namespace

bool TVerificacaoSecoes::Verificar(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao,
                                   int& contador) {
  // Both flags start set and are cleared below when the indicators mark no such section. The fund
  // and process sections read them to decide whether to write their clean title.
  declaracao.SetFundoClubeSemPendencia(1);
  declaracao.SetJusticaSemPendencia(1);
  // Fund lines until the processes start.
  declaracao.SetTipoAnexo(TAnexoFC::kFundo);
  TVerificacaoTolvItem linhas(declaracao);
  // Reset per declaration, so markers from an earlier declaration do not leak into this one.
  m_marcadores = MarcadoresSecoes{};
  m_fatos = FatosSecoes::Le(declaracao);
  // The writer lets a section into the file under the same gate.
  const IndicadoresSecoes indicadores = IndicadoresSecoes::De(declaracao);

  // Findings the run handed over come first, under the identification.
  VerificaIdentificacao(declaracao, erros);
  VerificaIndicadores(declaracao, indicadores, m_fatos, erros, m_marcadores);
  if (!m_marcadores.FundosClubes) declaracao.SetFundoClubeSemPendencia(0);
  if (!m_marcadores.Justica) declaracao.SetJusticaSemPendencia(0);
  // Reports whatever the identification and indicator checks, and the run, put in the list.
  Secao(QStringLiteral("Identificação do declarante"), erros, verificacao);

  declaracao.GetResponsavel().VerificaResponsavel(erros);
  Secao(QStringLiteral("Responsável pelo preenchimento da declaração"), erros, verificacao);
  if (declaracao.GetContribuinte().GetTipo() == kNiCnpj) {
    VerificaRespCnpj(declaracao, erros);
    Secao(QStringLiteral("Responsável perante o CNPJ"), erros, verificacao);
  }

  VerificaBeneficiarios(declaracao, erros, verificacao, contador, linhas);
  if (!verificacao.GetParado()) {
    VerificaRra(declaracao, 1, erros, verificacao, contador, m_marcadores.RraDeclarante);
    // The clean title is written only when the declaration has its own beneficiaries and the
    // section was marked.
    if (m_marcadores.RraDeclarante && !verificacao.GetParado() && m_fatos.BeneficiariosProprios())
      verificacao.IncluiTitulo(QStringLiteral("20Rendimentos recebidos acumuladamente - Declarante"));
  }
  if (SecaoLiberada(SecaoIndicada::PlanosSaude, indicadores) && m_fatos.PlanosSaude && !verificacao.GetParado()) {
    VerificaPlanosSaude(declaracao, erros, verificacao, contador, m_marcadores.PlanosSaude);
    if (m_marcadores.PlanosSaude && !verificacao.GetParado())
      verificacao.IncluiTitulo(QStringLiteral("20Plano privado de assistência à saúde - coletivo empresarial"));
  }
  // Not guarded by GetParado here; the fund walk checks it on each fund.
  if (SecaoLiberada(SecaoIndicada::FundosClubes, indicadores))
    VerificaFundos(declaracao, erros, verificacao, contador, linhas);
  if (SecaoLiberada(SecaoIndicada::Processos, indicadores) && !verificacao.GetParado()) {
    VerificaJustica(declaracao, erros, verificacao, contador, linhas);
    // The court's accumulated income is checked only here, under the same indicator.
    if (SecaoLiberada(SecaoIndicada::RraJustica, indicadores) && !verificacao.GetParado()) {
      // Type 2 selects the court's accumulated income; type 1 above is the declarant's.
      VerificaRra(declaracao, 2, erros, verificacao, contador, m_marcadores.RraJustica);
      if (m_marcadores.RraJustica && !verificacao.GetParado() && m_fatos.Processos())
        verificacao.IncluiTitulo(QStringLiteral("20Rendimentos recebidos acumuladamente - Justiça"));
    }
  }
  if (SecaoLiberada(SecaoIndicada::Remessas, indicadores) && !verificacao.GetParado()) {
    VerificaRemessas(declaracao, erros, verificacao, contador, m_marcadores.Remessas);
    if (m_marcadores.Remessas && !verificacao.GetParado())
      verificacao.IncluiTitulo(QStringLiteral("20Rendimentos pagos a residentes ou domiciliados no exterior"));
  }

  // Closes the declaration's rows even when the run was stopped.
  verificacao.IncluiTitulo(kFimDeclaracao);
  verificacao.SetOcioso(true);
  // The reporter's error count; in TVerificacaoPendencias it covers the whole run so far, not only
  // this declaration.
  return verificacao.GetNumErros() == 0;
}

void TVerificacaoSecoes::Secao(const QString& titulo, TErros& erros, IQuadroSecoes& verificacao) {
  if (erros.GetQuantidade() > 0) {
    verificacao.IncluiTitulo(QStringLiteral("10") + titulo);
    verificacao.IncluiErros(erros);
    // Emptying the list keeps the next section from listing these findings again.
    erros.Limpa();
  } else {
    verificacao.IncluiTitulo(QStringLiteral("20") + titulo);
  }
}

void TVerificacaoSecoes::VerificaBeneficiarios(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao,
                                               int& contador, TVerificacaoTolvItem& linhas) {
  bool achou = false;
  bool temLinhas = false;
  {
    // Scoped so the walk over lines ends before the check for a declaration without beneficiaries.
    TLinhasVerificacao itens(declaracao, declaracao, linhas.Funcao());
    for (itens.CarregaPrimeiro(); !itens.NoFim() && !verificacao.GetParado(); itens.CarregaProximo()) {
      temLinhas = true;
      if (++contador % kIntervaloContador == 0) verificacao.SetVerificados(contador);
      // Each line is checked against an empty list, so its findings are listed once.
      erros.Limpa();
      itens.Verifica(erros);
      if (erros.GetQuantidade() > 0) {
        if (!achou) {
          achou = true;
          // The section title is written once, before the first line that has findings.
          verificacao.IncluiTitulo(QStringLiteral("10Beneficiários"));
        }
        verificacao.IncluiErros(erros);
        erros.Limpa();
        verificacao.SetVerificados(contador);
      }
      verificacao.ProcessaEventos();
    }
  }
  verificacao.SetVerificados(contador);

  VerificaSemBeneficiario(declaracao, erros, temLinhas);
  if (erros.GetQuantidade() > 0) {
    achou = true;
    verificacao.IncluiTitulo(QStringLiteral("10Beneficiários"));
    verificacao.IncluiErros(erros);
    erros.Limpa();
  }
  // A stopped walk gets no clean title, since not all lines were seen.
  if (!achou && !verificacao.GetParado()) verificacao.IncluiTitulo(QStringLiteral("20Beneficiários"));
}

void TVerificacaoSecoes::VerificaSemBeneficiario(TTolv& declaracao, TErros& erros, bool) {
  ::VerificaSemBeneficiario(declaracao.GetTipoDeclaracao(), IndicadoresSecoes::De(declaracao), m_fatos,
                            QStringLiteral("1"), erros);
}

void TVerificacaoSecoes::VerificaFundos(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao,
                                        int& contador, TVerificacaoTolvItem& linhas) {
  TColecaoAnexo& anexos = declaracao.GetColecaoAnexo();
  // Opens only the fund annexes, walked with a single TAnexoFC that is refilled for each fund.
  anexos.AbreAnexosTipo(TAnexoFC::kFundo);
  TAnexoFC fundo(declaracao);
  for (anexos.CarregaPrimeiro(fundo); !anexos.NoFim() && !verificacao.GetParado(); anexos.CarregaProximo(fundo)) {
    erros.Limpa();
    // The walk's line takes the fund it belongs to when it is made.
    TLinhasVerificacao itens(declaracao, fundo, linhas.Funcao());
    fundo.VerificaAnexo(erros, verificacao, contador, itens, anexos);
    // Emptied after its check so the next fund loads into a clean object.
    fundo.LimpaAnexo();
    verificacao.ProcessaEventos();
  }
  erros.Limpa();
  if (declaracao.GetFundoClubeSemPendencia() && !verificacao.GetParado())
    verificacao.IncluiTitulo(QStringLiteral("20Fundo ou clube de investimento"));
}

void TVerificacaoSecoes::VerificaJustica(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao,
                                         int& contador, TVerificacaoTolvItem& linhas) {
  // From here the annex type is process, matching the process annex object built next.
  declaracao.SetTipoAnexo(TAnexoFC::kProcesso);
  TAnexoFC trabalho(declaracao, TAnexoFC::kProcesso);
  {
    // Scoped so the walk and the process collection are released before the clean title.
    TLinhasVerificacao itens(declaracao, trabalho, linhas.Funcao());
    erros.Limpa();
    const auto processos = TColecaoAnexo::CreateVerificacao(declaracao);
    trabalho.VerificaProcessos(erros, verificacao, contador, itens, *processos);
  }
  erros.Limpa();
  if (declaracao.GetJusticaSemPendencia() && !verificacao.GetParado())
    verificacao.IncluiTitulo(QStringLiteral("20Justiça do trabalho/federal/estadual/Distrito Federal"));
}
