/*
 * Holds the state of the payments-abroad page apart from its widgets. That is a private
 * transaction on the declaration's connection, two editable tables, choice lists and cached
 * look-up queries. The lines table is kept on the current beneficiary's key, and the choice lists
 * are read at Inicializa. Inicializa must come before any database use; the look-ups and deletions
 * return early while no transaction exists. Saves and deletions commit at once. Fecha drops
 * everything, letting the transaction roll back what is uncommitted. The static checks need no
 * connection and answer with a message or an empty result.
 */
#include "secoes/TEdicaoRemessa.h"

#include <functional>
#include <utility>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/ConversaoRemessa.h"
#include "secoes/TTabelaEditavel.h"
#include "secoes/TzuqCdRetencaoRemessaDAO.h"
#include "secoes/TzuqFormaTributacaoDAO.h"
#include "secoes/TzuqTipoRendimentoDAO.h"

namespace {

constexpr int kSemMesEvento = 99;
constexpr int kFormaSemRetencao = 40;

const QStringList kColunasRemessa = {
    QStringLiteral("TREM_ID"),          QStringLiteral("TREM_NIF"),
    QStringLiteral("TREM_CD_PAIS"),     QStringLiteral("TREM_IN_TIPO_BENEFICIARIO"),
    QStringLiteral("TREM_CD_REL_FONTE_BENEFICIARIO"), QStringLiteral("TREM_IN_PF_PJ"),
    QStringLiteral("TREM_NI"),          QStringLiteral("TREM_NOME"),
    QStringLiteral("TREM_LOGRADOURO"),  QStringLiteral("TREM_NUMERO"),
    QStringLiteral("TREM_COMPLEMENTO"), QStringLiteral("TREM_BAIRRO"),
    QStringLiteral("TREM_CX_POSTAL"),   QStringLiteral("TREM_CIDADE"),
    QStringLiteral("TREM_TELEFONE"),    QStringLiteral("TREM_ESTADO"),
    QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF"), QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF"),
};

const QStringList kColunasLinha = {
    QStringLiteral("TVRE_ID"),          QStringLiteral("TREM_ID"),
    QStringLiteral("TVRE_DATA"),        QStringLiteral("TVRE_CD_RETENCAO"),
    QStringLiteral("TVRE_CD_TIPO_RENDIMENTO"), QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO"),
    QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"), QStringLiteral("TVRE_VL_IRRF"),
};

// The form in which the database keeps a number: the base of a valid CPF or CNPJ.
QString FormaArmazenada(const QString& ni) {
  // Only 11 or 14 digits can be a CPF or CNPJ. When the last two digits are the check digits of
  // the rest, only that base is returned: 14 valid digits give their first 12. Wrong check digits
  // keep the full digit string.
  const QString d = ConversaoRemessa::SoDigitos(ni);
  if (d.size() != 11 && d.size() != 14) return d;
  const QString base = d.left(d.size() - 2);
  return base + TNiContribuinte::CalculaDVNi(base) == d ? base : d;
}

}  // namespace

// The beneficiaries table is keyed by TREM_ID. The lines table is keyed by TVRE_ID, with TREM_ID
// as its master column.
TEdicaoRemessa::TEdicaoRemessa()
    : m_remessas(std::make_unique<TTabelaEditavel>(TTabelaEditavel::Definicao{
          QStringLiteral("TB_REMESSA"), QStringLiteral("TREM_ID"), kColunasRemessa, {}, false})),
      m_valores(std::make_unique<TTabelaEditavel>(TTabelaEditavel::Definicao{
          QStringLiteral("TB_VALOR_REMESSA"), QStringLiteral("TVRE_ID"), kColunasLinha, QStringLiteral("TREM_ID"),
          true})) {}

// Fills the lists directly so they can be used with no connection. A later Inicializa clears them
// through Fecha and reads them again.
TEdicaoRemessa::TEdicaoRemessa(std::vector<CodigoRetencao> codigos, std::vector<TipoRendimento> tipos,
                               std::vector<FormaTributacao> formas)
    : TEdicaoRemessa() {
  m_codigos = std::move(codigos);
  m_tipos = std::move(tipos);
  m_formas = std::move(formas);
}

TEdicaoRemessa::~TEdicaoRemessa() { Fecha(); }

// The tables close and lose the transaction before it is destroyed. The cached queries, built on
// that transaction, also go before it.
void TEdicaoRemessa::Fecha() {
  m_remessas->Fecha();
  m_valores->Fecha();
  m_remessas->DefineTransacao(nullptr);
  m_valores->DefineTransacao(nullptr);
  m_mesmoNif.reset();
  m_nomePorNi.reset();
  m_totais.reset();
  m_excluiValores.reset();
  // Everything saved was committed where it was saved: what the transaction still holds, it rolls
  // back as it goes.
  m_transacao.reset();
  m_codigos.clear();
  m_tipos.clear();
  m_formas.clear();
  m_tolv = nullptr;
}

void TEdicaoRemessa::Inicializa(TTolv* tolv) {
  // Fecha runs first, so a second call starts from empty lists and a fresh transaction. Without a
  // connection, only the declaration stays bound.
  Fecha();
  m_tolv = tolv;
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  if (!conexao || !conexao->conectada()) return;
  m_transacao = std::make_unique<bd::Transacao>(
      *conexao, bd::OpcoesTransacao::leituraEscrita());
  m_remessas->DefineTransacao(m_transacao.get());
  m_valores->DefineTransacao(m_transacao.get());
  CarregaListas();
  m_remessas->Abre();
  // The master key is set only after the beneficiaries are open, so the lines load for the first
  // current beneficiary. Confirma then commits the reads.
  m_valores->DefineMestre(m_remessas->Chave());
  m_valores->Abre();
  Confirma();
}

void TEdicaoRemessa::CarregaListas() {
  {
    TzuqFormaTributacaoDAO dao;
    for (const TzuqFormaTributacao& f : dao.ConsultaTodas())
      m_formas.push_back({f.codigo, f.descricao, f.AdmiteZero(), f.AdmiteNaoZero()});
  }
  {
    // Types 240 and 250 are kept only when the declaration's GetInCopa is 1. With no declaration
    // bound, they are left out.
    const bool copa = m_tolv && m_tolv->GetInCopa() == 1;
    TzuqTipoRendimentoDAO dao;
    for (const TzuqTipoRendimento& t : dao.ConsultaTodos())
      if (copa || (t.codigo != 240 && t.codigo != 250)) m_tipos.push_back({t.codigo, t.descricao});
  }
  {
    // A declaration without a nature is offered every code; the rules refuse what does not fit.
    const uint8_t natureza = m_tolv ? m_tolv->GetCodigoNatureza() : 255;
    TzuqCdRetencaoRemessaDAO dao;
    // A nature from 0 to 9 narrows the codes. The 255 used when no declaration is bound, or any
    // larger nature, reads them all.
    const auto codigos = natureza <= 9 ? dao.ConsultaPorNatureza(QString::number(natureza)) : dao.ConsultaTodos();
    for (const TCodigoRetencao& c : codigos) m_codigos.push_back({c.GetCodigo(), c.GetResumo(), c.GetPfPjAmbos()});
  }
}

// Built on first use and kept for the object's life, so each look-up's SQL is taken only the first
// time.
bd::Consulta& TEdicaoRemessa::consulta(std::unique_ptr<bd::Consulta>& guardada, const QString& sql) {
  if (!guardada) guardada = std::make_unique<bd::Consulta>(*m_transacao, sql);
  return *guardada;
}

void TEdicaoRemessa::SegueRemessa() {
  const int chave = m_remessas->Chave();
  // Nothing is done when the lines are open on this master and not being edited. Otherwise the
  // master is set again.
  if (m_valores->Aberta() && m_valores->Mestre() == chave && !m_valores->EmEdicao()) return;
  m_valores->DefineMestre(chave);
}

void TEdicaoRemessa::Confirma() {
  if (m_transacao && m_transacao->ativa()) m_transacao->commit();
}

void TEdicaoRemessa::RecarregaValores() {
  if (!Conectada()) return;
  m_valores->DefineMestre(m_remessas->Chave());
  Confirma();
}

int TEdicaoRemessa::ChaveComMesmoNif(const QString& nif, int pais, const QString& tipo) {
  if (!Conectada()) return 0;
  bd::Consulta& c = consulta(m_mesmoNif, QStringLiteral("SELECT FIRST 1 TREM_ID FROM TB_REMESSA WHERE TREM_NIF = :NIF "
                                                        "AND TREM_CD_PAIS = :PAIS AND TREM_IN_TIPO_BENEFICIARIO = :TIPO "
                                                        "ORDER BY TREM_ID"));
  c.param(QStringLiteral("NIF"), nif);
  c.param(QStringLiteral("PAIS"), pais);
  c.param(QStringLiteral("TIPO"), tipo);
  c.abre();
  // Gives the lowest TREM_ID among the matches, or 0 when none match. The query is closed after
  // each use so the next call can reopen it.
  const int chave = c.eof() ? 0 : c.campo(1).inteiro();
  c.fecha();
  return chave;
}

QString TEdicaoRemessa::NomePorNi(const QString& ni) {
  // Normalized first, so a typed number matches the stored base. A text without digits returns
  // empty without querying.
  const QString armazenado = FormaArmazenada(ni);
  if (!Conectada() || armazenado.isEmpty()) return {};
  bd::Consulta& c = consulta(m_nomePorNi, QStringLiteral("SELECT FIRST 1 TREM_NOME FROM TB_REMESSA WHERE TREM_NI = :NI "
                                                         "AND TREM_NOME IS NOT NULL ORDER BY TREM_ID"));
  c.param(QStringLiteral("NI"), armazenado);
  c.abre();
  // The name of the lowest-keyed beneficiary with that number, trimmed.
  const QString nome = c.eof() ? QString() : c.campo(1).texto().trimmed();
  c.fecha();
  return nome;
}

TEdicaoRemessa::Totais TEdicaoRemessa::TotaisValores(int idRemessa) {
  Totais t;
  // Zero totals for a beneficiary not yet stored (key 0 or below) or when there is no connection.
  if (!Conectada() || idRemessa <= 0) return t;
  bd::Consulta& c = consulta(m_totais, QStringLiteral("SELECT SUM(TVRE_VL_RENDIMENTO_PAGO), SUM(TVRE_VL_IRRF) "
                                                      "FROM TB_VALOR_REMESSA WHERE TREM_ID = :TREM_ID"));
  c.param(QStringLiteral("TREM_ID"), idRemessa);
  c.abre();
  if (!c.eof()) {
    t.rendimentoPago = Valor::deDezMilesimos(c.campo(1).dezMilesimos());
    t.irrf = Valor::deDezMilesimos(c.campo(2).dezMilesimos());
  }
  c.fecha();
  return t;
}

void TEdicaoRemessa::ExcluiRemessa() {
  if (!Conectada()) return;
  // An unsaved beneficiary is only cancelled, and nothing in the database changes.
  if (m_remessas->Inserindo()) {
    m_remessas->Cancela();
    return;
  }
  const int chave = m_remessas->Chave();
  if (chave <= 0) return;
  // The page hears of the move only once both deletions are committed together: its refresh
  // must not commit halfway.
  struct Adia {
    TTabelaEditavel& tabela;
    // Takes the page's scroll handler out for the whole block. The destructor puts it back, also
    // when an exception leaves the block.
    std::function<void()> rolar = std::exchange(tabela.aposRolar, {});
    ~Adia() { tabela.aposRolar = std::move(rolar); }
  };
  std::function<void()> aposRolar;
  {
    Adia adia{*m_remessas};
    try {
      bd::Consulta& c = consulta(m_excluiValores, QStringLiteral("DELETE FROM TB_VALOR_REMESSA WHERE TREM_ID = :TREM_ID"));
      c.param(QStringLiteral("TREM_ID"), chave);
      c.executa();
      // The lines go first, then the beneficiary, and one commit covers both.
      m_remessas->Exclui();
      m_transacao->commit();
    } catch (...) {
      // Neither the lines nor the beneficiary go; the keys are read again as they stand.
      if (m_transacao->ativa()) m_transacao->rollback();
      // Reopening the table and locating the key puts it back on the beneficiary that failed to
      // go.
      m_remessas->Fecha();
      m_remessas->Abre();
      m_remessas->Localiza(chave);
      throw;
    }
    // The handler is copied while still detached. It is called once below, after the lines follow
    // the new current beneficiary.
    aposRolar = adia.rolar;
  }
  SegueRemessa();
  if (aposRolar) aposRolar();
}

void TEdicaoRemessa::ExcluiValor() {
  // A line being inserted or not yet stored is left as it is; unlike ExcluiRemessa, nothing is
  // cancelled here.
  if (!Conectada() || m_valores->Inserindo() || m_valores->Chave() <= 0) return;
  m_valores->Exclui();
  Confirma();
}

const TEdicaoRemessa::CodigoRetencao* TEdicaoRemessa::Codigo(const QString& codigo) const {
  for (const CodigoRetencao& c : m_codigos)
    if (c.codigo.compare(codigo, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const TEdicaoRemessa::TipoRendimento* TEdicaoRemessa::Tipo(int codigo) const {
  for (const TipoRendimento& t : m_tipos)
    if (t.codigo == codigo) return &t;
  return nullptr;
}

const TEdicaoRemessa::FormaTributacao* TEdicaoRemessa::Forma(int codigo) const {
  for (const FormaTributacao& f : m_formas)
    if (f.codigo == codigo) return &f;
  return nullptr;
}

QString TEdicaoRemessa::CodigoDescricao(const QString& codigo, const QString& descricao) {
  // The joined text is cut, not the description alone. After code "1234" and the '-', only 45
  // characters of the description remain.
  return (codigo + u'-' + descricao).left(50);
}

QDate TEdicaoRemessa::DataMinima() const {
  // Without a declaration, the current year is used.
  const int ano = m_tolv ? m_tolv->GetAnoCalendario().toInt() : QDate::currentDate().year();
  return QDate(ano, 1, 1);
}

QDate TEdicaoRemessa::DataMaxima(bool noGrid) const {
  const int ano = DataMinima().year();
  if (!m_tolv) return QDate(ano, 12, 31);
  if (noGrid) {
    const QString evento = m_tolv->GetDataEvento();
    // The event date counts only in a special situation. Its text must be non-empty, differ from
    // the excluded value and parse as dd/MM/yyyy; otherwise the year's end is used.
    if (m_tolv->GetSituacaoEspecial() && !evento.isEmpty() && evento != QStringLiteral("30/12/1899")) {
      const QDate data = QDate::fromString(evento, QStringLiteral("dd/MM/yyyy"));
      if (data.isValid()) return data;
    }
    return QDate(ano, 12, 31);
  }
  const int mes = m_tolv->GetMesEvento();
  // kSemMesEvento, month 12 and out-of-range months all give the year's end. Month 3, for example,
  // gives QDate(ano, 4, 1) minus one day, the last day of March.
  if (mes == kSemMesEvento || mes >= 12 || mes < 1) return QDate(ano, 12, 31);
  return QDate(ano, mes + 1, 1).addDays(-1);
}

std::optional<TEdicaoRemessa::Falta> TEdicaoRemessa::FaltaParaValores(const Beneficiario& b) {
  // Only the first missing item is returned, so the order of the checks decides which field is
  // reported.
  if (b.pais.isEmpty()) return Falta{QStringLiteral("Informe o país de residência"), CampoRemessa::Pais};
  if (b.cnpj && b.declaranteEmpresa && b.relacao.trimmed().isEmpty())
    return Falta{QStringLiteral("Informe a relação fonte pagadora/beneficiário"), CampoRemessa::Relacao};
  if (b.nome.trimmed().isEmpty())
    return Falta{b.cnpj ? QStringLiteral("Informe o nome empresarial") : QStringLiteral("Informe o nome"),
                 CampoRemessa::Nome};
  if (b.tipo.isEmpty()) return Falta{QStringLiteral("Tipo de beneficiário inválido."), CampoRemessa::Tipo};
  return std::nullopt;
}

QString TEdicaoRemessa::RecusaMotivoNif(bool motivo, bool temNif) {
  if (motivo && temNif) return QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento.");
  if (!motivo && !temNif) return QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento.");
  return {};
}

QString TEdicaoRemessa::RecusaTipoRendimento(int tipo, const QString& tipoBeneficiario) {
  if ((tipo == 240 || tipo == 250) && tipoBeneficiario == u"2")
    return QStringLiteral("Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física");
  return {};
}

std::optional<TEdicaoRemessa::Falha> TEdicaoRemessa::VerificaValor(const QString& tipoBeneficiario) {
  TTabelaEditavel& v = *m_valores;
  // Cell readers by column name. A null cell counts as empty, and amounts are read as
  // ten-thousandths.
  const auto vazio = [&v](const char* coluna) { return v.Valor(QString::fromLatin1(coluna)).nulo(); };
  const auto inteiro = [&v](const char* coluna) { return int(v.Valor(QString::fromLatin1(coluna)).comoInteiro()); };
  const auto valor = [&v](const char* coluna) {
    return Valor::deDezMilesimos(v.Valor(QString::fromLatin1(coluna)).comoDezMilesimos());
  };
  if (vazio("TVRE_DATA"))
    return Falha{QStringLiteral("A data de remessa deve ser informada"), QStringLiteral("Data de remessa"), ColData};
  if (v.Texto(QStringLiteral("TVRE_CD_RETENCAO")).trimmed().isEmpty())
    return Falha{QStringLiteral("O código de receita deve ser informado"), QStringLiteral("Código de receita"),
                 ColCdRetencao};
  // Zero counts as missing, both for the type and for the form.
  if (vazio("TVRE_CD_TIPO_RENDIMENTO") || inteiro("TVRE_CD_TIPO_RENDIMENTO") == 0)
    return Falha{QStringLiteral("O tipo de rendimento deve ser informado"), QStringLiteral("Tipo de rendimento"),
                 ColTipoRendimento};
  if (vazio("TVRE_CD_FORMA_TRIBUTACAO") || inteiro("TVRE_CD_FORMA_TRIBUTACAO") == 0)
    return Falha{QStringLiteral("A forma de tributação deve ser informada"), QStringLiteral("Forma de tributação"),
                 ColFormaTributacao};
  const Valor pago = valor("TVRE_VL_RENDIMENTO_PAGO");
  if (pago <= Valor())
    return Falha{QStringLiteral("Valor rendimento pago inválido"), QStringLiteral("Valor pago em R$"),
                 ColRendimentoPago};
  const int forma = inteiro("TVRE_CD_FORMA_TRIBUTACAO");
  const Valor irrf = valor("TVRE_VL_IRRF");
  // Forms at kFormaSemRetencao or above take no tax withheld. Below it, a positive IRRF is
  // required.
  if (forma >= kFormaSemRetencao && irrf > Valor())
    return Falha{QStringLiteral("O IRRF não pode ser maior que zero para essa forma de tributação"),
                 QStringLiteral("Erro"), ColIrrf};
  if (irrf <= Valor()) {
    if (forma < kFormaSemRetencao) return Falha{QStringLiteral("Valor de IRRF inválido"), QStringLiteral("IRRF"), ColIrrf};
    // A null or non-positive IRRF under such a form is written as an explicit zero. The write
    // stays in the row even if a later check refuses the line.
    v.DefineValor(QStringLiteral("TVRE_VL_IRRF"), bd::DezMilesimos{0});
  }
  // Compares the IRRF as read, before any zeroing. The error points at the amount-paid column.
  if (irrf > pago)
    return Falha{QStringLiteral("O IRRF não pode ser maior que o valor pago"), QStringLiteral("Erro"),
                 ColRendimentoPago};
  const QString tipo = RecusaTipoRendimento(inteiro("TVRE_CD_TIPO_RENDIMENTO"), tipoBeneficiario);
  if (!tipo.isEmpty()) return Falha{tipo, QStringLiteral("Erro"), ColTipoRendimento};
  return std::nullopt;
}
