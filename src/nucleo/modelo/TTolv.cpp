/*
 * Holds the declaration's header state, including calendar year, legal nature, declaration type,
 * special situation and event date, and keeps the dependent fields in step whenever one of them
 * changes. Most fields come in pairs: a Set method that throws ETolvError on a bad value, and a
 * Carrega method used while loading that records the error in the attached TErros list and carries
 * on. Collections, the general summary and the two database transactions are created on first Get.
 * Teardown releases them in a fixed order, so that the summaries collection outlives the
 * collections that store through it.
 */
#include "nucleo/modelo/TTolv.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <initializer_list>
#include <optional>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TSingleTolv.h"
#include "plataforma/bd/Transacao.h"

namespace {

constexpr uint8_t kNaturezaInicial = 8;
constexpr uint8_t kNaturezaPessoaFisica = 9;
constexpr uint8_t kSemMesEvento = 99;

const QStringList& ParametrosTransacao() {
  // Built once and reused by both lazily created transactions.
  static const QStringList parametros = bd::OpcoesTransacao::leituraEscrita();
  return parametros;
}

// The year after the regular one: a declaration for it is always a special-situation one.
QString AnoSeguinte() { return QString::number(QString::fromLatin1(TTolv::kAnoCorrente).toInt() + 1); }

bool SoDigitos(const QString& texto) {
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A date typed as d/m/y: one or two digits of day and month, two or four of year (a two-digit
// year below 50 is in this century).
std::optional<QDate> LeData(const QString& texto) {
  // Trace: '5/3/07' splits into 5, 3 and 07; the two-digit year 7 becomes 2007, giving 5 March
  // 2007, while '5/3/1907' stays in 1907.
  const QStringList partes = texto.split(u'/');
  if (partes.size() != 3) return std::nullopt;
  int numeros[3];
  for (int i = 0; i < 3; ++i) {
    const QString parte = partes[i].trimmed();
    if (parte.isEmpty() || parte.size() > (i == 2 ? 4 : 2) || !SoDigitos(parte)) return std::nullopt;
    numeros[i] = parte.toInt();
  }
  if (partes[2].trimmed().size() <= 2) numeros[2] += numeros[2] < 50 ? 2000 : 1900;
  const QDate data(numeros[2], numeros[1], numeros[0]);
  // QDate rejects impossible days, so 31/2/2007 yields nullopt.
  if (!data.isValid()) return std::nullopt;
  return data;
}

}  // namespace

TTolv::TTolv()
    : m_natureza(m_naturezas.BuscaNatureza(kNaturezaInicial)),
      m_dataGeracao(DataZero()),
      m_resumoGeral(std::make_unique<TResumo>(this)),
      m_single(&TSingleTolv::Instancia()),
      m_inicioRelogio(DataZero()) {
  SetFonteDK(QStringLiteral("1"));
}

TTolv::~TTolv() {
  m_colecoesSecoes.clear();
  m_colecaoComprovante.reset();
  m_colecaoAnexo.reset();
  m_colecaoBeneficiario.reset();
  m_resumoGeral.reset();
  // The owner's collections go before the summaries collection, which a batch's end stores through.
  LiberaColecoesDoDono();
  m_colecaoResumo.reset();
}

TColecao* TTolv::GetColecaoSecao(int chave) const {
  const auto it = m_colecoesSecoes.find(chave);
  return it == m_colecoesSecoes.end() ? nullptr : it->second.get();
}

TColecao& TTolv::DefineColecaoSecao(int chave, std::unique_ptr<TColecao> colecao) {
  // operator[] creates an empty slot for a new key; a collection already stored under the same key
  // is destroyed when it is replaced.
  auto& lugar = m_colecoesSecoes[chave];
  lugar = std::move(colecao);
  return *lugar;
}

// The value the generation date and the elapsed-time clock hold until they are set.
QDateTime TTolv::DataZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

void TTolv::SetErros(TErros* erros) {
  // The contributor objects get the same list, so their load errors land alongside the
  // declaration's.
  m_erros = erros;
  m_estabelecimento.SetErros(erros);
  m_responsavel.SetErros(erros);
  m_respCnpj.SetErros(erros);
  GetContribuinte().SetErros(erros);
}

void TTolv::Limpar() {
  // The base part is cleared first; this declaration's own fields then return to the starting
  // values the constructor gives them.
  TTolvAnexo::Limpar();
  m_estabelecimento.Limpar();
  m_respCnpj.Limpar();
  m_naturezas.LimpaPermitidas();
  m_natureza = m_naturezas.BuscaNatureza(kNaturezaInicial);
  m_responsavel.LimpaTudo();
  m_dataGeracao = DataZero();
  m_tipoDeclaracao = QStringLiteral("O");
  m_situacaoEspecial = 0;
  // The count values follow their integers, so that what is shown never disagrees.
  SetNrDisquetes(0);
  SetNrEstabelecimentos(0);
  if (m_erros) m_erros->Limpa();
  LiberaItens();
  m_resumoGeral.reset();
  m_anoCalendario = QString::fromLatin1(kAnoCorrente);
  m_tolvDK.clear();
}

void TTolv::LiberaItens() {
  // Order matters: the section collections go first, then the base class's items, then the
  // retention codes, and only then the lazily created collections.
  m_colecoesSecoes.clear();
  TTolvAnexo::LiberaItens();
  LiberaColecaoCodigoRetencao();
  // The summaries collection goes last, after the lines collection that stores through it.
  m_colecaoComprovante.reset();
  m_colecaoAnexo.reset();
  m_colecaoBeneficiario.reset();
  m_colecaoResumo.reset();
}

void TTolv::Atribui(TTolvAnexo& destinoAnexo) {
  // A target that is not a TTolv receives only the annex part.
  auto* destino = dynamic_cast<TTolv*>(&destinoAnexo);
  if (!destino) {
    TTolvAnexo::Atribui(destinoAnexo);
    return;
  }
  destino->m_tolvDK = m_tolvDK;
  // The year is copied before the indicators, so their setters see it; with year 1998 in the
  // target, SetInAdmFC stores 0 whatever the source holds.
  destino->SetAnoCalendario(m_anoCalendario);
  destino->SetInAdmFC(m_inAdmFC);
  destino->SetInAdvogado(m_inAdvogado);
  GetResumoGeral().CopiaPara(destino->GetResumoGeral());
  TTolvAnexo::Atribui(*destino);
  // SetNatureza maps the source's nature onto the target's own table by code.
  destino->SetNatureza(m_natureza);
  destino->m_deducoesInformadas = 1;
  destino->SetInOstensivo(m_inOstensivo);
  destino->m_estadoImportacao = m_estadoImportacao;
  m_responsavel.CopiaPara(destino->m_responsavel);
}

TColecaoBeneficiario& TTolv::GetColecaoBeneficiario() {
  // Each collection is created on first request and kept until LiberaItens or destruction.
  if (!m_colecaoBeneficiario) m_colecaoBeneficiario = std::make_unique<TColecaoBeneficiario>(*this);
  return *m_colecaoBeneficiario;
}

TColecaoComprovante& TTolv::GetColecaoComprovante() {
  if (!m_colecaoComprovante) m_colecaoComprovante = std::make_unique<TColecaoComprovante>(*this);
  return *m_colecaoComprovante;
}

TColecaoResumo& TTolv::GetColecaoResumo() {
  if (!m_colecaoResumo) m_colecaoResumo = std::make_unique<TColecaoResumo>(*this);
  return *m_colecaoResumo;
}

TColecaoAnexo& TTolv::GetColecaoAnexo() {
  if (!m_colecaoAnexo) m_colecaoAnexo = std::make_unique<TColecaoAnexo>(*this);
  return *m_colecaoAnexo;
}

TResumo& TTolv::GetResumoGeral() {
  if (!m_resumoGeral) m_resumoGeral = std::make_unique<TResumo>(this);
  return *m_resumoGeral;
}

bd::Transacao& TTolv::GetTransacaoDeclaracao() {
  if (!m_transacaoDeclaracao) {
    // A new transaction takes the own connection only if one was set beforehand; otherwise
    // DefineConexaoPropria assigns it later.
    m_transacaoDeclaracao = std::make_shared<bd::Transacao>(ParametrosTransacao());
    if (m_conexaoPropria) m_transacaoDeclaracao->defineConexao(m_conexaoPropria);
  }
  return *m_transacaoDeclaracao;
}

bd::Transacao& TTolv::GetTransacaoAnexos() {
  if (!m_transacaoAnexos) {
    m_transacaoAnexos = std::make_shared<bd::Transacao>(ParametrosTransacao());
    if (m_conexaoPropria) m_transacaoAnexos->defineConexao(m_conexaoPropria);
  }
  return *m_transacaoAnexos;
}

void TTolv::DefineConexaoPropria(bd::Conexao* conexao) {
  m_conexaoPropria = conexao;
  for (bd::Transacao* t : {m_transacaoDeclaracao.get(), m_transacaoAnexos.get()})
    if (t && !t->ativa()) t->defineConexao(conexao);
}

void TTolv::CompartilhaTransacoes(TTolv& origem) {
  // Forces the source to create both transactions, so the shared pointers are never null; both
  // declarations then use the same transaction objects, which stay alive while either one holds
  // them.
  origem.GetTransacaoDeclaracao();
  origem.GetTransacaoAnexos();
  m_transacaoDeclaracao = origem.m_transacaoDeclaracao;
  m_transacaoAnexos = origem.m_transacaoAnexos;
}

void TTolv::DesligaTransacoes() {
  // Drops only this declaration's references; a transaction shared with another declaration lives
  // on there.
  m_transacaoDeclaracao.reset();
  m_transacaoAnexos.reset();
}

QString TTolv::GetNomeBancoDeclaracao() const {
  return ArquivosDeclaracao::NomeBanco(GetContribuinte().GetNiDigitos(), m_anoCalendario);
}

void TTolv::Adiciona(uint16_t codigo, const QString& argumento) {
  // Loading goes on with a bad value; without a list there is nowhere to keep it, so it is raised.
  if (!m_erros) throw ETolvError(codigo, argumento);
  m_erros->Adiciona(std::make_unique<ETolvError>(codigo, argumento));
}

int TTolv::ValidaAnoCalendario(const QString& ano, bool vazioPermitido) {
  const QString aparado = ano.trimmed();
  // Accepts a year above 2002 and no later than AnoSeguinte; an empty text passes only when
  // vazioPermitido is set.
  if (vazioPermitido && aparado.isEmpty()) return 0;
  if (!SoDigitos(ano)) return Mensagens::kAnoDeclaracaoInvalido;
  if (!aparado.isEmpty()) {
    const int valor = aparado.toInt();
    if (valor > 2002 && valor <= AnoSeguinte().toInt()) return 0;
  }
  return Mensagens::kAnoDeclaracaoInvalido;
}

void TTolv::ArmazenaAno(const QString& ano) {
  if (ano != m_anoCalendario) LiberaColecaoCodigoRetencao();  // rebuilt for the new year on next use
  m_anoCalendario = ano;
  RefazNaturezasPermitidas();
}

void TTolv::SetAnoCalendario(const QString& ano) {
  if (const int codigo = ValidaAnoCalendario(ano, false)) {
    // The year is cleared before throwing, so a failed set leaves no year rather than the previous
    // one.
    m_anoCalendario.clear();
    throw ETolvError(uint16_t(codigo), ano);
  }
  ArmazenaAno(ano);
  // Compared as text: a year past kAnoCorrente forces special situation 1, which
  // ValidaSituacaoEspecial requires for AnoSeguinte.
  if (m_anoCalendario > QString::fromLatin1(kAnoCorrente)) SetSituacaoEspecial(1);
  AtualizaIndicadoresAno();
}

void TTolv::CarregaAnoCalendario(const QString& ano) {
  if (const int codigo = ValidaAnoCalendario(ano, false)) {
    m_anoCalendario.clear();
    Adiciona(uint16_t(codigo), ano);
    return;
  }
  // Unlike SetAnoCalendario, loading does not force a special situation, so a loaded next-year
  // declaration keeps the situation read from storage.
  ArmazenaAno(ano);
  AtualizaIndicadoresAno();
}

void TTolv::RefazNaturezasPermitidas() {
  m_naturezas.LimpaPermitidas();
  auto adiciona = [this](std::initializer_list<int> codigos) {
    for (int c : codigos) m_naturezas.AdicionaPermitida(m_naturezas.BuscaNatureza(c));
  };
  // CPF allows only 9, CNPJ allows the six described codes other than 9, and an undefined type
  // allows all seven; any other type leaves the list empty.
  switch (GetContribuinte().GetTipo()) {
    case kNiCpf:
      adiciona({9});
      break;
    case kNiCnpj:
      adiciona({0, 1, 2, 3, 4, 8});
      break;
    case kNiIndefinido:
      adiciona({0, 1, 2, 3, 4, 8, 9});
      break;
    default:
      break;
  }
}

uint8_t TTolv::GetCodigoNatureza() const { return m_natureza ? m_natureza->GetCodigo() : 255; }

int TTolv::ValidaCodigoNatureza(int codigo) const {
  const uint8_t tipo = GetContribuinte().GetTipo();
  // The type is checked before the range: a CPF with code 12 reports an incompatible nature, not
  // an invalid one.
  if ((tipo == kNiCpf && codigo != kNaturezaPessoaFisica) || (tipo == kNiCnpj && codigo == kNaturezaPessoaFisica))
    return Mensagens::kNaturezaIncompativel;
  if (codigo >= 10) return Mensagens::kNaturezaInvalida;
  return 0;
}

void TTolv::SetCodigoNatureza(int codigo) {
  if (const int erro = ValidaCodigoNatureza(codigo)) {
    Adiciona(uint16_t(erro), {});
    return;
  }
  SetNatureza(m_naturezas.BuscaNatureza(codigo));
}

int TTolv::ValidaNatureza(const TNatureza* natureza, bool vazioPermitido) const {
  if (vazioPermitido && !natureza) return 0;
  const bool semDescricao = !natureza || natureza->GetDescricao().isEmpty();
  if (semDescricao && vazioPermitido) return 0;
  // A missing nature counts as absent only when at least two natures are allowed; with fewer
  // allowed it falls through to the invalid check below.
  if (semDescricao && m_naturezas.GetPermitidas().size() >= 2) return Mensagens::kNaturezaAusente;
  if (!natureza || !m_naturezas.BuscaNatureza(natureza->GetCodigo())) return Mensagens::kNaturezaInvalida;
  return 0;
}

void TTolv::SetNatureza(TNatureza* natureza) {
  if (const int codigo = ValidaNatureza(natureza, true))
    throw ETolvError(uint16_t(codigo), natureza ? natureza->GetDescricao() : QString());
  // Always one of this declaration's own natures, whichever table the argument came from.
  m_natureza = natureza ? m_naturezas.BuscaNatureza(natureza->GetCodigo()) : nullptr;
}

void TTolv::CarregaNatureza(TNatureza* natureza) {
  // The nature is stored before validation, so a loaded value is kept even when an error is
  // recorded.
  m_natureza = natureza ? m_naturezas.BuscaNatureza(natureza->GetCodigo()) : nullptr;
  if (const int codigo = ValidaNatureza(natureza, true))
    Adiciona(uint16_t(codigo), natureza ? natureza->GetDescricao() : QString());
}

int TTolv::ValidaTipoDeclaracao(const QString& tipo) {
  return tipo == u"O" || tipo == u"R" ? 0 : Mensagens::kTipoDeclaracaoInvalido;
}

void TTolv::SetTipoDeclaracao(const QString& tipo) {
  if (const int codigo = ValidaTipoDeclaracao(tipo)) throw ETolvError(uint16_t(codigo), tipo);
  m_tipoDeclaracao = tipo;
  AtualizaIndicadoresAno();
}

void TTolv::CarregaTipoDeclaracao(const QString& tipo) {
  if (const int codigo = ValidaTipoDeclaracao(tipo)) {
    Adiciona(uint16_t(codigo), tipo);
    return;
  }
  m_tipoDeclaracao = tipo;
  AtualizaIndicadoresAno();
}

int TTolv::ValidaSituacaoEspecial(uint8_t situacao, const QString& ano) {
  // Only the year after kAnoCorrente requires a special situation; for any other year every
  // situation value passes.
  return situacao == 0 && ano == AnoSeguinte() ? Mensagens::kSituacaoEspecialObrigatoria : 0;
}

void TTolv::SetSituacaoEspecial(uint8_t situacao) {
  if (const int codigo = ValidaSituacaoEspecial(situacao, m_anoCalendario)) throw ETolvError(uint16_t(codigo));
  m_situacaoEspecial = situacao;
  AtualizaIndicadoresAno();
  AtualizaPossuiDeducoes();
}

int TTolv::ValidaDataEvento(const QString& data) const {
  // These blank masks, and the zero date in both year lengths, count as no date.
  if (data == u"  /  /  " || data == u"  /  /    " || data == u"30/12/1899" || data == u"30/12/99") return 0;
  const std::optional<QDate> lida = LeData(data);
  if (!lida) return Mensagens::kDataEventoInvalida;
  if (m_anoCalendario.trimmed().isEmpty()) return 0;
  const int ano = m_anoCalendario.trimmed().toInt();
  // With year 2007, 31/12/2007 passes and 01/01/2008 falls outside the year; with no year set, any
  // valid date passes.
  if (*lida < QDate(ano, 1, 1) || *lida > QDate(ano, 12, 31)) return Mensagens::kDataEventoForaDoAno;
  return 0;
}

void TTolv::SetDataEvento(const QString& data) {
  m_dataEvento = data;
  if (!data.isEmpty()) {
    bool numero = false;
    // Characters 3 and 4 of dd/mm/yy hold the month, so '05/03/07' gives 3.
    const int mes = data == u"30/12/1899" ? kSemMesEvento : data.mid(3, 2).trimmed().toInt(&numero);
    // December, a blank date or anything that is not a month has no month of its own.
    m_mesEvento = numero && mes >= 1 && mes <= 11 ? uint8_t(mes) : kSemMesEvento;
  }
  // An empty date leaves the month unchanged, so a previously stored 12 is still mapped to no
  // month here.
  if (m_mesEvento == 12) m_mesEvento = kSemMesEvento;
}

void TTolv::SetInAdmFC(uint8_t valor) { m_inAdmFC = m_anoCalendario < u"1999" ? 0 : valor; }

void TTolv::SetInAdvogado(uint8_t valor) { m_inAdvogado = m_anoCalendario < u"2004" ? 0 : valor; }

void TTolv::SetInOstensivo(uint8_t valor) {
  // Zero is always taken; a non-zero value is ignored when the nature is the natural-person code
  // or when there is no nature.
  if (valor == 0)
    m_inOstensivo = 0;
  else if (m_natureza && m_natureza->GetCodigo() != kNaturezaPessoaFisica)
    m_inOstensivo = valor;
}

void TTolv::SetNrDisquetes(int quantidade) {
  m_nrDisquetes = quantidade;
  m_qtdDisquetes.SetValorMonetario(Valor::deReais(quantidade));
}

void TTolv::SetNrEstabelecimentos(int quantidade) {
  m_nrEstabelecimentos = quantidade;
  m_qtdEstabelecimentos.SetValorMonetario(Valor::deReais(quantidade));
}

void TTolv::AtualizaIndicadoresAno() { m_anoApos2005 = m_anoCalendario > u"2005" ? 1 : 0; }

void TTolv::AtualizaPossuiDeducoes() {
  // Deductions count as informed from 2008 on, and in 2007 only without a special situation.
  m_deducoesInformadas = m_anoCalendario > u"2007" || (m_anoCalendario == u"2007" && m_situacaoEspecial == 0) ? 1 : 0;
}

void TTolv::SetAnoImportacao(const QString& ano) {
  m_anoImportacao = ano;
  AtualizaIndicadoresAno();
}

void TTolv::CarregaResumos() {
  GetResumoGeral().Zera();
  GetResumo().Zera();
  TColecaoResumo& resumos = GetColecaoResumo();
  resumos.CarregaResumo(GetResumo());
  // The declaration's own summary loads first. The general summary takes the total across sources
  // when m_inAdmFC or m_inAdvogado is set, and the declaration's own figures otherwise.
  if (m_inAdmFC || m_inAdvogado)
    resumos.CarregaResumoTotal(GetResumoGeral());
  else
    resumos.CarregaResumo(GetResumoGeral());
}

QString TTolv::TempoDecorrido() { return TempoDecorrido(QDateTime::currentDateTime()); }

QString TTolv::TempoDecorrido(const QDateTime& agora) {
  constexpr qint64 kDia = 24 * 60 * 60 * 1000;
  // Whole days come from the calendar dates and the remainder from the milliseconds modulo one
  // day; from 23:00 to 01:30 the next day this gives '1d 02:30:00'.
  const qint64 dias = m_inicioRelogio.date().daysTo(agora.date());
  qint64 resto = m_inicioRelogio.msecsTo(agora) % kDia;
  if (resto < 0) resto += kDia;
  // Restarts the clock, so each call measures from the previous call.
  m_inicioRelogio = agora;
  return QString::number(dias) + QStringLiteral("d ") +
         QTime::fromMSecsSinceStartOfDay(int(resto)).toString(u"hh:mm:ss");
}
