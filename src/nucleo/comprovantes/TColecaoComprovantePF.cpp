/*
 * Loads and saves the stored parts of a person's income statement: its nature, complementary
 * information, health-plan entries and accumulated-income (RRA) blocks. Each part can be read by
 * per-person prepared queries keyed by the person's number. While ordered reading is on, it is
 * read instead by three ordered queries, each walked through a LeituraPorBeneficiario as the
 * caller visits persons in number order. Saving runs INCLUI_ATU_COMPROV_PF with a
 * duplicate-control flag and commits at once when interactive, or every so many saves when not.
 * Leaving interactive mode also empties IMPCOMPS.
 */
#include "nucleo/comprovantes/TColecaoComprovantePF.h"

#include <optional>

#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Transacao.h"

namespace {

const QString kNrPf = QStringLiteral("NR_PF");

// Formats a money column with two decimals; the health-plan entries carry their amounts in this
// form.
QString TextoValor(const bd::Campo& campo) { return Valor::deDezMilesimos(campo.dezMilesimos()).formata(2, false); }

// Passes the amount as ten-thousandths, so the stored value keeps the full precision.
bd::Dado Dinheiro(const TMonetario& valor) { return bd::DezMilesimos{valor.GetValorMonetario().dezMilesimos()}; }

// The twelve monthly columns of a series of RRA_ITEM added up, under a name.
QString SomaAno(const char* prefixo, const char* nome, bool ultima) {
  // The twelve month suffixes in calendar order. For example, SomaAno("vl_retido", "IRR", false)
  // gives "ri.vl_retido_jan + … + ri.vl_retido_dez IRR,".
  static const char* const kMeses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  QStringList parcelas;
  for (const char* mes : kMeses) parcelas << QStringLiteral("ri.%1_%2").arg(QLatin1String(prefixo), QLatin1String(mes));
  // The last column gets no comma, because the from clause follows it.
  return parcelas.join(QStringLiteral(" + ")) + u' ' + QLatin1String(nome) + (ultima ? "" : ",");
}

// The blocks of one person, or of every person in number order.
QString SqlRra(bool emOrdem) {
  // These aliases are the names AdicionaRra reads. For every person the rows are ordered by number
  // first; within a person, blocks without a process or nature come first.
  QStringList sql{QStringLiteral("select ri.nr_pf_pj NR_PF_PJ, ri.rra_processo PROCESSO, ri.natureza NATUREZA,")};
  sql << SomaAno("vl_rendime", "TOTAL_RENDIMENTO", false) << SomaAno("vl_custas", "DAJ", false)
      << SomaAno("vl_deducao_po", "CPO", false) << SomaAno("vl_deducao_pa", "PA", false)
      << SomaAno("vl_retido", "IRR", false) << SomaAno("vl_molestia", "MOLESTIA", false)
      << SomaAno("qtde_meses", "MESES", true)
      << (emOrdem ? QStringLiteral("from rra_item ri order by ri.nr_pf_pj,")
                  : QStringLiteral("from rra_item ri where ri.nr_pf_pj = :ni order by"))
      << QStringLiteral("ri.rra_processo nulls first, ri.natureza nulls first");
  return sql.join(u'\n');
}

// Every holder of a health plan with its dependants (newest first), in holder order.
const QString kPlanosEmOrdem = QStringLiteral(
    "select ti.tpt_nr_pf_pj TITULAR, ti.tpt_id, op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, "
    "tpd.tpd_id, tpd.tpd_nr_pf_pj, tpd.tpd_nome, tpd.tpd_vl_pago, ben.NM_NM_EMPR "
    "from tb_ps_operadora op "
    "inner join tb_ps_titular ti on ti.tpt_tpo_id = op.tpo_id "
    "left join beneficiarios be on op.TPO_NR_PF_PJ = be.NR_PF_PJ "
    "left join tb_ps_dependente tpd on tpd.tpd_tpt_id = ti.tpt_id "
    "left join beneficiarios ben on tpd.tpd_in_pf_pj = ben.in_pf_pj and tpd.tpd_nr_pf_pj = ben.nr_pf_pj "
    "order by ti.tpt_nr_pf_pj, ti.tpt_id, tpd.tpd_id desc");

// Builds one RRA block from a row. Its description is the nature, then " - " only when both parts
// are present, then the process label when there is a process.
void AdicionaRra(TComprovantePF& comprovante, const bd::Consulta& dados) {
  auto quadro = std::make_unique<TQuadroRRA>();
  const QString processo = dados.campo(QStringLiteral("PROCESSO")).texto();
  const QString natureza = dados.campo(QStringLiteral("NATUREZA")).texto();
  quadro->GetProcesso().SetValor(processo);
  quadro->GetNatureza().SetValor(natureza);
  QString descricao = natureza;
  if (!natureza.isEmpty() && !processo.isEmpty()) descricao += QStringLiteral(" - ");
  if (!processo.isEmpty()) descricao += QStringLiteral(" Processo Nº: ") + processo;
  quadro->GetDescricao().SetValor(descricao);
  // Every column, MESES included, is read as a ten-thousandths amount.
  const auto le = [&dados](const char* coluna, TMonetario& destino) {
    destino.SetValorMonetario(Valor::deDezMilesimos(dados.campo(QLatin1String(coluna)).dezMilesimos()));
  };
  le("TOTAL_RENDIMENTO", quadro->GetRendimento());
  le("DAJ", quadro->GetCustas());
  le("CPO", quadro->GetPrevidenciaOficial());
  le("PA", quadro->GetPensaoAlimenticia());
  le("IRR", quadro->GetImpostoRetido());
  le("MOLESTIA", quadro->GetMolestia());
  le("MESES", quadro->GetMeses());
  // The list takes ownership of the block.
  comprovante.GetListaRra().Adiciona(std::move(quadro));
}

}  // namespace

TColecaoComprovantePF::TColecaoComprovantePF(TTolv& declaracao) {
  // The collection starts out interactive, so every save commits until SetInterativo(false) is
  // called.
  m_interativo = true;
  // If the connection cannot be made, no query or procedure is prepared.
  if (!Conecta(declaracao)) return;
  Prepara(m_consultaLista, QStringLiteral("Select * from BUSCA_COMPROV_PF(:NR_PF)"));
  m_procedimento = PreparaProcedimento(QStringLiteral("INCLUI_ATU_COMPROV_PF"));
  m_procedimentoExclusao = PreparaProcedimento(QStringLiteral("EXCLUI_COMPROV_PF"));
  // An operator whose name is missing keeps its holder's payment.
  Prepara(m_titulares, QStringLiteral("select op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, ti.tpt_id "
                                      "from tb_ps_operadora op "
                                      "inner join tb_ps_titular ti on ti.tpt_tpo_id = op.tpo_id "
                                      "left join beneficiarios be on op.TPO_NR_PF_PJ = be.NR_PF_PJ "
                                      "where ti.tpt_nr_pf_pj = :CPF_TITULAR order by ti.tpt_id"));
  Prepara(m_dependentes, QStringLiteral("SELECT TPD.TPD_NR_PF_PJ, TPD.TPD_NOME, TPD.TPD_VL_PAGO, BEN.NM_NM_EMPR "
                                        "FROM TB_PS_DEPENDENTE TPD LEFT JOIN BENEFICIARIOS BEN ON TPD.TPD_IN_PF_PJ "
                                        "= BEN.IN_PF_PJ AND TPD.TPD_NR_PF_PJ = BEN.NR_PF_PJ WHERE TPD_TPT_ID = "
                                        ":ID_TITULAR ORDER BY TPD.TPD_ID DESC"));
  Prepara(m_rra, SqlRra(false));
}

TColecaoComprovantePF::~TColecaoComprovantePF() = default;

void TColecaoComprovantePF::SetInterativo(bool interativo) {
  // The base class handles its part first; without a declaration nothing else changes.
  TColecao::SetInterativo(interativo);
  if (!m_declaracao) return;
  // Left on, a later save on the statement page of a person of the batch would be refused.
  m_controleDuplicatas = interativo ? 0 : 1;
  if (interativo) return;
  bd::Consulta esvazia(*GetTransacao(), QStringLiteral("DELETE FROM IMPCOMPS"));
  // The table is committed empty only if the delete ran.
  if (ExecutaConsulta(esvazia)) ConfirmaTransacao();
}

bool TColecaoComprovantePF::LocalizaComprovante(const TComprovante& comprovante) {
  return AbreLista(kNrPf, comprovante, true) && !m_consultaLista.vazia();
}

bool TColecaoComprovantePF::CarregaComprovante(TComprovantePF& comprovante) {
  if (m_armazenadosEmOrdem) {
    // As the lookup answers: a person with nothing stored reads as an empty row.
    LeituraPorBeneficiario& armazenados = *m_armazenadosEmOrdem;
    // Is false when the person has no stored row; both fields then read as empty.
    const bool ha = armazenados.Posiciona(QString(), comprovante.GetBeneficiario().GetBase());
    const bd::Consulta& q = armazenados.Consulta();
    CarregaArmazenado(comprovante, ha ? q.campo(QStringLiteral("Q2NT")).texto() : QString(),
                      ha ? q.campo(QStringLiteral("INFO_COMPL")).texto() : QString());
    return true;
  }
  // Not found clears the boxes and returns false, while the ordered path always returns true.
  const bool achou = LocalizaComprovante(comprovante);
  if (achou)
    CarregaObjeto(comprovante, m_consultaLista);
  else
    ZeraComprovante(comprovante);
  return achou;
}

void TColecaoComprovantePF::CarregaObjeto(TComprovantePF& comprovante, bd::Consulta& dados) {
  // An empty result is treated as not found.
  if (dados.vazia()) {
    ZeraComprovante(comprovante);
    return;
  }
  CarregaArmazenado(comprovante, dados.campo(QStringLiteral("Q2NT")).texto(), dados.campo(QStringLiteral("INFO_COMPL")).texto());
}

void TColecaoComprovantePF::CarregaArmazenado(TComprovantePF& comprovante, const QString& natureza, const QString& texto) {
  // An empty stored nature leaves the statement's own nature. The save stores an empty nature when
  // the statement has its default one.
  if (!natureza.isEmpty()) comprovante.GetNatureza().SetValor(natureza);
  comprovante.GetInfoComplementar().SetValor(texto);
  const QString numero = comprovante.GetBeneficiario().GetBase();
  // Plan entries and RRA blocks are appended to the statement's lists, which are not cleared here.
  CarregaPlanosSaude(comprovante, numero);
  CarregaRra(comprovante, numero);
}

void TColecaoComprovantePF::SetLeituraOrdenada(bool ordenada) {
  // Turning off, or having no declaration, drops all three readers.
  if (!ordenada || !m_declaracao) {
    m_planosEmOrdem.reset();
    m_rraEmOrdem.reset();
    m_armazenadosEmOrdem.reset();
    return;
  }
  // The three readers are made together, so checking one is enough to keep a second call from
  // preparing them again.
  if (m_planosEmOrdem) return;
  m_planosEmOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), QStringLiteral("TITULAR"));
  Prepara(m_planosEmOrdem->Consulta(), kPlanosEmOrdem);
  m_rraEmOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), QStringLiteral("NR_PF_PJ"));
  Prepara(m_rraEmOrdem->Consulta(), SqlRra(true));
  m_armazenadosEmOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), QStringLiteral("NR_PF"));
  Prepara(m_armazenadosEmOrdem->Consulta(),
          QStringLiteral("SELECT C.NR_PF, C.Q2NT, C.INFO_COMPL FROM COMPROVANTES_PF C ORDER BY C.NR_PF"));
}

void TColecaoComprovantePF::CarregaPlanosSaude(TComprovantePF& comprovante, const QString& numero) {
  QStringList& entradas = comprovante.GetPlanosSaude();
  // Field positions count from 1, as the column lists show. The left joins give one row per
  // dependant, so a plan's holder entry is written only when the plan id in field 2 changes.
  if (m_planosEmOrdem) {
    std::optional<int> titular;
    m_planosEmOrdem->ParaCada(QString(), numero, [&](const bd::Consulta& q) {
      // The "|O|" entry is followed by the operator's number, name and holder payment; each "|D|"
      // entry by the dependant's number, name and payment.
      if (q.campo(2).inteiro() != titular) {
        titular = q.campo(2).inteiro();
        entradas << QStringLiteral("|O|") << q.campo(3).texto() << q.campo(4).texto() << TextoValor(q.campo(5));
      }
      // A plan without dependants has a null dependant id in its single row and adds no "|D|"
      // entry.
      if (!q.campo(6).nulo()) {
        const bd::Campo nome = q.campo(8);
        // The dependant's own name is used when present; otherwise the registry name is used.
        entradas << QStringLiteral("|D|") << q.campo(7).texto() << (nome.nulo() ? q.campo(10).texto() : nome.texto())
                 << TextoValor(q.campo(9));
      }
    });
    return;
  }
  // The query is closed before its parameter is bound, and closed again at the end, so the next
  // person starts fresh.
  m_titulares.fecha();
  m_titulares.param(QStringLiteral("CPF_TITULAR"), numero);
  for (m_titulares.abre(); !m_titulares.eof(); m_titulares.proximo()) {
    entradas << QStringLiteral("|O|") << m_titulares.campo(1).texto() << m_titulares.campo(2).texto()
             << TextoValor(m_titulares.campo(3));
    // The dependants query is rebound for each plan of the holder.
    m_dependentes.fecha();
    m_dependentes.param(QStringLiteral("ID_TITULAR"), m_titulares.campo(4).inteiro());
    for (m_dependentes.abre(); !m_dependentes.eof(); m_dependentes.proximo()) {
      const bd::Campo nome = m_dependentes.campo(2);
      entradas << QStringLiteral("|D|") << m_dependentes.campo(1).texto()
               << (nome.nulo() ? m_dependentes.campo(4).texto() : nome.texto()) << TextoValor(m_dependentes.campo(3));
    }
    m_dependentes.fecha();
  }
  m_titulares.fecha();
}

void TColecaoComprovantePF::CarregaRra(TComprovantePF& comprovante, const QString& numero) {
  if (m_rraEmOrdem) {
    m_rraEmOrdem->ParaCada(QString(), numero, [&](const bd::Consulta& q) { AdicionaRra(comprovante, q); });
    return;
  }
  // The query is closed and rebound in the same way, with the person's number as :ni.
  m_rra.fecha();
  m_rra.param(QStringLiteral("ni"), numero);
  for (m_rra.abre(); !m_rra.eof(); m_rra.proximo()) AdicionaRra(comprovante, m_rra);
  m_rra.fecha();
}

void TColecaoComprovantePF::ZeraComprovante(TComprovantePF& comprovante) {
  for (int linha = 2; linha <= 4; ++linha) comprovante.GetQuadro3().GetLinha(linha).SetValorMonetario(Valor());
  TQuadroRendIsentos& q4 = comprovante.GetQuadro4();
  for (TMonetario* valor : {static_cast<TMonetario*>(&q4.GetLinha01()), &q4.GetLinha02(), &q4.GetLinha03(),
                            &q4.GetLinha04(), &q4.GetLinha05(), &q4.GetLinha06(), &q4.GetSomaOutros()})
    valor->SetValorMonetario(Valor());
  q4.GetDescricao().Limpar();
  comprovante.GetInfoComplementar().Limpar();
}

int TColecaoComprovantePF::GravaComprovante(TComprovantePF& comprovante) {
  // A statement that cannot be saved answers 0, the same as "nothing stored".
  if (!PodeGravar(comprovante)) return 0;
  bd::Procedimento& p = *m_procedimento;
  TQuadroRendTributaveis& q3 = comprovante.GetQuadro3();
  TQuadroRendIsentos& q4 = comprovante.GetQuadro4();
  // The flag is 0 while interactive and 1 in batch mode, as SetInterativo sets it.
  p.param(QStringLiteral("CONTROLA_DUPLICATAS"), int(m_controleDuplicatas));
  // The default nature is stored as empty, so loading keeps whatever nature the statement already
  // has.
  p.param(QStringLiteral("Q2NT"), comprovante.NaturezaPadrao() ? QString() : comprovante.GetNatureza().GetValor());
  p.param(kNrPf, comprovante.GetBeneficiario().GetBase());
  p.param(QStringLiteral("Q3L2"), Dinheiro(q3.GetLinha(2)));
  p.param(QStringLiteral("Q3L3"), Dinheiro(q3.GetLinha(3)));
  p.param(QStringLiteral("Q3L4"), Dinheiro(q3.GetLinha(4)));
  p.param(QStringLiteral("Q4L1"), Dinheiro(q4.GetLinha01()));
  p.param(QStringLiteral("Q4L2"), Dinheiro(q4.GetLinha02()));
  p.param(QStringLiteral("Q4L3"), Dinheiro(q4.GetLinha03()));
  p.param(QStringLiteral("Q4L4"), Dinheiro(q4.GetLinha04()));
  p.param(QStringLiteral("Q4L5"), Dinheiro(q4.GetLinha05()));
  p.param(QStringLiteral("Q4L7"), Dinheiro(q4.GetLinha06()));
  p.param(QStringLiteral("Q4L8"), Dinheiro(q4.GetSomaOutros()));
  // The description is cut to 60 characters, then trimmed.
  p.param(QStringLiteral("Q4L8DESCR"), q4.GetDescricao().GetValor().left(60).trimmed());
  p.param(QStringLiteral("INFO_COMPL"), TextoOuNulo(comprovante.GetInfoComplementar().GetValor()));
  // A failed execution answers 0 without committing.
  if (!ExecutaProcedure(p)) return 0;
  const int resultado = p.saida(QStringLiteral("RESULTADO")).inteiro();
  // The counter grows on every save. Interactive mode commits each time; batch mode commits only
  // on the save that takes the count past kIntervaloConfirmacao. Either way the count then
  // restarts at 0.
  if (++m_gravacoes > kIntervaloConfirmacao || m_interativo) {
    ConfirmaTransacaoRetendo();
    m_gravacoes = 0;
  }
  return resultado;
}

void TColecaoComprovantePF::ExcluiComprovante(const TBeneficiarioTolv& beneficiario) {
  // Deletes the person's stored statement by the NR_PF key.
  ExcluiDoBeneficiario(kNrPf, beneficiario);
}
