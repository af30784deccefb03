/*
 * Keeps the sources of a declaration's annexes, the FONTES rows with a key above 1, and their
 * processes and funds. It loads them into TAnexoFC objects, stores and deletes them through
 * prepared procedures, steps through processes and funds, runs searches that hand their rows to a
 * callback in blocks, and answers counts and lookups. Conecta has to succeed before anything is
 * prepared: m_declaracao is set only then, and most methods check it first and answer a neutral
 * value without it. One search is open at a time. m_pesquisa points at it from the Abre call until
 * it is drained or closed, and the Le calls read only while it is theirs.
 */
#include "nucleo/colecoes/TColecaoAnexo.h"

#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Transacao.h"

namespace {

// What FundoMesmaRaiz answers when no fund shares the root, and also when there is no declaration
// or the query could not be opened. This keeps it apart from any name that was found.
const QString kSemErro = QStringLiteral("SemErro");

// Turns a text key into a parameter. Trimmed digits become an integer, and anything else becomes a
// default bd::Dado: empty text, letters, or a number that overflows int, for which toInt reports
// failure. Example: " 42 " gives 42, and "4x" gives bd::Dado().
bd::Dado Chave(const QString& fonteDK) {
  bool ok = false;
  const int chave = fonteDK.trimmed().toInt(&ok);
  return ok ? bd::Dado(chave) : bd::Dado();
}

// Closes a forward-only query when the reading ends, also when a callback raises.
class FechaAoSair {
 public:
  explicit FechaAoSair(bd::Consulta& consulta) : m_consulta(consulta) {}
  // Runs however the scope ends, so a callback that raises still leaves the query closed.
  ~FechaAoSair() { m_consulta.fecha(); }
  // A copy would close the same query a second time.
  FechaAoSair(const FechaAoSair&) = delete;
  FechaAoSair& operator=(const FechaAoSair&) = delete;

 private:
  bd::Consulta& m_consulta;
};

}  // namespace

// If Conecta fails, the constructor returns with no statement prepared and m_declaracao null, and
// the guarded methods then do nothing.
TColecaoAnexo::TColecaoAnexo(TTolv& declaracao) {
  if (!Conecta(declaracao)) return;
  bd::Transacao* transacao = GetTransacao();
  m_procedimento = std::make_unique<bd::Procedimento>(*transacao, QStringLiteral("INCLUI_ATU_FONTE"));
  m_procedimento->prepara();
  // The list and the count must be bound to the transaction before AbreAnexos prepares them.
  m_consultaLista.defineTransacao(transacao);
  m_consultaTotal.defineTransacao(transacao);
  AbreAnexos();
  // ExcluiAnexo runs this one through ExecutaComando, so its failure marks the declaration side.
  m_procedimentoExclusao = std::make_unique<bd::Procedimento>(*transacao, QStringLiteral("EXCLUI_FONTE"));
  m_procedimentoExclusao->prepara();
  // Each statement is bound, given its SQL and prepared once here. Later uses only close it, set
  // its parameters and reopen it through Reabre.
  auto prepara = [transacao](bd::Consulta& consulta, const QString& sql) {
    consulta.defineTransacao(transacao);
    consulta.defineSql(sql);
    consulta.prepara();
  };
  prepara(m_buscaProcesso, QStringLiteral("SELECT * FROM BUSCA_PROCESSO(:NR_PF_PJ_I, :TIPO_PROCESSO_I)"));
  prepara(m_navegaProcesso, SqlNavegaProcesso());
  prepara(m_navegaFundo, QStringLiteral("SELECT * FROM NAVEGA_FUNDO(:P_FONTE_DK, :P_DIRECAO)"));
  // Counts the rows of kind 0 whose key lies between 1 and the given key. PosicaoFundo turns that
  // count into a position starting at 1.
  prepara(m_posicaoFundo, QStringLiteral("SELECT COUNT(*) AS POSICAO FROM FONTES\n"
                                         "WHERE (IN_TIPO = 0) AND ((FONTE_DK > 1) AND (FONTE_DK < :P_FONTE_DK))"));
  prepara(m_pesquisarFundos, QStringLiteral("SELECT * FROM PESQUISAR_FC(:OPCAO_FILTRO_CNPJ_I, :OPCAO_FILTRO_NOME_I, "
                                            ":FILTRO_CNPJ_I, :FILTRO_NOME_I)"));
  prepara(m_pesquisarProcessos,
          QStringLiteral("SELECT * FROM PESQUISAR_PROCESSO(:OPCAO_FILTRO_NPROCESSO_I, :OPCAO_FILTRO_CPFCNPJ_ADV_I, "
                         ":OPCAO_FILTRO_NOME_ADV_I, :FILTRO_NPROCESSO_I, :FILTRO_TIPO_PROCESSO_I, "
                         ":FILTRO_CPFCNPJ_ADV_I, :FILTRO_NOME_ADV_I)"));
}

// Gives the statement that the constructor prepares into m_navegaProcesso.
QString TColecaoAnexo::SqlNavegaProcesso() {
  return QStringLiteral("SELECT * FROM NAVEGA_PROCESSO(:P_FONTE_DK, :P_DIRECAO)");
}

// Prepares only the verification query. The list, the count, the procedures and the other queries
// are left as they were constructed, and the procedure pointers stay null.
TColecaoAnexo::TColecaoAnexo(TTolv& declaracao, SoVerificacao) {
  if (!Conecta(declaracao)) return;
  m_processosVerificacao.defineTransacao(GetTransacao());
  m_processosVerificacao.defineSql(QStringLiteral("SELECT * FROM TOLV_ITENS_PROC_VP"));
  m_processosVerificacao.prepara();
}

// The transaction belongs to the declaration, not to this object, so the base destructor rolls
// back what was left uncommitted.
TColecaoAnexo::~TColecaoAnexo() = default;

std::unique_ptr<TColecaoAnexo> TColecaoAnexo::CreateVerificacao(TTolv& declaracao) {
  // The SoVerificacao tag picks the verification-only constructor.
  return std::unique_ptr<TColecaoAnexo>(new TColecaoAnexo(declaracao, SoVerificacao{}));
}

bool TColecaoAnexo::Conecta(TTolv& declaracao) {
  // The transaction must be set before the database is opened, because AbrirBancoDeclaracao works
  // on the connection that transaction is bound to. A failure on either side, index or
  // declaration, answers false. A refused or uncopyable file raises bd::ErroBanco out of the
  // constructor.
  DefineTransacao(&declaracao.GetTransacaoAnexos());
  AbrirBancoDeclaracao(declaracao.GetNomeBancoDeclaracao(), false);
  if (FalhasBanco::Alguma()) return false;
  m_declaracao = &declaracao;
  return true;
}

bool TColecaoAnexo::Reabre(bd::Consulta& consulta, Parametros parametros) {
  // The query is closed first so that the new parameters take effect when it reopens.
  consulta.fecha();
  for (const auto& [nome, valor] : parametros) consulta.param(QString::fromLatin1(nome), valor);
  // Answers false without running while the index failure mark is set. A failing open is fatal.
  return AbreDataSet(consulta);
}

// Builds a one-off forward-only query on the collection's transaction and returns it open. It
// gives nullopt when opening was refused.
std::optional<bd::Consulta> TColecaoAnexo::AbreNova(const QString& sql, Parametros parametros) {
  bd::Consulta consulta(*GetTransacao(), sql, bd::Consulta::Modo::Sequencial);
  if (!Reabre(consulta, parametros)) return std::nullopt;
  return consulta;
}

bool TColecaoAnexo::Navega(bd::Consulta& consulta, TAnexoFC& anexo, const QString& direcao) {
  // Only NEXT and PREV are relative to the annex, so only they pass its key. Any other direction
  // gets an empty key. Example: NEXT with key "17" sends P_FONTE_DK 17.
  const bool relativa = direcao == u"NEXT" || direcao == u"PREV";
  if (!Reabre(consulta, {{"P_FONTE_DK", relativa ? Chave(anexo.GetFonteDK()) : bd::Dado()}, {"P_DIRECAO", direcao}}))
    return false;
  // An empty answer closes the query here. Callers install their closer only after a true answer.
  if (!consulta.eof()) return true;
  consulta.fecha();
  return false;
}

// Closes and re-prepares both the list and its count. IN_TIPO is bound only when a kind is given,
// because only those statements have that parameter. Clearing m_total makes GetTotal count again,
// and the list becomes the query that navigation moves.
void TColecaoAnexo::PreparaLista(const QString& lista, const QString& contagem, std::optional<int> tipo) {
  if (!m_declaracao) return;
  for (auto [consulta, sql] : {std::pair{&m_consultaLista, &lista}, std::pair{&m_consultaTotal, &contagem}}) {
    consulta->fecha();
    consulta->defineSql(*sql);
    consulta->prepara();
    if (tipo) consulta->param(QStringLiteral("IN_TIPO"), *tipo);
  }
  m_total = -1;
  m_consultaAtual = &m_consultaLista;
}

void TColecaoAnexo::AbreAnexos() {
  // Lists every source ordered by kind and then by number.
  PreparaLista(QStringLiteral("Select * from FONTES\nwhere FONTE_DK > 1\norder by IN_TIPO, NR_PF_PJ"),
               QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1"), std::nullopt);
}

void TColecaoAnexo::AbreAnexosTipo(int tipo) {
  // Lists one kind, ordered by IN_PF_PJ and then by number.
  PreparaLista(
      QStringLiteral("Select * from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO\norder by IN_PF_PJ, NR_PF_PJ"),
      QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1\nand IN_TIPO = :IN_TIPO"), tipo);
}

void TColecaoAnexo::AbreFontesImpressao() {
  // The count follows the list, whatever list came before.
  PreparaLista(QStringLiteral("Select * from FONTES_IMPRESSAO"),
               QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1"), std::nullopt);
}

// The base class's hook for reopening a query, run under a busy cursor. The answer of AbreDataSet
// is dropped, so callers learn from the query's state whether it opened.
void TColecaoAnexo::AbreConsulta(bd::Consulta& consulta) {
  CursorEspera espera(Qt::BusyCursor);
  consulta.fecha();
  AbreDataSet(consulta);
}

void TColecaoAnexo::CarregaVazia(TAnexoFC& anexo) { anexo.LimpaAnexo(); }

void TColecaoAnexo::CarregaObjeto(TAnexoFC& anexo, bd::Consulta& dados) { CarregaLinha(anexo, dados, false); }

void TColecaoAnexo::CarregaObjetoCompleto(TAnexoFC& anexo, bd::Consulta& dados) { CarregaLinha(anexo, dados, true); }

void TColecaoAnexo::CarregaLinha(TAnexoFC& anexo, bd::Consulta& dados, bool completo) {
  // Both flags set means the result has no row, so the annex is cleared rather than filled from
  // nothing.
  if (dados.bof() && dados.eof()) {
    anexo.LimpaAnexo();
    return;
  }
  const int fonte = dados.campo(QStringLiteral("FONTE_DK")).inteiro();
  // Navigation reports this key through GetChaveAtual.
  m_chaveAtual = fonte;
  anexo.SetFonteDK(QString::number(fonte));
  TDeclaranteAnexo& identificacao = anexo.GetIdentificacao();
  const QString numero = dados.campo(QStringLiteral("NR_PF_PJ")).texto();
  // IN_PF_PJ "1" keeps only the first 9 characters of the number. Any other value keeps 20 and
  // reads the lawyer columns.
  if (dados.campo(QStringLiteral("IN_PF_PJ")).texto().trimmed() == u"1") {
    identificacao.SetNiPelaBaseComErro(numero.left(9));
    // A source identified by a CPF is stored without lawyer.
    anexo.GetAdvogado().LimpaAdvogado();
  } else {
    identificacao.SetNiPelaBaseComErro(numero.left(20));
    CarregaAdvogado(anexo, dados.campo(QStringLiteral("NR_ADVOGADO")).texto().left(20),
                    dados.campo(QStringLiteral("NM_ADVOGADO")).texto());
    if (completo) {
      const QString tipoAdvogado = dados.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto().trimmed();
      // An empty kind becomes kNiIndefinido. Text that is not a number gives toInt's 0.
      anexo.GetAdvogado().SetTipo(tipoAdvogado.isEmpty() ? uint8_t(kNiIndefinido) : uint8_t(tipoAdvogado.toInt()));
    }
  }
  identificacao.GetNome().SetNomeComErro(dados.campo(QStringLiteral("NM_NM_EMPR")).texto());
  identificacao.SetTipoIdentificacao(int16_t(dados.campo(QStringLiteral("IN_TIPO")).inteiro()));
  // A partial load reads the process type only when the row's query has that column. Without it,
  // the annex keeps the type it already had.
  if (completo || dados.temCampo(QStringLiteral("TIPO_PROCESSO")))
    anexo.SetTipoProcesso(TAnexoFC::TipoProcessoLido(dados.campo(QStringLiteral("TIPO_PROCESSO")).texto()));
  // Only a partial load reads the summary; a complete load leaves the summary as it was.
  if (!completo) CarregaResumo(anexo);
}

void TColecaoAnexo::CarregaAdvogado(TAnexoFC& anexo, const QString& numero, const QString& nome) {
  TAdvogadoAnexo& advogado = anexo.GetAdvogado();
  // Never the previous annex's lawyer; a missing one is no finding of loading.
  if (numero.trimmed().isEmpty()) {
    advogado.LimpaAdvogado();
    return;
  }
  // The kind starts undefined because these columns do not carry it. CarregaLinha sets it
  // afterwards on a complete load.
  advogado.SetTipo(kNiIndefinido);
  advogado.SetNiPelaBaseComErro(numero.trimmed());
  advogado.GetNome().SetNomeComErro(nome);
}

// Reads the annex's totals through the declaration's summary collection.
void TColecaoAnexo::CarregaResumo(TAnexoFC& anexo) {
  if (!m_declaracao) return;
  // A source without its row shows zeros, not the totals of the annex loaded before.
  anexo.GetResumo().Zera();
  m_declaracao->GetColecaoResumo().CarregaResumo(anexo.GetResumo());
}

bool TColecaoAnexo::LocalizaAnexo(TAnexoFC& anexo) {
  if (!m_declaracao) return false;
  TDeclaranteAnexo& identificacao = anexo.GetIdentificacao();
  const uint8_t tipo = identificacao.GetTipo();
  // Any identification kind outside kNiCnpj..kNiProcesso is looked up with IN_PF_PJ "1", and the
  // others with "2".
  const QString inPfPj = tipo < kNiCnpj || tipo > kNiProcesso ? QStringLiteral("1") : QStringLiteral("2");
  // Opens the list when it is closed. localiza then moves the list's current row, which navigation
  // reads.
  if (!m_consultaLista.aberta() && !AbreDataSet(m_consultaLista)) return false;
  // A known key wins. Without one, a process also matches on its stored type, because one number
  // can exist under several types. Any other kind matches on IN_PF_PJ and number.
  if (!anexo.GetFonteDK().isEmpty())
    return m_consultaLista.localiza(QStringLiteral("FONTE_DK"), {Chave(anexo.GetFonteDK())});
  if (tipo == kNiProcesso)
    return m_consultaLista.localiza(
        QStringLiteral("IN_PF_PJ; NR_PF_PJ;TIPO_PROCESSO"),
        {inPfPj, identificacao.GetBase(), TAnexoFC::TipoProcessoGravado(anexo.GetTipoProcesso())});
  if (!m_consultaLista.localiza(QStringLiteral("IN_PF_PJ; NR_PF_PJ"), {inPfPj, identificacao.GetBase()})) return false;
  // An annex found by number takes the stored name when it had none.
  if (identificacao.GetNome().GetValor().isEmpty())
    identificacao.GetNome().SetNomeComErro(m_consultaLista.campo(QStringLiteral("NM_NM_EMPR")).texto());
  return true;
}

bool TColecaoAnexo::BuscaAnexo(TAnexoFC& anexo) {
  if (!LocalizaAnexo(anexo)) return false;
  // The items held are released before the row is loaded over them.
  anexo.LiberaItens();
  CarregaObjeto(anexo, m_consultaLista);
  return true;
}

bool TColecaoAnexo::BuscaPorChave(TAnexoFC& anexo) {
  if (!m_declaracao || anexo.GetFonteDK().trimmed().isEmpty()) return false;
  // Reads the row apart from the list, so the list's position stays where it was. Keys of 1 and
  // below are never found.
  auto q = AbreNova(QStringLiteral("SELECT * FROM FONTES WHERE FONTE_DK = :FONTE_DK AND FONTE_DK > 1"),
                    {{"FONTE_DK", Chave(anexo.GetFonteDK())}});
  if (!q || q->eof()) return false;
  anexo.LiberaItens();
  CarregaObjeto(anexo, *q);
  return true;
}

bool TColecaoAnexo::GravaFonte(TAnexoFC& anexo) {
  // Storing needs the declaration's own key as well as a declaration.
  if (!m_declaracao || m_declaracao->GetFonteDK().isEmpty()) return false;
  bd::Procedimento& procedimento = *m_procedimento;
  const TContribuinte& identificacao = anexo.GetContribuinte();
  const TAdvogadoAnexo& advogado = anexo.GetAdvogado();
  procedimento.param(QStringLiteral("FONTE_DK"), Chave(anexo.GetFonteDK()));
  procedimento.param(QStringLiteral("NR_PF_PJ"), identificacao.GetBase());
  procedimento.param(QStringLiteral("NM_NM_EMPR"), identificacao.GetNome().GetValor());
  procedimento.param(QStringLiteral("IN_TIPO"), int(anexo.GetTipoAnexo()));
  // A source of CPF kind stores empty lawyer columns. Any other kind takes IN_PF_PJ from the
  // declaration's contributor, not from the annex.
  if (identificacao.GetTipo() == kNiCpf) {
    procedimento.param(QStringLiteral("IN_PF_PJ"), QString::number(kNiCpf));
    procedimento.param(QStringLiteral("IN_PF_PJ_ADVOGADO"), QString());
    procedimento.param(QStringLiteral("NR_ADVOGADO"), QString());
    procedimento.param(QStringLiteral("NM_ADVOGADO"), QString());
  } else {
    procedimento.param(QStringLiteral("IN_PF_PJ"), QString::number(m_declaracao->GetContribuinte().GetTipo()));
    // No lawyer leaves the lawyer's columns empty, its kind as well.
    procedimento.param(QStringLiteral("IN_PF_PJ_ADVOGADO"),
                       advogado.GetNiDigitos().isEmpty() ? QString() : QString::number(advogado.GetTipo()));
    procedimento.param(QStringLiteral("NR_ADVOGADO"), advogado.GetBase());
    procedimento.param(QStringLiteral("NM_ADVOGADO"), advogado.GetNome().GetValor());
  }
  procedimento.param(QStringLiteral("TIPO_PROCESSO"), TAnexoFC::TipoProcessoGravado(anexo.GetTipoProcesso()));
  // Starts the transaction, or commits retaining when it is already active, so the procedure runs
  // on its own.
  IniciaTransacao();
  // False without running while the index is marked; a failing procedure is fatal.
  if (!ExecutaProcedure(procedimento)) return false;
  const int chave = procedimento.saida(QStringLiteral("FONTE_DK_OUT")).inteiro();
  const bool nova = procedimento.saida(QStringLiteral("NOVA")).inteiro() == 1;
  // The stored key goes back into the annex whether the row was new or updated.
  anexo.SetFonteDK(QString::number(chave));
  m_chaveAtual = chave;
  ConfirmaTransacao();
  // True only when the procedure reports a new row. An update answers false.
  return nova;
}

// Keeps a known count in step without counting again; an unknown count (-1) stays unknown. Both
// end flags are cleared because a row was added.
void TColecaoAnexo::IncrementaTotal() {
  if (m_total >= 0) ++m_total;
  m_noInicio = m_noFim = false;
}

void TColecaoAnexo::SalvaAnexo(TAnexoFC& anexo) {
  if (!m_declaracao) return;
  // A source already listed is only updated, and its summary is left untouched.
  if (LocalizaAnexo(anexo)) {
    GravaFonte(anexo);
    return;
  }
  // Only a source stored for the first time starts with a zeroed summary: one the database
  // already held under the same number keeps its totals.
  if (!GravaFonte(anexo)) return;
  IncrementaTotal();
  anexo.GetResumo().Zera();
  m_declaracao->GetColecaoResumo().GravaResumo(anexo.GetResumo());
}

void TColecaoAnexo::SalvaProcesso(TAnexoFC& anexo) {
  if (!m_declaracao) return;
  // The working annex is a process before it takes the number, so the number is read as one.
  TAnexoFC trabalho(*m_declaracao, TAnexoFC::kProcesso);
  trabalho.GetContribuinte().SetTipo(kNiProcesso);
  anexo.SetTipoAnexo(TAnexoFC::kProcesso);
  anexo.GetContribuinte().SetTipo(kNiProcesso);
  anexo.Atribui(trabalho);
  // Found by number and type: BuscaProcesso has filled the working copy's key, position, lawyer
  // and summary, and anexo is stored as an update.
  if (BuscaProcesso(trabalho)) {
    GravaFonte(anexo);
    return;
  }
  // Not new: anexo takes the key that the working copy received.
  if (!GravaFonte(trabalho)) {
    anexo.SetFonteDK(trabalho.GetFonteDK());
    return;
  }
  IncrementaTotal();
  trabalho.GetResumo().Zera();
  m_declaracao->GetColecaoResumo().GravaResumo(trabalho.GetResumo());
  trabalho.Atribui(anexo);
}

void TColecaoAnexo::ExcluiAnexo(TAnexoFC& anexo) {
  if (!m_declaracao) return;
  CursorEspera espera(Qt::BusyCursor);
  // Commits what was pending first, so the delete is all that the next commit holds.
  ConfirmaTransacaoRetendo();
  m_procedimentoExclusao->param(QStringLiteral("FONTE_DK"), Chave(anexo.GetFonteDK()));
  // False only when the index is marked. A failing delete is fatal and marks the declaration side.
  if (!ExecutaComando(*m_procedimentoExclusao)) return;
  // Puts the list back to all kinds, whatever filter it had, and resets the count.
  AbreAnexos();
  ConfirmaTransacaoRetendo();
}

bool TColecaoAnexo::BuscaProcesso(TAnexoFC& anexo) {
  if (!m_declaracao) return false;
  // A process without court is looked up as stored, "0", never with the court of the last search.
  if (!Reabre(m_buscaProcesso, {{"NR_PF_PJ_I", anexo.GetContribuinte().GetBase()},
                                {"TIPO_PROCESSO_I", TAnexoFC::TipoProcessoGravado(anexo.GetTipoProcesso())}}))
    return false;
  // Installed after a successful open, so both the empty return and the loads below leave the
  // query closed.
  FechaAoSair fecha(m_buscaProcesso);
  if (m_buscaProcesso.eof()) return false;
  anexo.SetFonteDK(QString::number(m_buscaProcesso.campo(QStringLiteral("FONTE_DK")).inteiro()));
  // POSICAO is the procedure's place for the process. It is stored as read.
  anexo.SetPosicao(m_buscaProcesso.campo(QStringLiteral("POSICAO")).inteiro());
  CarregaAdvogado(anexo, m_buscaProcesso.campo(QStringLiteral("NR_ADVOGADO")).texto(),
                  m_buscaProcesso.campo(QStringLiteral("NM_ADVOGADO")).texto());
  CarregaResumo(anexo);
  return true;
}

// Does nothing when there is no row in that direction. Otherwise it loads the number, type, key,
// lawyer and summary.
void TColecaoAnexo::NavegaProcesso(TAnexoFC& anexo, const QString& direcao) {
  if (!m_declaracao || !Navega(m_navegaProcesso, anexo, direcao)) return;
  FechaAoSair fecha(m_navegaProcesso);
  anexo.GetContribuinte().SetNiComErro(m_navegaProcesso.campo(QStringLiteral("NR_PF_PJ")).texto());
  // A process stored without court shows none, not the court of the process shown before.
  anexo.SetTipoProcesso(TAnexoFC::TipoProcessoLido(m_navegaProcesso.campo(QStringLiteral("TIPO_PROCESSO")).texto()));
  anexo.SetFonteDK(QString::number(m_navegaProcesso.campo(QStringLiteral("FONTE_DK")).inteiro()));
  CarregaAdvogado(anexo, m_navegaProcesso.campo(QStringLiteral("NR_ADVOGADO")).texto(),
                  m_navegaProcesso.campo(QStringLiteral("NM_ADVOGADO")).texto());
  CarregaResumo(anexo);
}

// Loads the key, number, name and summary of the neighbouring fund. The lawyer and process type
// are left as they were.
void TColecaoAnexo::NavegaFundo(TAnexoFC& anexo, const QString& direcao) {
  if (!m_declaracao || !Navega(m_navegaFundo, anexo, direcao)) return;
  FechaAoSair fecha(m_navegaFundo);
  anexo.SetFonteDK(QString::number(m_navegaFundo.campo(QStringLiteral("FONTE_DK")).inteiro()));
  anexo.GetContribuinte().SetNiPelaBaseComErro(m_navegaFundo.campo(QStringLiteral("NR_PF_PJ")).texto());
  anexo.GetContribuinte().GetNome().SetNomeComErro(m_navegaFundo.campo(QStringLiteral("NM_NM_EMPR")).texto());
  CarregaResumo(anexo);
}

// Gives the fund's place, starting at 1, among rows of kind 0 with keys above 1. Example: fund
// keys 2, 5 and 9 with anexo key 9 count 2 rows, so the answer is 3. No declaration, or a failed
// open, gives 0.
int TColecaoAnexo::PosicaoFundo(TAnexoFC& anexo) {
  if (!m_declaracao) return 0;
  if (!Reabre(m_posicaoFundo, {{"P_FONTE_DK", Chave(anexo.GetFonteDK())}})) return 0;
  FechaAoSair fecha(m_posicaoFundo);
  if (m_posicaoFundo.eof()) return 0;
  return m_posicaoFundo.campo(QStringLiteral("POSICAO")).inteiro() + 1;
}

bd::Consulta* TColecaoAnexo::AbreProcessosVerificacao() {
  // The caller walks the returned query; each of its rows is what CarregaProcessoVerificacao
  // reads. nullptr when it could not be opened.
  return AbreDataSet(m_processosVerificacao) ? &m_processosVerificacao : nullptr;
}

void TColecaoAnexo::CarregaProcessoVerificacao(TAnexoFC& anexo, bd::Consulta& dados) {
  // The verification rows carry their key as E_FONTE_DK. The kind is forced to process, the number
  // is cut to 20 characters, and no summary is read.
  anexo.SetFonteDK(QString::number(dados.campo(QStringLiteral("E_FONTE_DK")).inteiro()));
  TDeclaranteAnexo& identificacao = anexo.GetIdentificacao();
  identificacao.SetTipo(kNiProcesso);
  identificacao.SetNiPelaBaseComErro(dados.campo(QStringLiteral("NR_PF_PJ")).texto().left(20));
  identificacao.SetTipoIdentificacao(int16_t(dados.campo(QStringLiteral("IN_TIPO")).inteiro()));
  CarregaAdvogado(anexo, dados.campo(QStringLiteral("NR_ADVOGADO")).texto().left(20),
                  dados.campo(QStringLiteral("NM_ADVOGADO")).texto());
  anexo.SetTipoProcesso(TAnexoFC::TipoProcessoLido(dados.campo(QStringLiteral("TIPO_PROCESSO")).texto()));
}

void TColecaoAnexo::PesquisarFundos(int opcaoCnpj, int opcaoNome, const QString& filtroCnpj,
                                    const QString& filtroNome, const ResultadoFundo& resultado) {
  // LeFundos closes the search once it is drained, and the closer covers a callback that raises.
  // The loop ends on the first empty block. Example: 2500 rows read as 1024, 1024 and 452, with
  // the search closed after the third block, and then 0.
  if (!AbrePesquisaFundos(opcaoCnpj, opcaoNome, filtroCnpj, filtroNome)) return;
  FechaAoSair fecha(m_pesquisarFundos);
  while (LeFundos(1024, resultado) > 0) {
  }
}

void TColecaoAnexo::PesquisarProcessos(int opcaoNumero, int opcaoNiAdvogado, int opcaoNomeAdvogado,
                                       const QString& filtroNumero, int filtroTipoProcesso,
                                       const QString& filtroNiAdvogado, const QString& filtroNomeAdvogado,
                                       const ResultadoProcesso& resultado) {
  // Works like PesquisarFundos, in blocks of 1024, for processes.
  if (!AbrePesquisaProcessos(opcaoNumero, opcaoNiAdvogado, opcaoNomeAdvogado, filtroNumero, filtroTipoProcesso,
                             filtroNiAdvogado, filtroNomeAdvogado))
    return;
  FechaAoSair fecha(m_pesquisarProcessos);
  while (LeProcessos(1024, resultado) > 0) {
  }
}

bool TColecaoAnexo::AbrePesquisaFundos(int opcaoCnpj, int opcaoNome, const QString& filtroCnpj,
                                       const QString& filtroNome) {
  // Any open search of either kind is closed first, even when this one then fails to open.
  FechaPesquisa();
  if (!m_declaracao) return false;
  if (!Reabre(m_pesquisarFundos, {{"OPCAO_FILTRO_CNPJ_I", opcaoCnpj},
                                  {"OPCAO_FILTRO_NOME_I", opcaoNome},
                                  {"FILTRO_CNPJ_I", filtroCnpj},
                                  {"FILTRO_NOME_I", filtroNome}}))
    return false;
  // LeFundos reads only while this points at the fund search.
  m_pesquisa = &m_pesquisarFundos;
  return true;
}

bool TColecaoAnexo::AbrePesquisaProcessos(int opcaoNumero, int opcaoNiAdvogado, int opcaoNomeAdvogado,
                                          const QString& filtroNumero, int filtroTipoProcesso,
                                          const QString& filtroNiAdvogado, const QString& filtroNomeAdvogado) {
  FechaPesquisa();
  if (!m_declaracao) return false;
  if (!Reabre(m_pesquisarProcessos, {{"OPCAO_FILTRO_NPROCESSO_I", opcaoNumero},
                                     {"OPCAO_FILTRO_CPFCNPJ_ADV_I", opcaoNiAdvogado},
                                     {"OPCAO_FILTRO_NOME_ADV_I", opcaoNomeAdvogado},
                                     {"FILTRO_NPROCESSO_I", filtroNumero},
                                     {"FILTRO_TIPO_PROCESSO_I", filtroTipoProcesso},
                                     {"FILTRO_CPFCNPJ_ADV_I", filtroNiAdvogado},
                                     {"FILTRO_NOME_ADV_I", filtroNomeAdvogado}}))
    return false;
  m_pesquisa = &m_pesquisarProcessos;
  return true;
}

// Reads up to maximo rows from where the previous call stopped. It answers 0 when the open search
// is not the fund search.
int TColecaoAnexo::LeFundos(int maximo, const ResultadoFundo& resultado) {
  if (m_pesquisa != &m_pesquisarFundos) return 0;
  bd::Consulta& q = m_pesquisarFundos;
  int lidas = 0;
  for (; lidas < maximo && q.aberta() && !q.eof(); q.proximo(), ++lidas)
    resultado(q.campo(QStringLiteral("FONTE_DK")).inteiro(), q.campo(QStringLiteral("NR_PF_PJ")).texto(),
              q.campo(QStringLiteral("NM_NM_EMPR")).texto());
  if (PesquisaTerminada()) FechaPesquisa();
  return lidas;
}

// TIPO_PROCESSO is handed over as a number; text that is not a number gives 0.
int TColecaoAnexo::LeProcessos(int maximo, const ResultadoProcesso& resultado) {
  if (m_pesquisa != &m_pesquisarProcessos) return 0;
  bd::Consulta& q = m_pesquisarProcessos;
  int lidas = 0;
  for (; lidas < maximo && q.aberta() && !q.eof(); q.proximo(), ++lidas)
    resultado(q.campo(QStringLiteral("FONTE_DK")).inteiro(), q.campo(QStringLiteral("NR_PROCESSO")).texto(),
              q.campo(QStringLiteral("TIPO_PROCESSO")).texto().trimmed().toInt(),
              q.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto(), q.campo(QStringLiteral("NR_ADVOGADO")).texto(),
              q.campo(QStringLiteral("NM_ADVOGADO")).texto());
  if (PesquisaTerminada()) FechaPesquisa();
  return lidas;
}

// True when there is no search, the search is closed, or it is past its last row.
bool TColecaoAnexo::PesquisaTerminada() const { return !m_pesquisa || !m_pesquisa->aberta() || m_pesquisa->eof(); }

// Can be called any number of times; after the first call it only keeps m_pesquisa null.
void TColecaoAnexo::FechaPesquisa() {
  if (m_pesquisa) m_pesquisa->fecha();
  m_pesquisa = nullptr;
}

int TColecaoAnexo::ContaAnexos(int tipo) {
  if (!m_declaracao) return 0;
  // Funds and processes are counted among FONTES rows of that kind with keys above 1. Any other
  // kind counts every row of TB_REMESSA. No declaration, or a failed open, gives 0.
  const auto q = tipo == TAnexoFC::kFundo || tipo == TAnexoFC::kProcesso
                     ? AbreNova(QStringLiteral("Select count(*) As Total from FONTES\nwhere FONTE_DK > 1\n"
                                               "and IN_TIPO = :IN_TIPO"),
                                {{"IN_TIPO", tipo}})
                     : AbreNova(QStringLiteral("Select count(*) As Total from TB_REMESSA"), {});
  return q ? q->campo(QStringLiteral("Total")).inteiro() : 0;
}

int TColecaoAnexo::ContaProcessos() {
  if (!m_declaracao) return 0;
  // Counts kind 1 without the key filter that ContaAnexos applies.
  const auto q = AbreNova(QStringLiteral("SELECT COUNT(*) As Total FROM FONTES\nWHERE (IN_TIPO = 1)"), {});
  return q ? q->campo(QStringLiteral("Total")).inteiro() : 0;
}

int TColecaoAnexo::TipoDaFonte(int fonteDK) {
  if (!m_declaracao) return 0;
  const auto q = AbreNova(QStringLiteral("Select IN_TIPO from FONTES\nwhere FONTE_DK = :FONTE_DK"), {{"FONTE_DK", fonteDK}});
  // A missing key also answers 0, the same as a row of kind 0.
  return q && !q->eof() ? q->campo(QStringLiteral("IN_TIPO")).inteiro() : 0;
}

bool TColecaoAnexo::RaizEmOutroTipo(TAnexoFC& anexo) {
  if (!m_declaracao) return false;
  TDeclaranteAnexo& identificacao = anexo.GetIdentificacao();
  // Looks in the other identification type: type 0 looks in kind 1, and any other type looks in
  // kind 0.
  const int outro = identificacao.GetTipoIdentificacao() == 0 ? 1 : 0;
  return ExisteAnexoComRaiz(QString::number(identificacao.GetTipo()), identificacao.GetRaiz(), outro);
}

bool TColecaoAnexo::AdvogadoEhFundo(TAnexoFC& anexo) {
  if (!m_declaracao) return false;
  const TAdvogadoAnexo& advogado = anexo.GetAdvogado();
  // Only a lawyer of CNPJ kind can be a fund, and it is looked up under IN_PF_PJ "2".
  if (advogado.GetTipo() != kNiCnpj) return false;
  return ExisteAnexoComRaiz(QStringLiteral("2"), advogado.GetRaiz(), int(TAnexoFC::kFundo));
}

bool TColecaoAnexo::ExisteAnexoComRaiz(const QString& inPfPj, const QString& raiz, int tipo) {
  // STARTING WITH takes the root as text, never as a pattern, and walks the kind and number index.
  const auto q = AbreNova(QStringLiteral("SELECT FIRST 1 FONTE_DK FROM FONTES\n"
                                         "WHERE IN_TIPO = :IN_TIPO AND NR_PF_PJ STARTING WITH :RAIZ\n"
                                         "AND IN_PF_PJ STARTING WITH :IN_PF_PJ AND FONTE_DK > 1"),
                          {{"IN_TIPO", tipo}, {"RAIZ", raiz}, {"IN_PF_PJ", inPfPj}});
  // FIRST 1 stops at the first match; only whether a row exists matters.
  return q && !q->eof();
}

QString TColecaoAnexo::FundoMesmaRaiz(const QString& cnpj) {
  if (!m_declaracao) return kSemErro;
  // The root is a parameter matched as a prefix: no character of it is a pattern.
  const auto q = AbreNova(QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.nm_nm_empr NOME FROM fontes ft\n"
                                         "WHERE ft.fonte_dk <> 1\n"
                                         "AND ft.in_tipo = 0\n"
                                         "AND ft.nr_pf_pj STARTING WITH :RAIZ\n"
                                         "group by ft.nm_nm_empr"),
                          {{"RAIZ", cnpj.left(8)}});
  if (!q || q->eof() || q->campo(QStringLiteral("REGS")).inteiro() < 1) return kSemErro;
  return q->campo(QStringLiteral("NOME")).texto();
}

bool TColecaoAnexo::EscritorioComRaiz(const QString& raiz) {
  if (!m_declaracao) return false;
  // Compares the first 8 characters of company lawyers' numbers with the first 8 of the root.
  const auto q = AbreNova(QStringLiteral("SELECT FIRST 1 FONTE_DK FROM FONTES WHERE IN_PF_PJ_ADVOGADO = '2' AND "
                                         "SUBSTRING(NR_ADVOGADO FROM 1 FOR 8) = :NR_ADVOGADO"),
                          {{"NR_ADVOGADO", raiz.left(8)}});
  return q && !q->eof();
}

bool TColecaoAnexo::ExisteOperadora(const QString& cnpj) {
  if (!m_declaracao) return false;
  // Built and run on each call, with IN_PF_PJ fixed to "2". A nonzero TPO_ID_R means the operator
  // exists. A procedure that did not run answers false.
  bd::Procedimento procedimento(*GetTransacao(), QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"));
  procedimento.param(QStringLiteral("TPO_NR_PF_PJ"), cnpj);
  procedimento.param(QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("2"));
  if (!ExecutaProcedure(procedimento)) return false;
  return procedimento.saida(QStringLiteral("TPO_ID_R")).inteiro() != 0;
}

QString TColecaoAnexo::BuscaNomeBeneficiario(int tipo, const QString& numero) {
  if (!m_declaracao) return {};
  const auto q = AbreNova(
      QStringLiteral(
          "SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B WHERE B.IN_PF_PJ = :IN_PF_PJ_E AND B.NR_PF_PJ = :NR_PF_PJ_E"),
      {{"IN_PF_PJ_E", tipo == kNiCpf ? QStringLiteral("1") : QStringLiteral("2")}, {"NR_PF_PJ_E", numero}});
  return q && !q->eof() ? q->campo(QStringLiteral("NM_NM_EMPR")).texto() : QString();
}

QString TColecaoAnexo::BuscaNomeAdvogado(int tipo, const QString& numero) {
  if (!m_declaracao) return {};
  const auto q = AbreNova(
      QStringLiteral("SELECT F.NM_ADVOGADO FROM FONTES F WHERE F.IN_PF_PJ_ADVOGADO = :IN_PF_PJ_ADVOGADO AND "
                     "F.NR_ADVOGADO = :NR_ADVOGADO"),
      {{"IN_PF_PJ_ADVOGADO", tipo == kNiCpf ? QStringLiteral("1") : QStringLiteral("2")}, {"NR_ADVOGADO", numero}});
  return q && !q->eof() ? q->campo(QStringLiteral("NM_ADVOGADO")).texto() : QString();
}
