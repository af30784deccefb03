/*
 * Holds the state of one run: the findings log, the run flags and stop reason, counters, progress,
 * event processing, the current declaration objects and a cache of code regimes. Every log failure
 * keeps its first reason in m_erroLog and goes through MarcaFalha, so a log problem anywhere fails
 * the run. Progress is batched: bytes accumulate until they pass a step of about a hundredth of
 * the file, and only then does the callback fire. PreparaAnalise and IniciaProgresso come before
 * ContaLinha. NovaDeclaracao drops the current line and annex before it replaces their
 * declaration.
 */
#include "validador/TArquivoDados.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/PedidoTermino.h"
#include "validador/ServicosSecoesBasicos.h"

namespace {
constexpr qint64 kIntervaloEventosMs = 50;
}

// Returning Nenhum makes every question asked this way count as unanswered.
int AvisoNoLog(const Aviso& aviso) {
  const QString titulo =
      aviso.via == Aviso::Via::Proprio ? aviso.titulo : QString::fromUtf16(TipoMensagem::Titulo(aviso.tipo));
  qWarning().noquote() << titulo << ":" << aviso.texto;
  return RespostaAviso::Nenhum;
}

TArquivoDados::TArquivoDados(const QString& caminhoLog, IServicosSecoes* servicos)
    : m_servicosProprios(servicos ? nullptr : std::make_unique<ServicosSecoesBasicos>()),
      m_servicos(servicos ? servicos : m_servicosProprios.get()),
      m_errosTolv(std::make_unique<TErros>()),
      m_tolv(std::make_unique<TTolv>()) {
  m_tolv->SetErros(m_errosTolv.get());
  m_avisos.Define(AvisoNoLog);
  // A log that cannot be opened does not stop construction: the reason is kept and the run is
  // failed. PreparaAnalise fails it again from that reason.
  if (!m_log.Abre(caminhoLog)) {
    m_erroLog = m_log.Erro();
    MarcaFalha();
  }
  GuardaSubstituicao();
  m_analisador.Reinicia();
  m_analisador.ReiniciaUnicos();
  m_relogioEventos.start();
}

TArquivoDados::~TArquivoDados() = default;

void TArquivoDados::SetMostraAviso(MostraAviso mostra) {
  m_avisos.Define(mostra ? std::move(mostra) : MostraAviso(AvisoNoLog));
}

bool TArquivoDados::GravaAchado(const QString& linha) {
  if (m_log.Grava(linha)) return true;
  // Only the first reason is kept; later failures do not overwrite it.
  if (m_erroLog.isEmpty()) m_erroLog = m_log.Erro();
  MarcaFalha();
  return false;
}

bool TArquivoDados::DescarregaLog() {
  if (m_log.Descarrega()) return true;
  if (m_erroLog.isEmpty()) m_erroLog = m_log.Erro();
  MarcaFalha();
  return false;
}

void TArquivoDados::ReiniciaLog() {
  Contagem.Erros = Contagem.Avisos = 0;
  Contagem.Fundos = Contagem.ProcessosTrabalho = 0;
  Contagem.BeneficiariosAdicionados = Contagem.BeneficiariosSubstituidos = Contagem.BeneficiariosConsolidados = 0;
  Contagem.BeneficiariosRejeitados = Contagem.RegistrosRejeitados = 0;
  DeclaranteLido = false;
  // The path is saved before closing because the log reopens at the same path, which empties it.
  const QString caminho = m_log.Caminho();
  m_log.Fecha();
  if (!m_log.Abre(caminho)) {
    if (m_erroLog.isEmpty()) m_erroLog = m_log.Erro();
    MarcaFalha();
  }
  GuardaSubstituicao();
}

void TArquivoDados::GuardaSubstituicao() {
  if (!m_log.Substituido().isEmpty()) m_substituicaoLog = m_log.Substituido();
}

bool TArquivoDados::FechaLog() {
  const bool aberto = m_log.Aberto();
  const bool escrito = m_log.Fecha();
  if (!escrito && m_erroLog.isEmpty()) m_erroLog = m_log.Erro();
  // Only a regular file is ever removed: the log may be pointed at anything a caller chose. Looked
  // at from its folder's descriptor, as it was written.
  const QString caminho = m_log.Caminho();
  // Only a log that was open and was fully written is looked at. It is removed only when it is an
  // empty regular file, the run has no stop reason, and accumulated income is not both in the
  // database and in the file.
  const std::optional<struct stat> info =
      aberto && escrito ? PastaSegura(PastaSegura::PastaDe(caminho)).Estado(PastaSegura::NomeDe(caminho)) : std::nullopt;
  if (info && S_ISREG(info->st_mode) && info->st_size == 0 && MotivoInterrupcao == kSemMotivo &&
      !(RraNaBase && ExisteRra))
    PastaSegura::RemoveArquivo(caminho);
  return m_erroLog.isEmpty();
}

void TArquivoDados::Interrompe() {
  Interrompido = true;
  Concluido = false;
  // SetMotivoInterrupcao keeps only the first reason. ContaLinha sets kTermino before calling
  // this, so the cancel reason does not replace it.
  if (!Falhou) SetMotivoInterrupcao(kCancelado);
}

void TArquivoDados::MarcaFalha() {
  Falhou = true;
  Concluido = false;
}

void TArquivoDados::Conclui() {
  Concluido = true;
  m_posicaoProgresso = m_maximoProgresso;
  if (m_progresso) m_progresso(m_posicaoProgresso, m_maximoProgresso);
  ProcessaEventos(true);
}

void TArquivoDados::SetMotivoInterrupcao(uint8_t motivo) {
  if (MotivoInterrupcao == kSemMotivo) MotivoInterrupcao = motivo;
}

int TArquivoDados::SituacaoImportacao() const {
  // For example, health-plan data kept with a cancel gives 3 + 1 = 4, and the error limit alone
  // gives 2. A termination adds nothing.
  int situacao = PlanoSaudeNaoImportado ? 3 : 0;
  if (MotivoInterrupcao == kCancelado) situacao += 1;
  if (MotivoInterrupcao == kLimiteErros) situacao += 2;
  return situacao;
}

void TArquivoDados::ZeraTotaisImportacao() {
  // Totals are zeroed only when the run stopped at the error limit.
  if (MotivoInterrupcao != kLimiteErros) return;
  ZeraGravados();
  Contagem.BeneficiariosRejeitados = 0;
}

void TArquivoDados::ZeraGravados() {
  Contagem.Fundos = Contagem.ProcessosTrabalho = Contagem.ProcessosFederal = Contagem.ProcessosEstadual = 0;
  Contagem.RraDeclarante = Contagem.RraProcesso = Contagem.Remessas = 0;
  Contagem.BeneficiariosAdicionados = Contagem.BeneficiariosSubstituidos = Contagem.BeneficiariosConsolidados = 0;
  Contagem.Operadoras = 0;
  Contagem.TitularesAdicionados = Contagem.DependentesAdicionados = 0;
}

void TArquivoDados::PreparaAnalise(int64_t tamanhoArquivo) {
  // About one bit per 30 bytes of file to start with, a few megabytes at most whatever the file's
  // size; the bits grow when a line needs more.
  constexpr int64_t kBitsIniciais = int64_t(1) << 26;
  // For example, a 3,000,000-byte file gives 3,000,015 / 30 = 100,000 bits, and a missing file
  // (-1) gives 0. The cap of 2^26 is reached near 2 GB. Fifteen spare bits are always added.
  const int64_t bits = tamanhoArquivo < 0 ? 0 : qMin((tamanhoArquivo + 15) / 30, kBitsIniciais);
  m_flags.SetTamanho(bits + 15);
  // A log that never opened keeps the new pass failed.
  Falhou = !m_erroLog.isEmpty();
  Interrompido = false;
  Terminado = false;
  NadaGravado = true;
  ResumosNaoRefeitos = false;
  CabecalhoGravado = false;
}

void TArquivoDados::SetBarraProgresso(Progresso progresso) {
  m_progresso = std::move(progresso);
  m_flags.Reinicia();
}

void TArquivoDados::IniciaProgresso(int64_t tamanho) {
  m_posicaoProgresso = 0;
  m_maximoProgresso = tamanho;
  // For example, a size of 990 gives a step of 11, and a size of -1 gives a step of 1.
  m_passoProgresso = (tamanho < 0 ? 0 : tamanho / 99) + 1;
  m_acumulado = 0;
  if (m_progresso) m_progresso(0, m_maximoProgresso);
}

void TArquivoDados::ContaLinha(int64_t bytes) {
  // A termination request is checked once per line. Terminado makes the stop happen once, even if
  // the request stays pending.
  if (!Terminado && PedidoTermino::recebido()) {
    Terminado = true;
    PedidoTermino::interrompeTrabalho();
    if (!Falhou) SetMotivoInterrupcao(kTermino);
    Interrompe();
  }
  m_flags.ProximaLinha();
  AvancaProgresso(bytes);
}

void TArquivoDados::AvancaProgresso(int64_t bytes) {
  // The check runs before the new bytes are added. With a step of 11 and 5-byte calls, the fourth
  // call shows 15. The display therefore lags, and Conclui jumps it to the maximum.
  if (m_acumulado > m_passoProgresso) {
    m_posicaoProgresso += m_acumulado;
    m_acumulado = 0;
    if (m_progresso) m_progresso(m_posicaoProgresso, m_maximoProgresso);
  }
  m_acumulado += bytes;
}

void TArquivoDados::ProcessaEventos(bool forca) {
  if (!m_processaEventos) return;
  // The clock is read once every few hundred calls: a line takes well under a microsecond.
  if (!forca && (++m_chamadasEventos & 0xFF) != 0) return;
  if (!forca && m_relogioEventos.elapsed() < kIntervaloEventosMs) return;
  m_relogioEventos.restart();
  m_processaEventos();
}

void TArquivoDados::ProcessaEventosNoBloco() {
  if (m_processaEventos && m_relogioEventos.elapsed() >= kIntervaloEventosMs) ProcessaEventos(true);
}

void TArquivoDados::CriaRra() {
  Rra = {};
  RraNaBase = m_servicos->ExisteRra();
}

void TArquivoDados::SetDataEvento(const QDate& data) {
  DataEvento = data;
  m_tolv->SetDataEvento(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("30/12/1899"));
  // The month is read back from the declaration after the date is set on it.
  MesEvento = m_tolv->GetMesEvento();
}

TTolv& TArquivoDados::NovaDeclaracao() {
  // The line and the annex go before the declaration they refer to. The new error list is made
  // only after the old declaration is gone, and is then attached to the new one.
  m_itemAtual.reset();
  m_anexoAtual.reset();
  m_tolv.reset();
  m_errosTolv = std::make_unique<TErros>();
  m_tolv = std::make_unique<TTolv>();
  m_tolv->SetErros(m_errosTolv.get());
  return *m_tolv;
}

void TArquivoDados::SetItemAtual(std::unique_ptr<TTolvItem> item) { m_itemAtual = std::move(item); }

void TArquivoDados::SetAnexoAtual(std::unique_ptr<TAnexoFC> anexo) {
  m_itemAtual.reset();
  m_anexoAtual = std::move(anexo);
}

QString TArquivoDados::RegimeDoCodigo(const QString& codigo, SecaoLinha secao) {
  return Tolv().GetColecaoCodigoRetencao().Regime(codigo, AnoCalendario, secao);
}

const SomasDeclaracao::Contados& TArquivoDados::ContadosDoCodigo(const QString& codigo, SecaoLinha secao) {
  // A person after another of the same code asks nothing more.
  if (m_ultimosContados && secao == m_secaoContados && codigo == m_codigoContados && AnoCalendario == m_anoContados)
    return *m_ultimosContados;
  // For example, year "2023", section 2 and code "0561" give the key "202320561".
  const QString chave = AnoCalendario + QChar(u'0' + int(secao)) + codigo;
  auto it = m_contados.find(chave);
  if (it == m_contados.end()) it = m_contados.insert(chave, SomasDeclaracao::ContadosDoRegime(RegimeDoCodigo(codigo, secao)));
  m_ultimosContados = &*it;
  m_secaoContados = secao;
  m_codigoContados = codigo;
  m_anoContados = AnoCalendario;
  return *m_ultimosContados;
}
