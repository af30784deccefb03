/*
 * Keeps the declaration's beneficiaries and moves through them in several orders. These are a
 * window-based walk by kind and number (through NavegacaoJanelas), a streamed list by number or by
 * name, the order of beneficiaries with accumulated income (the RRA procedures) and a plain
 * forward walk of that order. Each beneficiary loaded from a row is copied into m_atual, and
 * m_atual is the key from which the next window, step or income question is opened.
 * m_consultaAtual points at the statement the last move chose, and m_noInicio and m_noFim mark the
 * ends for the base collection's loaders. Most methods return at once when the constructor could
 * not open the database.
 */
#include "nucleo/colecoes/TColecaoBeneficiario.h"

#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Transacao.h"

namespace {

// Parameter names shared by the beneficiary procedures, which take the kind and number to start
// from.
const QString kTipo = QStringLiteral("IN_PF_PJ_IN");
const QString kNumero = QStringLiteral("NR_PF_PJ_IN");
const QString kQuantidade = QStringLiteral("QUANTIDADE");
// Before and after every beneficiary of the order (kind, number).
const QString kTipoInicio = QStringLiteral("1");
const QString kNumeroInicio = QStringLiteral("000000000");
const QString kTipoFim = QStringLiteral("2");
// The end number has twelve digits, a company's length, while the start number has nine, a
// person's.
const QString kNumeroFim = QStringLiteral("999999999999");

const QString kProximos = QStringLiteral("Select * from BUSCA_BENEFICIARIO_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)");
// Ordered ascending, so a window read backwards from a key ends with the beneficiary nearest to
// it; the last row is the step back.
const QString kAnteriores = QStringLiteral(
    "Select * from BUSCA_BENEFICIARIO_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)\n"
    "order by IN_PF_PJ, NR_PF_PJ");
// QUANTIDADE bounds the rows the search returns: kQuantidadeInterativa in interactive use, 1
// otherwise (see SetInterativo).
const QString kBusca = QStringLiteral("Select * from BUSCA_BENEFICIARIO(:IN_PF_PJ_IN, :NR_PF_PJ_IN, :QUANTIDADE)");
const QString kProximosRra = QStringLiteral("Select * from BUSCA_BENEFICIARIO_RRA_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)");
const QString kAnterioresRra = QStringLiteral(
    "Select * from BUSCA_BENEFICIARIO_RRA_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)\n"
    "order by IN_PF_PJ, NR_PF_PJ");

constexpr int kQuantidadeInterativa = 100;

// The order of BUSCA_BENEFICIARIO_RRA_PROX from its start, walking the key without a procedure
// between the rows and the reader.
const QString kEmOrdem = QStringLiteral(
    "SELECT B.IN_PF_PJ, IIF(B.IN_PF_PJ = '1', LEFT(B.NR_PF_PJ, 9), LEFT(B.NR_PF_PJ, 12)) AS NR_PF_PJ, B.NM_NM_EMPR\n"
    "FROM BENEFICIARIOS B\n"
    "WHERE ((B.IN_PF_PJ = '1' AND B.NR_PF_PJ > '000000000') OR B.IN_PF_PJ > '1')\n"
    "AND BENEFICIARIO_COM_RENDIMENTO(B.IN_PF_PJ, B.NR_PF_PJ, 1) = 1\n"
    "PLAN (B ORDER PK_BENEFICIARIOS)\n"
    "ORDER BY B.IN_PF_PJ, B.NR_PF_PJ");

// The lists read the beneficiaries that have a line straight from their table, by kind and number
// or by name; the number cut to the length of its kind, as the windows give it.
const QString kListaPorNumero = QStringLiteral(
    "SELECT B.IN_PF_PJ, IIF(B.IN_PF_PJ = '1', LEFT(B.NR_PF_PJ, 9), LEFT(B.NR_PF_PJ, 12)) AS NR_PF_PJ, B.NM_NM_EMPR\n"
    "FROM BENEFICIARIOS B\n"
    "WHERE (B.IN_PF_PJ > '' OR B.NR_PF_PJ > '')\n"
    "AND EXISTS (SELECT 1 FROM TOLV_ITENS I WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)\n"
    "PLAN (B ORDER PK_BENEFICIARIOS)\n"
    "ORDER BY B.IN_PF_PJ, B.NR_PF_PJ");
const QString kListaPorNome = QStringLiteral(
    "SELECT B.IN_PF_PJ, IIF(B.IN_PF_PJ = '1', LEFT(B.NR_PF_PJ, 9), LEFT(B.NR_PF_PJ, 12)) AS NR_PF_PJ, B.NM_NM_EMPR\n"
    "FROM BENEFICIARIOS B\n"
    "WHERE EXISTS (SELECT 1 FROM TOLV_ITENS I WHERE I.E_IN_PF_PJ = B.IN_PF_PJ AND I.E_NR_PF_PJ = B.NR_PF_PJ)\n"
    "ORDER BY B.NM_NM_EMPR, B.IN_PF_PJ, B.NR_PF_PJ");

// A closed statement counts as having no rows, so callers need not check whether it was ever
// opened.
bool TemLinhas(const bd::Consulta& consulta) { return consulta.aberta() && !consulta.vazia(); }

}  // namespace

// On a database failure m_total is set to 0 and m_pronta is never set, which turns the navigation,
// the searches and the questions into no-ops.
TColecaoBeneficiario::TColecaoBeneficiario(TTolv& declaracao)
    : m_declaracao(&declaracao), m_atual(&declaracao), m_janelas(m_navegacao, m_consultaAtual, LigacaoJanelas()) {
  bd::Transacao& transacao = declaracao.GetTransacaoDeclaracao();
  DefineTransacao(&transacao);
  AbrirBancoDeclaracao(declaracao.GetNomeBancoDeclaracao(), false);
  if (FalhasBanco::Alguma()) {
    m_total = 0;
    return;
  }
  m_consultaTotal.defineTransacao(&transacao);
  // The distinct numbers of the lines and of the accumulated-income items, straight from their
  // beneficiary indexes: several times faster than counting what the combined order lists.
  m_consultaTotal.defineSql(
      QStringLiteral("Select count(*) As Total from (Select E_IN_PF_PJ, E_NR_PF_PJ from TOLV_ITENS\n"
                     "union Select IN_PF_PJ, NR_PF_PJ from RRA_ITEM)"));
  m_consultaTotal.prepara();
  // The orders that go forward stream their rows; those that go back read a window.
  m_rraInicio = std::make_unique<bd::Consulta>(transacao, kProximosRra, bd::Consulta::Modo::Sequencial);
  m_rraDepois = std::make_unique<bd::Consulta>(transacao, kProximosRra, bd::Consulta::Modo::Sequencial);
  m_rraAntes = std::make_unique<bd::Consulta>(transacao, kAnterioresRra, bd::Consulta::Modo::Cache);
  // A step back from the current beneficiary takes only the nearest one, which the procedure
  // gives first: a window of a hundred rows per step would be read and dropped.
  m_rraAntesAtual = std::make_unique<bd::Consulta>(
      transacao, QStringLiteral("Select first 1 * from BUSCA_BENEFICIARIO_RRA_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)"),
      bd::Consulta::Modo::Cache);
  for (bd::Consulta* consulta : {m_rraInicio.get(), m_rraDepois.get(), m_rraAntes.get(), m_rraAntesAtual.get()})
    consulta->prepara();
  m_pronta = true;
}

TColecaoBeneficiario::~TColecaoBeneficiario() { m_declaracao = nullptr; }

void TColecaoBeneficiario::SetModoLista(bool modoLista) {
  // The retaining commit lets the statements reopened below see what was saved before the switch.
  ConfirmaTransacaoRetendo();
  m_modoLista = modoLista;
  if (!m_pronta) return;
  // The total is no longer known once the mode or order changes.
  m_total = -1;
  bd::Transacao* transacao = GetTransacao();
  if (modoLista) {
    // List mode streams rows forward only, so the windows of the other mode are dropped.
    for (auto& janela : m_navegacao) janela.reset();
    m_consultaLista.defineModo(bd::Consulta::Modo::Sequencial);
    m_consultaLista.defineTransacao(transacao);
    if (m_ordem == kPorNumero)
      m_consultaLista.defineSql(kListaPorNumero);
    else if (m_ordem == kPorNome)
      m_consultaLista.defineSql(kListaPorNome);
    else
      m_consultaLista.defineSql({});
    m_consultaAtual = &m_consultaLista;
    return;
  }
  // The first and last windows are read again at every visit: one kept open would miss the
  // beneficiaries that the lines saved since.
  m_janelas.Define(transacao, {kProximos, kAnteriores, kProximos, kAnteriores}, true);
  m_consultaLista.defineModo(bd::Consulta::Modo::Cache);
  m_consultaLista.defineTransacao(transacao);
  m_consultaLista.defineSql(kBusca);
  // Entering window mode always restores the interactive window size, whatever SetInterativo set
  // before.
  m_quantidade = kQuantidadeInterativa;
  m_consultaLista.param(kQuantidade, m_quantidade);
}

void TColecaoBeneficiario::SetInterativo(bool interativo) {
  TColecao::SetInterativo(interativo);
  m_quantidade = interativo ? kQuantidadeInterativa : 1;
  // Only the window-mode statement (kBusca) has the QUANTIDADE parameter; the list statements do
  // not.
  if (m_pronta && !m_modoLista) m_consultaLista.param(kQuantidade, m_quantidade);
}

void TColecaoBeneficiario::AbreConsulta(bd::Consulta& consulta) {
  // An unprepared collection or a statement without SQL is left closed, and TemLinhas then answers
  // false for it.
  if (!m_pronta || consulta.sql().isEmpty()) return;
  CursorEspera espera;
  ConfirmaTransacaoRetendo();
  consulta.fecha();
  // Outside list mode every row is fetched, since Posiciona and UltimoRra move inside the fetched
  // rows; list mode keeps streaming.
  if (AbreDataSet(consulta) && !m_modoLista) consulta.buscaTodas();
}

void TColecaoBeneficiario::AbreEm(bd::Consulta& consulta, const QString& tipo, const QString& numero) {
  if (!m_pronta) return;
  consulta.fecha();
  consulta.param(kTipo, tipo);
  consulta.param(kNumero, numero);
  AbreConsulta(consulta);
}

void TColecaoBeneficiario::AbreDoAtual(bd::Consulta& consulta) { AbreEm(consulta, TipoAtual(), m_atual.GetBase()); }

QString TColecaoBeneficiario::TipoAtual() const { return QString::number(m_atual.GetTipo()); }

bool TColecaoBeneficiario::TornaAtual(bd::Consulta& consulta) {
  if (!TemLinhas(consulta)) return false;
  m_consultaAtual = &consulta;
  return true;
}

void TColecaoBeneficiario::AcompanhaBuscado(const TContribuinte& beneficiario) {
  // Copying a beneficiary onto itself is skipped.
  if (&beneficiario != &m_atual) beneficiario.CopiaPara(m_atual);
}

void TColecaoBeneficiario::CarregaObjeto(TContribuinte& beneficiario, bd::Consulta& dados) {
  // A closed or empty statement, or an empty collection, clears the beneficiary instead of loading
  // it.
  if (!TemLinhas(dados) || Vazia()) {
    beneficiario.LimpaTudo();
    return;
  }
  // Where the three columns stand, found once per statement.
  if (m_colunas.consulta != &dados || m_colunas.preparo != dados.preparo() || m_colunas.preparo == 0) {
    m_colunas.tipo = dados.campo(QStringLiteral("IN_PF_PJ"));
    m_colunas.numero = dados.campo(QStringLiteral("NR_PF_PJ"));
    m_colunas.nome = dados.campo(QStringLiteral("NM_NM_EMPR"));
    m_colunas.consulta = &dados;
    m_colunas.preparo = dados.preparo();
  }
  // The beneficiary's observers hear of the load once, when it is over.
  TNotificacaoAdiada adiada;
  const QString numero = m_colunas.numero->texto();
  const bool pessoa = m_colunas.tipo->igual(QLatin1StringView("1"));
  // A person's number is cut to 9 digits and a company's to 12, so a stored "123456789XX" of kind
  // "1" loads as "123456789". The ...ComErro setters load the stored values even when they break
  // the rules.
  beneficiario.SetNiPelaBaseComErro(numero.left(pessoa ? 9 : 12));
  beneficiario.GetNome().SetNomeComErro(m_colunas.nome->texto());
  AcompanhaBuscado(beneficiario);
}

bool TColecaoBeneficiario::Localiza(TContribuinte& beneficiario) {
  // Reopens m_consultaLista on the beneficiary's kind and base; in list mode there is no such
  // search and the answer is false.
  if (!m_pronta || m_modoLista) return false;
  m_consultaLista.fecha();
  m_consultaLista.param(kTipo, QString::number(beneficiario.GetTipo()));
  m_consultaLista.param(kNumero, beneficiario.GetBase());
  AbreConsulta(m_consultaLista);
  return TemLinhas(m_consultaLista);
}

bool TColecaoBeneficiario::Busca(TBeneficiarioTolv& beneficiario) {
  if (Localiza(beneficiario)) {
    CarregaObjeto(beneficiario, m_consultaLista);
    // A hit in an empty collection marks both ends.
    m_noInicio = m_noFim = Vazia();
    m_consultaAtual = &m_consultaLista;
    return true;
  }
  beneficiario.GetNome().Limpar();
  // The next move, and the question of income, start from the number asked for.
  AcompanhaBuscado(beneficiario);
  return false;
}

QString TColecaoBeneficiario::NomeRegistrado(int tipo, const QString& base) {
  if (!m_pronta) return {};
  bd::Consulta nome(*GetTransacao(), QStringLiteral("SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B\n"
                                                     "WHERE B.IN_PF_PJ = :IN_PF_PJ AND B.NR_PF_PJ = :NR_PF_PJ"));
  nome.param(QStringLiteral("IN_PF_PJ"), QString::number(tipo));
  nome.param(QStringLiteral("NR_PF_PJ"), base);
  // False from AbreDataSet or an empty result gives an empty name.
  return AbreDataSet(nome) && !nome.eof() ? nome.campo(1).texto() : QString();
}

bool TColecaoBeneficiario::Posiciona(TBeneficiarioTolv& beneficiario) {
  // The name and base are kept before the search, so that they can be restored when the
  // beneficiary is not found.
  if (!m_consultaAtual->aberta()) AbreConsulta(*m_consultaAtual);
  const QString nome = beneficiario.GetNome().GetValor();
  const QString base = beneficiario.GetBase();
  if (Localiza(beneficiario)) {
    const QList<bd::Dado> chave{QString::number(beneficiario.GetTipo()), base};
    // Only cached statements with rows can be searched in place; a streamed one never matches.
    auto localiza = [&chave](bd::Consulta& consulta) {
      return TemLinhas(consulta) && consulta.modo() == bd::Consulta::Modo::Cache &&
             consulta.localiza(QStringLiteral("IN_PF_PJ;NR_PF_PJ"), chave, {false, true});
    };
    bool achou = localiza(*m_consultaAtual);
    // A second try on the current statement after reopening it picks up beneficiaries saved since
    // it was opened; the third falls back to the search's own rows.
    if (!achou) {
      AbreConsulta(*m_consultaAtual);
      achou = localiza(*m_consultaAtual);
    }
    if (!achou) {
      AbreConsulta(m_consultaLista);
      if (localiza(m_consultaLista)) m_consultaAtual = &m_consultaLista;
    }
    CarregaObjeto(beneficiario, *m_consultaAtual);
    m_noInicio = m_noFim = false;
    return true;
  }
  beneficiario.GetNome().Limpar();
  if (!nome.isEmpty()) beneficiario.GetNome().SetNomeComErro(nome);
  // The stored number is rebuilt with its check digits, so the beneficiary keeps what was asked
  // for and the next move starts there.
  if (!base.isEmpty()) beneficiario.SetNiComErro(base + TNiContribuinte::CalculaDVNi(base));
  AcompanhaBuscado(beneficiario);
  return false;
}

NavegacaoJanelas::Ligacao TColecaoBeneficiario::LigacaoJanelas() {
  NavegacaoJanelas::Ligacao l;
  l.abre = [this](bd::Consulta& consulta) { AbreConsulta(consulta); };
  // The current beneficiary, copied from every row loaded, gives the position.
  l.posiciona = [this](bd::Consulta& janela, NavegacaoJanelas::Janela qual, const bd::Consulta*) {
    switch (qual) {
      case NavegacaoJanelas::kPrimeira:
        janela.param(kTipo, kTipoInicio);
        janela.param(kNumero, kNumeroInicio);
        break;
      case NavegacaoJanelas::kUltima:
        janela.param(kTipo, kTipoFim);
        janela.param(kNumero, kNumeroFim);
        break;
      default:
        janela.param(kTipo, TipoAtual());
        janela.param(kNumero, m_atual.GetBase());
        break;
    }
  };
  // Without a formatted number there is no current position, and the windows start from an end.
  l.semPosicao = [this] { return m_atual.GetNiFormatado().isEmpty(); };
  l.total = [this] { return m_total; };
  return l;
}

void TColecaoBeneficiario::Primeiro() {
  if (m_modoLista) {
    AbreConsulta(m_consultaLista);
    m_consultaAtual = &m_consultaLista;
    return;
  }
  if (m_pronta) m_janelas.Primeiro();
}

void TColecaoBeneficiario::Ultimo() {
  if (m_modoLista) {
    while (m_consultaLista.aberta() && !m_consultaLista.eof()) m_consultaLista.proximo();
    return;
  }
  if (m_pronta) m_janelas.Ultimo();
}

void TColecaoBeneficiario::Anterior() {
  // A streamed list cannot step back, so in list mode nothing moves.
  if (!m_modoLista && m_pronta) m_janelas.Anterior();
}

void TColecaoBeneficiario::Proximo() {
  if (m_modoLista) {
    if (m_consultaLista.aberta()) m_consultaLista.proximo();
    return;
  }
  if (m_pronta) m_janelas.Proximo();
}

void TColecaoBeneficiario::Reposiciona() {
  // A current statement that still has rows keeps its position; otherwise the search is reopened
  // on m_atual and put on its first row.
  if (AtualTemLinhas()) return;
  if (Localiza(m_atual)) {
    m_consultaLista.primeiro();
    m_consultaAtual = &m_consultaLista;
  }
}

// Answers true when the collection is empty.
bool TColecaoBeneficiario::CarregaPrimeiro(TContribuinte& beneficiario) {
  Primeiro();
  CarregaObjeto(beneficiario, *m_consultaAtual);
  m_noInicio = true;
  m_noFim = Vazia();
  return Vazia();
}

std::function<void(bd::Consulta&)> TColecaoBeneficiario::Carregador(TContribuinte& beneficiario) {
  return [this, &beneficiario](bd::Consulta& dados) { CarregaObjeto(beneficiario, dados); };
}

bool TColecaoBeneficiario::CarregaAnterior(TContribuinte& beneficiario) {
  if (!m_modoLista) Anterior();
  return CarregaVoltando(Carregador(beneficiario));
}

bool TColecaoBeneficiario::CarregaProximo(TContribuinte& beneficiario) {
  Proximo();
  return CarregaAvancando(Carregador(beneficiario));
}

bool TColecaoBeneficiario::CarregaUltimo(TContribuinte& beneficiario) {
  Ultimo();
  CarregaObjeto(beneficiario, *m_consultaAtual);
  m_noFim = true;
  m_noInicio = Vazia();
  return Vazia();
}

void TColecaoBeneficiario::CarregaAtual(TContribuinte& beneficiario) {
  if (!m_modoLista) Reposiciona();
  if (AtualTemLinhas()) CarregaObjeto(beneficiario, *m_consultaAtual);
}

bool TColecaoBeneficiario::PrimeiroRra(TContribuinte& beneficiario) {
  // An unprepared collection answers as if it were empty.
  if (!m_pronta) return true;
  AbreEm(*m_rraInicio, kTipoInicio, kNumeroInicio);
  TornaAtual(*m_rraInicio);
  CarregaObjeto(beneficiario, *m_rraInicio);
  m_noInicio = true;
  m_noFim = Vazia();
  return Vazia();
}

bool TColecaoBeneficiario::UltimoRra(TContribuinte& beneficiario) {
  if (!m_pronta) return true;
  AbreEm(*m_rraAntes, kTipoFim, kNumeroFim);
  // The window from the end key is ascending, so its last row is the last beneficiary of the
  // order.
  if (TornaAtual(*m_rraAntes)) m_rraAntes->ultimo();
  CarregaObjeto(beneficiario, *m_rraAntes);
  m_noFim = true;
  m_noInicio = Vazia();
  return Vazia();
}

void TColecaoBeneficiario::ProximoRra(TContribuinte& beneficiario) {
  if (!m_pronta) return;
  bd::Consulta& atual = *m_consultaAtual;
  bool abreDepois = !atual.aberta();
  if (!abreDepois) {
    atual.proximo();
    // m_rraAntes is only opened here from the end key, so running past its last row means there is
    // no next beneficiary; any other statement at its end is followed by a new one opened after
    // m_atual.
    abreDepois = atual.eof() && &atual != m_rraAntes.get();
  }
  if (abreDepois) {
    AbreDoAtual(*m_rraDepois);
    // When nothing follows and the old statement is closed, the empty one still becomes current,
    // so the load below clears the beneficiary.
    if (!TornaAtual(*m_rraDepois) && !atual.aberta()) m_consultaAtual = m_rraDepois.get();
  }
  CarregaAvancando(Carregador(beneficiario));
}

void TColecaoBeneficiario::AnteriorRra(TContribuinte& beneficiario) {
  if (!m_pronta) return;
  // With no current beneficiary the step back goes to the last of the order; the window is
  // positioned but nothing is loaded here.
  if (m_atual.GetNiFormatado().isEmpty()) {
    AbreEm(*m_rraAntes, kTipoFim, kNumeroFim);
    if (TornaAtual(*m_rraAntes)) m_rraAntes->ultimo();
    return;
  }
  AbreDoAtual(*m_rraAntesAtual);
  // The one-row result's last row is its only row, the nearest beneficiary before m_atual.
  if (TornaAtual(*m_rraAntesAtual)) m_rraAntesAtual->ultimo();
  CarregaVoltando(Carregador(beneficiario));
}

void TColecaoBeneficiario::LocalizaRra(TContribuinte& beneficiario) {
  if (!m_pronta) return;
  // A beneficiary without digits leaves m_atual as it was, so the search starts from the last
  // position.
  if (!beneficiario.GetNiDigitos().isEmpty()) AcompanhaBuscado(beneficiario);
  // One below the base, so that the list starts at the beneficiary itself.
  QString inicio = kNumeroInicio;
  const QString base = m_atual.GetBase();
  bool numero = false;
  const qlonglong valor = base.toLongLong(&numero);
  if (!base.isEmpty() && numero)
    inicio = QString::number(valor - 1).rightJustified(m_atual.GetTipo() == kNiCnpj ? 12 : 9, u'0');
  AbreEm(*m_rraInicio, TipoAtual(), inicio);
  // When nothing follows, the beneficiary is left as it was.
  if (TornaAtual(*m_rraInicio)) CarregaObjeto(beneficiario, *m_rraInicio);
}

QString TColecaoBeneficiario::SqlEmOrdem() { return kEmOrdem; }

bool TColecaoBeneficiario::PrimeiroEmOrdem(TContribuinte& beneficiario) {
  if (!m_pronta) return false;
  // Created on first use and kept, so ProximoEmOrdem can keep reading it.
  if (!m_emOrdem) m_emOrdem = std::make_unique<bd::Consulta>(*GetTransacao(), kEmOrdem, bd::Consulta::Modo::Sequencial);
  AbreConsulta(*m_emOrdem);
  const bool ha = TemLinhas(*m_emOrdem);
  if (ha)
    CarregaObjeto(beneficiario, *m_emOrdem);
  else
    beneficiario.LimpaTudo();
  return ha;
}

bool TColecaoBeneficiario::ProximoEmOrdem(TContribuinte& beneficiario) {
  // Nothing to read before PrimeiroEmOrdem, once the statement is closed, or after its end.
  if (!m_emOrdem || !m_emOrdem->aberta() || m_emOrdem->eof()) return false;
  m_emOrdem->proximo();
  // The step past the last row answers false and loads nothing.
  if (m_emOrdem->eof()) return false;
  CarregaObjeto(beneficiario, *m_emOrdem);
  return true;
}

QString TColecaoBeneficiario::GetNiLimite(bool ascendente) {
  if (!m_pronta) return {};
  // The procedures return the nearest beneficiary first: the first row is the limit.
  bd::Consulta limite(*GetTransacao(),
                      ascendente ? QStringLiteral("Select first 1 NR_PF_PJ As NI from BUSCA_BENEFICIARIO_RRA_PROX(:IN_PF_PJ_IN, :NR_PF_PJ_IN)")
                                 : QStringLiteral("Select first 1 NR_PF_PJ As NI from BUSCA_BENEFICIARIO_RRA_ANT(:IN_PF_PJ_IN, :NR_PF_PJ_IN)"),
                      bd::Consulta::Modo::Sequencial);
  // The ascending limit is found from before every beneficiary and the descending one from after
  // every one, so they are the first and last of the RRA order.
  limite.param(kTipo, ascendente ? kTipoInicio : kTipoFim);
  limite.param(kNumero, ascendente ? kNumeroInicio : kNumeroFim);
  if (!AbreDataSet(limite) || limite.vazia()) return {};
  // The number is returned as the procedure gives it, not cut to its kind's length.
  return limite.campo(QStringLiteral("NI")).texto();
}

bool TColecaoBeneficiario::PossuiRendimentos() {
  if (!m_pronta) return false;
  bd::Consulta consulta(*GetTransacao(),
                        QStringLiteral("Select BENEFICIARIO_COM_RENDIMENTO(:IN_PF_PJ, :NR_PF_PJ, 1) As TEM from RDB$DATABASE"),
                        bd::Consulta::Modo::Sequencial);
  consulta.param(QStringLiteral("IN_PF_PJ"), TipoAtual());
  // The base is padded to its kind's length, so a person's "12345" is asked as "000012345".
  consulta.param(QStringLiteral("NR_PF_PJ"), m_atual.GetBase().rightJustified(m_atual.GetTipo() == kNiCnpj ? 12 : 9, u'0'));
  if (!AbreDataSet(consulta) || consulta.vazia()) return false;
  // Only a result of 1 counts as having income; no row or a failed open answers false.
  return consulta.campo(QStringLiteral("TEM")).inteiro() == 1;
}
